// Point nodes, vertices, joining and cutting point lists, and what attaches to them.
#include "connect/net_objects.h"
#include "connect_fixture.h"
#include "dbcore/objects/attribute.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/connector.h"
#include "elements/wires/label.h"
#include "elements/wires/point_node.h"

#include <gtest/gtest.h>

using wd_test::ConnectTest;

TEST_F(ConnectTest, PointNodesListAPinOnceAndAPointListOncePerAttachment) {
    CPageNets nets = Nets();
    CKind13Element* pPart = Part("U1", 3000, 3000, {{0, 0}});
    CPin* pPin = PinOf(pPart, 0);
    // The place is read from the pin, so the test does not depend on how a part maps its pin
    // offsets to the page.
    POINT p = {pPin->GetX(), pPin->GetY()};
    CPointNode* pNode = nets.FindPointNode(p.x, p.y);
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->GetCount(), 1);
    // Placing the part has already listed the pin at this point, so this is its second attachment.
    nets.AttachAtPoint(p.x, p.y, pPin);
    EXPECT_EQ(pNode->GetCount(), 1) << "the same pin twice is one entry";

    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    // The wire has no vertex at 500, 500: attaching goes by the point it is given and does not
    // look at the outline.
    nets.AttachAtPoint(500, 500, pWire);
    nets.AttachAtPoint(500, 500, pWire);
    EXPECT_EQ(nets.FindPointNode(500, 500)->GetCount(), 2) << "a point list is listed per attachment";
    // Attachments and detachments pair up: two entries take two calls, and the third finds no node
    // and answers FALSE.
    EXPECT_TRUE(nets.DetachAtPoint(500, 500, pWire));
    EXPECT_TRUE(nets.DetachAtPoint(500, 500, pWire));
    EXPECT_EQ(nets.FindPointNode(500, 500), nullptr) << "the last detachment removes the node";
    EXPECT_FALSE(nets.DetachAtPoint(500, 500, pWire));
}

// The result tells whether the list has a vertex at the point afterwards, found or inserted. For
// {40, 0} the point lies between {0, 0} and {100, 0}, so it goes in at index 1 and the later
// vertices move up; {50, 50} lies on neither segment, so the list stays as it was.
TEST_F(ConnectTest, EnsureVertexAtCases) {
    struct Case {
        POINT point;
        BOOL bResult;
        std::vector<POINT> after;
    } cases[] = {
        {{0, 0}, TRUE, {{0, 0}, {100, 0}, {100, 100}}},               // first vertex
        {{100, 100}, TRUE, {{0, 0}, {100, 0}, {100, 100}}},           // last vertex
        {{100, 0}, TRUE, {{0, 0}, {100, 0}, {100, 100}}},             // inner vertex
        {{40, 0}, TRUE, {{0, 0}, {40, 0}, {100, 0}, {100, 100}}},     // on the first segment
        {{100, 60}, TRUE, {{0, 0}, {100, 0}, {100, 60}, {100, 100}}}, // on the second
        {{50, 50}, FALSE, {{0, 0}, {100, 0}, {100, 100}}},            // on none
    };
    for (const Case& c : cases) {
        // A wire of its own for each case, since a successful insertion changes the outline for
        // whoever comes next.
        CPolylineElement* pWire = Wire({{0, 0}, {100, 0}, {100, 100}});
        EXPECT_EQ(Nets().EnsureVertexAt(c.point.x, c.point.y, pWire), c.bResult)
            << c.point.x << "," << c.point.y;
        EXPECT_EQ(Vertices(pWire), c.after) << c.point.x << "," << c.point.y;
        // No capture is open, so after taking the list off the page the test deletes it itself.
        m_page.RemovePolylineElement(pWire);
        delete pWire;
    }
}

// The survivor keeps its own direction and the absorbed list is turned round where needed. For
// "both first", {100, 0}, {100, 50} is reversed and put in front, which gives {100, 50}, {100, 0},
// {200, 0}; for "both last" it is reversed and put behind. The common vertex appears once in the
// result.
TEST_F(ConnectTest, JoinPolylinesCases) {
    struct Case {
        const char* what;
        std::vector<POINT> survivor, absorbed;
        BOOL bResult;
        std::vector<POINT> joined; // empty: both unchanged
    } cases[] = {
        {"absorbed last = survivor first",
         {{100, 0}, {200, 0}},
         {{0, 0}, {100, 0}},
         TRUE,
         {{0, 0}, {100, 0}, {200, 0}}},
        {"survivor last = absorbed first",
         {{0, 0}, {100, 0}},
         {{100, 0}, {100, 50}},
         TRUE,
         {{0, 0}, {100, 0}, {100, 50}}},
        {"both first", {{100, 0}, {200, 0}}, {{100, 0}, {100, 50}}, TRUE, {{100, 50}, {100, 0}, {200, 0}}},
        {"both last", {{0, 0}, {100, 0}}, {{100, 50}, {100, 0}}, TRUE, {{0, 0}, {100, 0}, {100, 50}}},
        {"no common end", {{0, 0}, {100, 0}}, {{0, 50}, {100, 50}}, FALSE, {}},
    };
    for (const Case& c : cases) {
        std::vector<POINT> s = c.survivor, a = c.absorbed;
        CStatus status;
        auto* pSurvivor = static_cast<CPolylineElement*>(m_page.AddWireFromPoints(status, s.data(), 2, 48));
        auto* pAbsorbed = static_cast<CPolylineElement*>(m_page.AddWireFromPoints(status, a.data(), 2, 48));
        // Counted after both lists are on the page, so a join has to lower it by exactly one.
        const int nBefore = m_page.GetList(CDrawingPage::kPolylines).GetSize();
        EXPECT_EQ(Nets().JoinPolylines(pSurvivor, pAbsorbed), c.bResult) << c.what;
        // A refused join leaves both lists on the page and the test removes both. After a
        // successful one the absorbed list has left the page, so pAbsorbed is neither read nor
        // deleted again.
        if (c.joined.empty()) {
            EXPECT_EQ(Vertices(pSurvivor), s) << c.what;
            EXPECT_EQ(Vertices(pAbsorbed), a) << c.what;
            m_page.RemovePolylineElement(pAbsorbed);
            delete pAbsorbed;
        } else {
            EXPECT_EQ(Vertices(pSurvivor), c.joined) << c.what;
            EXPECT_EQ(m_page.GetList(CDrawingPage::kPolylines).GetSize(), nBefore - 1) << c.what;
            // The common node lists the survivor once, as its vertex list does.
            for (int i = 0; i < pSurvivor->GetPointCount(); ++i)
                EXPECT_EQ(pSurvivor->GetPointNode(i)->GetCount(), 1) << c.what << " vertex " << i;
        }
        m_page.RemovePolylineElement(pSurvivor);
        delete pSurvivor;
    }
    // A bus and a wire, or a survivor of one vertex: nothing changes, 1.
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    CPolylineElement* pBus = Bus({{100, 0}, {200, 0}});
    // TRUE is no proof of a join: the two meet at {100, 0}, yet a bus and a wire stay apart. A
    // caller who needs to know has to look at the lists.
    EXPECT_TRUE(Nets().JoinPolylines(pWire, pBus));
    EXPECT_EQ(pWire->GetPointCount(), 2);
    EXPECT_EQ(pBus->GetPointCount(), 2);
}

// A join hands the absorbed list's pins, net elements, labels and connector ends to the survivor,
// in front of its own, and links them to it; of a user property both lists have, the smaller value stays.
TEST_F(ConnectTest, AJoinHandsTheAbsorbedListsAttachmentsToTheSurvivor) {
    CPolylineElement* pSurvivor = Wire({{100, 0}, {200, 0}});
    CPolylineElement* pAbsorbed = Wire({{0, 0}, {100, 0}});
    // Each pin stands on the free end of its list, away from the common vertex at {100, 0}, so
    // there is no doubt which list it belongs to before the join.
    CPin* pOwn = PinOf(Part("U1", 200, 0, {{0, 0}}), 0);
    CPin* pTaken = PinOf(Part("U2", 0, 0, {{0, 0}}), 0);
    // Attached by hand and without a rebuild, so that what each list holds before the join is
    // exactly what is set up here.
    ASSERT_TRUE(Nets().AttachPin(pSurvivor, pOwn));
    ASSERT_TRUE(Nets().AttachPin(pAbsorbed, pTaken));
    CNetElement* pFlag = NetElement(37, "CLK", 0, 0);
    ASSERT_TRUE(Nets().AttachElement37(pAbsorbed, pFlag));
    CStatus status;
    // The connector runs from {0, 300} to {0, 0}: only its end stands on the absorbed list, and
    // its start touches neither.
    CConnector* pConnector = m_page.AddConnector(status, 0, 300, 0, 0, 48);
    ASSERT_NE(pConnector, nullptr);
    // The coordinates choose which end is linked; {0, 0} is the connector's second point, hence
    // kEnd.
    ASSERT_TRUE(Nets().ConnectEnd(pAbsorbed, pConnector, 0, 0));
    ASSERT_EQ(pConnector->GetLink(CConnector::kEnd), pAbsorbed);
    CModelObject* pOwnLabel = Label(pSurvivor, "A", 150, 0);
    CModelObject* pTakenLabel = Label(pAbsorbed, "B", 50, 0);
    // The smaller value is put on the absorbed list, so a join that simply kept the survivor's own
    // value would answer "9" and fail.
    pSurvivor->AddUserProperty("R", "9", status);
    pAbsorbed->AddUserProperty("R", "1", status);
    pAbsorbed->AddUserProperty("T", "x", status);

    ASSERT_TRUE(Nets().JoinPolylines(pSurvivor, pAbsorbed));
    EXPECT_EQ(pTaken->GetLink(), pSurvivor);
    EXPECT_EQ(pOwn->GetLink(), pSurvivor);
    EXPECT_EQ(pConnector->GetLink(CConnector::kEnd), pSurvivor);
    ASSERT_EQ(pSurvivor->GetPins().GetSize(), 2);
    EXPECT_EQ(pSurvivor->GetPins().GetAt(0), static_cast<CModelObject*>(pTaken)) << "taken pins go in front";
    // Both directions are checked, the element's link and the survivor's array, because a join
    // that updates one alone leaves the two disagreeing.
    EXPECT_EQ(pFlag->GetLink(), pSurvivor);
    EXPECT_TRUE(wd_connect::Holds(pSurvivor->GetKind37Elements(), pFlag));
    ASSERT_EQ(pSurvivor->GetLabels().GetSize(), 2);
    EXPECT_EQ(pSurvivor->GetLabels().GetAt(0), pTakenLabel);
    EXPECT_EQ(pSurvivor->GetLabels().GetAt(1), pOwnLabel);
    EXPECT_EQ(static_cast<CLabel*>(pTakenLabel)->GetOwner(), pSurvivor);
    ASSERT_NE(pSurvivor->FindUserProperty("R", status), nullptr);
    EXPECT_EQ(pSurvivor->FindUserProperty("R", status)->GetValue(status), CString("1"));
    ASSERT_NE(pSurvivor->FindUserProperty("T", status), nullptr);
    EXPECT_EQ(pSurvivor->FindUserProperty("T", status)->GetValue(status), CString("x"));
}

// MergeAtPoint, SplitOutlinesAtPoint and AbsorbPointsOnSegments answer whether they gave some
// list a vertex.
TEST_F(ConnectTest, VertexOperationsAnswerWhetherTheyChangedAList) {
    // The stub starts in the middle of the long wire's only segment, where the long wire has no
    // vertex yet.
    CPolylineElement* pLong = Wire({{0, 0}, {200, 0}});
    CPolylineElement* pStub = Wire({{100, 0}, {100, 100}});
    EXPECT_FALSE(Nets().MergeAtPoint(pStub, 100, 100)) << "nothing else there";
    // At {100, 0} the long wire gets the missing vertex and goes from two to three.
    EXPECT_TRUE(Nets().MergeAtPoint(pStub, 100, 0));
    EXPECT_EQ(pLong->GetPointCount(), 3);
    // {50, 0} now lies on the segment from {0, 0} to {100, 0}, so the long wire is split once more
    // and has four vertices.
    EXPECT_TRUE(Nets().SplitOutlinesAtPoint(50, 0));
    EXPECT_EQ(pLong->GetPointCount(), 4);
    EXPECT_FALSE(Nets().SplitOutlinesAtPoint(50, 50)) << "on no outline";

    CPolylineElement* pOver = Wire({{0, 500}, {200, 500}});
    // Its first point lies on pOver's segment; the wire is needed only for that point, so its
    // pointer is not kept.
    Wire({{100, 500}, {100, 600}});
    EXPECT_TRUE(Nets().AbsorbPointsOnSegments(pOver));
    EXPECT_EQ(pOver->GetPointCount(), 3);
    EXPECT_FALSE(Nets().AbsorbPointsOnSegments(pOver)) << "the point is a vertex now";
    // Taken from the back: once index 2 is gone, index 1 is the last vertex and can be removed as
    // an end in turn.
    ASSERT_EQ(pOver->RemoveEndPoint(2).GetCode(), 0u);
    ASSERT_EQ(pOver->RemoveEndPoint(1).GetCode(), 0u);
    EXPECT_FALSE(Nets().AbsorbPointsOnSegments(pOver)) << "one vertex has no segment";
}

// The list keeps the vertices up to nFirst, and those from nSecond on make a new one; a side left
// with a single vertex is dropped. So 1..4 makes no new list, 0..2 leaves the rest in the old
// list, and 0..4 leaves nothing on either side. With equal indices the segment before that vertex
// is cut: 2..2 gives the same as 1..2, and 0..0 has no segment before it and changes nothing.
// Reversed or out-of-range indices change nothing either.
TEST_F(ConnectTest, CutBetweenVerticesCases) {
    const std::vector<POINT> five = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}};
    struct Case {
        int nFirst, nSecond;
        std::vector<POINT> kept; // empty: the list left the page
        std::vector<POINT> made; // empty: no new list
    } cases[] = {
        {0, 4, {}, {}},
        {1, 2, {{0, 0}, {100, 0}}, {{200, 0}, {300, 0}, {400, 0}}},
        {2, 2, {{0, 0}, {100, 0}}, {{200, 0}, {300, 0}, {400, 0}}},
        {1, 4, {{0, 0}, {100, 0}}, {}},
        {0, 2, {{200, 0}, {300, 0}, {400, 0}}, {}},
        {0, 0, five, {}},
        {3, 1, five, {}},
        {1, 3, {{0, 0}, {100, 0}}, {{300, 0}, {400, 0}}}, // the vertex between goes too
        {2, 5, five, {}},                                 // past the last vertex: nothing
        {-1, 2, five, {}},
    };
    for (const Case& c : cases) {
        std::vector<POINT> v = five;
        CStatus status;
        // The capture keeps lists that leave the page until it ends, so pWire can still be
        // compared and passed on after the case that cuts it away whole.
        CEditSession::Begin(&m_page, status);
        auto* pWire = static_cast<CPolylineElement*>(m_page.AddWireFromPoints(status, v.data(), 5, 48));
        CPolylineElement* pMade = Nets().CutBetweenVertices(pWire, c.nFirst, c.nSecond);
        // The size is asked first, as the list is empty after a whole cut. Index 0 is enough
        // because each case clears the page of its lists.
        const bool bListed =
            m_page.GetList(CDrawingPage::kPolylines).GetSize() > 0 &&
            m_page.GetList(CDrawingPage::kPolylines).GetAt(0) == static_cast<CModelObject*>(pWire);
        if (c.kept.empty())
            EXPECT_FALSE(bListed) << c.nFirst << ".." << c.nSecond;
        else
            EXPECT_EQ(Vertices(pWire), c.kept) << c.nFirst << ".." << c.nSecond;
        if (c.made.empty())
            EXPECT_EQ(pMade, nullptr) << c.nFirst << ".." << c.nSecond;
        else if (pMade != nullptr)
            EXPECT_EQ(Vertices(pMade), c.made) << c.nFirst << ".." << c.nSecond;
        else
            ADD_FAILURE() << "no new list for " << c.nFirst << ".." << c.nSecond;
        // Taken off the page with the capture still open and so not deleted here, unlike in the
        // tests that run without one.
        for (CModelObject* p : std::vector<CModelObject*>{pWire, pMade})
            if (p != nullptr)
                m_page.RemovePolylineElement(p);
        CEditSession::End(&m_page, status);
    }
}

TEST_F(ConnectTest, ACutHandsThePinsAndNetElementsOfTheMovedVerticesToTheNewList) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    CKind13Element* pPart = Part("U1", 300, 0, {{0, 0}});
    CNetElement* pFlag = NetElement(37, "CLK", 200, 0);
    // The pin and the net element were only placed; the rebuild links them to the wire, which the
    // cut needs in order to have something to hand over.
    Rebuild(TRUE);
    CPin* pPin = PinOf(pPart, 0);
    ASSERT_EQ(pPin->GetLink(), pWire);
    ASSERT_EQ(pFlag->GetLink(), pWire);

    // The old list keeps {0, 0} and {100, 0}; {200, 0} and {300, 0} move, and with them the
    // element at 200 and the pin at 300.
    CPolylineElement* pNew = Nets().CutBetweenVertices(pWire, 1, 2);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pPin->GetLink(), pNew);
    // The size test comes first, so that entry 0 is read only when there is one.
    EXPECT_TRUE(pNew->GetPins().GetSize() == 1 &&
                pNew->GetPins().GetAt(0) == static_cast<CModelObject*>(pPin));
    EXPECT_EQ(pWire->GetPins().GetSize(), 0);
    EXPECT_EQ(pFlag->GetLink(), pNew);
    EXPECT_EQ(pNew->GetKind37Elements().GetSize(), 1);
    EXPECT_EQ(pWire->GetKind37Elements().GetSize(), 0);
}

// A label goes by its own position and needs no vertex under it: 50 lies on the kept part from 0
// to 100, 250 on the moved part from 200 to 300.
TEST_F(ConnectTest, ACutHandsTheLabelsOnTheNewListsOutlineToIt) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    CModelObject* pKept = Label(pWire, "A", 50, 0);
    CModelObject* pMoved = Label(pWire, "B", 250, 0);
    CPolylineElement* pNew = Nets().CutBetweenVertices(pWire, 1, 2);
    ASSERT_NE(pNew, nullptr);
    ASSERT_EQ(pWire->GetLabels().GetSize(), 1);
    EXPECT_EQ(pWire->GetLabels().GetAt(0), pKept);
    ASSERT_EQ(pNew->GetLabels().GetSize(), 1);
    EXPECT_EQ(pNew->GetLabels().GetAt(0), pMoved);
    EXPECT_EQ(static_cast<CLabel*>(pMoved)->GetOwner(), pNew);
    EXPECT_EQ(static_cast<CLabel*>(pKept)->GetOwner(), pWire);
}

TEST_F(ConnectTest, ACutMovesTheConnectorEndThatStandsOnTheMovedVertices) {
    // Both ends on one wire: only the end beyond the cut goes to the new list, whichever it is.
    for (bool bEndBeyond : {true, false}) {
        // The wire of the first round stays on the page, so the second is laid at another height
        // where the two cannot meet.
        const int32_t y = bEndBeyond ? 0 : 1000;
        CPolylineElement* pWire = Wire({{0, y}, {100, y}, {200, y}, {300, y}});
        CStatus status;
        // The second round swaps the connector's points, so that its start is the end beyond the
        // cut. As both ends link to the same wire, only their positions can tell which one has to
        // move.
        CConnector* pConnector = bEndBeyond ? m_page.AddConnector(status, 0, y, 300, y, 48)
                                            : m_page.AddConnector(status, 300, y, 0, y, 48);
        ASSERT_NE(pConnector, nullptr);
        Rebuild(TRUE);
        ASSERT_EQ(pConnector->GetLink(CConnector::kStart), pWire);
        ASSERT_EQ(pConnector->GetLink(CConnector::kEnd), pWire);
        CPolylineElement* pNew = Nets().CutBetweenVertices(pWire, 1, 2);
        ASSERT_NE(pNew, nullptr);
        const int nBeyond = bEndBeyond ? CConnector::kEnd : CConnector::kStart;
        EXPECT_EQ(pConnector->GetLink(nBeyond), pNew) << bEndBeyond;
        // The sum of the two constants less one of them gives the other end.
        EXPECT_EQ(pConnector->GetLink(CConnector::kStart + CConnector::kEnd - nBeyond), pWire) << bEndBeyond;
    }
}

TEST_F(ConnectTest, MovingAVertexFreesTheConnectorEndThatStoodOnIt) {
    // Both ends on one wire: the end whose vertex moves away lets go, the other stays.
    for (int nMoved : {CConnector::kStart, CConnector::kEnd}) {
        // Each round gets a height of its own, since the earlier wire and connector stay on the
        // page.
        const int32_t y = nMoved * 1000;
        CPolylineElement* pWire = Wire({{0, y}, {100, y}, {200, y}});
        CStatus status;
        CConnector* pConnector = m_page.AddConnector(status, 0, y, 200, y, 48);
        ASSERT_NE(pConnector, nullptr);
        Rebuild(TRUE);
        ASSERT_EQ(pConnector->GetLink(CConnector::kStart), pWire);
        ASSERT_EQ(pConnector->GetLink(CConnector::kEnd), pWire);
        // Vertex 0 carries the connector's start and vertex 2 its end. The new place is off the
        // old line, so the moved vertex no longer meets the connector.
        ASSERT_EQ(pWire->MovePoint(nMoved == CConnector::kStart ? 0 : 2, 50, y + 500).GetCode(), 0u);
        EXPECT_EQ(pConnector->GetLink(nMoved), nullptr) << nMoved;
        EXPECT_EQ(pConnector->GetLink(CConnector::kStart + CConnector::kEnd - nMoved), pWire) << nMoved;
    }
}

// The part and the net element are placed away from both lists, so only the explicit calls can
// link them. A refusal has to leave the link empty, not half set.
TEST_F(ConnectTest, AttachmentsRefuseTheOtherKindOfPointList) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    CPolylineElement* pBus = Bus({{0, 500}, {100, 500}});
    CKind13Element* pPart = Part("U1", 2000, 2000, {{0, 0}});
    CPin* pPin = PinOf(pPart, 0);
    EXPECT_FALSE(Nets().AttachPin(pBus, pPin)) << "a kind-16 pin needs a wire";
    EXPECT_EQ(pPin->GetLink(), nullptr);
    EXPECT_TRUE(Nets().AttachPin(pWire, pPin));
    EXPECT_EQ(pPin->GetLink(), pWire);
    // Attaching again answers TRUE, as the pin is on the wire, but adds no second entry.
    EXPECT_TRUE(Nets().AttachPin(pWire, pPin));
    EXPECT_EQ(pWire->GetPins().GetSize(), 1) << "attached once";

    CNetElement* pRange = NetElement(23, "D[0:3]", 3000, 3000);
    EXPECT_FALSE(Nets().AttachElement23(pWire, pRange)) << "a range-named element needs a bus";
    EXPECT_EQ(pRange->GetLink(), nullptr);
    // The element is far from the bus: the attachment checks the kind of list and leaves the
    // position to its caller.
    EXPECT_TRUE(Nets().AttachElement23(pBus, pRange));
    EXPECT_EQ(pRange->GetLink(), pBus);
}

TEST_F(ConnectTest, ConnectEndKeepsALinkedEndAndRemoveMemberUnlinksThePin) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    CPolylineElement* pBus = Bus({{0, 50}, {0, 100}});
    Rebuild(TRUE);
    CStatus status;
    CConnector* pConnector = m_page.AddConnector(status, 100, 0, 500, 500, 48);
    ASSERT_NE(pConnector, nullptr);
    CPolylineElement* pLinked = pConnector->GetLink(CConnector::kStart);
    ASSERT_EQ(pLinked, pWire);
    // TRUE although the bus is not linked and does not even pass {100, 0}: the answer alone does
    // not say that a new link was made. To relink an end it has to be disconnected first.
    EXPECT_TRUE(Nets().ConnectEnd(pBus, pConnector, 100, 0));
    EXPECT_EQ(pConnector->GetLink(CConnector::kStart), pLinked) << "an end already linked keeps its link";
    EXPECT_TRUE(Nets().DisconnectEnd(pLinked, pConnector, 100, 0));
    EXPECT_EQ(pConnector->GetLink(CConnector::kStart), nullptr);

    CKind13Element* pPart = Part("U1", 50, 0, {{0, 0}});
    CPin* pPin = PinOf(pPart, 0);
    Rebuild(TRUE);
    ASSERT_NE(pPin->GetLink(), nullptr);
    // Kept before the removal, which clears the pin's link; the second RemoveMember still needs
    // the list to ask.
    CPolylineElement* pPinWire = pPin->GetLink();
    EXPECT_TRUE(Nets().RemoveMember(pPinWire, pPin));
    EXPECT_EQ(pPin->GetLink(), nullptr);
    // The pin is no longer a member, so there is nothing to remove and the answer is FALSE.
    EXPECT_FALSE(Nets().RemoveMember(pPinWire, pPin));
}

TEST_F(ConnectTest, JunctionsAtEndAndInnerVertices) {
    // A wire ending on another's segment: the rebuild gives the other a vertex there, and the
    // point is a junction of both.
    CPolylineElement* pMain = Wire({{0, 0}, {200, 0}});
    CPolylineElement* pBranch = Wire({{100, 0}, {100, 100}});
    // A pin at a wire's free end is no junction.
    CKind13Element* pPart = Part("U1", 0, 0, {{0, 0}});
    Rebuild(TRUE);
    EXPECT_EQ(Vertices(pMain), (std::vector<POINT>{{0, 0}, {100, 0}, {200, 0}}));
    // Lists that meet share one connection item after the rebuild.
    EXPECT_EQ(pMain->GetConnectionItem(), pBranch->GetConnectionItem());
    EXPECT_TRUE(pMain->IsJunctionAt(100, 0));
    EXPECT_TRUE(pBranch->IsJunctionAt(100, 0));
    EXPECT_FALSE(pMain->IsJunctionAt(0, 0));
    EXPECT_EQ(PinOf(pPart, 0)->GetLink(), pMain);
    // A junction is listed by both wires but belongs to the one that stands first at its point
    // node. Vertex 0 of the branch is that node, and the owner is looked up there, so the test
    // does not depend on the order in which the rebuild listed them.
    COwnedIter owned(pBranch->GetPointNode(0)->GetAt(0) == static_cast<CModelObject*>(pBranch) ? pBranch
                                                                                               : pMain);
    CStatus status;
    POINT p{};
    ASSERT_TRUE(owned.Next(status, p));
    EXPECT_EQ(p, (POINT{100, 0}));
    // The owner yields the shared point once and leaves out its vertices that are no junctions.
    EXPECT_FALSE(owned.Next(status, p));
}

// The zone text style: each call answers a record of its own, so that a caller's changes reach
// no other.
TEST(PageNetsStyle, DefaultStyleRecordsAreTheCallersOwn) {
    LOGFONT first = CPageNets::GetDefaultStyleRecord();
    EXPECT_EQ(first.lfHeight, 8);
    EXPECT_EQ(first.lfWeight, 400);
    EXPECT_EQ(first.lfOutPrecision, 7);
    EXPECT_EQ(first.lfClipPrecision, 0x10);
    EXPECT_EQ(first.lfQuality, 2);
    EXPECT_EQ(first.lfPitchAndFamily, 0x30);
    // Changes the copy only; were the record shared, the next call would answer 40.
    first.lfHeight = 40;
    EXPECT_EQ(CPageNets::GetDefaultStyleRecord().lfHeight, 8);
}
