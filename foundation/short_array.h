// Growable arrays with 16-bit size, capacity and growth step, embedded by value in the database
// objects (the child arrays of pages, polylines, drawings and containers). CShortPtrArray is a
// bare struct of one pointer and three 16-bit numbers; CShortDWordArray is its twin with 32-bit
// elements on CObject.
//
// An array holds at most 32767 elements: an operation that would make it larger is refused with a
// status exception (0x80050c82) and leaves the array as it was. Indexes are not checked otherwise:
// callers keep them within the size.
#pragma once

#include "platform/afx/core/object.h"
#include "platform/win/types.h"

#include <cstdint>
#include <type_traits>

class CShortPtrArray {
public:
    CShortPtrArray() = default;
    ~CShortPtrArray();
    CShortPtrArray(const CShortPtrArray&) = delete;
    CShortPtrArray& operator=(const CShortPtrArray&) = delete;

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    int GetCapacity() const { return m_nMaxSize; }
    int GetGrowBy() const { return m_nGrowBy; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    void** GetData() { return m_pData; }
    void* const* GetData() const { return m_pData; }
    void* GetAt(int nIndex) const { return m_pData[nIndex]; }
    void SetAt(int nIndex, void* p) { m_pData[nIndex] = p; }
    void*& operator[](int nIndex) { return m_pData[nIndex]; }
    void* operator[](int nIndex) const { return m_pData[nIndex]; }
    int Add(void* p) {
        int n = m_nSize;
        SetAtGrow(n, p);
        return n;
    }

    void SetSize(int nNewSize, int nGrowBy = -1);
    void SetAtGrow(int nIndex, void* p);
    void InsertAt(int nIndex, void* p, int nCount = 1);
    void RemoveAt(int nIndex, int nCount = 1);
    void RemoveAll() { SetSize(0); }
    void InsertArray(int nIndex, const CShortPtrArray& other);
    // Moves nCount elements of the source, from nSourceIndex on, to nIndex of this array.
    void MoveRange(int nIndex, CShortPtrArray& source, int nSourceIndex, int nCount);
    void InsertReversed(int nIndex, const CShortPtrArray& source);

private:
    void** m_pData = nullptr;
    int16_t m_nSize = 0;
    int16_t m_nMaxSize = 0;
    int16_t m_nGrowBy = 5;
};

// Embedded by value in many objects: a pointer and three 16-bit numbers, no table of virtuals.
static_assert(!std::is_polymorphic_v<CShortPtrArray> && sizeof(CShortPtrArray) == sizeof(void*) + 8);

class CShortDWordArray : public CObject {
public:
    CShortDWordArray() = default;
    ~CShortDWordArray() override;

    int GetSize() const { return m_nSize; }
    int GetCapacity() const { return m_nMaxSize; }
    DWORD* GetData() { return m_pData; }
    DWORD GetAt(int nIndex) const { return m_pData[nIndex]; }
    void SetAt(int nIndex, DWORD v) { m_pData[nIndex] = v; }
    DWORD& operator[](int nIndex) { return m_pData[nIndex]; }
    DWORD operator[](int nIndex) const { return m_pData[nIndex]; }

    void SetSize(int nNewSize, int nGrowBy = -1);
    void InsertAt(int nIndex, DWORD v, int nCount = 1);

private:
    DWORD* m_pData = nullptr;
    int16_t m_nSize = 0;
    int16_t m_nMaxSize = 0;
    int16_t m_nGrowBy = 5;
};
