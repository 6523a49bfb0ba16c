// Global and local memory handles. A fixed block's handle is its address; a moveable block has a
// handle of its own, and GlobalLock/GlobalUnlock count the locks on it. The blocks come from the
// C library's malloc (never operator new, which the program's own allocator serves).
// The local functions are the same heap under their own names, as on the 32-bit platform.
#pragma once

#include "platform/win/types.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GMEM_DISCARDED 0x4000
#define GMEM_INVALID_HANDLE 0x8000
#define GMEM_LOCKCOUNT 0x00FF
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LMEM_DISCARDABLE 0x0F00
#define LMEM_DISCARDED 0x4000
#define LMEM_INVALID_HANDLE 0x8000
#define LMEM_LOCKCOUNT 0x00FF
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// A moveable block of size 0 is allocated discarded: it has a handle but no memory.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL mem);
// TRUE while the block stays locked; FALSE with NO_ERROR when the last lock goes, FALSE with
// ERROR_NOT_LOCKED when it was not locked (or is fixed).
BOOL GlobalUnlock(HGLOBAL mem);
// Keeps the contents (up to the smaller size) and the handle of a moveable block; a locked block
// moves only with GMEM_MOVEABLE. GMEM_ZEROINIT clears the added bytes. GMEM_MODIFY changes only
// the flags.
HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
SIZE_T GlobalSize(HGLOBAL mem);
// Null on success, the handle when it is not one.
HGLOBAL GlobalFree(HGLOBAL mem);
HGLOBAL GlobalHandle(LPCVOID mem);
// Lock count in the low byte, with GMEM_DISCARDABLE, GMEM_DISCARDED and GMEM_DDESHARE, or
// GMEM_INVALID_HANDLE.
UINT GlobalFlags(HGLOBAL mem);
HGLOBAL GlobalDiscard(HGLOBAL mem);

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
LPVOID LocalLock(HLOCAL mem);
BOOL LocalUnlock(HLOCAL mem);
HLOCAL LocalReAlloc(HLOCAL mem, SIZE_T bytes, UINT flags);
SIZE_T LocalSize(HLOCAL mem);
HLOCAL LocalFree(HLOCAL mem);
HLOCAL LocalHandle(LPCVOID mem);
UINT LocalFlags(HLOCAL mem);

// The machine's memory, as the 32-bit platform reports it (values saturate at 4 GB).
struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad; // percent in use
    SIZE_T dwTotalPhys;
    SIZE_T dwAvailPhys;
    SIZE_T dwTotalPageFile;
    SIZE_T dwAvailPageFile;
    SIZE_T dwTotalVirtual;
    SIZE_T dwAvailVirtual;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;
void GlobalMemoryStatus(LPMEMORYSTATUS status);
