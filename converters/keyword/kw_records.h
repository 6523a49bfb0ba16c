// The name table of a keyword file's records: what the file says of each item name (a new name,
// pin swaps, pin reassignments), entries in the order the file first names them, found through a
// hash of the whole name (256 ordered chains would make a large file's reading quadratic), names
// stored once in a pool. Indexes are 32-bit, the pool grows to fit, and each entry keeps its pairs
// in lists of its own with each value's length, so a quoted value with blanks stays whole.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The table's limits: a name and a pair's text ("first second") in its length byte.
constexpr int kKwNameLimit = 131;
constexpr int kKwPairLimit = 127;

// Record kinds: 1 exchange, 2 swap, 3 rename, 4 reassign.
enum : int { WD_KW_EXCHANGE = 1, WD_KW_SWAP = 2, WD_KW_RENAME = 3, WD_KW_ASSIGN = 4 };

struct CKwPair {
    uint32_t nFirst = 0; // pool offsets of the two values, as written (quotes kept)
    uint32_t nSecond = 0;
    uint32_t nNext = 0; // the next pair of the same list; 0 ends it
    uint8_t nFirstLength = 0;
    uint8_t nSecondLength = 0;
    bool bApplied = false;
};

// One list of an entry's pairs in file order, chained through the table's pairs: an entry holds
// no memory of its own, which a file of many names would allocate and walk one entry at a time.
template <class Pair>
class CKwPairList {
public:
    class iterator {
    public:
        iterator(Pair* pPairs, uint32_t nIndex) : m_pPairs(pPairs), m_nIndex(nIndex) {}
        Pair& operator*() const { return m_pPairs[m_nIndex]; }
        iterator& operator++() {
            m_nIndex = m_pPairs[m_nIndex].nNext;
            return *this;
        }
        bool operator!=(const iterator& other) const { return m_nIndex != other.m_nIndex; }

    private:
        Pair* m_pPairs;
        uint32_t m_nIndex;
    };
    CKwPairList(Pair* pPairs, uint32_t nFirst) : m_pPairs(pPairs), m_nFirst(nFirst) {}
    bool empty() const { return m_nFirst == 0; }
    iterator begin() const { return {m_pPairs, m_nFirst}; }
    iterator end() const { return {m_pPairs, 0}; }

private:
    Pair* m_pPairs;
    uint32_t m_nFirst;
};

struct CKwEntry {
    uint32_t nKey = 0;   // pool offset of the length-prefixed name; 0 only in the sentinel
    uint32_t nValue = 0; // the new name; 0 for none
    // First and last of each list in the table's pairs (0 for none): kind 2 and kind 4.
    uint32_t nSwaps = 0;
    uint32_t nLastSwap = 0;
    uint32_t nAssigns = 0;
    uint32_t nLastAssign = 0;
    bool bApplied = false;
    bool bMatched = false;
};

class CKwNameTable {
public:
    CKwNameTable() { Clear(); }

    void Clear();
    // Room for the records of a file of that size without growing.
    void Reserve(size_t nFileBytes);
    // True when the name has an entry, which becomes the current one (else the current is 0).
    bool Find(const CString& name);
    // Enters one record; 0 when entered, else the message: 6791 a second new name.
    UINT Add(const CString& name, const CString& value, const CString& first, const CString& second,
             int nKind);
    // The same with the name's hash from Prefetch.
    UINT Add(const CString& name, const CString& value, const CString& first, const CString& second,
             int nKind, uint32_t nHash);
    // The name's hash for Add, its index slot fetched into the cache meanwhile: a large file's
    // index does not fit the cache, and a reader that asks as soon as it has the name does the
    // rest of the line while the slot comes.
    uint32_t Prefetch(std::string_view name) const;

    uint32_t GetCurrent() const { return m_nCurrent; }
    uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.size()); }
    CKwEntry& Entry(uint32_t nIndex) { return m_entries[nIndex]; }
    const CKwEntry& Entry(uint32_t nIndex) const { return m_entries[nIndex]; }
    CKwPairList<CKwPair> Swaps(const CKwEntry& entry) { return {m_pairs.data(), entry.nSwaps}; }
    CKwPairList<const CKwPair> Swaps(const CKwEntry& entry) const { return {m_pairs.data(), entry.nSwaps}; }
    CKwPairList<CKwPair> Assigns(const CKwEntry& entry) { return {m_pairs.data(), entry.nAssigns}; }
    CKwPairList<const CKwPair> Assigns(const CKwEntry& entry) const {
        return {m_pairs.data(), entry.nAssigns};
    }
    CString Name(const CKwEntry& entry) const { return Text(entry.nKey); }
    CString NewName(const CKwEntry& entry) const { return Text(entry.nValue); }
    CString First(const CKwPair& pair) const { return Bytes(pair.nFirst, pair.nFirstLength); }
    CString Second(const CKwPair& pair) const { return Bytes(pair.nSecond, pair.nSecondLength); }
    size_t GetPoolSize() const { return m_pool.size(); }

private:
    // A slot of the index below: an entry (0 for a free slot) and its name's hash.
    struct CSlot {
        uint32_t nEntry;
        uint32_t nHash;
    };
    uint32_t Store(const char* pBytes, int nLength, bool bPrefixed);
    CString Text(uint32_t nOffset) const;
    CString Bytes(uint32_t nOffset, int nLength) const;
    std::string_view KeyOf(uint32_t nEntry) const;
    CSlot& SlotOf(std::string_view name, uint32_t nHash);
    void GrowSlots(size_t nSlots);
    static uint32_t HashName(std::string_view name);
    // What Reserve takes at most of entries and pairs, 16 times that of pool bytes.
    static constexpr size_t kMostReserved = size_t{1} << 21;

    std::vector<CKwEntry> m_entries;
    std::vector<char> m_pool;
    std::vector<CKwPair> m_pairs; // pair 0 ends a list
    // Open addressing over the entries by name; the hash kept in the slot lets a probe read the
    // pool only on a likely match. A power of two in size, at most half full.
    std::vector<CSlot> m_slots;
    uint32_t m_nCurrent = 0;
};

// A name's suffix: its last character when that lies in 'A'..'z', else the text from its last
// hyphen on, else nothing; and the name without it.
CString GetNameSuffix(const CString& name);
CString StripNameSuffix(const CString& name);
bool HasNameSuffix(const CString& name);
