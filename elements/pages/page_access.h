// What wires, buses and connection items use of their drawing page: its point index, its edit
// capture, its document and its connection items. The elements reach their page through these
// services only, so that they depend on no more of the page than this; the services are the
// drawing page's own unless a test installs a stand-in.
#pragma once

#include "foundation/status.h"

#include <cstdint>

class CDrawingPage;
class CGraphicItem;
class CModelDocument;
class CModelObject;
class CQuadNode;

struct CPageServices {
    CQuadNode& (*pfnPointIndex)(CDrawingPage* pPage);
    // The edit capture's record of a change, before the object changes.
    void (*pfnNoteChange)(CDrawingPage* pPage, CModelObject* pObject, int nPropagate);
    // Marks the connection items of the object dirty with the edit capture.
    void (*pfnMarkConnections)(CDrawingPage* pPage, CModelObject* pObject, int nRemoving);
    CModelDocument* (*pfnDocument)(CDrawingPage* pPage, CStatus& status);
    // The page's single connection item, then bus item, with that number; null and 0x80050c92.
    CGraphicItem* (*pfnFindConnectionItemById)(CDrawingPage* pPage, int32_t nNumber, CStatus& status);
};

namespace wd_page {

// Every member must be set.
void InstallServices(const CPageServices& services);
// Back to the drawing page's own.
void RestoreServices();

CQuadNode& PointIndex(CDrawingPage* pPage);
void NoteChange(CDrawingPage* pPage, CModelObject* pObject, int nPropagate);
void MarkConnections(CDrawingPage* pPage, CModelObject* pObject, int nRemoving);
CModelDocument* Document(CDrawingPage* pPage, CStatus& status);
CGraphicItem* FindConnectionItemById(CDrawingPage* pPage, int32_t nNumber, CStatus& status);

} // namespace wd_page
