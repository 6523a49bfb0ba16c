/*
 * Turns scrolling keys and scroll-bar messages into scrolling, either through CScrollView
 * (CKeyScrollView) or by the view's own arithmetic (CKeyView). In CKeyView a key or bar message
 * becomes one two-byte code; OnScroll works out the wanted position from it, and OnScrollBy limits
 * that position, shifts the window contents and moves the bars. The horizontal position counts
 * pixels and the vertical one counts rows. OnScrollBy depends on the totals and row height that
 * SetScrollMetrics stored, so UpdateScrollInfo has to run whenever the content or the client area
 * changes.
 */
#include "views/key_scroll_view.h"

#include "app/palette_doc_template.h"
#include "graphics/host.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/frame_ids.h"

#include <algorithm>

// Page Down (SB_PAGEDOWN is 3) gives 0x03FF, and with Ctrl 0xFF03. The arrow keys ignore Ctrl. A
// real code is positive, so a caller can take a negative result as a key that does not scroll.
int KeyScrollCode(UINT nChar, BOOL bCtrl) {
    auto vertical = [](int code) { return (code << 8) | 0xFF; };
    auto horizontal = [](int code) { return 0xFF00 | code; };
    switch (nChar) {
    case VK_PRIOR:
        return bCtrl ? horizontal(SB_PAGEUP) : vertical(SB_PAGEUP);
    case VK_NEXT:
        return bCtrl ? horizontal(SB_PAGEDOWN) : vertical(SB_PAGEDOWN);
    case VK_END:
        return bCtrl ? horizontal(SB_BOTTOM) : vertical(SB_BOTTOM);
    case VK_HOME:
        return bCtrl ? horizontal(SB_TOP) : vertical(SB_TOP);
    case VK_LEFT:
        return horizontal(SB_LINEUP);
    case VK_UP:
        return vertical(SB_LINEUP);
    case VK_RIGHT:
        return horizontal(SB_LINEDOWN);
    case VK_DOWN:
        return vertical(SB_LINEDOWN);
    default:
        return -1;
    }
}

namespace {

// Null comes back for a view without a document as well as for a template of another class, so
// callers need only one test.
CPaletteDocTemplate* PaletteTemplateOf(const CView* pView) {
    CDocument* pDoc = pView->GetDocument();
    return pDoc ? dynamic_cast<CPaletteDocTemplate*>(pDoc->GetDocTemplate()) : nullptr;
}

CNamedCollection* SettingsOf(CPaletteDocTemplate* pTemplate) {
    return pTemplate ? pTemplate->GetSettingsCollection() : nullptr;
}

void EditProperties(CNamedCollection* pItem) {
    if (!pItem)
        return;
    CGraphicsHost* pHost = GetGraphicsHost();
    if (pHost)
        pHost->EditItemModal(pItem);
}

BOOL CtrlDown() {
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CKeyScrollView

IMPLEMENT_DYNAMIC(CKeyScrollView, CScrollView)

BEGIN_MESSAGE_MAP(CKeyScrollView, CScrollView)
ON_WM_KEYDOWN()
ON_COMMAND(ID_EDIT_ITEM_PROPERTIES, OnEditItemProperties)
END_MESSAGE_MAP()

CPaletteDocTemplate* CKeyScrollView::GetPaletteTemplate() const {
    return PaletteTemplateOf(this);
}

CDC* CKeyScrollView::GetClientDC() {
    CDC* pDC = GetDC();
    // BeginDraw may change the state of the view as well as the DC, so each GetClientDC needs its
    // ReleaseClientDC before the next one.
    BeginDraw(pDC);
    return pDC;
}

void CKeyScrollView::ReleaseClientDC(CDC* pDC) {
    // EndDraw still works on the DC, so it has to come before ReleaseDC.
    EndDraw(pDC);
    ReleaseDC(pDC);
}

CNamedCollection* CKeyScrollView::GetTemplateSettings() const {
    return SettingsOf(GetPaletteTemplate());
}

void CKeyScrollView::OnEditItemProperties() {
    EditProperties(GetSelectedItem());
}

void CKeyScrollView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    int code = KeyScrollCode(nChar, CtrlDown());
    if (code < 0) {
        CScrollView::Default();
        (void)nRepCnt;
        (void)nFlags;
        return;
    }
    // A low byte other than 0xFF names a horizontal code. The shared bar, if there is one, goes
    // along with the call as it would with a real scroll message.
    if ((code & 0xFF) != 0xFF)
        OnHScroll(static_cast<UINT>(code & 0xFF), 0,
                  AfxWndFromHandleAs<CScrollBar>(GetScrollBarCtrl(SB_HORZ)));
    else
        OnVScroll(static_cast<UINT>(code >> 8), 0, AfxWndFromHandleAs<CScrollBar>(GetScrollBarCtrl(SB_VERT)));
}

// ---------------------------------------------------------------------------------------------
// CKeyView

IMPLEMENT_DYNAMIC(CKeyView, CView)

BEGIN_MESSAGE_MAP(CKeyView, CView)
ON_WM_KEYDOWN()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_COMMAND(ID_EDIT_ITEM_PROPERTIES, OnEditItemProperties)
END_MESSAGE_MAP()

CPaletteDocTemplate* CKeyView::GetPaletteTemplate() const {
    return PaletteTemplateOf(this);
}

CDC* CKeyView::GetClientDC() {
    CDC* pDC = GetDC();
    BeginDraw(pDC);
    return pDC;
}

void CKeyView::ReleaseClientDC(CDC* pDC) {
    EndDraw(pDC);
    ReleaseDC(pDC);
}

CNamedCollection* CKeyView::GetTemplateSettings() const {
    return SettingsOf(GetPaletteTemplate());
}

void CKeyView::OnEditItemProperties() {
    EditProperties(GetSelectedItem());
}

BOOL CKeyView::PreCreateWindow(CREATESTRUCT& cs) {
    // ScrollsAlong reads these style bits when the view has no shared bar; without them OnScrollBy
    // would drop the movement.
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CView::PreCreateWindow(cs);
}

int CKeyView::RowsForHeight(int nHeight, BOOL bCeiling, BOOL bStore) {
    CDC* pDC = GetClientDC();
    CSize line(0, 0);
    GetLineSize(&line, pDC);
    ReleaseClientDC(pDC);
    // A view without a row height (no font yet) has no rows.
    int rows = 0;
    // A height of 100 with rows of 16 holds 6 rows, or 7 with bCeiling, because 4 pixels are left
    // over.
    if (line.cy > 0) {
        rows = nHeight / line.cy;
        if (bCeiling && nHeight % line.cy)
            ++rows;
    }
    if (bStore)
        m_nVisibleRows = rows;
    return rows;
}

void CKeyView::SetScrollMetrics(int nTotalWidth, int nTotalRows, int nPageX, int nPageY, int nLineX,
                                int nRowHeight, int nRowsPerPage, int nClientWidth, int nClientHeight) {
    (void)nPageY; // vertical paging goes by rows
    m_nTotalWidth = nTotalWidth;
    m_nTotalRows = nTotalRows;
    m_nPageX = nPageX;
    m_nLineX = nLineX;
    m_nRowHeight = nRowHeight;
    m_nRowsPerPage = nRowsPerPage;
    // A range set again unchanged would repaint the window for nothing.
    auto setRange = [this](int nBar, int nMax) {
        int low = 0, high = 0;
        GetScrollRange(nBar, &low, &high);
        if (low != 0 || high != nMax)
            SetScrollRange(nBar, 0, nMax, TRUE);
    };
    // Equal limits make Windows hide a window's own bar, so content that fits gets the range 0 to
    // 0: 40 rows of 16 pixels need 640, and a client 700 high hides the bar while one 600 high
    // gets 0 to 40. A bar control shared with other panes keeps the full range.
    BOOL fitsWide = nClientWidth >= nTotalWidth && !GetScrollBarCtrl(SB_HORZ);
    setRange(SB_HORZ, fitsWide ? 0 : nTotalWidth);
    BOOL fitsHigh = nClientHeight >= nTotalRows * nRowHeight && !GetScrollBarCtrl(SB_VERT);
    setRange(SB_VERT, fitsHigh ? 0 : nTotalRows);
}

// Setting a range can show or hide a bar, which resizes the client and comes back here through
// OnSize. m_bUpdating stops that inner call, and the outer one reads the client again afterwards.
// A page is one row less than fits, so a row of context stays in sight: 100 pixels with rows of 16
// page by 5.
void CKeyView::UpdateScrollInfo(int cx, int cy) {
    if (m_bUpdating)
        return;
    m_bUpdating = TRUE;
    CDC* pDC = GetClientDC();
    CSize total(0, 0), page(0, 0), line(0, 0);
    GetTotalSize(&total, pDC);
    GetPageSize(&page, pDC);
    GetLineSize(&line, pDC);
    ReleaseClientDC(pDC);
    // A row height of 0 (no font measured yet) or a client lower than two rows still pages by a row.
    auto rowsPerPage = [&](int height) { return line.cy > 0 ? std::max(height / line.cy - 1, 1) : 1; };
    SetScrollMetrics(total.cx, total.cy, page.cx, page.cy, line.cx, line.cy, rowsPerPage(cy), cx, cy);
    // A bar that came or went changed the client area: the other bar's range follows it.
    CRect client;
    GetClientRect(&client);
    if (client.Width() != cx || client.Height() != cy)
        SetScrollMetrics(total.cx, total.cy, page.cx, page.cy, line.cx, line.cy, rowsPerPage(client.Height()),
                         client.Width(), client.Height());
    m_bUpdating = FALSE;
}

void CKeyView::RecalcScrollInfo() {
    CRect client;
    GetClientRect(&client);
    UpdateScrollInfo(client.Width(), client.Height());
}

void CKeyView::OnSize(UINT nType, int cx, int cy) {
    RowsForHeight(cy, FALSE, TRUE);
    CView::OnSize(nType, cx, cy);
    UpdateScrollInfo(cx, cy);
}

void CKeyView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    RecalcScrollInfo();
    CView::OnUpdate(pSender, lHint, pHint);
}

void CKeyView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // A null pScrollBar means the window's own bar. A message from a bar control other than this
    // view's shared one is ignored.
    if (pScrollBar && pScrollBar->m_hWnd != GetScrollBarCtrl(SB_HORZ))
        return;
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CKeyView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar && pScrollBar->m_hWnd != GetScrollBarCtrl(SB_VERT))
        return;
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

void CKeyView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    int code = KeyScrollCode(nChar, CtrlDown());
    if (code < 0) {
        (void)nRepCnt;
        (void)nFlags;
        Default();
        return;
    }
    OnScroll(static_cast<UINT>(code), 0, TRUE);
}

namespace {

int ScrollBarPos(const CView* pWnd, int nBar) {
    HWND hBar = pWnd->GetScrollBarCtrl(nBar);
    return hBar ? ::GetScrollPos(hBar, SB_CTL) : pWnd->GetScrollPos(nBar);
}

} // namespace

// Starts from the bars' positions, stores them as the current position and adds the step that each
// byte of the code asks for. The 32767 of SB_BOTTOM just means far away: OnScrollBy cuts it to the
// total where that is smaller.
BOOL CKeyView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
    int x = ScrollBarPos(this, SB_HORZ);
    m_nCurrentX = x;
    int pos = static_cast<int>(nPos);
    switch (nScrollCode & 0xFF) {
    case SB_LINEUP:
        x -= m_nLineX;
        break;
    case SB_LINEDOWN:
        x += m_nLineX;
        break;
    case SB_PAGEUP:
        x -= m_nPageX;
        break;
    case SB_PAGEDOWN:
        x += m_nPageX;
        break;
    case SB_THUMBTRACK:
        x = pos;
        break;
    case SB_TOP:
        x = 0;
        break;
    case SB_BOTTOM:
        x = 32767;
        break;
    default:
        break; // SB_THUMBPOSITION and 0xFF leave the position
    }
    int y = ScrollBarPos(this, SB_VERT);
    m_nCurrentRow = y;
    UINT vertical = (nScrollCode >> 8) & 0xFF;
    // Keeps out SB_ENDSCROLL (8) and the 0xFF that leaves the vertical bar alone.
    if (vertical <= SB_BOTTOM) {
        switch (vertical) {
        case SB_LINEUP:
            y -= 1;
            break;
        case SB_LINEDOWN:
            y += 1;
            break;
        case SB_PAGEUP:
            y -= m_nRowsPerPage;
            break;
        case SB_PAGEDOWN:
            y += m_nRowsPerPage;
            break;
        case SB_THUMBTRACK:
            y = pos;
            break;
        case SB_TOP:
            y = 0;
            break;
        case SB_BOTTOM:
            y = 32767;
            break;
        default:
            break;
        }
    }
    BOOL scrolled = OnScrollBy(CSize(x - m_nCurrentX, y - m_nCurrentRow), bDoScroll);
    // Paints the uncovered strip at once, so that a held key or a dragged thumb shows each step.
    if (scrolled && bDoScroll)
        UpdateWindow();
    return scrolled;
}

namespace {

// Whether the view scrolls along the bar: its splitter's bar when it has one and that is enabled,
// else its own when its style asks for one.
BOOL ScrollsAlong(const CView* pWnd, int nBar) {
    if (HWND hBar = pWnd->GetScrollBarCtrl(nBar))
        return ::IsWindowEnabled(hBar);
    return (pWnd->GetStyle() & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

void SetBarPos(CView* pWnd, int nBar, int nPos) {
    if (HWND hBar = pWnd->GetScrollBarCtrl(nBar))
        ::SetScrollPos(hBar, SB_CTL, nPos, TRUE);
    else
        pWnd->SetScrollPos(nBar, nPos, TRUE);
}

} // namespace

// The position is limited to 0 up to the total, and FALSE means that nothing would move. With
// bDoScroll FALSE it only answers that question. From row 5 of 8 with rows of 16 pixels, a step of
// 10 ends at row 8 and shifts the contents by (5 - 8) * 16 = -48 pixels, which is upwards.
BOOL CKeyView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    int dx = ScrollsAlong(this, SB_HORZ) ? sizeScroll.cx : 0;
    int dy = ScrollsAlong(this, SB_VERT) ? sizeScroll.cy : 0;
    int oldX = m_nCurrentX, oldRow = m_nCurrentRow;
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow.
    int newX = std::clamp(oldX + dx, 0, std::max(m_nTotalWidth, 0));
    int newRow = std::clamp(oldRow + dy, 0, std::max(m_nTotalRows, 0));
    if (newX == oldX && newRow == oldRow)
        return FALSE;
    if (bDoScroll) {
        ScrollContent(oldX - newX, (oldRow - newRow) * m_nRowHeight);
        if (newX != oldX)
            SetBarPos(this, SB_HORZ, newX);
        if (newRow != oldRow)
            SetBarPos(this, SB_VERT, newRow);
        m_nCurrentX = newX;
        m_nCurrentRow = newRow;
    }
    return TRUE;
}

void CKeyView::ScrollContent(int dx, int dy) {
    if (IsWindowVisible()) {
        ScrollWindow(dx, dy);
        return;
    }
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetNextWindow()) {
        CRect rect;
        pChild->GetWindowRect(&rect);
        // SetWindowPos places a child in its parent's client coordinates, while GetWindowRect
        // answers in screen coordinates.
        ScreenToClient(&rect);
        pChild->SetWindowPos(nullptr, rect.left + dx, rect.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CKeyView::ScrollToCell(CDC* pDC, CPoint cell) {
    int row = std::max<int>(cell.y, 0);
    CSize line(0, 0);
    GetLineSize(&line, pDC);
    // The column's pixel position becomes the horizontal position (never left of the start).
    int x = std::max<int>(cell.x * line.cx, 0);
    // OnScrollBy takes a distance, so the target is given relative to the current position. Column
    // 10 with a line step of 7 aims at pixel 70.
    OnScrollBy(CSize(x - m_nCurrentX, row - m_nCurrentRow), TRUE);
}
