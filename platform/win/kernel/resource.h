// The program's resources: the registry through which resources/ (the wd_resources library)
// hands its tables to the platform layer, and the Win32 functions that read them.
//
// A resource is addressed by a type and a number. String-table texts are registered as
// {id, text} entries; every other resource (dialog templates, menus, accelerators, bitmaps,
// cursors, ...) as bytes or as a pointer to a C++ table with its size. Registering an entry again
// is harmless (a test program run repeatedly registers its tables each time); registering another
// entry under a used id is a programming error and throws std::logic_error naming the id, so it
// shows at start-up.
#pragma once

#include "platform/win/types.h"

#include <cstddef>
#include <cstdint>

// Integer resource names: a pointer whose value is below 0x10000.
inline bool IS_INTRESOURCE(const void* p) {
    return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0;
}
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
// The class library's toolbar resource.
#define RT_TOOLBAR MAKEINTRESOURCE(241)

// One string-table entry.
struct WdStringEntry {
    UINT id;
    const char* text; // UTF-8; the registry keeps the pointer, so it must live as long as the program
};

// One raw resource. data points to bytes or to a C++ table (the reader knows which by the type);
// size is its size in bytes. The registry keeps the pointer.
struct WdResourceEntry {
    WORD type; // RT_* number
    WORD id;
    const void* data;
    size_t size;
};

void WdRegisterStrings(const WdStringEntry* entries, size_t count);
void WdRegisterResources(const WdResourceEntry* entries, size_t count);
template <size_t N>
void WdRegisterStrings(const WdStringEntry (&entries)[N]) {
    WdRegisterStrings(entries, N);
}
template <size_t N>
void WdRegisterResources(const WdResourceEntry (&entries)[N]) {
    WdRegisterResources(entries, N);
}

// The registered text of a string id, or null.
const char* WdFindString(UINT id);
// Grows each time a string is registered, so that a table built from the strings can tell it is
// out of date.
uint64_t WdStringGeneration();
// The registered resource of a type and number, or null.
const WdResourceEntry* WdFindResource(WORD type, WORD id);

// Registers a table from a static object of a resources/*.cpp file (that library is linked whole,
// see resources/README.md).
struct WdResourceRegistrar {
    template <size_t N>
    explicit WdResourceRegistrar(const WdStringEntry (&entries)[N]) {
        WdRegisterStrings(entries, N);
    }
    template <size_t N>
    explicit WdResourceRegistrar(const WdResourceEntry (&entries)[N]) {
        WdRegisterResources(entries, N);
    }
};

// Copies string id into buf (at most max - 1 bytes, cut at a character boundary, always
// terminated) and returns the number of bytes copied; 0 when the id has no string or max < 1.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buf, int max);
#define LoadString LoadStringA

// Only integer names and types are known; a text name finds nothing
// (ERROR_RESOURCE_NAME_NOT_FOUND).
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL resource);
#define FindResource FindResourceA
