// Whole transfers on POSIX descriptors: repeated after interruptions and short counts.
#pragma once

#include <cstddef>

// Reads until count bytes or the end of the file; returns the bytes read. *err is 0, or the errno
// of the failure that stopped it.
size_t WdReadFully(int fd, void* buf, size_t count, int* err);
// Writes all count bytes unless it fails; a write that makes no progress counts as ENOSPC.
size_t WdWriteFully(int fd, const void* buf, size_t count, int* err);
