// The clean-up of point lists before a rebuild.
#include "connect_fixture.h"
#include "dbcore/objects/attribute.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"

#include <gtest/gtest.h>

using wd_test::ConnectTest;

namespace {

class CleanUpTest : public ConnectTest {
protected:
    // A point list with exactly these vertices, repeats included.
    CPolylineElement* Exact(std::initializer_list<POINT> points, bool bBus = false) {
        // The first two points are read without a check, so the list must hold at least two. The
        // creator sees just those two, and the rest are added one by one below, so that repeated
        // and in-line vertices reach the test as written.
        CPolylineElement* p = bBus ? Bus({*points.begin(), *(points.begin() + 1)})
                                   : Wire({*points.begin(), *(points.begin() + 1)});
        for (auto it = points.begin() + 2; it != points.end(); ++it)
            p->AddPoint(it->x, it->y, -1);
        return p;
    }
    // Compares addresses without calling into p, so it can be asked about a list that a clean-up
    // has already taken off the page.
    bool Listed(CPolylineElement* p) {
        const CShortPtrArray& lists = m_page.GetList(CDrawingPage::kPolylines);
        for (int i = 0; i < lists.GetSize(); ++i)
            if (lists.GetAt(i) == static_cast<CModelObject*>(p))
                return true;
        return false;
    }
};

} // namespace

// Of 0, 10, 10, 20 along one line, one 10 is a repeat and the other lies on the straight run from
// 0 to 20, so just the two ends remain.
TEST_F(CleanUpTest, DoubledAndStraightRunVerticesGo) {
    CPolylineElement* p = Exact({{0, 0}, {10, 0}, {10, 0}, {20, 0}});
    CStatus status;
    EXPECT_EQ(Nets().RemoveRedundantVertices(status, p).GetCode(), 0u);
    EXPECT_EQ(Vertices(p), (std::vector<POINT>{{0, 0}, {20, 0}}));
    EXPECT_EQ(Nets().FindPointNode(10, 0), nullptr) << "detached once for each vertex removed";

    // A vertex of a straight run where a pin is attached stays.
    CPolylineElement* q = Exact({{0, 100}, {50, 100}, {100, 100}});
    // Offset (0, 0) on a part at (50, 100) puts the pin exactly on the middle vertex, which is
    // therefore kept although the run is straight.
    Part("U1", 50, 100, {{0, 0}});
    EXPECT_EQ(Nets().RemoveRedundantVertices(status, q).GetCode(), 0u);
    EXPECT_EQ(q->GetPointCount(), 3);
}

TEST_F(CleanUpTest, AWireRunningOutAndBackIsFolded) {
    CPolylineElement* p = Exact({{0, 0}, {10, 0}, {0, 0}});
    CStatus status;
    // The status tells whether the list changed: the cut code here, then 0 on the second call,
    // when two vertices are left.
    EXPECT_EQ(Nets().FoldOverlappingSegments(status, p).GetCode(), WD_S_POLYLINE_CUT);
    EXPECT_EQ(Vertices(p), (std::vector<POINT>{{0, 0}, {10, 0}})) << "the doubled stretch is cut away";
    EXPECT_EQ(Nets().FoldOverlappingSegments(status, p).GetCode(), 0u) << "nothing more to fold";
}

TEST_F(CleanUpTest, WiresMeetingAtAnEndAreJoinedButAWireAndABusAreNot) {
    CPolylineElement* pFirst = Wire({{0, 0}, {10, 0}});
    CPolylineElement* pSecond = Wire({{10, 0}, {20, 0}});
    CPolylineElement* pBus = Bus({{20, 0}, {30, 0}});
    CStatus status;
    EXPECT_EQ(Nets().JoinAtEnds(status, pSecond).GetCode(), WD_S_POLYLINE_JOINED);
    // The call was made on the second wire, yet the first one holds the result. The middle vertex
    // (10, 0) is still there, since joining does not straighten the run.
    EXPECT_EQ(Vertices(pFirst), (std::vector<POINT>{{0, 0}, {10, 0}, {20, 0}}));
    // The bus starts at (20, 0), now the end of the joined wire, so the ends do meet and the
    // difference in kind is what keeps them apart.
    EXPECT_EQ(Nets().JoinAtEnds(status, pBus).GetCode(), 0u);
    EXPECT_TRUE(Listed(pBus));
}

TEST_F(CleanUpTest, ATwoVertexWireOverAnotherGoesAndLeavesItsPropertiesThere) {
    CPolylineElement* pLong = Wire({{0, 0}, {10, 0}, {20, 0}});
    // Covers just the first of the long wire's two segments, which is enough for it to go.
    CPolylineElement* pDuplicate = Wire({{0, 0}, {10, 0}});
    CStatus status;
    pDuplicate->AddUserProperty("ROLE", "clock", status);
    CEditSession::Begin(&m_page, status);
    EXPECT_EQ(Nets().RemoveSharedSegments(status, pDuplicate).GetCode(), 0u);
    EXPECT_FALSE(Listed(pDuplicate));
    CAttribute* pAttribute = pLong->FindUserProperty("ROLE", status);
    ASSERT_NE(pAttribute, nullptr);
    EXPECT_EQ(pAttribute->GetValue(status), CString("clock"));
    CEditSession::End(&m_page, status);
}

TEST_F(CleanUpTest, FixersThatCountVerticesTakeAOneVertexListOff) {
    CPolylineElement* p = Wire({{0, 0}, {10, 0}});
    CStatus status;
    CEditSession::Begin(&m_page, status);
    // One vertex is left, too few for a segment, so the join takes the list off the page instead
    // of looking for a partner.
    p->RemoveEndPoint(1);
    ASSERT_EQ(p->GetPointCount(), 1);
    Nets().JoinAtEnds(status, p);
    EXPECT_FALSE(Listed(p));
    CEditSession::End(&m_page, status);
}

TEST_F(CleanUpTest, AnIncrementalRebuildTidiesTheChangedWiresAndJoinsTheirNets) {
    CPolylineElement* pFirst = Wire({{0, 0}, {100, 0}});
    Rebuild(TRUE);
    CStatus status;
    CEditSession::Begin(&m_page, status);
    // Drawn after the full rebuild and inside the session, so it is the change that the
    // incremental rebuild has to pick up. It shares the corner (100, 0) with the first wire.
    CPolylineElement* pSecond = Wire({{100, 0}, {100, 100}});
    Rebuild(FALSE);
    // Either wire may be the survivor; the counts below settle that one list and one net remain.
    EXPECT_FALSE(Listed(pSecond) && Listed(pFirst)) << "the two wires are one";
    CEditSession::End(&m_page, status);
    EXPECT_EQ(m_page.GetList(CDrawingPage::kPolylines).GetSize(), 1);
    EXPECT_EQ(m_page.GetConnectionItems().GetSize(), 1);
}
