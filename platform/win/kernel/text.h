// Text in the ANSI code page, which is UTF-8 here, and the one case-folding table of the platform.
//
// Upper-casing, lower-casing and every case-ignoring comparison (CharUpperA, lstrcmpiA, _stricmp,
// _mbsicmp, CString::MakeUpper/CompareNoCase, ...) go through the functions below, so that they
// all agree. They fold ASCII letters and the Latin-1 letters (U+00C0..U+00DE <-> U+00E0..U+00FE,
// except the signs U+00D7/U+00F7; U+00DF and U+00FF have no Latin-1 partner and stay). Every
// other byte, including those of other scripts and malformed sequences, is left as it is. The
// folds keep the byte length, so they work in place.
#pragma once

#include "platform/win/types.h"

#include <cstddef>

// --- The fold table and UTF-8 helpers (the C++ API of the platform layer) ---

// Upper and lower case of a code point; anything outside ASCII and Latin-1 letters comes back.
char32_t WdFoldUpper(char32_t cp);
char32_t WdFoldLower(char32_t cp);
bool WdIsLetter(char32_t cp); // ASCII and Latin-1 letters
bool WdIsUpper(char32_t cp);
bool WdIsLower(char32_t cp);

// Bytes of the UTF-8 character that starts at s (1..4; 1 for a malformed or cut sequence, so a
// lone lead or continuation byte is a character of its own). n is the number of bytes available.
size_t WdCharSizeUtf8(const char* s, size_t n);
// Decodes the character at s into cp and returns its byte size; a malformed byte decodes as
// itself (0x80..0xFF) with size 1.
size_t WdDecodeUtf8(const char* s, size_t n, char32_t* cp);
// The start of the character before position pos of s (s <= start < pos); s when pos == s.
const char* WdCharPrevUtf8(const char* s, const char* pos);

// Fold n bytes of s in place; return n. A character cut by the end of the range is left alone.
size_t WdUpperCaseUtf8(char* s, size_t n);
size_t WdLowerCaseUtf8(char* s, size_t n);
// The same for a NUL-terminated text; returns its length.
size_t WdUpperCaseUtf8(char* s);
size_t WdLowerCaseUtf8(char* s);

// Case-ignoring comparison: <0, 0 or >0 in code-point order of the lower-cased texts (which for
// UTF-8 is the byte order of the folded bytes). Embedded NULs compare as bytes.
int WdCompareNoCase(const char* a, size_t na, const char* b, size_t nb);
// NUL-terminated forms; the second stops after at most n bytes of each text.
int WdCompareNoCase(const char* a, const char* b);
int WdCompareNoCaseN(const char* a, const char* b, size_t n);

// --- Win32 character and string functions (ANSI) ---

// With a pointer whose value is below 0x10000 these take it as one character (as Win32 does) and
// return the converted character in the same form.
LPSTR CharUpperA(LPSTR s);
LPSTR CharLowerA(LPSTR s);
DWORD CharUpperBuffA(LPSTR s, DWORD n);
DWORD CharLowerBuffA(LPSTR s, DWORD n);
LPSTR CharNextA(LPCSTR s);
LPSTR CharPrevA(LPCSTR start, LPCSTR s);
BOOL IsCharAlphaA(CHAR ch);
BOOL IsCharAlphaNumericA(CHAR ch);
BOOL IsCharUpperA(CHAR ch);
BOOL IsCharLowerA(CHAR ch);

int lstrcmpA(LPCSTR a, LPCSTR b);
int lstrcmpiA(LPCSTR a, LPCSTR b);
int lstrlenA(LPCSTR s);
LPSTR lstrcpyA(LPSTR dst, LPCSTR src);
LPSTR lstrcpynA(LPSTR dst, LPCSTR src, int max);
LPSTR lstrcatA(LPSTR dst, LPCSTR src);

#define CharUpper CharUpperA
#define CharLower CharLowerA
#define CharUpperBuff CharUpperBuffA
#define CharLowerBuff CharLowerBuffA
#define CharNext CharNextA
#define CharPrev CharPrevA
#define IsCharAlpha IsCharAlphaA
#define IsCharAlphaNumeric IsCharAlphaNumericA
#define IsCharUpper IsCharUpperA
#define IsCharLower IsCharLowerA
#define lstrcmp lstrcmpA
#define lstrcmpi lstrcmpiA
#define lstrlen lstrlenA
#define lstrcpy lstrcpyA
#define lstrcpyn lstrcpynA
#define lstrcat lstrcatA

// --- Conversion between the ANSI code page (UTF-8) and UTF-16 ---

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400

// Win32 rules: a length of -1 means NUL-terminated (the NUL is converted and counted); a
// destination size of 0 asks for the size needed; a destination too small gives 0 with
// ERROR_INSUFFICIENT_BUFFER. Malformed UTF-8 becomes U+FFFD (or fails with MB_ERR_INVALID_CHARS);
// an unpaired surrogate becomes U+FFFD in UTF-8. CP_ACP, CP_OEMCP, CP_THREAD_ACP and CP_UTF8 are
// all UTF-8; other code pages are refused with ERROR_INVALID_PARAMETER.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, LPBOOL usedDefault);
