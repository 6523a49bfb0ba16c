/*
 * Instantiates the array templates and moves array contents to and from an archive. Object, word,
 * double word and string arrays share SerializeArray, which handles one element at a time, while
 * CByteArray transfers its bytes in blocks. In both forms a count comes first, and loading empties
 * the array before reading it.
 */
#include "platform/afx/collections/array.h"

#include "platform/afx/archive/archive.h"
#include "platform/afx/collections/collection_io.h"

#include <algorithm>

template class WdArray<CObject*, CObject*>;
template class WdArray<void*, void*>;
template class WdArray<BYTE, BYTE>;
template class WdArray<WORD, WORD>;
template class WdArray<DWORD, DWORD>;
// These match the extern declarations in the header; a new element type needs a line in both
// places.
template class WdArray<CString, LPCSTR>;

IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)

namespace {

// A count, then each element. Loading replaces the contents; the array grows as elements
// arrive, so a count beyond the data fails at the end of the data.
template <class ARRAY, class TYPE>
void SerializeArray(ARRAY& array, CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(array.GetSize()));
        for (int i = 0; i < array.GetSize(); ++i)
            ar << array.ElementAt(i);
    } else {
        array.RemoveAll();
        for (int n = WdReadCollectionCount(ar); n > 0; --n) {
            TYPE newData;
            ar >> newData;
            array.Add(newData);
        }
    }
}

} // namespace

void CObArray::Serialize(CArchive& ar) {
    SerializeArray<CObArray, CObject*>(*this, ar);
}

void CByteArray::Serialize(CArchive& ar) {
    // The bytes as one block, read in steps.
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
        ar.Write(GetData(), static_cast<UINT>(GetSize()));
        return;
    }
    RemoveAll();
    constexpr int nStep = 1 << 16;
    for (int nLeft = WdReadCollectionCount(ar); nLeft > 0;) {
        const int nChunk = std::min(nLeft, nStep);
        const int nOld = GetSize();
        // The array grows just ahead of the data, so a false count costs at most one step of 65536
        // bytes beyond what the archive holds. A count of 150000 is read as 65536, 65536 and
        // 18928.
        SetSize(nOld + nChunk);
        if (ar.Read(GetData() + nOld, static_cast<UINT>(nChunk)) != static_cast<UINT>(nChunk))
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        nLeft -= nChunk;
    }
}

void CWordArray::Serialize(CArchive& ar) {
    SerializeArray<CWordArray, WORD>(*this, ar);
}

void CDWordArray::Serialize(CArchive& ar) {
    SerializeArray<CDWordArray, DWORD>(*this, ar);
}

void CStringArray::Serialize(CArchive& ar) {
    SerializeArray<CStringArray, CString>(*this, ar);
}
