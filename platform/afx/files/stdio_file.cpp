/*
 * Adds buffering and text-mode line ends to CFile, with one buffer serving both directions. While
 * reading, m_nNext to m_nEnd marks bytes fetched but not yet consumed; while m_bWriting is set,
 * the first m_nEnd bytes are waiting to be written. The descriptor's position therefore differs
 * from the caller's, and GetPosition, Seek and SetLength correct for that. Calls qualified with
 * CFile:: go to the descriptor itself, past the buffer.
 */
#include "platform/afx/files/stdio_file.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_buffer(kBufferSize) {}

CStdioFile::CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags) : m_buffer(kBufferSize) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile() {
    // A destructor cannot report a failed write; callers that care call Close.
    if (m_bWriting) {
        // An exception leaving a destructor would end the program. The flush belongs here because
        // the base destructor, which runs next, closes the descriptor.
        try {
            FlushWrites();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

BOOL CStdioFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    ResetBuffer();
    // Text is the default: without typeBinary the file is in text mode, whether or not typeText
    // was given.
    m_bText = (nOpenFlags & typeBinary) == 0;
    return CFile::Open(lpszFileName, nOpenFlags & ~static_cast<UINT>(typeText | typeBinary), pError);
}

void CStdioFile::ResetBuffer() {
    m_nNext = 0;
    m_nEnd = 0;
    m_bWriting = false;
}

int CStdioFile::GetRawByte() {
    int c = PeekRawByte();
    if (c >= 0)
        ++m_nNext;
    return c;
}

// Returns the next byte (0 to 255) without consuming it, or -1 at the end of the file. Pending
// writes go out first, since the buffer is about to be refilled.
int CStdioFile::PeekRawByte() {
    if (m_bWriting)
        FlushWrites();
    if (m_nNext == m_nEnd) {
        m_nNext = 0;
        m_nEnd = CFile::Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        if (m_nEnd == 0)
            return -1;
    }
    return m_buffer[m_nNext];
}

int CStdioFile::GetChar() {
    int c = GetRawByte();
    // Only a CR directly before an LF is dropped, so "a\r\nb" reads as "a\nb" and a lone CR is
    // delivered. The peek may refill the buffer, which does no harm as c already holds the CR.
    if (m_bText && c == '\r' && PeekRawByte() == '\n')
        c = GetRawByte();
    return c;
}

void CStdioFile::DropReadAhead() {
    // The descriptor is ahead by the unread bytes. With 100 fetched and 30 consumed it goes back
    // 70, so the write lands right after what the caller has read.
    if (!m_bWriting && m_nNext != m_nEnd)
        CFile::Seek(-static_cast<LONGLONG>(m_nEnd - m_nNext), current);
    if (!m_bWriting) {
        m_nNext = 0;
        m_nEnd = 0;
        m_bWriting = true;
    }
}

void CStdioFile::PutBytes(const BYTE* p, size_t n) {
    DropReadAhead();
    while (n > 0) {
        if (m_nEnd == m_buffer.size())
            FlushWrites();
        size_t nChunk = std::min(n, m_buffer.size() - m_nEnd);
        std::memcpy(m_buffer.data() + m_nEnd, p, nChunk);
        m_nEnd += nChunk;
        p += nChunk;
        n -= nChunk;
    }
}

void CStdioFile::FlushWrites() {
    if (!m_bWriting)
        return;
    size_t n = m_nEnd;
    // Emptied first: a failed write is reported once, not again by every later call.
    m_nEnd = 0;
    m_bWriting = false;
    CFile::Write(m_buffer.data(), static_cast<UINT>(n));
}

LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax) {
    if (lpsz == nullptr || nMax == 0)
        return nullptr;
    UINT n = 0;
    // One place is kept for the terminator: nMax 5 takes at most 4 characters, and the rest of a
    // longer line comes with the next call. The newline is stored.
    while (n + 1 < nMax) {
        int c = GetChar();
        if (c < 0)
            break;
        lpsz[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    lpsz[n] = '\0';
    // Null signals the end of the file. With nMax 1 nothing could be read anyway, so the empty
    // string is returned instead.
    return n == 0 && nMax > 1 ? nullptr : lpsz;
}

BOOL CStdioFile::ReadString(CString& rString) {
    std::string line;
    int c;
    while ((c = GetChar()) >= 0) {
        line += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    // Decided before the newline is removed, so a blank line gives TRUE with an empty string and
    // only the end of the file gives FALSE.
    BOOL bRead = !line.empty();
    if (bRead && line.back() == '\n')
        line.pop_back();
    rString = CString(std::move(line));
    return bRead;
}

void CStdioFile::WriteString(LPCSTR lpsz) {
    if (lpsz == nullptr)
        AfxThrowFileException(CFileException::genericException, EINVAL, m_strFileName);
    // No newline is added; in text mode Write expands the ones already in the string.
    Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    auto* p = static_cast<BYTE*>(lpBuf);
    UINT n = 0;
    if (!m_bText) {
        while (n < nCount && PeekRawByte() >= 0) {
            // Copies whatever the buffer holds in one piece; the peek in the loop condition
            // refills it when it is used up.
            size_t nChunk = std::min<size_t>(nCount - n, m_nEnd - m_nNext);
            std::memcpy(p + n, m_buffer.data() + m_nNext, nChunk);
            m_nNext += nChunk;
            n += static_cast<UINT>(nChunk);
        }
        return n;
    }
    int c;
    // The count is of converted characters, so the file position can advance by more than n.
    while (n < nCount && (c = GetChar()) >= 0)
        p[n++] = static_cast<BYTE>(c);
    return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    // Bytes buffered for no file would be dropped without a word at Close: fail as CFile does.
    if (m_hFile == hFileNull && nCount != 0)
        ThrowErrno(EBADF);
    const auto* p = static_cast<const BYTE*>(lpBuf);
    if (!m_bText) {
        PutBytes(p, nCount);
        return;
    }
    static const BYTE crlf[2] = {'\r', '\n'};
    size_t nStart = 0;
    for (size_t i = 0; i < nCount; ++i) {
        // The run before each LF is passed on whole and the LF replaced by CR LF: "a\nb" becomes
        // the four bytes a, CR, LF, b.
        if (p[i] == '\n') {
            PutBytes(p + nStart, i - nStart);
            PutBytes(crlf, 2);
            nStart = i + 1;
        }
    }
    PutBytes(p + nStart, nCount - nStart);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
    // Resolved against the caller's position before the buffer is dropped. With 100 bytes fetched
    // from the start and 30 consumed, a seek of 5 from current goes to 35, not 105.
    if (nFrom == current) {
        lOff += static_cast<LONGLONG>(GetPosition());
        nFrom = begin;
    }
    FlushWrites();
    m_nNext = 0;
    m_nEnd = 0;
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const {
    ULONGLONG pos = CFile::GetPosition();
    return m_bWriting ? pos + m_nEnd : pos - (m_nEnd - m_nNext);
}

ULONGLONG CStdioFile::GetLength() const {
    ULONGLONG length = CFile::GetLength();
    // Waiting bytes may reach past the end on disk, but when they overwrite the middle the length
    // on disk is still the larger.
    return m_bWriting ? std::max<ULONGLONG>(length, GetPosition()) : length;
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
    ULONGLONG pos = GetPosition();
    // Seeking to the current position writes out or drops the buffer, so no stale bytes outlive
    // the change of length.
    Seek(static_cast<LONGLONG>(pos), begin);
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush() {
    FlushWrites();
}

void CStdioFile::Close() {
    if (m_hFile != hFileNull) {
        try {
            FlushWrites();
        } catch (CException*) {
            // The descriptor is released even when the last write fails, and the caller still gets
            // that exception.
            Abort();
            throw;
        }
    }
    ResetBuffer();
    CFile::Close();
}

void CStdioFile::Abort() {
    // Waiting bytes are discarded, so the destructor will not try to write them to a closed file.
    ResetBuffer();
    CFile::Abort();
}
