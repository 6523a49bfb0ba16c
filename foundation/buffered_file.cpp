#include "foundation/buffered_file.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CBufferedFile, COleStreamFile)

namespace {

// The write and read-write bits of the open flags.
constexpr DWORD kWriteBits = 0x3;

} // namespace

CBufferedFile::CBufferedFile(LPSTREAM lpStream) : COleStreamFile(lpStream), m_pBuffer(new BYTE[kCapacity]) {}

CBufferedFile::~CBufferedFile() {
    // What is still waiting goes to the stream; a failure here has no one left to tell.
    try {
        if (m_bWriting && m_lpStream != nullptr)
            WriteWaiting();
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL CBufferedFile::Open(LPSTORAGE lpStorage, LPCSTR lpszStreamName, DWORD nOpenFlags,
                         CFileException* pError) {
    m_nIndex = m_nValid = 0;
    m_bWriting = (nOpenFlags & kWriteBits) != 0;
    return OpenStream(lpStorage, lpszStreamName, nOpenFlags, pError);
}

BOOL CBufferedFile::OpenEx(LPSTORAGE lpStorage, LPCSTR lpszStreamName, DWORD nOpenFlags,
                           CFileException* pError) {
    m_nIndex = m_nValid = 0;
    m_bWriting = (nOpenFlags & kWriteBits) != 0;
    return CreateStream(lpStorage, lpszStreamName, nOpenFlags, pError);
}

UINT CBufferedFile::Read(void* lpBuf, UINT nCount) {
    if (lpBuf == nullptr)
        return 0;
    BYTE* pDest = static_cast<BYTE*>(lpBuf);
    if (m_nIndex + static_cast<uint64_t>(nCount) <= m_nValid) {
        std::memcpy(pDest, m_pBuffer.get() + m_nIndex, nCount);
        m_nIndex += nCount;
        return nCount;
    }
    UINT nDelivered = m_nValid - m_nIndex;
    std::memcpy(pDest, m_pBuffer.get() + m_nIndex, nDelivered);
    m_nIndex = m_nValid = 0;
    UINT nRemaining = nCount - nDelivered;
    if (nRemaining > m_nCapacity) {
        nDelivered += COleStreamFile::Read(pDest + nDelivered, nRemaining);
        nRemaining = 0;
    }
    m_nValid = COleStreamFile::Read(m_pBuffer.get(), m_nCapacity);
    UINT nTake = std::min(nRemaining, m_nValid);
    std::memcpy(pDest + nDelivered, m_pBuffer.get(), nTake);
    m_nIndex = nTake;
    return nDelivered + nTake;
}

void CBufferedFile::Write(const void* lpBuf, UINT nCount) {
    if (lpBuf == nullptr || nCount == 0)
        return;
    if (m_nIndex + static_cast<uint64_t>(nCount) > m_nCapacity) {
        WriteWaiting();
        if (nCount > m_nCapacity) {
            COleStreamFile::Write(lpBuf, nCount);
            return;
        }
    }
    std::memcpy(m_pBuffer.get() + m_nIndex, lpBuf, nCount);
    m_nIndex += nCount;
}

ULONGLONG CBufferedFile::Seek(LONGLONG, UINT nFrom) {
    if (nFrom != current)
        return 0;
    if (m_nIndex > 0) {
        --m_nIndex;
    } else {
        // The byte to put back is no longer in the buffer (the last read emptied or refilled it):
        // step the stream back over what the buffer holds and that byte, so that it is read again.
        COleStreamFile::Seek(-static_cast<LONGLONG>(m_nValid) - 1, current);
        m_nValid = 0;
    }
    return m_nBasePosition + m_nIndex;
}

void CBufferedFile::WriteWaiting() {
    UINT nWaiting = m_nIndex;
    m_nIndex = 0;
    if (nWaiting > 0)
        COleStreamFile::Write(m_pBuffer.get(), nWaiting);
}

void CBufferedFile::Flush() {
    if (m_bWriting)
        WriteWaiting();
    COleStreamFile::Flush();
}

void CBufferedFile::Close() {
    if (m_lpStream != nullptr)
        Flush();
    COleStreamFile::Close();
    m_nIndex = m_nValid = 0;
}
