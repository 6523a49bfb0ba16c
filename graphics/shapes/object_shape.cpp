/*
 * Shows a placed kind-65 element as a box group of graphics and labels and carries edits back into
 * that element. The constructor builds the children around the origin, then orients, moves and
 * scales them in that order. Later moves, turns and mirrors change the shape and, when write-back
 * is asked for, the element too. The element's position serves as the fixed point for scaling, and
 * the scale worked out at construction is used again whenever labels are rebuilt. A maker
 * registered for kind 65 creates these shapes.
 */
#include "graphics/shapes/object_shape.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "elements/blocks/kind65_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/property_items.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/archive/archive.h"

IMPLEMENT_SERIAL(CObjectShape, CBoxGroupShape, 1)

namespace {

// The scale of a page as a percentage, and the same rounding for a length at that scale.
int ScaledLength(double dScale, int nLength) {
    // The cast cuts off toward zero, so the addend decides how a fraction is rounded.
    return static_cast<int>(dScale * nLength + kObjectScaleAddend);
}

} // namespace

int AddQuarterTurns(int nTurns, int nAngle) {
    // Adding 4 before the second remainder keeps a negative turn in 0..3: 0 turns and -90 give -1,
    // then 3. With 3 turns and 270 the sum 6 gives 2. An angle that is no multiple of 90 loses its
    // rest.
    return ((nTurns + nAngle / 90) % 4 + 4) % 4;
}

CObjectShape::CObjectShape(CKind65Element* pObject, CHierarchyContext* pContext)
    : CBoxGroupShape(CPoint(0, 0), CPoint(0, 0)), m_pObject(pObject), m_pContext(pContext) {
    // The object must not be null, as it is used right away; MakeObjectShape checks this
    // beforehand.
    AttachShapeToObject(pObject, this);
    m_nColor = ShapeColor(pObject->GetDisplayByte(), kColorObjectShape);

    // The drawing's graphics (kinds 40 to 47; groups and fills are not shown here).
    CStatus status;
    // An element whose definition is no graphic container simply gets no graphics, and its labels
    // are still made.
    if (auto* pDrawing = dynamic_cast<CGraphicContainer*>(pObject->GetDefinition())) {
        std::unique_ptr<CElementIter> pIter = pDrawing->CreateElementIterator(status, 0);
        while (pIter != nullptr) {
            CGraphicElement* pElement = pIter->Next(status);
            if (pElement == nullptr)
                break;
            // The figures' maker answers null for any kind but 40 to 46.
            CDrawObj* pShape = pElement->GetKind(status) == WD_KIND_PICTURE
                                   ? new CPictureShape(pElement)
                                   : MakeGraphicElementShape(pElement, m_nColor, CPoint(0, 0));
            if (pShape == nullptr)
                continue;
            // A shape for which there is no child group has no owner, so it is deleted here. The
            // labels below follow the same rule.
            if (CDrawGroup* pGroup = GetChildGroupFor(pShape))
                pGroup->AddChild(pShape);
            else
                delete pShape;
        }
    }
    for (CPropertyItem* pItem : PropertyItemsOf(pObject)) {
        CLabelShape* pLabel = CreatePropertyLabelShape(pItem, pObject, 0, 0, pContext);
        pLabel->m_nAngle = 0;
        if (CDrawGroup* pGroup = GetChildGroupFor(pLabel))
            pGroup->AddChild(pLabel);
        else
            delete pLabel;
    }
    RecalcRectFromChildren();

    // Orient works with bounds taken relative to the position, so it has to run while the children
    // still lie around the origin.
    Orient(pObject->GetOrientation(), pObject->IsMirrored() != 0);
    // The base version is named on purpose: this class's own MoveBy with write-back would shift
    // the element as well.
    CBoxGroupShape::MoveBy(Position(), TRUE);
    UpdateFillsPage();

    // An element without a page is shown at scale 1.0. Scaling comes after the move, so that the
    // position stays where it is.
    const double dPageScale = pObject->GetPage() != nullptr ? pObject->GetPage()->GetRoundedScale() : 1.0;
    m_nScale = static_cast<int>(dPageScale * kObjectScaleFactor + kObjectScaleAddend);
    CDrawGroup::Scale(m_nScale, m_nScale, Position());
    RecalcRect();
}

CObjectShape::~CObjectShape() {
    // Undoes the link made in the constructor, so that the element does not keep a shape that is
    // gone.
    DetachShapeFromObject(m_pObject, this);
}

CPoint CObjectShape::Position() const {
    return m_pObject != nullptr ? CPoint(m_pObject->GetX(), m_pObject->GetY()) : CPoint(0, 0);
}

void CObjectShape::Orient(int nQuarterTurns, BOOL bMirrored) {
    CStatus status;
    CRect r = m_pObject->GetBounds(status);
    r.OffsetRect(-Position().x, -Position().y);
    // The bounds are taken as those of the turned element. For a quarter turn the swapped centre
    // is therefore that of the unturned drawing: a 40 by 20 box has its centre at (20, 10), the
    // drawing at (10, 20).
    CPoint c((r.left + r.right) >> 1, (r.top + r.bottom) >> 1);
    if (nQuarterTurns == 1 || nQuarterTurns == 3)
        std::swap(c.x, c.y);
    // Mirroring must come before the turn, since the two give a different picture in the other
    // order.
    if (bMirrored)
        CBoxGroupShape::Mirror(TRUE, FALSE, c, FALSE, 0, FALSE);
    auto quarter = [&](int nAngle) {
        // The copy finds out where the turn lands. The 40 by 20 box becomes 20 by 40 at the
        // origin; turned about (10, 20) it has its corner at (-10, 10). Moving the shape by (10,
        // -10) brings it back to the origin.
        CRect copy = r;
        RotateRect(copy, -nAngle, c, TRUE);
        copy.OffsetRect(-copy.left, -copy.top);
        CBoxGroupShape::Rotate(nAngle, c, FALSE, 1, FALSE);
        RotateRect(copy, nAngle, c, TRUE);
        CBoxGroupShape::MoveBy(CPoint(-copy.left, -copy.top), FALSE);
    };
    switch (nQuarterTurns) {
    case 1:
        quarter(90);
        break;
    case 2:
        // A half turn about the centre keeps the box in place, so no move follows.
        CBoxGroupShape::Rotate(180, c, FALSE, 1, FALSE);
        break;
    case 3:
        quarter(270);
        break;
    default:
        break;
    }
}

void CObjectShape::UpdateFillsPage() {
    if (m_pObject == nullptr || m_pObject->GetPage() == nullptr)
        return;
    CDrawingPage* pPage = m_pObject->GetPage();
    const SIZE area = pPage->GetPrintableArea(true);
    CStatus status;
    const RECT r = m_pObject->GetBounds(status);
    const double dScale = pPage->GetRoundedScale();
    const CPoint p = Position();
    // Position plus scaled size must equal the printable area exactly in both directions; one unit
    // off gives 0. Without a page the element's word stays as it was.
    const BOOL bFills = ScaledLength(dScale, r.right - r.left) + p.x == area.cx &&
                        ScaledLength(dScale, r.bottom - r.top) + p.y == area.cy;
    m_pObject->SetWord(bFills ? 1 : 0);
}

CModelObject* CObjectShape::GetDesignObject() const {
    return m_pObject;
}

int CObjectShape::GetGridStep() const {
    return PlacedShapeServices().GetSheetGridFactor();
}

int CObjectShape::GetDefaultColor() const {
    return kColorObjectShape;
}

int CObjectShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    // The base moves only the picture; the element is moved once, below. A failure there is logged
    // and does not change the result.
    const int nResult = CBoxGroupShape::MoveBy(offset, FALSE);
    if (bWriteBack && m_pObject != nullptr) {
        CStatus status;
        m_pObject->MoveBy(status, offset.x, offset.y);
        LogIgnoredStatus(status, "moving a placed object");
    }
    UpdateFillsPage();
    return nResult;
}

int CObjectShape::Rotate(int nAngle, CPoint center, BOOL bNormalize, int, BOOL bWriteBack) {
    if (bWriteBack && m_pObject != nullptr) {
        CStatus status;
        m_pObject->SetOrientation(status, AddQuarterTurns(m_pObject->GetOrientation(), nAngle));
        LogIgnoredStatus(status, "turning a placed object");
    }
    CDrawGroup* pLabels = GetLabelsGroup();
    // A missing labels group counts as success. If turning the labels answers 0, the graphics stay
    // unturned and 0 is returned.
    const int nResult = pLabels != nullptr ? pLabels->Rotate(nAngle, center, bNormalize, 1, bWriteBack) : 1;
    if (nResult != 0)
        if (CDrawGroup* pGraphics = GetGraphicsGroup())
            pGraphics->Rotate(nAngle, center, bNormalize, 1, bWriteBack);
    RecalcRectFromChildren();
    return nResult;
}

int CObjectShape::TurnAbout(int nAngle, CPoint center) {
    // Unlike Rotate, this leaves the element's orientation alone and turns each label by itself,
    // without write-back.
    if (CDrawGroup* pGraphics = GetGraphicsGroup())
        pGraphics->Rotate(nAngle, center, TRUE, 1, TRUE);
    if (CDrawGroup* pLabels = GetLabelsGroup())
        for (int i = 0; i < pLabels->GetChildCount(); ++i)
            if (CDrawObj* pLabel = pLabels->GetChild(i))
                pLabel->Rotate(nAngle, center, TRUE, 1, FALSE);
    RecalcRectFromChildren();
    return 1;
}

int CObjectShape::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
                         BOOL bWriteBack) {
    // The base gets FALSE because the mirror is written to the element separately, through
    // CInstanceShape.
    const int nResult = CBoxGroupShape::Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, FALSE);
    if (bWriteBack && m_pObject != nullptr)
        CInstanceShape::WriteMirror(m_pObject, bHorizontal, bVertical);
    return nResult;
}

CDrawObj* CObjectShape::CloneOffset(CPoint offset, int) {
    if (m_pObject == nullptr || m_pObject->GetPage() == nullptr)
        return nullptr;
    CStatus status;
    // The copy is made in the page's data, not as a shape, so null is returned on success too. A
    // failed copy throws, with a general error if the status itself reports none.
    CModelObject* pCopy = m_pObject->GetPage()->CopyElement65(m_pObject, status);
    if (pCopy == nullptr || status.IsFailure())
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
    if (auto* pElement = dynamic_cast<CTableElement*>(pCopy))
        pElement->MoveBy(status, offset.x, offset.y);
    return nullptr;
}

void CObjectShape::RebuildLabels(CModelObject* pObject, CDrawObjDocument* pDoc) {
    CBoxGroupShape::RebuildLabels(pObject, pDoc);
    // Labels made anew by the base need the page scale applied again, about the same point as in
    // the constructor.
    if (CDrawGroup* pLabels = GetLabelsGroup())
        for (int i = 0; i < pLabels->GetChildCount(); ++i)
            if (CDrawObj* pLabel = pLabels->GetChild(i))
                pLabel->Scale(m_nScale, m_nScale, Position());
    RecalcRectFromChildren();
}

void CObjectShape::StoreLabelPositions() {
    CDrawGroup* pLabels = GetLabelsGroup();
    for (int i = 0; pLabels != nullptr && i < pLabels->GetChildCount(); ++i)
        if (auto* pLabel = dynamic_cast<CLabelShape*>(pLabels->GetChild(i)))
            if (pLabel->GetType() == kTypeLabelShape)
                pLabel->StorePosition(this);
}

BOOL CObjectShape::EditProperties(int, int, CDrawObjDocument* pDoc) {
    if (m_pObject == nullptr)
        return FALSE;
    CStatus status;
    std::unique_ptr<CDesignPropEditor> pItem = ShapeServices().CreateDesignPropItem(
        m_pObject, AsShapeDocument(pDoc), m_pObject->GetDocument(status), InstanceContextOf(pDoc), 0);
    // An invalid item or an edit answering 0 ends here with the labels untouched.
    if (pItem == nullptr || !pItem->IsValid() || pItem->Edit() == 0)
        return FALSE;
    if (pDoc != nullptr)
        RebuildLabels(m_pObject, pDoc);
    return TRUE;
}

BOOL CObjectShape::WantsSelectionNotice(int, CDrawObjDocument*) {
    std::unique_ptr<CDesignPropEditor> pItem =
        ShapeServices().CreateDesignPropItem(m_pObject, nullptr, nullptr, nullptr, 0);
    return pItem != nullptr && pItem->IsValid();
}

void CObjectShape::ApplyObjectOp(int nArgument) {
    ApplyElementOperation(m_pObject, nArgument);
}

// ---- The maker ----------------------------------------------------------------------------

namespace {

CDrawObj* MakeObjectShape(CModelObject* pElement, const CShapeMakeContext& context) {
    // An element of another class yields null instead of a shape.
    auto* pObject = dynamic_cast<CKind65Element*>(pElement);
    return pObject != nullptr ? new CObjectShape(pObject, context.pInstanceContext) : nullptr;
}

} // namespace

void RegisterObjectShapeMakers() {
    // Has to run before the table is asked for a shape of kind 65.
    CShapeMakerTable::Set(65, MakeObjectShape);
}
