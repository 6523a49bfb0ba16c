/*
 * Keeps a figure as a list of vertices in m_points and holds the bounding rectangle m_rect in step
 * with it, since hit tests start from that rectangle. Editing methods change the vertices first
 * and then rebuild or scale the rectangle. Negative handle codes link the parts: HitTestHandle
 * hands them out, and the resize, anchor and handle methods turn them back into vertex indices.
 * Drawing works on a zoomed copy of the points, so zoom leaves the stored geometry alone. The
 * polygon reuses all of this and adds a brush, its own drawing call and a hit on its inside.
 */
#include "graphics/objects/poly.h"

#include "graphics/cache/gdi_cache.h"
#include "platform/afx/archive/archive.h"

#include <cstdlib>

// ---- CDrawPolyline ----------------------------------------------------------------------

CDrawPolyline::CDrawPolyline(CPoint first, int nColor, int nWidth, int nPenStyle)
    : CDrawObj(nColor), m_nWidth(nWidth), m_nPenStyle(nPenStyle) {
    // A virtual call inside a constructor runs this class's own AddPoint, even while a derived
    // object is being built.
    AddPoint(first);
}

void CDrawPolyline::AddPoint(CPoint point) {
    // The first point replaces whatever the rectangle held; extending it instead would leave an
    // old corner inside the bounds.
    if (m_points.empty())
        m_rect.SetRect(point, point);
    else
        ExtendRect(m_rect, point);
    m_points.push_back(point);
}

// Builds the bounds anew from the vertices, because extending alone could not shrink them. With
// (0,0), (10,0) and (10,5) the bottom is 5; drag the last vertex to (10,2) and it must fall back
// to 2. Without points the rectangle stays as it is.
void CDrawPolyline::RecalcRect() {
    if (m_points.empty())
        return;
    m_rect.SetRect(m_points.front(), m_points.front());
    for (CPoint point : m_points)
        ExtendRect(m_rect, point);
}

BOOL CDrawPolyline::GetSegmentPoints(int nHandle, CPoint* pStart, CPoint* pEnd) const {
    // Handle -1 is vertex 0. With three points, -1 and -2 start a segment; -3 is the last vertex,
    // which starts none, and gives FALSE, as do 0 and the segment codes from -4 down.
    const int nVertex = -nHandle - 1;
    if (nVertex < 0 || nVertex + 1 >= GetPointCount())
        return FALSE;
    *pStart = m_points[static_cast<size_t>(nVertex)];
    *pEnd = m_points[static_cast<size_t>(nVertex + 1)];
    return TRUE;
}

// The words and points are read back in exactly the order they were stored, after the base record.
// Loading appends to the points already held, so the object to load into should start out empty.
void CDrawPolyline::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        StoreWord(ar, m_nWidth);
        StoreWord(ar, m_nPenStyle);
        StoreWord(ar, GetPointCount());
        for (CPoint point : m_points)
            StorePoint(ar, point);
        return;
    }
    m_nWidth = LoadWord(ar);
    m_nPenStyle = LoadWord(ar);
    const int nCount = LoadWord(ar);
    // Read one by one: a count that the data does not hold ends in an archive error before much
    // is allocated, and nothing is appended until every point is there.
    std::vector<CPoint> points;
    for (int i = 0; i < nCount; ++i)
        points.push_back(LoadPoint(ar));
    m_points.insert(m_points.end(), points.begin(), points.end());
}

// Points are appended through AddPoint, which also grows the bounds, so the target is expected to
// be empty. A source that is no polyline passes on the base fields alone.
void CDrawPolyline::CopyFrom(const CDrawObj* pSource) {
    CDrawObj::CopyFrom(pSource);
    if (const auto* pPoly = dynamic_cast<const CDrawPolyline*>(pSource)) {
        for (CPoint point : pPoly->m_points)
            AddPoint(point);
        m_nWidth = pPoly->m_nWidth;
        m_nPenStyle = pPoly->m_nPenStyle;
    }
}

CDrawObj* CDrawPolyline::CloneOffset(CPoint offset, int) {
    // Creating through the run-time class makes a polygon from a polygon, and the virtual CopyFrom
    // then brings its fill along.
    auto* pClone = static_cast<CDrawPolyline*>(GetRuntimeClass()->CreateObject());
    pClone->CopyFrom(this);
    // MoveBy rebuilds the bounds from the moved points, so this offset lasts only for an object
    // without points, where RecalcRect returns early.
    pClone->m_rect.OffsetRect(offset);
    pClone->MoveBy(offset, FALSE);
    return pClone;
}

int CDrawPolyline::MoveBy(CPoint offset, BOOL) {
    for (CPoint& point : m_points)
        point += offset;
    RecalcRect();
    return 1;
}

int CDrawPolyline::Scale(int nXPercent, int nYPercent, CPoint center) {
    for (CPoint& point : m_points)
        ScalePointAbout(point, nXPercent, nYPercent, center);
    // Here the rectangle is scaled about the same centre and not rebuilt from the points, unlike
    // in the other transforms; one that IsRectZero accepts is left as it is.
    if (!IsRectZero(m_rect))
        ScaleRectAbout(m_rect, nXPercent, nYPercent, center);
    return 1;
}

int CDrawPolyline::Rotate(int nAngle, CPoint center, BOOL, int, BOOL) {
    for (CPoint& point : m_points)
        RotatePoint(point, nAngle, center);
    // Turned points need fresh bounds: a diagonal from (0,0) to (10,10), turned an eighth of a
    // circle, becomes an upright or level line, far narrower than its turned rectangle.
    RecalcRect();
    return 1;
}

int CDrawPolyline::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL, int, BOOL) {
    for (CPoint& point : m_points)
        MirrorPoint(point, bHorizontal, bVertical, center);
    RecalcRect();
    return 1;
}

// Moves one vertex by delta. Codes that name no vertex, segment codes included, change nothing,
// yet the answer is still 1.
int CDrawPolyline::SetRectFromHandle(int nHandle, CPoint delta, const CPoint*, int, BOOL,
                                     const CLinkedObjList*) {
    if (IsHandleValid(nHandle)) {
        m_points[static_cast<size_t>(-nHandle - 1)] += delta;
        RecalcRect();
    }
    return 1;
}

std::vector<POINT> CDrawPolyline::ZoomedPoints(int nZoom) const {
    std::vector<POINT> zoomed(m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i)
        zoomed[i] = POINT{ScalePercent(m_points[i].x, nZoom), ScalePercent(m_points[i].y, nZoom)};
    return zoomed;
}

int CDrawPolyline::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    const int nColor = DrawColorIndex(pDC, *this);
    // The scopes are named locals so that they last until the drawing call below; an unnamed one
    // would end with its own statement.
    CSelectScope pen(pDC, GetDrawPen(pDC, pCache, nZoom, nColor, m_nWidth, m_nPenStyle, FALSE));
    CBkModeScope bk(pDC, TRANSPARENT);
    const std::vector<POINT> points = ZoomedPoints(nZoom);
    pDC->Polyline(points.data(), static_cast<int>(points.size()));
    return 1;
}

int CDrawPolyline::DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) {
    for (CPoint point : m_points)
        DrawHandleSquare(pDC, pCache, nZoom, point, TRUE);
    return 1;
}

// Accepts vertex codes only. With three points these are -1 to -3, while the segment codes -4 and
// -5 are refused; without points nothing passes.
BOOL CDrawPolyline::IsHandleValid(int nHandle) const {
    return nHandle <= -1 && nHandle >= -GetPointCount();
}

// Moves the vertex for the length of one DrawXor call, so that the outline shows the shape as it
// would become, then puts back both the vertex and the rectangle. The real move is a separate call
// of SetRectFromHandle.
int CDrawPolyline::DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                                      const CPoint*, int nMode) {
    if (!IsHandleValid(nHandle))
        return 1;
    const CPoint vertex = m_points[static_cast<size_t>(-nHandle - 1)];
    const CRect rect = m_rect;
    SetRectFromHandle(nHandle, delta, nullptr, nMode, FALSE);
    DrawXor(pDC, pCache, nZoom, nullptr);
    m_points[static_cast<size_t>(-nHandle - 1)] = vertex;
    m_rect = rect;
    return 1;
}

int CDrawPolyline::HitTestHandle(CPoint& point, int nZoom) {
    const int t = Tolerance(nZoom);
    if (!HitTestRect(point, t))
        return kHitNone;
    const int n = GetPointCount();
    // Vertices go before segments, as a vertex also lies on the segments that meet there. A hit
    // moves the caller's point exactly onto the vertex; where vertices overlap, the lowest index
    // wins.
    for (int i = 0; i < n; ++i) {
        const CPoint vertex = m_points[static_cast<size_t>(i)];
        if (std::abs(point.x - vertex.x) <= t && std::abs(point.y - vertex.y) <= t) {
            point = vertex;
            return -(i + 1);
        }
    }
    // A segment hit leaves the point alone. With three points, segment 1 answers -(3 + 1 + 1) =
    // -5, below the vertex codes, so the two kinds never clash.
    for (int k = 0; k + 1 < n; ++k)
        if (PointNearSegment(m_points[static_cast<size_t>(k)], m_points[static_cast<size_t>(k + 1)], point))
            return -(n + 1 + k);
    return kHitNone;
}

BOOL CDrawPolyline::GetAnchorPoint(int nHandle, CPoint* pPoint) const {
    // Only the two ends of the chain are anchors. The test for no points must stay: with a count
    // of 0, handle 0 would match the second comparison and lead to index -1.
    if (m_points.empty() || (nHandle != -1 && nHandle != -GetPointCount()))
        return FALSE;
    *pPoint = m_points[static_cast<size_t>(-nHandle - 1)];
    return TRUE;
}

BOOL CDrawPolyline::GetHandlePoint(int nHandle, CPoint* pPoint) const {
    if (!IsHandleValid(nHandle))
        return FALSE;
    *pPoint = m_points[static_cast<size_t>(-nHandle - 1)];
    return TRUE;
}

int CDrawPolyline::GetType() const {
    return kTypePolyline;
}

// ---- CDrawPolygon -----------------------------------------------------------------------

CDrawPolygon::CDrawPolygon(CPoint first, int nColor, int nWidth, int nPenStyle, int nBrushStyle, int nHatch)
    : CDrawPolyline(first, nColor, nWidth, nPenStyle), m_nBrushStyle(nBrushStyle), m_nHatch(nHatch) {}

void CDrawPolygon::Serialize(CArchive& ar) {
    CDrawPolyline::Serialize(ar);
    ArchiveWord(ar, m_nBrushStyle);
    ArchiveWord(ar, m_nHatch);
}

void CDrawPolygon::CopyFrom(const CDrawObj* pSource) {
    CDrawPolyline::CopyFrom(pSource);
    if (const auto* pPolygon = dynamic_cast<const CDrawPolygon*>(pSource)) {
        m_nBrushStyle = pPolygon->m_nBrushStyle;
        m_nHatch = pPolygon->m_nHatch;
    }
}

int CDrawPolygon::HitTestHandle(CPoint& point, int nZoom) {
    int nHit = CDrawPolyline::HitTestHandle(point, nZoom);
    if (nHit == kHitNone && CDrawObj::HitTest(point))
        nHit = kHitInside;
    // A click inside a hollow polygon stays kHitInside, while a filled one counts as hit on the
    // figure itself. Vertex and segment codes pass through unchanged.
    return nHit == kHitInside && m_nBrushStyle != BS_NULL ? kHitFigure : nHit;
}

int CDrawPolygon::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    const int nColor = DrawColorIndex(pDC, *this);
    CSelectScope pen(pDC, GetDrawPen(pDC, pCache, nZoom, nColor, m_nWidth, m_nPenStyle, FALSE));
    CSelectScope brush(pDC, pCache->GetBrush(nColor, m_nHatch, m_nBrushStyle, pDC->IsPrinting()));
    CBkModeScope bk(pDC, TRANSPARENT);
    const std::vector<POINT> points = ZoomedPoints(nZoom);
    // GDI joins the last point to the first by itself, so m_points need not repeat the first
    // vertex.
    pDC->Polygon(points.data(), static_cast<int>(points.size()));
    return 1;
}

int CDrawPolygon::GetType() const {
    return kTypePolygon;
}
