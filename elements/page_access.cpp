/*
 * Passes page operations on through a table of function pointers, so that callers need not know
 * the page's module. InstallServices must run before the other functions, because the table starts
 * with null pointers.
 */
#include "elements/page_access.h"

namespace {

CPageServices g_services{};

} // namespace

namespace wd_page {

void InstallServices(const CPageServices& services) {
    // Copies the whole table, so a later call replaces every entry.
    g_services = services;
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
