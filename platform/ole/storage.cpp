/*
 * Opens, creates and checks compound files by path. Each entry point validates its arguments,
 * opens the path as a regular file and, unless it only inspects the file, takes share locks before
 * the structure is read or written; the result is handed out as a CStorageObject on the root
 * entry, id 0. The UTF-8 overloads convert the path and pass on to the UTF-16 ones. Readers may be
 * given a structure kept by ParsedFiles, while opens for writing make it forget the file first.
 * WdKeptFile also saves reopening the descriptor between successive reads of one path.
 */
#include "platform/ole/storage.h"

#include "platform/ole/compound_file.h"
#include "platform/ole/ole_string.h"
#include "platform/ole/share_lock.h"
#include "platform/ole/storage_object.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The two low bits hold STGM_READ (0), STGM_WRITE (1) or STGM_READWRITE (2); the remaining value,
// 3, is refused by the functions that open or create.
constexpr DWORD kAccessMask = 0x3;
constexpr DWORD kShareMask = 0x70;

// Tells a missing file from a missing directory. A bare name lies in the current directory, which
// is taken to exist; for "/x" the parent is "/" itself, not the empty string the cut would give.
bool ParentExists(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return true;
    const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

HRESULT FromErrno(int err, const std::string& path) {
    switch (err) {
    case ENOENT:
        // open reports ENOENT both for a missing file and for a missing directory on the way, so
        // the parent is looked up to choose the code.
        return ParentExists(path) ? STG_E_FILENOTFOUND : STG_E_PATHNOTFOUND;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case ENXIO:
        return STG_E_ACCESSDENIED;
    case EROFS:
        return STG_E_DISKISWRITEPROTECTED;
    case EMFILE:
    case ENFILE:
        return STG_E_TOOMANYOPENFILES;
    case ENOMEM:
        return STG_E_INSUFFICIENTMEMORY;
    case ENOSPC:
    case EDQUOT:
        return STG_E_MEDIUMFULL;
    case EEXIST:
        return STG_E_FILEALREADYEXISTS;
    default:
        return STG_E_UNKNOWN;
    }
}

bool ValidShare(DWORD share) {
    return share == 0 || share == STGM_SHARE_DENY_NONE || share == STGM_SHARE_DENY_READ ||
           share == STGM_SHARE_DENY_WRITE || share == STGM_SHARE_EXCLUSIVE;
}

// Opens the path without blocking (a FIFO must not hang us) and accepts regular files only; the
// identity is the file's as the descriptor found it.
HRESULT OpenRegular(const std::string& path, int flags, int& fd, CFileIdentity* pIdentity = nullptr) {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0)
        return FromErrno(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // The caller gets either an open descriptor or -1, never the number of one already closed.
        fd = -1;
        return STG_E_ACCESSDENIED;
    }
    // The status flags the open set are flags' own (the others F_SETFL leaves alone).
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (pIdentity != nullptr)
        *pIdentity = CFileIdentity::Of(st);
    return S_OK;
}

// Opens the path as a regular file and takes the share locks of the mode.
HRESULT OpenLocked(const std::string& path, int flags, DWORD grfMode, int& fd,
                   CFileIdentity* pIdentity = nullptr) {
    HRESULT hr = OpenRegular(path, flags, fd, pIdentity);
    if (FAILED(hr))
        return hr;
    // The locks need a descriptor, so the file is opened first; when they are refused it is closed
    // again and the caller has nothing to clean up.
    hr = AcquireShareLocks(fd, grfMode & kAccessMask, grfMode & kShareMask);
    if (FAILED(hr)) {
        ::close(fd);
        fd = -1;
    }
    return hr;
}

// The root storage of the file open on fd, its share locks taken: the structure kept of it when
// it is unchanged, else read. A kept descriptor is borrowed, not owned, by the file; without one
// the file owns fd (closed on failure).
HRESULT OpenRoot(int fd, const CFileIdentity& identity, DWORD grfMode, const OLECHAR* pwcsName,
                 std::shared_ptr<CKeptDescriptor> pKept, IStorage** ppstgOpen) {
    // Only a reader may take over a kept structure. A writer is about to make it stale, so it is
    // forgotten before anything is written.
    const bool bRead = (grfMode & kAccessMask) == STGM_READ;
    std::shared_ptr<CCompoundFile> file;
    if (bRead)
        file = ParsedFiles::Take(fd, identity);
    else
        ParsedFiles::Forget(fd);
    if (file == nullptr) {
        // The constructor takes ownership of fd, and Borrow then changes that for a kept
        // descriptor. It has to come before Load, because the Close after a failed Load must give
        // a borrowed descriptor back to its owner instead of closing it.
        file = std::make_shared<CCompoundFile>(fd, !bRead);
        if (pKept != nullptr)
            file->Borrow(std::move(pKept));
        // Watching starts before the structure is read, so that a change made during the read is
        // told as well.
        if (bRead)
            file->WatchChanges();
        const HRESULT hr = file->Load();
        if (FAILED(hr)) {
            // This disposes of fd, so a caller must not close it after a failure.
            file->Close();
            return hr;
        }
    } else if (pKept != nullptr) {
        file->Borrow(std::move(pKept));
    }
    *ppstgOpen = new CStorageObject(std::move(file), 0, grfMode, pwcsName);
    return S_OK;
}

// A null name is a bad pointer; an empty one, or one with a lone surrogate, is a bad name.
HRESULT ToPath(const OLECHAR* name, std::string& path) {
    if (!name)
        return STG_E_INVALIDPOINTER;
    if (!*name || !Utf16ToUtf8(name, path) || path.find('\0') != std::string::npos)
        return STG_E_INVALIDNAME;
    return S_OK;
}

// A root file's name as its path, with the access and share parts of the mode it is asked in.
HRESULT ToPathAndMode(const OLECHAR* name, DWORD mode, std::string& path, DWORD& access, DWORD& share) {
    access = mode & kAccessMask;
    share = mode & kShareMask;
    return ToPath(name, path);
}

HRESULT FromUtf8(const char* path, std::u16string& name) {
    if (!path)
        return STG_E_INVALIDPOINTER;
    if (!Utf8ToUtf16(path, name))
        return STG_E_INVALIDNAME;
    return S_OK;
}

} // namespace

HRESULT StgCreateDocfile(const OLECHAR* pwcsName, DWORD grfMode, DWORD, IStorage** ppstgOpen) {
    if (!ppstgOpen)
        return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    std::string path;
    DWORD access = 0, share = 0;
    HRESULT hr = ToPathAndMode(pwcsName, grfMode, path, access, share);
    if (FAILED(hr))
        return hr;
    // Direct mode writes in place: only an exclusive writer keeps the file consistent.
    if ((grfMode & ~(kAccessMask | kShareMask | STGM_CREATE)) != 0 || access == STGM_READ || access == 3 ||
        share != STGM_SHARE_EXCLUSIVE)
        return STG_E_INVALIDFLAG;
    const bool replace = (grfMode & STGM_CREATE) != 0;
    int fd = -1;
    // There is no O_TRUNC: with STGM_CREATE an existing file keeps its content until the locks are
    // held, so a create refused for sharing destroys nothing. Without STGM_CREATE, O_EXCL makes an
    // existing file fail as STG_E_FILEALREADYEXISTS.
    hr = OpenLocked(path, O_RDWR | O_CREAT | (replace ? 0 : O_EXCL), grfMode, fd);
    if (FAILED(hr))
        return hr;
    ParsedFiles::Forget(fd);
    auto file = std::make_shared<CCompoundFile>(fd, true);
    hr = file->InitNew();
    if (FAILED(hr)) {
        // Without STGM_CREATE the O_EXCL open proved that this call made the file, so its remains
        // are removed. With it, the file may have been there before and stays.
        file->Close();
        if (!replace)
            ::unlink(path.c_str());
        return hr;
    }
    *ppstgOpen = new CStorageObject(std::move(file), 0, grfMode & ~STGM_CREATE, pwcsName);
    return S_OK;
}

HRESULT StgOpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude, DWORD,
                       IStorage** ppstgOpen) {
    if (!ppstgOpen)
        return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    if (pstgPriority || snbExclude)
        return STG_E_INVALIDFUNCTION; // both belong to transacted or priority opens
    std::string path;
    DWORD access = 0, share = 0;
    HRESULT hr = ToPathAndMode(pwcsName, grfMode, path, access, share);
    if (FAILED(hr))
        return hr;
    // A reader may choose any valid share mode, but an open that writes must be exclusive:
    // STGM_READ with STGM_SHARE_DENY_WRITE passes, STGM_READWRITE with the same share is refused.
    if ((grfMode & ~(kAccessMask | kShareMask)) != 0 || access == 3 || !ValidShare(share) ||
        (access != STGM_READ && share != STGM_SHARE_EXCLUSIVE))
        return STG_E_INVALIDFLAG;
    int fd = -1;
    CFileIdentity identity;
    hr = OpenLocked(path, access == STGM_READ ? O_RDONLY : O_RDWR, grfMode, fd, &identity);
    if (FAILED(hr))
        return hr;
    return OpenRoot(fd, identity, grfMode, pwcsName, nullptr, ppstgOpen);
}

// Compares the first eight bytes only and takes no share locks, so S_OK does not promise that the
// file will open. A shorter file or another signature gives S_FALSE, which is a success code:
// compare with S_OK rather than testing with SUCCEEDED.
HRESULT StgIsStorageFile(const OLECHAR* pwcsName) {
    std::string path;
    HRESULT hr = ToPath(pwcsName, path);
    if (FAILED(hr))
        return hr;
    int fd = -1;
    hr = OpenRegular(path, O_RDONLY, fd);
    if (FAILED(hr))
        return hr;
    uint8_t head[8] = {};
    const ssize_t n = ::pread(fd, head, sizeof(head), 0);
    ::close(fd);
    if (n < 0)
        return STG_E_READFAULT;
    return n == sizeof(head) && std::memcmp(head, cfb::kSignature, sizeof(head)) == 0 ? S_OK : S_FALSE;
}

HRESULT StgCreateDocfile(const char* pszPath, DWORD grfMode, DWORD reserved, IStorage** ppstgOpen) {
    // Cleared here too, because a path that fails to convert never reaches the overload that would
    // clear it.
    if (ppstgOpen)
        *ppstgOpen = nullptr;
    std::u16string name;
    const HRESULT hr = FromUtf8(pszPath, name);
    return FAILED(hr) ? hr : StgCreateDocfile(name.c_str(), grfMode, reserved, ppstgOpen);
}

HRESULT StgOpenStorage(const char* pszPath, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                       DWORD reserved, IStorage** ppstgOpen) {
    if (ppstgOpen)
        *ppstgOpen = nullptr;
    std::u16string name;
    const HRESULT hr = FromUtf8(pszPath, name);
    return FAILED(hr) ? hr
                      : StgOpenStorage(name.c_str(), pstgPriority, grfMode, snbExclude, reserved, ppstgOpen);
}

WdKeptFile::~WdKeptFile() {
    Close();
}

void WdKeptFile::Close() {
    // Drops the owner's reference only. A storage still open on the borrowed descriptor holds its
    // own, and the descriptor is closed when that goes.
    m_pKept.reset();
    m_path.clear();
}

HRESULT WdKeptFile::OpenStorage(const char* pszPath, DWORD grfMode, IStorage** ppstgOpen) {
    // Only a plain read open uses the kept descriptor. Writers, invalid arguments and an open made
    // while the descriptor is lent go the ordinary way, which also reports the errors; a lent
    // descriptor cannot serve a second open, since the first one to close would give back the
    // locks of both.
    const DWORD share = grfMode & kShareMask;
    if (!ppstgOpen || !pszPath || (grfMode & ~(kAccessMask | kShareMask)) != 0 ||
        (grfMode & kAccessMask) != STGM_READ || !ValidShare(share) || (m_pKept != nullptr && m_pKept->lent))
        return StgOpenStorage(pszPath, nullptr, grfMode, nullptr, 0, ppstgOpen);
    *ppstgOpen = nullptr;
    std::u16string name;
    HRESULT hr = FromUtf8(pszPath, name);
    if (FAILED(hr))
        return hr;
    if (m_pKept != nullptr) {
        // A file written in place, or another one renamed over the path, is not the one kept.
        struct stat st {};
        // The path is compared as text, so another spelling of the same file also opens it afresh.
        if (m_path != pszPath || ::stat(pszPath, &st) != 0 || !(CFileIdentity::Of(st) == m_pKept->identity))
            Close();
    }
    if (m_pKept == nullptr) {
        int fd = -1;
        CFileIdentity identity;
        // Opened without share locks: they are taken for each open below, so that the descriptor
        // can stay open in between without holding off writers.
        hr = OpenRegular(pszPath, O_RDONLY, fd, &identity);
        if (FAILED(hr))
            return hr;
        m_pKept = std::make_shared<CKeptDescriptor>(fd, identity);
        m_path = pszPath;
    }
    const int fd = m_pKept->fd;
    hr = AcquireShareLocks(fd, STGM_READ, share);
    if (SUCCEEDED(hr))
        hr = OpenRoot(fd, m_pKept->identity, grfMode, name.c_str(), m_pKept, ppstgOpen);
    if (SUCCEEDED(hr))
        return hr;
    // Whatever failed (closing the descriptor gives back any lock it took), the open by the path
    // says it as it always has.
    Close();
    return StgOpenStorage(pszPath, nullptr, grfMode, nullptr, 0, ppstgOpen);
}

namespace {

// An element that cannot be converted becomes an empty text instead of being dropped, so the
// result keeps the depth of the path.
std::vector<std::string> Utf8Path(const std::vector<std::u16string>& path) {
    std::vector<std::string> texts;
    for (const std::u16string& element : path) {
        std::string text;
        Utf16ToUtf8(element, text);
        texts.push_back(text);
    }
    return texts;
}

} // namespace

HRESULT WdCheckStorageFile(const char* pszPath, WdStorageDamage& rDamage) {
    // Reset first, so a path that cannot be opened returns its error with no damage named.
    rDamage = WdStorageDamage();
    if (!pszPath)
        return STG_E_INVALIDPOINTER;
    int fd = -1;
    HRESULT hr = OpenRegular(pszPath, O_RDONLY, fd);
    if (FAILED(hr))
        return hr;
    CCompoundFile file(fd, false);
    // In a file opened for reading, Load leaves the stream chains unchecked, so LoadEveryChain
    // must follow before the file counts as whole.
    hr = file.Load();
    if (SUCCEEDED(hr))
        hr = file.LoadEveryChain();
    rDamage.part = file.DamagedPart();
    // The damaged entry has a meaning only when the broken part is a stream.
    if (rDamage.part == WdStoragePart::Stream)
        rDamage.streamPath = Utf8Path(file.EntryPath(file.DamagedEntry()));
    return hr;
}

bool WdGetStoragePath(IStorage* pStorage, std::vector<std::string>& rPath) {
    rPath.clear();
    // A null pointer or another implementation of IStorage gives false, with the path left empty.
    const auto* pObject = dynamic_cast<const CStorageObject*>(pStorage);
    if (pObject == nullptr)
        return false;
    rPath = Utf8Path(pObject->ElementPath());
    return true;
}

HRESULT StgIsStorageFile(const char* pszPath) {
    std::u16string name;
    const HRESULT hr = FromUtf8(pszPath, name);
    return FAILED(hr) ? hr : StgIsStorageFile(name.c_str());
}
