#include "platform/win/kernel/share_lock.h"

#include "platform/win/kernel/error.h"

#include <fcntl.h>

namespace {

enum Slot { kReads, kWrites, kDeniesReaders, kDeniesWriters };

struct flock SlotLock(short type, Slot slot) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kShareLockBase + slot;
    lock.l_len = 1;
    return lock;
}

bool Take(int fd, Slot slot) {
    struct flock lock = SlotLock(F_RDLCK, slot);
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether another open file description holds the byte (our own locks never conflict with us).
bool HeldElsewhere(int fd, Slot slot) {
    struct flock lock = SlotLock(F_WRLCK, slot);
    if (fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return true;
    return lock.l_type != F_UNLCK;
}

} // namespace

DWORD WdAcquireShareLocks(int fd, bool reads, bool writes, bool denyReaders, bool denyWriters) {
    if ((reads && !Take(fd, kReads)) || (writes && !Take(fd, kWrites)) ||
        (denyReaders && !Take(fd, kDeniesReaders)) || (denyWriters && !Take(fd, kDeniesWriters)))
        return ERROR_LOCK_VIOLATION;
    if ((reads && HeldElsewhere(fd, kDeniesReaders)) || (writes && HeldElsewhere(fd, kDeniesWriters)) ||
        (denyReaders && HeldElsewhere(fd, kReads)) || (denyWriters && HeldElsewhere(fd, kWrites)))
        return ERROR_SHARING_VIOLATION;
    return NO_ERROR;
}
