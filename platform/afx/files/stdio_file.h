// CStdioFile: a buffered file for text lines. In text mode (the default; typeBinary turns it
// off) a written "\n" reaches the file as CR LF and a CR LF read back arrives as "\n"; a lone CR
// passes unchanged. Binary mode is byte-exact.
#pragma once

#include "platform/afx/files/file.h"

#include <vector>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)

public:
    CStdioFile();
    CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // At most nMax - 1 bytes, stopping after a line feed, which is kept; the text is terminated.
    // nullptr when the end of the file came before any byte.
    virtual LPSTR ReadString(LPSTR lpsz, UINT nMax);
    // One whole line without its line feed; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);
    virtual void WriteString(LPCSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    // Hands the buffered text to the operating system (no commit to the device).
    void Flush() override;
    void Close() override;
    void Abort() override;

    BOOL IsTextMode() const { return m_bText; }

private:
    static constexpr size_t kBufferSize = 4096;

    // The next byte after text translation, or -1 at the end of the file.
    int GetChar();
    int GetRawByte();
    int PeekRawByte();
    void PutBytes(const BYTE* p, size_t n);
    void FlushWrites();
    // Before writing: gives back the bytes read ahead, so the file position is the logical one.
    void DropReadAhead();
    void ResetBuffer();

    BOOL m_bText = TRUE;
    std::vector<BYTE> m_buffer;
    // Reading: m_nNext..m_nEnd are read ahead and not handed out. Writing: 0..m_nEnd wait.
    size_t m_nNext = 0;
    size_t m_nEnd = 0;
    bool m_bWriting = false;
};
