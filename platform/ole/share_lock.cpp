#include "platform/ole/share_lock.h"

#include "platform/ole/storage.h"

#include <fcntl.h>

namespace {

enum Slot { kReads, kWrites, kDeniesReaders, kDeniesWriters };

struct flock LockByte(short type, Slot slot) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kShareLockBase + slot;
    fl.l_len = 1;
    return fl;
}

bool TakeShared(int fd, Slot slot) {
    struct flock fl = LockByte(F_RDLCK, slot);
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Any lock on the byte held through another open file description (ours never conflict with us).
bool HeldByOthers(int fd, Slot slot) {
    struct flock fl = LockByte(F_WRLCK, slot);
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return true;
    return fl.l_type != F_UNLCK;
}

} // namespace

HRESULT AcquireShareLocks(int fd, DWORD access, DWORD share) {
    const bool reads = access != STGM_WRITE;
    const bool writes = access != STGM_READ;
    const bool denyReaders = share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_READ;
    const bool denyWriters = share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_WRITE;
    if ((reads && !TakeShared(fd, kReads)) || (writes && !TakeShared(fd, kWrites)) ||
        (denyReaders && !TakeShared(fd, kDeniesReaders)) || (denyWriters && !TakeShared(fd, kDeniesWriters)))
        return STG_E_LOCKVIOLATION;
    if ((reads && HeldByOthers(fd, kDeniesReaders)) || (writes && HeldByOthers(fd, kDeniesWriters)) ||
        (denyReaders && HeldByOthers(fd, kReads)) || (denyWriters && HeldByOthers(fd, kWrites)))
        return STG_E_SHAREVIOLATION;
    return S_OK;
}
