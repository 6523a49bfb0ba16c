/*
 * Keeps the bytes of a file in one memory block and tracks position, data length and capacity
 * separately: the data stays within the capacity, while the position may lie beyond both. Write
 * and SetLength first call GrowFile for room and then ZeroGap for the bytes after the old end; the
 * order matters because growing can move the block. m_bAutoDelete tells whether the block belongs
 * to the file, which decides how it grows and whether Close frees it.
 */
#include "platform/afx/files/mem_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
    // Virtual calls made here no longer reach a derived class, so one with its own Free has to
    // call Close in its own destructor.
    if (m_lpBuffer != nullptr)
        Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
    if (m_lpBuffer != nullptr)
        Close();
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = lpBuffer != nullptr ? nBufferSize : 0;
    // A 100-byte buffer attached with grow size 0 is a file of 100 bytes, readable at once. With
    // grow size 1024 the length is 0 and the 100 bytes are only room to write into.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    m_bAutoDelete = FALSE;
}

// The length is reset too, so a caller who needs it must call GetLength first. The object remains
// usable as an empty file.
BYTE* CMemFile::Detach() {
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) {
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) {
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

void CMemFile::Free(BYTE* lpMem) {
    std::free(lpMem);
}

void CMemFile::GrowFile(SIZE_T dwNewLen) {
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Whole grow steps beyond the current size.
    SIZE_T nSteps = (dwNewLen - m_nBufferSize + m_nGrowBytes - 1) / m_nGrowBytes;
    // Guards the multiplication and addition below against wrapping to a small size.
    if (nSteps > (SIZE_MAX - m_nBufferSize) / m_nGrowBytes)
        AfxThrowMemoryException();
    // With 1024 bytes present, a step of 1024 and 3000 needed, nSteps is 2 and the new size 3072.
    SIZE_T nNewSize = m_nBufferSize + nSteps * m_nGrowBytes;
    BYTE* lpNew;
    if (m_lpBuffer == nullptr) {
        lpNew = Alloc(nNewSize);
    } else if (!m_bAutoDelete) {
        // The caller's block must not go to Realloc, which could free it; the data is copied and
        // the old block left alone.
        lpNew = Alloc(nNewSize);
        if (lpNew != nullptr)
            std::memcpy(lpNew, m_lpBuffer, m_nFileSize);
    } else {
        lpNew = Realloc(m_lpBuffer, nNewSize);
    }
    // The members change only after this check, so a failed growth leaves the old block and its
    // data in place.
    if (lpNew == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewSize;
    m_bAutoDelete = TRUE;
}

// The block must already hold nPos bytes. Without the zeros, data cut off by an earlier SetLength
// could reappear.
void CMemFile::ZeroGap(SIZE_T nPos) {
    if (nPos > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, nPos - m_nFileSize);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    // The position may be past the end; returning here keeps the subtraction below from wrapping.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowFileException(CFileException::genericException, EINVAL);
    SIZE_T nRead = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return static_cast<UINT>(nRead);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowFileException(CFileException::genericException, EINVAL);
    if (m_nPosition > SIZE_MAX - nCount)
        AfxThrowFileException(CFileException::badSeek, EOVERFLOW);
    SIZE_T nEnd = m_nPosition + nCount;
    GrowFile(nEnd);
    ZeroGap(m_nPosition);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    // Overwriting inside the data leaves the length as it was.
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    LONGLONG base = nFrom == begin     ? 0
                    : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                    : nFrom == end     ? static_cast<LONGLONG>(m_nFileSize)
                                       : -1;
    // Refuses an unknown origin, a result before the start and an overflow. With 10 bytes of data,
    // -4 from the end gives 6, while -11 throws.
    if (base < 0 || (lOff < 0 && base + lOff < 0) || (lOff > 0 && base > INT64_MAX - lOff))
        AfxThrowFileException(CFileException::badSeek, EINVAL);
    m_nPosition = static_cast<SIZE_T>(base + lOff);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    if (dwNewLen > SIZE_MAX)
        AfxThrowMemoryException();
    SIZE_T nNewLen = static_cast<SIZE_T>(dwNewLen);
    GrowFile(nNewLen);
    ZeroGap(nNewLen);
    // Shrinking pulls the position back to the new end.
    if (nNewLen < m_nPosition)
        m_nPosition = nNewLen;
    m_nFileSize = nNewLen;
}

void CMemFile::Close() {
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nPosition = 0;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_bAutoDelete = TRUE;
}
