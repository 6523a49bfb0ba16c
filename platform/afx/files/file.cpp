/*
 * Wraps a POSIX descriptor in the class library's file interface, turning failed system calls into
 * CFileException with a mapped cause and the errno value. Open does its work in a fixed order:
 * open the descriptor, refuse directories, take the share locks, truncate, and only then store the
 * handles, so a failed Open leaves the object closed. Read, Write and Seek act directly on the
 * descriptor without a buffer, so the current position is the one the kernel keeps. The static
 * functions work on paths alone and need no open object.
 */
#include "platform/afx/files/file.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/path.h"
#include "platform/win/kernel/share_lock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// A null path is passed on as an empty one, because callers such as Remove hand over their
// argument unchecked.
std::string PosixPath(LPCSTR lpszPath) {
    return WdToPosixPath(lpszPath != nullptr ? lpszPath : "");
}

std::string FullPath(LPCSTR lpszPath) {
    return WdFullPath(lpszPath != nullptr ? lpszPath : "");
}

// Where the file name starts: after the last separator of either kind.
int NameStart(const CString& path) {
    // "C:\docs\a.txt" has its last separator at index 7 and gives 8. A path without a separator
    // gives 0; one that ends in a separator gives its length, so the name is empty.
    std::string_view view = path.View();
    size_t slash = view.find_last_of("/\\");
    return slash == std::string_view::npos ? 0 : static_cast<int>(slash + 1);
}

[[noreturn]] void ThrowErrnoFor(int nErrno, LPCSTR lpszFileName) {
    AfxThrowFileException(CFileException::ErrnoToException(nErrno), nErrno, lpszFileName);
}

// The result of close is dropped: callers are either reporting an earlier error already or have no
// way to report this one.
void CloseQuietly(int fd) {
    if (fd != CFile::hFileNull)
        ::close(fd);
}

CTime TimeOf(const struct statx_timestamp& ts) {
    // Only whole seconds are kept; the nanoseconds are dropped.
    return CTime(static_cast<time_t>(ts.tv_sec));
}

void FillStatus(const struct statx& stx, CFileStatus& rStatus) {
    rStatus.m_size = stx.stx_size;
    rStatus.m_mtime = TimeOf(stx.stx_mtime);
    rStatus.m_atime = TimeOf(stx.stx_atime);
    // The mask tells whether the file system delivered a birth time; without that bit stx_btime
    // must not be used.
    rStatus.m_ctime = TimeOf((stx.stx_mask & STATX_BTIME) != 0 ? stx.stx_btime : stx.stx_ctime);
    rStatus.m_attribute = CFile::normal;
    if (S_ISDIR(stx.stx_mode))
        rStatus.m_attribute |= CFile::directory;
    // Read-only means that nobody has a write bit: 0444 counts, 0644 does not. Whether this
    // process may write is a different question.
    if ((stx.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        rStatus.m_attribute |= CFile::readOnly;
}

bool CopyFullName(const std::string& full, CFileStatus& rStatus) {
    // The terminator needs a byte too, so 4095 characters fit and 4096 are refused rather than cut
    // off.
    if (full.size() >= sizeof(rStatus.m_szFullName))
        return false;
    std::memcpy(rStatus.m_szFullName, full.c_str(), full.size() + 1);
    return true;
}

} // namespace

CFile::CFile() = default;

// Only the destructor leaves such a descriptor open; Close and Abort do close it.
CFile::CFile(int hFile) : m_hFile(hFile) {}

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    // During construction the virtual call reaches CFile::Open, never an override, so a derived
    // class has to call its own Open from its own constructor.
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        ReleaseHandles();
}

// Both handles end as hFileNull, so a repeated call closes nothing twice; by then the same
// descriptor number could belong to another file.
void CFile::ReleaseHandles() {
    CloseQuietly(m_hLockFile);
    CloseQuietly(m_hFile);
    m_hLockFile = hFileNull;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // An object that is still open gives up its old file first, and errors from closing it are not
    // reported.
    if (m_hFile != hFileNull)
        Abort();
    // The common exit of a refused open: it fills in pError when there is one and clears the name,
    // so GetFilePath does not show a file that was never opened.
    auto fail = [&](int cause, int nErrno) {
        if (pError != nullptr) {
            pError->m_cause = cause;
            pError->m_lOsError = nErrno;
            pError->m_strFileName = lpszFileName;
        }
        m_strFileName.Empty();
        return FALSE;
    };

    int nAccess = 0;
    switch (nOpenFlags & 3) {
    case modeRead:
        nAccess = O_RDONLY;
        break;
    case modeWrite:
        nAccess = O_WRONLY;
        break;
    case modeReadWrite:
        nAccess = O_RDWR;
        break;
    default:
        return fail(CFileException::genericException, EINVAL);
    }
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        return fail(CFileException::badPath, ENOENT);

    // The absolute form is kept for GetFilePath and for exceptions, so it stays right if the
    // working directory changes later.
    m_strFileName = CString(FullPath(lpszFileName));
    const std::string path = PosixPath(lpszFileName);
    // Truncation waits until the share check has passed, so that a refused open destroys nothing.
    int nFlags = nAccess | O_CLOEXEC | O_NOCTTY | ((nOpenFlags & modeCreate) != 0 ? O_CREAT : 0);
    int fd;
    // An open interrupted by a signal is simply tried again. The mode 0666 applies only to a newly
    // created file and is reduced by the process's umask.
    do {
        fd = ::open(path.c_str(), nFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(CFileException::ErrnoToException(errno), errno);

    struct stat st {};
    // open accepts a directory for reading, so it has to be turned away here.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // Taken before close, which may overwrite errno.
        int nErrno = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return fail(CFileException::ErrnoToException(nErrno), nErrno);
    }

    // The share mode is a number in these bits, not a set of flags: shareDenyRead (0x30) contains
    // the bits of both shareExclusive and shareDenyWrite, so whole values are compared. Flags
    // 0x1021 give 0x20, which denies writing only; shareCompat and shareDenyNone deny nothing.
    const UINT nShare = nOpenFlags & 0x70;
    const bool bRead = nAccess != O_WRONLY;
    const bool bWrite = nAccess != O_RDONLY;
    const bool bDenyRead = nShare == shareExclusive || nShare == shareDenyRead;
    const bool bDenyWrite = nShare == shareExclusive || nShare == shareDenyWrite;
    int hLockFile = hFileNull;
    int fdLocks = fd;
    // Going through /proc/self/fd reaches the very file that fd refers to, even if its path has
    // been renamed or replaced since the open.
    if (!bRead) {
        std::string self = "/proc/self/fd/" + std::to_string(fd);
        hLockFile = ::open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        fdLocks = hLockFile;
    }
    if (fdLocks != hFileNull &&
        WdAcquireShareLocks(fdLocks, bRead, bWrite, bDenyRead, bDenyWrite) != NO_ERROR) {
        CloseQuietly(hLockFile);
        ::close(fd);
        return fail(CFileException::sharingViolation, EWOULDBLOCK);
    }

    // modeCreate alone (0x1000) empties an existing file; together with modeNoTruncate (0x3000)
    // the contents stay.
    if ((nOpenFlags & modeCreate) != 0 && (nOpenFlags & modeNoTruncate) == 0 && ftruncate(fd, 0) != 0) {
        int nErrno = errno;
        CloseQuietly(hLockFile);
        ::close(fd);
        return fail(CFileException::ErrnoToException(nErrno), nErrno);
    }

    m_hFile = fd;
    m_hLockFile = hLockFile;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

void CFile::ThrowErrno(int nErrno) const {
    ThrowErrnoFor(nErrno, m_strFileName);
}

// One read may deliver less than asked, so the loop goes on until nCount bytes are there or the
// file ends; a result below nCount therefore means end of file. An error throws even if some bytes
// have already arrived, and the position has then moved past them.
UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return 0;
    if (lpBuf == nullptr)
        ThrowErrno(EINVAL);
    auto* p = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nCount) {
        ssize_t n = ::read(m_hFile, p + nDone, nCount - nDone);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        nDone += static_cast<UINT>(n);
    }
    return nDone;
}

// Continues after partial writes, so a normal return means that all nCount bytes were accepted.
// When it throws, part of the data may already be in the file.
void CFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        ThrowErrno(EINVAL);
    const auto* p = static_cast<const BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nCount) {
        ssize_t n = ::write(m_hFile, p + nDone, nCount - nDone);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        // No progress without an error is treated as a full disk; otherwise the loop might never
        // end.
        if (n == 0)
            ThrowErrno(ENOSPC);
        nDone += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    // An unknown origin becomes -1, which is refused before it can reach lseek.
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0)
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    off_t pos = lseek(m_hFile, static_cast<off_t>(lOff), whence);
    if (pos < 0) {
        // A position before the start, or a descriptor that cannot seek.
        if (errno == EINVAL || errno == ESPIPE)
            AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
        ThrowErrno(errno);
    }
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const {
    off_t pos = lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
    struct stat st {};
    if (fstat(m_hFile, &st) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    // off_t is signed, so a larger length would turn negative in the cast below.
    if (dwNewLen > static_cast<ULONGLONG>(INT64_MAX))
        ThrowErrno(EFBIG);
    int r;
    do {
        // The file position does not move: after shrinking it can lie past the new end, and a
        // later write there leaves a gap that reads as zeros.
        r = ftruncate(m_hFile, static_cast<off_t>(dwNewLen));
    } while (r != 0 && errno == EINTR);
    if (r != 0)
        ThrowErrno(errno);
}

void CFile::Flush() {
    if (m_hFile == hFileNull)
        return;
    // Pipes and terminals have nothing to commit.
    if (fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close() {
    int nErrno = 0;
    // EINTR is not an error here: Linux has released the descriptor even then, and a second close
    // could hit a file opened meanwhile.
    if (m_hFile != hFileNull && ::close(m_hFile) != 0 && errno != EINTR)
        nErrno = errno;
    // Cleared first, so that ReleaseHandles closes just the lock descriptor and not this one
    // again.
    m_hFile = hFileNull;
    ReleaseHandles();
    // The exception needs the name after the member is emptied. By the time it is thrown the
    // object is fully closed.
    CString strName = m_strFileName;
    m_strFileName.Empty();
    if (nErrno != 0)
        ThrowErrnoFor(nErrno, strName);
}

void CFile::Abort() {
    if (m_hFile != hFileNull)
        ReleaseHandles();
    m_strFileName.Empty();
}

CString CFile::GetFileName() const {
    return m_strFileName.Mid(NameStart(m_strFileName));
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // A dot at index 0 does not start an extension: ".profile" stays whole, while "a.tar.gz"
    // becomes "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

CString CFile::GetFilePath() const {
    return m_strFileName;
}

// Changes just the remembered name, as used by GetFileName and in exceptions; nothing is renamed
// on disk.
void CFile::SetFilePath(LPCSTR lpszNewName) {
    m_strFileName = lpszNewName;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    rStatus = CFileStatus();
    if (!CopyFullName(std::string(m_strFileName.View()), rStatus))
        return FALSE;
    // A closed file still succeeds, with the name filled in and everything else at its default.
    if (m_hFile == hFileNull)
        return TRUE;
    struct statx stx {};
    // The empty path with AT_EMPTY_PATH queries the descriptor itself, so the answer holds even if
    // the file has been renamed.
    if (statx(m_hFile, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return FALSE;
    FillStatus(stx, rStatus);
    return TRUE;
}

BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus) {
    rStatus = CFileStatus();
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        return FALSE;
    struct statx stx {};
    // Flags of 0 follow symbolic links, so the target is described and not the link.
    if (statx(AT_FDCWD, PosixPath(lpszFileName).c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return FALSE;
    if (!CopyFullName(FullPath(lpszFileName), rStatus))
        return FALSE;
    FillStatus(stx, rStatus);
    return TRUE;
}

void CFile::SetStatus(LPCSTR lpszFileName, const CFileStatus& status) {
    const std::string path = PosixPath(lpszFileName);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        ThrowErrnoFor(errno, lpszFileName);

    // UTIME_OMIT leaves a time as it is. With m_atime 0 and m_mtime 1000, the access time is
    // omitted and the modification time becomes second 1000.
    struct timespec times[2] = {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    if (status.m_atime.GetTime() != 0)
        times[0] = {static_cast<time_t>(status.m_atime.GetTime()), 0};
    if (status.m_mtime.GetTime() != 0)
        times[1] = {static_cast<time_t>(status.m_mtime.GetTime()), 0};
    if ((status.m_atime.GetTime() != 0 || status.m_mtime.GetTime() != 0) &&
        utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        ThrowErrnoFor(errno, lpszFileName);

    const bool bWantReadOnly = (status.m_attribute & readOnly) != 0;
    const bool bIsReadOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    // The mode is touched only when the attribute really changes, so other permission patterns
    // survive.
    if (bWantReadOnly != bIsReadOnly) {
        // Setting read-only removes all three write bits, but clearing it restores the owner's
        // alone: 0664 becomes 0444 and then 0644.
        mode_t mode = bWantReadOnly ? (st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (st.st_mode | S_IWUSR);
        // The mask strips the file type bits that st_mode carries along with the permissions.
        if (chmod(path.c_str(), mode & 07777) != 0)
            ThrowErrnoFor(errno, lpszFileName);
    }
}

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName) {
    const std::string from = PosixPath(lpszOldName);
    const std::string to = PosixPath(lpszNewName);
    // The kernel checks for the new name and renames in one step, so no other process can slip a
    // file in between.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    int nErrno = errno;
    if (nErrno == EINVAL || nErrno == ENOSYS) {
        // A file system without the no-replace flag: check first.
        struct stat st {};
        // lstat does not follow links, so even a dangling link counts as an existing name.
        if (lstat(to.c_str(), &st) == 0)
            nErrno = EEXIST;
        else if (::rename(from.c_str(), to.c_str()) == 0)
            return;
        else
            nErrno = errno;
    }
    // The exception names the old file, even when the new name is the obstacle.
    ThrowErrnoFor(nErrno, lpszOldName);
}

void CFile::Remove(LPCSTR lpszFileName) {
    // unlink refuses directories. A file that is still open somewhere loses its name now and its
    // data when the last descriptor closes.
    if (::unlink(PosixPath(lpszFileName).c_str()) != 0)
        ThrowErrnoFor(errno, lpszFileName);
}
