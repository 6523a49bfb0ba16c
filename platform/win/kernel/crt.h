// The C runtime's extras the program uses: multibyte strings (UTF-8 here: a sequence is one
// character, and a continuation byte never matches a single-byte character such as '\'), path
// splitting and joining, case-ignoring comparison and folding through the platform's one fold
// table (text.h), bounded formatting and number conversion; and the kernel's MulDiv.
#pragma once

#include "platform/win/types.h"

#include <cstdarg>
#include <cstddef>

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

int _mbscmp(const unsigned char* a, const unsigned char* b);
int _mbsicmp(const unsigned char* a, const unsigned char* b);
// Compares at most n bytes.
int _mbsnbicmp(const unsigned char* a, const unsigned char* b, size_t n);
// c is a code point; the match starts on a character boundary. c == 0 finds the terminator.
unsigned char* _mbschr(const unsigned char* s, unsigned int c);
unsigned char* _mbsrchr(const unsigned char* s, unsigned int c);
unsigned char* _mbsstr(const unsigned char* s, const unsigned char* sub);
unsigned char* _mbsinc(const unsigned char* p);
// Null when current is not after start.
unsigned char* _mbsdec(const unsigned char* start, const unsigned char* current);
size_t _mbslen(const unsigned char* s);
unsigned char* _mbsupr(unsigned char* s);
unsigned char* _mbslwr(unsigned char* s);

// Splits at the last '\' or '/': the drive keeps its colon, the folder its separators, the
// extension its dot. Parts longer than their buffer (the _MAX_* sizes) are cut at a character
// boundary. Any output may be null.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Joins the parts (any may be null or empty); a separator is added after the folder when it has
// none, of the kind the folder already uses ('\' when it has none), and a dot before the extension.
// path must hold _MAX_PATH bytes; a longer result is cut.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);
// The absolute path (see WdFullPath); buf null gets a malloc'ed buffer. Null when it does not fit.
char* _fullpath(char* buf, const char* path, size_t max);

int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t n);
char* _strupr(char* s);
char* _strlwr(char* s);

// -1 when the output did not fit in count bytes. Unlike the original runtime the result is always
// terminated within count (the last byte gives way), so a caller never reads past the buffer.
int _snprintf(char* buf, size_t count, const char* format, ...) __attribute__((format(printf, 3, 4)));
int _vsnprintf(char* buf, size_t count, const char* format, va_list args);

// radix 2..36, lower-case digits. Only radix 10 writes a sign; other radixes show the 32-bit
// two's complement, as the 32-bit runtime did (long is 32 bits there).
char* _itoa(int value, char* buf, int radix);
char* _ltoa(long value, char* buf, int radix);
char* _ultoa(unsigned long value, char* buf, int radix);

// a * b / c in 64 bits, rounded half away from zero; -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);
