// Choice lists over fixed tables whose entries stand for pairs of property values, and the two
// two-entry choices of the sheet settings. An entry's value byte is its index in the table.
//
// List A pairs the line style (first) with the line width (second); list B the alignment (first)
// with the end mark (second). Setting one value of a pair looks for the record that holds it with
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
