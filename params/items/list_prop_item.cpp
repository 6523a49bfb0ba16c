/*
 * Translates between the entries of a choice list and pairs of numbers held in two fixed tables.
 * The constructors add one entry per record; the getters go from an entry to its record through
 * RecordOf, and the setters work out the pair to look for and let SelectPair select its entry. The
 * two-entry choices have no table and take their texts from string resources.
 */
#include "params/items/list_prop_item.h"

#include "platform/afx/archive/archive.h"

#include <cstring>

IMPLEMENT_SERIAL(CListPropItemA, CValueChoicePropItem, 1)
IMPLEMENT_SERIAL(CListPropItemB, CChoicePropItem, 1)
IMPLEMENT_SERIAL(CChoice2308PropItem, CChoicePropItem, 1)
IMPLEMENT_SERIAL(CChoice2318PropItem, CChoicePropItem, 1)

namespace {

// Width class with pen style: the thin pen has every style, the wider ones are solid (a wide
// pen draws solid whatever its style).
const CPairRecord s_recordsA[] = {
    {0, 0, "Thin"},           {0, 1, "Thin, dashed"},       {0, 2, "Thin, dotted"},
    {0, 3, "Thin, dash-dot"}, {0, 4, "Thin, dash-dot-dot"}, {1, 0, "Medium"},
    {2, 0, "Thick"},
};

// Fill type (0 solid, 1 hollow, 2 hatched) with hatch style (0 horizontal .. 5 diagonal cross):
// only a hatched fill has a hatch.
const CPairRecord s_recordsB[] = {
    {0, 0, "Solid"},
    {1, 0, "Hollow"},
    {2, 0, "Horizontal hatch"},
    {2, 1, "Vertical hatch"},
    {2, 2, "Falling hatch"},
    {2, 3, "Rising hatch"},
    {2, 4, "Cross hatch"},
    {2, 5, "Diagonal cross hatch"},
};

template <size_t N>
constexpr CPairTable MakeTable(const CPairRecord (&records)[N]) {
    return {static_cast<int32_t>(N), records};
}

// Value i stands for record i, and both lookups below depend on it. The order of a table therefore
// gives a stored value its meaning: a record inserted in the middle would change what the later
// values stand for. The byte also limits a table to 256 records.
void FillFromTable(CChoicePropItem& item, const CPairTable& table) {
    for (int i = 0; i < table.nCount; ++i)
        item.AddChoice(table.pRecords[i].szText, static_cast<BYTE>(i));
}

// The record of an entry: by its name, or without a name the selected entry; record 0 when
// there is none (or the list, read from an archive, names a record the table lacks).
const CPairRecord& RecordOf(const CChoicePropItem& item, const CPairTable& table, LPCSTR lpszText) {
    // List position and record index are kept apart: the position only finds the entry, whose
    // value byte is the index. In list A "Medium" has byte 5, which gives the pair (1, 0).
    int nEntry = lpszText != nullptr ? item.IndexOfText(lpszText) : item.IndexOfValue(item.GetValue());
    BYTE nRecord = 0;
    if (!item.GetValueAt(nEntry, nRecord) || nRecord >= table.nCount)
        nRecord = 0;
    return table.pRecords[nRecord];
}

void SelectPair(CChoicePropItem& item, const CPairTable& table, int nFirst, int nSecond) {
    for (int i = 0; i < table.nCount; ++i) {
        if (table.pRecords[i].nFirst == nFirst && table.pRecords[i].nSecond == nSecond) {
            item.SetValue(static_cast<BYTE>(i));
            return;
        }
    }
    item.SetValue(0);
}

void AddStringChoice(CChoicePropItem& item, UINT nStringId, BYTE nValue) {
    CString text;
    text.LoadString(nStringId);
    item.AddChoice(text, nValue);
}

} // namespace

const CPairTable g_pairTableA = MakeTable(s_recordsA);
const CPairTable g_pairTableB = MakeTable(s_recordsB);

// --- CListPropItemA ---

CListPropItemA::CListPropItemA(LPCSTR lpszName, BYTE nValue, int nId)
    : CValueChoicePropItem(lpszName, nValue, nId) {
    FillFromTable(*this, g_pairTableA);
}

LPCSTR CListPropItemA::GetTypeName() const {
    return "Pen width and style";
}

int CListPropItemA::GetFirst(LPCSTR lpszText) const {
    return RecordOf(*this, g_pairTableA, lpszText).nFirst;
}

int CListPropItemA::GetSecond(LPCSTR lpszText) const {
    return RecordOf(*this, g_pairTableA, lpszText).nSecond;
}

void CListPropItemA::SetFirst(int nValue) {
    // Only the thin pen keeps its style. From "Thin, dotted" (0, 2), width 1 looks for (1, 0) and
    // selects entry 5.
    SelectPair(*this, g_pairTableA, nValue, nValue == 0 ? GetSecond() : 0);
}

void CListPropItemA::SetSecond(int nValue) {
    // A style other than solid forces the thin pen, so the order of calls matters: width 2 then
    // style 1 ends at "Thin, dashed", the reverse at "Thick".
    SelectPair(*this, g_pairTableA, nValue == 0 ? GetFirst() : 0, nValue);
}

// --- CListPropItemB ---

CListPropItemB::CListPropItemB(LPCSTR lpszName, BYTE nValue, int nId)
    : CChoicePropItem(lpszName, nValue, nId) {
    FillFromTable(*this, g_pairTableB);
}

LPCSTR CListPropItemB::GetTypeName() const {
    return "Fill and hatch";
}

int CListPropItemB::GetFirst(LPCSTR lpszText) const {
    return RecordOf(*this, g_pairTableB, lpszText).nFirst;
}

int CListPropItemB::GetSecond(LPCSTR lpszText) const {
    return RecordOf(*this, g_pairTableB, lpszText).nSecond;
}

void CListPropItemB::SetFirst(int nValue) {
    SelectPair(*this, g_pairTableB, nValue, nValue == 2 ? GetSecond() : 0);
}

void CListPropItemB::SetSecond(int nValue) {
    // Hatch 0 is also the second value of the unhatched fills, so it leaves the fill type alone;
    // another hatch makes the fill hatched. From "Hollow", hatch 3 selects (2, 3), entry 5, while
    // hatch 0 stays at "Hollow".
    SelectPair(*this, g_pairTableB, nValue == 0 ? GetFirst() : 2, nValue);
}

// --- The two-entry choices ---

CChoice2308PropItem::CChoice2308PropItem(LPCSTR lpszName, BYTE nValue, int nId)
    : CChoicePropItem(lpszName, nValue, nId) {
    AddStringChoice(*this, 2370, 0);
    AddStringChoice(*this, 2371, 1);
}

LPCSTR CChoice2308PropItem::GetTypeName() const {
    return "Choice of two";
}

CChoice2318PropItem::CChoice2318PropItem(LPCSTR lpszName, BYTE nValue, int nId)
    : CChoicePropItem(lpszName, nValue, nId) {
    // The ids run against the values here: the higher id belongs to value 0.
    AddStringChoice(*this, 2346, 0);
    AddStringChoice(*this, 2345, 1);
}

LPCSTR CChoice2318PropItem::GetTypeName() const {
    return "Second choice of two";
}
