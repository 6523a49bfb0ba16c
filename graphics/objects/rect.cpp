/*
 * Draws and hit-tests figures whose whole geometry is m_rect: rectangles, ellipses and flood
 * fills. The rectangle and the ellipse share their pen and brush fields, record and copying
 * through one base, and differ in how they draw and how they find a hit. Hit tests try the corners
 * first, then the outline, then the inside, where a filled figure answers kHitFigure and a hollow
 * one kHitInside. The flood fill keeps only a seed in the rectangle and depends on outlines
 * already present on the device.
 */
#include "graphics/objects/rect.h"

#include "graphics/cache/gdi_cache.h"
#include "platform/afx/archive/archive.h"

// ---- CDrawBoxFigure, CDrawRectObj -----------------------------------------------------------------------

CDrawBoxFigure::CDrawBoxFigure(CPoint corner, CPoint opposite, int nColor, int nWidth, int nPenStyle,
                               int nBrushStyle, int nHatch)
    : CDrawObj(nColor), m_nWidth(nWidth), m_nPenStyle(nPenStyle), m_nBrushStyle(nBrushStyle),
      m_nHatch(nHatch) {
    // The two corners may come in any order, as when a box is dragged up and to the left; the edge
    // and radius arithmetic below counts on left not exceeding right and top not exceeding bottom.
    m_rect.SetRect(corner, opposite);
    NormalizeBounds(m_rect);
}

// The order of these words is the record's layout, shared by rectangles and ellipses; changing it
// would make stored drawings load with mixed-up fields.
void CDrawBoxFigure::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    ArchiveWord(ar, m_nWidth);
    ArchiveWord(ar, m_nPenStyle);
    ArchiveWord(ar, m_nBrushStyle);
    ArchiveWord(ar, m_nHatch);
}

void CDrawBoxFigure::CopyFrom(const CDrawObj* pSource) {
    CDrawObj::CopyFrom(pSource);
    // The cast is to the shared base, so a rectangle can take its pen and brush from an ellipse
    // and the other way round.
    if (const auto* pRect = dynamic_cast<const CDrawBoxFigure*>(pSource)) {
        m_nWidth = pRect->m_nWidth;
        m_nPenStyle = pRect->m_nPenStyle;
        m_nBrushStyle = pRect->m_nBrushStyle;
        m_nHatch = pRect->m_nHatch;
    }
}

int CDrawRectObj::HitTestHandle(CPoint& point, int nZoom) {
    int nHit = HitTestCorners(point, nZoom);
    // Edges are tried only after the corners have missed, so a corner keeps its own code although
    // two edges meet there. Among the edges the first match wins: top, left, right, bottom.
    if (nHit == kHitInside && HitTestRect(point, Tolerance(nZoom))) {
        const CRect& r = m_rect;
        if (PointNearSegment(CPoint(r.left, r.top), CPoint(r.right, r.top), point))
            nHit = kEdgeTop;
        else if (PointNearSegment(CPoint(r.left, r.top), CPoint(r.left, r.bottom), point))
            nHit = kEdgeLeft;
        else if (PointNearSegment(CPoint(r.right, r.bottom), CPoint(r.right, r.top), point))
            nHit = kEdgeRight;
        else if (PointNearSegment(CPoint(r.right, r.bottom), CPoint(r.left, r.bottom), point))
            nHit = kEdgeBottom;
    }
    // Corner and edge codes pass through; only a plain inside hit is turned into kHitFigure for a
    // filled rectangle.
    return nHit == kHitInside && IsFilled() ? kHitFigure : nHit;
}

int CDrawRectObj::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    CBkModeScope bk(pDC, TRANSPARENT);
    const int nColor = DrawColorIndex(pDC, *this);
    CSelectScope pen(pDC, GetDrawPen(pDC, pCache, nZoom, nColor, m_nWidth, m_nPenStyle, FALSE));
    // Zoom is applied to a copy, so the stored rectangle keeps its unzoomed coordinates.
    CRect r = m_rect;
    ScaleRectPercent(r, nZoom);
    if (!IsFilled()) {
        // A hollow rectangle is drawn as four lines and needs no brush. LineTo leaves out its end
        // point, so each corner is painted by the line that starts there, and the last line
        // returns to the start to close the figure.
        pDC->MoveTo(r.left, r.top);
        pDC->LineTo(r.right, r.top);
        pDC->LineTo(r.right, r.bottom);
        pDC->LineTo(r.left, r.bottom);
        pDC->LineTo(r.left, r.top);
        return 1;
    }
    CSelectScope brush(pDC, pCache->GetBrush(nColor, m_nHatch, m_nBrushStyle, pDC->IsPrinting()));
    // GDI leaves out the right and bottom edges of a filled rectangle.
    pDC->Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
    return 1;
}

int CDrawRectObj::GetType() const {
    return kTypeRect;
}

// ---- CDrawEllipse -----------------------------------------------------------------------

int CDrawEllipse::HitTestHandle(CPoint& point, int nZoom) {
    const int t = Tolerance(nZoom);
    if (!HitTestRect(point, t))
        return kHitNone;
    // Corners are asked first because they lie outside the curve, where the ring test would reject
    // them.
    int nHit = HitTestCorners(point, nZoom);
    if (nHit == kHitInside) {
        const double rx = (m_rect.right - m_rect.left) / 2.0;
        const double ry = (m_rect.bottom - m_rect.top) / 2.0;
        const double dx = point.x - (m_rect.left + rx);
        const double dy = point.y - (m_rect.top + ry);
        auto outside = [&](double ax, double ay) { return dx * dx / (ax * ax) + dy * dy / (ay * ay) > 1; };
        if (outside(rx + t, ry + t))
            return kHitNone;
        // An inner ellipse of no height or width leaves only the ring (and would divide by zero).
        if (ry - t <= 0 || rx - t <= 0 || outside(rx - t, ry - t))
            nHit = kHitFigure;
    }
    return nHit == kHitInside && IsFilled() ? kHitFigure : nHit;
}

// Tests the exact curve without tolerance; a point on the curve counts as inside.
BOOL CDrawEllipse::HitTest(CPoint point) {
    if (!RectContains(m_rect, point))
        return FALSE;
    const double rx = (m_rect.right - m_rect.left) / 2.0;
    const double ry = (m_rect.bottom - m_rect.top) / 2.0;
    const double dx = point.x - (m_rect.left + rx);
    const double dy = point.y - (m_rect.top + ry);
    return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1;
}

int CDrawEllipse::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    const int nColor = DrawColorIndex(pDC, *this);
    CSelectScope pen(pDC, GetDrawPen(pDC, pCache, nZoom, nColor, m_nWidth, m_nPenStyle, FALSE));
    // No separate branch for the hollow case is needed here: the brush style goes to GetBrush, and
    // a null brush leaves the inside unpainted.
    CSelectScope brush(pDC, pCache->GetBrush(nColor, m_nHatch, m_nBrushStyle, pDC->IsPrinting()));
    CBkModeScope bk(pDC, TRANSPARENT);
    CRect r = m_rect;
    ScaleRectPercent(r, nZoom);
    pDC->Ellipse(r.left, r.top, r.right, r.bottom);
    return 1;
}

int CDrawEllipse::GetType() const {
    return kTypeEllipse;
}

// ---- CDrawFilledArea --------------------------------------------------------------------

CDrawFilledArea::CDrawFilledArea(CPoint seed, int nColor, int nBoundaryColor, int nBrushStyle, int nHatch)
    : CDrawObj(nColor), m_nBoundaryColor(nBoundaryColor), m_nBrushStyle(nBrushStyle), m_nHatch(nHatch) {
    // The seed is kept as a rectangle of no size, and drawing and the intersection test read it
    // back from the top-left corner.
    m_rect.SetRect(seed, seed);
}

void CDrawFilledArea::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    ArchiveWord(ar, m_nBoundaryColor);
    ArchiveWord(ar, m_nBrushStyle);
    ArchiveWord(ar, m_nHatch);
}

void CDrawFilledArea::CopyFrom(const CDrawObj* pSource) {
    CDrawObj::CopyFrom(pSource);
    if (const auto* pArea = dynamic_cast<const CDrawFilledArea*>(pSource)) {
        m_nBoundaryColor = pArea->m_nBoundaryColor;
        m_nBrushStyle = pArea->m_nBrushStyle;
        m_nHatch = pArea->m_nHatch;
    }
}

// Only the neighbourhood of the seed reacts; a click elsewhere in the painted area misses, because
// the rectangle does not cover that area.
int CDrawFilledArea::HitTestHandle(CPoint& point, int nZoom) {
    return HitTestRect(point, Tolerance(nZoom)) ? kHitFigure : kHitNone;
}

BOOL CDrawFilledArea::IntersectsRect(const CRect& rect, BOOL) {
    return RectContains(rect, m_rect.TopLeft());
}

int CDrawFilledArea::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    const BOOL bMono = IsMonoPrinter(pDC);
    const int nFill = DrawColorIndex(pDC, *this);
    // FloodFill stops only at this exact colour, so it has to match what the outlines look like on
    // this device: black on a mono printer, the selection colour for a selected drawing, otherwise
    // the stored one. The printer is tested first and so wins over the selection.
    const int nBoundary = bMono                       ? kColorBlack
                          : DrawsSelected(pDC, *this) ? kColorSelection
                                                      : m_nBoundaryColor;
    CSelectScope brush(pDC, pCache->GetBrush(nFill, m_nHatch, m_nBrushStyle, pDC->IsPrinting()));
    // The outlines must already be drawn when this runs, or the colour spreads past them. GDI
    // answers zero when nothing could be filled, for instance when the seed itself has the
    // boundary colour, so this result can differ from the 1 of the other figures.
    return pDC->FloodFill(ScalePercent(m_rect.left, nZoom), ScalePercent(m_rect.top, nZoom),
                          pCache->GetColor(nBoundary));
}

int CDrawFilledArea::DrawXor(CDC*, CGdiCache*, int, const CPoint*) {
    return 1;
}

// With no valid handle, there is nothing to resize.
BOOL CDrawFilledArea::IsHandleValid(int) const {
    return FALSE;
}

int CDrawFilledArea::GetType() const {
    return kTypeFilledArea;
}
