/*
 * Prints numbers through printf-style formats and reads them back, checking each format before it
 * is used. CNumberFormat takes a format apart: printing needs only its verdict, while reading uses
 * the parts to skip the literal prefix, limit the field and choose the number base. The items keep
 * a value and a format and pass both to these helpers, each class adding its default format and
 * its own test of typed text. The colour item keeps its value in the same integer but goes through
 * the RGB functions at the end, not through its format.
 */
#include "params/items/number_prop_item.h"

#include "platform/afx/archive/archive.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Dynamic only, not serial: the class is abstract (GetDefaultFormat is pure), so an archive could
// not create one.
IMPLEMENT_DYNAMIC(CIntegerPropItem, CPropItem)
IMPLEMENT_SERIAL(CNumberPropItem, CIntegerPropItem, 1)
IMPLEMENT_SERIAL(CRealPropItem, CPropItem, 1)
IMPLEMENT_SERIAL(CHexPropItem, CIntegerPropItem, 1)
IMPLEMENT_SERIAL(CRgbTextPropItem, CHexPropItem, 1)

namespace {

// The default formats must themselves pass Parse, because ParsedFormat falls back on them without
// testing the result.
const char s_szNumberFormat[] = "%d";
const char s_szRealFormat[] = "%g";
const char s_szHexFormat[] = "%i";
const char s_szRgbFormat[] = "RGB(%u,%u,%u)";
const char s_szRgbPrefix[] = "RGB(";
const char s_chRgbClose = ')';

// A number format, taken apart: the text before its one conversion, the field width and the
// conversion letter. Anything else (a second conversion, a length modifier, a '*', a letter of
// another kind) makes the format unusable.
struct CNumberFormat {
    std::string prefix;
    size_t nWidth = 0;
    char chConversion = 0;

    // Starts from an empty result, but a refused format may leave it partly filled, so the parts
    // count only after true. "Nr %5d mm" gives the prefix "Nr ", width 5 and letter d; the text
    // after the conversion is printed but plays no part in reading.
    static bool Parse(LPCSTR lpszFormat, bool bReal, CNumberFormat& rFormat) {
        rFormat = CNumberFormat{};
        if (lpszFormat == nullptr || std::strlen(lpszFormat) > 32)
            return false;
        bool bFound = false;
        for (const char* p = lpszFormat; *p != '\0'; ++p) {
            if (*p != '%') {
                if (!bFound)
                    rFormat.prefix += *p;
                continue;
            }
            if (p[1] == '%') {
                if (!bFound)
                    rFormat.prefix += '%';
                ++p;
                continue;
            }
            // Only one argument is passed when printing, so a second conversion would read one
            // that does not exist.
            if (bFound)
                return false;
            bFound = true;
            ++p;
            while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
                ++p;
            while (std::isdigit(static_cast<unsigned char>(*p)))
                rFormat.nWidth = rFormat.nWidth * 10 + static_cast<size_t>(*p++ - '0');
            // The precision matters only to printing, so it is stepped over and not kept.
            if (*p == '.') {
                ++p;
                while (std::isdigit(static_cast<unsigned char>(*p)))
                    ++p;
            }
            // For a double, printf treats "%lf" like "%f". An integer format gets no such
            // allowance: "%ld" expects a long, and the argument is 32 bits wide.
            if (bReal && *p == 'l')
                ++p;
            // The end of the text is tested first because strchr also finds the terminator and
            // would accept a format that breaks off after its '%'.
            if (*p == '\0' || std::strchr(bReal ? "fFeEgG" : "diuxXo", *p) == nullptr)
                return false;
            rFormat.chConversion = *p;
        }
        return bFound && rFormat.nWidth <= 32;
    }

    // Walks the text over the literal prefix the way a scan does (a blank of the format takes
    // any run of blanks); the text of the number itself, empty when the prefix does not match.
    std::string Field(LPCSTR lpszText) const {
        const char* p = lpszText != nullptr ? lpszText : "";
        // At the end of the text the terminator differs from every prefix character, so the walk
        // stops there and does not run past it.
        for (char ch : prefix) {
            if (std::isspace(static_cast<unsigned char>(ch))) {
                while (std::isspace(static_cast<unsigned char>(*p)))
                    ++p;
            } else if (*p++ != ch) {
                return std::string();
            }
        }
        // Blanks are skipped before the width is applied, so the width counts from the number's
        // first character: width 3 takes "123" from "  12345".
        while (std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        return nWidth > 0 ? std::string(p, strnlen(p, nWidth)) : std::string(p);
    }

    // A 32-bit integer as the conversion reads it into rValue, which stays as it was when there is
    // no number or it does not fit (signed conversions the int range, unsigned ones 32 bits with
    // the wrap of the C scan).
    void ScanInt(LPCSTR lpszText, int32_t& rValue) const {
        const std::string field = Field(lpszText);
        // Base 0 lets the text choose: under "%i", "0x10" is 16 and "010" is 8, while "%d" reads
        // "010" as 10.
        const int nBase = chConversion == 'i'                            ? 0
                          : chConversion == 'o'                          ? 8
                          : (chConversion == 'x' || chConversion == 'X') ? 16
                                                                         : 10;
        char* pEnd = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // make a good number look bad.
        errno = 0;
        const long long nValue = std::strtoll(field.c_str(), &pEnd, nBase);
        if (pEnd == field.c_str() || errno == ERANGE)
            return;
        const bool bSigned = chConversion == 'd' || chConversion == 'i';
        // The unsigned conversions accept negative numbers down to -4294967295 and wrap them.
        // "FFFFFFFF" under "%x" and "-1" under "%u" both end up as the bits of -1 in the signed
        // value.
        const long long nLow = bSigned ? INT32_MIN : -static_cast<long long>(UINT32_MAX);
        const long long nHigh = bSigned ? INT32_MAX : static_cast<long long>(UINT32_MAX);
        if (nValue >= nLow && nValue <= nHigh)
            rValue = static_cast<int32_t>(static_cast<uint32_t>(nValue));
    }

    // A real number read into rValue, which stays as it was when there is none.
    void ScanReal(LPCSTR lpszText, double& rValue) const {
        // The conversion letter makes no difference here: strtod reads fixed and exponent notation
        // alike.
        const std::string field = Field(lpszText);
        char* pEnd = nullptr;
        const double value = std::strtod(field.c_str(), &pEnd);
        if (pEnd != field.c_str())
            rValue = value;
    }
};

// The format itself when it is one usable conversion, else the default.
CString ValidFormat(LPCSTR lpszFormat, bool bReal, LPCSTR lpszDefault) {
    CNumberFormat format;
    return CNumberFormat::Parse(lpszFormat, bReal, format) ? CString(lpszFormat) : CString(lpszDefault);
}

CNumberFormat ParsedFormat(const CString& format, bool bReal, LPCSTR lpszDefault) {
    CNumberFormat parsed;
    if (!CNumberFormat::Parse(format, bReal, parsed))
        CNumberFormat::Parse(lpszDefault, bReal, parsed);
    return parsed;
}

template <class T>
void PrintNumber(CString& rText, const CString& format, bool bReal, LPCSTR lpszDefault, T value) {
    // The format is checked again at each printing because an item may hold an empty one, as after
    // default construction. T must fit bReal, a double for true and a 32-bit integer for false.
    // Output stops at 63 characters and the terminator.
    char buffer[64];
    const CString usable = ValidFormat(format, bReal, lpszDefault);
    std::snprintf(buffer, sizeof buffer, usable, value);
    rText = buffer;
}

bool IsBlank(char ch) {
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

// The text without its leading and trailing blanks: [rBegin, rEnd).
void Trim(LPCSTR lpszText, const char*& rBegin, const char*& rEnd) {
    // The range points into the caller's text and lives no longer than it does. A null or blank
    // text gives an empty range.
    rBegin = lpszText != nullptr ? lpszText : "";
    rEnd = rBegin + std::strlen(rBegin);
    while (rBegin < rEnd && IsBlank(*rBegin))
        ++rBegin;
    while (rEnd > rBegin && IsBlank(rEnd[-1]))
        --rEnd;
}

bool IsHexDigit(char ch) {
    return std::isxdigit(static_cast<unsigned char>(ch)) != 0;
}

// The characters that can be typed into an integer field: digits, hexadecimal letters, the
// prefix letters o and x, and backspace.
int CheckIntegerChar(int ch) {
    // The range test comes before the narrowing: 0x141 cut to a char would be 0x41, the letter A,
    // and pass.
    if (ch == 8 || (ch >= 0 && ch < 256 && IsHexDigit(static_cast<char>(ch))))
        return 0;
    return (ch == 'o' || ch == 'O' || ch == 'x' || ch == 'X') ? 0 : 1;
}

template <class TItem>
void SerializeNumber(CArchive& ar, TItem& item, auto& rValue, CString& rFormat, bool bReal,
                     LPCSTR lpszDefault) {
    // The qualified name is needed: the callers are overrides of Serialize, and a virtual call
    // would come back to them without end.
    item.CPropItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << rValue << rFormat;
        return;
    }
    // The type of rValue fixes how many bytes are read, and the order must match the storing
    // branch above.
    ar >> rValue >> rFormat;
    rFormat = ValidFormat(rFormat, bReal, lpszDefault);
}

} // namespace

// --- CIntegerPropItem ---

CIntegerPropItem::CIntegerPropItem(LPCSTR lpszName, int32_t nValue, LPCSTR lpszFormat, int nId)
    : CPropItem(lpszName, nId), m_nValue(nValue), m_strFormat(lpszFormat) {}

void CIntegerPropItem::Serialize(CArchive& ar) {
    SerializeNumber(ar, *this, m_nValue, m_strFormat, false, GetDefaultFormat());
}

void CIntegerPropItem::CopyDefinition(const CPropItem& source) {
    if (const auto* pSource = DYNAMIC_DOWNCAST(CIntegerPropItem, &source))
        m_strFormat = ValidFormat(pSource->m_strFormat, false, GetDefaultFormat());
}

void CIntegerPropItem::Assign(const CRegistryItem& other) {
    CPropItem::Assign(other);
    // Items of the integer family hand over the number itself, untouched by either format. Others,
    // a CLinkedPropItem among them, go through their text, and one that does not scan leaves the
    // old value.
    if (const auto* pSource = DYNAMIC_DOWNCAST(CIntegerPropItem, &other))
        m_nValue = pSource->m_nValue;
    else if (const auto* pItem = DYNAMIC_DOWNCAST(CPropItem, &other))
        SetValueText(pItem->GetValueText());
}

int CIntegerPropItem::CheckChar(int ch) const {
    return CheckIntegerChar(ch);
}

const CString& CIntegerPropItem::GetValueText() const {
    // The returned reference is to one buffer per item, which the next call overwrites; copy the
    // text to keep it.
    PrintNumber(m_strText, m_strFormat, false, GetDefaultFormat(), m_nValue);
    return m_strText;
}

void CIntegerPropItem::SetValueText(LPCSTR lpszText) {
    ParsedFormat(m_strFormat, false, GetDefaultFormat()).ScanInt(lpszText, m_nValue);
}

// --- CNumberPropItem ---

CNumberPropItem::CNumberPropItem(LPCSTR lpszName, int32_t nValue, LPCSTR lpszFormat, int nId)
    : CIntegerPropItem(lpszName, nValue, ValidFormat(lpszFormat, false, s_szNumberFormat), nId) {}

// The constructor passes the default by name instead of calling this, since a virtual call from
// the base constructor would not reach the derived class.
LPCSTR CNumberPropItem::GetDefaultFormat() const {
    return s_szNumberFormat;
}

// Returns 0 for a text it accepts and 1 for one it refuses. "0x1F" passes, "0o78" fails at the 8,
// and an empty text passes because no character is refused.
int CNumberPropItem::CheckText(LPCSTR lpszText) const {
    const char* p = nullptr;
    const char* pEnd = nullptr;
    Trim(lpszText, p, pEnd);
    bool (*pIsDigit)(char) = [](char ch) { return ch >= '0' && ch <= '9'; };
    if (pEnd - p >= 2 && p[0] == '0') {
        switch (p[1]) {
        case 'B':
        case 'b':
        case 'D':
        case 'd':
            p += 2;
            break;
        case 'O':
        case 'o':
            pIsDigit = [](char ch) { return ch >= '0' && ch <= '7'; };
            p += 2;
            break;
        case 'X':
        case 'x':
            pIsDigit = IsHexDigit;
            p += 2;
            break;
        default:
            break;
        }
    }
    for (; p < pEnd; ++p)
        if (!pIsDigit(*p))
            return 1;
    return 0;
}

LPCSTR CNumberPropItem::GetTypeName() const {
    return "Number";
}

// --- CRealPropItem ---

CRealPropItem::CRealPropItem(LPCSTR lpszName, double value, LPCSTR lpszFormat, int nId)
    : CPropItem(lpszName, nId), m_value(value), m_strFormat(ValidFormat(lpszFormat, true, s_szRealFormat)) {}

void CRealPropItem::Serialize(CArchive& ar) {
    SerializeNumber(ar, *this, m_value, m_strFormat, true, s_szRealFormat);
}

void CRealPropItem::CopyDefinition(const CPropItem& source) {
    if (const auto* pSource = DYNAMIC_DOWNCAST(CRealPropItem, &source))
        m_strFormat = pSource->m_strFormat;
}

void CRealPropItem::Assign(const CRegistryItem& other) {
    // Copying the double keeps its full precision; by way of a "%g" text, 3.14159265 would arrive
    // as 3.14159.
    CPropItem::Assign(other);
    if (const auto* pSource = DYNAMIC_DOWNCAST(CRealPropItem, &other))
        m_value = pSource->m_value;
    else if (const auto* pItem = DYNAMIC_DOWNCAST(CPropItem, &other))
        SetValueText(pItem->GetValueText());
}

int CRealPropItem::CheckChar(int ch) const {
    if (ch == 8 || (ch >= '0' && ch <= '9'))
        return 0;
    return (ch == '+' || ch == '-' || ch == '.' || ch == 'e' || ch == 'E') ? 0 : 1;
}

int CRealPropItem::CheckText(LPCSTR lpszText) const {
    const char* pBegin = nullptr;
    const char* pEnd = nullptr;
    Trim(lpszText, pBegin, pEnd);
    const char* pText = lpszText != nullptr ? lpszText : "";
    const char* pExponent = nullptr;
    const char* pPoint = nullptr;
    for (const char* p = pBegin; p < pEnd; ++p) {
        const char ch = *p;
        if (ch >= '0' && ch <= '9')
            continue;
        if (ch == '+' || ch == '-') {
            // Besides the leading sign, one directly after the exponent letter passes: "1e-5" is
            // accepted, "1-5" is not.
            if (p == pText || (pExponent != nullptr && p == pExponent + 1))
                continue;
            return 1;
        }
        if (ch == '.') {
            // The exponent is a whole number, so "1.5e3" passes but "1e3.5" and "1.2.3" do not.
            if (pPoint != nullptr || pExponent != nullptr)
                return 1;
            pPoint = p;
            continue;
        }
        if (ch == 'e' || ch == 'E') {
            if (pExponent != nullptr)
                return 1;
            pExponent = p;
            continue;
        }
        return 1;
    }
    // Unfinished input such as "1e" passes too; SetValueText then reads as much of it as forms a
    // number.
    return 0;
}

const CString& CRealPropItem::GetValueText() const {
    PrintNumber(m_strText, m_strFormat, true, s_szRealFormat, m_value);
    return m_strText;
}

void CRealPropItem::SetValueText(LPCSTR lpszText) {
    ParsedFormat(m_strFormat, true, s_szRealFormat).ScanReal(lpszText, m_value);
}

LPCSTR CRealPropItem::GetTypeName() const {
    return "Real number";
}

// --- CHexPropItem ---

CHexPropItem::CHexPropItem(LPCSTR lpszName, int32_t nValue, LPCSTR lpszFormat, int nId)
    : CIntegerPropItem(lpszName, nValue, ValidFormat(lpszFormat, false, s_szHexFormat), nId) {}

LPCSTR CHexPropItem::GetDefaultFormat() const {
    return s_szHexFormat;
}

int CHexPropItem::CheckText(LPCSTR lpszText) const {
    const char* p = nullptr;
    const char* pEnd = nullptr;
    Trim(lpszText, p, pEnd);
    // CheckChar is virtual and tests single characters, not their arrangement. The cast keeps
    // characters above 127 from arriving as negative codes.
    for (; p < pEnd; ++p)
        if (const int nResult = CheckChar(static_cast<unsigned char>(*p)); nResult != 0)
            return nResult;
    return 0;
}

LPCSTR CHexPropItem::GetTypeName() const {
    return "Hexadecimal number";
}

// --- CRgbTextPropItem ---

CRgbTextPropItem::CRgbTextPropItem(LPCSTR lpszName, COLORREF color, int nId)
    : CHexPropItem(lpszName, static_cast<int32_t>(color), nullptr, nId) {}

int CRgbTextPropItem::CheckChar(int) const {
    return 0;
}

int CRgbTextPropItem::CheckText(LPCSTR) const {
    return 0;
}

const CString& CRgbTextPropItem::GetValueText() const {
    FormatRgbText(GetColor(), m_strText);
    return m_strText;
}

// Unlike the other number items this one does not keep its old value: the result of the parse is
// ignored, and the colour is 0 when it fails.
void CRgbTextPropItem::SetValueText(LPCSTR lpszText) {
    COLORREF color = 0;
    ParseRgbText(lpszText, color);
    SetColor(color);
}

LPCSTR CRgbTextPropItem::GetTypeName() const {
    return "Colour";
}

// --- The RGB text ---

BOOL FormatRgbText(COLORREF color, CString& rText) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, s_szRgbFormat, GetRValue(color), GetGValue(color), GetBValue(color));
    rText = buffer;
    return TRUE;
}

namespace {

// One component: the low byte of the 16-bit number at the start of the text (0 when there is
// none).
BYTE RgbComponent(const std::string& text) {
    // Numbers beyond a byte wrap: "300" gives 44, and "-1" gives 255.
    const long nValue = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<BYTE>(static_cast<uint16_t>(nValue));
}

} // namespace

BOOL ParseRgbText(LPCSTR lpszText, COLORREF& rColor) {
    rColor = 0;
    const std::string text = lpszText != nullptr ? lpszText : "";
    const size_t nPrefix = sizeof s_szRgbPrefix - 1;
    // More than five characters means at least one between the prefix and the closing bracket. The
    // prefix must match in case, and blanks around the text are not trimmed.
    if (text.size() <= 5 || text.compare(0, nPrefix, s_szRgbPrefix) != 0 || text.back() != s_chRgbClose)
        return FALSE;
    // "RGB(255,128,0)" has 14 characters, so 9 are taken from position 4: "255,128,0".
    const std::string inner = text.substr(nPrefix, text.size() - nPrefix - 1);
    const size_t nFirst = inner.find(',');
    if (nFirst == std::string::npos)
        return FALSE;
    const size_t nSecond = inner.find(',', nFirst + 1);
    if (nSecond == std::string::npos)
        return FALSE;
    const BYTE red = RgbComponent(inner.substr(0, nFirst));
    const BYTE green = RgbComponent(inner.substr(nFirst + 1, nSecond - nFirst - 1));
    // A third comma stays in this last part, where the number ends before it: "1,2,3,4" gives blue
    // 3.
    const BYTE blue = RgbComponent(inner.substr(nSecond + 1));
    rColor = RGB(red, green, blue);
    return TRUE;
}
