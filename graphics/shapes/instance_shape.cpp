/*
 * Builds the drawn shape of a placed element and carries its moves, turns, mirrors and edits into
 * the model. Build fills the box's groups around the origin from the definition, the shown pins
 * and the property items; PlaceAndMarkPins then shifts everything to the element's position, and
 * PlacePinTexts sets the texts. m_ptShown records where the children currently show the element,
 * and m_bPlaced says whether the body is the definition's or the one on the sheet, so both have to
 * change in step with the children. The preview shape follows the same path but owns its element.
 */
#include "graphics/shapes/instance_shape.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/properties/property_item.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/main_window.h"
#include "foundation/resource_text.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/path.h"
#include "platform/win/shell/shell.h"
#include "platform/win/user/window.h"

#include <string>

namespace {

bool PinShown(CPin* pPin) {
    CStatus status;
    return (wd_signal::Flags(pPin->GetSignal(status)) & WD_SIGNAL_VISIBLE) != 0;
}

// Not the opposite of PinShown: the two flags are separate, and a pin with neither set is left to
// SyncPins to decide.
bool PinHidden(CPin* pPin) {
    CStatus status;
    return (wd_signal::Flags(pPin->GetSignal(status)) & WD_SIGNAL_HIDDEN) != 0;
}

// Brings an angle of either sign into 0 to 3. For -90 the division gives -1, the remainder stays
// -1, and adding 4 makes 3; 450 gives 5 and then 1. An angle between quarters is cut toward zero,
// so 135 counts as 1.
int QuarterTurnsOf(int nAngle) {
    return ((nAngle / 90) % 4 + 4) % 4;
}

// The folder of the design that holds the element: relative file references are resolved there.
CString DesignFolder(CTableElement* pElement) {
    CStatus status;
    CModelDocument* pDoc = pElement->GetDocument(status);
    if (pDoc == nullptr)
        return CString();
    std::string path = WdToPosixPath(pDoc->GetPathName());
    const size_t nSlash = path.rfind('/');
    // "/designs/top.x" gives "/designs". A path without a slash gives an empty folder, which the
    // caller takes as no folder known.
    return nSlash == std::string::npos ? CString() : CString(path.substr(0, nSlash).c_str());
}

} // namespace

// ---- Shared helpers ---------------------------------------------------------------------

CDrawObj* MakeDefinitionElementShape(CGraphicElement* pElement, int nColor, BOOL bShowFills,
                                     BOOL bShowGroups) {
    // A null result means that this kind is not shown here: a fill or a group the caller did not
    // ask for, or a kind outside 40 to 46 while no hook is installed.
    CStatus status;
    const int nKind = pElement->GetKind(status);
    if (nKind >= 40 && nKind <= 46)
        return MakeGraphicElementShape(pElement, nColor, CPoint(0, 0));
    // Pictures, group elements and fills have shapes of their own, made through the hook their
    // module installs.
    if ((nKind == 83 && !bShowFills) || (nKind == 48 && !bShowGroups))
        return nullptr;
    return g_pfnMakeOtherDefinitionShape != nullptr ? g_pfnMakeOtherDefinitionShape(pElement, nColor)
                                                    : nullptr;
}

CDrawObj* (*g_pfnMakeOtherDefinitionShape)(CGraphicElement* pElement, int nColor) = nullptr;

void AddDefinitionGraphics(CBoxGroupShape* pBox, CModelObject* pDefinition, int nColor, BOOL bShowFills,
                           BOOL bShowGroups) {
    // A missing definition, or one that holds no graphics, leaves the box as it is.
    auto* pContainer = dynamic_cast<CGraphicContainer*>(pDefinition);
    if (pContainer == nullptr)
        return;
    CStatus status;
    std::unique_ptr<CElementIter> pIter = pContainer->CreateElementIterator(status, 0);
    if (pIter == nullptr)
        return;
    while (CGraphicElement* pElement = pIter->Next(status)) {
        CDrawObj* pShape = MakeDefinitionElementShape(pElement, nColor, bShowFills, bShowGroups);
        if (pShape == nullptr)
            continue;
        // The box picks the group by the shape. Where it has none nobody takes the shape over, so
        // it is deleted here.
        if (CDrawGroup* pGroup = pBox->GetChildGroupFor(pShape))
            pGroup->AddChild(pShape);
        else
            delete pShape;
    }
}

// Turns children drawn in definition coordinates to match the element, without touching the
// element or m_ptShown. The calls name CBoxGroupShape outright for that reason: the overrides in
// CInstanceShape would change m_ptShown.
void ApplyPlacementOrientation(CBoxGroupShape* pBox, CTableElement* pElement) {
    CStatus status;
    CRect rel(pElement->GetBounds(status));
    rel.OffsetRect(-pElement->GetX(), -pElement->GetY());
    // The bounds are those of the element as already turned, while the children are still upright,
    // so a quarter turn needs the sides swapped. Bounds of 20 by 40 give (10, 20), swapped to (20,
    // 10), the centre of the upright 40 by 20 body.
    CPoint c((rel.left + rel.right) >> 1, (rel.top + rel.bottom) >> 1);
    const int r = pElement->GetOrientation();
    if (r == 1 || r == 3)
        std::swap(c.x, c.y);
    // Mirror first, then turn: the two do not commute, and WriteMirror counts on this order when
    // it computes the stored orientation.
    if (pElement->IsMirrored())
        pBox->CBoxGroupShape::Mirror(TRUE, FALSE, c, TRUE, 0, FALSE);
    // A half turn about the centre leaves the body's rectangle in place, so it needs no shift
    // afterwards.
    if (r == 2) {
        pBox->CBoxGroupShape::Rotate(180, c, FALSE, 1, FALSE);
    } else if (r == 1 || r == 3) {
        const int nAngle = r == 1 ? 90 : 270;
        CRect copy = rel;
        // Works out where the turned body lands. For bounds of 20 by 40 the rectangle is turned
        // back and set at the origin as (0, 0, 40, 20); turned about (20, 10) it becomes (10, -10,
        // 30, 30), so the children move by (-10, 10) and the corner is at the origin again.
        RotateRect(copy, -nAngle, c, TRUE);
        copy.OffsetRect(-copy.left, -copy.top);
        pBox->CBoxGroupShape::Rotate(nAngle, c, FALSE, 1, FALSE);
        RotateRect(copy, nAngle, c, TRUE);
        pBox->CBoxGroupShape::MoveBy(CPoint(-copy.left, -copy.top), FALSE);
    }
}

// Does nothing for a null element; a failure reaches the caller as an exception.
void ApplyElementOperation(CModelObject* pElement, int nArgument) {
    if (pElement == nullptr)
        return;
    CStatus status;
    pElement->ApplyOperation(status, nArgument);
    if (status.IsFailure())
        ThrowStatusException(status);
}

// Searches the pins group when no group is given. The answer is the first match, or -1 for none,
// for a null element or for a missing group.
int FindChildShapeIndex(const CBoxGroupShape* pBox, const CModelObject* pElement, const CDrawGroup* pGroup) {
    if (pGroup == nullptr)
        pGroup = pBox->GetPinsGroup();
    if (pGroup == nullptr || pElement == nullptr)
        return -1;
    // A member of a range pin has no shape of its own here, so the shape of its parent range
    // answers for it.
    const CModelObject* pParent = nullptr;
    if (auto* pMember = dynamic_cast<const CRangeMemberPin*>(pElement))
        pParent = pMember->GetParent();
    for (int i = 0; i < pGroup->GetChildCount(); ++i) {
        auto* pPin = dynamic_cast<CGroupShapeEx*>(pGroup->GetChild(i));
        if (pPin != nullptr &&
            (pPin->GetPin() == pElement || (pParent != nullptr && pPin->GetPin() == pParent)))
            return i;
    }
    return -1;
}

// ---- CInstanceShape ---------------------------------------------------------------------

CInstanceShape::CInstanceShape() = default;

CInstanceShape::CInstanceShape(CTableElement* pElement, CHierarchyContext* pContext) {
    // Build adds to the groups without creating them, so they have to exist first.
    InitGroups();
    // Upright and unmirrored, nothing turns or moves a pin's texts apart from the pin before
    // PlacePinTexts places them below, so each pin leaves its texts unplaced. A turn or a mirror
    // would move placed texts in a way the later placing does not wholly undo (a name's overbars
    // stay where the turn left them), so such an instance places them both times.
    m_bPinTextsPlacedLater = pElement->GetOrientation() == 0 && !pElement->IsMirrored();
    Build(pElement, pContext, nullptr);
    // From here on the shape is past its first build, and pins added later place their own texts.
    m_bPinTextsPlacedLater = FALSE;
    // Build has cleared the flag. It is set before the move so that the texts and the rectangle
    // below go by the element's bounds on the sheet instead of the definition's.
    m_bPlaced = TRUE;
    PlaceAndMarkPins(TRUE);
    PlacePinTexts();
    RecalcRect();
}

CInstanceShape::~CInstanceShape() {
    // The element would otherwise keep pointing at a shape that is gone.
    if (m_pElement != nullptr)
        DetachShapeFromObject(m_pElement, this);
}

// Null for an element that is not a CElementItem, and so has no pins to offer; callers have to
// check.
CElementItem* CInstanceShape::GetPinOwner() const {
    return dynamic_cast<CElementItem*>(m_pElement);
}

// Expects the groups to exist and to be empty, as it only adds: RebuildChildren empties them
// first. On return the children lie around the origin, and the caller still has to set m_bPlaced
// and place them.
void CInstanceShape::Build(CTableElement* pElement, CHierarchyContext* pContext, CDrawObjDocument* pDoc) {
    (void)pDoc;
    m_pElement = pElement;
    // While the children lie at the origin, GetBodyRect has to answer the definition's bounds, and
    // an empty rectangle must not be replaced by the element's body.
    m_bPlaced = FALSE;
    AttachShapeToObject(pElement, this);
    m_nColor = ShapeColor(pElement->GetDisplayByte(), kColorBoxGroupShape);
    AddDefinitionGraphics(this, pElement->GetDefinition(), m_nColor, TRUE, TRUE);
    if (CElementItem* pOwner = GetPinOwner())
        for (int i = 0; i < pOwner->GetPinCount(); ++i)
            if (PinShown(pOwner->GetPin(i)))
                GetPinsGroup()->AddChild(CreatePinShape(pOwner->GetPin(i), pContext));
    // Comes after the graphics and pins and before the element's own labels, which are therefore
    // not turned. The property labels of the pins are already in the label group, put there by the
    // pin's constructor.
    ApplyOrientation();
    const CShortPtrArray& items = pElement->GetPropertyItems();
    for (int i = 0; i < items.GetSize(); ++i)
        GetLabelsGroup()->AddChild(
            CreatePropertyLabelShape(static_cast<CPropertyItem*>(items.GetAt(i)), pElement, 0, 0, pContext));
}

void CInstanceShape::ApplyOrientation() {
    ApplyPlacementOrientation(this, m_pElement);
}

CGroupShapeEx* CInstanceShape::CreatePinShape(CPin* pPin, CHierarchyContext* pContext) {
    return new CGroupShapeEx(pPin, this, pContext);
}

void CInstanceShape::AddPinShape(CPin* pPin, CHierarchyContext* pContext) {
    CGroupShapeEx* pShape = CreatePinShape(pPin, pContext);
    // A new pin shape is in definition coordinates; the body's corner carries it onto the sheet
    // before its texts are placed against the box.
    const CRect body = GetBody();
    pShape->MoveBy(body.TopLeft(), FALSE);
    pShape->PlaceTexts(this, FALSE);
    GetPinsGroup()->AddChild(pShape);
}

CGroupShapeEx* CInstanceShape::FindPinShape(const CModelObject* pElement) const {
    const int nIndex = FindChildShapeIndex(this, pElement, nullptr);
    // The search returns an index only for a CGroupShapeEx child, so the unchecked cast holds.
    return nIndex < 0 ? nullptr : static_cast<CGroupShapeEx*>(GetPinsGroup()->GetChild(nIndex));
}

CGroupShapeEx* CInstanceShape::FindPinShape(CModelObject* pObject) const {
    return FindPinShape(static_cast<const CModelObject*>(pObject));
}

// Moves by the difference between the element's position and m_ptShown, so a second call does not
// shift again. Shown at (0, 0) with the element at (300, 120) the children move by (300, 120); if
// the element then goes to (310, 120), they move by (10, 0). With bMove FALSE the marks alone are
// refreshed.
void CInstanceShape::PlaceAndMarkPins(BOOL bMove) {
    if (bMove && m_pElement != nullptr) {
        const CPoint at(m_pElement->GetX(), m_pElement->GetY());
        // The box's own move is called because MoveBy of this class would add the offset to
        // m_ptShown as well.
        CBoxGroupShape::MoveBy(CPoint(at.x - m_ptShown.x, at.y - m_ptShown.y), FALSE);
        m_ptShown = at;
    }
    // The marks come after the move, since their places are read from the model in sheet
    // coordinates.
    CDrawGroup* pPins = GetPinsGroup();
    for (int i = 0; pPins != nullptr && i < pPins->GetChildCount(); ++i)
        if (auto* pPin = DYNAMIC_DOWNCAST(CGroupShapeEx, pPins->GetChild(i)))
            pPin->RefreshMark();
    RecalcRect();
}

// Deletes the children and builds them again from the model, keeping the selection of labels. A
// caller must not hold on to a child across this call.
void CInstanceShape::RebuildChildren(CDrawObjDocument* pDoc) {
    if (m_pElement == nullptr)
        return;
    std::vector<CPropertyItem*> selected;
    if (CShapeDocument* pShapeDoc = AsShapeDocument(pDoc))
        for (CDrawObj* pObj : pShapeDoc->GetSelection())
            if (pObj != this && ContainsObject(this, pObj)) {
                // A selected label is remembered by its property item, which outlives the label
                // shape. Other selected children, such as pins, are deselected and not selected
                // again.
                if (pObj->GetType() == kTypeLabelShape)
                    selected.push_back(static_cast<CLabelShape*>(pObj)->m_pItem);
                // The document has to let go of the child before it is deleted below.
                pDoc->Deselect(pObj, FALSE, FALSE);
            }
    for (int nGroup : {kLabelGroup, kGraphicsGroup, kPinsGroup, kFillsGroup})
        if (CDrawGroup* pGroup = GetGroup(nGroup))
            pGroup->DeleteChildren(nullptr);
    Build(m_pElement, InstanceContextOf(pDoc), pDoc);
    m_bPlaced = TRUE;
    // The new children are drawn for the origin.
    m_ptShown = CPoint(0, 0);
    PlaceAndMarkPins(TRUE);
    PlacePinTexts();
    RecalcRect();
    CShapeDocument* pShapeDoc = AsShapeDocument(pDoc);
    if (pShapeDoc == nullptr || selected.empty())
        return;
    // The new labels are other objects than the old ones, so they are matched by the item they
    // show.
    CDrawGroup* pLabels = GetLabelsGroup();
    for (int i = 0; i < pLabels->GetChildCount(); ++i) {
        CDrawObj* pChild = pLabels->GetChild(i);
        if (pChild->GetType() == kTypeLabelShape &&
            std::find(selected.begin(), selected.end(), static_cast<CLabelShape*>(pChild)->m_pItem) !=
                selected.end())
            pShapeDoc->Select(pChild, 2, FALSE, FALSE, FALSE);
    }
}

// Both type codes have to belong to CLabelShape or a class derived from it, since the cast is not
// checked.
void CInstanceShape::StoreLabelPositions() {
    CDrawGroup* pLabels = GetLabelsGroup();
    for (int i = 0; i < pLabels->GetChildCount(); ++i) {
        CDrawObj* pChild = pLabels->GetChild(i);
        if (pChild->GetType() == kTypeLabelShape || pChild->GetType() == kTypeLabelLikeShape)
            static_cast<CLabelShape*>(pChild)->StorePosition(this);
    }
}

void CInstanceShape::UpdateLabels(CDrawObjDocument* pDoc) {
    RebuildLabels(m_pElement, pDoc);
    std::vector<CPropertyItem*> selected;
    CShapeDocument* pShapeDoc = AsShapeDocument(pDoc);
    if (pShapeDoc != nullptr)
        for (CDrawObj* pObj : pShapeDoc->GetSelection())
            if (pObj->GetType() == kTypeLabelShape)
                selected.push_back(static_cast<CLabelShape*>(pObj)->m_pItem);
    CHierarchyContext* pContext = InstanceContextOf(pDoc);
    // The pins' labels are made in definition coordinates, and this corner brings them onto the
    // sheet.
    const CPoint origin = GetBody().TopLeft();
    if (CElementItem* pOwner = GetPinOwner()) {
        for (int i = 0; i < pOwner->GetPinCount(); ++i) {
            CPin* pPin = pOwner->GetPin(i);
            if (!PinShown(pPin))
                continue;
            // RebuildLabels is given the instance alone, so the property labels of its shown pins
            // are made here.
            const CShortPtrArray& items = pPin->GetPropertyItems();
            for (int j = 0; j < items.GetSize(); ++j) {
                auto* pItem = static_cast<CPropertyItem*>(items.GetAt(j));
                CLabelShape* pLabel = CreatePropertyLabelShape(pItem, pPin, 0, 0, pContext);
                if (pLabel == nullptr)
                    continue;
                pLabel->MoveBy(origin, FALSE);
                GetLabelsGroup()->AddChild(pLabel);
                if (pShapeDoc != nullptr &&
                    std::find(selected.begin(), selected.end(), pItem) != selected.end())
                    pShapeDoc->Select(pLabel, 2, FALSE, FALSE, FALSE);
            }
        }
    }
    RecalcRect();
    if (pDoc != nullptr)
        pDoc->InvalidateRect(&GetLabelsGroup()->m_rect, TRUE, TRUE);
}

// Brings the pin shapes in line with the element: drops those no longer wanted, makes the missing
// ones, refreshes the marks, and rebuilds the labels last. Elements without pins are left alone.
void CInstanceShape::SyncPins(BOOL bShowAll, CDrawObjDocument* pDoc) {
    CElementItem* pOwner = GetPinOwner();
    if (pOwner == nullptr)
        return;
    CDrawGroup* pPins = GetPinsGroup();
    const int nAngle = 90 * m_pElement->GetOrientation();
    const BOOL bKeepAll = (pOwner->GetStateWord() & WD_STATE_FLAG) != 0;
    CHierarchyContext* pContext = InstanceContextOf(pDoc);
    bool bHaveCorrection = false;
    CPoint correction(0, 0), halfExtent(0, 0);
    for (int i = 0; i < pOwner->GetPinCount(); ++i) {
        CPin* pPin = pOwner->GetPin(i);
        // The hidden flag wins over everything. A pin with neither flag is kept when bShowAll or
        // the owner's state flag asks for it, and dropped otherwise.
        const bool bKeep = !PinHidden(pPin) && (PinShown(pPin) || bKeepAll || bShowAll);
        CGroupShapeEx* pShape = FindPinShape(pPin);
        if (!bKeep) {
            // Taken out of the group first, so that the group does not keep a pointer to a deleted
            // shape.
            if (pShape != nullptr && pPins->DetachChild(pShape)) {
                pShape->Clear();
                delete pShape;
            }
            continue;
        }
        if (pShape == nullptr) {
            pShape = CreatePinShape(pPin, pContext);
            // Existing shapes are turned already; a new one is drawn upright and has to catch up.
            if (nAngle != 0) {
                // Worked out once for the first new pin and used for the others, since the body is
                // the same for all. A body of 20 by 40 has half extents (10, 20); turned back
                // about them it becomes (-10, 10, 30, 30), so the correction is (10, 10) at 90
                // degrees and (-10, -10) at 270. A half turn needs none.
                if (!bHaveCorrection) {
                    CRect body = GetBody();
                    body.OffsetRect(-body.left, -body.top);
                    halfExtent = CPoint(body.Width() / 2, body.Height() / 2);
                    RotateRect(body, -nAngle, halfExtent, TRUE);
                    correction = nAngle == 90    ? CPoint(-body.left, body.top)
                                 : nAngle == 270 ? CPoint(body.left, -body.top)
                                                 : CPoint(0, 0);
                    bHaveCorrection = true;
                }
                pShape->Rotate(nAngle, halfExtent, FALSE, 1, FALSE);
                pShape->MoveBy(correction, FALSE);
            }
            // Turn and correction are worked out around the origin, so the move to the body's
            // corner has to follow them.
            pShape->MoveBy(GetBody().TopLeft(), FALSE);
            pShape->PlaceTexts(this, FALSE);
            pPins->AddChild(pShape);
        }
        // Runs for kept and new shapes alike, after a new one has reached its place, because the
        // mark is set in sheet coordinates.
        pShape->RefreshMark();
    }
    // Drops shapes whose pin the element no longer has. The loop runs backwards so that a detached
    // child does not shift the indexes still to come; the pin pointers are compared, not followed.
    for (int i = pPins->GetChildCount() - 1; i >= 0; --i) {
        auto* pShape = dynamic_cast<CGroupShapeEx*>(pPins->GetChild(i));
        if (pShape == nullptr)
            continue;
        bool bOwned = false;
        for (int j = 0; j < pOwner->GetPinCount() && !bOwned; ++j)
            bOwned = pOwner->GetPin(j) == pShape->GetPin();
        if (!bOwned && pPins->DetachChild(pShape)) {
            pShape->Clear();
            delete pShape;
        }
    }
    // The labels depend on the set of pins, and the constructor of a new pin shape has added some
    // of its own, so they are rebuilt once the set is final.
    UpdateLabels(pDoc);
    RecalcRect();
}

// Stretches the wires first and moves the instance last: the wires are found by the pins' present
// connection points, which change as soon as the element moves.
void CInstanceShape::DragWithWires(CPoint offset) {
    if (CElementItem* pOwner = GetPinOwner()) {
        for (int i = 0; i < pOwner->GetPinCount(); ++i) {
            CPin* pPin = pOwner->GetPin(i);
            CPolylineElement* pWire = pPin->GetLink();
            if (pWire == nullptr)
                continue;
            auto* pWireShape = dynamic_cast<CPointListShape*>(GetObjectShape(pWire));
            if (pWireShape == nullptr)
                continue;
            CStatus status;
            const POINT p = pPin->GetConnectionPoint(status);
            CPoint at(p.x, p.y);
            const int nHandle = pWireShape->HitTestHandle(at, 100);
            // A handle n comes back as ~n, a negative number. Even n up to twice the point count
            // are accepted: -5 stands for 4 and passes on a wire of two points, while -4 stands
            // for 3 and is passed over.
            if (nHandle < 0 && (~nHandle) % 2 == 0 && ~nHandle <= 2 * pWire->GetPointCount())
                pWireShape->SetRectFromHandle(nHandle, offset, nullptr, 0, TRUE);
        }
    }
    MoveBy(offset, TRUE);
}

// ---- Box queries ------------------------------------------------------------------------

int CInstanceShape::RecalcRect() {
    CBoxGroupShape::RecalcRect();
    TakeBodyWhenEmpty();
    return 1;
}

int CInstanceShape::RecalcRectFromChildren() {
    CBoxGroupShape::RecalcRectFromChildren();
    TakeBodyWhenEmpty();
    return 1;
}

// Without it the shape would lie at the origin with no size, where every rubber band holds it.
void CInstanceShape::TakeBodyWhenEmpty() {
    // Before placing, the children lie at the origin, so the element's body would be the wrong
    // rectangle. A rectangle that is not empty is kept as the children gave it.
    if (!m_bPlaced || m_pElement == nullptr || !m_rect.IsRectEmpty())
        return;
    CRect body = GetBody();
    // The element's body, moved along with a shape that shows it elsewhere (a drag's feedback).
    body.OffsetRect(m_ptShown.x - m_pElement->GetX(), m_ptShown.y - m_pElement->GetY());
    m_rect = body;
}

// The answer changes with m_bPlaced: bounds on the sheet once placed, and during Build the
// definition's bounds, or the element's frame where there are no pins. Without an element it is an
// empty rectangle.
void CInstanceShape::GetBodyRect(RECT* pRect) const {
    *pRect = RECT{0, 0, 0, 0};
    if (m_pElement == nullptr)
        return;
    CStatus status;
    if (m_bPlaced) {
        *pRect = m_pElement->GetBounds(status);
    } else if (CElementItem* pOwner = GetPinOwner()) {
        *pRect = pOwner->GetDefinitionBounds(status);
    } else {
        *pRect = m_pElement->GetFrame(status);
    }
}

int CInstanceShape::GetGridStep() const {
    return PlacedShapeServices().GetSheetGridFactor();
}

CModelObject* CInstanceShape::GetDesignObject() const {
    return m_pElement;
}

// No context is passed, so the text is that of the pin itself and not of a mirror in the
// hierarchy. A pin shape of another class is left to the box.
CString CInstanceShape::GetPinNameText(CObjectGroupShape* pPin, int) {
    auto* pShape = dynamic_cast<CGroupShapeEx*>(pPin);
    return pShape != nullptr ? pShape->GetNameText(nullptr) : CBoxGroupShape::GetPinNameText(pPin, 0);
}

CString CInstanceShape::GetPinNumberText(CObjectGroupShape* pPin, int) {
    auto* pShape = dynamic_cast<CGroupShapeEx*>(pPin);
    return pShape != nullptr ? pShape->GetNumberText(nullptr) : CBoxGroupShape::GetPinNumberText(pPin, 0);
}

// Without pins it is enough that there is an element; with pins the element's own state check
// decides.
BOOL CInstanceShape::IsValid() {
    CElementItem* pOwner = GetPinOwner();
    if (pOwner == nullptr)
        return m_pElement != nullptr;
    CStatus status;
    pOwner->CheckState(status);
    return !status.IsFailure();
}

void CInstanceShape::ApplyObjectOp(int nArgument) {
    ApplyElementOperation(m_pElement, nArgument);
}

// ---- Transforms -------------------------------------------------------------------------

void CInstanceShape::CopyFrom(const CDrawObj* pSource) {
    CBoxGroupShape::CopyFrom(pSource);
    // Copied children lie where the source showed them, so the record of that place has to come
    // along. The element is not taken over; CloneIntoPage sets it afterwards.
    if (auto* pInstance = dynamic_cast<const CInstanceShape*>(pSource))
        m_ptShown = pInstance->m_ptShown;
}

// Copies the element within its page and returns null even when that succeeds, so a caller must
// not take null for a failure.
CDrawObj* CInstanceShape::CloneOffset(CPoint offset, int) {
    if (m_pElement != nullptr) {
        CStatus status;
        m_pElement->GetPage()->CopyElement13(m_pElement, status, offset.x, offset.y);
    }
    return nullptr;
}

int CInstanceShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    // Before the box's own move, which recomputes the rectangle from where the shape shows.
    m_ptShown += offset;
    // The box gets FALSE in place of bWriteBack; the element is written once below, for the shape
    // as a whole.
    const int nResult = CBoxGroupShape::MoveBy(offset, FALSE);
    if (bWriteBack && m_pElement != nullptr) {
        g_ignoredStatus = 0;
        m_pElement->MoveBy(g_ignoredStatus, offset.x, offset.y);
    }
    return nResult;
}

int CInstanceShape::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) {
    // Taken before anything turns, because the body is read from the element, whose orientation
    // changes further down.
    CRect body = GetBody();
    CBoxGroupShape::Rotate(nAngle, center, FALSE, nReserved, TRUE);
    // With nReserved 0 the turn is about the body's own centre, and neither m_ptShown nor the
    // stored position changes. Otherwise the given point is the centre and the position follows: a
    // body (100, 100, 140, 120) turned by 180 about (100, 100) becomes (60, 80, 100, 100), and
    // (60, 80) is stored.
    if (nReserved == 0)
        center = CPoint((body.left + body.right) >> 1, (body.top + body.bottom) >> 1);
    RotateRect(body, nAngle, center, TRUE);
    // Turned about a point, the children show the element at the turned body's corner.
    if (nReserved != 0)
        m_ptShown = body.TopLeft();
    if (bWriteBack && m_pElement != nullptr) {
        g_ignoredStatus = 0;
        // The angle in quarter turns, of any sign, taken modulo a full turn.
        m_pElement->SetOrientation(g_ignoredStatus,
                                   (m_pElement->GetOrientation() + QuarterTurnsOf(nAngle)) % 4);
        if (nReserved != 0)
            m_pElement->SetPosition(g_ignoredStatus, body.left, body.top);
    }
    // The box was told not to normalize, so the texts are placed here, once the element has its
    // new orientation and position.
    if (bNormalize) {
        PlacePinTexts();
        LayoutNameLabels(TRUE);
    }
    RecalcRect();
    return 1;
}

// Turns a flip on the sheet into the stored form, a mirror followed by quarter turns.
void CInstanceShape::WriteMirror(CTableElement* pElement, BOOL bFlipX, BOOL bFlipY) {
    if (!bFlipX && !bFlipY)
        return;
    int r = pElement->GetOrientation();
    BOOL bMirrored = pElement->IsMirrored() != 0;
    // A single flip reverses the sense of the turn already there, so 1 and 3 change places, while
    // 0 and 2 stay as they are.
    if (bFlipX != bFlipY && (r == 1 || r == 3))
        r = 4 - r;
    // Two flips make a half turn and leave the mirror flag alone. A vertical flip is a horizontal
    // one plus a half turn: orientation 1 goes to 3 above, then to 1 here, with the flag reversed.
    if (bFlipX && bFlipY) {
        r = (r + 2) % 4;
    } else if (bFlipY) {
        r = (r + 2) % 4;
        bMirrored = !bMirrored;
    } else {
        bMirrored = !bMirrored;
    }
    g_ignoredStatus = 0;
    pElement->SetOrientation(g_ignoredStatus, r);
    pElement->SetMirrored(g_ignoredStatus, bMirrored);
}

int CInstanceShape::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
                           BOOL bWriteBack) {
    if (!bHorizontal && !bVertical)
        return 1;
    CRect body = GetBody();
    const CPoint oldTopLeft = body.TopLeft();
    // The corner that becomes the top-left one once mirrored. A body (100, 50, 140, 70) mirrored
    // horizontally about x 200 has the corner (140, 50), which lands on (260, 50), the new
    // position.
    CPoint corner = bHorizontal && bVertical ? CPoint(body.right, body.bottom)
                    : bHorizontal            ? CPoint(body.right, body.top)
                                             : CPoint(body.left, body.bottom);
    CBoxGroupShape::Mirror(bHorizontal, bVertical, center, FALSE, nReserved, bWriteBack);
    MirrorRect(body, bHorizontal, bVertical, center, TRUE);
    if (bWriteBack && m_pElement != nullptr)
        WriteMirror(m_pElement, bHorizontal, bVertical);
    if (nReserved != 0) {
        MirrorPoint(corner, bHorizontal, bVertical, center);
        m_ptShown = corner;
        if (bWriteBack && m_pElement != nullptr)
            m_pElement->SetPosition(g_ignoredStatus, corner.x, corner.y);
    } else {
        // Mirrored in place: the box goes back so that the body's corner lies where it was. A left
        // edge that went from 100 to 260 gives a move of -160. m_ptShown stays valid, since the
        // element did not move.
        CBoxGroupShape::MoveBy(CPoint(oldTopLeft.x - body.left, oldTopLeft.y - body.top), FALSE);
    }
    // Texts are laid out after the last move, against the body's final place.
    if (bNormalize) {
        PlacePinTexts();
        LayoutNameLabels(TRUE);
    }
    return 1;
}

// ---- Edits, opening, selection ----------------------------------------------------------

BOOL CInstanceShape::EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) {
    if (nSelect < 0) {
        // A negative selection names a pin: -1 is pin 0 and -3 is pin 2. A number past the last
        // pin falls through to the instance.
        const int nPin = -nSelect - 1;
        if (nPin < GetPinCount())
            return GetPin(nPin)->EditProperties(2, nDocValue, pDoc);
    }
    if (m_pElement == nullptr)
        return FALSE;
    CStatus status;
    CShapeDocument* pShapeDoc = AsShapeDocument(pDoc);
    const int nKind = m_pElement->GetKind(status);
    // Kinds 13 and 14 have the instance dialog; other kinds are edited through their property
    // item.
    if (nKind != 13 && nKind != 14) {
        auto pItem = ShapeServices().CreateDesignPropItem(
            m_pElement, pShapeDoc, m_pElement->GetDocument(status), InstanceContextOf(pDoc), 0);
        return pItem != nullptr && pItem->IsValid() && pItem->Edit() != 0;
    }
    CModelObject* pShown = FindMirrorOf(InstanceContextOf(pDoc), m_pElement);
    // Value and colour are read before the dialog, which can change both; the comparison below
    // decides what has to be redrawn.
    const CString oldValue = pShown->GetPropertyText(LoadText(3600), status);
    const int nOldColor = m_pElement->GetDisplayByte();
    CInstanceDialogResult result;
    if (!PlacedShapeServices().EditInstance(m_pElement, pShapeDoc, result))
        return FALSE;
    // The definition stays the same, so the shape is updated in place. The pin texts are rebuilt
    // only when property 3600 has changed, and the colour is left alone when default colour meets
    // default value.
    if (result.pDefinition == nullptr || result.pDefinition == m_pElement->GetDefinition()) {
        PlacedShapeServices().UpdateInstanceDisplay(pShapeDoc, this);
        if (pShown->GetPropertyText(LoadText(3600), status) != oldValue)
            RebuildPinTexts(0);
        const int nColor = m_pElement->GetDisplayByte();
        if (nColor != nOldColor && !(m_nColor == kColorBoxGroupShape && nColor == kColorDefaultValue))
            SetColor(ShapeColor(nColor, kColorBoxGroupShape));
        return TRUE;
    }
    RunReported(6507, FALSE, [&] {
        // This shape is itself handed over to be replaced, so nothing after the call touches its
        // members. The method returns FALSE even when the replacement works.
        PlacedShapeServices().ReplaceDefinition(pShapeDoc, this, result.pDefinition, result.pEntry);
    });
    return FALSE;
}

BOOL CInstanceShape::WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) {
    if (nSelect < 0) {
        const int nPin = -nSelect - 1;
        if (nPin < GetPinCount())
            return GetPin(nPin)->WantsSelectionNotice(2, pDoc);
    }
    CStatus status;
    auto pItem = ShapeServices().CreateDesignPropItem(
        m_pElement, AsShapeDocument(pDoc), m_pElement != nullptr ? m_pElement->GetDocument(status) : nullptr,
        InstanceContextOf(pDoc), 0);
    return pItem != nullptr && pItem->IsValid();
}

// The view's document says through which instance the sheet is seen and where the sheet opened
// belongs.
void CInstanceShape::Open(CObject* pView) {
    auto* pOwnerView = dynamic_cast<CView*>(pView);
    OpenReferenced(pOwnerView != nullptr ? dynamic_cast<CDrawObjDocument*>(pOwnerView->GetDocument())
                                         : nullptr);
}

BOOL CInstanceShape::OpenReferenced(CDrawObjDocument* pDoc) {
    if (m_pElement == nullptr)
        return FALSE;
    CStatus status;
    CHierarchyContext* pContext = InstanceContextOf(pDoc);
    CModelObject* pMirror = nullptr;
    // The mirror tells which occurrence of the element in the hierarchy is meant; it stays null
    // without a context.
    if (pContext != nullptr)
        pMirror = pContext->FindInMapByMaster(m_pElement, status);
    auto* pItem = dynamic_cast<CElementItem*>(m_pElement);
    const CString drawing = pItem != nullptr ? pItem->GetDefinitionName() : CString();
    // An element that names a definition opens that sheet or reports an error; the file reference
    // below is not tried as a second choice.
    if (!drawing.IsEmpty()) {
        if (PlacedShapeServices().OpenReferencedSheet(AsShapeDocument(pDoc), m_pElement, pMirror,
                                                      pItem->GetLibraryName(), drawing))
            return TRUE;
        ShowErrorId(6517, TRUE, nullptr);
        return FALSE;
    }
    // A file reference of the design: shown to the user, who decides; programs are never run.
    const CString value = m_pElement->GetPropertyText(LoadText(3836), status);
    if (value.IsEmpty()) {
        ShowErrorId(6517, TRUE, nullptr);
        return FALSE;
    }
    const CString folder = DesignFolder(m_pElement);
    std::string path = WdToPosixPath(value);
    // A relative reference is joined to the design's folder: "docs/a.txt" under "/designs" becomes
    // "/designs/docs/a.txt". The joined path is the one checked and shown to the user.
    if (!path.empty() && path[0] != '/' && !folder.IsEmpty())
        path = std::string(static_cast<LPCSTR>(folder)) + "/" + path;
    CString text;
    if (WdIsExecutableDocument(path.c_str())) {
        text.Format(LoadText(6537), path.c_str());
        ShowError(text, TRUE, nullptr);
        return FALSE;
    }
    text.Format(LoadText(6518), path.c_str());
    if (::MessageBoxA(GetMainWindowHandle(), text, LoadText(2404), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    const intptr_t nResult = reinterpret_cast<intptr_t>(
        ShellExecuteA(GetMainWindowHandle(), nullptr, value, nullptr, folder, SW_SHOW));
    // ShellExecute reports success by a value above 32; smaller values are error codes.
    if (nResult <= 32) {
        ShowErrorId(6515, TRUE, nullptr);
        return FALSE;
    }
    return TRUE;
}

int CInstanceShape::SetSelection(int nSelect, CDrawObjDocument* pDoc) {
    // The other side is told about the instance through its map of masters, whereas a pin sends
    // the wire it is linked to.
    PostSelectionNotice(m_pElement, pDoc, &CHierarchyContext::FindInMapByMaster, 1, 3);
    return SetSelectionQuiet(nSelect, pDoc);
}

// Copies the element into the given page and returns a new shape for the copy, which the caller
// owns. Null means that there was no element or no page, or that the copying failed.
CInstanceShape* CInstanceShape::CloneIntoPage(CDrawingPage* pPage) {
    if (m_pElement == nullptr || pPage == nullptr)
        return nullptr;
    CStatus status;
    auto* pCopy = static_cast<CTableElement*>(m_pElement->GetKind(status) == 14
                                                  ? pPage->DuplicateInstanceElement(m_pElement, status, 0, 0)
                                                  : pPage->CopyElement13(m_pElement, status, 0, 0));
    if (pCopy == nullptr)
        return nullptr;
    // With its definition at hand the copy can be built from the model like any placed instance.
    if (pCopy->GetDefinition() != nullptr)
        return new CInstanceShape(pCopy, nullptr);
    // The definition cannot be reached from the other page: a structural copy keeps the picture.
    auto* pShape = new CInstanceShape();
    pShape->CopyFrom(this);
    pShape->m_pElement = pCopy;
    AttachShapeToObject(pCopy, pShape);
    // The copied pin shapes have no pin yet, so they are bound before their marks are refreshed.
    // FALSE leaves the children where they are: they were copied from shapes already in place.
    pShape->BindStructure(pCopy);
    pShape->PlaceAndMarkPins(FALSE);
    pShape->m_bPlaced = TRUE;
    return pShape;
}

// Pairs pin shapes and shown pins by order, which works because Build creates the shapes in the
// order of the pins. With pins 0 and 2 shown and pin 1 not, the first shape gets pin 0 and the
// second pin 2. Shapes beyond the last shown pin stay unbound.
void CInstanceShape::BindStructure(CTableElement* pCopy) {
    auto* pOwner = dynamic_cast<CElementItem*>(pCopy);
    CDrawGroup* pPins = GetPinsGroup();
    if (pOwner == nullptr || pPins == nullptr)
        return;
    int nPin = 0;
    for (int i = 0; i < pPins->GetChildCount(); ++i) {
        auto* pShape = dynamic_cast<CGroupShapeEx*>(pPins->GetChild(i));
        while (nPin < pOwner->GetPinCount() && !PinShown(pOwner->GetPin(nPin)))
            ++nPin;
        if (pShape != nullptr && nPin < pOwner->GetPinCount())
            pShape->SetPin(pOwner->GetPin(nPin++));
    }
}

// ---- CInstancePreviewShape --------------------------------------------------------------

CInstancePreviewShape::CInstancePreviewShape(CTableElement* pElement) {
    InitGroups();
    Build(pElement, nullptr, nullptr);
    // Computed while m_bPlaced is still FALSE, so an empty preview keeps its empty rectangle here
    // instead of taking the element's body.
    RecalcRect();
    m_bPlaced = TRUE;
}

// Owns its element, unlike the base shape. The element is detached while it still exists, and
// m_pElement is cleared before the delete so that the base destructor does not reach for it again.
CInstancePreviewShape::~CInstancePreviewShape() {
    CTableElement* pElement = m_pElement;
    if (pElement != nullptr) {
        DetachShapeFromObject(pElement, this);
        m_pElement = nullptr;
        delete pElement;
    }
}

int CInstancePreviewShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    m_ptShown += offset;
    const int nResult = CBoxGroupShape::MoveBy(offset, FALSE);
    if (bWriteBack && m_pElement != nullptr) {
        CStatus ignored;
        m_pElement->MoveBy(ignored, offset.x, offset.y);
    }
    return nResult;
}

int CInstancePreviewShape::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved,
                                  BOOL bWriteBack) {
    (void)center;
    (void)nReserved;
    if (m_pElement != nullptr) {
        CStatus status;
        CRect rect(m_pElement->GetBounds(status));
        const int w = rect.Width();
        // The caller's centre gives way to one of the preview's own, with half the width used in
        // both directions: an element at (0, 0) of 40 by 20 turns about (20, 20), the middle of a
        // 40 by 40 square on its corner.
        center = CPoint(m_pElement->GetX() + w / 2, m_pElement->GetY() + w / 2);
    }
    // Passing 1 makes the base turn about that centre and update m_ptShown, and with write back
    // the stored position as well.
    return CInstanceShape::Rotate(nAngle, center, bNormalize, 1, bWriteBack);
}

int CInstancePreviewShape::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize,
                                  int nReserved, BOOL bWriteBack) {
    if (m_pElement != nullptr) {
        CStatus status;
        // Mirrored about its own centre the preview stays where it is, so orientation and mirror
        // flag are written but no position.
        center = CRect(m_pElement->GetBounds(status)).CenterPoint();
    }
    CDrawGroup::Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, FALSE);
    if (bWriteBack && m_pElement != nullptr)
        WriteMirror(m_pElement, bHorizontal, bVertical);
    return 1;
}

BOOL CInstancePreviewShape::EditProperties(int, int, CDrawObjDocument* pDoc) {
    CInstanceDialogResult result;
    if (m_pElement == nullptr ||
        !PlacedShapeServices().EditInstance(m_pElement, AsShapeDocument(pDoc), result))
        return FALSE;
    // The dialog writes to the element directly, so colour and labels are taken from it again.
    SetColor(ShapeColor(m_pElement->GetDisplayByte(), kColorBoxGroupShape));
    UpdateLabels(pDoc);
    return TRUE;
}
