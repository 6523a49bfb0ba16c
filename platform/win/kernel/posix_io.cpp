/*
 * Loops over read and write, advancing through the buffer by each short count and retrying on
 * EINTR. The result counts the bytes moved before any failure, so a caller can get a partial count
 * together with a nonzero *err.
 */
#include "platform/win/kernel/posix_io.h"

#include <cerrno>

#include <unistd.h>

size_t WdReadFully(int fd, void* buf, size_t count, int* err) {
    size_t done = 0;
    *err = 0;
    while (done < count) {
        ssize_t n = read(fd, static_cast<char*>(buf) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *err = errno;
            break;
        }
        // End of file: the count is short but *err stays 0.
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

size_t WdWriteFully(int fd, const void* buf, size_t count, int* err) {
    size_t done = 0;
    *err = 0;
    while (done < count) {
        ssize_t n = write(fd, static_cast<const char*>(buf) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *err = n == 0 ? ENOSPC : errno;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}
