// The program's own module: its instance handle, its file name (from /proc/self/exe) and folder.
#pragma once

#include "platform/win/types.h"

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
