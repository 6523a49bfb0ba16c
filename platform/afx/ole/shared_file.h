// CSharedFile: a memory file in a global-memory block, the form data takes on the clipboard and
// in a data transfer. Detach hands the block (cut to the file's length) to the caller, who gives
// it to SetClipboardData or a data source; SetHandle reads a block that came from there.
#pragma once

#include "platform/afx/files/mem_file.h"
#include "platform/win/kernel/global_memory.h"

class CSharedFile : public CMemFile {
    DECLARE_DYNAMIC(CSharedFile)

public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // The block, which now belongs to the caller; null when the file holds nothing.
    HGLOBAL Detach();
    // Takes a block: its whole size is the file's length. With bAllowGrow the file may grow
    // (moving the block) and frees the block when it closes; otherwise the file cannot grow
    // and the block stays the caller's.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);
    void Close() override;

protected:
    BYTE* Alloc(SIZE_T nBytes) override;
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
    void Free(BYTE* lpMem) override;

    UINT m_nAllocFlags;
    HGLOBAL m_hGlobalMemory = nullptr;
};
