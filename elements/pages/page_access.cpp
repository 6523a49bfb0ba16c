/*
 * Sends each page service through one table of function pointers, g_services, shared by all pages.
 * The table starts as the drawing page's own set, so the wd_page functions work before anything is
 * installed. InstallServices swaps the whole set and RestoreServices puts the first one back. The
 * forwarding functions test no pointer for null, so a slot left empty would crash on its first
 * use.
 */
#include "elements/pages/page_access.h"

#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/connection_item.h"

namespace {

CQuadNode& PagePointIndex(CDrawingPage* pPage) {
    return pPage->GetPointIndex();
}

CModelDocument* PageDocument(CDrawingPage* pPage, CStatus& status) {
    return pPage->GetDocument(status);
}

CGraphicItem* PageConnectionItem(CDrawingPage* pPage, int32_t nNumber, CStatus& status) {
    return pPage->FindConnectionItemById(nNumber, status);
}

// The drawing page itself; tests put a stand-in in its place.
constexpr CPageServices kPageServices{PagePointIndex, CEditSession::NoteChange, CEditSession::MarkConnections,
                                      PageDocument, PageConnectionItem};
// A copy, so that installing another set leaves kPageServices intact for RestoreServices.
CPageServices g_services = kPageServices;

} // namespace

namespace wd_page {

void InstallServices(const CPageServices& services) {
    // Copied by value: the caller's struct need not outlive the call.
    g_services = services;
}

void RestoreServices() {
    g_services = kPageServices;
}

CQuadNode& PointIndex(CDrawingPage* pPage) {
    return g_services.pfnPointIndex(pPage);
}

void NoteChange(CDrawingPage* pPage, CModelObject* pObject, int nPropagate) {
    g_services.pfnNoteChange(pPage, pObject, nPropagate);
}

void MarkConnections(CDrawingPage* pPage, CModelObject* pObject, int nRemoving) {
    g_services.pfnMarkConnections(pPage, pObject, nRemoving);
}

CModelDocument* Document(CDrawingPage* pPage, CStatus& status) {
    return g_services.pfnDocument(pPage, status);
}

CGraphicItem* FindConnectionItemById(CDrawingPage* pPage, int32_t nNumber, CStatus& status) {
    return g_services.pfnFindConnectionItemById(pPage, nNumber, status);
}

} // namespace wd_page
