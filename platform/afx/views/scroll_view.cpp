/*
 * Turns a logical document size into device pixels and keeps a scroll position, the bars and the
 * drawing origin in agreement with it. Bar messages and wheel turns become a position change that
 * ends in OnScrollBy, which clamps it, moves the pixels and stores the result in m_ptScroll.
 * OnPrepareDC then shifts the viewport by that position, so drawing code keeps using document
 * coordinates. UpdateBars recomputes ranges after a resize or new sizes and pulls the position
 * back when it no longer fits. SetScrollSizes must run before scrolling has effect, since the
 * totals start at zero.
 */
#include "platform/afx/views/scroll_view.h"

#include "platform/afx/frames/splitter_wnd.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

CScrollView::CScrollView() = default;

// Converts the sizes once and keeps them in device units, which the scrolling code works in; only
// m_totalLog stays logical.
void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    // Device sizes through a DC in the mapping mode.
    {
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        m_totalDev = m_totalLog;
        dc.LPtoDP(reinterpret_cast<LPPOINT>(&m_totalDev));
        m_pageDev = sizePage;
        dc.LPtoDP(reinterpret_cast<LPPOINT>(&m_pageDev));
        m_lineDev = sizeLine;
        dc.LPtoDP(reinterpret_cast<LPPOINT>(&m_lineDev));
    }
    // Mapping modes with y up give negative device heights.
    m_totalDev.cy = std::abs(m_totalDev.cy);
    m_pageDev.cy = std::abs(m_pageDev.cy);
    m_lineDev.cy = std::abs(m_lineDev.cy);
    m_totalDev.cx = std::abs(m_totalDev.cx);
    m_pageDev.cx = std::abs(m_pageDev.cx);
    m_lineDev.cx = std::abs(m_lineDev.cx);
    // A zero page falls back to a tenth of the total, and a zero line to a tenth of the page, so
    // the page must be settled first. A total of 2000 pixels gives a page of 200 and a line of 20.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    // Sizes may be set before the window exists; the bars are then set up by the first OnSize.
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

int CScrollView::ScrollPos(int nBar) const {
    return nBar == SB_HORZ ? m_ptScroll.x : m_ptScroll.y;
}

// Stores the position unclamped and shows it on the shared bar or the window's own. OnScrollBy
// passes a value already in range.
void CScrollView::SetScrollPosOf(int nBar, int nPos) {
    (nBar == SB_HORZ ? m_ptScroll.x : m_ptScroll.y) = nPos;
    if (HWND bar = GetScrollBarCtrl(nBar))
        ::SetScrollPos(bar, SB_CTL, nPos, TRUE);
    else
        ::SetScrollPos(m_hWnd, nBar, nPos, TRUE);
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    return CPoint(ScrollPos(SB_HORZ), ScrollPos(SB_VERT));
}

// In mapping modes with y up the result has a negative y, because the stored device position grows
// downwards.
CPoint CScrollView::GetScrollPosition() const {
    CPoint pt = GetDeviceScrollPosition();
    if (m_nMapMode != MM_TEXT) {
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.DPtoLP(&pt);
    }
    return pt;
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const {
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

// Takes the negative y that GetScrollPosition reports in y-up modes: the absolute value turns it
// back into a distance from the top.
void CScrollView::ScrollToPosition(POINT pt) {
    if (m_nMapMode != MM_TEXT) {
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.LPtoDP(&pt, 1);
        pt.y = std::abs(pt.y);
    }
    ScrollToDevicePosition(pt);
}

// Goes through OnScrollBy as a difference, so an out-of-range target is clamped: with a limit of
// 500, asking for 900 from 200 requests +700 and stops at 500.
void CScrollView::ScrollToDevicePosition(POINT ptDev) {
    CPoint current = GetDeviceScrollPosition();
    OnScrollBy(CSize(ptDev.x - current.x, ptDev.y - current.y), TRUE);
}

BOOL CScrollView::PreCreateWindow(CREATESTRUCT& cs) {
    // Scroll bars of its own, unless its splitter's shared ones scroll it.
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(CWnd::FromHandlePermanent(cs.hwndParent));
    if (!pSplitter || !pSplitter->HasSharedScrollBars())
        cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CView::PreCreateWindow(cs);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    pDC->SetMapMode(m_nMapMode);
    // Printed pages keep their own origin; only screen drawing follows the scroll position.
    if (!pDC->IsPrinting()) {
        CPoint pos = GetDeviceScrollPosition();
        pDC->SetViewportOrg(-pos.x, -pos.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::UpdateBars() {
    // Showing or hiding a window bar resizes the client area, which sends WM_SIZE and comes back
    // here through OnSize; the flag stops that nested call.
    if (m_bInsideUpdate || !m_hWnd)
        return;
    m_bInsideUpdate = TRUE;
    CRect client;
    GetClientRect(&client);
    // The view's own bars take their room from the client area: the bars needed are decided on
    // the client without them, each bar shown narrowing what the other scrolls, so that no bar
    // scrolls by a client it no longer has.
    const bool bOwnHorz = GetScrollBarCtrl(SB_HORZ) == nullptr;
    const bool bOwnVert = GetScrollBarCtrl(SB_VERT) == nullptr;
    const int cxBar = bOwnVert ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int cyBar = bOwnHorz ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    const DWORD dwStyle = GetStyle();
    // Adds back the room taken by bars now showing, so the decision does not depend on the
    // previous state. Shared splitter bars lie outside the client and count as zero.
    CSize room = client.Size();
    if (dwStyle & WS_VSCROLL)
        room.cx += cxBar;
    if (dwStyle & WS_HSCROLL)
        room.cy += cyBar;
    bool bNeedHorz = false, bNeedVert = false;
    // With 17-pixel bars, room 500 x 400 and total 490 x 1000, the first pass needs only the
    // vertical bar. The second finds 490 > 483 and adds the horizontal one, leaving a window of
    // 483 x 383.
    for (int pass = 0; pass < 2; ++pass) { // a second pass sees what the first bar's room took
        bNeedHorz = m_totalDev.cx > room.cx - (bNeedVert ? cxBar : 0);
        bNeedVert = m_totalDev.cy > room.cy - (bNeedHorz ? cyBar : 0);
    }
    const CSize windowDev(room.cx - (bNeedVert ? cxBar : 0), room.cy - (bNeedHorz ? cyBar : 0));
    CPoint pos = GetDeviceScrollPosition();
    for (int nBar : {SB_HORZ, SB_VERT}) {
        int total = nBar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy;
        int window = nBar == SB_HORZ ? windowDev.cx : windowDev.cy;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_PAGE | SIF_RANGE | SIF_POS;
        info.nMin = 0;
        // Windows lets a bar reach nMax - nPage + 1, so total - 1 makes the furthest position
        // total - window: 1000 over 383 gives 999 - 383 + 1 = 617. Content that fits gets an empty
        // range, which hides a window's own bar.
        info.nMax = total > window ? total - 1 : 0;
        info.nPage = total > window ? static_cast<UINT>(window) : 0;
        int limit = std::max(0, total - window);
        info.nPos = std::clamp(nBar == SB_HORZ ? pos.x : pos.y, 0, limit);
        (nBar == SB_HORZ ? m_ptScroll.x : m_ptScroll.y) = info.nPos;
        if (HWND bar = GetScrollBarCtrl(nBar)) {
            ::SetScrollInfo(bar, SB_CTL, &info, TRUE);
        } else {
            ::SetScrollInfo(m_hWnd, nBar, &info, TRUE);
        }
    }
    // A window grown past the end scrolls back so that no empty band shows.
    CPoint now = GetDeviceScrollPosition();
    // pos was read before the loop clamped m_ptScroll, so the difference is how far the pixels on
    // screen must follow.
    if (now != pos)
        ScrollWindow(pos.x - now.x, pos.y - now.y);
    m_bInsideUpdate = FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // A scroll bar control of the view's own is not the view's scrolling.
    if (pScrollBar && pScrollBar->m_hWnd != GetScrollBarCtrl(SB_HORZ))
        return;
    // The low byte carries the horizontal code and the high byte the vertical; 0xFF marks the axis
    // that stays put.
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar && pScrollBar->m_hWnd != GetScrollBarCtrl(SB_VERT))
        return;
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    (void)nFlags;
    (void)pt;
    // Turning the wheel away from the user gives a positive delta and scrolls up: 120 becomes -3
    // lines.
    int lines = -zDelta / WHEEL_DELTA * 3;
    return OnScrollBy(CSize(0, lines * m_lineDev.cy), TRUE);
}

namespace {

// The new position for a scroll code along one bar; -1 when the code is not for this bar.
int ScrolledPosition(UINT code, UINT nPos, int current, int line, int page, int limit) {
    // Results may fall outside 0 to limit, as OnScrollBy clamps them. The vertical names also
    // serve the horizontal bar, whose codes have the same values. Other codes, such as
    // SB_ENDSCROLL, leave the position unchanged.
    switch (code) {
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return limit;
    case SB_LINEUP:
        return current - line;
    case SB_LINEDOWN:
        return current + line;
    case SB_PAGEUP:
        return current - page;
    case SB_PAGEDOWN:
        return current + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return static_cast<int>(nPos);
    default:
        return current;
    }
}

} // namespace

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
    CRect client;
    GetClientRect(&client);
    CPoint pos = GetDeviceScrollPosition();
    int limitX = std::max(0, m_totalDev.cx - client.Width());
    int limitY = std::max(0, m_totalDev.cy - client.Height());
    int x = pos.x, y = pos.y;
    if (LOBYTE(nScrollCode) != 0xFF)
        x = ScrolledPosition(LOBYTE(nScrollCode), nPos, pos.x, m_lineDev.cx, m_pageDev.cx, limitX);
    if (HIBYTE(nScrollCode) != 0xFF)
        y = ScrolledPosition(HIBYTE(nScrollCode), nPos, pos.y, m_lineDev.cy, m_pageDev.cy, limitY);
    return OnScrollBy(CSize(x - pos.x, y - pos.y), bDoScroll);
}

// Returns whether the clamped position differs from the current one. With bDoScroll FALSE it only
// answers that question and changes nothing.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    CRect client;
    GetClientRect(&client);
    CPoint pos = GetDeviceScrollPosition();
    int limitX = std::max(0, m_totalDev.cx - client.Width());
    int limitY = std::max(0, m_totalDev.cy - client.Height());
    int x = std::clamp(pos.x + sizeScroll.cx, 0, limitX);
    int y = std::clamp(pos.y + sizeScroll.cy, 0, limitY);
    if (x == pos.x && y == pos.y)
        return FALSE;
    if (bDoScroll) {
        // Content moves against the position: going from 100 to 160 shifts the pixels up by 60.
        // The uncovered strip is painted later, when OnPrepareDC already sees the new position.
        ScrollWindow(pos.x - x, pos.y - y);
        if (x != pos.x)
            SetScrollPosOf(SB_HORZ, x);
        if (y != pos.y)
            SetScrollPosOf(SB_VERT, y);
    }
    return TRUE;
}
