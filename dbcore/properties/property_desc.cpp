#include "dbcore/properties/property_desc.h"

#include "platform/win/kernel/text.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

const char s_szBadTypeText[] = "?";
const char s_szRowTimeFormat[] = "%Y-%m-%d %H:%M";

// Both integer print forms are plain decimal, so that the scan reads back what was printed.
CString PrintInteger(int32_t n) {
    CString text;
    text.Format("%d", n);
    return text;
}

// A decimal 32-bit number, white space around it allowed; anything else does not parse.
bool ScanInteger(const CString& text, int32_t& rValue) {
    const char* p = text.GetString();
    char* pEnd = nullptr;
    errno = 0;
    const long long n = std::strtoll(p, &pEnd, 10);
    if (pEnd == p || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
        return false;
    while (*pEnd == ' ' || *pEnd == '\t')
        ++pEnd;
    if (*pEnd != 0)
        return false;
    rValue = static_cast<int32_t>(n);
    return true;
}

// The default font with the text as face name, cut to what the field holds at a character
// boundary.
LOGFONT FontOfFaceName(const CString& text) {
    LOGFONT lf = DefaultLogFont();
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    size_t n = 0;
    const char* p = text.GetString();
    const size_t nTotal = static_cast<size_t>(text.GetLength());
    while (n < nTotal) {
        const size_t nChar = WdCharSizeUtf8(p + n, nTotal - n);
        if (n + nChar > LF_FACESIZE - 1)
            break;
        n += nChar;
    }
    std::memcpy(lf.lfFaceName, p, n);
    return lf;
}

bool IsWordType(int nType) {
    return nType == WD_TYPE_INT_A || nType == WD_TYPE_INT_B || nType == WD_TYPE_BOOL || nType == WD_TYPE_TIME;
}

// The result of reading a text for a row: the parsed value in the row's own form.
struct CParsed {
    int32_t nWord = 0;
    LOGFONT font{};
};

// What SetFromText does before it calls a setter: the parse and its refusals.
void ParseText(const CPropertyDesc& row, const CString& text, CParsed& parsed, CStatus& result) {
    result.Clear();
    switch (row.nType) {
    case WD_TYPE_TEXT:
        if (row.IsReadOnly())
            result = WD_E_READ_ONLY_PROPERTY;
        return;
    case WD_TYPE_INT_A:
    case WD_TYPE_INT_B:
        if (!ScanInteger(text, parsed.nWord))
            result = WD_E_INVALID_ARG;
        return;
    case WD_TYPE_BOOL:
        if (text.IsEmpty()) {
            result = WD_E_INVALID_ARG;
            return;
        }
        switch (text[0]) {
        case '0':
        case 'F':
        case 'f':
            parsed.nWord = 0;
            return;
        case '1':
        case 'T':
        case 't':
            parsed.nWord = 1;
            return;
        default:
            result = WD_E_INVALID_ARG;
            return;
        }
    case WD_TYPE_FONT:
        parsed.font = FontOfFaceName(text);
        return;
    case WD_TYPE_TIME:
        result = WD_E_NOT_AVAILABLE;
        return;
    default:
        if (IsEnumType(row.nType)) {
            CStatus status;
            parsed.nWord = row.ValueOfName(text, status);
            if (status < 0)
                result = WD_E_INVALID_ARG;
            return;
        }
        result = WD_E_INVALID_ARG;
        return;
    }
}

} // namespace

CString CPropertyDesc::GetAsText(CModelObject* pObject, CStatus& status) const {
    status.Clear();
    switch (nType) {
    case WD_TYPE_TEXT:
        return getter.pfnText(pObject, status);
    case WD_TYPE_INT_A:
    case WD_TYPE_INT_B:
    case WD_TYPE_BOOL:
        return PrintInteger(getter.pfnInt(pObject, status));
    case WD_TYPE_FONT: {
        const LOGFONT* pFont = getter.pfnFont(pObject, status);
        return CString(pFont != nullptr ? pFont->lfFaceName : DefaultLogFont().lfFaceName);
    }
    case WD_TYPE_TIME:
        return getter.pfnTime(pObject, status).Format(s_szRowTimeFormat);
    default:
        if (IsEnumType(nType)) {
            const int16_t nValue = getter.pfnEnum(pObject, status);
            if (status < 0)
                return CString();
            return CTypedValue::MakeEnum(nType, nValue).ToText(status);
        }
        status = WD_E_GENERAL;
        return CString(s_szBadTypeText);
    }
}

void CPropertyDesc::AppendAsText(CModelObject* pObject, std::string& text, CStatus& status) const {
    switch (nType) {
    case WD_TYPE_TEXT:
        if (pfnAppendText == nullptr)
            break;
        status.Clear();
        pfnAppendText(pObject, text, status);
        return;
    case WD_TYPE_INT_A:
    case WD_TYPE_INT_B:
    case WD_TYPE_BOOL: {
        // PrintInteger's decimal form.
        status.Clear();
        char digits[16];
        text.append(std::string_view(
            digits, std::to_chars(digits, digits + sizeof digits, getter.pfnInt(pObject, status)).ptr));
        return;
    }
    default:
        break;
    }
    text.append(GetAsText(pObject, status).View());
}

CTypedValue CPropertyDesc::GetAsValue(CModelObject* pObject, CStatus& status) const {
    status.Clear();
    switch (nType) {
    case WD_TYPE_TEXT:
        return CTypedValue::MakeText(getter.pfnText(pObject, status));
    case WD_TYPE_INT_A:
    case WD_TYPE_INT_B:
        return CTypedValue::MakeWord(nType, getter.pfnInt(pObject, status));
    case WD_TYPE_BOOL:
        return CTypedValue::MakeWord(WD_TYPE_INT_B, getter.pfnInt(pObject, status));
    case WD_TYPE_FONT:
        return CTypedValue::MakeFont(getter.pfnFont(pObject, status));
    case WD_TYPE_TIME:
        return CTypedValue::MakeWord(WD_TYPE_TIME, getter.pfnTime(pObject, status).GetTime32());
    default:
        if (IsEnumType(nType))
            return CTypedValue::MakeEnum(nType, getter.pfnEnum(pObject, status));
        status = WD_E_GENERAL;
        return CTypedValue();
    }
}

void CPropertyDesc::CheckText(CStatus& result, const CString& text) const {
    CParsed parsed;
    ParseText(*this, text, parsed, result);
    if (result >= 0 && IsReadOnly())
        result = WD_E_READ_ONLY_PROPERTY;
}

void CPropertyDesc::SetFromText(CStatus& result, CModelObject* pObject, const CString& text) const {
    CParsed parsed;
    ParseText(*this, text, parsed, result);
    if (result < 0)
        return;
    switch (nType) {
    case WD_TYPE_TEXT:
        setter.pfnText(result, pObject, text);
        return;
    case WD_TYPE_INT_A:
        SetIntA(result, pObject, parsed.nWord);
        return;
    case WD_TYPE_INT_B:
        SetIntB(result, pObject, parsed.nWord);
        return;
    case WD_TYPE_BOOL:
        SetBool(result, pObject, parsed.nWord);
        return;
    case WD_TYPE_FONT:
        SetLogFont(result, pObject, &parsed.font);
        return;
    default:
        SetEnum(result, nType, pObject, static_cast<int16_t>(parsed.nWord));
        return;
    }
}

// The setter is called in the calling form of the row's type; a value is converted to that form
// where it has one (any value has a text; numbers and enumerations pass as numbers), so that a
// setter never receives a value of a form it was not written for.
void CPropertyDesc::CheckValue(CStatus& result, const CTypedValue& value) const {
    result.Clear();
    const int nValueType = value.GetType();
    if (nValueType < 0 || nValueType > WD_TYPE_ENUM13) {
        result = WD_E_INVALID_ARG;
        return;
    }
    if (IsReadOnly()) {
        result = WD_E_READ_ONLY_PROPERTY;
        return;
    }
    const bool bNumber = IsWordType(nValueType) || IsEnumType(nValueType);
    bool bTakes = false;
    if (nType == WD_TYPE_TEXT)
        bTakes = true;
    else if (nType == WD_TYPE_FONT)
        bTakes = nValueType == WD_TYPE_FONT;
    else if (IsWordType(nType) || IsEnumType(nType))
        bTakes = bNumber;
    if (!bTakes)
        result = WD_E_INVALID_ARG;
}

void CPropertyDesc::SetFromValue(CStatus& result, CModelObject* pObject, const CTypedValue& value) const {
    CheckValue(result, value);
    if (result < 0)
        return;
    CStatus status;
    const int nValueType = value.GetType();
    const int32_t nNumber = IsEnumType(nValueType) ? value.GetEnumValue() : value.GetWord();
    switch (nType) {
    case WD_TYPE_TEXT:
        setter.pfnText(result, pObject, value.ToText(status));
        return;
    case WD_TYPE_INT_A:
    case WD_TYPE_INT_B:
    case WD_TYPE_BOOL:
        setter.pfnInt(result, pObject, nNumber);
        return;
    case WD_TYPE_FONT:
        setter.pfnFont(result, pObject, value.AsFont(status));
        return;
    case WD_TYPE_TIME:
        setter.pfnTime(result, pObject, CTime(static_cast<int64_t>(nNumber)));
        return;
    default:
        setter.pfnEnum(result, pObject, static_cast<int16_t>(nNumber));
        return;
    }
}

int CPropertyDesc::ValueOfName(LPCSTR lpszText, CStatus& status) const {
    status.Clear();
    CEnumNameIter iter(nType);
    CString name;
    CStatus iterStatus;
    for (int nValue = iter.Next(name, iterStatus); iterStatus >= 0; nValue = iter.Next(name, iterStatus))
        if (WdCompareNoCase(name.GetString(), lpszText) == 0)
            return nValue;
    status = WD_E_GENERAL;
    return -1;
}

namespace {

// Fixed answers of a typed read of the wrong type (by type code).
int16_t DefaultEnumValue(int nType) {
    switch (nType) {
    case WD_TYPE_ENUM4:
        return 49;
    case WD_TYPE_ENUM7:
        return 8;
    case WD_TYPE_ENUM8:
        return 5;
    case WD_TYPE_ENUM9:
    case WD_TYPE_ENUM10:
        return 3;
    case WD_TYPE_ENUM11:
        return 6;
    case WD_TYPE_ENUM12:
        return 4;
    case WD_TYPE_ENUM13:
        return 3;
    default:
        return 0;
    }
}

} // namespace

#define WD_TYPED_GET(expected, member, fallback)                                                             \
    status.Clear();                                                                                          \
    if (nType != (expected) || getter.member == nullptr) {                                                   \
        status = WD_E_GENERAL;                                                                               \
        return fallback;                                                                                     \
    }                                                                                                        \
    return getter.member(pObject, status)

#define WD_TYPED_SET(expected, member)                                                                       \
    result.Clear();                                                                                          \
    if (nType != (expected)) {                                                                               \
        result = WD_E_INVALID_ARG;                                                                           \
        return;                                                                                              \
    }                                                                                                        \
    if (setter.member == nullptr) {                                                                          \
        result = WD_E_READ_ONLY_PROPERTY;                                                                    \
        return;                                                                                              \
    }                                                                                                        \
    setter.member(result, pObject, value)

int32_t CPropertyDesc::GetIntA(CModelObject* pObject, CStatus& status) const {
    WD_TYPED_GET(WD_TYPE_INT_A, pfnInt, 0);
}
int32_t CPropertyDesc::GetIntB(CModelObject* pObject, CStatus& status) const {
    WD_TYPED_GET(WD_TYPE_INT_B, pfnInt, 0);
}
int32_t CPropertyDesc::GetBool(CModelObject* pObject, CStatus& status) const {
    WD_TYPED_GET(WD_TYPE_BOOL, pfnInt, 0);
}
const LOGFONT* CPropertyDesc::GetLogFont(CModelObject* pObject, CStatus& status) const {
    static const LOGFONT s_zeroFont{};
    WD_TYPED_GET(WD_TYPE_FONT, pfnFont, &s_zeroFont);
}
CTime CPropertyDesc::GetTime(CModelObject* pObject, CStatus& status) const {
    WD_TYPED_GET(WD_TYPE_TIME, pfnTime, CTime(0));
}
int16_t CPropertyDesc::GetEnum(int nWanted, CModelObject* pObject, CStatus& status) const {
    WD_TYPED_GET(nWanted, pfnEnum, DefaultEnumValue(nWanted));
}

void CPropertyDesc::SetIntA(CStatus& result, CModelObject* pObject, int32_t value) const {
    WD_TYPED_SET(WD_TYPE_INT_A, pfnInt);
}
void CPropertyDesc::SetIntB(CStatus& result, CModelObject* pObject, int32_t value) const {
    WD_TYPED_SET(WD_TYPE_INT_B, pfnInt);
}
void CPropertyDesc::SetBool(CStatus& result, CModelObject* pObject, int32_t value) const {
    WD_TYPED_SET(WD_TYPE_BOOL, pfnInt);
}
void CPropertyDesc::SetLogFont(CStatus& result, CModelObject* pObject, const LOGFONT* value) const {
    WD_TYPED_SET(WD_TYPE_FONT, pfnFont);
}
void CPropertyDesc::SetTime(CStatus& result, CModelObject* pObject, CTime value) const {
    WD_TYPED_SET(WD_TYPE_TIME, pfnTime);
}
void CPropertyDesc::SetEnum(CStatus& result, int nWanted, CModelObject* pObject, int16_t value) const {
    WD_TYPED_SET(nWanted, pfnEnum);
}
