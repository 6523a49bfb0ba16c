// Wires on a real drawing page: removal by a page that does not hold the wire, and random edit
// sequences reverted and redone by the page's edit capture.
#include "page_test_fixture.h"

#include "elements/pages/page_access.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/quad_node.h"

#include <gtest/gtest.h>

#include <random>

using wd_test::CTestOwner;
using wd_test::PageRecords;

namespace {

// Draws real wires on a page and checks what removal and edit capture do to them. Each test starts
// with the page services and connectivity reset, then adds wires through Wire. The random test
// edits inside a session, where the first ProcessRecords must bring back the old records and the
// second the new ones.
class PageWireTest : public ::testing::Test {
protected:
    PageWireTest() {
        wd_page::RestoreServices();
        CPageConnectivity::Install(nullptr);
        m_pPage = std::make_unique<CDrawingPage>(&m_owner, "sheet");
        // The bounds must enclose the points used; the random test reaches 391 at most.
        m_pPage->GetPointIndex().SetBounds(RECT{0, 0, 2000, 2000});
    }
    CPolylineElement* Wire(std::initializer_list<POINT> points) {
        CStatus status;
        auto* p = static_cast<CPolylineElement*>(
            m_pPage->AddWireFromPoints(status, std::data(points), static_cast<int>(points.size()), 48));
        EXPECT_EQ(status.GetCode(), 0u);
        return p;
    }

    // Declared before the page, which keeps its address and so must be destroyed first.
    CTestOwner m_owner;
    std::unique_ptr<CDrawingPage> m_pPage;
};

} // namespace

TEST_F(PageWireTest, RemovalStripsOnlyAWireOfThePage) {
    CPolylineElement* p = Wire({{0, 0}, {100, 0}});
    CDrawingPage other(&m_owner, "other");
    EXPECT_EQ(other.RemovePolylineElement(p).GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(p->GetPointCount(), 2) << "a wire of another page keeps its points";
    EXPECT_EQ(m_pPage->RemovePolylineElement(p).GetCode(), 0u);
    EXPECT_EQ(p->GetPointCount(), 0);
    EXPECT_EQ(m_pPage->CountObjectsAtPoint(0, 0), 0);
    // Once removed, the wire is no longer the page's to free. The random test deletes none, since
    // a revert must bring removed wires back.
    delete p;
}

TEST_F(PageWireTest, RandomWireEditsRevertAndRedoExactly) {
    std::mt19937 random(99);
    // Multiples of 10 from 0 to 390, coarse enough for vertices of different wires to meet on one
    // node.
    auto coordinate = [&] { return static_cast<int32_t>(random() % 40) * 10; };
    for (int i = 0; i < 5; ++i)
        Wire({{coordinate(), coordinate()}, {coordinate(), coordinate()}});
    for (int round = 0; round < 15; ++round) {
        auto before = PageRecords(*m_pPage);
        CStatus status;
        ASSERT_EQ(CEditSession::Begin(m_pPage.get(), status).GetCode(), 0u);
        for (int step = 0; step < 10; ++step) {
            CShortPtrArray& list = m_pPage->GetList(CDrawingPage::kPolylines);
            int nAction = static_cast<int>(random() % 4);
            // The empty check also keeps the modulo by the list size below from dividing by zero.
            if (nAction == 0 || list.IsEmpty()) {
                // The added 1 keeps the ends apart: the first x is a multiple of 10 and the second
                // never is, as with 120 and 121.
                Wire({{coordinate(), coordinate()}, {coordinate() + 1, coordinate()}});
                continue;
            }
            auto* p = static_cast<CPolylineElement*>(list.GetAt(static_cast<int>(random() % list.GetSize())));
            if (nAction == 1)
                p->MovePoint(static_cast<int>(random() % p->GetPointCount()), coordinate(), coordinate());
            else if (nAction == 2)
                p->SetColor(status, static_cast<int32_t>(random() % 16));
            else
                ASSERT_EQ(m_pPage->RemovePolylineElement(p).GetCode(), 0u);
        }
        // Taken before ProcessRecords changes the page, as the state the redo must reach.
        auto after = PageRecords(*m_pPage);
        CEditSession::ProcessRecords(m_pPage.get(), status);
        ASSERT_EQ(PageRecords(*m_pPage), before) << "round " << round;
        CEditSession::ProcessRecords(m_pPage.get(), status);
        ASSERT_EQ(PageRecords(*m_pPage), after) << "round " << round;
        // The round ends in the redone state, so edits pile up from one round to the next.
        CEditSession::End(m_pPage.get(), status);
        // Every vertex sits on a node of the page's index.
        CShortPtrArray& list = m_pPage->GetList(CDrawingPage::kPolylines);
        for (int i = 0; i < list.GetSize(); ++i) {
            auto* p = static_cast<CPolylineElement*>(list.GetAt(i));
            for (int v = 0; v < p->GetPointCount(); ++v)
                EXPECT_EQ(m_pPage->GetPointIndex().FindPoint(p->GetPoint(v).x, p->GetPoint(v).y),
                          p->GetPointNode(v));
        }
    }
}
