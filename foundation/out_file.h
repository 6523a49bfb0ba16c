// The output file of the export jobs and reports. It opens when it is made, in text or binary
// mode, and every write is guarded: a failure becomes one line in the message log and a closed
// output (later writes do nothing) instead of an exception in the middle of a job.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <memory>

class CFile;

class COutFile {
public:
    enum : UINT { modeText = 0x4000, modeBinary = 0x8000 };

    COutFile(UINT nMode, LPCSTR lpszPath);
    // The path is the directory, the name and the text of string nIDExtension joined. The name
    // may come from a design, so it must be a plain file name: one with a separator, a drive
    // prefix, a control character, or that is "." or "..", is refused (logged, output closed).
    COutFile(UINT nMode, LPCSTR lpszDirectory, LPCSTR lpszName, UINT nIDExtension);
    virtual ~COutFile();
    COutFile(const COutFile&) = delete;
    COutFile& operator=(const COutFile&) = delete;

    // Text mode only; empty texts write nothing.
    void WriteStringId(UINT nID);
    void WriteCString(const CString& text);
    void WriteSz(LPCSTR lpsz);
    // Binary mode only.
    void WriteBuffer(const void* pBytes, UINT nCount);

    BOOL IsOpen() const { return m_bOpen; }
    const CString& GetPath() const { return m_strPath; }

    // Whether a name is a plain file name (see the second constructor).
    static BOOL IsPlainFileName(LPCSTR lpszName);

private:
    void Open();
    void WriteText(LPCSTR lpsz);
    // Logs string nIDMessage with the path, drops the file object and closes the output.
    void Fail(UINT nIDMessage);

    UINT m_nMode;
    BOOL m_bOpen = FALSE;
    std::unique_ptr<CFile> m_pFile;
    CString m_strPath;
};
