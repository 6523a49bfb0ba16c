#include "platform/win/kernel/crt.h"

#include "platform/win/kernel/path.h"
#include "platform/win/kernel/text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* Chars(const unsigned char* s) {
    return reinterpret_cast<const char*>(s);
}

unsigned char* Bytes(const char* s) {
    return reinterpret_cast<unsigned char*>(const_cast<char*>(s));
}

size_t CharSize(const char* p) {
    // A character ends early at a NUL, which is never a continuation byte.
    return WdCharSizeUtf8(p, strnlen(p, 4));
}

// The UTF-8 bytes of code point c (at most 4, NUL-terminated).
void Encode(unsigned int c, char out[5]) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        out[1] = '\0';
    } else if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        out[2] = '\0';
    } else if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        out[3] = '\0';
    } else {
        out[0] = static_cast<char>(0xF0 | (c >> 18));
        out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (c & 0x3F));
        out[4] = '\0';
    }
}

// Copies at most size - 1 bytes of [from, from + n), cut at a character boundary.
void CopyPart(char* out, size_t size, const char* from, size_t n) {
    if (out == nullptr)
        return;
    if (n > size - 1) {
        n = size - 1;
        while (n > 0 && (static_cast<unsigned char>(from[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(out, from, n);
    out[n] = '\0';
}

int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

char* ToText(unsigned long long magnitude, bool negative, char* buf, int radix) {
    if (radix < 2 || radix > 36) {
        buf[0] = '\0';
        return buf;
    }
    char digits[72];
    int n = 0;
    do {
        unsigned d = static_cast<unsigned>(magnitude % static_cast<unsigned>(radix));
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude != 0);
    char* p = buf;
    if (negative)
        *p++ = '-';
    while (n > 0)
        *p++ = digits[--n];
    *p = '\0';
    return buf;
}

char* SignedToText(int32_t value, char* buf, int radix) {
    if (radix == 10 && value < 0)
        return ToText(static_cast<unsigned long long>(-static_cast<int64_t>(value)), true, buf, radix);
    return ToText(static_cast<uint32_t>(value), false, buf, radix);
}

} // namespace

int _mbscmp(const unsigned char* a, const unsigned char* b) {
    return Sign(std::strcmp(Chars(a), Chars(b)));
}

int _mbsicmp(const unsigned char* a, const unsigned char* b) {
    return WdCompareNoCase(Chars(a), Chars(b));
}

int _mbsnbicmp(const unsigned char* a, const unsigned char* b, size_t n) {
    return WdCompareNoCaseN(Chars(a), Chars(b), n);
}

namespace {
// The first (or last) whole character c of s; the terminator for c == 0.
const char* FindChar(const char* s, unsigned int c, bool last) {
    char needle[5];
    Encode(c, needle);
    size_t n = std::strlen(needle);
    const char* found = nullptr;
    for (const char* p = s;; p += CharSize(p)) {
        bool match = c == 0 ? *p == '\0' : CharSize(p) == n && std::strncmp(p, needle, n) == 0;
        if (match) {
            found = p;
            if (!last)
                return found;
        }
        if (*p == '\0')
            return found;
    }
}
} // namespace

unsigned char* _mbschr(const unsigned char* s, unsigned int c) {
    return Bytes(FindChar(Chars(s), c, false));
}

unsigned char* _mbsrchr(const unsigned char* s, unsigned int c) {
    return Bytes(FindChar(Chars(s), c, true));
}

unsigned char* _mbsstr(const unsigned char* s, const unsigned char* sub) {
    size_t n = std::strlen(Chars(sub));
    for (const char* p = Chars(s);; p += CharSize(p)) {
        if (std::strncmp(p, Chars(sub), n) == 0)
            return Bytes(p);
        if (*p == '\0')
            return nullptr;
    }
}

unsigned char* _mbsinc(const unsigned char* p) {
    size_t size = CharSize(Chars(p));
    return Bytes(Chars(p) + (size == 0 ? 1 : size));
}

unsigned char* _mbsdec(const unsigned char* start, const unsigned char* current) {
    if (current <= start)
        return nullptr;
    return Bytes(WdCharPrevUtf8(Chars(start), Chars(current)));
}

size_t _mbslen(const unsigned char* s) {
    size_t count = 0;
    for (const char* p = Chars(s); *p != '\0'; p += CharSize(p))
        ++count;
    return count;
}

unsigned char* _mbsupr(unsigned char* s) {
    WdUpperCaseUtf8(reinterpret_cast<char*>(s));
    return s;
}

unsigned char* _mbslwr(unsigned char* s) {
    WdLowerCaseUtf8(reinterpret_cast<char*>(s));
    return s;
}

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    const char* p = path != nullptr ? path : "";
    if (WdHasDrivePrefix(p)) {
        CopyPart(drive, _MAX_DRIVE, p, 2);
        p += 2;
    } else {
        CopyPart(drive, _MAX_DRIVE, p, 0);
    }
    // Walk by characters so that only whole single-byte characters count as separators or dots.
    const char* lastSeparator = nullptr;
    const char* lastDot = nullptr;
    for (const char* q = p; *q != '\0'; q += CharSize(q)) {
        if (WdIsPathSeparator(*q))
            lastSeparator = q;
        else if (*q == '.')
            lastDot = q;
    }
    const char* name = lastSeparator != nullptr ? lastSeparator + 1 : p;
    CopyPart(dir, _MAX_DIR, p, static_cast<size_t>(name - p));
    const char* end = name + std::strlen(name);
    const char* dot = lastDot != nullptr && lastDot >= name ? lastDot : end;
    CopyPart(fname, _MAX_FNAME, name, static_cast<size_t>(dot - name));
    CopyPart(ext, _MAX_EXT, dot, static_cast<size_t>(end - dot));
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
    std::string result;
    if (drive != nullptr && drive[0] != '\0') {
        result += drive[0];
        result += ':';
    }
    if (dir != nullptr && dir[0] != '\0') {
        result += dir;
        if (!WdIsPathSeparator(result.back()))
            result += std::strchr(dir, '/') != nullptr && std::strchr(dir, '\\') == nullptr ? '/' : '\\';
    }
    if (fname != nullptr)
        result += fname;
    if (ext != nullptr && ext[0] != '\0') {
        if (ext[0] != '.')
            result += '.';
        result += ext;
    }
    CopyPart(path, _MAX_PATH, result.data(), result.size());
}

char* _fullpath(char* buf, const char* path, size_t max) {
    std::string full = WdFullPath(path != nullptr && path[0] != '\0' ? path : ".");
    if (buf == nullptr) {
        size_t size = full.size() + 1 > max ? full.size() + 1 : max;
        buf = static_cast<char*>(std::malloc(size < _MAX_PATH ? _MAX_PATH : size));
        if (buf == nullptr)
            return nullptr;
    } else if (full.size() + 1 > max) {
        return nullptr;
    }
    std::memcpy(buf, full.c_str(), full.size() + 1);
    return buf;
}

int _stricmp(const char* a, const char* b) {
    return WdCompareNoCase(a, b);
}

int _strnicmp(const char* a, const char* b, size_t n) {
    return WdCompareNoCaseN(a, b, n);
}

char* _strupr(char* s) {
    WdUpperCaseUtf8(s);
    return s;
}

char* _strlwr(char* s) {
    WdLowerCaseUtf8(s);
    return s;
}

int _vsnprintf(char* buf, size_t count, const char* format, va_list args) {
    int n = std::vsnprintf(buf, count, format, args);
    if (n < 0)
        return -1;
    return static_cast<size_t>(n) >= count ? -1 : n;
}

int _snprintf(char* buf, size_t count, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = _vsnprintf(buf, count, format, args);
    va_end(args);
    return n;
}

char* _itoa(int value, char* buf, int radix) {
    return SignedToText(value, buf, radix);
}

char* _ltoa(long value, char* buf, int radix) {
    return SignedToText(static_cast<int32_t>(value), buf, radix);
}

char* _ultoa(unsigned long value, char* buf, int radix) {
    return ToText(static_cast<uint32_t>(value), false, buf, radix);
}

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    int64_t product = static_cast<int64_t>(a) * b;
    int64_t divisor = c;
    if (divisor < 0) {
        divisor = -divisor;
        product = -product;
    }
    // Half the divisor towards the sign of the result, then truncate: half away from zero.
    int64_t result = (product >= 0 ? product + divisor / 2 : product - divisor / 2) / divisor;
    if (result > INT32_MAX || result < -INT32_MAX)
        return -1;
    return static_cast<int>(result);
}
