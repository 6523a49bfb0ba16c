/*
 * Gives wires and buses the page services they call, answered from a plain test page. Each service
 * turns the opaque page pointer back with From and reads or fills that page's members, so a test
 * can look afterwards at what was noted or marked. SetUp installs the services and the
 * connectivity before a test makes its wires, and TearDown takes them away only once the wires are
 * gone.
 */
#include "page_fixture.h"

#include "elements/wires/point_node.h"

namespace {

CQuadNode& PointIndex(CDrawingPage* p) {
    return CTestPage::From(p)->root;
}
void NoteChange(CDrawingPage* p, CModelObject* pObject, int nPropagate) {
    CTestPage::From(p)->noted.push_back({pObject, nPropagate});
}
void MarkConnections(CDrawingPage* p, CModelObject* pObject, int) {
    CTestPage::From(p)->marked.push_back(pObject);
}
CModelDocument* Document(CDrawingPage* p, CStatus& status) {
    status = 0;
    return &CTestPage::From(p)->document;
}
CGraphicItem* FindConnectionItemById(CDrawingPage* p, int32_t nNumber, CStatus& status) {
    for (auto& pItem : CTestPage::From(p)->items) {
        if (pItem->GetNumber() == nNumber) {
            status = 0;
            return pItem.get();
        }
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

} // namespace

// Three places must agree on a link: the node at the point, the wire's pin list and the map that
// GetPinWireLink reads.
void CTestConnectivity::LinkPin(CTestElement* pPin, CPolylineElement* pWire, int32_t x, int32_t y) {
    AttachAtPoint(PointIndex(pWire->GetPage()), x, y, pPin, false);
    pWire->GetPins().Add(pPin);
    m_links[pPin] = pWire;
}

void PageTest::SetUp() {
    wd_page::InstallServices({PointIndex, NoteChange, MarkConnections, Document, FindConnectionItemById});
    CPageConnectivity::Install(&connectivity);
}

void PageTest::TearDown() {
    // Destroyed first, while the services and the connectivity their destructors may call are
    // still installed.
    wires.clear();
    CPageConnectivity::Install(nullptr);
    wd_page::RestoreServices();
}

void PageTest::ExpectOnNodes(const CPolylineElement* p) const {
    for (int i = 0; i < p->GetPointCount(); ++i) {
        const CPointNode* pNode = p->GetPointNode(i);
        EXPECT_EQ(page.root.FindPoint(pNode->GetX(), pNode->GetY()), pNode) << "vertex " << i;
        int n = 0;
        for (int k = 0; k < pNode->GetCount(); ++k)
            n += pNode->GetAt(k) == static_cast<const CModelObject*>(p);
        // A wire may visit a node more than once: with vertices A, B, C, A, node A must list it
        // twice.
        int vertices = 0;
        for (int k = 0; k < p->GetPointCount(); ++k)
            vertices += p->GetPointNode(k) == pNode;
        EXPECT_EQ(n, vertices) << "vertex " << i;
    }
}
