/*
 * Gives a bar its place in a frame, its idle updates and its plain painting. On creation the bar
 * enters its frame's list through AttachToFrame, and m_pFrame stands for that membership until
 * OnDestroy or the destructor ends it. Layout works on a rectangle shared through WM_SIZEPARENT:
 * OnSizeParent asks the virtual CalcFixedLayout for a size, cuts the bar's band off that rectangle
 * and moves the window there. The thickness of the band and the item updates are left to derived
 * classes.
 */
#include "platform/afx/bars/control_bar.h"

#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

// m_pFrame is still set here only when OnDestroy has not run since the bar joined. Leaving the
// list keeps the frame from holding a pointer to a dead bar.
CControlBar::~CControlBar() {
    if (m_pFrame)
        m_pFrame->RemoveControlBar(this);
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
    if (m_dwStyle != dwStyle) {
        m_dwStyle = dwStyle;
        if (m_hWnd)
            Invalidate();
    }
}

CFrameWnd* CControlBar::GetDockingFrame() const {
    return m_pFrame ? m_pFrame : GetParentFrame();
}

// May be called again after it has succeeded: a set m_pFrame means the bar is already listed. With
// no parent frame nothing is stored, and GetDockingFrame searches anew at each call.
void CControlBar::AttachToFrame() {
    if (m_pFrame)
        return;
    m_pFrame = GetParentFrame();
    if (m_pFrame)
        m_pFrame->AddControlBar(this);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    AttachToFrame();
    return 0;
}

void CControlBar::OnDestroy() {
    if (m_pFrame) {
        m_pFrame->RemoveControlBar(this);
        // Cleared so that the destructor does not remove the bar a second time.
        m_pFrame = nullptr;
    }
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy() {
    if (m_bAutoDelete)
        delete this;
}

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    // What the bar's controls send is the frame's business.
    CWnd* pOwner = GetOwner();
    // Sending to the bar itself would bring the command straight back here, without end.
    if (!pOwner || pOwner == this)
        pOwner = GetDockingFrame();
    if (!pOwner)
        return CWnd::OnCommand(wParam, lParam);
    pOwner->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    CWnd* pOwner = GetDockingFrame();
    if (!pOwner)
        return CWnd::OnNotify(wParam, lParam, pResult);
    *pResult = pOwner->SendMessage(WM_NOTIFY, wParam, lParam);
    return TRUE;
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
    (void)bHorz;
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += 1;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += 1;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= 1;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= 1;
    // With the default margins and CBRS_TOP, a client area of (0, 0, 200, 30) loses one pixel to
    // the bottom border and ends as (6, 1, 200, 28).
    rect.left += m_cxLeftBorder;
    rect.right -= m_cxRightBorder;
    rect.top += m_cyTopBorder;
    rect.bottom -= m_cyBottomBorder;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size(0, 0);
    CFrameWnd* pFrame = GetDockingFrame();
    if (bStretch && pFrame) {
        CRect client;
        pFrame->GetClientRect(&client);
        if (bHorz)
            size.cx = client.Width();
        else
            size.cy = client.Height();
    }
    return size;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    BOOL bHorz = IsHorz();
    CSize size = CalcFixedLayout(layout->bStretch, bHorz);
    CRect rect = layout->rect;
    // The band comes off the shared rectangle, so the next bar starts where this one ends: with
    // top at 0 and a height of 24, this bar gets 0 to 24 and layout->rect.top becomes 24.
    if (m_dwStyle & CBRS_ALIGN_TOP) {
        rect.bottom = rect.top + size.cy;
        layout->rect.top += size.cy;
    } else if (m_dwStyle & CBRS_ALIGN_BOTTOM) {
        rect.top = rect.bottom - size.cy;
        layout->rect.bottom -= size.cy;
    } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
        rect.right = rect.left + size.cx;
        layout->rect.left += size.cx;
    } else if (m_dwStyle & CBRS_ALIGN_RIGHT) {
        rect.left = rect.right - size.cx;
        layout->rect.right -= size.cx;
    }
    // A stretched side bar asks for the frame's full client height but gets only what earlier bars
    // left, such as 276 of 300 below a 24-pixel bar.
    if (!bHorz && size.cy > 0)
        rect.bottom = rect.top + std::min<LONG>(size.cy, rect.Height());
    // SetWindowPos takes a child's position in its parent's client coordinates, hence the
    // conversion before comparing. A bar already in place is not moved.
    CRect current;
    GetWindowRect(&current);
    GetParent()->ScreenToClient(&current);
    if (current != rect)
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    CFrameWnd* pTarget = GetDockingFrame();
    if (pTarget)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    ::FillRect(pDC->m_hDC, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

void CControlBar::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CControlBar::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    // The borders of the bar style: a line of shadow over one of highlight.
    if (m_dwStyle & CBRS_BORDER_TOP) {
        CRect line(client.left, client.top, client.right, client.top + 1);
        ::FillRect(pDC->m_hDC, &line, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        CRect line(client.left, client.bottom - 1, client.right, client.bottom);
        ::FillRect(pDC->m_hDC, &line, ::GetSysColorBrush(COLOR_BTNSHADOW));
    }
}
