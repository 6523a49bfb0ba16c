/*
 * Turns the elements on a design's pages into a text list held in memory, then writes it to one
 * file. Collect walks the pages and files each usable element as an entry inside a value group,
 * and the writers refer to entries and groups by index. Run prints one row per value with its
 * references, optionally joined with data from a merge file. Run2 prints one tab-separated row per
 * element and can add the units still missing. Both go through Collect, header, rows, Finish and
 * Close in that order, and problems are counted on the way without necessarily stopping the
 * export.
 */
#include "converters/record_export/record_export.h"

#include "connect/instance_item.h"
#include "converters/common/converter_host.h"
#include "converters/common/converter_utils.h"
#include "converters/common/property_text.h"
#include "converters/record_export/record_strings.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/named_lists/named_list.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "foundation/path_name.h"
#include "foundation/resource_text.h"
#include "platform/win/kernel/text.h"
#include "platform/win/shell/shell.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Serves twice: CollectPage stops the export at a longer reference, and WriteRow starts a new line
// when the joined references would exceed it.
constexpr size_t kReferenceLimit = 24;
// Width to which WriteRow pads the first line of references. It is above kReferenceLimit, so a
// full line of 24 still gets two blanks before the value.
constexpr size_t kReferenceColumn = 26;
// Applies to key and data separately; the 256th character of either makes the reader report the
// line and drop it.
constexpr size_t kMergeFieldLimit = 255;
// Size of the mark table in WriteMissingUnits. An index at or above it is left unmarked, so every
// access must be checked against it first.
constexpr int kUnitBits = 512;
// UnitIndex returns this plus one for anything larger, which its caller takes as the signal to
// stop the group.
constexpr int kUnitNumberLimit = 4095;
constexpr UINT kReferenceName = 3600;
constexpr UINT kBlockReferenceName = 3402;
constexpr UINT kValueName = 3448;
constexpr UINT kBlockValueName = 3451;
constexpr UINT kListName = 3459;
// Runs parallel to kHeaderLabels: index i of one belongs to index i of the other, so insert or
// remove in both. The first three entries have blank labels because WriteHeader lays them out on
// two lines of their own.
constexpr UINT kHeaderFields[] = {20003, 3825, 20001, 20002, 20004, 20005, 20006, 20007, 20008};
constexpr const char* kHeaderLabels[] = {
    "", "", "", "Drawing: ", "Drawn by: ", "Checked by: ", "Date: ", "Sheet: ", "Document: "};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// The list variant keeps a value's list behind it, so that one value of two lists is two groups.
constexpr char kListSeparator = '|';
constexpr const char* kItemColumn = "ITEM";
constexpr const char* kQuantityColumn = "QTY";
constexpr const char* kShellVerb = "open";

// Shared by all runs in the process and raised each time a header is stamped, so a list with a
// missing-units section uses two numbers.
int s_nExportNumber = 1;

// Works in place on a copy over its byte length. Value keys, types and merge keys all pass through
// here, which makes their matching ignore case.
std::string Upper(const std::string& text) {
    std::string upper = text;
    WdUpperCaseUtf8(upper.data(), upper.size());
    return upper;
}

// A reference's digits read as one number (capped), for the reference order.
uint64_t NumericKey(const std::string& text) {
    // The digits are joined across letters, so R1A2 gives 12, and a text without digits gives 0.
    uint64_t key = 0;
    for (char c : text) {
        // The cap keeps the next step from overflowing: UINT64_MAX / 20 times ten plus nine is
        // still about half the range. Numbers beyond the cap compare as equal.
        if (c >= '0' && c <= '9')
            key = std::min<uint64_t>(key * 10 + static_cast<uint64_t>(c - '0'), UINT64_MAX / 20);
    }
    return key;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A reference with its digits read once: the order compares them many times over.
struct CReferenceKey {
    // Borrowed from the entry's reference string, so the key must not outlive that string or
    // survive a change to m_entries.
    std::string_view text;
    uint64_t nDigits = 0;
};

// The reference order: R2 before R10, a digit before a letter.
bool ReferenceBefore(const CReferenceKey& a, const CReferenceKey& b) {
    // Skips what both references share; the first difference decides which rule applies.
    const size_t n = std::min(a.text.size(), b.text.size());
    size_t i = 0;
    while (i < n && a.text[i] == b.text[i])
        ++i;
    // Reached when one text begins the other or both differ in a digit. R2 and R10 part at index
    // 1, where the whole numbers 2 and 10 are compared instead of the characters 2 and 1.
    if (i == n || (IsDigit(a.text[i]) && IsDigit(b.text[i]))) {
        if (a.nDigits != b.nDigits)
            return a.nDigits < b.nDigits;
        // Equal numbers fall back to length: R1 comes before R1A, and also before R01.
        return a.text.size() < b.text.size();
    }
    if (IsDigit(a.text[i]) != IsDigit(b.text[i]))
        return IsDigit(a.text[i]);
    // The signed comparison puts bytes above 127, as in UTF-8 letters outside ASCII, before the
    // ASCII characters. CompareNatural does the same.
    return static_cast<signed char>(a.text[i]) < static_cast<signed char>(b.text[i]);
}

// Without a separator find gives npos and the whole text comes back, so the callers need not know
// which variant built the value.
std::string BeforeSeparator(const std::string& text) {
    return text.substr(0, text.find(kListSeparator));
}

// One listed reference. It stays at its index in m_entries for the whole run, because groups and
// sort orders hold indexes and not pointers.
struct CRecordEntry {
    std::string reference;
    std::string type;
    size_t nGroup = 0;
    bool bMulti = false;
    bool bWritten = false;
    // The list variant's position, page and element name.
    int32_t x = 0;
    int32_t y = 0;
    // Index into m_pages.
    size_t nPage = 0;
    std::string name;
};

// The value keeps the spelling it was first met with, while m_groupOfValue finds it by its
// upper-cased form. The entries are in the order found, and nSections is taken from the first
// element of the group.
struct CValueGroup {
    std::string value;
    std::vector<size_t> entries;
    int nSections = 1;
    // The entry of each reference, so that a reference given again is found at once.
    std::unordered_map<std::string, size_t> entryOfReference;
};

struct CPageRecord {
    std::string name;
    int nNumber = 0;
};

// Ends the export after its message was reported.
struct CRecordStop {};

// Holds the state of a single run. Counters, groups, header flags and output text are not reset,
// so each export needs a new object.
class CRecordExport {
public:
    CRecordExport(CConverterHost& host, bool bList) : m_host(host), m_bList(bList) {}

    CRecordExportResult Run(const CRecordExportOptions& options);
    CRecordExportResult Run2(const CRecordExport2Options& options);

private:
    void Error(UINT nMessage, const std::string& insert = std::string());
    void Warning(UINT nMessage, const std::string& insert, int nLine);
    bool Collect(BOOL bCurrentPart);
    void CollectPage(CDrawingPage* pPage, CInstanceItem* pInstance);
    void AddEntry(std::string value, std::string reference, const std::string& type, bool bMulti,
                  int nSections, CRecordEntry entry);
    void WriteHeader(const CString& title, const std::string& columns);
    void WriteRow(const std::vector<size_t>& entries, const std::string& value, const std::string& mergeData);
    void WriteValueGroups();
    void SortByReference(std::vector<size_t>& entries) const;
    std::vector<size_t> EntriesByReference() const;
    void MergeTypeData();
    void WriteListByValue();
    void WriteListByReference();
    void WriteMissingUnits();
    std::string ListTail(const CRecordEntry& entry) const;
    bool Finish(const CString& path, BOOL bOpenAfterwards);
    CRecordExportResult Close(CRecordExportResult result, const CString& path);

    CConverterHost& m_host;
    // Set for Run2. It makes AddEntry keep unit letters and repeated references, and selects the
    // list's header form, so it must agree with the method called.
    const bool m_bList;
    std::vector<CValueGroup> m_groups;
    // Upper-cased value to index in m_groups.
    std::map<std::string, size_t> m_groupOfValue;
    std::vector<CRecordEntry> m_entries;
    std::vector<CPageRecord> m_pages;
    // Source of the header's fields. WriteHeader sets it back to null when the page yields no
    // title block, which silences later headers.
    CDrawingPage* m_pFirstPage = nullptr;
    // The complete output; Finish writes it in one go, so an export that stops earlier has written
    // nothing.
    std::string m_out;
    std::tm m_time{};
    int m_nErrors = 0;
    int m_nWarnings = 0;
    // Number of the next row in the item column, counted on across merged rows and value groups.
    int m_nGroupNumber = 1;
    bool m_bItemColumn = false;
    bool m_bQuantityColumn = false;
    bool m_bOnePerLine = false;
    bool m_bMerge = false;
    bool m_bPositions = false;
    bool m_bHeaderTried = false;
    // 2 for a metric page, else 1. Each page overwrites it, so the last page read decides the
    // scale of all positions in ListTail.
    int m_nUnitCode = 1;
    // Filled by Run alone; under Run2 the collecting code sees the defaults.
    CRecordExportOptions m_options;
};

// Shows and counts the error but returns normally; a caller that must end the export throws
// CRecordStop or returns false itself.
void CRecordExport::Error(UINT nMessage, const std::string& insert) {
    CString text;
    AfxFormatString1(text, nMessage, insert.c_str());
    ShowError(text, TRUE, nullptr);
    ++m_nErrors;
}

void CRecordExport::Warning(UINT nMessage, const std::string& insert, int nLine) {
    CString number;
    number.Format("%d", nLine);
    CString text;
    AfxFormatString2(text, nMessage, insert.c_str(), number);
    ShowWarning(text, TRUE, nullptr);
    ++m_nWarnings;
}

void CRecordExport::AddEntry(std::string value, std::string reference, const std::string& type, bool bMulti,
                             int nSections, CRecordEntry entry) {
    // The units of one part share its reference: its last character names the unit.
    if (!m_bList && bMulti && reference.size() > 1)
        reference.pop_back();
    // A new group receives its first entry within this same call, so no group is ever left empty
    // and Collect can test m_groups to see whether anything was found.
    const std::string key = Upper(value);
    auto [found, bNew] = m_groupOfValue.try_emplace(key, m_groups.size());
    if (bNew)
        m_groups.push_back({value, {}, nSections, {}});
    CValueGroup& group = m_groups[found->second];
    if (!m_bList) {
        // The index stored is the one the entry gets by the push_back below, so nothing may be
        // added to m_entries in between. The check covers one value group, not the whole design.
        if (auto [same, bFirst] = group.entryOfReference.try_emplace(reference, m_entries.size()); !bFirst) {
            // U1A and U1B of one part have both become U1 here; the second is dropped silently
            // since the row needs U1 once. A repeat where either side is a single-unit part is
            // reported and dropped.
            if (!(bMulti && m_entries[same->second].bMulti))
                Error(WD_IDS_REC_TWICE, reference);
            return;
        }
    }
    entry.reference = std::move(reference);
    entry.type = type;
    entry.nGroup = found->second;
    entry.bMulti = bMulti;
    group.entries.push_back(m_entries.size());
    m_entries.push_back(std::move(entry));
}

void CRecordExport::CollectPage(CDrawingPage* pPage, CInstanceItem* pInstance) {
    CElementsAhead elements(pPage);
    while (CModelObject* pObject = elements.Next()) {
        auto* pElement = dynamic_cast<CElementItem*>(pObject);
        if (pElement == nullptr)
            continue;
        CModelObject* pSource = pElement;
        CStatus elementStatus;
        // With an instance the texts come from the element's counterpart in that instance, and
        // elements without a usable counterpart are passed over. Without one the element is read
        // directly.
        if (pInstance != nullptr) {
            CInstanceItem* pMirror = pInstance->FindInMapByMaster(pElement, elementStatus);
            if (pMirror == nullptr || !pMirror->IsUnresolved(elementStatus))
                continue;
            pSource = pMirror;
        } else if (pElement->CheckState(elementStatus) == 0) {
            continue;
        }
        // Parts and blocks keep their reference and value under different property ids, so this
        // flag selects both.
        const bool bPart = pElement->GetKind(elementStatus) == 13;
        const std::string reference =
            GetPropertyTextById(pSource, bPart ? kReferenceName : kBlockReferenceName, elementStatus)
                .GetString();
        // The length is in bytes. This ends the whole export, not just the element, and no output
        // is written.
        if (reference.size() > kReferenceLimit) {
            Error(WD_IDS_REC_LONG_REFERENCE, reference);
            throw CRecordStop{};
        }
        CString value;
        // With a template a part starts from an empty value, while a block has its value property
        // loaded before the template is read.
        if (!bPart || m_options.valueTemplate.IsEmpty())
            value = GetPropertyTextById(pSource, bPart ? kValueName : kBlockValueName, elementStatus);
        if (!m_options.valueTemplate.IsEmpty())
            ReadNamedValue(pSource, m_options.valueTemplate, value);
        CString type;
        if (m_options.typeTemplate.IsEmpty())
            type = value;
        else
            ReadNamedValue(pSource, m_options.typeTemplate, type);
        // An empty type falls back to the value, so merge records can match an element by its
        // value as well.
        if (type.IsEmpty())
            type = value;
        int nSections = 1;
        if (bPart) {
            // The larger of 1 and the list's count, so an empty list still counts as a part of one
            // unit.
            if (CNamedList* pList = GetElementNamedList(pElement))
                nSections = std::max<int>(1, pList->GetCount(elementStatus));
        }
        if (!reference.empty() && !value.IsEmpty()) {
            // The type is compared in MergeTypeData and nowhere else, so without a merge it is not
            // kept.
            if (!m_bMerge)
                type.Empty();
            std::string valueText = value.GetString();
            if (m_bList) {
                // Makes the list part of the group key: value 10k with lists A and B becomes 10k|A
                // and 10k|B, two groups that both print as 10k.
                valueText += kListSeparator;
                valueText += GetPropertyTextById(pSource, kListName, elementStatus).GetString();
            }
            CRecordEntry entry;
            // Position and name are those of the element on the page, even when its texts came
            // from an instance's counterpart.
            entry.x = pElement->GetX();
            entry.y = pElement->GetY();
            // Collect adds the page's record before calling, so the last record is the page being
            // read.
            entry.nPage = m_pages.size() - 1;
            entry.name = pElement->GetName(elementStatus).GetString();
            AddEntry(valueText, reference, Upper(type.GetString()), nSections > 1, nSections,
                     std::move(entry));
        } else if (!reference.empty() || !value.IsEmpty()) {
            // Exactly one of the two texts is missing here, and the message quotes the one
            // present. An element with neither is skipped without a message.
            Error(reference.empty() ? WD_IDS_REC_NO_REFERENCE : WD_IDS_REC_NO_VALUE,
                  reference.empty() ? value.GetString() : reference);
            CString where;
            where.Format("%s %d, %d", pPage->GetPageName().GetString(), pElement->GetX(), pElement->GetY());
            CString text;
            AfxFormatString1(text, WD_IDS_REC_WHERE, where);
            AddLogItem(text);
        }
    }
}

bool CRecordExport::Collect(BOOL bCurrentPart) {
    CTypedEnumerator pages(m_host.GetConverterTree(), bCurrentPart ? 1 : 3);
    CModelObject* pFlag = nullptr;
    // In converter mode 2 the enumerator also hands back an object through pFlag, which
    // CollectPage uses as the instance whose texts are read.
    while (CModelObject* pObject = pages.Next(m_host.GetConverterMode() == 2 ? &pFlag : nullptr)) {
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        if (pPage == nullptr)
            continue;
        const CConverterHooks& hooks = GetConverterHooks();
        // Asked once per page. A cancel throws past the writers, so Finish is not reached and the
        // result stays unwritten.
        if (hooks.pfnCheckProgress != nullptr && hooks.pfnCheckProgress())
            throw CRecordStop{};
        CStatus status;
        m_pages.push_back({pPage->GetPageName().GetString(), pPage->GetPageNumber(status)});
        if (m_pFirstPage == nullptr)
            m_pFirstPage = pPage;
        m_nUnitCode = pPage->GetRecord().metric ? 2 : 1;
        CollectPage(pPage, m_host.GetConverterMode() == 2 ? dynamic_cast<CInstanceItem*>(pFlag) : nullptr);
    }
    if (m_groups.empty()) {
        Error(WD_IDS_REC_NO_PARTS);
        return false;
    }
    return true;
}

void CRecordExport::WriteHeader(const CString& title, const std::string& columns) {
    // After a first attempt without a title block, a second header, as for the missing units, is
    // left out without repeating the warning.
    if (m_bHeaderTried && m_pFirstPage == nullptr)
        return;
    CModelObject* pTitleBlock = nullptr;
    if (m_pFirstPage != nullptr) {
        CItemArrayIter objects(m_pFirstPage);
        CStatus status;
        // The first object the page's iterator returns is taken as the title block; its kind is
        // not checked.
        pTitleBlock = objects.Next(status);
    }
    if (pTitleBlock == nullptr) {
        if (!m_bHeaderTried)
            Warning(WD_IDS_REC_NO_TITLE_BLOCK, "", 0);
        m_bHeaderTried = true;
        m_pFirstPage = nullptr;
        return;
    }
    m_bHeaderTried = true;
    CStatus status;
    // Each field is cut to 128 bytes. Field 0 fills the first line, fields 1 and 2 share the
    // second, and the rest get a labelled line each.
    std::string fields[std::size(kHeaderFields)];
    for (size_t i = 0; i < std::size(kHeaderFields); ++i)
        fields[i] = std::string(GetPropertyTextById(pTitleBlock, kHeaderFields[i], status).GetString())
                        .substr(0, 128);
    m_out += fields[0] + "\n" + fields[1] + "  " + fields[2] + "\n";
    for (size_t i = 3; i < std::size(kHeaderFields); ++i)
        m_out += kHeaderLabels[i] + fields[i] + "\n";
    if (m_bList) {
        CString line;
        CModelObject* pOwner = m_pFirstPage->GetOwnerObject(status);
        AfxFormatString1(line, WD_IDS_REC_DOCUMENT, pOwner != nullptr ? pOwner->GetName(status) : CString());
        m_out += std::string(line.GetString()) + "\n";
    }
    m_out += std::string(title.GetString()) + "\n";
    const CString hms = FormatTimeOfDay(m_time.tm_hour, m_time.tm_min, m_time.tm_sec);
    CString stamp;
    // The month is clamped because a caller's time may hold any value and it indexes kMonths. The
    // post-increment consumes an export number for each header.
    stamp.Format("%s %d, %d at %s, export %d", kMonths[std::clamp(m_time.tm_mon, 0, 11)], m_time.tm_mday,
                 m_time.tm_year + 1900, hms.GetString(), s_nExportNumber++);
    m_out += std::string(stamp.GetString()) + "\n" + columns + "\n";
    // The rule follows the longest value, counted as at least 7: with short values it is 7 + 46 =
    // 53 dashes. The list variant uses a fixed 76.
    size_t nWidest = 7;
    for (const CValueGroup& group : m_groups)
        nWidest = std::max(nWidest, BeforeSeparator(group.value).size());
    m_out += std::string(m_bList ? 76 : nWidest + 46, '-') + "\n";
}

void CRecordExport::WriteRow(const std::vector<size_t>& entries, const std::string& value,
                             const std::string& mergeData) {
    std::string prefix;
    if (m_bItemColumn) {
        CString number;
        number.Format("%4d  ", m_nGroupNumber);
        prefix += number.GetString();
    }
    // Advances even when the item column is off, so numbering depends on rows and not on what is
    // shown.
    ++m_nGroupNumber;
    if (m_bQuantityColumn) {
        CString count;
        count.Format("%4d  ", static_cast<int>(entries.size()));
        prefix += count.GetString();
    }
    std::vector<std::string> lines(1);
    for (size_t nEntry : entries) {
        const std::string& reference = m_entries[nEntry].reference;
        std::string& line = lines.back();
        // Length the line would have with the comma and this reference. R100 to R104 at four
        // characters: four of them make 19, the fifth brings it to 24 and still fits, the sixth
        // would need 29 and wraps.
        const size_t nAdded = line.empty() ? reference.size() : line.size() + 1 + reference.size();
        if (!line.empty() && (m_bOnePerLine || nAdded > kReferenceLimit))
            lines.emplace_back();
        if (!lines.back().empty())
            lines.back() += ',';
        lines.back() += reference;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // Later lines are indented by the width of the number columns, so wrapped references stay
        // under the first ones.
        m_out += i == 0 ? prefix : std::string(prefix.size(), ' ');
        m_out += lines[i];
        if (i == 0) {
            // A line of 4 characters gets 22 blanks, putting the value at column 26. The min keeps
            // the subtraction from wrapping around and guarantees one blank for longer lines.
            m_out += std::string(kReferenceColumn - std::min(kReferenceColumn - 1, lines[i].size()), ' ');
            m_out += BeforeSeparator(value);
            if (!mergeData.empty())
                m_out += "  " + mergeData;
        }
        m_out += '\n';
    }
    // Tells later passes that these references are done; without it WriteValueGroups would print
    // merged parts a second time.
    for (size_t nEntry : entries)
        m_entries[nEntry].bWritten = true;
}

// Puts entries in reference order; entries of one reference keep their order.
void CRecordExport::SortByReference(std::vector<size_t>& entries) const {
    // The digits are read once per entry and the indexes are sorted beside the keys. The entries
    // themselves do not move, so the borrowed texts stay valid.
    std::vector<std::pair<CReferenceKey, size_t>> keyed;
    keyed.reserve(entries.size());
    for (size_t nEntry : entries) {
        const std::string& reference = m_entries[nEntry].reference;
        keyed.push_back({{reference, NumericKey(reference)}, nEntry});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return ReferenceBefore(a.first, b.first); });
    for (size_t i = 0; i < keyed.size(); ++i)
        entries[i] = keyed[i].second;
}

std::vector<size_t> CRecordExport::EntriesByReference() const {
    std::vector<size_t> order(m_entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    SortByReference(order);
    return order;
}

void CRecordExport::WriteValueGroups() {
    const std::vector<size_t> order = EntriesByReference();
    // A group appears where its first unwritten reference falls. With R1 and R3 at 10k and R2 at
    // 22k, the rows are R1,R3 and then R2; by the time R3 comes up it is marked as written.
    for (size_t nEntry : order) {
        if (m_entries[nEntry].bWritten)
            continue;
        const CValueGroup& group = m_groups[m_entries[nEntry].nGroup];
        std::vector<size_t> entries;
        for (size_t n : group.entries) {
            if (!m_entries[n].bWritten)
                entries.push_back(n);
        }
        // Two references keep the order they were found in; more are put in reference order.
        if (entries.size() >= 3)
            SortByReference(entries);
        WriteRow(entries, group.value, std::string());
    }
}

void CRecordExport::MergeTypeData() {
    AddLogItem(LoadText(WD_IDS_REC_MERGE_READ));
    FILE* pMerge = std::fopen(m_options.mergePath, "rb");
    // A merge file that can't be opened costs an error but not the list: the plain header is
    // written and Run goes on to print all groups unmerged.
    if (pMerge == nullptr) {
        Error(WD_IDS_REC_MERGE_OPEN, m_options.mergePath.GetString());
        WriteHeader(LoadText(WD_IDS_REC_TITLE), m_options.columnTemplate.GetString());
        return;
    }
    CMergeFileReader reader(pMerge);
    std::string key;
    std::string data;
    std::string columns = m_options.columnTemplate.IsEmpty()
                              ? std::string(LoadText(WD_IDS_REC_COLUMNS).GetString())
                              : std::string(m_options.columnTemplate.GetString());
    // The first record is the heading: its data is appended to the column titles and its key is
    // ignored.
    if (reader.ReadMergeRecord(key, data)) {
        WriteHeader(LoadText(WD_IDS_REC_MERGE_HEADER), columns + "  " + data);
    } else {
        // Counted without a message of its own; a malformed line has already been reported by the
        // reader.
        ++m_nWarnings;
        WriteHeader(LoadText(WD_IDS_REC_MERGE_NO_HEADER), columns);
    }
    while (reader.ReadMergeRecord(key, data)) {
        const std::string upper = Upper(key);
        std::vector<size_t> entries;
        // Separates two cases with nothing to print: the type exists but an earlier record used up
        // its entries, or no entry has that type.
        bool bFound = false;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].type != upper)
                continue;
            bFound = true;
            if (!m_entries[i].bWritten)
                entries.push_back(i);
        }
        if (!entries.empty())
            WriteRow(entries, m_groups[m_entries[entries[0]].nGroup].value, data);
        else if (bFound)
            Warning(WD_IDS_REC_MERGE_WRITTEN, key, reader.GetLine());
        else
            Warning(WD_IDS_REC_MERGE_NO_GROUP, key, reader.GetLine());
    }
    m_nErrors += reader.GetErrors();
    // The reader works on a FILE this method opened, so closing comes after the last read.
    if (std::fclose(pMerge) != 0)
        Error(WD_IDS_REC_MERGE_CLOSE, m_options.mergePath.GetString());
}

std::string CRecordExport::ListTail(const CRecordEntry& entry) const {
    const CPageRecord& page = m_pages.at(entry.nPage);
    CString tail;
    tail.Format("\t%s\t%d\t%s", page.name.c_str(), page.nNumber, entry.name.c_str());
    if (m_bPositions) {
        for (int32_t v : {entry.x, entry.y}) {
            // Widened to 64 bits first, since the magnitude of the lowest 32-bit number and the
            // factor 25 both exceed 32 bits.
            const int64_t nMagnitude = std::abs(static_cast<int64_t>(v)) * (m_nUnitCode == 2 ? 25 : 1);
            // Prints hundredths: 150 gives 1.50, or 37.50 on a metric page. The sign is written
            // separately because -50 has a whole part of 0 and would lose it.
            tail.AppendFormat("\t%s%lld.%02lld", v < 0 ? "-" : "", static_cast<long long>(nMagnitude / 100),
                              static_cast<long long>(nMagnitude % 100));
        }
    }
    return std::string(tail.GetString()) + "\n";
}

void CRecordExport::WriteListByValue() {
    std::vector<size_t> order(m_groups.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // CompareNatural answers 1 for "comes after", so the arguments are swapped to ask whether
        // a comes before b. Equal values give 0 and keep their order.
        return CompareNatural(m_groups[b].value.c_str(), m_groups[a].value.c_str()) == 1;
    });
    int nRow = 1;
    for (size_t nGroup : order) {
        for (size_t nEntry : m_groups[nGroup].entries) {
            const CRecordEntry& entry = m_entries[nEntry];
            m_out += std::to_string(nRow++) + "\t" + BeforeSeparator(m_groups[nGroup].value) + "\t" +
                     entry.reference + ListTail(entry);
        }
    }
}

void CRecordExport::WriteListByReference() {
    int nRow = 1;
    // One row per entry, with reference and value in the opposite order to WriteListByValue; the
    // column titles chosen in Run2 must match.
    for (size_t nEntry : EntriesByReference()) {
        const CRecordEntry& entry = m_entries[nEntry];
        m_out += std::to_string(nRow++) + "\t" + entry.reference + "\t" +
                 BeforeSeparator(m_groups[entry.nGroup].value) + ListTail(entry);
    }
}

// The unit a reference names: its last letter from A, or for parts of 26 units and more the
// number it ends in; -1 when it names none the set can hold.
int UnitIndex(const std::string& reference, int nSections) {
    if (reference.empty())
        return -1;
    const char last = reference.back();
    // For a part of 30 units a reference ending in -12 gives 12. With fewer than 26 units a final
    // digit falls through to the letter rule and turns negative, naming no unit.
    if (nSections >= 26 && IsDigit(last)) {
        size_t nStart = reference.size();
        while (nStart > 0 && IsDigit(reference[nStart - 1]))
            --nStart;
        int nValue = 0;
        for (size_t i = nStart; i < reference.size(); ++i) {
            nValue = nValue * 10 + (reference[i] - '0');
            // Checked after every digit, so the number can't overflow however many digits follow.
            if (nValue > kUnitNumberLimit)
                return kUnitNumberLimit + 1;
        }
        return nValue;
    }
    // A gives 0, C gives 2.
    return last - 'A';
}

// Needs the references with their unit letters, which AddEntry keeps in the list variant. Each
// group's references are sorted and walked in runs that differ in the last character alone.
void CRecordExport::WriteMissingUnits() {
    WriteHeader(LoadText(WD_IDS_REC_UNITS_TITLE), LoadText(WD_IDS_REC_UNITS_COLUMNS).GetString());
    for (const CValueGroup& group : m_groups) {
        if (group.nSections < 2 || group.entries.size() < 2)
            continue;
        std::vector<std::string> references;
        for (size_t nEntry : group.entries)
            references.push_back(m_entries[nEntry].reference);
        if (references.size() >= 3) {
            std::stable_sort(references.begin(), references.end(),
                             [](const std::string& a, const std::string& b) {
                                 return CompareNatural(b.c_str(), a.c_str()) == 1;
                             });
        }
        size_t i = 0;
        bool bStop = false;
        while (i < references.size() && !bStop) {
            const std::string& current = references[i];
            // Started afresh for each run, so the units of U1 don't count for U2.
            std::vector<bool> marked(kUnitBits, false);
            const auto mark = [&](const std::string& reference) {
                const int nIndex = UnitIndex(reference, group.nSections);
                if (nIndex > kUnitNumberLimit) {
                    CString text;
                    AfxFormatString1(text, WD_IDS_REC_UNIT_NUMBER, reference.c_str());
                    AddLogItem(text);
                    return false;
                }
                // Only the units the set holds are marked; a reference below 'A' names none.
                if (nIndex >= 0 && nIndex < kUnitBits)
                    marked[static_cast<size_t>(nIndex)] = true;
                return true;
            };
            if (!mark(current))
                break;
            int nFound = 1;
            size_t j = i + 1;
            const bool bDigit = IsDigit(current.back());
            // Gathers the other units of the same part: same length, same text up to the last
            // character. A reference ending in a digit is taken alone.
            while (j < references.size() && !bDigit && references[j].size() == current.size() &&
                   references[j].compare(0, current.size() - 1, current, 0, current.size() - 1) == 0 &&
                   references[j].back() != current.back()) {
                if (!mark(references[j])) {
                    bStop = true;
                    break;
                }
                ++nFound;
                ++j;
            }
            if (bStop)
                break;
            // An equal reference ended the run above, so one unit was given twice. The rest of
            // this group is skipped, while other groups are still checked.
            if (j < references.size() && references[j] == references[j - 1]) {
                Error(WD_IDS_REC_UNIT_TWICE, references[j]);
                break;
            }
            if (nFound > group.nSections) {
                Error(WD_IDS_REC_UNITS_OVER, current);
                break;
            }
            // With four units and U1A, U1B present, the row holds the value, 2, and U1C,D: the
            // shared part is written once, before the first missing unit.
            if (nFound < group.nSections && !bDigit) {
                std::string row = BeforeSeparator(group.value) + "\t" +
                                  std::to_string(group.nSections - nFound) + "\t" +
                                  current.substr(0, current.size() - 1);
                bool bFirst = true;
                for (int d = 0; d < group.nSections; ++d) {
                    if (d < kUnitBits && marked[static_cast<size_t>(d)])
                        continue;
                    if (!bFirst)
                        row += ',';
                    bFirst = false;
                    row +=
                        group.nSections < 26 ? std::string(1, static_cast<char>('A' + d)) : std::to_string(d);
                }
                m_out += row + "\n";
            }
            // j is at least i + 1, so each pass moves forward and the loop ends.
            i = j;
        }
    }
}

// What ends every run: a stopped list is removed, the counts are reported and the log offered.
CRecordExportResult CRecordExport::Close(CRecordExportResult result, const CString& path) {
    // Also reached when Finish has removed the file already; the second remove then just fails,
    // and its result is ignored.
    if (!result.bWritten)
        std::remove(path);
    AddLogItem(LoadText(WD_IDS_REC_DONE));
    result.nErrors = m_nErrors;
    result.nWarnings = m_nWarnings;
    if ((m_nErrors != 0 || m_nWarnings != 0) && GetConverterHooks().pfnOfferLog != nullptr)
        GetConverterHooks().pfnOfferLog(6865);
    return result;
}

bool CRecordExport::Finish(const CString& path, BOOL bOpenAfterwards) {
    FILE* pFile = std::fopen(path, "wb");
    if (pFile == nullptr) {
        Error(WD_IDS_REC_OPEN_OUTPUT, path.GetString());
        return false;
    }
    const bool bWritten = std::fwrite(m_out.data(), 1, m_out.size(), pFile) == m_out.size();
    const bool bFlushed = std::fflush(pFile) == 0;
    // fclose stands first in the condition so that it runs whether or not the write or flush
    // failed. Any of the three failing removes the partial file.
    if (std::fclose(pFile) != 0 || !bWritten || !bFlushed) {
        Error(m_bList && !bFlushed ? WD_IDS_REC_FLUSH : WD_IDS_REC_CLOSE, path.GetString());
        std::remove(path);
        return false;
    }
    if (bOpenAfterwards) {
        const CPathName parts(path);
        const CString folder = parts.GetDrive() + parts.GetDirectory();
        const auto nResult =
            reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, kShellVerb, path, nullptr, folder, 5));
        // ShellExecute reports success with a value above 32. Failing to open the list counts as
        // an error, but the file is complete and the export still returns true.
        if (nResult <= 32)
            Error(nResult == 8    ? WD_IDS_REC_SHELL_8
                  : nResult == 31 ? WD_IDS_REC_SHELL_31
                                  : WD_IDS_REC_SHELL,
                  path.GetString());
    }
    return true;
}

std::tm TimeOf(const std::tm* pTime) {
    if (pTime != nullptr)
        return *pTime;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

CRecordExportResult CRecordExport::Run(const CRecordExportOptions& options) {
    CRecordExportResult result;
    m_options = options;
    m_time = TimeOf(options.pTime);
    m_bMerge = options.bMerge != FALSE;
    m_bOnePerLine = options.bOnePerLine != FALSE;
    // When type and value come from two different templates, one merged row can cover parts of
    // several values, so each reference gets its own line.
    if (m_bMerge && !options.typeTemplate.IsEmpty() && !options.valueTemplate.IsEmpty() &&
        options.typeTemplate != options.valueTemplate)
        m_bOnePerLine = true;
    const std::string templ = options.valueTemplate.GetString();
    // An empty template shows both number columns; otherwise each appears if its name stands in
    // the template in braces, such as {QTY}.
    m_bItemColumn = templ.empty() || templ.find(std::string("{") + kItemColumn + "}") != std::string::npos;
    m_bQuantityColumn =
        templ.empty() || templ.find(std::string("{") + kQuantityColumn + "}") != std::string::npos;
    AddLogItem(LoadText(WD_IDS_REC_START));
    // A stop or lack of memory leaves result.bWritten false and still reaches Close, which tidies
    // up and reports the counts.
    try {
        if (Collect(options.bCurrentPart)) {
            if (m_bMerge) {
                MergeTypeData();
            } else {
                const CString columns =
                    options.columnTemplate.IsEmpty() ? LoadText(WD_IDS_REC_COLUMNS) : options.columnTemplate;
                CString expanded = columns;
                // Replaces a typed backslash and t, two characters, by two blanks; a real tab
                // character is left alone.
                expanded.Replace("\\t", "  ");
                WriteHeader(LoadText(WD_IDS_REC_TITLE), expanded.GetString());
            }
            // After a merge this prints what no record claimed; without one it prints everything.
            WriteValueGroups();
            result.bWritten = Finish(options.outputPath, options.bOpenAfterwards);
        }
    } catch (const CRecordStop&) {
    } catch (const std::bad_alloc&) {
        Error(WD_IDS_REC_FAILED);
    }
    return Close(result, options.outputPath);
}

CRecordExportResult CRecordExport::Run2(const CRecordExport2Options& options) {
    CRecordExportResult result;
    m_time = TimeOf(options.pTime);
    m_bPositions = options.bPositions != FALSE;
    AddLogItem(LoadText(WD_IDS_REC_LIST_START));
    try {
        if (Collect(options.bCurrentPart)) {
            CString columns =
                LoadText(options.bByReference ? WD_IDS_REC_LIST_COLUMNS2 : WD_IDS_REC_LIST_COLUMNS1);
            if (m_bPositions)
                columns += LoadText(WD_IDS_REC_LIST_POSITIONS);
            WriteHeader(LoadText(WD_IDS_REC_LIST_TITLE), columns.GetString());
            if (options.bByReference)
                WriteListByReference();
            else
                WriteListByValue();
            // Written after the list into the same output, under a second header.
            if (options.bMissingUnits)
                WriteMissingUnits();
            result.bWritten = Finish(options.outputPath, options.bOpenAfterwards);
        }
    } catch (const CRecordStop&) {
    } catch (const std::bad_alloc&) {
        Error(WD_IDS_REC_FAILED);
    }
    return Close(result, options.outputPath);
}

} // namespace

// The hour is not padded: 9, 5, 7 gives 9:05:07.
CString FormatTimeOfDay(int nHour, int nMinute, int nSecond) {
    CString text;
    text.Format("%d:%02d:%02d", nHour, nMinute, nSecond);
    return text;
}

// The next header stamped uses this number, and the count goes on from it.
void SetRecordExportNumber(int nNumber) {
    s_nExportNumber = nNumber;
}

// Returns 1 when a comes after b and 0 otherwise, so 0 means before or equal. R10 against R2 gives
// 1, R2 against R10 gives 0. Sort callers must swap the arguments to get a strict "before".
int CompareNatural(const char* a, const char* b) {
    while (*a != '\0' && *b != '\0') {
        if (IsDigit(*a) && IsDigit(*b)) {
            const char* pa = a;
            const char* pb = b;
            // Leading zeros don't count, so R007 and R7 compare as equal.
            while (*pa == '0')
                ++pa;
            while (*pb == '0')
                ++pb;
            const char* ea = pa;
            const char* eb = pb;
            while (IsDigit(*ea))
                ++ea;
            while (IsDigit(*eb))
                ++eb;
            // Without leading zeros the longer run of digits is the larger number, so runs of any
            // length compare without being converted and can't overflow.
            if (ea - pa != eb - pb)
                return eb - pb < ea - pa ? 1 : 0;
            for (; pa < ea; ++pa, ++pb) {
                if (*pa != *pb)
                    return *pb < *pa ? 1 : 0;
            }
            a = ea;
            b = eb;
            continue;
        }
        // A digit sorts before any other character, so a comes after b exactly when b has the
        // digit.
        if (IsDigit(*a) != IsDigit(*b))
            return IsDigit(*b) ? 1 : 0;
        if (*a != *b)
            return static_cast<signed char>(*b) < static_cast<signed char>(*a) ? 1 : 0;
        ++a;
        ++b;
    }
    // One text has ended: a comes after b if it still has characters left, as R1A does against R1.
    return *b == '\0' && *a != '\0' ? 1 : 0;
}

void CMergeFileReader::Report(UINT nMessage) {
    CString number;
    number.Format("%d", m_nLine);
    CString text;
    AfxFormatString1(text, nMessage, number);
    ShowError(text, TRUE, nullptr);
    ++m_nErrors;
}

// Reads lines of the form 'key' data and returns the next good one. Bad lines are reported,
// counted and passed over within the loop, so FALSE means the end of the file and not a single bad
// line.
BOOL CMergeFileReader::ReadMergeRecord(std::string& key, std::string& data) {
    for (;;) {
        key.clear();
        data.clear();
        int c = std::fgetc(m_pFile);
        // An end right at the start of a line is the normal finish and is not reported.
        if (c == EOF)
            return FALSE;
        ++m_nLine;
        // Works on the shared c and reads nothing more if c is already the newline. Calling it
        // twice is therefore harmless, and the next line is never swallowed.
        const auto skipLine = [&] {
            while (c != EOF && c != '\n')
                c = std::fgetc(m_pFile);
        };
        // Anything before the first quote is ignored.
        while (c != EOF && c != '\'' && c != '\n')
            c = std::fgetc(m_pFile);
        if (c != '\'') {
            if (c == '\n' || c == EOF) {
                if (c == EOF)
                    Report(WD_IDS_REC_MERGE_END);
                else
                    Report(WD_IDS_REC_MERGE_NO_QUOTE);
            }
            if (c == EOF)
                return FALSE;
            continue;
        }
        bool bBroken = false;
        while ((c = std::fgetc(m_pFile)) != EOF && c != '\'' && c != '\n') {
            // Tested before adding, so a key of exactly 255 characters passes.
            if (key.size() == kMergeFieldLimit) {
                Report(WD_IDS_REC_MERGE_LONG_KEY);
                skipLine();
                bBroken = true;
                break;
            }
            key += static_cast<char>(c);
        }
        if (bBroken) {
            if (c == EOF)
                return FALSE;
            continue;
        }
        // The key ran into the end of its line. That newline has been consumed, so the loop can go
        // straight to the next line.
        if (c != '\'') {
            Report(c == EOF ? WD_IDS_REC_MERGE_END : WD_IDS_REC_MERGE_OPEN_KEY);
            if (c == EOF)
                return FALSE;
            continue;
        }
        c = std::fgetc(m_pFile);
        while (c == ' ' || c == '\t')
            c = std::fgetc(m_pFile);
        // A carriage return counts as the end too, so a line with a key and no data is recognized
        // in files with either line ending.
        if (c == '\n' || c == '\r' || c == EOF) {
            Report(c == EOF ? WD_IDS_REC_MERGE_END : WD_IDS_REC_MERGE_NO_DATA);
            skipLine();
            if (c == EOF)
                return FALSE;
            continue;
        }
        while (c != EOF && c != '\n' && c != '\r') {
            if (data.size() == kMergeFieldLimit) {
                Report(WD_IDS_REC_MERGE_LONG_DATA);
                skipLine();
                bBroken = true;
                break;
            }
            data += static_cast<char>(c);
            c = std::fgetc(m_pFile);
        }
        if (bBroken) {
            if (c == EOF)
                return FALSE;
            continue;
        }
        // Consumes what is left of the line, such as the newline after a carriage return, so the
        // next call begins on a fresh line. A last line without a newline still counts as a
        // record.
        skipLine();
        return TRUE;
    }
}

namespace {

// One exporter run inside the host's change bracket of the code.
template <class Run>
CRecordExportResult RunInChange(CConverterHost& host, int nCode, bool bList, Run run) {
    // Both calls must use the same code. Run and Run2 catch CRecordStop and std::bad_alloc
    // themselves, so a stopped export still gets to EndChange.
    host.BeginChange(nCode, 0);
    CRecordExport exporter(host, bList);
    const CRecordExportResult result = run(exporter);
    host.EndChange(nCode, 0);
    return result;
}

} // namespace

CRecordExportResult RunRecordExport(CConverterHost& host, const CRecordExportOptions& options) {
    // The false must go with Run and the true below with Run2, since collecting and header depend
    // on the flag.
    return RunInChange(host, WD_CHANGE_RECORD_EXPORT, false,
                       [&](CRecordExport& exporter) { return exporter.Run(options); });
}

CRecordExportResult RunRecordExport2(CConverterHost& host, const CRecordExport2Options& options) {
    return RunInChange(host, WD_CHANGE_RECORD_EXPORT2, true,
                       [&](CRecordExport& exporter) { return exporter.Run2(options); });
}
