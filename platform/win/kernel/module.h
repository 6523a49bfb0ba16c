// The program's own module: its instance handle, its file name (from /proc/self/exe) and folder;
// and the modules it loads at run time (shared libraries, over dlopen).
#pragma once

#include "platform/win/types.h"

#include <cstdint>
#include <string>

// The one module of the process; GetModuleHandleA(nullptr) answers it.
HINSTANCE WdGetInstance();
// The program file's absolute path, and its folder with a trailing '/'.
std::string WdModuleFileName();
std::string WdModuleFolder();

// Win32 rules: the length copied without the NUL; a buffer too small gets the path cut to
// size - 1 bytes, the result is size and the last error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buf, DWORD size);
// Null, or the program file's name (with or without its folder, case ignored), gives the instance.
HMODULE GetModuleHandleA(LPCSTR name);

#define GetModuleFileName GetModuleFileNameA
#define GetModuleHandle GetModuleHandleA

// A module loaded at run time. Only a regular file is loaded: the path is opened without
// following a link in its last part and the opened file is what the loader maps, so the file
// checked is the file loaded. Null with the last error set (ERROR_MOD_NOT_FOUND for a file that
// is not there or not a regular file, ERROR_BAD_EXE_FORMAT for one the loader refuses).
using FARPROC = intptr_t (*)();
HMODULE LoadLibraryA(LPCSTR lpLibFileName);
// The entry point of that name; null (ERROR_PROC_NOT_FOUND) without one. The program's own
// module exports nothing.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Unloads a module LoadLibraryA gave; the program's own module stays.
BOOL FreeLibrary(HMODULE hLibModule);

#define LoadLibrary LoadLibraryA
