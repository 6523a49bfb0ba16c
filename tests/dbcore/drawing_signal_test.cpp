/*
 * Checks the numbered signal slots of a drawing and the signals in them: how adding, clearing,
 * removing and moving change the slots, how look-ups and iteration read them, and how a signal's
 * flags, points, labels, copies and properties behave. The tests build up one drawing, which the
 * fixture gets anew for each test, and compare its slots as a list of names. Calls report through
 * the shared m_status, so a check of it belongs to the call just before and must stay next to it.
 * MarksChanged wraps a step to see whether the drawing is marked as changed by it.
 */
#include "dbcore/drawings/signal_item.h"
#include "dbcore/properties/property_item.h"
#include "drawing_fixture.h"

#include <vector>

namespace {

class DrawingSignalTest : public DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        m_pDrawing = Drawing("SYM");
    }
    // Type 4, points (0,0) and (10,20), visible. A slot of -1 leaves the choice to the drawing,
    // which takes the first empty slot or else appends one. Null means the signal was refused,
    // with the reason in m_status.
    CSignalItem* Add(const char* name, int nSlot = -1) {
        return m_pDrawing->AddSignal(m_status, name, 4, 0, 0, 10, 20, 1, nSlot);
    }
    // The slots as names, "-" for an empty one.
    std::vector<CString> Slots() const {
        std::vector<CString> names;
        // A status of its own, so that listing the slots leaves m_status as the call under test
        // set it.
        CStatus s;
        for (int i = 0; i < m_pDrawing->GetSlotCount(); ++i) {
            CSignalItem* p = m_pDrawing->GetSignalAt(i, s);
            names.push_back(p != nullptr ? p->GetName(s) : CString("-"));
        }
        return names;
    }

    // Borrowed from the fixture's Drawing(); nothing in these tests deletes it.
    CDrawing* m_pDrawing = nullptr;
};

using Names = std::vector<CString>;

TEST_F(DrawingSignalTest, NewSignalDefaultsAndTheFlagWordSetters) {
    // Create hands the signal to the caller and puts it in no slot; its setters work all the same.
    std::unique_ptr<CSignalItem> p = CSignalItem::Create(m_pDrawing, "A", WD_KIND_SIGNAL);
    EXPECT_EQ(p->GetFlags(), 0x21);
    EXPECT_EQ(p->GetSignalType(), 4);
    EXPECT_EQ(p->GetFirstPoint().x, 0);
    EXPECT_EQ(p->GetSecondPoint().y, 0);
    EXPECT_EQ(CSignalItem::Create(m_pDrawing, "A", 33), nullptr);

    p->SetVisibleFlag(m_status, 1);
    EXPECT_EQ(p->GetFlags(), 33);
    // Visibility takes two bits that swap: hiding drops 0x20 and sets 0x80, so 0x21 becomes 0x81.
    // Showing swaps them back, and any non-zero argument counts as 1, as the 5 below shows.
    p->SetVisibleFlag(m_status, 0);
    EXPECT_EQ(p->GetFlags(), 0x81);
    p->SetVisibleFlag(m_status, 5);
    EXPECT_EQ(p->GetFlags(), 0x21);

    using Setter = void (CSignalItem::*)(CStatus&, int);
    // Setters that move exactly one bit. The visible and shown setters are left out because one
    // moves two bits and the other works inverted.
    const std::vector<std::pair<Setter, uint16_t>> setters = {
        {&CSignalItem::SetFlagBit0, 0x001},     {&CSignalItem::SetFlag2, 0x002},
        {&CSignalItem::SetFlag4, 0x004},        {&CSignalItem::SetFlag8, 0x008},
        {&CSignalItem::SetFlag10, 0x010},       {&CSignalItem::SetFlagBit6, 0x040},
        {&CSignalItem::SetFlagBit7, 0x080},     {&CSignalItem::SetFlagBit8, 0x100},
        {&CSignalItem::SetExcludedFlag, 0x400},
    };
    // Each round sets, clears and then restores the bit, so the next one starts from 0x21 again.
    // For mask 0x001 the bit is set beforehand, so there the clearing step is the one that shows a
    // change: 0x21 to 0x20.
    for (const auto& [pfnSet, nMask] : setters) {
        SCOPED_TRACE(nMask);
        const uint16_t nBefore = p->GetFlags();
        (p.get()->*pfnSet)(m_status, 7);
        EXPECT_EQ(m_status, 0);
        EXPECT_EQ(p->GetFlags(), nBefore | nMask);
        (p.get()->*pfnSet)(m_status, 0);
        EXPECT_EQ(p->GetFlags(), nBefore & ~nMask);
        (p.get()->*pfnSet)(m_status, nBefore & nMask);
        EXPECT_EQ(p->GetFlags(), nBefore); // set then cleared restores the word
    }
    // The stored bit means "not shown", so the argument is inverted: 0 sets 0x200 and 1 clears it.
    p->SetShownFlag(m_status, 0);
    EXPECT_EQ(p->GetFlags(), 0x221);
    p->SetShownFlag(m_status, 1);
    EXPECT_EQ(p->GetFlags(), 0x21);
}

TEST_F(DrawingSignalTest, SettersNotifyTheOwnerDrawing) {
    CSignalItem* p = Add("A");
    EXPECT_TRUE(MarksChanged(m_pDrawing, [&] { p->SetFlag8(m_status, 1); }));
    // SetValueField writes what GetSignalType reads, hence the 9 below.
    EXPECT_TRUE(MarksChanged(m_pDrawing, [&] { p->SetValueField(m_status, 9); }));
    EXPECT_TRUE(MarksChanged(m_pDrawing, [&] { p->SetFirstPoint(m_status, -3, 4); }));
    EXPECT_TRUE(MarksChanged(m_pDrawing, [&] { p->SetSecondPoint(m_status, 30, -40); }));
    EXPECT_EQ(p->GetSignalType(), 9);
    EXPECT_EQ(p->GetFirstPoint().x, -3);
    EXPECT_EQ(p->GetSecondPoint().y, -40);
    // From (-3,4) to (30,-40) the differences are 33 and -44. The length is the larger of them
    // without its sign, not the straight-line distance of 55.
    EXPECT_EQ(p->GetLength(), 44);
    EXPECT_EQ(p->GetDocument(m_status), m_pDocument.get());
}

TEST_F(DrawingSignalTest, CreatorsChooseTheSlotAndCheckTheName) {
    Add("A");
    Add("B");
    // The parentheses around the braced list are needed: the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces.
    EXPECT_EQ(Slots(), (Names{"A", "B"}));
    Add("C"); // appends at 2
    m_pDrawing->ClearSignalSlot(m_status, 1);
    EXPECT_EQ(Slots(), (Names{"A", "-", "C"}));
    Add("D"); // the first empty slot
    EXPECT_EQ(Slots(), (Names{"A", "D", "C"}));
    Add("E", 5); // grows with empty slots
    EXPECT_EQ(Slots(), (Names{"A", "D", "C", "-", "-", "E"}));

    // Slot 2 holds "C". An explicit slot number never displaces a signal, unlike -1, which looks
    // for a free place.
    EXPECT_EQ(Add("F", 2), nullptr);
    EXPECT_EQ(m_status, WD_E_SIGNAL_SLOT_IN_USE);
    // The limit is itself out of range, so the highest number allowed is one less.
    EXPECT_EQ(Add("G", WD_MAX_SIGNAL_SLOTS), nullptr);
    EXPECT_EQ(m_status, WD_E_INVALID_ARG);
    EXPECT_EQ(Add("D[0:3]"), nullptr);
    EXPECT_EQ(m_status, WD_E_SIGNAL_RANGE_NAME);

    // Shared by the refused call here and the range signal at the end. This form refuses an empty
    // name, while plain AddSignal accepts one and shows the slot number instead.
    const CSignalFlags flags{1, 0, 1, 0, 1, 1};
    EXPECT_EQ(m_pDrawing->AddSignalEx(m_status, "", 4, 0, 0, 0, 0, flags, 1, -1), nullptr);
    EXPECT_EQ(m_status, WD_E_SIGNAL_EMPTY_NAME);
    EXPECT_EQ(m_pDrawing->AddRangeSignal(m_status, "BUS", 4, 0, 0, 0, 0, 1, -1), nullptr);
    EXPECT_EQ(m_status, WD_E_SIGNAL_NO_RANGE);
    // None of the refused calls left a signal or an extra empty slot behind.
    EXPECT_EQ(Slots(), (Names{"A", "D", "C", "-", "-", "E"}));

    // The six values stand for 0x01, 0x02, 0x04, 0x08, 0x10 and 0x40 in that order. {0,1,0,1,0,1}
    // thus gives 0x02, 0x08 and 0x40, and the visible argument 0 adds 0x80 in place of 0x20.
    CSignalItem* pEx =
        m_pDrawing->AddSignalEx(m_status, "X", 7, 1, 2, 3, 4, CSignalFlags{0, 1, 0, 1, 0, 1}, 0, -1);
    ASSERT_NE(pEx, nullptr);
    EXPECT_EQ(pEx->GetFlags(), 0x80 | 0x40 | 0x08 | 0x02);
    EXPECT_EQ(m_pDrawing->IndexOfSignal(pEx, m_status), 3);
    CSignalItem* pRange = m_pDrawing->AddRangeSignalEx(m_status, "no range", 4, 0, 0, 0, 0, flags, 1, -1);
    ASSERT_NE(pRange, nullptr); // this form checks no name
    EXPECT_EQ(pRange->Kind(), WD_KIND_RANGE_SIGNAL);
    EXPECT_EQ(pRange->GetFlags(), 0x20 | 0x40 | 0x10 | 0x04 | 0x01);
    // "X" filled slot 3 and the range signal slot 4, so no gap is left among the six slots.
    EXPECT_EQ(m_pDrawing->CountSignals(m_status), 6);
}

TEST_F(DrawingSignalTest, RemovalRenumbersAndClearingKeepsTheNumbers) {
    CSignalItem* pA = Add("A");
    Add("B");
    Add("C");
    // Removing takes the slot away as well, so "B" moves from 1 to 0; clearing below only empties
    // the slot and leaves "C" at 1.
    EXPECT_TRUE(MarksChanged(m_pDrawing, [&] { m_pDrawing->RemoveSignal(m_status, pA); }));
    EXPECT_EQ(Slots(), (Names{"B", "C"}));
    m_pDrawing->RemoveSignal(m_status, pA);
    EXPECT_EQ(m_status, WD_E_NOT_FOUND);

    m_pDrawing->ClearSignalSlot(m_status, 0);
    EXPECT_EQ(Slots(), (Names{"-", "C"}));
    // Slot 0 is already empty, 2 is one past the end and -1 is negative; clearing answers the same
    // code for the three.
    for (int nIndex : {0, 2, -1}) {
        m_pDrawing->ClearSignalSlot(m_status, nIndex);
        EXPECT_EQ(m_status, WD_E_NOT_FOUND);
    }
    m_pDrawing->RemoveSignalAt(m_status, 0); // an empty slot goes, and says so
    EXPECT_EQ(m_status, WD_E_NOT_FOUND);
    EXPECT_EQ(Slots(), (Names{"C"}));
    // Index 1 lies outside the one slot left. The code is the same as for the empty slot above,
    // but here nothing is removed.
    m_pDrawing->RemoveSignalAt(m_status, 1);
    EXPECT_EQ(m_status, WD_E_NOT_FOUND);
    m_pDrawing->RemoveSignalAt(m_status, 0);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(m_pDrawing->GetSlotCount(), 0);
}

TEST_F(DrawingSignalTest, MoveSignal) {
    CSignalItem* pA = Add("A");
    CSignalItem* pB = Add("B");
    // Moving a signal to the slot it already has succeeds without marking the drawing.
    EXPECT_FALSE(MarksChanged(m_pDrawing, [&] { m_pDrawing->MoveSignal(m_status, pA, 0); }));
    EXPECT_EQ(m_status, 0);
    m_pDrawing->MoveSignal(m_status, pA, 1);
    EXPECT_EQ(m_status, WD_E_SIGNAL_SLOT_IN_USE);
    // A target past the end grows the slots, here from two to seven. Moving back to 1 does not
    // shrink them again.
    m_pDrawing->MoveSignal(m_status, pB, 6);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(Slots(), (Names{"A", "-", "-", "-", "-", "-", "B"}));
    m_pDrawing->MoveSignal(m_status, pB, 1);
    EXPECT_EQ(Slots(), (Names{"A", "B", "-", "-", "-", "-", "-"}));
    // The stray names the drawing as its owner but sits in none of its slots, so there is nothing
    // to move.
    std::unique_ptr<CSignalItem> pStray = CSignalItem::Create(m_pDrawing, "S", WD_KIND_SIGNAL);
    m_pDrawing->MoveSignal(m_status, pStray.get(), 3);
    EXPECT_EQ(m_status, WD_E_NOT_FOUND);
}

TEST_F(DrawingSignalTest, LookupsAndTheSignalWalk) {
    CSignalItem* pA = Add("A");
    m_pDrawing->AddSignal(m_status, "", 4, 0, 0, 50, 60, 1, 3);
    CSignalItem* pUnnamed = m_pDrawing->GetSignalAt(3, m_status);
    // An empty slot inside the range answers null with status 0; a number outside it answers null
    // with an error. Callers need the status to tell the two apart.
    EXPECT_EQ(m_pDrawing->GetSignalAt(1, m_status), nullptr);
    EXPECT_EQ(m_status, 0);
    for (int nIndex : {4, -1}) {
        EXPECT_EQ(m_pDrawing->GetSignalAt(nIndex, m_status), nullptr);
        EXPECT_EQ(m_status, WD_E_NOT_FOUND);
    }
    EXPECT_EQ(pUnnamed->GetDisplayName(m_status), "3");
    EXPECT_EQ(pUnnamed->GetIndex(m_status), 3);
    m_pDrawing->MoveSignal(m_status, pUnnamed, 5);
    EXPECT_EQ(pUnnamed->GetDisplayName(m_status), "5"); // the name follows the slot
    // The search compares display names, so an unnamed signal is found by its slot number.
    EXPECT_EQ(m_pDrawing->FindSignalByName("5", m_status), pUnnamed);
    EXPECT_EQ(m_pDrawing->FindSignalByName("a", m_status), nullptr); // exact comparison
    EXPECT_EQ(m_status, WD_E_NOT_FOUND);
    // The position is matched against the second point: "A" runs from (0,0) to (10,20), and (0,0)
    // finds nothing.
    EXPECT_EQ(m_pDrawing->FindSignalAt(10, 20, m_status), pA);
    EXPECT_EQ(m_pDrawing->FindSignalAt(0, 0, m_status), nullptr);
    EXPECT_EQ(m_status, WD_E_NOT_FOUND);

    std::unique_ptr<CDbIterator> pIter = m_pDrawing->CreateSignalIterator(m_status, 3);
    EXPECT_EQ(pIter->GetIteratorKind(), 10);
    // The walk passes over the empty slots 1 to 4 and goes straight from slot 0 to slot 5.
    EXPECT_EQ(pIter->Next(m_status), pA);
    EXPECT_EQ(pIter->Next(m_status), pUnnamed);
    EXPECT_EQ(pIter->Next(m_status), nullptr);
    EXPECT_EQ(m_status, WD_E_END_OF_ITERATION);
    EXPECT_EQ(m_pDrawing->CountSignals(m_status), 2);
}

TEST_F(DrawingSignalTest, RenamingKeepsTheKindsNameRules) {
    CSignalItem* pSingle = Add("A");
    CSignalItem* pRange = m_pDrawing->AddRangeSignal(m_status, "D[0:3]", 4, 0, 0, 0, 0, 1, -1);
    ASSERT_NE(pRange, nullptr);
    // Each kind keeps on renaming the rule it had on adding: a range signal needs a range and a
    // single one must not have one. A refused name leaves the old one in place.
    pRange->SetName(m_status, "D");
    EXPECT_EQ(m_status, WD_E_SIGNAL_NO_RANGE);
    pSingle->SetName(m_status, "Q[1:2]");
    EXPECT_EQ(m_status, WD_E_SIGNAL_RANGE_NAME);
    EXPECT_EQ(pSingle->GetName(m_status), "A");
    // The bounds of a range may run downwards.
    EXPECT_TRUE(MarksChanged(m_pDrawing, [&] { pRange->SetName(m_status, "E[7:0]"); }));
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(pRange->GetDisplayName(m_status), "E[7:0]");
}

TEST_F(DrawingSignalTest, LabelsOfASignal) {
    CSignalItem* p = Add("A");
    CPropertyItem* pLabel = nullptr;
    EXPECT_TRUE(MarksChanged(
        m_pDrawing, [&] { pLabel = p->AddLabel(m_status, "Value", 3, -4, 1, TestFont("Sans", 9), 2); }));
    ASSERT_NE(pLabel, nullptr);
    // The label belongs to the signal, yet adding it marks the drawing that owns the signal.
    EXPECT_EQ(pLabel->GetOwner(), p);
    EXPECT_EQ(pLabel->GetOrigin(), 1);
    std::unique_ptr<CDbIterator> pIter = p->CreateLabelIterator(m_status);
    EXPECT_EQ(pIter->GetIteratorKind(), 12);
    EXPECT_EQ(pIter->Next(m_status), pLabel);
    EXPECT_EQ(pIter->Next(m_status), nullptr);
    EXPECT_EQ(m_status, WD_E_END_OF_ITERATION);
    p->RemoveLabel(m_status, pLabel);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(p->GetLabelCount(), 0);
    p->RemoveLabel(m_status, pLabel);
    EXPECT_EQ(m_status, WD_E_NOT_FOUND);
}

TEST_F(DrawingSignalTest, ACopyTakesTheShownNameAndAllFlagsButBitNine) {
    // No name, not visible and in slot 2: the display name is "2" and the flags start as 0x81.
    m_pDrawing->AddSignal(m_status, "", 6, 1, 2, 3, 4, 0, 2);
    CSignalItem* pSource = m_pDrawing->GetSignalAt(2, m_status);
    pSource->SetShownFlag(m_status, 0); // bit 9
    pSource->SetFlag4(m_status, 1);
    pSource->SetFlagBit8(m_status, 1);
    pSource->SetExcludedFlag(m_status, 1); // bit 10: a copied symbol's pins stay excluded
    pSource->AddLabel(m_status, "Value", 1, 1, 0, TestFont("Sans", 9), 0);
    pSource->AddUserProperty("note", "x", m_status);

    CDrawing* pOther = Drawing("OTHER");
    // The copy sits in no slot, so the "2" it answers below is a stored name taken from the
    // source, not a number worked out from its own place.
    std::unique_ptr<CSignalItem> pCopy = CSignalItem::Create(pOther, "", WD_KIND_SIGNAL);
    pCopy->CopyFrom(m_status, pSource);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(pCopy->GetName(m_status), "2");
    // The source holds 0x785; without 0x200 the copy has 0x585.
    EXPECT_EQ(pCopy->GetFlags(), pSource->GetFlags() & ~WD_SIGNAL_NOT_SHOWN);
    EXPECT_EQ(pCopy->GetFlags(), 0x01 | 0x04 | 0x80 | 0x100 | 0x400);
    EXPECT_EQ(pCopy->GetSignalType(), 6);
    EXPECT_EQ(pCopy->GetSecondPoint().x, 3);
    ASSERT_EQ(pCopy->GetLabelCount(), 1);
    // The label is a new one that belongs to the copy, not a pointer into the source.
    EXPECT_EQ(pCopy->GetLabel(0)->GetOwner(), pCopy.get());
    EXPECT_EQ(pCopy->GetUserPropertyText("note", m_status), "x");
}

TEST_F(DrawingSignalTest, PropertyTable) {
    // The coordinates 1 to 4 differ from each other, so values swapped between properties would
    // show up.
    CSignalItem* p = m_pDrawing->AddSignal(m_status, "", 4, 1, 2, 3, 4, 1, 1);
    ExpectPropertyTexts(p, {{3495, "1"},
                            {3828, "1"},
                            {3471, "1"},
                            {3472, "2"},
                            {3461, "3"},
                            {3462, "4"},
                            {3498, "1"},
                            {3499, "0"},
                            {3835, "1"},
                            {3850, "1"}});
    // SetPropertyText finds a property by its displayed name, so the name is loaded from the
    // string resource of the same number.
    CString shown;
    shown.LoadString(3850);
    // Text "0" turns showing off, which sets the inverted bit 0x200.
    EXPECT_TRUE(MarksChanged(m_pDrawing, [&] { p->SetPropertyText(m_status, shown, "0"); }));
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(p->GetFlags() & WD_SIGNAL_NOT_SHOWN, WD_SIGNAL_NOT_SHOWN);
    CString visible;
    visible.LoadString(3835);
    p->SetPropertyText(m_status, visible, "0");
    EXPECT_EQ(m_status, WD_E_READ_ONLY_PROPERTY);
}

} // namespace
