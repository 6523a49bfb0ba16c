#include "converters/keyword/kw_records.h"

#include "converters/common/converter_utils.h"

void CKwNameTable::Clear() {
    m_heads.fill(0);
    m_entries.clear();
    m_entries.reserve(2000);
    m_entries.emplace_back(); // the sentinel ends every chain
    m_pool.clear();
    m_pool.reserve(20000);
    m_pool.push_back(0); // offset 0 reads as the empty text
    m_nCurrent = m_nPrevious = 0;
    m_bMissing = false;
}

bool CKwNameTable::KeyPrecedes(const BYTE* pKey, const BYTE* pEntryKey, bool& bMissing) {
    bMissing = true;
    if (pKey[0] != pEntryKey[0])
        return pKey[0] < pEntryKey[0];
    const int nAt = FindFirstMismatch(pKey + 1, pEntryKey + 1, pKey[0]);
    if (nAt < 0) {
        bMissing = false;
        return false;
    }
    return static_cast<int8_t>(pKey[1 + nAt]) < static_cast<int8_t>(pEntryKey[1 + nAt]);
}

bool CKwNameTable::Find(const CString& name) {
    BYTE key[1 + WD_PSTR_MAX];
    if (!CopyToPascalString(name, key))
        return false;
    uint32_t nIndex = m_heads[HashPascalString(key)];
    m_nPrevious = 0;
    for (;;) {
        const CKwEntry& entry = m_entries[nIndex];
        const BYTE* pEntryKey = reinterpret_cast<const BYTE*>(m_pool.data()) + entry.nKey;
        if (!KeyPrecedes(key, pEntryKey, m_bMissing))
            break;
        m_nPrevious = nIndex;
        nIndex = entry.nNext;
    }
    m_nCurrent = nIndex;
    return !m_bMissing;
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

UINT CKwNameTable::Add(const CString& name, const CString& value, const CString& first, const CString& second,
                       int nKind) {
    if (!Find(name)) {
        const auto nNew = static_cast<uint32_t>(m_entries.size());
        CKwEntry entry;
        entry.nKey = Store(name, name.GetLength(), true);
        const auto nHash =
            static_cast<uint8_t>(HashPascalString(reinterpret_cast<const BYTE*>(m_pool.data()) + entry.nKey));
        if (m_nPrevious == 0) {
            entry.nNext = m_heads[nHash];
            m_heads[nHash] = nNew;
        } else {
            entry.nNext = m_entries[m_nPrevious].nNext;
            m_entries[m_nPrevious].nNext = nNew;
        }
        m_entries.push_back(std::move(entry));
        m_nCurrent = nNew;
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
        (nKind == WD_KW_ASSIGN ? entry.assigns : entry.swaps).push_back(pair);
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
    const int nHyphen = name.ReverseFind('-');
    return nHyphen >= 0 ? nHyphen : n;
}

} // namespace

CString GetNameSuffix(const CString& name) {
    return name.Mid(SuffixStart(name));
}

CString StripNameSuffix(const CString& name) {
    return name.Left(SuffixStart(name));
}
