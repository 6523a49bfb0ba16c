// CUnitChoiceItem: the unit in which a drawing shows and reads coordinates (setting 2306): 0 the
// internal units, 1 tenths of the user unit (scale / divisor internal units each), 2 the user unit
// (scale internal units each). It converts with the divisor and scale it is given.
#pragma once

#include "params/items/text_prop_item.h"

enum : BYTE { kUnitInternal = 0, kUnitDivided = 1, kUnitUser = 2 };

class CUnitChoiceItem : public CChoicePropItem {
    DECLARE_SERIAL(CUnitChoiceItem)
public:
    CUnitChoiceItem() = default;
    CUnitChoiceItem(LPCSTR lpszName, BYTE nValue, int nId);

    LPCSTR GetTypeName() const override;

    // In the unit nUnit; another unit leaves the text as it was.
    static void FormatIn(int nUnit, int nValue, CString& rText, int nDivisor, double scale);
    // A text that does not read leaves the value as it was; out-of-range results are clamped.
    static void ParseIn(int nUnit, LPCSTR lpszText, int& rValue, int nDivisor, double scale);
    // 0 for another unit.
    static int ConvertIn(int nUnit, double value, int nDivisor, double scale);

    // The same in this item's unit.
    void Format(int nValue, CString& rText, int nDivisor, double scale) const {
        FormatIn(GetValue(), nValue, rText, nDivisor, scale);
    }
    void Parse(LPCSTR lpszText, int& rValue, int nDivisor, double scale) const {
        ParseIn(GetValue(), lpszText, rValue, nDivisor, scale);
    }
    int Convert(double value, int nDivisor, double scale) const {
        return ConvertIn(GetValue(), value, nDivisor, scale);
    }
};
