/*
 * Gives every drawing object a working default for cloning, hit testing, selection, moving,
 * transforming, XOR feedback and archiving, all based on one bounding rectangle, and holds the
 * free helpers for geometry, pens and archives. Derived classes override the virtual methods. The
 * base methods call each other through them, so DrawResizeFeedback runs SetRectFromHandle, then
 * DrawXor, which runs Draw, and picks up an override at each step. A rectangle of four zeros means
 * "no geometry yet": moving and scaling leave it alone and the union helpers skip it. Feedback
 * changes the object for a moment and then restores it, so each XOR call must be paired with an
 * identical one to erase.
 */
#include "graphics/objects/draw_obj.h"

#include "graphics/cache/gdi_cache.h"
#include "platform/afx/archive/archive.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

// One counter shared by all objects. The constructors increment before use, so the first id is 1.
// Ids are neither archived nor copied, so a loaded or cloned object has a fresh one.
int CDrawObj::s_nLastId = 0;

namespace {

constexpr DrawObjCommand kNoCommands[] = {{0, 0}};

// Radians to degrees, computed once.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Drops the fraction towards zero, so 1.7 gives 1 and -1.7 gives -1. The value must fit an int,
// because the conversion is undefined otherwise.
int Trunc(double value) {
    return static_cast<int>(value);
}

} // namespace

CDrawObj::CDrawObj() : m_rect(0, 0, 0, 0), m_nId(++s_nLastId) {}

CDrawObj::CDrawObj(int nColor) : m_rect(0, 0, 0, 0), m_nId(++s_nLastId), m_nColor(nColor) {}

CDrawObj::~CDrawObj() {
    m_nSelect = 0;
}

// One routine for both directions: four 32-bit coordinates, then the colour as a 16-bit word. The
// order is the stored format. Id, selection and visibility are not archived.
void CDrawObj::Serialize(CArchive& ar) {
    ArchiveRect(ar, m_rect);
    ArchiveWord(ar, m_nColor);
}

CDrawObj* CDrawObj::CloneOffset(CPoint offset, int) {
    // The runtime class creates an object of the actual derived type, so a class that adds fields
    // needs only its own CopyFrom to be cloned completely.
    CObject* pObject = GetRuntimeClass()->CreateObject();
    auto* pClone = dynamic_cast<CDrawObj*>(pObject);
    if (pClone == nullptr) {
        // The created object is not a CDrawObj, so it is released here and the caller gets null.
        delete pObject;
        return nullptr;
    }
    pClone->CopyFrom(this);
    // Shifts only the rectangle of the clone. A class that keeps further coordinates has to shift
    // them itself. The caller owns the returned object.
    pClone->m_rect.OffsetRect(offset);
    return pClone;
}

void CDrawObj::CopyFrom(const CDrawObj* pSource) {
    m_rect = pSource->m_rect;
    m_nSelect = pSource->m_nSelect;
    m_nColor = pSource->m_nColor;
    m_bVisible = pSource->m_bVisible;
}

void CDrawObj::Open(CObject*) {}

BOOL CDrawObj::CanOpen() const {
    return FALSE;
}

BOOL CDrawObj::EditProperties(int, int, CDrawObjDocument*) {
    return FALSE;
}

BOOL CDrawObj::WantsSelectionNotice(int, CDrawObjDocument*) {
    return FALSE;
}

BOOL CDrawObj::Accepts(int) const {
    return TRUE;
}

BOOL CDrawObj::IsGridAligned() const {
    return FALSE;
}

BOOL CDrawObj::HitTest(CPoint point) {
    // Tolerance 0 makes this the exact test: with left 0 and right 10, x = 9 hits and x = 10
    // misses.
    return HitTestRect(point, 0);
}

BOOL CDrawObj::HitTestRect(CPoint point, int nTolerance) const {
    CRect rect = m_rect;
    rect.InflateRect(nTolerance, nTolerance);
    return RectContains(rect, point);
}

int CDrawObj::Tolerance(int nZoom) {
    // Zoom 0 or below would divide by zero: the tolerance of 1 %.
    const int64_t nPercent = std::max(nZoom, 1);
    // The integer division comes first, so the tolerance moves in steps of 4: zoom 100 gives 1 * 4
    // = 4, zoom 50 gives 2 * 4 = 8, zoom 30 gives 3 * 4 = 12. Above 100 the quotient is 0 and the
    // result becomes 1, so that a handle can still be hit.
    const int64_t t = (100000 / (nPercent * 1000)) * 4;
    return t == 0 ? 1 : static_cast<int>(t);
}

int CDrawObj::HitTestCorners(CPoint point, int nZoom) const {
    // Corners are tried before the inside, and the first match wins: on a rectangle smaller than
    // the tolerance the top-left handle takes the hit.
    const int t = Tolerance(nZoom);
    auto near = [&](int x, int y) { return std::abs(point.x - x) <= t && std::abs(point.y - y) <= t; };
    if (near(m_rect.left, m_rect.top))
        return kHandleTopLeft;
    // Right and bottom are exclusive, so the last unit that belongs to the rectangle is one less.
    if (near(m_rect.right - 1, m_rect.top))
        return kHandleTopRight;
    if (near(m_rect.right - 1, m_rect.bottom - 1))
        return kHandleBottomRight;
    if (near(m_rect.left, m_rect.bottom - 1))
        return kHandleBottomLeft;
    return HitTestRect(point, t) ? kHitInside : kHitNone;
}

int CDrawObj::HitTestHandle(CPoint& point, int nZoom) {
    return HitTestCorners(point, nZoom);
}

BOOL CDrawObj::IntersectsRect(const CRect& rect, BOOL bWholly) {
    CRect common;
    common.left = std::max(m_rect.left, rect.left);
    common.top = std::max(m_rect.top, rect.top);
    common.right = std::min(m_rect.right, rect.right);
    common.bottom = std::min(m_rect.bottom, rect.bottom);
    // Only a real gap clears the overlap. Rectangles that merely touch, such as 0..10 and 10..20,
    // keep a zero-width strip at 10 and count as intersecting.
    if (common.left > common.right || common.top > common.bottom)
        common = CRect(0, 0, 0, 0);
    // The overlap equals the object's own rectangle exactly when the object lies within the given
    // one.
    if (bWholly)
        return common == m_rect;
    return !IsRectZero(common);
}

int CDrawObj::SetSelection(int nSelect, CDrawObjDocument*) {
    m_nSelect = nSelect;
    return 1;
}

BOOL CDrawObj::SelectInRect(const CRect&, CDrawObjDocument*) {
    return FALSE;
}

int CDrawObj::SetSelectionQuiet(int nSelect, CDrawObjDocument* pDoc) {
    // The qualified name bypasses overrides of SetSelection, so only the base field changes,
    // whatever the derived class does on selection.
    return CDrawObj::SetSelection(nSelect, pDoc);
}

int CDrawObj::ClearSelection() {
    m_nSelect = 0;
    return 1;
}

int CDrawObj::MoveBy(CPoint offset, BOOL) {
    // An all-zero rectangle means empty. Shifting it would turn it into a real position and the
    // object would no longer count as empty.
    if (!IsRectZero(m_rect))
        m_rect.OffsetRect(offset);
    return 1;
}

int CDrawObj::MoveTo(CPoint point) {
    if (!IsRectZero(m_rect))
        m_rect.OffsetRect(point.x - m_rect.left, point.y - m_rect.top);
    return 1;
}

int CDrawObj::Scale(int nXPercent, int nYPercent, CPoint center) {
    if (!IsRectZero(m_rect))
        ScaleRectAbout(m_rect, nXPercent, nYPercent, center);
    return 1;
}

// Moves the two sides that meet at the corner and leaves the opposite corner fixed. The second
// delta, mode, write-back flag and handle list are there for overrides.
int CDrawObj::SetRectFromHandle(int nHandle, CPoint delta, const CPoint*, int, BOOL, const CLinkedObjList*) {
    switch (nHandle) {
    case kHandleTopLeft:
        m_rect.left += delta.x;
        m_rect.top += delta.y;
        break;
    case kHandleTopRight:
        m_rect.right += delta.x;
        m_rect.top += delta.y;
        break;
    case kHandleBottomLeft:
        m_rect.left += delta.x;
        m_rect.bottom += delta.y;
        break;
    case kHandleBottomRight:
        m_rect.right += delta.x;
        m_rect.bottom += delta.y;
        break;
    default:
        break;
    }
    // A corner dragged past its opposite swaps the sides: left 10, right 20 and a delta of 15 on
    // the left give 25..20, which becomes 20..25. The dragged corner then has another handle code.
    NormalizeBounds(m_rect);
    return 1;
}

int CDrawObj::Rotate(int nAngle, CPoint center, BOOL bNormalize, int, BOOL) {
    RotateRect(m_rect, nAngle, center, bNormalize);
    return 1;
}

int CDrawObj::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int, BOOL) {
    MirrorRect(m_rect, bHorizontal, bVertical, center, bNormalize);
    return 1;
}

int CDrawObj::Draw(CDC*, CGdiCache*, int) {
    return 1;
}

int CDrawObj::DrawMarks(CDC*, CGdiCache*, int) {
    return 1;
}

int CDrawObj::DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) {
    // XOR with the same pixels twice restores the screen, so the second call must see the same
    // geometry, zoom and offset as the first.
    CRop2Scope rop(pDC, R2_XORPEN);
    // With no brush the interior stays untouched, and only what the pen draws is inverted.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    {
        // The inner block ends white mode before the old brush goes back. The drawing mode is
        // restored last, on return.
        CWhiteModeScope white(pCache);
        // The object itself is moved, drawn and moved back. FALSE keeps a shape from writing this
        // temporary position into the database.
        if (pOffset != nullptr)
            MoveBy(*pOffset, FALSE);
        Draw(pDC, pCache, nZoom);
        if (pOffset != nullptr)
            MoveBy(CPoint(-pOffset->x, -pOffset->y), FALSE);
    }
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush);
    return 1;
}

int CDrawObj::DrawMoveFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) {
    // Goes through the virtual DrawXor, so a class that overrides only that one gets matching move
    // feedback.
    return DrawXor(pDC, pCache, nZoom, pOffset);
}

int CDrawObj::DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) {
    DrawCornerHandles(pDC, pCache, nZoom, m_rect, TRUE);
    return 1;
}

CDrawObj* CDrawObj::FindPart(int) {
    return nullptr;
}

POSITION CDrawObj::GetFirstChild() const {
    return nullptr;
}

CDrawObj* CDrawObj::GetNextChild(POSITION& rPosition) const {
    // Clearing the position ends any loop that walks the children until it is null.
    rPosition = nullptr;
    return nullptr;
}

BOOL CDrawObj::IsHandleValid(int nHandle) const {
    return nHandle >= kHandleTopLeft && nHandle <= kHandleBottomRight;
}

BOOL CDrawObj::CanMove() const {
    return TRUE;
}

BOOL CDrawObj::CanDuplicate() const {
    return TRUE;
}

BOOL CDrawObj::CanRotate() const {
    return TRUE;
}

BOOL CDrawObj::CanMirror() const {
    return TRUE;
}

BOOL CDrawObj::CanGroup() const {
    return TRUE;
}

namespace {

// The corner of a corner handle: 3 top-left, 4 top-right, 5 bottom-left, 6 bottom-right.
BOOL CornerOf(const CRect& rect, int nHandle, CPoint* pPoint) {
    // Other codes return FALSE and leave the caller's point as it was.
    if (nHandle < kHandleTopLeft || nHandle > kHandleBottomRight)
        return FALSE;
    const BOOL bRight = nHandle == kHandleTopRight || nHandle == kHandleBottomRight;
    const BOOL bBottom = nHandle == kHandleBottomLeft || nHandle == kHandleBottomRight;
    *pPoint = CPoint(bRight ? rect.right : rect.left, bBottom ? rect.bottom : rect.top);
    return TRUE;
}

} // namespace

// The opposite corner: 3 and 6, 4 and 5 are each other's anchors.
BOOL CDrawObj::GetAnchorPoint(int nHandle, CPoint* pPoint) const {
    // The codes 3..6 add up to 9 for opposite corners, so handle 4 gives 9 - 4 = 5. A code outside
    // the range maps outside it too and is refused: 7 gives 2.
    return CornerOf(m_rect, kHandleTopLeft + kHandleBottomRight - nHandle, pPoint);
}

BOOL CDrawObj::GetHandlePoint(int nHandle, CPoint* pPoint) const {
    return CornerOf(m_rect, nHandle, pPoint);
}

int CDrawObj::DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                                 const CPoint* pSecondDelta, int nMode) {
    // Only the rectangle is saved and put back. An override of SetRectFromHandle that changes
    // other fields needs its own version of this method.
    const CRect saved = m_rect;
    SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, FALSE);
    DrawXor(pDC, pCache, nZoom, nullptr);
    m_rect = saved;
    return 1;
}

int CDrawObj::GetType() const {
    return kTypeDrawObj;
}

const DrawObjCommand* CDrawObj::GetCommandTable() const {
    return kNoCommands;
}

void CDrawObj::GetInvalidRect(CRect* pRect) const {
    *pRect = m_rect;
    // The margin of 4 matches the handle squares, which reach 4 pixels beyond each corner.
    if (m_nSelect != 0) {
        pRect->InflateRect(4, 4);
        return;
    }
    // A line-like object may have no width or height, and an empty rectangle would invalidate
    // nothing. Left and right both at 10 become 9..11.
    if (m_rect.Width() < 2)
        pRect->InflateRect(1, 0);
    if (m_rect.Height() < 2)
        pRect->InflateRect(0, 1);
}

int CDrawObj::GetDefaultColor() const {
    return kColorBlack;
}

void CDrawObj::GetStatusTexts(CString& rFirst, CString& rSecond) const {
    rFirst.Empty();
    rSecond.Empty();
}

void CDrawObj::SetColor(int nColor) {
    m_nColor = nColor;
}

void CDrawObj::SerializeObject(CArchive& ar) {
    Serialize(ar);
}

void CDrawObj::Notify(int) {}

POSITION CDrawObj::FindChildPosition(const CDrawObj* pChild) const {
    for (POSITION pos = GetFirstChild(); pos != nullptr;) {
        // GetNextChild advances the position, so the one belonging to the current child has to be
        // kept first.
        const POSITION at = pos;
        if (GetNextChild(pos) == pChild)
            return at;
    }
    return nullptr;
}

// ---- Percent scaling --------------------------------------------------------------------

// Products are taken in 64 bits: a coordinate times a zoom can pass the 32-bit range.
int ScalePercent(int nValue, int nPercent) {
    // Division truncates towards zero, so scaling and unscaling need not return the start: 7 at 50
    // % gives 3, and 3 unscaled gives 6.
    return static_cast<int>(int64_t{nValue} * nPercent / 100);
}

int UnscalePercent(int nValue, int nPercent) {
    // A zoom of 0 has no inverse, so the value passes through unchanged instead of dividing by
    // zero.
    return nPercent == 0 ? nValue : static_cast<int>(int64_t{nValue} * 100 / nPercent);
}

void ScaleRectPercent(CRect& rect, int nPercent) {
    rect.SetRect(ScalePercent(rect.left, nPercent), ScalePercent(rect.top, nPercent),
                 ScalePercent(rect.right, nPercent), ScalePercent(rect.bottom, nPercent));
}

void UnscaleRectPercent(CRect& rect, int nPercent) {
    rect.SetRect(UnscalePercent(rect.left, nPercent), UnscalePercent(rect.top, nPercent),
                 UnscalePercent(rect.right, nPercent), UnscalePercent(rect.bottom, nPercent));
}

void ScalePointPercent(CPoint& point, int nPercent) {
    point.SetPoint(ScalePercent(point.x, nPercent), ScalePercent(point.y, nPercent));
}

void UnscalePointPercent(CPoint& point, int nPercent) {
    point.SetPoint(UnscalePercent(point.x, nPercent), UnscalePercent(point.y, nPercent));
}

void ScaleSizePercent(CSize& size, int nPercent) {
    size = CSize(ScalePercent(size.cx, nPercent), ScalePercent(size.cy, nPercent));
}

void UnscaleSizePercent(CSize& size, int nPercent) {
    size = CSize(UnscalePercent(size.cx, nPercent), UnscalePercent(size.cy, nPercent));
}

// ---- Geometry ---------------------------------------------------------------------------

void RotatePoint(CPoint& point, int nAngle, CPoint center) {
    const int dx = point.x - center.x;
    const int dy = point.y - center.y;
    switch (nAngle) {
    case 90:
    case -270:
        // With y downwards, counter-clockwise means that right turns to up: (10, 0) about the
        // origin becomes (0, -10).
        point.SetPoint(center.x + dy, center.y - dx);
        break;
    case 180:
    case -180:
        point.SetPoint(2 * center.x - point.x, 2 * center.y - point.y);
        break;
    case 270:
    case -90:
        point.SetPoint(center.x - dy, center.y + dx);
        break;
    default:
        break;
    }
}

void RotateRect(CRect& rect, int nAngle, CPoint center, BOOL bNormalize) {
    // Two opposite corners are enough, since a quarter turn keeps the sides parallel to the axes.
    // Turning (0, 0, 10, 20) by 90 about the origin gives (0, 0, 20, -10), and normalising makes
    // it (0, -10, 20, 0).
    CPoint topLeft(rect.left, rect.top);
    CPoint bottomRight(rect.right, rect.bottom);
    RotatePoint(topLeft, nAngle, center);
    RotatePoint(bottomRight, nAngle, center);
    rect.SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    if (bNormalize)
        NormalizeBounds(rect);
}

void MirrorPoint(CPoint& point, BOOL bHorizontal, BOOL bVertical, CPoint center) {
    // Horizontal means that x changes, that is, a flip about the vertical line through the center:
    // x = 30 about 20 becomes 10.
    if (bHorizontal)
        point.x = 2 * center.x - point.x;
    if (bVertical)
        point.y = 2 * center.y - point.y;
}

void MirrorRect(CRect& rect, BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize) {
    CPoint topLeft(rect.left, rect.top);
    CPoint bottomRight(rect.right, rect.bottom);
    MirrorPoint(topLeft, bHorizontal, bVertical, center);
    MirrorPoint(bottomRight, bHorizontal, bVertical, center);
    rect.SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    if (bNormalize)
        NormalizeBounds(rect);
}

void ScalePointAbout(CPoint& point, int nXPercent, int nYPercent, CPoint center) {
    // The distance from the center is scaled, not the coordinate: 110 about 100 at 150 % is 100 +
    // 15 = 115. The fraction is dropped towards the center.
    point.x = center.x + static_cast<int>(int64_t{point.x - center.x} * nXPercent / 100);
    point.y = center.y + static_cast<int>(int64_t{point.y - center.y} * nYPercent / 100);
}

void ScaleRectAbout(CRect& rect, int nXPercent, int nYPercent, CPoint center) {
    CPoint topLeft(rect.left, rect.top);
    CPoint bottomRight(rect.right, rect.bottom);
    ScalePointAbout(topLeft, nXPercent, nYPercent, center);
    ScalePointAbout(bottomRight, nXPercent, nYPercent, center);
    // The corners are not put in order again, so a negative percentage leaves left and right, or
    // top and bottom, swapped.
    rect.SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void NormalizeBounds(CRect& rect) {
    rect.SetRect(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                 std::max(rect.left, rect.right), std::max(rect.top, rect.bottom));
}

void UnionRectNonEmpty(CRect& target, CRect& other) {
    // Without this test an empty rectangle would drag the union out to the origin.
    if (IsRectZero(other))
        return;
    // This changes the caller's rectangle, not a copy.
    NormalizeBounds(other);
    if (IsRectZero(target)) {
        target = other;
        return;
    }
    UnionRectRaw(target, other);
}

void ExtendRectToPoint(CRect& rect, CPoint point) {
    if (IsRectZero(rect))
        rect.SetRect(point.x, point.y, point.x, point.y);
    else
        ExtendRect(rect, point);
}

void ExtendRect(CRect& rect, CPoint point) {
    rect.SetRect(std::min(rect.left, point.x), std::min(rect.top, point.y), std::max(rect.right, point.x),
                 std::max(rect.bottom, point.y));
}

void UnionRectRaw(CRect& target, const CRect& other) {
    target.SetRect(std::min(target.left, other.left), std::min(target.top, other.top),
                   std::max(target.right, other.right), std::max(target.bottom, other.bottom));
}

// Tests for the "no geometry" mark, not for zero area: (5, 5, 5, 5) is a valid degenerate
// rectangle and returns FALSE here.
BOOL IsRectZero(const RECT& rect) {
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

BOOL IsPointZero(POINT point) {
    return point.x == 0 && point.y == 0;
}

int AngleOf(CPoint from, CPoint to) {
    const int dx = to.x - from.x;
    // Subtracted the other way round because y grows downwards while angles count
    // counter-clockwise.
    const int dy = from.y - to.y;
    // The axis directions are answered exactly, without rounding. Two equal points give 0.
    if (dx == 0)
        return dy > 0 ? 90 : dy < 0 ? 270 : 0;
    if (dy == 0)
        return dx > 0 ? 0 : 180;
    int nAngle = Trunc(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * kDegreesPerRadian);
    // atan2 yields negative angles for the lower half: dx = 10, dy = -3 is about -16.7, truncated
    // to -16, and becomes 344.
    if (nAngle < 0)
        nAngle += 360;
    return nAngle;
}

BOOL PointsNearlyEqual(CPoint a, CPoint b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

BOOL RectContains(const CRect& rect, CPoint point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

namespace {

// Takes the bounds in either order and includes both, so segments may run in any direction.
BOOL Within(int value, int a, int b) {
    return value >= std::min(a, b) && value <= std::max(a, b);
}

} // namespace

BOOL PointNearSegment(CPoint a, CPoint b, CPoint p) {
    // Axis-parallel segments go first, because the slope below would be 0 or a division by zero,
    // and the perpendicular needs its reciprocal.
    if (a.y == b.y) {
        if (!Within(p.x, a.x, b.x))
            return FALSE;
        return std::abs(p.y - a.y) < 5;
    }
    if (a.x == b.x) {
        if (!Within(p.y, a.y, b.y))
            return FALSE;
        return std::abs(p.x - a.x) < 5;
    }
    // The foot of the perpendicular from p onto the segment's line.
    const double m = static_cast<double>(b.y - a.y) / (b.x - a.x);
    // The perpendicular through p is y = h * x + l, and setting it equal to the segment's line
    // gives x. For (0, 0) to (20, 20) and p = (10, 14): h = -1, l = 24, x = 12, so the foot is
    // (12, 12).
    const double h = -1.0 / m;
    const double l = p.y - Trunc(h * p.x);
    const double x = (Trunc(m * a.x) + l - a.y) / (m - h);
    const int xi = Trunc(x);
    const int yi = Trunc(h * x) + static_cast<int>(l);
    // The foot must lie between the ends. As the line is not vertical, checking x is enough.
    if (!Within(xi, a.x, b.x))
        return FALSE;
    const int64_t dx = p.x - xi;
    const int64_t dy = p.y - yi;
    // Compares squares to avoid a root: 16 is a distance of 4. The example above gives 4 + 4 = 8,
    // a hit.
    return dx * dx + dy * dy <= 16;
}

// The slope is a real number: an integer one is 0 for every segment flatter than 45 degrees.
BOOL SegmentIntersectsRect(CPoint a, CPoint b, const CRect& r) {
    // From here on both ends are outside, so the segment can only meet the rectangle by passing
    // through its border.
    if (RectContains(r, a) || RectContains(r, b))
        return TRUE;
    if (a.x == b.x)
        return r.left <= a.x && a.x <= r.right && std::min(a.y, b.y) <= r.top &&
               std::max(a.y, b.y) >= r.bottom;
    if (a.y == b.y)
        return r.top <= a.y && a.y <= r.bottom && std::min(a.x, b.x) <= r.left &&
               std::max(a.x, b.x) >= r.right;
    const double m = static_cast<double>(b.y - a.y) / (b.x - a.x);
    const double l = a.y - Trunc(a.x * m);
    auto yAt = [&](int x) { return static_cast<int>(l) + Trunc(m * x); };
    auto xAt = [&](int y) { return Trunc((y - l) / m); };
    // The right and bottom edges lie outside the rectangle: a segment starting on one enters through it.
    if (a.x < r.left && r.left < b.x) {
        const int y = yAt(r.left);
        if (r.top <= y && y <= r.bottom)
            return TRUE;
    } else if (b.x < r.right && r.right <= a.x) {
        const int y = yAt(r.right);
        if (r.top <= y && y <= r.bottom)
            return TRUE;
    }
    if (a.y < r.top && r.top < b.y) {
        const int x = xAt(r.top);
        if (r.left <= x && x <= r.right)
            return TRUE;
    } else if (b.y < r.bottom && r.bottom <= a.y) {
        const int x = xAt(r.bottom);
        if (r.left <= x && x <= r.right)
            return TRUE;
    }
    return FALSE;
}

// ---- Handles ----------------------------------------------------------------------------

void DrawHandleSquare(CDC* pDC, CGdiCache* pCache, int nZoom, CPoint point, BOOL bFilled) {
    CSelectScope brush(pDC, pCache->GetBrush(kColorSelection, 128, bFilled ? BS_SOLID : BS_NULL, FALSE));
    CSelectScope pen(pDC, pCache->GetPen(kColorSelection, 0, PS_SOLID, FALSE));
    // Only the position is zoomed. The square keeps its size of 4 pixels to each side at any zoom.
    const int x = ScalePercent(point.x, nZoom);
    const int y = ScalePercent(point.y, nZoom);
    pDC->Rectangle(x - 4, y - 4, x + 4, y + 4);
}

void DrawHandlePair(CDC* pDC, CGdiCache* pCache, int nZoom, CPoint first, CPoint second, BOOL bFilled) {
    DrawHandleSquare(pDC, pCache, nZoom, first, bFilled);
    DrawHandleSquare(pDC, pCache, nZoom, second, bFilled);
}

void DrawCornerHandles(CDC* pDC, CGdiCache* pCache, int nZoom, const CRect& rect, BOOL bFilled) {
    // Zoomed once; the squares stand at the zoomed corners.
    CRect zoomed = rect;
    ScaleRectPercent(zoomed, nZoom);
    const CPoint corners[4] = {{zoomed.left, zoomed.top},
                               {zoomed.right, zoomed.top},
                               {zoomed.right, zoomed.bottom},
                               {zoomed.left, zoomed.bottom}};
    // The corners are already zoomed, so 100 is passed to keep them from being scaled a second
    // time.
    for (CPoint corner : corners)
        DrawHandleSquare(pDC, pCache, 100, corner, bFilled);
}

// ---- The drawing rule -------------------------------------------------------------------

BOOL IsMonoPrinter(CDC* pDC) {
    if (!pDC->IsPrinting())
        return FALSE;
    const int nColors = pDC->GetDeviceCaps(NUMCOLORS);
    // NUMCOLORS is -1 for devices with more than 8 bits per pixel, so a negative count means many
    // colours, not few.
    return nColors >= 0 && nColors < 3;
}

BOOL IsPlotter(CDC* pDC) {
    return pDC->IsPrinting() && pDC->GetDeviceCaps(TECHNOLOGY) == DT_PLOTTER;
}

BOOL DrawsSelected(CDC* pDC, const CDrawObj& obj) {
    return obj.m_nSelect != 0 && !pDC->IsPrinting();
}

int DrawColorIndex(CDC* pDC, const CDrawObj& obj) {
    if (IsMonoPrinter(pDC))
        return kColorBlack;
    return DrawsSelected(pDC, obj) ? kColorSelection : obj.m_nColor;
}

CPen* GetDrawPen(CDC* pDC, CGdiCache* pCache, int nZoom, int nColor, int nWidth, int nPenStyle, BOOL bWide) {
    const BOOL bPrinting = pDC->IsPrinting();
    // The plotter exception cancels only the printing reason: a zoom below 100 or a wide line
    // still gets the scaled pen there.
    const BOOL bScaled = (bPrinting && !IsPlotter(pDC)) || nZoom < 100 || bWide;
    if (bScaled)
        return pCache->GetScaledPen(nZoom, nColor, nWidth, nPenStyle, bPrinting);
    return pCache->GetPen(nColor, nWidth, nPenStyle, bPrinting);
}

// ---- Archive helpers --------------------------------------------------------------------

void StoreWord(CArchive& ar, int nValue) {
    // Keeps the low 16 bits only: -1 is stored as 65535 and loads as 65535, so fields kept this
    // way should stay within 0..65535.
    ar << static_cast<WORD>(nValue);
}

int LoadWord(CArchive& ar) {
    WORD w = 0;
    ar >> w;
    return w;
}

void StorePoint(CArchive& ar, CPoint point) {
    ar << static_cast<int32_t>(point.x) << static_cast<int32_t>(point.y);
}

CPoint LoadPoint(CArchive& ar) {
    int32_t x = 0, y = 0;
    ar >> x >> y;
    return CPoint(x, y);
}

void StoreRect(CArchive& ar, const CRect& rect) {
    ar << static_cast<int32_t>(rect.left) << static_cast<int32_t>(rect.top)
       << static_cast<int32_t>(rect.right) << static_cast<int32_t>(rect.bottom);
}

CRect LoadRect(CArchive& ar) {
    // Read in the order StoreRect writes: left, top, right, bottom. Both must change together, or
    // existing archives load with mixed-up sides.
    int32_t v[4] = {};
    for (int32_t& n : v)
        ar >> n;
    return CRect(v[0], v[1], v[2], v[3]);
}

void ArchiveWord(CArchive& ar, int& nValue) {
    if (ar.IsStoring())
        StoreWord(ar, nValue);
    else
        nValue = LoadWord(ar);
}

void ArchivePoint(CArchive& ar, CPoint& point) {
    if (ar.IsStoring())
        StorePoint(ar, point);
    else
        point = LoadPoint(ar);
}

void ArchiveRect(CArchive& ar, CRect& rect) {
    if (ar.IsStoring())
        StoreRect(ar, rect);
    else
        rect = LoadRect(ar);
}
