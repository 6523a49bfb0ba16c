// Connectors: their ends on the page's points and wires, their records, and the page's
// connector operations with the edit capture.
#include "page_test_fixture.h"

#include "dbcore/objects/kind_table.h"
#include "dbcore/properties/property_desc.h"
#include "elements/pages/page_connectivity.h"
#include "elements/pages/page_element_ops.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connector.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/quad_node.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

using wd_test::PageRecords;

namespace {

// Links and unlinks connector ends as the page's connectivity does, and logs the calls.
class CLinkingConnectivity : public CPageConnectivity {
public:
    // The end is found from the coordinates by EndAt. The call is logged before the link is looked
    // at, so m_connects also holds calls that change nothing: an end that already has a link keeps
    // it, and the first wire offered wins.
    void ConnectEnd(CDrawingPage*, CPolylineElement* pElement, CModelObject* pConnector, int32_t x,
                    int32_t y) override {
        auto* p = static_cast<CConnector*>(pConnector);
        int nEnd = p->EndAt(x, y);
        m_connects.emplace_back(pElement, x, y);
        if (p->GetLink(nEnd) == nullptr)
            p->SetLink(nEnd, pElement);
    }
    // The coordinates are ignored and the end is told from its link. When both ends are linked to
    // the same wire, the first call clears the start and the second, finding the start free,
    // clears the end. A wire linked to neither end would clear the end's link, so callers must
    // pass a linked one.
    void DisconnectEnd(CDrawingPage*, CPolylineElement* pElement, CModelObject* pConnector, int32_t,
                       int32_t) override {
        auto* p = static_cast<CConnector*>(pConnector);
        m_disconnects.push_back(pElement);
        p->SetLink(p->GetLink(CConnector::kStart) == pElement ? CConnector::kStart : CConnector::kEnd,
                   nullptr);
    }
    // Rebuild touches neither links nor the capture. It logs whether a full rebuild was asked for
    // and reports success, so whatever else changes around a rebuild is the work of its caller.
    void Rebuild(CDrawingPage*, BOOL bFull, CStatus& status) override {
        m_rebuilds.push_back(bFull);
        status = 0;
    }

    std::vector<std::tuple<CPolylineElement*, int32_t, int32_t>> m_connects;
    std::vector<CPolylineElement*> m_disconnects;
    std::vector<BOOL> m_rebuilds;
};

class ConnectorTest : public ::testing::Test {
protected:
    // Both pages get index bounds that cover the coordinates used below. The connectivity is
    // installed before a test adds its first connector, as the ends are linked while the connector
    // is being added. The two wires are horizontal, at y = 100 and y = 300, and both run from x =
    // 0 to x = 400.
    ConnectorTest() {
        for (CDrawingPage* p : {&m_page, &m_other})
            p->GetPointIndex().SetBounds({0, 0, 10000, 8000});
        CPageConnectivity::Install(&m_connectivity);
        m_pTop = Wire(m_page, {0, 100}, {400, 100});
        m_pBottom = Wire(m_page, {0, 300}, {400, 300});
    }
    // Install keeps a plain pointer to a member of this fixture, so it is taken back here, in the
    // destructor body, while that member still exists.
    ~ConnectorTest() override { CPageConnectivity::Install(nullptr); }

    // A wire of its own connection, so that the hit test takes it.
    CPolylineElement* Wire(CDrawingPage& page, POINT a, POINT b) {
        CStatus status;
        auto* p = static_cast<CPolylineElement*>(page.AddLineElement(status, a, b, 48));
        // The number comes from the list's size before the push: 1 for the top wire, 2 for the
        // bottom one, 3 for the next, whichever page that is on. So m_items[0] is the top wire's
        // connection and m_items[1] the bottom wire's.
        m_items.push_back(std::make_unique<CGraphicItemA>(&page, static_cast<int32_t>(m_items.size()) + 1));
        p->SetConnectionItem(m_items.back().get());
        return p;
    }
    // The status starts as 1, so reading 0 afterwards shows that AddConnector set it and did not
    // just leave it alone. Without a page argument the connector goes on m_page, and its colour is
    // 7, a value later tests look for.
    CConnector* Add(int32_t x1, int32_t y1, int32_t x2, int32_t y2, CDrawingPage* pPage = nullptr) {
        CStatus status(1);
        CConnector* p = (pPage != nullptr ? *pPage : m_page).AddConnector(status, x1, y1, x2, y2, 7);
        EXPECT_EQ(status.GetCode(), 0u);
        return p;
    }
    // Looks up the point's node and searches its entries for this very object by address. A point
    // without a node counts as not attached. One entry is enough for true, so a connector with
    // both ends on the point can't be told from one with a single end there.
    static bool AttachedAt(CDrawingPage& page, const CConnector* p, int32_t x, int32_t y) {
        CPointNode* pNode = page.GetPointIndex().FindPoint(x, y);
        if (pNode == nullptr)
            return false;
        for (int i = 0; i < pNode->GetCount(); ++i)
            if (pNode->GetAt(i) == static_cast<const CModelObject*>(p))
                return true;
        return false;
    }
    // Saves the connector into memory and returns the bytes. False picks the document record,
    // which holds link ids, and true the transfer record, which has none.
    static std::vector<BYTE> Record(CConnector* p, bool bSecondLayout) {
        CMemFile file;
        CStatus status;
        p->SaveInLayout(status, &file, bSecondLayout);
        EXPECT_EQ(status.GetCode(), 0u);
        // The length has to be read before Detach, which takes the buffer away from the file. From
        // then on the buffer belongs to this function, which copies it and frees it.
        ULONGLONG n = file.GetLength();
        BYTE* pBytes = file.Detach();
        std::vector<BYTE> bytes(pBytes, pBytes + n);
        std::free(pBytes);
        return bytes;
    }
    // Hands the load's status back unchecked, because some tests expect a failure. Writing leaves
    // the file position at the end, so without the seek the load would find no bytes to read.
    static CStatus Load(CConnector* p, const std::vector<BYTE>& bytes, bool bSecondLayout) {
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CStatus status;
        p->LoadInLayout(status, &file, bSecondLayout);
        return status;
    }
    void Begin() {
        CStatus status;
        ASSERT_EQ(CEditSession::Begin(&m_page, status).GetCode(), 0u);
    }
    // Works as a switch between two states: the first call after the edits takes them back, the
    // next one puts them in again. The status is not looked at, so tests judge the result by the
    // page's records.
    void Revert() {
        CStatus status;
        CEditSession::ProcessRecords(&m_page, status);
    }

    // Declared first, so it is destroyed last, after the pages whose connectors call it.
    CLinkingConnectivity m_connectivity;
    wd_test::CDocumentOwner m_owner;
    CDrawingPage m_page{&m_owner, "Sheet 1"};
    CDrawingPage m_other{&m_owner, "Sheet 2"};
    // Owns the connection items that the wires point to. Each item is built with a pointer to its
    // page, so the list is declared after both pages and is destroyed before them.
    std::vector<std::unique_ptr<CGraphicItem>> m_items;
    CPolylineElement* m_pTop = nullptr;
    CPolylineElement* m_pBottom = nullptr;
};

} // namespace

TEST_F(ConnectorTest, AddConnectorWithEndsOnWiresConnectsBothEnds) {
    // x = 200 lies halfway along both wires, away from their vertices at 0 and 400, so the ends
    // must be matched against the wire's line and not just its corner points.
    CConnector* p = Add(200, 100, 200, 300);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetLink(CConnector::kStart), m_pTop);
    EXPECT_EQ(p->GetLink(CConnector::kEnd), m_pBottom);
    EXPECT_EQ(p->GetColor(), 7);
    EXPECT_TRUE(AttachedAt(m_page, p, 200, 100));
    EXPECT_TRUE(AttachedAt(m_page, p, 200, 300));
    ASSERT_EQ(m_page.GetList(CDrawingPage::kConnectors).GetSize(), 1);
    EXPECT_EQ(m_page.GetList(CDrawingPage::kConnectors).GetAt(0), static_cast<CModelObject*>(p));
    using Call = std::tuple<CPolylineElement*, int32_t, int32_t>;
    // The order matters here too: the start is offered to the connectivity before the end, each
    // with its own wire and coordinates.
    EXPECT_EQ(m_connectivity.m_connects, (std::vector<Call>{{m_pTop, 200, 100}, {m_pBottom, 200, 300}}));
}

TEST_F(ConnectorTest, AnEndOnEmptySpaceStaysUnconnected) {
    CConnector* p = Add(200, 100, 900, 900);
    EXPECT_EQ(p->GetLink(CConnector::kStart), m_pTop);
    EXPECT_EQ(p->GetLink(CConnector::kEnd), nullptr);
    EXPECT_TRUE(AttachedAt(m_page, p, 900, 900)) << "a free end is still on its point";
    EXPECT_EQ(m_connectivity.m_connects.size(), 1u) << "only the end on the wire is connected";

    // A start on empty space and an end on a wire.
    CConnector* q = Add(900, 800, 300, 300);
    EXPECT_EQ(q->GetLink(CConnector::kStart), nullptr);
    EXPECT_EQ(q->GetLink(CConnector::kEnd), m_pBottom);

    // The connectivity's base connects nothing.
    CPageConnectivity::Install(&CPageConnectivity::Base());
    // Both ends lie on wires, as in the test above, yet stay free. This shows that the link is set
    // by the installed connectivity and that AddConnector does not set one by itself.
    CConnector* r = Add(100, 100, 100, 300);
    EXPECT_EQ(r->GetLink(CConnector::kStart), nullptr);
    EXPECT_EQ(r->GetLink(CConnector::kEnd), nullptr);
}

// A change on a connector marks the connections of the wires both its ends are linked to.
TEST_F(ConnectorTest, AChangeOnAConnectorMarksTheConnectionsAtBothEnds) {
    // Both connectors span the two wires, so a single change noted on p has to mark two
    // connections, one through each link. The second connector is there for the other way in, a
    // change to one of its property items.
    CConnector* p = Add(200, 100, 200, 300);
    CConnector* q = Add(300, 100, 300, 300);
    Begin();
    CEditSession::NoteChange(&m_page, p, 1);
    const CRecordMap& dirty = CEditSession::GetCapture(&m_page).dirtyConnections;
    EXPECT_TRUE(dirty.Contains(m_items[0].get()));
    EXPECT_TRUE(dirty.Contains(m_items[1].get()));
    CStatus status;
    q->NotePropertyItemChange(status); // an edit of one of its property items
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.Contains(q));
    CEditSession::End(&m_page, status);
}

// The change walker hands back the shape a changed connector had, so that its old place is
// repainted; a connector's copy does not take the shape itself.
TEST_F(ConnectorTest, TheChangeWalkerGivesAChangedConnectorsShape) {
    CConnector* p = Add(200, 100, 200, 300);
    // The test compares only the address, so a plain int will do as the shape. It is linked before
    // the change is noted, since the walker is to return what the connector had at that moment.
    int shape = 0;
    p->SetShapeLink(&shape);
    Begin();
    CEditSession::NoteChange(&m_page, p, 1);
    CChangeWalker walker(&m_page);
    CModelObject* pElement = nullptr;
    void* pShape = nullptr;
    CStatus status;
    ASSERT_EQ(walker.Next(status, &pElement, &pShape).GetCode(), 0u);
    EXPECT_EQ(pElement, p);
    EXPECT_EQ(pShape, &shape);
    CEditSession::End(&m_page, status);
}

TEST_F(ConnectorTest, RemoveConnectorTakesItOffItsPointsLinksAndList) {
    CConnector* p = Add(200, 100, 200, 300);
    CStatus status(1);
    EXPECT_EQ(m_page.RemoveConnector(status, p).GetCode(), 0u);
    // The checks below still read the removed connector, so it is held until the end of the test
    // and not deleted at once.
    std::unique_ptr<CConnector> owned(p); // without a capture the caller owns it
    EXPECT_EQ(m_page.GetList(CDrawingPage::kConnectors).GetSize(), 0);
    EXPECT_FALSE(AttachedAt(m_page, p, 200, 100));
    EXPECT_FALSE(AttachedAt(m_page, p, 200, 300));
    // The start's wire is let go first, then the end's. DisconnectEnd relies on the links still
    // being set when it is called, since it picks the end by them.
    EXPECT_EQ(m_connectivity.m_disconnects, (std::vector<CPolylineElement*>{m_pTop, m_pBottom}));
    EXPECT_EQ(p->GetLink(CConnector::kStart), nullptr);
    EXPECT_EQ(p->GetLink(CConnector::kEnd), nullptr);
}

TEST_F(ConnectorTest, RemovingAConnectorThePageDoesNotListChangesNothing) {
    // This one is added while the other page has no wire, so both its ends are free. The later one
    // starts at (20, 50), on the new wire, and so has a link that a wrong removal could clear.
    CConnector* pOther = Add(50, 50, 60, 60, &m_other);
    CPolylineElement* pWire = Wire(m_other, {0, 50}, {100, 50});
    CConnector* pLinked = Add(20, 50, 70, 70, &m_other);
    ASSERT_EQ(pLinked->GetLink(CConnector::kStart), pWire);
    // Forgets calls logged during the set-up, so that the check for an empty list covers the two
    // refused removals alone.
    m_connectivity.m_disconnects.clear();
    for (CConnector* p : {pOther, pLinked}) {
        CStatus status;
        EXPECT_EQ(m_page.RemoveConnector(status, p).GetCode(), WD_E_NOT_FOUND);
        EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    }
    EXPECT_TRUE(AttachedAt(m_other, pOther, 50, 50));
    EXPECT_TRUE(AttachedAt(m_other, pLinked, 20, 50));
    EXPECT_EQ(pLinked->GetLink(CConnector::kStart), pWire) << "its link stays";
    EXPECT_TRUE(m_connectivity.m_disconnects.empty());
    EXPECT_EQ(m_other.GetList(CDrawingPage::kConnectors).GetSize(), 2);
}

TEST_F(ConnectorTest, MovingAnEndRelinksItToWhatLiesUnderTheNewPoint) {
    // The start moves from the top wire to empty space and loses its link. The end then moves from
    // the bottom wire at (200, 300) to the top one at (300, 100), so its old link must go before
    // the new one can be set: ConnectEnd leaves a linked end as it is.
    CConnector* p = Add(200, 100, 200, 300);
    CStatus status(1);
    EXPECT_EQ(p->SetStartPoint(status, 700, 700).GetCode(), 0u);
    EXPECT_EQ(p->GetLink(CConnector::kStart), nullptr);
    EXPECT_FALSE(AttachedAt(m_page, p, 200, 100));
    EXPECT_TRUE(AttachedAt(m_page, p, 700, 700));
    EXPECT_EQ(m_connectivity.m_disconnects, (std::vector<CPolylineElement*>{m_pTop}));
    p->SetEndPoint(status, 300, 100);
    EXPECT_EQ(p->GetLink(CConnector::kEnd), m_pTop);
    EXPECT_EQ(p->GetEndPoint().x, 300);

    // Both ends on one point share its entry: moving one away leaves the other there.
    p->SetStartPoint(status, 300, 100);
    // Start and end are both at (300, 100) by now. The end leaves and the connector must stay on
    // the point for its start; when the start leaves as well, nothing of it may remain there.
    p->SetEndPoint(status, 900, 900);
    EXPECT_TRUE(AttachedAt(m_page, p, 300, 100));
    p->SetStartPoint(status, 500, 500);
    EXPECT_FALSE(AttachedAt(m_page, p, 300, 100)) << "the shared entry was the only one";
}

TEST_F(ConnectorTest, PropertiesMoveOneCoordinateAndSetTheColour) {
    CConnector* p = Add(200, 100, 200, 300);
    const CPropertyDesc* pRows = CKindTable::Get(WD_KIND_CONNECTOR).pProperties;
    std::vector<UINT> ids;
    // The table has no count: a row with a name id of 0 ends it. The order of the rows is checked
    // first because the rest of the test picks them by position: 0 and 1 for the start, 2 and 3
    // for the end, 4 for the colour.
    for (const CPropertyDesc* r = pRows; r->nNameId != 0; ++r)
        ids.push_back(r->nNameId);
    EXPECT_EQ(ids, (std::vector<UINT>{3831, 3832, 3473, 3474, 3435}));
    CStatus status;
    // Setting one coordinate must keep the other: (200, 100) becomes (200, 150). That is between
    // the wires, so the start is relinked to nothing, just as when the whole point is moved.
    pRows[1].SetIntB(status, p, 150); // start y
    EXPECT_EQ(p->GetStartPoint().x, 200);
    EXPECT_EQ(p->GetStartPoint().y, 150);
    EXPECT_EQ(p->GetLink(CConnector::kStart), nullptr) << "no wire at (200, 150)";
    pRows[2].SetIntB(status, p, 300); // end x
    EXPECT_EQ(p->GetEndPoint().x, 300);
    EXPECT_EQ(p->GetEndPoint().y, 300);
    std::vector<int32_t> coordinates;
    for (int i = 0; i < 4; ++i)
        coordinates.push_back(pRows[i].GetIntB(p, status));
    EXPECT_EQ(coordinates, (std::vector<int32_t>{200, 150, 300, 300})) << "start x, y, end x, y";
    pRows[4].SetEnum(status, WD_TYPE_ENUM4, p, 12);
    EXPECT_EQ(p->GetColor(), 12);
    EXPECT_EQ(pRows[4].GetEnum(WD_TYPE_ENUM4, p, status), 12);
}

TEST_F(ConnectorTest, TheDocumentRecordKeepsTheLinksByElementId) {
    // (0, 100) is the first vertex of the top wire and (400, 300) the last of the bottom one.
    // Vertices are needed, since reading a document record takes a link only where the wire has a
    // vertex at the end's position.
    CConnector* p = Add(0, 100, 400, 300); // at vertices of the wires
    // The 28 bytes after the base part are 4 for the colour, 16 for two points and 8 for two ids.
    // The start's link id is therefore at 3 + 4 + 16 = 23 and the end's at 27, the offsets patched
    // further down.
    std::vector<BYTE> record = Record(p, false);
    // Base part (kind, count), colour, two points, two link ids.
    ASSERT_EQ(record.size(), 3u + 28u);
    EXPECT_EQ(record[0], WD_KIND_CONNECTOR);

    auto pRead = std::make_unique<CConnector>(&m_page);
    ASSERT_EQ(Load(pRead.get(), record, false).GetCode(), 0u);
    EXPECT_EQ(Record(pRead.get(), false), record);
    EXPECT_EQ(pRead->GetLink(CConnector::kStart), m_pTop);
    EXPECT_EQ(pRead->GetLink(CConnector::kEnd), m_pBottom);
    EXPECT_TRUE(AttachedAt(m_page, pRead.get(), 400, 300));
    // Loading has put this connector on the page's points, although the page does not list it. Its
    // ends are taken off before it is deleted, so that no point node keeps a pointer to it. The
    // other connectors read in this test are treated alike.
    pRead->DetachEnds();

    // A link to a point list without a vertex at the end is not taken.
    std::vector<BYTE> midway = Record(Add(200, 100, 200, 300), false);
    // The connector saved here was linked when it was added, so its record does hold the ids of
    // both wires. They are dropped on reading because x = 200 is no vertex of either.
    auto pMidway = std::make_unique<CConnector>(&m_page);
    ASSERT_EQ(Load(pMidway.get(), midway, false).GetCode(), 0u);
    EXPECT_EQ(pMidway->GetLink(CConnector::kStart), nullptr);
    EXPECT_EQ(pMidway->GetLink(CConnector::kEnd), nullptr);
    pMidway->DetachEnds();

    // Link ids of 0 or of no element of the page leave the ends free.
    std::vector<BYTE> unlinked = record;
    // Bytes 23 to 26 become id 0 for the start. The remaining four give the end the id 0x7f7f7f7f,
    // which no element of this page has.
    std::fill(unlinked.begin() + 23, unlinked.begin() + 27, BYTE(0));
    std::fill(unlinked.begin() + 27, unlinked.end(), BYTE(0x7f));
    auto pFree = std::make_unique<CConnector>(&m_page);
    ASSERT_EQ(Load(pFree.get(), unlinked, false).GetCode(), 0u);
    EXPECT_EQ(pFree->GetLink(CConnector::kStart), nullptr);
    EXPECT_EQ(pFree->GetLink(CConnector::kEnd), nullptr);
    pFree->DetachEnds();

    // A bus with a vertex at the end is taken as a wire is.
    CStatus status;
    // The bus runs from (0, 100) to (0, 500), so its first vertex is at the connector's start.
    // Only the start's id is replaced, and the end must still find the bottom wire.
    auto* pBus = static_cast<CPolylineElement*>(m_page.AddBusLine(status, 0, 100, 0, 500, 48));
    ASSERT_NE(pBus, nullptr);
    const int32_t nBusId = pBus->GetElementId();
    std::vector<BYTE> onBus = record;
    std::memcpy(&onBus[23], &nBusId, 4);
    auto pOnBus = std::make_unique<CConnector>(&m_page);
    ASSERT_EQ(Load(pOnBus.get(), onBus, false).GetCode(), 0u);
    EXPECT_EQ(pOnBus->GetLink(CConnector::kStart), pBus);
    EXPECT_EQ(pOnBus->GetLink(CConnector::kEnd), m_pBottom);
    pOnBus->DetachEnds();

    // Nor do ids of an element that is no point list.
    CModelObject* pInfo = m_page.AddKind65Element(status, nullptr, "info");
    ASSERT_NE(pInfo, nullptr);
    const int32_t nId = wd_elem::GetElementId(pInfo);
    // An id of 0 would repeat the unlinked case above and prove nothing about the element's type.
    ASSERT_NE(nId, 0);
    std::vector<BYTE> other = record;
    for (size_t at : {size_t(23), size_t(27)})
        std::memcpy(&other[at], &nId, 4);
    auto pOther = std::make_unique<CConnector>(&m_page);
    ASSERT_EQ(Load(pOther.get(), other, false).GetCode(), 0u);
    EXPECT_EQ(pOther->GetLink(CConnector::kStart), nullptr);
    EXPECT_EQ(pOther->GetLink(CConnector::kEnd), nullptr);
    pOther->DetachEnds();
}

TEST_F(ConnectorTest, ACutRecordFailsAndLeavesTheConnectorAsItWas) {
    CConnector* p = Add(200, 100, 200, 300);
    CStatus status;
    // The property makes the base part longer, so that some of the cuts fall inside property data
    // as well.
    p->AddUserProperty("Note", "x", status);
    for (bool bSecond : {false, true}) {
        std::vector<BYTE> record = Record(p, bSecond);
        for (size_t n = 0; n < record.size(); ++n) {
            // The connector is read on the other page, where nothing else is at (200, 100). A
            // count of 0 there thus proves that the failed load attached no end, and the
            // comparison with a new connector's record shows that no field was changed.
            CConnector fresh(&m_other);
            std::vector<BYTE> cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_NE(Load(&fresh, cut, bSecond).GetCode(), 0u) << n;
            EXPECT_EQ(Record(&fresh, bSecond), Record(std::make_unique<CConnector>(&m_other).get(), bSecond))
                << n;
            EXPECT_EQ(m_other.CountObjectsAtPoint(200, 100), 0) << n;
        }
    }
}

TEST_F(ConnectorTest, ATransferRecordLinksTheEndsToTheWiresOfTheReceivingPage) {
    CConnector* p = Add(200, 100, 200, 300);
    std::vector<BYTE> record = Record(p, true);
    // A transfer record is 8 bytes shorter than the document record: 31 - 8 = 23. The link ids are
    // left out, as they name elements of the sending page.
    ASSERT_EQ(record.size(), 3u + 20u);
    // This wire goes down from (200, 0) to (200, 200). It passes through the start at (200, 100),
    // though not at a vertex, and stops short of the end at (200, 300), so one end gets linked and
    // the other stays free.
    CPolylineElement* pThere = Wire(m_other, {200, 0}, {200, 200});
    CStatus status;
    // The connector is first added with both ends at (0, 0), so the load also has to take it off
    // that point.
    CConnector* pRead = m_other.AddConnector(status, 0, 0, 0, 0, 48);
    ASSERT_EQ(Load(pRead, record, true).GetCode(), 0u);
    EXPECT_EQ(pRead->GetLink(CConnector::kStart), pThere);
    EXPECT_EQ(pRead->GetLink(CConnector::kEnd), nullptr);
    EXPECT_EQ(pRead->GetColor(), 7);
    EXPECT_TRUE(AttachedAt(m_other, pRead, 200, 300));
    EXPECT_FALSE(AttachedAt(m_other, pRead, 0, 0));
}

TEST_F(ConnectorTest, RevertAndRedoRestoreThePagesConnectors) {
    Add(200, 100, 200, 300);
    CConnector* pMoved = Add(100, 100, 100, 300);
    CConnector* pGone = Add(300, 100, 800, 800);
    std::vector<std::string> before = PageRecords(m_page);
    Begin();
    CStatus status;
    // The capture covers four kinds of change: a moved end, a colour, a removal and an addition.
    // The first connector stays untouched. The removed one is not deleted by the test, since a
    // capture is open.
    pMoved->SetEndPoint(status, 900, 900);
    pMoved->SetColor(status, 3);
    m_page.RemoveConnector(status, pGone);
    Add(50, 100, 50, 300);
    std::vector<std::string> after = PageRecords(m_page);
    ASSERT_NE(after, before);
    // Three calls go back, forward and back again, and ending the session must not alter the state
    // reached. Records are compared, not addresses, so the page is free to restore with other
    // objects.
    Revert();
    EXPECT_EQ(PageRecords(m_page), before);
    Revert();
    EXPECT_EQ(PageRecords(m_page), after);
    Revert();
    EXPECT_EQ(PageRecords(m_page), before);
    CEditSession::End(&m_page, status);
    EXPECT_EQ(PageRecords(m_page), before);
}

TEST_F(ConnectorTest, APageCopyCopiesTheConnectorsAndRebuildsTheConnections) {
    Add(200, 100, 200, 300);
    Wire(m_other, {0, 300}, {400, 300});
    CStatus status(1);
    EXPECT_EQ(m_other.CopyPageFrom(status, &m_page).GetCode(), 0u);
    ASSERT_EQ(m_other.GetList(CDrawingPage::kConnectors).GetSize(), 1);
    auto* pCopy = static_cast<CConnector*>(m_other.GetList(CDrawingPage::kConnectors).GetAt(0));
    EXPECT_EQ(pCopy->GetPage(), &m_other);
    EXPECT_EQ(pCopy->GetStartPoint().y, 100);
    EXPECT_EQ(pCopy->GetColor(), 7);
    EXPECT_TRUE(AttachedAt(m_other, pCopy, 200, 300));
    // Copying a whole page asks for one full rebuild, and it is the only one logged.
    EXPECT_EQ(m_connectivity.m_rebuilds, (std::vector<BOOL>{TRUE}));
}

TEST_F(ConnectorTest, AnIncrementalRebuildIsDoneWithTheDirtyConnections) {
    Begin();
    CStatus status;
    CEditSession::MarkConnections(&m_page, m_items[0].get(), 0);
    ASSERT_FALSE(CEditSession::GetCapture(&m_page).dirtyConnections.IsEmpty());
    EXPECT_EQ(CEditSession::Rebuild(&m_page, status, FALSE).GetCode(), 0u);
    // The installed Rebuild leaves the map alone, so it is CEditSession::Rebuild that empties it
    // once the connectivity has reported success.
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).dirtyConnections.IsEmpty());
    EXPECT_EQ(m_connectivity.m_rebuilds, (std::vector<BOOL>{FALSE}));
    CEditSession::End(&m_page, status);
}

TEST_F(ConnectorTest, WithoutAConnectivityARemovedWireLeavesNoLinkBehind) {
    CConnector* p = Add(0, 100, 400, 300);
    std::vector<BYTE> record = Record(p, false);
    // From here on no DisconnectEnd of the fixture clears links. One connector got its links from
    // the fixture's connectivity and is listed by the page; the other gets them from the record
    // and is not listed.
    CPageConnectivity::Install(&CPageConnectivity::Base());
    auto pRead = std::make_unique<CConnector>(&m_page);
    ASSERT_EQ(Load(pRead.get(), record, false).GetCode(), 0u);
    ASSERT_EQ(pRead->GetLink(CConnector::kStart), m_pTop) << "the record links the ends itself";
    ASSERT_EQ(m_page.RemovePolylineElement(m_pTop).GetCode(), 0u);
    // The listed connector must be free as soon as the wire is removed. The unlisted one is
    // checked only after the wire is deleted, when a link left behind would point to freed memory.
    EXPECT_EQ(p->GetLink(CConnector::kStart), nullptr);
    delete m_pTop;
    EXPECT_EQ(pRead->GetLink(CConnector::kStart), nullptr);
    EXPECT_EQ(pRead->GetLink(CConnector::kEnd), m_pBottom);
    // Saving reads the linked elements' ids, so it shows that the start no longer leads to the
    // deleted wire. The size is unchanged because a free end still takes up its id field.
    EXPECT_EQ(Record(pRead.get(), false).size(), record.size());
    // The other end lets go of its wire the same way.
    ASSERT_EQ(m_page.RemovePolylineElement(m_pBottom).GetCode(), 0u);
    delete m_pBottom;
    EXPECT_EQ(pRead->GetLink(CConnector::kEnd), nullptr);
    EXPECT_EQ(p->GetLink(CConnector::kEnd), nullptr);
    pRead->DetachEnds();
}

TEST_F(ConnectorTest, ACopyFromAContainerCopiesTheConnectorsWithoutARebuild) {
    struct CContainer : wd_test::CTestOwner {
        // Hands out the fixture's page as the container's first page. The container does not own
        // it.
        CDrawingPage* LoadFirstPage(CStatus& status) override {
            status = 0;
            return m_pPage;
        }
        CDrawingPage* m_pPage = nullptr;
    } container;
    container.m_pPage = &m_page;
    Add(200, 100, 200, 300);
    // The only wire on the receiving page passes through the copied end at (200, 300). The start
    // at (200, 100) has nothing under it there.
    CPolylineElement* pThere = Wire(m_other, {100, 300}, {300, 300});
    CStatus status(1);
    EXPECT_EQ(m_other.CopyElementsFromContainer(status, &container).GetCode(), 0u);
    ASSERT_EQ(m_other.GetList(CDrawingPage::kConnectors).GetSize(), 1);
    auto* pCopy = static_cast<CConnector*>(m_other.GetList(CDrawingPage::kConnectors).GetAt(0));
    EXPECT_EQ(pCopy->GetLink(CConnector::kEnd), pThere) << "linked to a wire of the receiving page";
    // Unlike CopyPageFrom, this way of copying must not ask the connectivity for a rebuild, full
    // or incremental.
    EXPECT_TRUE(m_connectivity.m_rebuilds.empty());
}
