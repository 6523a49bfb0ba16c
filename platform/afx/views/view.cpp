/*
 * Ties a window to a document and a frame for as long as the window lives. Creation adds the view
 * to the document named in the create context, and destruction of the window deletes the object,
 * whose destructor removes it again. Painting runs OnPrepareDC and then OnDraw, and OnPrint
 * reaches the same OnDraw. Many of the virtual members are neutral defaults that refuse or do
 * nothing until a derived view overrides them.
 */
#include "platform/afx/views/view.h"

#include "platform/afx/documents/create_context.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/frames/splitter_wnd.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CView::CView() = default;

// Detaches from the document so that it does not keep a pointer to a deleted view.
CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::IsSelected(const CObject* pDocItem) const {
    (void)pDocItem;
    return FALSE;
}

// Looks at the direct parent only. Unless bAnyState is set, a splitter that is not dynamic and has
// a single pane (1 x 1 = 1, below 2) does not count.
CSplitterWnd* CView::GetParentSplitter(const CWnd* pWnd, BOOL bAnyState) {
    CWnd* pParent = pWnd ? pWnd->GetParent() : nullptr;
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(pParent);
    if (!pSplitter)
        return nullptr;
    if (!bAnyState && pSplitter->GetRowCount() * pSplitter->GetColumnCount() < 2 && !pSplitter->IsDynamic())
        return nullptr;
    return pSplitter;
}

HWND CView::GetScrollBarCtrl(int nBar) const {
    CSplitterWnd* pSplitter = GetParentSplitter(this, TRUE);
    return pSplitter ? pSplitter->GetScrollBarCtrlOf(this, nBar) : nullptr;
}

// A null sender and empty hint ask for a full refresh; a derived OnUpdate must accept them.
void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    (void)pSender;
    (void)lHint;
    (void)pHint;
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    (void)pDeactiveView;
    if (bActivate && pActivateView == this) {
        CFrameWnd* pFrame = GetParentFrame();
        // Focus follows the view of the active frame only.
        if (pFrame && ::GetActiveWindow() == pFrame->GetTopLevelParent()->m_hWnd)
            SetFocus();
    }
}

void CView::OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) {
    (void)nState;
    (void)pFrameWnd;
}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    (void)pDC;
    // Without a page count the view prints one page.
    if (pInfo && pInfo->GetMaxPage() == 0xFFFF)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

// FALSE means nothing moved; CScrollView replaces this and OnScrollBy.
BOOL CView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
    (void)nScrollCode;
    (void)nPos;
    (void)bDoScroll;
    return FALSE;
}

BOOL CView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    (void)sizeScroll;
    (void)bDoScroll;
    return FALSE;
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    (void)pDC;
    (void)pInfo;
}

void CView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    (void)pInfo;
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    (void)pDC;
    (void)pInfo;
}

DROPEFFECT CView::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    (void)pDataObject;
    (void)dwKeyState;
    (void)point;
    return DROPEFFECT_NONE;
}

// Repeats the OnDragEnter answer, so overriding that one method covers both unless this is
// overridden too.
DROPEFFECT CView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    return OnDragEnter(pDataObject, dwKeyState, point);
}

void CView::OnDragLeave() {}

BOOL CView::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    (void)pDataObject;
    (void)dropEffect;
    (void)point;
    return FALSE;
}

// The view's own handlers come first, so they win over the document's for the same command.
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    // A class chosen by a derived view is kept. COLOR_WINDOW + 1 is the Windows convention for
    // giving a system colour as a class brush.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

// Views must therefore be allocated with new, and nothing may touch the object after this call.
void CView::PostNcDestroy() {
    delete this; // views belong to their windows
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The create parameter must be null or a CCreateContext, since the cast is unchecked. Without
    // a document the view is still created.
    auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    // Clears the frame's active view before the object goes away, so the frame is not left
    // pointing at it.
    if (CFrameWnd* pFrame = GetParentFrame()) {
        if (pFrame->GetActiveView() == this)
            pFrame->SetActiveView(nullptr);
    }
    CWnd::OnDestroy();
}

void CView::OnPaint() {
    CPaintDC dc(this);
    // Must precede OnDraw: a scrolling view sets its mapping mode and origin here.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // A refused activation also leaves the frame's active view as it was.
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame && pFrame->GetActiveView() != this)
        pFrame->SetActiveView(this);
    return result;
}
