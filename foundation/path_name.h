// Path names and small text routines: the path splitter, wildcard matching, the natural order of
// names that end in a number, and the test whether a file can be opened.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

// A path split by the C runtime's splitter: the drive keeps its colon, the directory its leading
// and trailing separators, the extension its dot. Both '\' and '/' separate.
class CPathName {
public:
    explicit CPathName(LPCSTR lpszPath);

    CString GetDrive() const { return m_strDrive; }
    CString GetDirectory() const { return m_strDirectory; }
    CString GetFullPath() const { return m_strDrive + m_strDirectory + m_strTitle + m_strExtension; }
    CString GetFileName() const { return m_strTitle + m_strExtension; }

    CString m_strDrive;
    CString m_strDirectory;
    CString m_strTitle;     // the file name without its extension
    CString m_strExtension; // with its leading dot
};

// '*' matches any run of characters (also none), '?' exactly one; the whole text must match.
// Without bCaseSensitive, letters compare folded (the platform's one case-folding table).
// A UTF-8 sequence is one character.
BOOL MatchWildcard(LPCSTR lpszPattern, LPCSTR lpszText, BOOL bCaseSensitive);

// Splits a name into the text before its trailing decimal digits and their value; the number
// is -1 when the name does not end in a digit. Values past the 32-bit range stay at INT_MAX.
void SplitTrailingNumber(LPCSTR lpszName, CString& base, int& nNumber);
// Orders names such as 'R9' before 'R10': bases by text, equal bases by their numbers.
int CompareByTrailingNumber(LPCSTR lpszA, LPCSTR lpszB);

// The first character that is not a blank (0x20); tabs are not skipped.
LPCSTR SkipSpaces(LPCSTR lpsz);
LPSTR SkipSpaces(LPSTR lpsz);

// Whether the file opens: for reading with nMode 0, for reading and writing otherwise. Only a
// regular file counts.
BOOL CanOpenFile(LPCSTR lpszPath, int nMode);
