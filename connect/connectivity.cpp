// The page connectivity every program that links this library runs with: the seam of the
// elements (page_connectivity.h) answered by CPageNets, and the edit capture's questions about
// connection items. Both are installed during static initialisation; the linker keeps this unit
// through the symbol below, which the library's link options ask for.
#include "connect/connectivity.h"

#include "connect/page_nets.h"
#include "connect/rebuild.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"

extern "C" {
// Referenced by the link options of wd_connect, so that a static link keeps this unit.
int wd_connect_installed = 1;
}

namespace {

// Null for a null object as well as for one that is no pin, so the callers below test the result
// before they use it.
CPin* AsPin(CModelObject* pObject) {
    return dynamic_cast<CPin*>(pObject);
}

CModelObject* ResolveItem(CDrawingPage* pPage, CModelObject* pElement) {
    CStatus status;
    return CPageNets(pPage).ResolveOwner(pElement, status);
}

void RemoveItemMember(CModelObject* pItem, CModelObject* pElement) {
    if (auto* p = dynamic_cast<CGraphicItem*>(pItem))
        p->RemoveMember(pElement);
}

// An item that is no bus and a bus without a member list both count 0, so a loop up to this count
// does not reach MemberItemAt for them.
int MemberItemCount(CModelObject* pBusItem) {
    auto* p = dynamic_cast<CGraphicItemB*>(pBusItem);
    return p != nullptr && p->GetMemberItems() != nullptr ? p->GetMemberItems()->GetSize() : 0;
}

// The cast is unchecked: pBusItem must be an item for which MemberItemCount gave more than 0, and
// nIndex must lie below that count.
CModelObject* MemberItemAt(CModelObject* pBusItem, int nIndex) {
    return static_cast<CGraphicItemB*>(pBusItem)->GetMember(nIndex);
}

// Stands above s_bInstalled because the globals of one unit are initialised in the order of their
// definition, and the initialiser below hands out this object's address.
CConnectivity g_connectivity;

// The value itself is of no interest; computing it runs the installation. Static initialisers of
// other units have no fixed order with this one, so they cannot rely on the default or the hooks
// being in place.
const bool s_bInstalled = [] {
    CPageConnectivity::SetDefault(&g_connectivity);
    CConnectionHooks hooks;
    hooks.pfnResolveItem = ResolveItem;
    hooks.pfnRemoveMember = RemoveItemMember;
    hooks.pfnMemberItemCount = MemberItemCount;
    hooks.pfnMemberItemAt = MemberItemAt;
    CEditSession::InstallConnectionHooks(hooks);
    return true;
}();

} // namespace

CConnectivity& CConnectivity::Instance() {
    return g_connectivity;
}

CGraphicItem* CConnectivity::ResolveOwner(CDrawingPage* pPage, CModelObject* pObject, CStatus& status) {
    CGraphicItem* pItem = CPageNets(pPage).ResolveOwner(pObject, status);
    // Null does not leave here with status 0: a lookup that found nothing without an error becomes
    // WD_E_NOT_FOUND, while a failure already reported is kept.
    if (pItem == nullptr && status == 0)
        status = WD_E_NOT_FOUND;
    return pItem;
}

CGraphicItem* CConnectivity::FindByName(CDrawingPage* pPage, LPCSTR lpszName, CStatus& status) {
    return CPageNets(pPage).FindByName(lpszName, status);
}

CGraphicItem* CConnectivity::RegisterConnectionName(CDrawingPage* pPage, CGraphicItem* pItem, LPCSTR lpszName,
                                                    CModelObject* pObject) {
    return CPageNets(pPage).RegisterConnectionName(pItem, lpszName, pObject);
}

CString CConnectivity::ResolveConnectionName(CDrawingPage* pPage, CGraphicItem* pItem, CStatus& status) {
    return CPageNets(pPage).ResolveConnectionName(pItem, status);
}

void CConnectivity::RebuildMembers(CDrawingPage* pPage, CGraphicItem* pBusItem, CStatus& status) {
    status = 0;
    // An item that is no bus has no members to rebuild and counts as success.
    if (auto* pBus = dynamic_cast<CGraphicItemB*>(pBusItem))
        status = CPageNets(pPage).RebuildMembers(pBus);
}

BOOL CConnectivity::PinNamesConnection(CModelObject* pPin, CStatus& status) {
    status = 0;
    CPin* p = AsPin(pPin);
    // An object that is no pin names nothing, which is FALSE with status 0 here, whereas
    // GetPinConnectionName reports it as WD_E_NOT_FOUND.
    return p != nullptr && p->HasGlobalName(status);
}

CString CConnectivity::GetPinConnectionName(CModelObject* pPin, CStatus& status) {
    CPin* p = AsPin(pPin);
    if (p == nullptr) {
        status = WD_E_NOT_FOUND;
        return CString();
    }
    return p->GetPinName(status);
}

// Tries the ways to connect a pin in order and stops at the first that works: the list under its
// connection point, the list it is already linked to, whatever ConnectPinAtPoint finds there, and
// last the net of the pin's own global name. The returned pointers and flags steer the steps, not
// status.
void CConnectivity::ConnectPin(CDrawingPage* pPage, CModelObject* pObject) {
    CPin* pPin = AsPin(pObject);
    if (pPin == nullptr)
        return;
    CPageNets nets(pPage);
    CStatus status;
    POINT point = pPin->GetConnectionPoint(status);
    // A list that refuses the pin (a bus under a wire pin) leaves it to meet what else is there.
    if (CPolylineElement* pList = pPage->HitTest(point.x, point.y, status);
        pList != nullptr && nets.AttachPin(pList, pPin))
        return;
    // Where lists of several nets meet the hit test names none, but a list may already hold the
    // pin: its net is that list's, and a net by the pin's name alone would stay empty.
    if (CPolylineElement* pLink = pPin->GetLink();
        pLink != nullptr && pLink->FindPointOnOutline(point.x, point.y) >= 0)
        return;
    // The name counts only for a pin that met nothing at its point. Without a global name such a
    // pin is left as it is.
    if (nets.ConnectPinAtPoint(pPin, point.x, point.y) != nullptr || !pPin->HasGlobalName(status))
        return;
    CString name = pPin->GetPinName(status);
    // Looking the name up first lets pins of one name share an item: the first pin called VCC
    // creates and registers it, and the next one is added to the same item.
    CGraphicItem* pItem = nets.FindByName(name, status);
    if (pItem == nullptr)
        pItem = pPin->Kind() == WD_KIND_RANGE_PIN ? static_cast<CGraphicItem*>(nets.NewConnectionItemB())
                                                  : nets.NewConnectionItemA();
    nets.AddToItem(pItem, pPin);
    nets.RegisterConnectionName(pItem, name, pPin);
}

void CConnectivity::RestorePin(CDrawingPage* pPage, CModelObject* pObject, CPolylineElement* pWire,
                               CGraphicItem* pItem, BOOL bRegisterName) {
    CPin* pPin = AsPin(pObject);
    if (pPin == nullptr)
        return;
    if (pWire != nullptr) {
        // The list's pin array and the pin's link describe the same tie from both sides, so they
        // are set together.
        pWire->GetPins().Add(pPin);
        pPin->SetLink(pWire);
    }
    // A linked pin gets its net from its list, so it is not made a member of an item as well. The
    // test comes after SetLink and so covers the link just restored.
    if (pItem != nullptr && pPin->GetLink() == nullptr) {
        CPageNets nets(pPage);
        nets.AddToItem(pItem, pPin);
        if (bRegisterName) {
            CStatus status;
            nets.RegisterConnectionName(pItem, pPin->GetPinName(status), pPin);
        }
    }
}

CGraphicItem* CConnectivity::NewConnectionItem(CDrawingPage* pPage, BOOL bRange) {
    CPageNets nets(pPage);
    return bRange ? static_cast<CGraphicItem*>(nets.NewConnectionItemB()) : nets.NewConnectionItemA();
}

// FALSE has two causes: pElement is no CNetElement, or the page's nets answered FALSE. The two
// methods below behave in the same way.
BOOL CConnectivity::AttachElement23(CDrawingPage* pPage, CPolylineElement* pTarget, CModelObject* pElement) {
    auto* p = dynamic_cast<CNetElement*>(pElement);
    return p != nullptr && CPageNets(pPage).AttachElement23(pTarget, p);
}

BOOL CConnectivity::AttachElement37(CDrawingPage* pPage, CPolylineElement* pTarget, CModelObject* pElement) {
    auto* p = dynamic_cast<CNetElement*>(pElement);
    return p != nullptr && CPageNets(pPage).AttachElement37(pTarget, p);
}

BOOL CConnectivity::AttachElement38(CDrawingPage* pPage, CPolylineElement* pTarget, CModelObject* pElement) {
    auto* p = dynamic_cast<CNetElement*>(pElement);
    return p != nullptr && CPageNets(pPage).AttachElement38(pTarget, p);
}

// There is no status: an element that is no CNetElement is left alone without a report, as are the
// wrong types in the three methods below.
void CConnectivity::ConnectAtPoint(CDrawingPage* pPage, CModelObject* pElement, int32_t x, int32_t y) {
    if (auto* p = dynamic_cast<CNetElement*>(pElement))
        CPageNets(pPage).ConnectAtPoint(p, x, y);
}

void CConnectivity::BindRangeName(CDrawingPage* pPage, CModelObject* pElement, CGraphicItem* pItem,
                                  LPCSTR lpszName) {
    if (auto* pBus = dynamic_cast<CGraphicItemB*>(pItem))
        CPageNets(pPage).BindRangeName(pElement, pBus, lpszName);
}

void CConnectivity::DisconnectEnd(CDrawingPage* pPage, CPolylineElement* pElement, CModelObject* pConnector,
                                  int32_t x, int32_t y) {
    if (auto* p = dynamic_cast<CConnector*>(pConnector))
        CPageNets(pPage).DisconnectEnd(pElement, p, x, y);
}

void CConnectivity::ConnectEnd(CDrawingPage* pPage, CPolylineElement* pElement, CModelObject* pConnector,
                               int32_t x, int32_t y) {
    if (auto* p = dynamic_cast<CConnector*>(pConnector))
        CPageNets(pPage).ConnectEnd(pElement, p, x, y);
}

// Goes to RebuildPage instead of CPageNets; status becomes its result, whatever it held before.
void CConnectivity::Rebuild(CDrawingPage* pPage, BOOL bFull, CStatus& status) {
    status = wd_connect::RebuildPage(pPage, bFull);
}

CPolylineElement* CConnectivity::CutBetweenPoints(CDrawingPage* pPage, CPolylineElement* pElement, int32_t x1,
                                                  int32_t y1, int32_t x2, int32_t y2, CStatus& status) {
    status = 0;
    return CPageNets(pPage).CutBetweenPoints(pElement, x1, y1, x2, y2);
}
