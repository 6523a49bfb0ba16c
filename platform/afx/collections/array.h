// Growable arrays of the class library: CObArray, CPtrArray, CByteArray, CWordArray,
// CDWordArray, CUIntArray, CStringArray. New elements are zero (empty for strings).
#pragma once

#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"

#include <algorithm>
#include <iterator>
#include <vector>

template <class TYPE, class ARG_TYPE>
class WdArray : public CObject {
public:
    WdArray() = default;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }

    // nGrowBy (when not -1) is kept as the growth step the array was made with.
    void SetSize(int nNewSize, int nGrowBy = -1) {
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        m_data.resize(static_cast<size_t>(std::max(nNewSize, 0)));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    TYPE GetAt(int nIndex) const { return m_data[static_cast<size_t>(nIndex)]; }
    void SetAt(int nIndex, ARG_TYPE newElement) { m_data[static_cast<size_t>(nIndex)] = newElement; }
    TYPE& ElementAt(int nIndex) { return m_data[static_cast<size_t>(nIndex)]; }
    const TYPE& ElementAt(int nIndex) const { return m_data[static_cast<size_t>(nIndex)]; }
    TYPE operator[](int nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    // Sets the element, growing the array to reach nIndex.
    void SetAtGrow(int nIndex, ARG_TYPE newElement) {
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        SetAt(nIndex, newElement);
    }
    // Returns the index of the new element.
    int Add(ARG_TYPE newElement) {
        m_data.push_back(TYPE(newElement));
        return GetUpperBound();
    }
    // Returns the index of the first appended element.
    int Append(const WdArray& src) {
        const int nOldSize = GetSize();
        if (&src == this) {
            m_data.reserve(m_data.size() * 2);
            std::copy_n(m_data.begin(), nOldSize, std::back_inserter(m_data));
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return nOldSize;
    }
    void Copy(const WdArray& src) {
        if (&src != this)
            m_data = src.m_data;
    }

    // nCount copies of newElement at nIndex; an index past the end first grows the array to it.
    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1) {
        if (nCount <= 0 || nIndex < 0)
            return;
        if (nIndex > GetSize())
            SetSize(nIndex);
        const TYPE value(newElement); // newElement may refer into the array
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), value);
    }
    void InsertAt(int nStartIndex, WdArray* pNewArray) {
        if (nStartIndex < 0 || pNewArray == nullptr || pNewArray->IsEmpty())
            return;
        if (nStartIndex > GetSize())
            SetSize(nStartIndex);
        const std::vector<TYPE> items = pNewArray->m_data; // the source may be this array
        m_data.insert(m_data.begin() + nStartIndex, items.begin(), items.end());
    }
    // Removes up to nCount elements from nIndex (fewer if the array ends first).
    void RemoveAt(int nIndex, int nCount = 1) {
        if (nIndex < 0 || nCount <= 0 || nIndex >= GetSize())
            return;
        const int nEnd = std::min(GetSize(), nIndex + nCount);
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nEnd);
    }

protected:
    std::vector<TYPE> m_data;
    int m_nGrowBy = -1;
};

extern template class WdArray<CObject*, CObject*>;
extern template class WdArray<void*, void*>;
extern template class WdArray<BYTE, BYTE>;
extern template class WdArray<WORD, WORD>;
extern template class WdArray<DWORD, DWORD>;
extern template class WdArray<CString, LPCSTR>;

class CObArray : public WdArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    void Serialize(CArchive& ar) override;
};

class CPtrArray : public WdArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

class CByteArray : public WdArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    void Serialize(CArchive& ar) override;
};

class CWordArray : public WdArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    void Serialize(CArchive& ar) override;
};

class CDWordArray : public WdArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    void Serialize(CArchive& ar) override;
};

// UINT and DWORD are one type here, so this shares its base with CDWordArray.
class CUIntArray : public WdArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};

class CStringArray : public WdArray<CString, LPCSTR> {
    DECLARE_SERIAL(CStringArray)
public:
    void Serialize(CArchive& ar) override;
};
