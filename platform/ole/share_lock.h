// Share modes between processes: every open of a compound file holds shared open-file-description
// locks on bytes far past any file's end, one byte each for "reads", "writes", "denies readers" and
// "denies writers". An open first takes its own bytes, then looks for a conflicting byte held by
// another open; two racing opens can both fail, never both succeed.
#pragma once

#include "platform/win/types.h"

#include <sys/types.h>

// The first of the four lock bytes.
constexpr off_t kShareLockBase = 0x7FFFFFFFFFFF0000;

// access: STGM_READ, STGM_WRITE or STGM_READWRITE; share: one of the STGM_SHARE_* values (0 counts as
// deny-none). S_OK, STG_E_SHAREVIOLATION, or STG_E_LOCKVIOLATION when the locks cannot be taken.
HRESULT AcquireShareLocks(int fd, DWORD access, DWORD share);
