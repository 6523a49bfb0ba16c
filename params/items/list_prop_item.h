// Choice lists over fixed tables whose entries stand for pairs of property values, and the two
// two-entry choices of the sheet settings. An entry's value byte is its index in the table.
//
// List A pairs the pen's width class (first: 0 thin, 1 medium, 2 thick) with its pen style
// (second: solid, dashed, dotted, dash-dot, dash-dot-dot); only the thin pen is broken. List B
// pairs the fill type (first: 0 solid, 1 hollow, 2 hatched) with the hatch style (second, the
// hatch of a hatched fill). Setting one value of a pair looks for the record that holds it with
// the partner the pair rules give, and selects entry 0 when there is none.
#pragma once

#include "params/items/enum_prop_item.h"

#include <cstdint>

struct CPairRecord {
    int32_t nFirst;
    int32_t nSecond;
    char szText[40];
};

struct CPairTable {
    int32_t nCount;
    const CPairRecord* pRecords;
};

extern const CPairTable g_pairTableA;
extern const CPairTable g_pairTableB;

class CListPropItemA : public CValueChoicePropItem {
    DECLARE_SERIAL(CListPropItemA)
public:
    CListPropItemA() = default;
    CListPropItemA(LPCSTR lpszName, BYTE nValue, int nId);

    LPCSTR GetTypeName() const override;
    int GetValueForText(LPCSTR lpszText) const override { return GetFirst(lpszText); }

    // The pair of the entry of that name (the selected entry for no text; entry 0 when none).
    int GetFirst(LPCSTR lpszText = nullptr) const;
    int GetSecond(LPCSTR lpszText = nullptr) const;
    void SetFirst(int nValue);
    void SetSecond(int nValue);

    // The pair by what it means to a pen.
    int GetPenWidth(LPCSTR lpszText = nullptr) const { return GetFirst(lpszText); }
    int GetPenStyle(LPCSTR lpszText = nullptr) const { return GetSecond(lpszText); }
    void SetPenWidth(int nWidth) { SetFirst(nWidth); }
    void SetPenStyle(int nStyle) { SetSecond(nStyle); }
};

class CListPropItemB : public CChoicePropItem {
    DECLARE_SERIAL(CListPropItemB)
public:
    CListPropItemB() = default;
    CListPropItemB(LPCSTR lpszName, BYTE nValue, int nId);

    LPCSTR GetTypeName() const override;

    int GetFirst(LPCSTR lpszText = nullptr) const;
    int GetSecond(LPCSTR lpszText = nullptr) const;
    void SetFirst(int nValue);
    void SetSecond(int nValue);

    // The pair by what it means to a fill; fill type 2 is hatched.
    static constexpr int kHatchedFill = 2;
    int GetFillType(LPCSTR lpszText = nullptr) const { return GetFirst(lpszText); }
    int GetHatchStyle(LPCSTR lpszText = nullptr) const { return GetSecond(lpszText); }
    void SetFillType(int nType) { SetFirst(nType); }
    void SetHatchStyle(int nHatch) { SetSecond(nHatch); }
};

// Setting 2308 of the sheet templates: strings 2370 (0) and 2371 (1).
class CChoice2308PropItem : public CChoicePropItem {
    DECLARE_SERIAL(CChoice2308PropItem)
public:
    CChoice2308PropItem() = default;
    CChoice2308PropItem(LPCSTR lpszName, BYTE nValue, int nId);
    LPCSTR GetTypeName() const override;
};

// Setting 2318 of the sheet templates: strings 2346 (0) and 2345 (1).
class CChoice2318PropItem : public CChoicePropItem {
    DECLARE_SERIAL(CChoice2318PropItem)
public:
    CChoice2318PropItem() = default;
    CChoice2318PropItem(LPCSTR lpszName, BYTE nValue, int nId);
    LPCSTR GetTypeName() const override;
};
