/*
 * Divides a window into a grid of panes separated by bars, with scroll bars that the panes of a
 * row or column share. The sizes live in m_rowInfo and m_colInfo: callers and drags write the
 * ideal sizes, RecalcLayout turns them into current sizes, and hit testing, painting and dragging
 * read those back. A dynamic splitter starts with one pane and gains or loses a second row or
 * column as the user drags; a static one has its grid fixed at creation. Panes and scroll bars are
 * found by their control ids, not through stored pointers, so the ids must match the grid at all
 * times.
 */
#include "platform/afx/frames/splitter_wnd.h"

#include "platform/afx/documents/create_context.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/user/draw.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_SETCURSOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;

// Makes a dynamic splitter with its first pane. Each direction is limited to two parts, which is
// why SplitRow and SplitColumn can set their count straight to 2. The context must name a view
// class, since later panes are made from that class too.
BOOL CSplitterWnd::Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin,
                          CCreateContext* pContext, DWORD dwStyle, UINT nID) {
    if (!pContext || !pContext->m_pNewViewClass || nMaxRows < 1 || nMaxRows > 2 || nMaxCols < 1 ||
        nMaxCols > 2)
        return FALSE;
    m_nMaxRows = nMaxRows;
    m_nMaxCols = nMaxCols;
    m_nRows = m_nCols = 1;
    // The tables are sized for the maximum, not the current count, so a later split finds its
    // second entry already there, minimum included. They are filled before the window exists
    // because a WM_SIZE arriving during creation leads to RecalcLayout, which indexes them.
    m_rowInfo.assign(static_cast<size_t>(nMaxRows), RowColInfo{});
    m_colInfo.assign(static_cast<size_t>(nMaxCols), RowColInfo{});
    m_sizeMin = sizeMin;
    for (auto& info : m_rowInfo)
        info.nMinSize = sizeMin.cy;
    for (auto& info : m_colInfo)
        info.nMinSize = sizeMin.cx;
    m_pDynamicViewClass = pContext->m_pNewViewClass;
    m_bHasHScroll = (dwStyle & WS_HSCROLL) != 0;
    m_bHasVScroll = (dwStyle & WS_VSCROLL) != 0;
    // The splitter draws the bars the panes share: it has none of its own.
    DWORD style = (dwStyle & ~(WS_HSCROLL | WS_VSCROLL)) | SPLS_DYNAMIC_SPLIT | WS_CHILD | WS_CLIPCHILDREN;
    if (!CWnd::Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), pParentWnd, nID, pContext))
        return FALSE;
    CreateScrollBars();
    return CreateView(0, 0, m_pDynamicViewClass, CSize(0, 0), pContext);
}

// Makes only the frame of the grid: the panes are left to the caller, who adds each with
// CreateView. Sixteen is the most that the id scheme can hold in either direction, as IsChildPane
// reads the row and column from one hexadecimal digit each. Current and maximum counts are equal,
// so there is nothing left to split.
BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
    if (nRows < 1 || nRows > 16 || nCols < 1 || nCols > 16)
        return FALSE;
    m_nMaxRows = m_nRows = nRows;
    m_nMaxCols = m_nCols = nCols;
    m_rowInfo.assign(static_cast<size_t>(nRows), RowColInfo{});
    m_colInfo.assign(static_cast<size_t>(nCols), RowColInfo{});
    m_bHasHScroll = (dwStyle & WS_HSCROLL) != 0;
    m_bHasVScroll = (dwStyle & WS_VSCROLL) != 0;
    DWORD style = (dwStyle & ~(WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT)) | WS_CHILD | WS_CLIPCHILDREN;
    if (!CWnd::Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    CreateScrollBars();
    return TRUE;
}

int CSplitterWnd::OnCreate(LPCREATESTRUCT lpcs) {
    return CWnd::OnCreate(lpcs);
}

// Makes a bar for each row and column the splitter may ever have, not just the current ones. They
// start with no size; RecalcLayout places them and hides those beyond the current count, so a
// split only has to show a bar that already exists.
void CSplitterWnd::CreateScrollBars() {
    for (int row = 0; row < m_nMaxRows && m_bHasVScroll; ++row)
        ::CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_VSCROLL_FIRST + row)),
                          nullptr, nullptr);
    for (int col = 0; col < m_nMaxCols && m_bHasHScroll; ++col)
        ::CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_HSCROLL_FIRST + col)),
                          nullptr, nullptr);
}

// Fills one empty cell of the current grid. A cell outside m_nRows by m_nCols, or one that already
// has a pane, is refused, so the counts must be raised before panes are made for a new row or
// column.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext) {
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || GetPane(row, col) || !pViewClass)
        return FALSE;
    // A zero in sizeInit leaves the ideal size as it was, so a later pane in the same row or
    // column need not repeat it.
    if (sizeInit.cy > 0)
        m_rowInfo[static_cast<size_t>(row)].nIdealSize = sizeInit.cy;
    if (sizeInit.cx > 0)
        m_colInfo[static_cast<size_t>(col)].nIdealSize = sizeInit.cx;
    // The caller's context is copied, so that setting the view class here does not change it for
    // the next pane made from the same context.
    CCreateContext context;
    if (pContext)
        context = *pContext;
    context.m_pNewViewClass = pViewClass;
    auto* pWnd = static_cast<CWnd*>(pViewClass->CreateObject());
    if (!pWnd)
        return FALSE;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    // A failed Create has let the pane go already (its PostNcDestroy, whether or not the window
    // was made): the object is not touched again.
    if (!pWnd->Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this,
                      static_cast<UINT>(IdFromRowCol(row, col)), &context))
        return FALSE;
    if (m_hWnd)
        RecalcLayout();
    return TRUE;
}

// Looks the pane up by its id among the child windows, and gives null for an empty cell or before
// the window exists. The row and column are not checked against the current counts; DeleteRow and
// DeleteColumn rely on the id alone while they renumber panes.
CWnd* CSplitterWnd::GetPane(int row, int col) const {
    if (!m_hWnd)
        return nullptr;
    HWND hPane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return hPane ? CWnd::FromHandlePermanent(hPane) : nullptr;
}

// Only a direct child of the splitter counts, so a control inside a pane gives FALSE. The id
// offset holds the row in its upper digit and the column in its lower one: offset 18 is row 1,
// column 2. The outputs may be written even when the result is FALSE, because the position can lie
// outside the current grid.
BOOL CSplitterWnd::IsChildPane(const CWnd* pWnd, int* pRow, int* pCol) const {
    if (!pWnd || ::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    int id = ::GetDlgCtrlID(pWnd->m_hWnd) - AFX_IDW_PANE_FIRST;
    if (id < 0 || id > 0xFF)
        return FALSE;
    if (pRow)
        *pRow = id / 16;
    if (pCol)
        *pCol = id % 16;
    return id / 16 < m_nRows && id % 16 < m_nCols;
}

// The frame's active view comes first; the focus window is asked only if the frame has none. Null
// means that the window found is not a pane of this splitter, for example when the active view
// belongs elsewhere in the frame.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) {
    CWnd* pView = nullptr;
    if (CFrameWnd* pFrame = GetParentFrame())
        pView = reinterpret_cast<CWnd*>(pFrame->GetActiveView());
    if (!pView)
        pView = CWnd::GetFocus();
    if (pView && !IsChildPane(pView, pRow, pCol))
        pView = nullptr;
    return pView;
}

// A given pWnd takes precedence over the row and column. Views are activated through the frame, so
// that its record of the active view stays right; a pane that is no view, or has no frame, just
// gets the focus.
void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd) {
    CWnd* pPane = pWnd ? pWnd : GetPane(row, col);
    if (!pPane)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame && pPane->IsKindOf(RUNTIME_CLASS(CView)))
        pFrame->SetActiveView(static_cast<CView*>(pPane));
    else
        pPane->SetFocus();
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
    cyCur = m_rowInfo[static_cast<size_t>(row)].nCurSize;
    cyMin = m_rowInfo[static_cast<size_t>(row)].nMinSize;
}

// Stores the sizes without moving anything: the change shows after the next RecalcLayout. The row
// is not checked and must be below the maximum count given at creation. SetColumnInfo works the
// same way.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
    m_rowInfo[static_cast<size_t>(row)].nIdealSize = cyIdeal;
    m_rowInfo[static_cast<size_t>(row)].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
    cxCur = m_colInfo[static_cast<size_t>(col)].nCurSize;
    cxMin = m_colInfo[static_cast<size_t>(col)].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
    m_colInfo[static_cast<size_t>(col)].nIdealSize = cxIdeal;
    m_colInfo[static_cast<size_t>(col)].nMinSize = cxMin;
}

namespace {

// Sizes along one direction: every part but the last gets its ideal size (as far as the space
// goes), the last gets the rest.
template <class Info>
void Distribute(std::vector<Info>& info, int count, int space, int gap) {
    // The gaps come off first: a space of 300 with two parts and a gap of 7 leaves 293 to share.
    // Minimum sizes play no part here; they are tested when a split or a drag is decided.
    int left = space - gap * (count - 1);
    for (int i = 0; i < count; ++i) {
        auto& part = info[static_cast<size_t>(i)];
        if (i == count - 1) {
            part.nCurSize = std::max(0, left);
        } else {
            // A part without an ideal size takes an even share of what is left. With 293 left for
            // two parts, the first gets 146 and the last 147; with an ideal size of 100 they get
            // 100 and 193. An ideal size of 400 is cut to 293 and leaves the last part 0.
            int size = part.nIdealSize > 0 ? part.nIdealSize : left / (count - i);
            part.nCurSize = std::clamp(size, 0, std::max(0, left));
            left -= part.nCurSize;
        }
    }
}

} // namespace

// Recomputes all current sizes and moves the panes and shared bars to match. It must follow any
// change to the counts or ideal sizes, since HitTest and OnPaint work from the current sizes it
// leaves behind.
void CSplitterWnd::RecalcLayout() {
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    int cxVScroll = m_bHasVScroll ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    int cyHScroll = m_bHasHScroll ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    int width = client.Width() - cxVScroll;
    int height = client.Height() - cyHScroll;
    Distribute(m_rowInfo, m_nRows, height, m_cySplitterGap);
    Distribute(m_colInfo, m_nCols, width, m_cxSplitterGap);
    // Room for the split boxes of a dynamic splitter that can still split.
    int cyBox = IsDynamic() && m_nRows < m_nMaxRows && m_bHasVScroll ? m_cySplitter : 0;
    int cxBox = IsDynamic() && m_nCols < m_nMaxCols && m_bHasHScroll ? m_cxSplitter : 0;
    int y = 0;
    // Runs to the maximum count, so that the bars of rows not in use are reached and hidden. Panes
    // are placed only for rows and columns in use.
    for (int row = 0; row < m_nMaxRows; ++row) {
        int cy = row < m_nRows ? m_rowInfo[static_cast<size_t>(row)].nCurSize : 0;
        if (HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + row)) {
            // The split box sits at the top of the first bar, which starts lower and is shortened
            // by as much: with a row of 100 and a box of 7, the bar starts at 7 and is 93 high.
            int top = y + (row == 0 ? cyBox : 0);
            ::SetWindowPos(bar, nullptr, width, top, cxVScroll, std::max(0, cy - (top - y)),
                           SWP_NOZORDER | SWP_NOACTIVATE | (row < m_nRows ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        }
        int x = 0;
        for (int col = 0; col < m_nCols && row < m_nRows; ++col) {
            int cx = m_colInfo[static_cast<size_t>(col)].nCurSize;
            if (CWnd* pPane = GetPane(row, col))
                ::SetWindowPos(pPane->m_hWnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
            x += cx + m_cxSplitterGap;
        }
        y += cy + m_cySplitterGap;
    }
    int x = 0;
    for (int col = 0; col < m_nMaxCols; ++col) {
        int cx = col < m_nCols ? m_colInfo[static_cast<size_t>(col)].nCurSize : 0;
        if (HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + col)) {
            int left = x + (col == 0 ? cxBox : 0);
            ::SetWindowPos(bar, nullptr, left, height, std::max(0, cx - (left - x)), cyHScroll,
                           SWP_NOZORDER | SWP_NOACTIVATE | (col < m_nCols ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        }
        x += cx + m_cxSplitterGap;
    }
    // The gaps have moved, so the whole client area is erased and painted again. WS_CLIPCHILDREN,
    // set at creation, keeps that painting off the panes.
    Invalidate(TRUE);
}

// Gives the shared bar that serves a pane: the horizontal one of its column or the vertical one of
// its row. Null means the window is not a pane of the current grid or there is no bar in that
// direction.
HWND CSplitterWnd::GetScrollBarCtrlOf(const CWnd* pPane, int nBar) const {
    int row = 0, col = 0;
    if (!IsChildPane(pPane, &row, &col))
        return nullptr;
    if (nBar == SB_HORZ && m_bHasHScroll)
        return ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + col);
    if (nBar == SB_VERT && m_bHasVScroll)
        return ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + row);
    return nullptr;
}

void CSplitterWnd::ScrollPanes(int nBar, int index, UINT nSBCode, UINT nPos) {
    // Every pane of the column (horizontal) or row (vertical) scrolls the same way.
    int count = nBar == SB_HORZ ? m_nRows : m_nCols;
    for (int i = 0; i < count; ++i) {
        CWnd* pPane = nBar == SB_HORZ ? GetPane(i, index) : GetPane(index, i);
        if (!pPane || !pPane->IsKindOf(RUNTIME_CLASS(CView)))
            continue;
        // The low byte carries the horizontal code and the high byte the vertical one, with 0xFF
        // filling the direction that does not scroll. A vertical code of 1 becomes 0x01FF, a
        // horizontal one 0xFF01.
        UINT code = nBar == SB_HORZ ? MAKEWORD(nSBCode, 0xFF) : MAKEWORD(0xFF, nSBCode);
        static_cast<CView*>(pPane)->OnScroll(code, nPos, TRUE);
    }
}

// Finds the column from the bar's control id and scrolls all its views together. A null pScrollBar
// means the message came from a window's own standard bar, which the splitter does not have.
// OnVScroll does the same for a row.
void CSplitterWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (!pScrollBar)
        return;
    int col = ::GetDlgCtrlID(pScrollBar->m_hWnd) - AFX_IDW_HSCROLL_FIRST;
    if (col >= 0 && col < m_nCols)
        ScrollPanes(SB_HORZ, col, nSBCode, nPos);
}

void CSplitterWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (!pScrollBar)
        return;
    int row = ::GetDlgCtrlID(pScrollBar->m_hWnd) - AFX_IDW_VSCROLL_FIRST;
    if (row >= 0 && row < m_nRows)
        ScrollPanes(SB_VERT, row, nSBCode, nPos);
}

// Makes a pane that shows the same document as the first one. The first pane's view supplies the
// document, and the document its template; if that pane is not a view, both stay null. The new
// view gets its OnInitialUpdate here, once its window exists.
BOOL CSplitterWnd::CreateDynamicPane(int row, int col) {
    CWnd* pFirst = GetPane(0, 0);
    CCreateContext context;
    context.m_pNewViewClass = m_pDynamicViewClass;
    context.m_pLastView = dynamic_cast<CView*>(pFirst);
    context.m_pCurrentDoc = context.m_pLastView ? context.m_pLastView->GetDocument() : nullptr;
    context.m_pCurrentFrame = GetParentFrame();
    context.m_pNewDocTemplate = context.m_pCurrentDoc ? context.m_pCurrentDoc->GetDocTemplate() : nullptr;
    if (!CreateView(row, col, m_pDynamicViewClass, CSize(0, 0), &context))
        return FALSE;
    if (auto* pView = dynamic_cast<CView*>(GetPane(row, col)))
        pView->OnInitialUpdate();
    return TRUE;
}

// Splits the single row at cyBefore, measured from the top of the client area; a position that
// would leave the first row under its minimum is refused. Only the first row gets an ideal size,
// as the second takes the rest.
BOOL CSplitterWnd::SplitRow(int cyBefore) {
    if (!IsDynamic() || m_nRows >= m_nMaxRows || cyBefore < m_rowInfo[0].nMinSize)
        return FALSE;
    m_rowInfo[0].nIdealSize = cyBefore;
    // The count goes up before the panes are made, because CreateView refuses a row outside the
    // grid.
    m_nRows = 2;
    for (int col = 0; col < m_nCols; ++col)
        if (!CreateDynamicPane(1, col)) {
            m_nRows = 1;
            RecalcLayout();
            return FALSE;
        }
    RecalcLayout();
    return TRUE;
}

BOOL CSplitterWnd::SplitColumn(int cxBefore) {
    if (!IsDynamic() || m_nCols >= m_nMaxCols || cxBefore < m_colInfo[0].nMinSize)
        return FALSE;
    m_colInfo[0].nIdealSize = cxBefore;
    m_nCols = 2;
    for (int row = 0; row < m_nRows; ++row)
        if (!CreateDynamicPane(row, 1)) {
            m_nCols = 1;
            RecalcLayout();
            return FALSE;
        }
    RecalcLayout();
    return TRUE;
}

// Removes one of two rows and leaves the other as row 0 with the full height. The count drops only
// after all columns are done.
void CSplitterWnd::DeleteRow(int rowDelete) {
    if (!IsDynamic() || m_nRows < 2)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    for (int col = 0; col < m_nCols; ++col) {
        CWnd* pPane = GetPane(rowDelete, col);
        if (!pPane)
            continue;
        // The neighbour in the same column is made active before the pane goes, so the frame is
        // not left with a destroyed window as its active view.
        if (pFrame && reinterpret_cast<CWnd*>(pFrame->GetActiveView()) == pPane)
            pFrame->SetActiveView(dynamic_cast<CView*>(GetPane(rowDelete == 0 ? 1 : 0, col)));
        // Destroying comes before renumbering: the pane below takes over the id of row 0, and two
        // children with one id would make GetPane ambiguous.
        pPane->DestroyWindow();
        // What was below moves up into the first row.
        if (rowDelete == 0)
            if (CWnd* pBelow = GetPane(1, col))
                pBelow->SetDlgCtrlID(IdFromRowCol(0, col));
    }
    m_nRows = 1;
    RecalcLayout();
}

// The same steps as DeleteRow, across the rows: move the active view, destroy the pane, then give
// the right-hand pane the id of column 0.
void CSplitterWnd::DeleteColumn(int colDelete) {
    if (!IsDynamic() || m_nCols < 2)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    for (int row = 0; row < m_nRows; ++row) {
        CWnd* pPane = GetPane(row, colDelete);
        if (!pPane)
            continue;
        if (pFrame && reinterpret_cast<CWnd*>(pFrame->GetActiveView()) == pPane)
            pFrame->SetActiveView(dynamic_cast<CView*>(GetPane(row, colDelete == 0 ? 1 : 0)));
        pPane->DestroyWindow();
        if (colDelete == 0)
            if (CWnd* pRight = GetPane(row, 1))
                pRight->SetDlgCtrlID(IdFromRowCol(row, 0));
    }
    m_nCols = 1;
    RecalcLayout();
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has no useful client area, so the last layout is kept until it is
    // restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// Tells which bar or split box lies under a client point, using the same geometry as RecalcLayout
// and OnPaint; the three must change together. The index is written only for a bar, where it is
// the row or column before it. Where two bars cross, the row bar wins.
CSplitterWnd::Hit CSplitterWnd::HitTest(CPoint pt, int& index) const {
    CRect client;
    const_cast<CSplitterWnd*>(this)->GetClientRect(&client);
    int cxVScroll = m_bHasVScroll ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    int cyHScroll = m_bHasHScroll ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    if (IsDynamic() && m_nRows < m_nMaxRows && m_bHasVScroll && pt.x >= client.right - cxVScroll &&
        pt.y < m_cySplitter)
        return Hit::VSplitBox;
    if (IsDynamic() && m_nCols < m_nMaxCols && m_bHasHScroll && pt.y >= client.bottom - cyHScroll &&
        pt.x < m_cxSplitter)
        return Hit::HSplitBox;
    int y = 0;
    for (int row = 0; row + 1 < m_nRows; ++row) {
        y += m_rowInfo[static_cast<size_t>(row)].nCurSize;
        // With a first row of 100 and a gap of 7, the positions 100 to 106 hit the bar.
        if (pt.y >= y && pt.y < y + m_cySplitterGap) {
            index = row;
            return Hit::RowBar;
        }
        y += m_cySplitterGap;
    }
    int x = 0;
    for (int col = 0; col + 1 < m_nCols; ++col) {
        x += m_colInfo[static_cast<size_t>(col)].nCurSize;
        if (pt.x >= x && pt.x < x + m_cxSplitterGap) {
            index = col;
            return Hit::ColBar;
        }
        x += m_cxSplitterGap;
    }
    return Hit::None;
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // A child's WM_SETCURSOR is offered to its parent first, with pWnd naming the child. The test
    // against this leaves the panes and scroll bars to choose their own cursors.
    if (nHitTest == HTCLIENT && pWnd == this) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        int index = 0;
        Hit hit = m_tracking != Hit::None ? m_tracking : HitTest(pt, index);
        if (hit == Hit::RowBar || hit == Hit::VSplitBox) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_SIZENS));
            return TRUE;
        }
        if (hit == Hit::ColBar || hit == Hit::HSplitBox) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    (void)nFlags;
    m_tracking = HitTest(point, m_trackIndex);
    if (m_tracking == Hit::None)
        return;
    m_trackStart = point;
    // With the capture, the button release reaches the splitter even if it happens over a pane or
    // outside the window.
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint point) {
    (void)nFlags;
    (void)point;
}

// Turns the drop position into a size for the part before the dragged bar. FALSE tells the caller
// to remove that part; on TRUE the caller has to lay out again.
BOOL CSplitterWnd::SetTrackedSize(std::vector<RowColInfo>& info, int gap, int pos) {
    int start = 0;
    // The parts and gaps before the tracked one are taken off: with a first part of 100, a gap of
    // 7 and a drop at 180, the second part becomes 73.
    for (int i = 0; i < m_trackIndex; ++i)
        start += info[static_cast<size_t>(i)].nCurSize + gap;
    const int size = pos - start;
    RowColInfo& tracked = info[static_cast<size_t>(m_trackIndex)];
    // Dragged below the minimum: a dynamic splitter loses the row or column.
    if (size < tracked.nMinSize && IsDynamic())
        return FALSE;
    tracked.nIdealSize = std::max(0, size);
    return TRUE;
}

// All the effect of a drag happens here, on release: a split box splits at the drop point, and a
// bar resizes the part before it or deletes it. A click without a tracked bar or box does nothing.
void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    (void)nFlags;
    Hit hit = m_tracking;
    m_tracking = Hit::None;
    if (hit == Hit::None)
        return;
    ::ReleaseCapture();
    switch (hit) {
    case Hit::VSplitBox:
        SplitRow(point.y);
        break;
    case Hit::HSplitBox:
        SplitColumn(point.x);
        break;
    case Hit::RowBar:
        if (SetTrackedSize(m_rowInfo, m_cySplitterGap, point.y))
            RecalcLayout();
        else
            DeleteRow(m_trackIndex);
        break;
    case Hit::ColBar:
        if (SetTrackedSize(m_colInfo, m_cxSplitterGap, point.x))
            RecalcLayout();
        else
            DeleteColumn(m_trackIndex);
        break;
    default:
        break;
    }
}

// Drops a drag without a trace: sizes are written only on button release, so there is nothing to
// restore.
void CSplitterWnd::OnCancelMode() {
    if (m_tracking != Hit::None) {
        m_tracking = Hit::None;
        ::ReleaseCapture();
    }
    CWnd::OnCancelMode();
}

void CSplitterWnd::OnPaint() {
    // The paint DC also validates the update region; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The bars between the panes and the split boxes in the button face with raised edges.
    HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
    int y = 0;
    for (int row = 0; row + 1 < m_nRows; ++row) {
        y += m_rowInfo[static_cast<size_t>(row)].nCurSize;
        CRect bar(0, y, client.right, y + m_cySplitterGap);
        ::FillRect(dc.m_hDC, &bar, face);
        ::DrawEdge(dc.m_hDC, &bar, EDGE_RAISED, BF_TOP | BF_BOTTOM);
        y += m_cySplitterGap;
    }
    int x = 0;
    // The column bars are drawn after the row bars and over the full height, so they lie on top
    // where the two cross.
    for (int col = 0; col + 1 < m_nCols; ++col) {
        x += m_colInfo[static_cast<size_t>(col)].nCurSize;
        CRect bar(x, 0, x + m_cxSplitterGap, client.bottom);
        ::FillRect(dc.m_hDC, &bar, face);
        ::DrawEdge(dc.m_hDC, &bar, EDGE_RAISED, BF_LEFT | BF_RIGHT);
        x += m_cxSplitterGap;
    }
    int cxVScroll = m_bHasVScroll ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    int cyHScroll = m_bHasHScroll ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    if (IsDynamic() && m_nRows < m_nMaxRows && m_bHasVScroll) {
        CRect box(client.right - cxVScroll, 0, client.right, m_cySplitter);
        ::FillRect(dc.m_hDC, &box, face);
        ::DrawEdge(dc.m_hDC, &box, EDGE_RAISED, BF_RECT);
    }
    if (IsDynamic() && m_nCols < m_nMaxCols && m_bHasHScroll) {
        CRect box(0, client.bottom - cyHScroll, m_cxSplitter, client.bottom);
        ::FillRect(dc.m_hDC, &box, face);
        ::DrawEdge(dc.m_hDC, &box, EDGE_RAISED, BF_RECT);
    }
    // With both kinds of scroll bar, the square where they meet belongs to neither, so it is
    // filled here.
    if (m_bHasVScroll && m_bHasHScroll) {
        CRect corner(client.right - cxVScroll, client.bottom - cyHScroll, client.right, client.bottom);
        ::FillRect(dc.m_hDC, &corner, face);
    }
}

BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // Commands of the panes' controls go on to the frame.
    CWnd* pParent = GetParent();
    // The parent's result is passed back, so a command counts as handled only if the parent
    // returns nonzero.
    return pParent && pParent->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CWnd* pParent = GetParent();
    if (!pParent)
        return FALSE;
    *pResult = pParent->SendMessage(WM_NOTIFY, wParam, lParam);
    // Once there is a parent, the notification counts as handled whatever it answers; the answer
    // itself travels in pResult, which must not be null.
    return TRUE;
}
