#include "elements/design_pages.h"

#include "elements/drawing_page.h"
#include "elements/edit_session.h"

namespace {

// The item as a page; items of other classes have no capture and answer as an empty page.
CDrawingPage* AsPage(CModelObject* pItem) {
    return pItem != nullptr && pItem->Kind() == WD_KIND_PAGE ? static_cast<CDrawingPage*>(pItem) : nullptr;
}

// One capture operation on the item when it is a page.
template <CStatus (*pfnOperation)(CDrawingPage*, CStatus&)>
CStatus OnPage(CModelObject* pItem) {
    CStatus status;
    if (CDrawingPage* pPage = AsPage(pItem))
        pfnOperation(pPage, status);
    return status;
}

CStatus RebuildRecorded(CDrawingPage* pPage, CStatus& status) {
    return CEditSession::Rebuild(pPage, status, FALSE);
}

} // namespace

CDesignPageServices DesignPageServicesOfPages() {
    CDesignPageServices services;
    services.pfnBeginCapture = OnPage<CEditSession::Begin>;
    services.pfnEndCapture = OnPage<CEditSession::End>;
    services.pfnRebuild = OnPage<RebuildRecorded>;
    services.pfnProcessRecords = OnPage<CEditSession::ProcessRecords>;
    return services;
}
