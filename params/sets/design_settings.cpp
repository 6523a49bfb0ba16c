/*
 * Keeps the default settings for documents in one named profile collection and copies them into a
 * document on request. The constructor fills the collection from the static tables, reads stored
 * values over these defaults and then resets numbers outside their range; the destructor writes
 * the values back. In between, items are reached by numeric id through typed getters and setters,
 * which do not repeat the range check. ApplyDefaultDocSettings is the way out: it passes on the
 * fonts, the page defaults with their display switches, and the text slots.
 */
#include "params/sets/design_settings.h"

#include "dbcore/document/model_document.h"
#include "params/items/enum_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/sets/param_set.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CDesignSettings, CNamedObList)

const char CDesignSettings::s_szName[] = "Design Settings";

namespace {

// Rows serve twice, as the first values in Fill and as the values RepairNumbers goes back to, so
// the two cannot drift apart.
struct CNumberDefault {
    int nId;
    int32_t nValue;
};

// The sheet sizes and the grid, named by their string-table texts.
constexpr CNumberDefault s_sizeDefaults[] = {
    {6699, 7200},  {6700, 9700},  {6701, 9700},  {6702, 15200}, {6703, 15200}, {6704, 20200}, {6705, 20200},
    {6706, 32200}, {6707, 32200}, {6708, 42200}, {6709, 7200},  {6710, 9700},  {6751, 100},
};

// Width and height item of each sheet size, A..E and custom.
constexpr int s_sizeItems[6][2] = {{6700, 6699}, {6702, 6701}, {6704, 6703},
                                   {6706, 6705}, {6708, 6707}, {6710, 6709}};

// The position is the byte stored in item 6713, and it also picks the row in s_sizeItems and
// s_sizeTexts; the orders have to stay the same.
const char* const s_sizeChoices[6] = {"A", "B", "C", "D", "E", "Custom"};
// The name of each size for metric and for inch sheets.
const char* const s_sizeTexts[5][2] = {{"A4", "A"}, {"A3", "B"}, {"A2", "C"}, {"A1", "D"}, {"A0", "E"}};
const char s_szCustomSize[] = "Custom";
const char s_szUnknownSize[] = "Unknown size";

// A negative height asks for the height of the characters rather than of the whole line cell. The
// structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a long face name
// is cut and still ends with a zero.
LOGFONT MakeFont(int nHeight, int nWeight, LPCSTR lpszFace) {
    LOGFONT font{};
    font.lfHeight = nHeight;
    font.lfWeight = nWeight;
    std::strncpy(font.lfFaceName, lpszFace, LF_FACESIZE - 1);
    return font;
}

// The fonts are filled in by code at start-up, while the font table holds just their addresses; a
// settings object must therefore be constructed after this file's statics.
const LOGFONT s_textFont = MakeFont(-13, 400, "DejaVu Sans");
const LOGFONT s_titleFont = MakeFont(-20, 700, "DejaVu Sans");
const LOGFONT s_pinFont = MakeFont(-11, 400, "DejaVu Sans");
const LOGFONT s_monoFont = MakeFont(-12, 400, "DejaVu Sans Mono");

// Tables of this kind end with a row whose id is 0. The loops test the id, not the name, so no
// real row may use 0.
struct CTextRow {
    LPCSTR lpszName;
    int nId;
    LPCSTR lpszValue;
};

const CTextRow s_textTable[] = {
    {"Title block library", 5265, ""}, {"Title block drawing", 5270, ""}, {"Title block text 1", 5326, ""},
    {"Title block text 2", 5238, ""},  {"Title block text 3", 5392, ""},  {"Title block text 4", 5241, ""},
    {"Title block text 5", 5244, ""},  {"Title block text 6", 5247, ""},  {"Title block text 7", 5251, ""},
    {"Title block text 8", 5255, ""},  {"Title block text 9", 5389, ""},  {nullptr, 0, nullptr},
};

struct CNumberRow {
    LPCSTR lpszName;
    int nId;
    int32_t nValue;
};

// Zone labels (5040 columns, 5042 rows: 0 letters, 1 digits; 5071 and 5346: 0 counted from the
// origin), zone counts (5082 columns, 5327 rows) and margins (5589, 5590).
const CNumberRow s_numberTable[] = {
    {"Column labels", 5040, 1},   {"Row labels", 5042, 0},        {"Columns from the far side", 5071, 0},
    {"Zone columns", 5082, 8},    {"Zone rows", 5327, 6},         {"Rows from the far side", 5346, 0},
    {"Vertical margin", 5589, 0}, {"Horizontal margin", 5590, 0}, {nullptr, 0, 0},
};

// Has no default column because Fill turns each of these switches on.
struct CSwitchRow {
    LPCSTR lpszName;
    int nId;
};

const CSwitchRow s_switchTable[] = {
    {"Show frame", 5359}, {"Show zones", 5360},   {"Show title block", 5362}, {"Show border", 5391},
    {"Show grid", 5726},  {"Snap to grid", 5727}, {"Show page break", 5735},  {nullptr, 0},
};

// The document's text slots 1..8; each default is the text of its string.
const CTextRow s_textSlotTable[] = {
    {"Document text 1", 5742, nullptr},
    {"Document text 2", 5743, nullptr},
    {"Document text 3", 5744, nullptr},
    {"Document text 4", 5745, nullptr},
    {"Document text 5", 5746, nullptr},
    {"Document text 6", 5747, nullptr},
    {"Document text 7", 5748, nullptr},
    {"Document text 8", 5749, nullptr},
    {nullptr, 0, nullptr},
};

const char s_szNumber5393[] = "Label offset";
const char s_szChoice20000[] = "First page option";
const char s_szChoice20001[] = "Second page option";
const char* const s_choice20000Texts[2] = {"Off", "On"};
const char* const s_choice20001Texts[2] = {"Off", "On"};

CString StringText(int nId) {
    CString text;
    text.LoadString(static_cast<UINT>(nId));
    return text;
}

// The value of each choice is its position in ppTexts, so moving a text changes what a stored byte
// means. nCount must not exceed the length of the array, and nDefault should be below it.
CChoicePropItem* MakeChoice(LPCSTR lpszName, int nId, BYTE nDefault, const char* const* ppTexts, int nCount) {
    auto* pItem = new CChoicePropItem(lpszName, nDefault, nId);
    for (int i = 0; i < nCount; ++i)
        pItem->AddChoice(ppTexts[i], static_cast<BYTE>(i));
    return pItem;
}

// The least and greatest number a page can use, per item; a stored value outside goes back to
// the default.
struct CNumberRange {
    // Both bounds are allowed values themselves.
    int nId;
    int32_t nLow;
    int32_t nHigh;
};

constexpr int32_t kMaxLength = 100000000; // 100 m in thousandths of a millimetre

// The lower limit is 1 where zero would be useless, as for 6751, which becomes the unit length
// pages divide by. Zone counts stop at 0x7FFF, or 32767, because they are later cast to int16_t,
// and margins may be 0 but not negative because they are cast to uint32_t.
constexpr CNumberRange s_ranges[] = {
    {6699, 1, kMaxLength}, {6700, 1, kMaxLength}, {6701, 1, kMaxLength}, {6702, 1, kMaxLength},
    {6703, 1, kMaxLength}, {6704, 1, kMaxLength}, {6705, 1, kMaxLength}, {6706, 1, kMaxLength},
    {6707, 1, kMaxLength}, {6708, 1, kMaxLength}, {6709, 1, kMaxLength}, {6710, 1, kMaxLength},
    {6751, 1, kMaxLength}, {5082, 0, 0x7FFF},     {5327, 0, 0x7FFF},     {5589, 0, kMaxLength},
    {5590, 0, kMaxLength},
};

// Looks through the sheet sizes first, then the zone and margin table. The closing 0 is for ids in
// neither; each id in s_ranges is found in one of them, so a new range needs a default row as
// well.
int32_t DefaultNumber(int nId) {
    for (const CNumberDefault& row : s_sizeDefaults)
        if (row.nId == nId)
            return row.nValue;
    for (const CNumberRow* pRow = s_numberTable; pRow->nId != 0; ++pRow)
        if (pRow->nId == nId)
            return pRow->nValue;
    return 0;
}

} // namespace

// The third column is the document's font slot, which ApplyDefaultDocSettings passes on, and the
// second is the id of the item that holds the font. Several rows share one default font, yet each
// has an item of its own and can be changed alone.
const CDesignFontRow g_designFontTable[] = {
    {"Sheet text", 5278, 1, &s_textFont},     {"Title text", 5385, 2, &s_titleFont},
    {"Symbol name", 5289, 3, &s_textFont},    {"Symbol text", 5281, 4, &s_textFont},
    {"Attribute text", 5387, 5, &s_textFont}, {"Attribute name", 5388, 6, &s_textFont},
    {"Pin name", 5267, 7, &s_pinFont},        {"Pin number", 5254, 8, &s_pinFont},
    {"Net label", 5258, 9, &s_textFont},      {"Connector", 5301, 10, &s_textFont},
    {"Bus label", 5250, 11, &s_textFont},     {"Frame zones", 5386, 12, &s_pinFont},
    {"Title block", 5266, 13, &s_textFont},   {"Instance name", 5262, 14, &s_textFont},
    {"Listing", 5285, 15, &s_monoFont},       {nullptr, 0, 0, nullptr},
};

// The steps depend on each other: the name selects the section, the items must exist before stored
// values can be read into them, and the repair comes last because the load can bring in any
// number.
CDesignSettings::CDesignSettings() {
    RestoreName();
    Fill();
    NotifyAllDetach();
    RepairNumbers();
}

// Values are saved when the object goes away, so of two objects alive together the one destroyed
// later leaves its values in the profile.
CDesignSettings::~CDesignSettings() {
    NotifyAllAttach(FALSE);
}

void CDesignSettings::RestoreName() {
    SetName(s_szName);
}

// Each id that a getter asks for has to be added here, with the item type that getter looks for.
void CDesignSettings::Fill() {
    for (const CNumberDefault& row : s_sizeDefaults)
        AddNumberById(row.nId, row.nValue);
    AddItem(new CBoolPropItem(StringText(6712), static_cast<BYTE>(0), 6712), FALSE);
    // With 0 here and in 6712, a fresh profile starts with the inch sheet "A".
    AddItem(MakeChoice(StringText(6713), 6713, 0, s_sizeChoices, 6), FALSE);
    for (const CDesignFontRow* pRow = g_designFontTable; pRow->nId != 0; ++pRow)
        AddComposedItem(*pRow);
    for (const CTextRow* pRow = s_textTable; pRow->nId != 0; ++pRow)
        AddTextItem(pRow->lpszName, pRow->lpszValue, pRow->nId);
    AddNumberItem(s_szNumber5393, 0, 5393);
    for (const CNumberRow* pRow = s_numberTable; pRow->nId != 0; ++pRow)
        AddNumberItem(pRow->lpszName, pRow->nValue, pRow->nId);
    for (const CSwitchRow* pRow = s_switchTable; pRow->nId != 0; ++pRow)
        AddItem(new CBoolPropItem(pRow->lpszName, static_cast<BYTE>(1), pRow->nId), FALSE);
    AddItem(MakeChoice(s_szChoice20000, 20000, 1, s_choice20000Texts, 2), FALSE);
    AddItem(MakeChoice(s_szChoice20001, 20001, 0, s_choice20001Texts, 2), FALSE);
    // The id of a slot is also the id of the string that gives its default text, while its name is
    // fixed in the table.
    for (const CTextRow* pRow = s_textSlotTable; pRow->nId != 0; ++pRow)
        AddTextItem(pRow->lpszName, StringText(pRow->nId), pRow->nId);
}

void CDesignSettings::AddComposedItem(const CDesignFontRow& row) {
    AddItem(new CComposedPropItem(row.lpszName, row.pDefaultFont, row.nId), FALSE);
}

// One number is both string id and item id: the string supplies the item's name.
void CDesignSettings::AddNumberById(int nId, int32_t nValue) {
    AddItem(new CNumberPropItem(StringText(nId), nValue, nullptr, nId), FALSE);
}

void CDesignSettings::AddTextItem(LPCSTR lpszName, LPCSTR lpszValue, int nId) {
    AddItem(new CTextPropItem(lpszName, lpszValue, nId), FALSE);
}

void CDesignSettings::AddNumberItem(LPCSTR lpszName, int32_t nValue, int nId) {
    AddItem(new CNumberPropItem(lpszName, nValue, nullptr, nId), FALSE);
}

// A value out of range goes back to its default and is not clamped to the nearest limit: 40000
// zone columns become 8, and a 6751 of 0 becomes 100. Items without a row in s_ranges are left as
// loaded.
void CDesignSettings::RepairNumbers() {
    for (const CNumberRange& range : s_ranges) {
        auto* pItem = FindSetItem<CNumberPropItem>(*this, static_cast<DWORD>(range.nId));
        if (pItem != nullptr && (pItem->GetValue() < range.nLow || pItem->GetValue() > range.nHigh))
            pItem->SetValue(DefaultNumber(range.nId));
    }
}

// The byte is returned unchecked, so callers test it before they use it as an index.
int CDesignSettings::GetSheetSizeIndex() const {
    return GetByte(6713);
}

// Index 1 leads to item 6702 and its default 15200, and the height function to 6701 with 9700. An
// index outside 0 to 5 gives 0, so callers must be ready for an empty sheet.
int CDesignSettings::GetCurrentSheetWidth() const {
    const int nIndex = GetSheetSizeIndex();
    return nIndex >= 0 && nIndex < 6 ? GetNumberSetting(s_sizeItems[nIndex][0]) : 0;
}

int CDesignSettings::GetCurrentSheetHeight() const {
    const int nIndex = GetSheetSizeIndex();
    return nIndex >= 0 && nIndex < 6 ? GetNumberSetting(s_sizeItems[nIndex][1]) : 0;
}

// The table has rows for the five standard sizes only, hence the limit of 5 before it is indexed.
// Index 1 gives "A3" when metric and "B" otherwise.
CString CDesignSettings::GetSheetSizeText() const {
    const int nIndex = GetSheetSizeIndex();
    if (nIndex >= 0 && nIndex < 5)
        return s_sizeTexts[nIndex][GetBoolSetting6712() == 1 ? 0 : 1];
    return nIndex == 5 ? s_szCustomSize : s_szUnknownSize;
}

// 1 means metric; the size text and the page record both read it so.
int CDesignSettings::GetBoolSetting6712() const {
    return GetByte(6712);
}

// Leaves rLogFont untouched if there is no such item, so the caller should initialise it first.
void CDesignSettings::GetFontSetting(int nId, LOGFONT& rLogFont) const {
    if (const auto* pItem = FindSetItem<CComposedPropItem>(*this, static_cast<DWORD>(nId)))
        pItem->GetParts(rLogFont);
}

void CDesignSettings::SetFontSetting(int nId, const LOGFONT& logFont) {
    if (auto* pItem = FindSetItem<CComposedPropItem>(*this, static_cast<DWORD>(nId)))
        pItem->SetParts(logFont);
}

// Searches by the base item type, so it also gives the value of a number or a choice as text.
CString CDesignSettings::GetTextSetting(int nId) const {
    const auto* pItem = FindSetItem<CPropItem>(*this, static_cast<DWORD>(nId));
    return pItem != nullptr ? pItem->GetValueText() : CString();
}

void CDesignSettings::SetTextSetting(int nId, LPCSTR lpszText) {
    if (auto* pItem = FindSetItem<CPropItem>(*this, static_cast<DWORD>(nId)))
        pItem->SetValueText(lpszText);
}

int CDesignSettings::GetNumberSetting(int nId) const {
    return ReadSetValue<CNumberPropItem>(*this, static_cast<DWORD>(nId));
}

// Does not check s_ranges; a value set here is repaired only when a later object loads it.
void CDesignSettings::SetNumberSetting(int nId, int32_t nValue) {
    WriteSetValue<CNumberPropItem>(*this, static_cast<DWORD>(nId), nValue);
}

// Serves the choices and the on/off items alike.
int CDesignSettings::GetByte(int nId) const {
    return ReadSetValue<CChoicePropItem>(*this, static_cast<DWORD>(nId));
}

void CDesignSettings::SetByte(int nId, BYTE nValue) {
    WriteSetValue<CChoicePropItem>(*this, static_cast<DWORD>(nId), nValue);
}

// Slots count from 1, the table from 0. The limit of 8 also keeps the closing row, whose name is
// null and id 0, out of reach.
CString CDesignSettings::GetTextSlotSetting(int nIndex) const {
    if (nIndex < 1 || nIndex > 8)
        return CString();
    return GetTextSetting(s_textSlotTable[nIndex - 1].nId);
}

// An index outside 1 to 8 is ignored.
void CDesignSettings::SetTextSlotSetting(int nIndex, LPCSTR lpszText) {
    if (nIndex >= 1 && nIndex <= 8)
        SetTextSetting(s_textSlotTable[nIndex - 1].nId, lpszText);
}

// Leaves the settings themselves unchanged and does nothing for a null document.
void CDesignSettings::ApplyDefaultDocSettings(CModelDocument* pDocument) const {
    if (pDocument == nullptr)
        return;
    CStatus status;
    for (const CDesignFontRow* pRow = g_designFontTable; pRow->nId != 0; ++pRow) {
        // Declared inside the loop so that a missing item yields a zeroed font rather than the one
        // of the previous row.
        LOGFONT font{};
        GetFontSetting(pRow->nId, font);
        pDocument->SetFontSlot(status, pRow->nFontSlot, font);
    }
    // A reference, so the assignments below change the document's own record.
    PageRecord& record = pDocument->GetPageDefaults(status);
    record.zoneColumns = static_cast<int16_t>(GetNumberSetting(5082));
    record.zoneRows = static_cast<int16_t>(GetNumberSetting(5327));
    record.verticalMargin = static_cast<uint32_t>(GetNumberSetting(5589));
    record.horizontalMargin = static_cast<uint32_t>(GetNumberSetting(5590));
    // The settings hold 0 for letters and for counting from the origin, while the record holds 1
    // for them, so all four are inverted. The default 5040 of 1 gives columns with digits, and
    // 5042 of 0 gives lettered rows.
    record.zoneColumnsLettered = GetNumberSetting(5040) == 0 ? 1 : 0;
    record.zoneColumnsFromOrigin = GetNumberSetting(5071) == 0 ? 1 : 0;
    record.zoneRowsLettered = GetNumberSetting(5042) == 0 ? 1 : 0;
    record.zoneRowsFromOrigin = GetNumberSetting(5346) == 0 ? 1 : 0;
    record.metric = GetBoolSetting6712();
    // Every conversion of a page divides by its unit length: a value that got past the load's
    // repair (a setter) does not reach the record.
    if (const int nUnit = GetNumberSetting6751(); nUnit > 0)
        record.unitLength = static_cast<uint32_t>(nUnit);
    // The position in this list is the position in record.display, and it does not follow the ids:
    // 5391 comes before 5362. Reordering it would switch the wrong parts of a page.
    const int switches[7] = {GetBoolSetting5726(), GetBoolSetting5727(), GetBoolSetting5359(),
                             GetBoolSetting5360(), GetBoolSetting5391(), GetBoolSetting5362(),
                             GetBoolSetting5735()};
    std::copy(std::begin(switches), std::end(switches), std::begin(record.display));
    for (int i = 1; i <= 8; ++i)
        pDocument->SetTextSlot(status, i, GetTextSlotSetting(i));
}
