// Property value types and CTypedValue, the tagged value that carries a value of any type between
// the database, the property pages and the streams; the value-name tables of the boolean and
// enumeration types and their walker CEnumNameIter.
//
// Value record (little-endian): uint32 type code, then by type: text: a 4-byte length field whose
// low 16 bits hold the length n (upper bits written 0, ignored on reading), n bytes and a zero
// byte; types 1, 2, 3, 6: 4 bytes; enumerations: 2 bytes, the value. Fonts are not streamed.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/afx/core/time.h"
#include "platform/afx/files/file.h"
#include "platform/win/gdi_types.h"

#include <cstdint>

enum : int {
    WD_TYPE_TEXT = 0,
    WD_TYPE_INT_A = 1, // integer, first print form
    WD_TYPE_INT_B = 2, // integer, second print form
    WD_TYPE_BOOL = 3,
    WD_TYPE_ENUM4 = 4, // display byte and colour values
    WD_TYPE_FONT = 5,  // LOGFONT
    WD_TYPE_TIME = 6,  // seconds since 1970
    WD_TYPE_ENUM7 = 7, // signal type
    WD_TYPE_ENUM8 = 8,
    WD_TYPE_ENUM9 = 9,
    WD_TYPE_ENUM10 = 10,
    WD_TYPE_ENUM11 = 11,
    WD_TYPE_ENUM12 = 12, // orientation in quarter turns
    WD_TYPE_ENUM13 = 13, // instance state
    WD_TYPE_NONE = 14,   // end of a property table; the empty value
};

constexpr DWORD WD_E_WRONG_VALUE_TYPE = 0x80050ca5;
constexpr int WD_NO_NAME_TABLE = 9;

// The face name of the default font, of typed values and of every new document's font 0.
extern const char g_szDefaultFaceName[];
// Height 8, weight 400, output precision 7, clip precision 0x10, quality 2, pitch and family 0x30.
const LOGFONT& DefaultLogFont();
BOOL EqualLogFont(const LOGFONT& a, const LOGFONT& b);

struct CValueName {
    int32_t nValue;
    UINT nNameId;
};
struct CValueNameTable {
    int32_t nCount;
    const CValueName* pEntries;
};

// The value-name table of a type code (WD_NO_NAME_TABLE for text, integers, font and time).
int ValueTableOfType(int nType);
// Null for WD_NO_NAME_TABLE and numbers outside 0..8.
const CValueNameTable* GetValueNameTable(int nTable);
BOOL IsEnumType(int nType); // 4 and 7..13

class CEnumNameIter {
public:
    explicit CEnumNameIter(int nType);
    // The next value with its name; at the end an empty name, -1 and 0x80050c93.
    int Next(CString& rName, CStatus& status);

private:
    int m_nTable;
    int m_nPosition = 0;
};

class CTypedValue {
public:
    CTypedValue() = default; // type 14, the empty value
    virtual ~CTypedValue() = default;
    CTypedValue(const CTypedValue& other) = default;
    CTypedValue& operator=(const CTypedValue& other) = default;

    static CTypedValue MakeText(LPCSTR lpszText);
    // Types 1, 2, 3 and 6.
    static CTypedValue MakeWord(int nType, int32_t nWord);
    // Types 4 and 7..13; the table is the type's own.
    static CTypedValue MakeEnum(int nType, int16_t nValue);
    // A null font stands for the default font.
    static CTypedValue MakeFont(const LOGFONT* pFont);

    int GetType() const { return m_nType; }
    LPCSTR GetText() const { return m_text; }
    int32_t GetWord() const { return m_nWord; }
    int16_t GetEnumTable() const { return m_nTable; }
    int16_t GetEnumValue() const { return m_nEnum; }
    // Null for a null font.
    const LOGFONT* GetFont() const { return m_bHasFont ? &m_font : nullptr; }

    CString ToText(CStatus& status) const;
    BOOL Equals(const CTypedValue& other) const;
    BOOL Differs(const CTypedValue& other) const { return !Equals(other); }
    // Copies type and payload; a font value is refused (0x80050c83) with the type copied.
    void Assign(CStatus& result, const CTypedValue& source);
    void Read(CStatus& result, CFile* pStream);
    void Write(CStatus& result, CFile* pStream) const;

    int32_t AsInteger(CStatus& status) const;
    int32_t AsIntA(CStatus& status) const;
    int32_t AsBool(CStatus& status) const;
    CTime AsTime(CStatus& status) const;
    int32_t AsEnumValue(CStatus& status) const;
    const LOGFONT* AsFont(CStatus& status) const;

    static int ValueClass(int nType, CStatus& status);
    static int EnumCount(int nType);
    static CEnumNameIter* CreateNameIterator(int nType);
    static CString TypeLetter(int nType, CStatus& status);
    // The value of the first name of the type equal to the text (case kept); -1 and 0x80050c82.
    static int ValueOfName(int nType, LPCSTR lpszText, CStatus& status);

private:
    // The entry value of an enumeration, looked up in its table; the stored value itself when it
    // lies outside the table.
    int32_t EntryValue() const;

    int32_t m_nType = 14;
    int32_t m_nWord = 0;  // types 1, 2, 3, 6
    int16_t m_nTable = 0; // enumerations
    int16_t m_nEnum = 0;
    CString m_text; // type 0: the value keeps its own copy of the characters
    LOGFONT m_font{};
    bool m_bHasFont = false;
};

// The text of a value-name string, or the value printed when the table has no entry for it
// (a stored value out of range) with 0x80050c83.
CString EnumValueName(int nTable, int nValue, CStatus& status);
