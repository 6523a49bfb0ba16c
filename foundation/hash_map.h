// The database's compact hash maps: CNameMap (text keys), CPtrKeyMap (element ids) and CPtrKeyMap2
// (object addresses). All three share one design: a bucket table allocated on first use, chains
// with the newest association at the head, associations handed out from blocks and recycled
// through a free list. Iteration visits buckets in increasing order and each chain from its head.
//
// Counts are 16-bit: a map holds at most 32767 associations. Adding one more is refused with a
// status exception (0x80050c82) rather than letting the count wrap.
//
// The bucket table keeps its size, and with it the iteration order that callers see; a map past
// kIndexFrom associations also keeps an index from each key's full hash to its association, so that
// a look-up does not walk a bucket's chain, which grows with the map.
#pragma once

#include "platform/afx/collections/position.h"
#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <unordered_map>

namespace wd_hash {

// The text hash: h * 33 + byte, each byte taken as a signed 8-bit number (0x80..0xFF add
// -128..-1), in wrapping unsigned 32-bit arithmetic. Explicitly int8_t so that it does not
// depend on whether char is signed.
inline uint32_t HashText(const char* text, size_t length) {
    uint32_t h = 0;
    for (size_t i = 0; i < length; ++i)
        h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(text[i])));
    return h;
}

struct TextKeyTraits {
    using Key = CString;
    using ArgKey = LPCSTR;
    static uint32_t Hash(LPCSTR key, uint32_t tableSize);
    static uint64_t IndexKey(LPCSTR key);
    static bool Equal(const CString& stored, LPCSTR key);
    static void Init(CString* slot) { new (slot) CString(); }
    static void Release(CString* slot) { slot->~CString(); }
};

template <class K>
struct NumericKeyTraits {
    using Key = K;
    using ArgKey = K;
    static uint32_t Hash(K key, uint32_t tableSize) {
        return static_cast<uint32_t>((static_cast<uint64_t>(key) >> 4) % tableSize);
    }
    static uint64_t IndexKey(K key) { return static_cast<uint64_t>(key); }
    static bool Equal(K stored, K key) { return stored == key; }
    static void Init(K* slot) { *slot = 0; }
    static void Release(K*) {}
};

// Throws the status exception that refuses an insertion past the 16-bit limit.
[[noreturn]] void ThrowCountLimit();

template <class Map, class T>
class CEntryRange;

template <class Traits, class Value>
class CHashMapT {
public:
    using Key = typename Traits::Key;
    using ArgKey = typename Traits::ArgKey;

    struct CAssoc {
        CAssoc* pNext;
        uint32_t nHashValue; // bucket index: the key's hash modulo the table size
        Key key;
        Value value;
    };

    explicit CHashMapT(int nBlockSize = 10)
        : m_nBlockSize(static_cast<int16_t>(nBlockSize > 0 && nBlockSize <= INT16_MAX ? nBlockSize : 10)) {}
    ~CHashMapT() { RemoveAll(); }
    CHashMapT(const CHashMapT&) = delete;
    CHashMapT& operator=(const CHashMapT&) = delete;

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }

    // Only while the map is empty: associations already present are not moved.
    void InitHashTable(UINT nHashSize) {
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
        if (nHashSize == 0)
            nHashSize = 17;
        m_pHashTable = new CAssoc*[nHashSize]();
        m_nHashTableSize = nHashSize;
    }

    BOOL Lookup(ArgKey key, Value& rValue) const {
        const CAssoc* pAssoc = Find(key);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }

    // The value slot of the key, created with value 0 when the key is absent.
    Value& SetAt(ArgKey key) {
        if (CAssoc* pAssoc = Find(key))
            return pAssoc->value;
        if (m_nCount == INT16_MAX)
            ThrowCountLimit();
        if (m_pHashTable == nullptr)
            InitHashTable(m_nHashTableSize);
        uint32_t nHash = Traits::Hash(key, m_nHashTableSize);
        CAssoc* pAssoc = NewAssoc();
        pAssoc->nHashValue = nHash;
        pAssoc->key = key;
        pAssoc->pNext = m_pHashTable[nHash];
        m_pHashTable[nHash] = pAssoc;
        if (m_pIndex != nullptr)
            m_pIndex->emplace(Traits::IndexKey(key), pAssoc);
        else if (m_nCount >= kIndexFrom)
            BuildIndex();
        return pAssoc->value;
    }
    Value& operator[](ArgKey key) { return SetAt(key); }
    void SetAt(ArgKey key, Value value) { SetAt(key) = value; }

    BOOL RemoveKey(ArgKey key) {
        if (m_pHashTable == nullptr)
            return FALSE;
        CAssoc** ppLink = &m_pHashTable[Traits::Hash(key, m_nHashTableSize)];
        for (CAssoc* pAssoc = *ppLink; pAssoc != nullptr; ppLink = &pAssoc->pNext, pAssoc = *ppLink) {
            if (Traits::Equal(pAssoc->key, key)) {
                *ppLink = pAssoc->pNext;
                if (m_pIndex != nullptr)
                    Unindex(pAssoc);
                FreeAssoc(pAssoc);
                return TRUE;
            }
        }
        return FALSE;
    }

    // Releases every key, the bucket table and every block; the table size stays.
    void RemoveAll() {
        if (m_pHashTable != nullptr) {
            for (uint32_t i = 0; i < m_nHashTableSize; ++i)
                for (CAssoc* pAssoc = m_pHashTable[i]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
                    Traits::Release(&pAssoc->key);
            delete[] m_pHashTable;
            m_pHashTable = nullptr;
        }
        m_pIndex.reset();
        m_nCount = 0;
        m_pFreeList = nullptr;
        while (m_pBlocks != nullptr) {
            CBlock* pNext = m_pBlocks->pNext;
            ::operator delete(m_pBlocks);
            m_pBlocks = pNext;
        }
    }

    void GetNextAssoc(POSITION& rNextPosition, Key& rKey, Value& rValue) const {
        CAssoc* pAssoc = reinterpret_cast<CAssoc*>(rNextPosition);
        if (rNextPosition == BEFORE_START_POSITION)
            pAssoc = FirstFrom(0);
        if (pAssoc == nullptr) { // only when the caller walked past the end
            rNextPosition = nullptr;
            return;
        }
        CAssoc* pNext = pAssoc->pNext != nullptr ? pAssoc->pNext : FirstFrom(pAssoc->nHashValue + 1);
        rNextPosition = reinterpret_cast<POSITION>(pNext);
        rKey = pAssoc->key;
        rValue = pAssoc->value;
    }

    // for (const auto& [key, pEntry] : map.Entries<CEntry>()): each key with its value as a T*.
    // Not on a temporary map, which would be gone before the walk.
    template <class T>
    CEntryRange<CHashMapT, T> Entries() const& {
        return CEntryRange<CHashMapT, T>(*this);
    }
    template <class T>
    void Entries() const&& = delete;

private:
    struct CBlock {
        CBlock* pNext;
        size_t nCapacity;
        CAssoc* Data() { return reinterpret_cast<CAssoc*>(this + 1); }
    };
    static_assert(sizeof(CBlock) % alignof(CAssoc) == 0);

    CAssoc* Find(ArgKey key) const {
        if (m_pHashTable == nullptr)
            return nullptr;
        if (m_pIndex != nullptr) {
            const auto range = m_pIndex->equal_range(Traits::IndexKey(key));
            for (auto it = range.first; it != range.second; ++it)
                if (Traits::Equal(it->second->key, key))
                    return it->second;
            return nullptr;
        }
        for (CAssoc* pAssoc = m_pHashTable[Traits::Hash(key, m_nHashTableSize)]; pAssoc != nullptr;
             pAssoc = pAssoc->pNext)
            if (Traits::Equal(pAssoc->key, key))
                return pAssoc;
        return nullptr;
    }

    void BuildIndex() {
        m_pIndex = std::make_unique<std::unordered_multimap<uint64_t, CAssoc*>>();
        m_pIndex->reserve(static_cast<size_t>(m_nCount) * 2);
        for (uint32_t i = 0; i < m_nHashTableSize; ++i)
            for (CAssoc* pAssoc = m_pHashTable[i]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
                m_pIndex->emplace(Traits::IndexKey(pAssoc->key), pAssoc);
    }

    void Unindex(CAssoc* pAssoc) {
        const auto range = m_pIndex->equal_range(Traits::IndexKey(pAssoc->key));
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == pAssoc) {
                m_pIndex->erase(it);
                return;
            }
    }

    CAssoc* FirstFrom(uint32_t nBucket) const {
        for (; m_pHashTable != nullptr && nBucket < m_nHashTableSize; ++nBucket)
            if (m_pHashTable[nBucket] != nullptr)
                return m_pHashTable[nBucket];
        return nullptr;
    }

    CAssoc* NewAssoc() {
        if (m_pFreeList == nullptr) {
            size_t n = static_cast<size_t>(m_nBlockSize);
            CBlock* pBlock = static_cast<CBlock*>(::operator new(sizeof(CBlock) + n * sizeof(CAssoc)));
            pBlock->pNext = m_pBlocks;
            pBlock->nCapacity = n;
            m_pBlocks = pBlock;
            // Threaded from the last to the first, so the block's first association goes out first.
            CAssoc* pAssoc = pBlock->Data() + n;
            for (size_t i = 0; i < n; ++i) {
                --pAssoc;
                pAssoc->pNext = m_pFreeList;
                m_pFreeList = pAssoc;
            }
        }
        CAssoc* pAssoc = m_pFreeList;
        m_pFreeList = pAssoc->pNext;
        ++m_nCount;
        Traits::Init(&pAssoc->key);
        pAssoc->value = Value();
        return pAssoc;
    }

    void FreeAssoc(CAssoc* pAssoc) {
        Traits::Release(&pAssoc->key);
        pAssoc->pNext = m_pFreeList;
        m_pFreeList = pAssoc;
        --m_nCount;
    }

    CAssoc** m_pHashTable = nullptr;
    uint32_t m_nHashTableSize = 17;
    int16_t m_nCount = 0;
    CAssoc* m_pFreeList = nullptr;
    CBlock* m_pBlocks = nullptr;
    int16_t m_nBlockSize;
    static constexpr int kIndexFrom = 64;
    std::unique_ptr<std::unordered_multimap<uint64_t, CAssoc*>> m_pIndex;
};

// The associations of a map of pointers in iteration order, each value taken as a T*. Each
// association is read before the loop body runs, as in a GetNextAssoc loop, so the body may remove
// the association it is given.
template <class Map, class T>
class CEntryRange {
public:
    struct CEntry {
        typename Map::Key key;
        T* pValue = nullptr;
    };

    class CIterator {
    public:
        CIterator(const Map& map, POSITION pos) : m_map(map), m_pos(pos) { Fetch(); }
        const CEntry& operator*() const { return m_entry; }
        CIterator& operator++() {
            Fetch();
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return m_bDone; }

    private:
        void Fetch() {
            if (m_pos == nullptr) {
                m_bDone = true;
                return;
            }
            void* pValue = nullptr;
            m_map.GetNextAssoc(m_pos, m_entry.key, pValue);
            m_entry.pValue = static_cast<T*>(pValue);
        }

        const Map& m_map;
        POSITION m_pos;
        CEntry m_entry;
        bool m_bDone = false;
    };

    explicit CEntryRange(const Map& map) : m_map(map) {}
    CIterator begin() const { return CIterator(m_map, m_map.GetStartPosition()); }
    std::default_sentinel_t end() const { return {}; }

private:
    const Map& m_map;
};

} // namespace wd_hash

// Texts to pointers. Keys compare byte for byte (no case folding).
class CNameMap : public wd_hash::CHashMapT<wd_hash::TextKeyTraits, void*> {
public:
    explicit CNameMap(int nBlockSize = 10) : CHashMapT(nBlockSize) {}
};

// Element ids to the elements that carry them.
class CPtrKeyMap : public wd_hash::CHashMapT<wd_hash::NumericKeyTraits<uint32_t>, void*> {
public:
    explicit CPtrKeyMap(int nBlockSize = 10) : CHashMapT(nBlockSize) {}
};

// Object addresses to values. The key is pointer-sized; its bucket order follows the addresses, so
// callers whose results reach a file must not depend on the iteration order.
class CPtrKeyMap2 : public wd_hash::CHashMapT<wd_hash::NumericKeyTraits<uintptr_t>, DWORD_PTR> {
public:
    explicit CPtrKeyMap2(int nBlockSize = 10) : CHashMapT(nBlockSize) {}
};
