#include "views/item_view.h"

#include "app/doc_base.h"
#include "dialogs/ui_helpers.h"
#include "graphics/text/text_item.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/crt.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CItemView, CKeyView)

BEGIN_MESSAGE_MAP(CItemView, CKeyView)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr int kWholeRows = 1; // the selection mode that selects rows, not characters

// Cells order by row, then column.
bool Before(CPoint a, CPoint b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

} // namespace

CItemView::~CItemView() = default;

CDocBase2* CItemView::GetLineDocument() const {
    return dynamic_cast<CDocBase2*>(GetDocument());
}

void CItemView::BeginDraw(CDC* pDC) {
    if (!m_font.m_hObject) {
        LOGFONT logFont{};
        if (CDocBase2* pDoc = GetLineDocument())
            pDoc->GetFont(logFont);
        else
            InitDefaultLogFont(&logFont);
        // The document's font is for the screen; a printer gets it at its own resolution.
        CClientDC screen(nullptr);
        POINT size{logFont.lfWidth, logFont.lfHeight};
        RescalePointBetweenDCs(&size, &screen, pDC);
        logFont.lfWidth = size.x;
        logFont.lfHeight = size.y;
        m_font.CreateFontIndirect(&logFont);
    }
    m_pOldFont = pDC->SelectObject(&m_font);
    m_oldTextColor = pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    m_oldBkColor = pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
}

void CItemView::EndDraw(CDC* pDC) {
    pDC->SetBkColor(m_oldBkColor);
    pDC->SetTextColor(m_oldTextColor);
    if (m_pOldFont)
        pDC->SelectObject(m_pOldFont);
    m_pOldFont = nullptr;
    m_font.DeleteObject();
}

CSize CItemView::GetCellSize(CDC* pDC) {
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    // A font that measures nothing still gives cells of a pixel.
    return CSize(std::max<int>(metrics.tmAveCharWidth, 1), std::max<int>(metrics.tmHeight, 1));
}

void CItemView::GetLineSize(CSize* pSize, CDC* pDC) {
    *pSize = GetCellSize(pDC);
}

void CItemView::GetPageSize(CSize* pSize, CDC* pDC) {
    CDocBase2* pDoc = GetLineDocument();
    int columns = pDoc ? pDoc->GetColumnCount() : 0;
    HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    *pSize = CSize(columns * GetCellSize(pDC).cx, ::GetDeviceCaps(hAttrib, VERTRES));
}

void CItemView::GetTotalSize(CSize* pSize, CDC* pDC) {
    CDocBase2* pDoc = GetLineDocument();
    int columns = pDoc ? pDoc->GetColumnCount() : 0;
    int rows = pDoc ? pDoc->GetCount() : 0;
    *pSize = CSize(columns * GetCellSize(pDC).cx, rows);
}

int CItemView::LinesPerPage(CDC* pDC, BOOL bWhole) {
    HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    int height = ::GetDeviceCaps(hAttrib, VERTRES);
    int cell = GetCellSize(pDC).cy;
    return bWhole ? (height + cell - 1) / cell : height / cell;
}

CPoint CItemView::HitTestCell(CDC* pDC, CPoint point) {
    CSize cell = GetCellSize(pDC);
    int h = GetScrollPos(SB_HORZ), v = GetScrollPos(SB_VERT);
    int column = (point.x + h) / cell.cx;
    int row = point.y < 1 ? -1 : v + point.y / cell.cy;
    return CPoint(column, row);
}

BOOL CItemView::IsPointInClient(CPoint point) {
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point);
}

CRect CItemView::GetVisibleCells(CDC* pDC) {
    CDocBase2* pDoc = GetLineDocument();
    CRect document(0, 0, (pDoc ? pDoc->GetColumnCount() : 0) - 1, (pDoc ? pDoc->GetCount() : 0) - 1);
    CRect client;
    GetClientRect(&client);
    CPoint topLeft = HitTestCell(pDC, CPoint(0, 1));
    CPoint bottomRight =
        HitTestCell(pDC, CPoint(std::max<int>(client.right - 1, 0), std::max<int>(client.bottom - 1, 1)));
    CRect shown(topLeft.x, std::max<int>(topLeft.y, 0), bottomRight.x, bottomRight.y);
    return CRect(std::max(document.left, shown.left), std::max(document.top, shown.top),
                 std::min(document.right, shown.right), std::min(document.bottom, shown.bottom));
}

CPoint CItemView::ClampToVisible(CDC* pDC, CPoint cell) {
    CRect visible = GetVisibleCells(pDC);
    // Each axis on its own: rows without text have no column, yet the row still counts.
    auto clamp = [](int value, int first, int last) {
        return last < first ? first : std::clamp(value, first, last);
    };
    return CPoint(clamp(cell.x, visible.left, visible.right), clamp(cell.y, visible.top, visible.bottom));
}

CRect CItemView::RowBand(CDC* pDC, int nRow) {
    CRect client;
    GetClientRect(&client);
    const int height = GetCellSize(pDC).cy;
    // A row far off the window (a hint may run to INT_MAX) gets a band just outside it rather
    // than a coordinate that overflows.
    const long long y = (static_cast<long long>(nRow) - GetScrollPos(SB_VERT)) * height;
    const int top = static_cast<int>(std::clamp<long long>(y, client.top - height, client.bottom));
    return CRect(client.left, top, client.right, top + height);
}

void CItemView::InvertRows(CDC* pDC, int nFirst, int nLast) {
    if (nLast < nFirst)
        return;
    CRect band = RowBand(pDC, nFirst);
    band.bottom = RowBand(pDC, nLast).bottom;
    pDC->InvertRect(&band);
}

void CItemView::InvertRange(CDC* pDC, int nRow, int nStart, int nEnd) {
    CDocBase2* pDoc = GetLineDocument();
    CTextItem* pLine = pDoc ? pDoc->GetLine(nRow) : nullptr;
    if (!pLine)
        return;
    CPoint origin(-GetScrollPos(SB_HORZ), RowBand(pDC, nRow).top);
    pLine->DrawRange(pDC, origin, nStart, nEnd);
}

void CItemView::DrawSelection(CDC* pDC, CPoint oldEnd, CPoint newEnd) {
    CDocBase2* pDoc = GetLineDocument();
    if (!pDoc)
        return;
    int mode = pDoc->GetSelectionMode();
    CPoint anchor(pDoc->GetAnchorPosition(), pDoc->GetAnchorLine());
    BOOL oldIsAnchor = oldEnd.y == -1, newIsAnchor = newEnd.y == -1;
    if (oldIsAnchor && newIsAnchor)
        return;
    if (oldIsAnchor)
        oldEnd = anchor;
    if (newIsAnchor)
        newEnd = anchor;
    if (!oldIsAnchor && !newIsAnchor && oldEnd.y == newEnd.y && (mode == kWholeRows || oldEnd == newEnd))
        return;
    if (mode == 0)
        return;
    CPoint first = Before(newEnd, oldEnd) ? newEnd : oldEnd;
    CPoint last = Before(newEnd, oldEnd) ? oldEnd : newEnd;
    // Between two ends, the end nearer to the anchor keeps its state, and so does the anchor
    // itself: it is selected on either side of it.
    BOOL keepEnds = !oldIsAnchor && !newIsAnchor;
    if (mode == kWholeRows) {
        int top = first.y, bottom = last.y;
        if (keepEnds && anchor.y <= first.y)
            ++top;
        else if (keepEnds && anchor.y >= last.y)
            --bottom;
        InvertRows(pDC, top, bottom);
        if (keepEnds && first.y < anchor.y && anchor.y < last.y)
            InvertRows(pDC, anchor.y, anchor.y);
        return;
    }
    const BOOL anchorFirst = keepEnds && !Before(first, anchor);
    const BOOL anchorLast = keepEnds && !anchorFirst && !Before(anchor, last);
    int start = first.x, end = last.x;
    if (anchorFirst && start != kBeforeFirst)
        ++start;
    else if (anchorLast && end != kAfterLast)
        --end;
    if (first.y == last.y) {
        if (start <= end || start == kBeforeFirst || end == kAfterLast)
            InvertRange(pDC, first.y, start, end);
    } else {
        InvertRange(pDC, first.y, start, kAfterLast);
        InvertRows(pDC, first.y + 1, last.y - 1);
        InvertRange(pDC, last.y, kBeforeFirst, end);
    }
    if (keepEnds && !anchorFirst && !anchorLast)
        InvertRange(pDC, anchor.y, anchor.x, anchor.x);
}

void CItemView::SetSelectionEnd(CDC* pDC, CPoint cell) {
    DrawSelection(pDC, m_lastCell, cell);
    m_lastCell = cell;
}

void CItemView::OnDraw(CDC* pDC) {
    CDocBase2* pDoc = GetLineDocument();
    if (!pDoc)
        return;
    BeginDraw(pDC);
    CSize cell = GetCellSize(pDC);
    CRect clip;
    pDC->GetClipBox(&clip);
    int h = pDC->IsPrinting() ? 0 : GetScrollPos(SB_HORZ);
    int v = pDC->IsPrinting() ? 0 : GetScrollPos(SB_VERT);
    int first = std::max<int>(v + clip.top / cell.cy, 0);
    int last = std::min<int>(v + (clip.bottom + cell.cy - 1) / cell.cy, pDoc->GetCount());
    int y = clip.top - clip.top % cell.cy;
    for (int row = first; row < last; ++row, y += cell.cy) {
        CTextItem* pLine = pDoc->GetLine(row);
        if (!pLine)
            break;
        pLine->Draw(pDC, -h, y);
    }
    if (!pDC->IsPrinting() && pDoc->GetAnchorLine() >= 0)
        DrawSelection(pDC, CPoint(-1, -1), m_lastCell);
    EndDraw(pDC);
}

void CItemView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    RecalcScrollInfo();
    auto* pValues = dynamic_cast<CDWordArray*>(pHint);
    if (lHint == kHintRows && pValues && pValues->GetSize() >= 1) {
        int first = std::max(static_cast<int>(pValues->GetAt(0)), 0);
        int last = static_cast<int>(pValues->GetAt(pValues->GetSize() - 1));
        int v = GetScrollPos(SB_VERT);
        if (last < v)
            return; // above the window
        CDC* pDC = GetClientDC();
        CRect band = RowBand(pDC, std::max(first, v));
        band.bottom = RowBand(pDC, last).bottom;
        ReleaseClientDC(pDC);
        InvalidateRect(&band, TRUE);
        return;
    }
    if (lHint == kHintSelectionEnd && pValues && pValues->GetSize() >= 2) {
        CPoint cell(static_cast<int>(pValues->GetAt(1)), static_cast<int>(pValues->GetAt(0)));
        CDC* pDC = GetClientDC();
        if (cell.y == -1) {
            // The drag ended: take the drawn selection away and forget its end.
            DrawSelection(pDC, m_lastCell, CPoint(-1, -1));
            m_lastCell = CPoint(-1, -1);
        } else {
            SetSelectionEnd(pDC, cell);
        }
        ReleaseClientDC(pDC);
        return;
    }
    Invalidate(TRUE);
    (void)pSender;
}

void CItemView::SendSelectionEnd(CView* pSender, CPoint cell) {
    CDWordArray values;
    values.Add(static_cast<DWORD>(cell.y));
    values.Add(static_cast<DWORD>(cell.x));
    GetDocument()->UpdateAllViews(pSender, kHintSelectionEnd, &values);
}

void CItemView::RedrawAnchorRow(CDC* pDC) {
    CDocBase2* pDoc = GetLineDocument();
    int row = pDoc->GetAnchorLine();
    CTextItem* pLine = pDoc->GetLine(row);
    if (!pLine)
        return;
    CRect band = RowBand(pDC, row);
    {
        CSolidColorScope solid(pDC, pDC->GetBkColor());
        pDC->Rectangle(&band);
    }
    pLine->Draw(pDC, -GetScrollPos(SB_HORZ), band.top);
    pDC->InvertRect(&band);
}

void CItemView::OnLButtonDown(UINT nFlags, CPoint point) {
    CDocBase2* pDoc = GetLineDocument();
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) || !pDoc || !IsPointInClient(point))
        return;
    CDC* pDC = GetClientDC();
    CPoint cell = HitTestCell(pDC, point);
    CSize size = GetCellSize(pDC);
    ReleaseClientDC(pDC);
    pDoc->OnSelectCell(cell.y, cell.x);
    if (pDoc->GetAnchorLine() >= 0) {
        MakeDragRect(point.x, point.y, &m_rectDrag);
        SetCapture();
    }
    OnPressHook(nFlags, CPoint(point.x + 2 * size.cx, point.y));
}

void CItemView::OnMouseMove(UINT nFlags, CPoint point) {
    CDocBase2* pDoc = GetLineDocument();
    if (!pDoc || pDoc->GetAnchorLine() < 0 || CWnd::GetCapture() != this) {
        OnMoveHook(nFlags, point);
        return;
    }
    CDC* pDC = GetClientDC();
    CPoint cell = HitTestCell(pDC, point);
    if (!IsPointInClient(point)) {
        SetTimer(kDragTimer, kDragTimerMs, nullptr);
        // One cell toward the pointer, along each axis it is off the window.
        CRect visible = GetVisibleCells(pDC);
        CSize size = GetCellSize(pDC);
        int sx = point.x < 0 ? -1 : (cell.x > visible.right ? 1 : 0);
        int sy = cell.y == -1 ? -1 : (cell.y > visible.bottom ? 1 : 0);
        ScrollToCell(pDC, CPoint(GetScrollPos(SB_HORZ) / size.cx + sx, GetScrollPos(SB_VERT) + sy));
        UpdateWindow();
    }
    cell = ClampToVisible(pDC, cell);
    SetSelectionEnd(pDC, cell);
    SendSelectionEnd(this, cell);
    RedrawAnchorRow(pDC);
    ReleaseClientDC(pDC);
}

void CItemView::OnLButtonUp(UINT nFlags, CPoint point) {
    (void)nFlags;
    CDocBase2* pDoc = GetLineDocument();
    if (CWnd::GetCapture() != this || !pDoc)
        return;
    ::ReleaseCapture();
    CDC* pDC = GetClientDC();
    CPoint cell = ClampToVisible(pDC, HitTestCell(pDC, point));
    SetSelectionEnd(pDC, cell);
    ReleaseClientDC(pDC);
    SendSelectionEnd(nullptr, CPoint(-1, -1));
    pDoc->OnEndSelectCell(cell.y, cell.x);
    m_rectDrag.SetRectEmpty();
}

void CItemView::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CDocBase2* pDoc = GetLineDocument();
    if (!pDoc || !IsPointInClient(point))
        return;
    CDC* pDC = GetClientDC();
    CPoint cell = HitTestCell(pDC, point);
    ReleaseClientDC(pDC);
    pDoc->OnActivateCell(cell.y, cell.x);
    (void)nFlags;
}

void CItemView::OnRButtonDown(UINT nFlags, CPoint point) {
    OnRightPressHook(nFlags, point, 1);
    Default();
}

void CItemView::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kDragTimer) {
        Default();
        return;
    }
    if (!(::GetKeyState(VK_LBUTTON) & 0x8000)) {
        KillTimer(kDragTimer);
        return;
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    int step = cursor.y < client.top ? -1 : (cursor.y >= client.bottom ? 1 : 0);
    if (step != 0) {
        OnScrollBy(CSize(0, step), TRUE);
        UpdateWindow();
    }
}

BOOL CItemView::OnPreparePrinting(CPrintInfo* pInfo) {
    pInfo->m_nNumPreviewPages = 2;
    return DoPreparePrinting(pInfo);
}

void CItemView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    BeginDraw(pDC);
    CDocBase2* pDoc = GetLineDocument();
    int lines = std::max(LinesPerPage(pDC, FALSE), 1);
    int count = pDoc ? pDoc->GetCount() : 0;
    pInfo->SetMaxPage(static_cast<UINT>((count + lines - 1) / lines));
    pInfo->m_nCurPage = 1;
    EndDraw(pDC);
}

void CItemView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    BeginDraw(pDC);
    HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    int pageHeight = ::GetDeviceCaps(hAttrib, VERTRES);
    int pageWidth = ::GetDeviceCaps(hAttrib, HORZRES);
    int n = static_cast<int>(pInfo->m_nCurPage);
    pDC->SetViewportOrg(0, -(n - 1) * pageHeight);
    pDC->IntersectClipRect(0, (n - 1) * pageHeight, pageWidth, n * pageHeight);
    EndDraw(pDC);
    OnDraw(pDC);
}
