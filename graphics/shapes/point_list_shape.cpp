/*
 * Shows a wire or bus as a chain of segments over the points of a CPolylineElement, with dots at
 * its junctions and label shapes kept as decorations. Build reads the element into the shape, and
 * Refresh does so again after the element changed, keeping the decorations that still apply. Edits
 * run the other way: the geometry methods change the segments first and then, when bWriteBack is
 * set, WriteBack stores the chain's points in the element. Build attaches the shape to the element
 * and the destructor detaches it, so the element must outlive that link.
 */
#include "graphics/shapes/point_list_shape.h"

#include "dbcore/objects/child_item.h"
#include "dbcore/properties/property_item.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_element_ops.h"
#include "elements/wires/label.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/quad_node.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/net_label_shape.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/trailing_number.h"

#include <algorithm>

// Child items are identified by their own number, other objects by their element id, so the
// receiver has to know which kind of object a message code refers to.
LPARAM InterInstanceReference(CModelObject* pObject) {
    if (auto* pItem = dynamic_cast<CChildItem*>(pObject))
        return pItem->GetNumber();
    return wd_elem::GetElementId(pObject);
}

// In a document with a hierarchy context the notice names the object's mirror, found through the
// member function passed in. If there is no mirror nothing is posted; the object's own code is
// used only without a context.
void PostSelectionNotice(CModelObject* pObject, CDrawObjDocument* pDoc,
                         CModelObject* (CHierarchyContext::*pfnFindMirror)(CModelObject*, CStatus&),
                         WPARAM nMirrorCode, WPARAM nOwnCode) {
    if (pObject == nullptr || !ShapeServices().GetBoolSetting3())
        return;
    if (CHierarchyContext* pContext = InstanceContextOf(pDoc)) {
        CStatus status;
        if (CModelObject* pMirror = (pContext->*pfnFindMirror)(pObject, status))
            PostInterInstanceMessage(nMirrorCode, InterInstanceReference(pMirror));
    } else {
        PostInterInstanceMessage(nOwnCode, InterInstanceReference(pObject));
    }
}

// Looks the exact coordinates up in the page's point index and ignores entries that are pSelf. The
// comparison is by address, so pSelf must come from the same pointer type the index holds; a
// pointer to another base of the object could differ.
bool OtherObjectAt(CDrawingPage* pPage, POINT point, const void* pSelf) {
    if (pPage == nullptr)
        return false;
    const CPointNode* pNode = pPage->GetPointIndex().FindPoint(point.x, point.y);
    if (pNode == nullptr)
        return false;
    for (int i = 0; i < pNode->GetCount(); ++i)
        if (pNode->GetAt(i) != pSelf)
            return true;
    return false;
}

CPointListShape::CPointListShape() {
    m_ptCurrent = CPoint(kNoPoint, kNoPoint);
}

CPointListShape::CPointListShape(CPoint first, CPolylineElement* pElement, int nColor, BOOL bRanged,
                                 CDrawObjDocument* pDoc)
    : CPointListShape(first, pElement, nColor, bRanged, pDoc, bRanged ? kBusColor : kWireColor) {}

CPointListShape::CPointListShape(CPoint first, CPolylineElement* pElement, int nColor, BOOL bRanged,
                                 CDrawObjDocument* pDoc, int nDefaultColor)
    : CLinkShape(first, ShapeColor(nColor, nDefaultColor), bRanged ? 1 : 0, 0), m_bRanged(bRanged) {
    // Build adds all the element's points itself, the first included, so the current point left by
    // the base constructor is dropped beforehand.
    m_ptCurrent = CPoint(kNoPoint, kNoPoint);
    Build(pElement, pDoc);
}

// Only decorations with an owning pointer are freed along with the list; the others belong to the
// document and survive this shape.
CPointListShape::~CPointListShape() {
    if (m_pElement != nullptr)
        DetachShapeFromObject(m_pElement, this);
}

int CPointListShape::GetType() const {
    return kTypePointListShape;
}

int CPointListShape::GetDefaultColor() const {
    return m_bRanged ? kBusColor : kWireColor;
}

// ---- Building ---------------------------------------------------------------------------

bool CPointListShape::HasNetLabelDecoration(const CModelObject* pLabel) const {
    // Matches by label pointer, not by name, so two labels with the same name each get a shape.
    return std::any_of(m_decorations.begin(), m_decorations.end(), [pLabel](const Decoration& d) {
        auto* pNetLabel = dynamic_cast<CNetLabelShape*>(d.pShape);
        return pNetLabel != nullptr && pNetLabel->GetLabel() == pLabel;
    });
}

CDrawObj* CPointListShape::FindPropertyLabel(const CPropertyItem* pItem) const {
    // The type is tested first because the static_cast is valid only for a label shape.
    for (const Decoration& d : m_decorations)
        if (d.pShape->GetType() == kTypeLabelShape && static_cast<CLabelShape*>(d.pShape)->m_pItem == pItem)
            return d.pShape;
    return nullptr;
}

// Exactly one side owns the new shape: the document when it accepts it, else this entry through
// pOwned. A null shape, from an item that gets no label, is ignored.
void CPointListShape::AddMadeDecoration(CDrawObj* pShape, CDrawObjDocument* pDoc) {
    if (pShape == nullptr)
        return;
    CShapeDocument* pShapeDoc = AsShapeDocument(pDoc);
    if (pShapeDoc != nullptr && pShapeDoc->AddObject(pShape, FALSE, FALSE, TRUE)) {
        m_decorations.push_back({pShape, nullptr});
    } else {
        m_decorations.push_back({pShape, std::unique_ptr<CDrawObj>(pShape)});
    }
}

// Also runs from Refresh, when m_decorations may already hold shapes; the lookups below keep a
// label or item from getting a second one. A null element leaves the shape empty and unattached.
int CPointListShape::Build(CPolylineElement* pElement, CDrawObjDocument* pDoc) {
    m_pElement = pElement;
    if (pElement == nullptr)
        return 1;
    for (int i = 0; i < pElement->GetPointCount(); ++i) {
        const POINT p = pElement->GetPoint(i);
        AddPoint(CPoint(p.x, p.y));
    }
    CStatus status;
    COwnedIter junctions(pElement);
    POINT junction{};
    // Each dot is an ellipse reaching 3 units either way: a junction at (100, 50) gets the box
    // (97, 47) to (103, 53).
    while (junctions.Next(status, junction))
        m_junctions.push_back(std::make_unique<CDrawEllipse>(CPoint(junction.x - 3, junction.y - 3),
                                                             CPoint(junction.x + 3, junction.y + 3),
                                                             kJunctionColor, 0, 0, 0, 4));
    CModelDocument* pModelDoc = pElement->GetDocument(status);
    const CShortPtrArray& labels = pElement->GetLabels();
    for (int i = 0; i < labels.GetSize(); ++i) {
        auto* pLabel = static_cast<CLabel*>(labels.GetAt(i));
        if (HasNetLabelDecoration(pLabel))
            continue;
        // Font index 0 means the label has no font of its own, so the model document is passed as
        // the font reference; otherwise null is passed.
        CModelDocument* pFontRef = pLabel->GetFontIndex() == 0 ? pModelDoc : nullptr;
        AddMadeDecoration(new CNetLabelShape(pLabel, pElement, pFontRef, kColorDefaultValue), pDoc);
    }
    const CShortPtrArray& items = pElement->GetPropertyItems();
    for (int i = 0; i < items.GetSize(); ++i) {
        auto* pItem = static_cast<CPropertyItem*>(items.GetAt(i));
        if (FindPropertyLabel(pItem) == nullptr)
            AddMadeDecoration(CreatePropertyLabelShape(pItem, pElement, 0, 0, nullptr), pDoc);
    }
    AttachShapeToObject(pElement, this);
    // Comes last because the bounds include the decorations added above.
    RecalcBounds();
    return 1;
}

// Rebuilds segments and dots from scratch but removes only those decorations whose label or
// property item the element no longer lists. Surviving label shapes thus remain the same objects,
// which matters because the document may hold them too.
int CPointListShape::Refresh(CPolylineElement* pElement, CDrawObjDocument* pDoc) {
    // The selection states live in the segments, so they are copied before the segments are
    // deleted.
    std::vector<int> states;
    for (int i = 0; i < GetSegmentCount(); ++i)
        states.push_back(GetSegment(i)->m_nSelect);
    while (GetSegmentCount() > 0)
        delete RemoveSegmentAt(GetSegmentCount() - 1);
    m_junctions.clear();
    // Only net labels and property labels can go stale; a decoration of another type added through
    // AddDecoration stays.
    auto isStale = [pElement](const Decoration& d) {
        if (auto* pNetLabel = dynamic_cast<CNetLabelShape*>(d.pShape)) {
            const CShortPtrArray& labels = pElement->GetLabels();
            for (int i = 0; i < labels.GetSize(); ++i)
                if (labels.GetAt(i) == pNetLabel->GetLabel())
                    return false;
            return true;
        }
        if (d.pShape->GetType() == kTypeLabelShape) {
            const CShortPtrArray& items = pElement->GetPropertyItems();
            for (int i = 0; i < items.GetSize(); ++i)
                if (items.GetAt(i) == static_cast<CLabelShape*>(d.pShape)->m_pItem)
                    return false;
            return true;
        }
        return false;
    };
    CShapeDocument* pShapeDoc = AsShapeDocument(pDoc);
    // The index advances only past an entry that is kept, since erasing moves the next one into
    // the same place.
    for (size_t i = 0; i < m_decorations.size();) {
        if (!isStale(m_decorations[i])) {
            ++i;
            continue;
        }
        // The entry leaves the list before its shape is deleted, so the list never holds a pointer
        // to a deleted shape. A shape owned here is freed when this local goes out of scope.
        Decoration stale = std::move(m_decorations[i]);
        m_decorations.erase(m_decorations.begin() + static_cast<std::ptrdiff_t>(i));
        if (stale.pOwned == nullptr && pShapeDoc != nullptr)
            pShapeDoc->DeleteObject(stale.pShape);
        // Without a document the decoration was kept here and goes with the entry.
    }
    m_ptCurrent = CPoint(kNoPoint, kNoPoint);
    const int nBuilt = Build(pElement, pDoc);
    // A selected wire refreshed after a move or an edit stays drawn as selected: the same path
    // keeps each segment's state, another takes the link's.
    if (states.size() == static_cast<size_t>(GetSegmentCount())) {
        // Only the number of segments is compared: a wire of three segments that was moved keeps
        // its three states, while one that gained a fourth takes the link's selection.
        for (int i = 0; i < GetSegmentCount(); ++i)
            GetSegment(i)->m_nSelect = states[static_cast<size_t>(i)];
    } else {
        SelectSegmentsAsLink(pDoc);
    }
    return nBuilt;
}

// ---- Decorations ------------------------------------------------------------------------

int CPointListShape::AddDecoration(CDrawObj* pShape) {
    // The null owner means the caller or the document keeps ownership. The index returned is the
    // one HitTestHandle adds to kDecorationHitBase; it shifts when an earlier decoration is
    // removed.
    m_decorations.push_back({pShape, nullptr});
    RecalcBounds();
    return static_cast<int>(m_decorations.size()) - 1;
}

// Returns the number of decorations left; a shape that is not in the list changes nothing.
int CPointListShape::RemoveDecoration(CDrawObj* pShape) {
    auto it = std::find_if(m_decorations.begin(), m_decorations.end(),
                           [pShape](const Decoration& d) { return d.pShape == pShape; });
    if (it != m_decorations.end()) {
        // A decoration that this shape kept is handed back with the removal, never deleted
        // behind its new holder's back.
        (void)it->pOwned.release();
        m_decorations.erase(it);
    }
    return static_cast<int>(m_decorations.size());
}

// Starts from the segments' rectangle and widens it by each decoration, so it has to follow every
// change to either.
void CPointListShape::RecalcBounds() {
    RecalcRect();
    for (Decoration& d : m_decorations)
        UnionRectNonEmpty(m_rect, d.pShape->m_rect);
}

// Vertices have the odd negative handles: two segments give -1, -3 and -5 for their three
// vertices. The caller receives a newly allocated list and must free it.
CLinkedObjList* CPointListShape::AllVertexHandles() {
    auto* pList = new CLinkedObjList;
    for (int i = 0; i <= GetSegmentCount(); ++i)
        pList->Add(-(2 * i + 1), this);
    return pList;
}

// ---- Write-back -------------------------------------------------------------------------

void CPointListShape::SavePoints() {
    // The points come from the element, not from the segments, so a call before an edit records
    // the state before it.
    m_savedPoints.clear();
    if (m_pElement == nullptr)
        return;
    for (int i = 0; i < m_pElement->GetPointCount(); ++i) {
        const POINT p = m_pElement->GetPoint(i);
        m_savedPoints.emplace_back(p.x, p.y);
    }
}

// Neighbouring segments share a vertex, so each start plus the last end gives every vertex once:
// segments A-B and B-C give A, B, C.
std::vector<POINT> CPointListShape::ChainPoints() const {
    std::vector<POINT> points;
    for (int i = 0; i < GetSegmentCount(); ++i)
        points.push_back(GetSegment(i)->m_ptStart);
    if (GetSegmentCount() > 0)
        points.push_back(GetSegment(GetSegmentCount() - 1)->m_ptEnd);
    else if (m_ptCurrent.x != kNoPoint)
        points.push_back(m_ptCurrent); // a wire of one point has only its current point
    return points;
}

// Answers 1 when there is no element or nothing had to change. An exception thrown inside is
// reported by RunReported and not passed on, so the 0 returned is the caller's only sign of
// failure.
int CPointListShape::WriteBack() {
    if (m_pElement == nullptr)
        return 1;
    return RunReported(6754, FALSE, [this] {
        const std::vector<POINT> points = ChainPoints();
        if (points.size() == 1 && m_pElement->GetPointCount() == 1) {
            const POINT old = m_pElement->GetPoint(0);
            if (old.x == points[0].x && old.y == points[0].y)
                return;
            // A wire of one point moves it; the new point comes in before the old one goes, so
            // the list is never empty. A longer wire is never cut down to one point.
            CheckWriteBack(m_pElement->AddPoint(points[0].x, points[0].y, -1));
            // The new point was appended with index -1, so index 0 is still the old one here.
            CheckWriteBack(m_pElement->RemoveEndPoint(0));
            return;
        }
        CheckWriteBack(m_pElement->ReplacePoints(points.data(), static_cast<int>(points.size())));
    });
}

// ---- Geometry ---------------------------------------------------------------------------

int CPointListShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    // Must precede the move, and above all WriteBack, which overwrites the points being saved.
    if (bWriteBack)
        SavePoints();
    int nResult = CDrawLinkObj::MoveBy(offset, bWriteBack);
    // A wire of one point has no segments for the base class to move, and ChainPoints reads this
    // point when writing back.
    if (GetSegmentCount() == 0 && m_ptCurrent.x != kNoPoint)
        m_ptCurrent += offset;
    // The dots are moved without write-back, since they are only a picture of junctions read from
    // the element.
    for (auto& pDot : m_junctions)
        pDot->MoveBy(offset, FALSE);
    if (bWriteBack && WriteBack() == 0)
        nResult = 0;
    RecalcBounds();
    return nResult;
}

int CPointListShape::SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode,
                                       BOOL bWriteBack, const CLinkedObjList* pHandles) {
    if (bWriteBack)
        SavePoints();
    // A lone segment dragged by itself moves whole; a list of handles moves each of them.
    if (GetSegmentCount() == 1 && nHandle == -2)
        nHandle = kLinkWhole;
    // When the base class refuses the change, neither the element nor the bounds are touched.
    if (CDrawLinkObj::SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, bWriteBack, pHandles) == 0)
        return 0;
    int nResult = 1;
    if (bWriteBack && WriteBack() == 0)
        nResult = 0;
    RecalcBounds();
    return nResult;
}

// Segments, dots and decorations all turn about the same centre before the points are written
// back, so the labels keep their place relative to the wire. The decorations receive bWriteBack
// and store their own changes; the dots never do.
int CPointListShape::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) {
    int nResult = CDrawLinkObj::Rotate(nAngle, center, bNormalize, nReserved, bWriteBack);
    for (auto& pDot : m_junctions)
        pDot->Rotate(nAngle, center, bNormalize, nReserved, FALSE);
    for (Decoration& d : m_decorations)
        d.pShape->Rotate(nAngle, center, bNormalize, 1, bWriteBack);
    if (bWriteBack && WriteBack() == 0)
        nResult = 0;
    RecalcBounds();
    return nResult;
}

// Follows the same order as Rotate, with the points written after everything has been mirrored.
int CPointListShape::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
                            BOOL bWriteBack) {
    int nResult = CDrawLinkObj::Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, bWriteBack);
    for (auto& pDot : m_junctions)
        pDot->Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, FALSE);
    for (Decoration& d : m_decorations)
        d.pShape->Mirror(bHorizontal, bVertical, center, bNormalize, 1, bWriteBack);
    if (bWriteBack && WriteBack() == 0)
        nResult = 0;
    RecalcBounds();
    return nResult;
}

// ---- Drawing and hits -------------------------------------------------------------------

int CPointListShape::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    // The dots are drawn after the segments so that they lie on top. Decorations are not drawn by
    // this method.
    CDrawLinkObj::Draw(pDC, pCache, nZoom);
    for (auto& pDot : m_junctions)
        pDot->Draw(pDC, pCache, nZoom);
    return 1;
}

int CPointListShape::DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) {
    if (pOffset == nullptr || (pOffset->x == 0 && pOffset->y == 0))
        return CDrawLinkObj::DrawXor(pDC, pCache, nZoom, pOffset);
    // The base MoveBy is named explicitly: the override would also shift the dots and recompute
    // the bounds. The segments are moved, drawn without an offset and moved back by the negated
    // offset, and the element is never written.
    CDrawLinkObj::MoveBy(*pOffset, FALSE);
    const int nResult = CDrawLinkObj::DrawXor(pDC, pCache, nZoom, nullptr);
    CDrawLinkObj::MoveBy(CPoint(-pOffset->x, -pOffset->y), FALSE);
    return nResult;
}

int CPointListShape::DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                                        const CPoint* pSecondDelta, int nMode) {
    std::vector<std::unique_ptr<CDrawEllipse>> dots;
    // The dots are taken out while the base class draws, so that drawing which comes back through
    // this class's Draw shows none at the old junctions. The swap back restores the same objects.
    dots.swap(m_junctions);
    const int nResult =
        CDrawLinkObj::DrawResizeFeedback(pDC, pCache, nZoom, nHandle, delta, pSecondDelta, nMode);
    m_junctions.swap(dots);
    return nResult;
}

// The wire's own handles win over the decorations, and among overlapping decorations the first in
// the list wins. A hit on the decoration at index 2 returns kDecorationHitBase + 2.
int CPointListShape::HitTestHandle(CPoint& point, int nZoom) {
    const int nHit = CDrawLinkObj::HitTestHandle(point, nZoom);
    if (nHit != kHitNone)
        return nHit;
    for (size_t i = 0; i < m_decorations.size(); ++i)
        if (m_decorations[i].pShape->HitTestHandle(point, nZoom) != 0)
            return kDecorationHitBase + static_cast<int>(i);
    return kHitNone;
}

// ---- Copies, edits, selection -----------------------------------------------------------

CDrawObj* CPointListShape::CloneOffset(CPoint offset, int nReserved) {
    // The copy is made as a new element on the same page, not as a shape, so the result is null
    // even on success and callers cannot use it to detect failure.
    if (m_pElement == nullptr || GetSegmentCount() == 0)
        return nullptr;
    CDrawingPage* pPage = m_pElement->GetPage();
    CStatus status;
    const CDrawLine* pFirst = GetSegment(0);
    const CPoint a = pFirst->m_ptStart + offset;
    const CPoint b = pFirst->m_ptEnd + offset;
    auto* pCopy = static_cast<CPolylineElement*>(
        m_bRanged ? pPage->AddBusLine(status, a.x, a.y, b.x, b.y, kColorDefaultValue)
                  : pPage->AddLineElement(status, POINT{a.x, a.y}, POINT{b.x, b.y}, kColorDefaultValue));
    if (pCopy == nullptr)
        return nullptr;
    // The new element already has both ends of the first segment, so only the later end points are
    // added: a wire of three points gets its third here.
    for (int i = 1; i < GetSegmentCount(); ++i) {
        const CPoint end = GetSegment(i)->m_ptEnd + offset;
        pCopy->AddPoint(end.x, end.y, -1);
    }
    const CShortPtrArray& labels = m_pElement->GetLabels();
    for (int i = 0; i < labels.GetSize(); ++i) {
        auto* pLabel = static_cast<CLabel*>(labels.GetAt(i));
        CString name = pLabel->GetName(status);
        // Only the value 1 renumbers the copied labels; otherwise the copy carries the same names
        // as the original.
        if (nReserved == 1)
            IncrementTrailingNumber(name);
        LOGFONT font{};
        // The font is copied into a local so that AddLabel can be given its address; for index 0
        // null is passed instead, and the new label has no font of its own either.
        if (pLabel->GetFontIndex() != 0)
            if (const LOGFONT* pFont = pLabel->GetFont(status))
                font = *pFont;
        CStatus labelStatus;
        pCopy->AddLabel(labelStatus, name, pLabel->GetX() + offset.x, pLabel->GetY() + offset.y,
                        pLabel->GetFontIndex() != 0 ? &font : nullptr, pLabel->GetOrientation(),
                        pLabel->GetColor());
    }
    return nullptr;
}

BOOL CPointListShape::EditProperties(int, int, CDrawObjDocument* pDoc) {
    return m_pElement != nullptr && PlacedShapeServices().EditWire(m_pElement, AsShapeDocument(pDoc));
}

BOOL CPointListShape::WantsSelectionNotice(int, CDrawObjDocument* pDoc) {
    // The property item is created only to ask whether it is valid; nothing is kept from it.
    auto pItem = ShapeServices().CreateDesignPropItem(m_pElement, AsShapeDocument(pDoc), nullptr, nullptr, 0);
    return pItem != nullptr && pItem->IsValid();
}

void CPointListShape::ApplyObjectOp(int nArgument) {
    ApplyElementOperation(m_pElement, nArgument);
}

int CPointListShape::SetSelection(int nSelect, CDrawObjDocument* pDoc) {
    // Posted before the selection changes and whatever nSelect is, so clearing a selection sends a
    // notice as well. Code 0 goes with a mirror, code 2 with the element itself.
    PostSelectionNotice(m_pElement, pDoc, &CHierarchyContext::FindPointListMirror, 0, 2);
    return CDrawLinkObj::SetSelection(nSelect, pDoc);
}

// ---- CRangePointListShape ---------------------------------------------------------------

CRangePointListShape::CRangePointListShape(CPoint first, CPolylineElement* pElement, int nColor,
                                           CDrawObjDocument* pDoc)
    : CPointListShape(first, pElement, nColor, TRUE, pDoc) {}

// While the base constructor runs Build, virtual calls still reach CPointListShape, so this type
// is answered only once construction has passed the base class.
int CRangePointListShape::GetType() const {
    return kTypeRangePointListShape;
}
