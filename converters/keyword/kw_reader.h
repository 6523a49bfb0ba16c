// The lexical side of keyword files, shared by the record reader, the table import and the
// section scan: lines (a comment character skips a line or ends it), tokens split at blanks, TABs
// and commas, and quoted tokens that keep their quotes and the delimiters inside them.
#pragma once

#include "platform/afx/core/string.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

class CKwReader {
public:
    // Line number 0, no line, no comment character.
    void Reset();
    // A 0 leaves the comment character as it is.
    void SetCommentChar(char c);
    // The next line that holds a token; the empty text at the end of the file. Every physical
    // line read counts. False only for a null file.
    bool ReadLine(FILE* pFile);
    // Reads on to the line whose first token is the text (case-sensitive, or ignoring case);
    // false at the end of the file.
    bool SeekLine(FILE* pFile, const CString& first, bool bIgnoreCase);
    // The next token of the line; false when it has none left.
    bool NextToken(CString& token);
    const CString& GetLine() const { return m_line; }
    int GetLineNumber() const { return m_nLineNumber; }
    CString LineNumberText() const;

    static bool IsDelimiter(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }
    // At least two characters that begin and end with the same quote, single or double.
    static bool IsQuoted(const CString& token);
    // The token without its quotes when it is quoted; else as it is.
    static CString Unquoted(const CString& token);
    // Begins with a quote that is not closed at its end.
    static bool IsOpenQuoted(const CString& token);

private:
    // The line buffer getline grows.
    struct CFree {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, CFree> m_buffer;
    size_t m_nCapacity = 0;
    CString m_line;
    int m_nPos = 0;
    int m_nLineNumber = 0;
    char m_cComment = 0;
};
