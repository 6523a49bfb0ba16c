// Share modes between every open of a file, in this process and others: each open holds shared
// open-file-description locks on bytes far past any file's end, one byte each for "reads",
// "writes", "denies readers" and "denies writers". An open first takes its own bytes and then
// looks for a conflicting byte held by another open, so two racing opens can both fail but never
// both succeed. The byte layout is the one the compound files use.
#pragma once

#include "platform/win/types.h"

#include <sys/types.h>

// The first of the four lock bytes.
constexpr off_t kShareLockBase = 0x7FFFFFFFFFFF0000;

// fd must be open for reading (the locks are read locks). NO_ERROR, ERROR_SHARING_VIOLATION, or
// ERROR_LOCK_VIOLATION when the locks cannot be taken. The locks go with the last descriptor of
// that open.
DWORD WdAcquireShareLocks(int fd, bool reads, bool writes, bool denyReaders, bool denyWriters);
// Gives back every lock byte the open of fd holds, for a descriptor kept open past one use.
void WdReleaseShareLocks(int fd);
