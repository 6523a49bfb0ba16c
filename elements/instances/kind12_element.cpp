/*
 * Implements an element whose signals can be edited per element, because it owns the drawing that
 * defines them. Adding and removing start at the element, which changes the drawing's signal and
 * then the pins. The ForwardSet methods of CPin start at the pin instead: Forward finds the owner
 * and the signal from the pin's number, notes the change and runs the setter on the signal. After
 * either loader KeepPrivateDrawing ensures that the drawing exists, because the other methods use
 * GetDrawing without a test. The registrars at the end enter the kind's functions and property
 * table during static initialisation.
 */
#include "elements/instances/kind12_element.h"

#include "dbcore/document/model_document.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"
#include "elements/pages/drawing_page.h"

#include <cstdlib>
#include <cstring>

namespace {

// The pin belongs to no block.
constexpr DWORD WD_E_PIN_NOT_OF_BLOCK = 0x80050caa;

constexpr int kKind12 = 12;

// The caller takes over the new drawing and hands it to the base constructor or to
// StoreDefinition. Without a page the drawing gets a null document.
CTitledDrawing* NewPrivateDrawing(CDrawingPage* pPage) {
    CStatus status;
    return new CTitledDrawing(pPage != nullptr ? pPage->GetDocument(status) : nullptr, CString());
}

} // namespace

CKind12Element::CKind12Element(CDrawingPage* pPage)
    : CElementItem(pPage, 0, CString(), NewPrivateDrawing(pPage), kKind12) {
    SetStateWordSilently(WD_STATE_DEFAULT);
}

CKind12Element::CKind12Element(CDrawingPage* pPage, int32_t nId, const CString& name)
    : CElementItem(pPage, nId, name, NewPrivateDrawing(pPage), kKind12) {
    SetStateWordSilently(WD_STATE_DEFAULT);
}

CKind12Element::CKind12Element(CDrawingPage* pPage, int32_t nId, const CString& name, int32_t left,
                               int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y,
                               int nOrientation, int nMirrored, int nDisplay)
    : CKind12Element(pPage, nId, name) {
    StorePosition(x, y);
    // Orientation, mirroring and display share one word, so each field is cleared before it is set
    // and the remaining bits of the base stay. Values too large for their field are cut: a display
    // of 0x102 contributes only 0x02.
    auto nPlacement = static_cast<uint16_t>((GetPlacement() & ~WD_PLACEMENT_ORIENTATION_MASK) |
                                            ((nOrientation << 8) & WD_PLACEMENT_ORIENTATION_MASK));
    nPlacement = static_cast<uint16_t>(nMirrored != 0 ? nPlacement | WD_PLACEMENT_MIRRORED
                                                      : nPlacement & ~WD_PLACEMENT_MIRRORED);
    nPlacement = static_cast<uint16_t>((nPlacement & ~WD_PLACEMENT_DISPLAY_MASK) | (nDisplay & 0xFF));
    StorePlacement(nPlacement);
    CStatus status;
    GetDrawing()->SetBounds(status, left, top, right, bottom);
}

CKind12Element::~CKind12Element() = default;

void CKind12Element::SetDefinitionBounds(CStatus& result, int32_t left, int32_t top, int32_t right,
                                         int32_t bottom) {
    NoteChangeFlag(1);
    GetDrawing()->SetBounds(result, left, top, right, bottom);
}

// The change is noted before the drawing gets its signal, so that the capture's copy is the
// element as it was (noted after, an undo would keep the new signal).
CInstancePin* CKind12Element::AddSignalPin(CStatus& status, const CString& name, int32_t nSignalType,
                                           int32_t x1, int32_t y1, int32_t x2, int32_t y2, int nVisible) {
    NoteChangeFlag(1);
    CSignalItem* pSignal = GetDrawing()->AddSignal(status, name, nSignalType, x1, y1, x2, y2, nVisible, -1);
    return pSignal != nullptr ? AddPin(status, pSignal) : nullptr;
}

CInstancePin* CKind12Element::AddSignalPinEx(CStatus& status, const CString& name, int32_t nSignalType,
                                             int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                             const CSignalFlags& flags, int nVisible) {
    NoteChangeFlag(1);
    CSignalItem* pSignal =
        GetDrawing()->AddSignalEx(status, name, nSignalType, x1, y1, x2, y2, flags, nVisible, -1);
    return pSignal != nullptr ? AddPin(status, pSignal) : nullptr;
}

CRangePin* CKind12Element::AddRangeSignalPin(CStatus& status, const CString& name, int32_t nSignalType,
                                             int32_t x1, int32_t y1, int32_t x2, int32_t y2, int nVisible) {
    NoteChangeFlag(1);
    CSignalItem* pSignal =
        GetDrawing()->AddRangeSignal(status, name, nSignalType, x1, y1, x2, y2, nVisible, -1);
    return pSignal != nullptr ? AddRangePin(status, pSignal) : nullptr;
}

CRangePin* CKind12Element::AddRangeSignalPinEx(CStatus& status, const CString& name, int32_t nSignalType,
                                               int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                               const CSignalFlags& flags, int nVisible) {
    NoteChangeFlag(1);
    CSignalItem* pSignal =
        GetDrawing()->AddRangeSignalEx(status, name, nSignalType, x1, y1, x2, y2, flags, nVisible, -1);
    return pSignal != nullptr ? AddRangePin(status, pSignal) : nullptr;
}

// Goes in the order pin, signal, numbers and stops at the first failure, so the renumbering runs
// only after the drawing has given up the signal. Removing pin 3 from 1, 2, 3, -4, 5 leaves 1, 2,
// -3, 4.
void CKind12Element::RemoveSignalPin(CStatus& result, CPin* pPin) {
    // The number and the signal are read while the pin is still on the element. The slot comes
    // from the magnitude: number -4 stands for slot 3.
    int nNumber = std::abs(static_cast<int>(pPin->GetNumber()));
    CStatus status;
    CSignalItem* pSignal = GetDrawing()->GetSignalAt(nNumber - 1, status);
    RemovePin(result, pPin);
    if (result.IsFailure())
        return;
    GetDrawing()->RemoveSignal(result, pSignal);
    if (result.IsFailure())
        return;
    // By magnitude, the sign kept: a mirrored pin stands for its slot like any other.
    for (int i = 0; i < GetPinCount(); ++i) {
        CPin* pOther = GetPin(i);
        int nOther = pOther->GetNumber();
        if (std::abs(nOther) > nNumber)
            pOther->SetNumber(static_cast<int16_t>(nOther < 0 ? nOther + 1 : nOther - 1));
    }
}

// Matches by slot, not by name. A source that is not a signal gives index -1 and ends as not
// found.
CSignalItem* CKind12Element::SignalLike(CModelObject* pSourceSignal, CStatus& status) const {
    auto* pSource = dynamic_cast<CSignalItem*>(pSourceSignal);
    int nIndex = pSource != nullptr ? pSource->GetIndex(status) : -1;
    CSignalItem* pSignal = nIndex >= 0 ? GetDrawing()->GetSignalAt(nIndex, status) : nullptr;
    // Replaces whatever the two lookups reported, so callers see either 0 or WD_E_NOT_FOUND.
    status = pSignal != nullptr ? 0 : WD_E_NOT_FOUND;
    return pSignal;
}

CInstancePin* CKind12Element::AddPinLike(CStatus& status, CModelObject* pSourceSignal) {
    CSignalItem* pSignal = SignalLike(pSourceSignal, status);
    return pSignal != nullptr ? AddPin(status, pSignal) : nullptr;
}

CRangePin* CKind12Element::AddRangePinLike(CStatus& status, CModelObject* pSourceSignal) {
    CSignalItem* pSignal = SignalLike(pSourceSignal, status);
    return pSignal != nullptr ? AddRangePin(status, pSignal) : nullptr;
}

// The element always has its private drawing, also after a record that did not hold one.
void CKind12Element::KeepPrivateDrawing(CStatus& result) {
    // The cast also fails on a null definition. GetDrawing casts statically, so a definition of
    // another class must not get past this point.
    if (dynamic_cast<CTitledDrawing*>(GetDefinition()) != nullptr)
        return;
    // A definition of the wrong class is deleted only when the element owns it; otherwise just the
    // reference is replaced.
    if (OwnsDefinition())
        delete GetDefinition();
    StoreDefinition(NewPrivateDrawing(GetPage()));
    // An earlier failure is kept as the more exact one. A load that seemed to succeed becomes a
    // bad record, although the element now has a usable empty drawing.
    if (!result.IsFailure())
        result = WD_E_BAD_RECORD;
}

void CKind12Element::Load2(CStatus& result, CFile* pStream, BOOL bIntern) {
    // The drawing is checked even when the base load failed, since the element may still be used
    // or destroyed afterwards.
    CElementItem::Load2(result, pStream, bIntern);
    KeepPrivateDrawing(result);
}

void CKind12Element::Load(CStatus& result, CFile* pStream) {
    CElementItem::Load(result, pStream);
    KeepPrivateDrawing(result);
    // A failed load stops here with the private drawing in place; pins, caption and property names
    // stay as the base left them.
    if (result.IsFailure())
        return;
    RepositionPins();
    if (GetText().IsEmpty() && GetNameAtom() != nullptr)
        SetTextSilently(*GetNameAtom());
    // Both names come from the string resources, so the comparison below depends on the texts of
    // the resources in use.
    CString ownName, name;
    ownName.LoadString(3401);
    name.LoadString(3402);
    CPropertyItem* pLastNamed = nullptr;
    bool bOwnNamed = false;
    const CShortPtrArray& items = GetPropertyItems();
    for (int i = 0; i < items.GetSize(); ++i) {
        // The whole list is walked because one item with the own name, at any position, prevents
        // the renaming. Of several items called name, the last one is renamed: in name, X, name it
        // is the third.
        auto* pItem = static_cast<CPropertyItem*>(items.GetAt(i));
        CStatus status;
        CString itemName = pItem->GetName(status);
        bOwnNamed = bOwnNamed || std::strcmp(itemName, ownName) == 0;
        if (std::strcmp(itemName, name) == 0)
            pLastNamed = pItem;
    }
    if (!bOwnNamed && pLastNamed != nullptr) {
        CStatus status;
        pLastNamed->SetName(status, ownName);
    }
    result = 0;
}

// --- The forwarding setters of the pins ---

namespace {

// The common path of the pin setters. The callback writes its outcome into the same result, so the
// 0 set at the start stands only until the setter reports. A pin whose owner is not a
// CKind12Element leaves the result at 0 and changes nothing.
template <class Apply>
void Forward(CStatus& result, CPin* pPin, Apply apply) {
    result = 0;
    auto* pOwner = dynamic_cast<CKind12Element*>(pPin->GetOwner());
    if (pOwner == nullptr)
        return;
    CStatus status;
    CSignalItem* pSignal = pOwner->GetDrawing()->GetSignalAt(std::abs(pPin->GetNumber()) - 1, status);
    if (pSignal == nullptr) {
        // The drawing's own failure is passed on; a missing signal without one becomes
        // WD_E_NOT_FOUND.
        result = status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND);
        return;
    }
    // Noted before the setter runs, so that the capture sees the old signal. An element without a
    // page has no capture to tell.
    if (pOwner->GetPage() != nullptr)
        CEditSession::NoteChange(pOwner->GetPage(), pOwner, 1);
    apply(pSignal);
}

} // namespace

void CPin::ForwardSetFlag2(CStatus& result, BOOL bValue) {
    Forward(result, this, [&](CSignalItem* p) { p->SetFlag2(result, bValue); });
}

void CPin::ForwardSetFlag4(CStatus& result, BOOL bValue) {
    Forward(result, this, [&](CSignalItem* p) { p->SetFlag4(result, bValue); });
}

void CPin::ForwardSetFlag8(CStatus& result, BOOL bValue) {
    Forward(result, this, [&](CSignalItem* p) { p->SetFlag8(result, bValue); });
}

void CPin::ForwardSetFlag10(CStatus& result, BOOL bValue) {
    Forward(result, this, [&](CSignalItem* p) { p->SetFlag10(result, bValue); });
}

void CPin::ForwardSetValueField(CStatus& result, int32_t nValue) {
    Forward(result, this, [&](CSignalItem* p) { p->SetValueField(result, nValue); });
}

void CPin::ForwardSetFirstPoint(CStatus& result, int32_t x, int32_t y) {
    Forward(result, this, [&](CSignalItem* p) { p->SetFirstPoint(result, x, y); });
}

// Checks the owner itself, because it needs it for the two calls around Forward, and so reports a
// foreign pin as an error where the other setters return 0.
void CPin::ForwardSetSecondPoint(CStatus& result, int32_t x, int32_t y) {
    auto* pOwner = dynamic_cast<CKind12Element*>(GetOwner());
    if (pOwner == nullptr) {
        result = WD_E_PIN_NOT_OF_BLOCK;
        return;
    }
    pOwner->DetachPin(this);
    Forward(result, this, [&](CSignalItem* p) { p->SetSecondPoint(result, x, y); });
    // Runs after a failed Forward as well, so that each DetachPin is followed by its UpdatePin.
    pOwner->UpdatePin(this);
}

void CPin::ForwardSetName(CStatus& result, const CString& name) {
    Forward(result, this, [&](CSignalItem* p) { p->SetName(result, name); });
}

// --- The page operations and the property table of kind 12 ---

namespace {

CModelObject* CreateKind12(CDrawingPage* pPage, int32_t nId, const CPageElementArgs& args, CStatus& status) {
    status = 0;
    // Fewer than four values mean that only a name was given, as from AddKind12Element. With four,
    // they are left, top, right and bottom in that order.
    if (args.nValueCount < 4)
        return new CKind12Element(pPage, nId, args.strName);
    const int32_t* v = args.anValues;
    return new CKind12Element(pPage, nId, args.strName, v[0], v[1], v[2], v[3], args.x, args.y,
                              args.nOrientation, args.nMirrored, args.nDisplay);
}

CModelObject* CopyKind12(CDrawingPage* pTarget, CModelObject* pSource, CStatus& status) {
    return pTarget->CopyElement12(pSource, status);
}

CPageElementOps Kind12Ops() {
    // Starts from the operations shared by element items and replaces just the creation and the
    // copy. The kind's remover is registered in drawing_page.cpp.
    CPageElementOps ops = wd_instance::ElementItemOps();
    ops.pfnCreate = &CreateKind12;
    ops.pfnCopy = &CopyKind12;
    return ops;
}

const CPageElementOpsRegistrar s_kind12Ops(kKind12, Kind12Ops());
const CKindTableRegistrar s_kind12Table(kKind12, 0, wd_instance::ElementItemProperties());

} // namespace
