/*
 * Fills the set with defaults, lays the profile's values over them and then checks the two drag
 * numbers, all in the constructor; the destructor writes the set back. The accessors keep no
 * copies: they look the item up by id or name and read or change it there. A value given to a
 * setter is therefore saved when the object is destroyed, not at once.
 */
#include "params/sets/general_settings.h"

#include "app/app_base.h"
#include "app/design_app.h"
#include "params/items/enum_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/sets/param_set.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CGeneralSettings, CNamedCollection)

const char CGeneralSettings::s_szName[] = "General Settings";

namespace {

const char s_szSwitch1[] = "Switch 1";
const char s_szNotifyOthers[] = "Notify other programs";
const char s_szDefaultFont[] = "Default font";
const char s_szDragDistance[] = "Drag distance";
const char s_szDragDelay[] = "Drag delay";
const char s_szFaceFormat[] = "%s Mono";
const char s_szFaceArgument[] = "DejaVu Sans";
// The drag thresholds a stored value must keep to: pixels, milliseconds.
constexpr int kMaxDragDistance = 1000;
constexpr int kMaxDragDelay = 60000;

// Both bounds are allowed values: with nMax 1000, a stored 0 or 1000 stays, while -1 or 1001
// becomes nDefault. A set without the item is left as it is.
void RepairNumber(CRegistryItem& set, LPCSTR lpszName, int nMax, int nDefault) {
    auto* pItem = FindSetItem<CHexPropItem>(set, lpszName);
    if (pItem != nullptr && (pItem->GetValue() < 0 || pItem->GetValue() > nMax))
        pItem->SetValue(nDefault);
}

} // namespace

CGeneralSettings::CGeneralSettings() {
    // The order matters: the name is the profile section, and the defaults must be in place before
    // the stored values are laid over them.
    RestoreName();
    Fill();
    NotifyAllDetach();
    // A drag that could never start, or would start before the button is down, is no setting:
    // such stored values give way to the application's.
    RepairNumber(*this, s_szDragDistance, kMaxDragDistance, g_dragDistance);
    RepairNumber(*this, s_szDragDelay, kMaxDragDelay, g_dragDelay);
}

CGeneralSettings::~CGeneralSettings() {
    NotifyAllAttach(FALSE);
}

void CGeneralSettings::RestoreName() {
    SetName(s_szName);
}

void CGeneralSettings::Fill() {
    AddItem(new CBoolPropItem(s_szSwitch1, static_cast<BYTE>(0), 1), FALSE);
    AddItem(new CBoolPropItem(s_szNotifyOthers, static_cast<BYTE>(0), 3), FALSE);
    LOGFONT font{};
    // A negative height asks for the character height, without the internal leading; a positive
    // one would mean the whole cell.
    font.lfHeight = -14;
    // Gives "DejaVu Sans Mono", 16 characters and a terminator, well inside the 32 bytes of
    // lfFaceName.
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, s_szFaceFormat, s_szFaceArgument);
    AddItem(new CComposedPropItem(s_szDefaultFont, &font, 2), FALSE);
    // The two drag items share the id -1, so only their names tell them apart; the getters and
    // RepairNumber search with the same constants.
    AddItem(new CHexPropItem(s_szDragDistance, g_dragDistance, nullptr, -1), FALSE);
    AddItem(new CHexPropItem(s_szDragDelay, g_dragDelay, nullptr, -1), FALSE);
}

int CGeneralSettings::GetBoolSetting1() const {
    return ReadSetValue<CBoolPropItem>(*this, DWORD{1});
}

void CGeneralSettings::SetBoolSetting1(BYTE nValue) {
    WriteSetValue<CBoolPropItem>(*this, DWORD{1}, nValue);
}

int CGeneralSettings::GetBoolSetting3() const {
    return ReadSetValue<CBoolPropItem>(*this, DWORD{3});
}

void CGeneralSettings::SetBoolSetting3(BYTE nValue) {
    WriteSetValue<CBoolPropItem>(*this, DWORD{3}, nValue);
}

void CGeneralSettings::GetDefaultFont(LOGFONT& rLogFont) const {
    if (const auto* pFont = FindSetItem<CComposedPropItem>(*this, 2))
        pFont->GetParts(rLogFont);
}

void CGeneralSettings::SetDefaultFont(const LOGFONT& logFont) {
    if (auto* pFont = FindSetItem<CComposedPropItem>(*this, 2))
        pFont->SetParts(logFont);
    // Comes after the item is changed, so the set already holds the new font when the views are
    // told.
    if (CAppBase* pApp = GetAppBase())
        pApp->BroadcastToTemplates(0, 1, 0);
}

int CGeneralSettings::GetDragDistance() const {
    return ReadSetValue<CHexPropItem>(*this, s_szDragDistance);
}

int CGeneralSettings::GetDragDelay() const {
    return ReadSetValue<CHexPropItem>(*this, s_szDragDelay);
}
