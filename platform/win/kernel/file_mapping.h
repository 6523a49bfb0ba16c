// File mappings backed by memory (the paging file of Win32). Without a name a mapping is private to
// the process, its views sharing one set of pages. A named mapping is a POSIX shared-memory object
// that our other processes reach by the same name: '/' and '\' in the name become ':', so "Local\x"
// is "/Local:x". It lives while some process holds a handle or a view of it, as on Win32; one that
// its last holder left behind by dying is taken for gone and made anew.
//
// Shared memory is outside input, so a named mapping is trusted only when the effective user owns
// it and neither group nor others may reach it (new ones are made with mode 0600), and when it has
// the size its creator asks for. Refusals set the last error and write a line to stderr.
#pragma once

#include "platform/win/kernel/file.h"
#include "platform/win/kernel/virtual_memory.h"

#include <string>

#define FILE_MAP_COPY 0x00000001
#define FILE_MAP_WRITE 0x00000002
#define FILE_MAP_READ 0x00000004
#define FILE_MAP_ALL_ACCESS 0x000F001F

#define SEC_RESERVE 0x04000000
#define SEC_COMMIT 0x08000000

// file must be INVALID_HANDLE_VALUE (mappings of files are not offered: ERROR_NOT_SUPPORTED) and
// the size above 0; protect is PAGE_READONLY, PAGE_READWRITE or PAGE_WRITECOPY, with SEC_COMMIT
// or SEC_RESERVE ignored. Null on failure. A new mapping sets the last error to 0; an existing
// one of the name is opened and sets ERROR_ALREADY_EXISTS, or is refused (null) when it is not
// trusted (ERROR_ACCESS_DENIED) or has another size (ERROR_INVALID_PARAMETER). A name over
// NAME_MAX bytes gives ERROR_FILENAME_EXCED_RANGE.
HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect, DWORD sizeHigh,
                          DWORD sizeLow, LPCSTR name);
// access: FILE_MAP_READ, FILE_MAP_WRITE (which reads too), FILE_MAP_COPY or FILE_MAP_ALL_ACCESS;
// handles are never inherited. Null on failure: ERROR_FILE_NOT_FOUND when there is no mapping of
// the name, ERROR_ACCESS_DENIED when it is not trusted.
HANDLE OpenFileMappingA(DWORD access, BOOL inherit, LPCSTR name);
// offset a multiple of 64 KB (else ERROR_MAPPED_ALIGNMENT); size 0 maps to the end of the mapping.
// A view beyond the mapping, or with more access than the handle or the mapping's protection
// allow, gives ERROR_ACCESS_DENIED. FILE_MAP_COPY alone gives a copy-on-write view. The view keeps
// the mapping alive after its handle is closed.
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T size);
// base must be an address MapViewOfFile returned, else ERROR_INVALID_ADDRESS.
BOOL UnmapViewOfFile(LPCVOID base);

// The shared-memory object name of a mapping name ("/" and the name with '/' and '\' as ':'), or
// empty when that is over NAME_MAX bytes.
std::string WdSharedMemoryName(const char* name);

#define CreateFileMapping CreateFileMappingA
#define OpenFileMapping OpenFileMappingA
