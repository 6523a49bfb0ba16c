// A stream of a compound file with a 16000-byte buffer in front of it, through which elements are
// read and written field by field. Only a step back of one byte is offered as a seek: element
// readers put back a byte they peeked at.
#pragma once

#include "platform/afx/ole/ole_stream_file.h"

#include <memory>

class CBufferedFile : public COleStreamFile {
    DECLARE_DYNAMIC(CBufferedFile)
public:
    explicit CBufferedFile(LPSTREAM lpStream = nullptr);
    ~CBufferedFile() override;

    // Open an existing stream of the storage, or create one. A write or read-write mode makes
    // the file a writing one, whose buffer goes to the stream on flush, close and destruction.
    using CFile::Open;
    BOOL Open(LPSTORAGE lpStorage, LPCSTR lpszStreamName, DWORD nOpenFlags, CFileException* pError);
    BOOL OpenEx(LPSTORAGE lpStorage, LPCSTR lpszStreamName, DWORD nOpenFlags, CFileException* pError);

    // The bytes delivered; fewer than asked only at the end of the stream.
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // From the current position (nFrom 1) one byte back, whatever the offset; other origins do
    // nothing and answer 0.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void Flush() override;
    void Close() override;

    static constexpr UINT kCapacity = 16000;

private:
    void WriteWaiting();

    std::unique_ptr<BYTE[]> m_pBuffer;
    UINT m_nCapacity = kCapacity;
    UINT m_nIndex = 0; // reading: next byte to hand out; writing: bytes waiting
    UINT m_nValid = 0; // reading: bytes in the buffer
    UINT m_nBasePosition = 0;
    BOOL m_bWriting = FALSE;
};
