// The program launcher: WinExec over posix_spawn. The program and its arguments come as a vector
// that reaches the new process as its argv, unchanged; no shell reads them, so a blank, a quote
// or a ';' in a file name is only a character of that argument.
#pragma once

#include "platform/win/types.h"

#include <string>
#include <vector>

#include <sys/types.h>

// WinExec's results: above 31 when the program started; 2 file not found, 3 path not found,
// 5 access denied, 11 not a program the system can run, 0 out of resources.
constexpr UINT WD_EXEC_STARTED = 33;

// argv[0] is the program's path (not searched along PATH). The program runs on its own; it is
// reaped later, by a later launch. The show command is taken and not used: the program opens its
// own windows.
UINT WinExecArgv(const std::vector<std::string>& argv, UINT uCmdShow);

// A started child that runs on its own: reaped once it has ended, at a later call of either.
void WdReapLater(pid_t pid);
void WdReapEndedPrograms();
