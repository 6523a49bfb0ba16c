/*
 * Fills a drawing template's settings collection and controls which palette window the template
 * keeps. Each setting joins a name from the string table with a default and a numeric id, and the
 * setting getters of CDrawingDoc look the value up by that id. Both overrides do their own work
 * first and end in the base class call.
 */
#include "documents/drawing/doc_template_base.h"

#include "documents/drawing/palette_bar.h"
#include "documents/drawing/unit_choice_item.h"
#include "foundation/named_collection.h"
#include "params/items/enum_prop_item.h"
#include "params/items/list_prop_item.h"
#include "params/items/number_prop_item.h"

IMPLEMENT_DYNAMIC(CDocTemplateBase, CPaletteDocTemplate)

namespace {

CString NameText(UINT nId) {
    CString text;
    text.LoadString(nId);
    return text;
}

} // namespace

void CDocTemplateBase::FillSettings() {
    CNamedCollection* pSettings = GetSettingsCollection();
    if (pSettings != nullptr) {
        const auto add = [pSettings](CRegistryItem* pItem) { pSettings->AddItem(pItem, FALSE); };
        // The last argument is the id, and the default matches the getter's fallback: 2305 starts
        // at 2 here and GetSetting2305 also passes 2. Change both together.
        add(new CChoice2318PropItem(NameText(2372), 0, 2318));
        add(new CBoolPropItem(NameText(2373), static_cast<BYTE>(1), 2303));
        add(new CBoolPropItem(NameText(2374), static_cast<BYTE>(1), 2317));
        add(new CBoolPropItem(NameText(2368), static_cast<BYTE>(1), 2302));
        add(new CBoolPropItem(NameText(2375), static_cast<BYTE>(0), 2316));
        add(new CBoolPropItem(NameText(2376), static_cast<BYTE>(1), 2304));
        add(new CBoolPropItem(NameText(2391), static_cast<BYTE>(0), 2391));
        add(new CNumberPropItem(NameText(2377), 2, nullptr, 2305));
        add(new CNumberPropItem(NameText(2378), 5, nullptr, 2320));
        add(new CNumberPropItem(NameText(2387), 10, nullptr, 2321));
        add(new CUnitChoiceItem(NameText(2379), kUnitUser, 2306));
        add(new CChoice2308PropItem(NameText(2380), 0, 2308));
        add(new CNumberPropItem(NameText(2381), 10, nullptr, 2310));
    }
    CPaletteDocTemplate::FillSettings();
}

void CDocTemplateBase::SetPaletteBar(CWnd* pBar) {
    // A window of another class is deleted here, so the caller must not use its pointer after the
    // call; the base then receives null.
    if (pBar != nullptr && !pBar->IsKindOf(RUNTIME_CLASS(CPaletteBar))) {
        delete pBar;
        pBar = nullptr;
    }
    CPaletteDocTemplate::SetPaletteBar(pBar);
}
