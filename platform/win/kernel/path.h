// Path text: the program's own path code treats '\' and '/' both as separators and knows drive
// prefixes; what reaches the operating system is a POSIX path made here.
#pragma once

#include <string>

bool WdIsPathSeparator(char c);
// True when path starts with a drive prefix such as "C:".
bool WdHasDrivePrefix(const char* path);
// The POSIX path the system calls get: backslashes become slashes and a drive prefix is dropped
// ("C:\dir\f" -> "/dir/f", "C:f" -> "f").
std::string WdToPosixPath(const char* path);
// The absolute POSIX path of path against the current folder, with "." and ".." resolved by text
// alone (nothing is looked up; symbolic links stay). A trailing separator is kept.
std::string WdFullPath(const char* path);
