// The design tools on a real sheet document of a generated design: wires and buses between pins,
// connectors, the design graphics stored as elements with their blocks, net labels that only land
// on a connection, the move that carries the wire ends attached to a part, and the feedback of
// each drawn twice leaving the pixels.
#include "app/palette_doc_template.h"
#include "connect/page_nets.h"
#include "connect/rebuild.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/properties/property_item.h"
#include "dialogs/placement_ref.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/palette_bar.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/blocks/block_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/connector.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "graphics/objects/group.h"
#include "graphics/objects/line.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_record.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/connector_shape.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/pin_position.h"
#include "graphics/shapes/point_list_shape.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/generator/design_generator.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/views/connectable_parts.h"
#include "tests/views/repaint_recorder.h"
#include "views/tools/connection_tools.h"
#include "views/tools/design_move_tools.h"
#include "views/tools/design_tools.h"
#include "views/tools/instance_tool.h"
#include "views/tools/pin_tool.h"
#include "views/tools/placement_tools.h"
#include "views/tools/selection_tools.h"
#include "views/tools/tool_context.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class CSheetToolView : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { m_hints.push_back(lHint); }
    std::vector<LPARAM> m_hints;
};

// A sheet document that counts the times it is told to show the selection counts.
class CCountingSheetDoc : public CSheetDoc {
public:
    void OnSelectionCounts(int nSelected, int nObjects) override {
        ++m_nCountNotices;
        CSheetDoc::OnSelectionCounts(nSelected, nObjects);
    }
    int m_nCountNotices = 0;
};

class SheetTools : public GraphicsTest {
protected:
    static wd_gen::CDesignShape SmallShape() {
        wd_gen::CDesignShape shape;
        shape.nDivisor = 50;
        return shape;
    }
    SheetTools() {
        m_pDoc = std::make_unique<CCountingSheetDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pDoc->SetGdiCache(m_pCache.get());
        m_pView = new CSheetToolView;
        m_pDoc->AddView(m_pView);
        CShapeRef ref(&Page(), nullptr, nullptr);
        EXPECT_TRUE(m_pDoc->OnOpenRequest(CDocOpenRequest(&ref)));
        wd_connect::RebuildPage(&Page(), TRUE);
    }
    ~SheetTools() override {
        m_pDoc->RemoveView(m_pView);
        delete m_pView;
        m_pDoc->OnCloseDocument();
        m_pDoc.reset();
        m_design.reset();
    }
    CDrawingPage& Page() { return m_design->Page(); }
    int Count(CDrawingPage::EList list) { return Page().GetList(list).GetSize(); }
    CModelObject* Last(CDrawingPage::EList list) {
        const CShortPtrArray& items = Page().GetList(list);
        return items.GetSize() > 0 ? static_cast<CModelObject*>(items.GetAt(items.GetSize() - 1)) : nullptr;
    }
    // A part of its own far from the generated rows, and the connection point of its pin.
    CKind13Element* FreePart(int32_t x, int32_t y) {
        CKind13Element* pPart = m_parts.Place(x, y);
        Rebuild();
        return pPart;
    }
    // The page's connectivity and the sheet's shapes built anew (what opening the sheet does).
    void Rebuild() {
        wd_connect::RebuildPage(&Page(), TRUE);
        m_pDoc->RefreshAll();
    }
    static CPoint PinEnd(CKind13Element* pPart, int nPin) {
        return wd::test::ConnectableParts::PinEnd(pPart, nPin);
    }
    // A wire drawn with the wire tool from one point to the other, the sheet built anew; null when
    // the tool refused the second point.
    CPolylineElement* DrawWire(CPoint from, CPoint to) {
        CWireTool wire(from, m_pView);
        if (!wire.PressWhileTracking(to))
            return nullptr;
        wire.CreateResult(1);
        Rebuild();
        return static_cast<CPolylineElement*>(Last(CDrawingPage::kPolylines));
    }
    // Whether the tool's feedback, dragged to the point and drawn at 10 %, shows anything within
    // a pixel of the point of the page at.
    bool FeedbackShowsNear(CEditToolA& tool, CPoint to, CPoint at) {
        tool.m_bTracking = TRUE;
        tool.Track(to);
        MemoryCanvas canvas(300, 250);
        tool.DrawFeedback(&canvas.m_dc, m_pCache.get(), 10, nullptr);
        bool bShown = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                bShown |= canvas.m_dc.GetPixel(at.x / 10 + dx, at.y / 10 + dy) != RGB(255, 255, 255);
        return bShown;
    }

    std::unique_ptr<wd_gen::CGeneratedDesign> m_design =
        std::make_unique<wd_gen::CGeneratedDesign>(SmallShape());
    wd::test::ConnectableParts m_parts{*m_design};
    std::unique_ptr<CCountingSheetDoc> m_pDoc;
    CSheetToolView* m_pView = nullptr;
};

TEST_F(SheetTools, AWireBetweenTwoPinEndsEndsOnTheSecondAndIsStoredAsKindTwenty) {
    CKind13Element* pLeft = FreePart(2000, 2000);
    CKind13Element* pRight = FreePart(2600, 2000);
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    const CPoint a = PinEnd(pLeft, 1);
    const CPoint b = PinEnd(pRight, 0);
    const int nWires = Count(CDrawingPage::kPolylines);
    ASSERT_NE(CPageNets(&Page()).FindPointNode(b.x, b.y), nullptr) << "a pin end is a point node";

    CWireTool tool(a, m_pView);
    EXPECT_EQ(tool.m_nColor, 48);
    const CPoint corner(a.x + 100, a.y - 300); // empty space: a corner, the wire goes on
    EXPECT_FALSE(tool.PressWhileTracking(corner));
    EXPECT_TRUE(tool.PressWhileTracking(b));
    EXPECT_EQ(tool.CreateResult(1), nullptr);
    ASSERT_EQ(Count(CDrawingPage::kPolylines), nWires + 1);
    auto* pWire = static_cast<CPolylineElement*>(Last(CDrawingPage::kPolylines));
    CStatus status;
    EXPECT_EQ(pWire->GetKind(status), 20);
    ASSERT_EQ(pWire->GetPointCount(), 3);
    EXPECT_EQ(CPoint(pWire->GetPoint(0)), a);
    EXPECT_EQ(CPoint(pWire->GetPoint(1)), corner);
    EXPECT_EQ(CPoint(pWire->GetPoint(2)), b);
}

TEST_F(SheetTools, AWireOrBusOfOneVertexCreatesNothing) {
    const int nWires = Count(CDrawingPage::kPolylines);
    const int nBuses = Count(CDrawingPage::kPolylines);
    CWireTool wire(CPoint(3000, 3000), m_pView);
    EXPECT_TRUE(wire.DoubleClick(CPoint(3000, 3000)));
    EXPECT_EQ(wire.CreateResult(1), nullptr);
    CBusTool bus(CPoint(3000, 3000), m_pView);
    bus.m_nState = kToolStateCancelled; // Escape
    EXPECT_FALSE(bus.HasResult());
    EXPECT_EQ(bus.CreateResult(1), nullptr);
    EXPECT_EQ(Count(CDrawingPage::kPolylines), nWires);
    EXPECT_EQ(Count(CDrawingPage::kPolylines), nBuses);
}

TEST_F(SheetTools, AConnectorGoesFromItsFarEndToTheCurrentPointAndTurnsByQuarters) {
    const CPoint p(3000, 3000);
    CConnectorTool tool(p, CConnectorTool::DefaultEnd(p, 0), m_pView);
    EXPECT_EQ(tool.m_pPreview->m_ptEnd, CPoint(2990, 3010));
    tool.SetConstrained(FALSE);
    EXPECT_EQ(tool.m_pPreview->m_nWidth, 2);
    tool.SetConstrained(TRUE);
    EXPECT_EQ(tool.m_pPreview->m_nWidth, 0);
    const int nStart = ToolPlacementAngle(m_pView);
    for (int i = 0; i < 4; ++i) {
        const int nOldY = tool.m_pPreview->m_ptEnd.y;
        tool.Rotate();
        EXPECT_NE(tool.m_pPreview->m_ptEnd.y, nOldY);
        EXPECT_EQ(tool.m_pPreview->m_ptEnd.x, p.x - 10);
    }
    EXPECT_EQ(ToolPlacementAngle(m_pView), nStart);
    const int nConnectors = Count(CDrawingPage::kConnectors);
    tool.Track(CPoint(3050, 3100));
    EXPECT_TRUE(tool.Release(CPoint(3050, 3100)));
    // The preview's far end, carried along with the point it was started at.
    const CPoint current = tool.m_ptCurrent;
    const CPoint far = current + (tool.m_pPreview->m_ptEnd - tool.m_pPreview->m_ptStart);
    ASSERT_NE(far, current);
    EXPECT_EQ(tool.CreateResult(1), nullptr);
    ASSERT_EQ(Count(CDrawingPage::kConnectors), nConnectors + 1);
    auto* pConnector = dynamic_cast<CConnector*>(Last(CDrawingPage::kConnectors));
    ASSERT_NE(pConnector, nullptr);
    EXPECT_EQ(CPoint(pConnector->GetStartPoint()), far);
    EXPECT_EQ(CPoint(pConnector->GetEndPoint()), current);
}

TEST_F(SheetTools, ConnectorsAndMarkersTakeSnappedPoints) {
    const CPoint p(3000, 3000);
    CConnectorTool connector(p, CConnectorTool::DefaultEnd(p, 0), m_pView);
    CMarkerTool marker(p);
    EXPECT_TRUE(connector.SnapsToGrid());
    EXPECT_TRUE(marker.SnapsToGrid());
}

// A dragged ellipse is stored as an ellipse block; an arc released before its radius was taken,
// and a rectangle tool of another figure's id, store nothing.
TEST_F(SheetTools, AnEllipseIsStoredAndAnArcWithoutItsRadiusIsNot) {
    const int nBlocks = Count(CDrawingPage::kBlockElements);
    CDesignRectTool ellipse(kTypeEllipse, CPoint(3100, 3050), 40, 0, 0, BS_NULL, 0, m_pView);
    ellipse.Track(CPoint(3000, 3000));
    EXPECT_EQ(ellipse.CreateResult(1), nullptr);
    ASSERT_EQ(Count(CDrawingPage::kBlockElements), nBlocks + 1);
    CStatus status;
    EXPECT_EQ(Last(CDrawingPage::kBlockElements)->GetKind(status), 58);

    CDesignRectTool other(kTypeLine, CPoint(3100, 3050), 40, 0, 0, BS_NULL, 0, m_pView);
    other.Track(CPoint(3000, 3000));
    EXPECT_EQ(other.CreateResult(1), nullptr);
    CDesignArcTool arc(kTypeArc, CPoint(3000, 3000), 40, 0, 0, 10, m_pView);
    arc.Track(CPoint(3100, 3000));
    EXPECT_EQ(arc.CreateResult(1), nullptr);
    EXPECT_EQ(Count(CDrawingPage::kBlockElements), nBlocks + 1);
}

// An arc with its radius is stored on the sheet as an arc block; asked with a flag of 0, the tool
// hands the shape back for the document to add and stores nothing.
TEST_F(SheetTools, AnArcWithItsRadiusIsStoredOrHandedBackAsAShape) {
    const int nBlocks = Count(CDrawingPage::kBlockElements);
    CDesignArcTool arc(kTypeArc, CPoint(3000, 3000), 40, 0, 0, 10, m_pView);
    arc.Track(CPoint(3050, 3020));
    arc.PressWhileTracking(CPoint(3100, 3000));
    arc.Track(CPoint(3000, 2900));
    std::unique_ptr<CDrawObj> pShape(arc.CreateResult(0));
    EXPECT_NE(dynamic_cast<CArcShape*>(pShape.get()), nullptr);
    EXPECT_EQ(Count(CDrawingPage::kBlockElements), nBlocks);
    EXPECT_EQ(arc.CreateResult(1), nullptr);
    ASSERT_EQ(Count(CDrawingPage::kBlockElements), nBlocks + 1);
}

TEST_F(SheetTools, DesignGraphicsAreStoredWithTheirBlocksAndColoursAtMost48) {
    CDesignRectTool rect(kTypeRect, CPoint(3100, 3050), 60, 2, 1, BS_SOLID, 3, m_pView);
    rect.Track(CPoint(3000, 3000));
    ASSERT_TRUE(rect.Release(CPoint(3000, 3000)));
    const int nBlocks = Count(CDrawingPage::kBlockElements);
    EXPECT_EQ(rect.CreateResult(1), nullptr);
    ASSERT_EQ(Count(CDrawingPage::kBlockElements), nBlocks + 1);
    auto* pElement = dynamic_cast<CBlockElement*>(Last(CDrawingPage::kBlockElements));
    ASSERT_NE(pElement, nullptr);
    CStatus status;
    EXPECT_EQ(pElement->GetKind(status), 55);
    EXPECT_EQ(pElement->GetDisplayByte(), 48);
    auto* pBlock = static_cast<CGraphicElement*>(pElement->GetBlock());
    ASSERT_NE(pBlock, nullptr);
    const int32_t expected[] = {3000, 3000, 3100, 3050, 1, 2, BS_SOLID, 3};
    ASSERT_EQ(pBlock->GetValueCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pBlock->GetValue(i), expected[i]) << i;

    // A closed polyline keeps its closing vertex.
    CDesignPolylineTool poly(kTypePolyline, CPoint(0, 0), 9, 0, 0, BS_NULL, 0, m_pView);
    poly.PressWhileTracking(CPoint(40, 0));
    poly.PressWhileTracking(CPoint(40, 30));
    EXPECT_TRUE(poly.PressWhileTracking(CPoint(0, 0)));
    EXPECT_EQ(poly.CreateResult(1), nullptr);
    auto* pPolygon = dynamic_cast<CBlockElement*>(Last(CDrawingPage::kBlockElements));
    ASSERT_NE(pPolygon, nullptr);
    EXPECT_EQ(pPolygon->GetKind(status), 59);
    EXPECT_EQ(pPolygon->GetDisplayByte(), 9);
    EXPECT_EQ(static_cast<CGraphicElement*>(pPolygon->GetBlock())->GetPointCount(), 4);

    // Without the database the plain shape is answered.
    CDesignLineTool line(kTypeLine, CPoint(0, 0), 40, 0, 0, m_pView);
    line.Track(CPoint(10, 0));
    std::unique_ptr<CDrawObj> pShape(line.CreateResult(0));
    EXPECT_NE(pShape, nullptr);
}

TEST_F(SheetTools, ANetLabelReleasedOverEmptySpaceGoesOnAndOnAWireIsAdded) {
    LOGFONT font{};
    font.lfHeight = -23;
    std::strcpy(font.lfFaceName, "DejaVu Serif");
    CDesignTextTool tool(kNetLabelCommand, CPoint(3000, 3000), 40, "N1", font, 0, "", m_pView);
    EXPECT_TRUE(tool.m_bSnap);
    EXPECT_FALSE(tool.Release(CPoint(3000, 3000)));
    CPolylineElement* pWire = m_design->m_wires.front();
    const CPoint a(pWire->GetPoint(0));
    const CPoint b(pWire->GetPoint(1));
    const CPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    EXPECT_TRUE(tool.Release(middle));
    m_pView->m_hints.clear();
    const int nNotices = m_pDoc->m_nCountNotices;
    std::unique_ptr<CDrawObj> pLabel(tool.CreateResult(1));
    ASSERT_NE(pLabel, nullptr);
    CStatus status;
    EXPECT_EQ(pWire->GetConnectionName(status), CString("N1"));
    // The wire is repainted with its label; the selection, unchanged, is not announced again.
    EXPECT_EQ(std::count(m_pView->m_hints.begin(), m_pView->m_hints.end(), LPARAM{kHintRepaintRect}), 1);
    EXPECT_EQ(m_pDoc->m_nCountNotices, nNotices);
    // Without a text style the label shows in the tool's own font.
    const LOGFONT shown = static_cast<CDrawText*>(pLabel.get())->GetLogFont();
    EXPECT_EQ(shown.lfHeight, -23);
    EXPECT_EQ(CString(shown.lfFaceName), CString("DejaVu Serif"));
    // The label shape is the document's now (added as the wire shape's decoration too).
    if (auto* pShape = dynamic_cast<CPointListShape*>(m_pDoc->FindElementShape(pWire)))
        pShape->RemoveDecoration(pLabel.get());
}

TEST_F(SheetTools, MovingAPartCarriesTheWireEndsAttachedToItsPins) {
    CKind13Element* pLeft = FreePart(2000, 2000);
    CKind13Element* pRight = FreePart(2600, 2000);
    const CPoint a = PinEnd(pLeft, 1);
    const CPoint b = PinEnd(pRight, 0);
    CPolylineElement* pWire = DrawWire(a, b);
    ASSERT_NE(pWire, nullptr);
    CDrawObj* pPartShape = m_pDoc->FindElementShape(pRight);
    ASSERT_NE(pPartShape, nullptr);
    ASSERT_NE(pRight->GetPin(0)->GetLink(), nullptr) << "the new wire is attached to the pin";

    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    m_pDoc->Select(pPartShape, 2, FALSE, FALSE, TRUE);
    CDesignMoveTool tool(&m_pDoc->GetSelectionSet(), CPoint(2650, 2050), 10);
    ASSERT_EQ(tool.m_linkDrags.size(), 1u);
    EXPECT_EQ(tool.m_linkDrags.front().pLink, m_pDoc->FindPointListShape(pWire));
    // The feedback stretches the wire from its far end, which stays where it is, to the pin.
    EXPECT_TRUE(FeedbackShowsNear(tool, CPoint(2700, 2150), a));
    EXPECT_TRUE(tool.CreateResult(m_pDoc.get()));
    EXPECT_EQ(PinEnd(pRight, 0), b + CPoint(50, 100));
    EXPECT_EQ(CPoint(pWire->GetPoint(pWire->GetPointCount() - 1)), b + CPoint(50, 100));
    EXPECT_EQ(CPoint(pWire->GetPoint(0)), a);
}

// A wire selected together with the part it ends on moves whole, once: the part's pin does not
// drag its end a second time.
TEST_F(SheetTools, AWireSelectedWithItsPartMovesOnceWithIt) {
    CKind13Element* pLeft = FreePart(2000, 2000);
    CKind13Element* pRight = FreePart(2600, 2000);
    const CPoint a = PinEnd(pLeft, 1);
    const CPoint b = PinEnd(pRight, 0);
    CPolylineElement* pWire = DrawWire(a, b);
    ASSERT_NE(pWire, nullptr);
    CDrawObj* pPartShape = m_pDoc->FindElementShape(pRight);
    CDrawObj* pWireShape = m_pDoc->FindPointListShape(pWire);
    ASSERT_NE(pPartShape, nullptr);
    ASSERT_NE(pWireShape, nullptr);
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    m_pDoc->Select(pWireShape, 2, FALSE, FALSE, TRUE);
    m_pDoc->Select(pPartShape, 2, FALSE, FALSE, TRUE);
    CDesignMoveTool tool(&m_pDoc->GetSelectionSet(), CPoint(2650, 2050), 10);
    ASSERT_EQ(tool.m_linkDrags.size(), 1u);
    EXPECT_EQ(tool.m_linkDrags.front().pLink, pWireShape);
    tool.m_bTracking = TRUE;
    tool.Track(CPoint(2700, 2150));
    EXPECT_TRUE(tool.CreateResult(m_pDoc.get()));
    EXPECT_EQ(CPoint(pWire->GetPoint(0)), a + CPoint(50, 100));
    EXPECT_EQ(CPoint(pWire->GetPoint(pWire->GetPointCount() - 1)), b + CPoint(50, 100));
}

// A part's handle drag shows the wire at each of its pins stretched, also at a pin of no length
// (ending on the body's edge); the part's move carries no wire at such a pin.
TEST_F(SheetTools, APartsHandleDragStretchesTheWiresAtPinsOfNoLength) {
    wd::test::ConnectableParts stubs(*m_design, 0);
    CKind13Element* pLeft = FreePart(2000, 2000);
    CKind13Element* pRight = stubs.Place(2600, 2000);
    Rebuild();
    const CPoint a = PinEnd(pLeft, 1);
    const CPoint b = PinEnd(pRight, 0);
    ASSERT_EQ(b, CPoint(2600, 2010)) << "the pin ends on the body";
    ASSERT_NE(DrawWire(a, b), nullptr);
    CDrawObj* pPartShape = m_pDoc->FindElementShape(pRight);
    ASSERT_NE(pPartShape, nullptr);
    ASSERT_NE(pRight->GetPin(0)->GetLink(), nullptr);
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    m_pDoc->Select(pPartShape, 2, FALSE, FALSE, TRUE);
    CDesignHandleTool tool(&m_pDoc->GetSelectionSet(), CPoint(2650, 2050));
    EXPECT_TRUE(FeedbackShowsNear(tool, CPoint(2700, 2150), a));
    CDesignMoveTool move(&m_pDoc->GetSelectionSet(), CPoint(2650, 2050), 10);
    EXPECT_TRUE(move.m_linkDrags.empty());
    // Of a selection without parts the handle drag shows nothing.
    CDrawObj* pWireShape =
        m_pDoc->FindPointListShape(static_cast<CPolylineElement*>(Last(CDrawingPage::kPolylines)));
    ASSERT_NE(pWireShape, nullptr);
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    m_pDoc->Select(pWireShape, 2, FALSE, FALSE, TRUE);
    CDesignHandleTool wireOnly(&m_pDoc->GetSelectionSet(), CPoint(2650, 2050));
    EXPECT_FALSE(FeedbackShowsNear(wireOnly, CPoint(2700, 2150), a + CPoint(50, 100)));
    EXPECT_FALSE(FeedbackShowsNear(wireOnly, CPoint(2700, 2150), b + CPoint(50, 100)));
}

// A part's handle drag shows the part itself while no wire ends on it, and only its outline with
// the wire it carries.
TEST_F(SheetTools, APartsHandleDragShowsThePartWithoutWiresAndItsOutlineWithOne) {
    CKind13Element* pLeft = FreePart(2000, 2000);
    CKind13Element* pRight = FreePart(2600, 2000);
    const CPoint offset(50, 100);
    for (const bool bWired : {false, true}) {
        SCOPED_TRACE(bWired ? "one wire" : "no wire");
        if (bWired) {
            ASSERT_NE(DrawWire(PinEnd(pLeft, 1), PinEnd(pRight, 0)), nullptr);
        }
        auto* pPartShape = dynamic_cast<CBoxGroupShape*>(m_pDoc->FindElementShape(pRight));
        ASSERT_NE(pPartShape, nullptr);
        // A body to draw: a diagonal, whose outline is a rectangle.
        CDrawGroup* pBody = pPartShape->GetGraphicsGroup();
        ASSERT_NE(pBody, nullptr);
        pBody->AddChild(new CDrawLine(CPoint(2600, 2000), CPoint(2640, 2020), 40, 0, 0));
        pBody->RecalcRect();
        m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
        m_pDoc->Select(pPartShape, 2, FALSE, FALSE, TRUE);
        CDesignHandleTool tool(&m_pDoc->GetSelectionSet(), CPoint(2650, 2050));
        tool.m_bTracking = TRUE;
        tool.Track(CPoint(2650, 2050) + offset);
        MemoryCanvas shown(300, 250), expected(300, 250);
        tool.DrawFeedback(&shown.m_dc, m_pCache.get(), 10, nullptr);
        std::vector<CLinkDragRecord> ends;
        CollectPinLinks(pPartShape, m_pDoc.get(), TRUE, ends);
        ASSERT_EQ(ends.size(), bWired ? 1u : 0u);
        for (const CLinkDragRecord& end : ends)
            end.pLink->DrawResizeFeedback(&expected.m_dc, m_pCache.get(), 10, end.nHandle, offset, nullptr,
                                          0);
        if (bWired)
            pPartShape->DrawMoveFeedback(&expected.m_dc, m_pCache.get(), 10, &offset);
        else
            pPartShape->DrawXor(&expected.m_dc, m_pCache.get(), 10, &offset);
        EXPECT_EQ(shown.Pixels(), expected.Pixels());
    }
}

// A wire selected whole moves with the selection and its points are written to the page.
TEST_F(SheetTools, AWholeWireMovedWithTheSelectionIsWrittenBack) {
    ASSERT_FALSE(m_design->m_wires.empty());
    CPolylineElement* pWire = m_design->m_wires.front();
    CDrawObj* pShape = m_pDoc->FindPointListShape(pWire);
    ASSERT_NE(pShape, nullptr);
    const CPoint first(pWire->GetPoint(0));
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    m_pDoc->Select(pShape, 2, FALSE, FALSE, TRUE);
    struct CRepaintCountingView : CView {
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, LPARAM lHint, CObject*) override { m_nRepaints += lHint == kHintRepaintRect; }
        int m_nRepaints = 0;
    } view;
    m_pDoc->AddView(&view);
    // Released where it began, the move repaints and writes nothing.
    CDesignMoveTool still(&m_pDoc->GetSelectionSet(), first, 10);
    still.m_bTracking = TRUE;
    still.Track(first);
    EXPECT_TRUE(still.CreateResult(m_pDoc.get()));
    EXPECT_EQ(view.m_nRepaints, 0);
    EXPECT_EQ(CPoint(pWire->GetPoint(0)), first);
    CDesignMoveTool tool(&m_pDoc->GetSelectionSet(), first, 10);
    ASSERT_EQ(tool.m_linkDrags.size(), 1u);
    tool.m_bTracking = TRUE;
    tool.Track(first + CPoint(30, 20));
    // The views repaint the wire where it was and where it goes.
    EXPECT_TRUE(tool.CreateResult(m_pDoc.get()));
    m_pDoc->RemoveView(&view);
    EXPECT_EQ(CPoint(pWire->GetPoint(0)), first + CPoint(30, 20));
    EXPECT_GE(view.m_nRepaints, 2);
}

} // namespace

namespace {

// A drawing document that keeps the tool colours it is given.
class CColorKeepingDoc : public CDrawingDoc {
public:
    int GetToolColor(int nTool) const override { return nTool == kNetLabelCommand ? m_nLabelColor : 40; }
    void SetToolColor(int nTool, int nValue) override {
        if (nTool == kNetLabelCommand)
            m_nLabelColor = nValue;
    }
    int m_nLabelColor = 7;
};

TEST_F(SheetTools, ALabelColourOfThePaletteIsStoredAndOneItDoesNotHoldKeepsTheOldSetting) {
    CColorKeepingDoc doc;
    doc.SetGdiCache(m_pCache.get());
    StoreLabelColor(&doc, m_pCache->GetColor(12));
    EXPECT_EQ(doc.m_nLabelColor, 12);
    StoreLabelColor(&doc, m_pCache->GetColor(0)); // the palette's first entry
    EXPECT_EQ(doc.m_nLabelColor, 0);
    doc.m_nLabelColor = 12;
    StoreLabelColor(&doc, RGB(1, 2, 3)); // no palette entry
    EXPECT_EQ(doc.m_nLabelColor, 12);
}

TEST_F(SheetTools, EveryDesignToolsFeedbackDrawnTwiceLeavesThePixels) {
    CKind13Element* pLeft = FreePart(200, 200);
    CKind13Element* pRight = FreePart(400, 200);
    CWireTool link(PinEnd(pLeft, 1), m_pView);
    ASSERT_TRUE(link.PressWhileTracking(PinEnd(pRight, 0)));
    link.CreateResult(1);
    Rebuild();
    CDrawObj* pPartShape = m_pDoc->FindElementShape(pRight);
    ASSERT_NE(pPartShape, nullptr);
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    m_pDoc->Select(pPartShape, 2, FALSE, FALSE, TRUE);

    MemoryCanvas canvas(600, 320);
    canvas.m_dc.PatBlt(250, 0, 60, 320, BLACKNESS);
    const std::vector<COLORREF> before = canvas.Pixels();
    const CPoint p(300, 150);
    std::vector<std::unique_ptr<CEditToolA>> tools;
    {
        auto pWire = std::make_unique<CWireTool>(CPoint(100, 100), m_pView);
        pWire->PressWhileTracking(CPoint(200, 100));
        tools.push_back(std::move(pWire));
    }
    tools.push_back(std::make_unique<CBusTool>(CPoint(100, 100), m_pView));
    tools.push_back(std::make_unique<CConnectorTool>(p, CConnectorTool::DefaultEnd(p, 0), m_pView));
    tools.push_back(std::make_unique<CMarkerTool>(p));
    tools.push_back(std::make_unique<CPinMarkTool>(p, &Page(), m_pView));
    tools.push_back(std::make_unique<CDesignMoveTool>(&m_pDoc->GetSelectionSet(), CPoint(420, 210), 10));
    tools.push_back(std::make_unique<CDesignMoveTool>(&m_pDoc->GetSelectionSet(), CPoint(420, 210), 0));
    tools.push_back(std::make_unique<CDesignHandleTool>(&m_pDoc->GetSelectionSet(), CPoint(420, 210)));
    for (auto& pTool : tools) {
        SCOPED_TRACE(pTool->GetRuntimeClass()->m_lpszClassName);
        pTool->m_bTracking = TRUE;
        pTool->Track(CPoint(460, 260));
        pTool->DrawFeedback(&canvas.m_dc, m_pCache.get(), 100, nullptr);
        pTool->DrawExtra(&canvas.m_dc, m_pCache.get(), 100);
        EXPECT_NE(canvas.Pixels(), before);
        pTool->DrawFeedback(&canvas.m_dc, m_pCache.get(), 100, nullptr);
        pTool->DrawExtra(&canvas.m_dc, m_pCache.get(), 100);
        EXPECT_EQ(canvas.Pixels(), before);
    }
}

} // namespace

namespace {

TEST_F(SheetTools, GridOffsetsFloorAlsoForNegativesWithAStepOfAtLeastOne) {
    struct Case {
        int nOffset, nBase, nStep, nExpected;
    };
    const Case cases[] = {
        {25, 0, 10, 20},  {-25, 0, 10, -30}, {7, 13, 10, 7}, {-7, 3, 10, -13},
        {-1, 0, 10, -10}, {5, 3, 0, 5},      {5, 3, -4, 5},  {0, -20, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nOffset << " " << c.nBase << " " << c.nStep);
        const int d = GridOffset(c.nOffset, c.nBase, c.nStep);
        EXPECT_EQ(d, c.nExpected);
        const int g = std::max(c.nStep, 1);
        EXPECT_EQ(((c.nBase + d) % g + g) % g, 0);
        EXPECT_LE(d, c.nOffset);
    }
}

TEST_F(SheetTools, ASymbolIsPlacedFromItsScratchPageCentredOnTheGridAndTheScratchPageGoesWithTheTool) {
    CStatus status;
    auto* pDrawing = static_cast<CDrawing*>(m_design->Document().CreateTitledDrawing(status, "NOTE"));
    ASSERT_NE(pDrawing, nullptr);
    pDrawing->SetBounds(status, 0, 0, 30, 20);
    const int nBefore = Count(CDrawingPage::kKind78List);
    {
        CSymbolPlacementTool tool(kNoteSymbolCommand, CPoint(503, 498), pDrawing, &Page(), "NOTE", m_pView);
        EXPECT_TRUE(tool.m_bSnap) << "symbols take snapped points";
        ASSERT_NE(tool.m_pScratch, nullptr);
        ASSERT_NE(tool.m_pPreview, nullptr);
        EXPECT_EQ(Count(CDrawingPage::kKind78List), nBefore); // the preview's element is not on the sheet
        EXPECT_EQ(tool.m_pScratch->GetList(CDrawingPage::kKind78List).GetSize(), 1);
        // The scratch element goes where its preview goes: to the press point on the grid.
        EXPECT_EQ(CRect(static_cast<CTableElement*>(tool.m_pElement)->GetBounds(status)),
                  CRect(500, 500, 530, 520));
        tool.Track(CPoint(557, 541));
        ASSERT_TRUE(tool.Release(CPoint(557, 541)));
        EXPECT_EQ(tool.CreateResult(1), nullptr);
    }
    ASSERT_EQ(Count(CDrawingPage::kKind78List), nBefore + 1);
    auto* pPlaced = dynamic_cast<CTableElement*>(Last(CDrawingPage::kKind78List));
    ASSERT_NE(pPlaced, nullptr);
    const RECT r = pPlaced->GetBounds(status);
    const int g = ToolGridStep(m_pView);
    if (r.left != r.right || r.top != r.bottom) {
        EXPECT_EQ(((r.left % g) + g) % g, 0);
        EXPECT_EQ(((r.top % g) + g) % g, 0);
    }
}

TEST_F(SheetTools, TurningAndMirroringThePlacementFollowTheQuarterRules) {
    CStatus status;
    auto* pDrawing = static_cast<CDrawing*>(m_design->Document().CreateTitledDrawing(status, "NOTE2"));
    CSymbolPlacementTool tool(kNoteSymbolCommand, CPoint(500, 500), pDrawing, &Page(), "NOTE2", m_pView);
    int& rAngle = ToolPlacementAngle(m_pView);
    BOOL& rMirror = ToolPlacementMirror(m_pView);
    rAngle = 0;
    rMirror = FALSE;
    for (int i = 0; i < 4; ++i)
        tool.Rotate();
    EXPECT_EQ(rAngle, 0);
    struct Case {
        int nAngle;
        BOOL bHorizontal;
        int nExpected;
    };
    const Case cases[] = {{90, TRUE, 270}, {270, TRUE, 90}, {0, TRUE, 0}, {0, FALSE, 180}, {90, FALSE, 90}};
    for (const Case& c : cases) {
        rAngle = c.nAngle;
        rMirror = FALSE;
        tool.Mirror(c.bHorizontal, !c.bHorizontal);
        EXPECT_EQ(rAngle, c.nExpected) << c.nAngle << " " << c.bHorizontal;
        EXPECT_TRUE(rMirror);
    }
    rAngle = 0;
    rMirror = FALSE;
}

// A turn and a mirror given to the tool's preview reach the symbol it places; a turn or a mirror
// set on the palette or given to the preview lays the symbol's title out again.
TEST_F(SheetTools, APlacedSymbolIsTurnedAndMirroredAsItsPreviewWas) {
    CStatus status;
    auto* pDrawing = static_cast<CDrawing*>(m_design->Document().CreateTitledDrawing(status, "NOTE3"));
    ASSERT_NE(pDrawing, nullptr);
    pDrawing->SetBounds(status, 0, 0, 30, 20);
    CString title;
    title.LoadString(3448);
    const LOGFONT font{};
    ASSERT_NE(pDrawing->AddLabel(status, title, 2, -12, 0, font, 48), nullptr);
    const RECT outline{0, 0, 30, 20};
    pDrawing->AddElement43(status, outline, 0, 0, 1, 0);
    int& rAngle = ToolPlacementAngle(m_pView);
    BOOL& rMirror = ToolPlacementMirror(m_pView);
    rAngle = 0;
    rMirror = FALSE;
    {
        CSymbolPlacementTool tool(kNoteSymbolCommand, CPoint(503, 498), pDrawing, &Page(), "NOTE3", m_pView);
        ASSERT_NE(tool.m_pPreview, nullptr);
        tool.Rotate();
        tool.Mirror(TRUE, FALSE);
        tool.Track(CPoint(557, 541));
        ASSERT_TRUE(tool.Release(CPoint(557, 541)));
        tool.CreateResult(1);
    }
    rAngle = 0;
    rMirror = FALSE;
    auto* pPlaced = dynamic_cast<CTableElement*>(Last(CDrawingPage::kKind78List));
    ASSERT_NE(pPlaced, nullptr);
    EXPECT_NE(pPlaced->GetOrientation(), 0);
    EXPECT_TRUE(pPlaced->IsMirrored());
    ASSERT_EQ(pPlaced->GetPropertyItems().GetSize(), 1);
    const auto* pPlacedTitle = static_cast<const CPropertyItem*>(pPlaced->GetPropertyItems().GetAt(0));
    // Mirrored while it is placed, the title is laid out anew too: at the turned body's left edge,
    // 5 below its foot, upright.
    EXPECT_EQ(CPoint(pPlacedTitle->GetValue1(), pPlacedTitle->GetValue2()), CPoint(0, 30 + 5));
    EXPECT_EQ(pPlacedTitle->GetOrigin(), 0);

    // The palette's mirror alone, set before the tool starts, mirrors left to right and turns nothing.
    rMirror = TRUE;
    {
        CSymbolPlacementTool tool(kNoteSymbolCommand, CPoint(703, 498), pDrawing, &Page(), "NOTE3", m_pView);
        ASSERT_NE(tool.m_pPreview, nullptr);
        tool.Track(CPoint(757, 541));
        ASSERT_TRUE(tool.Release(CPoint(757, 541)));
        tool.CreateResult(1);
    }
    rMirror = FALSE;
    auto* pMirrored = dynamic_cast<CTableElement*>(Last(CDrawingPage::kKind78List));
    ASSERT_NE(pMirrored, pPlaced);
    ASSERT_NE(pMirrored, nullptr);
    EXPECT_EQ(pMirrored->GetOrientation(), 0);
    EXPECT_TRUE(pMirrored->IsMirrored());
    // Its title is laid out anew, not turned over with the body: at the body's left edge, 5 below
    // its foot, upright.
    const CShortPtrArray& items = pMirrored->GetPropertyItems();
    ASSERT_EQ(items.GetSize(), 1);
    const auto* pTitle = static_cast<const CPropertyItem*>(items.GetAt(0));
    EXPECT_EQ(CPoint(pTitle->GetValue1(), pTitle->GetValue2()), CPoint(0, 20 + 5));
    EXPECT_EQ(pTitle->GetOrigin(), 0);

    // The palette's angle alone, set before the tool starts, turns and mirrors nothing.
    rAngle = 90;
    {
        CSymbolPlacementTool tool(kNoteSymbolCommand, CPoint(903, 498), pDrawing, &Page(), "NOTE3", m_pView);
        ASSERT_NE(tool.m_pPreview, nullptr);
        tool.Track(CPoint(957, 541));
        ASSERT_TRUE(tool.Release(CPoint(957, 541)));
        tool.CreateResult(1);
    }
    rAngle = 0;
    auto* pTurned = dynamic_cast<CTableElement*>(Last(CDrawingPage::kKind78List));
    ASSERT_NE(pTurned, pMirrored);
    ASSERT_NE(pTurned, nullptr);
    EXPECT_NE(pTurned->GetOrientation(), 0);
    EXPECT_FALSE(pTurned->IsMirrored());
    // Turned by the palette too, the title is laid out anew rather than turned with the body.
    ASSERT_EQ(pTurned->GetPropertyItems().GetSize(), 1);
    const auto* pTurnedTitle = static_cast<const CPropertyItem*>(pTurned->GetPropertyItems().GetAt(0));
    EXPECT_EQ(CPoint(pTurnedTitle->GetValue1(), pTurnedTitle->GetValue2()), CPoint(0, 30 + 5));
    EXPECT_EQ(pTurnedTitle->GetOrigin(), 0);
}

// On a sheet the drawing tools add a graphic element to its page and hand back no shape; a line
// of no length adds nothing.
TEST_F(SheetTools, TheSheetsLineToolAddsALineToThePage) {
    const int nBefore = Count(CDrawingPage::kBlockElements);
    CDesignLineTool still(kTypeLine, CPoint(100, 100), 40, 0, 0, m_pView);
    still.Track(CPoint(100, 100));
    EXPECT_EQ(still.CreateResult(1), nullptr);
    EXPECT_EQ(Count(CDrawingPage::kBlockElements), nBefore);
    CDesignLineTool tool(kTypeLine, CPoint(100, 100), 40, 0, 0, m_pView);
    tool.Track(CPoint(160, 130));
    EXPECT_EQ(tool.CreateResult(1), nullptr);
    EXPECT_EQ(Count(CDrawingPage::kBlockElements), nBefore + 1);
}

// The picture tool, off a sheet, makes the picture shape of its bitmap's size at its point; on
// the sheet it adds a picture element to the page instead and hands back no shape.
TEST_F(SheetTools, ThePictureToolMakesItsShapeOffTheSheetAndAnElementOnIt) {
    auto bitmap = [] {
        auto* pBitmap = new CBitmap;
        pBitmap->CreateCompatibleBitmap(nullptr, 20, 10);
        return pBitmap;
    };
    CDesignBitmapTool plain(kTypeBitmap, CPoint(100, 100), bitmap(), m_pView);
    std::unique_ptr<CDrawObj> pShape(plain.CreateResult(0));
    ASSERT_NE(dynamic_cast<CPictureShape*>(pShape.get()), nullptr);
    EXPECT_EQ(pShape->m_rect, CRect(100, 100, 119, 109));
    const int nBefore = Count(CDrawingPage::kBlockElements);
    CDesignBitmapTool stored(kTypeBitmap, CPoint(100, 100), bitmap(), m_pView);
    EXPECT_EQ(stored.CreateResult(1), nullptr);
    EXPECT_EQ(Count(CDrawingPage::kBlockElements), nBefore + 1);
}

// Off a sheet the polyline tool makes the plain shape with the vertices given, from two on; the
// polygon tool closes its figure on the first vertex, from three vertices on.
TEST_F(SheetTools, ThePolygonToolClosesItsFigureAndThePolylineToolKeepsItsVertices) {
    const std::vector<CPoint> vertices = {{100, 100}, {160, 100}, {130, 150}};
    struct Case {
        int nToolId;
        size_t nVertices;
        bool bPolygon;
        int nPoints;
    } const cases[] = {{kTypePolyline, 3, false, 3},
                       {kTypePolygon, 3, true, 4},
                       {kTypePolyline, 2, false, 2},
                       {kTypePolygon, 2, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nToolId << ", " << c.nVertices << " vertices");
        CDesignPolylineTool tool(c.nToolId, vertices.front(), 40, 0, 0, BS_NULL, 0, m_pView);
        tool.m_vertices.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(c.nVertices));
        std::unique_ptr<CDrawObj> pShape(tool.CreateResult(0));
        auto* pPoly = dynamic_cast<CDrawPolyline*>(pShape.get());
        ASSERT_NE(pPoly, nullptr);
        EXPECT_EQ(dynamic_cast<CPolygonShape*>(pPoly) != nullptr, c.bPolygon);
        ASSERT_EQ(pPoly->GetPointCount(), c.nPoints);
        for (int i = 0; i < c.nPoints; ++i)
            EXPECT_EQ(pPoly->m_points[static_cast<size_t>(i)], vertices[static_cast<size_t>(i) % 3]) << i;
    }
    CDesignPolylineTool one(kTypePolyline, vertices.front(), 40, 0, 0, BS_NULL, 0, m_pView);
    one.m_vertices = {vertices.front()};
    EXPECT_EQ(one.CreateResult(0), nullptr) << "one vertex is no figure";
}

// A text or label stored on the sheet keeps the tool's face unless a text style gives it, and its
// turn as a rotation code, the font itself upright.
TEST_F(SheetTools, AStoredTextKeepsItsFaceUnlessATextStyleGivesIt) {
    LOGFONT font{};
    font.lfHeight = 12;
    font.lfEscapement = 900;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    for (const int nSlot : {0, 1}) {
        SCOPED_TRACE(nSlot);
        CDesignTextTool tool(kTypeText, CPoint(100, 100), 40, "T", font, nSlot, "Style", m_pView);
        int nRotation = -1;
        const LOGFONT stored = tool.ElementFont(&nRotation);
        EXPECT_EQ(CString(stored.lfFaceName), CString(nSlot == 0 ? "DejaVu Sans" : ""));
        EXPECT_EQ(nRotation, 1);
        EXPECT_EQ(stored.lfEscapement, 0);
        EXPECT_EQ(stored.lfHeight, 12);
    }
}

// A text is placed wherever it is released, and stored on the sheet as a text block.
TEST_F(SheetTools, ATextIsPlacedWhereverItIsReleasedAndStoredAsATextBlock) {
    LOGFONT font{};
    font.lfHeight = 12;
    CDesignTextTool tool(kTypeText, CPoint(100, 100), 40, "Hello", font, 0, "", m_pView);
    EXPECT_TRUE(tool.Release(CPoint(5000, 5000))) << "nothing need be under a text";
    const int nBlocks = Count(CDrawingPage::kBlockElements);
    EXPECT_EQ(tool.CreateResult(1), nullptr);
    ASSERT_EQ(Count(CDrawingPage::kBlockElements), nBlocks + 1);
    CStatus status;
    EXPECT_EQ(Last(CDrawingPage::kBlockElements)->GetKind(status), 61);
}

// A text's outline hangs below and right of the point; a net label's stands on the point.
TEST_F(SheetTools, ANetLabelsOutlineStandsOnThePointAndATextsHangsFromIt) {
    LOGFONT font{};
    font.lfHeight = 12;
    for (const int nTool : {kTypeText, kNetLabelCommand}) {
        SCOPED_TRACE(nTool);
        CDesignTextTool tool(nTool, CPoint(100, 100), 40, "N1", font, 0, "", m_pView);
        tool.m_bTracking = TRUE;
        tool.Track(CPoint(100, 100));
        ASSERT_GT(tool.m_extent.cy, 2);
        MemoryCanvas canvas(300, 200);
        tool.DrawFeedback(&canvas.m_dc, m_pCache.get(), 100, nullptr);
        const CRect outline = canvas.InkedRect();
        ASSERT_FALSE(outline.IsRectEmpty());
        if (nTool == kTypeText)
            EXPECT_EQ(outline.top, 100);
        else
            EXPECT_LE(outline.bottom - 1, 100);
    }
}

// A view window that keeps the commands it is sent.
class CCommandKeepingView : public CView {
public:
    void OnDraw(CDC*) override {}
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> m_commands;
};

// The text tool's own command opens the properties of a text, and of a net label for the label
// tool, in the view it is given.
TEST_F(SheetTools, TheTextToolsCommandAsksTheViewForTheTextsOrTheLabelsProperties) {
    auto pFrame = std::make_unique<CFrameWnd>();
    ASSERT_TRUE(pFrame->Create(nullptr, "Texts", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    auto* pView = new CCommandKeepingView; // deletes itself with its window
    ASSERT_TRUE(pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 200, 100), pFrame.get(),
                              AFX_IDW_PANE_FIRST));
    LOGFONT font{};
    for (const int nTool : {kTypeText, kNetLabelCommand}) {
        CDesignTextTool tool(nTool, CPoint(100, 100), 40, "T", font, 0, "", m_pView);
        tool.ToolCommand(nullptr);
        tool.ToolCommand(pView);
    }
    EXPECT_EQ(pView->m_commands, (std::vector<UINT>{4665, 4774}));
}

// A move of no more objects than its threshold shows each of them as itself; past the threshold
// only their outlines.
TEST_F(SheetTools, AMoveShowsTheObjectsThemselvesUpToItsThreshold) {
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    CDrawGroup group(CPoint(40, 40), CPoint(100, 80));
    group.AddChild(new CDrawLine(CPoint(40, 40), CPoint(100, 80), 40, 0, 0));
    group.RecalcRect();
    m_pDoc->Select(&group, 2, FALSE, FALSE, TRUE);
    const CPoint offset(20, 10);
    for (const auto& [nThreshold, bDesign] :
         {std::pair{1, true}, std::pair{0, true}, std::pair{1, false}, std::pair{0, false}}) {
        SCOPED_TRACE(testing::Message() << nThreshold << (bDesign ? " design move" : " plain move"));
        std::unique_ptr<CEditToolH> pTool;
        if (bDesign)
            pTool = std::make_unique<CDesignMoveTool>(&m_pDoc->GetSelectionSet(), CPoint(50, 50), nThreshold);
        else
            pTool = std::make_unique<CEditToolH>(&m_pDoc->GetSelectionSet(), CPoint(50, 50), CPoint(50, 50),
                                                 nThreshold);
        CEditToolH& tool = *pTool;
        EXPECT_FALSE(tool.DetectDrag(nullptr)) << "no view, no drag";
        tool.m_bTracking = TRUE;
        tool.Track(CPoint(50, 50) + offset);
        MemoryCanvas shown(200, 150), expected(200, 150);
        tool.DrawFeedback(&shown.m_dc, m_pCache.get(), 100, nullptr);
        if (nThreshold == 1)
            group.DrawXor(&expected.m_dc, m_pCache.get(), 100, &offset);
        else
            group.DrawMoveFeedback(&expected.m_dc, m_pCache.get(), 100, &offset);
        EXPECT_EQ(shown.Pixels(), expected.Pixels());
        // A tool that no longer follows the mouse shows nothing.
        MemoryCanvas idle(200, 150);
        const std::vector<COLORREF> blank = idle.Pixels();
        tool.m_bTracking = FALSE;
        tool.DrawFeedback(&idle.m_dc, m_pCache.get(), 100, nullptr);
        EXPECT_EQ(idle.Pixels(), blank);
    }
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
}

// The pin mark tool switches the unconnected mark of the pin at its point on, and off again; it
// takes grid points from the view, where the pins' ends lie.
TEST_F(SheetTools, ThePinMarkToolSwitchesTheMarkOfThePinAtItsPoint) {
    CKind13Element* pPart = FreePart(2000, 2000);
    ASSERT_NE(pPart, nullptr);
    const CPoint end = PinEnd(pPart, 0);
    CModelObject* pPin = FindPinAtPoint(&Page(), end);
    ASSERT_NE(pPin, nullptr);
    CString name;
    name.LoadString(3827);
    for (const char* lpszMark : {"1", "0"}) {
        CPinMarkTool tool(end, &Page(), m_pView);
        EXPECT_TRUE(tool.SnapsToGrid() && ::GetKeyState(VK_SHIFT) >= 0);
        tool.Track(end);
        EXPECT_EQ(tool.CreateResult(1), nullptr);
        CStatus status;
        EXPECT_EQ(pPin->GetPropertyText(name, status), CString(lpszMark));
    }
}

// On a block's pin the mark switched shows at once: the pin's shape and a margin around it are
// repainted, and the selection counts, which the mark leaves alone, are not announced again.
TEST_F(SheetTools, APinMarkSwitchedOnABlockRepaintsThePinAndLeavesTheCountsAlone) {
    CStatus status;
    CModelObject* pBlock = Page().AddKind12ElementAt(status, "BLKM", {0, 0, 60, 40}, 1500, 1500, 0, 0, 48);
    ASSERT_NE(pBlock, nullptr);
    Rebuild();
    auto* pOwner = dynamic_cast<CPlacedShape*>(m_pDoc->FindElementShape(pBlock));
    ASSERT_NE(pOwner, nullptr);
    CBlockPinRecord pinTemplate("IN1", "1", 0, 0);
    CPinTool pinTool(kBlockPinCommand, CPoint(1495, 1520), &pinTemplate, pOwner);
    pinTool.Track(CPoint(1495, 1520));
    CDrawObj* pNewPin = pinTool.CreateResult(1);
    ASSERT_NE(pNewPin, nullptr);
    m_pDoc->SetHighlight(pOwner); // a pin added while its block is highlighted goes into it
    m_pDoc->AddObject(pNewPin, FALSE, FALSE, FALSE);
    m_pDoc->SetHighlight(nullptr);
    Rebuild();
    const CPoint end(1500, 1520); // on the body's left edge
    CModelObject* pPin = FindPinAtPoint(&Page(), end);
    ASSERT_NE(pPin, nullptr);
    CGroupShapeEx* pShape = ToolPinShape(m_pView, pPin);
    ASSERT_NE(pShape, nullptr);

    wd::test::RepaintRecorder recorder;
    m_pDoc->AddView(&recorder);
    const int nNotices = m_pDoc->m_nCountNotices;
    CPinMarkTool tool(end, &Page(), m_pView);
    tool.Track(end);
    EXPECT_EQ(tool.CreateResult(1), nullptr);
    m_pDoc->RemoveView(&recorder);
    CString name;
    name.LoadString(3827);
    EXPECT_EQ(pPin->GetPropertyText(name, status), CString("1"));
    CRect around = pShape->m_rect;
    around.InflateRect(4, 4);
    EXPECT_EQ(recorder.m_rects, std::vector<CRect>{around});
    EXPECT_EQ(m_pDoc->m_nCountNotices, nNotices);
}

TEST_F(SheetTools, ABlockIsMadeByADragOnceANameWithTheNameAboveIt) {
    CNamedRecord record("BLKA", 2);
    const int nBefore = Count(CDrawingPage::kInstances);
    CBlockTool click(kBlockCommand, CPoint(700, 700), &record, m_pView);
    EXPECT_TRUE(click.Release(CPoint(700, 700)));
    EXPECT_EQ(click.CreateResult(1), nullptr);
    EXPECT_EQ(Count(CDrawingPage::kInstances), nBefore);

    CBlockTool drag(kBlockCommand, CPoint(700, 700), &record, m_pView);
    drag.Track(CPoint(760, 740));
    EXPECT_EQ(drag.CreateResult(1), nullptr);
    EXPECT_EQ(Count(CDrawingPage::kInstances), nBefore + 1);
    // The block's name stands above it, its first text just below it.
    auto* pBlock = dynamic_cast<CTableElement*>(Last(CDrawingPage::kInstances));
    ASSERT_NE(pBlock, nullptr);
    const CShortPtrArray& texts = pBlock->GetPropertyItems();
    ASSERT_GE(texts.GetSize(), 2);
    EXPECT_LT(static_cast<CPropertyItem*>(texts.GetAt(0))->GetValue2(), 0);
    EXPECT_EQ(static_cast<CPropertyItem*>(texts.GetAt(1))->GetValue2(), 40 + 4);

    // A second block of the name is refused in a box, and the error goes on to the caller.
    const BOOL bOldBoxes = g_messageBoxesOn;
    g_messageBoxesOn = TRUE;
    WdScriptMessageBoxAnswers({IDOK});
    CBlockTool again(kBlockCommand, CPoint(800, 700), &record, m_pView);
    again.Track(CPoint(860, 740));
    bool bThrown = false;
    try {
        again.CreateResult(1);
    } catch (CAppException* e) {
        bThrown = true;
        e->Delete();
    }
    g_messageBoxesOn = bOldBoxes;
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    WdResetMessageBoxScript();
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(Count(CDrawingPage::kInstances), nBefore + 1);
}

TEST_F(SheetTools, AStampPlacesAMovedCloneOfItsOption) {
    CObjectToolOptions option(new CDrawRectObj(CPoint(0, 0), CPoint(20, 10), 40, 0, 0, BS_NULL, 0));
    CStampTool tool(kStampCommand, CPoint(100, 100), option, m_pView);
    EXPECT_FALSE(tool.SnapsToGrid() && ::GetKeyState(VK_SHIFT) >= 0);
    ASSERT_NE(tool.m_pPreview, nullptr);
    EXPECT_EQ(tool.m_pPreview->m_rect.TopLeft(), CPoint(100, 100));
    EXPECT_TRUE(tool.Release(CPoint(130, 150))) << "a release places the stamp";
    std::unique_ptr<CDrawObj> pClone(tool.CreateResult(0));
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pClone->m_rect, CRect(130, 150, 150, 160));
    // Turned by its tool, the stamp places its figure turned.
    tool.Rotate();
    std::unique_ptr<CDrawObj> pTurned(tool.CreateResult(0));
    ASSERT_NE(pTurned, nullptr);
    EXPECT_EQ(pTurned->m_rect.Size(), CSize(10, 20));
}

// A stamped arc turned by its tool keeps its circle: the square about it stays a square of the
// same size, not one turned inside out.
TEST_F(SheetTools, AStampedArcTurnedByItsToolKeepsItsCircle) {
    CObjectToolOptions option(new CDrawArc(CPoint(20, 20), 20, CPoint(40, 20), CPoint(20, 0), 40, 0, 0));
    CStampTool tool(kStampCommand, CPoint(100, 100), option, m_pView);
    ASSERT_NE(tool.m_pPreview, nullptr);
    tool.Rotate();
    tool.Track(CPoint(130, 150));
    std::unique_ptr<CDrawObj> pClone(tool.CreateResult(0));
    auto* pArc = dynamic_cast<CDrawArc*>(pClone.get());
    ASSERT_NE(pArc, nullptr);
    EXPECT_EQ(pArc->m_rectCircle.Width(), 40);
    EXPECT_EQ(pArc->m_rectCircle.Height(), 40);
}

// A stamp figure whose properties dialog widens it by 10.
class CWidenedStamp : public CDrawRectObj {
public:
    using CDrawRectObj::CDrawRectObj;
    CDrawObj* CloneOffset(CPoint offset, int) override {
        return new CWidenedStamp(m_rect.TopLeft() + offset, m_rect.BottomRight() + offset, 40, 0, 0, BS_NULL,
                                 0);
    }
    BOOL EditProperties(int, int, CDrawObjDocument*) override {
        m_rect.right += 10;
        return TRUE;
    }
};

// The stamp's own command edits the properties of what it stamps; a stamp with nothing to place
// has nothing to edit.
TEST_F(SheetTools, TheStampsCommandEditsWhatItPlaces) {
    CObjectToolOptions option(new CWidenedStamp(CPoint(0, 0), CPoint(20, 10), 40, 0, 0, BS_NULL, 0));
    CStampTool tool(kStampCommand, CPoint(100, 100), option, m_pView);
    tool.ToolCommand(m_pView);
    tool.Track(CPoint(130, 150));
    std::unique_ptr<CDrawObj> pClone(tool.CreateResult(0));
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pClone->m_rect, CRect(130, 150, 160, 160));

    CStampTool empty(kStampCommand, CPoint(100, 100), CObjectToolOptions(nullptr), m_pView);
    empty.ToolCommand(m_pView);
    empty.Rotate();
    empty.Mirror(TRUE, FALSE);
    EXPECT_EQ(empty.CreateResult(0), nullptr);
}

} // namespace

namespace {

// A figure that asks for grid-snapped drags.
class CGridLine : public CDrawLine {
public:
    using CDrawLine::CDrawLine;
    BOOL IsGridAligned() const override { return TRUE; }
};

TEST_F(SheetTools, TheSelectionDragSnapsWhenAGridAlignedObjectIsSelected) {
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    auto* pLine = new CGridLine(CPoint(0, 0), CPoint(40, 0), 40, 0, 0);
    m_pDoc->AddObject(pLine, FALSE, FALSE, FALSE);
    m_pDoc->Select(pLine, 2, FALSE, FALSE, TRUE);
    CEditToolH tool(&m_pDoc->GetSelectionSet(), CPoint(13, 17), CPoint(10, 20), 10);
    EXPECT_TRUE(tool.m_bSnap);
    EXPECT_EQ(tool.m_ptAnchor, CPoint(10, 20));
}

TEST_F(SheetTools, AnInstanceIsPlacedFromThePickedReferenceWithItsBodyOnTheGrid) {
    CStatus status;
    auto* pDrawing = dynamic_cast<CDrawing*>(m_design->Document().FindTitledDrawing("PART10", status));
    auto* pList = dynamic_cast<CNamedList*>(m_design->Document().LoadNamedList("L", status));
    ASSERT_NE(pDrawing, nullptr);
    ASSERT_NE(pList, nullptr);
    CListEntry* pEntry = pList->GetItem(0, status);
    CPlacementRef ref(nullptr, pDrawing, pEntry);
    EXPECT_EQ(ref.m_strListName, CString("L"));
    EXPECT_EQ(ref.m_nEntryIndex, 0);
    ASSERT_NE(ref.m_pShape, nullptr);
    const int nBefore = Count(CDrawingPage::kInstances);
    CInstanceTool tool(kInstanceCommand, CPoint(1000, 1000), ref, &Page(), 10, m_pView);
    tool.Track(CPoint(1013, 1017));
    ASSERT_TRUE(tool.Release(CPoint(1013, 1017)));
    CDrawObj* pShape = tool.CreateResult(1);
    ASSERT_NE(pShape, nullptr);
    m_pDoc->AddObject(pShape, FALSE, FALSE, FALSE);
    EXPECT_EQ(Count(CDrawingPage::kInstances), nBefore + 1);
    RECT body{};
    static_cast<CInstanceShape*>(pShape)->GetBodyRect(&body);
    const int g = std::max(static_cast<CInstanceShape*>(pShape)->GetGridStep(), 1);
    EXPECT_LE(std::abs(body.left - 1013), g);
    EXPECT_LE(std::abs(body.top - 1017), g);
    EXPECT_EQ(((body.left % g) + g) % g, 0) << g;
}

} // namespace

namespace {

TEST_F(SheetTools, PinsPlacedOnABlockTakeTheTemplatesNumbersAndItStepsOnAndASymbolPinsTemplatePlacesNone) {
    CStatus status;
    CModelObject* pBlock = Page().AddKind12ElementAt(status, "BLKP", {0, 0, 60, 40}, 1500, 1500, 0, 0, 48);
    ASSERT_NE(pBlock, nullptr);
    Rebuild();
    auto* pOwner = dynamic_cast<CBoxGroupShape*>(m_pDoc->FindElementShape(pBlock));
    ASSERT_NE(pOwner, nullptr);
    CBlockPinRecord pinTemplate("IN1", "1", 0, 0);
    CPinTool tool(kBlockPinCommand, CPoint(1495, 1520), &pinTemplate, pOwner);
    tool.Track(CPoint(1495, 1520)); // left of the body
    ASSERT_TRUE(tool.Release(CPoint(1495, 1520)));
    CPoint offset;
    ASSERT_NE(tool.CandidateFor(tool.m_ptCurrent, &offset), nullptr);
    std::unique_ptr<CDrawObj> pFirst(tool.CreateResult(1));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pinTemplate.m_name, CString("IN2"));
    EXPECT_EQ(pinTemplate.m_number, CString("2"));
    auto* pHolder = dynamic_cast<CPinShapeRecord*>(pFirst.get());
    ASSERT_NE(pHolder, nullptr);
    EXPECT_EQ(pHolder->GetPinRecord()->m_name, CString("IN1"));
    std::unique_ptr<CDrawObj> pSecond(tool.CreateResult(1));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(dynamic_cast<CPinShapeRecord*>(pSecond.get())->GetPinRecord()->m_number, CString("2"));
    EXPECT_EQ(pinTemplate.m_number, CString("3"));
    // Given a symbol pin's template, the block's pin tool has nothing to place and the template stays.
    CAttrRecord symbolTemplate("Q1", "7", 0, 0, 1, 0, 4, 20);
    CPinTool symbolTool(kBlockPinCommand, CPoint(1495, 1520), &symbolTemplate, pOwner);
    symbolTool.Track(CPoint(1495, 1520));
    EXPECT_EQ(symbolTool.CreateResult(1), nullptr);
    EXPECT_EQ(symbolTemplate.m_number, CString("7"));
}

} // namespace
