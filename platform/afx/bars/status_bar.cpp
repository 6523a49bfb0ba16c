/*
 * Keeps a row of text panes, lays them out across the bar and paints them. SetIndicators builds
 * the panes and measures their strings once, so it belongs after Create, which sets the font used
 * for measuring. PaneRects works out the positions afresh from the stored widths whenever painting
 * or a partial repaint needs them. At idle time CStatusCmdUI turns a handler's answers into pane
 * styles and text, and the setters repaint only on a change. The window text messages read and
 * write the first ID_SEPARATOR pane.
 */
#include "platform/afx/bars/status_bar.h"

#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <cstring>

namespace {

// A DC with the bar's font, to measure text on. A memory DC measures as the bar's own would, and
// does not make the pixels of a window nothing has drawn on yet.
class CMeasureDC {
public:
    explicit CMeasureDC(HFONT hFont) : m_hDC(::CreateCompatibleDC(nullptr)) {
        if (m_hDC && hFont)
            m_hOld = ::SelectObject(m_hDC, hFont);
    }
    ~CMeasureDC() {
        // The font belongs to others, so it is taken out of the DC before the DC is deleted.
        // m_hOld stays null when no font was selected.
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hDC)
            ::DeleteDC(m_hDC);
    }
    // A copy would delete the same DC twice.
    CMeasureDC(const CMeasureDC&) = delete;
    CMeasureDC& operator=(const CMeasureDC&) = delete;
    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld = nullptr;
};

} // namespace

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_GETTEXT, OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_WM_SIZE()
END_MESSAGE_MAP()

// The state of one indicator pane, set by its command's update handler.
class CStatusCmdUI : public CCmdUI {
public:
    // Changes one bit and keeps the pane's other styles, such as SBPS_STRETCH. DoPaint leaves out
    // the text of a disabled pane, so this in effect shows or hides the indicator.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT style = pBar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        pBar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? style : style | SBPS_DISABLED);
    }
    // A checked pane gets a raised edge in place of the sunken one; any nonzero nCheck counts as
    // checked.
    void SetCheck(int nCheck) override {
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT style = pBar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        pBar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? style | SBPS_POPOUT : style);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR lpszText) override {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }
};

CStatusBar::CStatusBar() {
    m_cxLeftBorder = 2;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // The low 16 bits are the bar's own styles and the rest go to the window. The window starts
    // empty, since the frame's layout sizes it.
    m_dwStyle = dwStyle & CBRS_ALL;
    if (!CWnd::Create(AFX_WNDCONTROLBAR, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS,
                      CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // A stock font needs no deleting, and the bar never deletes m_hFont.
    m_hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    return TRUE;
}

int CStatusBar::TextWidth(LPCSTR lpszText) const {
    CMeasureDC dc(m_hFont);
    SIZE size{0, 0};
    ::GetTextExtentPoint32A(dc.Get(), lpszText, static_cast<int>(std::strlen(lpszText)), &size);
    return size.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    m_panes.clear();
    BOOL ok = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane{lpIDArray ? lpIDArray[i] : 0, SBPS_NORMAL, 0, CString()};
        if (pane.nID != ID_SEPARATOR) {
            // The pane is added even so, with whatever text it has, so that pane indexes keep
            // matching lpIDArray.
            if (!pane.strText.LoadString(pane.nID))
                ok = FALSE; // an indicator without its text
            pane.cxText = TextWidth(pane.strText);
        } else {
            pane.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
        }
        m_panes.push_back(pane);
    }
    // HasPane checks against m_nCount, so it must match the size of m_panes.
    m_nCount = nIDCount;
    if (m_hWnd)
        Invalidate();
    return ok;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind)
            return static_cast<int>(i);
    return -1;
}

bool CStatusBar::HasPane(int nIndex) const {
    return nIndex >= 0 && nIndex < m_nCount;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    return HasPane(nIndex) ? m_panes[static_cast<size_t>(nIndex)].nID : 0;
}

// Fixed panes take their text width plus 4 pixels on each side, and a gap is counted after each
// pane, the last included. For an inside width of 400 from x = 0, with one stretching pane and two
// of text width 30, fixed is 76 + 6 = 82 and spare 318: the panes span 0 to 318, 320 to 358 and
// 360 to 398.
std::vector<CRect> CStatusBar::PaneRects() const {
    CRect inside;
    const_cast<CStatusBar*>(this)->GetClientRect(&inside);
    CalcInsideRect(inside, TRUE);
    std::vector<CRect> rects(m_panes.size());
    int fixed = 0, stretching = 0;
    for (const Pane& pane : m_panes) {
        if (pane.nStyle & SBPS_STRETCH)
            ++stretching;
        else
            fixed += pane.cxText + 2 * 4;
    }
    fixed += m_cxGap * static_cast<int>(m_panes.size());
    // On a bar too narrow for the fixed panes the stretching ones shrink to nothing, and the fixed
    // ones run on past the right edge.
    int spare = std::max(0, inside.Width() - fixed);
    int x = inside.left;
    int given = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        int cx = m_panes[i].cxText + 2 * 4;
        if (m_panes[i].nStyle & SBPS_STRETCH) {
            ++given;
            // The last stretching pane also takes the remainder of the division: a spare of 100
            // among three gives 33, 33 and 34. The divisor is at least 1 here, since this pane was
            // itself counted.
            cx = given == stretching ? spare - (spare / stretching) * (stretching - 1) : spare / stretching;
        }
        rects[i] = CRect(x, inside.top, x + cx, inside.bottom);
        x += cx + m_cxGap;
    }
    return rects;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    std::vector<CRect> rects = PaneRects();
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < rects.size())
        *lpRect = rects[static_cast<size_t>(nIndex)];
    else
        ::SetRectEmpty(lpRect);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    // Unlike the other accessors, which ignore a bad index or return an empty result, at() throws
    // std::out_of_range for it, negative values included.
    const Pane& pane = m_panes.at(static_cast<size_t>(nIndex));
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (!HasPane(nIndex))
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = cxWidth;
    // A new width or style can shift the other panes, so the whole bar is repainted.
    if (m_hWnd)
        Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
    return HasPane(nIndex) ? m_panes[static_cast<size_t>(nIndex)].nStyle : 0;
}

// Idle updates come through here again and again; returning early on an equal style avoids
// needless repainting.
void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    if (!HasPane(nIndex) || m_panes[static_cast<size_t>(nIndex)].nStyle == nStyle)
        return;
    m_panes[static_cast<size_t>(nIndex)].nStyle = nStyle;
    if (m_hWnd) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect);
    }
}

CString CStatusBar::GetPaneText(int nIndex) const {
    return HasPane(nIndex) ? m_panes[static_cast<size_t>(nIndex)].strText : CString();
}

// The pane keeps its width: a longer text is cut off when drawn. Null counts as empty text. With
// bUpdate FALSE the text is stored and appears at the next repaint.
BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
    if (!HasPane(nIndex))
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    CString text = lpszNewText ? lpszNewText : "";
    if (pane.strText == text)
        return TRUE;
    pane.strText = text;
    if (bUpdate && m_hWnd) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect);
    }
    return TRUE;
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // The temporary DC lives until the end of the call that uses it. With a font height of 13 and
    // the margins set in the constructor, the bar is 13 + 4 + 2 + 0 + 2 = 21 high.
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(CMeasureDC(m_hFont).Get(), &metrics);
    size.cy = metrics.tmHeight + 4 + m_cyTopBorder + m_cyBottomBorder + 2;
    return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_nCount);
    // The message pane is exempt from disabling for lack of a handler, as its text would then
    // vanish.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].nID;
        // Indicators are shown only while their handler enables them.
        state.DoUpdate(pTarget, bDisableIfNoHndler && state.m_nID != ID_SEPARATOR);
    }
}

void CStatusBar::DoPaint(CDC* pDC) {
    CControlBar::DoPaint(pDC);
    std::vector<CRect> rects = PaneRects();
    HGDIOBJ old = m_hFont ? ::SelectObject(pDC->m_hDC, m_hFont) : nullptr;
    ::SetBkMode(pDC->m_hDC, TRANSPARENT);
    ::SetTextColor(pDC->m_hDC, ::GetSysColor(COLOR_BTNTEXT));
    for (size_t i = 0; i < m_panes.size(); ++i) {
        CRect rect = rects[i];
        const Pane& pane = m_panes[i];
        if (!(pane.nStyle & SBPS_NOBORDERS))
            ::DrawEdge(pDC->m_hDC, &rect, (pane.nStyle & SBPS_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER,
                       BF_RECT);
        if (pane.nStyle & SBPS_DISABLED)
            continue;
        CRect text = rect;
        // The 4 pixels at each side match the padding that PaneRects adds to the text width.
        text.DeflateRect(4, 1);
        ::DrawTextA(pDC->m_hDC, pane.strText, pane.strText.GetLength(), &text,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (old)
        ::SelectObject(pDC->m_hDC, old);
}

// The text goes to the pane and not to the default window procedure. The result is FALSE when no
// ID_SEPARATOR pane exists.
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    int index = CommandToIndex(ID_SEPARATOR);
    if (index < 0)
        return FALSE;
    return SetPaneText(index, reinterpret_cast<LPCSTR>(lParam));
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    int index = CommandToIndex(ID_SEPARATOR);
    CString text = index < 0 ? CString() : GetPaneText(index);
    auto* buffer = reinterpret_cast<LPSTR>(lParam);
    if (!buffer || wParam == 0)
        return 0;
    // wParam counts the terminating null: with a size of 6, "Ready now" is cut to "Ready" and the
    // result is 5.
    lstrcpynA(buffer, text, static_cast<int>(wParam));
    return static_cast<LRESULT>(std::strlen(buffer));
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) {
    int index = CommandToIndex(ID_SEPARATOR);
    return index < 0 ? 0 : GetPaneText(index).GetLength();
}

// The caller keeps ownership of the font, which must outlive its use here. Pane widths stay as
// stored, while the height follows the new font at the next layout.
LRESULT CStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam) {
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (lParam && m_hWnd)
        Invalidate();
    return 0;
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    Invalidate(); // the stretching pane changes with the width
}
