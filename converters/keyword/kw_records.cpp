#include "converters/keyword/kw_records.h"

#include <algorithm>

void CKwNameTable::Clear() {
    m_entries.clear();
    m_entries.reserve(2000);
    m_entries.emplace_back(); // entry 0 stands for none
    m_pool.clear();
    m_pool.reserve(20000);
    m_pool.push_back(0); // offset 0 reads as the empty text
    m_pairs.assign(1, CKwPair{});
    m_slots.assign(4096, CSlot{0, 0});
    m_nCurrent = 0;
}

std::string_view CKwNameTable::KeyOf(uint32_t nEntry) const {
    const uint32_t nKey = m_entries[nEntry].nKey;
    return {m_pool.data() + nKey + 1, static_cast<uint8_t>(m_pool[nKey])};
}

uint32_t CKwNameTable::HashName(std::string_view name) {
    // FNV-1a over the name's bytes, its high half folded in.
    uint64_t nHash = 14695981039346656037ull;
    for (char c : name)
        nHash = (nHash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return static_cast<uint32_t>(nHash ^ (nHash >> 32));
}

CKwNameTable::CSlot& CKwNameTable::SlotOf(std::string_view name, uint32_t nHash) {
    const size_t nMask = m_slots.size() - 1;
    size_t i = nHash & nMask;
    while (m_slots[i].nEntry != 0 && (m_slots[i].nHash != nHash || KeyOf(m_slots[i].nEntry) != name))
        i = (i + 1) & nMask;
    return m_slots[i];
}

void CKwNameTable::GrowSlots(size_t nSlots) {
    std::vector<CSlot> old(nSlots, CSlot{0, 0});
    old.swap(m_slots);
    // The names are distinct: each goes to the first free slot of its hash, and no name is read.
    const size_t nMask = m_slots.size() - 1;
    for (const CSlot& slot : old) {
        if (slot.nEntry == 0)
            continue;
        size_t i = slot.nHash & nMask;
        while (m_slots[i].nEntry != 0)
            i = (i + 1) & nMask;
        m_slots[i] = slot;
    }
}

void CKwNameTable::Reserve(size_t nFileBytes) {
    // Room that is not written costs no memory, and nothing moves as the records come: an entry
    // for every 8 bytes of the file, a pair for every 16, and the file's size for the pool (a
    // record stores about the bytes of its line). What more a file needs still grows. The index is
    // written: sized for the entries reserved, it stays at most half full for records of twice
    // that length, and growing it later would place every name a second time.
    const size_t nEntries = std::min(nFileBytes / 8, kMostReserved);
    m_entries.reserve(nEntries + 1);
    m_pairs.reserve(std::min(nFileBytes / 16, kMostReserved) + 1);
    m_pool.reserve(std::min(nFileBytes, kMostReserved * 16) + 1);
    size_t nSlots = m_slots.size();
    while (nSlots < nEntries)
        nSlots *= 2;
    if (nSlots > m_slots.size() && m_entries.size() <= 1)
        m_slots.assign(nSlots, CSlot{0, 0});
}

bool CKwNameTable::Find(const CString& name) {
    m_nCurrent = SlotOf(name.View(), HashName(name.View())).nEntry;
    return m_nCurrent != 0;
}

uint32_t CKwNameTable::Store(const char* pBytes, int nLength, bool bPrefixed) {
    const auto nOffset = static_cast<uint32_t>(m_pool.size());
    if (bPrefixed)
        m_pool.push_back(static_cast<char>(nLength));
    m_pool.insert(m_pool.end(), pBytes, pBytes + nLength);
    return nOffset;
}

CString CKwNameTable::Text(uint32_t nOffset) const {
    if (nOffset == 0)
        return CString();
    return Bytes(nOffset + 1, static_cast<uint8_t>(m_pool[nOffset]));
}

CString CKwNameTable::Bytes(uint32_t nOffset, int nLength) const {
    return CString(std::string_view(m_pool.data() + nOffset, static_cast<size_t>(nLength)));
}

uint32_t CKwNameTable::Prefetch(std::string_view name) const {
    const uint32_t nHash = HashName(name);
    __builtin_prefetch(&m_slots[nHash & (m_slots.size() - 1)]);
    return nHash;
}

UINT CKwNameTable::Add(const CString& name, const CString& value, const CString& first, const CString& second,
                       int nKind) {
    return Add(name, value, first, second, nKind, HashName(name.View()));
}

UINT CKwNameTable::Add(const CString& name, const CString& value, const CString& first, const CString& second,
                       int nKind, uint32_t nHash) {
    // One probe: a new name takes the free slot its probe ended at.
    CSlot* pSlot = &SlotOf(name.View(), nHash);
    m_nCurrent = pSlot->nEntry;
    if (m_nCurrent == 0) {
        m_nCurrent = static_cast<uint32_t>(m_entries.size());
        CKwEntry entry;
        entry.nKey = Store(name, name.GetLength(), true);
        m_entries.push_back(std::move(entry));
        if (m_entries.size() * 2 > m_slots.size()) {
            GrowSlots(m_slots.size() * 2);
            pSlot = &SlotOf(name.View(), nHash);
        }
        *pSlot = CSlot{m_nCurrent, nHash};
    }
    CKwEntry& entry = m_entries[m_nCurrent];
    if (!value.IsEmpty()) {
        if (entry.nValue != 0)
            return 6791;
        entry.nValue = Store(value, value.GetLength(), true);
    }
    if (!first.IsEmpty() || !second.IsEmpty()) {
        CKwPair pair;
        pair.nFirstLength = static_cast<uint8_t>(first.GetLength());
        pair.nSecondLength = static_cast<uint8_t>(second.GetLength());
        pair.nFirst = Store(first, first.GetLength(), false);
        pair.nSecond = Store(second, second.GetLength(), false);
        const auto nPair = static_cast<uint32_t>(m_pairs.size());
        m_pairs.push_back(pair);
        const bool bAssign = nKind == WD_KW_ASSIGN;
        uint32_t& nFirstPair = bAssign ? entry.nAssigns : entry.nSwaps;
        uint32_t& nLastPair = bAssign ? entry.nLastAssign : entry.nLastSwap;
        if (nFirstPair == 0)
            nFirstPair = nPair;
        else
            m_pairs[nLastPair].nNext = nPair;
        nLastPair = nPair;
    }
    return 0;
}

namespace {

int SuffixStart(const CString& name) {
    const int n = name.GetLength();
    if (n == 0)
        return 0;
    const char cLast = name[n - 1];
    if (cLast >= 'A' && cLast <= 'z')
        return n - 1;
    // A hyphen byte is never part of a longer UTF-8 character: a byte search finds the same one.
    const size_t nHyphen = name.View().rfind('-');
    return nHyphen != std::string_view::npos ? static_cast<int>(nHyphen) : n;
}

} // namespace

CString GetNameSuffix(const CString& name) {
    return name.Mid(SuffixStart(name));
}

CString StripNameSuffix(const CString& name) {
    return name.Left(SuffixStart(name));
}

bool HasNameSuffix(const CString& name) {
    return SuffixStart(name) < name.GetLength();
}
