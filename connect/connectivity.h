// CConnectivity: the page connectivity of the elements' seam (elements/pages/page_connectivity.h),
// built on CPageNets. Linking wd_connect makes it every page's default, with the edit capture's
// connection hooks filled; a test that needs a page connecting nothing installs
// CPageConnectivity::Base().
#pragma once

#include "elements/pages/page_connectivity.h"

// Adds no fields: a method that needs the nets builds a CPageNets over the given page for that one
// call, so one shared object can serve several pages. Pins, net elements and connectors arrive as
// CModelObject and are narrowed by a checked cast; one of the wrong type yields FALSE, an empty
// string or no action.
class CConnectivity : public CPageConnectivity {
public:
    // The same object that static initialisation installs as the pages' default.
    static CConnectivity& Instance();

    CGraphicItem* ResolveOwner(CDrawingPage* pPage, CModelObject* pObject, CStatus& status) override;
    CGraphicItem* FindByName(CDrawingPage* pPage, LPCSTR lpszName, CStatus& status) override;
    CGraphicItem* RegisterConnectionName(CDrawingPage* pPage, CGraphicItem* pItem, LPCSTR lpszName,
                                         CModelObject* pObject) override;
    CString ResolveConnectionName(CDrawingPage* pPage, CGraphicItem* pItem, CStatus& status) override;
    void RebuildMembers(CDrawingPage* pPage, CGraphicItem* pBusItem, CStatus& status) override;
    BOOL PinNamesConnection(CModelObject* pPin, CStatus& status) override;
    CString GetPinConnectionName(CModelObject* pPin, CStatus& status) override;
    void ConnectPin(CDrawingPage* pPage, CModelObject* pPin) override;
    // pWire wins over pItem: a pin given a wire is linked to it and not added to the item, and
    // bRegisterName then has no effect.
    void RestorePin(CDrawingPage* pPage, CModelObject* pPin, CPolylineElement* pWire, CGraphicItem* pItem,
                    BOOL bRegisterName) override;
    CGraphicItem* NewConnectionItem(CDrawingPage* pPage, BOOL bRange) override;
    BOOL AttachElement23(CDrawingPage* pPage, CPolylineElement* pTarget, CModelObject* pElement) override;
    BOOL AttachElement37(CDrawingPage* pPage, CPolylineElement* pTarget, CModelObject* pElement) override;
    BOOL AttachElement38(CDrawingPage* pPage, CPolylineElement* pTarget, CModelObject* pElement) override;
    void ConnectAtPoint(CDrawingPage* pPage, CModelObject* pElement, int32_t x, int32_t y) override;
    void BindRangeName(CDrawingPage* pPage, CModelObject* pElement, CGraphicItem* pItem,
                       LPCSTR lpszName) override;
    void DisconnectEnd(CDrawingPage* pPage, CPolylineElement* pElement, CModelObject* pConnector, int32_t x,
                       int32_t y) override;
    void ConnectEnd(CDrawingPage* pPage, CPolylineElement* pElement, CModelObject* pConnector, int32_t x,
                    int32_t y) override;
    void Rebuild(CDrawingPage* pPage, BOOL bFull, CStatus& status) override;
    // status is 0 on return whatever the cut gave, so the returned pointer is the one result to
    // test.
    CPolylineElement* CutBetweenPoints(CDrawingPage* pPage, CPolylineElement* pElement, int32_t x1,
                                       int32_t y1, int32_t x2, int32_t y2, CStatus& status) override;
};
