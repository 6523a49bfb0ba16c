// The copies of instance elements onto a page: a copy under a free name, a duplicate under the
// source's name, and the replacement of an instance by one of another definition.
#include "dbcore/named_lists/named_list.h"
#include "dbcore/objects/attribute.h"
#include "dbcore/properties/property_item.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/kind12_element.h"
#include "elements/pages/drawing_page.h"

#include <cstring>

namespace {

// The counter appended to a taken name.
const char s_szCounterFormat[] = "%d";

// The atom is read rather than the element's name, so an unnamed source gives an empty text.
// UniqueInstanceName hands an empty base back unchanged, and the copy stays unnamed as well.
CString NameText(const CTableElement* pElement) {
    return pElement->GetNameAtom() != nullptr ? *pElement->GetNameAtom() : CString();
}

void AddUserPropertiesOf(CModelObject* pTarget, CModelObject* pSource) {
    CStatus status;
    // The iterator is made for this call and has to be deleted after the loop. A source that gives
    // none ends the method with nothing added.
    CUserPropertyIterator* pIter = pSource->CreateUserPropertyIterator(status);
    if (pIter == nullptr)
        return;
    while (CAttribute* pAttribute = pIter->Next(status)) {
        // A property without a value atom is copied with an empty value, not passed over. Each add
        // has a status of its own, so one refused property does not stop the rest.
        const CString* pValue = pAttribute->GetValueAtom();
        CStatus ignored;
        pTarget->AddUserProperty(pAttribute->GetNameText(), pValue != nullptr ? LPCSTR(*pValue) : "",
                                 ignored);
    }
    delete pIter;
}

// The copy, just made and so without items of its own, takes copies of the source's, in order.
void CopyPropertyItems(CTableElement* pCopy, CTableElement* pSource) {
    CStatus status;
    const CShortPtrArray& sources = pSource->GetPropertyItems();
    for (int i = 0; i < sources.GetSize(); ++i)
        pCopy->AddPropertyItemCopy(status, *static_cast<CPropertyItem*>(sources.GetAt(i)));
}

void CopyPinProperties(CPin* pCopy, CPin* pSource) {
    AddUserPropertiesOf(pCopy, pSource);
    // The new pin may already carry items. They go first, so that the pin ends with the source
    // pin's items instead of both sets; the user properties are added without such clearing.
    pCopy->DeletePropertyItems();
    CStatus status;
    const CShortPtrArray& sources = pSource->GetPropertyItems();
    for (int i = 0; i < sources.GetSize(); ++i)
        pCopy->AddPropertyItem(status, *static_cast<CPropertyItem*>(sources.GetAt(i)));
}

// The element's settings read and written in pairs. Of the five, the first is the text, the
// second the alternate name, the fourth the definition name and the fifth the library name; the
// elements keep no third one.
enum ESetting { kText, kAlternate, kDefinition, kLibrary, kState };

void CopySetting(CElementItem* pCopy, CElementItem* pSource, ESetting setting) {
    CStatus ignored;
    switch (setting) {
    case kText:
        pCopy->SetText(ignored, pSource->GetText());
        break;
    case kAlternate:
        pCopy->SetAlternateName(ignored, pSource->GetAlternateName());
        break;
    case kDefinition:
        pCopy->SetDefinitionName(ignored, pSource->GetDefinitionName());
        break;
    case kLibrary:
        pCopy->SetLibraryName(ignored, pSource->GetLibraryName());
        break;
    case kState:
        // SetState keeps the flag bit the copy already has, so the state alone would not bring the
        // source's flag along. SetStateFlag writes that bit in a second step.
        pCopy->SetState(ignored, pSource->GetState());
        pCopy->SetStateFlag(ignored, pSource->GetStateFlag());
        break;
    }
}

// The settings are written in the order of the list, and the order matters: SetDefinitionName with
// an empty name also clears the library name. For a source with a library name but no definition
// name, kLibrary written before kDefinition would be lost, so the lists here name kLibrary after
// kDefinition.
void CopySettings(CElementItem* pCopy, CElementItem* pSource, std::initializer_list<ESetting> settings) {
    for (ESetting setting : settings)
        CopySetting(pCopy, pSource, setting);
}

// A null or an object of another class gives nullptr with WD_E_GENERAL; otherwise the status stays
// as the caller set it.
CKind13Element* SourceInstance(CModelObject* pSource, CStatus& status) {
    auto* pInstance = dynamic_cast<CKind13Element*>(pSource);
    if (pInstance == nullptr)
        status = WD_E_GENERAL;
    return pInstance;
}

} // namespace

// A free base is used as it is, and so is an empty one. A taken base gets a counter from 0 put
// directly behind it: with "U1" and "U10" on the page, a copy of "U1" tries "U10" and then returns
// "U11". The digits already in the base are not counted up.
CString CDrawingPage::UniqueInstanceName(const CString& base) const {
    if (base.IsEmpty() || !InstanceNameTaken(base))
        return base;
    CString candidate;
    for (int n = 0;; ++n) {
        CString counter;
        counter.Format(s_szCounterFormat, n);
        candidate = base + counter;
        if (!InstanceNameTaken(candidate))
            return candidate;
    }
}

CModelObject* CDrawingPage::CopyElement13(CModelObject* pSource, CStatus& status, int32_t dx, int32_t dy) {
    status = 0;
    CKind13Element* pFrom = SourceInstance(pSource, status);
    if (pFrom == nullptr)
        return nullptr;
    // Tested before anything is made, so a refused copy leaves the page as it was.
    if (!IsDefinitionOfEntry(pFrom->GetDefinition(), pFrom->GetEntry())) {
        status = WD_E_DEFINITION_NOT_IN_LIST;
        return nullptr;
    }
    CStatus ignored;
    auto* pCopy = static_cast<CKind13Element*>(
        AddInstanceElement(status, UniqueInstanceName(NameText(pFrom)), pFrom->GetListName(ignored),
                           pFrom->GetDefinition(), pFrom->GetEntry(), pFrom->GetX() + dx, pFrom->GetY() + dy,
                           pFrom->GetOrientation(), pFrom->IsMirrored(), pFrom->GetDisplayByte()));
    if (pCopy == nullptr)
        return nullptr;
    AddUserPropertiesOf(pCopy, pFrom);
    // The new element filled its text and names from its list and definition. The source may have
    // had them edited, so its own values are written over them.
    CopySettings(pCopy, pFrom, {kText, kAlternate, kState, kDefinition, kLibrary});
    CopyPropertyItems(pCopy, pFrom);
    CChildIter pins(pCopy, TRUE);
    while (CPin* pPin = pins.NextPin(ignored)) {
        // Pins are paired by signal index, not by place in the array, because the two elements may
        // hold them in a different order. A pin without a counterpart stays as it was made.
        CPin* pSourcePin = FindChildById(pFrom, pPin->GetIndex(ignored), ignored);
        if (pSourcePin == nullptr)
            continue;
        pPin->SetMirrorFlag(ignored, pSourcePin->IsMirrorFlagSet());
        CopyPinProperties(pPin, pSourcePin);
    }
    CEditSession::NoteCreated(this, pCopy);
    status = 0;
    return pCopy;
}

CModelObject* CDrawingPage::DuplicateInstanceElement(CModelObject* pSource, CStatus& status, int32_t dx,
                                                     int32_t dy) {
    status = 0;
    CKind13Element* pFrom = SourceInstance(pSource, status);
    if (pFrom == nullptr)
        return nullptr;
    CStatus ignored;
    // Unlike CopyElement13, this passes the source's name without looking for a free one and gives
    // the copy the default display byte instead of the source's.
    auto* pCopy = static_cast<CKind13Element*>(
        AddInstanceElement(status, NameText(pFrom), pFrom->GetListName(ignored), pFrom->GetDefinition(),
                           pFrom->GetEntry(), pFrom->GetX() + dx, pFrom->GetY() + dy, pFrom->GetOrientation(),
                           pFrom->IsMirrored(), WD_DEFAULT_DISPLAY_BYTE));
    if (pCopy == nullptr)
        return nullptr;
    AddUserPropertiesOf(pCopy, pFrom);
    CopySettings(pCopy, pFrom, {kText, kAlternate, kDefinition, kLibrary, kState, kDefinition, kLibrary});
    CopyPropertyItems(pCopy, pFrom);
    CChildIter pins(pCopy, TRUE);
    while (CPin* pPin = pins.NextPin(ignored)) {
        CPin* pSourcePin = FindChildById(pFrom, pPin->GetIndex(ignored), ignored);
        if (pSourcePin == nullptr)
            break;
        CopyPinProperties(pPin, pSourcePin);
    }
    CEditSession::NoteCreated(this, pCopy);
    status = 0;
    return pCopy;
}

CModelObject* CDrawingPage::ReplaceInstanceDefinition(CModelObject* pOld, const CString& secondName,
                                                      CModelObject* pDefinition, CModelObject* pListEntry,
                                                      CStatus& status, int bKeepSettings) {
    status = 0;
    CKind13Element* pFrom = SourceInstance(pOld, status);
    if (pFrom == nullptr)
        return nullptr;
    if (!IsDefinitionOfEntry(pDefinition, pListEntry)) {
        status = WD_E_DEFINITION_NOT_IN_LIST;
        return nullptr;
    }
    // The change is noted while the old element still has its pins attached. They are then
    // detached before the new element is made at the same place.
    CEditSession::NoteChange(this, pFrom, 1);
    pFrom->DetachAllPins();
    // Made unnamed (no name check): it takes the old one's name once that one is gone.
    auto* pNew = static_cast<CKind13Element*>(AddInstanceElement(
        status, CString(), secondName, pDefinition, pListEntry, pFrom->GetX(), pFrom->GetY(),
        pFrom->GetOrientation(), pFrom->IsMirrored(), pFrom->GetDisplayByte()));
    if (pNew == nullptr) {
        // No replacement was made, so the old element gets its connections back and stays on the
        // page.
        pFrom->AttachAllPins();
        return nullptr;
    }
    AddUserPropertiesOf(pNew, pFrom);
    CopySettings(pNew, pFrom, {kDefinition, kLibrary, kState});
    CStatus ignored;
    // A new definition from a list of the same name counts as the same sort of part, so the text
    // and alternate name are kept even when the caller did not ask. With another list they stay as
    // the new element built them.
    if (bKeepSettings == 0 && std::strcmp(pFrom->GetListName(ignored), pNew->GetListName(ignored)) == 0)
        bKeepSettings = 1;
    if (bKeepSettings != 0)
        CopySettings(pNew, pFrom, {kAlternate, kText});
    CopyPropertyItems(pNew, pFrom);
    // Name and id are read now because pFrom may be deleted a few steps down. After this method
    // the caller must not use pOld unless an edit capture is open.
    CString oldName = NameText(pFrom);
    int32_t nOldId = pFrom->GetElementId();
    RemoveInstanceElement(pFrom);
    // An open capture keeps the removed element for undo; without one nothing else owns it.
    if (!CEditSession::IsOpen(this))
        delete pFrom;
    // Both setters refuse a value that another listed element holds, so they can succeed only
    // after the old element has left the page's list.
    pNew->SetName(ignored, oldName);
    pNew->SetIdChecked(ignored, nOldId);
    CEditSession::NoteCreated(this, pNew);
    status = 0;
    return pNew;
}

CModelObject* CDrawingPage::CopyElement12(CModelObject* pSource, CStatus& status) {
    status = 0;
    auto* pFrom = dynamic_cast<CKind12Element*>(pSource);
    if (pFrom == nullptr) {
        status = WD_E_GENERAL;
        return nullptr;
    }
    auto* pCopy = static_cast<CKind12Element*>(AddKind12Element(status, UniqueInstanceName(NameText(pFrom))));
    if (pCopy == nullptr)
        return nullptr;
    CStatus ignored;
    pCopy->SetPosition(ignored, pFrom->GetX(), pFrom->GetY());
    pCopy->SetOrientation(ignored, pFrom->GetOrientation());
    pCopy->SetMirrored(ignored, pFrom->IsMirrored());
    CopySettings(pCopy, pFrom, {kText, kAlternate, kState});
    RECT bounds = pFrom->GetDrawing()->GetBounds(ignored);
    pCopy->SetDefinitionBounds(ignored, bounds.left, bounds.top, bounds.right, bounds.bottom);
    CopySettings(pCopy, pFrom, {kDefinition, kLibrary});
    pCopy->GetDrawing()->CopyFrom(status, pFrom->GetDrawing());
    if (status.IsFailure()) {
        // The copy is already on the page at this point, so a failure has to take it off again;
        // the same holds for a pin that cannot be made below.
        DiscardFailedCopy(pCopy);
        return nullptr;
    }
    AddUserPropertiesOf(pCopy, pFrom);
    CopyPropertyItems(pCopy, pFrom);
    // Every pin, also those never attached at their point: a copy without them (the edit
    // capture's among them) would lose them.
    CChildIter pins(pFrom, TRUE);
    while (CPin* pSourcePin = pins.NextPin(ignored)) {
        CModelObject* pSignal = pSourcePin->GetSignal(ignored);
        CPin* pPin = nullptr;
        // The pin kind chooses the creator. The continue in the default case belongs to the while
        // loop, so a pin of any other kind is left out and the next one is taken.
        switch (pSourcePin->Kind()) {
        case WD_KIND_INSTANCE_PIN:
        case WD_KIND_RANGE_MEMBER_PIN:
            pPin = pCopy->AddPinLike(status, pSignal);
            break;
        case WD_KIND_RANGE_PIN:
            pPin = pCopy->AddRangePinLike(status, pSignal);
            break;
        default:
            continue;
        }
        if (pPin == nullptr) {
            DiscardFailedCopy(pCopy);
            return nullptr;
        }
        pPin->SetNumber(pSourcePin->GetNumber());
        CopyPinProperties(pPin, pSourcePin);
    }
    CEditSession::NoteCreated(this, pCopy);
    status = 0;
    return pCopy;
}
