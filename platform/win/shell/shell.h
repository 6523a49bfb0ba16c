// The shell's document opener. ShellExecuteA opens a document with the program the desktop
// associates with it, through xdg-open; the verb is "open" (or none), and the parameters are
// ignored, as the shell ignores them for a document. An executable file (one with an execute
// permission bit, or a launcher such as a .desktop file) is refused, never run.
#pragma once

#include "platform/win/types.h"

// Results of 32 or below are failures.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

// A relative lpFile is taken relative to lpDirectory (when given), else to the current folder.
// Above 32 when the opener accepted the document.
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                        INT nShowCmd);

// Whether the shell would refuse the path as a program: a regular file with an execute bit, or a
// name ending in a launcher or program extension (desktop, exe, com, bat, cmd, sh, jar, appimage),
// whatever its bits.
bool WdIsExecutableDocument(const char* path);
