#include "converters/tab_text/tab_import.h"

#include "connect/instance_item.h"
#include "converters/common/converter_host.h"
#include "converters/common/property_text.h"
#include "converters/tab_text/tab_format.h"
#include "converters/tab_text/tab_strings.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "foundation/resource_text.h"
#include "platform/win/kernel/text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

// A line's fields stand in the import's one buffer of the file.
using CTabLine = CTabTextLine;

// The body keyword of a first field, found by its text once: a table's lines start with the same
// few texts, so most lines cost one comparison of their bytes.
class CTabKeywordIds {
public:
    UINT Find(std::string_view field) {
        // The last two lines' texts first: pins follow each other and their element's row.
        for (size_t& nRecent : m_recent) {
            if (nRecent < m_known.size() && IsText(m_known[nRecent].first, field)) {
                const size_t nFound = nRecent;
                // The other one stays.
                nRecent = m_recent[0];
                m_recent[0] = nFound;
                return m_known[nFound].second;
            }
        }
        for (size_t i = 0; i < m_known.size(); ++i) {
            if (IsText(m_known[i].first, field)) {
                m_recent[1] = m_recent[0];
                m_recent[0] = i;
                return m_known[i].second;
            }
        }
        UINT nFound = 0;
        for (UINT nId :
             {WD_TAB_KEY_PAGE, WD_TAB_KEY_COLUMNS, WD_TAB_KEY_ROW, WD_TAB_KEY_PIN, WD_TAB_KEY_ITEM}) {
            if (IsTabKeyword(field, nId)) {
                nFound = nId;
                break;
            }
        }
        // A file of ever new first fields is compared text by text.
        if (m_known.size() < 16)
            m_known.emplace_back(field, nFound);
        return nFound;
    }

private:
    // Byte by byte: a keyword is a few letters, compared in less than a library call takes.
    static bool IsText(const std::string& known, std::string_view field) {
        if (known.size() != field.size())
            return false;
        for (size_t i = 0; i < field.size(); ++i) {
            if (known[i] != field[i])
                return false;
        }
        return true;
    }

    std::vector<std::pair<std::string, UINT>> m_known;
    size_t m_recent[2] = {SIZE_MAX, SIZE_MAX}; // of m_known, the last found first
};

// One value or name the apply pass sets.
struct CTabSet {
    CModelObject* pObject;
    CString property; // empty for a rename
    CString text;
    int nLine;
    bool bOverride; // a rename of an instance sets its name override
};

struct CTabUndo {
    CModelObject* pObject;
    CString property;
    CString oldText;
    bool bHadProperty;
    bool bOverride;
};

// A row of an indexed table: its line and whether an object matched it.
struct CTabRow {
    size_t nIndex;
    bool bUsed;
};

// A pin of an object of an indexed table, with the identification its row carries.
struct CTabPin {
    CModelObject* pObject;
    CString id;
};

// An error found in the file, with its line.
struct CTabError {
    UINT nMessage;
    int nLine;
};

class CTabImport {
public:
    explicit CTabImport(CConverterHost& host) : m_host(host) {}

    CTabImportResult Run(const CString& path);

private:
    void Fail(UINT nMessage, int nLine) { throw CTabError{nMessage, nLine}; }
    void ReadFile(const CString& path);
    void ReadLines(const CString& path);
    // The next line that holds fields, in place of the last; false past the last.
    bool NextLine(CTabLine& line) { return m_splitter->Next(line); }
    // The header and the lines after it, kept whole for the indexed tables, whose rows are read
    // in the order of the design's objects.
    void KeepLines() {
        const auto keep = [this](CTabLine line) {
            line.nFirst = m_fields.size();
            m_fields.insert(m_fields.end(), m_splitter->GetFields().begin(), m_splitter->GetFields().end());
            m_lines.push_back(line);
        };
        keep(m_header);
        CTabLine line;
        while (NextLine(line))
            keep(line);
        m_pSpans = m_fields.data();
    }
    void CheckPageTable();
    void CheckInstanceTable();
    void CheckEntryTable();
    // The indexed tables (instances, entries): their rows by key, every row's key once.
    void IndexRows();
    // The row of the key, then marked as matched; null when the file has none.
    const CTabLine* FindRow(const CString& key);
    // The pin rows right after the row, one per pin of the object in order.
    void MatchPinRows(const CTabLine& row, const std::vector<CTabPin>& pins);
    // A row no object matched is an error on the first such line.
    void CheckUnmatchedRows();
    void ReadColumns(const CTabLine& line);
    void MatchRow(CModelObject* pObject, const CTabLine& line, bool bNameRule, bool bOverride) {
        MatchValues(pObject, line, bNameRule, bOverride, m_reader.Read(pObject));
    }
    // The row against the object's values as read.
    void MatchValues(CModelObject* pObject, const CTabLine& line, bool bNameRule, bool bOverride,
                     std::span<const CTabColumnReader::CValue> values);
    void CheckRenames();
    int Apply();
    void Undo(const std::vector<CTabUndo>& undo);
    void PollProgress(int nLine) {
        const CConverterHooks& hooks = GetConverterHooks();
        if (hooks.pfnCheckProgress != nullptr && hooks.pfnCheckProgress())
            Fail(WD_IDS_TAB_CANCELLED, nLine);
    }
    // The field, empty past the line's last.
    std::string_view Field(const CTabLine& line, size_t i) const {
        if (i >= line.nCount)
            return std::string_view();
        const CTabFieldSpan field = m_pSpans[line.nFirst + i];
        return std::string_view(m_text.data() + line.nStart + field.nOffset, field.nLength);
    }
    // The field's text: up to a NUL (TabFieldText), with no search in a file that has none.
    std::string_view Text(const CTabLine& line, size_t i) const {
        const std::string_view field = Field(line, i);
        return m_bNuls ? TabFieldText(field) : field;
    }
    // The body keyword of the line's first field, else 0.
    UINT Keyword(const CTabLine& line) { return m_keywords.Find(Field(line, 0)); }
    bool IsSkipped(const CTabLine& line) const { return line.nCount == 0 || Field(line, 0).empty(); }
    // Polls the progress window for each line of the body; FALSE for a line to pass over.
    bool IsBodyLine(const CTabLine& line) {
        PollProgress(line.nNumber);
        return !IsSkipped(line);
    }

    CConverterHost& m_host;
    std::string m_text;                         // the file
    std::optional<CTabTextSplitter> m_splitter; // of m_text
    CTabLine m_header;
    std::vector<CTabLine> m_lines;           // the header and the lines after it (KeepLines)
    std::vector<CTabFieldSpan> m_fields;     // of m_lines
    const CTabFieldSpan* m_pSpans = nullptr; // of the line read last, or of m_lines once kept
    bool m_bNuls = false;                    // in m_text
    CTabKeywordIds m_keywords;
    std::vector<CString> m_columns;
    std::vector<bool> m_nameColumns; // of m_columns: read as the object's name by the name rule
    CTabColumnReader m_reader;       // reads m_columns
    CTabPagePinIds m_pinIds;
    std::vector<CTabSet> m_sets;
    std::map<std::string, CTabRow> m_rows;
    // The page of each element renamed, for the check of names in use.
    std::vector<CDrawingPage*> m_renamePages;
};

void CTabImport::ReadFile(const CString& path) {
    FILE* pFile = std::fopen(path, "rb");
    if (pFile == nullptr)
        Fail(WD_IDS_TAB_OPEN, 0);
    std::unique_ptr<FILE, int (*)(FILE*)> closer(pFile, &std::fclose);
    // Sized once from the file's size where it gives one (a pipe does not); a file too large to
    // hold is one that cannot be opened.
    try {
        struct stat info;
        const bool bSized = ::fstat(::fileno(pFile), &info) == 0 && info.st_size > 0;
        m_text.resize(bSized ? static_cast<size_t>(info.st_size) + 1 : 64 * 1024);
        size_t nSize = 0;
        for (;;) {
            const size_t nWanted = m_text.size() - nSize;
            const size_t nRead = std::fread(m_text.data() + nSize, 1, nWanted, pFile);
            nSize += nRead;
            if (nRead < nWanted)
                break;
            m_text.resize(m_text.size() * 2);
        }
        m_text.resize(nSize);
    } catch (const std::bad_alloc&) {
        Fail(WD_IDS_TAB_OPEN, 0);
    }
}

void CTabImport::ReadLines(const CString& path) {
    ReadFile(path);
    m_bNuls = std::memchr(m_text.data(), '\0', m_text.size()) != nullptr;
    // Every line's length is checked before any line is read further; the string's NUL ends the
    // text for the split.
    m_splitter.emplace(m_text.data(), m_text.size());
    if (const int nLong = m_splitter->GetLongLine())
        Fail(WD_IDS_TAB_LINE_TOO_LONG, nLong);
    m_pSpans = m_splitter->GetFields().data();
}

CTabImportResult CTabImport::Run(const CString& path) {
    CTabImportResult result;
    try {
        ReadLines(path);
        if (!NextLine(m_header) || m_header.nNumber != 1 || IsSkipped(m_header))
            Fail(WD_IDS_TAB_EMPTY, 1);
        const CTabLine& header = m_header;
        if (header.nCount < 2 || Field(header, 1).empty())
            Fail(WD_IDS_TAB_NO_PATH, 1);
        const CString designPath(Text(header, 1));
        CModelDocument* pDocument = m_host.GetConverterDocument();
        const int nMode = m_host.GetConverterMode();
        if (IsTabKeyword(Field(header, 0), WD_TAB_KEY_DESIGN)) {
            if (pDocument == nullptr || nMode == 3)
                Fail(WD_IDS_TAB_WRONG_MODE, 1);
            // Two designs whose paths differ in case are two designs here.
            if (CanonicalDesignKey(designPath) != CanonicalDesignKey(pDocument->GetPathName()))
                Fail(WD_IDS_TAB_OTHER_DESIGN, 1);
            if (header.nCount < 3 || Field(header, 2).empty())
                Fail(WD_IDS_TAB_NO_PATH, 1);
            if (IsTabKeyword(Field(header, 2), WD_TAB_KEY_PAGES)) {
                if (nMode != 1)
                    Fail(WD_IDS_TAB_WRONG_MODE, 1);
                CheckPageTable();
            } else {
                if (nMode != 2)
                    Fail(WD_IDS_TAB_WRONG_MODE, 1);
                CheckInstanceTable();
            }
        } else if (IsTabKeyword(Field(header, 0), WD_TAB_KEY_ENTRIES)) {
            if (nMode != 3)
                Fail(WD_IDS_TAB_WRONG_MODE, 1);
            if (pDocument == nullptr)
                return result;
            if (CanonicalDesignKey(designPath) != CanonicalDesignKey(pDocument->GetPathName()))
                Fail(WD_IDS_TAB_OTHER_DESIGN, 1);
            CheckEntryTable();
        } else {
            Fail(WD_IDS_TAB_NO_KEYWORD, 1);
        }
        CheckRenames();
        result.nChanged = Apply();
        if (result.nChanged > 0)
            m_host.SetConverterModified();
        AddLogItem(LoadText(WD_IDS_TAB_IMPORTED));
    } catch (const CTabError& error) {
        result.nMessage = error.nMessage;
        result.nLine = error.nLine;
        CString number;
        number.Format("%d", error.nLine);
        CString text;
        AfxFormatString1(text, error.nMessage, number);
        ShowError(text, TRUE, nullptr);
        if (GetConverterHooks().pfnOfferLog != nullptr)
            GetConverterHooks().pfnOfferLog(WD_IDS_OFFER_LOG);
    }
    return result;
}

void CTabImport::ReadColumns(const CTabLine& line) {
    if (line.nCount < 2 || !IsTabKeyword(Field(line, 1), WD_TAB_KEY_NAMES))
        Fail(WD_IDS_TAB_NO_NAMES, line.nNumber);
    m_columns.clear();
    for (size_t i = 2; i < line.nCount; ++i) {
        if (Field(line, i).empty())
            Fail(WD_IDS_TAB_EMPTY_COLUMN, line.nNumber);
        m_columns.emplace_back(Text(line, i).substr(0, kTabColumnLimit));
    }
    if (m_columns.empty())
        Fail(WD_IDS_TAB_NO_COLUMNS, line.nNumber);
    const CString& nameColumn = TabText(WD_TAB_NAME_COLUMN);
    m_nameColumns.clear();
    for (const CString& column : m_columns)
        m_nameColumns.push_back(column == nameColumn);
    m_reader.SetColumns(m_columns);
    m_pinIds.SetColumns(m_columns);
}

void CTabImport::MatchValues(CModelObject* pObject, const CTabLine& line, bool bNameRule, bool bOverride,
                             std::span<const CTabColumnReader::CValue> values) {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        // As the text the value becomes; made only for a value that differs.
        const std::string_view field = Text(line, i + 2);
        const bool bHas = !values[i].status.IsFailure();
        if (bHas && values[i].text.View() == field)
            continue;
        const bool bName = bNameRule && m_nameColumns[i];
        // A property the object lacks, left empty, is no change.
        if (!bHas && field.empty() && !bName)
            continue;
        const CString value(field);
        CStatus status;
        if (bName && pObject->GetPropertyText(TabText(WD_TAB_NAME_TEST), status) != WD_TAB_NAME_LITERAL) {
            CString name = value;
            StripUnitSuffix(name);
            if (name == pObject->GetPropertyText(TabText(WD_TAB_OWN_NAME), status))
                continue;
            if (name.IsEmpty())
                Fail(WD_IDS_TAB_REFUSED, line.nNumber);
            m_sets.push_back({pObject, CString(), name, line.nNumber, bOverride});
            continue;
        }
        if (!bHas && value.IsEmpty())
            continue;
        m_sets.push_back({pObject, m_columns[i], value, line.nNumber, false});
    }
}

// An element's number as sscanf's "%d" reads it, without the call for the plain numbers of
// every row (from_chars reads them alike and takes no blanks or '+' before them).
bool ScanElementNumber(std::string_view text, int& nNumber) {
    if (std::from_chars(text.data(), text.data() + text.size(), nNumber).ec == std::errc())
        return true;
    return std::sscanf(std::string(text).c_str(), "%d", &nNumber) == 1;
}

// The pins of the element, asked for before its pin rows read them.
void PrefetchPins(const CElementItem* pElement) {
    for (int i = 0; i < pElement->GetPinCount() && i < 16; ++i)
        __builtin_prefetch(pElement->GetPin(i));
}

void CTabImport::CheckPageTable() {
    CDrawingPage* pPage = nullptr;
    std::optional<CElementsAhead> elements;
    CElementItem* pElement = nullptr;
    // The current element's pins, walked in place rather than made on the heap per element.
    std::optional<CChildIter> pins;
    const CString& elementPrefix = TabText(WD_TAB_KEY_ELEMENT);
    // Read a line at a time: nothing goes back to a line.
    CTabLine line;
    while (NextLine(line)) {
        if (!IsBodyLine(line))
            continue;
        const auto field = [&](size_t i) { return Field(line, i); };
        const UINT nKeyword = Keyword(line);
        if (nKeyword == WD_TAB_KEY_PAGE) {
            const std::string_view number = field(1).substr(0, kTabPageNumberLimit);
            const CString name(Text(line, 2).substr(0, kTabPageNameLimit));
            pPage = nullptr;
            CTypedEnumerator pages(m_host.GetConverterTree(), 3);
            while (CModelObject* pObject = pages.Next()) {
                auto* pCandidate = dynamic_cast<CDrawingPage*>(pObject);
                CStatus status;
                if (pCandidate != nullptr && pCandidate->GetPageName() == name &&
                    std::to_string(pCandidate->GetPageNumber(status)) == number) {
                    pPage = pCandidate;
                    break;
                }
            }
            if (pPage == nullptr)
                Fail(WD_IDS_TAB_NO_PAGE, line.nNumber);
            elements.reset();
            pElement = nullptr;
            pins.reset();
            m_columns.clear();
        } else if (nKeyword == WD_TAB_KEY_COLUMNS) {
            if (pPage == nullptr || !m_columns.empty())
                Fail(WD_IDS_TAB_MISPLACED_COLUMNS, line.nNumber);
            ReadColumns(line);
        } else if (nKeyword == WD_TAB_KEY_ROW) {
            pins.reset();
            if (pPage == nullptr || m_columns.empty())
                Fail(WD_IDS_TAB_ROW_WITHOUT_COLUMNS, line.nNumber);
            // The prefix compared up to a NUL, the number read from the text up to one.
            const std::string_view key = field(1);
            int nNumber = 0;
            const size_t nPrefix = static_cast<size_t>(elementPrefix.GetLength());
            if (key.size() <= nPrefix || WdCompareNoCaseN(key.data(), elementPrefix, nPrefix) != 0 ||
                !ScanElementNumber(TabFieldText(key.substr(nPrefix)), nNumber))
                Fail(WD_IDS_TAB_BAD_NUMBER, line.nNumber);
            if (!elements)
                elements.emplace(pPage);
            CModelObject* pObject = elements->Next();
            pElement = pObject != nullptr ? pObject->AsElementItem() : nullptr;
            if (pElement != nullptr)
                PrefetchPins(pElement);
            CTableElement* pNext = AsTabTableElement(pObject);
            if (pNext == nullptr || pNext->GetElementId() != nNumber)
                Fail(WD_IDS_TAB_NO_OBJECT, line.nNumber);
            MatchRow(pNext, line, true, false);
            if (m_renamePages.size() != m_sets.size())
                m_renamePages.resize(m_sets.size(), pPage);
        } else if (nKeyword == WD_TAB_KEY_PIN) {
            if (pElement == nullptr)
                Fail(WD_IDS_TAB_PIN_WITHOUT_OBJECT, line.nNumber);
            if (!pins)
                pins.emplace(pElement, FALSE);
            CStatus status;
            CModelObject* pSignal = nullptr;
            CPin* pPin = pins->NextPin(status, pSignal);
            if (pPin == nullptr || !m_pinIds.Matches(pPin, pSignal, Text(line, 1)))
                Fail(WD_IDS_TAB_NO_PIN, line.nNumber);
            MatchValues(pPin, line, false, false, m_pinIds.GetValues());
            if (m_renamePages.size() != m_sets.size())
                m_renamePages.resize(m_sets.size(), nullptr);
        } else {
            Fail(WD_IDS_TAB_NO_KEYWORD, line.nNumber);
        }
    }
}

void CTabImport::IndexRows() {
    KeepLines();
    for (size_t n = 1; n < m_lines.size(); ++n) {
        const CTabLine& line = m_lines[n];
        if (!IsBodyLine(line))
            continue;
        const UINT nKeyword = Keyword(line);
        if (nKeyword == WD_TAB_KEY_ROW || nKeyword == WD_TAB_KEY_ITEM) {
            if (m_columns.empty())
                Fail(WD_IDS_TAB_ROW_BEFORE_COLUMNS, line.nNumber);
            const std::string key(Field(line, 1));
            // A key given twice would leave one of the rows unread.
            if (!m_rows.emplace(key, CTabRow{n, false}).second)
                Fail(WD_IDS_TAB_DUPLICATE_ROW, line.nNumber);
        } else if (nKeyword == WD_TAB_KEY_COLUMNS) {
            ReadColumns(line);
        } else if (nKeyword != WD_TAB_KEY_PIN) {
            Fail(WD_IDS_TAB_NO_KEYWORD, line.nNumber);
        }
    }
}

const CTabLine* CTabImport::FindRow(const CString& key) {
    auto found = m_rows.find(key.GetString());
    if (found == m_rows.end())
        return nullptr;
    found->second.bUsed = true;
    return &m_lines[found->second.nIndex];
}

void CTabImport::MatchPinRows(const CTabLine& row, const std::vector<CTabPin>& pins) {
    size_t nPin = 0;
    for (size_t n = static_cast<size_t>(&row - m_lines.data()) + 1; n < m_lines.size(); ++n) {
        const CTabLine& line = m_lines[n];
        // Only lines right after the row are its pins; a comment between ends them.
        if (line.nNumber != m_lines[n - 1].nNumber + 1 || IsSkipped(line) || Keyword(line) != WD_TAB_KEY_PIN)
            break;
        if (nPin >= pins.size() || pins[nPin].id.View() != Text(line, 1))
            Fail(WD_IDS_TAB_NO_PIN, line.nNumber);
        MatchRow(pins[nPin++].pObject, line, false, false);
    }
}

void CTabImport::CheckUnmatchedRows() {
    int nUnmatched = 0;
    for (const auto& [key, row] : m_rows) {
        const int nLine = m_lines[row.nIndex].nNumber;
        if (!row.bUsed && (nUnmatched == 0 || nLine < nUnmatched))
            nUnmatched = nLine;
    }
    if (nUnmatched != 0)
        Fail(WD_IDS_TAB_NO_OBJECT, nUnmatched);
    m_renamePages.assign(m_sets.size(), nullptr);
}

void CTabImport::CheckInstanceTable() {
    IndexRows();
    CNamedEnumerator instances(m_host.GetConverterTree(), 3);
    while (CModelObject* pObject = instances.Next()) {
        PollProgress(0);
        auto* pInstance = dynamic_cast<CInstanceItem*>(pObject);
        if (pInstance == nullptr || pInstance->GetMaster() == nullptr)
            continue;
        const CTabLine* pRow = FindRow(FormatInstanceKey(pInstance->GetNumber()));
        if (pRow == nullptr)
            continue;
        MatchRow(pInstance, *pRow, true, true);
        std::vector<CTabPin> pins;
        CStatus status;
        std::unique_ptr<CDbIterator> pPins(pInstance->CreateTypedIterator(8, status));
        while (CModelObject* pPin = pPins != nullptr ? pPins->Next(status) : nullptr)
            pins.push_back({pPin, MirrorPinId(pPin)});
        MatchPinRows(*pRow, pins);
    }
    CheckUnmatchedRows();
}

void CTabImport::CheckEntryTable() {
    IndexRows();
    CDesignTreeDoc& tree = *m_host.GetConverterTree();
    for (const CTabEntry& entry : CollectTabEntries(tree, 3)) {
        PollProgress(0);
        const CTabLine* pRow = FindRow(entry.key);
        if (pRow == nullptr)
            pRow = FindRow(entry.oldKey);
        if (pRow == nullptr)
            continue;
        MatchRow(entry.pEntry, *pRow, false, false);
        std::vector<CTabPin> pins;
        if (auto* pDrawing = dynamic_cast<CDrawing*>(entry.pEntry)) {
            CDrawingIter children(pDrawing, 0);
            CStatus status;
            while (CModelObject* pChild = children.Next(status))
                pins.push_back({pChild, TabChildName(pChild)});
        }
        MatchPinRows(*pRow, pins);
    }
    CStatus status;
    for (CModelObject* pItem : CollectTabItems(tree, 3)) {
        PollProgress(0);
        if (const CTabLine* pRow = FindRow(pItem->GetName(status)))
            MatchRow(pItem, *pRow, false, false);
    }
    CheckUnmatchedRows();
}

// A page's elements take no two of one name: a rename to a name in use is found before anything
// changes.
void CTabImport::CheckRenames() {
    std::map<CDrawingPage*, std::map<CString, CModelObject*>> names;
    for (size_t i = 0; i < m_sets.size(); ++i) {
        const CTabSet& set = m_sets[i];
        CDrawingPage* pPage = m_renamePages[i];
        if (!set.property.IsEmpty() || set.bOverride || pPage == nullptr)
            continue;
        auto [pageNames, bNew] = names.try_emplace(pPage);
        if (bNew) {
            CStatus status;
            auto pElements = CreateArrayIterator(pPage, status);
            while (CModelObject* pElement = pElements->Next(status))
                pageNames->second[pElement->GetName(status)] = pElement;
        }
        CStatus status;
        auto [entry, bFree] = pageNames->second.try_emplace(set.text, set.pObject);
        if (!bFree && entry->second != set.pObject)
            Fail(WD_IDS_TAB_REFUSED, set.nLine);
        pageNames->second.erase(set.pObject->GetName(status));
        pageNames->second[set.text] = set.pObject;
    }
}

void CTabImport::Undo(const std::vector<CTabUndo>& undo) {
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
        CStatus status;
        if (it->property.IsEmpty()) {
            if (it->bOverride)
                static_cast<CInstanceItem*>(it->pObject)->SetNameOverride(status, it->oldText);
            else if (auto* pTable = dynamic_cast<CTableElement*>(it->pObject))
                pTable->SetName(status, it->oldText);
        } else if (it->bHadProperty) {
            it->pObject->SetPropertyText(status, it->property, it->oldText);
        } else {
            it->pObject->DeleteUserProperty(status, it->property);
        }
    }
}

int CTabImport::Apply() {
    std::vector<CTabUndo> undo;
    undo.reserve(m_sets.size());
    CModelDocument* pDocument = m_host.GetConverterDocument();
    const BOOL bWasModified = pDocument != nullptr && pDocument->IsModified();
    for (const CTabSet& set : m_sets) {
        CStatus status;
        if (set.property.IsEmpty()) {
            auto* pInstance = set.bOverride ? static_cast<CInstanceItem*>(set.pObject) : nullptr;
            const CString oldName =
                pInstance != nullptr ? pInstance->GetNameOverride() : set.pObject->GetName(status);
            undo.push_back({set.pObject, CString(), oldName, true, set.bOverride});
            if (pInstance != nullptr)
                pInstance->SetNameOverride(status, set.text);
            else if (auto* pTable = dynamic_cast<CTableElement*>(set.pObject))
                pTable->SetName(status, set.text);
            else
                status = WD_E_GENERAL; // a row naming an object that takes no new name
        } else {
            CStatus readStatus;
            const CString oldText = set.pObject->GetPropertyText(set.property, readStatus);
            undo.push_back({set.pObject, set.property, oldText, !readStatus.IsFailure(), false});
            set.pObject->SetPropertyText(status, set.property, set.text);
        }
        if (status.IsFailure()) {
            Undo(undo);
            // Restored whole, the design is as unchanged as before the import.
            if (CModelDocument* pDocument = m_host.GetConverterDocument())
                pDocument->SetModifiedFlag(bWasModified);
            Fail(WD_IDS_TAB_REFUSED, set.nLine);
        }
    }
    return static_cast<int>(m_sets.size());
}

} // namespace

CTabImportResult RunTabTextImport(CConverterHost& host, const CString& path) {
    AddLogItem(LoadText(WD_IDS_TAB_IMPORT_START));
    host.BeginChange(WD_CHANGE_TAB_IMPORT, 0);
    const CConverterHooks& hooks = GetConverterHooks();
    if (hooks.pfnBeginProgress != nullptr)
        hooks.pfnBeginProgress(WD_IDS_TAB_IMPORT_TITLE, WD_IDS_TAB_IMPORT_TEXT);
    CTabImportResult result;
    {
        CTabImport import(host);
        result = import.Run(path);
    }
    if (hooks.pfnEndProgress != nullptr)
        hooks.pfnEndProgress();
    host.EndChange(WD_CHANGE_TAB_IMPORT, 0);
    return result;
}
