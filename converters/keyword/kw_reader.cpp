#include "converters/keyword/kw_reader.h"

#include "platform/win/kernel/text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

void CKwReader::Reset() {
    m_line.Empty();
    m_nPos = 0;
    m_nLineNumber = 0;
    m_cComment = 0;
}

void CKwReader::SetCommentChar(char c) {
    if (c != 0)
        m_cComment = c;
}

bool CKwReader::ReadLine(FILE* pFile) {
    m_line.Empty();
    m_nPos = 0;
    if (pFile == nullptr)
        return false;
    // One physical line of any length at a time; the length comes with it, so that a NUL inside
    // does not cut it.
    char* pBuffer = m_buffer.release();
    ssize_t nRead;
    while ((nRead = ::getline(&pBuffer, &m_nCapacity, pFile)) > 0) {
        ++m_nLineNumber;
        size_t n = static_cast<size_t>(nRead);
        if (pBuffer[n - 1] == '\n')
            --n;
        // A NUL would end the text early; it reads as a blank.
        std::replace(pBuffer, pBuffer + n, '\0', ' ');
        size_t i = 0;
        while (i < n && IsDelimiter(pBuffer[i]))
            ++i;
        if (i < n && (m_cComment == 0 || pBuffer[i] != m_cComment)) {
            // Copied into the text's own room, which the lines before made large enough.
            std::memcpy(m_line.GetBufferSetLength(static_cast<int>(n)), pBuffer, n);
            break;
        }
    }
    m_buffer.reset(pBuffer);
    return true;
}

bool CKwReader::SeekLine(FILE* pFile, const CString& first, bool bIgnoreCase) {
    CString token;
    for (;;) {
        ReadLine(pFile);
        if (m_line.IsEmpty())
            return false;
        if (NextToken(token) && (bIgnoreCase ? WdCompareNoCase(token, first) == 0 : token == first))
            return true;
    }
}

namespace {

// Into the token's own room: no text is made and moved for each token.
void CopyToken(const char* pStart, int nLength, CString& token) {
    std::memcpy(token.GetBufferSetLength(nLength), pStart, static_cast<size_t>(nLength));
}

} // namespace

bool CKwReader::NextToken(CString& token) {
    // The line ends at its end and at the comment character, which is never consumed.
    const char* pLine = m_line.GetString();
    const int nLength = m_line.GetLength();
    const auto ends = [&](int i) { return i >= nLength || (m_cComment != 0 && pLine[i] == m_cComment); };
    int i = m_nPos;
    while (!ends(i) && IsDelimiter(pLine[i]))
        ++i;
    if (ends(i)) {
        m_nPos = i;
        token.Empty();
        return false;
    }
    const int nStart = i++;
    const char cFirst = pLine[nStart];
    if (cFirst == '\'' || cFirst == '"') {
        // A quoted token runs to its closing quote, delimiters included.
        while (!ends(i) && pLine[i] != cFirst)
            ++i;
        if (!ends(i))
            ++i;
        CopyToken(pLine + nStart, i - nStart, token);
        m_nPos = i;
        return true;
    }
    while (!ends(i) && !IsDelimiter(pLine[i]))
        ++i;
    CopyToken(pLine + nStart, i - nStart, token);
    if (!ends(i))
        ++i; // the delimiter is consumed
    m_nPos = i;
    return true;
}

CString CKwReader::LineNumberText() const {
    CString text;
    text.Format("%d", m_nLineNumber);
    return text;
}

bool CKwReader::IsQuoted(const CString& token) {
    const int n = token.GetLength();
    return n >= 2 && (token[0] == '\'' || token[0] == '"') && token[n - 1] == token[0];
}

CString CKwReader::Unquoted(const CString& token) {
    return IsQuoted(token) ? token.Mid(1, token.GetLength() - 2) : token;
}

bool CKwReader::IsOpenQuoted(const CString& token) {
    const int n = token.GetLength();
    return n >= 2 && (token[0] == '\'' || token[0] == '"') && token[n - 1] != token[0];
}
