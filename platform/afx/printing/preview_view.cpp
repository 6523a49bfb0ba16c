/*
 * Shows printed pages on the screen by letting a view print into a DC that answers as the printer
 * but draws in a window. CPreviewDC keeps the mapping on the printer DC and repeats it, scaled and
 * shifted, on the screen DC. CView starts the preview, CFrameWnd hides its own menu, bars and pane
 * for it, and SetPrintView prepares the job before OnDraw prints the visible pages on each paint.
 * Closing runs the other way through OnEndPrintPreview, which destroys the preview view and puts
 * the frame back. One CPrintPreviewState holds what the frame must restore and has a single owner
 * at any time.
 */
#include "platform/afx/printing/preview_view.h"

#include "platform/afx/bars/dialog_bar.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/windows/wnd_message_map.h"

#include "platform/win/kernel/crt.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)
IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

// --- The preview DC ---

void CPreviewDC::SetAttribDC(HDC hDC) {
    // The handle is borrowed from the view's m_dcPrint, which deletes it.
    m_hAttribDC = hDC;
    MirrorMappingMode();
}

void CPreviewDC::SetOutputDC(HDC hDC) {
    m_hDC = hDC;
    MirrorMappingMode();
}

// Clears the handle without deleting the DC, which belongs to whoever set it. Until the next
// SetOutputDC, mapping changes reach the printer DC alone.
void CPreviewDC::ReleaseOutputDC() {
    m_hDC = nullptr;
}

void CPreviewDC::SetScaleRatio(int nNumerator, int nDenominator) {
    m_nScaleNum = nNumerator;
    // Keeps the denominator from being zero, since it divides the viewport origin in
    // MirrorMappingMode.
    m_nScaleDen = std::max(1, nDenominator);
    MirrorMappingMode();
}

void CPreviewDC::SetTopLeftOffset(CPoint topLeft) {
    m_topLeft = topLeft;
    MirrorMappingMode();
}

// Rebuilds the whole screen mapping from the printer DC, so it can be called after any change.
// With 1:1 extents, a scale of 250/2000 and the corner at (375, 8), logical x = 800 lands at 375 +
// 800 * 250 / 2000 = 475. MM_ANISOTROPIC has to be set before the extents, because the fixed modes
// ignore them.
void CPreviewDC::MirrorMappingMode() {
    // Needs both DCs. This lets the setters be called in any order: the one that completes the
    // pair does the work.
    if (!m_hDC || !m_hAttribDC)
        return;
    POINT windowOrg, viewportOrg;
    SIZE windowExt, viewportExt;
    ::GetWindowOrgEx(m_hAttribDC, &windowOrg);
    ::GetWindowExtEx(m_hAttribDC, &windowExt);
    ::GetViewportOrgEx(m_hAttribDC, &viewportOrg);
    ::GetViewportExtEx(m_hAttribDC, &viewportExt);
    // Printer device pixels become screen pixels through the scale; the page's corner moves.
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(m_hDC, windowExt.cx * m_nScaleDen, windowExt.cy * m_nScaleDen, nullptr);
    ::SetViewportExtEx(m_hDC, viewportExt.cx * m_nScaleNum, viewportExt.cy * m_nScaleNum, nullptr);
    ::SetWindowOrgEx(m_hDC, windowOrg.x, windowOrg.y, nullptr);
    ::SetViewportOrgEx(m_hDC, m_topLeft.x + MulDiv(viewportOrg.x, m_nScaleNum, m_nScaleDen),
                       m_topLeft.y + MulDiv(viewportOrg.y, m_nScaleNum, m_nScaleDen), nullptr);
}

// Saves both DCs so that selections and clipping on the screen side are kept too; the number
// returned is the printer DC's.
int CPreviewDC::SaveDC() {
    int saved = m_hAttribDC ? ::SaveDC(m_hAttribDC) : 0;
    if (m_hDC)
        ::SaveDC(m_hDC);
    return saved;
}

BOOL CPreviewDC::RestoreDC(int nSavedDC) {
    BOOL ok = m_hAttribDC ? ::RestoreDC(m_hAttribDC, nSavedDC) : FALSE;
    if (m_hDC)
        ::RestoreDC(m_hDC, nSavedDC);
    // The restored printer DC decides the mapping again, with the present scale and corner.
    MirrorMappingMode();
    return ok;
}

// The mode is set on the printer DC, where one logical unit has its printed size; the screen DC
// stays anisotropic and follows it.
int CPreviewDC::SetMapMode(int nMapMode) {
    int old = ::SetMapMode(m_hAttribDC, nMapMode);
    MirrorMappingMode();
    return old;
}

// Common to the origin and extent setters: Set is the Win32 function, Value the POINT or SIZE that
// receives the old setting. It works on the printer DC, so the print view gets back unscaled
// printer values, and then brings the screen into line.
template <class Value, class Set, class... Args>
Value CPreviewDC::SetMapping(Set set, Args... args) {
    Value old{};
    set(m_hAttribDC, args..., &old);
    MirrorMappingMode();
    return old;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y) {
    return SetMapping<POINT>(&::SetViewportOrgEx, x, y);
}

CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight) {
    return SetMapping<POINT>(&::OffsetViewportOrgEx, nWidth, nHeight);
}

CSize CPreviewDC::SetViewportExt(int cx, int cy) {
    return SetMapping<SIZE>(&::SetViewportExtEx, cx, cy);
}

CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    return SetMapping<SIZE>(&::ScaleViewportExtEx, xNum, xDenom, yNum, yDenom);
}

CPoint CPreviewDC::SetWindowOrg(int x, int y) {
    return SetMapping<POINT>(&::SetWindowOrgEx, x, y);
}

CSize CPreviewDC::SetWindowExt(int cx, int cy) {
    return SetMapping<SIZE>(&::SetWindowExtEx, cx, cy);
}

CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    return SetMapping<SIZE>(&::ScaleWindowExtEx, xNum, xDenom, yNum, yDenom);
}

// --- The preview view ---

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() {
    // Still held when the view went without the preview ending (its frame was destroyed).
    delete m_pPreviewState;
    // Goes before the printer DC, whose handle it borrows.
    delete m_pPreviewDC;
    if (m_dcPrint.m_hDC)
        m_dcPrint.DeleteDC();
    delete m_pPreviewInfo;
}

CPrintInfo* CPreviewView::CreatePreviewInfo() {
    return new CPrintInfo;
}

// Prepares the job as printing would, but without drawing a page. FALSE means the print view
// refused; no printer DC is attached then, so OnDraw paints nothing and the caller ends the
// preview.
BOOL CPreviewView::SetPrintView(CView* pPrintView) {
    m_pPrintView = pPrintView;
    m_pPreviewInfo = CreatePreviewInfo();
    m_pPreviewInfo->m_pPD->m_pd.Flags &= ~PD_RETURNDC;
    m_pPreviewInfo->m_bPreview = TRUE;
    m_pPreviewDC = new CPreviewDC;
    if (!m_pPrintView->OnPreparePrinting(m_pPreviewInfo))
        return FALSE;
    m_dcPrint.Attach(m_pPreviewInfo->m_pPD->m_pd.hDC);
    // The handle now belongs to m_dcPrint; leaving it in the dialog data would give it two owners.
    m_pPreviewInfo->m_pPD->m_pd.hDC = nullptr;
    m_pPreviewDC->SetAttribDC(m_dcPrint.m_hDC);
    m_pPreviewDC->m_bPrinting = TRUE;
    // Paired with RestoreDC(-1) below, so that mapping or selections made in OnBeginPrinting do
    // not carry over into the pages.
    m_dcPrint.SaveDC();
    {
        // OnBeginPrinting may measure text or select objects, which needs a live output DC; this
        // window's DC is lent for that one call.
        HDC hScreen = ::GetDC(m_hWnd);
        m_pPreviewDC->SetOutputDC(hScreen);
        m_pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
        m_pPreviewDC->ReleaseOutputDC();
        ::ReleaseDC(m_hWnd, hScreen);
    }
    m_dcPrint.RestoreDC(-1);
    m_sizePrinterPPI.cx = m_dcPrint.GetDeviceCaps(LOGPIXELSX);
    m_sizePrinterPPI.cy = m_dcPrint.GetDeviceCaps(LOGPIXELSY);
    m_sizePrinterPage.cx = m_dcPrint.GetDeviceCaps(HORZRES);
    m_sizePrinterPage.cy = m_dcPrint.GetDeviceCaps(VERTRES);
    m_nPages = static_cast<int>(m_pPreviewInfo->m_nNumPreviewPages);
    // Zero means no preference and becomes one page; anything above two is cut to two, the most
    // PageRect is asked to lay out here.
    if (m_nPages == 0)
        m_nPages = 1;
    m_nPages = std::min(m_nPages, 2);
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    UINT minPage = m_pPreviewInfo->GetMinPage(), maxPage = m_pPreviewInfo->GetMaxPage();
    // The bar works with pages directly, one unit a page. WM_VSCROLL carries the thumb position in
    // 16 bits, so larger page numbers get no bar, and the buttons remain for moving about.
    if (maxPage < 0x8000 && maxPage - minPage <= 32767) {
        SCROLLINFO info{sizeof(SCROLLINFO),
                        SIF_RANGE | SIF_PAGE,
                        static_cast<int>(minPage),
                        static_cast<int>(maxPage),
                        1,
                        0,
                        0};
        ::SetScrollInfo(m_hWnd, SB_VERT, &info, FALSE);
    } else {
        ::ShowScrollBar(m_hWnd, SB_VERT, FALSE);
    }
    SetCurrentPage(m_pPreviewInfo->m_nCurPage);
    return TRUE;
}

void CPreviewView::SetCurrentPage(UINT nPage) {
    if (!m_pPreviewInfo)
        return;
    UINT maxPage = m_pPreviewInfo->GetMaxPage();
    // Requests outside the job are pulled to its ends: with pages 1 to 5, asking for 9 gives 5.
    // Callers can therefore step without checking the upper end.
    m_nCurrentPage = std::clamp(nPage, m_pPreviewInfo->GetMinPage(), std::max(maxPage, 1u));
    if (m_hWnd) {
        ::SetScrollPos(m_hWnd, SB_VERT, static_cast<int>(m_nCurrentPage), TRUE);
        Invalidate(TRUE);
    }
}

// Places the sheet for one slot, in client pixels. For a client of 1000 x 516 and a page of 2000 x
// 4000, one slot leaves 984 x 500; the height decides the scale, 0.125, so the sheet is 250 x 500
// at left 8 + 367 = 375, top 8. With two slots each is 488 wide, and the sheets start at 127 and
// 623.
CRect CPreviewView::PageRect(int nSlot) const {
    CRect client;
    const_cast<CPreviewView*>(this)->GetClientRect(&client);
    const int margin = 8;
    int slots = m_nPages;
    int availableW = (client.Width() - margin * (slots + 1)) / slots;
    int availableH = client.Height() - 2 * margin;
    // The whole page, or larger when zoomed in (the page then starts at the top left).
    double scale = std::min(static_cast<double>(availableW) / m_sizePrinterPage.cx,
                            static_cast<double>(availableH) / m_sizePrinterPage.cy);
    // Steps 0, 1 and 2 enlarge the fitted page by 1, 2 and 4. The max calls below stop the
    // centring from going negative once the sheet outgrows its slot.
    scale *= 1 << m_nZoom;
    int w = static_cast<int>(m_sizePrinterPage.cx * scale);
    int h = static_cast<int>(m_sizePrinterPage.cy * scale);
    int left = margin + nSlot * (availableW + margin) + std::max(0, (availableW - w) / 2);
    int top = margin + std::max(0, (availableH - h) / 2);
    return CRect(left, top, left + w, top + h);
}

BOOL CPreviewView::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    ::FillRect(pDC->m_hDC, &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    return TRUE;
}

void CPreviewView::OnDraw(CDC* pDC) {
    if (!m_pPreviewInfo || !m_pPrintView || !m_dcPrint.m_hDC)
        return;
    // The loop changes the page in the shared print info, so it is put back at the end. The page
    // on view is tracked apart, in m_nCurrentPage.
    UINT nSavedPage = m_pPreviewInfo->m_nCurPage;
    for (int slot = 0; slot < m_nPages; ++slot) {
        UINT page = m_nCurrentPage + static_cast<UINT>(slot);
        // With two slots and the last page on the left, the right slot stays empty.
        if (page > m_pPreviewInfo->GetMaxPage())
            break;
        CRect rect = PageRect(slot);
        // The sheet with its shadow.
        CRect shadow = rect;
        shadow.OffsetRect(3, 3);
        ::FillRect(pDC->m_hDC, &shadow, ::GetSysColorBrush(COLOR_BTNSHADOW));
        ::FillRect(pDC->m_hDC, &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::FrameRect(pDC->m_hDC, &rect, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        // The view prints onto the sheet.
        int saved = ::SaveDC(pDC->m_hDC);
        ::IntersectClipRect(pDC->m_hDC, rect.left, rect.top, rect.right, rect.bottom);
        // OnPrepareDC sets mapping on the printer DC; without this save, and the restore below,
        // one page's offsets would add to the next page's.
        m_dcPrint.SaveDC();
        m_pPreviewDC->SetOutputDC(pDC->m_hDC);
        // Width alone gives the ratio for both axes, since PageRect scales them equally. A sheet
        // 250 pixels wide for a page of 2000 draws at one eighth.
        m_pPreviewDC->SetScaleRatio(rect.Width(), m_sizePrinterPage.cx);
        m_pPreviewDC->SetTopLeftOffset(rect.TopLeft());
        // Must be set before OnPrepareDC, which may choose its origin by page number.
        m_pPreviewInfo->m_nCurPage = page;
        // Every drawing of a page prints it: a view that said it was done with its last page
        // when that page was drawn before (a repaint, a zoom) prints it again.
        m_pPreviewInfo->m_bContinuePrinting = TRUE;
        m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
        m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_sizePrinterPage.cx, m_sizePrinterPage.cy);
        // Has to follow OnPrepareDC: the printable area in device pixels is turned into logical
        // units of the mapping just set.
        m_pPreviewDC->DPtoLP(&m_pPreviewInfo->m_rectDraw);
        // OnPrepareDC can clear the flag to say there is no such page; the sheet is then left
        // blank.
        if (m_pPreviewInfo->m_bContinuePrinting)
            m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
        // The paint DC belongs to the caller, so its handle is not kept past this page.
        m_pPreviewDC->ReleaseOutputDC();
        m_dcPrint.RestoreDC(-1);
        ::RestoreDC(pDC->m_hDC, saved);
    }
    m_pPreviewInfo->m_nCurPage = nSavedPage;
}

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
    // The pages are fitted to the window, never scrolled: the vertical bar is the page bar that
    // SetPrintView set up, which the scroll view's own bar update would take away.
    CView::OnSize(nType, cx, cy);
}

// Moves by whole pages instead of scrolling the picture. The thumb position is a page number
// already, because SetPrintView set the bar's range in pages.
void CPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    (void)pScrollBar;
    if (!m_pPreviewInfo)
        return;
    switch (nSBCode) {
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        OnNextPage();
        break;
    case SB_LINEUP:
    case SB_PAGEUP:
        OnPrevPage();
        break;
    case SB_TOP:
        SetCurrentPage(m_pPreviewInfo->GetMinPage());
        break;
    case SB_BOTTOM:
        SetCurrentPage(m_pPreviewInfo->GetMaxPage());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        SetCurrentPage(nPos);
        break;
    default:
        break;
    }
}

void CPreviewView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

// Ends the preview. OnEndPrintPreview destroys this view, so nothing may use its members after
// that call.
void CPreviewView::OnPreviewClose() {
    if (m_pToolBar) {
        m_pToolBar->DestroyWindow();
        // Only the pointer is cleared: DoPrintPreview set the bar to delete itself with its
        // window.
        m_pToolBar = nullptr;
    }
    if (m_pPreviewInfo)
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    if (m_pOrigView)
        m_pOrigView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
}

void CPreviewView::OnPreviewPrint() {
    // Copied to the stack because the member cannot be read once the preview has closed.
    CView* pOrigView = m_pOrigView;
    OnPreviewClose(); // this view is gone now
    if (pOrigView)
        pOrigView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnNextPage() {
    SetCurrentPage(m_nCurrentPage + 1);
}

void CPreviewView::OnPrevPage() {
    // The page number is unsigned, so stepping down from 0 would wrap to a huge value and be
    // clamped to the last page.
    if (m_nCurrentPage > 1)
        SetCurrentPage(m_nCurrentPage - 1);
}

void CPreviewView::OnNumPageChange() {
    m_nPages = m_nPages == 1 ? 2 : 1;
    // Stored in the application object as well, so the choice is held beyond this view.
    if (CWinApp* pApp = AfxGetApp())
        pApp->m_nNumPreviewPages = static_cast<UINT>(m_nPages);
    Invalidate(TRUE);
}

void CPreviewView::OnZoomIn() {
    if (m_nZoom < 2) {
        ++m_nZoom;
        Invalidate(TRUE);
    }
}

void CPreviewView::OnZoomOut() {
    if (m_nZoom > 0) {
        --m_nZoom;
        Invalidate(TRUE);
    }
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
    // Compares the last page shown, not the first. With two slots and five pages, page 3 shows 3
    // and 4, and 4 < 5 enables the button; page 4 shows 4 and 5, and it is disabled.
    pCmdUI->Enable(m_pPreviewInfo &&
                   m_nCurrentPage + static_cast<UINT>(m_nPages) - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
    CString text;
    // The text names what a click would do: with one page showing it offers two.
    text.LoadString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
    pCmdUI->SetText(text);
    pCmdUI->Enable(m_pPreviewInfo && m_pPreviewInfo->GetMaxPage() > m_pPreviewInfo->GetMinPage() &&
                   m_nZoom == 0);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoom < 2);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoom > 0);
}

// --- The view's part ---

void CView::OnFilePrintPreview() {
    // On the heap because the preview goes on after this returns. A FALSE result leaves the state
    // to be deleted here; after TRUE it is the preview's and OnEndPrintPreview deletes it.
    auto* pState = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete pState;
    }
}

// Returns once the preview is running, without waiting for it to end. Each failure after the frame
// has switched over switches it back before returning FALSE, so that the caller has just the state
// to delete.
BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState) {
    auto* pParent = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (!pParent || !pPreviewViewClass)
        return FALSE;
    CCreateContext context;
    context.m_pCurrentFrame = pParent;
    context.m_pCurrentDoc = GetDocument();
    context.m_pLastView = this;
    auto* pView = dynamic_cast<CPreviewView*>(pPreviewViewClass->CreateObject());
    if (!pView)
        return FALSE;
    // Set before the window exists, as closing goes through this view and the bar may not come up.
    pView->m_pOrigView = this;
    // The frame gives up its pane first, so that the preview takes its place and number.
    pState->pViewActiveOld = pParent->GetActiveView();
    pParent->OnSetPreviewMode(TRUE, pState);
    // A failed Create has let the view go already (its PostNcDestroy, whether or not the window
    // was made), so the view is handed the state only once it stands; the caller deletes the
    // state of a preview that did not start.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), pParent,
                       AFX_IDW_PANE_FIRST, &context)) {
        pParent->OnSetPreviewMode(FALSE, pState);
        return FALSE;
    }
    pView->m_pPreviewState = pState;
    // The document's own view hears that it is no longer active.
    CFrameWnd* pActiveFrame = pParent->GetActiveFrame();
    if (CView* pActiveView = pActiveFrame ? pActiveFrame->GetActiveView() : nullptr)
        pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);
    BOOL bPrepared = pView->SetPrintView(pPrintView);
    pView->m_pToolBar = new CDialogBar;
    if (!pView->m_pToolBar->Create(pParent, nIDResource, CBRS_TOP | WS_VISIBLE, AFX_IDW_PREVIEW_BAR)) {
        // Deleted by hand, since m_bAutoDelete is set further down, after Create has succeeded.
        delete pView->m_pToolBar;
        pView->m_pToolBar = nullptr;
        // The caller deletes the state on FALSE; left here, the view's destructor would delete it
        // a second time.
        pView->m_pPreviewState = nullptr;
        pParent->OnSetPreviewMode(FALSE, pState);
        pView->DestroyWindow();
        return FALSE;
    }
    pView->m_pToolBar->m_bAutoDelete = TRUE;
    if (!bPrepared) {
        // The print view refused: the preview ends at once, but it did start.
        pView->OnPreviewClose();
        // TRUE because OnEndPrintPreview has already deleted the state; FALSE would make the
        // caller delete it again.
        return TRUE;
    }
    pParent->RecalcLayout();
    pParent->SetActiveView(pView);
    // The bar's commands reach the preview only once it is the active view; updated before, every
    // button would show disabled until the first idle.
    pView->m_pToolBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    pView->SetFocus();
    pView->UpdateWindow();
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {
    (void)point;
    // Runs before the window is destroyed: pDC and pInfo belong to the preview view, whose
    // destructor deletes them.
    if (pInfo && pView->m_pPrintView)
        OnEndPrinting(pDC, pInfo);
    auto* pParent = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CPrintPreviewState* pState = pView->m_pPreviewState;
    // Takes the state away from the view, whose destructor would otherwise delete it while it is
    // still needed below.
    pView->m_pPreviewState = nullptr;
    if (pParent) {
        // The frame must not go on pointing at a view that is about to be destroyed.
        pParent->SetActiveView(nullptr, FALSE);
        pView->DestroyWindow();
        // Comes after DestroyWindow, so the pane number is free again when the old pane takes it
        // back.
        pParent->OnSetPreviewMode(FALSE, pState);
        if (pState && pState->pViewActiveOld)
            pParent->SetActiveView(pState->pViewActiveOld);
        CFrameWnd* pActiveFrame = pParent->GetActiveFrame();
        if (CView* pActiveView = pActiveFrame ? pActiveFrame->GetActiveView() : nullptr)
            pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
        pParent->RecalcLayout();
    } else {
        pView->DestroyWindow();
    }
    delete pState;
}

void CView::OnEndPreviewMode() {
    auto* pParent = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    // Finds the preview as the frame's active view; when no preview is active, nothing happens.
    auto* pPreview = pParent ? dynamic_cast<CPreviewView*>(pParent->GetActiveView()) : nullptr;
    if (pPreview)
        pPreview->OnPreviewClose();
}

// --- The frame's part ---

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    if (bPreview) {
        // m_pPreviewState doubles as the sign that the preview is on, so a second switch in the
        // same direction changes nothing and cannot overwrite the saved menu and accelerators with
        // nulls.
        if (m_pPreviewState)
            return;
        m_pPreviewState = pState;
        pState->hMenu = ::GetMenu(m_hWnd);
        ::SetMenu(m_hWnd, nullptr);
        pState->hAccelTable = m_hAccelTable;
        // With the table gone, the frame's shortcut keys do not act on the hidden document view.
        m_hAccelTable = nullptr;
        // The bars that show are hidden and remembered.
        pState->dwStates = 0;
        int index = 0;
        POSITION pos = m_listControlBars.GetHeadPosition();
        while (pos) {
            auto* pBar = static_cast<CWnd*>(m_listControlBars.GetNext(pos));
            // Bit n stands for the nth bar in the list. With three bars and the second already
            // hidden, bits 0 and 2 are set, giving 5, and the second stays hidden afterwards. Bars
            // past the 32 bits are left showing.
            if (pBar->IsWindowVisible() && index < 32) {
                pState->dwStates |= 1u << index;
                pBar->ShowWindow(SW_HIDE);
            }
            // Counts hidden bars too, so that the numbers match on the way back.
            ++index;
        }
        // The main pane steps aside: hidden, under another number.
        if (HWND hPane = ::GetDlgItem(m_hWnd, static_cast<int>(pState->nIDMainPane))) {
            ::ShowWindow(hPane, SW_HIDE);
            ::SetWindowLongPtrA(hPane, GWLP_ID, AFX_IDW_PANE_SAVE);
        }
    } else {
        if (!m_pPreviewState)
            return;
        m_pPreviewState = nullptr;
        if (HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_SAVE)) {
            ::SetWindowLongPtrA(hPane, GWLP_ID, static_cast<LONG_PTR>(pState->nIDMainPane));
            ::ShowWindow(hPane, SW_SHOW);
        }
        int index = 0;
        POSITION pos = m_listControlBars.GetHeadPosition();
        while (pos) {
            auto* pBar = static_cast<CWnd*>(m_listControlBars.GetNext(pos));
            // Depends on the bars keeping their places in the list during the preview. SW_SHOWNA
            // shows them without moving the activation.
            if (index < 32 && (pState->dwStates & (1u << index)))
                pBar->ShowWindow(SW_SHOWNA);
            ++index;
        }
        m_hAccelTable = pState->hAccelTable;
        ::SetMenu(m_hWnd, pState->hMenu);
        ::DrawMenuBar(m_hWnd);
    }
    // Needed in both directions, since bars, menu and pane have changed the space to share out.
    RecalcLayout();
}
