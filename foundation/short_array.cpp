#include "foundation/short_array.h"

#include "foundation/hash_map.h"

#include <cstring>
#include <vector>

namespace {

// The shared growth rule of both arrays: the first allocation is exact, later ones grow by the
// step when that is enough, else to the size asked for.
template <class T>
void SetSizeOf(T*& pData, int16_t& nSize, int16_t& nMaxSize, int16_t& nGrowBy, int nNewSize, int nGrowByArg) {
    if (nNewSize < 0 || nNewSize > INT16_MAX)
        wd_hash::ThrowCountLimit();
    if (nGrowByArg != -1)
        nGrowBy =
            static_cast<int16_t>(nGrowByArg < 0 ? 0 : (nGrowByArg > INT16_MAX ? INT16_MAX : nGrowByArg));
    if (nNewSize == 0) {
        delete[] pData;
        pData = nullptr;
        nSize = nMaxSize = 0;
    } else if (pData == nullptr) {
        pData = new T[nNewSize]();
        nSize = nMaxSize = static_cast<int16_t>(nNewSize);
    } else if (nNewSize <= nMaxSize) {
        if (nNewSize > nSize)
            std::memset(static_cast<void*>(pData + nSize), 0, sizeof(T) * (nNewSize - nSize));
        nSize = static_cast<int16_t>(nNewSize);
    } else {
        int nNewMax = nMaxSize + nGrowBy > nNewSize ? nMaxSize + nGrowBy : nNewSize;
        if (nNewMax > INT16_MAX)
            nNewMax = INT16_MAX;
        T* pNew = new T[nNewMax]();
        std::memcpy(static_cast<void*>(pNew), pData, sizeof(T) * nSize);
        delete[] pData;
        pData = pNew;
        nSize = static_cast<int16_t>(nNewSize);
        nMaxSize = static_cast<int16_t>(nNewMax);
    }
}

// Room for nCount elements at nIndex (zeroed), or the size extended to nIndex + nCount.
template <class T, class A>
void MakeRoom(A& array, T*& pData, int nSize, int nIndex, int nCount) {
    if (nIndex < nSize) {
        array.SetSize(nSize + nCount);
        std::memmove(static_cast<void*>(pData + nIndex + nCount), pData + nIndex,
                     sizeof(T) * (nSize - nIndex));
        std::memset(static_cast<void*>(pData + nIndex), 0, sizeof(T) * nCount);
    } else {
        array.SetSize(nIndex + nCount);
    }
}

} // namespace

CShortPtrArray::~CShortPtrArray() {
    delete[] m_pData;
}

void CShortPtrArray::SetSize(int nNewSize, int nGrowBy) {
    SetSizeOf(m_pData, m_nSize, m_nMaxSize, m_nGrowBy, nNewSize, nGrowBy);
}

void CShortPtrArray::SetAtGrow(int nIndex, void* p) {
    if (nIndex >= m_nSize)
        SetSize(nIndex + 1);
    m_pData[nIndex] = p;
}

void CShortPtrArray::InsertAt(int nIndex, void* p, int nCount) {
    if (nCount <= 0)
        return;
    MakeRoom(*this, m_pData, m_nSize, nIndex, nCount);
    for (int i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = p;
}

void CShortPtrArray::RemoveAt(int nIndex, int nCount) {
    if (nCount <= 0)
        return;
    int nMove = m_nSize - (nIndex + nCount);
    if (nMove > 0)
        std::memmove(m_pData + nIndex, m_pData + nIndex + nCount, sizeof(void*) * nMove);
    m_nSize = static_cast<int16_t>(m_nSize - nCount);
}

// The range operations take the source's elements before making room: the source may be this
// very array, whose block the room moves or replaces.
void CShortPtrArray::InsertArray(int nIndex, const CShortPtrArray& other) {
    if (other.m_nSize == 0)
        return;
    const std::vector<void*> elements(other.m_pData, other.m_pData + other.m_nSize);
    InsertAt(nIndex, elements[0], static_cast<int>(elements.size()));
    std::memcpy(m_pData + nIndex, elements.data(), sizeof(void*) * elements.size());
}

void CShortPtrArray::MoveRange(int nIndex, CShortPtrArray& source, int nSourceIndex, int nCount) {
    // Nothing to do, also for a range moved inside itself.
    if (nCount <= 0 || (&source == this && nIndex > nSourceIndex && nIndex < nSourceIndex + nCount))
        return;
    const std::vector<void*> elements(source.m_pData + nSourceIndex, source.m_pData + nSourceIndex + nCount);
    InsertAt(nIndex, elements[0], nCount);
    std::memcpy(m_pData + nIndex, elements.data(), sizeof(void*) * elements.size());
    // Within one array the moved range itself moved up when the room went in before it.
    if (&source == this && nIndex <= nSourceIndex)
        nSourceIndex += nCount;
    source.RemoveAt(nSourceIndex, nCount);
}

void CShortPtrArray::InsertReversed(int nIndex, const CShortPtrArray& source) {
    const std::vector<void*> elements(source.m_pData, source.m_pData + source.m_nSize);
    const int n = static_cast<int>(elements.size());
    if (n == 0)
        return;
    InsertAt(nIndex, nullptr, n);
    for (int j = 0; j < n; ++j)
        m_pData[nIndex + j] = elements[static_cast<size_t>(n - 1 - j)];
}

CShortDWordArray::~CShortDWordArray() {
    delete[] m_pData;
}

void CShortDWordArray::SetSize(int nNewSize, int nGrowBy) {
    SetSizeOf(m_pData, m_nSize, m_nMaxSize, m_nGrowBy, nNewSize, nGrowBy);
}

void CShortDWordArray::InsertAt(int nIndex, DWORD v, int nCount) {
    if (nCount <= 0)
        return;
    MakeRoom(*this, m_pData, m_nSize, nIndex, nCount);
    for (int i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = v;
}
