/*
 * Shows a net element as a shape built from its symbol definition and property labels, and carries
 * moves, turns, mirrors and edits back to the element. The constructor places the graphics,
 * attaches the shape to the element and settles the connection marker. m_position starts as the
 * element's attach point and is later compared with it to find how far the element has moved. The
 * marker lives outside the child groups, so drawing, selection, transforms and the bounding
 * rectangle each handle it separately. Subclasses supply the default colour, type code and edit
 * dialog, and a factory picks one by element kind.
 */
#include "graphics/shapes/symbol_shape.h"

#include "dbcore/properties/property_item.h"
#include "elements/blocks/net_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/symbol_name_text.h"

namespace {

constexpr int kMarkerColor = 252;
constexpr int kValueTextColor = 220;
constexpr int kValueTextFont = 5;

CPoint ToPoint(POINT p) {
    return CPoint(p.x, p.y);
}

} // namespace

CSymbolShape::CSymbolShape() = default;

CSymbolShape::CSymbolShape(CNetElement* pElement, int nDefaultColor)
    : m_pElement(pElement), m_nDefaultColor(nDefaultColor == kColorDefaultValue ? 239 : nDefaultColor) {
    InitGroups();
    m_position = ToPoint(pElement->GetAttachPoint());
    m_nColor = ShapeColor(pElement->GetDisplayByte(), m_nDefaultColor);
    AddDefinitionGraphics(this, pElement->GetDefinition(), m_nColor, FALSE, FALSE);
    AttachShapeToObject(pElement, this);

    const CPoint origin(pElement->GetX(), pElement->GetY());
    // The graphics are oriented before they are moved to the element's position. The base MoveBy
    // is named on purpose: the override would also shift m_position, which already holds the final
    // attach point.
    ApplyPlacementOrientation(this, pElement);
    CBoxGroupShape::MoveBy(origin, FALSE);

    const CShortPtrArray& items = pElement->GetPropertyItems();
    for (int i = 0; i < items.GetSize(); ++i) {
        CLabelShape* pLabel =
            CreatePropertyLabelShape(static_cast<CPropertyItem*>(items.GetAt(i)), pElement, 0, 0, nullptr);
        // An item without a label shape is skipped. The others are moved one by one, because the
        // move of the whole shape above ran before they existed.
        if (pLabel == nullptr)
            continue;
        pLabel->MoveBy(origin, FALSE);
        GetLabelsGroup()->AddChild(pLabel);
    }
    RecalcRect();
    UpdateConnection();
}

CSymbolShape::~CSymbolShape() {
    // Undoes the constructor's attachment; a default-constructed shape has no element and was
    // never attached.
    if (m_pElement != nullptr)
        DetachShapeFromObject(m_pElement, this);
}

int CSymbolShape::GetType() const {
    // Subclasses override KindTypeCode, not GetType. While the CSymbolShape constructor runs, the
    // call still yields the base code, since the subclass part does not exist yet.
    return KindTypeCode();
}

CModelObject* CSymbolShape::GetDesignObject() const {
    return m_pElement;
}

int CSymbolShape::GetGridStep() const {
    return PlacedShapeServices().GetSheetGridFactor();
}

// ---- Connection marker ------------------------------------------------------------------

BOOL CSymbolShape::IsConnected() const {
    if (m_pElement == nullptr)
        return FALSE;
    // The link decides first; only without one is the page searched at the attach point, with the
    // element itself handed over so that the search can tell it from others.
    if (m_pElement->GetLink() != nullptr)
        return TRUE;
    return OtherObjectAt(m_pElement->GetPage(), m_pElement->GetAttachPoint(), m_pElement);
}

void CSymbolShape::UpdateConnection() {
    // Either branch ends in RecalcRect, so the bounds always match the presence of the marker
    // afterwards.
    if (IsConnected())
        RemoveMarker();
    else
        ShowMarker();
}

void CSymbolShape::RemoveMarker() {
    m_pMarker.reset();
    RecalcRect();
}

void CSymbolShape::ShowMarker() {
    m_pMarker.reset();
    if (m_pElement == nullptr)
        return;
    // A square reaching 3 units to each side of the attach point: for (100, 50) it spans (97, 47)
    // to (103, 53). It is built complete before m_pMarker takes it over.
    const CPoint p = ToPoint(m_pElement->GetAttachPoint());
    auto pMarker = std::make_unique<CDrawGroup>();
    pMarker->AddChild(
        new CDrawRectObj(CPoint(p.x - 3, p.y - 3), CPoint(p.x + 3, p.y + 3), kMarkerColor, 0, 0, BS_NULL, 4));
    pMarker->RecalcRect();
    m_pMarker = std::move(pMarker);
    RecalcRect();
}

int CSymbolShape::RecalcRect() {
    const int nResult = CBoxGroupShape::RecalcRect();
    // The base knows only the child groups, so the marker's rectangle is added here; without it,
    // invalidating m_rect could leave part of the marker undrawn.
    if (m_pMarker != nullptr)
        UnionRectNonEmpty(m_rect, m_pMarker->m_rect);
    return nResult;
}

void CSymbolShape::UpdateFromElement(CDrawObjDocument* pDoc) {
    // The old bounds are kept for the invalidation at the end, because the move changes m_rect.
    // The marker is dropped first and UpdateConnection makes a new one at the new point if it is
    // still needed.
    const CRect old = m_rect;
    m_pMarker.reset();
    if (m_pElement != nullptr) {
        const CPoint connection = ToPoint(m_pElement->GetAttachPoint());
        // The element has already moved, so only the shape catches up, without write-back. With
        // m_position (10, 20) and an attach point of (30, 20) the shape moves by (20, 0).
        if (connection != m_position)
            MoveBy(CPoint(connection.x - m_position.x, connection.y - m_position.y), FALSE);
    }
    UpdateConnection();
    if (pDoc != nullptr)
        pDoc->InvalidateRect(&old, FALSE, FALSE);
}

void CSymbolShape::StoreLabelPositions() {
    CDrawGroup* pLabels = GetLabelsGroup();
    for (int i = 0; i < pLabels->GetChildCount(); ++i)
        if (pLabels->GetChild(i)->GetType() == kTypeLabelShape)
            static_cast<CLabelShape*>(pLabels->GetChild(i))->StorePosition(this);
}

// ---- Drawing and selection --------------------------------------------------------------

int CSymbolShape::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    // Drawn first, so the symbol's graphics lie over the marker.
    if (m_pMarker != nullptr)
        m_pMarker->Draw(pDC, pCache, nZoom);
    return CDrawGroup::Draw(pDC, pCache, nZoom);
}

int CSymbolShape::SetSelection(int nSelect, CDrawObjDocument* pDoc) {
    if (m_pMarker != nullptr)
        m_pMarker->SetSelection(nSelect, pDoc);
    return CBoxGroupShape::SetSelection(nSelect, pDoc);
}

int CSymbolShape::ClearSelection() {
    if (m_pMarker != nullptr)
        m_pMarker->ClearSelection();
    return CBoxGroupShape::ClearSelection();
}

void CSymbolShape::SetColor(int nColor) {
    // The element keeps the colour; the shape is rebuilt from it.
    if (m_pElement != nullptr) {
        g_ignoredStatus = 0;
        m_pElement->SetDisplayByte(g_ignoredStatus, nColor);
    }
}

// ---- Transforms -------------------------------------------------------------------------

int CSymbolShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    CBoxGroupShape::MoveBy(offset, TRUE);
    if (m_pMarker != nullptr)
        m_pMarker->MoveBy(offset, bWriteBack);
    m_position += offset;
    // With write-back the element moves by the same offset as m_position, which keeps a later
    // UpdateFromElement from seeing a difference.
    if (bWriteBack && m_pElement != nullptr) {
        CStatus ignored;
        m_pElement->MoveBy(ignored, offset.x, offset.y);
    }
    return 1;
}

int CSymbolShape::Rotate(int nAngle, CPoint center, BOOL, int nReserved, BOOL bWriteBack) {
    const BOOL bKeepElement = nReserved == 0 ? FALSE : nReserved == 2;
    if (bWriteBack && m_pElement != nullptr) {
        CStatus ignored;
        // Brings negative and large angles into 0 to 3 quarter turns: -90 gives -1, then 3; an
        // element at orientation 2 ends at (2 + 3) % 4 = 1.
        const int nTurns = ((nAngle / 90) % 4 + 4) % 4;
        m_pElement->SetOrientation(ignored, (m_pElement->GetOrientation() + nTurns) % 4);
    }
    CPoint turned = m_position;
    RotatePoint(turned, nAngle, center);
    if (m_pMarker != nullptr)
        m_pMarker->Rotate(nAngle, center, FALSE, 1, FALSE);
    // Read after the new orientation is stored, so that the attach point reflects it. Without an
    // element both points are equal and the offset is zero.
    const CPoint connection = m_pElement != nullptr ? ToPoint(m_pElement->GetAttachPoint()) : turned;
    CPoint offset;
    // The turned shape and the element must meet again at the connection point. Normally the shape
    // is shifted back to the element; with nReserved 2 the element is moved to the shape instead,
    // if write-back is on. For a turned point (-10, 0) and an attach point (10, 0) the offset is
    // (20, 0) for the shape or (-20, 0) for the element.
    if (!bKeepElement) {
        offset = CPoint(connection.x - turned.x, connection.y - turned.y);
        m_position = connection;
    } else {
        offset = CPoint(turned.x - connection.x, turned.y - connection.y);
    }
    const int nResult = CBoxGroupShape::Rotate(nAngle, center, FALSE, 1, bWriteBack);
    if (!bKeepElement) {
        CBoxGroupShape::MoveBy(offset, FALSE);
        if (m_pMarker != nullptr)
            m_pMarker->MoveBy(offset, FALSE);
    } else if (bWriteBack && m_pElement != nullptr) {
        CStatus ignored;
        m_pElement->MoveBy(ignored, offset.x, offset.y);
    }
    // Only the first label is placed anew after the turn, and the bounds are recalculated after
    // that because it may have moved.
    if (GetLabelsGroup()->GetChildCount() > 0)
        if (auto* pLabel = dynamic_cast<CLabelShape*>(GetLabelsGroup()->GetChild(0)))
            PlaceLabel(pLabel);
    RecalcRect();
    return nResult;
}

int CSymbolShape::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
                         BOOL bWriteBack) {
    if (!bHorizontal && !bVertical)
        return 1;
    CStatus status;
    const CRect bounds = m_pElement != nullptr ? CRect(m_pElement->GetBounds(status)) : m_rect;
    // Picks the corner that becomes the top-left one after mirroring. Bounds (10, 10, 30, 20)
    // mirrored horizontally about x = 50 become 70 to 90, and the chosen corner (30, 10) lands on
    // (70, 10). The bounds have to be read before the element is changed.
    CPoint corner = bHorizontal && bVertical ? CPoint(bounds.right, bounds.bottom)
                    : bHorizontal            ? CPoint(bounds.right, bounds.top)
                                             : CPoint(bounds.left, bounds.bottom);
    MirrorPoint(m_position, bHorizontal, bVertical, center);
    CBoxGroupShape::Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, bWriteBack);
    if (m_pMarker != nullptr)
        m_pMarker->Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, FALSE);
    if (bWriteBack && m_pElement != nullptr) {
        CInstanceShape::WriteMirror(m_pElement, bHorizontal, bVertical);
        // The element's position is rewritten only when nReserved is non-zero; otherwise just its
        // mirror state is stored.
        if (nReserved != 0) {
            MirrorPoint(corner, bHorizontal, bVertical, center);
            m_pElement->SetPosition(g_ignoredStatus, corner.x, corner.y);
        }
    }
    return 1;
}

CDrawObj* CSymbolShape::CloneOffset(CPoint offset, int) {
    if (m_pElement == nullptr)
        return nullptr;
    CDrawingPage* pPage = m_pElement->GetPage();
    CStatus status;
    CModelObject* pCopy = nullptr;
    // Each kind has its own copy call on the page. Another kind leaves pCopy null, and the cast
    // below then does nothing.
    switch (m_pElement->GetKind(status)) {
    case 23:
        pCopy = pPage->CopyElement23(m_pElement, status);
        break;
    case 37:
        pCopy = pPage->CopyElement37(m_pElement, status);
        break;
    case 38:
        pCopy = pPage->CopyElement38(m_pElement, status);
        break;
    case 77:
        pCopy = pPage->CopyElement77(m_pElement, status);
        break;
    case 78:
        pCopy = pPage->CopyElement78(m_pElement, status);
        break;
    default:
        break;
    }
    if (auto* pNet = dynamic_cast<CNetElement*>(pCopy)) {
        CStatus ignored;
        pNet->MoveBy(ignored, offset.x, offset.y);
    }
    // Null on success as well: the copy is an element, and no shape for it is made here. A caller
    // cannot read null as failure.
    return nullptr;
}

BOOL CSymbolShape::EditProperties(int, int, CDrawObjDocument*) {
    return FALSE;
}

BOOL CSymbolShape::WantsSelectionNotice(int, CDrawObjDocument* pDoc) {
    if (InstanceContextOf(pDoc) != nullptr)
        return FALSE;
    CStatus status;
    // The property item is created just to ask whether it is valid for this element.
    auto pItem = ShapeServices().CreateDesignPropItem(
        m_pElement, AsShapeDocument(pDoc), m_pElement != nullptr ? m_pElement->GetDocument(status) : nullptr,
        nullptr, 0);
    return pItem != nullptr && pItem->IsValid();
}

void CSymbolShape::ApplyObjectOp(int nArgument) {
    ApplyElementOperation(m_pElement, nArgument);
}

void CSymbolShape::Clear() {
    // The marker is not among the children and needs its own reset. The element pointer and the
    // attachment stay.
    DeleteChildren(nullptr);
    m_pMarker.reset();
}

void CSymbolShape::RefreshAfterEdit(CDrawObjDocument* pDoc) {
    if (pDoc == nullptr)
        return;
    RefreshLabelTexts(pDoc);
    pDoc->InvalidateRect(&m_rect, TRUE, TRUE);
}

BOOL CSymbolShape::EditElementName(UINT nStringId) {
    if (m_pElement == nullptr)
        return FALSE;
    CStatus status;
    CString name = m_pElement->GetName(status);
    // The dialog edits a local copy, so a cancelled dialog leaves the element's name as it was.
    if (!PlacedShapeServices().EditItemName(name, m_pElement, nStringId))
        return FALSE;
    m_pElement->SetName(status, name);
    return TRUE;
}

// ---- The kind classes -------------------------------------------------------------------

CSymbolShape239::CSymbolShape239() = default;
CSymbolShape239::CSymbolShape239(CNetElement* pElement) : CSymbolShape(pElement, 239) {}
// Defined here, where CSymbolNameText is a complete type, as the unique_ptr to it requires; the
// header only declares it.
CSymbolShape239::~CSymbolShape239() = default;

void CSymbolShape239::SetValueText(LPCSTR lpszText) {
    if (m_pElement == nullptr)
        return;
    // A later text reuses the existing box, so its anchor and alignment stay as the first text set
    // them.
    if (m_pValueText != nullptr) {
        m_pValueText->SetText(lpszText);
        return;
    }
    const CPoint p = ToPoint(m_pElement->GetAttachPoint());
    // Away from the body: the side with the largest distance to the shape's edges.
    int nDistance = m_rect.bottom - p.y;
    CPoint at(p.x, p.y - 4);
    int nHAlign = 1, nVAlign = 2;
    // Distances are compared in the order bottom, top, left, right, and a tie keeps the earlier
    // choice. With m_rect from (0, 0) to (40, 20) and p at (0, 10) they are 10, 10, 0 and 40, so
    // the box goes left of the point, at (-4, 10), right-aligned and vertically centred.
    if (p.y - m_rect.top > nDistance) {
        nDistance = p.y - m_rect.top;
        at = CPoint(p.x, p.y + 4);
        nHAlign = 1;
        nVAlign = 0;
    }
    if (p.x - m_rect.left > nDistance) {
        nDistance = p.x - m_rect.left;
        at = CPoint(p.x + 4, p.y);
        nHAlign = 0;
        nVAlign = 1;
    }
    if (m_rect.right - p.x > nDistance) {
        at = CPoint(p.x - 4, p.y);
        nHAlign = 2;
        nVAlign = 1;
    }
    CStatus status;
    m_pValueText = std::make_unique<CSymbolNameText>(lpszText, at, m_pElement->GetDocument(status),
                                                     kValueTextFont, kValueTextColor, 0, nHAlign, nVAlign);
}

int CSymbolShape239::DrawMarks(CDC* pDC, CGdiCache* pCache, int nZoom) {
    if (m_pValueText != nullptr)
        m_pValueText->Draw(pDC, pCache, nZoom);
    return 1;
}

BOOL CSymbolShape239::EditProperties(int, int, CDrawObjDocument* pDoc) {
    // Needs the kind-23 class for the typed value; a null or other element gives FALSE. Name and
    // value are written together, and only after the dialog is accepted.
    auto* pElement = dynamic_cast<CKind23NetElement*>(m_pElement);
    if (pElement == nullptr)
        return FALSE;
    CStatus status;
    CString name = pElement->GetName(status);
    int32_t nValue = pElement->GetTypedValue();
    if (!PlacedShapeServices().EditNetName(name, nValue))
        return FALSE;
    CStatus ignored;
    pElement->SetName(ignored, name);
    pElement->SetTypedValue(ignored, nValue);
    RefreshAfterEdit(pDoc);
    return TRUE;
}

CSymbolShape222::CSymbolShape222(CNetElement* pElement) : CSymbolShape(pElement, 222) {}

void CSymbolShape222::StoreLabelPositions() {
    if (m_pElement != nullptr) {
        CStatus ignored;
        // Frame and position both come from m_rect, so the bounds must be up to date before this
        // is called.
        m_pElement->SetFrame(ignored, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
        m_pElement->SetPosition(ignored, m_rect.left, m_rect.top);
    }
    CSymbolShape::StoreLabelPositions();
}

BOOL CSymbolShape222::EditProperties(int, int, CDrawObjDocument* pDoc) {
    if (!EditElementName(0))
        return FALSE;
    RefreshAfterEdit(pDoc);
    return TRUE;
}

CSymbolShape246::CSymbolShape246(CNetElement* pElement) : CSymbolShape(pElement, 246) {}

BOOL CSymbolShape246::EditProperties(int, int, CDrawObjDocument* pDoc) {
    if (!EditElementName(7053))
        return FALSE;
    RefreshAfterEdit(pDoc);
    return TRUE;
}

CSymbolShape221::CSymbolShape221(CNetElement* pElement) : CSymbolShape(pElement, 221) {}

BOOL CSymbolShape221::EditProperties(int, int, CDrawObjDocument*) {
    // Reports TRUE even without an element, when no dialog is run.
    if (m_pElement != nullptr)
        PlacedShapeServices().RunElementDialog4181(m_pElement);
    return TRUE;
}

CSymbolShape220::CSymbolShape220(CNetElement* pElement) : CSymbolShape(pElement, 220) {}

BOOL CSymbolShape220::EditProperties(int, int, CDrawObjDocument*) {
    // Passes on whether the name was accepted; unlike the kinds 37 and 38, it does not refresh
    // labels here.
    return EditElementName(7098);
}

CSymbolShape* MakeNetSymbolShape(CNetElement* pElement) {
    CStatus status;
    // The same five kinds appear in CSymbolShape::CloneOffset; a new kind needs a case in both.
    // The returned shape is newly allocated and already attached to the element.
    switch (pElement->GetKind(status)) {
    case 23:
        return new CSymbolShape239(pElement);
    case 37:
        return new CSymbolShape222(pElement);
    case 38:
        return new CSymbolShape246(pElement);
    case 77:
        return new CSymbolShape221(pElement);
    case 78:
        return new CSymbolShape220(pElement);
    default:
        return nullptr;
    }
}
