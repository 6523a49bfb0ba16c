#include "connect/definition_access.h"

#include "dbcore/model_object.h"
#include "elements/drawing_page.h"
#include "elements/table_element.h"

namespace wd_definition {

namespace {

CPageOwner* Pages(CModelObject* pDefinition) {
    return dynamic_cast<CPageOwner*>(pDefinition);
}

} // namespace

bool IsExpandable(const CModelObject* pDefinition) {
    return pDefinition != nullptr && pDefinition->Kind() == WD_KIND_ITEM_CONTAINER;
}

int GetPageCount(CModelObject* pDefinition) {
    CPageOwner* pPages = Pages(pDefinition);
    return pPages != nullptr ? pPages->GetPageCount() : 0;
}

CDrawingPage* LoadPage(CModelObject* pDefinition, int nIndex, CStatus& status) {
    CPageOwner* pPages = Pages(pDefinition);
    if (pPages == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return pPages->LoadPageAt(nIndex, status);
}

CModelObject* FindCopyOf(CModelObject* pDefinition, int32_t nElementId, CStatus& status) {
    const int nPages = GetPageCount(pDefinition);
    for (int i = 0; i < nPages; ++i) {
        CStatus loadStatus;
        CDrawingPage* pPage = LoadPage(pDefinition, i, loadStatus);
        if (pPage == nullptr)
            continue;
        const CShortPtrArray& list = pPage->GetList(CDrawingPage::kInstances);
        for (int j = 0; j < list.GetSize(); ++j) {
            auto* pElement = static_cast<CTableElement*>(list.GetAt(j));
            if (pElement->GetElementId() == nElementId) {
                status = 0;
                return pElement;
            }
        }
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CModelObject* ContainerOfPage(const CDrawingPage* pPage) {
    return pPage != nullptr ? dynamic_cast<CModelObject*>(pPage->GetOwner()) : nullptr;
}

// The net index comes with the definition nets; until then a definition has no ports and no
// nets of its own.
void BuildIndex(CModelObject*, CStatus& status) {
    status = 0;
}

void ReleaseOldIndex(CModelObject*) {}

std::vector<CModelObject*> Ports(CModelObject*) {
    return {};
}

std::vector<CModelObject*> Nets(CModelObject*) {
    return {};
}

CModelObject* FindPort(CModelObject*, const CString&, CStatus& status) {
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CModelObject* FindNetByName(CModelObject*, const CString&, CStatus& status) {
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CString PortName(const CModelObject* pPort) {
    CStatus status;
    return pPort != nullptr ? pPort->GetName(status) : CString();
}

CModelObject* PortContainer(const CModelObject*) {
    return nullptr;
}

CString NetName(const CModelObject* pNet) {
    CStatus status;
    return pNet != nullptr ? pNet->GetName(status) : CString();
}

} // namespace wd_definition
