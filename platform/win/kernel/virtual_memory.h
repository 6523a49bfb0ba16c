// Virtual memory: regions reserved on 64 KB boundaries, committed and decommitted page by page,
// as the program's pooled allocator expects of the platform.
#pragma once

#include "platform/win/types.h"

#define MEM_COMMIT 0x00001000
#define MEM_RESERVE 0x00002000
#define MEM_DECOMMIT 0x00004000
#define MEM_RELEASE 0x00008000
#define MEM_FREE 0x00010000
#define MEM_PRIVATE 0x00020000
#define MEM_RESET 0x00080000
#define MEM_TOP_DOWN 0x00100000

#define PAGE_NOACCESS 0x01
#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define PAGE_WRITECOPY 0x08
#define PAGE_EXECUTE 0x10
#define PAGE_EXECUTE_READ 0x20
#define PAGE_EXECUTE_READWRITE 0x40
#define PAGE_GUARD 0x100
#define PAGE_NOCACHE 0x200

struct MEMORY_BASIC_INFORMATION {
    PVOID BaseAddress;    // the page that holds the queried address
    PVOID AllocationBase; // the region's base, null for free memory
    DWORD AllocationProtect;
    SIZE_T RegionSize; // bytes from BaseAddress with the same state and protection
    DWORD State;       // MEM_COMMIT, MEM_RESERVE or MEM_FREE
    DWORD Protect;
    DWORD Type; // MEM_PRIVATE, 0 for free memory
};
using PMEMORY_BASIC_INFORMATION = MEMORY_BASIC_INFORMATION*;

struct SYSTEM_INFO {
    WORD wProcessorArchitecture;
    WORD wReserved;
    DWORD dwPageSize;
    LPVOID lpMinimumApplicationAddress;
    LPVOID lpMaximumApplicationAddress;
    DWORD_PTR dwActiveProcessorMask;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    DWORD dwAllocationGranularity;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
};
using LPSYSTEM_INFO = SYSTEM_INFO*;

// Reserve (address null or a 64 KB-aligned free address), commit within a reserved region, or
// both at once. Committed pages read as zero until written; pages committed again keep their data.
LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD type, DWORD protect);
// MEM_DECOMMIT of a page range (size 0 with the base: the whole region), or MEM_RELEASE of a whole
// region (size 0, address its base).
BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD type);
SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION info, SIZE_T length);
void GetSystemInfo(LPSYSTEM_INFO info);
