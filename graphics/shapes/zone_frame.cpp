/*
 * Draws, hit-tests and edits a sheet border whose geometry follows from two margins, two zone
 * counts and the page size asked of the sheet. The outer and inner rectangles are recomputed from
 * the margins at each use, while m_rect holds a copy of the outer one that FitToPage renews;
 * dragging a handle and accepting the dialog both call it. Column and row divisions come from the
 * inner rectangle, even where they are drawn or hit on the outer one. Handle codes carry the
 * rectangle in their sign: positive for the inner, negative for the outer.
 */
#include "graphics/shapes/zone_frame.h"

#include "dbcore/drawings/page_record.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "platform/afx/archive/archive.h"

#include <cstdlib>
#include <utility>

IMPLEMENT_SERIAL(CZoneFrame, CDrawObj, 1)

namespace {

// One dialog serves all frames; while it is null, EditProperties answers FALSE without touching
// the frame.
ZoneFrameDialogProc g_pfnZoneFrameDialog = nullptr;

// A handle is hit within 4 units of its point.
constexpr int kHandleReach = 4;

BOOL NearPoint(CPoint handle, CPoint point) {
    // The rectangle starts one unit wide, so inflating it by 4 gives x - 4 to x + 5; with the
    // right and bottom edges exclusive, that reaches 4 units to either side of the point.
    CRect r(handle.x, handle.y, handle.x + 1, handle.y + 1);
    r.InflateRect(kHandleReach, kHandleReach);
    return RectContains(r, point);
}

CRect Grown(const CRect& rect, int n) {
    CRect r = rect;
    r.InflateRect(n, n);
    return r;
}

// The frame's handles and where each stands on its rectangle: the edge that gives x and the one
// that gives y (none: 0). A handle not listed is none of the frame's.
struct CHandleSpot {
    int nHandle;
    LONG RECT::*pX;
    LONG RECT::*pY;
};
// Corners give both coordinates, edges only one. This table also decides which codes IsHandleValid
// accepts, so a new handle needs a row here as well as a branch in MoveHandle.
constexpr CHandleSpot kHandleSpots[] = {
    {kHandleTopLeft, &RECT::left, &RECT::top},
    {kHandleTopRight, &RECT::right, &RECT::top},
    {kHandleBottomLeft, &RECT::left, &RECT::bottom},
    {kHandleBottomRight, &RECT::right, &RECT::bottom},
    {kEdgeLeft, &RECT::left, nullptr},
    {kEdgeTop, nullptr, &RECT::top},
    {kEdgeRight, &RECT::right, nullptr},
    {kEdgeBottom, nullptr, &RECT::bottom},
};

// The sign is dropped, so a code and its negative find the same spot; the caller picks the
// rectangle from the sign.
const CHandleSpot* FindHandleSpot(int nHandle) {
    for (const CHandleSpot& spot : kHandleSpots)
        if (spot.nHandle == std::abs(nHandle))
            return &spot;
    return nullptr;
}

// The reverse of GetPenWidth by search over classes 0 to 2. If two classes have the same device
// width the lower one is answered, and a width that belongs to none becomes class 0.
int WidthClassOf(CGdiCache* pCache, int nDeviceWidth) {
    for (int nClass = 0; nClass < 3; ++nClass)
        if (pCache->GetPenWidth(nClass) == nDeviceWidth)
            return nClass;
    return 0;
}

} // namespace

int ParseZoneLabel(const CString& label, int nCount, BOOL bLetters, BOOL bAscending) {
    const int n = label.GetLength();
    int nIndex = -1;
    if (bLetters) {
        // Six letters at most keep the value within an int: ZZZZZZ is 321272406, while a seventh
        // letter could overflow. The limit of nine digits below serves the same end.
        if (n == 0 || n > 6)
            return -1;
        int nValue = 0;
        for (int i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(label[i]);
            if (c < 'A' || c > 'Z')
                return -1;
            // A counts as 1 and not 0, which keeps A and AA apart: A gives 1 and index 0, Z gives
            // 26 and index 25, AA gives 1 * 26 + 1 = 27 and index 26.
            nValue = nValue * 26 + (c - 'A' + 1);
        }
        nIndex = nValue - 1;
    } else if (n > 0 && n < 10) {
        int nValue = 0;
        for (int i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(label[i]);
            if (c < '0' || c > '9')
                return -1;
            nValue = nValue * 10 + (c - '0');
        }
        nIndex = nValue - 1;
    }
    // This also catches the number 0, whose index is -1, and an empty or overlong number, which
    // left nIndex at -1. With a count of 0 no label passes.
    if (nIndex < 0 || nIndex >= nCount)
        return -1;
    // The label counts from the far edge when descending: with 5 zones, label 1 has index 0 and
    // names zone 4 from the left or top.
    return bAscending ? nIndex : nCount - 1 - nIndex;
}

ZoneFrameDialogProc SetZoneFrameDialog(ZoneFrameDialogProc pfnDialog) {
    return std::exchange(g_pfnZoneFrameDialog, pfnDialog);
}

CZoneFrame::CZoneFrame(CZoneFrameSheet* pSheet, const LOGFONT& labelFont, int nLineColor, int nLabelColor,
                       CPoint outerMargin, BOOL bOuterShown, CPoint innerMargin, BOOL bInnerShown,
                       CZonePen outerPen, CZonePen innerPen, CZonePen columnPen, BOOL bColumnLines,
                       BOOL bRowLines, CZonePen rowPen, int nColumns, BOOL bColumnLetters,
                       BOOL bColumnsAscending, int nRows, BOOL bRowLetters, BOOL bRowsAscending)
    : CDrawObj(nLineColor), m_pSheet(pSheet), m_labelFont(labelFont), m_outerMargin(outerMargin),
      m_innerMargin(innerMargin), m_nLabelColor(nLabelColor), m_outerPen(outerPen), m_innerPen(innerPen),
      m_columnPen(columnPen), m_rowPen(rowPen), m_nColumns(nColumns), m_nRows(nRows),
      m_bOuterShown(bOuterShown), m_bInnerShown(bInnerShown), m_bColumnLetters(bColumnLetters),
      m_bColumnsAscending(bColumnsAscending), m_bColumnLines(bColumnLines), m_bRowLetters(bRowLetters),
      m_bRowsAscending(bRowsAscending), m_bRowLines(bRowLines) {
    // This must stay in the body: it reads the sheet and the outer margin, which the initializer
    // list has set by then.
    FitToPage();
}

CZoneFrame* CZoneFrame::CreateDefault(CZoneFrameSheet* pSheet, const LOGFONT& labelFont, int nColor,
                                      CZonePen pen) {
    // The sheet is used at once and must not be null here, unlike in PageSize. The caller receives
    // a newly allocated frame.
    const CSize page = pSheet->GetPageSize();
    // The division rounds down: a page of 1100 by 850 gets 5 columns and 4 rows. A side below 200
    // units gets no zones, a count that the drawing and lookup methods have to cope with.
    return new CZoneFrame(pSheet, labelFont, nColor, nColor, CPoint(0, 0), FALSE, CPoint(50, 50), TRUE, pen,
                          pen, pen, TRUE, TRUE, pen, page.cx / 200, TRUE, TRUE, page.cy / 200, FALSE, FALSE);
}

// A default-constructed frame has no sheet yet; an empty page size lets the geometry methods run
// on it all the same.
CSize CZoneFrame::PageSize() const {
    return m_pSheet != nullptr ? m_pSheet->GetPageSize() : CSize(0, 0);
}

void CZoneFrame::FitToPage() {
    GetFrameRect(m_outerMargin, m_rect);
}

void CZoneFrame::GetFrameRect(CPoint margin, CRect& rect) const {
    const CSize page = PageSize();
    // A margin applies to both opposite sides: on a page of 1100 by 850, a margin of (50, 50)
    // gives (50, 50, 1050, 800). Margins above half the page turn the rectangle inside out, and
    // nothing here limits them.
    rect.SetRect(margin.x, margin.y, page.cx - margin.x, page.cy - margin.y);
}

CRect CZoneFrame::GetOuterRect() const {
    CRect r;
    GetFrameRect(m_outerMargin, r);
    return r;
}

CRect CZoneFrame::GetInnerRect() const {
    CRect r;
    GetFrameRect(m_innerMargin, r);
    return r;
}

CString CZoneFrame::GetColumnLabel(int nColumn) const {
    return FormatZoneLabel(nColumn, m_nColumns, m_bColumnLetters, m_bColumnsAscending);
}

CString CZoneFrame::GetRowLabel(int nRow) const {
    return FormatZoneLabel(nRow, m_nRows, m_bRowLetters, m_bRowsAscending);
}

// Multiplying before dividing keeps the rounding from adding up, and the last edge falls exactly
// on the right side: a width of 1000 in 3 columns has edges at 0, 333, 666 and 1000 from the left.
// The count must not be 0; callers loop up to it or check it first. RowEdge works alike.
int CZoneFrame::ColumnEdge(const CRect& r, int i) const {
    return r.left + i * r.Width() / m_nColumns;
}

int CZoneFrame::RowEdge(const CRect& r, int i) const {
    return r.top + i * r.Height() / m_nRows;
}

int CZoneFrame::GetZoneCentre(const CString& column, const CString& row, CPoint& point) const {
    const int nColumn = ParseZoneLabel(column, m_nColumns, m_bColumnLetters, m_bColumnsAscending);
    const int nRow = ParseZoneLabel(row, m_nRows, m_bRowLetters, m_bRowsAscending);
    // Both labels are checked before the point is written. A valid index also proves that its
    // count is above 0, so the divisions below cannot be by zero.
    if (nColumn < 0 || nRow < 0)
        return 0;
    const CSize page = PageSize();
    // The centre lies an odd number of half zones from the margin: with a page width of 1100, a
    // margin of 50 and 5 columns, column 1 has its centre at 50 + 1000 * 3 / 10 = 350.
    point.x = m_innerMargin.x + (page.cx - 2 * m_innerMargin.x) * (2 * nColumn + 1) / (2 * m_nColumns);
    point.y = m_innerMargin.y + (page.cy - 2 * m_innerMargin.y) * (2 * nRow + 1) / (2 * m_nRows);
    return 1;
}

int CZoneFrame::FindZone(CPoint point, CString& column, CString& row) const {
    const CRect r2 = GetInnerRect();
    if (!RectContains(r2, point) || m_nColumns <= 0 || m_nRows <= 0)
        return 0;
    // The last zone is the fallback when no edge lies beyond the point. The comparison is strict,
    // so a point exactly on a division belongs to the zone to its right, or below it for rows.
    int nColumn = m_nColumns - 1;
    for (int i = 0; i < m_nColumns; ++i)
        if (ColumnEdge(r2, i + 1) > point.x) {
            nColumn = i;
            break;
        }
    int nRow = m_nRows - 1;
    for (int i = 0; i < m_nRows; ++i)
        if (RowEdge(r2, i + 1) > point.y) {
            nRow = i;
            break;
        }
    column = GetColumnLabel(nColumn);
    row = GetRowLabel(nRow);
    return 1;
}

// ---- Drawing ----------------------------------------------------------------------------

int CZoneFrame::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    // A frame that is switched off for this device still answers 1, as a drawn one does.
    if (m_pSheet == nullptr || !m_pSheet->IsZoneFrameShown(pDC->IsPrinting()))
        return 1;
    CRect r1 = GetOuterRect();
    CRect r2 = GetInnerRect();
    // Scaling comes before the divisions are worked out, so the division lines are spaced within
    // the same rounded rectangles that are drawn.
    ScaleRectPercent(r1, nZoom);
    ScaleRectPercent(r2, nZoom);
    const int nColor = DrawColorIndex(pDC, *this);
    // Rectangle fills its inside with the selected brush; the null brush leaves only the outline,
    // so what is already drawn on the sheet stays visible.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    auto pen = [&](const CZonePen& p) {
        return GetDrawPen(pDC, pCache, nZoom, nColor, p.nWidth, p.nStyle, FALSE);
    };
    if (m_bInnerShown) {
        CSelectScope s(pDC, pen(m_innerPen));
        pDC->Rectangle(&r2);
    }
    if (m_bOuterShown) {
        CSelectScope s(pDC, pen(m_outerPen));
        pDC->Rectangle(&r1);
    }
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush);
    // A division lies between two zones, so a single column has none. Each line crosses only the
    // band, from the outer to the inner rectangle at the top and again at the bottom, and never
    // runs through the sheet's interior.
    if (m_bColumnLines && m_nColumns >= 2) {
        CSelectScope s(pDC, pen(m_columnPen));
        for (int i = 1; i < m_nColumns; ++i) {
            const int x = ColumnEdge(r2, i);
            pDC->MoveTo(x, r1.top);
            pDC->LineTo(x, r2.top);
            pDC->MoveTo(x, r1.bottom);
            pDC->LineTo(x, r2.bottom);
        }
    }
    if (m_bRowLines && m_nRows >= 2) {
        CSelectScope s(pDC, pen(m_rowPen));
        for (int i = 1; i < m_nRows; ++i) {
            const int y = RowEdge(r2, i);
            pDC->MoveTo(r1.left, y);
            pDC->LineTo(r2.left, y);
            pDC->MoveTo(r1.right, y);
            pDC->LineTo(r2.right, y);
        }
    }
    // In white mode the labels are left out while the lines are still drawn. A selected frame
    // draws its labels in the selection colour instead of their own.
    if (!pCache->GetWhiteMode())
        DrawLabels(pDC, pCache, nZoom, r1, r2, DrawsSelected(pDC, *this) ? kColorSelection : m_nLabelColor);
    return 1;
}

void CZoneFrame::DrawLabels(CDC* pDC, CGdiCache* pCache, int nZoom, const CRect& r1, const CRect& r2,
                            int nColor) {
    LOGFONT font = m_labelFont;
    font.lfHeight = ScalePercent(font.lfHeight, nZoom);
    font.lfWidth = ScalePercent(font.lfWidth, nZoom);
    // A height scaled away to 0 would ask for the default size: the labels are below one unit.
    if (font.lfHeight == 0 && m_labelFont.lfHeight != 0)
        return;
    CSelectScope selectFont(pDC, pCache->GetFont(&font));
    // The size of one M stands for the size of every label. It selects among three levels of
    // detail: nothing at a height of 1 or less, empty boxes from 2 to 5, and text above that.
    const CSize sample = pDC->GetTextExtent("M", 1);
    if (sample.cy <= 1)
        return;
    const BOOL bBoxes = sample.cy <= 5;
    CGdiObject* pOldBrush = nullptr;
    CPen* pBoxPen = nullptr;
    COLORREF oldColor = 0;
    int nOldBkMode = 0;
    if (bBoxes) {
        pBoxPen = pCache->GetPen(nColor, 0, 0, pDC->IsPrinting());
        pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    } else {
        oldColor = pDC->SetTextColor(pCache->GetColor(nColor));
        nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    }
    // In text mode pBoxPen is still null here; a pen is fetched only for the boxes.
    CSelectScope selectPen(pDC, pBoxPen);
    // The cell is centred on the point and is only as large as the sample. DT_NOCLIP lets a wider
    // label such as AA run past it evenly on both sides instead of being cut.
    auto place = [&](int x, int y, const CString& label) {
        CRect r(x, y, x, y);
        r.InflateRect(sample.cx / 2, sample.cy / 2);
        if (bBoxes)
            pDC->Rectangle(&r);
        else
            pDC->DrawText(label, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    };
    if (m_nColumns > 0)
        for (int i = 0; i < m_nColumns; ++i) {
            const int x = r2.left + (2 * i + 1) * r2.Width() / (2 * m_nColumns);
            const CString label = GetColumnLabel(i);
            // Each label is placed twice, halfway between the outer and inner edges at either end
            // of the band. If the two margins are equal, the labels fall on the line itself.
            place(x, (r1.top + r2.top) / 2, label);
            place(x, (r1.bottom + r2.bottom) / 2, label);
        }
    if (m_nRows > 0)
        for (int i = 0; i < m_nRows; ++i) {
            const int y = r2.top + (2 * i + 1) * r2.Height() / (2 * m_nRows);
            const CString label = GetRowLabel(i);
            place((r1.left + r2.left) / 2, y, label);
            place((r1.right + r2.right) / 2, y, label);
        }
    // Only the branch taken above changed the device context, so only its own settings are put
    // back; oldColor and nOldBkMode hold no saved values in box mode.
    if (bBoxes) {
        if (pOldBrush != nullptr)
            pDC->SelectObject(pOldBrush);
    } else {
        pDC->SetTextColor(oldColor);
        pDC->SetBkMode(nOldBkMode);
    }
}

int CZoneFrame::DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) {
    if (m_nSelect == 0)
        return 1;
    CRect r1 = GetOuterRect();
    CRect r2 = GetInnerRect();
    ScaleRectPercent(r1, nZoom);
    ScaleRectPercent(r2, nZoom);
    // Squares at the zoomed points: the rectangle's corners when it is drawn, else the ends of
    // the division lines on it.
    auto handles = [&](const CRect& r, BOOL bShown) {
        if (bShown) {
            // The rectangles are zoomed already, so the helpers get 100 percent; passing nZoom
            // would scale the positions twice.
            DrawCornerHandles(pDC, pCache, 100, r, TRUE);
            return;
        }
        for (int i = 1; i < m_nColumns; ++i) {
            const int x = ColumnEdge(r2, i);
            DrawHandlePair(pDC, pCache, 100, CPoint(x, r.bottom), CPoint(x, r.top), TRUE);
        }
        for (int i = 1; i < m_nRows; ++i) {
            const int y = RowEdge(r2, i);
            DrawHandlePair(pDC, pCache, 100, CPoint(r.right, y), CPoint(r.left, y), TRUE);
        }
    };
    handles(r1, m_bOuterShown);
    handles(r2, m_bInnerShown);
    return 1;
}

// ---- Handles ----------------------------------------------------------------------------

int CZoneFrame::HitRectHandles(const CRect& rect, BOOL bShown, CPoint point) const {
    // A drawn rectangle is gripped at its corners only, a hidden one at the ends of its division
    // lines. The answer is the first match in the order of the tests, which matters when handles
    // lie closer together than their reach.
    if (bShown) {
        const struct {
            // The right and bottom edges of a rectangle are exclusive, so the last unit inside it
            // is one less.
            CPoint corner;
            int nCode;
        } corners[] = {{{rect.left, rect.top}, kHandleTopLeft},
                       {{rect.right - 1, rect.top}, kHandleTopRight},
                       {{rect.right - 1, rect.bottom - 1}, kHandleBottomRight},
                       {{rect.left, rect.bottom - 1}, kHandleBottomLeft}};
        for (const auto& c : corners)
            if (NearPoint(c.corner, point))
                return c.nCode;
        return 0;
    }
    // The rectangle passed in may be the outer one, but the division positions still come from the
    // inner one, as in Draw.
    const CRect r2 = GetInnerRect();
    if (m_bColumnLines)
        for (int i = 1; i < m_nColumns; ++i) {
            const int x = ColumnEdge(r2, i);
            if (NearPoint(CPoint(x, rect.top), point))
                return kEdgeTop;
            if (NearPoint(CPoint(x, rect.bottom - 1), point))
                return kEdgeBottom;
        }
    if (m_bRowLines)
        for (int i = 1; i < m_nRows; ++i) {
            const int y = RowEdge(r2, i);
            if (NearPoint(CPoint(rect.left, y), point))
                return kEdgeLeft;
            if (NearPoint(CPoint(rect.right - 1, y), point))
                return kEdgeRight;
        }
    return 0;
}

int CZoneFrame::HitTestHandle(CPoint& point, int) {
    const CRect r1 = GetOuterRect();
    const CRect r2 = GetInnerRect();
    // The tests run from the outside in, each zone widened or narrowed by the handle reach so that
    // a handle can be gripped from either side of its line. For margins of 0 and 50 on a page of
    // 1100 by 850, (20, 300) lies in the band and is a figure hit, while (50, 50) is the inner
    // top-left corner.
    if (!RectContains(Grown(r1, kHandleReach), point))
        return kHitNone;
    if (RectContains(Grown(r2, -kHandleReach), point))
        return kHitInside;
    // Only points near the outer edge are tested against the outer handles. They come before the
    // inner ones, so where the two rectangles nearly coincide the outer handle wins.
    if (!RectContains(Grown(r1, -kHandleReach), point)) {
        const int nCode = HitRectHandles(r1, m_bOuterShown, point);
        if (nCode != 0)
            return -nCode;
    }
    if (!RectContains(Grown(r2, kHandleReach), point))
        return kHitFigure;
    const int nCode = HitRectHandles(r2, m_bInnerShown, point);
    return nCode != 0 ? nCode : kHitFigure;
}

int CZoneFrame::GetHandlePoint(int nHandle, CPoint& point) const {
    const CHandleSpot* pSpot = FindHandleSpot(nHandle);
    if (pSpot == nullptr)
        return 0;
    // The sign is read from the original code, because FindHandleSpot ignores it.
    const CRect r = nHandle < 0 ? GetOuterRect() : GetInnerRect();
    point = CPoint(pSpot->pX != nullptr ? r.*pSpot->pX : 0, pSpot->pY != nullptr ? r.*pSpot->pY : 0);
    return 1;
}

BOOL CZoneFrame::GetHandlePoint(int nHandle, CPoint* pPoint) const {
    return GetHandlePoint(nHandle, *pPoint);
}

int CZoneFrame::MoveHandle(int nHandle, CPoint delta) {
    const int nCode = std::abs(nHandle);
    int dx = 0;
    // A margin grows towards the middle of the page, so the left and top handles add the movement
    // and the right and bottom ones subtract it. Dragging a right handle by -10 adds 10 to
    // margin.x, which moves the left side in by 10 too.
    if (nCode == kHandleTopLeft || nCode == kHandleBottomLeft || nCode == kEdgeLeft)
        dx = delta.x;
    else if (nCode == kHandleTopRight || nCode == kHandleBottomRight || nCode == kEdgeRight)
        dx = -delta.x;
    int dy = 0;
    if (nCode == kHandleTopLeft || nCode == kHandleTopRight || nCode == kEdgeTop)
        dy = delta.y;
    else if (nCode == kHandleBottomLeft || nCode == kHandleBottomRight || nCode == kEdgeBottom)
        dy = -delta.y;
    CPoint& margin = nHandle > 0 ? m_innerMargin : m_outerMargin;
    margin.Offset(dx, dy);
    // m_rect follows the outer margin and would go stale after an outer handle is dragged; for an
    // inner handle the call gives the same rectangle again.
    FitToPage();
    return 1;
}

int CZoneFrame::SetRectFromHandle(int nHandle, CPoint delta, const CPoint*, int, BOOL,
                                  const CLinkedObjList*) {
    // Only the handle and the first delta count; the second delta, the mode, the write-back flag
    // and the handle list have no effect on a frame.
    return MoveHandle(nHandle, delta);
}

BOOL CZoneFrame::IsHandleValid(int nHandle) const {
    return FindHandleSpot(nHandle) != nullptr;
}

int CZoneFrame::DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                                   const CPoint* pSecondDelta, int nMode) {
    // The margins and counts are saved around the base class's feedback, so whatever it does to
    // them while drawing, the frame comes out as it went in. FitToPage has to follow the restored
    // outer margin, since it derives m_rect from it.
    const CPoint outer = m_outerMargin;
    const CPoint inner = m_innerMargin;
    const int nColumns = m_nColumns;
    const int nRows = m_nRows;
    CDrawObj::DrawResizeFeedback(pDC, pCache, nZoom, nHandle, delta, pSecondDelta, nMode);
    m_outerMargin = outer;
    FitToPage();
    m_innerMargin = inner;
    m_nColumns = nColumns;
    m_nRows = nRows;
    return 1;
}

// ---- Dialog and the rest ----------------------------------------------------------------

void CZoneFrame::FillDialogData(CGdiCache* pCache, CZoneFrameDlgData& d) const {
    d.labelFont = m_labelFont;
    d.labelColor = pCache->GetColor(m_nLabelColor);
    d.lineColor = pCache->GetColor(m_nColor);
    d.outerMargin = m_outerMargin;
    d.bOuterShown = m_bOuterShown;
    d.innerMargin = m_innerMargin;
    d.bInnerShown = m_bInnerShown;
    // The frame stores width classes but the dialog works with device widths; TakeDialogData maps
    // them back through WidthClassOf.
    auto device = [&](const CZonePen& p) { return CZonePen{pCache->GetPenWidth(p.nWidth), p.nStyle}; };
    d.outerPen = device(m_outerPen);
    d.innerPen = device(m_innerPen);
    d.columnPen = device(m_columnPen);
    d.rowPen = device(m_rowPen);
    d.bColumnLines = m_bColumnLines;
    d.bRowLines = m_bRowLines;
    d.nColumns = m_nColumns;
    d.nRows = m_nRows;
    // The flags are inverted into choice numbers: TRUE becomes 0 and FALSE becomes 1.
    // TakeDialogData reads 0 as TRUE and any other number as FALSE.
    d.nColumnLetters = m_bColumnLetters ? 0 : 1;
    d.nColumnsAscending = m_bColumnsAscending ? 0 : 1;
    d.nRowLetters = m_bRowLetters ? 0 : 1;
    d.nRowsAscending = m_bRowsAscending ? 0 : 1;
}

void CZoneFrame::TakeDialogData(CGdiCache* pCache, const CZoneFrameDlgData& d) {
    m_labelFont = d.labelFont;
    // A colour for which the cache answers a negative index leaves the old index in place, so the
    // frame never stores a negative result of the lookup.
    auto index = [&](COLORREF color, int nOld) {
        const int n = pCache->FindColorIndex(color);
        return n >= 0 ? n : nOld;
    };
    m_nLabelColor = index(d.labelColor, m_nLabelColor);
    m_nColor = index(d.lineColor, m_nColor);
    m_outerMargin = d.outerMargin;
    FitToPage();
    m_bOuterShown = d.bOuterShown;
    m_innerMargin = d.innerMargin;
    m_bInnerShown = d.bInnerShown;
    auto widthClass = [&](const CZonePen& p) { return CZonePen{WidthClassOf(pCache, p.nWidth), p.nStyle}; };
    m_outerPen = widthClass(d.outerPen);
    m_innerPen = widthClass(d.innerPen);
    m_columnPen = widthClass(d.columnPen);
    m_rowPen = widthClass(d.rowPen);
    m_bColumnLines = d.bColumnLines;
    m_bRowLines = d.bRowLines;
    // The counts are taken over as they come; a count of 0 or less simply leaves that axis without
    // lines and labels.
    m_nColumns = d.nColumns;
    m_nRows = d.nRows;
    m_bColumnLetters = d.nColumnLetters == 0;
    m_bColumnsAscending = d.nColumnsAscending == 0;
    m_bRowLetters = d.nRowLetters == 0;
    m_bRowsAscending = d.nRowsAscending == 0;
}

BOOL CZoneFrame::EditProperties(int, int, CDrawObjDocument*) {
    // The cache is needed in both directions, for colours and for pen widths, so without it the
    // dialog is not opened.
    CGdiCache* pCache = GetAppGdiCache();
    if (g_pfnZoneFrameDialog == nullptr || pCache == nullptr)
        return FALSE;
    // The dialog works on a copy, and the frame changes only after it answers TRUE; a cancelled
    // edit leaves no trace.
    CZoneFrameDlgData data;
    FillDialogData(pCache, data);
    if (!g_pfnZoneFrameDialog(data))
        return FALSE;
    TakeDialogData(pCache, data);
    return TRUE;
}

BOOL CZoneFrame::WantsSelectionNotice(int, CDrawObjDocument*) {
    return TRUE;
}

BOOL CZoneFrame::CanDuplicate() const {
    return FALSE;
}

void CZoneFrame::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
}

void CZoneFrame::CopyFrom(const CDrawObj* pSource) {
    CDrawObj::CopyFrom(pSource);
    // The source may be another kind of object; then only the base class's part is copied and the
    // frame's own fields keep their values.
    const auto* pFrame = dynamic_cast<const CZoneFrame*>(pSource);
    if (pFrame == nullptr)
        return;
    // The copy refers to the same sheet as the source. The frame does not own the sheet, whose
    // protected destructor rules out deleting it through this pointer.
    m_pSheet = pFrame->m_pSheet;
    m_labelFont = pFrame->m_labelFont;
    m_outerMargin = pFrame->m_outerMargin;
    m_innerMargin = pFrame->m_innerMargin;
    m_nLabelColor = pFrame->m_nLabelColor;
    m_outerPen = pFrame->m_outerPen;
    m_innerPen = pFrame->m_innerPen;
    m_columnPen = pFrame->m_columnPen;
    m_rowPen = pFrame->m_rowPen;
    m_nColumns = pFrame->m_nColumns;
    m_nRows = pFrame->m_nRows;
    m_bOuterShown = pFrame->m_bOuterShown;
    m_bInnerShown = pFrame->m_bInnerShown;
    m_bColumnLetters = pFrame->m_bColumnLetters;
    m_bColumnsAscending = pFrame->m_bColumnsAscending;
    m_bColumnLines = pFrame->m_bColumnLines;
    m_bRowLetters = pFrame->m_bRowLetters;
    m_bRowsAscending = pFrame->m_bRowsAscending;
    m_bRowLines = pFrame->m_bRowLines;
}

int CZoneFrame::GetType() const {
    return kTypeZoneFrame;
}
