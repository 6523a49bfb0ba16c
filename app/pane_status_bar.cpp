#include "app/pane_status_bar.h"

#include "dialogs/ui_helpers.h"
#include "platform/afx/gdi/gdi_object.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPaneControl, CObject)
IMPLEMENT_DYNAMIC(CProgressPane, CPaneControl)
IMPLEMENT_DYNAMIC(CPaneStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CPaneStatusBar, CStatusBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr UINT kPaneTextHidden = SBPS_DISABLED;

} // namespace

void CProgressPane::Draw(CDC* pDC, CPaneStatusBar* pBar, int nIndex) {
    CRect rect;
    pBar->GetItemRect(nIndex, &rect);
    rect.DeflateRect(1, 1);
    if (rect.IsRectEmpty())
        return;
    CSolidColorScope solid(pDC, ::GetSysColor(COLOR_HIGHLIGHT));
    int filled = rect.Width() * m_nValue / 100;
    if (filled == 0) {
        pDC->Rectangle(rect.left, rect.top, rect.left + 3, rect.bottom);
    } else {
        for (int x = rect.left; x < rect.left + filled; x += 7)
            pDC->Rectangle(x, rect.top, std::min(x + 5, static_cast<int>(rect.right)), rect.bottom);
    }
}

CPaneStatusBar::CPaneStatusBar() {
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
}

CPaneStatusBar::~CPaneStatusBar() = default;

BOOL CPaneStatusBar::SetPanes(const UINT* lpIDArray, const int* lpWidths, int nCount) {
    m_controls.clear();
    if (!SetIndicators(lpIDArray, nCount))
        return FALSE;
    m_controls.resize(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        UINT id, style;
        int width;
        GetPaneInfo(i, id, style, width);
        if (lpWidths[i] == kPaneStretch) {
            style |= SBPS_STRETCH;
            width = 0;
        } else {
            style &= ~(SBPS_STRETCH | SBPS_NOBORDERS);
            if (lpWidths[i] != kPaneKeepWidth)
                width = lpWidths[i];
        }
        SetPaneInfo(i, lpIDArray[i], style, width);
    }
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        ShareFreeWidth(client.Width());
    }
    return TRUE;
}

CPaneControl* CPaneStatusBar::GetPaneControl(int nIndex) const {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_controls.size())
        return nullptr;
    return m_controls[static_cast<size_t>(nIndex)].get();
}

int CPaneStatusBar::GetPaneWidth(int nIndex) const {
    UINT id, style;
    int width = 0;
    if (nIndex >= 0 && nIndex < m_nCount)
        GetPaneInfo(nIndex, id, style, width);
    return width;
}

void CPaneStatusBar::SetPaneProgress(int nIndex, int nPercent, int nMode) {
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    if (m_controls.size() < static_cast<size_t>(m_nCount))
        m_controls.resize(static_cast<size_t>(m_nCount));
    auto& slot = m_controls[static_cast<size_t>(nIndex)];
    auto* pProgress = dynamic_cast<CProgressPane*>(slot.get());
    if (!slot && nMode == 5) {
        UINT style = GetPaneStyle(nIndex);
        slot = std::make_unique<CProgressPane>(style);
        pProgress = static_cast<CProgressPane*>(slot.get());
        SetPaneStyle(nIndex, style | kPaneTextHidden);
    }
    if (!pProgress)
        return;
    if (nPercent > 99)
        nPercent = 100;
    if (nMode != 0) {
        pProgress->m_nValue = std::max(nPercent, 0);
    } else {
        SetPaneStyle(nIndex, pProgress->m_nOldStyle);
        slot.reset();
    }
    if (m_hWnd) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect);
        UpdateWindow();
    }
}

void CPaneStatusBar::ShareFreeWidth(int cx) {
    // What is left of the width once the borders, the gaps and the fixed panes have theirs.
    int free = cx;
    if (m_dwStyle & CBRS_BORDER_LEFT)
        free -= 1;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        free -= 1;
    free -= m_cyTopBorder + m_cyBottomBorder;
    free += m_cxGap - m_cxRightBorder;
    int stretching = 0;
    for (int i = 0; i < m_nCount; ++i) {
        UINT id, style;
        int width;
        GetPaneInfo(i, id, style, width);
        free -= 4 + m_cxGap;
        if (style & SBPS_STRETCH)
            ++stretching;
        else
            free -= width;
    }
    if (stretching < 2 || free <= 0)
        return;
    for (int i = 0; i < m_nCount; ++i) {
        UINT id, style;
        int width;
        GetPaneInfo(i, id, style, width);
        if (style & SBPS_STRETCH)
            SetPaneInfo(i, id, style, free / stretching);
    }
}

void CPaneStatusBar::OnSize(UINT nType, int cx, int cy) {
    ShareFreeWidth(cx);
    CStatusBar::OnSize(nType, cx, cy);
}

void CPaneStatusBar::DoPaint(CDC* pDC) {
    CStatusBar::DoPaint(pDC);
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i])
            m_controls[i]->Draw(pDC, this, static_cast<int>(i));
}
