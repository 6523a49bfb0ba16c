/*
 * Keeps two indexes for a drawing page: a hash map from upper-cased connection names to entries,
 * and a set of live connection items searchable by number and by pin. The name map keeps its
 * buckets sorted and derives their count from the entry count alone, so equal sets of names walk
 * alike. Its index by item and the pin index are lazy: outdated records stay until EntriesOf or
 * ItemsHoldingPin checks them against the real state and drops them. Names must go through KeyOf
 * before they are used as keys.
 */
#include "elements/wires/connection_names.h"

#include "elements/wires/connection_item.h"
#include "foundation/hash_map.h"

#include <algorithm>
#include <cstring>

// --- CConnectionEntry ---

bool CConnectionEntry::HasMember(const CModelObject* pObject) const {
    for (int i = 0; i < members.GetSize(); ++i)
        if (members.GetAt(i) == pObject)
            return true;
    return false;
}

BOOL CConnectionEntry::AddMember(CModelObject* pObject) {
    if (HasMember(pObject))
        return FALSE;
    members.Add(pObject);
    return TRUE;
}

BOOL CConnectionEntry::RemoveMember(const CModelObject* pObject) {
    for (int i = 0; i < members.GetSize(); ++i) {
        if (members.GetAt(i) == pObject) {
            members.RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

// --- CConnectionNameMap ---

namespace {

// Bucket counts, each about four times the one before; a map uses the first that leaves at most
// four entries per bucket on average (17 for small pages, as a CNameMap has).
constexpr size_t kBucketCounts[] = {17, 67, 257, 1031, 4099, 16411, 65537, 262147};

} // namespace

CConnectionNameMap::CConnectionNameMap() : m_buckets(kBucketCounts[0]) {}

CConnectionNameMap::~CConnectionNameMap() = default;

CString CConnectionNameMap::KeyOf(LPCSTR lpszName) {
    CString key(lpszName != nullptr ? lpszName : "");
    key.MakeUpper();
    return key;
}

size_t CConnectionNameMap::BucketCountFor(size_t nEntries) {
    // 68 entries still fit 17 buckets (17 * 4 = 68), the 69th asks for 67, and a fall back to 68
    // returns to 17. Beyond 262147 * 4 entries the last count stays and the buckets just grow
    // longer.
    for (size_t nCount : kBucketCounts)
        if (nEntries <= nCount * 4)
            return nCount;
    return kBucketCounts[std::size(kBucketCounts) - 1];
}

size_t CConnectionNameMap::BucketOf(LPCSTR lpszKey) const {
    return wd_hash::HashText(lpszKey, std::strlen(lpszKey)) % m_buckets.size();
}

CConnectionEntry* CConnectionNameMap::Lookup(LPCSTR lpszKey) const {
    for (const Slot& slot : m_buckets[BucketOf(lpszKey)])
        if (std::strcmp(slot.key, lpszKey) == 0)
            return slot.pEntry.get();
    return nullptr;
}

CConnectionEntry* CConnectionNameMap::Add(LPCSTR lpszKey, CGraphicItem* pItem) {
    std::vector<Slot>& bucket = m_buckets[BucketOf(lpszKey)];
    auto it = std::lower_bound(bucket.begin(), bucket.end(), lpszKey,
                               [](const Slot& slot, LPCSTR key) { return std::strcmp(slot.key, key) < 0; });
    if (it != bucket.end() && std::strcmp(it->key, lpszKey) == 0)
        return it->pEntry.get();
    it = bucket.insert(it, Slot{CString(lpszKey), std::make_unique<CConnectionEntry>(pItem)});
    // The entry's address is taken before Resize, which may move the slots to other buckets and
    // leave the iterator and the bucket reference dangling. The entry itself is on the heap and
    // stays where it is.
    CConnectionEntry* pEntry = it->pEntry.get();
    if (pItem != nullptr)
        m_keysByItem[pItem].emplace_back(lpszKey);
    ++m_nCount;
    Resize();
    return pEntry;
}

BOOL CConnectionNameMap::Remove(LPCSTR lpszKey) {
    std::vector<Slot>& bucket = m_buckets[BucketOf(lpszKey)];
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
        if (std::strcmp(it->key, lpszKey) == 0) {
            // The key recorded for the entry's item stays in m_keysByItem; EntriesOf drops it when
            // its Lookup finds nothing.
            bucket.erase(it);
            --m_nCount;
            Resize();
            return TRUE;
        }
    }
    return FALSE;
}

void CConnectionNameMap::SetItem(LPCSTR lpszKey, CConnectionEntry* pEntry, CGraphicItem* pItem) {
    // Giving the entry the item it has already must not record the key a second time. On a real
    // change the former item's record is left alone, since EntriesOf compares pItem and passes
    // over it.
    if (pEntry->pItem == pItem)
        return;
    pEntry->pItem = pItem;
    if (pItem != nullptr)
        m_keysByItem[pItem].emplace_back(lpszKey);
}

std::vector<std::pair<CString, CConnectionEntry*>> CConnectionNameMap::EntriesOf(const CGraphicItem* pItem) {
    std::vector<std::pair<CString, CConnectionEntry*>> entries;
    auto it = m_keysByItem.find(pItem);
    if (it == m_keysByItem.end())
        return entries;
    std::vector<CString>& keys = it->second;
    // Giving a name from item A to B and back to A records its key twice for A. Sorting puts such
    // duplicates side by side for unique, and also sets the byte order that the stable sort by
    // bucket keeps.
    std::sort(keys.begin(), keys.end(),
              [](const CString& a, const CString& b) { return std::strcmp(a, b) < 0; });
    keys.erase(
        std::unique(keys.begin(), keys.end(), [](const CString& a, const CString& b) { return a == b; }),
        keys.end());
    std::vector<CString> live;
    for (const CString& key : keys) {
        CConnectionEntry* pEntry = Lookup(key);
        if (pEntry != nullptr && pEntry->pItem == pItem) {
            live.push_back(key);
            entries.emplace_back(key, pEntry);
        }
    }
    if (live.empty())
        m_keysByItem.erase(it);
    else
        keys.swap(live);
    // The walk's order: by bucket, then by key within it.
    std::stable_sort(entries.begin(), entries.end(),
                     [this](const auto& a, const auto& b) { return BucketOf(a.first) < BucketOf(b.first); });
    return entries;
}

void CConnectionNameMap::RemoveAll() {
    m_keysByItem.clear();
    // clear comes first because resize alone would keep the contents of the first 17 buckets. It
    // frees the entries, so pointers got from Lookup or Add end here.
    m_buckets.clear();
    m_buckets.resize(kBucketCounts[0]);
    m_nCount = 0;
}

void CConnectionNameMap::Resize() {
    size_t nWanted = BucketCountFor(m_nCount);
    if (nWanted == m_buckets.size())
        return;
    std::vector<std::vector<Slot>> old(nWanted);
    old.swap(m_buckets);
    // The bucket of a key depends on the bucket count, so the slots are hashed again once the swap
    // has put the new, empty buckets in m_buckets. Only slots move; pointers to entries stay
    // valid.
    for (std::vector<Slot>& bucket : old)
        for (Slot& slot : bucket)
            m_buckets[BucketOf(slot.key)].push_back(std::move(slot));
    for (std::vector<Slot>& bucket : m_buckets)
        std::sort(bucket.begin(), bucket.end(),
                  [](const Slot& a, const Slot& b) { return std::strcmp(a.key, b.key) < 0; });
}

bool CConnectionNameMap::Next(Position& rPosition, CString& rKey, CConnectionEntry*& rEntry) const {
    while (rPosition.nBucket < m_buckets.size()) {
        const std::vector<Slot>& bucket = m_buckets[rPosition.nBucket];
        if (rPosition.nIndex < bucket.size()) {
            const Slot& slot = bucket[rPosition.nIndex++];
            rKey = slot.key;
            rEntry = slot.pEntry.get();
            return true;
        }
        ++rPosition.nBucket;
        rPosition.nIndex = 0;
    }
    return false;
}

std::vector<std::pair<CString, CConnectionEntry*>> CConnectionNameMap::Entries() const {
    std::vector<std::pair<CString, CConnectionEntry*>> entries;
    entries.reserve(m_nCount);
    for (const std::vector<Slot>& bucket : m_buckets)
        for (const Slot& slot : bucket)
            entries.emplace_back(slot.key, slot.pEntry.get());
    return entries;
}

// --- CConnectionItemMap ---

void CConnectionItemMap::Add(CGraphicItem* pItem) {
    if (!m_items.emplace(pItem, pItem->GetNumber()).second)
        return;
    m_byNumber[pItem->GetNumber()].push_back(pItem);
}

void CConnectionItemMap::Remove(CGraphicItem* pItem) {
    auto it = m_items.find(pItem);
    if (it == m_items.end())
        return;
    // The number noted at entry is used, not the item's present one: an item entered as 7 and
    // later set to 9 is still found under 7.
    auto byNumber = m_byNumber.find(it->second);
    if (byNumber != m_byNumber.end()) {
        std::vector<CGraphicItem*>& items = byNumber->second;
        items.erase(std::find(items.begin(), items.end(), pItem));
        if (items.empty())
            m_byNumber.erase(byNumber);
    }
    m_items.erase(it);
}

void CConnectionItemMap::RemoveAll() {
    m_items.clear();
    m_byNumber.clear();
    m_pinItems.clear();
}

void CConnectionItemMap::NotePinAdded(const CModelObject* pPin, CGraphicItem* pItem) {
    std::vector<CGraphicItem*>& items = m_pinItems[pPin];
    if (std::find(items.begin(), items.end(), pItem) == items.end())
        items.push_back(pItem);
}

std::vector<CGraphicItem*> CConnectionItemMap::ItemsHoldingPin(const CModelObject* pPin) {
    std::vector<CGraphicItem*> holding;
    auto it = m_pinItems.find(pPin);
    if (it == m_pinItems.end())
        return holding;
    for (CGraphicItem* pItem : it->second) {
        // The item may have been deleted since the pin was noted, so its pointer is looked up
        // among the live items before its pins are read.
        if (!Contains(pItem))
            continue;
        const CShortPtrArray& pins = pItem->GetPins();
        for (int i = 0; i < pins.GetSize(); ++i)
            if (pins.GetAt(i) == pPin) {
                holding.push_back(pItem);
                break;
            }
    }
    if (holding.empty())
        m_pinItems.erase(it);
    else
        it->second = holding;
    return holding;
}

const std::vector<CGraphicItem*>* CConnectionItemMap::FindByNumber(int32_t nNumber) const {
    auto it = m_byNumber.find(nNumber);
    // The pointer leads into the index itself: the list changes with Add and Remove, and is gone
    // when the last item of the number is removed.
    return it != m_byNumber.end() ? &it->second : nullptr;
}
