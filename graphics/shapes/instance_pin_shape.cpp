/*
 * Draws a placed instance's pin, or a net symbol, and keeps the pin's texts and connection mark in
 * step with the model. A pin shape is built in definition coordinates from its signal's stroke,
 * then turned and moved by its owner. The mark lies outside the child list, so transforms, drawing
 * and rectangle code pass their work on to it. It is placed from the model's connection point, so
 * RefreshMark belongs after the shape has reached the element's place. Texts come from the
 * hierarchy's mirror of the pin where there is one, else from the pin.
 */
#include "graphics/shapes/instance_pin_shape.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/polyline_element.h"
#include "foundation/resource_text.h"
#include "graphics/objects/line.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/symbol_name_text.h"
#include "platform/win/kernel/resource.h"

namespace {

// The placeholder of a hidden pin name, and the value of property 3827 (the pin's mirror flag)
// that asks for the square mark; any other value gives the cross.
const char kHiddenName[] = "";
const char kSquareMarkValue[] = "0"; // a pin that is not mirrored

constexpr int kSquareMarkColor = 252;
constexpr int kCrossMarkColor = 248;
constexpr int kNetNameColor = 220;
constexpr int kNetNameFont = 5;

// A null object gives an empty text. The status stays local, so callers cannot tell a failed read
// from a property without a value.
CString PropertyOf(CModelObject* pObject, UINT nNameId) {
    if (pObject == nullptr)
        return CString();
    CStatus status;
    return pObject->GetPropertyText(LoadText(nNameId), status);
}

CPoint ToPoint(POINT p) {
    return CPoint(p.x, p.y);
}

// Connected: linked to a wire or bus, or another object attached at the pin's point.
BOOL PinIsConnected(CPin* pPin) {
    if (pPin == nullptr)
        return FALSE;
    if (pPin->GetLink() != nullptr)
        return TRUE;
    CStatus status;
    return OtherObjectAt(pPin->GetPage(), pPin->GetConnectionPoint(status), pPin);
}

// A pin that is not a CInstancePin answers FALSE for every bit.
BOOL SignalFlag(CPin* pPin, int nBit) {
    auto* pInstancePin = dynamic_cast<CInstancePin*>(pPin);
    CStatus status;
    return pInstancePin != nullptr && pInstancePin->GetSignalFlag(nBit, status);
}

} // namespace

// ---- CGroupShapeEx ----------------------------------------------------------------------

CGroupShapeEx::CGroupShapeEx() = default;

CGroupShapeEx::CGroupShapeEx(CPin* pPin, CInstanceShape* pOwner, CHierarchyContext* pContext) : m_pPin(pPin) {
    CStatus status;
    CModelObject* pSignal = pPin->GetSignal(status);
    // A pin without a signal gets both ends at (0, 0), a stroke without length, rather than no
    // shape.
    const CPoint start = pSignal != nullptr ? ToPoint(wd_signal::FirstPoint(pSignal)) : CPoint(0, 0);
    const CPoint end = pSignal != nullptr ? ToPoint(wd_signal::SecondPoint(pSignal)) : CPoint(0, 0);
    m_rect = CRect(start, end);
    // The stroke's ends can come in either order, so the rectangle is put upright before it is
    // used.
    NormalizeBounds(m_rect);
    CModelObject* pContextPin = GetContextPin(pContext);
    const BOOL bNames = DefinitionShowsNames();
    // The name is left out when the definition hides names; the number is read in either case.
    const CString name = bNames ? PropertyOf(pContextPin, 3495) : CString(kHiddenName);
    const CString number = PropertyOf(pContextPin, 3496);
    Build(start.x, start.y, end.x, end.y, name, number, SignalFlag(pPin, 1), SignalFlag(pPin, 2),
          SignalFlag(pPin, 3), SignalFlag(pPin, 4), pPin->GetKind(status) == WD_KIND_RANGE_PIN, pOwner);
    if (pOwner != nullptr) {
        // The property labels go into the owner's label group, not under this shape. Deleting the
        // pin shape therefore leaves them behind, and the owner has to rebuild its labels, as
        // SyncPins does through UpdateLabels.
        const CShortPtrArray& items = pPin->GetPropertyItems();
        for (int i = 0; i < items.GetSize(); ++i)
            pOwner->GetLabelsGroup()->AddChild(
                CreatePropertyLabelShape(static_cast<CPropertyItem*>(items.GetAt(i)), pPin, 0, 0, nullptr));
    }
}

CGroupShapeEx::~CGroupShapeEx() = default;

// Null without a pin. The font methods take that as the sign to use the base class's fonts.
CModelDocument* CGroupShapeEx::PinDocument() const {
    CStatus status;
    return m_pPin != nullptr ? m_pPin->GetDocument(status) : nullptr;
}

BOOL CGroupShapeEx::DefinitionShowsNames() const {
    if (m_pPin == nullptr || m_pPin->GetOwner() == nullptr)
        return FALSE;
    return (wd_signal::DefinitionFlags(m_pPin->GetOwner()->GetDefinition()) & 1) != 0;
}

// The pin's mirror is looked for once its owner has one, and a miss at either step falls back to
// the pin itself. The result is null only when the shape has no pin.
CModelObject* CGroupShapeEx::GetContextPin(CHierarchyContext* pContext) const {
    if (m_pPin == nullptr || pContext == nullptr)
        return m_pPin;
    CStatus status;
    CModelObject* pOwnerMirror = pContext->FindInMapByMaster(m_pPin->GetOwner(), status);
    if (pOwnerMirror == nullptr)
        return m_pPin;
    CModelObject* pPinMirror = pContext->FindOwnedByMaster(m_pPin, status);
    return pPinMirror != nullptr ? pPinMirror : m_pPin;
}

// The definition's flag is not looked at here: BuildTexts and RefreshTexts blank the name where
// names are hidden.
CString CGroupShapeEx::GetNameText(CHierarchyContext* pContext) const {
    return m_pPin != nullptr ? PropertyOf(GetContextPin(pContext), 3495) : CString(kHiddenName);
}

CString CGroupShapeEx::GetNumberText(CHierarchyContext* pContext) const {
    return m_pPin != nullptr ? PropertyOf(GetContextPin(pContext), 3496) : CString(kHiddenName);
}

// Filters the name once more, because the owner's rebuild can hand in the text of GetNameText,
// which ignores the flag.
void CGroupShapeEx::BuildTexts(LPCSTR lpszName, LPCSTR lpszNumber, CBoxGroupShape* pOwner) {
    CObjectGroupShape::BuildTexts(DefinitionShowsNames() ? lpszName : "", lpszNumber, pOwner);
}

// Font slot 0 of the pin's document serves the names and slot 1 the numbers. The whole LOGFONT is
// copied, so later changes to the caller's copy do not reach the document.
void CGroupShapeEx::GetNameFont(LOGFONT* pFont) {
    CModelDocument* pDoc = PinDocument();
    if (pDoc == nullptr) {
        CObjectGroupShape::GetNameFont(pFont);
        return;
    }
    *pFont = *pDoc->GetFont(pDoc->GetFontSlot(0));
}

void CGroupShapeEx::GetNumberFont(LOGFONT* pFont) {
    CModelDocument* pDoc = PinDocument();
    if (pDoc == nullptr) {
        CObjectGroupShape::GetNumberFont(pFont);
        return;
    }
    *pFont = *pDoc->GetFont(pDoc->GetFontSlot(1));
}

// ---- Mark -------------------------------------------------------------------------------

BOOL CGroupShapeEx::IsConnected() const {
    return PinIsConnected(m_pPin);
}

void CGroupShapeEx::RemoveMark() {
    m_pMark.reset();
    // m_rect still includes the mark that was just dropped, so it has to be computed again.
    RecalcRect();
}

// Replaces a mark already there, so repeated calls do not pile marks up. The coordinates are the
// model's, not relative to the shape: a shape still lying at the origin would get its mark away
// from its stroke.
void CGroupShapeEx::ShowMark() {
    m_pMark.reset();
    if (m_pPin == nullptr)
        return;
    CStatus status;
    const CPoint p = ToPoint(m_pPin->GetConnectionPoint(status));
    auto pMark = std::make_unique<CDrawGroup>();
    const CString value = PropertyOf(m_pPin, 3827);
    // An empty property counts as the square too. For a connection point (100, 50) the square runs
    // from (97, 47) to (103, 53); the cross joins (96, 46) with (104, 54) and (104, 46) with (96,
    // 54).
    if (value.IsEmpty() || value == kSquareMarkValue) {
        pMark->AddChild(new CDrawRectObj(CPoint(p.x - 3, p.y - 3), CPoint(p.x + 3, p.y + 3), kSquareMarkColor,
                                         0, 0, BS_NULL, 4));
    } else {
        pMark->AddChild(
            new CDrawLine(CPoint(p.x - 4, p.y - 4), CPoint(p.x + 4, p.y + 4), kCrossMarkColor, 0, 0));
        pMark->AddChild(
            new CDrawLine(CPoint(p.x + 4, p.y - 4), CPoint(p.x - 4, p.y + 4), kCrossMarkColor, 0, 0));
    }
    // The mark's own rectangle comes first, since this shape's RecalcRect unites with it.
    pMark->RecalcRect();
    m_pMark = std::move(pMark);
    RecalcRect();
}

// Asks the model on each call and stores no state, so it can be repeated, and has to be called
// again after a link or a position changes.
void CGroupShapeEx::RefreshMark() {
    if (IsConnected())
        RemoveMark();
    else
        ShowMark();
}

void CGroupShapeEx::RefreshTexts(CDrawObjDocument* pDoc) {
    // Kept from before the rebuild, which can change m_rect; the area the old texts covered is
    // what gets invalidated at the end.
    const CRect old = m_rect;
    CHierarchyContext* pContext = InstanceContextOf(pDoc);
    auto* pOwner =
        m_pPin != nullptr
            ? dynamic_cast<CInstanceShape*>(static_cast<CDrawObj*>(GetObjectShape(m_pPin->GetOwner())))
            : nullptr;
    BuildTexts(DefinitionShowsNames() ? GetNameText(pContext) : CString(kHiddenName), GetNumberText(pContext),
               pOwner);
    m_pMark.reset();
    RefreshMark();
    if (pDoc != nullptr)
        pDoc->InvalidateRect(&old, FALSE, FALSE);
}

void CGroupShapeEx::SetNetName(LPCSTR lpszText, CDrawObjDocument* pDoc) {
    if (m_pPin == nullptr)
        return;
    // A box that exists gets a new text and keeps its place; the placing below runs for the first
    // name only.
    if (m_pNetName != nullptr) {
        m_pNetName->SetText(lpszText);
        return;
    }
    (void)pDoc;
    CStatus status;
    const CPoint p = ToPoint(m_pPin->GetConnectionPoint(status));
    const CRect g = GetGraphicsRect();
    auto* pOwner = dynamic_cast<CBoxGroupShape*>(static_cast<CDrawObj*>(GetObjectShape(m_pPin->GetOwner())));
    // Without an owner shape the pin is treated as lying on side 0.
    const int nSide = pOwner != nullptr ? CObjectGroupShape::GetSide(pOwner, FALSE) : 0;
    CPoint at = p;
    int nHAlign = 1, nVAlign = 1;
    switch (nSide) {
    case 0:
        // Offset and alignment switch together, by how far the connection point lies from the near
        // edge of the graphics. With g.left 100, a point at x 105 is 5 away and gives the anchor
        // 109 with alignment 0; a point at x 130 is 30 away and gives 126 with alignment 2. The
        // other sides apply the same rule to their own edge.
        at.x += p.x - g.left < 11 ? 4 : -4;
        nHAlign = p.x - g.left < 11 ? 0 : 2;
        break;
    case 1:
        at.x += g.right - p.x < 11 ? -4 : 4;
        nHAlign = g.right - p.x < 11 ? 2 : 0;
        break;
    case 2:
        at.y += g.bottom - p.y < 11 ? -4 : 4;
        nVAlign = g.bottom - p.y < 11 ? 2 : 0;
        break;
    default:
        at.y += p.y - g.top < 11 ? 4 : -4;
        nVAlign = p.y - g.top < 11 ? 0 : 2;
        break;
    }
    m_pNetName = std::make_unique<CSymbolNameText>(lpszText, at, PinDocument(), kNetNameFont, kNetNameColor,
                                                   0, nHAlign, nVAlign);
}

// ---- Transforms carry the mark ----------------------------------------------------------

int CGroupShapeEx::MoveBy(CPoint offset, BOOL bWriteBack) {
    // The mark goes first, so that a rectangle computed during the base move already finds it at
    // its new place.
    if (m_pMark != nullptr)
        m_pMark->MoveBy(offset, bWriteBack);
    return CObjectGroupShape::MoveBy(offset, bWriteBack);
}

int CGroupShapeEx::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) {
    if (m_pMark != nullptr)
        m_pMark->Rotate(nAngle, center, bNormalize, nReserved, bWriteBack);
    const int nResult = CObjectGroupShape::Rotate(nAngle, center, bNormalize, nReserved, bWriteBack);
    // Computed once more after both parts have turned, so that the rectangle covers the children
    // and the mark together.
    RecalcRect();
    return nResult;
}

int CGroupShapeEx::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
                          BOOL bWriteBack) {
    if (m_pMark != nullptr)
        m_pMark->Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, bWriteBack);
    const int nResult =
        CObjectGroupShape::Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, bWriteBack);
    RecalcRect();
    return nResult;
}

// The mark is no child, so the base class would leave it selected.
int CGroupShapeEx::ClearSelection() {
    if (m_pMark != nullptr)
        m_pMark->ClearSelection();
    return CObjectGroupShape::ClearSelection();
}

int CGroupShapeEx::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    // Drawn before the children, so the stroke and texts lie over the mark.
    if (m_pMark != nullptr)
        m_pMark->Draw(pDC, pCache, nZoom);
    return CObjectGroupShape::Draw(pDC, pCache, nZoom);
}

// The net name is drawn in this pass and not in Draw, so a caller that runs Draw alone shows the
// pin without it.
int CGroupShapeEx::DrawMarks(CDC* pDC, CGdiCache* pCache, int nZoom) {
    if (m_pNetName != nullptr)
        m_pNetName->Draw(pDC, pCache, nZoom);
    return 1;
}

// The base computes the rectangle without the mark, so the mark is united again on each call. An
// empty mark rectangle is skipped.
int CGroupShapeEx::RecalcRect() {
    const int nResult = CObjectGroupShape::RecalcRect();
    if (m_pMark != nullptr && !m_pMark->m_rect.IsRectEmpty())
        UnionRectNonEmpty(m_rect, m_pMark->m_rect);
    return nResult;
}

// The pin, the mark and the net name are not taken over here. A structural copy gets its pin
// through SetPin and its mark from RefreshMark.
void CGroupShapeEx::CopyFrom(const CDrawObj* pSource) {
    CObjectGroupShape::CopyFrom(pSource);
}

CDrawObj* CGroupShapeEx::CloneOffset(CPoint offset, int nReserved) {
    // The cast relies on the base class creating the clone with this shape's run-time class.
    auto* pClone = static_cast<CGroupShapeEx*>(CObjectGroupShape::CloneOffset(offset, nReserved));
    if (pClone != nullptr && m_pMark != nullptr)
        pClone->m_pMark.reset(static_cast<CDrawGroup*>(m_pMark->CloneOffset(offset, nReserved)));
    return pClone;
}

// Does not take the shape out of its group: SyncPins detaches it first, then calls this, then
// deletes it.
void CGroupShapeEx::Clear() {
    DeleteChildren(nullptr);
    m_pMark.reset();
}

BOOL CGroupShapeEx::EditProperties(int, int, CDrawObjDocument* pDoc) {
    if (m_pPin == nullptr || !PlacedShapeServices().EditInstancePin(m_pPin, AsShapeDocument(pDoc)))
        return FALSE;
    // The dialog can change the name, the number or property 3827, so texts and mark are both made
    // anew.
    RefreshTexts(pDoc);
    return TRUE;
}

BOOL CGroupShapeEx::WantsSelectionNotice(int, CDrawObjDocument* pDoc) {
    auto pItem = ShapeServices().CreateDesignPropItem(m_pPin, AsShapeDocument(pDoc), PinDocument(),
                                                      InstanceContextOf(pDoc), 0);
    return pItem != nullptr && pItem->IsValid();
}

int CGroupShapeEx::SetSelection(int nSelect, CDrawObjDocument* pDoc) {
    // The notice is about the wire or bus the pin is linked to, not the pin, hence the point list
    // lookup.
    if (m_pPin != nullptr)
        PostSelectionNotice(m_pPin->GetLink(), pDoc, &CHierarchyContext::FindPointListMirror, 0, 2);
    if (m_pMark != nullptr)
        m_pMark->SetSelection(nSelect, pDoc);
    return CDrawGroup::SetSelection(nSelect, pDoc);
}

// ---- CNetSymbolGroupShape ---------------------------------------------------------------

CNetSymbolGroupShape::CNetSymbolGroupShape(CPoint point, CNetElement* pElement, int nColor)
    : CDrawGroup(point, point), m_pElement(pElement) {
    CStatus status;
    CDbIterator* pItems = pElement->CreatePropertyItemIterator(status);
    if (pItems != nullptr) {
        // One step of the iterator: a label is made for the first property item alone, and it goes
        // to the front of the child list. The iterator belongs to the caller and is deleted below.
        if (auto* pItem = static_cast<CPropertyItem*>(pItems->Next(status)))
            AddChildAt(0, CreatePropertyLabelShape(pItem, pElement, 0, 0, nullptr));
        delete pItems;
    }
    // GetDefaultColor goes by the element's kind, so m_pElement has to be set by now, which the
    // initializer list does.
    m_nColor = ShapeColor(nColor, GetDefaultColor());
    if (auto* pContainer = dynamic_cast<CGraphicContainer*>(pElement->GetDefinition())) {
        std::unique_ptr<CElementIter> pIter = pContainer->CreateElementIterator(status, 0);
        // Kinds above 46 are skipped, so pictures (47), groups (48) and fills (83) do not appear
        // in a net symbol.
        while (CGraphicElement* pGraphic = pIter != nullptr ? pIter->Next(status) : nullptr)
            if (pGraphic->GetKind(status) <= 46)
                AddChild(MakeDefinitionElementShape(pGraphic, m_nColor, FALSE, FALSE));
    }
    // The children were drawn in definition coordinates. Nothing is written back: with TRUE an
    // element at (200, 80) would itself be moved to (400, 160).
    MoveBy(CPoint(pElement->GetX(), pElement->GetY()), FALSE);
    RecalcRect();
}

int CNetSymbolGroupShape::GetSymbolType() const {
    CStatus status;
    switch (m_pElement != nullptr ? m_pElement->GetKind(status) : 0) {
    case 23:
        return kTypeNetSymbolShapeC;
    case 37:
        return kTypeNetSymbolShapeB;
    case 38:
        return kTypeNetSymbolShapeA;
    default:
        return 0;
    }
}

int CNetSymbolGroupShape::GetDefaultColor() const {
    switch (GetSymbolType()) {
    case kTypeNetSymbolShapeC:
        return 239;
    case kTypeNetSymbolShapeB:
        return 222;
    case kTypeNetSymbolShapeA:
        return 246;
    default:
        return 0;
    }
}

// A failed write to the element is not reported, and the shape stays where it was moved.
int CNetSymbolGroupShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    const int nResult = CDrawGroup::MoveBy(offset, bWriteBack);
    if (bWriteBack && m_pElement != nullptr) {
        CStatus ignored;
        m_pElement->MoveBy(ignored, offset.x, offset.y);
    }
    return nResult;
}

BOOL CNetSymbolGroupShape::EditProperties(int, int, CDrawObjDocument* pDoc) {
    auto pItem = ShapeServices().CreateDesignPropItem(m_pElement, AsShapeDocument(pDoc), nullptr, nullptr, 0);
    if (pItem == nullptr || !pItem->IsValid() || pItem->Edit() == 0)
        return FALSE;
    // Of the three kinds, 23 alone takes its colour from the element's display byte. A shape
    // already in 239 whose element holds the default value needs no change.
    if (GetSymbolType() == kTypeNetSymbolShapeC) {
        const int nValue = m_pElement->GetDisplayByte();
        if (!(m_nColor == 239 && nValue == kColorDefaultValue))
            SetColor(ShapeColor(nValue, 239));
    }
    return TRUE;
}

BOOL CNetSymbolGroupShape::WantsSelectionNotice(int, CDrawObjDocument* pDoc) {
    auto pItem = ShapeServices().CreateDesignPropItem(m_pElement, AsShapeDocument(pDoc), nullptr, nullptr, 0);
    return pItem != nullptr && pItem->IsValid();
}
