/*
 * Adapts pages to the function table through which the design works on them. Items arrive as plain
 * model objects; AsPage lets only real pages through, and each adapter then calls the edit session
 * or the page. DesignPageServicesOfPages fills the table, and drawing_page.cpp installs it.
 */
#include "elements/pages/design_pages.h"

#include "dbcore/named_lists/named_list.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"

namespace {

// The item as a page; items of other classes have no capture and answer as an empty page.
CDrawingPage* AsPage(CModelObject* pItem) {
    return pItem != nullptr && pItem->Kind() == WD_KIND_PAGE ? static_cast<CDrawingPage*>(pItem) : nullptr;
}

// One capture operation on the item when it is a page.
template <CStatus (*pfnOperation)(CDrawingPage*, CStatus&)>
CStatus OnPage(CModelObject* pItem) {
    CStatus status;
    // The outcome is taken from the status argument, and the operation's return value is dropped.
    // An item that is no page gives a default status.
    if (CDrawingPage* pPage = AsPage(pItem))
        pfnOperation(pPage, status);
    return status;
}

// Fixes the third argument of Rebuild so that the call fits the signature OnPage expects.
CStatus RebuildRecorded(CDrawingPage* pPage, CStatus& status) {
    return CEditSession::Rebuild(pPage, status, FALSE);
}

// The instance elements of the page bound to the list, through the list they hold or their
// entry's list.
void CollectInstances(CModelObject* pItem, CModelObject* pList, std::vector<CModelObject*>& instances) {
    CDrawingPage* pPage = AsPage(pItem);
    if (pPage == nullptr)
        return;
    const CShortPtrArray& list = pPage->GetList(CDrawingPage::kInstances);
    for (int i = 0; i < list.GetSize(); ++i) {
        // The list also holds kind 12 elements, which have no list binding; the cast skips them.
        auto* pInstance = dynamic_cast<CKind13Element*>(static_cast<CModelObject*>(list[i]));
        if (pInstance == nullptr)
            continue;
        CListEntry* pEntry = pInstance->GetEntry();
        // Compares by pointer and appends without clearing, so one vector can gather the instances
        // of several pages.
        if (pInstance->GetList() == pList || (pEntry != nullptr && pEntry->GetList() == pList))
            instances.push_back(pInstance);
    }
}

void GetInstanceBinding(CModelObject* pInstance, CModelObject*& rEntry, CModelObject*& rDrawing) {
    auto* pElement = dynamic_cast<CKind13Element*>(pInstance);
    // Both outputs are set in every case, to null when the object is no kind 13 element.
    rEntry = pElement != nullptr ? pElement->GetEntry() : nullptr;
    rDrawing = pElement != nullptr ? pElement->GetDefinition() : nullptr;
}

CStatus ReplaceInstance(CModelObject* pItem, CModelObject* pInstance, const CString& listName,
                        CModelObject* pDrawing, CModelObject* pEntry, int nFlag) {
    CDrawingPage* pPage = AsPage(pItem);
    // Here an item that is no page is an error, unlike in the capture operations.
    if (pPage == nullptr)
        return CStatus(WD_E_NO_MATCHING_DEFINITION);
    CStatus status;
    pPage->ReplaceInstanceDefinition(pInstance, listName, pDrawing, pEntry, status, nFlag);
    return status;
}

} // namespace

CDesignPageServices DesignPageServicesOfPages() {
    CDesignPageServices services;
    services.pfnBeginCapture = OnPage<CEditSession::Begin>;
    services.pfnEndCapture = OnPage<CEditSession::End>;
    services.pfnRebuild = OnPage<RebuildRecorded>;
    services.pfnProcessRecords = OnPage<CEditSession::ProcessRecords>;
    services.pfnCollectInstances = CollectInstances;
    services.pfnGetInstanceBinding = GetInstanceBinding;
    services.pfnReplaceInstance = ReplaceInstance;
    return services;
}
