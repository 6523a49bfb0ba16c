#include "converters/keyword/kw_reader.h"

#include "platform/win/kernel/text.h"

#include <algorithm>
#include <string>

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

namespace {

// One physical line without its line feed, of any length; false at the end of the file. Read
// by bytes, so that a NUL inside the line does not cut it.
bool ReadPhysicalLine(FILE* pFile, std::string& line) {
    line.clear();
    int c;
    while ((c = getc_unlocked(pFile)) != EOF && c != '\n')
        line += static_cast<char>(c);
    return c != EOF || !line.empty();
}

} // namespace

bool CKwReader::ReadLine(FILE* pFile) {
    m_line.Empty();
    m_nPos = 0;
    if (pFile == nullptr)
        return false;
    std::string line;
    while (ReadPhysicalLine(pFile, line)) {
        ++m_nLineNumber;
        // A NUL would end the text early; it reads as a blank.
        std::replace(line.begin(), line.end(), '\0', ' ');
        size_t i = 0;
        while (i < line.size() && IsDelimiter(line[i]))
            ++i;
        if (i < line.size() && (m_cComment == 0 || line[i] != m_cComment)) {
            m_line = line.c_str();
            return true;
        }
    }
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

char CKwReader::Peek() const {
    if (m_nPos >= m_line.GetLength())
        return 0;
    const char c = m_line[m_nPos];
    return c == m_cComment && m_cComment != 0 ? 0 : c;
}

bool CKwReader::NextToken(CString& token) {
    token.Empty();
    while (Peek() != 0 && IsDelimiter(Peek()))
        ++m_nPos;
    const char cFirst = Peek();
    if (cFirst == 0)
        return false;
    const int nStart = m_nPos++;
    if (cFirst == '\'' || cFirst == '"') {
        // A quoted token runs to its closing quote, delimiters included.
        while (Peek() != 0 && Peek() != cFirst)
            ++m_nPos;
        if (Peek() == cFirst)
            ++m_nPos;
        token = m_line.Mid(nStart, m_nPos - nStart);
        return true;
    }
    while (Peek() != 0 && !IsDelimiter(Peek()))
        ++m_nPos;
    token = m_line.Mid(nStart, m_nPos - nStart);
    if (Peek() != 0)
        ++m_nPos; // the delimiter is consumed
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
