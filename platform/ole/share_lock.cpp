/*
 * Turns the access and share parts of a storage mode into the four flags WdAcquireShareLocks
 * takes, and its Win32 error into a storage HRESULT.
 */
#include "platform/ole/share_lock.h"

#include "platform/ole/storage.h"
#include "platform/win/kernel/error.h"

HRESULT AcquireShareLocks(int fd, DWORD access, DWORD share) {
    const bool denyReaders = share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_READ;
    const bool denyWriters = share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_WRITE;
    // STGM_READWRITE differs from both constants, so it asks for reading and writing.
    switch (WdAcquireShareLocks(fd, access != STGM_WRITE, access != STGM_READ, denyReaders, denyWriters)) {
    case NO_ERROR:
        return S_OK;
    case ERROR_SHARING_VIOLATION:
        return STG_E_SHAREVIOLATION;
    default:
        return STG_E_LOCKVIOLATION;
    }
}
