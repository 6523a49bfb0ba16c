/*
 * Turns internal integer coordinates into text and turns text or numbers back, in one of three
 * units, with the divisor and scale passed in by the caller. Formatting divides by the scale;
 * reading and converting multiply by it and cut the result to an int. The constructor offers the
 * same three unit codes that the switches test.
 */
#include "documents/drawing/unit_choice_item.h"

#include "platform/afx/archive/archive.h"

#include <cmath>
#include <cstdio>
#include <limits>

IMPLEMENT_SERIAL(CUnitChoiceItem, CChoicePropItem, 1)

namespace {

constexpr LPCSTR kIntegerFormat = "%d";
constexpr LPCSTR kDividedFormat = "%.1f";
constexpr LPCSTR kUserFormat = "%.3f";

// The fraction dropped; what no int can hold is clamped (NaN gives 0).
int TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    // The limits are tested before the cast because casting a double outside the range of int is
    // undefined.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

CUnitChoiceItem::CUnitChoiceItem(LPCSTR lpszName, BYTE nValue, int nId)
    : CChoicePropItem(lpszName, nValue, nId) {
    for (BYTE nUnit = 0; nUnit < 3; ++nUnit) {
        CString text;
        // Strings 2367, 2368 and 2369 belong to units 0, 1 and 2, so their order must follow the
        // unit codes.
        text.LoadString(2367 + nUnit);
        AddChoice(text, nUnit);
    }
}

LPCSTR CUnitChoiceItem::GetTypeName() const {
    return "CUnitChoiceItem";
}

void CUnitChoiceItem::FormatIn(int nUnit, int nValue, CString& rText, int nDivisor, double scale) {
    switch (nUnit) {
    case kUnitInternal:
        rText.Format(kIntegerFormat, nValue);
        break;
    case kUnitDivided:
        // With scale 100 and divisor 10, the value 250 shows as "25.0" here and as "2.500" in the
        // user unit.
        rText.Format(kDividedFormat, nValue / scale * nDivisor);
        break;
    case kUnitUser:
        rText.Format(kUserFormat, nValue / scale);
        break;
    default:
        break;
    }
}

void CUnitChoiceItem::ParseIn(int nUnit, LPCSTR lpszText, int& rValue, int nDivisor, double scale) {
    if (nUnit == kUnitInternal) {
        int nValue = 0;
        if (std::sscanf(lpszText, kIntegerFormat, &nValue) == 1)
            rValue = nValue;
        return;
    }
    double value = 0.0;
    if ((nUnit != kUnitDivided && nUnit != kUnitUser) || std::sscanf(lpszText, "%lf", &value) != 1)
        return;
    // With scale 100 and divisor 10, "2.55" in the divided unit is 10 * 2.55 = 25.5 and gives 25;
    // "2.5" in the user unit gives 250.
    rValue = nUnit == kUnitDivided ? TruncateToInt(scale / nDivisor * value) : TruncateToInt(value * scale);
}

int CUnitChoiceItem::ConvertIn(int nUnit, double value, int nDivisor, double scale) {
    switch (nUnit) {
    case kUnitInternal:
        return TruncateToInt(value);
    case kUnitDivided:
        return TruncateToInt(value * (scale / nDivisor));
    case kUnitUser:
        return TruncateToInt(value * scale);
    default:
        return 0;
    }
}
