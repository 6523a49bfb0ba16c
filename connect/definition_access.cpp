/*
 * Answers the hierarchy's questions by turning the given object into its CDefinitionContainer and
 * passing the question on to the container or its word index. An object without a container gives
 * 0, null or an empty list, and WD_E_NOT_FOUND from the lookups that take a status. BuildIndex is
 * the one call here that asks for a build, so it comes before Ports, Nets, FindPort and
 * FindNetByName when the index may be out of date.
 */
#include "connect/definition_access.h"

#include "connect/definition_container.h"
#include "connect/word_index.h"
#include "dbcore/objects/model_object.h"
#include "elements/pages/drawing_page.h"

namespace wd_definition {

namespace {

// Collects what Iter yields until its first null. The vector holds bare pointers to the index's
// objects, so a list taken before a rebuild must not be used after ReleaseOldIndex.
template <class Iter>
std::vector<CModelObject*> Walk(CModelObject* pDefinition, int nMode) {
    std::vector<CModelObject*> objects;
    CDefinitionContainer* pContainer = CDefinitionContainer::From(pDefinition);
    if (pContainer == nullptr)
        return objects;
    Iter iter(&pContainer->GetWordIndex(), nMode);
    CStatus status;
    while (CModelObject* pObject = iter.Next(status))
        objects.push_back(pObject);
    return objects;
}

// The definition's container; null, with WD_E_NOT_FOUND, for an object that has none.
CDefinitionContainer* ContainerOrNotFound(CModelObject* pDefinition, CStatus& status) {
    CDefinitionContainer* pContainer = CDefinitionContainer::From(pDefinition);
    if (pContainer == nullptr)
        status = WD_E_NOT_FOUND;
    return pContainer;
}

} // namespace

// Looks at the kind alone. CDefinitionContainer::From also asks for the interface, so a true
// answer here does not replace the null checks below.
bool IsExpandable(const CModelObject* pDefinition) {
    return pDefinition != nullptr && pDefinition->Kind() == WD_KIND_ITEM_CONTAINER;
}

int GetPageCount(CModelObject* pDefinition) {
    CDefinitionContainer* pContainer = CDefinitionContainer::From(pDefinition);
    return pContainer != nullptr ? pContainer->GetPageCount() : 0;
}

CDrawingPage* LoadPage(CModelObject* pDefinition, int nIndex, CStatus& status) {
    CDefinitionContainer* pContainer = ContainerOrNotFound(pDefinition, status);
    return pContainer != nullptr ? pContainer->LoadPageAt(nIndex, status) : nullptr;
}

CModelObject* FindCopyOf(CModelObject* pDefinition, int32_t nElementId, CStatus& status) {
    CDefinitionContainer* pContainer = ContainerOrNotFound(pDefinition, status);
    return pContainer != nullptr ? pContainer->FindCopyOf(nElementId, status) : nullptr;
}

CModelObject* ContainerOfPage(const CDrawingPage* pPage) {
    CDefinitionContainer* pContainer = CDefinitionContainer::OfPage(pPage);
    return pContainer != nullptr ? pContainer->GetContainerObject() : nullptr;
}

void BuildIndex(CModelObject* pDefinition, CStatus& status) {
    status = 0;
    // FALSE keeps the maps of earlier builds, so nets and entries that are still referred to stay
    // valid until ReleaseOldIndex. An object with no container has nothing to build and gives
    // status 0.
    if (CDefinitionContainer* pContainer = CDefinitionContainer::From(pDefinition))
        pContainer->BuildWordIndex(status, FALSE);
}

// To be called once nothing refers to the nets and entries of earlier builds, because they are
// freed with their maps.
void ReleaseOldIndex(CModelObject* pDefinition) {
    CStatus status;
    if (CDefinitionContainer* pContainer = CDefinitionContainer::From(pDefinition))
        pContainer->ClearIndex(status);
}

// The kind-23 entries that are no whole range name, in the map's order.
std::vector<CModelObject*> Ports(CModelObject* pDefinition) {
    return Walk<CIndexIter>(pDefinition, 2);
}

// The nets of kind 72 (bus nets have no mirrors), in the net map's order.
std::vector<CModelObject*> Nets(CModelObject* pDefinition) {
    return Walk<CIndexIter3>(pDefinition, 2);
}

CModelObject* FindPort(CModelObject* pDefinition, const CString& name, CStatus& status) {
    CDefinitionContainer* pContainer = ContainerOrNotFound(pDefinition, status);
    return pContainer != nullptr ? pContainer->GetWordIndex().Find(name, status) : nullptr;
}

CModelObject* FindNetByName(CModelObject* pDefinition, const CString& name, CStatus& status) {
    CDefinitionContainer* pContainer = ContainerOrNotFound(pDefinition, status);
    return pContainer != nullptr ? pContainer->GetWordIndex().FindNetByName(name, status) : nullptr;
}

// Null and an object that is no word index entry both fail the cast and give an empty name;
// NetName treats its argument in the same way.
CString PortName(const CModelObject* pPort) {
    auto* pEntry = dynamic_cast<const CWordIndexEntry*>(pPort);
    return pEntry != nullptr ? pEntry->GetNameRef() : CString();
}

CModelObject* PortContainer(const CModelObject* pPort) {
    auto* pEntry = dynamic_cast<const CWordIndexEntry*>(pPort);
    CDefinitionContainer* pContainer = pEntry != nullptr ? pEntry->GetContainer() : nullptr;
    return pContainer != nullptr ? pContainer->GetContainerObject() : nullptr;
}

CString NetName(const CModelObject* pNet) {
    auto* pItem = dynamic_cast<const CNameValueItem*>(pNet);
    return pItem != nullptr ? pItem->GetNameRef() : CString();
}

} // namespace wd_definition
