/*
 * Narrows an archive's count to int, throwing above INT_MAX so that the cast cannot turn negative.
 */
#include "platform/afx/collections/collection_io.h"

#include "platform/afx/archive/archive.h"

#include <climits>

int WdReadCollectionCount(CArchive& ar) {
    const DWORD_PTR nCount = ar.ReadCount();
    if (nCount > static_cast<DWORD_PTR>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return static_cast<int>(nCount);
}
