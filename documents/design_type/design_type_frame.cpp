/*
 * Keeps two windows over one client area, the splitter and an optional extra view, and shows one
 * of them at a time. OnCreateClient makes both, ShowPanes and ShowExtraView swap them by
 * visibility, active view and command messages, and OnSize keeps even the hidden one at full size,
 * so a switch needs no layout. m_nMode changes before the messages go out, so their handlers
 * already read the new state.
 */
#include "documents/design_type/design_type_frame.h"

#include "documents/sheet/sheet_templates.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/user/window.h"

IMPLEMENT_DYNCREATE(CDesignTypeFrameBase, CSplitChildFrame)

BEGIN_MESSAGE_MAP(CDesignTypeFrameBase, CSplitChildFrame)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CDesignTypeFrameBase::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    auto* pExtContext = dynamic_cast<CExtCreateContext*>(pContext);
    if (pExtContext != nullptr && pExtContext->m_pExtraViewClass != nullptr) {
        auto* pView = dynamic_cast<CWnd*>(pExtContext->m_pExtraViewClass->CreateObject());
        CRect client;
        GetClientRect(&client);
        if (pView != nullptr &&
            pView->Create(nullptr, nullptr, WS_CHILD | WS_BORDER, client, this, kExtraViewId, pContext))
            m_pExtraView = pView;
        else
            delete pView;
    }
    m_nMode = 0;
    if (!m_wndSplitter.Create(this, kMaxRows, kMaxCols, kMinPane, pContext,
                              WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                              AFX_IDW_PANE_FIRST))
        return FALSE;
    // Size messages can arrive while the children are still being made; OnSize ignores them until
    // this is set.
    m_bCreated = TRUE;
    return TRUE;
}

void CDesignTypeFrameBase::ShowPanes() {
    if (m_pExtraView != nullptr)
        m_pExtraView->ShowWindow(SW_HIDE);
    m_wndSplitter.ShowWindow(SW_SHOW);
    if (m_pViewBefore != nullptr)
        SetActiveView(m_pViewBefore);
    m_nMode = 0;
    if (m_pExtraView != nullptr)
        m_pExtraView->SendMessage(WM_COMMAND, kHiddenCommand, 0);
    m_wndSplitter.SendMessage(WM_COMMAND, kShownCommand, 0);
}

void CDesignTypeFrameBase::ShowExtraView() {
    if (m_pExtraView == nullptr)
        return;
    m_wndSplitter.ShowWindow(SW_HIDE);
    m_pExtraView->ShowWindow(SW_SHOW);
    // Taken before SetActiveView replaces it; ShowPanes gives activation back to this view.
    m_pViewBefore = GetActiveView();
    if (auto* pView = dynamic_cast<CView*>(m_pExtraView))
        SetActiveView(pView);
    m_nMode = 1;
    m_wndSplitter.SendMessage(WM_COMMAND, kHiddenCommand, 0);
    m_pExtraView->SendMessage(WM_COMMAND, kShownCommand, 0);
}

void CDesignTypeFrameBase::OnSize(UINT nType, int cx, int cy) {
    CSplitChildFrame::OnSize(nType, cx, cy);
    if (!m_bCreated)
        return;
    CRect client;
    GetClientRect(&client);
    HDWP hPositions = BeginDeferWindowPos(2);
    for (CWnd* pWnd : {m_pExtraView, static_cast<CWnd*>(&m_wndSplitter)}) {
        if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
            continue;
        CRect rect;
        pWnd->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // A window already in place is left out, which spares it a move and a repaint.
        if (rect == client)
            continue;
        // The handle may change with each call, so the returned one has to be carried on to
        // EndDeferWindowPos.
        hPositions = DeferWindowPos(hPositions, pWnd->m_hWnd, nullptr, client.left, client.top,
                                    client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(hPositions);
}
