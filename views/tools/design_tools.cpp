/*
 * Turns a finished gesture into a shape or a database element, as nFlag says: 0 returns a new
 * plain shape, any other value adds an element of a numbered kind to the view's drawing page. On
 * the second route AddGraphic makes and colours the element, then SetBlockFields writes the style
 * to its block, which can be reached only through the element. Failures there are logged and the
 * tool goes on, while the bitmap tool throws. Net labels take neither route: Release and
 * CreateNetLabel both hit-test the page at m_ptCurrent, and the label goes on the connection
 * found.
 */
#include "views/tools/design_tools.h"

#include "dbcore/drawings/graphic_element.h"
#include "elements/blocks/block_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/label.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"
#include "foundation/status.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/net_label_shape.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/trailing_number.h"
#include "platform/afx/gdi/gdi_object.h"
#include "platform/afx/views/view.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/paint.h"
#include "views/tools/tool_context.h"

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CDesignLineTool, CLineTool)
IMPLEMENT_DYNAMIC(CDesignRectTool, CRectTool)
IMPLEMENT_DYNAMIC(CDesignArcTool, CArcTool)
IMPLEMENT_DYNAMIC(CDesignPolylineTool, CPolylineTool)
IMPLEMENT_DYNAMIC(CDesignBitmapTool, CBitmapTool)
IMPLEMENT_DYNAMIC(CDesignTextTool, CTextTool)

namespace {

// The element kinds of the sheet's free graphics.
constexpr int kKindRect = 55;
constexpr int kKindLine = 56;
constexpr int kKindArc = 57;
constexpr int kKindEllipse = 58;
constexpr int kKindPolygon = 59;
// Compared with the tool id in m_nToolId; unlike its neighbours it is not passed to the page as an
// element kind.
constexpr int kPolygonCommand = 2138;
constexpr int kKindPolyline = 60;
constexpr int kKindText = 61;
constexpr int kKindPicture = 62;

// The style fields of a block: pen style, pen width, fill style, fill pattern.
constexpr int kFieldPenStyle = 1;
constexpr int kFieldWidth = 2;
constexpr int kFieldBrushStyle = 3;
constexpr int kFieldHatch = 4;

// The view commands that edit a text's and a label's properties.
constexpr UINT kTextPropertiesCommand = 4665;
constexpr UINT kLabelPropertiesCommand = 4774;

// The corners may come in either order: (50,10) and (20,40) give left 20, top 10, right 50, bottom
// 40.
CRect Normalized(CPoint a, CPoint b) {
    CRect rect(a, b);
    rect.NormalizeRect();
    return rect;
}

// A graphic element of the kind on the page, its colour set; the statuses go to the ignored word.
CBlockElement* AddGraphic(CDrawingPage* pPage, int nKind, std::initializer_list<int32_t> values,
                          CPoint origin, int nColor, int nOrientation = 0, const CString& text = CString(),
                          const LOGFONT* pFont = nullptr) {
    const std::vector<int32_t> v(values);
    CStatus status;
    // The result is null both when the page adds nothing and when the new element is not a
    // CBlockElement.
    auto* pElement = dynamic_cast<CBlockElement*>(pPage->AddBlockElementOfKind(
        status, nKind, v.data(), static_cast<int>(v.size()), origin.x, origin.y, nOrientation, text, pFont));
    // Logged before the null test, so a refused element still reports its status.
    LogIgnoredStatus(status, "Graphic");
    if (pElement != nullptr) {
        pElement->SetDisplayByte(status, ElementColorIndex(nColor));
        LogIgnoredStatus(status, "Graphic colour");
    }
    return pElement;
}

// Sets the block's style fields in the order given.
void SetBlockFields(CBlockElement* pElement, std::initializer_list<std::pair<int, int>> fields) {
    // A null element is accepted, which lets the callers pass on AddGraphic's result unchecked.
    auto* pBlock = pElement != nullptr ? dynamic_cast<CGraphicElement*>(pElement->GetBlock()) : nullptr;
    if (pBlock == nullptr)
        return;
    for (const auto& [nField, nValue] : fields) {
        // A fresh status for each field keeps an error in one from carrying over to the next; the
        // remaining fields are still set.
        CStatus status;
        pBlock->SetField(status, nField, nValue);
        LogIgnoredStatus(status, "Graphic style");
    }
}

} // namespace

// Only the upper end is limited: 60 becomes 48, 12 stays 12, and a negative index passes
// unchanged.
int ElementColorIndex(int nColor) {
    return std::min(nColor, 48);
}

// Escapement counts tenths of a degree, so 900 is a quarter turn. Only the exact values match: 450
// or -900 falls to the default and is stored as unrotated.
int RotationCodeOfEscapement(int nEscapement) {
    switch (nEscapement) {
    case 900:
        return 1;
    case 1800:
        return 2;
    case 2700:
        return 3;
    default:
        return 0;
    }
}

// ---- Lines, rectangles and ellipses, arcs --------------------------------------------------

CDrawObj* CDesignLineTool::CreateResult(int nFlag) {
    // A click without a drag makes nothing on either route.
    if (m_ptCurrent == m_ptAnchor)
        return nullptr;
    if (nFlag == 0)
        return new CLineShape(m_ptAnchor, m_ptCurrent, m_nColor, m_nWidth, m_nPenStyle);
    CDrawingPage* pPage = ToolSheetPage(m_pView);
    if (pPage == nullptr)
        return nullptr;
    // The origin is the upper left of the line's bounds, while the values keep the end points as
    // drawn. A drag from (50,10) to (20,40) has origin (20,10) and values 50, 10, 20, 40, so its
    // direction survives.
    const CPoint origin(std::min(m_ptAnchor.x, m_ptCurrent.x), std::min(m_ptAnchor.y, m_ptCurrent.y));
    CBlockElement* pElement = AddGraphic(
        pPage, kKindLine, {m_ptAnchor.x, m_ptAnchor.y, m_ptCurrent.x, m_ptCurrent.y}, origin, m_nColor);
    SetBlockFields(pElement, {{kFieldWidth, m_nWidth}, {kFieldPenStyle, m_nPenStyle}});
    return nullptr;
}

CDrawObj* CDesignRectTool::CreateResult(int nFlag) {
    if (m_ptCurrent == m_ptAnchor)
        return nullptr;
    // One class serves two tool ids; with any id but these two no result is made.
    const BOOL bRect = m_nToolId == kTypeRect;
    if (!bRect && m_nToolId != kTypeEllipse)
        return nullptr;
    if (nFlag == 0) {
        if (bRect)
            return new CRectShape(m_ptAnchor, m_ptCurrent, m_nColor, m_nWidth, m_nPenStyle, m_nBrushStyle,
                                  m_nHatch);
        return new CEllipseShape(m_ptAnchor, m_ptCurrent, m_nColor, m_nWidth, m_nPenStyle, m_nBrushStyle,
                                 m_nHatch);
    }
    CDrawingPage* pPage = ToolSheetPage(m_pView);
    if (pPage == nullptr)
        return nullptr;
    // The element gets ordered corners whichever way the drag went, whereas the plain shapes above
    // receive the raw anchor and current point.
    const CRect r = Normalized(m_ptAnchor, m_ptCurrent);
    CBlockElement* pElement = AddGraphic(pPage, bRect ? kKindRect : kKindEllipse,
                                         {r.left, r.top, r.right, r.bottom}, r.TopLeft(), m_nColor);
    SetBlockFields(pElement, {{kFieldWidth, m_nWidth},
                              {kFieldPenStyle, m_nPenStyle},
                              {kFieldBrushStyle, m_nBrushStyle},
                              {kFieldHatch, m_nHatch}});
    return nullptr;
}

CDrawObj* CDesignArcTool::CreateResult(int nFlag) {
    if (m_ptCurrent == m_ptAnchor || m_nRadius == 0)
        return nullptr;
    // The arc is described by the square around its full circle: centre (500,500) and radius 100
    // give 400, 400, 600, 600. The start and end points follow separately, and their order must be
    // kept, as swapping them would select the other part of the circle.
    const CRect square(m_ptCenter.x - m_nRadius, m_ptCenter.y - m_nRadius, m_ptCenter.x + m_nRadius,
                       m_ptCenter.y + m_nRadius);
    if (nFlag == 0)
        return new CArcShape(square, m_ptAnchor, m_ptCurrent, m_nColor, m_nWidth, m_nPenStyle);
    CDrawingPage* pPage = ToolSheetPage(m_pView);
    if (pPage == nullptr)
        return nullptr;
    CBlockElement* pElement = AddGraphic(pPage, kKindArc,
                                         {square.left, square.top, square.right, square.bottom, m_ptAnchor.x,
                                          m_ptAnchor.y, m_ptCurrent.x, m_ptCurrent.y},
                                         square.TopLeft(), m_nColor);
    SetBlockFields(pElement, {{kFieldWidth, m_nWidth}, {kFieldPenStyle, m_nPenStyle}});
    return nullptr;
}

// ---- Polylines and polygons -------------------------------------------------------------------

// A closed figure (last vertex on the first) is a polygon and keeps its closing vertex.
CDrawObj* CDesignPolylineTool::CreateResult(int nFlag) {
    if (m_vertices.size() < 2)
        return nullptr;
    // The polygon tool's figure closes on its first vertex however it was ended.
    if (m_nToolId == kPolygonCommand && m_vertices.size() >= 3 && m_vertices.back() != m_vertices.front())
        m_vertices.push_back(m_vertices.front());
    // Read after the closing vertex may have been added. A triangle A, B, C of the polygon tool is
    // now A, B, C, A in m_vertices itself, so a repeated call finds it closed and adds nothing
    // more. A polyline that ends on its first vertex counts as closed too.
    const BOOL bClosed = m_vertices.back() == m_vertices.front();
    if (nFlag == 0) {
        CDrawPolyline* pShape = nullptr;
        if (bClosed)
            pShape = new CPolygonShape(m_vertices.front(), m_nColor, m_nWidth, m_nPenStyle, m_nBrushStyle,
                                       m_nHatch);
        else
            pShape = new CPolylineShape(m_vertices.front(), m_nColor, m_nWidth, m_nPenStyle);
        // Starts at 1 because the constructor already took the first vertex.
        for (size_t i = 1; i < m_vertices.size(); ++i)
            pShape->AddPoint(m_vertices[i]);
        return pShape;
    }
    CDrawingPage* pPage = ToolSheetPage(m_pView);
    if (pPage == nullptr)
        return nullptr;
    // The smallest x and the smallest y are found separately, so the origin need not be a vertex:
    // (0,50) and (30,10) give (0,10).
    CPoint origin = m_vertices.front();
    for (CPoint vertex : m_vertices) {
        origin.x = std::min(origin.x, vertex.x);
        origin.y = std::min(origin.y, vertex.y);
    }
    // The element is made with its origin alone; the vertices can be inserted only afterwards,
    // once its block exists.
    CBlockElement* pElement =
        AddGraphic(pPage, bClosed ? kKindPolygon : kKindPolyline, {origin.x, origin.y}, origin, m_nColor);
    if (bClosed)
        SetBlockFields(pElement, {{kFieldWidth, m_nWidth},
                                  {kFieldPenStyle, m_nPenStyle},
                                  {kFieldBrushStyle, m_nBrushStyle},
                                  {kFieldHatch, m_nHatch}});
    else
        SetBlockFields(pElement, {{kFieldWidth, m_nWidth}, {kFieldPenStyle, m_nPenStyle}});
    auto* pBlock = pElement != nullptr ? dynamic_cast<CGraphicElement*>(pElement->GetBlock()) : nullptr;
    // Inserting at index i appends each vertex in drawing order. A null block ends the loop before
    // its first pass.
    for (size_t i = 0; pBlock != nullptr && i < m_vertices.size(); ++i) {
        CStatus status;
        pBlock->InsertPoint(status, m_vertices[i].x, m_vertices[i].y, static_cast<int>(i));
        LogIgnoredStatus(status, "Graphic vertex");
    }
    return nullptr;
}

// ---- Bitmaps ----------------------------------------------------------------------------------

CDrawObj* CDesignBitmapTool::CreateResult(int nFlag) {
    // With flag 0 the bitmap's ownership moves to the new shape, so a second call finds null here
    // and makes nothing. On the sheet route the tool keeps the bitmap and only its pixels are
    // copied.
    if (m_pBitmap == nullptr)
        return nullptr;
    const CSize size = GetBitmapSize();
    if (nFlag == 0)
        return new CPictureShape(m_ptCurrent, m_ptCurrent + CPoint(size.cx - 1, size.cy - 1),
                                 m_pBitmap.release());
    CDrawingPage* pPage = ToolSheetPage(m_pView);
    if (pPage == nullptr)
        return nullptr;
    // The header and the bits as the screen holds them: once for the size, once to fill.
    HDC hScreen = ::GetDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const HBITMAP hBitmap = static_cast<HBITMAP>(m_pBitmap->m_hObject);
    ::GetDIBits(hScreen, hBitmap, 0, static_cast<UINT>(size.cy), nullptr, &info, DIB_RGB_COLORS);
    // Each row of 24-bit pixels is padded to a multiple of four bytes: a width of 5 needs 15 bytes
    // and takes 16, so ten rows take 160. A buffer without the padding would be overrun by the
    // next call.
    const size_t nBits = ((static_cast<size_t>(size.cx) * 3 + 3) & ~static_cast<size_t>(3)) * size.cy;
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + nBits);
    const int nLines = ::GetDIBits(hScreen, hBitmap, 0, static_cast<UINT>(size.cy),
                                   dib.data() + sizeof(BITMAPINFOHEADER), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    // The header is completed and copied only now because GetDIBits may write to it. At 24 bits
    // without compression there is no colour table, so the rows follow the header directly.
    info.bmiHeader.biSizeImage = static_cast<DWORD>(nBits);
    std::memcpy(dib.data(), &info.bmiHeader, sizeof(BITMAPINFOHEADER));
    // Tested after the screen DC is released, so the throw does not leave it held.
    if (nLines == 0)
        ThrowStatusException(CStatus(WD_E_INVALID_ARG));

    const CRect rect(m_ptCurrent, m_ptCurrent + CPoint(size.cx, size.cy));
    CStatus status;
    // The target rectangle by its corners, then the same place again as left, top, width and
    // height.
    const int32_t values[] = {rect.left, rect.top, rect.right, rect.bottom,
                              rect.left, rect.top, size.cx,    size.cy};
    auto* pElement = dynamic_cast<CBlockElement*>(pPage->AddBlockElementOfKind(
        status, kKindPicture, values, static_cast<int>(std::size(values)), rect.left, rect.top, 0));
    if (pElement == nullptr)
        ThrowStatusException(status);
    if (auto* pBlock = dynamic_cast<CGraphicElement*>(pElement->GetBlock()))
        pBlock->SetData(dib.data(), static_cast<uint32_t>(dib.size()));
    return nullptr;
}

// ---- Texts and net labels ---------------------------------------------------------------------

CDesignTextTool::CDesignTextTool(int nToolId, CPoint point, int nColor, LPCSTR lpszText,
                                 const LOGFONT& logFont, int nTextStyleSlot, LPCSTR lpszTextStyle,
                                 CView* pView)
    : CTextTool(nToolId, point, nColor, lpszText, logFont, pView, nToolId == kNetLabelCommand),
      m_nTextStyleSlot(nTextStyleSlot), m_strTextStyle(lpszTextStyle) {}

// Works on a copy, so m_logFont keeps its escapement for BoxCorner and the plain shape. The
// rotation must be read before the escapement is cleared: 900 leaves as code 1 with a font
// escapement of 0.
LOGFONT CDesignTextTool::ElementFont(int* pnRotation) const {
    LOGFONT font = m_logFont;
    if (m_nTextStyleSlot != 0)
        font.lfFaceName[0] = '\0';
    *pnRotation = RotationCodeOfEscapement(static_cast<int>(font.lfEscapement));
    font.lfEscapement = 0;
    return font;
}

// The box is shifted so that the label's point stays at one of its corners. With an extent of 40
// by 12 and the point (100,100), the corner is (100,88) unrotated, (60,88) at 900, (60,100) at
// 1800 and the point itself at 2700.
CPoint CDesignTextTool::BoxCorner(CPoint point) const {
    if (!IsNetLabel())
        return point;
    switch (m_logFont.lfEscapement) {
    case 0:
        return CPoint(point.x, point.y - m_extent.cy);
    case 900:
        return CPoint(point.x - m_extent.cx, point.y - m_extent.cy);
    case 1800:
        return CPoint(point.x - m_extent.cx, point.y);
    default:
        return point;
    }
}

// A net label is placed only on an element of the page.
BOOL CDesignTextTool::Release(CPoint point) {
    // Has to come first, as the hit test below reads m_ptCurrent and not the raw point.
    Track(point);
    if (!IsNetLabel())
        return TRUE;
    CDrawingPage* pPage = ToolSheetPage(m_pView);
    CStatus status;
    return pPage != nullptr && pPage->HitTest(m_ptCurrent.x, m_ptCurrent.y, status) != nullptr;
}

void CDesignTextTool::ToolCommand(CView* pView) {
    if (pView == nullptr)
        return;
    // SendMessage returns only after the view has handled the command.
    const UINT nCommand = IsNetLabel() ? kLabelPropertiesCommand : kTextPropertiesCommand;
    ::SendMessageA(pView->GetSafeHwnd(), WM_COMMAND, nCommand, 0);
}

const ToolCommandEntry* CDesignTextTool::GetCommandTable() {
    // Static, so the shape that supplies the table outlives the call and later calls share it.
    static CTextShape s_textShape;
    return s_textShape.GetCommandTable();
}

CDrawObj* CDesignTextTool::CreateResult(int nFlag) {
    // Decided before the flag is looked at, so a net label follows the same path for either value.
    if (IsNetLabel())
        return CreateNetLabel();
    if (m_nToolId != kTypeText)
        return nullptr;
    const CPoint opposite = m_ptCurrent + CPoint(m_extent.cx, m_extent.cy);
    if (nFlag == 0)
        return new CTextShape(m_strText, m_ptCurrent, opposite, m_logFont, m_nColor, 0);
    CDrawingPage* pPage = ToolSheetPage(m_pView);
    if (pPage == nullptr)
        return nullptr;
    int nRotation = 0;
    const LOGFONT font = ElementFont(&nRotation);
    // The element's values are the ordered box followed by its upper left corner once more.
    const CRect box = Normalized(m_ptCurrent, opposite);
    AddGraphic(pPage, kKindText, {box.left, box.top, box.right, box.bottom, box.left, box.top}, box.TopLeft(),
               m_nColor, nRotation, m_strText, &font);
    return nullptr;
}

// The label goes on the connection under the point; the option's text numbers on.
CDrawObj* CDesignTextTool::CreateNetLabel() {
    CDrawingPage* pPage = ToolSheetPage(m_pView);
    if (pPage == nullptr)
        return nullptr;
    CStatus status;
    // The hit test is repeated here because Release reports only whether something was hit, not
    // which element.
    CPolylineElement* pElement = pPage->HitTest(m_ptCurrent.x, m_ptCurrent.y, status);
    if (pElement == nullptr)
        return nullptr;
    int nRotation = 0;
    const LOGFONT font = ElementFont(&nRotation);
    CModelObject* pLabel = pElement->AddLabel(status, m_strText, m_ptCurrent.x, m_ptCurrent.y, &font,
                                              nRotation, ElementColorIndex(m_nColor));
    LogIgnoredStatus(status, "Net label");
    auto* pTypedLabel = dynamic_cast<CLabel*>(pLabel);
    if (pTypedLabel == nullptr)
        return nullptr;
    // Reached only once the label exists, so a failed attempt does not use up a number. The stored
    // option text changes, while m_strText keeps the text just placed.
    if (CString* pOptionText = ToolOptionText(m_pView, kNetLabelCommand))
        IncrementTrailingNumber(*pOptionText);
    auto* pShape = new CNetLabelShape(pTypedLabel, pElement,
                                      m_nTextStyleSlot != 0 ? ToolModelDocument(m_pView) : nullptr, m_nColor);
    // The shape returned below is the same object that the connection's shape receives as a
    // decoration. Without a shape for the element the label is still created and returned, but
    // nothing is redrawn here.
    if (auto* pOwnerShape = dynamic_cast<CPointListShape*>(ToolElementShape(m_pView, pElement))) {
        pOwnerShape->AddDecoration(pShape);
        ToolInvalidate(m_pView, pOwnerShape->m_rect, FALSE);
    }
    return pShape;
}
