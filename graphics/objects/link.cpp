/*
 * Edits, draws and stores a path held as an ordered list of line segments, where each segment is
 * meant to start where the one before it ends. Handle codes arrive as negative numbers, are
 * checked for range, then turned into an index and a kind, and the edit goes to the one or two
 * segments that share the point. A drag moves points first, then may bend slanted neighbours into
 * right angles, and last rebuilds the bounds. Adding or dropping a segment shifts the codes of
 * what follows by 2, so codes kept across such a change must be adjusted.
 */
#include "graphics/objects/link.h"

#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/group.h"
#include "platform/afx/archive/archive.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CLinkEntry, CObject)
IMPLEMENT_DYNAMIC(CLinkedObjList, CObject)

int CLinkedObjList::FindHandle(int nHandle) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->m_nHandle == nHandle)
            return static_cast<int>(i);
    return -1;
}

namespace {

BOOL OnVertex(CPoint point, CPoint vertex) {
    // Up to 1 unit off on each axis still counts as on the vertex.
    return std::abs(point.x - vertex.x) < 2 && std::abs(point.y - vertex.y) < 2;
}

int VertexCode(int nVertex) {
    return -(2 * nVertex + 1);
}

int SegmentCode(int nSegment) {
    return -(2 * nSegment + 2);
}

// A valid code's vertex or segment number; which one is told by IsVertexCode.
int CodeIndex(int nHandle) {
    // Integer division gives a vertex and the segment that leaves it the same number: -3 and -4
    // both give 1.
    return (-nHandle - 1) / 2;
}

// Only meaningful for negative codes. 9999 would pass as a vertex too, since -10000 % 2 is 0, so
// callers test the sign or the range first.
BOOL IsVertexCode(int nHandle) {
    return (-nHandle - 1) % 2 == 0;
}

} // namespace

// The kNoPoint mark makes the first AddPoint only set the start, without a segment.
CDrawLinkObj::CDrawLinkObj() : m_ptCurrent(kNoPoint, 0) {}

CDrawLinkObj::CDrawLinkObj(CPoint first, int nColor, int nWidth, int nPenStyle)
    : CDrawObj(nColor), m_ptCurrent(first), m_nWidth(nWidth), m_nPenStyle(nPenStyle) {
    // An empty rectangle on the first point gives ExtendRect a true starting place, so the origin
    // is not drawn into the bounds.
    m_rect.SetRect(first, first);
}

CDrawLinkObj::~CDrawLinkObj() = default;

CDrawLine* CDrawLinkObj::GetSegment(int nIndex) const {
    return nIndex >= 0 && nIndex < GetSegmentCount() ? m_segments[static_cast<size_t>(nIndex)].get()
                                                     : nullptr;
}

// With two segments the valid codes are -1 to -5. With none, -1 still passes, so a caller that
// reads a vertex must also check that a segment exists.
BOOL CDrawLinkObj::IsValidCode(int nHandle) const {
    // Vertex and segment codes alternate from -1 down to the last vertex's.
    return nHandle < 0 && nHandle >= VertexCode(GetSegmentCount());
}

int CDrawLinkObj::FindSegment(int nHandle) const {
    // No segment answers none: a caller that took "the last one" would work on nothing.
    if (m_segments.empty() || nHandle >= 0)
        return -1;
    // A vertex names the segment that leaves it. The last vertex has none, so it falls back to the
    // one that ends there: with three segments, -7 gives index 3 and is cut to 2.
    return std::min(CodeIndex(nHandle), GetSegmentCount() - 1);
}

BOOL CDrawLinkObj::GetVertexPoint(int nHandle, CPoint* pPoint) const {
    if (!IsValidCode(nHandle) || !IsVertexCode(nHandle) || m_segments.empty())
        return FALSE;
    // Vertex 0 is the only one read from a start point; each later vertex j is the end of segment
    // j - 1.
    const int j = CodeIndex(nHandle);
    *pPoint = j == 0 ? m_segments.front()->m_ptStart : m_segments[static_cast<size_t>(j - 1)]->m_ptEnd;
    return TRUE;
}

// Replaces the segments with fresh, unselected copies, so pointers to the old ones die here. The
// list is emptied first, so pOther must be a different object. Bounds, current point and selection
// stay as they were.
void CDrawLinkObj::CopySegmentsFrom(const CDrawLinkObj* pOther) {
    m_segments.clear();
    for (const auto& segment : pOther->m_segments)
        m_segments.push_back(std::make_unique<CDrawLine>(segment->m_ptStart, segment->m_ptEnd,
                                                         segment->m_nColor, segment->m_nWidth,
                                                         segment->m_nPenStyle));
    m_nColor = pOther->m_nColor;
    m_nWidth = pOther->m_nWidth;
    m_nPenStyle = pOther->m_nPenStyle;
}

// The returned line stays owned by the link; it is null when the point only set the start.
CDrawLine* CDrawLinkObj::AddPoint(CPoint point) {
    CDrawLine* pLine = nullptr;
    if (m_ptCurrent.x != kNoPoint) {
        pLine = new CDrawLine(m_ptCurrent, point, m_nColor, m_nWidth, PS_SOLID);
        m_segments.emplace_back(pLine);
    }
    m_ptCurrent = point;
    ExtendRect(m_rect, point);
    return pLine;
}

// Takes ownership of the line. Only its end extends the bounds, so its start should already lie on
// the path.
void CDrawLinkObj::AddSegment(CDrawLine* pLine) {
    m_segments.emplace_back(pLine);
    m_ptCurrent = pLine->m_ptEnd;
    ExtendRect(m_rect, m_ptCurrent);
}

// Takes ownership, and an index out of range is moved to the nearer end of the list. Neither the
// current point nor the bounds change.
void CDrawLinkObj::InsertSegmentAt(CDrawLine* pLine, int nIndex) {
    const int nAt = std::clamp(nIndex, 0, GetSegmentCount());
    m_segments.emplace(m_segments.begin() + nAt, pLine);
}

// Ownership passes to the caller, who must delete the line. A line that is not in this link gives
// null and stays untouched.
CDrawLine* CDrawLinkObj::RemoveSegment(CDrawLine* pLine) {
    const auto found = std::ranges::find(m_segments, pLine, &std::unique_ptr<CDrawLine>::get);
    return found != m_segments.end() ? RemoveSegmentAt(static_cast<int>(found - m_segments.begin()))
                                     : nullptr;
}

CDrawLine* CDrawLinkObj::RemoveSegmentAt(int nIndex) {
    if (nIndex < 0 || nIndex >= GetSegmentCount())
        return nullptr;
    // The pointer is released before the erase, which would otherwise delete the line being handed
    // back.
    CDrawLine* pLine = m_segments[static_cast<size_t>(nIndex)].release();
    m_segments.erase(m_segments.begin() + nIndex);
    return pLine;
}

BOOL CDrawLinkObj::IsOrthogonalAt(int nHandle) const {
    if (!IsValidCode(nHandle))
        return FALSE;
    const int i = CodeIndex(nHandle);
    // A vertex joins segments i - 1 and i; a segment has its neighbours i - 1 and i + 1.
    const int nFirst = i - 1;
    const int nLast = IsVertexCode(nHandle) ? i : i + 1;
    // The range may run past either end of the path; GetSegment answers null there and the missing
    // neighbour is passed over.
    for (int k = nFirst; k <= nLast; ++k)
        if (const CDrawLine* pLine = GetSegment(k); pLine != nullptr && !pLine->IsAxisParallel())
            return FALSE;
    return TRUE;
}

// The given line is shortened to be the first leg, so pointers to it stay valid, and the second
// leg goes in right after it. From (0,0) to (30,10), horizontal first puts the corner at (30,0),
// otherwise at (0,10). Null means that nothing was split.
CDrawLine* CDrawLinkObj::SplitIntoOrthogonal(CDrawLine* pLine, BOOL bHorizontalFirst) {
    if (pLine->IsAxisParallel())
        return nullptr;
    int nIndex = -1;
    for (size_t i = 0; i < m_segments.size(); ++i)
        if (m_segments[i].get() == pLine)
            nIndex = static_cast<int>(i);
    if (nIndex < 0)
        return nullptr;
    const CPoint start = pLine->m_ptStart, end = pLine->m_ptEnd;
    const CPoint corner = bHorizontalFirst ? CPoint(end.x, start.y) : CPoint(start.x, end.y);
    pLine->m_ptEnd = corner;
    pLine->RecalcRect();
    auto* pNew = new CDrawLine(corner, end, m_nColor, 0, PS_SOLID);
    // A split of the last segment goes through AddSegment, which also keeps the current point on
    // the path's end.
    if (nIndex + 1 < GetSegmentCount())
        InsertSegmentAt(pNew, nIndex + 1);
    else
        AddSegment(pNew);
    return pNew;
}

// Straightens the segments around a vertex or beside a segment and returns the code under which
// the same element is found afterwards. A code that is not valid comes back unchanged.
int CDrawLinkObj::MakeOrthogonalAt(int nHandle, BOOL) {
    if (IsOrthogonalAt(nHandle) || !IsValidCode(nHandle))
        return nHandle;
    const int i = CodeIndex(nHandle);
    CDrawLine* pPrev = GetSegment(i - 1);
    if (IsVertexCode(nHandle)) {
        // Fetched before the split below, which puts a new leg at index i. The pointer itself
        // survives the insertion, as the list holds pointers to the lines.
        CDrawLine* pNext = GetSegment(i);
        BOOL bPrevHorizontalFirst = FALSE;
        BOOL bPrevSplit = FALSE;
        if (pPrev != nullptr && !pPrev->IsAxisParallel()) {
            bPrevHorizontalFirst = pPrev->IsFlat();
            bPrevSplit = SplitIntoOrthogonal(pPrev, bPrevHorizontalFirst) != nullptr;
            // The split put one more segment ahead of the vertex: vertex 1, code -3, is now vertex
            // 2, code -5.
            if (bPrevSplit)
                nHandle -= 2;
        }
        if (pNext != nullptr && !pNext->IsAxisParallel()) {
            // The vertex stays a corner: the next segment leaves it across the one before.
            BOOL bHorizontalFirst = pNext->IsFlat();
            // A previous segment split horizontal first arrives by its vertical leg, so the next
            // one must leave horizontally, which is the same flag value.
            if (bPrevSplit)
                bHorizontalFirst = bPrevHorizontalFirst;
            else if (pPrev != nullptr)
                bHorizontalFirst = pPrev->m_ptStart.x == pPrev->m_ptEnd.x;
            SplitIntoOrthogonal(pNext, bHorizontalFirst);
        }
        return nHandle;
    }
    // The named segment itself is never split here, only its neighbours; the one after is made to
    // start across its direction.
    CDrawLine* pSegment = GetSegment(i);
    CDrawLine* pNext = GetSegment(i + 1);
    if (pPrev != nullptr && !pPrev->IsAxisParallel() &&
        SplitIntoOrthogonal(pPrev, pPrev->IsFlat()) != nullptr)
        nHandle -= 2;
    if (pNext != nullptr && !pNext->IsAxisParallel())
        SplitIntoOrthogonal(pNext, !pSegment->IsFlat());
    return nHandle;
}

// In both cases the surviving line runs from the first one's start to the second one's end, so the
// path stays joined. Merging (0,0)-(50,0) with its reverse leaves a point at (0,0), which a later
// call can merge again. Each success drops one segment, so repeating until FALSE comes to an end.
BOOL CDrawLinkObj::MergeFoldBack() {
    for (size_t k = 1; k < m_segments.size(); ++k) {
        CDrawLine* q = m_segments[k - 1].get();
        CDrawLine* p = m_segments[k].get();
        if (p->FoldsBackOver(q)) {
            q->m_ptEnd = p->m_ptEnd;
            q->RecalcRect();
            m_segments.erase(m_segments.begin() + static_cast<std::ptrdiff_t>(k));
            return TRUE;
        }
        if (q->FoldsBackOver(p)) {
            p->m_ptStart = q->m_ptStart;
            p->RecalcRect();
            m_segments.erase(m_segments.begin() + static_cast<std::ptrdiff_t>(k - 1));
            return TRUE;
        }
    }
    return FALSE;
}

// A vertex is listed once only; a second entry would move it twice when the list is dragged.
void CDrawLinkObj::AddSelectedHandle(int nHandle) {
    if (m_selectedHandles.FindHandle(nHandle) < 0)
        m_selectedHandles.Add(nHandle, this);
}

void CDrawLinkObj::ClearSelectedHandles() {
    m_selectedHandles.RemoveAll();
}

// An empty link keeps the bounds it has. Otherwise they are built from nothing, so they can shrink
// as well as grow.
void CDrawLinkObj::RecalcRect() {
    if (m_segments.empty())
        return;
    m_rect.SetRect(m_segments.front()->m_ptStart, m_segments.front()->m_ptStart);
    for (const auto& segment : m_segments) {
        ExtendRect(m_rect, segment->m_ptStart);
        ExtendRect(m_rect, segment->m_ptEnd);
    }
    m_rect.InflateRect(7, 7);
}

// Loading must read the fields in the order they are stored. It appends the segments to the list,
// so it expects a link that has none yet.
void CDrawLinkObj::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        StorePoint(ar, m_ptCurrent);
        StoreWord(ar, m_nWidth);
        StoreWord(ar, m_nPenStyle);
        ar.WriteCount(m_segments.size());
        for (const auto& segment : m_segments)
            ar.WriteObject(segment.get());
        return;
    }
    m_ptCurrent = LoadPoint(ar);
    m_nWidth = LoadWord(ar);
    m_nPenStyle = LoadWord(ar);
    // The count is checked against what the archive still holds.
    const DWORD_PTR nCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nCount; ++i)
        m_segments.emplace_back(static_cast<CDrawLine*>(ReadOwnedObject(ar, RUNTIME_CLASS(CDrawLine))));
}

void CDrawLinkObj::CopyFrom(const CDrawObj* pSource) {
    CDrawObj::CopyFrom(pSource);
    // A source of another class gives only what the base class copies.
    const auto* pOther = dynamic_cast<const CDrawLinkObj*>(pSource);
    if (pOther == nullptr)
        return;
    m_segments.clear();
    if (!pOther->m_segments.empty()) {
        // Without this reset the first AddPoint would draw a segment from the old current point to
        // the new start. The path is rebuilt from the first start and every end, so n segments
        // take n + 1 calls.
        m_ptCurrent = CPoint(kNoPoint, 0);
        AddPoint(pOther->m_segments.front()->m_ptStart);
        for (const auto& segment : pOther->m_segments)
            AddPoint(segment->m_ptEnd);
    }
    m_nWidth = pOther->m_nWidth;
    m_nPenStyle = pOther->m_nPenStyle;
}

int CDrawLinkObj::MoveBy(CPoint offset, BOOL) {
    for (auto& segment : m_segments)
        segment->MoveBy(offset, TRUE);
    // All-zero bounds stand for none set, and shifting them would make them look real.
    if (!IsRectZero(m_rect))
        m_rect.OffsetRect(offset);
    return 1;
}

// One segment that passes is enough, also with bWholly; an empty link never passes.
BOOL CDrawLinkObj::IntersectsRect(const CRect& rect, BOOL bWholly) {
    return std::any_of(m_segments.begin(), m_segments.end(),
                       [&](const auto& segment) { return segment->IntersectsRect(rect, bWholly); });
}

int CDrawLinkObj::SetSelection(int nSelect, CDrawObjDocument* pDoc) {
    if (nSelect == m_nSelect)
        return 1;
    // A path picked whole or in part keeps that state against any request but kLinkWhole. Even 0
    // is ignored here, so deselecting goes through ClearSelection.
    if ((m_nSelect == kHitFigure || m_nSelect == kLinkPartial || m_nSelect == kLinkWhole) &&
        nSelect != kLinkWhole)
        return 1;
    for (auto& segment : m_segments)
        segment->ClearSelection();
    ClearSelectedHandles();
    m_nSelect = 0;
    if (nSelect == kHitFigure || nSelect == kLinkWhole) {
        for (auto& segment : m_segments)
            segment->SetSelection(nSelect, pDoc);
        m_nSelect = nSelect;
        return 1;
    }
    if (IsValidCode(nSelect) && !IsVertexCode(nSelect)) {
        const int nSegment = CodeIndex(nSelect);
        // The range check above guarantees that this segment exists.
        GetSegment(nSegment)->SetSelection(kHitFigure, pDoc);
        if (GetSegmentCount() > 1) {
            // The segment's two ends are selected with it.
            AddSelectedHandle(VertexCode(nSegment + 1));
            AddSelectedHandle(VertexCode(nSegment));
            m_nSelect = kLinkPartial;
        } else {
            // With a single segment, both ends would be the whole path, so its own code is kept as
            // the state and no vertex is listed.
            m_nSelect = nSelect;
        }
        return 1;
    }
    m_nSelect = nSelect;
    return 1;
}

BOOL CDrawLinkObj::SelectInRect(const CRect& rect, CDrawObjDocument* pDoc) {
    ClearSelectedHandles();
    BOOL bAll = TRUE;
    // There is one vertex more than there are segments, hence the <=.
    for (int j = 0; j <= GetSegmentCount() && !m_segments.empty(); ++j) {
        CPoint vertex;
        GetVertexPoint(VertexCode(j), &vertex);
        if (RectContains(rect, vertex))
            AddSelectedHandle(VertexCode(j));
        else
            bAll = FALSE;
    }
    if (bAll) {
        for (auto& segment : m_segments)
            segment->SetSelection(kHitFigure, pDoc);
        m_nSelect = kLinkWhole;
    } else {
        // Also the state when no vertex lies inside; the handle list is then empty.
        m_nSelect = kLinkPartial;
    }
    return TRUE;
}

int CDrawLinkObj::SetSelectionQuiet(int nSelect, CDrawObjDocument* pDoc) {
    // The qualified name bypasses virtual dispatch, so an override in a derived class does not
    // run.
    return CDrawLinkObj::SetSelection(nSelect, pDoc);
}

void CDrawLinkObj::SelectSegmentsAsLink(CDrawObjDocument* pDoc) {
    if (m_nSelect != kHitFigure && m_nSelect != kLinkWhole)
        return;
    for (auto& segment : m_segments)
        segment->SetSelection(m_nSelect, pDoc);
}

// Works from any state, unlike SetSelection, which holds on to a whole or partial pick.
int CDrawLinkObj::ClearSelection() {
    for (auto& segment : m_segments)
        segment->ClearSelection();
    ClearSelectedHandles();
    m_nSelect = 0;
    return 1;
}

int CDrawLinkObj::Scale(int nXPercent, int nYPercent, CPoint center) {
    for (auto& segment : m_segments)
        segment->Scale(nXPercent, nYPercent, center);
    if (!IsRectZero(m_rect))
        ScaleRectAbout(m_rect, nXPercent, nYPercent, center);
    return 1;
}

int CDrawLinkObj::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) {
    for (auto& segment : m_segments)
        segment->Rotate(nAngle, center, bNormalize, nReserved, bWriteBack);
    // The box around turned segments is not the turned box, so it is measured again.
    RecalcRect();
    return 1;
}

int CDrawLinkObj::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
                         BOOL bWriteBack) {
    for (auto& segment : m_segments)
        segment->Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, bWriteBack);
    RecalcRect();
    return 1;
}

// A joint is stored twice, as one segment's end and the next one's start, and both must move or
// the path tears. At either end of the path only one of the two exists.
void CDrawLinkObj::MoveVertex(int nVertex, CPoint delta) {
    if (CDrawLine* pBefore = GetSegment(nVertex - 1)) {
        pBefore->m_ptEnd += delta;
        pBefore->RecalcRect();
    }
    if (CDrawLine* pAfter = GetSegment(nVertex)) {
        pAfter->m_ptStart += delta;
        pAfter->RecalcRect();
    }
}

// A handle list takes precedence, then the link's own selection, and nHandle counts only when
// nothing is selected. A state of 9998 without a list is not negative, so it moves the whole path.
int CDrawLinkObj::SetRectFromHandle(int nHandle, CPoint delta, const CPoint*, int nMode, BOOL bWriteBack,
                                    const CLinkedObjList* pHandles) {
    std::vector<int> codes;
    if (pHandles != nullptr)
        for (int i = 0; i < pHandles->GetCount(); ++i)
            codes.push_back(pHandles->GetAt(i)->m_nHandle);
    else
        codes.push_back(m_nSelect != 0 ? m_nSelect : nHandle);
    for (int c : codes) {
        // Asked before the move, since the move may slant the neighbours. The answer is for
        // overrides; the version in this class does not use it.
        const BOOL bWasOrthogonal = IsOrthogonalAt(c);
        if (c >= 0) {
            MoveBy(delta, bWriteBack);
            // A whole move keeps every direction, so this value makes the orthogonal step below
            // skip it.
            c = kLinkWhole;
        } else if (IsValidCode(c) && IsVertexCode(c)) {
            MoveVertex(CodeIndex(c), delta);
        } else if (IsValidCode(c)) {
            const int k = CodeIndex(c);
            CDrawLine* pSegment = GetSegment(k);
            pSegment->MoveBy(delta, TRUE);
            pSegment->RecalcRect();
            // The neighbours are pulled to the segment's new ends, so they may change both length
            // and slope.
            if (CDrawLine* pBefore = GetSegment(k - 1)) {
                pBefore->m_ptEnd = pSegment->m_ptStart;
                pBefore->RecalcRect();
            }
            if (CDrawLine* pAfter = GetSegment(k + 1)) {
                pAfter->m_ptStart = pSegment->m_ptEnd;
                pAfter->RecalcRect();
            }
        }
        if (nMode != 0 && c != kLinkWhole)
            MakeOrthogonalAt(c, bWasOrthogonal);
    }
    if (bWriteBack)
        RecalcRect();
    return 1;
}

void CDrawLinkObj::DrawVertexMark(CDC* pDC, int nZoom, int nHandle) const {
    CPoint vertex;
    if (!GetVertexPoint(nHandle, &vertex))
        return;
    // Only the centre is scaled, so the mark keeps its size at every zoom.
    ScalePointPercent(vertex, nZoom);
    pDC->Rectangle(vertex.x - 6, vertex.y - 6, vertex.x + 6, vertex.y + 6);
}

int CDrawLinkObj::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    CBkModeScope bk(pDC, TRANSPARENT);
    for (auto& segment : m_segments)
        segment->Draw(pDC, pCache, nZoom);
    // The sign test must come before IsVertexCode, which would take 9999 for a vertex. A lone
    // segment's state of -2 gets no mark.
    if (DrawsSelected(pDC, *this) &&
        (m_nSelect == kLinkPartial || (m_nSelect < 0 && IsVertexCode(m_nSelect)))) {
        CSelectScope pen(pDC, pCache->GetPen(kColorSelection, 0, PS_SOLID, FALSE));
        if (m_nSelect == kLinkPartial)
            for (int i = 0; i < m_selectedHandles.GetCount(); ++i)
                DrawVertexMark(pDC, nZoom, m_selectedHandles.GetAt(i)->m_nHandle);
        else
            DrawVertexMark(pDC, nZoom, m_nSelect);
    }
    return 1;
}

int CDrawLinkObj::DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) {
    for (auto& segment : m_segments)
        segment->DrawHandles(pDC, pCache, nZoom);
    return 1;
}

// Applies the drag to the link itself, draws the outcome and puts everything back. The segments
// are new objects afterwards, so pointers to them must not be kept across this call.
int CDrawLinkObj::DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                                     const CPoint* pSecondDelta, int nMode) {
    CDrawLinkObj saved;
    saved.CopySegmentsFrom(this);
    // The copies carry no selection: the segments get their own states back.
    std::vector<int> states;
    for (const auto& segment : m_segments)
        states.push_back(segment->m_nSelect);
    // Saved apart because a whole move shifts the bounds even with bWriteBack FALSE.
    const CRect rect = m_rect;
    const int nColor = m_nColor;
    SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, FALSE);
    DrawXor(pDC, pCache, nZoom, nullptr);
    m_rect = rect;
    CopySegmentsFrom(&saved);
    m_nColor = nColor;
    // Bends made during the drag may have added segments, but the restored list has the count the
    // states were taken from.
    for (size_t i = 0; i < states.size(); ++i)
        m_segments[i]->m_nSelect = states[i];
    return 1;
}

int CDrawLinkObj::HitTestHandle(CPoint& point, int nZoom) {
    if (m_segments.empty() || !HitTestRect(point, Tolerance(nZoom)))
        return kHitNone;
    // Only the start of the path needs its own test; every other vertex is found below as a
    // segment's end.
    if (OnVertex(point, m_segments.front()->m_ptStart))
        return VertexCode(0);
    for (int k = 0; k < GetSegmentCount(); ++k) {
        const CDrawLine* pSegment = m_segments[static_cast<size_t>(k)].get();
        const BOOL bNear = PointNearSegment(pSegment->m_ptStart, pSegment->m_ptEnd, point);
        // The vertex goes before the segment body, since a point on the end would also count as
        // near the line and the vertex could not be picked.
        if (OnVertex(point, pSegment->m_ptEnd))
            return VertexCode(k + 1);
        if (bNear)
            return GetSegmentCount() == 1 ? kLinkWhole : SegmentCode(k);
    }
    return kHitNone;
}

BOOL CDrawLinkObj::IsHandleValid(int nHandle) const {
    return IsValidCode(nHandle);
}

// Only the two ends of the path serve as anchors: with three segments these are -1 and -7.
BOOL CDrawLinkObj::GetAnchorPoint(int nHandle, CPoint* pPoint) const {
    if (nHandle != VertexCode(0) && nHandle != VertexCode(GetSegmentCount()))
        return FALSE;
    return GetVertexPoint(nHandle, pPoint);
}

BOOL CDrawLinkObj::GetHandlePoint(int nHandle, CPoint* pPoint) const {
    if (!IsValidCode(nHandle))
        return FALSE;
    if (IsVertexCode(nHandle))
        return GetVertexPoint(nHandle, pPoint);
    const CDrawLine* pSegment = GetSegment(CodeIndex(nHandle));
    // The middle; a coordinate off the 10-unit step moves on by 5.
    auto middle = [](int a, int b) {
        // Ends at 0 and 30 give 15, which moves on to 20; ends at 0 and 40 give 20, which stays.
        const int m = (a + b) / 2;
        return m % 10 != 0 ? m + 5 : m;
    };
    *pPoint = CPoint(middle(pSegment->m_ptStart.x, pSegment->m_ptEnd.x),
                     middle(pSegment->m_ptStart.y, pSegment->m_ptEnd.y));
    return TRUE;
}

int CDrawLinkObj::GetType() const {
    return kTypePolyline;
}
