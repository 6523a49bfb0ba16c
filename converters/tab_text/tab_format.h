// The tab-separated property table, shared by its writer (export/tab_export) and its reader
// (tab_import.h): keyword string numbers, the key and pin formats, the field limits, the split
// of a line into fields and the quoting a writer applies.
//
// A line holds at most kTabLineLimit characters before its line feed (a CR before it is
// dropped). Fields are separated by TABs; a field may be quoted ("..."), and then TABs belong to
// it and "" stands for one quote. Blanks before a field and after a closing quote belong to no
// field.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CAttribute;
class CDesignTreeDoc;
class CTableElement;
class CModelObject;
class CPin;
struct CPropertyDesc;

// Keywords (string-table texts, compared ignoring case).
constexpr UINT WD_TAB_KEY_COLUMNS = 6987;   // column header
constexpr UINT WD_TAB_KEY_ROW = 6988;       // an element, instance or entry row
constexpr UINT WD_TAB_KEY_NAMES = 6989;     // second field of the column header
constexpr UINT WD_TAB_KEY_PIN = 6990;       // a pin row
constexpr UINT WD_TAB_KEY_PAGE = 6991;      // a page's part of the file
constexpr UINT WD_TAB_KEY_ITEM = 6992;      // a design item row
constexpr UINT WD_TAB_KEY_ENTRIES = 6993;   // header of the entry table
constexpr UINT WD_TAB_KEY_DESIGN = 6994;    // header of the page and instance tables
constexpr UINT WD_TAB_KEY_PAGES = 6995;     // third header field of the page table
constexpr UINT WD_TAB_KEY_ELEMENT = 6996;   // prefix of an element's number
constexpr UINT WD_TAB_KEY_INSTANCES = 6997; // third header field a writer gives the instance table

// Property names the tables treat apart.
constexpr UINT WD_TAB_NAME_COLUMN = 3600; // read as the object's name (the name rule)
constexpr UINT WD_TAB_TITLE_COLUMN = 3448;
constexpr UINT WD_TAB_OWN_NAME = 3401;
constexpr UINT WD_TAB_NAME_TEST = 3829; // the name rule holds unless this equals the literal
constexpr UINT WD_TAB_PIN_SIGNAL = 3495;
constexpr UINT WD_TAB_PIN_NUMBER = 3496;
constexpr const char* WD_TAB_NAME_LITERAL = "?";

constexpr int kTabLineLimit = 4095;
constexpr int kTabKeywordLimit = 100;
constexpr int kTabColumnLimit = 100;
constexpr int kTabPageNumberLimit = 5;
constexpr int kTabPageNameLimit = 31;
constexpr const char* WD_TAB_EXTENSION = ".tab";
constexpr const char* WD_TAB_ENTRY_EXTENSION = ".etab";

// The row key of an instance object: its number in hexadecimal.
CString FormatInstanceKey(int32_t nNumber);
// A pin's identification: number, signal name and pin number joined by colons.
CString FormatPinId(int nNumber, const CString& signal, const CString& pinNumber);
// Reads a table's columns from its objects as GetPropertyText gives them, with each column's
// built-in row found once per object kind: a row costs one walk of the object's user properties
// and of the columns, not a look-up by name per column. An object whose class reads its
// properties its own way is asked by name.
class CTabColumnReader {
public:
    struct CValue {
        CString text;
        CStatus status; // GetPropertyText's: a failure where the object has no such property
    };

    CTabColumnReader() = default;
    explicit CTabColumnReader(std::vector<CString> columns) { SetColumns(std::move(columns)); }
    CTabColumnReader(const CTabColumnReader&) = delete;
    CTabColumnReader& operator=(const CTabColumnReader&) = delete;

    // Replaces the columns; the rows found for the old ones go with them.
    void SetColumns(std::vector<CString> columns);
    // Whether the object's kind has a built-in row of a column from nFirst on.
    bool HasRowFrom(const CModelObject* pObject, size_t nFirst);
    const std::vector<CString>& GetColumns() const { return m_columns; }
    // The values of the last read.
    const std::vector<CValue>& GetValues() const { return m_values; }
    // The object's value of each column, until the next read.
    const std::vector<CValue>& Read(CModelObject* pObject);
    // The same for a pin whose signal (CPin::GetSignal's) the caller's walk has already found.
    const std::vector<CValue>& ReadPin(CPin* pPin, CModelObject* pSignal);

    // The appending read, for a writer of many values into one text: Prepare finds where the
    // object's value of each column comes from (a user property, the kind's built-in row, a
    // pin's signal), AppendValue appends a column's text as Read gives it, straight from the
    // bytes of the attribute or row, until the next Prepare. A pin's signal may be given.
    void Prepare(CModelObject* pObject, bool bSignalKnown = false, CModelObject* pSignal = nullptr);
    void AppendValue(size_t i, std::string& text) {
        // Most values are the prepared object's own, read through its rows without more, or a
        // pin's signal's once the signal is prepared.
        const size_t nStart = text.size();
        const bool bLacks = m_bPreparedOwnRule || Lacks(m_prepared, i);
        if (!bLacks && (AppendFrom(m_prepared, i, text) || !m_bPreparedPin))
            return;
        if (bLacks && m_bPlainSignalPrepared) {
            if (!Lacks(m_preparedSignal, i))
                AppendFrom(m_preparedSignal, i, text);
            return;
        }
        AppendOtherValue(i, nStart, text);
    }

private:
    // Fills the values of the object (with bMissing, only those still not found); a pin asks
    // its signal for the rest, the one given when bSignalKnown.
    void ReadInto(CModelObject* pObject, bool bMissing, bool bSignalKnown = false,
                  CModelObject* pSignal = nullptr);
    // Whether a column is still missing after it. A pin whose signal is at hand is given with it.
    bool ReadPlain(CModelObject* pObject, bool bMissing, CPin* pPinOfSignal = nullptr,
                   CModelObject* pSignal = nullptr);
    // The values the chain's user properties give, each column's first, marked as read.
    void ReadUserProperties(CAttribute* pChain, bool bMissing);
    // A kind's built-in row of each column (null where it has none).
    struct CKindRows {
        int nKind = 0;
        std::vector<const CPropertyDesc*> rows;
        size_t nRowEnd = 0; // one past the last column with a row
    };
    const CKindRows& RowsOf(const CModelObject* pObject);
    // The kind's rows, found and kept the first time it is asked for.
    const CKindRows& AddRows(const CModelObject* pObject, int nKind);
    bool Wanted(size_t i, bool bMissing) const {
        return !bMissing || m_values[i].status.GetCode() == WD_E_NOT_FOUND;
    }

    std::vector<CString> m_columns;
    // The first column of each name (its text up to a NUL, as user properties are found), then
    // the next column of the same name.
    std::unordered_map<std::string_view, size_t> m_first;
    std::vector<size_t> m_sameName;
    // By kind, looked through in turn: a table's objects are of a few kinds, and a pin's read
    // alternates with its signal's.
    std::vector<CKindRows> m_rows;
    // The place in m_rows (from 1) of each small kind found, so that a read costs no search.
    std::array<uint8_t, 128> m_rowsByKind{};
    std::vector<CValue> m_values;
    // The read that last gave each column from a user property.
    std::vector<uint32_t> m_userRead;
    uint32_t m_nRead = 0;

    // An object as the appending read finds its values: its kind's rows, and when it has user
    // properties the first of each column's name (null where it has none).
    struct CPrepared {
        CModelObject* pObject = nullptr;
        const CPropertyDesc* const* pRows = nullptr;
        bool bAttributes = false;
        std::vector<const CAttribute*> attributes;
    };
    void PrepareObject(CModelObject* pObject, CPrepared& prepared);
    // The first user property of each column's name in the chain, for PrepareObject.
    void PrepareAttributes(CAttribute* pChain, CPrepared& prepared);
    // The rest of AppendValue: an object that reads its properties its own way, or a pin's value
    // from its signal (the pin's text from nStart, if any, is then dropped).
    void AppendOtherValue(size_t i, size_t nStart, std::string& text);
    // Appends the object's text of column i; false when it has no such property (a row that
    // answers not found leaves its text, for a pin without a signal).
    static bool AppendFrom(const CPrepared& prepared, size_t i, std::string& text);
    // Whether the object has nothing for column i: neither a user property nor a row.
    static bool Lacks(const CPrepared& prepared, size_t i) {
        return (!prepared.bAttributes || prepared.attributes[i] == nullptr) && prepared.pRows[i] == nullptr;
    }
    // The object prepared, how it reads its properties, and for a pin its signal, prepared once
    // first asked.
    CPrepared m_prepared;
    int m_nPreparedRule = 0;
    bool m_bPreparedOwnRule = false;
    bool m_bPreparedPin = false; // the signal rule's: a pin
    CModelObject* m_pPreparedSignal = nullptr;
    bool m_bSignalKnown = false;
    bool m_bSignalPrepared = false;
    bool m_bPlainSignalPrepared = false; // a signal that reads its properties plainly
    int m_nSignalRule = 0;
    CPrepared m_preparedSignal;
};

// The identification of an instance-table pin mirror (the number of what it mirrors).
CString MirrorPinId(CModelObject* pMirror);
// The identifications of page-table pins (their own numbers), the two properties of each read
// through one column reader; with a table's columns set, that read gives the pin's values of
// them too, so that a pin row costs one walk of the pin's properties.
class CTabPagePinIds {
public:
    CTabPagePinIds();
    // The columns read after the identification's two; none at first.
    void SetColumns(const std::vector<CString>& columns);
    // FormatPinId's text, until the next call.
    std::string_view Get(CPin* pPin);
    // The same with the pin's signal (CPin::GetSignal's) at hand.
    std::string_view Get(CPin* pPin, CModelObject* pSignal);
    // Whether the identification is the pin's, compared part by part (the import's check of every
    // pin row); the values are read as by Get.
    bool Matches(CPin* pPin, CModelObject* pSignal, std::string_view id);
    // Appends Get's text, and prepares the pin's values of the columns set for AppendValue.
    void AppendId(CPin* pPin, CModelObject* pSignal, std::string& text);
    void AppendValue(size_t i, std::string& text) { m_reader.AppendValue(i + 2, text); }
    // Whether AppendId and AppendValue give the pin's signal's texts past its number, so that
    // pins of one signal can share them: the pin reads its name and number by rows
    // (CPin::ReadsNameAndNumberByRows, its name then its signal's display name), and its kind
    // has no row of the columns set, whose values are then its signal's.
    bool TakesSignalTexts(CPin* pPin);
    // The pin's value of each column set, as the last Get or Matches read them.
    std::span<const CTabColumnReader::CValue> GetValues() const {
        return std::span<const CTabColumnReader::CValue>(m_reader.GetValues()).subspan(2);
    }

private:
    CTabColumnReader m_reader;
    std::string m_id;
};

// An entry of the entry table: keyed by its list's name, '/' and its own name, since entries of
// one name stand in several lists (the parts of a multi-part symbol); files keyed by the entry's
// name alone are read too.
struct CTabEntry {
    CString key;
    CString oldKey;
    CModelObject* pEntry;
};
// The entries of each list the tree's unique item walk of the mode gives, in walk order.
std::vector<CTabEntry> CollectTabEntries(CDesignTreeDoc& tree, int nMode);
// The design items the tree's item walk of the mode gives.
std::vector<CModelObject*> CollectTabItems(CDesignTreeDoc& tree, int nMode);
// The object as a table element, null when it is none; a page's elements with pins, most of a
// table's rows, are found without a search of the class tree.
CTableElement* AsTabTableElement(CModelObject* pObject);
// The name of an entry's child in its pin row: a signal's display name.
CString TabChildName(CModelObject* pChild);

// The fields of one line (terminator already removed); each cut to nLimit characters.
std::vector<std::string> SplitTabFields(std::string_view line, size_t nLimit = kTabLineLimit);
// The same fields appended as views into the line, whose quoted fields are unquoted in place:
// a reader keeps one buffer for a whole file, not a text per field.
void SplitTabFieldsInPlace(char* pLine, size_t nLength, std::vector<std::string_view>& fields,
                           size_t nLimit = kTabLineLimit);
// A field of a line of a table's text: its bytes from the line's start, which a line's limit
// keeps short.
struct CTabFieldSpan {
    uint16_t nOffset;
    uint16_t nLength;
};
// A line of a table's text that holds fields (neither empty nor a comment, which starts with ';').
struct CTabTextLine {
    size_t nStart;    // its bytes in the text
    size_t nFirst;    // its fields in the spans that hold them
    int32_t nNumber;  // counting every line from 1
    uint16_t nLength; // without its line end
    uint16_t nCount;  // its fields
};
static_assert(sizeof(CTabTextLine) == 24);
static_assert(kTabLineLimit <= UINT16_MAX);
// Splits a text into its lines (each ended by a line feed, a CR before it dropped, the last one's
// optional) and their fields as SplitTabFieldsInPlace splits each line, in place, a line at a
// time: a reader of a table holds the fields of the line it reads, not a record of every field
// of the file. The bytes are read sixteen at a time, once first to find the first line longer
// than kTabLineLimit and whether the text has quotes or fields that start with a blank (mostly
// it has none, and its lines are then split without a look for them); pText[nSize] is read (a
// string's NUL).
class CTabTextSplitter {
public:
    CTabTextSplitter(char* pText, size_t nSize);
    CTabTextSplitter(const CTabTextSplitter&) = delete;
    CTabTextSplitter& operator=(const CTabTextSplitter&) = delete;

    // 0, or the number of the first line longer than kTabLineLimit: no line is split then.
    int GetLongLine() const { return m_nLongLine; }
    // The next line that holds fields (nFirst 0: its fields are GetFields'); false past the last
    // line.
    bool Next(CTabTextLine& line);
    // The fields of the line Next gave, until the next call.
    std::span<const CTabFieldSpan> GetFields() const { return {m_spans, m_nSpans}; }

private:
    // Whether the line that ends before nEnd is longer than kTabLineLimit, then noted.
    bool FindLongLine(size_t nEnd);

    char* m_pText;
    size_t m_nSize;
    int m_nLongLine = 0;
    bool m_bQuotes = false;
    bool m_bBlankStarts = false; // a field or line that starts with a blank
    bool m_bUnended = false;     // the last line has no line feed: its end is marked on the NUL
    bool m_bStarted = false;     // a block is read
    // The sixteen bytes read last and the marks left of their two words, the first from
    // m_nWordStart (TABs, line feeds and, in a text with them, quotes).
    size_t m_nBlock = 0;
    uint64_t m_word = 0;
    uint64_t m_nextWord = 0;
    size_t m_nWordStart = 0;
    int32_t m_nNumber = 1;
    size_t m_nLineStart = 0;
    bool m_bGeneral = false; // the next line starts with a blank
    // The line's fields: a line's limit leaves room for no more.
    CTabFieldSpan m_spans[kTabLineLimit + 1];
    size_t m_nSpans = 0;
};
// The field as a writer puts it: quoted when it holds a TAB, starts or ends with a blank, or
// starts with a quote (inner quotes doubled).
std::string QuoteTabField(std::string_view field);
// Appends the field to the line as QuoteTabField gives it.
void AppendTabField(std::string& line, std::string_view field);
// Appends the field's text (up to a NUL) as AppendTabField, in one pass over its bytes; false,
// with nothing appended, when the text cannot stand in a line (IsUnwritableTabField).
bool AppendTabFieldText(std::string& line, std::string_view field);
// The most bytes WriteTabFieldText writes of the field: every byte a quote, and two quotes.
constexpr size_t TabFieldRoom(std::string_view field) {
    return 2 * field.size() + 2;
}
// Writes the field's text as AppendTabFieldText appends it, at pOut with TabFieldRoom bytes of
// room, copying while it scans; the end of what it wrote, or null when the text cannot stand in a
// line (what was written is then of no use).
char* WriteTabFieldText(char* pOut, std::string_view field);
// The rest of FinishTabField, for a field with a byte a field treats apart.
bool FinishSpecialTabField(std::string& text, size_t nStart);
// Makes the bytes of the text from nStart on a field as WriteTabFieldText writes them, in place:
// a writer appends a value first and looks at it after (most need nothing). False, with the text
// cut at nStart, when they cannot stand in a line.
inline bool FinishTabField(std::string& text, size_t nStart) {
    // WriteTabFieldText's first loop: bytes above '"' need no look. Through locals: a byte read
    // through the text could alias its size.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data()) + nStart;
    const unsigned char* const pEnd = reinterpret_cast<const unsigned char*>(text.data()) + text.size();
    while (p<pEnd&& * p> '"')
        ++p;
    return p == pEnd || FinishSpecialTabField(text, nStart);
}
// Whether the field cannot stand in a line at all (a CR or LF).
bool IsUnwritableTabField(std::string_view field);
// Cuts a unit suffix: at the last '-' when there is one, else a trailing letter.
void StripUnitSuffix(CString& text);
// The string-table text of a keyword or property name, looked up once: the tables ask for the
// same few texts on every line.
const CString& TabText(UINT nId);
// A keyword field equals the keyword text, ignoring case.
bool IsTabKeyword(std::string_view field, UINT nKeyword);
// A field's text: up to a NUL, as a text made from it stops there.
inline std::string_view TabFieldText(std::string_view field) {
    // Most fields are a few letters: their first ones are searched without a call.
    const size_t nShort = field.size() < 16 ? field.size() : 16;
    for (size_t i = 0; i < nShort; ++i) {
        if (field[i] == '\0')
            return field.substr(0, i);
    }
    return nShort == field.size() ? field : field.substr(0, field.find('\0', nShort));
}
