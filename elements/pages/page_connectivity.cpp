/*
 * Chooses the connectivity that elements call and supplies the base behaviour of a page where
 * nothing is connected. Get answers the installed object, else the default, else the base, and
 * looks this up afresh on each call. The base methods keep no state of their own: they read or
 * clear links held by the elements, or answer at once with a neutral result. An implementation
 * that overrides only some methods inherits these answers for the rest.
 */
#include "elements/pages/page_connectivity.h"

#include "dbcore/objects/model_object.h"
#include "dbcore/objects/range_name.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connector.h"
#include "elements/wires/label.h"
#include "elements/wires/polyline_element.h"

namespace {

// Both constant-initialised, so that a default set during another unit's static initialisation
// is never overwritten.
constinit CPageConnectivity* g_pDefault = nullptr;
// Takes precedence over g_pDefault while it is set. Neither pointer owns its object, so an object
// must be taken out here before it is destroyed.
constinit CPageConnectivity* g_pConnectivity = nullptr;

CPageConnectivity& Default() {
    return g_pDefault != nullptr ? *g_pDefault : CPageConnectivity::Base();
}

} // namespace

CPageConnectivity& CPageConnectivity::Base() {
    // Built on the first call, so a caller running during another unit's static initialisation
    // still gets a constructed object.
    static CPageConnectivity s_base;
    return s_base;
}

CPageConnectivity& CPageConnectivity::Get() {
    return g_pConnectivity != nullptr ? *g_pConnectivity : Default();
}

void CPageConnectivity::Install(CPageConnectivity* pConnectivity) {
    g_pConnectivity = pConnectivity;
}

// Leaves an installed object in force; the new default shows through Get only while nothing is
// installed.
void CPageConnectivity::SetDefault(CPageConnectivity* pConnectivity) {
    g_pDefault = pConnectivity;
}

CModelObject* CPageConnectivity::NewLabel(CPolylineElement* pOwner) {
    return new CLabel(pOwner);
}

CModelObject* CPageConnectivity::NewLabel(const CString& name, CPolylineElement* pOwner, int32_t x, int32_t y,
                                          const LOGFONT* pFont, int nOrientation, int nValue) {
    return new CLabel(name, pOwner, x, y, pFont, nOrientation, nValue);
}

// A null object or one that is not a CLabel gives FALSE and leaves the values untouched.
BOOL CPageConnectivity::GetLabelValues(CModelObject* pObject, CLabelValues& values) {
    auto* pLabel = dynamic_cast<CLabel*>(pObject);
    if (pLabel == nullptr)
        return FALSE;
    CStatus status;
    values.strName = pLabel->GetName(status);
    values.x = pLabel->GetX();
    values.y = pLabel->GetY();
    values.font = *pLabel->GetFont(status);
    values.nOrientation = pLabel->GetOrientation();
    values.nValue = pLabel->GetColor();
    return TRUE;
}

CGraphicItem* CPageConnectivity::ResolveOwner(CDrawingPage*, CModelObject* pObject, CStatus& status) {
    CGraphicItem* pItem = nullptr;
    // The kind test is what makes the static_cast valid. Pins and net elements fail it and end as
    // not found, just like a wire or bus that has no item yet.
    if (IsPointListKind(pObject->Kind()))
        pItem = static_cast<CPolylineElement*>(pObject)->GetConnectionItem();
    status = pItem != nullptr ? 0 : WD_E_NOT_FOUND;
    return pItem;
}

// Not found for any name, even one passed to RegisterConnectionName before, since the base stores
// none.
CGraphicItem* CPageConnectivity::FindByName(CDrawingPage*, LPCSTR, CStatus& status) {
    status = WD_E_NOT_FOUND;
    return nullptr;
}

// Answers the caller's own item, as if the name had been free, so the caller carries on with that
// item.
CGraphicItem* CPageConnectivity::RegisterConnectionName(CDrawingPage*, CGraphicItem* pItem, LPCSTR,
                                                        CModelObject*) {
    return pItem;
}

CString CPageConnectivity::ResolveConnectionName(CDrawingPage*, CGraphicItem* pItem, CStatus& status) {
    status = 0;
    // An item without a chosen name gives an empty string with status 0: having no name is not an
    // error here.
    return pItem->GetChosenName() != nullptr ? *pItem->GetChosenName() : CString();
}

void CPageConnectivity::RebuildMembers(CDrawingPage*, CGraphicItem*, CStatus& status) {
    status = 0;
}

CPolylineElement* CPageConnectivity::GetPinWireLink(CModelObject* pObject) {
    auto* pPin = dynamic_cast<CPin*>(pObject);
    return pPin != nullptr ? pPin->GetLink() : nullptr;
}

void CPageConnectivity::ClearPinWireLink(CModelObject* pObject) {
    auto* pPin = dynamic_cast<CPin*>(pObject);
    // Leaving early for a pin without a link keeps a change that alters nothing out of the edit
    // capture.
    if (pPin == nullptr || pPin->GetLink() == nullptr)
        return;
    // Must come before SetLink: the capture copies the element as it stands, and a later note
    // would record the link as already gone. A pin without a page has no capture to tell, but its
    // link is still cleared.
    if (CDrawingPage* pPage = pPin->GetPage())
        CEditSession::NoteChange(pPage, pPin, 1);
    pPin->SetLink(nullptr);
}

// Status 0 with FALSE makes "no" a valid answer, while asking for the name itself reports not
// found.
BOOL CPageConnectivity::PinNamesConnection(CModelObject*, CStatus& status) {
    status = 0;
    return FALSE;
}

CString CPageConnectivity::GetPinConnectionName(CModelObject*, CStatus& status) {
    status = WD_E_NOT_FOUND;
    return CString();
}

BOOL CPageConnectivity::IsRangeNamed(CModelObject* pElement) {
    CStatus status;
    // Only a negative width means that the name is no range; a width of 0 still counts as one.
    return GetRangeNameWidth(pElement->GetName(status)) >= 0;
}

void CPageConnectivity::ClearResolvedConnection(CModelObject* pElement) {
    // A wire or bus that lets a net element go must not stay its link: it may be deleted next.
    if (auto* pNet = dynamic_cast<CNetElement*>(pElement)) {
        // The status is dropped because this method has no way to report it.
        CStatus ignored;
        pNet->SetLink(ignored, nullptr);
    }
}

CGraphicItem* CPageConnectivity::NewConnectionItem(CDrawingPage*, BOOL) {
    return nullptr;
}

BOOL CPageConnectivity::AttachElement23(CDrawingPage*, CPolylineElement*, CModelObject*) {
    return FALSE;
}

BOOL CPageConnectivity::AttachElement37(CDrawingPage*, CPolylineElement*, CModelObject*) {
    return FALSE;
}

BOOL CPageConnectivity::AttachElement38(CDrawingPage*, CPolylineElement*, CModelObject*) {
    return FALSE;
}

void CPageConnectivity::ConnectAtPoint(CDrawingPage*, CModelObject*, int32_t, int32_t) {}

void CPageConnectivity::BindRangeName(CDrawingPage*, CModelObject*, CGraphicItem*, LPCSTR) {}

// Nothing stays connected: an end a record linked to the element lets go of it, so that no link
// outlives its element.
void CPageConnectivity::DisconnectEnd(CDrawingPage*, CPolylineElement* pElement, CModelObject* pConnector,
                                      int32_t, int32_t) {
    auto* p = dynamic_cast<CConnector*>(pConnector);
    if (p == nullptr)
        return;
    // The point is ignored and each end is tested by itself, so a connector with both ends on the
    // element loses both links, while an end linked to another element keeps its link.
    for (int nEnd = CConnector::kStart; nEnd <= CConnector::kEnd; ++nEnd)
        if (p->GetLink(nEnd) == pElement)
            p->SetLink(nEnd, nullptr);
}

void CPageConnectivity::ConnectEnd(CDrawingPage*, CPolylineElement*, CModelObject*, int32_t, int32_t) {}

void CPageConnectivity::Rebuild(CDrawingPage*, BOOL, CStatus& status) {
    status = 0;
}

CPolylineElement* CPageConnectivity::CutBetweenPoints(CDrawingPage*, CPolylineElement*, int32_t, int32_t,
                                                      int32_t, int32_t, CStatus& status) {
    // The status is needed beside the null: a cut that succeeds need not make a new element, so
    // null alone would not show that nothing was cut.
    status = WD_E_NOT_AVAILABLE;
    return nullptr;
}

void CPageConnectivity::ConnectPin(CDrawingPage*, CModelObject*) {}

void CPageConnectivity::RestorePin(CDrawingPage*, CModelObject*, CPolylineElement*, CGraphicItem*, BOOL) {}
