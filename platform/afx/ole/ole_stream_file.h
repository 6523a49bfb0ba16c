// COleStreamFile: a CFile over a stream of a compound file. Element names are UTF-8 here and
// UTF-16 in the storage; failures of the stream raise CFileException, whose cause comes from the
// storage result's code (the Win32 error it carries) and whose OS error number is that code.
#pragma once

#include "platform/afx/files/file.h"
#include "platform/ole/storage.h"

class COleStreamFile : public CFile {
    DECLARE_DYNAMIC(COleStreamFile)

public:
    // A stream given here or to Attach stays the caller's: the destructor leaves it alone (Close
    // releases it). A stream opened or created here is released by the destructor.
    explicit COleStreamFile(LPSTREAM lpStream = nullptr);
    ~COleStreamFile() override;

    // The open flags are the storage's (modeRead/modeWrite/modeReadWrite, share and modeCreate
    // have the STGM_ values). FALSE with pError filled (when given) on failure; nothing is thrown.
    BOOL OpenStream(LPSTORAGE lpStorage, LPCSTR lpszStreamName,
                    DWORD nOpenFlags = modeReadWrite | shareExclusive, CFileException* pError = nullptr);
    BOOL CreateStream(LPSTORAGE lpStorage, LPCSTR lpszStreamName,
                      DWORD nOpenFlags = modeReadWrite | shareExclusive | modeCreate,
                      CFileException* pError = nullptr);

    // Detach hands the stream back without releasing it.
    void Attach(LPSTREAM lpStream);
    LPSTREAM Detach();
    IStream* GetStream() const { return m_lpStream; }

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // The cause and OS error number that a storage result gives.
    static void FillException(CFileException* pError, HRESULT hr, LPCSTR lpszName);

protected:
    [[noreturn]] void ThrowResult(HRESULT hr) const;
    BOOL TakeStream(LPSTREAM lpStream, LPCSTR lpszStreamName);

    LPSTREAM m_lpStream = nullptr;
};
