/*
 * Shows a drawing document at a zoom in percent and turns mouse, key and menu input into work for
 * the document's active tool. Scale and Unscale convert between document units and scaled ones,
 * and the scroll position leads from there to client points. A press creates a tool, moves feed it
 * document points, and FinishTool applies its result and drops it. The tool belongs to the
 * document, so its feedback is taken off and put back in each page view by hints sent through
 * UpdateAllViews. m_ptFeedback and m_bSecondaryShown record what of that feedback is on this
 * view's screen; whatever scrolls, repaints or changes the tool has to keep them true.
 */
#include "views/page_view.h"

#include "app/palette_doc_template.h"
#include "dialogs/goto_position_dialog.h"
#include "dialogs/zoom_dialog.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/palette_bar.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/view_ids.h"
#include "views/page_doc.h"
#include "views/tools/tool_base.h"
#include "views/view_tools.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CPageView, CKeyScrollView)

BEGIN_MESSAGE_MAP(CPageView, CKeyScrollView)
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_TIMER()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CHAR()
ON_WM_SETCURSOR()
ON_WM_ERASEBKGND()
ON_COMMAND(ID_VIEW_ZOOM_OUT, OnZoomOut)
ON_COMMAND(ID_VIEW_CENTER_CURSOR, OnCenterOnCursor)
ON_COMMAND(ID_VIEW_ZOOM_SELECTION, OnZoomToSelection)
ON_COMMAND(ID_VIEW_ZOOM_EXTENTS, OnZoomToExtents)
ON_COMMAND(ID_VIEW_ZOOM_RECT, OnZoomRect)
ON_COMMAND(ID_VIEW_ZOOM_DIALOG, OnZoomDialog)
ON_COMMAND(ID_VIEW_GOTO, OnGotoPosition)
ON_COMMAND(ID_VIEW_GOTO2, OnGotoPosition)
ON_COMMAND(ID_VIEW_GRID, OnToggleGrid)
ON_COMMAND(ID_VIEW_SHEET_FRAME, OnToggleSheetFrame)
ON_COMMAND(ID_VIEW_SNAP, OnToggleSnap)
ON_COMMAND(ID_TOOL_END, OnEndTool)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_COMMAND(ID_VIEW_REDRAW_FRAME, OnRedrawFrame)
ON_COMMAND(ID_VIEW_ZOOM_IN_CURSOR, OnZoomInAtCursor)
ON_COMMAND(ID_VIEW_ZOOM_IN, OnZoomIn)
ON_COMMAND(ID_VIEW_ZOOM_IN2, OnZoomIn)
ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, OnUpdateGrid)
ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_IN, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_OUT, OnUpdateZoomOut)
ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_EXTENTS, OnUpdateZoomToExtents)
ON_UPDATE_COMMAND_UI(ID_VIEW_SHEET_FRAME, OnUpdateSheetFrame)
ON_UPDATE_COMMAND_UI(ID_VIEW_SNAP, OnUpdateSnap)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
END_MESSAGE_MAP()

BOOL CPageView::s_bPlotter = FALSE;

namespace {

BOOL KeyDown(int nKey) {
    // The high bit means that the key is down; the low bit is only the toggle state and is masked
    // out.
    return (::GetKeyState(nKey) & 0x8000) != 0;
}

void SelectPaletteCommand(CDrawingDoc* pDoc, int nCommand) {
    if (CPaletteBar* pBar = pDoc ? pDoc->GetPaletteBar() : nullptr)
        pBar->PressCommand(nCommand, pDoc);
}

// A rectangle with its corners in order.
CRect Normalized(CPoint a, CPoint b) {
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

CPageView::CPageView() = default;
CPageView::~CPageView() = default;

CDrawingDoc* CPageView::GetDrawingDoc() const {
    // Null for a view without a document or with a document of another class, which is why nearly
    // each method below tests it.
    return dynamic_cast<CDrawingDoc*>(GetDocument());
}

CEditTool* CPageView::GetActiveEditTool() const {
    CDrawingDoc* pDoc = GetDrawingDoc();
    // Null also when the active tool is of a class other than CEditTool. Code that must know of
    // any tool asks the document itself, as OnCmdMsg and PasteData do.
    return pDoc ? dynamic_cast<CEditTool*>(pDoc->GetActiveTool()) : nullptr;
}

int CPageView::Scale(int v) const {
    return ScalePercent(v, m_nZoom);
}

int CPageView::Unscale(int v) const {
    // The zoom handed on is at least 1, because it is the divisor here.
    return UnscalePercent(v, std::max(m_nZoom, 1));
}

template <typename Fn>
void CPageView::ForEachPageView(Fn fn) {
    CDocument* pDoc = GetDocument();
    if (!pDoc)
        return;
    POSITION pos = pDoc->GetFirstViewPosition();
    // GetNextView moves the position on before fn runs on the view.
    while (pos)
        if (auto* pView = dynamic_cast<CPageView*>(pDoc->GetNextView(pos)))
            fn(pView);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CPageView::BeginDraw(CDC* pDC) {
    // Sets the mapping mode and, for a printer or the second layer, replaces m_nZoom until
    // EndDraw. A printer of 600 dpi with 100 units per inch gives 600 %, and a view at 50 % then
    // prints at 300 %. Calls must not nest: a second one would save the replaced zoom as if it
    // were the user's.
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    pDC->SetMapMode(pDoc->GetMappingMode());
    if (pDC->IsPrinting()) {
        m_nSavedZoom = m_nZoom;
        // Capabilities are read from the attribute DC where there is one, since in a print preview
        // the output DC is the screen's.
        HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
        int dpi = ::GetDeviceCaps(hAttrib, LOGPIXELSX);
        double unitsPerInch = page_doc::UnitsPerInch(pDoc);
        int zoom = unitsPerInch > 0 ? static_cast<int>(dpi * 100 / unitsPerInch) : 100;
        m_nZoom = std::max(static_cast<int>(int64_t{zoom} * m_nSavedZoom / 100), 1);
    } else if (pDoc->GetActiveLayer() == kLayerSecond) {
        m_nSavedZoom = m_nZoom;
        m_nZoom =
            std::max(static_cast<int>(page_doc::SecondLayerScale(pDoc) * m_nSavedZoom * kLayerFactor), 1);
    }
}

void CPageView::EndDraw(CDC* pDC) {
    (void)pDC;
    // -1 means that BeginDraw replaced nothing, as on the screen with the main layer active.
    // Resetting it keeps a later EndDraw from restoring an old zoom.
    if (m_nSavedZoom != -1) {
        m_nZoom = m_nSavedZoom;
        m_nSavedZoom = -1;
    }
}

void CPageView::OnDraw(CDC* pDC) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    // This has to come first: the mapping mode decides the units of the clip box, and the zoom
    // decides how it converts to document units.
    BeginDraw(pDC);
    CPoint oldOrigin = pDC->SetWindowOrg(0, 0);
    CRect clip;
    pDC->GetClipBox(&clip);
    // One more unit on each side covers what the conversion to document units rounds away, so
    // objects that touch the edge are still drawn.
    clip.InflateRect(1, 1);
    clip.SetRect(Unscale(clip.left), Unscale(clip.top), Unscale(clip.right), Unscale(clip.bottom));
    const BOOL bPrinting = pDC->IsPrinting();
    if (bPrinting)
        DrawPageBackground(pDC, pDoc);
    // The last argument says hidden, hence the negation. Paper follows the document's setting
    // 2316, the screen this view's own grid switch.
    if (!m_bPaintingSuppressed)
        DrawGrid(pDC, pDoc, !(bPrinting ? pDoc->GetSetting2316() : m_bGridShown));
    if (!bPrinting)
        DrawPageBackground(pDC, pDoc);
    if (!m_bPaintingSuppressed) {
        if (pDoc->GetActiveLayer() == kLayerMain) {
            // The second layer at its own scale, under the objects.
            pDoc->SetDrawingLayer(kLayerSecond);
            // DrawLayer takes its scale from m_nZoom, so the zoom is exchanged for this one pass.
            // Both the zoom and the drawing layer must be back before the objects of the main
            // layer are drawn.
            int zoom = m_nZoom;
            m_nZoom = std::max(static_cast<int>(page_doc::SecondLayerScale(pDoc) * zoom * kLayerFactor), 1);
            DrawLayer(pDC, pDoc, clip);
            m_nZoom = zoom;
            pDoc->SetDrawingLayer(kLayerMain);
        }
        DrawLayer(pDC, pDoc, clip);
        // Handles and a tool's feedback belong to the screen, never to paper.
        if (!bPrinting)
            DrawSelectionMarks(pDC, pDoc, clip);
    }
    DrawForeground(pDC, pDoc, clip);
    // A remembered point means that feedback was showing before this paint. The background has
    // just been painted over it, so it is drawn again without an erase.
    if (!bPrinting && (m_ptFeedback.x != -1 || m_ptFeedback.y != -1))
        PaintFeedback(pDC, FALSE, TRUE, FALSE, TRUE);
    // Only now may the zoom go back, as the feedback above is still drawn with it.
    EndDraw(pDC);
    pDC->SetWindowOrg(oldOrigin.x, oldOrigin.y);
}

void CPageView::DrawLayer(CDC* pDC, CDrawingDoc* pDoc, const CRect& clip) {
    CPen pen;
    pen.CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    CGdiCache* pCache = pDoc->GetGdiCache();
    CTypeListArray lists(pDoc->GetTypeMap());
    for (int i = 0; i < lists.GetSize(); ++i) {
        CObList* pList = lists.GetList(i);
        for (POSITION pos = pList->GetHeadPosition(); pos;) {
            auto* pObj = static_cast<CDrawObj*>(pList->GetNext(pos));
            CRect bounds = pObj->m_rect;
            bounds.NormalizeRect();
            // IntersectRect fails for an empty rectangle, so a shape without width or height, such
            // as a level line from (10,20) to (90,20), would never be seen to meet the clip. It is
            // therefore drawn each time.
            CRect meet;
            if (meet.IntersectRect(&bounds, &clip) || bounds.IsRectEmpty())
                pObj->Draw(pDC, pCache, m_nZoom);
        }
    }
    // The local pen must be out of the DC before its destructor runs, because GDI does not delete
    // a pen that is still selected.
    pDC->SelectObject(pOldPen);
    if (pOldBrush)
        pDC->SelectObject(pOldBrush);
}

void CPageView::DrawForeground(CDC* pDC, CDrawingDoc* pDoc, const CRect& clip) {
    (void)pDC;
    (void)pDoc;
    (void)clip;
}

void CPageView::DrawPageBackground(CDC* pDC, CDrawingDoc* pDoc) {
    (void)pDC;
    (void)pDoc;
}

void CPageView::DrawSheetFrame(CDC* pDC, CDrawingDoc* pDoc, BOOL bOuter) {
    (void)pDC;
    (void)pDoc;
    (void)bOuter;
}

// Draws lines for style 1 and dots for style 0, and nothing for other styles. The dots are copied
// as whole pixel rows that overwrite what is there, so the grid has to be painted before the
// objects.
void CPageView::DrawGrid(CDC* pDC, CDrawingDoc* pDoc, BOOL bHidden) {
    if (bHidden)
        return;
    CRect clip;
    pDC->GetClipBox(&clip);
    CRect r(Unscale(clip.left), Unscale(clip.top), Unscale(clip.right), Unscale(clip.bottom));
    int g = page_doc::GridStep(pDoc);
    if (pDoc->GetActiveLayer() == kLayerSecond) {
        double scale = page_doc::SecondLayerScale(pDoc);
        // A smaller layer scale widens the step in document units: 10 at 50 % becomes 20.
        g = scale > 0 ? static_cast<int>(g * 100 / scale) : g;
    }
    // A step of 0 would never end the loops below, and a grid finer than kMinGridPixels on the
    // screen would only be a grey surface.
    if (g <= 0 || Scale(g) < kMinGridPixels)
        return;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(191, 191, 191));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int style = pDoc->GetSetting2318();
    if (style == 1) {
        // Starts on a multiple of the step: with a step of 10, a left edge of 37 starts at 30, so
        // the lines keep their places when the view scrolls.
        for (int x = r.left - r.left % g; x <= r.right; x += g) {
            pDC->MoveTo(Scale(x), clip.top);
            pDC->LineTo(Scale(x), clip.bottom);
        }
        for (int y = r.top - r.top % g; y <= r.bottom; y += g) {
            pDC->MoveTo(clip.left, Scale(y));
            pDC->LineTo(clip.right, Scale(y));
        }
    } else if (style == 0) {
        // Rounds up to a multiple of g: 37 gives 40, and 40 stays. The remainder of a negative
        // number is negative, so -37 gives -30 without adding a step.
        auto ceilTo = [g](int v) { return v % g == 0 ? v : v - v % g + (v > 0 ? g : 0); };
        const int firstX = ceilTo(r.left), firstY = ceilTo(r.top);
        // One pixel row of dots is prepared in memory and copied once for each grid row, which
        // saves a SetPixel call for each dot.
        CDC row;
        if (row.CreateCompatibleDC(pDC)) {
            row.SetMapMode(pDC->GetMapMode());
            CBitmap bits;
            // Made compatible with pDC and not with the memory DC, which starts out with a
            // monochrome bitmap and would give another one.
            bits.CreateCompatibleBitmap(pDC, clip.Width(), 1);
            CBitmap* pOldBits = row.SelectObject(&bits);
            CPen window;
            window.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOW));
            CPen* pOld = row.SelectObject(&window);
            // The pixels of a new bitmap are undefined, so the row is filled with the window
            // colour before the dots go in.
            row.MoveTo(0, 0);
            row.LineTo(clip.Width(), 0);
            row.SelectObject(pOld);
            // The dots count from 0, and the copy puts that first dot at firstX.
            for (int i = 0; i <= r.right - r.left; i += g)
                row.SetPixel(Scale(i), 0, RGB(255, 0, 0));
            for (int y = firstY; y <= r.bottom; y += g)
                pDC->BitBlt(Scale(firstX), Scale(y), clip.Width(), 1, &row, 0, 0, SRCCOPY);
            // Selected out so that the bitmap can be deleted at the end of the block.
            row.SelectObject(pOldBits);
        }
    }
    pDC->SelectObject(pOldPen);
}

// The window class has no brush: the area to paint (a scroll's new strip, the part past the page)
// is cleared here, so that nothing of an earlier frame stays where the drawing paints nothing.
BOOL CPageView::OnEraseBkgnd(CDC* pDC) {
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, ::GetSysColor(COLOR_WINDOW));
    return TRUE;
}

void CPageView::DrawSelectionMarks(CDC* pDC, CDrawingDoc* pDoc, const CRect& rect) {
    CGdiCache* pCache = pDoc->GetGdiCache();
    CSelectionSet& selection = pDoc->GetSelectionSet();
    // As in DrawLayer, an object with empty bounds is not skipped, because the intersection test
    // says nothing about it.
    for (POSITION pos = selection.GetStartPosition(); pos;) {
        CDrawObj* pObj = selection.GetNextDrawObj(pos);
        if (!pObj)
            continue;
        CRect bounds = pObj->m_rect, meet;
        bounds.NormalizeRect();
        if (meet.IntersectRect(&bounds, &rect) || bounds.IsRectEmpty())
            pObj->DrawHandles(pDC, pCache, m_nZoom);
    }
}

// ---------------------------------------------------------------------------------------------
// Feedback

void CPageView::PaintFeedback(CDC* pDC, BOOL bErasePrimary, BOOL bDrawPrimary, BOOL bEraseSecondary,
                              BOOL bDrawSecondary) {
    // Erasing calls the tool's same drawing routine again, with the point where the feedback was
    // last drawn. The erase steps therefore run before the draw steps, which store a new point.
    // Without an active edit tool nothing happens and the stored state stays as it is.
    CEditTool* pTool = GetActiveEditTool();
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pTool || !pDoc)
        return;
    CGdiCache* pCache = pDoc->GetGdiCache();
    if (bErasePrimary && (m_ptFeedback.x != -1 || m_ptFeedback.y != -1)) {
        CPoint at = m_ptFeedback;
        pTool->DrawFeedback(pDC, pCache, m_nZoom, &at);
        m_ptFeedback = CPoint(-1, -1);
    }
    if (bEraseSecondary && m_bSecondaryShown) {
        pTool->DrawExtra(pDC, pCache, m_nZoom);
        m_bSecondaryShown = FALSE;
    }
    if (bDrawPrimary) {
        pTool->DrawFeedback(pDC, pCache, m_nZoom, nullptr);
        // A current x of -1 stands for no point yet, so there is nothing to remember for a later
        // erase.
        if (pTool->m_ptCurrent.x != -1)
            m_ptFeedback = pTool->m_ptCurrent;
    }
    if (bDrawSecondary) {
        pTool->DrawExtra(pDC, pCache, m_nZoom);
        m_bSecondaryShown = TRUE;
    }
}

void CPageView::PaintFeedbackOnClient(BOOL bErasePrimary, BOOL bDrawPrimary, BOOL bEraseSecondary,
                                      BOOL bDrawSecondary) {
    // A view whose window does not exist has no screen to update, and GetClientDC needs the
    // window.
    if (!m_hWnd)
        return;
    CDC* pDC = GetClientDC();
    CPoint scroll = GetDeviceScrollPosition();
    // GetClientDC prepares the zoom but not the scrolling, so the origin is moved by the scroll
    // position here and put back before the DC is released.
    CPoint old = pDC->SetViewportOrg(-scroll.x, -scroll.y);
    PaintFeedback(pDC, bErasePrimary, bDrawPrimary, bEraseSecondary, bDrawSecondary);
    pDC->SetViewportOrg(old.x, old.y);
    ReleaseClientDC(pDC);
}

void CPageView::UpdateToolFeedback(BOOL bErasePrimary, BOOL bDrawPrimary, BOOL bEraseSecondary,
                                   BOOL bDrawSecondary) {
    PaintFeedbackOnClient(bErasePrimary, bDrawPrimary, bEraseSecondary, bDrawSecondary);
}

// ---------------------------------------------------------------------------------------------
// Coordinates

void CPageView::ClientToDoc(CPoint& rClient, CPoint& rDoc) {
    // Changes both arguments: rClient gets the scroll position added and stays unsnapped, rDoc
    // becomes the document point. At 200 % h is 1, so a scrolled x of 31 gives (31 + 1) * 100 /
    // 200 = 16. With setting 2304 on and a step of 10, that snaps to (16 + 5) / 10 * 10 = 20.
    // Below 200 % h is 0.
    rClient += GetScrollPosition();
    const int zoom = std::max(m_nZoom, 1);
    const int h = (zoom / 100) / 2;
    rDoc.x = static_cast<int>((int64_t{rClient.x} + h) * 100 / zoom);
    rDoc.y = static_cast<int>((int64_t{rClient.y} + h) * 100 / zoom);
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (pDoc && pDoc->GetSetting2304()) {
        const int g = page_doc::GridStep(pDoc);
        if (g > 0) {
            rDoc.x = ((rDoc.x + g / 2) / g) * g;
            rDoc.y = ((rDoc.y + g / 2) / g) * g;
        }
    }
}

CPoint CPageView::ClientToDoc(CPoint client) {
    CPoint doc;
    // The parameter is a copy, so the caller's client point stays unchanged, unlike with the
    // two-argument form.
    ClientToDoc(client, doc);
    return doc;
}

void CPageView::ClientToDocExact(CPoint& rPoint) {
    // Works in place and leaves out the snap to the grid.
    rPoint += GetScrollPosition();
    rPoint.x = Unscale(rPoint.x);
    rPoint.y = Unscale(rPoint.y);
}

void CPageView::DocToClient(CPoint& rPoint) {
    // Scaling has to come before the subtraction, because the scroll position is in scaled units.
    rPoint.x = Scale(rPoint.x);
    rPoint.y = Scale(rPoint.y);
    rPoint -= GetScrollPosition();
}

void CPageView::ClientRectToDoc(CRect& rRect) {
    rRect.OffsetRect(GetScrollPosition());
    rRect.SetRect(Unscale(rRect.left), Unscale(rRect.top), Unscale(rRect.right), Unscale(rRect.bottom));
}

void CPageView::GetVisibleDocRect(CRect& rRect) {
    GetClientRect(&rRect);
    ClientRectToDoc(rRect);
}

void CPageView::GetVisibleDocCenter(CPoint& rPoint) {
    CRect rect;
    GetVisibleDocRect(rect);
    rPoint = CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void CPageView::GetPageRect(CRect& rRect) {
    CSize size = GetDocPageSize();
    // The right and bottom values are the last units on the page: 1100 by 850 gives (0, 0, 1099,
    // 849).
    rRect.SetRect(0, 0, size.cx - 1, size.cy - 1);
}

void CPageView::GetVisiblePageRect(CRect& rRect) {
    CRect page, visible;
    GetPageRect(page);
    GetVisibleDocRect(visible);
    // A page scrolled wholly out of sight leaves an empty rectangle.
    if (!rRect.IntersectRect(&page, &visible))
        rRect.SetRectEmpty();
}

BOOL CPageView::IsPointInView(CPoint client) {
    CRect rect;
    GetClientRect(&rect);
    if (!rect.PtInRect(client))
        return FALSE;
    CPoint screen = client;
    ClientToScreen(&screen);
    // A point inside the client can still be covered by another window, and then it does not count
    // as in the view.
    return ::WindowFromPoint(screen) == m_hWnd;
}

void CPageView::ClampToRect(const CRect& rect, CPoint& rPoint) {
    // std::clamp needs its limits in order, and the rectangle may be given with its sides swapped.
    // The right and bottom sides themselves are allowed values.
    rPoint.x = std::clamp<int>(rPoint.x, std::min(rect.left, rect.right), std::max(rect.left, rect.right));
    rPoint.y = std::clamp<int>(rPoint.y, std::min(rect.top, rect.bottom), std::max(rect.top, rect.bottom));
}

void CPageView::ClampToVisiblePage(CPoint& rPoint) {
    // The point comes in scaled, scroll position included, and leaves in document units. If no
    // part of the page is visible the rectangle is empty, and the result is (0, 0).
    rPoint.x = Unscale(rPoint.x);
    rPoint.y = Unscale(rPoint.y);
    CRect rect;
    GetVisiblePageRect(rect);
    ClampToRect(rect, rPoint);
}

BOOL CPageView::IsOverSelection(CPoint point) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return FALSE;
    CSelectionSet& selection = pDoc->GetSelectionSet();
    for (POSITION pos = selection.GetStartPosition(); pos;) {
        CDrawObj* pObj = selection.GetNextDrawObj(pos);
        if (!pObj)
            continue;
        // A fresh copy for each object, so the test of one cannot alter the point for the next.
        CPoint at = point;
        const int code = pObj->HitTestHandle(at, m_nZoom);
        // A valid handle counts only with a negative code or one from 3 to 6. For a code that is
        // no valid handle, only 2 counts.
        if (pObj->IsHandleValid(code)) {
            if (code < 0 || (code >= 3 && code <= 6))
                return TRUE;
        } else if (code == 2) {
            return TRUE;
        }
    }
    return FALSE;
}

CPoint CPageView::ToolPoint(CPoint client, CEditTool* pTool) {
    CPoint logical = client;
    CPoint doc;
    // Without a tool, the point snapped by the document's setting is the answer.
    ClientToDoc(logical, doc);
    if (pTool && !pTool->SnapsToGrid()) {
        // A tool that places at exact positions gets the unsnapped document point.
        doc = client;
        ClientToDocExact(doc);
    }
    return doc;
}

void CPageView::NotifyCursorPos(const CPoint* pDocPoint) {
    if (CDrawingDoc* pDoc = GetDrawingDoc())
        page_doc::NotifyCursorPos(pDoc, this, pDocPoint);
}

CSize CPageView::GetDocPageSize() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    return pDoc ? page_doc::PageSize(pDoc) : CSize(0, 0);
}

// ---------------------------------------------------------------------------------------------
// Zoom and position

void CPageView::SetZoom(int nPercent, BOOL bInvalidate) {
    // Works out the zoom limits, sets the zoom within them and gives the scroll view its new
    // sizes. For a page of 1100 by 850 with no larger content, in a client of 800 by 600, the fit
    // is min(80000 / 1101, 60000 / 851) = min(72, 70) = 70, so a request for 50 % ends at 70 %.
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    CSize page = GetDocPageSize();
    // What is drawn past the paper's right or bottom edge can be scrolled to as well.
    CRect content;
    page_doc::ContentExtents(pDoc, content);
    page.cx = std::max<LONG>(page.cx, content.right);
    page.cy = std::max<LONG>(page.cy, content.bottom);
    // A page of no size still spans one unit.
    const int64_t w = std::max<int64_t>(page.cx, 0) + 1, h = std::max<int64_t>(page.cy, 0) + 1;
    // Keeps the extent times the zoom within kZoomRange in both directions. The lower bound of 1
    // serves extents larger than the range itself.
    m_nMaxZoom = static_cast<int>(std::max<int64_t>(std::min(kZoomRange / h, kZoomRange / w), 1));
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    // The page's fit in the window, at least 1 % so that zooming out never divides by 0.
    const int64_t fit = std::min(int64_t{client.Width()} * 100 / w, int64_t{client.Height()} * 100 / h);
    m_nFitZoom = static_cast<int>(std::clamp<int64_t>(fit, 1, kZoomRange));
    int z = std::min(nPercent, m_nMaxZoom);
    // Applied last, so the fit wins where it lies above the maximum.
    z = std::max(z, m_nFitZoom);
    m_nZoom = z;
    const int g = page_doc::GridStep(pDoc);
    CSize total(Scale(static_cast<int>(w)), Scale(static_cast<int>(h)));
    // A line step scrolls by one grid step, and by at least a pixel when the zoom makes that
    // vanish.
    CSize line(std::max(Scale(g), 1), std::max(Scale(g), 1));
    SetScrollSizes(pDoc->GetMappingMode(), total,
                   CSize(std::max(client.Width(), 1), std::max(client.Height(), 1)), line);
    if (!m_hWnd)
        return;
    if (bInvalidate)
        Invalidate(TRUE);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // The mouse has not moved, but another document point may now lie under it, so the position is
    // reported again.
    CPoint doc = ClientToDoc(cursor);
    NotifyCursorPos(&doc);
}

void CPageView::CenterOn(CPoint docPoint) {
    // Uses the total size and zoom that SetZoom left, so it has to run after SetZoom. With 400
    // units in view of 1100, centring on 1000 wants the origin 800 and gets 700, since the view
    // would pass the end.
    CRect client;
    GetClientRect(&client);
    const int cw = Unscale(client.Width()), ch = Unscale(client.Height());
    CPoint origin(docPoint.x - cw / 2, docPoint.y - ch / 2);
    CSize total = GetTotalSize();
    const int pw = Unscale(total.cx), ph = Unscale(total.cy);
    if (origin.x + cw > pw)
        origin.x = pw - cw;
    // Tested after the far edge: a page smaller than the window gives a negative origin there and
    // starts at 0.
    if (origin.x < 0)
        origin.x = 0;
    if (origin.y + ch > ph)
        origin.y = ph - ch;
    if (origin.y < 0)
        origin.y = 0;
    ScrollToPosition(CPoint(Scale(origin.x), Scale(origin.y)));
}

void CPageView::CenterOnAndPoint(CPoint docPoint) {
    CenterOn(docPoint);
    // Converted after the scroll. Near the page's edges the point does not come to the middle, and
    // the mouse still lands on it.
    CPoint client = docPoint;
    DocToClient(client);
    ClientToScreen(&client);
    ::SetCursorPos(client.x, client.y);
}

void CPageView::ZoomToRect(const CRect& docRect) {
    const int64_t width = docRect.Width(), height = docRect.Height();
    // Guards the divisions below; a rectangle without width or height leaves the view as it was.
    if (width == 0 || height == 0)
        return;
    CRect client;
    GetClientRect(&client);
    // The smaller ratio makes both directions fit: 200 by 100 units in a client of 800 by 600
    // gives min(600, 400) = 400, before kFitFactor is applied. The absolute values allow for
    // swapped sides.
    const int64_t fit = std::min(int64_t{client.Height()} * 100 / std::abs(height),
                                 int64_t{client.Width()} * 100 / std::abs(width));
    const int zoom =
        static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(fit * kFitFactor), 1, kZoomRange));
    SetZoom(zoom, TRUE);
    CenterOn(CPoint(docRect.left + docRect.Width() / 2, docRect.top + docRect.Height() / 2));
}

void CPageView::ZoomAround(int nPercent, CPoint docPoint) {
    ::LockWindowUpdate(m_hWnd);
    // Zooming and scrolling are two steps, and the lock on the window keeps the state between them
    // off the screen. The lock is for one window at a time, so it has to be given back below.
    SetZoom(nPercent, FALSE);
    CenterOn(docPoint);
    Invalidate(TRUE);
    ::LockWindowUpdate(nullptr);
}

void CPageView::ZoomIn(const CPoint* pDocPoint) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    const int64_t step = std::max(pDoc->GetSetting2305(), 1);
    // The product is formed in 64 bits and capped before the cast. ZoomPoint runs before the zoom
    // changes, so the default centre is the one the user sees now.
    ZoomAround(static_cast<int>(std::min<int64_t>(m_nZoom * step, kZoomRange)), ZoomPoint(pDocPoint));
}

void CPageView::ZoomOut(const CPoint* pDocPoint) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    const int step = std::max(pDoc->GetSetting2305(), 1);
    // Integer division can reach 0, which the minimum of 1 prevents; SetZoom then raises the value
    // to the fit. With a step of 2, 300 % becomes 150 %.
    ZoomAround(std::max(m_nZoom / step, 1), ZoomPoint(pDocPoint));
}

int CPageView::CurrentPaletteCommand(CDrawingDoc* pDoc) {
    CPaletteBar* pBar = pDoc ? pDoc->GetPaletteBar() : nullptr;
    // A document without a palette behaves as if the pointer were chosen.
    return pBar ? pBar->GetCurrentCommand() : static_cast<int>(ID_TOOL_POINTER);
}

CPoint CPageView::ZoomPoint(const CPoint* pDocPoint) {
    if (pDocPoint)
        return *pDocPoint;
    CPoint center;
    GetVisibleDocCenter(center);
    return center;
}

void CPageView::ZoomAtCursor(BOOL bUseCursor, BOOL bMoveCursor) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CPoint at;
    // The point is chosen in this order: the mouse if it may be used and is over the view, then
    // the middle of the selection, then the middle of the view. In the last case the mouse is not
    // moved.
    if (bUseCursor && IsPointInView(cursor)) {
        at = cursor;
        ClientToDocExact(at);
    } else if (pDoc->GetSelectionCount() > 0) {
        CRect bounds;
        pDoc->GetSelectionSet().GetBounds(bounds);
        at = bounds.CenterPoint();
    } else {
        ZoomIn(nullptr);
        return;
    }
    ZoomIn(&at);
    if (bMoveCursor) {
        CPoint client = at;
        // After ZoomIn, so that the point is converted with the new zoom and scroll position.
        DocToClient(client);
        ClientToScreen(&client);
        ::SetCursorPos(client.x, client.y);
    }
}

// ---------------------------------------------------------------------------------------------
// Autoscroll

CRect CPageView::AutoscrollInner() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    // The band's width is a percentage of the client on each side: with 10, a client of 800 by 600
    // leaves the inner area from 80 to 720 and from 60 to 540.
    const int band = pDoc ? pDoc->GetSetting2321() : 10;
    CRect inner;
    GetClientRect(&inner);
    inner.DeflateRect(inner.Width() * band / 100, inner.Height() * band / 100);
    return inner;
}

BOOL CPageView::AutoscrollStep(CPoint client) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return FALSE;
    const CRect inner = AutoscrollInner();
    CRect rect;
    GetClientRect(&rect);
    const CPoint scroll = GetDeviceScrollPosition();
    const CSize total = GetTotalSize();
    // The furthest scroll position, 0 when the content is smaller than the window.
    const int maxX = std::max(total.cx - rect.Width(), 0), maxY = std::max(total.cy - rect.Height(), 0);
    int dx = 0, dy = 0;
    // A direction counts only while there is room left that way. At the end of the page the method
    // returns FALSE, and OnTimer then stops the timer.
    if (client.x < inner.left && scroll.x > 0)
        dx = -1;
    else if (client.x > inner.right && scroll.x < maxX)
        dx = 1;
    if (client.y < inner.top && scroll.y > 0)
        dy = -1;
    else if (client.y > inner.bottom && scroll.y < maxY)
        dy = 1;
    // Zero or less turns autoscrolling off.
    int speed = std::min(pDoc->GetSetting2320(), 99);
    if ((dx == 0 && dy == 0) || speed <= 0)
        return FALSE;
    CPoint target(scroll.x + static_cast<int>(speed * kLayerFactor * rect.Width() * dx),
                  scroll.y + static_cast<int>(speed * kLayerFactor * rect.Height() * dy));
    // Never before the start nor past the end of the page.
    target.x = std::clamp<int>(target.x, 0, maxX);
    target.y = std::clamp<int>(target.y, 0, maxY);
    // The feedback has to go before the contents move, since m_ptFeedback would no longer match
    // where it is on the screen.
    PaintFeedbackOnClient(TRUE, FALSE, FALSE, FALSE);
    ScrollToDevicePosition(target);
    CEditTool* pTool = GetActiveEditTool();
    // The same client point now lies over another part of the document, so the tool is given the
    // new document point before its feedback returns.
    CPoint doc = ToolPoint(client, pTool);
    NotifyCursorPos(&doc);
    if (pTool && pTool->IsTracking()) {
        pTool->SetConstrained(KeyDown(VK_SHIFT) != pTool->ConstrainedByDefault());
        pTool->Track(doc);
    }
    PaintFeedbackOnClient(FALSE, TRUE, FALSE, FALSE);
    return TRUE;
}

void CPageView::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kAutoscrollTimer)
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Goes on only while the mouse rests where the last scrolling move left it. If it has moved,
    // the timer ends here, and OnMouseMove starts a new one when needed.
    if (m_bAutoscrolling && cursor == m_ptAutoscroll && AutoscrollStep(cursor))
        return;
    KillTimer(kAutoscrollTimer);
    m_bAutoscrolling = FALSE;
}

// ---------------------------------------------------------------------------------------------
// Mouse

UINT CPageView::KeyMouseFlags(BOOL bShiftAlways) {
    // Builds the flags of a mouse message from the keys, for the moves that OnKeyDown and OnKeyUp
    // make up when Shift changes.
    UINT flags = bShiftAlways || KeyDown(VK_SHIFT) ? MK_SHIFT : 0;
    if (KeyDown(VK_CONTROL))
        flags |= MK_CONTROL;
    if (KeyDown(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (KeyDown(VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (KeyDown(VK_RBUTTON))
        flags |= MK_RBUTTON;
    return flags;
}

int CPageView::CreateModeFor(CEditTool* pTool, UINT nFlags) {
    const BOOL bShift = (nFlags & MK_SHIFT) != 0;
    return bShift == pTool->ConstrainedByDefault() ? kToolModeCreateConstrained : kToolModeCreateObject;
}

void CPageView::SetActiveTool(CEditTool* pTool) {
    // The caller gives the tool away: the document takes it, and without a drawing document it is
    // deleted here.
    if (CDrawingDoc* pDoc = GetDrawingDoc())
        pDoc->SetActiveTool(pTool);
    else
        delete pTool;
}

// Scrolls if a tracking tool is near the edge, sets the cursor, and passes the document point to
// the active tool. A tool that is not tracking gets Hover first, which may cancel it or start its
// tracking; in the second case the same move also goes to Track.
void CPageView::OnMouseMove(UINT nFlags, CPoint point) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    CWnd* pFocus = CWnd::GetFocus();
    auto* pFocusView = dynamic_cast<CPageView*>(pFocus);
    // While another window of the program has the focus, moves are ignored, unless that window is
    // a page view of the same document. No focus at all does not stop them.
    if (pFocus && (!pFocusView || pFocusView->GetDocument() != pDoc))
        return;
    CEditTool* pTool = GetActiveEditTool();
    CRect client;
    GetClientRect(&client);
    if (pTool && pTool->IsTracking() && client.PtInRect(point) && !AutoscrollInner().PtInRect(point)) {
        // The timer goes on scrolling while the mouse rests in the band (and there is room left).
        if (AutoscrollStep(point)) {
            m_bAutoscrolling = SetTimer(kAutoscrollTimer, kAutoscrollMs, nullptr) != 0;
            if (m_bAutoscrolling)
                m_ptAutoscroll = point;
        }
    } else {
        // The timer is left running; its next tick sees the flag and stops it.
        m_bAutoscrolling = FALSE;
    }
    if (!IsPointInView(point))
        return;
    if (!pTool) {
        const int command = CurrentPaletteCommand(pDoc);
        ::SetCursor(command == static_cast<int>(ID_TOOL_POINTER) ? ::LoadCursor(nullptr, IDC_ARROW)
                                                                 : page_doc::ToolCursor());
        CPaletteBar* pBar = pDoc->GetPaletteBar();
        if (pBar && page_doc::StartsOnMove(pBar))
            OnLButtonDown(nFlags, point);
        return;
    }
    if (HCURSOR hCursor = pTool->GetCursor()) {
        HCURSOR hOld = ::SetCursor(hCursor);
        // Only the first cursor replaced is kept, since later ones are the tool's own. OnUpdate
        // puts it back when the tool is dropped.
        if (!m_hSavedCursor)
            m_hSavedCursor = hOld;
    } else {
        ::SetCursor(page_doc::ToolCursor());
    }
    CPoint doc = ToolPoint(point, pTool);
    NotifyCursorPos(&doc);
    if (!pTool->IsTracking()) {
        pTool->Hover(doc, this);
        if (pTool->m_nState == kToolStateCancelled) {
            FinishTool(0);
            return;
        }
        if (!pTool->IsTracking())
            return;
    }
    // Shift reverses the tool's default: a tool that is constrained by itself becomes free while
    // Shift is down.
    pTool->SetConstrained(((nFlags & MK_SHIFT) != 0) != pTool->ConstrainedByDefault());
    pTool->Track(doc);
    if (pTool->NeedsRedraw(m_ptFeedback.x, m_ptFeedback.y)) {
        // An incremental tool is redrawn in this view only. For others the hint -5 erases and
        // redraws the feedback in each page view of the document.
        if (pTool->DrawsIncrementally())
            UpdateToolFeedback(TRUE, TRUE, FALSE, FALSE);
        else
            pDoc->UpdateAllViews(nullptr, -5, nullptr);
    }
}

// With a tool active, the press goes to that tool. Otherwise the palette's command decides: the
// pointer picks an object and makes a handle, move or selection-rectangle tool, and another
// command makes its own tool.
void CPageView::OnLButtonDown(UINT nFlags, CPoint point) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    SetFocus();
    CEditTool* pTool = GetActiveEditTool();
    CPoint logical = point;
    CPoint doc;
    // Leaves two points: logical, scrolled but neither unscaled nor snapped, for picking, and doc
    // in document units for the tool.
    ClientToDoc(logical, doc);
    if (pTool) {
        doc = ToolPoint(point, pTool);
        if (pTool->IsTracking()) {
            // The feedback comes off in each page view before the press changes the tool, as
            // erasing needs the state it was drawn with. If the tool goes on, the hint -8 draws it
            // again.
            pDoc->UpdateAllViews(nullptr, kHintApplyTool, nullptr);
            if (pTool->PressWhileTracking(doc))
                FinishTool(1);
            else
                pDoc->UpdateAllViews(nullptr, -8, nullptr);
        } else {
            pTool->Begin(doc);
        }
        return;
    }
    const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
    CEditTool* pNew = nullptr;
    const int command = CurrentPaletteCommand(pDoc);
    if (command == static_cast<int>(ID_TOOL_POINTER)) {
        // Tab changes how PickAt chooses: 0 without it, 1 with Tab, 2 with Tab and Shift.
        const int pick = KeyDown(VK_TAB) ? (KeyDown(VK_SHIFT) ? 2 : 1) : 0;
        int hit = 0;
        const BOOL bNew = pDoc->PickAt(logical, m_nZoom, bCtrl, pick, hit) != 0;
        CDrawObj* pSingle = pDoc->GetSingle(FALSE);
        // A handle tool needs a single object and a valid handle under the mouse. No hit at all
        // starts a selection rectangle, and other hits move the selection.
        if (pSingle && hit != 0 && pSingle->IsHandleValid(hit)) {
            pNew = CreateHandleTool(pSingle, hit, nullptr);
            if (pNew)
                pNew->m_nMode = bNew ? (bCtrl ? kToolModeHandleConstrained : kToolModeHandle)
                                     : (bCtrl ? kToolModeClickCtrl : kToolModeClick);
        } else if (hit == 0) {
            pNew = MakeRectTool(doc, kToolModeSelectRect);
        } else {
            pNew = CreateMoveTool(logical, doc, hit);
            if (pNew)
                pNew->m_nMode = bNew ? (bCtrl ? kToolModeCopySelection : kToolModeMoveSelection)
                                     : (bCtrl ? kToolModeClickCtrl : kToolModeClick);
        }
    } else {
        pNew = CreateToolForCommand(static_cast<UINT>(command), doc);
        if (pNew)
            pNew->m_nMode = CreateModeFor(pNew, nFlags);
    }
    // A factory may answer null, and then the press leaves no tool active.
    if (pNew)
        SetActiveTool(pNew);
}

void CPageView::OnLButtonUp(UINT nFlags, CPoint point) {
    (void)nFlags;
    m_bAutoscrolling = FALSE;
    CDrawingDoc* pDoc = GetDrawingDoc();
    CEditTool* pTool = GetActiveEditTool();
    if (!pDoc || !pTool)
        return;
    // A tool that never began tracking is finished by the release at once, without a call to its
    // Release.
    if (!pTool->IsTracking()) {
        FinishTool(1);
        return;
    }
    pDoc->UpdateAllViews(nullptr, kHintApplyTool, nullptr);
    if (pTool->Release(ToolPoint(point, pTool))) {
        // Read before FinishTool, which drops the tool.
        const BOOL bResult = pTool->HasResult();
        FinishTool(1);
        // A tool that ended without a result gives up its command, and the palette returns to the
        // pointer.
        if (!bResult)
            SelectPaletteCommand(pDoc, ID_TOOL_POINTER);
    } else {
        pDoc->UpdateAllViews(nullptr, -8, nullptr);
    }
}

void CPageView::OnLButtonDblClk(UINT nFlags, CPoint point) {
    (void)nFlags;
    CDrawingDoc* pDoc = GetDrawingDoc();
    CEditTool* pTool = GetActiveEditTool();
    if (!pDoc || !pTool)
        return;
    if (!pTool->IsTracking()) {
        // Dropped without applying anything.
        pDoc->DropActiveTool();
        return;
    }
    pDoc->UpdateAllViews(nullptr, kHintApplyTool, nullptr);
    if (pTool->DoubleClick(ToolPoint(point, pTool)))
        FinishTool(1);
    else
        pDoc->UpdateAllViews(nullptr, -8, nullptr);
}

void CPageView::FinishTool(int nApply) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    CEditTool* pTool = GetActiveEditTool();
    if (!pDoc || !pTool)
        return;
    // A zoom rectangle concerns this view only, so it is carried out here and not passed to the
    // document. Its points are read before the tool is dropped below, and they may have been
    // dragged in either direction, hence Normalized.
    if (pTool->m_nMode == kToolModeZoomRect) {
        pDoc->UpdateAllViews(nullptr, kHintApplyTool, nullptr);
        const BOOL bResult = pTool->HasResult();
        pTool->SetTracking(FALSE);
        if (bResult)
            ZoomToRect(Normalized(pTool->m_ptAnchor, pTool->m_ptCurrent));
    } else {
        pDoc->ApplyToolResult(m_nZoom, nApply);
    }
    pDoc->DropActiveTool();
}

BOOL CPageView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // The view sets its cursor itself on every move (no class cursor).
    if (nHitTest == HTCLIENT && pWnd == this)
        return TRUE;
    return CKeyScrollView::Default() != 0;
    (void)message;
}

// ---------------------------------------------------------------------------------------------
// Keys

void CPageView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (nChar == VK_SHIFT) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        // A made-up move lets the active tool react to Shift at once, while the mouse stands
        // still. The flag is forced on because this key is the one going down.
        OnMouseMove(KeyMouseFlags(TRUE), cursor);
        CKeyScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // The four arrow keys have consecutive codes. They move the mouse cursor by document steps:
    // with a grid of 10, by 10 when snapping, by 1 when not, and by 50 with Ctrl in both cases.
    if (nChar >= VK_LEFT && nChar <= VK_DOWN && pDoc) {
        const int g = std::max(page_doc::GridStep(pDoc), 1);
        int step = g;
        if (KeyDown(VK_CONTROL))
            step = g * 5;
        else if (!pDoc->GetSetting2304())
            step = std::max(g / 10, 1);
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        const CPoint start = cursor;
        CPoint doc = ClientToDoc(cursor);
        const int dx = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : 0;
        const int dy = nChar == VK_UP ? -1 : nChar == VK_DOWN ? 1 : 0;
        doc.Offset(dx * step, dy * step);
        CPoint target = doc;
        DocToClient(target);
        // At small steps the cursor still moves by a pixel, and never back against the arrow.
        if (dx != 0 && (target.x - start.x) * dx < 1)
            target.x = start.x + dx;
        if (dy != 0 && (target.y - start.y) * dy < 1)
            target.y = start.y + dy;
        // A cursor that would leave the view scrolls the view instead and stays where it is.
        if (!IsPointInView(target)) {
            AutoscrollStep(target);
            return;
        }
        ClientToScreen(&target);
        ::SetCursorPos(target.x, target.y);
        // Moving the cursor makes Windows send a mouse move, so OnMouseMove brings the tool along.
        return;
    }
    CKeyScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPageView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SHIFT) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        // Here Shift is read from the keyboard, as the other Shift key may still be down.
        OnMouseMove(KeyMouseFlags(FALSE), cursor);
    }
    (void)nRepCnt;
    (void)nFlags;
    Default();
}

void CPageView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Escape stops the scrolling before the tool is released, so that no later tick scrolls for
    // it.
    if (nChar == VK_ESCAPE) {
        if (m_bAutoscrolling)
            KillTimer(kAutoscrollTimer);
        m_bAutoscrolling = FALSE;
        if (CDrawingDoc* pDoc = GetDrawingDoc())
            pDoc->ReleaseActiveTool(static_cast<int>(nRepCnt));
    }
    (void)nFlags;
    Default();
}

// ---------------------------------------------------------------------------------------------
// Updates and the window

void CPageView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    (void)pSender;
    // The negative hints and kHintApplyTool only handle the tool's feedback and repaint nothing
    // else: kHintApplyTool erases both parts, -8 draws both, -5 redraws the first part and -4
    // draws it without an erase. An unknown hint ends in a full repaint.
    switch (lHint) {
    case -8:
        PaintFeedbackOnClient(FALSE, TRUE, FALSE, TRUE);
        return;
    case kHintApplyTool:
        PaintFeedbackOnClient(TRUE, FALSE, TRUE, FALSE);
        return;
    case kHintDropTool:
        // PaintFeedback does nothing without an active tool, so the erase works only while the
        // document still has it. The stored state is therefore cleared afterwards in either case.
        UpdateToolFeedback(TRUE, FALSE, TRUE, FALSE);
        // The tool is gone: nothing of it is on the screen any more.
        m_ptFeedback = CPoint(-1, -1);
        m_bSecondaryShown = FALSE;
        if (m_hSavedCursor) {
            ::SetCursor(m_hSavedCursor);
            m_hSavedCursor = nullptr;
        }
        return;
    case -5:
        PaintFeedbackOnClient(TRUE, TRUE, FALSE, FALSE);
        return;
    case -4:
        PaintFeedbackOnClient(FALSE, TRUE, FALSE, FALSE);
        return;
    case kHintPageSize:
        // The same zoom is set again, because its limits and the scroll sizes depend on the page
        // and the window.
        SetZoom(m_nZoom, FALSE);
        Invalidate(TRUE);
        return;
    case kHintRepaintRect:
        if (auto* pRect = dynamic_cast<CRectHint*>(pHint)) {
            CRect rect = pRect->m_rect;
            rect.NormalizeRect();
            // The margin is in document units and is added before scaling, so it grows with the
            // zoom.
            rect.InflateRect(4, 4);
            rect.SetRect(Scale(rect.left), Scale(rect.top), Scale(rect.right), Scale(rect.bottom));
            rect.OffsetRect(-GetScrollPosition());
            InvalidateRect(&rect, TRUE);
            return;
        }
        // Without a rectangle in the hint, the whole view is repainted.
        break;
    default:
        break;
    }
    Invalidate(TRUE);
}

void CPageView::OnInitialUpdate() {
    // Gives the scroll view its mapping mode and sizes before the base class starts the first
    // update.
    SetZoom(m_nZoom, FALSE);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    CKeyScrollView::OnInitialUpdate();
}

void CPageView::OnSize(UINT nType, int cx, int cy) {
    CKeyScrollView::OnSize(nType, cx, cy);
    // The fit in the window depends on the client size. The hint goes to each view of the document
    // and makes a page view set its zoom again.
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, kHintPageSize, nullptr);
}

void CPageView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CKeyScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // The tool is dropped only when another view takes over. When the frame merely loses
    // activation, both arguments name this view and the tool stays.
    if (!bActivate && pDeactiveView == this && pActivateView && pActivateView != this)
        if (CDrawingDoc* pDoc = GetDrawingDoc())
            pDoc->DropActiveTool();
}

BOOL CPageView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    // The active tool sees a command before the view and can take it away from the view's own
    // handlers.
    if (CToolBase* pTool = pDoc ? pDoc->GetActiveTool() : nullptr)
        if (pTool->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return CKeyScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CPageView::PreCreateWindow(CREATESTRUCT& cs) {
    // The base class goes first because it fills in cs.lpszClass, the class that is copied below.
    if (!CKeyScrollView::PreCreateWindow(cs))
        return FALSE;
    // The view's own class: the default view class without a class cursor or background brush.
    static const char kClassName[] = "WiredrawPageView";
    WNDCLASSA existing{};
    // The class is registered once; later views find it here.
    if (!::GetClassInfoA(AfxGetInstanceHandle(), kClassName, &existing)) {
        WNDCLASSA wc{};
        // If the copy or the registration fails, the view is still created, with the default
        // class.
        if (!::GetClassInfoA(AfxGetInstanceHandle(), cs.lpszClass, &wc))
            return TRUE;
        wc.hCursor = nullptr;
        wc.hbrBackground = nullptr;
        wc.lpszClassName = kClassName;
        wc.hInstance = AfxGetInstanceHandle();
        if (!::RegisterClassA(&wc))
            return TRUE;
    }
    cs.lpszClass = kClassName;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Printing (the page tiling used when a derived view prints no other way)

void CPageView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    // Splits the page into tiles of the printer's size in units of 100 per inch. At 600 dpi with
    // 4800 by 6300 dots a tile is (8 + 1) * 100 = 900 by (10 + 1) * 100 = 1100, so a page of 1100
    // by 850 takes 1100 / 900 + 1 = 2 columns and 1 row.
    CSize page = GetDocPageSize();
    HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    const int dpiX = std::max(::GetDeviceCaps(hAttrib, LOGPIXELSX), 1);
    const int dpiY = std::max(::GetDeviceCaps(hAttrib, LOGPIXELSY), 1);
    const int64_t tileW = (int64_t{::GetDeviceCaps(hAttrib, HORZRES)} / dpiX + 1) * 100;
    const int64_t tileH = (int64_t{::GetDeviceCaps(hAttrib, VERTRES)} / dpiY + 1) * 100;
    // 32-bit counts: a large page prints every tile, and the loop ends at the last one.
    const int64_t columns = std::max<int64_t>(page.cx, 0) / tileW + 1;
    const int64_t rows = std::max<int64_t>(page.cy, 0) / tileH + 1;
    m_nPrintColumns = static_cast<int>(columns);
    m_nPrintPages = static_cast<int>(std::min<int64_t>(columns * rows, 0xFFFE));
    pInfo->SetMaxPage(static_cast<UINT>(m_nPrintPages));
    pInfo->m_nCurPage = 1;
    // Shared by all page views and valid only until OnEndPrinting.
    s_bPlotter = ::GetDeviceCaps(hAttrib, TECHNOLOGY) == DT_PLOTTER;
}

void CPageView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    (void)pDC;
    (void)pInfo;
    s_bPlotter = FALSE;
}

void CPageView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    // Pages run along the columns first. With 2 columns, page 3 has n = 2, which is column 0 of
    // the second row, and the origin moves up by one page height.
    const int n = static_cast<int>(pInfo->m_nCurPage) - 1;
    const int columns = std::max(m_nPrintColumns, 1);
    pDC->SetViewportOrg(-(n % columns) * ::GetDeviceCaps(hAttrib, HORZRES),
                        -(n / columns) * ::GetDeviceCaps(hAttrib, VERTRES));
    OnDraw(pDC);
    // This flag is what ends the print loop after the last tile.
    if (static_cast<int>(pInfo->m_nCurPage) >= m_nPrintPages)
        pInfo->m_bContinuePrinting = FALSE;
}

// ---------------------------------------------------------------------------------------------
// Tool factories of the page view

CEditTool* CPageView::CreateHandleTool(CDrawObj* pObj, int nHandle, const CPoint* pPoint) {
    return view_tools::MakePageHandleTool(this, pObj, nHandle, pPoint);
}

CEditTool* CPageView::CreateToolForCommand(UINT nID, CPoint docPoint) {
    return view_tools::MakePageTool(this, nID, docPoint);
}

CEditTool* CPageView::CreateMoveTool(CPoint logical, CPoint docPoint, int nHit) {
    (void)nHit;
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return nullptr;
    // With Ctrl the drag would copy the selection, so a single object that cannot be duplicated
    // prevents the tool.
    if (KeyDown(VK_CONTROL)) {
        CSelectionSet& selection = pDoc->GetSelectionSet();
        for (POSITION pos = selection.GetStartPosition(); pos;) {
            CDrawObj* pObj = selection.GetNextDrawObj(pos);
            if (pObj && !pObj->CanDuplicate())
                return nullptr;
        }
    }
    // The pressed point off the grid: a selection that keeps off the grid drags from there.
    const CPoint exact(Unscale(logical.x), Unscale(logical.y));
    return view_tools::MakeSelectionTool(this, exact, docPoint, pDoc->GetSetting2310());
}

CEditTool* CPageView::MakeRectTool(CPoint docPoint, int nMode) {
    CEditTool* pTool = view_tools::MakeRectTool(this, docPoint);
    if (pTool)
        pTool->m_nMode = nMode;
    return pTool;
}

CEditTool* CPageView::CreateDropTool(COleDataObject* pDataObject, CPoint docPoint) {
    (void)pDataObject;
    (void)docPoint;
    return nullptr;
}

void CPageView::PasteData(COleDataObject* pDataObject) {
    // Takes over the object at once, so the early return below frees it too.
    std::unique_ptr<COleDataObject> pData(pDataObject);
    CDrawingDoc* pDoc = GetDrawingDoc();
    CWaitCursor wait;
    if (!pDoc || pDoc->GetActiveTool() || !page_doc::AcceptsData(pDoc, pData.get()))
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    // With the mouse outside the client, as after a menu command, the data goes to the top left
    // corner of the view.
    if (!client.PtInRect(cursor))
        cursor = CPoint(0, 0);
    CPoint doc = ClientToDoc(cursor);
    // The old selection goes before the tool for the pasted data is made.
    pDoc->DeselectAll(TRUE, TRUE, FALSE);
    if (CEditTool* pTool = CreateDropTool(pData.release(), doc))
        SetActiveTool(pTool);
}

// ---------------------------------------------------------------------------------------------
// Commands

void CPageView::OnZoomOut() {
    ZoomOut(nullptr);
}

void CPageView::OnCenterOnCursor() {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (!IsPointInView(cursor))
        return;
    CenterOnAndPoint(ClientToDoc(cursor));
}

void CPageView::OnZoomToSelection() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc || pDoc->GetSelectionCount() == 0)
        return;
    CRect bounds, visible;
    pDoc->GetSelectionSet().GetBounds(bounds);
    GetVisibleDocRect(visible);
    // Zooms only if the selection is larger than the view in one direction; a selection that would
    // fit is centred at the present zoom.
    if (visible.Width() < bounds.Width() || visible.Height() < bounds.Height())
        ZoomToRect(bounds);
    else
        CenterOn(bounds.CenterPoint());
}

void CPageView::OnZoomToExtents() {
    if (CDrawingDoc* pDoc = GetDrawingDoc()) {
        CRect extents;
        page_doc::ContentExtents(pDoc, extents);
        ZoomToRect(extents);
    }
}

void CPageView::OnZoomRect() {
    if (CEditTool* pTool = view_tools::MakeZoomTool(this)) {
        // The mode makes FinishTool zoom to the rectangle and not hand the tool to the document.
        pTool->m_nMode = kToolModeZoomRect;
        SetActiveTool(pTool);
    }
}

void CPageView::OnZoomDialog() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    CZoomDialog dialog(nullptr);
    dialog.m_nZoom = m_nZoom;
    // An unchanged value does nothing, so the view does not jump to the selection.
    if (dialog.DoModal() != IDOK || dialog.m_nZoom == m_nZoom)
        return;
    CPoint at;
    if (pDoc->GetSelectionCount() > 0) {
        CRect bounds;
        pDoc->GetSelectionSet().GetBounds(bounds);
        at = bounds.CenterPoint();
    } else {
        GetVisibleDocCenter(at);
    }
    ZoomAround(dialog.m_nZoom, at);
}

void CPageView::OnGotoPosition() {
    CGotoPositionDialog dialog(this, nullptr, IDD_GOTO_POSITION);
    CPoint target;
    if (dialog.DoModal() == IDOK && dialog.GetTargetPoint(&target))
        CenterOnAndPoint(target);
}

void CPageView::OnToggleGrid() {
    // Taken from this view once and set in each page view, so that they agree afterwards even if
    // they differed before.
    const BOOL bShown = !m_bGridShown;
    ForEachPageView([bShown](CPageView* pView) { pView->m_bGridShown = bShown; });
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, 0, nullptr);
}

void CPageView::OnToggleSheetFrame() {
    const BOOL bShown = !m_bSheetFrameShown;
    ForEachPageView([bShown](CPageView* pView) { pView->m_bSheetFrameShown = bShown; });
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, 0, nullptr);
}

void CPageView::OnToggleSnap() {
    // Kept in the document, so it holds for each of its page views. Nothing is repainted, as it
    // only affects later points.
    if (CDrawingDoc* pDoc = GetDrawingDoc())
        pDoc->SetSetting2304(!pDoc->GetSetting2304());
}

void CPageView::OnEndTool() {
    if (CDrawingDoc* pDoc = GetDrawingDoc())
        pDoc->ReleaseActiveTool(1);
}

void CPageView::OnEditPaste() {
    auto pData = std::make_unique<COleDataObject>();
    if (!pData->AttachClipboard())
        return;
    // PasteData takes over the object, so it is released here and must not be used afterwards.
    PasteData(pData.release());
}

void CPageView::OnRedrawFrame() {
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CPageView::OnZoomInAtCursor() {
    ZoomAtCursor(TRUE, TRUE);
}

void CPageView::OnZoomIn() {
    ZoomAtCursor(FALSE, FALSE);
}

void CPageView::OnUpdateGrid(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bGridShown);
}

void CPageView::OnUpdateZoomIn(CCmdUI* pCmdUI) {
    // SetZoom computes both limits, so the two zoom commands go grey exactly where it would cut
    // the value.
    pCmdUI->Enable(GetDrawingDoc() != nullptr && m_nZoom < m_nMaxZoom);
}

void CPageView::OnUpdateZoomOut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetDrawingDoc() != nullptr && m_nZoom > m_nFitZoom);
}

void CPageView::OnUpdateZoomToExtents(CCmdUI* pCmdUI) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    CRect extents;
    if (pDoc)
        page_doc::ContentExtents(pDoc, extents);
    // What ZoomToRect can fit: an extent of no width or height zooms nothing.
    pCmdUI->Enable(pDoc && extents.Width() != 0 && extents.Height() != 0);
}

void CPageView::OnUpdateSheetFrame(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bSheetFrameShown);
}

void CPageView::OnUpdateSnap(CCmdUI* pCmdUI) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    pCmdUI->SetCheck(pDoc && pDoc->GetSetting2304());
}

void CPageView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    COleDataObject data;
    // Tests the same clipboard formats as PasteData, in the same order: a document first, then the
    // clipboard, then the formats.
    pCmdUI->Enable(pDoc && data.AttachClipboard() && page_doc::AcceptsData(pDoc, &data));
}
