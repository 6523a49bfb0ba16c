// Kind-12 elements: the private titled drawing, pins made and removed with their signals, the
// pins' forwarding setters, records, copies and the edit capture's revert.
#include "instance_fixture.h"

#include "dbcore/properties/property_item.h"
#include "elements/instances/kind12_element.h"
#include "elements/wires/point_node.h"
#include "platform/afx/files/mem_file.h"

#include <gtest/gtest.h>

using wd_test::CInstanceOwner;
using wd_test::PageRecords;

namespace {

// Unlike the shared instance fixture, these services work on real drawings. An object that is not
// a CDrawing leaves the caller's rectangle untouched, and a kind other than the titled drawing
// yields null.
CDefinitionServices DrawingDefinitions() {
    CDefinitionServices s;
    s.pfnGetBounds = [](CModelObject* p, RECT& rect) {
        CStatus status;
        if (auto* pDrawing = dynamic_cast<CDrawing*>(p))
            rect = pDrawing->GetBounds(status);
    };
    s.pfnNewDefinition = [](CModelDocument* pDocument, int nKind) -> CModelObject* {
        return nKind == WD_KIND_TITLED_DRAWING ? new CTitledDrawing(pDocument) : nullptr;
    };
    return s;
}

class Kind12Test : public ::testing::Test {
protected:
    Kind12Test() : m_savedDefinitions(CTableElement::DefinitionServices()) {
        CTableElement::InstallDefinitionServices(DrawingDefinitions());
        m_page.GetPointIndex().SetBounds({0, 0, 10000, 8000});
        m_owner.m_pages = {&m_page};
    }
    ~Kind12Test() override { CTableElement::InstallDefinitionServices(m_savedDefinitions); }

    // Put back at the end, for the tests that run after this one in the same process.
    CDefinitionServices m_savedDefinitions;

    // The drawing is 200 by 100 with its origin at the element's position, so with the defaults a
    // pin at drawing point (0, 50) lands on page point (1000, 2050).
    CKind12Element* Add(const CString& name, int32_t x = 1000, int32_t y = 2000) {
        CStatus status;
        const int32_t bounds[4] = {0, 0, 200, 100};
        auto* p =
            static_cast<CKind12Element*>(m_page.AddKind12ElementAt(status, name, bounds, x, y, 0, 0, 48));
        EXPECT_EQ(status.GetCode(), 0u);
        return p;
    }
    // Pins that are attached at their points: the signals are made not visible (bit 5 clear).
    static CInstancePin* AddPin(CKind12Element* p, const CString& name, int32_t x2, int32_t y2) {
        CStatus status;
        CInstancePin* pPin = p->AddSignalPin(status, name, 4, 0, 0, x2, y2, 0);
        EXPECT_EQ(status.GetCode(), 0u);
        return pPin;
    }
    static std::string Bytes(CModelObject* p, bool bSecond) { return wd_test::RecordBytes(p, bSecond); }
    // Only the first nLength bytes reach the file, which lets a test cut a record anywhere. The
    // rewind is needed because writing leaves the position at the end, where the load would find
    // nothing.
    CStatus LoadInto(CKind12Element& element, const std::string& bytes, bool bSecond, size_t nLength) {
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(nLength));
        file.SeekToBegin();
        CStatus status;
        element.LoadInLayout(status, &file, bSecond);
        return status;
    }

    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:design"};
    CInstanceOwner m_owner{&m_document};
    CDrawingPage m_page{&m_owner, "sheet"};
};

// The sign is kept: a mirrored pin shows up as a negative number, so comparisons cover mirroring
// as well as order.
std::vector<int> Numbers(const CElementItem* p) {
    std::vector<int> numbers;
    for (int i = 0; i < p->GetPinCount(); ++i)
        numbers.push_back(p->GetPin(i)->GetNumber());
    return numbers;
}

} // namespace

TEST_F(Kind12Test, NewElementOwnsAnUnnamedTitledDrawing) {
    CStatus status;
    auto* p = static_cast<CKind12Element*>(m_page.AddKind12Element(status, "K1"));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->GetDrawing(), nullptr);
    EXPECT_STREQ(p->GetDrawing()->GetName(status), "");
    EXPECT_EQ(p->GetDrawing()->GetDocument(status), &m_document);
    EXPECT_EQ(p->GetPinCount(), 0);
    EXPECT_EQ(p->GetState(), 2);
    CKind12Element* q = Add("K2", 10, 20);
    RECT bounds = q->GetDrawing()->GetBounds(status);
    EXPECT_EQ(bounds.right, 200);
    EXPECT_EQ(q->GetX(), 10);
}

TEST_F(Kind12Test, SignalPinsTakeTheFirstFreeSlotAndAreAttached) {
    CKind12Element* p = Add("K1");
    CInstancePin* pA = AddPin(p, "A", 0, 50);
    CInstancePin* pB = AddPin(p, "B", 200, 50);
    // A pin's number is its signal's slot plus one: "A" sits in slot 0 and "B" in slot 1.
    EXPECT_EQ(Numbers(p), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_page.CountObjectsAtPoint(1000, 2050), 1);
    EXPECT_EQ(m_page.CountObjectsAtPoint(1200, 2050), 1);
    CStatus status;
    EXPECT_STREQ(pB->GetPinName(status), "B");
    // Clearing empties slot 0 without closing the gap, so "B" keeps slot 1 and number 2. The pin
    // itself has to be removed separately. RemoveSignalPin, by contrast, does both and moves the
    // later signals down.
    p->GetDrawing()->ClearSignalSlot(status, 0);
    p->RemovePin(status, pA);
    CInstancePin* pC = AddPin(p, "C", 100, 0);
    EXPECT_EQ(pC->GetNumber(), 1) << "slot 0 was free again";
    // A range takes one slot however many members it has: with slots 0 and 1 filled it goes to
    // slot 2, number 3, and D[0:1] has members 0 and 1.
    CRangePin* pRange = p->AddRangeSignalPin(status, "D[0:1]", 4, 0, 0, 100, 100, 0);
    ASSERT_NE(pRange, nullptr);
    EXPECT_EQ(pRange->GetNumber(), 3);
    EXPECT_EQ(pRange->GetMemberCount(), 2);
    CRangePin* pFlagged = p->AddRangeSignalPinEx(status, "E[0:2]", 4, 0, 0, 100, 150, CSignalFlags{}, 0);
    ASSERT_NE(pFlagged, nullptr);
    EXPECT_EQ(pFlagged->GetNumber(), 4);
    EXPECT_EQ(pFlagged->GetMemberCount(), 3);
}

// The point's first object is the wire whose vertex it is: a pin added there stands after it.
TEST_F(Kind12Test, APinAddedAtAWiresVertexStandsAfterTheWire) {
    CStatus status;
    // The wire has to be on the page before the pin is added, because the order of objects at the
    // shared point is what is being checked.
    CModelObject* pWire = m_page.AddLineElement(status, {1000, 2050}, {1400, 2050}, 48);
    CKind12Element* p = Add("K1");
    CInstancePin* pPin = AddPin(p, "A", 0, 50);
    CPointNode* pNode = m_page.GetPointIndex().FindPoint(1000, 2050);
    ASSERT_NE(pNode, nullptr);
    ASSERT_EQ(pNode->GetCount(), 2);
    EXPECT_EQ(pNode->GetAt(0), pWire);
    EXPECT_EQ(pNode->GetAt(1), static_cast<CModelObject*>(pPin));
}

// Each call breaks a different naming rule: a range name for a single pin, a plain name for a
// range pin, and an empty name. The counts at the end show that a refusal leaves behind neither a
// pin nor a signal.
TEST_F(Kind12Test, RefusedSignalsMakeNoPin) {
    CKind12Element* p = Add("K1");
    CStatus status;
    EXPECT_EQ(p->AddSignalPin(status, "D[0:3]", 4, 0, 0, 1, 1, 0), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_SIGNAL_RANGE_NAME);
    EXPECT_EQ(p->AddRangeSignalPin(status, "plain", 4, 0, 0, 1, 1, 0), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_SIGNAL_NO_RANGE);
    EXPECT_EQ(p->AddSignalPinEx(status, "", 4, 0, 0, 1, 1, CSignalFlags{}, 0), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_SIGNAL_EMPTY_NAME);
    EXPECT_EQ(p->GetPinCount(), 0);
    EXPECT_EQ(p->GetDrawing()->CountSignals(status), 0);
}

// Bit 5 is the signal's visible bit: a shown pin is attached at its point like a hidden one.
TEST_F(Kind12Test, VisibleAndHiddenSignalsGivePinsAttachedAtTheirPoint) {
    CKind12Element* p = Add("K1");
    CStatus status;
    for (int nVisible : {1, 0}) {
        // The visible pin gets x = 30 and the hidden one x = 10, so they land on page points 1030
        // and 1010 and each count sees one pin only.
        const int32_t x = 10 + 20 * nVisible;
        CInstancePin* pPin = p->AddSignalPin(status, nVisible != 0 ? "V" : "H", 4, 0, 0, x, 10, nVisible);
        ASSERT_NE(pPin, nullptr);
        EXPECT_FALSE(pPin->IsExcluded(status)) << nVisible;
        EXPECT_EQ(m_page.CountObjectsAtPoint(1000 + x, 2010), 1) << nVisible;
    }
}

TEST_F(Kind12Test, RemovingAPinRenumbersTheLaterOnes) {
    CKind12Element* p = Add("K1");
    AddPin(p, "A", 0, 10);
    CInstancePin* pB = AddPin(p, "B", 0, 20);
    AddPin(p, "C", 0, 30);
    CInstancePin* pD = AddPin(p, "D", 0, 40);
    CStatus status;
    // Mirroring turns number 4 into -4. When slot 1 goes away the signal of "D" moves from slot 3
    // to slot 2, so the pin must become -3, keeping its sign.
    pD->SetMirrorFlag(status, TRUE);
    p->RemoveSignalPin(status, pB);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(Numbers(p), (std::vector<int>{1, 2, -3})) << "a mirrored pin follows its signal too";
    // The slot of "B" is gone, not just empty: three slots remain and "C" has moved down to slot
    // 1.
    EXPECT_EQ(p->GetDrawing()->GetSlotCount(), 3);
    EXPECT_STREQ(p->GetDrawing()->GetSignalAt(1, status)->GetDisplayName(status), "C");
    EXPECT_STREQ(static_cast<CInstancePin*>(p->GetPin(2))->GetPinName(status), "D");
    EXPECT_EQ(m_page.CountObjectsAtPoint(1000, 2020), 0);

    CKind12Element* q = Add("K2");
    // The foreign pin has number 1, the same as pin "A" of K1, so a removal that trusted the
    // number alone would take the wrong signal.
    CInstancePin* pForeign = AddPin(q, "X", 0, 0);
    p->RemoveSignalPin(status, pForeign);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(p->GetDrawing()->GetSlotCount(), 3) << "nothing renumbered, the drawing unchanged";
}

TEST_F(Kind12Test, ForwardingSettersChangeTheSignalOfThePinsSlot) {
    CKind12Element* p = Add("K1");
    AddPin(p, "A", 0, 10);
    AddPin(p, "B", 0, 20);
    CInstancePin* pC = AddPin(p, "C", 0, 30);
    CStatus status;
    // The setters must find the slot from the number without its sign: -3 leads to slot 2, the
    // signal of "C".
    pC->SetMirrorFlag(status, TRUE);
    ASSERT_EQ(pC->GetNumber(), -3);
    CTitledDrawing* pDrawing = p->GetDrawing();
    // The neighbour's flags are kept to show that a setter writes to its own slot and no other.
    uint16_t nOther = pDrawing->GetSignalAt(1, status)->GetFlags();
    pC->ForwardSetFlag8(status, TRUE);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_TRUE(pDrawing->GetSignalAt(2, status)->GetFlagBit(3));
    EXPECT_EQ(pDrawing->GetSignalAt(1, status)->GetFlags(), nOther);
    pC->ForwardSetValueField(status, 9);
    pC->ForwardSetFirstPoint(status, 7, 8);
    pC->ForwardSetFlag2(status, TRUE);
    pC->ForwardSetFlag4(status, TRUE);
    pC->ForwardSetFlag10(status, TRUE);
    CSignalItem* pSignal = pDrawing->GetSignalAt(2, status);
    EXPECT_EQ(pSignal->GetSignalType(), 9);
    EXPECT_EQ(pSignal->GetFirstPoint().x, 7);
    // The mask 0x001E is bits 1 to 4, that is 0x02 + 0x04 + 0x08 + 0x10, one for each of the four
    // flag setters called above.
    EXPECT_EQ(pSignal->GetFlags() & 0x001E, 0x001E);

    // Number 9 means slot 8, while the drawing has three slots. The snapshot is taken after this
    // change, so any difference found later would come from the refused setter.
    pC->SetNumber(9);
    auto before = PageRecords(m_page);
    pC->ForwardSetFlag2(status, FALSE);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND) << "no signal in that slot";
    EXPECT_EQ(PageRecords(m_page), before);
}

TEST_F(Kind12Test, TheSecondPointMovesThePinsAnchorAndItsAttachment) {
    CKind12Element* p = Add("K1"); // at (1000, 2000)
    CInstancePin* pPin = AddPin(p, "A", 0, 10);
    ASSERT_EQ(m_page.CountObjectsAtPoint(1000, 2010), 1);
    CStatus status;
    // The point is in drawing coordinates: (200, 40) on an element at (1000, 2000) puts the pin at
    // (1200, 2040). The pin must also leave its old point, or the index would go on finding it
    // there.
    pPin->ForwardSetSecondPoint(status, 200, 40);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(p->GetDrawing()->GetSignalAt(0, status)->GetSecondPoint().x, 200);
    EXPECT_EQ(m_page.CountObjectsAtPoint(1000, 2010), 0);
    EXPECT_EQ(m_page.CountObjectsAtPoint(1200, 2040), 1);
    EXPECT_EQ(pPin->GetX(), 1200);
}

TEST_F(Kind12Test, RecordsRoundTripAndCutRecordsFail) {
    CKind12Element* p = Add("K1");
    AddPin(p, "A", 0, 10);
    CStatus status;
    p->AddRangeSignalPin(status, "D[0:3]", 4, 0, 0, 200, 10, 0);
    p->AddUserProperty("value", "1", status);
    p->SetText(status, "caption");
    // Both record layouts must pass the same checks.
    for (bool bSecond : {false, true}) {
        std::string bytes = Bytes(p, bSecond);
        CKind12Element loaded(&m_page);
        ASSERT_EQ(LoadInto(loaded, bytes, bSecond, bytes.size()).GetCode(), 0u) << bSecond;
        // Saving the loaded element again and comparing bytes covers whatever the record holds,
        // without a check for each field.
        EXPECT_EQ(Bytes(&loaded, bSecond), bytes) << bSecond;
        ASSERT_EQ(loaded.GetPinCount(), 2);
        EXPECT_EQ(loaded.GetDrawing()->GetSlotCount(), 2);
        EXPECT_NE(loaded.GetDrawing(), p->GetDrawing());
        // The element makes its drawing after any cut, and a cut among its own fields (the
        // record's first half) keeps the reader's status.
        for (size_t n = 0; n < bytes.size(); n += 3) {
            // A new element for every cut keeps the fields read in one round from hiding a failure
            // in the next. Since n stays below the full size, every record tried here is
            // incomplete, starting with an empty one.
            CKind12Element cut(&m_page);
            const CStatus status = LoadInto(cut, bytes, bSecond, n);
            EXPECT_TRUE(status.IsFailure()) << n;
            if (n < bytes.size() / 2) {
                EXPECT_EQ(status.GetCode(), WD_E_RECORD_CUT) << n;
            }
            EXPECT_NE(cut.GetDrawing(), nullptr);
        }
    }
}

TEST_F(Kind12Test, LoadShowsTheNameAsCaptionAndRenamesTheNameItem) {
    CKind12Element* p = Add("K1");
    CStatus status;
    p->AddPropertyItem(status, "Name", 0, 0, 0, LOGFONT{}, 0);
    std::string bytes = Bytes(p, false);
    CKind12Element loaded(&m_page);
    ASSERT_EQ(LoadInto(loaded, bytes, false, bytes.size()).GetCode(), 0u);
    // No text was set on the source, so the caption can come only from the element's name during
    // the load.
    EXPECT_STREQ(loaded.GetText(), "K1");
    ASSERT_EQ(loaded.GetPropertyItems().GetSize(), 1);
    EXPECT_STREQ(static_cast<CPropertyItem*>(loaded.GetPropertyItems().GetAt(0))->GetName(status),
                 "Own name");

    // Now the element has items of both names. The first one keeps "Name" after loading, so the
    // rename does not happen when "Own name" is already taken.
    p->AddPropertyItem(status, "Own name", 0, 0, 0, LOGFONT{}, 0);
    bytes = Bytes(p, false);
    CKind12Element both(&m_page);
    ASSERT_EQ(LoadInto(both, bytes, false, bytes.size()).GetCode(), 0u);
    EXPECT_STREQ(static_cast<CPropertyItem*>(both.GetPropertyItems().GetAt(0))->GetName(status), "Name");
}

TEST_F(Kind12Test, CopyHasItsOwnDrawingAndEveryPin) {
    CKind12Element* p = Add("K1");
    AddPin(p, "A", 0, 10);
    CStatus status;
    CInstancePin* pVisible = p->AddSignalPin(status, "V", 4, 0, 0, 0, 20, 1);
    pVisible->AddUserProperty("pinprop", "x", status);
    p->SetText(status, "caption");
    auto* pCopy = static_cast<CKind12Element*>(m_page.CopyElement12(p, status));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_STREQ(*pCopy->GetNameAtom(), "K10");
    // This second copy stays on the page too. It gets the next free name after K10, and its pin
    // counts in the total at the shared point further down.
    EXPECT_STREQ(*static_cast<CKind12Element*>(m_page.CopyElement12(p, status))->GetNameAtom(), "K11");
    EXPECT_NE(pCopy->GetDrawing(), p->GetDrawing());
    EXPECT_EQ(pCopy->GetDrawing()->GetSlotCount(), 2);
    EXPECT_EQ(Numbers(pCopy), (std::vector<int>{1, 2}));
    // Pin 1 is the visible one that was given the property, so user properties of pins travel with
    // the copy.
    EXPECT_STREQ(pCopy->GetPin(1)->GetUserPropertyText("pinprop", status), "x");
    EXPECT_STREQ(pCopy->GetText(), "caption");
    EXPECT_EQ(pCopy->GetX(), p->GetX());
    EXPECT_EQ(m_page.CountObjectsAtPoint(1000, 2010), 3) << "the source's pin and two copies'";

    // A pin whose signal the net walks leave out is copied too.
    CInstancePin* pLeftOut = p->AddSignalPin(status, "NC", 4, 0, 0, 0, 30, 1);
    ASSERT_NE(pLeftOut, nullptr);
    static_cast<CSignalItem*>(pLeftOut->GetSignal(status))->SetExcludedFlag(status, 1);
    // Without this the copy below would prove nothing, since an ordinary pin is already covered
    // above.
    ASSERT_TRUE(pLeftOut->IsExcluded(status));
    auto* pThird = static_cast<CKind12Element*>(m_page.CopyElement12(p, status));
    ASSERT_NE(pThird, nullptr);
    EXPECT_EQ(Numbers(pThird), (std::vector<int>{1, 2, 3}));
}

// A copy whose pin cannot be made (its signal is in no slot of the drawing) is no copy: the page
// holds nothing of it.
TEST_F(Kind12Test, ACopyThatCannotMakeAPinLeavesNothingOnThePage) {
    CKind12Element* p = Add("K1");
    AddPin(p, "A", 0, 10);
    CInstancePin* pLost = AddPin(p, "B", 0, 20);
    CStatus status;
    // Taking the signal straight out of the drawing bypasses RemoveSignalPin, so pin "B" stays on
    // the element with a signal that has no slot. Being the last one, its removal leaves the slot
    // of "A" as it was.
    p->GetDrawing()->RemoveSignal(status, static_cast<CSignalItem*>(pLost->GetSignal(status)));
    ASSERT_EQ(status.GetCode(), 0u);
    const INT_PTR nBefore = m_page.GetList(CDrawingPage::kInstances).GetSize();
    EXPECT_EQ(m_page.CopyElement12(p, status), nullptr);
    EXPECT_TRUE(status.IsFailure());
    // Pin "A" could have been copied, so an unchanged count shows that the copy is given up as a
    // whole, not kept with the pins that worked.
    EXPECT_EQ(m_page.GetList(CDrawingPage::kInstances).GetSize(), nBefore);
}

// A copy's pin is made for the signal in the source signal's slot; no signal there: no pin, and
// the caller is told.
TEST_F(Kind12Test, APinLikeASignalOfNoSlotOfTheDrawingIsRefused) {
    CKind12Element* pSource = Add("K1");
    for (const char* pszName : {"A", "B", "C"})
        AddPin(pSource, pszName, 0, 10);
    CKind12Element* p = Add("K2");
    AddPin(p, "A", 0, 10);
    CStatus status;
    // This signal is in slot 2 of K1's drawing, and K2's drawing has only slot 0, so there is
    // nothing to match it with.
    CModelObject* pThird = pSource->GetPin(2)->GetSignal(status);
    for (CModelObject* pSignal : {static_cast<CModelObject*>(nullptr), pThird}) {
        // The status is cleared so that the first refusal of each round has to report its own
        // code, not one left from the round before.
        status = 0;
        EXPECT_EQ(p->AddPinLike(status, pSignal), nullptr);
        EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
        EXPECT_EQ(p->AddRangePinLike(status, pSignal), nullptr);
        EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    }
    EXPECT_EQ(p->GetPinCount(), 1);
    // Slot 0 is filled in both drawings, so this pin is made. The status still holds the last
    // refusal here, so the zero expected next shows that success resets it.
    ASSERT_NE(p->AddPinLike(status, pSource->GetPin(0)->GetSignal(status)), nullptr);
    EXPECT_EQ(status.GetCode(), 0u);
}

TEST_F(Kind12Test, RevertOfSignalEditsRestoresThePage) {
    CKind12Element* p = Add("K1");
    AddPin(p, "A", 0, 10);
    CInstancePin* pB = AddPin(p, "B", 0, 20);
    // The records must be taken before the session begins, as they are what the revert is measured
    // against.
    auto before = PageRecords(m_page);
    CStatus status;
    CEditSession::Begin(&m_page, status);
    AddPin(p, "C", 0, 30);
    p->RemoveSignalPin(status, pB);
    p->MoveBy(status, 5, 5);
    auto after = PageRecords(m_page);
    ASSERT_NE(after, before);
    // The first call takes the three edits back and the second one, further down, applies them
    // again, so the same call serves as undo and redo.
    CEditSession::ProcessRecords(&m_page, status);
    EXPECT_EQ(PageRecords(m_page), before);
    // Equal records do not prove the point index is right, so the attachment of the restored pin
    // "B" is checked on its own.
    EXPECT_EQ(m_page.CountObjectsAtPoint(1000, 2020), 1);
    CEditSession::ProcessRecords(&m_page, status);
    EXPECT_EQ(PageRecords(m_page), after);
    CEditSession::End(&m_page, status);

    // A pin's forwarding setter notes its element too: the signal it changed comes back.
    auto* pElement = static_cast<CKind12Element*>(m_page.GetList(CDrawingPage::kInstances).GetAt(0));
    CEditSession::Begin(&m_page, status);
    pElement->GetPin(0)->ForwardSetValueField(status, 9);
    ASSERT_EQ(status.GetCode(), 0u);
    // The setter must have changed the records, or the comparison after the revert would pass even
    // if nothing had been captured.
    ASSERT_NE(PageRecords(m_page), after);
    CEditSession::ProcessRecords(&m_page, status);
    EXPECT_EQ(PageRecords(m_page), after);
    CEditSession::End(&m_page, status);
}
