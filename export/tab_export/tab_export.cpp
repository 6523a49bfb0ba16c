#include "export/tab_export/tab_export.h"

#include "connect/instance_item.h"
#include "converters/common/converter_host.h"
#include "converters/tab_text/tab_format.h"
#include "converters/tab_text/tab_strings.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/objects/attribute.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "foundation/resource_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A row that cannot be written, with what to name in the message.
struct CTabStop {
    UINT nMessage;
    CString object;
    CString property;
};

// Whether no byte of the text is one a field treats apart (each of them is at most '"', as
// FinishTabField reads them).
bool IsPlainFieldText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > '"'; });
}

// What a shared pin's row (CTabPagePinIds::TakesSignalTexts) is made of: its number; its signal,
// which gives the name in its identification and every value after it; and the list entry whose
// value at the pin's index (the number's magnitude less one, for such a pin) is its number text,
// else the signal's (CPin::AppendNumberText). The elements of one part share an entry, so the
// pins of one slot of every such element write the same row.
struct CPinRowKey {
    const CModelObject* pSignal;
    const CListEntry* pEntry;
    int16_t nNumber;
    bool operator==(const CPinRowKey&) const = default;
};

// The rows written for shared pins by what they are made of, open addressed: a page's pins look
// up a few dozen rows thousands of times, and a standard map's division and node per look-up
// would be much of a row's cost. The rows are kept one after another in one text.
class CPinRowTable {
public:
    void Clear() {
        m_slots.assign(kFirstSlots, 0);
        m_nShift = 64 - std::countr_zero(kFirstSlots);
        m_rows.clear();
        m_text.clear();
    }
    // Empty when the key has no row yet (a row holds at least its line feed).
    std::string_view Find(const CPinRowKey& key) const {
        for (size_t i = SlotOf(key);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i] == 0)
                return {};
            const CRow& row = m_rows[m_slots[i] - 1];
            if (row.key == key)
                return std::string_view(m_text).substr(row.nStart, row.nLength);
        }
    }
    // For a key that has no row yet.
    void Add(const CPinRowKey& key, std::string_view row) {
        // At most half full, so that a look-up meets an empty slot soon.
        if (2 * (m_rows.size() + 1) > m_slots.size())
            Grow();
        m_rows.push_back({key, m_text.size(), row.size()});
        m_text.append(row);
        Place(m_rows.size() - 1);
    }

private:
    struct CRow {
        CPinRowKey key;
        size_t nStart;
        size_t nLength;
    };
    static constexpr size_t kFirstSlots = 64;
    // The top bits of the key's mix times the golden ratio's fraction (Fibonacci hashing); the
    // low bits of an address are the same for every object.
    size_t SlotOf(const CPinRowKey& key) const {
        const uintptr_t nMix = reinterpret_cast<uintptr_t>(key.pSignal) ^
                               (reinterpret_cast<uintptr_t>(key.pEntry) << 1) ^
                               static_cast<uint16_t>(key.nNumber);
        return static_cast<size_t>((nMix * 0x9E3779B97F4A7C15ull) >> m_nShift);
    }
    void Place(size_t nRow) {
        size_t i = SlotOf(m_rows[nRow].key);
        while (m_slots[i] != 0)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = static_cast<uint32_t>(nRow + 1);
    }
    void Grow() {
        m_slots.assign(2 * m_slots.size(), 0);
        --m_nShift;
        for (size_t n = 0; n < m_rows.size(); ++n)
            Place(n);
    }

    // The place in m_rows (from 1) of the key that hashes to each slot or after it, 0 none.
    std::vector<uint32_t> m_slots = std::vector<uint32_t>(kFirstSlots, 0);
    int m_nShift = 64 - std::countr_zero(kFirstSlots);
    std::vector<CRow> m_rows;
    std::string m_text;
};

class CTabWriter {
public:
    CTabWriter(CConverterHost& host, const CTabExportOptions& options) : m_host(host), m_options(options) {}

    std::string Build();

private:
    void WritePageTable();
    void WriteInstanceTable();
    void WriteEntryTable();
    void AddColumns(CModelObject* pObject);
    void WriteColumns();
    // The row of the object's values, each read into the text where it goes.
    void WriteRow(const CString& keyword, std::string_view key, CModelObject* pObject, bool bPageNames);
    // A page-table pin with what its row is made of, read by the walk that finds it while the pin
    // is at hand: the rows are written once the page's columns are known, and most of them are
    // then written again from the row table without another look at the pin.
    struct CPinRow {
        CPin* pPin;
        CModelObject* pSignal;
        const CListEntry* pEntry; // OwnerEntryOf's, for a pin that reads by rows
        int nKind;
        int16_t nNumber;
        bool bByRows; // CPin::ReadsNameAndNumberByRows
    };
    // The row of a page-table pin: its identification, then its values. Rows taken from the row
    // table may wait in m_pendingRows until AppendPendingRows.
    void WritePinRow(const CPinRow& pin);
    // A row not found in the row table, written field by field (and kept there when shared).
    void WriteNewPinRow(const CPinRow& pin, const CPinRowKey& key, bool bShared);
    void AppendPendingRows() {
        m_text.append(m_pendingRows);
        m_pendingRows = {};
    }
    // CTabPagePinIds::TakesSignalTexts of a pin that reads by rows: whether its kind has no row
    // of a page column, which is the same for every pin of the kind, so asked once a kind.
    bool TakesSignalTexts(const CPinRow& pin);
    void WriteLine(const std::vector<std::string>& fields, CModelObject* pObject);
    // A line written field by field straight into the text: BeginLine with its first field,
    // AddField for each further one (or BeginField, its bytes appended to m_text, EndField),
    // EndLine.
    // bPlainFirst: the first field is known to be written as it is (IsPlainFieldText).
    void BeginLine(std::string_view first, CModelObject* pObject, bool bPlainFirst = false);
    void BeginField() {
        if (m_nField++ > 0)
            m_text += '\t';
        m_nFieldStart = m_text.size();
    }
    // Each field up to a NUL, as the texts it is made of.
    void EndField() {
        if (!FinishTabField(m_text, m_nFieldStart))
            StopAtField();
    }
    void AddField(std::string_view field) {
        BeginField();
        m_text.append(field);
        EndField();
    }
    // The stop for the last field, which cannot stand in a line.
    [[noreturn]] void StopAtField();
    void EndLine();
    // CPin::GetOwnerEntry's entry, found once for the pins of one owner, which follow one another.
    const CListEntry* OwnerEntryOf(const CPin* pPin) {
        if (pPin->GetOwner() != m_pEntryOwner) {
            m_pEntryOwner = pPin->GetOwner();
            m_pOwnerEntry = pPin->GetOwnerEntry();
        }
        return m_pOwnerEntry;
    }
    // Appends the element's pins, and their columns.
    void AddPins(CModelObject* pElement, std::vector<CPinRow>& pins);
    // The definition's signal of each slot (wd_signal::SignalAt's) with its flags, found once for
    // all the elements of the definition.
    struct CSlotSignal {
        CModelObject* pSignal;
        uint16_t nFlags;
    };
    const std::vector<CSlotSignal>& SignalsOf(CModelObject* pDefinition);
    static std::vector<CModelObject*> Mirrors(CInstanceItem* pInstance);
    static std::vector<CModelObject*> Children(CModelObject* pEntry);
    // Kept for the columns of one table's pages: the design does not change while it is written.
    CPinRowTable m_pinRows;
    // Rows of m_pinRows written but not yet appended, one after another there: nothing is added
    // to the table while they wait, since a row is added only after the waiting ones are out.
    std::string_view m_pendingRows;
    // TakesSignalTexts's answer of each small kind: 0 not asked yet, 1 yes, -1 no.
    std::array<int8_t, 128> m_kindTakesSignalTexts{};
    const CElementItem* m_pEntryOwner = nullptr;
    const CListEntry* m_pOwnerEntry = nullptr;
    // Kept for the table, and the last one asked for at hand: a page's elements of one
    // definition mostly follow one another.
    std::unordered_map<CModelObject*, std::vector<CSlotSignal>> m_definitionSignals;
    CModelObject* m_pLastDefinition = nullptr;
    const std::vector<CSlotSignal>* m_pLastSignals = nullptr;

    CConverterHost& m_host;
    const CTabExportOptions& m_options;
    std::vector<CString> m_columns;
    CTabColumnReader m_reader; // reads m_columns, set by WriteColumns
    CTabPagePinIds m_pinIds;
    // Whether each column is the one the name rule reads (WriteRow), a byte each: read on every
    // row.
    std::vector<uint8_t> m_nameColumns;
    // Written in one growing text.
    std::string m_text;
    // The line being written: where it starts, its fields so far, where the last one starts, its
    // first, its object.
    size_t m_nLineStart = 0;
    size_t m_nField = 0;
    size_t m_nFieldStart = 0;
    std::string_view m_lineFirst;
    CModelObject* m_pLineObject = nullptr;
};

const CString& Keyword(UINT nKeyword) {
    return TabText(nKeyword);
}

void CTabWriter::BeginLine(std::string_view first, CModelObject* pObject, bool bPlainFirst) {
    // Written in place: a stop drops the whole text.
    m_nLineStart = m_text.size();
    m_nField = 0;
    m_lineFirst = first;
    m_pLineObject = pObject;
    if (!bPlainFirst) {
        AddField(first);
        return;
    }
    BeginField();
    m_text.append(first);
}

void CTabWriter::StopAtField() {
    CStatus status;
    const size_t i = m_nField - 1;
    const CString property =
        i >= 2 && i - 2 < m_columns.size() ? m_columns[i - 2] : CString(TabFieldText(m_lineFirst));
    throw CTabStop{WD_IDS_TAB_UNWRITABLE_VALUE,
                   m_pLineObject != nullptr ? m_pLineObject->GetName(status) : CString(), property};
}

void CTabWriter::EndLine() {
    if (m_text.size() - m_nLineStart > static_cast<size_t>(kTabLineLimit)) {
        CStatus status;
        throw CTabStop{WD_IDS_TAB_EXPORT_LINE_TOO_LONG,
                       m_pLineObject != nullptr ? m_pLineObject->GetName(status) : CString(), CString()};
    }
    m_text += '\n';
}

void CTabWriter::WriteLine(const std::vector<std::string>& fields, CModelObject* pObject) {
    BeginLine(fields.at(0), pObject);
    for (size_t i = 1; i < fields.size(); ++i)
        AddField(fields[i]);
    EndLine();
}

void CTabWriter::AddColumns(CModelObject* pObject) {
    // The chain the user-property iterator walks, without an iterator made for every object.
    for (CAttribute* pAttribute = pObject->GetUserPropertyChain(); pAttribute != nullptr;
         pAttribute = pAttribute->GetNext()) {
        const CString& name = pAttribute->GetNameText();
        bool bPresent = false;
        for (const CString& column : m_columns)
            bPresent = bPresent || column == name;
        if (!bPresent)
            m_columns.push_back(name);
    }
}

void CTabWriter::WriteColumns() {
    std::vector<std::string> fields{Keyword(WD_TAB_KEY_COLUMNS).GetString(),
                                    Keyword(WD_TAB_KEY_NAMES).GetString()};
    for (const CString& column : m_columns)
        fields.emplace_back(column.GetString());
    WriteLine(fields, nullptr);
    // The pages of a design mostly have the same columns: then what was found for the last page
    // serves this one, the rows kept for shared pins too (a row is made of the design's texts and
    // the columns alone). The columns are never none, so the first page always sets them.
    if (m_columns == m_reader.GetColumns())
        return;
    m_reader.SetColumns(m_columns);
    m_pinIds.SetColumns(m_columns);
    m_pinRows.Clear();
    m_kindTakesSignalTexts.fill(0);
    static const CString& s_nameColumn = TabText(WD_TAB_NAME_COLUMN);
    m_nameColumns.assign(m_columns.size(), 0);
    for (size_t i = 0; i < m_columns.size(); ++i)
        m_nameColumns[i] = m_columns[i] == s_nameColumn;
}

void CTabWriter::WriteRow(const CString& keyword, std::string_view key, CModelObject* pObject,
                          bool bPageNames) {
    BeginLine(keyword.View(), pObject);
    AddField(key);
    m_reader.Prepare(pObject);
    static constexpr std::string_view s_nameLiteral(WD_TAB_NAME_LITERAL);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        BeginField();
        m_reader.AppendValue(i, m_text);
        if (bPageNames && m_nameColumns[i] != 0 && m_text.size() - m_nFieldStart == s_nameLiteral.size() &&
            std::string_view(m_text).substr(m_nFieldStart) == s_nameLiteral) {
            CStatus status;
            m_text.resize(m_nFieldStart);
            m_text.append(pObject->GetPropertyText(TabText(WD_TAB_OWN_NAME), status).View());
        }
        EndField();
    }
    EndLine();
}

bool CTabWriter::TakesSignalTexts(const CPinRow& pin) {
    if (pin.nKind < 0 || static_cast<size_t>(pin.nKind) >= m_kindTakesSignalTexts.size())
        return m_pinIds.TakesSignalTexts(pin.pPin);
    int8_t& nKnown = m_kindTakesSignalTexts[static_cast<size_t>(pin.nKind)];
    if (nKnown == 0)
        nKnown = m_pinIds.TakesSignalTexts(pin.pPin) ? 1 : -1;
    return nKnown > 0;
}

inline void CTabWriter::WritePinRow(const CPinRow& pin) {
    // Most pins of a page write a row that a pin of the same slot of another element of the same
    // part wrote before: that row is written again as it is.
    const bool bShared = pin.bByRows && TakesSignalTexts(pin);
    const CPinRowKey key{pin.pSignal, bShared ? pin.pEntry : nullptr, pin.nNumber};
    if (bShared) {
        if (const std::string_view row = m_pinRows.Find(key); !row.empty()) {
            // The pins of an element mostly find the rows the first element of their part wrote
            // one after another: those are appended as one.
            if (m_pendingRows.data() + m_pendingRows.size() == row.data()) {
                m_pendingRows = std::string_view(m_pendingRows.data(), m_pendingRows.size() + row.size());
            } else {
                AppendPendingRows();
                m_pendingRows = row;
            }
            return;
        }
    }
    WriteNewPinRow(pin, key, bShared);
}

void CTabWriter::WriteNewPinRow(const CPinRow& pin, const CPinRowKey& key, bool bShared) {
    AppendPendingRows();
    CPin* const pPin = pin.pPin;
    static const CString& s_pinKeyword = Keyword(WD_TAB_KEY_PIN);
    // The keyword's text is the same on every pin row: looked at once.
    static const bool s_bPlainKeyword = IsPlainFieldText(s_pinKeyword.View());
    BeginLine(s_pinKeyword.View(), pPin, s_bPlainKeyword);
    BeginField();
    m_pinIds.AppendId(pPin, pin.pSignal, m_text);
    EndField();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        BeginField();
        m_pinIds.AppendValue(i, m_text);
        EndField();
    }
    EndLine();
    if (bShared)
        m_pinRows.Add(key, std::string_view(m_text).substr(m_nLineStart));
}

const std::vector<CTabWriter::CSlotSignal>& CTabWriter::SignalsOf(CModelObject* pDefinition) {
    if (m_pLastSignals != nullptr && pDefinition == m_pLastDefinition)
        return *m_pLastSignals;
    auto [found, bNew] = m_definitionSignals.try_emplace(pDefinition);
    if (bNew) {
        const int nSlots = wd_signal::SlotCount(pDefinition);
        for (int i = 0; i < nSlots; ++i) {
            CStatus status;
            CModelObject* pSignal = wd_signal::SignalAt(pDefinition, i, status);
            found->second.push_back({pSignal, wd_signal::Flags(pSignal)});
        }
    }
    m_pLastDefinition = pDefinition;
    m_pLastSignals = &found->second;
    return found->second;
}

void CTabWriter::AddPins(CModelObject* pElement, std::vector<CPinRow>& pins) {
    CElementItem* pItem = pElement->AsElementItem();
    if (pItem == nullptr)
        return;
    // The element's pins are asked for all at once: each is an object of its own, mostly not in
    // the cache, and fetched one after another their waits would add up.
    for (int i = 0; i < pItem->GetPinCount(); ++i)
        __builtin_prefetch(pItem->GetPin(i));
    // CChildIter's walk (the pins that are not excluded, each with its signal), the signal taken
    // from the definition's slots as CPin::GetSignal finds it: the owner's definition's signal at
    // the pin's index.
    const std::vector<CSlotSignal>& slots = SignalsOf(pItem->GetDefinition());
    for (int i = 0; i < pItem->GetPinCount(); ++i) {
        CPin* pPin = pItem->GetPin(i);
        CStatus status;
        const int nIndex = pPin->GetIndex(status);
        const CSlotSignal* pSlot =
            pPin->GetOwner() == pItem && nIndex >= 0 && static_cast<size_t>(nIndex) < slots.size()
                ? &slots[static_cast<size_t>(nIndex)]
                : nullptr;
        CModelObject* pSignal = pSlot != nullptr ? pSlot->pSignal : pPin->GetSignal(status);
        if (pSlot != nullptr ? pPin->IsExcludedWithFlags(pSlot->nFlags) : pPin->IsExcludedWithSignal(pSignal))
            continue;
        const bool bByRows = pPin->ReadsNameAndNumberByRows();
        pins.push_back({pPin, pSignal, bByRows ? OwnerEntryOf(pPin) : nullptr, pPin->Kind(),
                        pPin->GetNumber(), bByRows});
        // A pin that reads by rows has no user properties.
        if (!bByRows)
            AddColumns(pPin);
    }
}

std::vector<CModelObject*> CTabWriter::Mirrors(CInstanceItem* pInstance) {
    std::vector<CModelObject*> mirrors;
    CStatus status;
    std::unique_ptr<CDbIterator> pIter(pInstance->CreateTypedIterator(8, status));
    while (pIter != nullptr) {
        CModelObject* pMirror = pIter->Next(status);
        if (pMirror == nullptr)
            break;
        mirrors.push_back(pMirror);
    }
    return mirrors;
}

std::vector<CModelObject*> CTabWriter::Children(CModelObject* pEntry) {
    std::vector<CModelObject*> children;
    auto* pDrawing = dynamic_cast<CDrawing*>(pEntry);
    if (pDrawing == nullptr)
        return children;
    CDrawingIter iter(pDrawing, 0);
    CStatus status;
    while (CModelObject* pChild = iter.Next(status))
        children.push_back(pChild);
    return children;
}

// How far ahead of the pin walk an element is fetched: far enough for its fetch to end before the
// walk reaches it, near enough for it to stay in the cache until then.
constexpr int kElementsAhead = 8;

void CTabWriter::WritePageTable() {
    CTypedEnumerator pages(m_host.GetConverterTree(), m_options.nEnumMode);
    const CString& rowKeyword = Keyword(WD_TAB_KEY_ROW);
    // An element's key is the prefix, then a table element's number: written after the prefix in
    // one text with room for any number.
    const size_t nKeyPrefix = Keyword(WD_TAB_KEY_ELEMENT).View().size();
    std::string keyText(Keyword(WD_TAB_KEY_ELEMENT).View());
    keyText.resize(nKeyPrefix + 16);
    char* const pKeyNumber = keyText.data() + nKeyPrefix;
    // Each element with its pins (those up to its end in one list), walked once for the columns
    // and what the rows are made of, and once for the rows; kept for every page.
    std::vector<std::pair<CModelObject*, size_t>> elements;
    std::vector<CPinRow> pins;
    while (CModelObject* pObject = pages.Next()) {
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        if (pPage == nullptr)
            continue;
        CStatus status;
        CString number;
        number.Format("%d", pPage->GetPageNumber(status));
        WriteLine(
            {Keyword(WD_TAB_KEY_PAGE).GetString(), number.GetString(), pPage->GetPageName().GetString()},
            pPage);

        elements.clear();
        pins.clear();
        const CShortPtrArray& list = pPage->GetList(CDrawingPage::kInstances);
        elements.reserve(static_cast<size_t>(list.GetSize()));
        m_columns = {TabText(WD_TAB_NAME_COLUMN), TabText(WD_TAB_TITLE_COLUMN)};
        for (int i = 0; i < list.GetSize(); ++i) {
            auto* pElement = static_cast<CModelObject*>(list[i]);
            // An element a few places on is asked for while this one's pins are walked, for the
            // same reason: the page's list holds pointers to objects all over the heap.
            if (i + kElementsAhead < list.GetSize())
                __builtin_prefetch(list[i + kElementsAhead]);
            AddColumns(pElement);
            if (m_options.bPins)
                AddPins(pElement, pins);
            elements.emplace_back(pElement, pins.size());
        }
        // Room for the page's rows at their usual length, so that the text seldom grows as it is
        // written.
        m_text.reserve(m_text.size() + 16 * (elements.size() + pins.size()));
        WriteColumns();
        size_t nPin = 0;
        for (const auto& [pElement, nPinEnd] : elements) {
            std::string_view key(keyText.data(), nKeyPrefix);
            if (CTableElement* pTable = AsTabTableElement(pElement)) {
                const char* pEnd = std::to_chars(pKeyNumber, pKeyNumber + 16, pTable->GetElementId()).ptr;
                key = std::string_view(keyText.data(), static_cast<size_t>(pEnd - keyText.data()));
            }
            WriteRow(rowKeyword, key, pElement, true);
            for (; nPin < nPinEnd; ++nPin)
                WritePinRow(pins[nPin]);
            AppendPendingRows();
        }
        m_columns.clear();
    }
}

void CTabWriter::WriteInstanceTable() {
    std::vector<CInstanceItem*> instances;
    CNamedEnumerator walk(m_host.GetConverterTree(), m_options.nEnumMode);
    while (CModelObject* pObject = walk.Next()) {
        auto* pInstance = dynamic_cast<CInstanceItem*>(pObject);
        if (pInstance != nullptr && pInstance->GetMaster() != nullptr)
            instances.push_back(pInstance);
    }
    m_columns = {TabText(WD_TAB_NAME_COLUMN), TabText(WD_TAB_TITLE_COLUMN)};
    for (CInstanceItem* pInstance : instances) {
        AddColumns(pInstance);
        if (m_options.bPins) {
            for (CModelObject* pMirror : Mirrors(pInstance))
                AddColumns(pMirror);
        }
    }
    WriteColumns();
    const CString& rowKeyword = Keyword(WD_TAB_KEY_ROW);
    const CString& pinKeyword = Keyword(WD_TAB_KEY_PIN);
    for (CInstanceItem* pInstance : instances) {
        WriteRow(rowKeyword, FormatInstanceKey(pInstance->GetNumber()).View(), pInstance, false);
        if (m_options.bPins) {
            for (CModelObject* pMirror : Mirrors(pInstance))
                WriteRow(pinKeyword, MirrorPinId(pMirror).View(), pMirror, false);
        }
    }
}

void CTabWriter::WriteEntryTable() {
    std::vector<CTabEntry> entries = CollectTabEntries(*m_host.GetConverterTree(), m_options.nEnumMode);
    std::vector<CModelObject*> items = CollectTabItems(*m_host.GetConverterTree(), m_options.nEnumMode);
    m_columns = {TabText(WD_TAB_NAME_COLUMN)};
    for (const CTabEntry& entry : entries) {
        AddColumns(entry.pEntry);
        if (m_options.bPins) {
            for (CModelObject* pChild : Children(entry.pEntry))
                AddColumns(pChild);
        }
    }
    for (CModelObject* pItem : items)
        AddColumns(pItem);
    WriteColumns();
    const CString& rowKeyword = Keyword(WD_TAB_KEY_ROW);
    const CString& pinKeyword = Keyword(WD_TAB_KEY_PIN);
    for (const CTabEntry& entry : entries) {
        WriteRow(rowKeyword, entry.key.View(), entry.pEntry, false);
        if (m_options.bPins) {
            for (CModelObject* pChild : Children(entry.pEntry))
                WriteRow(pinKeyword, TabChildName(pChild).View(), pChild, false);
        }
    }
    CStatus status;
    for (CModelObject* pItem : items)
        WriteRow(Keyword(WD_TAB_KEY_ITEM), pItem->GetName(status).View(), pItem, false);
}

std::string CTabWriter::Build() {
    CModelDocument* pDocument = m_host.GetConverterDocument();
    const int nMode = m_host.GetConverterMode();
    if (nMode == 3) {
        WriteLine({Keyword(WD_TAB_KEY_ENTRIES).GetString(), pDocument->GetPathName().GetString()}, nullptr);
        WriteEntryTable();
        return std::move(m_text);
    }
    const UINT nKind = nMode == 1 ? WD_TAB_KEY_PAGES : WD_TAB_KEY_INSTANCES;
    WriteLine({Keyword(WD_TAB_KEY_DESIGN).GetString(), pDocument->GetPathName().GetString(),
               Keyword(nKind).GetString()},
              nullptr);
    if (nMode == 1)
        WritePageTable();
    else
        WriteInstanceTable();
    return std::move(m_text);
}

} // namespace

BOOL BuildTabTable(CConverterHost& host, const CTabExportOptions& options, std::string& table) {
    if (host.GetConverterDocument() == nullptr)
        return FALSE;
    try {
        CTabWriter writer(host, options);
        table = writer.Build();
        return TRUE;
    } catch (const CTabStop& stop) {
        CString text;
        AfxFormatString2(text, stop.nMessage, stop.object, stop.property);
        ShowError(text, TRUE, nullptr);
        return FALSE;
    }
}

BOOL ExportTabTable(CConverterHost& host, const CTabExportOptions& options) {
    std::string table;
    if (!BuildTabTable(host, options, table))
        return FALSE;
    FILE* pFile = std::fopen(options.path, "wb");
    if (pFile == nullptr) {
        AddLogItem(LoadText(WD_IDS_TAB_EXPORT_FAILED));
        ShowError(LoadText(WD_IDS_TAB_CREATE_FAILED), TRUE, nullptr);
        return FALSE;
    }
    AddLogItem(LoadText(WD_IDS_TAB_IMPORT_START));
    const bool bWritten = std::fwrite(table.data(), 1, table.size(), pFile) == table.size();
    // A full disk shows at the close as often as at the write.
    if (std::fclose(pFile) != 0 || !bWritten) {
        std::remove(options.path);
        ShowError(LoadText(WD_IDS_TAB_EXPORT_FAILED), TRUE, nullptr);
        return FALSE;
    }
    AddLogItem(LoadText(WD_IDS_TAB_EXPORTED));
    return TRUE;
}
