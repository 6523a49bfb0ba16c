// Share modes of compound files between processes, in the same lock bytes as every other open of
// a file (see platform/win/kernel/share_lock.h).
#pragma once

#include "platform/win/kernel/share_lock.h"

// access: STGM_READ, STGM_WRITE or STGM_READWRITE; share: one of the STGM_SHARE_* values (0 counts as
// deny-none). S_OK, STG_E_SHAREVIOLATION, or STG_E_LOCKVIOLATION when the locks cannot be taken.
HRESULT AcquireShareLocks(int fd, DWORD access, DWORD share);
