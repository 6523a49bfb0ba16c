// The seam between the elements of a drawing page and the page's connectivity (nets and their
// names, labels, pins, net elements, connectors, cutting and joining point lists). Wires, buses
// and connection items call the connectivity only through this interface; the connectivity module
// makes its implementation the default at start-up (every program that links it has it without a
// set-up call). The base answers as a page on which nothing is connected: no names are
// registered, pins and connectors are not linked; labels are plain labels.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/win/gdi_types.h"

#include <cstdint>

class CDrawingPage;
class CGraphicItem;
class CModelObject;
class CPolylineElement;

// What a label shows: a copy of a wire or bus makes its own labels from these.
struct CLabelValues {
    CString strName;
    int32_t x = 0;
    int32_t y = 0;
    LOGFONT font{};
    int nOrientation = 0;
    int nValue = 0;
};

class CPageConnectivity {
public:
    CPageConnectivity() = default;
    virtual ~CPageConnectivity() = default;
    CPageConnectivity(const CPageConnectivity&) = delete;
    CPageConnectivity& operator=(const CPageConnectivity&) = delete;

    // The installed implementation (the default until one is installed).
    static CPageConnectivity& Get();
    // Not owned; null puts the default back.
    static void Install(CPageConnectivity* pConnectivity);
    // The connectivity module's own, made the default during static initialisation (and
    // installed, unless something else is); null makes the base the default again.
    static void SetDefault(CPageConnectivity* pConnectivity);
    // The base: a page that connects nothing, for whoever needs one.
    static CPageConnectivity& Base();

    // Labels (kind 49) of a wire or bus: the readers' empty form and the full form. Null when
    // labels cannot be made; the base makes a CLabel.
    virtual CModelObject* NewLabel(CPolylineElement* pOwner);
    virtual CModelObject* NewLabel(const CString& name, CPolylineElement* pOwner, int32_t x, int32_t y,
                                   const LOGFONT* pFont, int nOrientation, int nValue);
    // The values of a label this connectivity made; false when it cannot tell them (the base
    // tells those of a CLabel).
    virtual BOOL GetLabelValues(CModelObject* pLabel, CLabelValues& values);

    // The connection item a wire, bus, pin or net element belongs to; null with 0x80050c92. The
    // base knows only a wire's or bus's own item.
    virtual CGraphicItem* ResolveOwner(CDrawingPage* pPage, CModelObject* pObject, CStatus& status);

    // Connection names of the page (upper-cased keys).
    virtual CGraphicItem* FindByName(CDrawingPage* pPage, LPCSTR lpszName, CStatus& status);
    virtual CGraphicItem* RegisterConnectionName(CDrawingPage* pPage, CGraphicItem* pItem, LPCSTR lpszName,
                                                 CModelObject* pObject);
    // The item's name as the page resolves it now; the base answers the item's chosen name.
    virtual CString ResolveConnectionName(CDrawingPage* pPage, CGraphicItem* pItem, CStatus& status);
    // Rebuilds the member items of a bus item from the names of its objects; the base does
    // nothing (status 0).
    virtual void RebuildMembers(CDrawingPage* pPage, CGraphicItem* pBusItem, CStatus& status);

    // Pins (kinds 15 to 18 and 84).
    virtual CPolylineElement* GetPinWireLink(CModelObject* pPin);
    // Notes the pin's change on its own instance's page, then clears its wire link.
    virtual void ClearPinWireLink(CModelObject* pPin);
    virtual BOOL PinNamesConnection(CModelObject* pPin, CStatus& status);
    virtual CString GetPinConnectionName(CModelObject* pPin, CStatus& status);
    // Joins a placed pin to the page's nets: the wire or bus under its point, else what touches
    // it there, else the net of its global name. The base joins nothing.
    virtual void ConnectPin(CDrawingPage* pPage, CModelObject* pPin);
    // What a stored pin record named: the wire or bus it was linked to and the connection item it
    // belonged to (either may be null), and whether its name is registered with that item. The
    // base restores nothing.
    virtual void RestorePin(CDrawingPage* pPage, CModelObject* pPin, CPolylineElement* pWire,
                            CGraphicItem* pItem, BOOL bRegisterName);

    // Net elements (kinds 23, 37, 38): whether the name is a range name, and dropping the
    // connection they resolved (the base clears a net element's link).
    virtual BOOL IsRangeNamed(CModelObject* pElement);
    virtual void ClearResolvedConnection(CModelObject* pElement);
    // A new connection item for a name that has none yet, a bus item for a range name; the base
    // makes none.
    virtual CGraphicItem* NewConnectionItem(CDrawingPage* pPage, BOOL bRange);
    // Attach a net element of kind 23, 37 or 38 to the wire or bus under its attach point (a
    // range-named one only to a bus, any other only to a wire); FALSE when refused. The base
    // joins nothing.
    virtual BOOL AttachElement23(CDrawingPage* pPage, CPolylineElement* pTarget, CModelObject* pElement);
    virtual BOOL AttachElement37(CDrawingPage* pPage, CPolylineElement* pTarget, CModelObject* pElement);
    virtual BOOL AttachElement38(CDrawingPage* pPage, CPolylineElement* pTarget, CModelObject* pElement);
    // Joins a net element to what meets at its attach point when no wire or bus is there.
    virtual void ConnectAtPoint(CDrawingPage* pPage, CModelObject* pElement, int32_t x, int32_t y);
    // Binds the member names of a range-named element to the item registered for the range; the
    // base binds nothing.
    virtual void BindRangeName(CDrawingPage* pPage, CModelObject* pElement, CGraphicItem* pItem,
                               LPCSTR lpszName);

    // Connectors (kind 29): clears the end at (x, y) when it is linked to the element, else the
    // other end linked to it, both changes noted (both ends may stand on one element). The base
    // clears every end linked to it.
    virtual void DisconnectEnd(CDrawingPage* pPage, CPolylineElement* pElement, CModelObject* pConnector,
                               int32_t x, int32_t y);
    // Links the connector's end at (x, y) (its start when that is the start point, else its end)
    // to the element when that end is free, noting both and giving the element a vertex there.
    // The base links nothing.
    virtual void ConnectEnd(CDrawingPage* pPage, CPolylineElement* pElement, CModelObject* pConnector,
                            int32_t x, int32_t y);

    // Derives the page's connection items again: all of them (bFull), or those of the objects the
    // page's edit capture recorded. The base derives nothing; status 0.
    virtual void Rebuild(CDrawingPage* pPage, BOOL bFull, CStatus& status);

    // Cuts the element between its vertices at the two points (the part between them goes); the
    // far part may become a new element, which is answered. The base cuts nothing.
    virtual CPolylineElement* CutBetweenPoints(CDrawingPage* pPage, CPolylineElement* pElement, int32_t x1,
                                               int32_t y1, int32_t x2, int32_t y2, CStatus& status);
};
