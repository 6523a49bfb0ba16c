// The fixed-width Win32 types, handles, basic structures and result codes that every
// layer above shares. Widths are those of the 32-bit platform where they reach a file
// (LONG and DWORD are 32 bits); pointer-carrying types are pointer-sized.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using INT = int;
using UINT = unsigned int;
using BOOL = int;
using BOOLEAN = uint8_t;
using CHAR = char;
using UCHAR = unsigned char;
using WCHAR = char16_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using DWORDLONG = uint64_t;
using FLOAT = float;

using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using SIZE_T = size_t;
using SSIZE_T = ptrdiff_t;

using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = int32_t;
using ATOM = WORD;
using COLORREF = DWORD;
using LCID = DWORD;

using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPWSTR = char16_t*;
using LPCWSTR = const char16_t*;
using LPOLESTR = char16_t*;
using LPCOLESTR = const char16_t*;
using OLECHAR = char16_t;
using TCHAR = char;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using PLONG = LONG*;
using LPINT = int*;
using LPBOOL = BOOL*;
using PBYTE = BYTE*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

#define CALLBACK
#define WINAPI
#define APIENTRY
#define STDMETHODCALLTYPE
#define PASCAL
#define FAR
#define NEAR

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Handles are distinct opaque pointer types so that they cannot be mixed up.
#define WD_DECLARE_HANDLE(name)                                                                              \
    struct name##__ {                                                                                        \
        int unused;                                                                                          \
    };                                                                                                       \
    using name = name##__*

using HANDLE = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
// A distinct struct pointer, so passing a window handle for an instance is a compile error.
// HMODULE is an alias of it, so the two interchange freely.
WD_DECLARE_HANDLE(HINSTANCE);
using HMODULE = HINSTANCE;
WD_DECLARE_HANDLE(HWND);
WD_DECLARE_HANDLE(HDC);
WD_DECLARE_HANDLE(HMENU);
// HCURSOR below is the same type, which lets one set of functions serve cursors and icons.
WD_DECLARE_HANDLE(HICON);
using HCURSOR = HICON;
WD_DECLARE_HANDLE(HACCEL);
WD_DECLARE_HANDLE(HRSRC);
WD_DECLARE_HANDLE(HKEY);
WD_DECLARE_HANDLE(HMETAFILE);
// GDI objects share one handle space: SelectObject takes and returns any of them.
using HGDIOBJ = void*;
// A pen, brush or other typed handle converts to the void* of HGDIOBJ by itself; coming back, as
// from SelectObject, needs an explicit cast.
WD_DECLARE_HANDLE(HPEN);
WD_DECLARE_HANDLE(HBRUSH);
WD_DECLARE_HANDLE(HFONT);
WD_DECLARE_HANDLE(HBITMAP);
WD_DECLARE_HANDLE(HRGN);
WD_DECLARE_HANDLE(HPALETTE);

// The cast through LONG_PTR fills the whole pointer with ones, whatever its width. The value is
// not null, so a null test does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

// The first argument is the low byte: MAKEWORD(0x34, 0x12) is 0x1234. Higher bits of either
// argument are dropped.
constexpr WORD MAKEWORD(unsigned a, unsigned b) {
    return static_cast<WORD>((a & 0xff) | ((b & 0xff) << 8));
}
constexpr LONG MAKELONG(unsigned lo, unsigned hi) {
    return static_cast<LONG>((lo & 0xffff) | ((hi & 0xffffu) << 16));
}
// Takes a pointer-sized value so that a WPARAM or LPARAM can be passed whole. Bits above the low
// 32 affect neither this nor HIWORD: for 0x12345678 they give 0x5678 and 0x1234. Both results are
// unsigned, so a signed coordinate must be cast to SHORT first.
constexpr WORD LOWORD(DWORD_PTR v) {
    return static_cast<WORD>(v & 0xffff);
}
constexpr WORD HIWORD(DWORD_PTR v) {
    return static_cast<WORD>((v >> 16) & 0xffff);
}
constexpr BYTE LOBYTE(DWORD_PTR v) {
    return static_cast<BYTE>(v & 0xff);
}
constexpr BYTE HIBYTE(DWORD_PTR v) {
    return static_cast<BYTE>((v >> 8) & 0xff);
}
// Goes through DWORD so that the upper half of a 64-bit WPARAM stays zero. MAKELPARAM sign-extends
// instead: with hi 0x8000 and lo 0 this gives 0x80000000, while MAKELPARAM gives
// 0xFFFFFFFF80000000.
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) {
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr LPARAM MAKELPARAM(unsigned lo, unsigned hi) {
    return static_cast<LPARAM>(MAKELONG(lo, hi));
}
// Red is the lowest byte and blue the third: RGB(255, 128, 0) is 0x000080FF. Pixels written as
// 0xAARRGGBB have red and blue the other way round, so the two forms cannot be mixed without
// swapping.
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
    return static_cast<COLORREF>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xff);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xff);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xff);
}

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;
struct POINTS {
    SHORT x;
    SHORT y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Two 32-bit halves keep the alignment at 4, unlike a ULONGLONG. Join them by shifting, or through
// ULARGE_INTEGER, rather than by casting the pointer.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// The halves overlay QuadPart with the low one first, which matches the number only on a
// little-endian machine. HighPart is signed here, as it carries the sign of QuadPart; in
// ULARGE_INTEGER it is not.
union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};
union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
};

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using CLSID = GUID;
using IID = GUID;
using REFGUID = const GUID&;
using REFCLSID = const GUID&;
using REFIID = const GUID&;
// Compares member by member, and the IsEqual macros below expand to it. The arguments are
// references, so a null GUID pointer must be caught before it is dereferenced.
inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}
inline constexpr GUID GUID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
#define CLSID_NULL GUID_NULL
#define IsEqualGUID(a, b) ((a) == (b))
#define IsEqualCLSID(a, b) ((a) == (b))
#define IsEqualIID(a, b) ((a) == (b))

// These layouts are relied on byte for byte, so a changed member type or added padding stops the
// build here instead of shifting data.
static_assert(sizeof(POINT) == 8 && sizeof(RECT) == 16 && sizeof(SIZE) == 8);
static_assert(sizeof(FILETIME) == 8 && sizeof(SYSTEMTIME) == 16 && sizeof(GUID) == 16);

// Result codes.
constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}
// The fields are shifted but not masked, so each must fit its place: a code above 0xffff would run
// into the facility. MAKE_HRESULT(1, FACILITY_ITF, 0x200) is 0x80040200.
constexpr HRESULT MAKE_HRESULT(unsigned sev, unsigned fac, unsigned code) {
    return static_cast<HRESULT>((static_cast<uint32_t>(sev) << 31) | (static_cast<uint32_t>(fac) << 16) |
                                static_cast<uint32_t>(code));
}
constexpr unsigned HRESULT_CODE(HRESULT hr) {
    return static_cast<uint32_t>(hr) & 0xffff;
}
// Works on the unsigned value, so the sign bit is not smeared over the field by the shift. For
// 0x80070005 it gives 7, with HRESULT_CODE 5 and HRESULT_SEVERITY 1.
constexpr unsigned HRESULT_FACILITY(HRESULT hr) {
    return (static_cast<uint32_t>(hr) >> 16) & 0x1fff;
}
constexpr unsigned HRESULT_SEVERITY(HRESULT hr) {
    return (static_cast<uint32_t>(hr) >> 31) & 1;
}
#define SEVERITY_SUCCESS 0
#define SEVERITY_ERROR 1
#define FACILITY_NULL 0
#define FACILITY_ITF 4
#define FACILITY_WIN32 7
#define FACILITY_STORAGE 3

constexpr HRESULT S_OK = 0;
// Not negative, so SUCCEEDED accepts it; a caller that must tell it from S_OK has to compare the
// value itself.
constexpr HRESULT S_FALSE = 1;
// The failure codes have the top bit set and do not fit a positive int32_t. The cast makes them
// negative, which is what FAILED tests.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000ffffu);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
// Zero stays S_OK, and a value with its top bit set is taken as an HRESULT already and passed
// through, so converting twice does no harm. Otherwise the low 16 bits are kept: error 5 becomes
// 0x80070005, the same as E_ACCESSDENIED.
constexpr HRESULT HRESULT_FROM_WIN32(DWORD err) {
    return static_cast<int32_t>(err) <= 0
               ? static_cast<HRESULT>(err)
               : static_cast<HRESULT>((err & 0xffff) | (FACILITY_WIN32 << 16) | 0x80000000u);
}
