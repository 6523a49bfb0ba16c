/*
 * Turns error codes into exception causes and causes into message texts, throws the exceptions,
 * and tracks which block has to end each one. A Win32 code or an errno goes through a lookup table
 * to a cause, which later picks the text that GetErrorMessage copies out and ReportError shows.
 * Exceptions are thrown as pointers, so somebody must call Delete once for each. A per-thread
 * stack of links does this when a block ends, and Delete first clears the links that hold the same
 * pointer, so a handler may also end its exception early.
 */
#include "platform/afx/core/exception.h"

#include "platform/win/kernel/error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// The innermost link of the current thread. Links are chained through m_pLinkPrev, so a thread
// clears and ends only what its own blocks hold.
thread_local AFX_EXCEPTION_LINK* t_pLinkTop = nullptr;

// The name shown for a file in messages.
CString DisplayName(const CString& strFileName) {
    return strFileName.IsEmpty() ? CString("an unnamed file") : strFileName;
}

CString InsertName(LPCSTR lpszFormat, const CString& strFileName) {
    // Kept in a local because args points into its text, which has to stay valid until
    // AfxFormatStrings has finished.
    const CString name = DisplayName(strFileName);
    LPCSTR args[1] = {name};
    CString text;
    AfxFormatStrings(text, lpszFormat, args, 1);
    return text;
}

// The text of a cause with the file's name in it; the generic cause's for one out of the table.
template <size_t N>
CString CauseText(const LPCSTR (&texts)[N], int cause, int generic, const CString& strFileName) {
    // The cause is used directly as an index. With the 8 archive texts, causes 0 to 7 pick their
    // own text, while -1 or 8 falls back to texts[generic]. The generic index is not checked, so
    // it must lie inside the table.
    const bool known = cause >= 0 && cause < static_cast<int>(N);
    return InsertName(texts[known ? cause : generic], strFileName);
}

// One table row for LookUpCause: the code is a Win32 error in kOsErrors and an errno in kErrnos,
// so the two tables must not be mixed.
struct CodeToCause {
    LONG code;
    int cause;
};

// Win32 error codes as the file functions report them.
constexpr CodeToCause kOsErrors[] = {
    {0, CFileException::none},               // NO_ERROR
    {2, CFileException::fileNotFound},       // ERROR_FILE_NOT_FOUND
    {3, CFileException::badPath},            // ERROR_PATH_NOT_FOUND
    {4, CFileException::tooManyOpenFiles},   // ERROR_TOO_MANY_OPEN_FILES
    {5, CFileException::accessDenied},       // ERROR_ACCESS_DENIED
    {6, CFileException::fileNotFound},       // ERROR_INVALID_HANDLE
    {11, CFileException::invalidFile},       // ERROR_BAD_FORMAT
    {12, CFileException::accessDenied},      // ERROR_INVALID_ACCESS
    {15, CFileException::badPath},           // ERROR_INVALID_DRIVE
    {16, CFileException::removeCurrentDir},  // ERROR_CURRENT_DIRECTORY
    {17, CFileException::badPath},           // ERROR_NOT_SAME_DEVICE
    {18, CFileException::fileNotFound},      // ERROR_NO_MORE_FILES
    {19, CFileException::accessDenied},      // ERROR_WRITE_PROTECT
    {20, CFileException::hardIO},            // ERROR_BAD_UNIT
    {21, CFileException::hardIO},            // ERROR_NOT_READY
    {22, CFileException::hardIO},            // ERROR_BAD_COMMAND
    {23, CFileException::hardIO},            // ERROR_CRC
    {24, CFileException::badSeek},           // ERROR_BAD_LENGTH
    {25, CFileException::badSeek},           // ERROR_SEEK
    {26, CFileException::invalidFile},       // ERROR_NOT_DOS_DISK
    {27, CFileException::badSeek},           // ERROR_SECTOR_NOT_FOUND
    {29, CFileException::accessDenied},      // ERROR_WRITE_FAULT
    {30, CFileException::badSeek},           // ERROR_READ_FAULT
    {32, CFileException::sharingViolation},  // ERROR_SHARING_VIOLATION
    {33, CFileException::lockViolation},     // ERROR_LOCK_VIOLATION
    {34, CFileException::badPath},           // ERROR_WRONG_DISK
    {36, CFileException::tooManyOpenFiles},  // ERROR_SHARING_BUFFER_EXCEEDED
    {38, CFileException::endOfFile},         // ERROR_HANDLE_EOF
    {39, CFileException::diskFull},          // ERROR_HANDLE_DISK_FULL
    {53, CFileException::badPath},           // ERROR_BAD_NETPATH
    {65, CFileException::accessDenied},      // ERROR_NETWORK_ACCESS_DENIED
    {67, CFileException::badPath},           // ERROR_BAD_NET_NAME
    {80, CFileException::accessDenied},      // ERROR_FILE_EXISTS
    {82, CFileException::accessDenied},      // ERROR_CANNOT_MAKE
    {108, CFileException::lockViolation},    // ERROR_DRIVE_LOCKED
    {112, CFileException::diskFull},         // ERROR_DISK_FULL
    {113, CFileException::tooManyOpenFiles}, // ERROR_NO_MORE_SEARCH_HANDLES
    {123, CFileException::badPath},          // ERROR_INVALID_NAME
    {131, CFileException::badSeek},          // ERROR_NEGATIVE_SEEK
    {132, CFileException::badSeek},          // ERROR_SEEK_ON_DEVICE
    {145, CFileException::removeCurrentDir}, // ERROR_DIR_NOT_EMPTY
    {161, CFileException::badPath},          // ERROR_BAD_PATHNAME
    {167, CFileException::lockViolation},    // ERROR_LOCK_FAILED
    {170, CFileException::accessDenied},     // ERROR_BUSY
    {183, CFileException::accessDenied},     // ERROR_ALREADY_EXISTS
    {206, CFileException::badPath},          // ERROR_FILENAME_EXCED_RANGE
    {267, CFileException::badPath},          // ERROR_DIRECTORY
};

// errno values of the C library; the POSIX-only ones map to their nearest cause.
constexpr CodeToCause kErrnos[] = {
    {0, CFileException::none},
    {EPERM, CFileException::accessDenied},
    {EACCES, CFileException::accessDenied},
    {EROFS, CFileException::accessDenied},
    {EISDIR, CFileException::accessDenied},
    {EEXIST, CFileException::accessDenied},
    {EBADF, CFileException::invalidFile},
    {EDEADLK, CFileException::sharingViolation},
    {EMFILE, CFileException::tooManyOpenFiles},
    {ENFILE, CFileException::tooManyOpenFiles},
    {ENOENT, CFileException::fileNotFound},
    {ENOTDIR, CFileException::badPath},
    {ENAMETOOLONG, CFileException::badPath},
    {ELOOP, CFileException::badPath},
    {ENOTEMPTY, CFileException::removeCurrentDir},
    {ENOSPC, CFileException::diskFull},
    {EDQUOT, CFileException::diskFull},
    {EFBIG, CFileException::diskFull},
    {ESPIPE, CFileException::badSeek},
    {EINVAL, CFileException::hardIO},
    {EIO, CFileException::hardIO},
};

// Scans from the top and takes the first match, so rows need no order, but a second row for the
// same code would have no effect. A code without a row, such as 1 in kOsErrors, becomes
// genericException; 0 has its own row and gives none.
template <size_t N>
int LookUpCause(const CodeToCause (&table)[N], LONG code) {
    for (const CodeToCause& entry : table)
        if (entry.code == code)
            return entry.cause;
    return CFileException::genericException;
}

} // namespace

void CException::Delete() {
    // A handler that ends its exception itself must not have the block end it again.
    AfxThrowCleanup(this);
    // The object may be gone after this, so neither the rest of this method nor the caller may
    // touch it. One that is not auto-deleted, like the static memory exception, stays for the next
    // throw.
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    const CString text = GetErrorText();
    // Without a buffer the call only tells whether there is a text. Returning here for a size of 0
    // also keeps nMaxError - 1 below from wrapping round to a huge count.
    if (lpszError == nullptr || nMaxError == 0)
        return !text.IsEmpty();
    // Counts bytes and leaves room for the terminator. For the text 6E C3 A9 65 and nMaxError 3, n
    // starts at 2, where A9 is a continuation byte, so it steps back to 1 and only 6E is copied.
    size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), nMaxError - 1);
    // Never cut a UTF-8 character in two.
    while (n > 0 && n < static_cast<size_t>(text.GetLength()) &&
           (static_cast<unsigned char>(text[static_cast<int>(n)]) & 0xC0) == 0x80)
        --n;
    std::memcpy(lpszError, text.GetString(), n);
    lpszError[n] = '\0';
    // A text cut to fit still counts as success; FALSE means that the exception has no text at
    // all.
    return !text.IsEmpty();
}

int CException::ReportError(UINT nType, UINT nMessageID) {
    // Holds up to 511 bytes of text; a longer message, for instance with a long path in it, is
    // shown cut.
    char text[512];
    if (!GetErrorMessage(text, sizeof text)) {
        CString fallback;
        // Reached only when the exception has no text. An nMessageID of 0 means that the caller
        // names no string, and a string that fails to load ends at the fixed sentence too.
        if (nMessageID == 0 || !fallback.LoadString(nMessageID))
            fallback = "No error message is available.";
        return MessageBoxA(nullptr, fallback, nullptr, nType);
    }
    return MessageBoxA(nullptr, text, nullptr, nType);
}

CString CMemoryException::GetErrorText() const {
    return "Out of memory.";
}

CString CNotSupportedException::GetErrorText() const {
    return "An unsupported operation was attempted.";
}

CString CFileException::GetErrorText() const {
    // Indexed by cause, so the order must follow the cause values of CFileException from 0 on: a
    // text inserted in the middle would shift the message of each later cause. The file's name, or
    // "an unnamed file" when it is empty, takes the place of %1.
    static constexpr LPCSTR kTexts[] = {
        "No error occurred while accessing %1.",
        "An unexpected error occurred while accessing %1.",
        "%1 was not found.",
        "%1 contains an invalid path.",
        "%1 could not be opened because there are too many open files.",
        "Access to %1 was denied.",
        "An invalid file handle was used with %1.",
        "%1 could not be removed because it is the current directory.",
        "%1 could not be created because the directory is full.",
        "Seek failed on %1.",
        "A hardware input/output error occurred while accessing %1.",
        "A sharing violation occurred while accessing %1.",
        "A locking violation occurred while accessing %1.",
        "The disk is full while accessing %1.",
        "An attempt was made to access %1 past its end.",
    };
    return CauseText(kTexts, m_cause, genericException, m_strFileName);
}

CString CArchiveException::GetErrorText() const {
    // The same indexing by cause, here with the values of CArchiveException, which are numbered
    // separately from the file causes.
    static constexpr LPCSTR kTexts[] = {
        "No error occurred while reading or writing %1.",
        "An unexpected error occurred while reading or writing %1.",
        "Tried to write to %1, which is open for reading.",
        "Unexpected end of file while reading %1.",
        "Tried to read from %1, which is open for writing.",
        "%1 has a bad format.",
        "%1 contains an unexpected object.",
        "%1 contains an incorrect schema.",
    };
    return CauseText(kTexts, m_cause, genericException, m_strFileName);
}

int CFileException::OsErrorToException(LONG lOsError) {
    return LookUpCause(kOsErrors, lOsError);
}

int CFileException::ErrnoToException(int nErrno) {
    return LookUpCause(kErrnos, nErrno);
}

// Returns normally for 0, so a caller can pass on a result without testing it first. Any other
// code throws, even one missing from the table, and the original code travels with the cause.
void CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName) {
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

// The cause is looked up from the errno itself, but the exception records the Win32 code that
// WdErrorFromErrno gives. Its OS error thus uses the same numbering whichever of the two functions
// threw it.
void CFileException::ThrowErrno(int nErrno, LPCSTR lpszFileName) {
    if (nErrno != 0)
        AfxThrowFileException(ErrnoToException(nErrno), static_cast<LONG>(WdErrorFromErrno(nErrno)),
                              lpszFileName);
}

void AfxThrowMemoryException() {
    // Preallocated: there may be no memory left to make a new one.
    static CMemoryException s_memoryException(FALSE);
    // Each call throws the same object, shared by all threads; the FALSE above keeps Delete from
    // freeing static storage.
    throw &s_memoryException;
}

void AfxThrowNotSupportedException() {
    throw new CNotSupportedException;
}

void AfxThrowUserException() {
    throw new CUserException;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName) {
    // Made on the heap and thrown by pointer: catching it does not free it, which takes a call of
    // Delete, by the handler or by a link that holds it.
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}

// Pushes the link on the thread's stack. Links must be destroyed in the reverse order of their
// making, as nested blocks do, because the destructor simply puts the previous one back on top.
AFX_EXCEPTION_LINK::AFX_EXCEPTION_LINK() : m_pLinkPrev(t_pLinkTop) {
    t_pLinkTop = this;
}

AFX_EXCEPTION_LINK::~AFX_EXCEPTION_LINK() {
    // Unlinked before Delete, whose cleanup then walks only the outer links. If one of them holds
    // the same exception, it is cleared there and not ended a second time.
    t_pLinkTop = m_pLinkPrev;
    if (m_pException != nullptr)
        m_pException->Delete();
}

// Makes the innermost link forget its exception without ending it, so the exception outlives that
// block. Without links it does nothing.
void AfxThrowLastCleanup() {
    if (t_pLinkTop != nullptr)
        t_pLinkTop->m_pException = nullptr;
}

// Walks the whole stack, not just its top, because an exception thrown on from an inner block can
// be held by several links at once. Links holding other exceptions keep them.
void AfxThrowCleanup(CException* pException) {
    for (AFX_EXCEPTION_LINK* p = t_pLinkTop; p != nullptr; p = p->m_pLinkPrev)
        if (p->m_pException == pException)
            p->m_pException = nullptr;
}
