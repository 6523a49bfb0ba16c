// The drawing document's settings: the template's shared switches and the document's own page
// size, unit divisor and scale, and the conversion of coordinates to and from the user's unit.
#include "documents/drawing/drawing_doc.h"

#include "documents/drawing/unit_choice_item.h"
#include "foundation/named_collection.h"
#include "params/items/number_prop_item.h"
#include "params/sets/param_set.h"

namespace {

// CreateDocSettings registers the items under these ids and the getters and setters find them by
// the same ids, so both sides must stay in step.
constexpr UINT kDocSettingsName = 2384;
constexpr DWORD kScaleItem = 2313;
constexpr DWORD kDivisorItem = 2312;
constexpr DWORD kPageWidthItem = 2314;
constexpr DWORD kPageHeightItem = 2315;

CString NameText(UINT nId) {
    CString text;
    text.LoadString(nId);
    return text;
}

} // namespace

// ---- The template's settings: byte items are choices, the others 32-bit numbers -------------

BYTE CDrawingDoc::GetByteSetting(DWORD nId, BYTE nDefault) const {
    // A missing item is no error: the caller's default is the answer. The integer getter below
    // works the same way.
    const auto* pItem = FindSetItem<CChoicePropItem>(GetTemplateSettings(), nId);
    return pItem != nullptr ? pItem->GetValue() : nDefault;
}

// Without an item of this id the value is dropped silently, and GetByteSetting goes on answering
// its default.
void CDrawingDoc::SetByteSetting(DWORD nId, BYTE nValue) {
    if (auto* pItem = FindSetItem<CChoicePropItem>(GetTemplateSettings(), nId))
        pItem->SetValue(nValue);
}

int CDrawingDoc::GetIntSetting(DWORD nId, int nDefault) const {
    const auto* pItem = FindSetItem<CIntegerPropItem>(GetTemplateSettings(), nId);
    return pItem != nullptr ? pItem->GetValue() : nDefault;
}

void CDrawingDoc::SetIntSetting(DWORD nId, int nValue) {
    if (auto* pItem = FindSetItem<CIntegerPropItem>(GetTemplateSettings(), nId))
        pItem->SetValue(nValue);
}

// A value above 40 falls back to 10 and is not cut to 40: 40 stays 40, but 41 gives 10. There is
// no lower limit, so zero and negative values come back unchanged.
int CDrawingDoc::GetSetting2321() const {
    const int nValue = GetIntSetting(2321, 10);
    return nValue > 40 ? 10 : nValue;
}

int CDrawingDoc::GetUnit() const {
    return GetByteSetting(2306, kUnitUser);
}

// ---- The document's own settings --------------------------------------------------------------

void CDrawingDoc::CreateDocSettings() {
    m_pDocSettings = std::make_unique<CNamedObList>(NameText(kDocSettingsName));
    const auto add = [this](CRegistryItem* pItem) { m_pDocSettings->AddItem(pItem, FALSE); };
    add(new CRealPropItem(NameText(2363), 100.0, nullptr, kScaleItem));
    add(new CNumberPropItem(NameText(2362), 10, nullptr, kDivisorItem));
    add(new CNumberPropItem(NameText(2385), 1100, nullptr, kPageWidthItem));
    add(new CNumberPropItem(NameText(2386), 850, nullptr, kPageHeightItem));
}

// Width and height fall back separately: if only the height item is missing, the stored width is
// paired with 850.
CSize CDrawingDoc::GetPageSize() const {
    const auto* pWidth = FindSetItem<CIntegerPropItem>(m_pDocSettings.get(), kPageWidthItem);
    const auto* pHeight = FindSetItem<CIntegerPropItem>(m_pDocSettings.get(), kPageHeightItem);
    return CSize(pWidth != nullptr ? pWidth->GetValue() : 1100,
                 pHeight != nullptr ? pHeight->GetValue() : 850);
}

// With bNotify FALSE the views are not told, and the caller must see to their update. With TRUE
// they are told even if the size is the same as before.
void CDrawingDoc::SetPageSize(CSize size, BOOL bNotify) {
    if (auto* pWidth = FindSetItem<CIntegerPropItem>(m_pDocSettings.get(), kPageWidthItem))
        pWidth->SetValue(size.cx);
    if (auto* pHeight = FindSetItem<CIntegerPropItem>(m_pDocSettings.get(), kPageHeightItem))
        pHeight->SetValue(size.cy);
    if (bNotify)
        UpdateAllViews(nullptr, kHintPageSize, nullptr);
}

int CDrawingDoc::GetUnitDivisor() const {
    const auto* pItem = FindSetItem<CIntegerPropItem>(m_pDocSettings.get(), kDivisorItem);
    return pItem != nullptr ? pItem->GetValue() : 10;
}

// The divisor goes into each conversion between internal coordinates and the user's unit, so text
// already shown may be out of date until the views hear the hint.
void CDrawingDoc::SetUnitDivisor(int nValue, BOOL bNotify) {
    if (auto* pItem = FindSetItem<CIntegerPropItem>(m_pDocSettings.get(), kDivisorItem))
        pItem->SetValue(nValue);
    if (bNotify)
        UpdateAllViews(nullptr, kHintUnitDivisor, nullptr);
}

double CDrawingDoc::GetScale() const {
    const auto* pItem = FindSetItem<CRealPropItem>(m_pDocSettings.get(), kScaleItem);
    return pItem != nullptr ? pItem->GetValue() : 100.0;
}

// The second layer ignores the stored scale: with 50.0 stored, the answer is 100.0 while that
// layer is active and 50.0 otherwise.
double CDrawingDoc::GetEffectiveScale() const {
    return m_nActiveLayer == kLayerSecond ? 100.0 : GetScale();
}

// ---- Units ------------------------------------------------------------------------------------

int CDrawingDoc::ToInternal(double value) const {
    // Uses the stored scale and not GetEffectiveScale, so the active layer has no influence on the
    // result; FormatPoint and ParsePoint do the same.
    return CUnitChoiceItem::ConvertIn(GetUnit(), value, GetUnitDivisor(), GetScale());
}

void CDrawingDoc::FormatPoint(CPoint point, CString& rX, CString& rY) const {
    const int nUnit = GetUnit();
    CUnitChoiceItem::FormatIn(nUnit, point.x, rX, GetUnitDivisor(), GetScale());
    CUnitChoiceItem::FormatIn(nUnit, point.y, rY, GetUnitDivisor(), GetScale());
}

// The old coordinates go in as starting values, so one that ParseIn leaves alone keeps its value.
// The point is written back only after both texts have been parsed.
void CDrawingDoc::ParsePoint(LPCSTR lpszX, LPCSTR lpszY, CPoint& rPoint) const {
    const int nUnit = GetUnit();
    int x = rPoint.x;
    int y = rPoint.y;
    CUnitChoiceItem::ParseIn(nUnit, lpszX, x, GetUnitDivisor(), GetScale());
    CUnitChoiceItem::ParseIn(nUnit, lpszY, y, GetUnitDivisor(), GetScale());
    rPoint = CPoint(x, y);
}

// ---- The drawing settings of the tools: fixed here ----------------------------------------------

int CDrawingDoc::GetToolColor(int) const {
    // The argument is ignored: each tool gets the same answer, here and in the getters below.
    return 40;
}

// The setters in this group discard their values, so a getter called afterwards still gives its
// constant.
void CDrawingDoc::SetToolColor(int, int) {}

int CDrawingDoc::GetToolWidth(int) const {
    return 0;
}

void CDrawingDoc::SetToolWidth(int, int) {}

int CDrawingDoc::GetToolPenStyle(int) const {
    return 0;
}

void CDrawingDoc::SetToolPenStyle(int, int) {}

int CDrawingDoc::GetToolBrushStyle(int) const {
    return 0;
}

void CDrawingDoc::SetToolBrushStyle(int, int) {}

int CDrawingDoc::GetToolHatch(int) const {
    return 128;
}

void CDrawingDoc::SetToolHatch(int, int) {}
