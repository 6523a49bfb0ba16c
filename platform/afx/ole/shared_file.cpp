/*
 * Keeps a memory file's buffer in a movable global block by overriding how the base allocates,
 * grows and frees it. The block stays locked while the file uses it, so the handle and the buffer
 * pointer must change together. Detach gives the block away, and SetHandle takes one in, as owner
 * or as a borrower.
 */
#include "platform/afx/ole/shared_file.h"

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags) {}

// Closes here because, once the base destructor runs, virtual calls no longer reach this class's
// Free.
CSharedFile::~CSharedFile() {
    if (m_lpBuffer != nullptr)
        Close();
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes) {
    HGLOBAL block = GlobalAlloc(m_nAllocFlags, nBytes);
    if (block == nullptr)
        return nullptr;
    auto* memory = static_cast<BYTE*>(GlobalLock(block));
    if (memory == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    m_hGlobalMemory = block;
    return memory;
}

BYTE* CSharedFile::Realloc(BYTE* lpMem, SIZE_T nBytes) {
    (void)lpMem;
    // The block must be unlocked to be free to move. The handle identifies it, so the old pointer
    // is not needed, and the address returned may differ.
    GlobalUnlock(m_hGlobalMemory);
    HGLOBAL block = GlobalReAlloc(m_hGlobalMemory, nBytes, GMEM_MOVEABLE);
    if (block == nullptr) {
        GlobalLock(m_hGlobalMemory); // the old block stays the file's
        return nullptr;
    }
    m_hGlobalMemory = block;
    return static_cast<BYTE*>(GlobalLock(block));
}

void CSharedFile::Free(BYTE* lpMem) {
    (void)lpMem;
    GlobalUnlock(m_hGlobalMemory);
    GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = nullptr;
}

HGLOBAL CSharedFile::Detach() {
    HGLOBAL block = m_hGlobalMemory;
    if (block != nullptr) {
        // Read before the base lets go of the buffer. With 100 bytes written into a 4096-byte
        // block, the block is cut to 100; if that fails, the larger block is handed over.
        SIZE_T length = m_nFileSize;
        GlobalUnlock(block);
        // The receiver learns the length from the block's size, so it holds the data exactly.
        if (length != 0 && length < m_nBufferSize)
            if (HGLOBAL smaller = GlobalReAlloc(block, length, GMEM_MOVEABLE))
                block = smaller;
    }
    m_hGlobalMemory = nullptr;
    CMemFile::Detach();
    return block;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow) {
    if (m_lpBuffer != nullptr)
        Close();
    m_hGlobalMemory = hGlobalMemory;
    SIZE_T size = GlobalSize(hGlobalMemory);
    auto* memory = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
    if (memory == nullptr) {
        // Forgets the handle before throwing, so the block remains the caller's.
        m_hGlobalMemory = nullptr;
        AfxThrowMemoryException();
    }
    m_lpBuffer = memory;
    m_nBufferSize = size;
    m_nFileSize = size;
    m_nPosition = 0;
    m_bAutoDelete = bAllowGrow;
    if (!bAllowGrow)
        m_nGrowBytes = 0; // a write past the end throws CMemoryException
}

void CSharedFile::Close() {
    // A borrowed block is unlocked but not freed; clearing the handle leaves nothing of it behind
    // for later calls.
    if (m_lpBuffer != nullptr && !m_bAutoDelete && m_hGlobalMemory != nullptr) {
        GlobalUnlock(m_hGlobalMemory); // the caller's block
        m_hGlobalMemory = nullptr;
    }
    CMemFile::Close();
}
