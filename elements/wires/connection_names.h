// What a drawing page keeps of its nets beside the connection items themselves: the connection
// names (each upper-cased name to the item that carries it and the objects registered under it)
// and the set of the page's live items, with an index by item number.
//
// The name map hashes its keys with the database's text hash, like CNameMap, and walks its
// buckets in increasing order; within a bucket keys come in byte order, and the bucket count
// follows the number of entries, so that the walk (which a page's record stores) depends only on
// the names held, not on the order in which they came and went.
#pragma once

#include "foundation/short_array.h"
#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CGraphicItem;
class CModelObject;

// The value of a connection name.
struct CConnectionEntry {
    CConnectionEntry() { members.SetSize(0, 1); }
    explicit CConnectionEntry(CGraphicItem* pItemOfName) : CConnectionEntry() { pItem = pItemOfName; }
    CConnectionEntry(const CConnectionEntry&) = delete;
    CConnectionEntry& operator=(const CConnectionEntry&) = delete;

    // Whether the object is registered under the name.
    bool HasMember(const CModelObject* pObject) const;
    // Registers the object unless it is already; FALSE when it was.
    BOOL AddMember(CModelObject* pObject);
    // FALSE when it was not registered.
    BOOL RemoveMember(const CModelObject* pObject);

    // Set through CConnectionNameMap::SetItem, which keeps the map's index by item.
    CGraphicItem* pItem = nullptr;
    CShortPtrArray members; // the objects registered under the name, each once
};

class CConnectionNameMap {
public:
    CConnectionNameMap();
    ~CConnectionNameMap();
    CConnectionNameMap(const CConnectionNameMap&) = delete;
    CConnectionNameMap& operator=(const CConnectionNameMap&) = delete;

    // The map's key of a name: the name upper-cased.
    static CString KeyOf(LPCSTR lpszName);

    // By key (already upper-cased); null when absent.
    CConnectionEntry* Lookup(LPCSTR lpszKey) const;
    // The entry of the key, made with the item when absent (an existing one is answered as it
    // is).
    CConnectionEntry* Add(LPCSTR lpszKey, CGraphicItem* pItem);
    // Gives the entry of the key another item (null: none).
    void SetItem(LPCSTR lpszKey, CConnectionEntry* pEntry, CGraphicItem* pItem);
    // The entries whose item is the given one, in the walk's order.
    std::vector<std::pair<CString, CConnectionEntry*>> EntriesOf(const CGraphicItem* pItem);
    // Frees the entry of the key; FALSE when there is none.
    BOOL Remove(LPCSTR lpszKey);
    // Frees every entry.
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_nCount); }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return static_cast<UINT>(m_buckets.size()); }

    // The walk: bucket by bucket, keys in byte order within each. Erasing the entry just answered
    // (or any entry) during the walk is allowed through RemoveAt on the position.
    struct Position {
        size_t nBucket = 0;
        size_t nIndex = 0;
    };
    Position Start() const { return Position{}; }
    // The next entry with its key, false after the last.
    bool Next(Position& rPosition, CString& rKey, CConnectionEntry*& rEntry) const;
    // Every entry, in the walk's order (a snapshot: entries may be freed while it is used).
    std::vector<std::pair<CString, CConnectionEntry*>> Entries() const;

private:
    struct Slot {
        CString key;
        std::unique_ptr<CConnectionEntry> pEntry;
    };
    static size_t BucketCountFor(size_t nEntries);
    size_t BucketOf(LPCSTR lpszKey) const;
    // Makes the bucket count the one that fits the entry count.
    void Resize();

    std::vector<std::vector<Slot>> m_buckets;
    size_t m_nCount = 0;
    // Item -> keys of entries that were given it; an entry that lost the item since, or was
    // freed, is passed over (and dropped) when the item's entries are asked for.
    std::unordered_map<const CGraphicItem*, std::vector<CString>> m_keysByItem;
};

// The page's live connection items, with an index by number. An item is entered when it is made
// (after its number is set) and leaves when it is deleted.
class CConnectionItemMap {
public:
    void Add(CGraphicItem* pItem);
    void Remove(CGraphicItem* pItem);
    bool Contains(const CGraphicItem* pItem) const { return m_items.count(pItem) != 0; }
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // The items entered under the number (several only in a damaged record), in the order they
    // were entered; null when none.
    const std::vector<CGraphicItem*>* FindByNumber(int32_t nNumber) const;

    // Which items were given a pin (unlinked pins are members of their item directly): every
    // addition of a pin to an item is entered here, so that the items answered, once those no
    // longer live or no longer holding the pin are passed over, are all that hold it.
    void NotePinAdded(const CModelObject* pPin, CGraphicItem* pItem);
    std::vector<CGraphicItem*> ItemsHoldingPin(const CModelObject* pPin);

private:
    std::unordered_map<const CGraphicItem*, int32_t> m_items; // item -> the number it was entered with
    std::unordered_map<int32_t, std::vector<CGraphicItem*>> m_byNumber;
    std::unordered_map<const CModelObject*, std::vector<CGraphicItem*>> m_pinItems;
};
