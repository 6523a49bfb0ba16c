/*
 * Runs a sheet's frame with two splitters on the same area, one of them visible, and places the
 * zone rulers beside each pane. OnCreateClient makes the splitters and ends in ShowPanes;
 * ShowPanes and ShowExtraView swap them, keep m_nMode in step (0 main, 1 item) and notify the
 * hidden splitter before the shown one. A splitter passes the notice on to its panes. The frame's
 * RecalcLayout sizes both splitters, the hidden one too, so a swap needs no resizing.
 */
#include "views/sheet_frame.h"

#include "app/palette_doc_template.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_templates.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/user/window.h"
#include "resources/view_ids.h"
#include "views/sheet_view.h"

IMPLEMENT_DYNCREATE(CRulerSplitterWnd, CSplitterWnd)

BEGIN_MESSAGE_MAP(CRulerSplitterWnd, CSplitterWnd)
ON_COMMAND(kShownCommand, OnActivatePanes)
ON_COMMAND(kHiddenCommand, OnDeactivatePanes)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CSheetFrame, CDesignTypeFrameBase)

BEGIN_MESSAGE_MAP(CSheetFrame, CDesignTypeFrameBase)
ON_WM_MDIACTIVATE()
ON_COMMAND(ID_SHEET_ITEM_VIEWS, OnItemViews)
ON_UPDATE_COMMAND_UI(ID_SHEET_ITEM_VIEWS, OnUpdateItemViews)
END_MESSAGE_MAP()

// ---- CRulerSplitterWnd ------------------------------------------------------------------------

void CRulerSplitterWnd::SendToPanes(UINT nCommand) {
    // A sheet view gets a direct virtual call, which is how an item view learns that it is shown;
    // another kind of window gets the same id as a WM_COMMAND.
    for (int col = 0; col < m_nCols; ++col)
        for (int row = 0; row < m_nRows; ++row)
            if (auto* pView = dynamic_cast<CSheetView*>(GetPane(row, col)))
                pView->OnSplitterNotice(nCommand);
            else if (CWnd* pPane = GetPane(row, col))
                pPane->SendMessage(WM_COMMAND, nCommand, 0);
}

void CRulerSplitterWnd::OnActivatePanes() {
    SendToPanes(kShownCommand);
}

void CRulerSplitterWnd::OnDeactivatePanes() {
    SendToPanes(kHiddenCommand);
}

void CRulerSplitterWnd::RecalcLayout() {
    // The base class computes the row and column sizes first; the loop then moves each pane again
    // within its cell.
    CSplitterWnd::RecalcLayout();
    if (!m_hWnd || m_nRows < 1 || m_nCols < 1)
        return;
    // Our splitter draws no border around its panes: they start at the client's corner.
    CRect client;
    GetClientRect(&client);
    auto* pFirst = dynamic_cast<CSheetView*>(GetPane(0, 0));
    // The strip of pane (0, 0) is applied to all panes so that rows and columns stay aligned.
    // Without a sheet view there it is empty, the panes fill their cells, and the rulers of any
    // sheet view are hidden.
    const CSize strip = pFirst != nullptr ? pFirst->GetRulerStrip() : CSize(0, 0);
    const int w = strip.cx, h = strip.cy;
    int x = client.left + w;
    for (int col = 0; col < m_nCols; ++col) {
        // nCurSize covers ruler and pane together. A column of 400 with a strip of 16 gives a pane
        // 384 wide at x = 16, and a top ruler from x - w = 0 that is 384 + 16 = 400 wide.
        const int width = m_colInfo[static_cast<size_t>(col)].nCurSize - w;
        int y = client.top + h;
        for (int row = 0; row < m_nRows; ++row) {
            const int height = m_rowInfo[static_cast<size_t>(row)].nCurSize - h;
            if (CWnd* pPane = GetPane(row, col)) {
                pPane->SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
                if (auto* pView = dynamic_cast<CSheetView*>(pPane)) {
                    const UINT show = h > 0 && w > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
                    if (CRulerWnd* pRuler = pView->GetRuler(0);
                        pRuler != nullptr && pRuler->m_hWnd != nullptr)
                        pRuler->SetWindowPos(nullptr, x - w, y - h, width + w, h,
                                             SWP_NOZORDER | SWP_NOACTIVATE | show);
                    // The left ruler starts at the pane's top, not the cell's, because the top
                    // ruler already covers the corner.
                    if (CRulerWnd* pRuler = pView->GetRuler(1);
                        pRuler != nullptr && pRuler->m_hWnd != nullptr)
                        pRuler->SetWindowPos(nullptr, x - w, y, w, height,
                                             SWP_NOZORDER | SWP_NOACTIVATE | show);
                }
            }
            // Adds the strip back, so the step is the full row size plus the gap.
            y += height + h + m_cySplitterGap;
        }
        x += width + w + m_cxSplitterGap;
    }
}

// ---- CSheetFrame ------------------------------------------------------------------------------

CSheetFrame::~CSheetFrame() {
    // The splitters are members of the frame, so their windows are destroyed here while the
    // objects behind them still exist.
    for (CWnd* pSplitter : {static_cast<CWnd*>(&m_wndItemSplitter), static_cast<CWnd*>(&m_wndMainSplitter)})
        if (pSplitter->m_hWnd != nullptr)
            pSplitter->DestroyWindow();
}

BOOL CSheetFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT;
    // The main views first, so that they lead the document's views, which is where the program
    // looks for a sheet's view; a frame without item views still shows the sheet.
    m_nMode = 0;
    if (!m_wndMainSplitter.Create(this, kMaxRows, kMaxCols, kMinPane, pContext, kStyle, AFX_IDW_PANE_FIRST))
        return FALSE;
    auto* pExtContext = dynamic_cast<CExtCreateContext*>(pContext);
    if (pExtContext != nullptr && pExtContext->m_pExtraViewClass != nullptr) {
        // Works on a copy so that the caller's context keeps the main view class.
        CExtCreateContext itemContext = *pExtContext;
        itemContext.m_pNewViewClass = pExtContext->m_pExtraViewClass;
        // The result does not decide over the frame: while the item splitter has no window,
        // ShowExtraView returns at once and the menu command is disabled.
        m_wndItemSplitter.Create(this, kMaxRows, kMaxCols, kMinPane, &itemContext, kStyle,
                                 AFX_IDW_PANE_FIRST);
    }
    // Set before ShowPanes, which activates this view.
    m_pViewBefore = dynamic_cast<CView*>(m_wndMainSplitter.GetPane(0, 0));
    ShowPanes();
    // Set last, so that a RecalcLayout arriving during creation stops after the base class's part.
    m_bCreated = TRUE;
    return TRUE;
}

void CSheetFrame::ShowPanes() {
    if (m_wndItemSplitter.m_hWnd != nullptr)
        m_wndItemSplitter.ShowWindow(SW_HIDE);
    m_wndMainSplitter.ShowWindow(SW_SHOW);
    if (m_pViewBefore != nullptr)
        SetActiveView(m_pViewBefore);
    m_nMode = 0;
    if (m_wndItemSplitter.m_hWnd != nullptr)
        m_wndItemSplitter.SendMessage(WM_COMMAND, kHiddenCommand, 0);
    m_wndMainSplitter.SendMessage(WM_COMMAND, kShownCommand, 0);
}

void CSheetFrame::ShowExtraView() {
    if (m_wndItemSplitter.m_hWnd == nullptr)
        return;
    m_wndMainSplitter.ShowWindow(SW_HIDE);
    m_wndItemSplitter.ShowWindow(SW_SHOW);
    // Remembered before the item view is activated, for ShowPanes to return to. OnItemViews and
    // RefreshIfNotLocked test the mode first, as a call in mode 1 would store an item view here.
    m_pViewBefore = GetActiveView();
    if (auto* pView = dynamic_cast<CView*>(m_wndItemSplitter.GetPane(0, 0)))
        SetActiveView(pView);
    // The mode has to change before the notices go out. An item view that finds no item answers
    // 6231 with EnsureMainViews, which goes back only when the mode is not 0. The shown notice is
    // also the last step, so nothing here undoes that return.
    m_nMode = 1;
    m_wndMainSplitter.SendMessage(WM_COMMAND, kHiddenCommand, 0);
    m_wndItemSplitter.SendMessage(WM_COMMAND, kShownCommand, 0);
}

void CSheetFrame::EnsureMainViews() {
    if (m_nMode != 0)
        ShowPanes();
}

void CSheetFrame::RefreshIfNotLocked() {
    if (m_nMode != 1)
        ShowExtraView();
}

void CSheetFrame::RecalcLayout(BOOL bNotify) {
    CDesignTypeFrameBase::RecalcLayout(bNotify);
    if (!m_bCreated)
        return;
    CRect client;
    GetClientRect(&client);
    HDWP hPositions = BeginDeferWindowPos(2);
    for (CWnd* pSplitter : {static_cast<CWnd*>(&m_wndMainSplitter), static_cast<CWnd*>(&m_wndItemSplitter)}) {
        if (pSplitter->m_hWnd == nullptr)
            continue;
        CRect rect;
        pSplitter->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // Compared in client coordinates; a splitter that already fits is left alone and is not
        // laid out again.
        if (rect == client)
            continue;
        // DeferWindowPos may return a different handle, so each call has to continue with the
        // latest one.
        hPositions = DeferWindowPos(hPositions, pSplitter->m_hWnd, nullptr, client.left, client.top,
                                    client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(hPositions);
}

void CSheetFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    CDesignTypeFrameBase::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (m_nMode != 1 || !bActivate)
        return;
    // Runs after the base class's handler, so that hiding the palette has the last word.
    if (CPaletteDocTemplate* pTemplate = GetPaletteTemplate())
        pTemplate->HidePaletteBar(FALSE);
}

void CSheetFrame::OnItemViews() {
    if (m_nMode == 1)
        ShowPanes();
    else
        ShowExtraView();
}

void CSheetFrame::OnUpdateItemViews(CCmdUI* pCmdUI) {
    auto* pDoc = dynamic_cast<CSheetDoc*>(GetActiveDocument());
    // A sheet without an alternate document has no hierarchy to pick an item from, even when the
    // item splitter exists.
    pCmdUI->Enable(m_wndItemSplitter.m_hWnd != nullptr && pDoc != nullptr &&
                   pDoc->GetAltDocument() != nullptr);
    pCmdUI->SetCheck(m_nMode == 1);
}
