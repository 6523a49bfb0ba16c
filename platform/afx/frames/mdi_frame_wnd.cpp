#include "platform/afx/frames/mdi_frame_wnd.h"

#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/documents/doc_template.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/menu.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_MDIACTIVATE()
ON_WM_MOUSEACTIVATE()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_DESTROY()
END_MESSAGE_MAP()

// --- The MDI frame ---

CMDIFrameWnd::CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AFX_WNDMDIFRAME;
    cs.style |= WS_CLIPCHILDREN;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    (void)pContext;
    HMENU hMenu = ::GetMenu(m_hWnd);
    HMENU hWindowMenu = hMenu ? GetWindowMenuPopup(hMenu) : nullptr;
    return CreateClient(lpcs, hWindowMenu ? CMenu::FromHandle(hWindowMenu) : nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) {
    (void)lpCreateStruct;
    CLIENTCREATESTRUCT ccs{};
    ccs.hWindowMenu = pWindowMenu ? pWindowMenu->GetSafeHmenu() : nullptr;
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    m_hWndMDIClient = ::CreateWindowExA(
        WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
        0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
        AfxGetInstanceHandle(), &ccs);
    if (!m_hWndMDIClient)
        return FALSE;
    // Below the bars, so that they draw over its edge.
    ::SetWindowPos(m_hWndMDIClient, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    if (!hMenuBar)
        return nullptr;
    int count = ::GetMenuItemCount(hMenuBar);
    for (int i = count - 1; i >= 0; --i) {
        HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        if (!hPopup)
            continue;
        int items = ::GetMenuItemCount(hPopup);
        for (int j = 0; j < items; ++j) {
            UINT id = ::GetMenuItemID(hPopup, j);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_TILE_VERT)
                return hPopup;
        }
    }
    return count >= 2 ? ::GetSubMenu(hMenuBar, count - 2) : nullptr;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd), 0);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    if (!m_hWndMDIClient)
        return nullptr;
    // Every command and update asks: the child's WM_MDIACTIVATE keeps the answer.
    if (!pbMaximized && m_bActiveChildKnown)
        return m_pActiveChild;
    BOOL maximized = FALSE;
    auto hWnd = reinterpret_cast<HWND>(
        ::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    if (pbMaximized)
        *pbMaximized = maximized;
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hWnd));
}

void CMDIFrameWnd::MDIIconArrange() {
    ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDINext() {
    ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDICascade() {
    ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType) {
    ::SendMessageA(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
    auto old = reinterpret_cast<HMENU>(
        ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU,
                       reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->GetSafeHmenu() : nullptr),
                       reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->GetSafeHmenu() : nullptr)));
    ::DrawMenuBar(m_hWnd);
    return old ? CMenu::FromHandle(old) : nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* pActive = MDIGetActive();
    return pActive ? static_cast<CFrameWnd*>(pActive) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild && pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        // The active child's accelerators come before the frame's.
        CMDIChildWnd* pActiveChild = MDIGetActive();
        if (pActiveChild) {
            HACCEL hAccel = pActiveChild->GetDefaultAccelerator();
            if (hAccel && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg))
                return TRUE;
        }
        if (m_hWndMDIClient && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
            return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    if (IsInPreviewMode())
        return; // the preview has no menu
    if (CMDIChildWnd* pActiveChild = MDIGetActive()) {
        pActiveChild->OnUpdateFrameMenu(TRUE, pActiveChild, hMenuAlt);
        return;
    }
    HMENU hMenu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    if (hMenu && ::GetMenu(m_hWnd) != hMenu) {
        HMENU hWindowMenu = GetWindowMenuPopup(hMenu);
        MDISetMenu(CMenu::FromHandle(hMenu), hWindowMenu ? CMenu::FromHandle(hWindowMenu) : nullptr);
    }
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    BOOL maximized = FALSE;
    CMDIChildWnd* pActiveChild = MDIGetActive(&maximized);
    CDocument* pDocument = pActiveChild ? pActiveChild->GetActiveDocument() : nullptr;
    // A maximized child's name is put into the caption by the MDI client.
    if (bAddToTitle && pDocument && !maximized)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else if (!maximized)
        UpdateFrameTitleForDocument(nullptr);
}

LRESULT CMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    for (HWND child = m_hWndMDIClient ? ::GetWindow(m_hWndMDIClient, GW_CHILD) : nullptr; child;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (CWnd* pChild = CWnd::FromHandlePermanent(child); pChild && pChild->IsFrameWnd())
            AfxCallWndProc(pChild, child, WM_IDLEUPDATECMDUI, wParam, lParam);
    OnUpdateFrameMenu(nullptr);
    return 0;
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        return TRUE;
    case ID_WINDOW_CASCADE:
        MDICascade();
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        return TRUE;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        return TRUE;
    default:
        return FALSE;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) {
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild ? pActiveChild->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDocument ? pDocument->GetDocTemplate() : nullptr;
    if (!pTemplate)
        return;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (!pFrame) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        return;
    }
    // The document's windows are numbered once it has two: the new one after the others.
    std::vector<CFrameWnd*> frames;
    POSITION pos = pDocument->GetFirstViewPosition();
    while (pos) {
        CFrameWnd* pViewFrame = pDocument->GetNextView(pos)->GetParentFrame();
        if (pViewFrame && pViewFrame != pFrame &&
            std::find(frames.begin(), frames.end(), pViewFrame) == frames.end())
            frames.push_back(pViewFrame);
    }
    int highest = 0;
    for (CFrameWnd* pOther : frames) {
        if (pOther->m_nWindow <= 0)
            pOther->m_nWindow = 1;
        highest = std::max(highest, pOther->m_nWindow);
        pOther->OnUpdateFrameTitle(TRUE);
    }
    pFrame->m_nWindow = highest + 1;
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

// --- The MDI child ---

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style &= ~WS_VISIBLE; // shown by ActivateFrame once it is complete
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    if (!pParentWnd)
        pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient)
        return FALSE;
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    MDICREATESTRUCTA mcs{};
    mcs.szClass = lpszClassName ? lpszClassName : AFX_WNDFRAMEORVIEW;
    mcs.szTitle = lpszWindowName;
    mcs.hOwner = AfxGetInstanceHandle();
    mcs.x = rect.left;
    mcs.y = rect.top;
    mcs.cx = rect.right == 0 && rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    mcs.cy = rect.bottom == 0 && rect.top == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    mcs.style = dwStyle & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = reinterpret_cast<LPARAM>(pContext);
    // The child is numbered after the ones already there, as the MDI client numbers them.
    int count = 0;
    for (HWND child = ::GetWindow(pParentWnd->m_hWndMDIClient, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (::GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD)
            ++count;
    UINT id = AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(count);
    // Default places cascade down from the client's corner, three quarters of its size.
    RECT area;
    ::GetClientRect(pParentWnd->m_hWndMDIClient, &area);
    if (mcs.x == CW_USEDEFAULT) {
        int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
        mcs.x = mcs.y = (count % 8) * step;
    }
    if (mcs.cx == CW_USEDEFAULT) {
        mcs.cx = area.right * 3 / 4;
        mcs.cy = area.bottom * 3 / 4;
    }
    return CreateEx(WS_EX_MDICHILD, mcs.szClass, lpszWindowName, WS_CHILD | WS_CLIPSIBLINGS | mcs.style,
                    mcs.x, mcs.y, mcs.cx, mcs.cy, pParentWnd->m_hWndMDIClient,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), &mcs);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    if (!Create(nullptr, TitleFromResource(nIDResource), dwDefaultStyle, rectDefault,
                dynamic_cast<CMDIFrameWnd*>(pParentWnd), pContext))
        return FALSE;
    // The template's menu and accelerators serve the child.
    if (pContext && pContext->m_pNewDocTemplate)
        if (auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate)) {
            m_hMenuShared = pTemplate->m_hMenuShared;
        }
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs) {
    auto* mcs = static_cast<MDICREATESTRUCTA*>(lpcs->lpCreateParams);
    return OnCreateHelper(lpcs, mcs ? reinterpret_cast<CCreateContext*>(mcs->lParam) : nullptr);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    HWND client = ::GetParent(m_hWnd);
    return client ? dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(client))) : nullptr;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

HACCEL CMDIChildWnd::GetDefaultAccelerator() {
    if (m_hAccelTable)
        return m_hAccelTable;
    CDocument* pDocument = GetActiveDocument();
    auto* pTemplate = pDocument ? dynamic_cast<CMultiDocTemplate*>(pDocument->GetDocTemplate()) : nullptr;
    return pTemplate ? pTemplate->m_hAccelTable : nullptr;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    // The MDI frame translates the child's accelerators (it is the one that gets the command).
    return CWnd::PreTranslateMessage(pMsg);
}

void CMDIChildWnd::MDIDestroy() {
    HWND client = ::GetParent(m_hWnd);
    ::SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    MDIDestroy();
    return TRUE;
}

void CMDIChildWnd::MDIActivate() {
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize() {
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore() {
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    BOOL maximized = FALSE;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    CMDIChildWnd* pActive = pFrame ? pFrame->MDIGetActive(&maximized) : nullptr;
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = maximized && pActive && pActive != this ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    MDIActivate();
    if (pFrame)
        pFrame->OnUpdateFrameMenu(nullptr);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (!pFrame || pFrame->IsInPreviewMode())
        return;
    HMENU hMenu = hMenuAlt;
    if (!hMenu && bActive)
        hMenu = m_hMenuShared;
    if (!hMenu)
        hMenu = pFrame->m_hMenuDefault;
    if (!bActive && pActivateWnd)
        return; // the child becoming active puts its own menu up
    if (hMenu && ::GetMenu(pFrame->m_hWnd) != hMenu) {
        HMENU hWindowMenu = pFrame->GetWindowMenuPopup(hMenu);
        pFrame->MDISetMenu(CMenu::FromHandle(hMenu), hWindowMenu ? CMenu::FromHandle(hWindowMenu) : nullptr);
    }
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    (void)pDeactivateWnd;
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
        if (bActivate)
            pFrame->m_pActiveChild = this;
        else if (pFrame->m_pActiveChild == this)
            pFrame->m_pActiveChild = nullptr;
        pFrame->m_bActiveChildKnown = TRUE;
    }
    CView* pView = GetActiveView();
    if (bActivate && pView)
        pView->OnActivateView(TRUE, pView, pView);
    else if (!bActivate && pView)
        pView->OnActivateView(FALSE, pView, pView);
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame && pFrame->MDIGetActive() != this)
        MDIActivate();
    return result;
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnWindowPosChanging(WINDOWPOS* lpWndPos) {
    CWnd::OnWindowPosChanging(lpWndPos);
}

void CMDIChildWnd::OnDestroy() {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame && pFrame->m_pActiveChild == this) {
        pFrame->m_pActiveChild = nullptr;
        pFrame->m_bActiveChildKnown = FALSE; // the client says which child follows
    }
    CFrameWnd::OnDestroy();
    // With the last child gone the frame's own menu comes back.
    if (pFrame && pFrame->m_hWnd)
        pFrame->PostMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
}
