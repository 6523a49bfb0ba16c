/*
 * Exercises the edit capture of a drawing page: CEditSession::Begin opens it, changes and removals
 * on the page are recorded in it, ProcessRecords reverts them, and End closes it and destroys what
 * it still holds. ProcessRecords works as a toggle: the first call returns the page to its state
 * at Begin, the next one redoes the edits. The tests compare PageRecords snapshots of the page, or
 * look into the capture's changed, removed and dirtyConnections maps. The later tests install a
 * CPageConnectivity that tells which connection item an element belongs to, and check which items
 * a change or removal marks. That installed object and the element table are shared by all tests,
 * so a test that replaces one puts it back.
 */
#include "page_test_fixture.h"

#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <random>

using wd_test::AsTest;
using wd_test::CTestElement;
using wd_test::CTestOwner;
using wd_test::PageRecords;

namespace {

class CaptureTest : public ::testing::Test {
protected:
    CaptureTest() : m_page(&m_owner, "sheet") { m_owner.m_names = {"sheet"}; }

    // Writes m_nValue directly instead of through SetValue, so the starting value sends no change
    // notice. With a capture open, only the creation of the element is recorded.
    CTestElement* Add78(const char* name, int32_t value = 0) {
        CStatus status;
        auto* p = AsTest(m_page.AddKind78Element(status, name, nullptr, 1, 2, 0, 0));
        p->m_nValue = value;
        return p;
    }
    void Begin() {
        CStatus status;
        ASSERT_EQ(CEditSession::Begin(&m_page, status).GetCode(), 0u);
    }
    void End() {
        CStatus status;
        CEditSession::End(&m_page, status);
    }
    // Leaves the capture open with its records turned round, so a second call brings the edits
    // back.
    void Revert() {
        CStatus status;
        EXPECT_EQ(CEditSession::ProcessRecords(&m_page, status).GetCode(), 0u);
    }
    const CEditCapture& Capture() const { return CEditSession::GetCapture(&m_page); }
    // A net or bus connection item that the page owns; a bus holds the nets given.
    CGraphicItemA* AddNetItem(int nNumber) {
        auto* p = new CGraphicItemA(&m_page, nNumber);
        m_page.GetConnectionItems().Add(p);
        return p;
    }
    CGraphicItemB* AddBusItem(int nNumber, std::initializer_list<CGraphicItemA*> members) {
        auto* p = new CGraphicItemB(&m_page, nNumber);
        for (CGraphicItemA* pMember : members)
            p->AddMemberItem(pMember);
        m_page.GetBusItems().Add(p);
        return p;
    }

    // Members are constructed in this order and destroyed in reverse: the kinds are there before
    // the page is built and until it is gone, and m_owner exists when its address goes to m_page.
    wd_test::CTestKinds m_kinds;
    CTestOwner m_owner;
    CDrawingPage m_page;
};

} // namespace

TEST_F(CaptureTest, BeginTwiceAndClosedCaptureDoesNothing) {
    CStatus status;
    EXPECT_EQ(CEditSession::End(&m_page, status).GetCode(), 0u);
    EXPECT_EQ(CEditSession::ProcessRecords(&m_page, status).GetCode(), 0u);
    CTestElement* p = Add78("a");
    p->SetValue(5);
    EXPECT_TRUE(Capture().changed.IsEmpty());
    EXPECT_TRUE(m_page.IsModified()) << "the change notice comes also without a capture";
    EXPECT_EQ(CEditSession::Begin(&m_page, status).GetCode(), 0u);
    // The second Begin is refused but does not disturb the first capture. There is no nesting
    // count, so the single End below closes it.
    EXPECT_EQ(CEditSession::Begin(&m_page, status).GetCode(), WD_E_CAPTURE_OPEN);
    EXPECT_TRUE(CEditSession::IsOpen(&m_page));
    End();
    EXPECT_FALSE(CEditSession::IsOpen(&m_page));
}

TEST_F(CaptureTest, FirstChangeWinsAndRevertRestoresIt) {
    CTestElement* p = Add78("a", 1);
    auto before = PageRecords(m_page);
    Begin();
    p->SetValue(2);
    p->SetValue(3);
    ASSERT_EQ(Capture().changed.GetCount(), 1);
    // Only the first change takes a copy. The value goes 1, 2, 3, and the one entry keeps the copy
    // with 1; a copy taken at the second change would hold 2, and the revert would stop halfway.
    EXPECT_EQ(AsTest(Capture().changed.Find(p)->pCopy)->m_nValue, 1);
    auto after = PageRecords(m_page);
    Revert();
    EXPECT_EQ(PageRecords(m_page), before);
    Revert();
    EXPECT_EQ(PageRecords(m_page), after);
    // Read the element through the list, since the page now holds another object; p serves only
    // for comparing addresses.
    auto* pNow = AsTest(static_cast<CModelObject*>(m_page.GetList(CDrawingPage::kKind78List).GetAt(0)));
    EXPECT_NE(pNow, p) << "two reverts re-create the element as a new object";
    EXPECT_EQ(pNow->m_nValue, 3);
    End();
}

TEST_F(CaptureTest, ChangedThenRemovedComesBackAsBeforeTheChange) {
    CTestElement* p = Add78("a", 1);
    auto before = PageRecords(m_page);
    Begin();
    p->SetValue(9);
    ASSERT_EQ(m_page.RemoveElement78(p).GetCode(), 0u);
    // The removal takes the element out of changed and puts it in removed along with the copy made
    // at its first change. The copy therefore holds 1, not the 9 the element had when it was
    // removed.
    EXPECT_FALSE(Capture().changed.Contains(p));
    ASSERT_TRUE(Capture().removed.Contains(p));
    EXPECT_EQ(AsTest(Capture().removed.Find(p)->pCopy)->m_nValue, 1);
    Revert();
    EXPECT_EQ(PageRecords(m_page), before);
    End();
}

TEST_F(CaptureTest, CreatedThenChangedStaysCreated) {
    auto before = PageRecords(m_page);
    Begin();
    CTestElement* p = Add78("a");
    p->SetValue(4);
    const CRecordMap::Entry* pEntry = Capture().changed.Find(p);
    ASSERT_NE(pEntry, nullptr);
    // A null pCopy means the element did not exist at Begin, so a revert takes it off the page.
    // The later SetValue must not fill in a copy, or the revert would put an element back that was
    // never there.
    EXPECT_EQ(pEntry->pCopy, nullptr);
    Revert();
    EXPECT_EQ(PageRecords(m_page), before);
    End();
}

// An element made and taken away inside one capture leaves no trace: a revert must not bring it
// back, and the capture destroys it when it ends.
TEST_F(CaptureTest, CreatedThenRemovedIsDroppedAndDestroyedAtEnd) {
    CTestElement* pKept = Add78("kept", 1);
    auto before = PageRecords(m_page);
    // Counted with "kept" alive but before the capture opens, so the copies and re-created objects
    // made from here on must all be gone again after End.
    int nLive = CTestElement::s_nLive;
    Begin();
    CTestElement* p = Add78("temp");
    ASSERT_EQ(m_page.RemoveElement78(p).GetCode(), 0u);
    // p can still be used here because the capture holds the dropped element until End. The notice
    // from SetValue must not enter it in changed again.
    p->SetValue(7); // what a remover does to the element after noting its removal
    pKept->SetValue(2);
    EXPECT_FALSE(Capture().changed.Contains(p));
    EXPECT_FALSE(Capture().removed.Contains(p));
    CChangeWalker walker(&m_page);
    CModelObject* pElement;
    void* pShape;
    CStatus status;
    int nRecords = 0;
    while (walker.Next(status, &pElement, &pShape) == 0) {
        EXPECT_NE(pElement, p);
        ++nRecords;
    }
    // The one record is the change of "kept"; the element made and removed in the capture yields
    // none.
    EXPECT_EQ(nRecords, 1);
    Revert();
    EXPECT_EQ(PageRecords(m_page), before);
    // This call redoes the edits. The list still has one element, because the redo brings back the
    // change of "kept" and not "temp".
    Revert();
    EXPECT_EQ(m_page.GetList(CDrawingPage::kKind78List).GetSize(), 1);
    End();
    EXPECT_EQ(CTestElement::s_nLive, nLive) << "the dropped element is destroyed, nothing else leaks";
}

TEST_F(CaptureTest, RemovedElementsAreKeptUntilEnd) {
    CTestElement* p = Add78("a");
    int nLive = CTestElement::s_nLive;
    Begin();
    m_page.RemoveElement78(p);
    // Counting only this element, the number goes from 1 to 2 here, as the capture holds both the
    // element and its copy, and to 0 after End, which destroys both.
    EXPECT_EQ(CTestElement::s_nLive, nLive + 1) << "the removed element and its copy";
    End();
    EXPECT_EQ(CTestElement::s_nLive, nLive - 1);
}

TEST_F(CaptureTest, WalkerYieldsChangedThenRemovedWithTheirShapes) {
    CTestElement* pChanged = Add78("a");
    CTestElement* pRemoved = Add78("b");
    int shapeA = 0, shapeB = 0;
    pChanged->m_pShape = &shapeA;
    pRemoved->m_pShape = &shapeB;
    Begin();
    CChangeWalker empty(&m_page);
    CModelObject* pElement;
    void* pShape;
    CStatus status;
    // With nothing recorded, the first call already answers the end code.
    EXPECT_EQ(empty.Next(status, &pElement, &pShape).GetCode(), WD_E_END_OF_ITERATION);

    pChanged->SetValue(1);
    m_page.RemoveElement78(pRemoved);
    CChangeWalker walker(&m_page);
    ASSERT_EQ(walker.Next(status, &pElement, &pShape).GetCode(), 0u);
    EXPECT_EQ(pElement, pChanged);
    EXPECT_EQ(pShape, &shapeA) << "the copy carries the element's shape link";
    ASSERT_EQ(walker.Next(status, &pElement, &pShape).GetCode(), 0u);
    // A removed element is no longer on the page, so the walker gives a null element; the shape
    // link is what tells the caller which shape belonged to it.
    EXPECT_EQ(pElement, nullptr);
    EXPECT_EQ(pShape, &shapeB);
    EXPECT_EQ(walker.Next(status, &pElement, &pShape).GetCode(), WD_E_END_OF_ITERATION);

    // The copies carry the links to shapeA and shapeB for the walker, but those links must be
    // cleared when the elements go back on the page.
    Revert();
    for (int i = 0; i < m_page.GetList(CDrawingPage::kKind78List).GetSize(); ++i)
        EXPECT_EQ(
            AsTest(static_cast<CModelObject*>(m_page.GetList(CDrawingPage::kKind78List).GetAt(i)))->m_pShape,
            nullptr)
            << "re-created elements get new shapes";
    End();
}

// Code that opens a capture on a page that an edit command holds already must leave it open with
// the command's records.
TEST_F(CaptureTest, ScopeEndsOnlyWhatItOpened) {
    CTestElement* p = Add78("a", 1);
    Begin();
    p->SetValue(2);
    {
        CEditScope scope(&m_page);
        // The capture was open already, so the scope takes no charge of it and its destructor
        // leaves it open.
        EXPECT_FALSE(scope.Opened());
        Add78("b");
    }
    EXPECT_TRUE(CEditSession::IsOpen(&m_page));
    // The changed "a" and the "b" created inside the scope: edits made under a scope that opened
    // nothing go into the outer capture.
    EXPECT_EQ(Capture().changed.GetCount(), 2);
    End();
    {
        CEditScope scope(&m_page);
        EXPECT_TRUE(scope.Opened());
        Add78("c");
    }
    EXPECT_FALSE(CEditSession::IsOpen(&m_page));
    // A scope ended early ends its capture once: a capture begun after that outlives the scope.
    {
        CEditScope scope(&m_page);
        EXPECT_TRUE(scope.Opened());
        scope.End();
        // Begun while the scope is still alive, so that its destructor runs with a capture open
        // that is not its own.
        Begin();
    }
    EXPECT_TRUE(CEditSession::IsOpen(&m_page));
    End();
    EXPECT_FALSE(CEditSession::IsOpen(&m_page));
}

TEST_F(CaptureTest, RandomEditSequencesRevertAndRedoExactly) {
    // A fixed seed, with plain remainders instead of library distributions, gives the same edits
    // on each run, so a failing round can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 40; ++round) {
        // Added before Begin, so that each round mixes elements that existed before the capture
        // with elements created in it.
        for (int i = 0; i < 6; ++i)
            Add78("x", static_cast<int32_t>(random() % 100));
        auto before = PageRecords(m_page);
        Begin();
        for (int step = 0; step < 25; ++step) {
            CShortPtrArray& list = m_page.GetList(CDrawingPage::kKind78List);
            int nAction = static_cast<int>(random() % 4);
            // An empty list forces an addition, which also keeps the remainder by list.GetSize()
            // below from dividing by zero. Otherwise 0 adds, 1 sets a value, 2 moves and 3
            // removes.
            if (nAction == 0 || list.IsEmpty()) {
                Add78("n", static_cast<int32_t>(random() % 100));
                continue;
            }
            // Picked from the list anew at each step, as an earlier step may have removed the
            // element and the reverts replace objects.
            auto* p =
                AsTest(static_cast<CModelObject*>(list.GetAt(static_cast<int>(random() % list.GetSize()))));
            if (nAction == 1)
                p->SetValue(static_cast<int32_t>(random() % 100));
            else if (nAction == 2)
                p->Move(static_cast<int32_t>(random() % 50), 3);
            else
                EXPECT_EQ(m_page.RemoveElement78(p).GetCode(), 0u);
        }
        auto after = PageRecords(m_page);
        // Repeated because from the second pass on the toggle works on objects that earlier
        // reverts re-created. Each pass ends with a redo, so the page has the edited state when
        // End is called.
        for (int k = 0; k < 3; ++k) {
            Revert();
            ASSERT_EQ(PageRecords(m_page), before) << "round " << round;
            Revert();
            ASSERT_EQ(PageRecords(m_page), after) << "round " << round;
        }
        End();
        // The next round starts from what this one left.
    }
}

// Kinds whose copy is not offered yet: a removed element comes back itself, and a changed one is
// never taken off the page by a revert.
TEST_F(CaptureTest, ElementsWithoutCopiesAreNeverLost) {
    CPageElementOps ops = CPageElementTable::Get(78);
    CPageElementOps noCopy = ops;
    // With no copy function, a revert has only the original objects to work with.
    noCopy.pfnCopy = nullptr;
    CPageElementTable::Replace(78, noCopy);
    CTestElement* pRemoved = Add78("r", 1);
    CTestElement* pChanged = Add78("c", 2);
    int nLive = CTestElement::s_nLive;
    Begin();
    m_page.RemoveElement78(pRemoved);
    pChanged->SetValue(3);
    Revert();
    EXPECT_EQ(m_page.GetList(CDrawingPage::kKind78List).GetSize(), 2);
    // No copies are made, so the count stays the same although one element went off the page and
    // came back.
    EXPECT_EQ(CTestElement::s_nLive, nLive);
    Revert();
    EXPECT_EQ(m_page.GetList(CDrawingPage::kKind78List).GetSize(), 1) << "the redo takes it off again";
    // Puts the removed element back on the page before End, so the capture has no removed element
    // left to destroy and the live count is unchanged afterwards.
    Revert();
    EXPECT_EQ(m_page.GetList(CDrawingPage::kKind78List).GetSize(), 2);
    End();
    EXPECT_EQ(CTestElement::s_nLive, nLive);
    CPageElementTable::Replace(78, ops);
}

namespace {

// Answers the connection item each element was given.
class CItemOwners : public CPageConnectivity {
public:
    CGraphicItem* ResolveOwner(CDrawingPage*, CModelObject* pObject, CStatus& status) override {
        auto it = m_owners.find(pObject);
        // An element with no entry answers WD_E_NOT_FOUND and a null item, so a test must enter
        // its elements before it notes a change on them.
        status = it != m_owners.end() ? 0 : WD_E_NOT_FOUND;
        return it != m_owners.end() ? it->second : nullptr;
    }
    std::map<CModelObject*, CGraphicItem*> m_owners;
};

} // namespace

// A change noted on a pin, a point list or a net element marks the connection item it belongs to;
// one on an element of another kind marks nothing.
TEST_F(CaptureTest, AChangeMarksTheItemOfAPinPointListOrNetElementOnly) {
    auto* pItem = new CGraphicItemA(&m_page, 1);
    m_page.GetConnectionItems().Add(pItem);
    CItemOwners owners;
    // The owners object is a local, so it has to be uninstalled before the test returns; otherwise
    // later changes would be resolved through a destroyed object.
    CPageConnectivity::Install(&owners);
    // Each element resolves to the same item, so the kind alone decides whether the item is
    // marked.
    const struct {
        int nKind;
        bool bMarks;
    } cases[] = {{15, false}, {18, true},  {19, false}, {20, true}, {22, true},
                 {23, true},  {24, false}, {37, true},  {38, true}, {78, false}};
    for (const auto& c : cases) {
        CTestElement element(&m_page, c.nKind, 100 + c.nKind, "E");
        owners.m_owners[&element] = pItem;
        Begin();
        CEditSession::NoteChange(&m_page, &element, 1);
        EXPECT_EQ(Capture().dirtyConnections.Contains(pItem), c.bMarks) << c.nKind;
        End();
        // The next element on the stack may get the same address, and a leftover entry would then
        // answer for it.
        owners.m_owners.clear();
    }
    // The pins of instances, marked as their instance's changes mark them.
    for (int nKind : {16, 17}) {
        CTestElement pin(&m_page, nKind, 100 + nKind, "P");
        owners.m_owners[&pin] = pItem;
        Begin();
        CEditSession::MarkConnections(&m_page, &pin, 0);
        EXPECT_TRUE(Capture().dirtyConnections.Contains(pItem)) << nKind;
        End();
        owners.m_owners.clear();
    }
    CPageConnectivity::Install(nullptr);
}

// A bus that let its last member go no longer holds it: a change on that member's net leaves the
// bus unmarked.
TEST_F(CaptureTest, ABusThatLetItsMemberGoIsNotMarkedWithIt) {
    auto* pNet = new CGraphicItemA(&m_page, 1);
    auto* pBus = new CGraphicItemB(&m_page, 2);
    pBus->AddMemberItem(pNet);
    pBus->RemoveMemberItem(pNet);
    m_page.GetConnectionItems().Add(pNet);
    m_page.GetBusItems().Add(pBus);
    CItemOwners owners;
    CPageConnectivity::Install(&owners);
    CTestElement element(&m_page, 23, 5, "N1");
    owners.m_owners[&element] = pNet;
    Begin();
    CEditSession::NoteChange(&m_page, &element, 1);
    // Shows that the element was resolved and the marking did run; without this check the one on
    // the bus could pass with nothing marked at all.
    EXPECT_TRUE(Capture().dirtyConnections.Contains(pNet));
    EXPECT_FALSE(Capture().dirtyConnections.Contains(pBus));
    End();
    CPageConnectivity::Install(nullptr);
}

TEST_F(CaptureTest, ARemovedNetElementLeavesItsItemAndMarksItAndTheBusesHoldingIt) {
    CGraphicItemA* pNet = AddNetItem(1);
    CGraphicItemA* pLoose = AddNetItem(2);
    CGraphicItemA* pAlone = AddNetItem(3);
    // Net 1 is in bus 4, net 2 in bus 5 and net 3 in no bus. Removing the elements on nets 1 and 3
    // must mark items 1, 3 and 4 and leave 2 and 5 alone.
    CGraphicItemB* pHolding = AddBusItem(4, {pNet});
    CGraphicItemB* pOther = AddBusItem(5, {pLoose});
    CItemOwners owners;
    CPageConnectivity::Install(&owners);
    // One element on a bus's member net, one on a net of no bus.
    CStatus status;
    CModelObject* pOnBus = m_page.AddKind23Element(status, "N1", nullptr, 10, 20, 0, 0);
    CModelObject* pOnNet = m_page.AddKind23Element(status, "N2", nullptr, 30, 20, 0, 0);
    ASSERT_NE(pOnBus, nullptr);
    ASSERT_NE(pOnNet, nullptr);
    // Both links are needed: the map answers which item the element belongs to, and AddMember
    // below puts it in the member list that the removal has to clear.
    owners.m_owners[pOnBus] = pNet;
    owners.m_owners[pOnNet] = pAlone;
    ASSERT_TRUE(pNet->AddMember(pOnBus));
    ASSERT_TRUE(pAlone->AddMember(pOnNet));

    // A change marks the same items but takes no member away.
    Begin();
    CEditSession::NoteChange(&m_page, pOnBus, 1);
    EXPECT_TRUE(Capture().dirtyConnections.Contains(pHolding));
    EXPECT_EQ(pNet->GetKind23Members().GetSize(), 1);
    // Closes the first capture so that its marks cannot satisfy the checks made after the removal.
    End();

    Begin();
    m_page.RemoveElement23(pOnBus);
    m_page.RemoveElement23(pOnNet);
    const CRecordMap& dirty = Capture().dirtyConnections;
    // The casts give the list one element type, since nets and buses share only the base
    // CGraphicItem here.
    for (CGraphicItem* pItem : {static_cast<CGraphicItem*>(pNet), static_cast<CGraphicItem*>(pHolding),
                                static_cast<CGraphicItem*>(pAlone)})
        EXPECT_TRUE(dirty.Contains(pItem)) << pItem->GetNumber();
    EXPECT_FALSE(dirty.Contains(pLoose));
    EXPECT_FALSE(dirty.Contains(pOther));
    EXPECT_TRUE(pNet->GetKind23Members().IsEmpty()) << "a removed element is no member any more";
    EXPECT_TRUE(pAlone->GetKind23Members().IsEmpty());
    End();
    CPageConnectivity::Install(nullptr);
}

// A change on an element of a bus marks the bus and every net it holds; a removal also takes the
// element out of each of them.
TEST_F(CaptureTest, AnElementOfABusMarksTheBusAndEachOfItsNets) {
    CGraphicItemA* pFirst = AddNetItem(1);
    CGraphicItemA* pSecond = AddNetItem(2);
    CGraphicItemB* pBus = AddBusItem(3, {pFirst, pSecond});
    CItemOwners owners;
    CPageConnectivity::Install(&owners);
    CStatus status;
    CModelObject* pOnBus = m_page.AddKind23Element(status, "D[0:1]", nullptr, 10, 20, 0, 0);
    ASSERT_NE(pOnBus, nullptr);
    // The element belongs to the bus itself, so the marks spread from the bus down to its nets,
    // whereas a net's element marks upwards to the buses that hold the net.
    owners.m_owners[pOnBus] = pBus;
    // The change comes first because the removal takes the element off the page, and the End after
    // it destroys the element.
    for (bool bRemove : {false, true}) {
        Begin();
        if (bRemove)
            m_page.RemoveElement23(pOnBus);
        else
            CEditSession::NoteChange(&m_page, pOnBus, 1);
        for (CGraphicItem* pItem : {static_cast<CGraphicItem*>(pBus), static_cast<CGraphicItem*>(pFirst),
                                    static_cast<CGraphicItem*>(pSecond)})
            EXPECT_TRUE(Capture().dirtyConnections.Contains(pItem)) << bRemove << " " << pItem->GetNumber();
        End();
    }
    CPageConnectivity::Install(nullptr);
}
