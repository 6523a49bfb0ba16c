// The page's copies of instance elements: free names, duplicates and definition replacement.
#include "instance_fixture.h"

#include "dbcore/properties/property_item.h"

#include <gtest/gtest.h>

using wd_test::CTestDefinition;
using wd_test::InstanceTest;
using wd_test::PageRecords;

namespace {

// An element without a name atom gives an empty string, so unnamed elements can be compared with
// "" like named ones. The cast is unchecked: pass a non-null CTableElement.
CString NameOf(CModelObject* p) {
    auto* pElement = static_cast<CTableElement*>(p);
    return pElement->GetNameAtom() != nullptr ? *pElement->GetNameAtom() : CString();
}

} // namespace

TEST_F(InstanceTest, CopiesOnTheSamePageTakeCounterNames) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    CKind13Element* pUnnamed = Place(m_page, "", 300, 200);
    CStatus status;
    // U1 is taken by the source itself, so the copy gets the name with a counter appended: "U1"
    // and 0 make U10. The second copy is made from the same source, finds U10 taken too and
    // becomes U11.
    CModelObject* pFirst = m_page.CopyElement13(p, status, 10, 0);
    ASSERT_NE(pFirst, nullptr);
    CModelObject* pSecond = m_page.CopyElement13(p, status, 20, 0);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_STREQ(NameOf(pFirst), "U10");
    EXPECT_STREQ(NameOf(pSecond), "U11");
    // An empty name gets no counter, since it cannot clash with another name.
    EXPECT_STREQ(NameOf(m_page.CopyElement13(pUnnamed, status, 0, 0)), "");
    CDrawingPage* pOther = NewPage("two");
    EXPECT_STREQ(NameOf(pOther->CopyElement13(p, status, 0, 0)), "U1") << "free there";
}

TEST_F(InstanceTest, CopyCarriesSettingsPropertiesAndPinProperties) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    CStatus status;
    p->AddUserProperty("value", "10k", status);
    p->SetText(status, "own text");
    p->SetState(status, 1);
    p->SetStateFlag(status, TRUE);
    p->GetPin(1)->SetMirrorFlag(status, TRUE);
    // The attribute lands among the pin's property items and the user property does not. That is
    // why the copy below is expected to hold one item, with "pinprop" looked up separately.
    static_cast<CInstancePin*>(p->GetPin(1))->AddAttribute(status, "pinlabel", 0, 0, LOGFONT{}, 0, 0);
    p->GetPin(1)->AddUserProperty("pinprop", "v", status);
    auto* pCopy = static_cast<CKind13Element*>(m_page.CopyElement13(p, status, 5, 6));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy->GetElementId(), p->GetElementId());
    EXPECT_EQ(pCopy->GetX(), 105);
    EXPECT_EQ(pCopy->GetY(), 206);
    EXPECT_STREQ(pCopy->GetUserPropertyText("value", status), "10k");
    EXPECT_STREQ(pCopy->GetText(), "own text");
    // The state word packs both settings made above: state 1 in the low bits and the state flag as
    // 0x8000, giving 0x8001.
    EXPECT_EQ(pCopy->GetStateWord(), 0x8001);
    EXPECT_TRUE(pCopy->GetPin(1)->IsMirrorFlagSet());
    EXPECT_EQ(pCopy->GetPin(1)->GetPropertyItems().GetSize(), 1);
    EXPECT_STREQ(pCopy->GetPin(1)->GetUserPropertyText("pinprop", status), "v");

    CDrawingPage* pOther = NewPage("two");
    // The duplicate goes to a second page because it keeps the name U1, which the source's own
    // page would refuse.
    auto* pDuplicate = static_cast<CKind13Element*>(pOther->DuplicateInstanceElement(p, status, 0, 0));
    ASSERT_NE(pDuplicate, nullptr);
    EXPECT_FALSE(pDuplicate->GetPin(1)->IsMirrorFlagSet()) << "a duplicate keeps its own mirror flags";
    EXPECT_EQ(pDuplicate->GetPin(1)->GetPropertyItems().GetSize(), 1);
    EXPECT_EQ(pDuplicate->GetDisplayByte(), 48);
}

// A pin whose signal is left out of the netlist walks is a pin all the same: both copies carry
// its settings.
TEST_F(InstanceTest, CopiesCarryThePropertiesOfAPinTheNetWalkLeavesOut) {
    CTestDefinition* pDefinition = NewDefinition("X");
    pDefinition->AddSignal(26, "A", {0, 10});
    pDefinition->AddSignal(26, "NC", {0, 20}, WD_SIGNAL_EXCLUDED);
    CKind13Element* p = Place(m_page, "U1", 100, 200, pDefinition);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetPinCount(), 2);
    CStatus status;
    // Without this check the test could pass on an ordinary pin and say nothing about excluded
    // ones.
    ASSERT_TRUE(p->GetPin(1)->IsExcluded(status));
    p->GetPin(1)->SetMirrorFlag(status, TRUE);
    p->GetPin(1)->AddUserProperty("pinprop", "kept", status);
    auto* pCopy = static_cast<CKind13Element*>(m_page.CopyElement13(p, status, 5, 6));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(pCopy->GetPin(1)->IsMirrorFlagSet());
    EXPECT_STREQ(pCopy->GetPin(1)->GetUserPropertyText("pinprop", status), "kept");
    auto* pDuplicate =
        static_cast<CKind13Element*>(NewPage("two")->DuplicateInstanceElement(p, status, 0, 0));
    ASSERT_NE(pDuplicate, nullptr);
    EXPECT_STREQ(pDuplicate->GetPin(1)->GetUserPropertyText("pinprop", status), "kept");
}

TEST_F(InstanceTest, DuplicateKeepsTheNameSoItsOwnPageRefusesIt) {
    CKind13Element* p = Place(m_page, "U1");
    CStatus status;
    // Unlike CopyElement13, a duplicate does not look for a free name. The clash on the source's
    // page gives null and an error code, while the same call on another page succeeds and keeps
    // U1.
    EXPECT_EQ(m_page.DuplicateInstanceElement(p, status, 0, 0), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_INSTANCE_NAME_TAKEN);
    CDrawingPage* pOther = NewPage("two");
    CModelObject* pCopy = pOther->DuplicateInstanceElement(p, status, 0, 0);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_STREQ(NameOf(pCopy), "U1");
}

TEST_F(InstanceTest, CopyOfADefinitionOutsideItsListIsRefused) {
    CKind13Element* p = Place(m_page, "U1");
    CStatus status;
    // The placed instance still refers to the definition after it leaves the parts list, so the
    // copy has to check the membership again instead of relying on the check at placement.
    m_pParts->RemoveDrawing(status, m_pDefinition);
    // Taken after the removal, so a difference later could come from the refused copy alone.
    auto before = PageRecords(m_page);
    EXPECT_EQ(m_page.CopyElement13(p, status, 0, 0), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_DEFINITION_NOT_IN_LIST);
    EXPECT_EQ(PageRecords(m_page), before);
}

TEST_F(InstanceTest, ReplaceKeepsIdNamePlaceAndTakesTheNewPins) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    // Read before the replacement, because p is no longer the page's instance afterwards and is
    // not touched again.
    int32_t nId = p->GetElementId();
    CStatus status;
    p->SetOrientation(status, 2);
    CTestDefinition* pOther = NewDefinition("C");
    pOther->AddSignal(26, "P", {5, 5});
    auto* pNew =
        static_cast<CKind13Element*>(m_page.ReplaceInstanceDefinition(p, "L", pOther, m_pEntry, status, 0));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pNew->GetElementId(), nId);
    EXPECT_STREQ(NameOf(pNew), "U1");
    EXPECT_EQ(pNew->GetX(), 100);
    EXPECT_EQ(pNew->GetY(), 200);
    EXPECT_EQ(pNew->GetOrientation(), 2);
    EXPECT_EQ(pNew->GetDefinition(), pOther);
    EXPECT_EQ(pNew->GetPinCount(), 1);
    // One instance in the list means the new element took the old one's place instead of being
    // added beside it.
    const CShortPtrArray& instances = m_page.GetList(CDrawingPage::kInstances);
    ASSERT_EQ(instances.GetSize(), 1);
    EXPECT_EQ(instances.GetAt(0), pNew);
    CPin* pPin = pNew->GetPin(0);
    // The instance has orientation 2, so the signal's offset (5, 5) is turned and the pin is asked
    // for its real point. A count of 1 shows it is in the point index there, and once.
    POINT point = pPin->GetConnectionPoint(status);
    EXPECT_EQ(m_page.CountObjectsAtPoint(point.x, point.y), 1);
}

// The text and alternate name are the instance's own within its list: a replacement keeps them
// when asked to or when it stays in the same list.
TEST_F(InstanceTest, ReplaceKeepsTheTextAndAlternateNameWithinTheSameListOrWhenAsked) {
    CStatus status;
    // The second list lies in the same document and its entry uses the same parts, so
    // m_pDefinition is accepted through either list and the list alone makes the difference.
    auto* pOtherList = static_cast<CNamedList*>(m_document.CreateNamedList(status, "M"));
    CListEntry* pOtherEntry = pOtherList->InsertEntry("e1", -1, m_pParts, status);
    // bKeep is the argument handed to the replacement and bKept the expected outcome. Only the
    // second row loses its texts: it changes from list L to M without asking to keep them.
    struct Case {
        const char* list;
        CListEntry* pEntry;
        int bKeep;
        bool bKept;
    } cases[] = {
        {"L", m_pEntry, 0, true},
        {"M", pOtherEntry, 0, false},
        {"M", pOtherEntry, 1, true},
    };
    for (const Case& c : cases) {
        CKind13Element* p = Place(m_page, "U1", 100, 200);
        p->SetText(status, "Mine: ");
        p->SetAlternateName(status, "mine");
        auto* pNew = static_cast<CKind13Element*>(
            m_page.ReplaceInstanceDefinition(p, c.list, m_pDefinition, c.pEntry, status, c.bKeep));
        ASSERT_NE(pNew, nullptr) << c.list << c.bKeep;
        // Comparing the result of the match with bKept checks both outcomes with one line, kept
        // and not kept.
        EXPECT_EQ(pNew->GetText() == "Mine: ", c.bKept) << c.list << c.bKeep;
        EXPECT_EQ(pNew->GetAlternateName() == "mine", c.bKept) << c.list << c.bKeep;
        // Removal takes the instance off the page and leaves deleting it to the caller. Without it
        // the next round could not place another U1.
        m_page.RemoveInstanceElement(pNew);
        delete pNew;
    }
}

TEST_F(InstanceTest, ReplaceWithADefinitionOutsideTheListChangesNothing) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    CTestDefinition* pStranger = NewDefinition("X", false);
    // The snapshot and the edit session check two different things: that the page is unchanged,
    // and that the refused call did not note a change which a revert would later process.
    auto before = PageRecords(m_page);
    CStatus status;
    CEditSession::Begin(&m_page, status);
    EXPECT_EQ(m_page.ReplaceInstanceDefinition(p, "L", pStranger, m_pEntry, status, 0), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_DEFINITION_NOT_IN_LIST);
    EXPECT_EQ(PageRecords(m_page), before);
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.IsEmpty());
    CEditSession::End(&m_page, status);
}

TEST_F(InstanceTest, RevertOfAReplacementPutsTheOldInstanceBack) {
    CKind13Element* p = Place(m_page, "U1", 100, 200);
    // This definition has no signals, so the replacement has no pins. The pin found at (100, 210)
    // after the revert can therefore only belong to the old instance: 100 + 0 and 200 + 10.
    CTestDefinition* pOther = NewDefinition("C");
    auto before = PageRecords(m_page);
    CStatus status;
    CEditSession::Begin(&m_page, status);
    ASSERT_NE(m_page.ReplaceInstanceDefinition(p, "L", pOther, m_pEntry, status, 0), nullptr);
    CEditSession::ProcessRecords(&m_page, status);
    EXPECT_EQ(PageRecords(m_page), before);
    EXPECT_EQ(m_page.CountObjectsAtPoint(100, 210), 1);
    CEditSession::End(&m_page, status);
}
