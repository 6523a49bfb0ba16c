// CFile: a file of the operating system, opened by path with the class library's mode, share and
// type flags; CFileStatus: what a status query reports. Failures raise CFileException with the
// cause mapped from errno and the errno value as the OS error number.
#pragma once

#include "platform/afx/core/exception.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"
#include "platform/afx/core/time.h"
#include "platform/win/types.h"

struct CFileStatus {
    CTime m_ctime; // creation time where the file system keeps one, else the last status change
    CTime m_mtime;
    CTime m_atime;
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0; // CFile::Attribute bits
    BYTE m_padding = 0;
    // The absolute path; sized for the paths of this platform rather than MAX_PATH.
    char m_szFullName[4096] = {};
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)

public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    static constexpr int hFileNull = -1;

    CFile();
    // Takes over an open descriptor; it is not closed when the object is destroyed.
    explicit CFile(int hFile);
    // Opens or throws the CFileException of the failure.
    CFile(LPCSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;

    // FALSE on failure, with pError (when given) filled in; nothing is thrown.
    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    // Commits the written data to the device.
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors; safe on a closed file.
    virtual void Abort();

    // The name with extension; the name without it; the absolute path.
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const;
    virtual void SetFilePath(LPCSTR lpszNewName);

    BOOL GetStatus(CFileStatus& rStatus) const;

    // Fails when the new name exists (the file is never replaced by a rename).
    static void Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);
    static void Remove(LPCSTR lpszFileName);
    // FALSE when the file does not exist or cannot be queried.
    static BOOL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);
    // Applies the read-only attribute and the access and modification times that are not zero.
    static void SetStatus(LPCSTR lpszFileName, const CFileStatus& status);

    // The descriptor, hFileNull when closed.
    int m_hFile = hFileNull;

protected:
    // Throws the CFileException for errno value nErrno with this file's path.
    [[noreturn]] void ThrowErrno(int nErrno) const;

    BOOL m_bCloseOnDelete = FALSE;
    CString m_strFileName;

private:
    void ReleaseHandles();

    // A second read-only description of the file that holds the share locks when m_hFile was
    // opened for writing only (shared locks need read access).
    int m_hLockFile = hFileNull;
};
