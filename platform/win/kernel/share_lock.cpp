#include "platform/win/kernel/share_lock.h"

#include "platform/win/kernel/error.h"

#include <fcntl.h>

namespace {

enum Slot { kReads, kWrites, kDeniesReaders, kDeniesWriters, kSlots };

struct flock SlotLock(short type, int nFirst, int nCount) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kShareLockBase + nFirst;
    lock.l_len = nCount;
    return lock;
}

// Calls fn(first, count) for each run of adjacent wanted slots, until one answers false: an open
// makes one call per run rather than one per byte.
template <class Fn>
bool ForEachRun(const bool (&wanted)[kSlots], Fn&& fn) {
    for (int nFirst = 0; nFirst < kSlots; ++nFirst) {
        if (!wanted[nFirst])
            continue;
        int nCount = 1;
        while (nFirst + nCount < kSlots && wanted[nFirst + nCount])
            ++nCount;
        if (!fn(nFirst, nCount))
            return false;
        nFirst += nCount;
    }
    return true;
}

bool Take(int fd, int nFirst, int nCount) {
    struct flock lock = SlotLock(F_RDLCK, nFirst, nCount);
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether another open file description holds a byte of the run (our own locks never conflict
// with us).
bool HeldElsewhere(int fd, int nFirst, int nCount) {
    struct flock lock = SlotLock(F_WRLCK, nFirst, nCount);
    if (fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return true;
    return lock.l_type != F_UNLCK;
}

} // namespace

DWORD WdAcquireShareLocks(int fd, bool reads, bool writes, bool denyReaders, bool denyWriters) {
    const bool own[kSlots] = {reads, writes, denyReaders, denyWriters};
    if (!ForEachRun(own, [&](int nFirst, int nCount) { return Take(fd, nFirst, nCount); }))
        return ERROR_LOCK_VIOLATION;
    // Each slot taken conflicts with its counterpart held by another open.
    bool conflicting[kSlots] = {};
    conflicting[kDeniesReaders] = reads;
    conflicting[kDeniesWriters] = writes;
    conflicting[kReads] = denyReaders;
    conflicting[kWrites] = denyWriters;
    if (!ForEachRun(conflicting, [&](int nFirst, int nCount) { return !HeldElsewhere(fd, nFirst, nCount); }))
        return ERROR_SHARING_VIOLATION;
    return NO_ERROR;
}

void WdReleaseShareLocks(int fd) {
    struct flock lock = SlotLock(F_UNLCK, 0, kSlots);
    fcntl(fd, F_OFD_SETLK, &lock);
}
