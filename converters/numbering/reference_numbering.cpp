/*
 * Gives design instances their references (prefix plus number) and units, fills in the title
 * blocks' sheet number and count, and can sort pages by sheet number. A run has two stages:
 * planning queues new values in m_pending and m_titleValues, and Apply then writes them to the
 * design, so a cancelled or failed run leaves these properties as they were. Planning walks the
 * pages twice, first to list them and gather the highest number of each prefix, then to number
 * them in the listed order. Tables of prefixes and open packages carry the state from instance to
 * instance. The first counted error ends the planning.
 */
#include "converters/numbering/reference_numbering.h"

#include "connect/instance_item.h"
#include "converters/common/converter_host.h"
#include "converters/common/converter_utils.h"
#include "converters/common/property_text.h"
#include "converters/numbering/numbering_strings.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/named_lists/named_list.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "foundation/resource_text.h"
#include "platform/win/kernel/text.h"
#include "storage/stored_item_container.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string_view>

namespace {

// Handed to the pfnOfferLog hook at the end of a run that counted errors.
constexpr UINT kOfferLog = 6865;
// The cancel hook is asked at every tenth instance; collecting and numbering share the one counter
// m_nInstances.
constexpr int kPollEvery = 10;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// '?' stands where a number is still to be given, so "R?" and "R12" both split after the "R".
bool IsNumberChar(char c) {
    return IsDigit(c) || c == '?';
}

// Works on its own copy of the text, so the caller's prefix keeps its case.
std::string Upper(std::string text) {
    WdUpperCaseUtf8(text.data(), text.size());
    return text;
}

// The length of the text without its run of digits and '?' at the end.
size_t NumberStart(std::string_view text) {
    size_t n = text.size();
    // Scans from the end, so digits inside a prefix stay in it: "R12" gives 1, "A1B2" gives 3,
    // "12?" gives 0.
    while (n > 0 && IsNumberChar(text[n - 1]))
        --n;
    return n;
}

// What an instance item stands for, its master (null for none); any other item itself.
CModelObject* MasterOf(CModelObject* pItem) {
    auto* pInstance = dynamic_cast<CInstanceItem*>(pItem);
    return pInstance != nullptr ? pInstance->GetMaster() : pItem;
}

// The kind that decides the unit list: an instance item answers for its master.
int ItemKind(CModelObject* pItem, CModelObject* pMaster) {
    CStatus status;
    // An instance item without a master is asked for its own kind instead, so the call is not made
    // through a null pointer.
    return (pMaster != nullptr ? pMaster : pItem)->GetKind(status);
}

int ItemKind(CModelObject* pItem) {
    return ItemKind(pItem, MasterOf(pItem));
}

// A reference of the prefix and number.
CString NumberedReference(const std::string& prefix, uint32_t nNumber) {
    return CString(prefix + std::to_string(nNumber));
}

CString PropertyText(CModelObject* pObject, UINT nNameId) {
    CStatus status;
    return GetPropertyTextById(pObject, nNameId, status);
}

// The units of the item's part: none for kind 12 and for an item without a list. The item's
// master is looked up once for its kind and its list, which every numbered instance asks for.
CNamedList* UnitList(CModelObject* pItem, uint32_t& nCount) {
    nCount = 1;
    CModelObject* pMaster = MasterOf(pItem);
    if (ItemKind(pItem, pMaster) == 12)
        return nullptr;
    // A null master passes through the cast as null and ends as an item without a list, with the
    // count left at 1.
    auto* pElement = dynamic_cast<CKind13Element*>(pMaster);
    CNamedList* pList = pElement != nullptr ? pElement->GetList() : nullptr;
    if (pList != nullptr) {
        CStatus status;
        // An empty list still counts as one unit, so callers can test for nCount <= 1 to find
        // parts that need no unit.
        nCount = static_cast<uint32_t>(std::max(1, pList->GetCount(status)));
    }
    return pList;
}

// 1-based position of the unit name in the list; 0 when the list has no unit of that name.
uint32_t UnitPosition(CNamedList* pList, const CString& unit) {
    CStatus status;
    const int nCount = pList->GetCount(status);
    for (int i = 0; i < nCount; ++i) {
        CListEntry* pEntry = pList->GetItem(i, status);
        if (pEntry != nullptr && pEntry->GetName(status) == unit)
            return static_cast<uint32_t>(i + 1);
    }
    return 0;
}

// The element as the numbering sees it: skipped when its state is 0, its instance's copy with an
// owner.
CModelObject* NumberedItem(CModelObject* pObject, CInstanceItem* pOwner) {
    auto* pElement = dynamic_cast<CElementItem*>(pObject);
    if (pElement == nullptr)
        return nullptr;
    CStatus status;
    if (pElement->CheckState(status) == 0)
        return nullptr;
    if (pOwner == nullptr)
        return pElement;
    // Null when the owner has no copy of the element. Both page walks skip a null item, so such an
    // element is neither collected nor numbered.
    return pOwner->FindInMapByMaster(pElement, status);
}

} // namespace

// Cuts at the first digit or '?', while NumberStart looks from the end: for "A1B2" the lead is "A"
// but the numbering prefix is "A1B".
CString GetReferenceLead(const CString& text) {
    const std::string value = text.GetString();
    size_t n = 0;
    while (n < value.size() && !IsNumberChar(value[n]))
        ++n;
    return CString(value.substr(0, n).c_str());
}

// Splits a reference into lead (0), number (1) and tail (any other nPart); the three joined give
// the text again. "U12A" gives "U", "12", "A", and "U12-3" gives "U", "12", "-3".
CString SplitReference(const CString& text, int nPart) {
    const std::string value = text.GetString();
    size_t nEnd = value.size();
    if (!value.empty() && IsDigit(value.back())) {
        // With a digit at the end the tail can only start at a dash, and the last one counts.
        // Without a dash the tail is empty: "R12" gives "R", "12" and "". In "CN-5" no digit
        // stands before the dash, so the number part is empty and the tail is "-5".
        const size_t nDash = value.rfind('-');
        nEnd = nDash == std::string::npos ? value.size() : nDash;
    } else {
        // Letters after the number form the tail. A text without digits or '?' runs down to 0 and
        // is all tail: "ABC" gives "", "" and "ABC".
        while (nEnd > 0 && !IsNumberChar(value[nEnd - 1]))
            --nEnd;
    }
    size_t nStart = nEnd;
    while (nStart > 0 && IsNumberChar(value[nStart - 1]))
        --nStart;
    switch (nPart) {
    case 0:
        return CString(value.substr(0, nStart).c_str());
    case 1:
        return CString(value.substr(nStart, nEnd - nStart).c_str());
    default:
        return CString(value.substr(nEnd).c_str());
    }
}

// Accepts one unsigned number with blanks or tabs around it: " 12 " gives 12, while "", "12a" and
// "-1" fail. On failure nValue is left untouched.
bool ParseSheetNumber(const CString& text, uint32_t& nValue) {
    const std::string value = text.GetString();
    size_t i = value.find_first_not_of(" \t");
    if (i == std::string::npos || !IsDigit(value[i]))
        return false;
    uint64_t nNumber = 0;
    for (; i < value.size() && IsDigit(value[i]); ++i) {
        nNumber = nNumber * 10 + static_cast<uint64_t>(value[i] - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is;
        // 4294967295 is still accepted, 4294967296 is not.
        if (nNumber > std::numeric_limits<uint32_t>::max())
            return false;
    }
    if (value.find_first_not_of(" \t", i) != std::string::npos)
        return false;
    nValue = static_cast<uint32_t>(nNumber);
    return true;
}

CNumberingRun::CNumberingRun(CConverterHost& host, const CNumberingOptions& options)
    : m_host(host), m_options(options) {}

// The first title block with a number above 1 decides. Without one the result is that of the last
// block read, and 0 for a page without blocks or when that block's text is no number.
uint32_t CNumberingRun::GetSheetNumber(CDrawingPage* pPage) {
    uint32_t nResult = 0;
    CItemArrayIter blocks(pPage);
    CStatus status;
    while (CModelObject* pBlock = blocks.Next(status)) {
        uint32_t nValue = 0;
        nResult = ParseSheetNumber(PropertyText(pBlock, WD_IDS_NUM_SHEET_NUMBER), nValue) ? nValue : 0;
        if (nResult > 1)
            break;
    }
    return nResult;
}

// Counting is what makes an error fatal: the loops stop once nErrors is above 0, and Run then
// skips Apply. Warnings go to nWarnings instead and do not stop the run.
void CNumberingRun::Error(UINT nMessage, const CString& insert) {
    CString text;
    AfxFormatString1(text, nMessage, insert);
    ShowError(text, TRUE, nullptr);
    ++m_result.nErrors;
}

bool CNumberingRun::Poll() {
    const CConverterHooks& hooks = GetConverterHooks();
    if (hooks.pfnCheckProgress != nullptr && hooks.pfnCheckProgress())
        m_result.bCancelled = TRUE;
    // A cancel sticks: once set, later calls return true whatever the hook says. Without a hook
    // the run cannot be cancelled here.
    return m_result.bCancelled != FALSE;
}

// Prefix entries and packages are referred to by index, so the vectors and the maps that hold
// their indices have to be emptied together.
void CNumberingRun::ResetNumberingTables() {
    m_prefixes.clear();
    m_prefixIndex.clear();
    m_packages.clear();
    m_openPackages.clear();
}

// Finds or adds the entry for a prefix without regard to case, so "r" and "R" share one count.
// Returns an index, which stays right when m_prefixes grows; a reference into the vector might
// not.
size_t CNumberingRun::LookupPrefix(const std::string& prefix) {
    const std::string upper = Upper(prefix);
    // The index offered is the position the new entry takes in the push_back below; for a known
    // prefix it is ignored and the old index is kept.
    auto [found, bNew] = m_prefixIndex.try_emplace(upper, m_prefixes.size());
    if (bNew)
        m_prefixes.push_back({upper, 0});
    return found->second;
}

// Hands out the number after the highest known one: a new prefix starts at 1, one collected up to
// 7 goes on with 8.
bool CNumberingRun::NextNumber(size_t nPrefix, uint32_t& nNumber) {
    CPrefixEntry& entry = m_prefixes[nPrefix];
    // Incrementing the largest value would wrap to 0 and repeat numbers, so the run ends with an
    // error instead.
    if (entry.nHighest == std::numeric_limits<uint32_t>::max()) {
        Error(WD_IDS_NUM_LIMIT, entry.prefix.c_str());
        return false;
    }
    nNumber = ++entry.nHighest;
    return true;
}

// A queued reference goes before the stored one, since nothing is written until Apply. An item
// reached a second time is thus seen with the number it got the first time, and mode 0 leaves it
// alone.
CString CNumberingRun::CurrentReference(CModelObject* pItem) {
    auto found = m_pendingIndex.find(pItem);
    if (found != m_pendingIndex.end())
        return m_pending[found->second].reference;
    return PropertyText(pItem, WD_IDS_NUM_REFERENCE);
}

CString CNumberingRun::CurrentUnit(CModelObject* pItem) {
    auto found = m_pendingIndex.find(pItem);
    // A queued entry with an empty unit means the unit does not change, so the stored property
    // still holds.
    if (found != m_pendingIndex.end() && !m_pending[found->second].unit.IsEmpty())
        return m_pending[found->second].unit;
    return PropertyText(pItem, WD_IDS_NUM_UNIT);
}

// Raises each prefix's highest number to what the page already uses, so that new numbers start
// above it. With an owner the references are read from the owner's copies of the elements.
void CNumberingRun::CollectReferenceNumbers(CDrawingPage* pPage, CInstanceItem* pOwner) {
    CStatus status;
    auto pItems = CreateArrayIterator(pPage, status);
    while (CModelObject* pObject = pItems->Next(status)) {
        CModelObject* pItem = NumberedItem(pObject, pOwner);
        if (pItem == nullptr)
            continue;
        const std::string reference = CurrentReference(pItem).GetString();
        // Only references that end in a digit count: "R12" raises "R" to 12, while "R?" and "R1?"
        // have no final number and are passed over.
        if (!reference.empty() && IsDigit(reference.back())) {
            size_t nStart = reference.size();
            while (nStart > 0 && IsDigit(reference[nStart - 1]))
                --nStart;
            // A number past 32 bits counts as the highest: the next one is refused.
            uint64_t nNumber = 0;
            for (size_t i = nStart; i < reference.size(); ++i)
                nNumber = std::min<uint64_t>(nNumber * 10 + static_cast<uint64_t>(reference[i] - '0'),
                                             std::numeric_limits<uint32_t>::max());
            // A number of 0 sets no mark, and digits alone have no prefix to count under.
            if (nNumber > 0 && nStart > 0) {
                CPrefixEntry& entry = m_prefixes[LookupPrefix(reference.substr(0, nStart))];
                entry.nHighest = std::max(entry.nHighest, static_cast<uint32_t>(nNumber));
            }
        }
        if (++m_nInstances % kPollEvery == 0 && Poll())
            return;
    }
}

// Gives the name of a unit by its 1-based index. A part with one unit or no list gives an empty
// name without an error; an index outside 1 to nCount is an error, which ends the run.
CString CNumberingRun::GetUnitNameByIndex(CModelObject* pItem, uint32_t nIndex) {
    uint32_t nCount = 1;
    CNamedList* pList = UnitList(pItem, nCount);
    if (pList == nullptr || nCount <= 1)
        return CString();
    if (nIndex == 0 || nIndex > nCount) {
        CString index;
        index.Format("%u", nIndex);
        CString count;
        count.Format("%u", nCount);
        const CString reference = CurrentReference(pItem);
        LPCSTR inserts[] = {reference, index, count};
        CString text;
        AfxFormatStrings(text, WD_IDS_NUM_UNIT_RANGE, inserts, 3);
        ShowError(text, TRUE, nullptr);
        ++m_result.nErrors;
        return CString();
    }
    CStatus status;
    // The list counts from 0, the units from 1.
    CListEntry* pEntry = pList->GetItem(static_cast<int>(nIndex - 1), status);
    return pEntry != nullptr ? pEntry->GetName(status) : CString();
}

// Queues a change for Apply, one entry per item. An empty unit means the item's unit stays as it
// is.
void CNumberingRun::StoreReference(CModelObject* pItem, const CString& current, const CString& reference,
                                   const CString& unit) {
    // Items of kind 12 have no unit list, so a unit passed for them is dropped.
    const CString storedUnit = unit.IsEmpty() || ItemKind(pItem) == 12 ? CString() : unit;
    // Nothing is queued when neither value would change, which also keeps nChanged to real
    // changes.
    if (reference == current && (storedUnit.IsEmpty() || storedUnit == CurrentUnit(pItem)))
        return;
    auto [found, bNew] = m_pendingIndex.try_emplace(pItem, m_pending.size());
    if (bNew) {
        m_pending.push_back({pItem, reference, storedUnit});
        ++m_result.nChanged;
    } else {
        // A second change to the same item replaces its reference and is not counted again; the
        // unit queued before survives an empty new one.
        m_pending[found->second].reference = reference;
        if (!storedUnit.IsEmpty())
            m_pending[found->second].unit = storedUnit;
    }
}

// Plans the new reference of one item. Parts with one unit take a number each; parts with several
// units share a number within a package until its units are used up.
void CNumberingRun::NumberInstance(CModelObject* pItem) {
    const CString current = CurrentReference(pItem);
    const std::string_view reference = current.View();
    if (reference.empty())
        return;
    const bool bOpen = reference.back() == '?';
    // Mode 0 numbers just the open references, mode 2 opens just those that have a number, and
    // mode 1 takes both: "R5" is left by mode 0, becomes "R?" in mode 2 and gets a new number in
    // mode 1.
    if ((m_options.nMode == 0 && !bOpen) || (m_options.nMode == 2 && bOpen))
        return;
    const size_t nCut = NumberStart(reference);
    if (nCut == 0) {
        // Digits and '?' alone leave no prefix to number under.
        CString text;
        AfxFormatString1(text, WD_IDS_NUM_NO_PREFIX, current);
        ShowWarning(text, FALSE, nullptr);
        ++m_result.nWarnings;
        return;
    }
    uint32_t nUnitCount = 1;
    CNamedList* pList = UnitList(pItem, nUnitCount);
    const std::string prefix(reference.substr(0, nCut));

    if (m_options.nMode == 2) {
        CString unit;
        if (pList != nullptr && nUnitCount > 1) {
            // When the units differ by name the instance keeps the one it has; otherwise it goes
            // back to the first of the list, as units are then dealt out afresh by the next
            // numbering.
            if (HasUniformListNames(pItem) == 0) {
                unit = CurrentUnit(pItem);
            } else {
                CStatus status;
                CListEntry* pFirst = pList->GetItem(0, status);
                unit = pFirst != nullptr ? pFirst->GetName(status) : CString();
            }
        }
        StoreReference(pItem, current, (prefix + "?").c_str(), unit);
        return;
    }

    uint32_t nNumber = 0;
    uint32_t nUnit = 1;
    // With the highest "R" at 7, "r?" becomes "R8": the stored prefix is the upper-cased one from
    // the table.
    if (pList == nullptr || nUnitCount <= 1) {
        const size_t nPrefix = LookupPrefix(prefix);
        if (!NextNumber(nPrefix, nNumber))
            return;
        StoreReference(pItem, current, NumberedReference(m_prefixes[nPrefix].prefix, nNumber), CString());
        return;
    }

    CStatus status;
    CString key;
    // The key decides which instances may share a package.
    ReadNamedValue(pItem, m_keyText, key);
    const CString listName = pList->GetName(status);
    // A key that is the list's own name groups by list and lead; any other key by its bytes.
    std::string matchKey;
    // The letters L and K in front keep the two sorts of key from ever being equal. The list's
    // address separates lists that have the same name, and the lead keeps "U?" and "V?" of one
    // list in different packages.
    if (key == listName) {
        matchKey = "L" + std::to_string(reinterpret_cast<uintptr_t>(pList)) + '\n' + listName.GetString() +
                   '\n' + GetReferenceLead(current).GetString();
    } else {
        matchKey = std::string("K") + key.GetString();
    }
    // With uniform names the units are dealt out in the order the instances come. Otherwise the
    // instance's own unit fixes its place, and the package has to have that unit free.
    const bool bUniform = HasUniformListNames(pItem) != 0;
    const CString unitName = bUniform ? CString() : CurrentUnit(pItem);
    // An unseen key gets an empty list here and so starts a package below. A package is started
    // only when the list is empty, so it holds one index at most.
    std::vector<size_t>& open = m_openPackages[matchKey];
    // The prefix as stored: a package's later unit keeps the prefix of its own reference.
    std::string upper;
    if (!open.empty()) {
        upper = Upper(prefix);
        const size_t nPackage = open.front();
        CUnitPackage& package = m_packages[nPackage];
        // Later units take the package's number without drawing a new one. If "U?" opened it with
        // 5, a "v?" with the same key becomes "V5".
        nNumber = package.nNumber;
        if (bUniform) {
            nUnit = ++package.nUnitsGiven;
        } else {
            nUnit = UnitPosition(pList, unitName);
            package.nUnitsGiven = std::max(package.nUnitsGiven, nUnit);
            // Each unit name can be taken once. With units A and B and A given to the first
            // instance, a second A is an error, while B empties the list and closes the package.
            auto free = std::find(package.freeUnits.begin(), package.freeUnits.end(), unitName);
            if (free == package.freeUnits.end()) {
                Error(WD_IDS_NUM_UNIT_TWICE, PropertyText(pItem, WD_IDS_NUM_QUALIFIED));
                return;
            }
            package.freeUnits.erase(free);
        }
        // A full package leaves the open list, so the next instance with this key draws a new
        // number: with four uniform units the fifth instance starts the next package.
        if ((bUniform && package.nUnitsGiven >= package.nUnitCount) ||
            (!bUniform && package.freeUnits.empty())) {
            package.bOpen = false;
            open.erase(open.begin());
        }
    } else {
        const size_t nPrefix = LookupPrefix(prefix);
        if (!NextNumber(nPrefix, nNumber))
            return;
        upper = m_prefixes[nPrefix].prefix;
        CUnitPackage package;
        package.bUniform = bUniform;
        package.nUnitCount = nUnitCount;
        package.nNumber = nNumber;
        package.nPrefix = nPrefix;
        package.matchKey = matchKey;
        if (bUniform) {
            package.nUnitsGiven = 1;
        } else {
            // A unit name that the list lacks gives 0, which GetUnitNameByIndex refuses below, so
            // such an instance ends the run with a range error.
            nUnit = UnitPosition(pList, unitName);
            package.nUnitsGiven = nUnit;
            const int nCount = pList->GetCount(status);
            for (int i = 0; i < nCount; ++i) {
                CListEntry* pEntry = pList->GetItem(i, status);
                // The unit of this first instance is left out, as it is taken already; the other
                // names wait for later instances.
                if (pEntry != nullptr && static_cast<uint32_t>(i + 1) != nUnit)
                    package.freeUnits.push_back(pEntry->GetName(status));
            }
        }
        m_packages.push_back(std::move(package));
        open.push_back(m_packages.size() - 1);
    }
    // Turns the position into the name to store and checks its range on the way.
    const CString unit = GetUnitNameByIndex(pItem, nUnit);
    // NumberInstance is not called once an error has been counted, so a count above 0 here comes
    // from this item, whose reference must not be queued.
    if (m_result.nErrors > 0)
        return;
    StoreReference(pItem, current, NumberedReference(upper, nNumber), unit);
}

// Queues the title block values of one page, then numbers its instances by position.
// NumberReferences must have counted all pages before, as m_nPages goes into the sheet count.
void CNumberingRun::NumberPageReferences(CDrawingPage* pPage, CInstanceItem* pOwner) {
    ++m_nSheet;
    CStatus status;
    CItemArrayIter blocks(pPage);
    while (CModelObject* pBlock = blocks.Next(status)) {
        CModelObject* pTarget = pBlock;
        if (pOwner != nullptr) {
            CStatus found;
            // Under an owner the values belong to the owner's own copy of the block; a block
            // without a copy is passed over.
            pTarget = pOwner->FindInListByMaster(pBlock, found);
            if (pTarget == nullptr)
                continue;
        }
        // When the page order is kept the sheet numbers stay untouched, and just the count is
        // queued. Mode 2 sets the number back to 0.
        if (!m_options.bKeepPageOrder) {
            m_titleValues.push_back({pTarget, WD_IDS_NUM_SHEET_NUMBER,
                                     std::to_string(m_options.nMode == 2 ? 0u : m_nSheet).c_str()});
        }
        m_titleValues.push_back({pTarget, WD_IDS_NUM_SHEET_COUNT, std::to_string(m_nPages).c_str()});
    }

    std::vector<CInstanceRecord> records;
    auto pItems = CreateArrayIterator(pPage, status);
    while (CModelObject* pObject = pItems->Next(status)) {
        CModelObject* pItem = NumberedItem(pObject, pOwner);
        if (pItem == nullptr)
            continue;
        // The cast holds because NumberedItem returns null for objects that are not a
        // CElementItem. The position comes from the element on the page, even when pItem is the
        // owner's copy.
        auto* pElement = static_cast<CElementItem*>(pObject);
        records.push_back({pItem, pElement->GetX(), pElement->GetY()});
    }
    // Orders by y, then by x: (5,1), (2,3), (9,1) are numbered as (5,1), (9,1), (2,3). Items at
    // the same point keep the page's order, so the result does not vary between runs.
    std::stable_sort(records.begin(), records.end(), [](const CInstanceRecord& a, const CInstanceRecord& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    if (Poll())
        return;
    for (const CInstanceRecord& record : records) {
        if (++m_nInstances % kPollEvery == 0 && Poll())
            return;
        NumberInstance(record.pItem);
        if (m_result.nErrors > 0)
            return;
    }
}

// Finds the place that keeps a group's pages together and sorted by sheet number. A new group goes
// to the end, and equal numbers keep the order in which they were found.
size_t CNumberingRun::FindPageInsertPosition(const CPageRecord& record) const {
    // Pages without a number (0) sort behind the numbered ones: in a group holding 2 and 0, a page
    // with 1 goes first and another 2 goes between them.
    const auto key = [](uint32_t n) { return n == 0 ? std::numeric_limits<uint32_t>::max() : n; };
    size_t i = 0;
    while (i < m_pageRecords.size() && m_pageRecords[i].nGroup != record.nGroup)
        ++i;
    for (; i < m_pageRecords.size() && m_pageRecords[i].nGroup == record.nGroup; ++i) {
        if (key(m_pageRecords[i].nSheetNumber) > key(record.nSheetNumber))
            return i;
    }
    return i;
}

// Lists the pages first and numbers them afterwards. The split matters: numbers used on a later
// page must be known before an earlier page draws one, and the page count must be final.
void CNumberingRun::NumberReferences(int nEnumType) {
    // Sorting needs format value 1, the whole-design enumeration (type 3) and no request to keep
    // the page order.
    const bool bSort = m_bFileType1 && nEnumType == 3 && !m_options.bKeepPageOrder;
    std::vector<CPageOwner*> groups;
    CTypedEnumerator pages(m_host.GetConverterTree(), nEnumType);
    CModelObject* pFlag = nullptr;
    while (CModelObject* pObject = pages.Next(m_bFileType1 ? nullptr : &pFlag)) {
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        if (pPage == nullptr)
            continue;
        if (Poll())
            return;
        CPageRecord record;
        record.pPage = pPage;
        // For other format values the enumerator hands back the instance through which the page
        // was reached; its copies take the numbers then.
        record.pOwner = m_bFileType1 ? nullptr : dynamic_cast<CInstanceItem*>(pFlag);
        if (m_bCollect)
            CollectReferenceNumbers(pPage, record.pOwner);
        if (m_result.bCancelled)
            return;
        ++m_nPages;
        // Pages are grouped by their owner, and the groups are numbered in the order they are
        // first met.
        const auto group = std::find(groups.begin(), groups.end(), pPage->GetOwner());
        record.nGroup = static_cast<size_t>(group - groups.begin());
        if (group == groups.end())
            groups.push_back(pPage->GetOwner());
        if (bSort) {
            record.nSheetNumber = GetSheetNumber(pPage);
            m_pageRecords.insert(
                m_pageRecords.begin() + static_cast<std::ptrdiff_t>(FindPageInsertPosition(record)), record);
        } else {
            m_pageRecords.push_back(record);
        }
    }
    m_bReorder = bSort;

    m_nSheet = 0;
    for (const CPageRecord& record : m_pageRecords) {
        if (m_result.bCancelled || m_result.nErrors > 0)
            return;
        if (Poll())
            return;
        // With bReset each page starts with empty tables, so the same number may occur on several
        // pages. Just this page is collected again, with references queued so far taken into
        // account.
        if (m_options.bReset) {
            ResetNumberingTables();
            if (m_bCollect)
                CollectReferenceNumbers(record.pPage, record.pOwner);
        }
        NumberPageReferences(record.pPage, record.pOwner);
    }
}

// Writes the planned changes. Run calls it after a plan without error or cancel, and it does not
// poll, so the writing is not broken off halfway by the user.
void CNumberingRun::Apply() {
    CStatus status;
    if (m_bReorder) {
        // Pages go to the end of their container's order in sheet-number order; a container
        // whose pages are in that order already is left alone.
        std::vector<CPageOwner*> owners;
        for (const CPageRecord& record : m_pageRecords) {
            if (std::find(owners.begin(), owners.end(), record.pPage->GetOwner()) == owners.end())
                owners.push_back(record.pPage->GetOwner());
        }
        for (CPageOwner* pOwner : owners) {
            auto* pContainer = dynamic_cast<CStoredItemContainer*>(pOwner);
            if (pContainer == nullptr)
                continue;
            std::vector<CDrawingPage*> sorted;
            for (const CPageRecord& record : m_pageRecords) {
                if (record.pPage->GetOwner() == pOwner)
                    sorted.push_back(record.pPage);
            }
            bool bInOrder = true;
            int nLast = 0;
            for (CDrawingPage* pPage : sorted) {
                const int nIndex = pContainer->IndexOfItemName(pPage->GetPageName(), status);
                // Indices must rise from page to page: 2, 5, 7 count as in order, 2, 7, 5 do not.
                bInOrder = bInOrder && nIndex > nLast;
                nLast = nIndex;
            }
            // Moving each page to the end in turn leaves them there in sorted order, so once one
            // is out of place all of them have to be moved.
            for (size_t i = 0; !bInOrder && i < sorted.size(); ++i)
                pContainer->MoveItemToEnd(status, sorted[i]);
        }
    }
    for (const CPendingValue& value : m_titleValues)
        value.pObject->SetPropertyTextById(status, value.nNameId, value.text);
    for (const CPendingReference& pending : m_pending) {
        // The unit is compared with the stored property, not through CurrentUnit, which would find
        // the queued value itself.
        if (!pending.unit.IsEmpty() && PropertyText(pending.pItem, WD_IDS_NUM_UNIT) != pending.unit)
            pending.pItem->SetPropertyTextById(status, WD_IDS_NUM_UNIT, pending.unit);
        pending.pItem->SetPropertyTextById(status, WD_IDS_NUM_REFERENCE, pending.reference);
    }
}

CNumberingResult CNumberingRun::Run() {
    AddLogItem(LoadText(WD_IDS_NUM_START));
    m_keyText = m_options.keyText.IsEmpty() ? "{" + LoadText(WD_IDS_NUM_KEY) + "}" : m_options.keyText;
    // Mode 1 numbers everything afresh, so existing numbers are not collected and each prefix
    // starts at 1.
    m_bCollect = m_options.nMode != 1;
    m_bFileType1 = m_host.GetConverterTree()->GetFormatValue() == 1;
    const CConverterHooks& hooks = GetConverterHooks();
    if (hooks.pfnBeginProgress != nullptr)
        hooks.pfnBeginProgress(WD_IDS_NUM_PROGRESS, WD_IDS_NUM_START);
    // The change stays open over planning and writing. Cancel, counted errors and lack of memory
    // all come back to EndChange below.
    m_host.BeginChange(WD_CHANGE_NUMBERING, 0);
    try {
        NumberReferences(m_options.bCurrentPart ? 1 : 3);
    } catch (const std::bad_alloc&) {
        // Counts as an error, so a plan cut short by lack of memory is not applied.
        Error(WD_IDS_NUM_TABLES, LoadText(WD_IDS_NUM_TABLE_NAME));
    }
    if (m_result.nErrors == 0 && !m_result.bCancelled) {
        Apply();
        m_result.bApplied = TRUE;
        // Mode 2 hands out no numbers, so it has no highest ones to list.
        if (m_options.nMode != 2 && !m_prefixes.empty()) {
            AddLogItem(CString());
            AddLogItem(LoadText(WD_IDS_NUM_SUMMARY));
            AddLogItem(CString());
            for (const CPrefixEntry& entry : m_prefixes)
                AddLogItem(("  " + entry.prefix + std::to_string(entry.nHighest)).c_str());
            AddLogItem(CString());
        }
    } else {
        AddLogItem(LoadText(m_result.bCancelled ? WD_IDS_NUM_CANCELLED : WD_IDS_NUM_NOT_APPLIED));
    }
    m_host.EndChange(WD_CHANGE_NUMBERING, 0);
    if (hooks.pfnEndProgress != nullptr)
        hooks.pfnEndProgress();
    AddLogItem(LoadText(WD_IDS_NUM_DONE));
    if (m_result.nErrors > 0 && hooks.pfnOfferLog != nullptr)
        hooks.pfnOfferLog(kOfferLog);
    return m_result;
}

CNumberingResult RunReferenceNumbering(CConverterHost& host, BOOL bScope, int nMode, CString keyText,
                                       BOOL bReset, BOOL bPageOrder) {
    CNumberingOptions options;
    options.bCurrentPart = bScope;
    // Modes outside 0 to 2 are pulled to the nearest one: -1 runs as 0, 5 as 2.
    options.nMode = std::clamp(nMode, 0, 2);
    options.keyText = keyText;
    options.bReset = bReset;
    options.bKeepPageOrder = bPageOrder;
    CNumberingRun run(host, options);
    return run.Run();
}
