// The page's copies of net elements (kinds 23, 37, 38, 77, 78) and document information elements
// (kind 65). A copy is made through the page's creator of the kind, so it has a new id; it takes
// the source's placement, settings, user properties and property items. The edit capture gives
// its copies the element's id itself.
#include "dbcore/objects/attribute.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/kind65_element.h"
#include "elements/blocks/net_element.h"
#include "elements/pages/drawing_page.h"

#include <memory>
#include <vector>

namespace {

CString NameOf(const CTableElement* pElement) {
    const CString* pName = pElement->GetNameAtom();
    return pName != nullptr ? *pName : CString();
}

// What every copy ends with: the display byte (the creators take none), the user properties in
// the source's order, the property items (those the copy took from its definition give way to the
// source's) and the recorded creation.
void FinishCopy(CDrawingPage* pPage, CTableElement* pCopy, CTableElement* pSource) {
    CStatus ignored;
    pCopy->SetDisplayByte(ignored, pSource->GetDisplayByte());

    std::vector<CAttribute*> attributes;
    std::unique_ptr<CUserPropertyIterator> pIter(pSource->CreateUserPropertyIterator(ignored));
    if (pIter != nullptr)
        while (CAttribute* pAttribute = pIter->Next(ignored))
            attributes.push_back(pAttribute);
    // The chain lists the newest first and adding puts in front: the oldest is added first.
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
        const CString* pValue = (*it)->GetValueAtom();
        pCopy->AddUserProperty((*it)->GetNameText(), pValue != nullptr ? pValue->GetString() : "", ignored);
    }

    const CShortPtrArray& own = pCopy->GetPropertyItems();
    while (!own.IsEmpty())
        pCopy->RemovePropertyItem(ignored, static_cast<CPropertyItem*>(own.GetAt(own.GetSize() - 1)));
    const CShortPtrArray& items = pSource->GetPropertyItems();
    for (int i = 0; i < items.GetSize(); ++i)
        pCopy->AddPropertyItemCopy(ignored, *static_cast<CPropertyItem*>(items.GetAt(i)));

    CEditSession::NoteCreated(pPage, pCopy);
}

CTableElement* AsTable(CModelObject* p) {
    return static_cast<CTableElement*>(p);
}

// Runs the kind's creator with the definition the copy is to have (the source's own definition is
// duplicated); a duplicate that the copy does not hold is deleted: none was made, or the duplicate
// carries a name (as a read record may give an element's own definition), so the copy took the
// document's copy of that name in its place.
template <class Create>
CTableElement* CreateFrom(CTableElement* pFrom, CStatus& status, Create create) {
    CModelObject* pDefinition = pFrom->GetDefinitionForCopy(status);
    if (status.IsFailure())
        return nullptr;
    CTableElement* pCopy = AsTable(create(pDefinition));
    if (pDefinition != pFrom->GetDefinition() && (pCopy == nullptr || pCopy->GetDefinition() != pDefinition))
        delete pDefinition;
    return pCopy;
}

} // namespace

CModelObject* CDrawingPage::CopyElement65(CModelObject* pSource, CStatus& status) {
    auto* pFrom = static_cast<CKind65Element*>(pSource);
    auto* pCopy = static_cast<CKind65Element*>(CreateFrom(pFrom, status, [&](CModelObject* pDefinition) {
        return AddKind65Element(status, pDefinition, NameOf(pFrom));
    }));
    if (pCopy == nullptr)
        return nullptr;
    CStatus ignored;
    pCopy->SetPosition(ignored, pFrom->GetX(), pFrom->GetY());
    pCopy->SetOrientation(ignored, pFrom->GetOrientation());
    pCopy->SetMirrored(ignored, pFrom->GetPlacement() & WD_PLACEMENT_MIRRORED);
    pCopy->SetWord(pFrom->GetWord());
    pCopy->SetSetting1(ignored, pFrom->GetSetting1(ignored));
    pCopy->SetSetting2(ignored, pFrom->GetSetting2(ignored));
    FinishCopy(this, pCopy, pFrom);
    NotifyChanged(ignored);
    status = 0;
    return pCopy;
}

namespace {

// The source's placement for the kind's creator.
struct Placement {
    explicit Placement(const CTableElement* p)
        : x(p->GetX()), y(p->GetY()), nOrientation(p->GetOrientation()),
          nMirrored((p->GetPlacement() & WD_PLACEMENT_MIRRORED) != 0 ? 1 : 0) {}
    int32_t x, y;
    int nOrientation, nMirrored;
};

using PlacedCreator = CModelObject* (CDrawingPage::*)(CStatus&, const CString&, CModelObject*, int32_t,
                                                      int32_t, int, int);

// Through a creator that takes the name, definition and placement (kinds 23, 37, 38 and 78).
CTableElement* CopyPlaced(CDrawingPage* pPage, PlacedCreator create, CModelObject* pSource, CStatus& status) {
    CTableElement* pFrom = AsTable(pSource);
    Placement at(pFrom);
    CTableElement* pCopy = CreateFrom(pFrom, status, [&](CModelObject* pDefinition) {
        return (pPage->*create)(status, NameOf(pFrom), pDefinition, at.x, at.y, at.nOrientation,
                                at.nMirrored);
    });
    if (pCopy == nullptr)
        return nullptr;
    FinishCopy(pPage, pCopy, pFrom);
    status = 0;
    return pCopy;
}

} // namespace

CModelObject* CDrawingPage::CopyElement23(CModelObject* pSource, CStatus& status) {
    auto* pCopy =
        static_cast<CKind23NetElement*>(CopyPlaced(this, &CDrawingPage::AddKind23Element, pSource, status));
    if (pCopy != nullptr) {
        CStatus ignored;
        pCopy->SetTypedValue(ignored, static_cast<CKind23NetElement*>(pSource)->GetTypedValue());
    }
    return pCopy;
}

CModelObject* CDrawingPage::CopyElement37(CModelObject* pSource, CStatus& status) {
    return CopyPlaced(this, &CDrawingPage::AddKind37Element, pSource, status);
}

CModelObject* CDrawingPage::CopyElement38(CModelObject* pSource, CStatus& status) {
    return CopyPlaced(this, &CDrawingPage::AddKind38Element, pSource, status);
}

CModelObject* CDrawingPage::CopyElement78(CModelObject* pSource, CStatus& status) {
    return CopyPlaced(this, &CDrawingPage::AddKind78Element, pSource, status);
}

// All three texts: a copy that dropped the third would lose it on every revert.
CModelObject* CDrawingPage::CopyElement77(CModelObject* pSource, CStatus& status) {
    auto* pFrom = static_cast<CKind77NetElement*>(pSource);
    Placement at(pFrom);
    CTableElement* pCopy = CreateFrom(pFrom, status, [&](CModelObject* pDefinition) {
        return AddKind77Element(status, NameOf(pFrom), pFrom->GetText(0), pFrom->GetText(1),
                                pFrom->GetText(2), pDefinition, at.x, at.y, at.nOrientation, at.nMirrored);
    });
    if (pCopy == nullptr)
        return nullptr;
    FinishCopy(this, pCopy, pFrom);
    status = 0;
    return pCopy;
}

namespace {

template <CModelObject* (CDrawingPage::*Copy)(CModelObject*, CStatus&)>
CModelObject* CopyOnto(CDrawingPage* pTarget, CModelObject* pSource, CStatus& status) {
    return (pTarget->*Copy)(pSource, status);
}

CPageElementOps CopyOps(CModelObject* (*pfnCopy)(CDrawingPage*, CModelObject*, CStatus&)) {
    CPageElementOps ops;
    ops.pfnCopy = pfnCopy;
    return ops;
}

const CPageElementOpsRegistrar s_copyOps[] = {
    {65, CopyOps(&CopyOnto<&CDrawingPage::CopyElement65>)},
    {23, CopyOps(&CopyOnto<&CDrawingPage::CopyElement23>)},
    {37, CopyOps(&CopyOnto<&CDrawingPage::CopyElement37>)},
    {38, CopyOps(&CopyOnto<&CDrawingPage::CopyElement38>)},
    {77, CopyOps(&CopyOnto<&CDrawingPage::CopyElement77>)},
    {78, CopyOps(&CopyOnto<&CDrawingPage::CopyElement78>)},
};

} // namespace
