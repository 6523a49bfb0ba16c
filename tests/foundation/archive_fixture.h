// Round trips through the class library's archive in memory.
#pragma once

#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"

#include <functional>
#include <vector>

inline std::vector<BYTE> StoreToBytes(const std::function<void(CArchive&)>& store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        // Close pushes what the archive still buffers into the file; without it the length taken
        // below could be short.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The vector is taken by value and outlives the file, which reads from its memory; an exception
// thrown by load reaches the caller.
inline void LoadFromBytes(std::vector<BYTE> bytes, const std::function<void(CArchive&)>& load) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    load(ar);
}
