/*
 * Runs one pane of a sheet: it keeps two ruler windows beside the view, draws the frame on screen
 * and the zone bands on paper, makes the edit tools and handles the sheet's commands. The rulers
 * are siblings of the view, not children, so creation, layout, scrolling, painting and destruction
 * each carry them along. Whether they show hangs on a page switch that GetRulerStrip reads. Tool
 * creation tries the sheet's own tools before the base class's. Find only selects in
 * SelectMatches; OnFind then zooms and refreshes once.
 */
#include "views/sheet_view.h"

#include "app/palette_doc_template.h"
#include "connect/definition_container.h"
#include "connect/word_index.h"
#include "dialogs/goto_position_sheet.h"
#include "dialogs/library_browser_dialog.h"
#include "dialogs/value_dialog.h"
#include "documents/drawing/palette_bar.h"
#include "documents/drawing/selection_properties.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_records.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "foundation/path_name.h"
#include "foundation/window_utils.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/shape_types.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/frames/splitter_wnd.h"
#include "platform/afx/ole/shared_file.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/editor_ids.h"
#include "resources/frame_ids.h"
#include "resources/view_ids.h"
#include "views/page_doc.h"
#include "views/sheet_frame.h"
#include "views/tools/tool_base.h"
#include "views/view_tools.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CSheetView, CSheetViewBase)

BEGIN_MESSAGE_MAP(CSheetView, CSheetViewBase)
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_COMMAND(ID_SHEET_ZONE_FRAME, OnZoneFrame)
ON_COMMAND_RANGE(ID_SHEET_PALETTE_FIRST, ID_SHEET_PALETTE_LAST, OnPaletteShortcut)
ON_COMMAND(ID_SHEET_SPACE_PRESS, OnSpacePress)
ON_COMMAND(ID_SHEET_ENTER_PRESS, OnEnterPress)
ON_COMMAND(ID_SHEET_CONNECTOR_FREE, OnConnectorFree)
ON_COMMAND(ID_SHEET_CONNECTOR_CONSTRAINED, OnConnectorConstrained)
ON_UPDATE_COMMAND_UI(ID_SHEET_CONNECTOR_FREE, OnUpdateConnector)
ON_UPDATE_COMMAND_UI(ID_SHEET_CONNECTOR_CONSTRAINED, OnUpdateConnector)
ON_COMMAND(ID_SHEET_ROTATE, OnSheetRotate)
ON_COMMAND(ID_SHEET_MIRROR_H, OnSheetMirrorH)
ON_COMMAND(ID_SHEET_MIRROR_V, OnSheetMirrorV)
ON_COMMAND(ID_SHEET_REFRESH, OnRefresh)
ON_COMMAND(ID_SHEET_OBJECT_COMMAND, OnObjectCommand)
ON_COMMAND(ID_OBJECT_PROPERTIES, OnObjectProperties)
ON_COMMAND(ID_EDIT_ITEM_PROPERTIES, OnObjectProperties) // the tool bar's Properties
ON_COMMAND(ID_SHEET_OPEN_SELECTED, OnOpenSelected)
ON_COMMAND(ID_SHEET_PROPERTIES_WINDOW, OnPropertiesWindow)
ON_UPDATE_COMMAND_UI(ID_SHEET_PROPERTIES_WINDOW, OnUpdatePropertiesWindow)
ON_UPDATE_COMMAND_UI(ID_SHEET_SECOND_LAYER, OnUpdateSecondLayer)
ON_UPDATE_COMMAND_UI(ID_SHEET_ZONE_FRAME, OnUpdateEditing)
ON_UPDATE_COMMAND_UI(ID_SHEET_REFRESH, OnUpdateEditing)
ON_COMMAND(ID_SHEET_PLACE_LIBRARY, OnPlaceFromLibrary)
ON_UPDATE_COMMAND_UI(ID_SHEET_PLACE_LIBRARY, OnUpdateEditing)
ON_COMMAND(ID_SHEET_FIND, OnFind)
ON_COMMAND(ID_EDIT_FIND_LINE, OnFind)
ON_COMMAND(ID_SHEET_DIALOG_CURSOR, OnGotoAtCursor)
ON_COMMAND(ID_SHEET_DIALOG_CONTEXT, OnGotoAtContextPoint)
ON_UPDATE_COMMAND_UI(ID_SHEET_DIALOG_CURSOR, OnUpdateGoto)
ON_UPDATE_COMMAND_UI(ID_SHEET_DIALOG_CONTEXT, OnUpdateGoto)
ON_UPDATE_COMMAND_UI_RANGE(ID_SHEET_PALETTE_FIRST, ID_SHEET_PALETTE_LAST, OnUpdatePaletteShortcut)
END_MESSAGE_MAP()

CString CSheetView::s_strFindText;
// The find settings are static, so all sheet views share them and the dialog opens with the values
// last confirmed.
int CSheetView::s_nFindMatchCase = 0;
int CSheetView::s_nFindClass = 0;

namespace {

// The palette commands of the sheet view's shortcuts, in command order; those marked reset the
// palette's placement angle and second value.
struct PaletteShortcut {
    UINT nCommand;
    bool bResetPlacement;
};
// The position in this table is the command id minus ID_SHEET_PALETTE_FIRST, so an entry inserted
// in the middle shifts the shortcuts after it.
constexpr PaletteShortcut kPaletteShortcuts[] = {
    {ID_TOOL_PIN, true},       {ID_TOOL_BLOCK, false},  {ID_TOOL_NET_SYMBOL, false},
    {ID_TOOL_LABEL, false},    {ID_TOOL_WIRE, false},   {ID_TOOL_BUS, false},
    {ID_TOOL_CONNECTOR, true}, {ID_TOOL_MARKER, false}, {ID_TOOL_SYMBOL_6, true},
    {ID_TOOL_SYMBOL_5, true},  {ID_TOOL_SYMBOL, true},  {ID_TOOL_NOTE_SYMBOL, false},
    {ID_TOOL_PIN_MARK, false}};

// The types of the shapes a design move takes over, for one selected object.
constexpr int kDesignMoveTypes[] = {kTypeBlockShape, kTypeNetSymbolShapeA, kTypeNetSymbolShapeB,
                                    65521,           kTypeInstanceShape,   kTypeNetSymbolShapeC};
// Types whose move starts at the press point itself.
constexpr int kPointMoveTypes[] = {2137, 65516, kTypeLabelLikeShape, kTypeLabelShape};

template <typename Fn>
void ForEachSelected(CDrawingDoc* pDoc, Fn fn) {
    CSelectionSet& selection = pDoc->GetSelectionSet();
    // GetNextDrawObj moves pos on before fn runs; entries without a drawing object are skipped.
    for (POSITION pos = selection.GetStartPosition(); pos;)
        if (CDrawObj* pObj = selection.GetNextDrawObj(pos))
            fn(pObj);
}

} // namespace

CSheetView::CSheetView() = default;

CSheetView::~CSheetView() {
    // After OnDestroy both pointers are null and nothing happens here; this covers a view that
    // goes without that message.
    for (auto* pRuler : {m_pRulerH.get(), m_pRulerV.get()})
        if (pRuler && pRuler->m_hWnd)
            pRuler->DestroyWindow();
}

CSheetDoc* CSheetView::GetSheetDoc() const {
    return dynamic_cast<CSheetDoc*>(GetDocument());
}

BOOL CSheetView::IsShowOnly() {
    CSheetDoc* pDoc = GetSheetDoc();
    return pDoc && !pDoc->IsEditable();
}

ZoneGeometry CSheetView::GetZoneGeometry() {
    CSheetDoc* pDoc = GetSheetDoc();
    // Without a document or page the geometry has no zones and no margins, so callers need no test
    // of their own for null.
    return ZoneGeometryOf(pDoc ? pDoc->GetPage() : nullptr, GetDocPageSize());
}

int CSheetView::GetVerticalMarginBand(int nUnused) {
    (void)nUnused;
    const ZoneGeometry g = GetZoneGeometry();
    return g.Band(g.vMargin, IsSheetFrameShown());
}

int CSheetView::GetHorizontalMarginBand(int nUnused) {
    (void)nUnused;
    const ZoneGeometry g = GetZoneGeometry();
    return g.Band(g.hMargin, IsSheetFrameShown());
}

// ---------------------------------------------------------------------------------------------
// The view and its rulers

BOOL CSheetView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    if (!CSheetViewBase::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    m_pRulerH = std::make_unique<CRulerWnd>(this, 0);
    m_pRulerV = std::make_unique<CRulerWnd>(this, 1);
    // The rulers get the view's own parent, and rect is only a start: RecalcRulerLayout places
    // them. The results are not tested, which is why later uses check m_hWnd.
    m_pRulerH->Create(pParentWnd, rect);
    m_pRulerV->Create(pParentWnd, rect);
    RecalcRulerLayout();
    return TRUE;
}

void CSheetView::OnDestroy() {
    for (auto* pRuler : {m_pRulerH.get(), m_pRulerV.get()})
        if (pRuler && pRuler->m_hWnd)
            pRuler->DestroyWindow();
    // Cleared before the base class's handler, so that a late size, scroll or paint call finds no
    // rulers.
    m_pRulerH.reset();
    m_pRulerV.reset();
    CSheetViewBase::OnDestroy();
}

CSize CSheetView::GetRulerStrip() {
    // The rulers show while the page asks for them; a ruler that finds no zones clears the switch.
    CSheetDoc* pDoc = GetSheetDoc();
    const BOOL bShown = pDoc && pDoc->GetPage() && pDoc->GetPageWord136() != 0;
    return bShown ? CSize(CRulerWnd::kThickness, CRulerWnd::kThickness) : CSize(0, 0);
}

void CSheetView::RecalcRulerLayout() {
    if (m_bInLayout || !m_hWnd || !m_pRulerH || !m_pRulerV || !m_pRulerH->m_hWnd || !m_pRulerV->m_hWnd)
        return;
    // A ruler splitter places its panes' rulers itself.
    if (auto* pSplitter = dynamic_cast<CRulerSplitterWnd*>(GetParent())) {
        // Returns before m_bInLayout is set: in this case the splitter computes the sizes of pane
        // and rulers from its own cells.
        pSplitter->RecalcLayout();
        return;
    }
    // SetWindowPos below sends WM_SIZE before it returns; the flag keeps OnSize from starting a
    // second layout inside this one.
    m_bInLayout = TRUE;
    const BOOL bShown = GetRulerStrip().cx > 0;
    CRect rect;
    GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while SetWindowPos takes a child's position in its
    // parent's.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rect);
    const int t = CRulerWnd::kThickness;
    // A view of 400 by 300 at (0, 0) gives a top ruler of 400 by 16, a left ruler of 16 by 284 at
    // (0, 16), and a view of 384 by 284 at (16, 16). A view no larger than the thickness gets no
    // rulers, as its size would fall to zero or below.
    if (bShown && rect.Width() > t && rect.Height() > t) {
        // The view gives its top and left band to the rulers.
        m_pRulerH->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), t, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pRulerV->SetWindowPos(nullptr, rect.left, rect.top + t, t, rect.Height() - t,
                                SWP_NOZORDER | SWP_NOACTIVATE);
        m_pRulerH->ShowWindow(SW_SHOWNA);
        m_pRulerV->ShowWindow(SW_SHOWNA);
        SetWindowPos(nullptr, rect.left + t, rect.top + t, rect.Width() - t, rect.Height() - t,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (m_pRulerH->IsWindowVisible() || m_pRulerV->IsWindowVisible()) {
        // Reached only while a ruler is visible, that is, while the view has given up its band.
        // Without that test every call would enlarge the view by another 16 pixels.
        m_pRulerH->ShowWindow(SW_HIDE);
        m_pRulerV->ShowWindow(SW_HIDE);
        // The band goes back to the view.
        SetWindowPos(nullptr, rect.left - t, rect.top - t, rect.Width() + t, rect.Height() + t,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_bInLayout = FALSE;
}

void CSheetView::OnSize(UINT nType, int cx, int cy) {
    CSheetViewBase::OnSize(nType, cx, cy);
    // The frame's layout gave the view the whole pane again: the rulers take their band.
    if (!m_bInLayout && m_pRulerH && m_pRulerH->m_hWnd && !m_pRulerH->IsWindowVisible() &&
        !dynamic_cast<CRulerSplitterWnd*>(GetParent()))
        RecalcRulerLayout();
}

void CSheetView::OnPaint() {
    const ZoneGeometry g = GetZoneGeometry();
    if (m_pRulerH && m_pRulerH->m_hWnd) {
        CRect rect;
        m_pRulerH->GetClientRect(&rect);
        // The stretch of the top ruler as wide as the left margin band is left out of the repaint.
        if (IsSheetFrameShown())
            rect.left += g.Band(g.hMargin, TRUE);
        // The rulers are windows of their own, so marking them here gives each its own WM_PAINT,
        // separate from the view's.
        m_pRulerH->InvalidateRect(&rect, TRUE);
    }
    if (m_pRulerV && m_pRulerV->m_hWnd)
        m_pRulerV->Invalidate(TRUE);
    CSheetViewBase::OnPaint();
}

BOOL CSheetView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
    for (CRect* pRect : {&m_rectPending1, &m_rectPending2}) {
        if (!pRect->IsRectEmpty()) {
            // Pending rectangles are in the coordinates before the scroll, so they are queued for
            // repaint and emptied before the base class moves the contents.
            InvalidateRect(pRect, FALSE);
            pRect->SetRectEmpty();
        }
    }
    return CSheetViewBase::OnScroll(nScrollCode, nPos, bDoScroll);
}

BOOL CSheetView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    const BOOL bScrolled = CSheetViewBase::OnScrollBy(sizeScroll, bDoScroll);
    // With bDoScroll FALSE the call only asks whether a scroll is possible; nothing moved, and the
    // rulers stay as they are.
    if (bScrolled && bDoScroll) {
        // The rulers follow the sheet.
        if (m_pRulerH && m_pRulerH->m_hWnd)
            m_pRulerH->Invalidate(TRUE);
        if (m_pRulerV && m_pRulerV->m_hWnd)
            m_pRulerV->Invalidate(TRUE);
    }
    return bScrolled;
}

void CSheetView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    if (lHint == kHintValueText) {
        // A repaint without the sheet's contents, once.
        m_bPaintingSuppressed = TRUE;
        Invalidate(FALSE);
        // UpdateWindow paints at once, inside the call. With Invalidate alone the paint would come
        // after the flag is cleared and would draw the contents after all.
        UpdateWindow();
        m_bPaintingSuppressed = FALSE;
        return;
    }
    if (lHint == kHintCurrentPart || lHint == kHintInstanceSheet) {
        // The layouts run from the outside in, frame, splitter, then rulers, because each takes
        // its size from the one before.
        if (lHint == kHintInstanceSheet)
            if (CFrameWnd* pFrame = GetParentFrame())
                pFrame->RecalcLayout();
        if (CSplitterWnd* pSplitter = GetParentSplitter(this, TRUE))
            pSplitter->RecalcLayout();
        RecalcRulerLayout();
    }
    CSheetViewBase::OnUpdate(pSender, lHint, pHint);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CSheetView::OnDraw(CDC* pDC) {
    auto* pCache = dynamic_cast<CDesignGdiCache*>(GetAppGdiCache());
    if (pCache)
        pCache->m_nColorMode = 1;
    CSheetViewBase::OnDraw(pDC);
    // Set again because DrawGrid leaves kColorModeSingle behind for a sheet that is only shown,
    // and the cache belongs to the whole application.
    if (pCache)
        pCache->m_nColorMode = 1;
}

void CSheetView::DrawGrid(CDC* pDC, CDrawingDoc* pDoc, BOOL bHidden) {
    CSheetDoc* pSheet = GetSheetDoc();
    CDrawingPage* pPage = pSheet ? pSheet->GetPage() : nullptr;
    auto* pCache = dynamic_cast<CDesignGdiCache*>(GetAppGdiCache());
    const BOOL bShowOnly = IsShowOnly();
    // For a sheet that is only shown, background and grid are drawn in mode 1, and what the base
    // class draws after them in kColorModeSingle, set at the end of this method.
    if (pCache && bShowOnly)
        pCache->m_nColorMode = 1;
    if (!pPage) {
        CSheetViewBase::DrawGrid(pDC, pDoc, bHidden);
    } else {
        // Background and grid cover the drawing area only.
        const SIZE area = pPage->GetPrintableArea(true);
        // The saved state takes the clip rectangle away again; otherwise whatever is drawn next
        // would be cut off at the drawing area.
        const int saved = pDC->SaveDC();
        pDC->IntersectClipRect(0, 0, Scale(area.cx), Scale(area.cy));
        CSheetViewBase::DrawGrid(pDC, pDoc, bHidden);
        pDC->RestoreDC(saved);
    }
    if (pCache && bShowOnly)
        pCache->m_nColorMode = kColorModeSingle;
}

void CSheetView::DrawSheetFrame(CDC* pDC, CDrawingDoc* pDoc, BOOL bOuter) {
    (void)pDoc;
    CGdiCache* pCache = GetAppGdiCache();
    if (!pCache)
        return;
    const ZoneGeometry g = GetZoneGeometry();
    // Plotter output ignores the view's zoom and draws at 100 percent.
    const int zoom = s_bPlotter ? 100 : m_nZoom;
    CPen* pOldPen = pDC->SelectObject(pCache->GetScaledPen(zoom, kColorSheetFrame, 0, 0, FALSE));
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    // The origin is the corner of the drawing area, so the page's own edge lies at minus the
    // margins. A page of 1100 by 850 with margins of 50 has its outer frame from (-50, -50) to
    // (1050, 800) and its inner one from (0, 0) to (1000, 750).
    auto frame = [&](CRect rect) {
        rect.SetRect(Scale(rect.left), Scale(rect.top), Scale(rect.right), Scale(rect.bottom));
        // Polyline does not close a figure, so the first corner is repeated as the fifth point.
        POINT points[5] = {{rect.left, rect.top},
                           {rect.right, rect.top},
                           {rect.right, rect.bottom},
                           {rect.left, rect.bottom},
                           {rect.left, rect.top}};
        pDC->Polyline(points, 5);
    };
    if (bOuter)
        frame(CRect(-g.hMargin, -g.vMargin, g.page.cx - g.hMargin, g.page.cy - g.vMargin));
    frame(CRect(0, 0, g.page.cx - 2 * g.hMargin, g.page.cy - 2 * g.vMargin));
    pDC->SelectObject(pOldPen);
    if (pOldBrush)
        pDC->SelectObject(pOldBrush);
}

void CSheetView::DrawPageBackground(CDC* pDC, CDrawingDoc* pDoc) {
    // On screen the zones are shown by the ruler windows, so the inner frame is enough.
    if (!pDC->IsPrinting()) {
        if (IsSheetFrameShown())
            DrawSheetFrame(pDC, pDoc, FALSE);
        return;
    }
    CSheetDoc* pSheet = GetSheetDoc();
    CDrawingPage* pPage = pSheet ? pSheet->GetPage() : nullptr;
    if (!pPage || !IsSheetFrameShown())
        return;
    const ZoneGeometry g = GetZoneGeometry();
    // Without zones nothing goes into the margins, so the origin is not moved either.
    if (g.columns <= 0 || g.rows <= 0) {
        DrawSheetFrame(pDC, pDoc, FALSE);
        return;
    }
    // The paper starts at the page edge: the zones print in the margin bands.
    const int zoom = s_bPlotter ? 100 : m_nZoom;
    const int hm = ScalePercent(g.hMargin, zoom), vm = ScalePercent(g.vMargin, zoom);
    // Puts the logical point (-hm, -vm) at the origin of the paper, which makes room for the
    // bands. The shift is not taken back here, so what is drawn on the page afterwards moves along
    // with the frame.
    pDC->OffsetWindowOrg(-hm, -vm);
    DrawSheetFrame(pDC, pDoc, TRUE);
    CGdiCache* pCache = GetAppGdiCache();
    if (!pCache)
        return;
    LOGFONT font = g.style;
    // A style without a height counts as one of the top band's height, at least 1 to keep the
    // division below valid.
    const int styleHeight = font.lfHeight != 0 ? std::abs(static_cast<int>(font.lfHeight)) : std::max(vm, 1);
    // One font serves all four bands, so the narrower margin decides: margins of 60 and 40 give
    // text about 40 * 0.6 = 24 high. The floor of 1 keeps the height factor above zero when a
    // margin is 0.
    const double factor = double(std::max(std::min(hm, vm), 1)) / styleHeight * CRulerWnd::kFontFactor;
    font.lfHeight = static_cast<LONG>(styleHeight * factor);
    font.lfWidth = static_cast<LONG>(font.lfWidth * factor);
    CFont* pOldFont = pDC->SelectObject(pCache->GetFont(&font));
    CPen* pOldPen = pDC->SelectObject(pCache->GetScaledPen(zoom, kColorSheetFrame, 0, 0, FALSE));
    pDC->SetTextColor(pCache->GetColor(kColorSheetFrame));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT oldAlign = pDC->SetTextAlign(TA_CENTER | TA_BASELINE);
    const int areaW = ScalePercent(g.Area().cx, zoom), areaH = ScalePercent(g.Area().cy, zoom);
    // Scroll and offset are 0 because paper does not scroll and the origin is already the drawing
    // area's corner.
    for (const auto& mark : CRulerWnd::ComputeMarks(g, 0, zoom, 0, 0)) {
        if (mark.kind == CRulerWnd::Mark::Label) {
            // The text stands on its baseline a third of the band above the band's lower edge:
            // with vm 30 at -10 in the top band, which ends at 0, and at areaH + 20 in the bottom
            // one, which ends at areaH + 30.
            pDC->TextOut(mark.pos, -vm / 3, mark.text);
            pDC->TextOut(mark.pos, areaH + vm * 2 / 3, mark.text);
        } else if (mark.kind == CRulerWnd::Mark::Line) {
            pDC->MoveTo(mark.pos, -vm);
            pDC->LineTo(mark.pos, 0);
            pDC->MoveTo(mark.pos, areaH);
            pDC->LineTo(mark.pos, areaH + vm);
        } else {
            // All four markers have their tips on the inner frame and their bodies in the margin;
            // the size passed is the band's, so a marker fills half of it.
            CRulerWnd::DrawCentreMarker(pDC, CPoint(mark.pos, 0), vm, 0, kColorSheetFrame);
            CRulerWnd::DrawCentreMarker(pDC, CPoint(mark.pos, areaH), vm, 1, kColorSheetFrame);
        }
    }
    for (const auto& mark : CRulerWnd::ComputeMarks(g, 1, zoom, 0, 0)) {
        if (mark.kind == CRulerWnd::Mark::Label) {
            // Sideways the label is centred in the band; vertically its baseline, not its middle,
            // lies at the zone's middle.
            pDC->TextOut(-hm / 2, mark.pos, mark.text);
            pDC->TextOut(areaW + hm / 2, mark.pos, mark.text);
        } else if (mark.kind == CRulerWnd::Mark::Line) {
            pDC->MoveTo(-hm, mark.pos);
            pDC->LineTo(0, mark.pos);
            pDC->MoveTo(areaW, mark.pos);
            pDC->LineTo(areaW + hm, mark.pos);
        } else {
            CRulerWnd::DrawCentreMarker(pDC, CPoint(0, mark.pos), hm, 3, kColorSheetFrame);
            CRulerWnd::DrawCentreMarker(pDC, CPoint(areaW, mark.pos), hm, 2, kColorSheetFrame);
        }
    }
    // Alignment, mode, pen and font go back because the caller's DC is used further after this
    // method.
    pDC->SetTextAlign(oldAlign);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldFont);
}

void CSheetView::DrawForeground(CDC* pDC, CDrawingDoc* pDoc, const CRect& clip) {
    if (!IsShowOnly())
        return;
    auto* pCache = dynamic_cast<CDesignGdiCache*>(GetAppGdiCache());
    if (!pCache)
        return;
    // The overlay of a sheet that is only shown: every object's marks in the overlay colour.
    const int oldMode = pCache->m_nColorMode;
    // The mode is set before the colour is fetched from the cache. The old value is saved instead
    // of assumed, as DrawGrid may have left another one.
    pCache->m_nColorMode = 1;
    const COLORREF overlay = pCache->GetColor(kColorOverlay);
    // Pen and brush are local objects, so they have to be deselected before the method ends and
    // destroys them.
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, ChannelMaskFromColor(overlay));
    CBrush brush;
    brush.CreateSolidBrush(ChannelMaskFromColor(overlay));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    const COLORREF oldText = pDC->SetTextColor(overlay);
    const int oldBk = pDC->SetBkMode(TRANSPARENT);
    CTypeListArray lists(pDoc->GetTypeMap());
    // Goes through the lists of the document's type map, so marks are drawn type by type, on top
    // of what is already there.
    for (int i = 0; i < lists.GetSize(); ++i) {
        CObList* pList = lists.GetList(i);
        for (POSITION pos = pList->GetHeadPosition(); pos;)
            static_cast<CDrawObj*>(pList->GetNext(pos))->DrawMarks(pDC, pCache, m_nZoom);
    }
    (void)clip;
    pDC->SetBkMode(oldBk);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    pCache->m_nColorMode = oldMode;
}

// ---------------------------------------------------------------------------------------------
// Tools

CEditTool* CSheetView::CreateToolForCommand(UINT nID, CPoint docPoint) {
    CSheetDoc* pDoc = GetSheetDoc();
    if (!pDoc || !pDoc->IsEditable())
        return nullptr;
    try {
        if (CEditTool* pTool = view_tools::MakeSheetTool(this, nID, docPoint))
            return pTool;
    } catch (CAppException* pException) {
        // A tool that cannot be made is reported; the document keeps no tool.
        pException->ReportId(IDS_TOOL_FAILED, TRUE, nullptr);
        // An exception of this kind is thrown as a pointer, and whoever catches it has to delete
        // it.
        pException->Delete();
        return nullptr;
    }
    // A sheet command whose tool came back null ends here. Only commands outside the sheet's own
    // set are offered to the base class.
    if (view_tools::IsSheetToolCommand(nID))
        return nullptr;
    return CSheetViewBase::CreateToolForCommand(nID, docPoint);
}

CEditTool* CSheetView::CreateHandleTool(CDrawObj* pObj, int nHandle, const CPoint* pPoint) {
    CSheetDoc* pDoc = GetSheetDoc();
    if (!pDoc || !pDoc->IsEditable() || !pObj)
        return nullptr;
    // Without a press point the tool starts at the handle itself, and the base class gets that
    // same start.
    CPoint start;
    if (pPoint)
        start = *pPoint;
    else
        pObj->GetHandlePoint(nHandle, &start);
    if (CEditTool* pTool = view_tools::MakeSheetHandleTool(this, pObj, nHandle, start))
        return pTool;
    return CSheetViewBase::CreateHandleTool(pObj, nHandle, &start);
}

CEditTool* CSheetView::CreateMoveTool(CPoint logical, CPoint docPoint, int nHit) {
    CSheetDoc* pDoc = GetSheetDoc();
    if (!pDoc || !pDoc->IsEditable() || pDoc->GetSelectionCount() == 0)
        return nullptr;
    // The pin tool is asked first, ahead of the general rules for the selection below.
    if (CEditTool* pTool = view_tools::MakePinMoveTool(this, logical, docPoint))
        return pTool;
    CDrawObj* pSingle = pDoc->GetSingle(FALSE);
    const int count = pDoc->GetSelectionCount();
    BOOL bTransient = FALSE;
    // One selected object with this part is enough to send the whole selection to the design move.
    ForEachSelected(pDoc, [&](CDrawObj* pObj) { bTransient |= pObj->FindPart(9998) != nullptr; });
    const int type = pSingle ? pSingle->GetType() : 0;
    // Two selected objects go to the design move whatever their types. A single one goes there
    // only by its type or because of the part found above; without a single object the type is 0,
    // which is in neither list.
    if (count > 1 || bTransient ||
        std::find(std::begin(kDesignMoveTypes), std::end(kDesignMoveTypes), type) !=
            std::end(kDesignMoveTypes))
        return CreateDesignMoveTool(logical, docPoint);
    const BOOL bAtPoint =
        std::find(std::begin(kPointMoveTypes), std::end(kPointMoveTypes), type) != std::end(kPointMoveTypes);
    // For the kPointMoveTypes the base class gets the first point twice, so docPoint plays no part
    // in their move.
    return CSheetViewBase::CreateMoveTool(logical, bAtPoint ? logical : docPoint, nHit);
}

CEditTool* CSheetView::CreateDropTool(COleDataObject* pDataObject, CPoint docPoint) {
    return view_tools::MakeSheetDropTool(this, pDataObject, docPoint);
}

CEditTool* CSheetView::CreateStreamDropTool(CFile* pStream, CPoint docPoint) {
    return view_tools::MakeStreamDropTool(this, pStream, docPoint);
}

// ---------------------------------------------------------------------------------------------
// Mouse and activation

void CSheetView::ApplyHighlightRule() {
    CSheetDoc* pDoc = GetSheetDoc();
    if (!pDoc || !pDoc->HasHighlight())
        return;
    // The highlight survives while a pin tool runs, while the highlighted block is the single
    // selected object, or while a single block pin is selected. In other cases it is cleared.
    if (view_tools::IsPinTool(GetActiveEditTool()))
        return;
    CDrawObj* pSingle = pDoc->GetSingle(FALSE);
    if (pSingle &&
        ((pSingle == static_cast<CDrawObj*>(pDoc->GetHighlight()) && pSingle->GetType() == kTypeBlockShape) ||
         pSingle->GetType() == kTypeBlockPinShape))
        return;
    pDoc->SetHighlight(nullptr);
}

void CSheetView::OnLButtonDown(UINT nFlags, CPoint point) {
    // The press comes first because it changes the selection and the active tool, which the rule
    // then reads.
    CSheetViewBase::OnLButtonDown(nFlags, point);
    ApplyHighlightRule();
}

void CSheetView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CSheetViewBase::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // Only a loss of activation by this view matters.
    if (bActivate || pDeactiveView != this)
        return;
    CView* pTakesOver = pActivateView;
    // The framework passes the same view twice when the frame's activation changes but its active
    // view does not. The view that takes over is then looked for in the window that owns this
    // frame.
    if (pActivateView == this) {
        // The other frame of this one, when it is a frame of its own.
        CFrameWnd* pFrame = GetParentFrame();
        // FromHandlePermanent returns null for a window without a lasting object, instead of
        // making a temporary one that the cast could not use.
        auto* pOther =
            pFrame
                ? dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetWindow(pFrame->m_hWnd, GW_OWNER)))
                : nullptr;
        pTakesOver = pOther && pOther != pFrame ? pOther->GetActiveView() : nullptr;
    }
    CSheetDoc* pDoc = GetSheetDoc();
    // Without another view that takes over, as when the user switches to a different program, tool
    // and highlight are left as they are.
    if (pTakesOver && pTakesOver != this && pDoc && pDoc->HasHighlight()) {
        // The tool is dropped and the palette put back to the pointer before the highlight goes,
        // so no tool that works on the highlighted object is still active then.
        pDoc->DropActiveTool();
        if (CPaletteBar* pBar = pDoc->GetPaletteBar())
            pBar->PressCommand(ID_TOOL_POINTER, pDoc);
        pDoc->SetHighlight(nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Printing

void CSheetView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    CSheetViewBase::OnBeginPrinting(pDC, pInfo);
    if (CSheetDoc* pDoc = GetSheetDoc(); pDoc && pDoc->GetPage()) {
        // The page's print switch decides whether placed objects print as their shapes.
        if (pDoc->GetPageWord140())
            pDoc->AddObjectShapes();
        else
            pDoc->RemoveObjectShapes();
    }
}

void CSheetView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    CSheetViewBase::OnEndPrinting(pDC, pInfo);
    // The plotter flag is static and replaces the zoom in the drawing code, so left set it would
    // also change the next drawing on screen.
    s_bPlotter = FALSE;
    if (CSheetDoc* pDoc = GetSheetDoc(); pDoc && pDoc->GetPage()) {
        // Brings the shapes back to the page's setting for the screen, a different switch from the
        // one OnBeginPrinting reads.
        if (pDoc->GetPageWord144())
            pDoc->AddObjectShapes();
        else
            pDoc->RemoveObjectShapes();
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

void CSheetView::OnUpdateEditing(CCmdUI* pCmdUI) {
    CSheetDoc* pDoc = GetSheetDoc();
    pCmdUI->Enable(pDoc && pDoc->IsEditable());
}

void CSheetView::OnZoneFrame() {
    CSheetDoc* pDoc = GetSheetDoc();
    if (!pDoc || !pDoc->IsEditable())
        return;
    // A sheet has one frame: once it is there the command edits it.
    if (CDrawObj* pFrame = pDoc->GetPageFrameShape()) {
        // The document counts as modified only when the dialog was confirmed.
        if (pFrame->EditProperties(2, 0, pDoc)) {
            pDoc->SetModifiedFlag(TRUE);
            pDoc->UpdateAllViews(nullptr);
        }
        return;
    }
    // A new frame is added only once its dialog confirmed it.
    std::unique_ptr<CDrawObj> pFrame(view_tools::MakeZoneFrame(this));
    // On Cancel the unique_ptr deletes the new frame, and the document has not been touched.
    if (!pFrame || !pFrame->EditProperties(2, 0, pDoc))
        return;
    // The frame belongs to the border layer, where the page frame is looked up.
    const int nLayer = pDoc->SetDrawingLayer(kLayerSecond);
    // Ownership passes to the document here; the raw pointer is kept for the selection that
    // follows.
    CDrawObj* pAdded = pFrame.release();
    pDoc->AddObject(pAdded, FALSE, FALSE, TRUE);
    // The old selection is cleared first, so that the new frame is the only selected object.
    pDoc->DeselectAll(FALSE, FALSE, FALSE);
    pDoc->Select(pAdded, 2, FALSE, FALSE, TRUE);
    pDoc->SetDrawingLayer(nLayer);
    pDoc->UpdateAllViews(nullptr);
}

void CSheetView::OnPlaceFromLibrary() {
    CSheetDoc* pDoc = GetSheetDoc();
    // A running tool blocks the command, because the drop tool made below becomes the active one.
    if (!pDoc || !pDoc->IsEditable() || pDoc->GetActiveTool())
        return;
    CLibraryBrowserDlg browser(nullptr, nullptr, nullptr);
    if (browser.DoModal() != IDOK || browser.m_pSelected == nullptr)
        return;
    CSharedFile file(0x2002, 4096);
    // Failure leaves by exception, before the selection is cleared or a tool is made.
    ThrowIfFailed(WriteStoredCircuitRecords(browser.m_pSelected, &file));
    // The drop tool reads the block at once: the circuit then follows the mouse until a click
    // places it, as one step that Undo takes back.
    pDoc->DeselectAll(TRUE, TRUE, FALSE);
    // The file is a local object that ends with this method, so the tool must not go back to it
    // later.
    if (CEditTool* pTool = CreateStreamDropTool(&file, CPoint(0, 0)))
        SetActiveTool(pTool);
}

void CSheetView::OnGotoAtCursor() {
    CGotoPositionSheet sheet(this, nullptr);
    CPoint point;
    // The view moves only when the dialog was confirmed and gave a valid position; otherwise point
    // is not used.
    if (sheet.DoModal() == IDOK && sheet.GetPosition(point))
        CenterOnAndPoint(point);
}

void CSheetView::OnGotoAtContextPoint() {
    // Taken before the dialog opens, so that it is the point of the click that opened the menu.
    const CPoint context = GetContextPoint();
    CGotoPositionSheet sheet(this, &context);
    CPoint point;
    if (sheet.DoModal() == IDOK && sheet.GetPosition(point))
        CenterOnAndPoint(point);
}

void CSheetView::OnUpdateGoto(CCmdUI* pCmdUI) {
    CSheetDoc* pDoc = GetSheetDoc();
    pCmdUI->Enable(pDoc && pDoc->GetPage());
}

void CSheetView::GetContextMenuItems(std::vector<std::pair<UINT, UINT>>& rItems) {
    CSheetViewBase::GetContextMenuItems(rItems);
    rItems.emplace_back(ID_SHEET_DIALOG_CONTEXT, IDS_MENU_GOTO);
}

void CSheetView::OnPaletteShortcut(UINT nID) {
    CSheetDoc* pDoc = GetSheetDoc();
    CPaletteBar* pBar = pDoc ? pDoc->GetPaletteBar() : nullptr;
    // The subtraction is unsigned, so an id below the first turns into a huge index that the upper
    // bound rejects as well. The table's 13 entries accept 0 to 12.
    const UINT index = nID - ID_SHEET_PALETTE_FIRST;
    if (!pBar || index >= std::size(kPaletteShortcuts))
        return;
    const PaletteShortcut& shortcut = kPaletteShortcuts[index];
    // The placement is reset before the command is pressed, so that the tool it starts does not
    // take over the angle of the last one.
    if (shortcut.bResetPlacement)
        view_tools::ResetPlacement(pBar);
    pBar->PressCommand(static_cast<int>(shortcut.nCommand), pDoc);
}

void CSheetView::OnUpdatePaletteShortcut(CCmdUI* pCmdUI) {
    CSheetDoc* pDoc = GetSheetDoc();
    CPaletteBar* pBar = pDoc ? pDoc->GetPaletteBar() : nullptr;
    const UINT index = pCmdUI->m_nID - ID_SHEET_PALETTE_FIRST;
    // A palette bar can only come from a document, so pBar being set also proves pDoc.
    pCmdUI->Enable(pBar && pDoc->IsEditable() && index < std::size(kPaletteShortcuts));
    pCmdUI->SetCheck(pBar && index < std::size(kPaletteShortcuts) &&
                     pBar->GetCurrentCommand() == static_cast<int>(kPaletteShortcuts[index].nCommand));
}

void CSheetView::PressPaletteTool(CPaletteBar* pBar, UINT nID) {
    const auto* pShortcut =
        std::find_if(std::begin(kPaletteShortcuts), std::end(kPaletteShortcuts),
                     [nID](const PaletteShortcut& shortcut) { return shortcut.nCommand == nID; });
    // Gives a tool picked on the palette the same reset as its shortcut. Commands missing from the
    // table, for which find_if returns the end, go through without one.
    if (pShortcut != std::end(kPaletteShortcuts) && pShortcut->bResetPlacement)
        view_tools::ResetPlacement(pBar);
    CSheetViewBase::PressPaletteTool(pBar, nID);
}

void CSheetView::OnSpacePress() {
    CSheetDoc* pDoc = GetSheetDoc();
    if (!pDoc)
        return;
    CPaletteBar* pBar = pDoc->GetPaletteBar();
    // With no tool running and the pointer chosen, the key starts the bus tool. In any other state
    // it acts as a mouse press at the cursor.
    if (!GetActiveEditTool() && CurrentPaletteCommand(pDoc) == static_cast<int>(ID_TOOL_POINTER)) {
        if (pBar)
            pBar->PressCommand(ID_TOOL_BUS, pDoc);
        return;
    }
    PressAtCursor();
    // The same rule OnLButtonDown applies after a press, as this press may change the selection
    // too.
    ApplyHighlightRule();
}

void CSheetView::OnEnterPress() {
    CSheetDoc* pDoc = GetSheetDoc();
    if (!pDoc)
        return;
    CPaletteBar* pBar = pDoc->GetPaletteBar();
    // The counterpart of the space key: from the idle pointer it starts the connector tool with a
    // fresh placement, otherwise it acts as a double click.
    if (!GetActiveEditTool() && CurrentPaletteCommand(pDoc) == static_cast<int>(ID_TOOL_POINTER)) {
        if (pBar) {
            view_tools::ResetPlacement(pBar);
            pBar->PressCommand(ID_TOOL_CONNECTOR, pDoc);
        }
        return;
    }
    DoubleClickAtCursor();
    // The double click ends the current step, and the tool is then released.
    pDoc->ReleaseActiveTool(1);
}

void CSheetView::OnConnectorFree() {
    // The setting belongs to the running tool; without one the command does nothing.
    if (CEditTool* pTool = GetActiveEditTool())
        pTool->SetConstrained(FALSE);
}

void CSheetView::OnConnectorConstrained() {
    if (CEditTool* pTool = GetActiveEditTool())
        pTool->SetConstrained(TRUE);
}

void CSheetView::OnUpdateConnector(CCmdUI* pCmdUI) {
    CSheetDoc* pDoc = GetSheetDoc();
    CDrawObj* pSingle = pDoc ? pDoc->GetSingle(FALSE) : nullptr;
    // The tool's command id also serves as the type number of the objects it makes, hence the
    // comparison with GetType.
    pCmdUI->Enable(view_tools::IsConnectorTool(GetActiveEditTool()) ||
                   (pSingle && pSingle->GetType() == static_cast<int>(ID_TOOL_CONNECTOR)));
}

void CSheetView::OnSheetRotate() {
    if (IsShowOnly())
        return;
    CSheetDoc* pDoc = GetSheetDoc();
    // While a tool runs, the selection is dropped first, so that OnRotate does not find selected
    // objects beside it.
    if (pDoc && GetActiveEditTool() && pDoc->GetSelectionCount() > 0)
        pDoc->DeselectAll(TRUE, TRUE, FALSE);
    OnRotate();
}

void CSheetView::OnSheetMirrorH() {
    if (!IsShowOnly())
        OnMirrorH();
}

void CSheetView::OnSheetMirrorV() {
    if (!IsShowOnly())
        OnMirrorV();
}

void CSheetView::OnRefresh() {
    CSheetDoc* pDoc = GetSheetDoc();
    // An empty sheet has nothing to refresh, and its title is left alone too.
    if (!pDoc || pDoc->CountObjects() == 0)
        return;
    pDoc->RefreshAll();
    pDoc->UpdateTitle();
}

void CSheetView::OnObjectCommand() {
    CSheetDoc* pDoc = GetSheetDoc();
    CDrawObj* pSingle = pDoc ? pDoc->GetSingle(FALSE) : nullptr;
    if (pSingle)
        pDoc->SingleObjectAction(pSingle);
}

void CSheetView::OnObjectProperties() {
    CSheetDoc* pDoc = GetSheetDoc();
    // Several objects share one dialog; a single one goes the same way as the object command, and
    // no selection does nothing.
    if (pDoc != nullptr && pDoc->GetSelectionCount() > 1)
        EditSelectedObjectsProperties(pDoc, this);
    else
        OnObjectCommand();
}

void CSheetView::OnPropertiesWindow() {
    if (CSheetDoc* pDoc = GetSheetDoc())
        pDoc->GetPropertiesWindow().Open();
}

void CSheetView::OnUpdatePropertiesWindow(CCmdUI* pCmdUI) {
    CSheetDoc* pDoc = GetSheetDoc();
    pCmdUI->Enable(pDoc != nullptr && HasSelectedProperties(pDoc));
}

void CSheetView::OnOpenSelected() {
    CSheetDoc* pDoc = GetSheetDoc();
    CDrawObj* pSingle = pDoc ? pDoc->GetSingle(FALSE) : nullptr;
    // CanOpen is asked first because not every object has something to open.
    if (pSingle && pSingle->CanOpen())
        pSingle->Open(this);
}

void CSheetView::OnUpdateSecondLayer(CCmdUI* pCmdUI) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    pCmdUI->SetCheck(pDoc && pDoc->GetActiveLayer() == kLayerSecond);
}

int CSheetView::SelectMatches(LPCSTR lpszText, BOOL bMatchCase, int nClass) {
    CSheetDoc* pDoc = GetSheetDoc();
    CDrawingPage* pPage = pDoc ? pDoc->GetPage() : nullptr;
    if (!pPage)
        return 0;
    // The find class is the index into kClasses. Entry 1 has kind -1 and is rejected below; it
    // only holds its place, so that the numbers after it fit.
    struct ClassList {
        CDrawingPage::EList list;
        int nKind; // 0: every kind of the list
    };
    // Classes 0 and 2 to 6: instances, kinds 38, 23, 78, 77 and the graphic texts (61).
    static constexpr ClassList kClasses[] = {
        {CDrawingPage::kInstances, 0},     {CDrawingPage::kInstances, -1}, {CDrawingPage::kKind38List, 0},
        {CDrawingPage::kKind23List, 0},    {CDrawingPage::kKind78List, 0}, {CDrawingPage::kKind77List, 0},
        {CDrawingPage::kBlockElements, 61}};
    // Handled before the table, since words come from the definition's index and not from a list
    // of the page.
    if (nClass == kFindItems)
        return SelectWordMatches(lpszText, bMatchCase);
    // A class outside the table finds nothing, and the index is tested before it is used.
    if (nClass < 0 || nClass >= static_cast<int>(std::size(kClasses)) || kClasses[nClass].nKind < 0)
        return 0;
    const ClassList& c = kClasses[nClass];
    int selected = 0;
    const CShortPtrArray& elements = pPage->GetList(c.list);
    for (int i = 0; i < elements.GetSize(); ++i) {
        auto* pElement = static_cast<CModelObject*>(elements.GetAt(i));
        CStatus status;
        // Kind 0 takes the whole list without asking for the kind. Class 6 takes from
        // kBlockElements only those of kind 61.
        if (!pElement || (c.nKind != 0 && pElement->GetKind(status) != c.nKind))
            continue;
        if (!MatchWildcard(lpszText, pElement->GetName(status), bMatchCase))
            continue;
        // An element without a shape on this sheet cannot be selected and is not counted, so the
        // result is the number of objects selected here.
        if (CDrawObj* pShape = pDoc->FindElementShape(pElement)) {
            pDoc->Select(pShape, 2, TRUE, FALSE, FALSE);
            ++selected;
        }
    }
    return selected;
}

int CSheetView::SelectWordMatches(LPCSTR lpszText, BOOL bMatchCase) {
    CSheetDoc* pDoc = GetSheetDoc();
    CDrawingPage* pPage = pDoc ? pDoc->GetPage() : nullptr;
    CDefinitionContainer* pContainer = pPage ? CDefinitionContainer::OfPage(pPage) : nullptr;
    if (!pContainer)
        return 0;
    CStatus status;
    // The index has to be built before the iterators below are made over it. On failure the result
    // is 0, which OnFind reports as nothing found.
    pContainer->BuildWordIndex(status, FALSE);
    if (status.IsFailure())
        return 0;
    // The words of the ports, the global names and the local names of the whole definition; of
    // each word that matches, the elements on this sheet.
    const CWordIndex* pIndex = &pContainer->GetWordIndex();
    CIndexIter ports(pIndex, 0);
    CIndexIter2 globals(pIndex, 0);
    CWordEntryIter locals(pIndex, 0);
    int selected = 0;
    // The three iterators are walked through their common base, so the same matching serves ports,
    // globals and locals.
    for (CDbIterator* pWords : std::initializer_list<CDbIterator*>{&ports, &globals, &locals}) {
        while (auto* pEntry = static_cast<CWordIndexEntry*>(pWords->Next(status))) {
            if (!MatchWildcard(lpszText, pEntry->GetNameRef(), bMatchCase))
                continue;
            const CShortPtrArray& elements = pEntry->GetElements();
            for (int i = 0; i < elements.GetSize(); ++i) {
                // Only the elements of this sheet have shapes here.
                auto* pElement = static_cast<CModelObject*>(elements.GetAt(i));
                CDrawObj* pShape = pDoc->FindElementShape(pElement);
                // An element can be listed under more than one matching word; the test selects and
                // counts it once. Objects selected beforehand are not counted either, so OnFind
                // clears the selection first.
                if (pShape && !pDoc->GetSelectionSet().FindEntry(pShape)) {
                    pDoc->Select(pShape, 2, TRUE, FALSE, FALSE);
                    ++selected;
                }
            }
        }
    }
    return selected;
}

void CSheetView::OnFind() {
    CSheetDoc* pDoc = GetSheetDoc();
    if (!pDoc)
        return;
    CValueDlg dialog(s_strFindText, s_nFindMatchCase, 0, nullptr);
    dialog.m_nChoice = s_nFindClass;
    // Cancel leaves the shared find settings as they were.
    if (dialog.DoModal() != IDOK)
        return;
    s_strFindText = dialog.m_strText;
    s_nFindMatchCase = dialog.m_nCheck;
    s_nFindClass = dialog.m_nChoice;
    // The old selection goes even if nothing is found, so that what is selected afterwards is
    // exactly the result.
    pDoc->DeselectAll(TRUE, TRUE, FALSE);
    if (SelectMatches(s_strFindText, s_nFindMatchCase != 0, s_nFindClass) == 0) {
        AfxMessageBox(IDS_NOTHING_FOUND, MB_ICONINFORMATION);
        return;
    }
    // Zoom, selection counts and the update of all views come once, after the last match, and not
    // for each selected object.
    OnZoomToSelection();
    pDoc->OnSelectionCounts(pDoc->GetSelectionCount(), pDoc->CountObjects());
    pDoc->UpdateAllViews(nullptr, 0, nullptr);
}
