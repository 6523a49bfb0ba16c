/*
 * Implements straight lines and circular arcs, each stored as two end points plus a cached
 * bounding rectangle; an arc also keeps the square around its circle. Operations that change the
 * points must bring the rectangle along, by applying the same transformation to it or by calling
 * RecalcRect. Dragging a handle goes through SetRectFromHandle, and the feedback methods run that
 * same code on the live object, draw in XOR mode and then put the saved geometry back. An arc runs
 * counter-clockwise from its start to its end, which its bounds, hit test and mirroring all depend
 * on.
 */
#include "graphics/objects/line.h"

#include "graphics/cache/gdi_cache.h"
#include "platform/afx/archive/archive.h"

#include <cmath>
#include <cstdlib>

namespace {

// One pixel further in the line's direction, so that GDI draws the end pixel too.
int PastEnd(int nStart, int nEnd) {
    // 10 to 20 gives 21 and 20 to 10 gives 9. Equal coordinates stay equal, so horizontal and
    // vertical lines remain straight.
    return nEnd > nStart ? nEnd + 1 : nEnd < nStart ? nEnd - 1 : nEnd;
}

// The reach is a square around the target, not a circle, and a difference of exactly t still
// counts.
BOOL NearPoint(CPoint point, CPoint target, int t) {
    return std::abs(point.x - target.x) <= t && std::abs(point.y - target.y) <= t;
}

// Strictly inside the open interval of a and b, in either order.
BOOL Between(int value, int a, int b) {
    return (a < value && value < b) || (b < value && value < a);
}

// Works in double, so that neither the differences nor their squares overflow an int. The result
// is cut, not rounded: (0,0) to (2,2) is 2.83 and gives 2.
int Distance(CPoint a, CPoint b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

} // namespace

// ---- CDrawLine --------------------------------------------------------------------------

CDrawLine::CDrawLine() = default;

CDrawLine::CDrawLine(CPoint start, CPoint end, int nColor, int nWidth, int nPenStyle)
    : CDrawObj(nColor), m_ptStart(start), m_ptEnd(end), m_nWidth(nWidth), m_nPenStyle(nPenStyle) {
    RecalcRect();
}

// The bounds cover the bare end points and not the pen width, so a level or upright line can have
// no height or no width; HitTest makes up for that.
void CDrawLine::RecalcRect() {
    m_rect.SetRect(m_ptStart, m_ptEnd);
    NormalizeBounds(m_rect);
}

// The same calls serve storing and loading, so their order is the archive format and must not
// change.
void CDrawLine::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    ArchivePoint(ar, m_ptStart);
    ArchivePoint(ar, m_ptEnd);
    ArchiveWord(ar, m_nWidth);
    ArchiveWord(ar, m_nPenStyle);
}

int CDrawLine::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    const int nColor = DrawColorIndex(pDC, *this);
    CSelectScope pen(pDC, GetDrawPen(pDC, pCache, nZoom, nColor, m_nWidth, m_nPenStyle, m_nWidth != 0));
    CBkModeScope bk(pDC, TRANSPARENT);
    const CPoint start(ScalePercent(m_ptStart.x, nZoom), ScalePercent(m_ptStart.y, nZoom));
    CPoint end(ScalePercent(m_ptEnd.x, nZoom), ScalePercent(m_ptEnd.y, nZoom));
    // The extra pixel is added after scaling, so it remains a single pixel at any zoom: scaled
    // ends at x = 20 and x = 100 make LineTo go to 101.
    if (!IsPlotter(pDC))
        end.SetPoint(PastEnd(start.x, end.x), PastEnd(start.y, end.y));
    pDC->MoveTo(start);
    pDC->LineTo(end);
    return 1;
}

int CDrawLine::DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) {
    DrawHandlePair(pDC, pCache, nZoom, m_ptStart, m_ptEnd, TRUE);
    return 1;
}

BOOL CDrawLine::IsHandleValid(int nHandle) const {
    return nHandle == kHandleStart || nHandle == kHandleEnd;
}

// The drag is applied to the object itself, drawn and undone. SetRectFromHandle changes the ends
// and the bounds, so all three values are saved first and restored afterwards.
int CDrawLine::DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                                  const CPoint*, int nMode) {
    const CPoint start = m_ptStart, end = m_ptEnd;
    const CRect rect = m_rect;
    SetRectFromHandle(nHandle, delta, nullptr, nMode, FALSE);
    DrawXor(pDC, pCache, nZoom, nullptr);
    m_ptStart = start;
    m_ptEnd = end;
    m_rect = rect;
    return 1;
}

int CDrawLine::DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) {
    // The offset moves the two points only; the bounds stay.
    CRop2Scope rop(pDC, R2_XORPEN);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    {
        CWhiteModeScope white(pCache);
        // Draw reads the members, so the points are moved for the call and moved back after it.
        // Drawing again with the same offset erases the line, because of the XOR mode.
        if (pOffset != nullptr) {
            m_ptStart += *pOffset;
            m_ptEnd += *pOffset;
        }
        Draw(pDC, pCache, nZoom);
        if (pOffset != nullptr) {
            m_ptStart -= *pOffset;
            m_ptEnd -= *pOffset;
        }
    }
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush);
    return 1;
}

// A source of another class contributes only its base part, and the line's own fields keep their
// values.
void CDrawLine::CopyFrom(const CDrawObj* pSource) {
    CDrawObj::CopyFrom(pSource);
    if (const auto* pLine = dynamic_cast<const CDrawLine*>(pSource)) {
        m_ptStart = pLine->m_ptStart;
        m_ptEnd = pLine->m_ptEnd;
        m_nWidth = pLine->m_nWidth;
        m_nPenStyle = pLine->m_nPenStyle;
    }
}

// Only the two ends are moved here; the bounds stay as the base clone leaves them. The unchecked
// cast relies on the base creating an object of the same class.
CDrawObj* CDrawLine::CloneOffset(CPoint offset, int nReserved) {
    auto* pClone = static_cast<CDrawLine*>(CDrawObj::CloneOffset(offset, nReserved));
    if (pClone != nullptr) {
        pClone->m_ptStart += offset;
        pClone->m_ptEnd += offset;
    }
    return pClone;
}

// Tests the bounding box, not the segment, so a point well off a slanted line can still hit.
// Bounds thinner than 2 are widened by 1 on both sides: a level line at y = 10 is tested from 9 to
// 11.
BOOL CDrawLine::HitTest(CPoint point) {
    CRect rect = m_rect;
    if (rect.Width() < 2)
        rect.InflateRect(1, 0);
    if (rect.Height() < 2)
        rect.InflateRect(0, 1);
    return RectContains(rect, point);
}

// Both ends inside are enough for the whole line to be inside, because a rectangle is convex.
BOOL CDrawLine::IntersectsRect(const CRect& rect, BOOL bWholly) {
    if (bWholly)
        return RectContains(rect, m_ptStart) && RectContains(rect, m_ptEnd);
    return SegmentIntersectsRect(m_ptStart, m_ptEnd, rect);
}

// The ends are tested before the body, since a point near an end is usually near the segment too.
// On a line so short that both ends are in reach, the start wins.
int CDrawLine::HitTestHandle(CPoint& point, int nZoom) {
    const int t = Tolerance(nZoom);
    if (NearPoint(point, m_ptStart, t))
        return kHandleStart;
    if (NearPoint(point, m_ptEnd, t))
        return kHandleEnd;
    return PointNearSegment(m_ptStart, m_ptEnd, point) ? kHitFigure : kHitNone;
}

// Answers the end opposite the handle, the one that stays put while the handle is dragged. An
// invalid handle leaves *pPoint untouched.
BOOL CDrawLine::GetAnchorPoint(int nHandle, CPoint* pPoint) const {
    if (!IsHandleValid(nHandle))
        return FALSE;
    *pPoint = nHandle == kHandleStart ? m_ptEnd : m_ptStart;
    return TRUE;
}

BOOL CDrawLine::GetHandlePoint(int nHandle, CPoint* pPoint) const {
    if (!IsHandleValid(nHandle))
        return FALSE;
    *pPoint = nHandle == kHandleStart ? m_ptStart : m_ptEnd;
    return TRUE;
}

int CDrawLine::MoveBy(CPoint offset, BOOL) {
    m_ptStart += offset;
    m_ptEnd += offset;
    if (!IsRectZero(m_rect))
        m_rect.OffsetRect(offset);
    return 1;
}

int CDrawLine::Scale(int nXPercent, int nYPercent, CPoint center) {
    ScalePointAbout(m_ptStart, nXPercent, nYPercent, center);
    ScalePointAbout(m_ptEnd, nXPercent, nYPercent, center);
    if (!IsRectZero(m_rect))
        ScaleRectAbout(m_rect, nXPercent, nYPercent, center);
    return 1;
}

// Only the named end moves; the second delta is ignored. An unknown handle moves neither end, but
// the bounds are still rebuilt.
int CDrawLine::SetRectFromHandle(int nHandle, CPoint delta, const CPoint*, int, BOOL, const CLinkedObjList*) {
    if (nHandle == kHandleStart)
        m_ptStart += delta;
    else if (nHandle == kHandleEnd)
        m_ptEnd += delta;
    RecalcRect();
    return 1;
}

int CDrawLine::Rotate(int nAngle, CPoint center, BOOL bNormalize, int, BOOL) {
    RotatePoint(m_ptStart, nAngle, center);
    RotatePoint(m_ptEnd, nAngle, center);
    RotateRect(m_rect, nAngle, center, bNormalize);
    return 1;
}

int CDrawLine::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int, BOOL) {
    MirrorPoint(m_ptStart, bHorizontal, bVertical, center);
    MirrorPoint(m_ptEnd, bHorizontal, bVertical, center);
    MirrorRect(m_rect, bHorizontal, bVertical, center, bNormalize);
    return 1;
}

int CDrawLine::GetType() const {
    return kTypeLine;
}

// Tells whether the other line runs back along this one; it is meant for a line that starts where
// this one ends, as the rows or columns of the two are not compared. For this line from (0,0) to
// (10,0) and another starting at (10,0), an end at x = 4 lies inside this line and gives TRUE. An
// end at x = -5 passes this line's start and gives TRUE as well, while one at x = 15 continues
// onward and gives FALSE. Slanted lines count only when they are exact reversals.
BOOL CDrawLine::FoldsBackOver(const CDrawLine* pOther) const {
    const CPoint o1 = pOther->m_ptStart, o2 = pOther->m_ptEnd;
    if (o1 == o2 || (o1 == m_ptEnd && o2 == m_ptStart))
        return TRUE;
    if (m_ptStart.y == m_ptEnd.y && o1.y == o2.y)
        return Between(o2.x, m_ptStart.x, m_ptEnd.x) || Between(m_ptStart.x, o1.x, o2.x);
    if (m_ptStart.x == m_ptEnd.x && o1.x == o2.x)
        return Between(o2.y, m_ptStart.y, m_ptEnd.y) || Between(m_ptStart.y, o1.y, o2.y);
    return FALSE;
}

// A line of zero length counts as parallel too.
BOOL CDrawLine::IsAxisParallel() const {
    return m_ptEnd.x == m_ptStart.x || m_ptEnd.y == m_ptStart.y;
}

// Widened to 64 bits so that the difference of two distant coordinates cannot overflow. A tie
// counts as steep, so a 45-degree line and a line of zero length are steep and never flat.
BOOL CDrawLine::IsSteep() const {
    return std::abs(int64_t{m_ptEnd.y} - m_ptStart.y) >= std::abs(int64_t{m_ptEnd.x} - m_ptStart.x);
}

BOOL CDrawLine::IsFlat() const {
    return !IsSteep();
}

// ---- CDrawArc ---------------------------------------------------------------------------

CDrawArc::CDrawArc() : m_rectCircle(0, 0, 0, 0) {}

// The ends are taken as given and are not moved onto the circle.
CDrawArc::CDrawArc(const CRect& circle, CPoint start, CPoint end, int nColor, int nWidth, int nPenStyle)
    : CDrawObj(nColor), m_rectCircle(circle), m_ptStart(start), m_ptEnd(end), m_nWidth(nWidth),
      m_nPenStyle(nPenStyle) {
    RecalcRect();
}

// The square reaches the radius to each side, so GetCenter gets the exact centre back from it.
CDrawArc::CDrawArc(CPoint center, int nRadius, CPoint start, CPoint end, int nColor, int nWidth,
                   int nPenStyle)
    : CDrawArc(CRect(center.x - nRadius, center.y - nRadius, center.x + nRadius, center.y + nRadius), start,
               end, nColor, nWidth, nPenStyle) {}

// Integer division drops a half: edges at 0 and 5 give 2.
void CDrawArc::GetCenter(CPoint* pCenter) const {
    *pCenter =
        CPoint((m_rectCircle.left + m_rectCircle.right) / 2, (m_rectCircle.top + m_rectCircle.bottom) / 2);
}

// The ends alone do not bound an arc, since it can bulge beyond both. The rectangle therefore also
// takes in each of the circle's rightmost, top, leftmost and bottom points that the arc passes.
void CDrawArc::RecalcRect() {
    m_rect.SetRect(m_ptStart, m_ptEnd);
    NormalizeBounds(m_rect);
    CPoint c;
    GetCenter(&c);
    const int r = Radius();
    const int a = AngleOf(c, m_ptStart);
    int e = AngleOf(c, m_ptEnd);
    // An arc that crosses 0 degrees has its end lifted by a full turn, so that the end never comes
    // before the start.
    if (e < a)
        e += 360;
    // Adding 89 rounds the start up to the next multiple of 90. An arc from 45 to 200 degrees
    // gives i = 1 and 2, the top and the left point. One from 300 to 30 has its end at 390 and
    // gives only i = 4, which wraps to 0, the right point. The top has dy = -1 because y grows
    // downwards.
    for (int i = (a + 89) / 90; i <= e / 90; ++i) {
        static constexpr int kDx[4] = {1, 0, -1, 0};
        static constexpr int kDy[4] = {0, -1, 0, 1};
        ExtendRect(m_rect, CPoint(c.x + kDx[i % 4] * r, c.y + kDy[i % 4] * r));
    }
}

void CDrawArc::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    ArchiveRect(ar, m_rectCircle);
    ArchivePoint(ar, m_ptStart);
    ArchivePoint(ar, m_ptEnd);
    ArchiveWord(ar, m_nWidth);
    ArchiveWord(ar, m_nPenStyle);
}

int CDrawArc::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    const int nColor = DrawColorIndex(pDC, *this);
    CSelectScope pen(pDC, GetDrawPen(pDC, pCache, nZoom, nColor, m_nWidth, m_nPenStyle, FALSE));
    CBkModeScope bk(pDC, TRANSPARENT);
    // GDI leaves out the right and bottom edges of the box given to Arc, hence the 1 added to each
    // in the call below.
    CRect circle = m_rectCircle;
    ScaleRectPercent(circle, nZoom);
    // The ends are compared only after scaling, because ends that differ in the drawing can fall
    // on the same pixel at a small zoom.
    CPoint start = m_ptStart, end = m_ptEnd;
    ScalePointPercent(start, nZoom);
    ScalePointPercent(end, nZoom);
    // Ends that meet would make GDI draw the whole circle.
    if (start != end)
        pDC->Arc(circle.left, circle.top, circle.right + 1, circle.bottom + 1, start.x, start.y, end.x,
                 end.y);
    return 1;
}

int CDrawArc::DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) {
    DrawHandlePair(pDC, pCache, nZoom, m_ptStart, m_ptEnd, TRUE);
    return 1;
}

BOOL CDrawArc::IsHandleValid(int nHandle) const {
    return nHandle == kHandleStart || nHandle == kHandleEnd;
}

int CDrawArc::DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                                 const CPoint* pSecondDelta, int nMode) {
    const CPoint start = m_ptStart, end = m_ptEnd;
    // The circle has to be saved as well, because SetRectFromHandle rebuilds it from the dragged
    // end.
    const CRect circle = m_rectCircle, rect = m_rect;
    SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, FALSE);
    DrawXor(pDC, pCache, nZoom, nullptr);
    m_ptStart = start;
    m_ptEnd = end;
    m_rectCircle = circle;
    m_rect = rect;
    return 1;
}

// Copying first and then calling MoveBy shifts the ends, the circle and the bounds together. The
// clone is a plain CDrawArc that the caller has to delete.
CDrawObj* CDrawArc::CloneOffset(CPoint offset, int) {
    auto* pClone = new CDrawArc;
    pClone->CopyFrom(this);
    pClone->MoveBy(offset, TRUE);
    return pClone;
}

int CDrawArc::MoveBy(CPoint offset, BOOL) {
    m_ptStart += offset;
    m_ptEnd += offset;
    m_rectCircle.OffsetRect(offset);
    if (!IsRectZero(m_rect))
        m_rect.OffsetRect(offset);
    return 1;
}

int CDrawArc::Scale(int nXPercent, int nYPercent, CPoint center) {
    ScalePointAbout(m_ptStart, nXPercent, nYPercent, center);
    ScalePointAbout(m_ptEnd, nXPercent, nYPercent, center);
    ScaleRectAbout(m_rectCircle, nXPercent, nYPercent, center);
    if (!IsRectZero(m_rect))
        ScaleRectAbout(m_rect, nXPercent, nYPercent, center);
    return 1;
}

int CDrawArc::Rotate(int nAngle, CPoint center, BOOL, int, BOOL bWriteBack) {
    RotatePoint(m_ptStart, nAngle, center);
    RotatePoint(m_ptEnd, nAngle, center);
    RotateRect(m_rectCircle, nAngle, center, bWriteBack);
    // The bounds are recomputed, not turned, because rotation changes which extreme points the arc
    // passes. An arc from 10 to 80 degrees passes none, but turned to 55 to 125 it includes the
    // top.
    RecalcRect();
    return 1;
}

// A quarter arc from the right point to the top, mirrored left to right, would start at the left
// and run the long way round to the top. With the ends swapped it runs from the top to the left,
// again a quarter. Both reflections together make a half turn, so the ends then stay as they are.
int CDrawArc::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL, int, BOOL bWriteBack) {
    MirrorPoint(m_ptStart, bHorizontal, bVertical, center);
    MirrorPoint(m_ptEnd, bHorizontal, bVertical, center);
    MirrorRect(m_rectCircle, bHorizontal, bVertical, center, bWriteBack);
    // One reflection reverses the sense of rotation; swapping the ends keeps it counter-clockwise.
    if ((bHorizontal != FALSE) != (bVertical != FALSE))
        std::swap(m_ptStart, m_ptEnd);
    RecalcRect();
    return 1;
}

// The dragged end sets the new radius around the unchanged centre, which must be read before the
// circle is overwritten. With the centre at (100,100) and the end dragged to (130,140), the radius
// is 50 and the circle becomes (50,50,150,150). The other end moves only if a second delta is
// given, and an invalid handle changes nothing.
int CDrawArc::SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int, BOOL,
                                const CLinkedObjList*) {
    if (!IsHandleValid(nHandle))
        return 1;
    CPoint& dragged = nHandle == kHandleStart ? m_ptStart : m_ptEnd;
    CPoint& other = nHandle == kHandleStart ? m_ptEnd : m_ptStart;
    dragged += delta;
    if (pSecondDelta != nullptr)
        other += *pSecondDelta;
    CPoint c;
    GetCenter(&c);
    const int r = Distance(dragged, c);
    m_rectCircle.SetRect(c.x - r, c.y - r, c.x + r, c.y + r);
    RecalcRect();
    return 1;
}

// Narrows down in steps: the two ends, the bounding box, a ring of t to either side of the circle,
// and last the angle.
int CDrawArc::HitTestHandle(CPoint& point, int nZoom) {
    const int t = Tolerance(nZoom);
    if (NearPoint(point, m_ptStart, t))
        return kHandleStart;
    if (NearPoint(point, m_ptEnd, t))
        return kHandleEnd;
    if (!HitTestRect(point, t))
        return kHitNone;
    CPoint c;
    GetCenter(&c);
    if (std::abs(Distance(point, c) - Radius()) > t)
        return kHitNone;
    // Angles below the start are lifted by a full turn so that they compare in arc order. For an
    // arc from 300 to 30 the end becomes 390; a point at 10 becomes 370 and hits, while one at 200
    // becomes 560 and misses.
    const int b = AngleOf(c, m_ptStart);
    int e = AngleOf(c, m_ptEnd);
    int v = AngleOf(c, point);
    if (v < b)
        v += 360;
    if (e < b)
        e += 360;
    return e < v ? kHitNone : kHitFigure;
}

BOOL CDrawArc::GetAnchorPoint(int nHandle, CPoint* pPoint) const {
    if (!IsHandleValid(nHandle))
        return FALSE;
    *pPoint = nHandle == kHandleStart ? m_ptEnd : m_ptStart;
    return TRUE;
}

BOOL CDrawArc::GetHandlePoint(int nHandle, CPoint* pPoint) const {
    if (!IsHandleValid(nHandle))
        return FALSE;
    *pPoint = nHandle == kHandleStart ? m_ptStart : m_ptEnd;
    return TRUE;
}

// The bounds are not recomputed here, so they are whatever the base copy leaves; CloneOffset then
// moves them along with the rest.
void CDrawArc::CopyFrom(const CDrawObj* pSource) {
    CDrawObj::CopyFrom(pSource);
    if (const auto* pArc = dynamic_cast<const CDrawArc*>(pSource)) {
        m_rectCircle = pArc->m_rectCircle;
        m_ptStart = pArc->m_ptStart;
        m_ptEnd = pArc->m_ptEnd;
        m_nWidth = pArc->m_nWidth;
        m_nPenStyle = pArc->m_nPenStyle;
    }
}

int CDrawArc::GetType() const {
    return kTypeArc;
}
