#include "dbcore/objects/typed_value.h"

#include "dbcore/record_io.h"
#include "foundation/resource_text.h"

#include <cstring>

using namespace wd_record;

const char g_szDefaultFaceName[] = "DejaVu Sans";

const LOGFONT& DefaultLogFont() {
    static const LOGFONT s_font = [] {
        LOGFONT lf{};
        lf.lfHeight = 8;
        lf.lfWeight = 400;
        lf.lfOutPrecision = 7;
        lf.lfClipPrecision = 0x10;
        lf.lfQuality = 2;
        lf.lfPitchAndFamily = 0x30;
        std::strncpy(lf.lfFaceName, g_szDefaultFaceName, LF_FACESIZE - 1);
        return lf;
    }();
    return s_font;
}

BOOL EqualLogFont(const LOGFONT& a, const LOGFONT& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           ::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

namespace {

// Entry i names the value i. The texts are in resources/strings_dbcore.cpp.
template <int N>
struct CNameTableData {
    CValueName entries[N];
    constexpr explicit CNameTableData(UINT nFirstId) : entries{} {
        for (int i = 0; i < N; ++i)
            entries[i] = {i, nFirstId + static_cast<UINT>(i)};
    }
};

constexpr CValueName s_boolNames[] = {{0, 3532}, {1, 3533}};
constexpr CNameTableData<8> s_table1(3860);
constexpr CNameTableData<5> s_table2(3868);
constexpr CNameTableData<3> s_table3(3873);
constexpr CNameTableData<3> s_table4(3876);
constexpr CNameTableData<6> s_table5(3879);
constexpr CNameTableData<4> s_table6(3885);
constexpr CNameTableData<49> s_table7(3889);
constexpr CNameTableData<3> s_table8(3938);

const CValueNameTable s_tables[9] = {
    {2, s_boolNames},      {8, s_table1.entries},  {5, s_table2.entries},
    {3, s_table3.entries}, {3, s_table4.entries},  {6, s_table5.entries},
    {4, s_table6.entries}, {49, s_table7.entries}, {3, s_table8.entries},
};

// Type code -> value-name table.
constexpr int s_tableOfType[15] = {9, 9, 9, 0, 7, 9, 9, 1, 2, 3, 4, 5, 6, 8, 9};

const char s_szBadTypeText[] = "?";
const char s_szValueTimeFormat[] = "%Y-%m-%d %H:%M:%S";
const char s_szTypeLetters[] = "TIJBDFMSAPLKOH"; // one per type code 0..13

} // namespace

int ValueTableOfType(int nType) {
    if (nType < 0 || nType > WD_TYPE_NONE)
        return WD_NO_NAME_TABLE;
    return s_tableOfType[nType];
}

const CValueNameTable* GetValueNameTable(int nTable) {
    if (nTable < 0 || nTable >= 9)
        return nullptr;
    return &s_tables[nTable];
}

BOOL IsEnumType(int nType) {
    return nType == WD_TYPE_ENUM4 || (nType >= WD_TYPE_ENUM7 && nType <= WD_TYPE_ENUM13);
}

CString EnumValueName(int nTable, int nValue, CStatus& status) {
    status.Clear();
    const CValueNameTable* pTable = GetValueNameTable(nTable);
    if (pTable == nullptr || nValue < 0 || nValue >= pTable->nCount) {
        status = WD_E_GENERAL;
        CString text;
        text.Format("%d", nValue);
        return text;
    }
    return LoadText(pTable->pEntries[nValue].nNameId);
}

CEnumNameIter::CEnumNameIter(int nType) : m_nTable(ValueTableOfType(nType)) {}

int CEnumNameIter::Next(CString& rName, CStatus& status) {
    status.Clear();
    const CValueNameTable* pTable = GetValueNameTable(m_nTable);
    if (pTable == nullptr || m_nPosition >= pTable->nCount) {
        rName.Empty();
        status = WD_E_END_OF_ITERATION;
        return -1;
    }
    const CValueName& entry = pTable->pEntries[m_nPosition++];
    rName = LoadText(entry.nNameId);
    return entry.nValue;
}

CTypedValue CTypedValue::MakeText(LPCSTR lpszText) {
    CTypedValue v;
    v.m_nType = WD_TYPE_TEXT;
    v.m_text = lpszText;
    return v;
}

CTypedValue CTypedValue::MakeWord(int nType, int32_t nWord) {
    CTypedValue v;
    v.m_nType = nType;
    v.m_nWord = nWord;
    return v;
}

CTypedValue CTypedValue::MakeEnum(int nType, int16_t nValue) {
    CTypedValue v;
    v.m_nType = nType;
    v.m_nTable = static_cast<int16_t>(ValueTableOfType(nType));
    v.m_nEnum = nValue;
    return v;
}

CTypedValue CTypedValue::MakeFont(const LOGFONT* pFont) {
    CTypedValue v;
    v.m_nType = WD_TYPE_FONT;
    if (pFont != nullptr) {
        v.m_font = *pFont;
        v.m_font.lfFaceName[LF_FACESIZE - 1] = 0;
        v.m_bHasFont = true;
    }
    return v;
}

int32_t CTypedValue::EntryValue() const {
    const CValueNameTable* pTable = GetValueNameTable(m_nTable);
    if (pTable == nullptr || m_nEnum < 0 || m_nEnum >= pTable->nCount)
        return m_nEnum;
    return pTable->pEntries[m_nEnum].nValue;
}

CString CTypedValue::ToText(CStatus& status) const {
    status.Clear();
    CString text;
    switch (m_nType) {
    case WD_TYPE_TEXT:
        return m_text;
    case WD_TYPE_INT_A:
    case WD_TYPE_INT_B:
        text.Format("%d", m_nWord);
        return text;
    case WD_TYPE_BOOL:
        return LoadText(m_nWord != 0 ? 3533 : 3532);
    case WD_TYPE_FONT: {
        const LOGFONT& lf = m_bHasFont ? m_font : DefaultLogFont();
        text.Format("%s, %d", lf.lfFaceName, static_cast<int>(lf.lfHeight));
        return text;
    }
    case WD_TYPE_TIME:
        return CTime(static_cast<int64_t>(m_nWord)).Format(s_szValueTimeFormat);
    default:
        if (IsEnumType(m_nType))
            return EnumValueName(m_nTable, m_nEnum, status);
        status = WD_E_GENERAL;
        return CString(s_szBadTypeText);
    }
}

BOOL CTypedValue::Equals(const CTypedValue& other) const {
    if (m_nType != other.m_nType)
        return FALSE;
    switch (m_nType) {
    case WD_TYPE_TEXT: {
        CStatus status;
        return m_text.Compare(other.ToText(status)) == 0;
    }
    case WD_TYPE_INT_A:
    case WD_TYPE_INT_B:
    case WD_TYPE_BOOL:
    case WD_TYPE_TIME:
        return m_nWord == other.m_nWord;
    case WD_TYPE_FONT: {
        const LOGFONT& a = m_bHasFont ? m_font : DefaultLogFont();
        const LOGFONT& b = other.m_bHasFont ? other.m_font : DefaultLogFont();
        return EqualLogFont(a, b);
    }
    default:
        if (IsEnumType(m_nType))
            return EntryValue() == other.EntryValue();
        return TRUE; // two empty values
    }
}

void CTypedValue::Assign(CStatus& result, const CTypedValue& source) {
    result.Clear();
    m_nType = source.m_nType;
    switch (source.m_nType) {
    case WD_TYPE_TEXT:
        m_text = source.m_text;
        break;
    case WD_TYPE_INT_A:
    case WD_TYPE_INT_B:
    case WD_TYPE_BOOL:
    case WD_TYPE_TIME:
        m_nWord = source.m_nWord;
        break;
    default:
        if (IsEnumType(source.m_nType)) {
            m_nTable = static_cast<int16_t>(ValueTableOfType(source.m_nType));
            m_nEnum = source.m_nEnum;
        } else {
            result = WD_E_GENERAL; // fonts, and codes above 13
        }
        break;
    }
}

void CTypedValue::Write(CStatus& result, CFile* pStream) const {
    if (m_nType < 0 || m_nType > WD_TYPE_ENUM13 || m_nType == WD_TYPE_FONT) {
        result = WD_E_GENERAL;
        return;
    }
    result = RunGuarded([&]() -> CStatus {
        if (m_nType == WD_TYPE_TEXT && m_text.GetLength() > UINT16_MAX)
            return CStatus(WD_E_INVALID_ARG);
        WriteU32(pStream, static_cast<uint32_t>(m_nType));
        if (m_nType == WD_TYPE_TEXT) {
            WriteU32(pStream, static_cast<uint32_t>(m_text.GetLength()));
            pStream->Write(m_text.GetString(), static_cast<UINT>(m_text.GetLength()) + 1);
        } else if (IsEnumType(m_nType)) {
            WriteI16(pStream, m_nEnum);
        } else {
            WriteI32(pStream, m_nWord);
        }
        return CStatus();
    });
}

// The value changes only when the whole record was read.
void CTypedValue::Read(CStatus& result, CFile* pStream) {
    CTypedValue value;
    result = RunGuarded([&]() -> CStatus {
        const uint32_t nType = ReadU32(pStream);
        if (nType > WD_TYPE_ENUM13 || nType == WD_TYPE_FONT)
            return CStatus(WD_E_GENERAL);
        value.m_nType = static_cast<int32_t>(nType);
        if (nType == WD_TYPE_TEXT) {
            const UINT nLength = ReadU32(pStream) & 0xFFFF;
            char* p = value.m_text.GetBufferSetLength(static_cast<int>(nLength) + 1);
            ReadExact(pStream, p, nLength + 1);
            value.m_text.ReleaseBuffer(static_cast<int>(nLength));
        } else if (IsEnumType(value.m_nType)) {
            value.m_nTable = static_cast<int16_t>(ValueTableOfType(value.m_nType));
            value.m_nEnum = ReadI16(pStream);
        } else {
            value.m_nWord = ReadI32(pStream);
        }
        return CStatus();
    });
    if (result >= 0)
        *this = value;
}

int32_t CTypedValue::AsInteger(CStatus& status) const {
    status.Clear();
    if (m_nType == WD_TYPE_INT_B || m_nType == WD_TYPE_BOOL)
        return m_nWord;
    if (IsEnumType(m_nType))
        return EntryValue();
    status = (m_nType < 0 || m_nType > WD_TYPE_ENUM13) ? WD_E_GENERAL : WD_E_WRONG_VALUE_TYPE;
    return 0;
}

int32_t CTypedValue::AsIntA(CStatus& status) const {
    status.Clear();
    if (m_nType == WD_TYPE_INT_A)
        return m_nWord;
    status = WD_E_WRONG_VALUE_TYPE;
    return 0;
}

int32_t CTypedValue::AsBool(CStatus& status) const {
    status.Clear();
    if (m_nType == WD_TYPE_BOOL)
        return m_nWord;
    status = WD_E_WRONG_VALUE_TYPE;
    return 0;
}

CTime CTypedValue::AsTime(CStatus& status) const {
    status.Clear();
    if (m_nType == WD_TYPE_TIME)
        return CTime(static_cast<int64_t>(m_nWord));
    status = (m_nType < 0 || m_nType > WD_TYPE_ENUM13) ? WD_E_GENERAL : WD_E_WRONG_VALUE_TYPE;
    return CTime::GetCurrentTime();
}

int32_t CTypedValue::AsEnumValue(CStatus& status) const {
    status.Clear();
    if (m_nType == WD_TYPE_BOOL)
        return m_nWord;
    if (IsEnumType(m_nType))
        return EntryValue();
    status = WD_E_WRONG_VALUE_TYPE;
    return 0;
}

const LOGFONT* CTypedValue::AsFont(CStatus& status) const {
    status.Clear();
    return m_bHasFont ? &m_font : &DefaultLogFont();
}

int CTypedValue::ValueClass(int nType, CStatus& status) {
    status.Clear();
    switch (nType) {
    case WD_TYPE_TEXT:
        return 0;
    case WD_TYPE_INT_A:
        return 1;
    case WD_TYPE_TIME:
        return 2;
    case WD_TYPE_INT_B:
        return 3;
    case WD_TYPE_BOOL:
        return 4;
    case WD_TYPE_FONT:
        return 5;
    default:
        if (IsEnumType(nType))
            return 6;
        status = WD_E_GENERAL;
        return 7;
    }
}

int CTypedValue::EnumCount(int nType) {
    const CValueNameTable* pTable = GetValueNameTable(ValueTableOfType(nType));
    return pTable != nullptr ? pTable->nCount : 0;
}

CEnumNameIter* CTypedValue::CreateNameIterator(int nType) {
    return new CEnumNameIter(nType);
}

CString CTypedValue::TypeLetter(int nType, CStatus& status) {
    status.Clear();
    if (nType < 0 || nType > WD_TYPE_ENUM13) {
        status = WD_E_GENERAL;
        return CString();
    }
    return CString(s_szTypeLetters[nType]);
}

int CTypedValue::ValueOfName(int nType, LPCSTR lpszText, CStatus& status) {
    status.Clear();
    CEnumNameIter iter(nType);
    CString name;
    CStatus iterStatus;
    for (int nValue = iter.Next(name, iterStatus); iterStatus >= 0; nValue = iter.Next(name, iterStatus))
        if (name.Compare(lpszText) == 0)
            return nValue;
    status = WD_E_INVALID_ARG;
    return -1;
}
