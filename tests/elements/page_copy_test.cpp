// The page's hit test on wires and buses.
#include "elements/pages/drawing_page.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "page_test_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The items are set by hand on the wires, so each test decides which wires share a connection.
// owner is declared before page because the page is built with its address and must go before it.
class PageHitTest : public ::testing::Test {
protected:
    void SetUp() override { page.GetPointIndex().SetBounds({0, 0, 10000, 8000}); }

    // Adds a wire through the page itself, so that HitTest can find it. A null pConnection leaves
    // the wire outside any connection.
    CPolylineElement* Line(POINT a, POINT b, CGraphicItem* pConnection) {
        CStatus status;
        auto* p = static_cast<CPolylineElement*>(page.AddLineElement(status, a, b, 48));
        EXPECT_EQ(status.GetCode(), 0u);
        if (p != nullptr)
            p->SetConnectionItem(pConnection);
        return p;
    }
    // The vector holds pointers, so an item returned earlier keeps its address when a later call
    // makes the vector grow.
    CGraphicItem* Net(int32_t nNumber) {
        m_nets.push_back(std::make_unique<CGraphicItemA>(&page, nNumber));
        return m_nets.back().get();
    }
    // The status starts at 1, so a code of 0 can only have been written by HitTest. *ppFound is
    // overwritten on failure too, which lets the tests expect null after an earlier hit.
    DWORD Hit(int32_t x, int32_t y, CPolylineElement** ppFound) {
        CStatus status(1);
        *ppFound = page.HitTest(x, y, status);
        return status.GetCode();
    }

    wd_test::CTestOwner owner;
    CDrawingPage page{&owner, "Sheet 1"};
    std::vector<std::unique_ptr<CGraphicItem>> m_nets;
};

} // namespace

TEST_F(PageHitTest, FindsTheWireThroughThePointOnlyOnItsOutline) {
    CGraphicItem* pNet = Net(1);
    CPolylineElement* w = Line({100, 100}, {500, 100}, pNet);
    // A diagonal wire whose bounds hold (300, 100) but whose outline does not pass through it.
    Line({200, 0}, {400, 400}, Net(2));
    CPolylineElement* p = nullptr;
    // At x = 300 the diagonal is at y = (300 - 200) * 2 = 200, so only the horizontal wire passes
    // through this point.
    EXPECT_EQ(Hit(300, 100, &p), 0u);
    EXPECT_EQ(p, w);
    EXPECT_EQ(Hit(100, 100, &p), 0u) << "a vertex is on the outline";
    EXPECT_EQ(p, w);
    EXPECT_EQ(Hit(300, 101, &p), WD_E_NOT_FOUND) << "no tolerance beyond the outline's own";
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(Hit(9000, 7000, &p), WD_E_NOT_FOUND);
}

TEST_F(PageHitTest, HitsOutsideAConnectionArePassedOverOnlyBeforeTheFirstInOne) {
    CGraphicItem* pNet = Net(1);
    // Crossing at (300, 300).
    Line({300, 100}, {300, 500}, nullptr);
    CPolylineElement* w = Line({100, 300}, {500, 300}, pNet);
    CPolylineElement* p = nullptr;
    EXPECT_EQ(Hit(300, 300, &p), 0u);
    EXPECT_EQ(p, w);
    // Only the vertical wire without a connection passes here, so passing it over leaves nothing
    // to return.
    EXPECT_EQ(Hit(300, 200, &p), WD_E_NOT_FOUND) << "a hit without a connection is no candidate";

    // Another piece of the same connection through the point is no ambiguity.
    CPolylineElement* w2 = Line({300, 300}, {300, 700}, pNet);
    // Three wires now meet at this point, but the two with a connection share pNet. Success is
    // required, while which of the two comes back is left open.
    EXPECT_EQ(Hit(300, 300, &p), 0u);
    EXPECT_TRUE(p == w || p == w2);
}

TEST_F(PageHitTest, TwoConnectionsThroughThePointAreAmbiguous) {
    Line({100, 300}, {500, 300}, Net(1));
    Line({300, 100}, {300, 500}, Net(2));
    CPolylineElement* p = nullptr;
    EXPECT_EQ(Hit(300, 300, &p), WD_E_SEVERAL_CHILD_ITEMS);
    EXPECT_EQ(p, nullptr);
    // Only the second wire passes here. Ambiguity belongs to the point, so a wire that crosses
    // another net elsewhere can still be found.
    EXPECT_EQ(Hit(300, 200, &p), 0u);
}

namespace {

// Two pages of one owner with the stand-in element class for every kind.
class PageCopyTest : public ::testing::Test {
protected:
    // ASSERT_NE returns from the function it stands in, so this has to be a void function, and a
    // failed assertion ends Fill but not the test that called it.
    void Fill() {
        CStatus s;
        ASSERT_NE(source.AddKind65Element(s, nullptr, "K65"), nullptr);
        ASSERT_NE(source.AddKind12Element(s, "U1"), nullptr);
        ASSERT_NE(source.AddLineElement(s, {0, 0}, {100, 0}, 48), nullptr);
        ASSERT_NE(source.AddKind23Element(s, "N1", nullptr, 10, 20, 0, 0), nullptr);
        ASSERT_NE(source.AddKind77Element(s, "T77", "a", "b", "", nullptr, 30, 40, 1, 0), nullptr);
        ASSERT_NE(source.AddKind78Element(s, "T78", nullptr, 50, 60, 2, 1), nullptr);
        ASSERT_NE(source.AddKind37Element(s, "P37", nullptr, 70, 80, 0, 0), nullptr);
        ASSERT_NE(source.AddKind38Element(s, "P38", nullptr, 90, 100, 0, 0), nullptr);
        ASSERT_NE(source.AddKind30Element(s, 110, 120, 0), nullptr);
    }
    // Sums over every list, so an element that is lost or copied twice shows up whatever list its
    // kind belongs to.
    static int Count(CDrawingPage& page) {
        int n = 0;
        for (int l = 0; l < CDrawingPage::kListCount; ++l)
            n += page.GetList(static_cast<CDrawingPage::EList>(l)).GetSize();
        return n;
    }

    // Declared first, so it is in place before the pages are built and outlasts them.
    wd_test::CTestKinds kinds;
    wd_test::CTestOwner owner;
    CDrawingPage source{&owner, "Sheet 1"};
    CDrawingPage target{&owner, "Sheet 2"};
};

// Adds nothing to the page, so the list of the failing kind stays as it was. The tests recognise
// the failure by this code.
CModelObject* FailingCopy(CDrawingPage*, CModelObject*, CStatus& status) {
    status = WD_E_NET_NAME_EMPTY;
    return nullptr;
}

// Fails for the element named "N1" only; the others are copied as their kind copies them.
CPageElementOps g_savedOps;
// A copy operation is a plain function pointer and can carry no state, so the real operation comes
// from g_savedOps. That must be filled from the table before this function is put there.
CModelObject* FailingCopyOfN1(CDrawingPage* pPage, CModelObject* pSource, CStatus& status) {
    if (pSource->GetName(status) == "N1")
        return FailingCopy(pPage, pSource, status);
    return g_savedOps.pfnCopy(pPage, pSource, status);
}

// Puts a kind's copy operation back at the end of a test.
class CCopyOverride {
public:
    // Starts from the saved operations and changes the copy function alone, so the kind's other
    // operations keep working during the test.
    CCopyOverride(int nKind, CModelObject* (*pfnCopy)(CDrawingPage*, CModelObject*, CStatus&))
        : m_nKind(nKind), m_saved(CPageElementTable::Get(nKind)) {
        CPageElementOps ops = m_saved;
        ops.pfnCopy = pfnCopy;
        CPageElementTable::Replace(nKind, ops);
    }
    // Runs on leaving the scope, also when an ASSERT returns early, so one test's failing copy
    // does not reach the next.
    ~CCopyOverride() { CPageElementTable::Replace(m_nKind, m_saved); }
    // A copy would write the saved operations back a second time, at the end of its own life.
    CCopyOverride(const CCopyOverride&) = delete;
    CCopyOverride& operator=(const CCopyOverride&) = delete;

private:
    int m_nKind;
    CPageElementOps m_saved;
};

} // namespace

TEST_F(PageCopyTest, CopiesEveryListAndTheSettingsButNotTheTimesAndUnits) {
    Fill();
    PageRecord& from = source.GetRecord();
    // The first five values set here are expected on the target afterwards, the last five are not.
    from.integerSettings[2] = 7;
    from.width = 42000;
    from.zoneRows = 9;
    from.choices[4] = 3;
    from.zoneRowsFromOrigin = 0;
    from.unitLength = 254;
    from.metric = 1;
    from.verticalMargin = 500;
    from.display[2] = 1;
    from.created = 11;
    // A copy by value, taken before the page copy, so the fields that must stay are compared with
    // the target's own earlier values.
    PageRecord before = target.GetRecord();

    CStatus status(1);
    EXPECT_EQ(target.CopyPageFrom(status, &source).GetCode(), 0u);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(wd_test::PageRecords(target), wd_test::PageRecords(source)) << "kinds 77 and 78 included";
    EXPECT_EQ(target.GetList(CDrawingPage::kKind77List).GetSize(), 1);
    EXPECT_EQ(target.GetList(CDrawingPage::kKind78List).GetSize(), 1);

    const PageRecord& to = target.GetRecord();
    EXPECT_EQ(to.integerSettings[2], 7);
    EXPECT_EQ(to.width, 42000u);
    EXPECT_EQ(to.zoneRows, 9);
    EXPECT_EQ(to.choices[4], 3);
    EXPECT_EQ(to.zoneRowsFromOrigin, 0);
    EXPECT_EQ(to.unitLength, before.unitLength);
    EXPECT_EQ(to.metric, before.metric);
    EXPECT_EQ(to.verticalMargin, before.verticalMargin);
    EXPECT_EQ(to.display[2], before.display[2]);
    EXPECT_EQ(to.created, before.created);
}

TEST_F(PageCopyTest, TheFirstFailingCopyEndsThePageCopyExceptForKind65AndConnectors) {
    Fill();
    CStatus added;
    // Fill adds no connector, and without one the connector pass below would have no copy to fail.
    ASSERT_NE(source.AddConnector(added, 700, 300, 800, 300, 48), nullptr);
    for (int nKind : {65, WD_KIND_CONNECTOR}) {
        CCopyOverride unexamined(nKind, &FailingCopy);
        // A new page for each pass, so that Count sees the elements of this copy alone.
        CDrawingPage page{&owner, "Sheet 4"};
        CStatus status;
        EXPECT_EQ(page.CopyPageFrom(status, &source).GetCode(), 0u) << nKind << " copies are not examined";
        EXPECT_EQ(page.GetList(static_cast<CDrawingPage::EList>(CDrawingPage::ListOfKind(nKind))).GetSize(),
                  0);
        // The source holds one element of each of these two kinds, so ignoring the failure costs
        // exactly one element and the rest still arrive.
        EXPECT_EQ(Count(page), Count(source) - 1) << nKind;
    }
    CDrawingPage other{&owner, "Sheet 3"};
    // The same page serves all passes and may gather elements copied before each failure. The
    // block elements are checked because they must not be reached in any pass.
    for (int nKind : {12, 20, 23, 37, 38, 77, 78}) {
        CCopyOverride fail(nKind, &FailingCopy);
        CStatus status;
        EXPECT_EQ(other.CopyPageFrom(status, &source).GetCode(), WD_E_NET_NAME_EMPTY) << nKind;
        EXPECT_EQ(status.GetCode(), WD_E_NET_NAME_EMPTY);
        EXPECT_EQ(other.GetList(CDrawingPage::kBlockElements).GetSize(), 0) << "nothing after the failure";
    }
}

TEST_F(PageCopyTest, AKindWithoutACopyOperationIsAFailureNotALoss) {
    Fill();
    // Fill adds one element of kind 78. With a null operation the copy must report it rather than
    // skip it and return success.
    CCopyOverride none(78, nullptr);
    CStatus status;
    EXPECT_EQ(target.CopyPageFrom(status, &source).GetCode(), WD_E_KIND_NOT_HANDLED);
}

namespace {

// A container whose first stored item is the given page (or none).
class CPageContainer : public wd_test::CTestOwner {
public:
    // Hands out a page it does not own. Without one it returns null with a failure code that the
    // test expects back unchanged.
    CDrawingPage* LoadFirstPage(CStatus& status) override {
        status = m_pPage != nullptr ? 0 : 0x80050f00;
        return m_pPage;
    }
    CDrawingPage* m_pPage = nullptr;
};

} // namespace

TEST_F(PageCopyTest, ElementsFromAContainerAreAllTriedAndTheFirstFailureReported) {
    Fill();
    CPageContainer container;
    container.m_pPage = &source;
    // A marker on the target: it must survive, unlike in CopyPageFrom, which takes over the width.
    target.GetRecord().width = 1234;
    {
        CStatus status(1);
        EXPECT_EQ(target.CopyElementsFromContainer(status, &container).GetCode(), 0u);
        EXPECT_EQ(wd_test::PageRecords(target), wd_test::PageRecords(source));
        EXPECT_EQ(target.GetRecord().width, 1234u) << "the settings are not copied";
    }
    CDrawingPage other{&owner, "Sheet 3"};
    {
        CStatus status;
        // N2 follows N1 in the same list, so its arrival shows that the loop goes on within a list
        // after a failure.
        ASSERT_NE(source.AddKind23Element(status, "N2", nullptr, 30, 20, 0, 0), nullptr);
        // This must come before the override. Read afterwards, the table would give
        // FailingCopyOfN1 itself, which would then call itself without end for N2.
        g_savedOps = CPageElementTable::Get(23);
        CCopyOverride fail(23, &FailingCopyOfN1);
        EXPECT_EQ(other.CopyElementsFromContainer(status, &container).GetCode(), WD_E_NET_NAME_EMPTY);
        EXPECT_EQ(Count(other), Count(source) - 1)
            << "the elements after the failure are copied too, in its list and the others";
    }
    {
        CDrawingPage third{&owner, "Sheet 4"};
        // g_savedOps still holds the real operations from the block above. Two kinds fail here
        // with different codes, and N1's must not be replaced by the WD_E_KIND_NOT_HANDLED of kind
        // 78.
        CCopyOverride fail(23, &FailingCopyOfN1);
        CCopyOverride none(78, nullptr);
        CStatus status;
        EXPECT_EQ(third.CopyElementsFromContainer(status, &container).GetCode(), WD_E_NET_NAME_EMPTY)
            << "the first failure is reported, not a later one";
    }
    container.m_pPage = nullptr;
    CStatus status;
    EXPECT_EQ(other.CopyElementsFromContainer(status, &container).GetCode(), 0x80050f00u)
        << "a container that cannot be loaded is no success";
}

TEST_F(PageCopyTest, AFailedCopyLeavesItsListAndTheCaptureBeforeItIsDeleted) {
    CStatus status;
    // The capture begins before the elements are added, so both additions are recorded in it.
    CEditSession::Begin(&target, status);
    CModelObject* pKept = target.AddKind12Element(status, "U1");
    CModelObject* pHalf = target.AddKind12Element(status, "U2");
    ASSERT_NE(pHalf, nullptr);
    ASSERT_TRUE(CEditSession::GetCapture(&target).changed.Contains(pHalf));
    // Counted just before the discard, so a drop of one shows that the element was destroyed and
    // not merely taken off its list.
    int nLive = wd_test::CTestElement::s_nLive;

    target.DiscardFailedCopy(pHalf);
    EXPECT_EQ(wd_test::CTestElement::s_nLive, nLive - 1);
    const CShortPtrArray& instances = target.GetList(CDrawingPage::kInstances);
    ASSERT_EQ(instances.GetSize(), 1);
    EXPECT_EQ(instances.GetAt(0), pKept);
    // pHalf no longer points to an object. It serves only as an address to look up and must not be
    // dereferenced.
    EXPECT_FALSE(CEditSession::GetCapture(&target).changed.Contains(pHalf));
    EXPECT_TRUE(CEditSession::GetCapture(&target).changed.Contains(pKept));

    // Undo and the capture's end touch only what is still there.
    CEditSession::ProcessRecords(&target, status);
    // Undoing the recorded addition takes pKept off as well. instances is a reference to the
    // page's list, so it shows the change.
    EXPECT_EQ(instances.GetSize(), 0);
    CEditSession::End(&target, status);
    EXPECT_EQ(status.GetCode(), 0u);
}
