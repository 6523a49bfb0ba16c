// The drawing page's record settings and its built-in property table (kind 10): the record's
// fields by name, the paper size through SetPaperSize, the other settings stored silently.
#include "dbcore/properties/property_desc.h"
#include "elements/pages/drawing_page.h"

// Stores page settings straight into the page's record and publishes them through a table of
// descriptors, each pairing a property number with a getter and, where writing is allowed, a
// setter. The table's free functions take a CModelObject, cast it to the page and reach the same
// record that the member setters write, so both routes see one state. Templates produce the
// accessors for a record field or array index, which spares most rows a function of their own.
// Apart from width and height, a setter in the table stores the value as given and answers status
// 0.
void CDrawingPage::SetPageText(CStatus& status, const CString& text) {
    m_secondText = text;
    status = 0;
}

void CDrawingPage::SetZoneColumns(CStatus& status, int32_t nValue) {
    // The cast keeps the low 16 bits, so values from -32768 to 32767 come back unchanged, while
    // 65537 would read back as 1.
    m_pRecord->zoneColumns = static_cast<int16_t>(nValue);
    status = 0;
}

void CDrawingPage::SetZoneRows(CStatus& status, int32_t nValue) {
    m_pRecord->zoneRows = static_cast<int16_t>(nValue);
    status = 0;
}

void CDrawingPage::SetZoneColumnsLettered(CStatus& status, int32_t nValue) {
    m_pRecord->zoneColumnsLettered = nValue;
    status = 0;
}

void CDrawingPage::SetZoneColumnsFromOrigin(CStatus& status, int32_t nValue) {
    m_pRecord->zoneColumnsFromOrigin = nValue;
    status = 0;
}

void CDrawingPage::SetZoneRowsLettered(CStatus& status, int32_t nValue) {
    m_pRecord->zoneRowsLettered = nValue;
    status = 0;
}

void CDrawingPage::SetZoneRowsFromOrigin(CStatus& status, int32_t nValue) {
    m_pRecord->zoneRowsFromOrigin = nValue;
    status = 0;
}

void CDrawingPage::SetDisplaySwitch(CStatus& status, int nSwitch, int32_t nValue) {
    // The switch at offset 136 belongs to a sheet command, not to the page setup.
    static constexpr int kSlots[] = {0, 1, 3, 4, 5, 6};
    status = 0;
    // The test keeps nSwitch - 1 within 0 to 5, the bounds of kSlots; a number outside 1 to 6
    // leaves the record untouched.
    if (nSwitch < 1 || nSwitch > 6) {
        status = WD_E_INVALID_ARG;
        return;
    }
    // Switches 1 and 2 land in slots 0 and 1, but switch 3 lands in slot 3, because slot 2 is
    // passed over.
    m_pRecord->display[kSlots[nSwitch - 1]] = nValue;
}

// Writes slot 2, the one SetDisplaySwitch can't reach.
CStatus CDrawingPage::SetAttr136(int32_t nValue) {
    m_pRecord->display[2] = nValue;
    return CStatus();
}

namespace {

// The cast is unchecked, so the accessors below may be given only a drawing page, never null or an
// element.
CDrawingPage* Page(CModelObject* p) {
    return static_cast<CDrawingPage*>(p);
}
PageRecord& Record(CModelObject* p) {
    return Page(p)->GetRecord();
}

CTime Created(CModelObject* p, CStatus& status) {
    status = 0;
    return CTime(static_cast<int64_t>(Record(p).created));
}
CTime Modified(CModelObject* p, CStatus& status) {
    status = 0;
    // Save stamps this field with the current time before it writes the record, so a stored page
    // carries the time of its save.
    return CTime(static_cast<int64_t>(Record(p).modified));
}
CString PageText(CModelObject* p, CStatus& status) {
    status = 0;
    return Page(p)->GetSecondText();
}
int32_t Width(CModelObject* p, CStatus& status) {
    status = 0;
    return static_cast<int32_t>(Record(p).width);
}
int32_t Height(CModelObject* p, CStatus& status) {
    status = 0;
    return static_cast<int32_t>(Record(p).height);
}
// SetPaperSize takes both dimensions at once, so the one not being changed is read back from the
// record and passed along. The result is whatever SetPaperSize reports.
void SetWidth(CStatus& result, CModelObject* p, int32_t value) {
    Page(p)->SetPaperSize(result, value, static_cast<int>(Record(p).height));
}
void SetHeight(CStatus& result, CModelObject* p, int32_t value) {
    Page(p)->SetPaperSize(result, static_cast<int>(Record(p).width), value);
}

// A 32-bit field of the record, read and stored silently.
template <int32_t PageRecord::*Field>
int32_t Get32(CModelObject* p, CStatus& status) {
    status = 0;
    return Record(p).*Field;
}
// The field is a template argument, so each instantiation is an ordinary function whose address
// can stand in the table.
template <int32_t PageRecord::*Field>
void Set32(CStatus& result, CModelObject* p, int32_t value) {
    Record(p).*Field = value;
    result = 0;
}
template <int Index>
int32_t GetSetting(CModelObject* p, CStatus& status) {
    status = 0;
    // Index isn't checked here; the table uses 0 to 3, and a new row must stay within the record's
    // array.
    return Record(p).integerSettings[Index];
}
template <int Index>
void SetSetting(CStatus& result, CModelObject* p, int32_t value) {
    Record(p).integerSettings[Index] = value;
    result = 0;
}
template <int Index>
int16_t GetChoice(CModelObject* p, CStatus& status) {
    status = 0;
    return static_cast<int16_t>(Record(p).choices[Index]);
}
template <int Index>
void SetChoice(CStatus& result, CModelObject* p, int16_t value) {
    Record(p).choices[Index] = value;
    result = 0;
}
int32_t ZoneColumns(CModelObject* p, CStatus& status) {
    status = 0;
    return Record(p).zoneColumns;
}
int32_t ZoneRows(CModelObject* p, CStatus& status) {
    status = 0;
    return Record(p).zoneRows;
}

// Adapts a page's member setter to the signature the table expects, so a property write and a
// direct call run the same code.
template <void (CDrawingPage::*Setter)(CStatus&, int32_t)>
void ThroughPage(CStatus& result, CModelObject* p, int32_t value) {
    (Page(p)->*Setter)(result, value);
}

// Leaving out the setter puts null in the descriptor, as for the page number in row 3421.
constexpr CPropertyDesc Int(UINT nId, PropIntGetter get, PropIntSetter set = nullptr) {
    return WdIntProperty(nId, WD_TYPE_INT_B, 1, get, set);
}
constexpr CPropertyDesc Bool(UINT nId, PropIntGetter get, PropIntSetter set) {
    return WdIntProperty(nId, WD_TYPE_BOOL, 1, get, set);
}
// One Index selects both getter and setter, so a row can't read one choice and write another.
template <int Index>
constexpr CPropertyDesc Choice(UINT nId, int nType) {
    return WdEnumProperty(nId, nType, 1, GetChoice<Index>, SetChoice<Index>);
}

// The rows aren't in ascending order throughout: 3446 stands before 3445, and 3818 before 3444.
// Rows 3402, 3421, 3404 and 3405 name no setter. New rows belong before the closing
// WdEndOfProperties entry.
const CPropertyDesc s_pageTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CDrawingPage::GetName>),
    Int(3421, WdMemberInt<&CDrawingPage::GetPageNumber>),
    WdTimeProperty(3404, 1, Created),
    WdTimeProperty(3405, 1, Modified),
    WdTextProperty(3422, 1, PageText, WdMemberSetText<&CDrawingPage::SetPageText>),
    Int(3423, Width, SetWidth),
    Int(3424, Height, SetHeight),
    Int(3425, GetSetting<0>, SetSetting<0>),
    Int(3426, GetSetting<1>, SetSetting<1>),
    Choice<2>(3427, WD_TYPE_ENUM8),
    Choice<3>(3428, WD_TYPE_ENUM9),
    Bool(3429, Get32<&PageRecord::switch92>, Set32<&PageRecord::switch92>),
    Int(3430, GetSetting<2>, SetSetting<2>),
    Int(3431, GetSetting<3>, SetSetting<3>),
    Choice<4>(3432, WD_TYPE_ENUM8),
    Choice<5>(3433, WD_TYPE_ENUM9),
    Bool(3434, Get32<&PageRecord::switch96>, Set32<&PageRecord::switch96>),
    Choice<0>(3435, WD_TYPE_ENUM4),
    Choice<1>(3436, WD_TYPE_ENUM4),
    Int(3437, ZoneColumns, ThroughPage<&CDrawingPage::SetZoneColumns>),
    Bool(3438, Get32<&PageRecord::zoneColumnsLettered>, ThroughPage<&CDrawingPage::SetZoneColumnsLettered>),
    Bool(3439, Get32<&PageRecord::switch104>, Set32<&PageRecord::switch104>),
    Bool(3440, Get32<&PageRecord::zoneColumnsFromOrigin>,
         ThroughPage<&CDrawingPage::SetZoneColumnsFromOrigin>),
    Choice<6>(3441, WD_TYPE_ENUM8),
    Choice<7>(3442, WD_TYPE_ENUM9),
    Int(3443, ZoneRows, ThroughPage<&CDrawingPage::SetZoneRows>),
    Bool(3446, Get32<&PageRecord::zoneRowsLettered>, ThroughPage<&CDrawingPage::SetZoneRowsLettered>),
    Bool(3445, Get32<&PageRecord::switch116>, Set32<&PageRecord::switch116>),
    Bool(3818, Get32<&PageRecord::zoneRowsFromOrigin>, ThroughPage<&CDrawingPage::SetZoneRowsFromOrigin>),
    Choice<8>(3444, WD_TYPE_ENUM8),
    Choice<9>(3447, WD_TYPE_ENUM9),
    WdEndOfProperties(),
};

} // namespace

// Lives with the page's own source so that the table is linked wherever pages are.
const CPropertyDesc* PageProperties() {
    // Only a pointer is handed out, without a count, so the closing entry is what marks the
    // table's end for the caller.
    return s_pageTable;
}
