/*
 * Carries out Win32 file, search and folder calls through POSIX system calls. Names pass through
 * WdToPosixPath (or WdFullPath) before the system sees them, and a failed call's errno is turned
 * into a last error, more precisely where a path is known. Open files and running searches are
 * kernel objects: CreateFileA and FindFirstFileA build one, hand it over only once all else has
 * succeeded, and later calls look it up by handle and object type. An open file carries its
 * descriptor, the access asked for and its share locks, so destroying the object ends all three.
 * Since any system call may overwrite errno, it has to be read straight after the failure.
 */
#include "platform/win/kernel/file.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/handle.h"
#include "platform/win/kernel/path.h"
#include "platform/win/kernel/posix_io.h"
#include "platform/win/kernel/share_lock.h"
#include "platform/win/kernel/system_time.h"
#include "platform/win/kernel/text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The error for a failed call on path: ENOENT becomes ERROR_PATH_NOT_FOUND when the folder that
// should hold the file is missing, as Win32 tells the two apart.
DWORD SetErrorForPath(const std::string& posix, int err) {
    DWORD error = WdErrorFromErrno(err);
    if (err == ENOENT) {
        // A name without a folder part, or one directly under the root, keeps the plain error,
        // since its folder surely exists. For "/a/b/c.txt" the folder tested is "/a/b": if that is
        // missing or is no folder, the caller gets ERROR_PATH_NOT_FOUND.
        size_t slash = posix.rfind('/');
        if (slash != std::string::npos && slash > 0) {
            struct stat st;
            std::string folder = posix.substr(0, slash);
            if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                error = ERROR_PATH_NOT_FOUND;
        }
    }
    SetLastError(error);
    return error;
}

// Reads errno, so it must directly follow the failed call. Returning FALSE lets callers fail in
// one statement.
BOOL FailForPath(const std::string& posix) {
    SetErrorForPath(posix, errno);
    return FALSE;
}

// Whole seconds go through WdTimeToFileTime; the rest is added in FILETIME units of 100 ns.
// 123456789 ns add 1234567 units, and the last two digits are lost.
FILETIME ToFileTime(const timespec& ts) {
    FILETIME ft = WdTimeToFileTime(ts.tv_sec);
    return WdQuadToFileTime(WdFileTimeToQuad(ft) + static_cast<ULONGLONG>(ts.tv_nsec / 100));
}

timespec ToTimespec(const FILETIME& ft) {
    ULONGLONG quad = WdFileTimeToQuad(ft);
    timespec ts;
    ts.tv_sec = WdFileTimeToTime(ft);
    // The FILETIME epoch lies a whole number of seconds before the Unix one, so the remainder by
    // 10,000,000 units is the fraction of a second in both. A remainder of 1234567 gives 123456700
    // ns.
    ts.tv_nsec = static_cast<long>(quad % 10000000ull) * 100;
    return ts;
}

// The result is never 0, because a folder gets DIRECTORY and everything else ARCHIVE. READONLY
// looks at the owner's write bit alone, whoever runs the process, and applies to folders too. "."
// and ".." are excepted from the leading-dot rule, as searches report them.
DWORD AttributesOf(const struct stat& st, const char* baseName) {
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((st.st_mode & S_IWUSR) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (baseName[0] == '.' && std::strcmp(baseName, ".") != 0 && std::strcmp(baseName, "..") != 0)
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (!S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_ARCHIVE;
    return attributes;
}

// Points into posix, so the result lives only as long as that string stays unchanged. Trailing
// slashes are skipped when looking for the start but stay in the result: "/a/b/" gives "b/".
const char* BaseName(const std::string& posix) {
    size_t end = posix.size();
    while (end > 1 && posix[end - 1] == '/')
        --end;
    size_t slash = posix.rfind('/', end - 1);
    return posix.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

// --- Open files ---

class FileObject : public WdKernelObject {
public:
    FileObject(int fd, DWORD access) : m_fd(fd), m_access(access) {}
    // Closing the descriptors also gives up the share locks held through them. The name is removed
    // first, while the file is still open; POSIX keeps the contents until the last descriptor is
    // gone.
    ~FileObject() override {
        if (!m_deleteOnClose.empty())
            unlink(m_deleteOnClose.c_str());
        if (m_lockFd >= 0)
            close(m_lockFd);
        close(m_fd);
    }

    int m_fd;
    int m_lockFd = -1; // a second, readable open that holds the share locks of a write-only handle
    // The access the caller asked for, which can be narrower than what the descriptor allows: an
    // open with neither read nor write access still uses O_RDONLY. Transfers are checked against
    // this field.
    DWORD m_access;
    std::string m_deleteOnClose;
};

// Only the generic bits count. Passed to TransferTarget as the test for ReadFile, as Writes is for
// WriteFile.
bool Reads(DWORD access) {
    return (access & (GENERIC_READ | GENERIC_ALL)) != 0;
}

bool Writes(DWORD access) {
    return (access & (GENERIC_WRITE | GENERIC_ALL)) != 0;
}

FileObject* FindFile(HANDLE handle) {
    return WdFindKernelObject<FileObject>(handle);
}

BOOL FailWithErrno() {
    WdSetLastErrorFromErrno();
    return FALSE;
}

// The status of an open file; false, with the last error set, for a bad handle or a failed fstat.
bool StatOpenFile(HANDLE handle, struct stat* st) {
    FileObject* file = FindFile(handle);
    if (file == nullptr)
        return false;
    return fstat(file->m_fd, st) == 0 || FailWithErrno();
}

} // namespace

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD flags, HANDLE) {
    // Dispositions run from 1 to 5, so the range check leaves only the defined ones. Truncating
    // needs write access, and is refused here before the file is touched.
    if (name == nullptr || disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
        (disposition == TRUNCATE_EXISTING && !Writes(access))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string posix = WdToPosixPath(name);
    int mode = Reads(access) && Writes(access) ? O_RDWR : (Writes(access) ? O_WRONLY : O_RDONLY);
    // O_NONBLOCK keeps a FIFO from blocking the open; only regular files get past the check below.
    int oflags = mode | O_CLOEXEC | O_NONBLOCK;
    if (disposition == CREATE_NEW)
        oflags |= O_CREAT | O_EXCL;
    else if (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS)
        oflags |= O_CREAT;
    struct stat before;
    // Remembered from before the open, because afterwards a file just created by O_CREAT looks
    // like one that was there. Both the truncation and the final ERROR_ALREADY_EXISTS depend on
    // it.
    bool existed = stat(posix.c_str(), &before) == 0;
    if (existed && S_ISDIR(before.st_mode)) {
        // Folders open only with FILE_FLAG_BACKUP_SEMANTICS and without write access. CREATE_NEW
        // fails in any case, with the error for a name already taken.
        if (!(flags & FILE_FLAG_BACKUP_SEMANTICS) || Writes(access) || disposition == CREATE_NEW) {
            SetLastError(disposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        // Replaces the flags built above, since creation flags make no sense for a folder.
        // O_DIRECTORY makes the open fail if the name has stopped being a folder since the stat.
        oflags = O_RDONLY | O_CLOEXEC | O_DIRECTORY;
    }
    // Matters only if the open creates the file, and the umask still narrows it. With 0444 this
    // handle can still write, because the mode limits later opens, not the one that creates the
    // file.
    mode_t permissions = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    int fd = open(posix.c_str(), oflags, permissions);
    if (fd < 0) {
        SetErrorForPath(posix, errno);
        return INVALID_HANDLE_VALUE;
    }
    struct stat st;
    // Checked on the descriptor rather than the name, so the answer is about the file actually
    // opened. Devices, FIFOs and the like are turned away here.
    if (fstat(fd, &st) != 0 || (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // O_NONBLOCK was needed for the open alone; later transfers should use ordinary blocking
    // calls.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the object owns fd, so the early returns below need no close of their own.
    auto file = std::make_unique<FileObject>(fd, access);
    // Share locks are read locks, so a handle without read access holds them on a readable open
    // of its own; a file it cannot read stays without them.
    int lockFd = S_ISDIR(st.st_mode) ? -1 : fd;
    if (lockFd >= 0 && !Reads(access)) {
        // Opening through /proc/self/fd reaches the very file behind fd, even if its name has been
        // moved or replaced meanwhile.
        std::string self = "/proc/self/fd/" + std::to_string(fd);
        file->m_lockFd = open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        lockFd = file->m_lockFd;
    }
    if (lockFd >= 0) {
        // The last two arguments are what this handle denies to others, hence the negations: share
        // 0 denies both reading and writing, FILE_SHARE_READ alone denies writing.
        DWORD error = WdAcquireShareLocks(lockFd, Reads(access), Writes(access), !(share & FILE_SHARE_READ),
                                          !(share & FILE_SHARE_WRITE));
        if (error != NO_ERROR) {
            SetLastError(error);
            return INVALID_HANDLE_VALUE; // the object closes the descriptors
        }
    }
    // Truncation waits until the share modes allowed the open.
    if ((disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) && existed &&
        ftruncate(fd, 0) != 0) {
        WdSetLastErrorFromErrno();
        return INVALID_HANDLE_VALUE; // the object closes the descriptor
    }
    // Set only after the last step that can fail. Earlier, a refused open would delete the file
    // when the object is destroyed.
    if (flags & FILE_FLAG_DELETE_ON_CLOSE)
        file->m_deleteOnClose = posix;
    HANDLE handle = WdAddKernelObject(std::move(file));
    // A successful open also sets the last error: callers of CREATE_ALWAYS and OPEN_ALWAYS learn
    // from ERROR_ALREADY_EXISTS that the file was there before. This comes last so that no earlier
    // call's error remains.
    SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS)
                     ? ERROR_ALREADY_EXISTS
                     : ERROR_SUCCESS);
    return handle;
}

namespace {
// The checks both transfers share; the open file, or null with the last error set.
FileObject* TransferTarget(HANDLE handle, LPCVOID buffer, DWORD count, LPDWORD done, LPOVERLAPPED overlapped,
                           bool (*allowed)(DWORD)) {
    // Cleared before any check, so a refused transfer reports 0 bytes instead of leaving the
    // caller's old value.
    if (done != nullptr)
        *done = 0;
    // A null buffer is accepted when count is 0, as nothing is then copied.
    if (overlapped != nullptr || (buffer == nullptr && count != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    FileObject* file = FindFile(handle);
    if (file != nullptr && !allowed(file->m_access)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return file;
}

// The count is stored before the error is looked at, so a transfer that fails midway still tells
// how many bytes went through.
BOOL TransferResult(size_t n, int err, LPDWORD done) {
    if (done != nullptr)
        *done = static_cast<DWORD>(n);
    if (err != 0) {
        SetLastError(WdErrorFromErrno(err));
        return FALSE;
    }
    return TRUE;
}
} // namespace

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED overlapped) {
    FileObject* file = TransferTarget(handle, buffer, count, read, overlapped, Reads);
    if (file == nullptr)
        return FALSE;
    int err;
    size_t n =
        WdReadFully(file->m_fd, buffer, count, &err); // the end of the file is success with fewer bytes
    return TransferResult(n, err, read);
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD count, LPDWORD written, LPOVERLAPPED overlapped) {
    FileObject* file = TransferTarget(handle, buffer, count, written, overlapped, Writes);
    if (file == nullptr)
        return FALSE;
    int err;
    size_t n = WdWriteFully(file->m_fd, buffer, count, &err);
    return TransferResult(n, err, written);
}

namespace {
// Works out the absolute target itself instead of leaving it to lseek, so that a target before the
// start gets its own error. In a 100-byte file, FILE_END with -10 goes to 90, while -120 gives -20
// and ERROR_NEGATIVE_SEEK, with the file position unchanged.
bool Seek(HANDLE handle, LONGLONG distance, DWORD method, LONGLONG* position) {
    FileObject* file = FindFile(handle);
    if (file == nullptr)
        return false;
    int whence = method == FILE_BEGIN ? SEEK_SET : (method == FILE_CURRENT ? SEEK_CUR : SEEK_END);
    // An unknown method was mapped to SEEK_END just above; this test rejects it before that value
    // is used.
    if (method > FILE_END) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    off_t current = lseek(file->m_fd, 0, SEEK_CUR);
    struct stat st;
    LONGLONG base = whence == SEEK_SET
                        ? 0
                        : (whence == SEEK_CUR ? current : (fstat(file->m_fd, &st) == 0 ? st.st_size : 0));
    if (base + distance < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return false;
    }
    off_t result = lseek(file->m_fd, static_cast<off_t>(base + distance), SEEK_SET);
    if (result < 0) {
        WdSetLastErrorFromErrno();
        return false;
    }
    *position = result;
    return true;
}
} // namespace

DWORD SetFilePointer(HANDLE handle, LONG distance, PLONG distanceHigh, DWORD method) {
    // With a high part, the low part counts as unsigned and the sign comes from the high part:
    // high -1 with low -10 (0xFFFFFFF6) is -10, but high 0 with the same low part is 4294967286.
    // Without a high part, distance is an ordinary signed 32-bit number.
    LONGLONG move =
        distanceHigh != nullptr
            ? static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                    static_cast<DWORD>(distance))
            : distance;
    LONGLONG position;
    if (!Seek(handle, move, method, &position))
        return INVALID_SET_FILE_POINTER;
    if (distanceHigh != nullptr)
        *distanceHigh = static_cast<LONG>(position >> 32);
    SetLastError(NO_ERROR); // INVALID_SET_FILE_POINTER can be a valid low part
    return static_cast<DWORD>(position);
}

BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, LARGE_INTEGER* newPosition, DWORD method) {
    LONGLONG position;
    if (!Seek(handle, distance.QuadPart, method, &position))
        return FALSE;
    if (newPosition != nullptr)
        newPosition->QuadPart = position;
    return TRUE;
}

// A size of 5368709120 bytes (0x140000000) gives high part 1 and returns 0x40000000. Clearing the
// last error on success lets a caller tell a low part of 0xFFFFFFFF from INVALID_FILE_SIZE.
DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
    struct stat st;
    if (!StatOpenFile(handle, &st))
        return INVALID_FILE_SIZE;
    if (sizeHigh != nullptr)
        *sizeHigh = static_cast<DWORD>(static_cast<ULONGLONG>(st.st_size) >> 32);
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(st.st_size);
}

BOOL GetFileSizeEx(HANDLE handle, LARGE_INTEGER* size) {
    struct stat st;
    if (!StatOpenFile(handle, &st))
        return FALSE;
    size->QuadPart = st.st_size;
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
    FileObject* file = FindFile(handle);
    if (file == nullptr)
        return FALSE;
    return fsync(file->m_fd) == 0 ? TRUE : FailWithErrno();
}

// Cuts or extends the file to the current position, so callers seek first. With the position at
// 150, a 100-byte file grows by 50 zero bytes.
BOOL SetEndOfFile(HANDLE handle) {
    FileObject* file = FindFile(handle);
    if (file == nullptr)
        return FALSE;
    off_t position = lseek(file->m_fd, 0, SEEK_CUR);
    if (position < 0 || ftruncate(file->m_fd, position) != 0)
        return FailWithErrno();
    return TRUE;
}

BOOL GetFileTime(HANDLE handle, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
    struct stat st;
    if (!StatOpenFile(handle, &st))
        return FALSE;
    // st_ctim also moves when permissions or times are set, so this value can be later than the
    // last write.
    if (creation != nullptr)
        *creation = ToFileTime(st.st_ctim);
    if (lastAccess != nullptr)
        *lastAccess = ToFileTime(st.st_atim);
    if (lastWrite != nullptr)
        *lastWrite = ToFileTime(st.st_mtim);
    return TRUE;
}

BOOL SetFileTime(HANDLE handle, const FILETIME*, const FILETIME* lastAccess, const FILETIME* lastWrite) {
    FileObject* file = FindFile(handle);
    if (file == nullptr)
        return FALSE;
    timespec times[2];
    // UTIME_OMIT makes futimens leave that time as it is and ignore its tv_sec, so a null argument
    // means "no change". The creation time argument is ignored.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    if (lastAccess != nullptr)
        times[0] = ToTimespec(*lastAccess);
    if (lastWrite != nullptr)
        times[1] = ToTimespec(*lastWrite);
    return futimens(file->m_fd, times) == 0 ? TRUE : FailWithErrno();
}

// --- Names ---

BOOL DeleteFileA(LPCSTR name) {
    std::string posix = WdToPosixPath(name);
    struct stat st;
    // lstat looks at a symbolic link itself, matching unlink, which removes the link and not its
    // target.
    if (lstat(posix.c_str(), &st) != 0)
        return FailForPath(posix);
    // The write bit has to be tested by hand: POSIX unlink asks for permission on the folder, not
    // on the file, and would remove a read-only file.
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return unlink(posix.c_str()) == 0 ? TRUE : FailForPath(posix);
}

namespace {

// Copies the bytes, permissions and times of an open regular file to a new descriptor.
bool CopyContents(int from, int to, const struct stat& st) {
    // Copies in blocks of 65536 bytes; a short block marks the end. 150000 bytes take blocks of
    // 65536, 65536 and 18928. A file of exactly 65536 bytes needs a second read, which returns 0
    // and writes nothing.
    std::vector<char> buffer(1 << 16);
    for (;;) {
        int err;
        size_t n = WdReadFully(from, buffer.data(), buffer.size(), &err);
        if (err == 0 && n != 0)
            WdWriteFully(to, buffer.data(), n, &err);
        if (err != 0) {
            // The transfer helpers report through err, while CopyPosix picks the cause up from
            // errno.
            errno = err;
            return false;
        }
        if (n < buffer.size())
            break;
    }
    // Permissions and times follow the data, because writing would set a new modification time.
    // Failing to set them does not fail the copy.
    fchmod(to, st.st_mode & 07777);
    timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(to, times);
    return true;
}

BOOL CopyPosix(const std::string& from, const std::string& to, bool failIfExists) {
    // O_NONBLOCK keeps a FIFO from stalling the open, so that the test for a regular file can
    // reject it.
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return FailForPath(from);
    struct stat st;
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    struct stat target;
    if (stat(to.c_str(), &target) == 0) {
        if (failIfExists) {
            close(in);
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        // Device and inode together identify a file, so another path, a hard link or a symbolic
        // link to the source is caught as well. This must come before the open below, whose
        // O_TRUNC would empty the source.
        if (target.st_dev == st.st_dev && target.st_ino == st.st_ino) {
            close(in);
            SetLastError(ERROR_SHARING_VIOLATION);
            return FALSE;
        }
    }
    // O_EXCL also covers a target that appears after the stat above: the open then fails instead
    // of overwriting it.
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC), 0666);
    if (out < 0) {
        close(in);
        return FailForPath(to);
    }
    bool ok = CopyContents(in, out, st);
    // Saved before the closes, which may change errno.
    int err = errno;
    close(in);
    // close can be the first call to report a failed write, so its result counts, but it does not
    // replace an earlier error.
    if (close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        SetLastError(WdErrorFromErrno(err));
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists) {
    return CopyPosix(WdToPosixPath(from), WdToPosixPath(to), failIfExists != FALSE);
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    std::string source = WdToPosixPath(from);
    std::string target = WdToPosixPath(to);
    struct stat st, existing;
    if (lstat(source.c_str(), &st) != 0)
        return FailForPath(source);
    if (lstat(target.c_str(), &existing) == 0) {
        // When both names lead to the same file nothing would be lost, so no replace flag is
        // needed. This allows a rename that changes only letter case on a file system that ignores
        // case.
        bool same = existing.st_dev == st.st_dev && existing.st_ino == st.st_ino;
        if (!same && !(flags & MOVEFILE_REPLACE_EXISTING)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // An existing folder is not replaced, even with MOVEFILE_REPLACE_EXISTING.
        if (!same && S_ISDIR(existing.st_mode)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    if (rename(source.c_str(), target.c_str()) == 0)
        return TRUE;
    // Only a move across file systems (EXDEV) goes on to copying, and only for non-folders when
    // the flag allows it. Other failures are reported against the target: the source was found
    // above, so a missing folder is most likely on that side.
    if (errno != EXDEV || !(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(st.st_mode))
        return FailForPath(target);
    if (!CopyPosix(source, target, (flags & MOVEFILE_REPLACE_EXISTING) == 0))
        return FALSE;
    // The source is removed only after the copy has fully succeeded, so a failed copy leaves it in
    // place.
    if (unlink(source.c_str()) != 0)
        return FailForPath(source);
    return TRUE;
}

BOOL MoveFileA(LPCSTR from, LPCSTR to) {
    return MoveFileExA(from, to, MOVEFILE_COPY_ALLOWED);
}

namespace {
// Win32's rule for results copied to a caller's buffer: the length without the NUL when it
// fits, else the size needed with the NUL.
DWORD CopyResult(const std::string& text, DWORD size, LPSTR buf) {
    // For "/tmp/" (5 bytes) a size of 6 copies the text and returns 5; a size of 5 copies nothing
    // and returns 6.
    if (buf == nullptr || text.size() >= size)
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buf, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}
} // namespace

DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buf, LPSTR* filePart) {
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    std::string full = WdFullPath(name);
    DWORD result = CopyResult(full, size, buf);
    if (filePart != nullptr && result < size) {
        // For "/a/b.txt" the last slash is at 2, so the file part starts at buf + 3. A path ending
        // in a slash has no file part and gives null.
        size_t slash = full.rfind('/');
        *filePart = slash + 1 < full.size() ? buf + slash + 1 : nullptr;
    }
    return result;
}

DWORD GetTempPathA(DWORD size, LPSTR buf) {
    const char* tmp = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp. The folder is not checked for
    // existence.
    std::string path = tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
    if (path.back() != '/')
        path += '/';
    return CopyResult(path, size, buf);
}

// Names are the folder, up to three bytes of prefix, the number in hex and ".TMP": "/tmp", "abcd"
// and 0x1A give "/tmp/abc1A.TMP". buf must hold MAX_PATH bytes, as its size is not passed.
UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR buf) {
    if (path == nullptr || buf == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string folder = path;
    if (!folder.empty() && !WdIsPathSeparator(folder.back()))
        folder += '/';
    std::string start = folder + std::string(prefix != nullptr ? prefix : "").substr(0, 3);
    auto makeName = [&](UINT number) {
        // The mask leaves at most four hex digits, which fit with their NUL.
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
        return start + hex + ".TMP";
    };
    // With a number given, the name is only composed: no file is created, and one of that name may
    // exist already.
    if (unique != 0) {
        std::string name = makeName(unique);
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        std::memcpy(buf, name.c_str(), name.size() + 1);
        return unique & 0xFFFF;
    }
    // Create the file so that the name is ours; try the numbers from a varying start.
    UINT first = (static_cast<UINT>(getpid()) * 31u + static_cast<UINT>(time(nullptr))) & 0xFFFF;
    for (UINT i = 0; i < 0x10000; ++i) {
        UINT number = (first + i) & 0xFFFF;
        // 0 is the failure result, so it cannot serve as a number. Starting at 0xFFFE, the tries
        // run 0xFFFE, 0xFFFF, then 1, 2 and so on.
        if (number == 0)
            continue;
        std::string name = makeName(number);
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        std::string posix = WdToPosixPath(name.c_str());
        // O_EXCL makes testing and creating one step, so two processes cannot both get the same
        // name.
        int fd = open(posix.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            std::memcpy(buf, name.c_str(), name.size() + 1);
            return number;
        }
        // Only a taken name is worth another number; a missing folder or lacking permission would
        // fail again for each of them.
        if (errno != EEXIST) {
            SetErrorForPath(posix, errno);
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD GetFileAttributesA(LPCSTR name) {
    std::string posix = WdToPosixPath(name);
    struct stat st;
    if (stat(posix.c_str(), &st) != 0) {
        SetErrorForPath(posix, errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(st, BaseName(posix));
}

BOOL SetFileAttributesA(LPCSTR name, DWORD attributes) {
    std::string posix = WdToPosixPath(name);
    struct stat st;
    if (stat(posix.c_str(), &st) != 0)
        return FailForPath(posix);
    mode_t mode = st.st_mode & 07777;
    // Setting read-only clears all three write bits, while removing it restores only the owner's:
    // 0664 becomes 0444 and then 0644.
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
    return chmod(posix.c_str(), mode) == 0 ? TRUE : FailForPath(posix);
}

// --- Searches ---

bool WdMatchWildcard(const char* pattern, const char* name) {
    // "*.*" needs its own case because the loop below would demand a real dot and miss names such
    // as "Makefile".
    if (std::strcmp(pattern, "*.*") == 0 || std::strcmp(pattern, "*") == 0)
        return true;
    // Iterative match with one backtracking point for the last '*'.
    const char* p = pattern;
    const char* n = name;
    const char* starP = nullptr;
    const char* starN = nullptr;
    while (*n != '\0') {
        size_t nSize = WdCharSizeUtf8(n, std::strlen(n));
        if (*p == '*') {
            // Remembers the pattern after the star and the name position where the star's run
            // ends, at first empty. A later star replaces the earlier one, which need not be tried
            // again.
            starP = ++p;
            starN = n;
            continue;
        }
        if (*p == '?') {
            ++p;
            n += nSize;
            continue;
        }
        // At the end of the pattern pSize is 0, which counts as a mismatch: name characters are
        // left over, and only a star can take them.
        size_t pSize = *p != '\0' ? WdCharSizeUtf8(p, std::strlen(p)) : 0;
        if (pSize != 0 && WdCompareNoCase(p, pSize, n, nSize) == 0) {
            p += pSize;
            n += nSize;
            continue;
        }
        if (starP == nullptr)
            return false;
        // Lets the star take one more whole character and tries again. With "*ab" and "aab", 'b'
        // fails against the second 'a'; the star then takes the first 'a' and "ab" matches the
        // rest.
        p = starP;
        starN += WdCharSizeUtf8(starN, std::strlen(starN));
        n = starN;
    }
    // The name is used up, so what remains of the pattern must be stars, which match nothing: "a*"
    // matches "a", but "a?" does not.
    while (*p == '*')
        ++p;
    return *p == '\0';
}

namespace {

// The matching names are gathered once, when the search starts, so files created later do not show
// up. m_next is the index of the next name to report.
class FindObject : public WdKernelObject {
public:
    std::string m_folder; // with a trailing '/'
    std::vector<std::string> m_names;
    size_t m_next = 0;
};

// Fills data for the next name that can still be described; false at the end.
bool FillNext(FindObject& find, LPWIN32_FIND_DATAA data) {
    while (find.m_next < find.m_names.size()) {
        // The position moves on before the file is examined, so a name that has vanished is passed
        // over once and not tried again.
        const std::string& name = find.m_names[find.m_next++];
        struct stat st;
        std::string path = find.m_folder + name;
        // stat describes what a link points to; lstat steps in for a link whose target is missing,
        // so that it is still listed.
        if (stat(path.c_str(), &st) != 0 && lstat(path.c_str(), &st) != 0)
            continue; // vanished meanwhile
        *data = WIN32_FIND_DATAA{};
        data->dwFileAttributes = AttributesOf(st, name.c_str());
        data->ftCreationTime = ToFileTime(st.st_ctim);
        data->ftLastAccessTime = ToFileTime(st.st_atim);
        data->ftLastWriteTime = ToFileTime(st.st_mtim);
        auto size = static_cast<ULONGLONG>(S_ISDIR(st.st_mode) ? 0 : st.st_size);
        data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data->nFileSizeLow = static_cast<DWORD>(size);
        // Fits cFileName with its NUL, because FindFirstFileA keeps only names shorter than
        // MAX_PATH.
        std::memcpy(data->cFileName, name.c_str(), name.size() + 1);
        return true;
    }
    return false;
}

} // namespace

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
    if (pattern == nullptr || data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string posix = WdToPosixPath(pattern);
    size_t slash = posix.rfind('/');
    auto find = std::make_unique<FindObject>();
    std::string mask;
    if (slash == std::string::npos) {
        find->m_folder = "./";
        mask = posix;
    } else {
        find->m_folder = posix.substr(0, slash + 1);
        mask = posix.substr(slash + 1);
    }
    if (mask.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    DIR* dir = opendir(find->m_folder.c_str());
    if (dir == nullptr) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : WdErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    while (dirent* entry = readdir(dir)) {
        // Names that do not fit cFileName cannot be reported.
        if (std::strlen(entry->d_name) < MAX_PATH && WdMatchWildcard(mask.c_str(), entry->d_name))
            find->m_names.emplace_back(entry->d_name);
    }
    closedir(dir);
    // Directory order is the file system's; name order keeps runs reproducible.
    std::sort(find->m_names.begin(), find->m_names.end(), [](const std::string& a, const std::string& b) {
        // Names equal apart from case are ordered by their bytes, so "A.txt" comes before "a.txt"
        // whatever order the folder returned.
        int c = WdCompareNoCase(a.data(), a.size(), b.data(), b.size());
        return c != 0 ? c < 0 : a < b;
    });
    // The first entry is delivered here, so FindNextFileA goes on with the second. If there is
    // none, the search object is freed and no handle is made.
    if (!FillNext(*find, data)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return WdAddKernelObject(std::move(find));
}

BOOL FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA data) {
    auto* find = WdFindKernelObject<FindObject>(handle);
    if (find == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!FillNext(*find, data)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    // The lookup by type keeps this call from closing a handle that belongs to an open file.
    if (WdFindKernelObject<FindObject>(handle) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(handle);
}

// --- Folders ---

BOOL CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES) {
    std::string posix = WdToPosixPath(name);
    // Creates only the last folder of the path; a missing parent ends in ERROR_PATH_NOT_FOUND. The
    // umask narrows the permissions.
    if (mkdir(posix.c_str(), 0777) == 0)
        return TRUE;
    // mkdir reports EEXIST for any existing entry, so a file of that name gives
    // ERROR_ALREADY_EXISTS too.
    if (errno == EEXIST) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    return FailForPath(posix);
}

BOOL RemoveDirectoryA(LPCSTR name) {
    std::string posix = WdToPosixPath(name);
    if (rmdir(posix.c_str()) == 0)
        return TRUE;
    if (errno == ENOTDIR) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    return FailForPath(posix);
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buf) {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) {
        WdSetLastErrorFromErrno();
        return 0;
    }
    return CopyResult(cwd, size, buf);
}

BOOL SetCurrentDirectoryA(LPCSTR name) {
    std::string posix = WdToPosixPath(name);
    // The current directory belongs to the whole process, so this changes how relative names
    // resolve in every thread.
    return chdir(posix.c_str()) == 0 ? TRUE : FailForPath(posix);
}

BOOL GetDiskFreeSpaceA(LPCSTR lpRootPathName, LPDWORD lpSectorsPerCluster, LPDWORD lpBytesPerSector,
                       LPDWORD lpNumberOfFreeClusters, LPDWORD lpTotalNumberOfClusters) {
    std::string path = lpRootPathName && *lpRootPathName ? WdToPosixPath(lpRootPathName) : ".";
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // Clusters of the block size, counts kept within 32 bits as the old interface has them.
    DWORD sectorSize = 512;
    // A 4096-byte block gives 8 sectors of 512 bytes. The lower bound of 1 keeps the cluster size
    // from becoming 0 when blocks are smaller than a sector.
    DWORD sectorsPerCluster = static_cast<DWORD>(std::max<unsigned long>(info.f_frsize / sectorSize, 1));
    auto clusters = [](unsigned long long count) {
        // Larger counts stop at 4294967295 instead of wrapping round to a small number.
        return static_cast<DWORD>(std::min<unsigned long long>(count, 0xFFFFFFFFull));
    };
    if (lpSectorsPerCluster)
        *lpSectorsPerCluster = sectorsPerCluster;
    if (lpBytesPerSector)
        *lpBytesPerSector = sectorSize;
    // f_bavail counts the blocks open to ordinary users, leaving out those reserved for the
    // superuser.
    if (lpNumberOfFreeClusters)
        *lpNumberOfFreeClusters = clusters(info.f_bavail);
    if (lpTotalNumberOfClusters)
        *lpTotalNumberOfClusters = clusters(info.f_blocks);
    return TRUE;
}
