#include "app/child_frame_base.h"

#include "platform/afx/core/win_app.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/menus/menu.h"

IMPLEMENT_DYNCREATE(CChildFrameBase6, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CSplitFrame6, CChildFrameBase6)

BEGIN_MESSAGE_MAP(CChildFrameBase6, CMDIChildWnd)
ON_WM_CREATE()
ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CChildFrameBase6::~CChildFrameBase6() {
    DestroyOwnMenu();
}

void CChildFrameBase6::DestroyOwnMenu() {
    if (m_hMenuShared) {
        ::DestroyMenu(m_hMenuShared);
        m_hMenuShared = nullptr;
    }
}

void CChildFrameBase6::GetDefaultRect(CRect& rRect) {
    rRect.SetRectEmpty();
}

void CChildFrameBase6::AdjustDefaultRect(CRect& rRect) {
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    if (!pMain || !pMain->m_hWndMDIClient)
        return;
    CRect client;
    ::GetClientRect(pMain->m_hWndMDIClient, &client);
    rRect.IntersectRect(rRect, client);
}

BOOL CChildFrameBase6::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                 CCreateContext* pContext) {
    HMENU hOwn = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nIDResource));
    m_hMenuShared = hOwn;
    if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) {
        // A frame that failed has destroyed itself; the menu must not outlive it.
        if (hOwn)
            ::DestroyMenu(hOwn);
        return FALSE;
    }
    // The library hands the frame its template's shared menu, which these templates have none of.
    if (!m_hMenuShared)
        m_hMenuShared = hOwn;
    else if (m_hMenuShared != hOwn && hOwn)
        ::DestroyMenu(hOwn);
    return TRUE;
}

int CChildFrameBase6::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    CRect rect;
    GetDefaultRect(rect);
    if (!rect.IsRectEmpty()) {
        AdjustDefaultRect(rect);
        if (GetStyle() & WS_MINIMIZE) {
            // A window made minimised keeps the rectangle as the one it is restored to.
            WINDOWPLACEMENT placement{};
            placement.length = sizeof placement;
            GetWindowPlacement(&placement);
            placement.rcNormalPosition = rect;
            placement.showCmd = IsWindowVisible() ? SW_SHOWMINNOACTIVE : SW_HIDE;
            SetWindowPlacement(&placement);
        } else {
            MoveWindow(&rect, FALSE);
        }
    }
    return 0;
}

void CChildFrameBase6::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    m_pActivating = pActivateWnd;
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    m_pActivating = nullptr;
    if (pActivateWnd && pDeactivateWnd && pDeactivateWnd != pActivateWnd)
        if (auto* pOld = dynamic_cast<CChildFrameBase6*>(pDeactivateWnd))
            if (pOld->HoldsOwnMenu() && ::GetMenu(GetMDIFrame()->m_hWnd) != pOld->m_hMenuShared)
                pOld->DestroyOwnMenu();
}

void CChildFrameBase6::OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) {
    // A frame whose menu went when another one was activated loads it again when it comes back.
    if (bActive && !m_hMenuShared && m_nIDHelp)
        m_hMenuShared = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_nIDHelp));
    CMDIChildWnd::OnUpdateFrameMenu(bActive, pActivateWnd, hMenuAlt);
}

void CChildFrameBase6::ActivateFrame(int nCmdShow) {
    if (nCmdShow == -1) {
        BOOL bMaximized = FALSE;
        CMDIFrameWnd* pFrame = GetMDIFrame();
        CMDIChildWnd* pActive = pFrame ? pFrame->MDIGetActive(&bMaximized) : nullptr;
        nCmdShow = (pActive && bMaximized) || (GetStyle() & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    }
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

CView* CChildFrameBase6::GetMainPane() const {
    return dynamic_cast<CView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
}

BOOL CSplitFrame6::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    return m_wndSplitter.Create(this, 2, 1, CSize(20, 40), pContext,
                                WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                                AFX_IDW_PANE_FIRST);
}
