/*
 * Turns clicks on a design sheet into wires, buses, connectors, markers and switched pin marks.
 * The wire and bus tools gather vertices through their polyline base and hand them to the sheet's
 * page when the result is created, while the connector and pin mark tools carry a preview shape
 * and act on the current point. The marker's result goes back to the caller as a drawing object;
 * the other tools change model elements and return null, even on success. Wires, buses and
 * connectors look their page up through the view at creation time, and without one nothing is
 * made.
 */
#include "views/tools/connection_tools.h"

#include "connect/page_nets.h"
#include "dbcore/document/model_document.h"
#include "dbcore/objects/range_name.h"
#include "dialogs/font_style_dialog.h"
#include "documents/drawing/drawing_doc.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "foundation/message_log.h"
#include "foundation/status.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/group.h"
#include "graphics/objects/line.h"
#include "graphics/shapes/connector_shape.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/message_box.h"
#include "views/tools/tool_context.h"

IMPLEMENT_DYNAMIC(CWireTool, CDesignPolylineTool)
IMPLEMENT_DYNAMIC(CBusTool, CWireTool)
IMPLEMENT_DYNAMIC(CConnectorTool, CShapeTool)
IMPLEMENT_DYNAMIC(CMarkerTool, CShapeTool)
IMPLEMENT_DYNAMIC(CPinMarkTool, CShapeTool)

namespace {

// The class-default colour value of a new connection element.
constexpr int32_t kDefaultColour = 48;
// The preview colour of the pin-mark cross.
constexpr int kCrossColor = 248;

// The unconnected-mark values of a pin's mirrored-pin property: the first turns into the third,
// anything else into the second.
const char kMarkFirst[] = "0";
const char kMarkSecond[] = "0";
const char kMarkThird[] = "1";
// The number serves twice: as the string that holds the property's name, for reading, and as the
// property's id, for writing. Both must keep meaning the same property.
constexpr UINT kPinMarkProperty = 3827;

// The bus naming: its dialog, the question after an invalid name and the default name.
constexpr UINT kNameDialog = 4106;
constexpr UINT kInvalidBusName = 6632;
constexpr UINT kDefaultBusName = 6633;
constexpr UINT kNotARangeName = 3245;
// The font number of the document's default label font.
constexpr int kLabelFontSlot = 12;

} // namespace

// ---- Wires and buses -----------------------------------------------------------------------------

CWireTool::CWireTool(CPoint point, CView* pView) : CWireTool(kWireCommand, point, 0, pView) {}

CWireTool::CWireTool(int nToolId, CPoint point, int nWidth, CView* pView)
    : CDesignPolylineTool(nToolId, point, kDefaultColour, nWidth, 0, 0, 0, pView) {}

// Another click ends the connection on a point node (a pin end, a wire's vertex) or on any element.
BOOL CWireTool::PressWhileTracking(CPoint point) {
    // The base's return value is dropped: whether the connection ends is decided below, from what
    // lies at the point.
    CDesignPolylineTool::PressWhileTracking(point);
    CDrawingPage* pPage = ToolSheetPage(m_pView);
    if (pPage == nullptr)
        return FALSE;
    if (CPageNets(pPage).FindPointNode(m_ptCurrent.x, m_ptCurrent.y) != nullptr)
        return TRUE;
    CStatus status;
    // The status is not looked at, so a failed hit test counts by its result alone.
    return pPage->HitTest(point.x, point.y, status) != nullptr;
}

// Both CreateResult methods begin here: their use of vertices 0 and 1, and of the front vertex
// when a bus is named, relies on this count of two.
CDrawingPage* CWireTool::ResultPage() const {
    return m_vertices.size() < 2 ? nullptr : ToolSheetPage(m_pView);
}

CDrawObj* CWireTool::CreateResult(int) {
    CDrawingPage* pPage = ResultPage();
    if (pPage == nullptr)
        return nullptr;
    CStatus status;
    // The page makes the wire from the first two vertices and the loop adds the others: of four
    // vertices, 0 and 1 go in here, 2 and 3 below.
    CModelObject* pWire = pPage->AddLineElement(status, m_vertices[0], m_vertices[1], kDefaultColour);
    LogIgnoredStatus(status, "Wire");
    // The cast also yields null when the page returned no element, which ends the loop before its
    // first pass.
    auto* pList = dynamic_cast<CPolylineElement*>(pWire);
    for (size_t i = 2; pList != nullptr && i < m_vertices.size(); ++i)
        LogIgnoredStatus(pList->AddPoint(m_vertices[i].x, m_vertices[i].y, -1), "Wire vertex");
    // The wire already belongs to the page, so there is no drawing object to hand back.
    return nullptr;
}

CBusTool::CBusTool(CPoint point, CView* pView) : CWireTool(kBusCommand, point, 2, pView) {}

CDrawObj* CBusTool::CreateResult(int) {
    CDrawingPage* pPage = ResultPage();
    if (pPage == nullptr)
        return nullptr;
    CStatus status;
    auto* pBus = dynamic_cast<CPolylineElement*>(pPage->NewBusElement(status));
    LogIgnoredStatus(status, "Bus");
    if (pBus == nullptr)
        return nullptr;
    // Unlike a wire, the bus is created without points, so its first two vertices are added here
    // as well.
    for (CPoint vertex : m_vertices)
        LogIgnoredStatus(pBus->AddPoint(vertex.x, vertex.y, -1), "Bus vertex");
    // Naming comes last and reports nothing back: a user who cancels it still keeps the bus,
    // without a name from here.
    NameBus(pBus);
    return nullptr;
}

// A colour that is no palette entry keeps the document's label colour as it was.
void StoreLabelColor(CDrawingDoc* pDoc, COLORREF color) {
    CGdiCache* pCache = pDoc != nullptr ? pDoc->GetGdiCache() : nullptr;
    if (pCache == nullptr)
        return;
    // Index 0 is a valid palette entry; a negative result means the colour was not found.
    const int nIndex = pCache->FindColorIndex(color);
    if (nIndex >= 0)
        pDoc->SetToolColor(kNetLabelCommand, nIndex);
}

// A bus keeps the range name it has; else the user names it, again after an invalid range name, until
// he cancels or declines.
void CBusTool::NameBus(CModelObject* pBus) {
    auto* pList = dynamic_cast<CPolylineElement*>(pBus);
    if (pList == nullptr)
        return;
    CStatus status;
    const CString label = pList->GetConnectionName(status);
    // A negative width marks a text that is no range name, so an unnamed bus goes on to the
    // dialog.
    if (GetRangeNameWidth(label) >= 0)
        return;
    CDrawingDoc* pDoc = ToolDrawingDoc(m_pView);
    CModelDocument* pModel = ToolModelDocument(m_pView);
    CGdiCache* pCache = pDoc != nullptr ? pDoc->GetGdiCache() : nullptr;
    CString defaultName;
    defaultName.LoadString(kDefaultBusName);
    for (;;) {
        // A new dialog is built for each round, so a label colour stored in a refused round is
        // what the next one starts with.
        CFontStyleDlg dialog(0, nullptr, kNameDialog);
        if (pModel != nullptr) {
            if (const LOGFONT* pFont = pModel->GetFont(pModel->GetFontSlot(kLabelFontSlot)))
                dialog.SetFont(*pFont, TRUE);
        }
        // The document keeps a palette index but the dialog works with a colour value;
        // StoreLabelColor makes the way back.
        if (pDoc != nullptr && pCache != nullptr)
            dialog.m_nColor = static_cast<int>(pCache->GetColor(pDoc->GetToolColor(kNetLabelCommand)));
        // Each round offers the default name again, not the text that was refused.
        dialog.m_strText = defaultName;
        if (dialog.DoModal() != IDOK)
            return;
        // This runs before the label is added, so the colour is kept even if the name is then
        // refused.
        if (dialog.m_logFont.lfHeight != 0)
            StoreLabelColor(pDoc, static_cast<COLORREF>(dialog.m_nColor));
        // With the default font chosen, the label receives a LOGFONT of zeros, not a null pointer.
        LOGFONT font{};
        if (!dialog.m_bUseDefault)
            font = dialog.m_logFont;
        CStatus result;
        pList->AddLabel(result, dialog.m_strText, m_vertices.front().x, m_vertices.front().y, &font, 0,
                        kDefaultColour);
        // Another round is offered for one failure alone, code 3245 in the low word. Success ends
        // the naming, and so does any other failure, without a message.
        if (LOWORD(result.GetCode()) != kNotARangeName || !result.IsFailure())
            return;
        CString question;
        question.LoadString(kInvalidBusName);
        if (::MessageBoxA(m_pView != nullptr ? m_pView->GetSafeHwnd() : nullptr, question, nullptr,
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
}

// ---- Connectors ----------------------------------------------------------------------------------

CConnectorTool::CConnectorTool(CPoint point, CPoint end, CView* pView)
    : CShapeTool(kConnectorCommand, point, 40, pView, TRUE),
      m_pPreview(std::make_unique<CConnectorShape>(point, end, nullptr)) {}

// Defined here because the header only declares CConnectorShape, and unique_ptr needs the complete
// type to delete it.
CConnectorTool::~CConnectorTool() = default;

CPoint CConnectorTool::DefaultEnd(CPoint point, int nAngle) {
    // From (100, 100), angle 0 gives (90, 110) and angle 90 gives (90, 90); x goes 10 to the left
    // in both cases.
    const BOOL bUp = nAngle == 90 || nAngle == 270;
    return CPoint(point.x - 10, bUp ? point.y - 10 : point.y + 10);
}

void CConnectorTool::SetConstrained(BOOL bConstrained) {
    // CreateResult passes no width to the page, so this changes the preview and not the connector.
    m_pPreview->m_nWidth = bConstrained ? 0 : 2;
}

void CConnectorTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    DrawPreview(m_pPreview.get(), pDC, pCache, nZoom, pPoint);
}

void CConnectorTool::Rotate() {
    // The preview has to be erased before its end moves, while it still has the shape that was
    // drawn.
    EraseFeedback();
    // A reference, so the turn is written back to the shared placement angle; 270 wraps round to
    // 0.
    int& rAngle = ToolPlacementAngle(m_pView);
    rAngle = (rAngle + 90) % 360;
    const CPoint start = m_pPreview->m_ptStart;
    const CPoint oldEnd = m_pPreview->m_ptEnd;
    // Only the vertical side flips: with the start at (100, 100), an end at (90, 110) becomes (90,
    // 90), and the next turn brings it back.
    m_pPreview->m_ptEnd = CPoint(start.x - 10, start.y > oldEnd.y ? start.y + 10 : start.y - 10);
    RedrawFeedback();
}

const ToolCommandEntry* CConnectorTool::GetCommandTable() {
    return m_pPreview->GetCommandTable();
}

// From the far end to the current point: the preview as it was drawn last.
CDrawObj* CConnectorTool::CreateResult(int) {
    CDrawingPage* pPage = ToolSheetPage(m_pView);
    if (pPage == nullptr)
        return nullptr;
    // Shifts both ends so that the start lands on the current point. With start (100, 100), end
    // (90, 110) and current point (150, 100), d is (50, 0) and the connector runs from (140, 110)
    // to (150, 100).
    const CPoint d(m_ptCurrent - m_pPreview->m_ptStart);
    const CPoint from = m_pPreview->m_ptEnd + d;
    const CPoint to = m_pPreview->m_ptStart + d;
    CStatus status;
    pPage->AddConnector(status, from.x, from.y, to.x, to.y, kDefaultColour);
    LogIgnoredStatus(status, "Connector");
    return nullptr;
}

// ---- Markers and pin marks -----------------------------------------------------------------------

CMarkerTool::CMarkerTool(CPoint point) : CShapeTool(kMarkerCommand, point, 48, nullptr, TRUE) {}

void CMarkerTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    CPoint point = pPoint != nullptr ? *pPoint : m_ptCurrent;
    ScalePointPercent(point, nZoom);
    // In the cache's white mode, as objects draw in exclusive-or: a dark colour would not show.
    CWhiteModeScope white(pCache);
    BeginXorDraw(pDC, pCache->GetPen(m_nColor, 0, 0, FALSE), nullptr);
    // The 4 on each side is added after the zoom was applied to the point, so the square keeps its
    // size at every zoom.
    pDC->Rectangle(point.x - 4, point.y - 4, point.x + 4, point.y + 4);
    EndXorDraw(pDC);
}

CDrawObj* CMarkerTool::CreateResult(int) {
    return new CMarkerShape(m_ptCurrent);
}

// The base gets no view, so the tool keeps its own pointer for finding and redrawing the pin's
// shape. Page and view are not owned and must outlive the tool.
CPinMarkTool::CPinMarkTool(CPoint point, CDrawingPage* pPage, CView* pView)
    : CShapeTool(kPinMarkCommand, point, 40, nullptr, TRUE), m_pPreview(std::make_unique<CDrawGroup>()),
      m_pPage(pPage), m_pToolView(pView) {
    m_pPreview->AddChild(
        new CDrawLine(CPoint(point.x - 4, point.y - 4), CPoint(point.x + 4, point.y + 4), kCrossColor, 0, 0));
    m_pPreview->AddChild(
        new CDrawLine(CPoint(point.x + 4, point.y - 4), CPoint(point.x - 4, point.y + 4), kCrossColor, 0, 0));
    m_pPreview->RecalcRect();
}

CPinMarkTool::~CPinMarkTool() = default;

void CPinMarkTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    DrawPreview(m_pPreview.get(), pDC, pCache, nZoom, pPoint);
}

CModelObject* FindPinAtPoint(CDrawingPage* pPage, CPoint point) {
    if (pPage == nullptr)
        return nullptr;
    CPointNode* pNode = CPageNets(pPage).FindPointNode(point.x, point.y);
    if (pNode == nullptr)
        return nullptr;
    CModelObject* pFound = nullptr;
    for (int i = 0; i < pNode->GetCount(); ++i) {
        auto* pPin = dynamic_cast<CPin*>(static_cast<CModelObject*>(pNode->GetAt(i)));
        if (pPin == nullptr)
            continue;
        // A second pin makes the choice ambiguous, so neither is returned. Entries that are no
        // pins were skipped above and do not count.
        if (pFound != nullptr)
            return nullptr;
        pFound = pPin;
    }
    return pFound;
}

// Switches the unconnected mark of the single pin at the point and shows it.
CDrawObj* CPinMarkTool::CreateResult(int) {
    CModelObject* pPin = FindPinAtPoint(m_pPage, m_ptCurrent);
    if (pPin == nullptr)
        return nullptr;
    CString name;
    name.LoadString(kPinMarkProperty);
    CStatus status;
    const CString value = pPin->GetPropertyText(name, status);
    // A failed write is not reported, and the shape is refreshed either way.
    pPin->SetPropertyTextById(g_ignoredStatus, kPinMarkProperty,
                              value == kMarkFirst ? kMarkThird : kMarkSecond);
    if (CGroupShapeEx* pShape = ToolPinShape(m_pToolView, pPin)) {
        pShape->RefreshMark();
        // Read after RefreshMark, so that the repainted area, with its margin of 4, fits the
        // refreshed shape.
        CRect rect = pShape->m_rect;
        rect.InflateRect(4, 4);
        ToolInvalidate(m_pToolView, rect, FALSE);
    }
    return nullptr;
}
