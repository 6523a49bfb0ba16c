// Instance elements (kind 13) with their pins: creation through the page, placement of the pins,
// names, state, ids, records and the edit capture's revert of instance edits.
#include "instance_fixture.h"

#include "dbcore/drawings/signal_item.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/properties/property_item.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "platform/afx/files/mem_file.h"

#include <gtest/gtest.h>

#include <cstring>

using wd_test::CTestDefinition;
using wd_test::InstanceTest;
using wd_test::PageRecords;

namespace {

// Looks for this very pin, by pointer, among the objects indexed at exactly (x, y). Another pin at
// the same point does not count, and a point without a node gives false.
bool PinAt(CDrawingPage& page, const CPin* pPin, int32_t x, int32_t y) {
    CPointNode* pNode = page.GetPointIndex().FindPoint(x, y);
    for (int i = 0; pNode != nullptr && i < pNode->GetCount(); ++i)
        if (pNode->GetAt(i) == pPin)
            return true;
    return false;
}

} // namespace

TEST_F(InstanceTest, CreationMakesOnePinPerSignalAndPlacesThem) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetPinCount(), 2);
    EXPECT_EQ(p->GetPin(0)->Kind(), 16);
    // Pin numbers start at 1 while pin indexes start at 0, so the pin at index 0 has number 1.
    EXPECT_EQ(p->GetPin(0)->GetNumber(), 1);
    // The second signal is named D[0:3], so it makes a single range pin with the four members D0
    // to D3 instead of four separate pins.
    auto* pRange = dynamic_cast<CRangePin*>(p->GetPin(1));
    ASSERT_NE(pRange, nullptr);
    EXPECT_EQ(pRange->GetNumber(), 2);
    ASSERT_EQ(pRange->GetMemberCount(), 4);
    CStatus status;
    EXPECT_STREQ(pRange->GetMember(3, status)->GetPinName(status), "D3");
    // The nearest indexes outside the valid range 0 to 3. Both must give null and an error instead
    // of reading past the members.
    for (int nOutside : {-1, 4}) {
        EXPECT_EQ(pRange->GetMember(nOutside, status), nullptr) << nOutside;
        EXPECT_EQ(status, WD_E_NOT_FOUND) << nOutside;
    }
    // A pin's point is the instance's position plus its signal's offset. Here (100, 200) with (0,
    // 10) gives (100, 210), and with (100, 10) gives (200, 210).
    EXPECT_TRUE(PinAt(m_page, p->GetPin(0), 100, 210));
    EXPECT_TRUE(PinAt(m_page, p->GetPin(1), 200, 210));

    // A new instance starts in state 2, the one whose checked value follows the document's option
    // A.
    EXPECT_EQ(p->GetState(), 2);
    EXPECT_STREQ(p->GetText(), "Part: ");
    // The display text is the instance's text followed by the name of its entry, "Part: " and
    // "e1".
    EXPECT_STREQ(p->GetDisplayText(status), "Part: e1");
    EXPECT_STREQ(p->GetDefinitionName(), "defname");
    EXPECT_STREQ(p->GetLibraryName(), "lib.dsn");
    EXPECT_STREQ(p->GetAlternateName(), "alt");
    EXPECT_EQ(p->GetList(), m_pList) << "the document's own list of that name";
    EXPECT_EQ(p->GetEntry(), m_pEntry);
    EXPECT_STREQ(p->GetPropertyText("Name", status), "U1");
    for (const uint16_t nFlags : {uint16_t(0x0002), uint16_t(0x0001)}) {
        // The flag is changed on the definition after the instance was placed, so the answer has
        // to be read from the definition at each query. Bit 0x0002 sets it and bit 0x0001 must
        // not.
        m_pDefinition->m_nFlags = nFlags;
        EXPECT_EQ(p->GetDefinitionFlag(status), nFlags == 0x0002) << nFlags;
    }
}

TEST_F(InstanceTest, PinsFollowMovesTurnsAndMirrors) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    CPin* pPin = p->GetPin(0);
    CStatus status;
    p->MoveBy(status, 10, 0);
    // A move has to take the pin out of the index at its old point as well as enter it at the new
    // one. Otherwise the page would go on finding it where it no longer is.
    EXPECT_FALSE(PinAt(m_page, pPin, 100, 210));
    EXPECT_TRUE(PinAt(m_page, pPin, 110, 210));
    p->SetMirrored(status, 1);
    // The instance now stands at x 110 and the pin's offset is 0. Mirrored across a width of 100
    // the offset becomes 100, so the pin lies at 210.
    EXPECT_TRUE(PinAt(m_page, pPin, 210, 210)) << "mirrored across the definition's width";
    p->SetOrientation(status, 1);
    // After the turn the pin itself is asked for its point, and the index must agree with it. The
    // count below checks that the point from before the turn was given up.
    POINT point = pPin->GetConnectionPoint(status);
    EXPECT_TRUE(PinAt(m_page, pPin, point.x, point.y));
    EXPECT_EQ(m_page.CountObjectsAtPoint(210, 210), 0);

    // A pin the net walks leave out moves all the same.
    CTestDefinition* pDefinition = NewDefinition("X");
    pDefinition->AddSignal(26, "NC", {0, 20}, WD_SIGNAL_EXCLUDED);
    CKind13Element* pPart = Place(m_page, "U2", 500, 200, pDefinition);
    CPin* pExcluded = pPart->GetPin(0);
    ASSERT_TRUE(pExcluded->IsExcluded(status));
    // Kept before the move, as the pin's own coordinate changes with its instance.
    const int16_t nX = pExcluded->GetX();
    pPart->MoveBy(status, 10, 0);
    EXPECT_EQ(pExcluded->GetX(), nX + 10);
}

// A signal that names its net by the pin's name alone leaves the pin out of the net walks only
// on a part with its state flag; the excluded bit leaves it out on any part.
TEST_F(InstanceTest, AGlobalNamePinIsLeftOutOnlyOnAPartWithItsStateFlag) {
    CTestDefinition* pDefinition = NewDefinition("G");
    pDefinition->AddSignal(26, "VCC", {0, 20}, WD_SIGNAL_GLOBAL_NAME);
    pDefinition->AddSignal(26, "NC", {0, 40}, WD_SIGNAL_EXCLUDED);
    CKind13Element* pPart = Place(m_page, "U3", 500, 200, pDefinition);
    CStatus status;
    // The flag is switched on an instance already placed, so exclusion must be worked out at each
    // query and not fixed at creation. Pin 0 follows the flag both ways while pin 1 stays
    // excluded.
    for (BOOL bState : {FALSE, TRUE}) {
        pPart->SetStateFlag(status, bState);
        EXPECT_EQ(pPart->GetPin(0)->IsExcluded(status), bState) << bState;
        EXPECT_TRUE(pPart->GetPin(1)->IsExcluded(status)) << bState;
    }
}

TEST_F(InstanceTest, UnchangedPlacementRecordsNothing) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    CStatus status;
    CEditSession::Begin(&m_page, status);
    // These three setters receive the values the instance already has. They must succeed without
    // noting a change, or a revert would have work to do for an edit that did nothing.
    p->SetPosition(status, 100, 200);
    p->SetOrientation(status, 0);
    p->SetMirrored(status, 0);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.IsEmpty());
    // One unit in x is enough to be noted, which also proves that the capture was listening during
    // the calls above.
    p->SetPosition(status, 101, 200);
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.Contains(p));
    CEditSession::End(&m_page, status);
}

TEST_F(InstanceTest, NamesAreUniqueOnThePage) {
    CKind13Element* p = Place(m_page, "U1");
    CKind13Element* q = Place(m_page, "U2");
    CStatus status;
    q->SetName(status, "U1");
    EXPECT_EQ(status.GetCode(), WD_E_INSTANCE_NAME_TAKEN);
    // A refused name leaves the old one in place.
    EXPECT_STREQ(*q->GetNameAtom(), "U2");
    // Setting the name an element already has must succeed, so the search for a clash has to leave
    // out the element itself.
    q->SetName(status, "U2");
    EXPECT_EQ(status.GetCode(), 0u);
    q->SetName(status, "U3");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_STREQ(*q->GetNameAtom(), "U3");
    p->SetName(status, "");
    q->SetName(status, "");
    EXPECT_EQ(status.GetCode(), 0u) << "empty names are not checked";
    CStatus creation;
    EXPECT_EQ(m_page.AddInstanceElement(creation, "U9", "L", m_pDefinition, m_pEntry, 0, 0, 0, 0, 48) !=
                  nullptr,
              true);
    // The page applies the same rule on creation: the first U9 is made, the second gives null and
    // the error code.
    EXPECT_EQ(m_page.AddInstanceElement(creation, "U9", "L", m_pDefinition, m_pEntry, 0, 0, 0, 0, 48),
              nullptr);
    EXPECT_EQ(creation.GetCode(), WD_E_INSTANCE_NAME_TAKEN);
}

TEST_F(InstanceTest, StateKeepsItsFlagAndDefaultsFollowTheDocument) {
    CKind13Element* p = Place(m_page, "U1");
    CStatus status;
    p->SetStateFlag(status, TRUE);
    // Set after the flag on purpose: SetState must replace the state bits and leave 0x8000 alone,
    // so the word becomes 0x8001. CheckState then answers 1, without the flag.
    p->SetState(status, 1);
    EXPECT_EQ(p->GetStateWord(), 0x8001);
    EXPECT_EQ(p->CheckState(status), 1);
    p->SetState(status, 2);
    // State 2 has no fixed meaning of its own. CheckState answers with the document's option A, 0
    // when it is off and 1 when it is on, and changing the option changes the answer without
    // touching the instance.
    m_document.SetOptionA(status, FALSE);
    EXPECT_EQ(p->CheckState(status), 0);
    m_document.SetOptionA(status, TRUE);
    EXPECT_EQ(p->CheckState(status), 1);
    // 5 is none of the states used above. With option A on the answer is 1, and the status reports
    // WD_E_GENERAL, so a caller has to look at the status to notice it.
    p->SetState(status, 5);
    EXPECT_EQ(p->CheckState(status), 1);
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
}

// Unbound: its state says so, or it lacks the library or definition name to bind by.
TEST_F(InstanceTest, AnInstanceIsUnboundByItsStateOrAMissingName) {
    // The first row is a bound instance, and each other row differs from it in one field: the
    // state, the library name or the definition name. Any one of them is enough to make it
    // unbound.
    struct Case {
        int16_t nState;
        const char* library;
        const char* definition;
        BOOL bUnbound;
    } cases[] = {
        {0, "lib.dsn", "R", FALSE},
        {1, "lib.dsn", "R", TRUE},
        {0, "", "R", TRUE},
        {0, "lib.dsn", "", TRUE},
    };
    CStatus status;
    for (const Case& c : cases) {
        CKind13Element* p = Place(m_page, "U1");
        p->SetState(status, c.nState);
        p->SetDefinitionName(status, c.definition);
        p->SetLibraryName(status, c.library);
        EXPECT_EQ(p->IsUnbound(status), c.bUnbound) << c.nState << " '" << c.library << "' '" << c.definition;
        // Frees the name U1 for the next row; the page gives up the instance and the test deletes
        // it.
        m_page.RemoveInstanceElement(p);
        delete p;
    }
}

TEST_F(InstanceTest, IdsAreUniqueAmongTheOwnersPages) {
    CKind13Element* p = Place(m_page, "U1");
    CDrawingPage* pOther = NewPage("two");
    // The same name is accepted on another page because names are unique per page, while ids are
    // checked across the pages of one owner.
    CKind13Element* q = Place(*pOther, "U1");
    CStatus status;
    q->SetIdChecked(status, p->GetElementId());
    EXPECT_EQ(status.GetCode(), WD_E_ELEMENT_ID_TAKEN);
    // 777 is used by no element here, so it is accepted and the element takes it.
    q->SetIdChecked(status, 777);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(q->GetElementId(), 777);
    CKind13Element* r = Place(m_page, "U2");
    r->SetIdChecked(status, p->GetElementId());
    EXPECT_EQ(status.GetCode(), WD_E_ELEMENT_ID_TAKEN) << "taken on its own page";
    EXPECT_NE(r->GetElementId(), p->GetElementId());
    // Built with no page, so there are no other elements to compare ids with and even an id in use
    // is accepted.
    CKind13Element loose(nullptr);
    loose.SetIdChecked(status, p->GetElementId());
    EXPECT_EQ(status.GetCode(), 0u) << "an element on no page has no ids to meet";
    EXPECT_EQ(loose.GetElementId(), p->GetElementId());
}

TEST_F(InstanceTest, PinLookupsAndRemoval) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    CStatus status;
    // A range pin is found by its whole name, range included, as it is a single child of the
    // instance.
    EXPECT_EQ(p->FindChildByName("D[0:3]", status), p->GetPin(1));
    EXPECT_EQ(p->FindChildByName("absent", status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    // The id of a child pin is its index here: 0 is the first pin, and 5 below is beyond the two
    // pins and is not found.
    EXPECT_EQ(FindChildById(p, 0, status), p->GetPin(0));
    EXPECT_EQ(p->FindChildAtPoint(200, 210, status), p->GetPin(1));
    EXPECT_EQ(FindChildById(p, 5, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    p->RemovePin(status, p->GetPin(0));
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(p->GetPinCount(), 1);
    // Removing a pin must also clear it from the point index, or the page would keep a pointer to
    // a pin its instance no longer has.
    EXPECT_EQ(m_page.CountObjectsAtPoint(100, 210), 0);
}

TEST_F(InstanceTest, MirrorFlagIsTheSignOfThePinNumber) {
    CKind13Element* p = Place(m_page, "U1");
    CPin* pPin = p->GetPin(0);
    struct Case {
        int16_t nBefore;
        BOOL bFlag;
        int16_t nAfter;
    };
    // The setter sets a sign and does not toggle it, so asking for what is already there changes
    // nothing. INT16_MIN has no positive counterpart in 16 bits and stays as it is for both flags,
    // while INT16_MAX turns into -32767, which fits.
    for (Case c : {Case{3, TRUE, -3}, Case{-3, TRUE, -3}, Case{-3, FALSE, 3}, Case{3, FALSE, 3},
                   Case{INT16_MIN, FALSE, INT16_MIN}, Case{INT16_MIN, TRUE, INT16_MIN},
                   Case{INT16_MAX, TRUE, -32767}}) {
        pPin->SetNumber(c.nBefore);
        // Starts as a failure, so the zero expected below proves that the setter wrote the status
        // itself.
        CStatus status(1);
        pPin->SetMirrorFlag(status, c.bFlag);
        EXPECT_EQ(status.GetCode(), 0u);
        EXPECT_EQ(pPin->GetNumber(), c.nAfter) << c.nBefore << " " << c.bFlag;
    }
    pPin->SetNumber(-3);
    CStatus status;
    // The index comes from the number without its sign, less one: -3 gives 3 - 1 = 2. A mirrored
    // pin therefore still finds its signal. The result is not held to the pins the part has, which
    // are two.
    EXPECT_EQ(pPin->GetIndex(status), 2);
    EXPECT_TRUE(static_cast<CInstancePin*>(pPin)->IsNumberNegative(status));
}

TEST_F(InstanceTest, PinsReadTheirSignalOnEveryQuery) {
    CKind13Element* p = Place(m_page, "U1");
    auto* pPin = static_cast<CInstancePin*>(p->GetPin(0));
    CStatus status;
    EXPECT_FALSE(pPin->GetSignalFlag(3, status));
    // Bit 3 is 0x0008. It is set on the definition's signal after the pin was made, so a pin that
    // kept its own copy of the flags would still answer FALSE.
    m_pDefinition->m_signals[0]->m_nFlags = 0x0008;
    EXPECT_TRUE(pPin->GetSignalFlag(3, status));
    EXPECT_EQ(pPin->GetSignalValue(status), 4);
    // Bits 0 to 15 of the word; any other bit number is clear.
    m_pDefinition->m_signals[0]->m_nFlags = 0x8001;
    for (int nBit : {0, 15})
        EXPECT_TRUE(pPin->GetSignalFlag(nBit, status)) << nBit;
    for (int nBit : {-1, 1, 16})
        EXPECT_FALSE(pPin->GetSignalFlag(nBit, status)) << nBit;

    // The definition code is the placed entry's, at the pin's slot.
    int nAt = 0;
    m_pEntry->AddValue(status, "v", nAt, 0);
    // The code is stored at position 0 of the entry, which is the slot of the pin with number 1.
    m_pEntry->SetValueCodeAt(status, 0, 5);
    EXPECT_EQ(pPin->GetDefinitionCode(status), 5);
    EXPECT_EQ(status.GetCode(), 0u);
}

TEST_F(InstanceTest, RecordsRoundTripInBothLayouts) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    CStatus status;
    p->AddUserProperty("value", "10k", status);
    static_cast<CInstancePin*>(p->GetPin(0))->AddAttribute(status, "pin", 1, 2, LOGFONT{}, 0, 0);
    p->SetStateFlag(status, TRUE);
    // The same element is written and read in both layouts, as a field could be lost in one and
    // kept in the other.
    for (bool bSecond : {false, true}) {
        std::string bytes = Bytes(p, bSecond);
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // Writing leaves the position at the end of the file; without going back, the load would
        // find nothing to read.
        file.SeekToBegin();
        CKind13Element loaded(&m_page);
        loaded.LoadInLayout(status, &file, bSecond);
        ASSERT_EQ(status.GetCode(), 0u) << bSecond;
        // Writing the loaded element again and comparing the bytes covers all stored fields at
        // once, including the user property and the state flag, which are not checked one by one.
        EXPECT_EQ(Bytes(&loaded, bSecond), bytes) << bSecond;
        // The record does not hold the entry object, so the load has to find it again. The same
        // pointer shows that it was resolved in the page's document.
        EXPECT_EQ(loaded.GetEntry(), m_pEntry);
        EXPECT_STREQ(loaded.GetLibraryName(), "lib.dsn") << bSecond;
        EXPECT_EQ(loaded.GetPinCount(), 2);
        EXPECT_EQ(loaded.GetPin(0)->GetPropertyItems().GetSize(), 1);
    }
}

TEST_F(InstanceTest, CutRecordsFailWithoutCrashing) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    for (bool bSecond : {false, true}) {
        std::string bytes = Bytes(p, bSecond);
        // Tries each shorter length from the empty file up to one byte less than the whole record.
        // A cut can fall inside any field, and the load must report a failure wherever it falls.
        // The full length is left out because it loads.
        for (size_t n = 0; n < bytes.size(); ++n) {
            CMemFile file;
            file.Write(bytes.data(), static_cast<UINT>(n));
            file.SeekToBegin();
            CKind13Element loaded(&m_page);
            CStatus status;
            loaded.LoadInLayout(status, &file, bSecond);
            EXPECT_TRUE(status.IsFailure()) << n << " of " << bytes.size() << " layout " << bSecond;
        }
    }
}

TEST_F(InstanceTest, LoadAddsPinsForSignalsTheRecordLacks) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    // The record has to be written before the signal is added below; it then holds two pins for a
    // definition with three signals.
    std::string bytes = Bytes(p, false);
    m_pDefinition->AddSignal(26, "B", {50, 60});
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CKind13Element loaded(&m_page);
    CStatus status;
    loaded.Load(status, &file);
    ASSERT_EQ(status.GetCode(), 0u);
    // Two pins come from the record and one is made for the new signal. It gets number 3 and lies
    // at the instance's position plus the signal's offset: 100 + 50 and 200 + 60.
    ASSERT_EQ(loaded.GetPinCount(), 3);
    EXPECT_EQ(loaded.GetPin(2)->GetNumber(), 3);
    EXPECT_TRUE(PinAt(m_page, loaded.GetPin(2), 150, 260));
}

TEST_F(InstanceTest, StoredPinKind84LoadsAsAnInstancePin) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    std::string bytes = Bytes(p, false);
    // The first pin's kind byte follows the element's own fields; find it by its position.
    std::string pin = Bytes(p->GetPin(0), false);
    // The pin's bytes within the element's record are the same as when it is written alone, so
    // searching for them gives the start of its part without knowing the lengths of the fields
    // before it.
    size_t nAt = bytes.find(pin);
    ASSERT_NE(nAt, std::string::npos);
    // The kind is the first byte of a pin's record. Only that byte changes here, so the rest must
    // still be read with the layout of an ordinary pin.
    bytes[nAt] = 84;
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CKind13Element loaded(&m_page);
    CStatus status;
    loaded.Load(status, &file);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_NE(dynamic_cast<CInstancePin*>(loaded.GetPin(0)), nullptr);
    EXPECT_EQ(dynamic_cast<CRangePin*>(loaded.GetPin(0)), nullptr);
}

TEST_F(InstanceTest, RevertAndRedoOfInstanceEditsRestoreThePage) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    // A second instance that is not edited, so the comparisons also show that the revert leaves
    // its neighbours and their order alone.
    Place(m_page, "U2", 400, 200);
    auto before = PageRecords(m_page);
    CStatus status;
    CEditSession::Begin(&m_page, status);
    // Three kinds of edit in one session: the placement, a field of the instance, and an attribute
    // on one of its pins.
    p->MoveBy(status, 30, 40);
    p->SetText(status, "changed");
    static_cast<CInstancePin*>(p->GetPin(0))->AddAttribute(status, "x", 0, 0, LOGFONT{}, 0, 0);
    auto after = PageRecords(m_page);
    // If the edits did not show in the records, the comparisons after the revert and the redo
    // would prove nothing.
    ASSERT_NE(after, before);
    CEditSession::ProcessRecords(&m_page, status);
    EXPECT_EQ(PageRecords(m_page), before);
    // The first pin had moved from (100, 210) by 30 and 40 to (130, 250). The revert has to take
    // it out of the index there and enter it once at its old point.
    EXPECT_EQ(m_page.CountObjectsAtPoint(130, 250), 0) << "the moved pins left with the element";
    EXPECT_EQ(m_page.CountObjectsAtPoint(100, 210), 1);
    // The first call took the edits back; calling it again in the same session applies them once
    // more, so one function serves as both revert and redo.
    CEditSession::ProcessRecords(&m_page, status);
    EXPECT_EQ(PageRecords(m_page), after);
    CEditSession::End(&m_page, status);
}

// A change noted on a pin (a wire letting go of it notes it so) is kept as its instance's: the
// revert puts the whole instance back, once, also when the instance itself was then moved or
// removed.
TEST_F(InstanceTest, RevertOfAPinsChangeBringsBackItsInstanceAsItWas) {
    enum { kPinOnly, kThenMoved, kThenRemoved };
    for (int nThen : {kPinOnly, kThenMoved, kThenRemoved}) {
        CKind13Element* p = Place(m_page, "U1", 100, 200);
        auto before = PageRecords(m_page);
        CStatus status;
        CEditSession::Begin(&m_page, status);
        // The note names a pin, yet the capture must hold the instance: a pin is stored within its
        // instance's record and cannot be restored without it.
        CEditSession::NoteChange(&m_page, p->GetPin(0), 1);
        EXPECT_TRUE(CEditSession::GetCapture(&m_page).instances.Contains(p));
        if (nThen == kThenMoved) {
            p->MoveBy(status, 30, 40);
        } else if (nThen == kThenRemoved) {
            EXPECT_EQ(m_page.RemoveInstanceElement(p).GetCode(), 0u);
        }
        CEditSession::ProcessRecords(&m_page, status);
        EXPECT_EQ(PageRecords(m_page), before) << nThen;
        const CShortPtrArray& instances = m_page.GetList(CDrawingPage::kInstances);
        EXPECT_EQ(instances.GetSize(), 1) << nThen;
        CEditSession::End(&m_page, status);
        // The loop asks the page's list for what to delete and does not use p, since the revert
        // may have put another object in its place. The list is a reference, so it shrinks with
        // each removal until it is empty. The session is closed first, so this cleanup is not
        // captured.
        while (!instances.IsEmpty()) {
            auto* pLeft = static_cast<CModelObject*>(instances.GetAt(0));
            m_page.RemoveInstanceElement(pLeft);
            delete pLeft;
        }
    }
}

TEST_F(InstanceTest, RevertBringsARemovedInstanceBack) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    auto before = PageRecords(m_page);
    CStatus status;
    CEditSession::Begin(&m_page, status);
    EXPECT_EQ(m_page.RemoveInstanceElement(p).GetCode(), 0u);
    EXPECT_EQ(m_page.CountObjectsAtPoint(100, 210), 0);
    CEditSession::ProcessRecords(&m_page, status);
    EXPECT_EQ(PageRecords(m_page), before);
    // Putting the instance back into the list is not enough: its pins must return to the point
    // index as well, and once each.
    EXPECT_EQ(m_page.CountObjectsAtPoint(100, 210), 1);
    CEditSession::End(&m_page, status);
}

TEST_F(InstanceTest, ForwardingSettersLeaveAnInstancesSignalsAlone) {
    CKind13Element* p = Place(m_page, "U1");
    CPin* pPin = p->GetPin(0);
    CStatus status;
    CEditSession::Begin(&m_page, status);
    // A failure is put in first, so the zero below shows that the call set the status although it
    // had nothing to do.
    status = 1;
    pPin->ForwardSetFlag2(status, TRUE);
    EXPECT_EQ(status.GetCode(), 0u);
    pPin->ForwardSetValueField(status, 77);
    pPin->ForwardSetFirstPoint(status, 5, 5);
    EXPECT_EQ(status.GetCode(), 0u);
    // The signal belongs to the definition, which other instances may share. Its flags and type
    // must therefore keep their first values, 0 and 4, and not take the TRUE and 77 passed above.
    EXPECT_EQ(m_pDefinition->m_signals[0]->m_nFlags, 0);
    EXPECT_EQ(m_pDefinition->m_signals[0]->m_nType, 4);
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.IsEmpty());
    CEditSession::End(&m_page, status);
}

namespace {

// Every pin belongs to one connection item.
class CPinNet : public CPageConnectivity {
public:
    explicit CPinNet(CDrawingPage* pPage) : m_item(pPage, 7) {}
    // Kinds 16 and 17 are the single pin and the range pin. Both resolve to the one item, with the
    // status cleared because a caller reads it along with the result; other objects go to the base
    // class.
    CGraphicItem* ResolveOwner(CDrawingPage* pPage, CModelObject* pObject, CStatus& status) override {
        if (pObject->Kind() == 16 || pObject->Kind() == 17) {
            status = 0;
            return &m_item;
        }
        return CPageConnectivity::ResolveOwner(pPage, pObject, status);
    }
    // Handed out by address, so a CPinNet must outlive its installation and any capture that still
    // holds the item.
    CGraphicItemA m_item;
};

} // namespace

// The page's own connectivity, under any net library: nothing is attached or read for an object
// that is not what the call is for, and a pin with no wire is no change.
TEST_F(InstanceTest, TheBareConnectivityAttachesNothingAndLeavesAnUnlinkedPinAlone) {
    CPageConnectivity& bare = CPageConnectivity::Base();
    CKind13Element* p = Place(m_page, "U1");
    CStatus status;
    auto* pWire = static_cast<CPolylineElement*>(m_page.AddLineElement(status, {0, 0}, {100, 0}, 48));
    ASSERT_NE(pWire, nullptr);
    // Each call is given an instance where it expects another kind of element, so all three must
    // answer false and leave the wire as it was.
    EXPECT_FALSE(bare.AttachElement23(&m_page, pWire, p));
    EXPECT_FALSE(bare.AttachElement37(&m_page, pWire, p));
    EXPECT_FALSE(bare.AttachElement38(&m_page, pWire, p));

    CLabelValues values;
    EXPECT_FALSE(bare.GetLabelValues(p, values)) << "an instance is no label";

    // A page of its own, because adding the wire changed m_page and the check for modification
    // below would mean nothing there.
    CDrawingPage* pOther = NewPage("clean");
    CKind13Element* pUnlinked = Place(*pOther, "U2");
    ASSERT_EQ(pUnlinked->GetPin(0)->GetLink(), nullptr);
    bare.ClearPinWireLink(pUnlinked->GetPin(0));
    // The call also accepts an object that is not a pin, here the instance itself, and has to
    // leave that alone too.
    bare.ClearPinWireLink(pUnlinked);
    EXPECT_FALSE(m_owner.IsPageModified("clean"));
}

// The pages ask the installed connectivity, else the default one the program sets, else the bare one.
TEST_F(InstanceTest, PagesAskTheInstalledConnectivityElseTheDefault) {
    CPageConnectivity::Install(nullptr);
    // With nothing installed, Get returns the program's default or the bare one. It is remembered
    // so that the test can put it back, as these settings are shared by the whole test program.
    CPageConnectivity& program = CPageConnectivity::Get();
    CPageConnectivity standIn, installed;
    CPageConnectivity::SetDefault(&standIn);
    EXPECT_EQ(&CPageConnectivity::Get(), &standIn);
    CPageConnectivity::Install(&installed);
    // The default is still set at this point, which shows that an installed connectivity goes
    // before it.
    EXPECT_EQ(&CPageConnectivity::Get(), &installed);
    CPageConnectivity::Install(nullptr);
    CPageConnectivity::SetDefault(nullptr);
    EXPECT_EQ(&CPageConnectivity::Get(), &CPageConnectivity::Base());
    // If the remembered one was the bare connectivity, there was no default, and null restores
    // exactly that. Otherwise the program's own default is set again.
    CPageConnectivity::SetDefault(&program == &CPageConnectivity::Base() ? nullptr : &program);
}

// The attach step joins every pin of a placed part to its page's nets through the connectivity.
TEST_F(InstanceTest, AttachingAllPinsJoinsEachToItsPagesNets) {
    struct CJoinSpy : CPageConnectivity {
        // Notes the call and does not pass it on to the base class, so the test sees the requests
        // without joining anything.
        void ConnectPin(CDrawingPage* pPage, CModelObject* pPin) override {
            joined.emplace_back(pPage, pPin);
        }
        std::vector<std::pair<CDrawingPage*, CModelObject*>> joined;
    } spy;
    CKind13Element* p = Place(m_page, "U1");
    // Installed after the placement, so that only the calls made by AttachAllPins are counted.
    CPageConnectivity::Install(&spy);
    p->AttachAllPins();
    // Taken out before the first assertion: a failing ASSERT leaves the test at once, and the
    // pages would be left with a pointer to a spy that no longer exists.
    CPageConnectivity::Install(nullptr);
    ASSERT_EQ(spy.joined.size(), static_cast<size_t>(p->GetPinCount()));
    for (int i = 0; i < p->GetPinCount(); ++i)
        EXPECT_EQ(spy.joined[static_cast<size_t>(i)],
                  std::make_pair(&m_page, static_cast<CModelObject*>(p->GetPin(i))));
}

TEST_F(InstanceTest, ChangingAnInstanceMarksItsPinsConnections) {
    CKind13Element* p = Place(m_page, "U1");
    CPinNet net(&m_page);
    // The move resolves each pin to its connection item through the installed connectivity and
    // marks that item dirty, which is how net.m_item comes into the capture without being edited
    // itself.
    CPageConnectivity::Install(&net);
    CStatus status;
    CEditSession::Begin(&m_page, status);
    p->MoveBy(status, 10, 10);
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).dirtyConnections.Contains(&net.m_item));
    CEditSession::End(&m_page, status);
    CPageConnectivity::Install(nullptr);
}

TEST_F(InstanceTest, AlternateOrListNameFallsBackToTheList) {
    CKind13Element* p = Place(m_page, "U1");
    CStatus status;
    EXPECT_STREQ(p->GetAlternateOrListName(status), "alt");
    // The instance's own alternate name goes first. Once it is empty the name of its list takes
    // over, here L.
    p->SetAlternateName(status, "");
    EXPECT_STREQ(p->GetAlternateOrListName(status), "L");
    p->SetLibraryName(status, "");
    EXPECT_STREQ(p->GetDefinitionName(), "defname") << "an instance's library name alone";
}

// An instance's list is always its document's: the entry's own list under its own name, else a
// copy, under another name or from another document's list of the same name.
TEST_F(InstanceTest, AnInstanceTakesItsDocumentsCopyOfAListNotItsOwnUnderThatName) {
    CStatus status;
    EXPECT_EQ(Place(m_page, "U1")->GetList(), m_pList) << "under its own name, the list itself";
    wd_test::CInstanceOwner noDocument{nullptr};
    CDrawingPage loose(&noDocument, "loose");
    // This page is built directly, so its point index gets its bounds here before pins are
    // entered; the pin points near (100, 210) have to lie within them.
    loose.GetPointIndex().SetBounds({0, 0, 10000, 8000});
    EXPECT_EQ(Place(loose, "U1", 100, 200)->GetList(), m_pList)
        << "on a page of no document, the entry's own";
    // The entry belongs to list L, but the instance is asked for under the name M. The document
    // then gets a list M of its own, and loading M by name gives the same object the instance
    // holds.
    auto* pRenamed = static_cast<CKind13Element*>(
        m_page.AddInstanceElement(status, "U2", "M", m_pDefinition, m_pEntry, 100, 200, 0, 0, 48));
    ASSERT_NE(pRenamed, nullptr);
    ASSERT_NE(pRenamed->GetList(), nullptr);
    EXPECT_NE(pRenamed->GetList(), m_pList);
    EXPECT_STREQ(pRenamed->GetList()->GetName(status), "M");
    EXPECT_EQ(m_document.LoadNamedList("M", status), pRenamed->GetList());

    // A second document whose list is also called L. The shared name is what makes this case hard:
    // the name alone cannot tell whether the list is the document's own.
    CModelDocument library(&m_engine, "mem:library");
    auto* pForeign = static_cast<CNamedList*>(library.CreateNamedList(status, "L"));
    ASSERT_NE(pForeign, nullptr);
    auto* pParts = static_cast<CStringListItem*>(library.CreateStringListItem(status, "parts"));
    CModelObject* pDrawing = library.CreateTitledDrawing(status, "R");
    ASSERT_NE(pDrawing, nullptr);
    // The drawing has to be in the parts list of the entry, since an instance whose definition is
    // outside that list is refused.
    pParts->AddDrawing(status, pDrawing);
    CListEntry* pEntry = pForeign->InsertEntry("e1", -1, pParts, status);
    ASSERT_NE(pEntry, nullptr);
    auto* pImported = static_cast<CKind13Element*>(
        m_page.AddInstanceElement(status, "U3", "L", pDrawing, pEntry, 300, 200, 0, 0, 48));
    ASSERT_NE(pImported, nullptr);
    ASSERT_NE(pImported->GetList(), nullptr);
    EXPECT_NE(pImported->GetList(), pForeign);
    EXPECT_NE(pImported->GetList(), m_pList) << "the document's own list of that name comes from elsewhere";
    // The instance ends with neither of the two lists called L: it gets a copy that is owned by
    // the instance's document, so it does not depend on the other one for its list.
    EXPECT_EQ(pImported->GetList()->GetOwner(), &m_document);
    // The definition of this instance is a drawing of the document created above, which ends with
    // this test, before the fixture's page does. The instance must go first.
    m_page.RemoveInstanceElement(pImported);
    delete pImported;
}

TEST_F(InstanceTest, PreviewsAreBuiltWithoutAPage) {
    CStatus status;
    CInstancePreview captioned("P1", "Caption", m_pDefinition, m_pEntry);
    EXPECT_EQ(captioned.Kind(), 14);
    // With no page there is no point index either, yet the pins are created with the same numbers
    // and kinds as on a page.
    EXPECT_EQ(captioned.GetPage(), nullptr);
    EXPECT_STREQ(captioned.GetCaption(), "Caption");
    EXPECT_STREQ(captioned.GetText(), "Part: ");
    EXPECT_STREQ(captioned.GetAlternateName(), "alt");
    EXPECT_TRUE(captioned.GetPreviewDefinitionFlag());
    EXPECT_STREQ(captioned.GetPreviewDisplayText(status), "Part: e1");
    ASSERT_EQ(captioned.GetPinCount(), 2);
    EXPECT_EQ(captioned.GetPin(1)->GetNumber(), 2);
    EXPECT_EQ(captioned.GetPin(1)->Kind(), 17);
    captioned.SetPosition(status, 5, 6);
    EXPECT_EQ(captioned.GetX(), 5);
    captioned.SetLibraryName(status, "");
    EXPECT_STREQ(captioned.GetDefinitionName(), "") << "a preview's empty library name empties both";
    captioned.SetMirrored(status, 1);
    // The mirroring is a single bit of the placement word, so it is tested with a mask and the
    // other bits are left out of the comparison.
    EXPECT_NE(captioned.GetPlacement() & WD_PLACEMENT_MIRRORED, 0);
    captioned.SetMirrored(status, 0);
    EXPECT_EQ(captioned.GetPlacement() & WD_PLACEMENT_MIRRORED, 0);

    // Without a caption the name of the list serves as both caption and alternate name. The text
    // is also built differently: "Part " here, where the captioned preview has "Part: ".
    CInstancePreview listed("P2", m_pDefinition, m_pEntry);
    EXPECT_STREQ(listed.GetCaption(), "L");
    EXPECT_STREQ(listed.GetAlternateName(), "L");
    EXPECT_STREQ(listed.GetText(), "Part ") << "two entries: the separator";
    auto* pSingle = static_cast<CNamedList*>(m_document.CreateNamedList(status, "S"));
    pSingle->SetTexts("One", "", "");
    // The only entry of its list, so there is nothing to tell apart and the text is the list's
    // first text without a separator.
    CListEntry* pOnly = pSingle->InsertEntry("only", -1, m_pParts, status);
    CInstancePreview single("P3", m_pDefinition, pOnly);
    EXPECT_STREQ(single.GetText(), "One") << "one entry: none";
}

TEST_F(InstanceTest, ACaptionedPreviewsPinsTakeTheirSignalsLabels) {
    // The signal functions work through installed services. The definition below is a real
    // CTitledDrawing and not a CTestDefinition, so the services for drawings have to be in place
    // before its signals are asked for.
    wd_signal::InstallDrawingSignals();
    CStatus status;
    LOGFONT font{};
    // Declared before the preview that uses it, so it is destroyed after it.
    CTitledDrawing drawing(&m_document);
    CSignalItem* pSignal = drawing.AddSignal(status, "A", 26, 0, 0, 0, 10, 1, -1);
    ASSERT_NE(pSignal, nullptr);
    pSignal->AddLabel(status, "Pin no", 1, 2, 0, font, 0);
    pSignal->AddLabel(status, "Pin type", 3, 4, 0, font, 0);
    CInstancePreview captioned("P1", "Caption", &drawing, m_pEntry);
    ASSERT_EQ(captioned.GetPinCount(), 1);
    // Both labels of the signal become property items of the pin, one each.
    EXPECT_EQ(captioned.GetPin(0)->GetPropertyItems().GetSize(), 2);
}

namespace {

// The least a container needs in order to be created by a document and found again: its kind, its
// name and a way to rename it.
class CTestContainer : public CModelObject {
public:
    explicit CTestContainer(const CString& name) : CModelObject(TRUE), m_name(name) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return WD_KIND_ITEM_CONTAINER;
    }
    CString GetName(CStatus& status) const override {
        status = 0;
        return m_name;
    }
    void SetCollectionName(const CString& name) override { m_name = name; }
    CString m_name;
};

} // namespace

TEST_F(InstanceTest, DefinitionIsResolvedInTheLibraryOrTheOwnDocument) {
    // The kind table is shared by the program, so the creator found here is put back at the end;
    // other tests would otherwise get CTestContainer objects.
    CreateElementFn pfnSaved = CKindTable::Get(WD_KIND_ITEM_CONTAINER).pfnCreate;
    CKindTable::SetCreator(WD_KIND_ITEM_CONTAINER, [](const CElementArgs& args) -> CModelObject* {
        return new CTestContainer(args.strName);
    });
    CKind13Element* p = Place(m_page, "U1");
    CStatus status;
    p->SetDefinitionName(status, "");
    EXPECT_EQ(p->ResolveDefinition(status), nullptr);
    // An empty definition name is reported with its own code, before any search is made.
    EXPECT_EQ(status.GetCode(), WD_E_NO_DEFINITION_NAME);

    p->SetDefinitionName(status, "SUB");
    CStatus missing;
    // The document is asked directly for the same name to learn which code it reports, and the
    // instance must pass on that code unchanged.
    ASSERT_EQ(m_document.LoadItemContainer("SUB", missing), nullptr);
    ASSERT_NE(missing.GetCode(), 0u);
    EXPECT_EQ(p->ResolveDefinition(status), nullptr);
    EXPECT_EQ(status.GetCode(), missing.GetCode()) << "not in the own document: the document's own failure";

    CString name("SUB");
    CModelObject* pContainer = m_document.CreateItemContainer(status, name);
    ASSERT_NE(pContainer, nullptr);
    p->SetDefinitionName(status, "SUB");
    EXPECT_EQ(p->ResolveDefinition(status), pContainer) << "an empty library name: the own document";
    p->SetLibraryName(status, "no/such/library.dsn");
    // The own document does hold SUB by now, but naming a library sends the search there. A
    // library that cannot be opened is an error, with no return to the own document.
    EXPECT_EQ(p->ResolveDefinition(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_LIBRARY_NOT_OPENED);
    CKindTable::SetCreator(WD_KIND_ITEM_CONTAINER, pfnSaved);
}

TEST_F(InstanceTest, AnInstanceOfTheOwnDocumentHasNoLibraryList) {
    CKind13Element* p = Place(m_page, "U1");
    CStatus status;
    // The list, its entry and the definition are all null for such an instance, so callers must
    // test each result before using it.
    EXPECT_EQ(p->FindLibraryList(status), nullptr);
    EXPECT_EQ(p->FindLibraryEntry(status), nullptr);
    EXPECT_EQ(p->FindLibraryDefinition(status), nullptr);
}

TEST_F(InstanceTest, EntryChangesStayWithinTheInstancesList) {
    CKind13Element* p = Place(m_page, "U1");
    CStatus status;
    p->SetEntryByName(status, "e2");
    EXPECT_EQ(status.GetCode(), 0u);
    // Entry indexes start at 0, so e2, the second entry of the list, is 1.
    EXPECT_EQ(p->GetEntryIndex(), 1);
    EXPECT_STREQ(p->GetPropertyText("Entry", status), "e2");
    p->SetEntryByName(status, "absent");
    EXPECT_EQ(status.GetCode(), WD_E_ENTRY_NOT_IN_LIST);
    auto* pOther = static_cast<CNamedList*>(m_document.CreateNamedList(status, "M"));
    // This entry has the same name as one in the instance's list. SetEntry must still refuse it,
    // which shows that it checks the entry's list and not its name.
    CListEntry* pForeign = pOther->InsertEntry("e1", -1, m_pParts, status);
    p->SetEntry(status, pForeign);
    EXPECT_EQ(status.GetCode(), WD_E_ENTRY_NOT_IN_LIST);
    // Neither of the two refused changes moved the instance away from e2.
    EXPECT_EQ(p->GetEntryIndex(), 1);
}

namespace {

int32_t StoredLink(const std::string& pinRecord) {
    // Base part (kind byte, property count), number, x, y, then the link id.
    int32_t nLink = 0;
    // The link starts after 1 byte of kind, 2 of property count and 2 each for number, x and y,
    // which makes 9. It is copied out because an int32_t at an odd offset cannot be read safely
    // through a pointer.
    std::memcpy(&nLink, pinRecord.data() + 9, sizeof nLink);
    return nLink;
}

} // namespace

TEST_F(InstanceTest, PinRecordsMarkAnUnlinkedPinOfAConnectionSharingItsPoint) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    EXPECT_EQ(StoredLink(Bytes(p->GetPin(0), false)), 0);
    CPinNet net(&m_page);
    CPageConnectivity::Install(&net);
    EXPECT_EQ(StoredLink(Bytes(p->GetPin(0), false)), 0) << "alone at its point";
    // The second instance has the same position, so its first pin shares the point (100, 210). The
    // pin now belongs to a connection, has no wire and is not alone, and all three together give
    // the mark -1.
    Place(m_page, "U2", 100, 200);
    EXPECT_EQ(StoredLink(Bytes(p->GetPin(0), false)), -1);
    EXPECT_EQ(StoredLink(Bytes(p->GetPin(0), true)), 0) << "the second layout never marks";
    CPageConnectivity::Install(nullptr);
}

// A wire that lets a pin go takes the pin's link to it away, so that nothing points at the wire
// once it is deleted.
TEST_F(InstanceTest, AWireThatLetsAPinGoLeavesItUnlinkedAndInNoConnection) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    CPin* pPin = p->GetPin(0);
    CStatus status;
    auto* pWire =
        static_cast<CPolylineElement*>(m_page.AddLineElement(status, POINT{0, 0}, POINT{100, 0}, 48));
    ASSERT_NE(pWire, nullptr);
    // The relation is kept on both sides, in the wire's list of pins and in the pin's link, and
    // the test sets both by hand. DetachPin has to undo both.
    pWire->GetPins().Add(pPin);
    pPin->SetLink(pWire);
    EXPECT_TRUE(pWire->DetachPin(pPin));
    EXPECT_EQ(pPin->GetLink(), nullptr);
    EXPECT_TRUE(pWire->GetPins().IsEmpty());
    // The pin is no longer in the wire's list, so a second call finds nothing to let go and says
    // so.
    EXPECT_FALSE(pWire->DetachPin(pPin));
    // Free, on a page that connects nothing, it is in no connection.
    CPageConnectivity::Install(&CPageConnectivity::Base());
    // Reset so that the code checked below is the one from ResolveConnection.
    status = CStatus();
    EXPECT_EQ(pPin->ResolveConnection(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    CPageConnectivity::Install(nullptr);
}

// A stored link to a wire, or a connection item, that the page does not hold.
TEST_F(InstanceTest, APinWhoseLinkNamesNothingStaysAndIsReported) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    const std::string bytes = Bytes(p, false);
    std::string pin = Bytes(p->GetPin(0), false);
    size_t nAt = bytes.find(pin);
    ASSERT_NE(nAt, std::string::npos);
    const int32_t nMissing = 999;
    // Within the pin's record, offset 9 holds the id of the linked wire and offset 13, four bytes
    // on, the id of the connection item. Each round starts from the good record, so one reference
    // is wrong at a time.
    for (size_t nField : {nAt + 9, nAt + 13}) {
        std::string record = bytes;
        std::memcpy(&record[nField], &nMissing, sizeof nMissing);
        CMemFile file;
        file.Write(record.data(), static_cast<UINT>(record.size()));
        file.SeekToBegin();
        CKind13Element loaded(&m_page);
        CStatus status;
        loaded.Load(status, &file);
        EXPECT_EQ(status.GetCode(), WD_E_UNRESOLVED_REFERENCE) << nField - nAt;
        // A reference that cannot be resolved is reported, but it must not cost the part its pin
        // or stop the reading of what follows.
        EXPECT_EQ(loaded.GetPinCount(), 2) << nField - nAt;
        EXPECT_EQ(loaded.GetEntry(), m_pEntry) << "the rest of the record was read";
    }
}

namespace {

// Notes what each stored pin record asked to be restored.
class CRestoredPins : public CPageConnectivity {
public:
    // Keeps the arguments of the last call and counts the calls. The count is what shows that no
    // second call has overwritten them.
    void RestorePin(CDrawingPage*, CModelObject*, CPolylineElement* pWire, CGraphicItem* pItem,
                    BOOL) override {
        m_pWire = pWire;
        m_pItem = pItem;
        ++m_nCalls;
    }
    CPolylineElement* m_pWire = nullptr;
    CGraphicItem* m_pItem = nullptr;
    int m_nCalls = 0;
};

} // namespace

TEST_F(InstanceTest, AStoredPinJoinsItsWireOrElseItsConnectionItem) {
    CStatus status;
    // The wire runs along y 500, far from the pins at y 210, so the pin can reach it through the
    // stored id and not by lying on it.
    const POINT points[] = {{0, 500}, {400, 500}};
    auto* pWire = static_cast<CPolylineElement*>(m_page.AddWireFromPoints(status, points, 2, 48));
    ASSERT_NE(pWire, nullptr);
    auto* pItem = new CGraphicItemA(&m_page, 5);
    m_page.GetConnectionItems().Add(pItem);
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    const std::string bytes = Bytes(p, false);
    const size_t nAt = bytes.find(Bytes(p->GetPin(0), false));
    ASSERT_NE(nAt, std::string::npos);
    // Both rows store the connection item 5 and differ in the link. Without a link the item is
    // passed on; with a link the wire is passed on and the item is null.
    struct Case {
        int32_t nLink;
        CPolylineElement* pWire;
        CGraphicItem* pItem;
    } cases[] = {
        {0, nullptr, pItem},
        {pWire->GetElementId(), pWire, nullptr}, // a linked pin belongs to its wire's connection
    };
    for (const Case& c : cases) {
        std::string record = bytes;
        const int32_t nItem = 5;
        std::memcpy(&record[nAt + 9], &c.nLink, sizeof c.nLink);
        std::memcpy(&record[nAt + 13], &nItem, sizeof nItem);
        CMemFile file;
        file.Write(record.data(), static_cast<UINT>(record.size()));
        file.SeekToBegin();
        CRestoredPins restored;
        // In place during the load alone, so the count below leaves out whatever placing the
        // instance asked for.
        CPageConnectivity::Install(&restored);
        CKind13Element loaded(&m_page);
        loaded.Load(status, &file);
        CPageConnectivity::Install(nullptr);
        EXPECT_EQ(status.GetCode(), 0u) << c.nLink;
        // The record holds two pins, but the second one names neither a wire nor an item, so the
        // connectivity is called once.
        EXPECT_EQ(restored.m_nCalls, 1) << c.nLink;
        EXPECT_EQ(restored.m_pWire, c.pWire) << c.nLink;
        EXPECT_EQ(restored.m_pItem, c.pItem) << c.nLink;
    }
}

TEST_F(InstanceTest, SignalQueriesWithoutADefinitionOrServiceAnswerNothing) {
    CStatus status;
    EXPECT_EQ(wd_signal::SignalAt(nullptr, 0, status), nullptr) << "an unresolved definition";
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    // An empty signal slot: the services are never asked about nothing.
    EXPECT_EQ(wd_signal::SlotCount(nullptr), 0);
    // The answer for no signal is -1 because 0 would be a valid index. The other functions answer
    // with zero, the point (0, 0) or an empty text.
    EXPECT_EQ(wd_signal::IndexOf(nullptr), -1);
    EXPECT_STREQ(wd_signal::DisplayName(nullptr), "");
    for (POINT p : {wd_signal::FirstPoint(nullptr), wd_signal::SecondPoint(nullptr)}) {
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
    EXPECT_EQ(wd_signal::Flags(nullptr), 0);
    EXPECT_EQ(wd_signal::SignalType(nullptr), 0);
    EXPECT_STREQ(wd_signal::DefinitionText(nullptr, 1), "");
    EXPECT_EQ(wd_signal::DefinitionFlags(nullptr), 0);
    // Replaces the services by an empty set. From here on the definition and its signals are real
    // objects, and the functions must still give the same answers as for null instead of calling a
    // service that is not there.
    wd_signal::Install(CSignalServices());
    EXPECT_EQ(wd_signal::SignalAt(m_pDefinition, 0, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(wd_signal::SlotCount(m_pDefinition), 0);
    EXPECT_EQ(wd_signal::IndexOf(m_pDefinition->m_signals[0].get()), -1);
    EXPECT_STREQ(wd_signal::DefinitionText(m_pDefinition, 1), "");
}
