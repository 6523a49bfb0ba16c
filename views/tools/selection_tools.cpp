/*
 * Follows the mouse while the user bands a rectangle, drags the selection, pulls one handle or
 * drops data on a sheet. The tools hold an anchor, a current point and a mode, and draw their
 * feedback in exclusive-or mode from the offset between the two points. A selection drag first
 * waits in a message loop of its own to tell a click from a drag, and then switches its mode to
 * move or copy. A handle drag switches mode on its first real move, and its subclasses differ
 * mainly in how Constrain bends the point before it is stored.
 */
#include "views/tools/selection_tools.h"

#include "app/design_app.h"
#include "documents/drawing/selection_set.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/bitmap.h"
#include "graphics/objects/line.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/views/view.h"
#include "platform/win/user/input.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window.h"
#include "views/tools/shape_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CEditToolG, CEditToolA)
IMPLEMENT_DYNAMIC(CEditToolH, CEditToolA)
IMPLEMENT_DYNAMIC(CEditToolI, CEditToolA)
IMPLEMENT_DYNAMIC(CEditToolJ, CEditToolI)
IMPLEMENT_DYNAMIC(CLineHandleTool, CEditToolI)
IMPLEMENT_DYNAMIC(CPolylineHandleTool, CEditToolI)
IMPLEMENT_DYNAMIC(CBitmapHandleTool, CEditToolI)
IMPLEMENT_DYNAMIC(CArcHandleTool, CEditToolI)
IMPLEMENT_DYNAMIC(CDropToolBase, CEditToolA)

namespace {

int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// The drag delay's timer, on the view's window while the detection runs.
constexpr UINT_PTR kDragDelayTimer = 0x7D01;

} // namespace

// ---- The rubber-band rectangle -------------------------------------------------------------

CEditToolG::CEditToolG(CPoint point, int nSecondClick, int nCallerValue) : m_nSecondClick(nSecondClick) {
    // This form begins with the button already down, so the press is the anchor and tracking
    // starts at once.
    SetAnchor(point);
    m_bTracking = TRUE;
    m_bSnap = TRUE;
    m_nCallerValue = nCallerValue;
}

CEditToolG::CEditToolG(int nSecondClick, int nCallerValue) : m_nSecondClick(nSecondClick) {
    // This form has no anchor yet. Begin supplies it and starts the tracking, and DrawFeedback
    // draws nothing unless tracking is on.
    m_nCallerValue = nCallerValue;
    m_hCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(kZoomToolCursor));
}

void CEditToolG::Begin(CPoint point) {
    SetAnchor(point);
    m_bTracking = TRUE;
}

void CEditToolG::Hover(CPoint, CView*) {}

BOOL CEditToolG::Release(CPoint point) {
    Track(point);
    return TRUE;
}

void CEditToolG::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    CPoint anchor = m_ptAnchor;
    // A point given by the caller takes the place of the current one. Both corners are local
    // copies, so scaling them to the zoom leaves the stored points unscaled.
    CPoint point = pPoint != nullptr ? *pPoint : m_ptCurrent;
    ScalePointPercent(anchor, nZoom);
    ScalePointPercent(point, nZoom);
    BeginXorDraw(pDC, GetRubberBandPen(pCache, 0, 0), nullptr);
    pDC->Rectangle(anchor.x, anchor.y, point.x, point.y);
    EndXorDraw(pDC);
}

// ---- The drag of the selection ---------------------------------------------------------------

CEditToolH::CEditToolH(CSelectionSet* pSelection, CPoint exactPoint, CPoint snappedPoint, int nThreshold)
    : m_pSelection(pSelection), m_nThreshold(nThreshold) {
    POSITION pos = pSelection != nullptr ? pSelection->GetStartPosition() : nullptr;
    // One grid-aligned object is enough to make the whole drag snap, so the search stops at the
    // first. The anchor must then be the snapped point too, or the offsets would carry the
    // distance between the exact press and the grid.
    while (pos != nullptr && !m_bSnap) {
        CSelectionEntry* pEntry = pSelection->GetNextEntry(pos);
        if (pEntry->GetDrawObj()->IsGridAligned())
            m_bSnap = TRUE;
    }
    SetAnchor(m_bSnap ? snappedPoint : exactPoint);
}

void CEditToolH::Hover(CPoint point, CView* pView) {
    // DetectDrag does not return until the wait is decided. Without a drag the mode stays a click,
    // which HasResult still counts as a result.
    if (!DetectDrag(pView))
        return;
    Track(point);
    StartDragMode();
}

void CEditToolH::StartDragMode() {
    CDrawObj* pSingle =
        m_pSelection != nullptr && m_pSelection->GetCount() == 1 ? m_pSelection->GetSingle(FALSE) : nullptr;
    // Only a lone object can veto the drag here. In a larger selection the immovable objects are
    // just passed over by DrawSelectionMoved.
    if (pSingle != nullptr && !pSingle->CanMove())
        m_nState = kToolStateCancelled;
    if (m_nMode == kToolModeClick) {
        m_nMode = kToolModeMoveSelection;
    } else if (m_nMode == kToolModeClickCtrl) {
        if (pSingle != nullptr && !pSingle->CanDuplicate())
            m_nState = kToolStateCancelled;
        else
            m_nMode = kToolModeCopySelection;
    }
}

// Waits, with the mouse captured, until the pointer leaves the drag square around the press, the
// drag delay passes (a drag without moving), or the button goes up, the right button goes down
// or Escape is pressed (no drag).
BOOL CEditToolH::DetectDrag(CView* pView) {
    // Cleared first because it is also the return value: only leaving the square or the timer
    // running out sets it again.
    m_bTracking = FALSE;
    const HWND hwnd = pView != nullptr ? pView->GetSafeHwnd() : nullptr;
    if (hwnd == nullptr)
        return FALSE;
    // The press is taken from the cursor in client coordinates, the same ones the mouse messages
    // carry, so the square can be compared with them directly.
    POINT press{};
    ::GetCursorPos(&press);
    ::ScreenToClient(hwnd, &press);
    // An empty rectangle at the press grows by the drag distance on each side: a press at (100,
    // 100) with distance 2 gives 98 to 102 both ways.
    CRect square(press.x, press.y, press.x, press.y);
    square.InflateRect(g_dragDistance, g_dragDistance);

    ::SetCapture(hwnd);
    ::SetTimer(hwnd, kDragDelayTimer, static_cast<UINT>(std::max(g_dragDelay, 0)) + 1, nullptr);
    MSG msg{};
    // Losing the capture to another window also ends the wait, with no drag and without the
    // cancelled state.
    while (::GetCapture() == hwnd) {
        if (::PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
            ::PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            // The messages taken here are not dispatched, so the view does not receive this button
            // release or key. The cancelled state is what tells the caller.
            if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONDOWN ||
                (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) {
                m_nState = kToolStateCancelled;
                break;
            }
            // The wheel moves no pointer, and its point is on the screen: only the others tell.
            if (msg.message >= WM_MOUSEFIRST && msg.message < WM_MOUSEWHEEL) {
                // With the mouse captured the pointer can be left of or above the window, where
                // coordinates are negative. The cast to short keeps the sign; without it -5 would
                // read as 65531 and count as far outside.
                const CPoint point(static_cast<short>(LOWORD(msg.lParam)),
                                   static_cast<short>(HIWORD(msg.lParam)));
                if (!RectContains(square, point)) {
                    m_bTracking = TRUE;
                    break;
                }
            }
            continue;
        }
        // Reached only when no mouse or key message is waiting, so a release already in the queue
        // wins over the delay. A delay of zero or less was raised to 1 when the timer was set.
        if (::PeekMessageA(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE) && msg.wParam == kDragDelayTimer) {
            m_bTracking = TRUE;
            break;
        }
        // Anything else (paints, posted notices) is served meanwhile; a quit ends the wait.
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The quit message has been taken from the queue, so it is posted again for the outer
            // message loop, which would otherwise not see it.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                m_nState = kToolStateCancelled;
                break;
            }
            ::DispatchMessageA(&msg);
            continue;
        }
        ::WaitMessage();
    }
    ::KillTimer(hwnd, kDragDelayTimer);
    // Released only if this window still holds it, so a capture taken by another window in the
    // meantime is left alone.
    if (::GetCapture() == hwnd)
        ::ReleaseCapture();
    return m_bTracking;
}

void CEditToolH::DrawSelectionMoved(CDC* pDC, CGdiCache* pCache, int nZoom, CPoint offset, BOOL bOutlines) {
    // The selection must not be null here; DrawFeedback tests it before the call.
    POSITION pos = m_pSelection->GetStartPosition();
    while (pos != nullptr) {
        CDrawObj* pObj = m_pSelection->GetNextEntry(pos)->GetDrawObj();
        if (!pObj->CanMove())
            continue;
        if (bOutlines)
            pObj->DrawMoveFeedback(pDC, pCache, nZoom, &offset);
        else
            pObj->DrawXor(pDC, pCache, nZoom, &offset);
    }
}

std::optional<CPoint> CEditToolH::TrackedOffset(const CPoint* pPoint) const {
    // No value means nothing to draw: no drag has begun, it was cancelled, or the selection would
    // be drawn exactly over itself.
    if (!m_bTracking || m_nState == kToolStateCancelled)
        return std::nullopt;
    const CPoint offset = OffsetFromAnchor(pPoint);
    if (offset == CPoint(0, 0))
        return std::nullopt;
    return offset;
}

void CEditToolH::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (m_pSelection == nullptr)
        return;
    // Large selections get the lighter move feedback to draw. With a threshold of 20, a selection
    // of 20 is drawn in full and one of 21 through DrawMoveFeedback.
    if (const std::optional<CPoint> offset = TrackedOffset(pPoint))
        DrawSelectionMoved(pDC, pCache, nZoom, *offset, m_pSelection->GetCount() > m_nThreshold);
}

BOOL CEditToolH::HasResult() {
    if (m_nMode == kToolModeClick || m_nMode == kToolModeClickCtrl)
        return TRUE;
    return CEditToolA::HasResult();
}

BOOL CEditToolH::CreateResult(CDrawingDoc*) {
    return FALSE;
}

BOOL CEditToolH::EndsAfterCreate(CDrawingDoc*) {
    return FALSE;
}

// ---- The drag of one handle -----------------------------------------------------------------

CEditToolI::CEditToolI(CDrawObj* pObject, int nHandle, CPoint point)
    : m_pObject(pObject), m_nHandle(nHandle) {
    SetAnchor(point);
    m_bSnap = TRUE;
}

void CEditToolI::Hover(CPoint point, CView*) {
    // Until the pointer leaves the anchor the press remains a click, and HasResult reports it as
    // such.
    if (point == m_ptAnchor)
        return;
    Track(point);
    m_bTracking = TRUE;
    if (m_nMode == kToolModeClick)
        m_nMode = kToolModeHandle;
    else if (m_nMode == kToolModeClickCtrl)
        m_nMode = kToolModeHandleConstrained;
}

void CEditToolI::SetConstrained(BOOL bConstrained) {
    // Changing the constraint also turns a pending click into a handle drag. Other modes are left
    // as they are.
    if (m_nMode == kToolModeHandle || m_nMode == kToolModeHandleConstrained ||
        m_nMode == kToolModeClickCtrl || m_nMode == kToolModeClick)
        m_nMode = bConstrained ? kToolModeHandleConstrained : kToolModeHandle;
}

void CEditToolI::Track(CPoint point) {
    // The constraint is applied before the point is stored, so feedback and result both start from
    // the constrained point.
    if (m_nMode == kToolModeHandleConstrained)
        point = Constrain(point);
    CEditToolA::Track(point);
}

CPoint CEditToolI::ReferencePoint(BOOL* pbFound) const {
    // The press point stands in unless GetAnchorPoint writes another one. Callers that must know
    // which it was pass pbFound.
    CPoint reference = m_ptAnchor;
    const BOOL bFound = m_pObject->GetAnchorPoint(m_nHandle, &reference);
    if (pbFound != nullptr)
        *pbFound = bFound;
    return reference;
}

void CEditToolI::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    const CPoint offset = OffsetFromAnchor(pPoint);
    m_pObject->DrawResizeFeedback(pDC, pCache, nZoom, m_nHandle, offset, CreateResult(offset), 2);
}

BOOL CEditToolI::HasResult() {
    if (m_nMode == kToolModeClick || m_nMode == kToolModeClickCtrl)
        return TRUE;
    return CEditToolA::HasResult();
}

CPoint CEditToolJ::Constrain(CPoint point) {
    return ConstrainToSquare(point, ReferencePoint());
}

CPoint CLineHandleTool::Constrain(CPoint point) {
    const CPoint r = ReferencePoint();
    const int dx = point.x - r.x;
    const int dy = point.y - r.y;
    // A direction at least twice as long as the other wins and the line goes along that axis; in
    // between it goes diagonally by the shorter distance. From the reference, (10, 3) becomes (10,
    // 0) since 10 / 2 is at least 3, while (10, 7) becomes (7, 7).
    if (std::abs(dy) / 2 >= std::abs(dx))
        return CPoint(r.x, point.y);
    if (std::abs(dx) / 2 >= std::abs(dy))
        return CPoint(point.x, r.y);
    const int m = std::min(std::abs(dx), std::abs(dy));
    return CPoint(r.x + m * Sign(dx), r.y + m * Sign(dy));
}

CPoint CPolylineHandleTool::Constrain(CPoint point) {
    BOOL bFound = FALSE;
    const CPoint r = ReferencePoint(&bFound);
    // The press point is no neighbour to align with, so without a reference from the object the
    // point stays free.
    return bFound ? ConstrainToAxis(point, r) : point;
}

CPoint CBitmapHandleTool::Constrain(CPoint point) {
    const auto* pBitmap = dynamic_cast<const CDrawBitmap*>(m_pObject);
    BITMAP bm{};
    if (pBitmap == nullptr || pBitmap->m_pBitmap == nullptr || pBitmap->m_pBitmap->GetBitmap(&bm) == 0 ||
        bm.bmWidth == 0 || bm.bmHeight == 0)
        return point;
    const CPoint r = ReferencePoint();
    const int dx = point.x - r.x;
    const int dy = point.y - r.y;
    // The smaller scale of the two keeps the picture's proportions within the dragged area. A
    // bitmap of 200 by 100 dragged by (100, 80) has scales 0.5 and 0.8, takes 0.5 and ends at
    // (100, 50). The signs of dx and dy keep the corner on the pointer's side of the reference.
    const double sx = static_cast<double>(dx) / bm.bmWidth;
    const double sy = static_cast<double>(dy) / bm.bmHeight;
    const double s = std::min(std::fabs(sx), std::fabs(sy));
    // A drag along one axis only has a scale of zero and would collapse the picture to nothing, so
    // the point is passed through.
    if (!(s > 0))
        return point;
    return CPoint(r.x + static_cast<int>(Sign(dx) * s * bm.bmWidth),
                  r.y + static_cast<int>(Sign(dy) * s * bm.bmHeight));
}

// ---- Arcs ---------------------------------------------------------------------------------------

CArcHandleTool::CArcHandleTool(CDrawObj* pObject, int nHandle, CPoint point, int nGridStep)
    : CEditToolI(pObject, nHandle, point), m_nGridStep(nGridStep) {}

CPoint CArcHandleTool::Constrain(CPoint point) {
    const auto* pArc = dynamic_cast<const CDrawArc*>(m_pObject);
    if (pArc == nullptr)
        return point;
    CPoint center;
    pArc->GetCenter(&center);
    const int r = pArc->m_rectCircle.Width() / 2;
    const int l = PointDistance(center, point);
    // At the centre there is no direction to follow, and the division below would be by zero.
    if (l == 0)
        return point;
    // The point is moved along its ray from the centre onto the circle, so the radius is kept.
    // With the centre at (0, 0) and radius 50, (60, 80) lies at distance 100 and becomes (30, 40).
    // The wide type holds the product before the division.
    const long long vx = static_cast<long long>(point.x) - center.x;
    const long long vy = static_cast<long long>(point.y) - center.y;
    return CPoint(center.x + static_cast<int>(vx * r / l), center.y + static_cast<int>(vy * r / l));
}

void CArcHandleTool::Track(CPoint point) {
    if (m_nMode == kToolModeHandleConstrained)
        point = Constrain(point);
    // Calls the base of CEditToolI directly, since the constraint is already applied and the snap
    // has to come after it.
    CEditToolA::Track(SnapOffByOne(point, m_nGridStep));
}

const CPoint* CArcHandleTool::CreateResult(CPoint offset) {
    const auto* pArc = dynamic_cast<const CDrawArc*>(m_pObject);
    if (pArc == nullptr)
        return nullptr;
    const CPoint otherEnd = m_nHandle == kHandleStart ? pArc->m_ptEnd : pArc->m_ptStart;
    // The result is kept in a member because a pointer to it is returned; the next call overwrites
    // it.
    m_secondDelta = ArcOtherEndDelta(pArc, m_ptAnchor, otherEnd, offset);
    return &m_secondDelta;
}

CPoint ArcOtherEndDelta(const CDrawArc* pArc, CPoint draggedEnd, CPoint otherEnd, CPoint offset) {
    CPoint center;
    pArc->GetCenter(&center);
    // A radius of zero counts as 1 for the division only; the change of radius below uses the real
    // value.
    const int r = std::max(pArc->m_rectCircle.Width() / 2, 1);
    const CPoint q(draggedEnd + offset - center);
    // The dragged end sets a new radius, and the other end moves along its own ray by the same
    // change. With centre (0, 0), radius 50 and the dragged end going from (50, 0) to (60, 0),
    // delta is 10 and an end at (0, 50) moves by (0, 10).
    const int delta = PointDistance(CPoint(0, 0), q) - pArc->m_rectCircle.Width() / 2;
    const long long ex = static_cast<long long>(otherEnd.x) - center.x;
    const long long ey = static_cast<long long>(otherEnd.y) - center.y;
    return CPoint(static_cast<int>(ex * delta / r), static_cast<int>(ey * delta / r));
}

CPoint HandleDistance(const CDrawArc* pArc, int nHandle, CPoint offset) {
    // Only the two end handles carry the opposite end along; other handles, or no arc, give a zero
    // move.
    if (pArc == nullptr || (nHandle != kHandleStart && nHandle != kHandleEnd))
        return CPoint(0, 0);
    const CPoint dragged = nHandle == kHandleStart ? pArc->m_ptStart : pArc->m_ptEnd;
    const CPoint other = nHandle == kHandleStart ? pArc->m_ptEnd : pArc->m_ptStart;
    return ArcOtherEndDelta(pArc, dragged, other, offset);
}

// ---- The drop-tool base ------------------------------------------------------------------------

CDropToolBase::CDropToolBase(COleDataObject* pDataObject, CPoint point, CView* pView)
    : m_pView(pView), m_pDataObject(pDataObject) {
    // A drop has no press to wait for, so the tool starts in place mode and tracks from the entry
    // point at once.
    m_nMode = kToolModePlace;
    SetAnchor(point);
    m_bTracking = TRUE;
    m_bSnap = TRUE;
}

CDropToolBase::~CDropToolBase() = default;

BOOL CDropToolBase::AcceptData(COleDataObject*) {
    // The base accepts nothing, so a derived tool has to override this to take a drop.
    return FALSE;
}
