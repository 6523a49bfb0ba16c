/*
 * Turns mouse presses, moves and releases into new drawing objects, previewed in exclusive-or
 * until the gesture ends. Line, rectangle, arc and polyline tools bend the raw point to their
 * figure in Track before the base gets it; feedback and CreateResult then work from the stored
 * points. TRUE from a press, release or double click reports a finished gesture, FALSE keeps a
 * multi-click figure going. Points stay unscaled, and only copies are scaled for drawing.
 * Repeating an exclusive-or drawing removes it, so feedback must be erased before the state behind
 * it changes.
 */
#include "views/tools/shape_tools.h"

#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/bitmap.h"
#include "graphics/objects/line.h"
#include "graphics/objects/poly.h"
#include "graphics/objects/rect.h"
#include "graphics/text/draw_text.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/views/view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CShapeTool, CEditToolA)
IMPLEMENT_DYNAMIC(CLineTool, CShapeTool)
IMPLEMENT_DYNAMIC(CRectTool, CShapeTool)
IMPLEMENT_DYNAMIC(CArcTool, CShapeTool)
IMPLEMENT_DYNAMIC(CPolylineTool, CShapeTool)
IMPLEMENT_DYNAMIC(CTextTool, CShapeTool)
IMPLEMENT_DYNAMIC(CBitmapTool, CShapeTool)
IMPLEMENT_DYNAMIC(CFilledAreaTool, CShapeTool)

namespace {

int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// The nearest multiple of the step (at least 1), halves going up, negatives rounded as positives.
int NearestMultiple(int v, int nStep) {
    // A step of 0 or less becomes 1, which avoids a division by zero and leaves the value
    // unchanged.
    nStep = std::max(nStep, 1);
    // Adding half a step turns rounding down into rounding to the nearest: with step 5, 7 becomes
    // 9 and yields 5, while 8 becomes 10 and yields 10. The wider type keeps this sum from
    // overflowing.
    const long long shifted = static_cast<long long>(v) + nStep / 2;
    long long q = shifted / nStep;
    // Integer division truncates towards zero, so a negative value with a remainder needs one step
    // more to round down: -8 with step 5 gives -6 / 5 = -1, corrected to -2, and the result is
    // -10.
    if (shifted % nStep != 0 && shifted < 0)
        --q;
    return static_cast<int>(q * nStep);
}

} // namespace

CPoint RectCenter(const CRect& rect) {
    // Half the extent is added to the left or top edge, so the dropped half pulls towards that
    // edge: left 10 and right 15 give 10 + 5 / 2 = 12.
    return CPoint(rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2);
}

CPoint ConstrainToAxis(CPoint point, CPoint reference) {
    // The comparison is strict, so an exact diagonal goes vertical: from (0, 0) the point (5, 5)
    // becomes (0, 5).
    if (std::abs(point.y - reference.y) < std::abs(point.x - reference.x))
        point.y = reference.y;
    else
        point.x = reference.x;
    return point;
}

CPoint ConstrainToSquare(CPoint point, CPoint reference) {
    const int dx = point.x - reference.x;
    const int dy = point.y - reference.y;
    // The shorter distance is used on both axes and each axis keeps its own sign: from (10, 10)
    // the point (30, 4) has distances 20 and -6, so d is 6 and the result is (16, 4).
    const int d = std::min(std::abs(dx), std::abs(dy));
    if (d == 0)
        return point;
    return CPoint(reference.x + d * Sign(dx), reference.y + d * Sign(dy));
}

int PointDistance(CPoint a, CPoint b) {
    // Converting to double before subtracting keeps far-apart coordinates from overflowing an int,
    // both here and when squared.
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

CPoint SnapToGridStep(CPoint point, int nGridStep) {
    return CPoint(NearestMultiple(point.x, nGridStep), NearestMultiple(point.y, nGridStep));
}

CPoint SnapOffByOne(CPoint point, int nGridStep) {
    // Absorbs the off-by-one that integer rounding leaves in computed points without pulling in
    // other points: with step 10, (19, 22) becomes (20, 22), because 22 is 2 away from its
    // multiple.
    const int nx = NearestMultiple(point.x, nGridStep);
    const int ny = NearestMultiple(point.y, nGridStep);
    if (std::abs(nx - point.x) == 1)
        point.x = nx;
    if (std::abs(ny - point.y) == 1)
        point.y = ny;
    return point;
}

// ---- CShapeTool --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CShapeTool, CEditToolA)
ON_COMMAND(kToolRotateCommand, OnRotate)
ON_COMMAND(kToolMirrorHCommand, OnMirrorH)
ON_COMMAND(kToolMirrorVCommand, OnMirrorV)
ON_COMMAND(kToolOptionsCommand, OnToolOptions)
END_MESSAGE_MAP()

CShapeTool::CShapeTool(int nToolId, CPoint point, int nColor, CView* pView, BOOL bSnap)
    : m_nToolId(nToolId), m_nColor(nColor), m_pView(pView) {
    // Creating the tool counts as its first press: the anchor is set and tracking is on at once,
    // so feedback can be drawn without a separate begin.
    SetAnchor(point);
    m_bTracking = TRUE;
    m_bSnap = bSnap;
}

void CShapeTool::ScaledPoints(int nZoom, const CPoint* pPoint, CPoint& rAnchor, CPoint& rPoint) const {
    // Scaling works on the caller's copies, so the tool's own points stay in unscaled units and
    // repeated redraws add no rounding error.
    rAnchor = m_ptAnchor;
    rPoint = pPoint != nullptr ? *pPoint : m_ptCurrent;
    ScalePointPercent(rAnchor, nZoom);
    ScalePointPercent(rPoint, nZoom);
}

void CShapeTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    CPoint anchor, point;
    ScaledPoints(nZoom, pPoint, anchor, point);
    BeginXorDraw(pDC, GetRubberBandPen(pCache, 0, 0), nullptr);
    pDC->Rectangle(anchor.x, anchor.y, point.x, point.y);
    EndXorDraw(pDC);
}

void CShapeTool::DrawPreview(CDrawObj* pPreview, CDC* pDC, CGdiCache* pCache, int nZoom,
                             const CPoint* pPoint) {
    if (!m_bTracking || pPreview == nullptr)
        return;
    const CPoint offset = OffsetFromAnchor(pPoint);
    // At no offset nothing is drawn. Erasing must go through the same test with the same point,
    // otherwise a stray image would be left behind.
    if (offset != CPoint(0, 0))
        pPreview->DrawXor(pDC, pCache, nZoom, &offset);
}

void CShapeTool::SetConstrained(BOOL bConstrained) {
    // Only the mode changes here; the stored point is bent to the constraint the next time Track
    // runs.
    m_nMode = bConstrained ? kToolModeCreateConstrained : kToolModeCreateObject;
}

void CShapeTool::EraseFeedback() {
    // The null sender makes the document notify every view, including the tool's own. Without a
    // view or a document the call does nothing.
    if (m_pView != nullptr && m_pView->GetDocument() != nullptr)
        m_pView->GetDocument()->UpdateAllViews(nullptr, kHintToolErase, nullptr);
}

void CShapeTool::RedrawFeedback() {
    if (m_pView != nullptr && m_pView->GetDocument() != nullptr)
        m_pView->GetDocument()->UpdateAllViews(nullptr, kHintToolDraw, nullptr);
}

void CShapeTool::OnRotate() {
    // The handlers forward to overridable methods, so a tool reacts to a command by overriding the
    // method and needs no message map entry of its own; CTextTool does this with Rotate.
    Rotate();
}

void CShapeTool::OnMirrorH() {
    Mirror(TRUE, FALSE);
}

void CShapeTool::OnMirrorV() {
    Mirror(FALSE, TRUE);
}

void CShapeTool::OnToolOptions() {
    ToolCommand(m_pView);
}

// ---- Lines and rectangles ----------------------------------------------------------------

CLineTool::CLineTool(int nToolId, CPoint point, int nColor, int nWidth, int nPenStyle, CView* pView)
    : CShapeTool(nToolId, point, nColor, pView, TRUE), m_nWidth(nWidth), m_nPenStyle(nPenStyle) {}

void CLineTool::Track(CPoint point) {
    // The constraint has to be applied before the base stores the point, because the feedback and
    // CreateResult both read the stored one.
    if (IsConstrained())
        point = ConstrainToAxis(point, m_ptAnchor);
    CShapeTool::Track(point);
}

// A drag that never left its start is cancelled.
BOOL CLineTool::Release(CPoint point) {
    Track(point);
    if ((m_nMoved & 1) == 0)
        m_nState = kToolStateCancelled;
    return TRUE;
}

void CLineTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    CPoint anchor, point;
    ScaledPoints(nZoom, pPoint, anchor, point);
    BeginXorDraw(pDC, GetRubberBandPen(pCache, m_nWidth, m_nPenStyle), nullptr);
    pDC->MoveTo(anchor);
    pDC->LineTo(point);
    EndXorDraw(pDC);
}

CDrawObj* CLineTool::CreateResult(int) {
    // A drag that left its start and came back passes the test in Release, so the zero-length line
    // is refused here as well.
    if (m_ptCurrent == m_ptAnchor)
        return nullptr;
    return new CDrawLine(m_ptAnchor, m_ptCurrent, m_nColor, m_nWidth, m_nPenStyle);
}

CRectTool::CRectTool(int nToolId, CPoint point, int nColor, int nWidth, int nPenStyle, int nBrushStyle,
                     int nHatch, CView* pView)
    : CShapeTool(nToolId, point, nColor, pView, TRUE), m_nWidth(nWidth), m_nPenStyle(nPenStyle),
      m_nBrushStyle(nBrushStyle), m_nHatch(nHatch) {}

void CRectTool::Track(CPoint point) {
    if (IsConstrained())
        point = ConstrainToSquare(point, m_ptAnchor);
    CShapeTool::Track(point);
}

BOOL CRectTool::Release(CPoint point) {
    Track(point);
    if ((m_nMoved & 1) == 0)
        m_nState = kToolStateCancelled;
    return TRUE;
}

void CRectTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    CPoint anchor, point;
    ScaledPoints(nZoom, pPoint, anchor, point);
    BeginXorDraw(pDC, GetRubberBandPen(pCache, m_nWidth, m_nPenStyle), nullptr);
    // IsEllipse accepts the same two ids as the ellipse case in CreateResult, so the preview and
    // the created figure agree; a new id has to be added in both places.
    if (IsEllipse())
        pDC->Ellipse(anchor.x, anchor.y, point.x, point.y);
    else
        pDC->Rectangle(anchor.x, anchor.y, point.x, point.y);
    EndXorDraw(pDC);
}

CDrawObj* CRectTool::CreateResult(int) {
    if (m_ptCurrent == m_ptAnchor)
        return nullptr;
    switch (m_nToolId) {
    case kTypeRect:
    case 2148:
        return new CDrawRectObj(m_ptAnchor, m_ptCurrent, m_nColor, m_nWidth, m_nPenStyle, m_nBrushStyle,
                                m_nHatch);
    case kTypeEllipse:
    case 2147:
        return new CDrawEllipse(m_ptAnchor, m_ptCurrent, m_nColor, m_nWidth, m_nPenStyle, m_nBrushStyle,
                                m_nHatch);
    default:
        // An id that is neither a rectangle nor an ellipse creates nothing, so callers must accept
        // null.
        return nullptr;
    }
}

// ---- Arcs: centre at the press, the second press fixes the radius and the start ------------

CArcTool::CArcTool(int nToolId, CPoint point, int nColor, int nWidth, int nPenStyle, int nGridStep,
                   CView* pView)
    : CShapeTool(nToolId, point, nColor, pView, TRUE), m_ptCenter(point), m_nGridStep(nGridStep),
      m_nWidth(nWidth), m_nPenStyle(nPenStyle) {}

void CArcTool::Track(CPoint point) {
    // Once the radius is fixed, the point is projected from the centre onto the circle: with
    // centre (0, 0) and radius 10, (30, 40) is 50 away and becomes (6, 8). A point on the centre
    // has no direction and is not projected, which also avoids dividing by zero.
    if (m_nRadius != 0) {
        const int l = PointDistance(m_ptCenter, point);
        if (l != 0) {
            // The products with the radius are formed in 64 bits so that large coordinates do not
            // overflow.
            const long long vx = static_cast<long long>(point.x) - m_ptCenter.x;
            const long long vy = static_cast<long long>(point.y) - m_ptCenter.y;
            point.x = m_ptCenter.x + static_cast<int>(vx * m_nRadius / l);
            point.y = m_ptCenter.y + static_cast<int>(vy * m_nRadius / l);
        }
        // Truncation can leave the projected point one unit beside the grid; this puts it back, at
        // the price of lying slightly off the exact circle. With grid step 5, (6, 8) becomes (5,
        // 8).
        point = SnapOffByOne(point, m_nGridStep);
    }
    CShapeTool::Track(point);
}

BOOL CArcTool::PressWhileTracking(CPoint point) {
    // Track runs while the radius is still 0, so the press that fixes the radius is not projected.
    // That point becomes the anchor, which from here on means the start of the arc and no longer
    // the centre. Later presses leave both alone.
    Track(point);
    if (m_nRadius == 0 && point != m_ptCenter) {
        m_ptAnchor = point;
        m_nRadius = PointDistance(m_ptCenter, point);
    }
    return FALSE;
}

BOOL CArcTool::Release(CPoint point) {
    Track(point);
    // Before the radius is fixed, letting go after a move keeps the tool waiting for the second
    // press, while a click that did not move cancels it.
    if (m_nRadius == 0) {
        if ((m_nMoved & 1) != 0)
            return FALSE;
        m_nState = kToolStateCancelled;
        return TRUE;
    }
    // Releasing the second press where it was made leaves the end on the start, so the tool
    // carries on; a release elsewhere on the circle finishes the arc.
    return m_ptCurrent != m_ptAnchor;
}

void CArcTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    CPoint start, point;
    ScaledPoints(nZoom, pPoint, start, point);
    CPoint center = m_ptCenter;
    ScalePointPercent(center, nZoom);
    BeginXorDraw(pDC, GetRubberBandPen(pCache, m_nWidth, m_nPenStyle), nullptr);
    // While the radius is open, the whole circle through the pointer is shown with its radius
    // line; afterwards the two radii and the arc between them are shown.
    if (m_nRadius == 0) {
        pDC->MoveTo(center);
        pDC->LineTo(point);
        const int r = PointDistance(center, point);
        pDC->Ellipse(center.x - r, center.y - r, center.x + r, center.y + r);
    } else {
        pDC->MoveTo(center);
        pDC->LineTo(start);
        pDC->MoveTo(center);
        pDC->LineTo(point);
        // GDI's Arc draws a complete ellipse when start and end coincide, so the arc is left out
        // then. The test uses scaled points, because two different points can fall together at a
        // small zoom.
        if (point != start) {
            const int r = ScalePercent(m_nRadius, nZoom);
            pDC->Arc(center.x - r, center.y - r, center.x + r, center.y + r, start.x, start.y, point.x,
                     point.y);
        }
    }
    EndXorDraw(pDC);
}

CDrawObj* CArcTool::CreateResult(int) {
    if (m_ptCurrent == m_ptAnchor || m_nRadius == 0)
        return nullptr;
    return new CDrawArc(m_ptCenter, m_nRadius, m_ptAnchor, m_ptCurrent, m_nColor, m_nWidth, m_nPenStyle);
}

// ---- Polylines: a vertex per press, closed on the first vertex or ended by a double click ---

CPolylineTool::CPolylineTool(int nToolId, CPoint point, int nColor, int nWidth, int nPenStyle,
                             int nBrushStyle, int nHatch, CView* pView)
    : CShapeTool(nToolId, point, nColor, pView, TRUE), m_vertices{point}, m_nWidth(nWidth),
      m_nPenStyle(nPenStyle), m_nBrushStyle(nBrushStyle), m_nHatch(nHatch) {}

void CPolylineTool::Track(CPoint point) {
    // The reference is the last vertex, so each edge is constrained on its own and not against the
    // start of the figure.
    if (IsConstrained())
        point = ConstrainToAxis(point, m_vertices.back());
    CShapeTool::Track(point);
}

BOOL CPolylineTool::AddVertex(CPoint point) {
    Track(point);
    // The stored point is compared and appended, not the raw argument, so a constrained press adds
    // the constrained vertex. Refusing a repeat keeps zero-length edges out.
    if (m_ptCurrent == m_vertices.back())
        return FALSE;
    m_vertices.push_back(m_ptCurrent);
    // The anchor moves along with the last vertex, so the next edge is measured from there.
    m_ptAnchor = m_ptCurrent;
    return TRUE;
}

BOOL CPolylineTool::PressWhileTracking(CPoint point) {
    // A press that adds nothing must not reach the closing test: while only the first vertex
    // exists, front and back are equal and the figure would end at once.
    if (!AddVertex(point))
        return FALSE;
    return m_vertices.back() == m_vertices.front();
}

BOOL CPolylineTool::Release(CPoint point) {
    Track(point);
    return FALSE;
}

BOOL CPolylineTool::DoubleClick(CPoint point) {
    // The result is ignored on purpose: the first press of the double click has usually added this
    // vertex already, and the figure ends either way.
    AddVertex(point);
    return TRUE;
}

BOOL CPolylineTool::HasResult() {
    // One fixed edge is enough for a result. The pointer may rest on the last vertex, where the
    // anchor is too, so the distance from the anchor says nothing about the finished edges.
    if (m_vertices.size() > 1)
        return m_bTracking;
    return CShapeTool::HasResult();
}

void CPolylineTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    // Only the loose edge from the last vertex to the pointer is drawn here; the fixed edges
    // belong to DrawExtra, so moving the mouse does not redraw them.
    CPoint last = m_vertices.back();
    CPoint point = pPoint != nullptr ? *pPoint : m_ptCurrent;
    ScalePointPercent(last, nZoom);
    ScalePointPercent(point, nZoom);
    BeginXorDraw(pDC, GetRubberBandPen(pCache, m_nWidth, m_nPenStyle), nullptr);
    pDC->MoveTo(last);
    pDC->LineTo(point);
    EndXorDraw(pDC);
}

void CPolylineTool::DrawExtra(CDC* pDC, CGdiCache* pCache, int nZoom) {
    if (!m_bTracking || m_vertices.size() < 2)
        return;
    std::vector<POINT> points;
    points.reserve(m_vertices.size());
    for (CPoint vertex : m_vertices) {
        ScalePointPercent(vertex, nZoom);
        points.push_back(vertex);
    }
    BeginXorDraw(pDC, GetRubberBandPen(pCache, m_nWidth, m_nPenStyle), nullptr);
    pDC->Polyline(points.data(), static_cast<int>(points.size()));
    EndXorDraw(pDC);
}

CDrawObj* CPolylineTool::CreateResult(int) {
    if (m_vertices.size() < 2)
        return nullptr;
    // Works on a copy, so the tool's own vertices stay as they were clicked.
    std::vector<CPoint> vertices = m_vertices;
    CDrawPolyline* pFigure = nullptr;
    // A closed path repeats its first vertex at the end, and the polygon gets it without the
    // repeat: presses at A, B, C and A give a polygon of A, B and C.
    if (vertices.back() == vertices.front()) {
        vertices.pop_back();
        if (vertices.size() < 2)
            return nullptr;
        pFigure =
            new CDrawPolygon(vertices.front(), m_nColor, m_nWidth, m_nPenStyle, m_nBrushStyle, m_nHatch);
    } else if (m_nBrushStyle == BS_NULL) {
        pFigure = new CDrawPolyline(vertices.front(), m_nColor, m_nWidth, m_nPenStyle);
    } else {
        vertices.push_back(vertices.front());
        pFigure =
            new CDrawPolygon(vertices.front(), m_nColor, m_nWidth, m_nPenStyle, m_nBrushStyle, m_nHatch);
    }
    // Starts at 1 because the constructor has already received the first vertex.
    for (size_t i = 1; i < vertices.size(); ++i)
        pFigure->AddPoint(vertices[i]);
    return pFigure;
}

// ---- Texts -------------------------------------------------------------------------------

CTextTool::CTextTool(int nToolId, CPoint point, int nColor, LPCSTR lpszText, const LOGFONT& logFont,
                     CView* pView, BOOL bSnap)
    : CShapeTool(nToolId, point, nColor, pView, bSnap), m_logFont(logFont), m_strText(lpszText) {
    Measure();
}

void CTextTool::Measure() {
    // A temporary text object at the origin does the measuring, so the extent follows the same
    // layout as the object created later. It must run again whenever the font or the text changes.
    CDrawText text(m_strText, CPoint(0, 0), m_logFont, m_nColor, 0);
    const int nWidth = text.m_rect.Width();
    if (nWidth > kTextToolMaxWidth) {
        // Dragging the bottom right handle by the excess narrows the box: a width of 650 gives an
        // offset of 400 - 650 = -250. The text is then taken back from the object, and later
        // measurements start from it.
        text.SetRectFromHandle(kHandleBottomRight, CPoint(kTextToolMaxWidth - nWidth, 10), nullptr, 0, FALSE);
        m_strText = text.m_strText;
    }
    m_extent = CSize(text.m_rect.Width(), text.m_rect.Height());
}

BOOL CTextTool::Release(CPoint point) {
    Track(point);
    // Unlike a line or rectangle, a text needs no drag: a plain click places it too.
    return TRUE;
}

void CTextTool::Rotate() {
    // The old box has to be erased while m_extent still describes it; after Measure the
    // exclusive-or would no longer match what is on the screen.
    EraseFeedback();
    // lfEscapement counts tenths of a degree, so 900 is a quarter turn, and the fourth turn wraps
    // from 2700 to 0.
    m_logFont.lfEscapement = (m_logFont.lfEscapement + 900) % 3600;
    Measure();
    RedrawFeedback();
}

void CTextTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    CPoint corner = BoxCorner(pPoint != nullptr ? *pPoint : m_ptCurrent);
    // The opposite corner is found in unscaled units and scaled afterwards, like the first one, so
    // both edges round the way other points do.
    CPoint opposite = corner + CPoint(m_extent.cx, m_extent.cy);
    ScalePointPercent(corner, nZoom);
    ScalePointPercent(opposite, nZoom);
    BeginXorDraw(pDC, GetRubberBandPen(pCache, 0, 0), nullptr);
    pDC->Rectangle(corner.x, corner.y, opposite.x, opposite.y);
    EndXorDraw(pDC);
}

CDrawObj* CTextTool::CreateResult(int) {
    return new CDrawText(m_strText, m_ptCurrent, m_ptCurrent + CPoint(m_extent.cx, m_extent.cy), m_logFont,
                         m_nColor, 0);
}

// ---- Bitmaps and filled areas --------------------------------------------------------------

CBitmapTool::CBitmapTool(int nToolId, CPoint point, CBitmap* pBitmap, CView* pView)
    : CShapeTool(nToolId, point, 40, pView, TRUE), m_pBitmap(pBitmap) {}

// Defined here because the header only declares CBitmap, and unique_ptr needs the complete type to
// delete it.
CBitmapTool::~CBitmapTool() = default;

CSize CBitmapTool::GetBitmapSize() const {
    BITMAP bm{};
    // With no bitmap, or when its data cannot be read, the size is empty.
    if (m_pBitmap == nullptr || m_pBitmap->GetBitmap(&bm) == 0)
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

void CBitmapTool::DrawFeedback(CDC* pDC, CGdiCache*, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking || m_pBitmap == nullptr)
        return;
    const CSize size = GetBitmapSize();
    CPoint point = pPoint != nullptr ? *pPoint : m_ptCurrent;
    ScalePointPercent(point, nZoom);
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOld = memory.SelectObject(m_pBitmap.get());
    // SRCINVERT combines the image with the screen by exclusive-or, so the same call at the same
    // point and zoom removes it again.
    pDC->StretchBlt(point.x, point.y, ScalePercent(size.cx, nZoom), ScalePercent(size.cy, nZoom), &memory, 0,
                    0, size.cx, size.cy, SRCINVERT);
    // The bitmap must be deselected before the memory DC goes away: GDI allows it in one DC at a
    // time, and CreateResult later hands it on.
    memory.SelectObject(pOld);
}

CDrawObj* CBitmapTool::CreateResult(int) {
    if (m_pBitmap == nullptr)
        return nullptr;
    const CSize size = GetBitmapSize();
    // The opposite corner is the last pixel inside the image: a 32 by 16 bitmap at (100, 50) ends
    // at (131, 65).
    const CPoint corner = m_ptCurrent + CPoint(size.cx - 1, size.cy - 1);
    // release gives the bitmap to the new object, so the size has to be read before this. The tool
    // is empty afterwards: a second call returns null and the feedback draws nothing.
    return new CDrawBitmap(m_ptCurrent, corner, m_pBitmap.release());
}

CFilledAreaTool::CFilledAreaTool(int nToolId, CPoint point, int nColor, int nFillValue, CView* pView)
    : CShapeTool(nToolId, point, nColor, pView, TRUE), m_nFillValue(nFillValue) {}

void CFilledAreaTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    CPoint point = pPoint != nullptr ? *pPoint : m_ptCurrent;
    ScalePointPercent(point, nZoom);
    BeginXorDraw(pDC, pCache->GetPen(m_nColor, 0, 0, FALSE),
                 pCache->GetBrush(m_nColor, m_nFillValue, 0, FALSE));
    // The marker reaches 4 units to each side after scaling, so it keeps its size on the screen at
    // every zoom.
    pDC->Rectangle(point.x - 4, point.y - 4, point.x + 4, point.y + 4);
    EndXorDraw(pDC);
}

CDrawObj* CFilledAreaTool::CreateResult(int) {
    // The position is the current point alone; the anchor plays no part, so no drag distance is
    // required here.
    return new CDrawFilledArea(m_ptCurrent, m_nColor, m_nColor, m_nFillValue, 4);
}
