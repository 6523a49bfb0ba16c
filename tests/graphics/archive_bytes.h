// Draw objects to and from archive bytes in memory, and BMP files laid out byte by byte: shared by
// the graphics tests and the fuzz target's seed writer.
#pragma once

#include "graphics/objects/draw_obj.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"

#include <memory>
#include <vector>

// The object as one archived object (class record or reference, then its record).
inline std::vector<BYTE> StoreObject(const CObject* pObject) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(pObject);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// One object of pClass, or null after an archive error (its cause in *pCause; -1 for another
// exception of the class library).
inline std::unique_ptr<CObject> LoadObject(std::vector<BYTE> bytes, const CRuntimeClass* pClass,
                                           int* pCause = nullptr) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        return std::unique_ptr<CObject>(ar.ReadObject(pClass));
    } catch (CArchiveException* e) {
        if (pCause != nullptr)
            *pCause = e->m_cause;
        e->Delete();
    } catch (CException* e) {
        if (pCause != nullptr)
            *pCause = -1;
        e->Delete();
    }
    return nullptr;
}

inline void PutLe16(std::vector<BYTE>& v, size_t at, int n) {
    v[at] = static_cast<BYTE>(n);
    v[at + 1] = static_cast<BYTE>(n >> 8);
}

inline void PutLe32(std::vector<BYTE>& v, size_t at, int64_t n) {
    for (int i = 0; i < 4; ++i)
        v[at + static_cast<size_t>(i)] = static_cast<BYTE>(static_cast<uint32_t>(n) >> (8 * i));
}

// The file header and bitmap header of a .bmp file of w x h pixels, with nColours colour-table
// entries (full for a 12-byte header) and room for the rows, which the caller fills.
inline std::vector<BYTE> BmpSkeleton(int w, int h, int nBits, int nHeaderSize, bool bTopDown, int nColours,
                                     size_t* pRowsAt) {
    const int nRow = (w * nBits + 31) / 32 * 4;
    const int nEntry = nHeaderSize == 12 ? 3 : 4;
    const size_t nOff = 14 + static_cast<size_t>(nHeaderSize + nColours * nEntry);
    std::vector<BYTE> v(nOff + static_cast<size_t>(nRow * h), 0);
    v[0] = 'B';
    v[1] = 'M';
    PutLe32(v, 2, static_cast<int64_t>(v.size()));
    PutLe32(v, 10, static_cast<int64_t>(nOff));
    PutLe32(v, 14, nHeaderSize);
    if (nHeaderSize == 12) {
        PutLe16(v, 18, w);
        PutLe16(v, 20, h);
        PutLe16(v, 22, 1);
        PutLe16(v, 24, nBits);
    } else {
        PutLe32(v, 18, w);
        PutLe32(v, 22, bTopDown ? -h : h);
        PutLe16(v, 26, 1);
        PutLe16(v, 28, nBits);
    }
    *pRowsAt = nOff;
    return v;
}
