#include "platform/win/kernel/text.h"

#include "platform/win/kernel/error.h"

#include <array>
#include <cstring>

namespace {

struct FoldEntry {
    unsigned char upper;
    unsigned char lower;
};

// The one fold table: code points U+0000..U+00FF. In UTF-8 the Latin-1 letters are the
// two-byte sequences C3 80..C3 9E and C3 A0..C3 BE, so a fold never changes a byte length.
constexpr std::array<FoldEntry, 256> MakeFoldTable() {
    std::array<FoldEntry, 256> table{};
    for (unsigned cp = 0; cp < 256; ++cp) {
        table[cp].upper = static_cast<unsigned char>(cp);
        table[cp].lower = static_cast<unsigned char>(cp);
    }
    for (unsigned cp = 'a'; cp <= 'z'; ++cp) {
        table[cp].upper = static_cast<unsigned char>(cp - 0x20);
        table[cp - 0x20].lower = static_cast<unsigned char>(cp);
    }
    for (unsigned cp = 0xE0; cp <= 0xFE; ++cp) {
        if (cp == 0xF7) // division sign; its partner U+00D7 is the multiplication sign
            continue;
        table[cp].upper = static_cast<unsigned char>(cp - 0x20);
        table[cp - 0x20].lower = static_cast<unsigned char>(cp);
    }
    return table;
}

constexpr std::array<FoldEntry, 256> s_foldTable = MakeFoldTable();

constexpr unsigned char kLatin1Lead = 0xC3;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The byte at s[i] after folding; it depends only on the byte and the one before it, because
// 0xC3 is never a continuation byte and the fold keeps the lead byte.
template <bool Upper>
unsigned char FoldedByte(const unsigned char* s, size_t i) {
    unsigned char b = s[i];
    if (b < 0x80)
        return Upper ? s_foldTable[b].upper : s_foldTable[b].lower;
    if (i > 0 && s[i - 1] == kLatin1Lead && IsContinuation(b)) {
        unsigned cp = 0xC0u | (b & 0x3Fu);
        unsigned folded = Upper ? s_foldTable[cp].upper : s_foldTable[cp].lower;
        return static_cast<unsigned char>(0x80u | (folded & 0x3Fu));
    }
    return b;
}

template <bool Upper>
size_t FoldInPlace(char* text, size_t n) {
    auto* s = reinterpret_cast<unsigned char*>(text);
    for (size_t i = 0; i < n; ++i)
        s[i] = FoldedByte<Upper>(s, i);
    return n;
}

int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Decodes one well-formed UTF-8 character; returns its size, or 0 when the bytes are malformed.
size_t DecodeStrict(const unsigned char* s, size_t n, char32_t* cp) {
    if (n == 0)
        return 0;
    unsigned char b0 = s[0];
    if (b0 < 0x80) {
        *cp = b0;
        return 1;
    }
    size_t size;
    char32_t value;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        size = 2;
        value = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        size = 3;
        value = b0 & 0x0Fu;
        if (b0 == 0xE0)
            lo = 0xA0; // overlong
        else if (b0 == 0xED)
            hi = 0x9F; // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        size = 4;
        value = b0 & 0x07u;
        if (b0 == 0xF0)
            lo = 0x90;
        else if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (n < size)
        return 0;
    if (s[1] < lo || s[1] > hi)
        return 0;
    for (size_t k = 1; k < size; ++k) {
        if (!IsContinuation(s[k]))
            return 0;
        value = (value << 6) | (s[k] & 0x3Fu);
    }
    *cp = value;
    return size;
}

size_t AvailableBytes(const char* s) {
    // A character is at most four bytes; a NUL ends it early (it is never a continuation byte).
    return strnlen(s, 4);
}

bool IsSmallValue(const void* p) {
    return reinterpret_cast<uintptr_t>(p) < 0x10000;
}

} // namespace

char32_t WdFoldUpper(char32_t cp) {
    return cp < 256 ? s_foldTable[cp].upper : cp;
}

char32_t WdFoldLower(char32_t cp) {
    return cp < 256 ? s_foldTable[cp].lower : cp;
}

bool WdIsUpper(char32_t cp) {
    return cp < 256 && s_foldTable[cp].lower != cp;
}

bool WdIsLower(char32_t cp) {
    return cp < 256 && s_foldTable[cp].upper != cp;
}

bool WdIsLetter(char32_t cp) {
    // The two Latin-1 letters without a partner are letters too.
    return WdIsUpper(cp) || WdIsLower(cp) || cp == 0xDF || cp == 0xFF;
}

size_t WdCharSizeUtf8(const char* s, size_t n) {
    char32_t cp;
    size_t size = DecodeStrict(reinterpret_cast<const unsigned char*>(s), n, &cp);
    return size == 0 ? (n == 0 ? 0 : 1) : size;
}

size_t WdDecodeUtf8(const char* s, size_t n, char32_t* cp) {
    size_t size = DecodeStrict(reinterpret_cast<const unsigned char*>(s), n, cp);
    if (size != 0)
        return size;
    if (n == 0) {
        *cp = 0;
        return 0;
    }
    *cp = static_cast<unsigned char>(s[0]);
    return 1;
}

const char* WdCharPrevUtf8(const char* s, const char* pos) {
    if (pos <= s)
        return s;
    const char* p = pos - 1;
    for (int back = 0; back < 3 && p > s && IsContinuation(static_cast<unsigned char>(*p)); ++back)
        --p;
    if (WdCharSizeUtf8(p, static_cast<size_t>(pos - p)) == static_cast<size_t>(pos - p))
        return p;
    return pos - 1;
}

size_t WdUpperCaseUtf8(char* s, size_t n) {
    return FoldInPlace<true>(s, n);
}

size_t WdLowerCaseUtf8(char* s, size_t n) {
    return FoldInPlace<false>(s, n);
}

size_t WdUpperCaseUtf8(char* s) {
    return FoldInPlace<true>(s, std::strlen(s));
}

size_t WdLowerCaseUtf8(char* s) {
    return FoldInPlace<false>(s, std::strlen(s));
}

int WdCompareNoCase(const char* a, size_t na, const char* b, size_t nb) {
    auto* sa = reinterpret_cast<const unsigned char*>(a);
    auto* sb = reinterpret_cast<const unsigned char*>(b);
    size_t n = na < nb ? na : nb;
    for (size_t i = 0; i < n; ++i) {
        int d = static_cast<int>(FoldedByte<false>(sa, i)) - static_cast<int>(FoldedByte<false>(sb, i));
        if (d != 0)
            return Sign(d);
    }
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

int WdCompareNoCaseN(const char* a, const char* b, size_t n) {
    auto* sa = reinterpret_cast<const unsigned char*>(a);
    auto* sb = reinterpret_cast<const unsigned char*>(b);
    for (size_t i = 0; i < n; ++i) {
        int d = static_cast<int>(FoldedByte<false>(sa, i)) - static_cast<int>(FoldedByte<false>(sb, i));
        if (d != 0)
            return Sign(d);
        if (sa[i] == 0)
            return 0;
    }
    return 0;
}

int WdCompareNoCase(const char* a, const char* b) {
    return WdCompareNoCaseN(a, b, static_cast<size_t>(-1));
}

// --- Win32 ---

namespace {
// Below 0x10000 the "pointer" is one character, converted and returned the same way.
template <bool Upper>
LPSTR CharCaseA(LPSTR s) {
    if (IsSmallValue(s)) {
        auto ch = static_cast<unsigned char>(reinterpret_cast<uintptr_t>(s));
        unsigned char folded = ch < 0x80 ? (Upper ? s_foldTable[ch].upper : s_foldTable[ch].lower) : ch;
        return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(folded));
    }
    FoldInPlace<Upper>(s, std::strlen(s));
    return s;
}
} // namespace

LPSTR CharUpperA(LPSTR s) {
    return CharCaseA<true>(s);
}

LPSTR CharLowerA(LPSTR s) {
    return CharCaseA<false>(s);
}

DWORD CharUpperBuffA(LPSTR s, DWORD n) {
    if (s == nullptr)
        return 0;
    return static_cast<DWORD>(WdUpperCaseUtf8(s, n));
}

DWORD CharLowerBuffA(LPSTR s, DWORD n) {
    if (s == nullptr)
        return 0;
    return static_cast<DWORD>(WdLowerCaseUtf8(s, n));
}

LPSTR CharNextA(LPCSTR s) {
    if (*s == '\0')
        return const_cast<LPSTR>(s);
    return const_cast<LPSTR>(s + WdCharSizeUtf8(s, AvailableBytes(s)));
}

LPSTR CharPrevA(LPCSTR start, LPCSTR s) {
    return const_cast<LPSTR>(WdCharPrevUtf8(start, s));
}

// A single ANSI byte is a whole character only below 0x80; the Latin-1 letters are two bytes
// in UTF-8, so they are not single-byte letters.
BOOL IsCharAlphaA(CHAR ch) {
    auto b = static_cast<unsigned char>(ch);
    return b < 0x80 && WdIsLetter(b);
}

BOOL IsCharAlphaNumericA(CHAR ch) {
    auto b = static_cast<unsigned char>(ch);
    return IsCharAlphaA(ch) || (b >= '0' && b <= '9');
}

BOOL IsCharUpperA(CHAR ch) {
    auto b = static_cast<unsigned char>(ch);
    return b < 0x80 && WdIsUpper(b);
}

BOOL IsCharLowerA(CHAR ch) {
    auto b = static_cast<unsigned char>(ch);
    return b < 0x80 && WdIsLower(b);
}

int lstrcmpA(LPCSTR a, LPCSTR b) {
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    return Sign(std::strcmp(a, b));
}

int lstrcmpiA(LPCSTR a, LPCSTR b) {
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    return WdCompareNoCase(a, b);
}

int lstrlenA(LPCSTR s) {
    return s == nullptr ? 0 : static_cast<int>(std::strlen(s));
}

LPSTR lstrcpyA(LPSTR dst, LPCSTR src) {
    if (dst == nullptr || src == nullptr)
        return nullptr;
    return std::strcpy(dst, src);
}

LPSTR lstrcpynA(LPSTR dst, LPCSTR src, int max) {
    if (dst == nullptr || max <= 0)
        return dst;
    int i = 0;
    if (src != nullptr)
        for (; i < max - 1 && src[i] != '\0'; ++i)
            dst[i] = src[i];
    dst[i] = '\0';
    return dst;
}

LPSTR lstrcatA(LPSTR dst, LPCSTR src) {
    if (dst == nullptr || src == nullptr)
        return nullptr;
    return std::strcat(dst, src);
}

// --- UTF-8 <-> UTF-16 ---

namespace {
// Every code page the program means is UTF-8 here; any other would be converted wrongly, so it is
// refused.
bool IsUtf8CodePage(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || codePage == CP_UTF8;
}
} // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen) {
    if (!IsUtf8CodePage(codePage) || src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0 ||
        (dst == nullptr && dstLen != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = srcLen == -1 ? std::strlen(src) + 1 : static_cast<size_t>(srcLen);
    auto* s = reinterpret_cast<const unsigned char*>(src);
    size_t out = 0;
    auto put = [&](char16_t unit) {
        if (dstLen != 0 && out < static_cast<size_t>(dstLen))
            dst[out] = unit;
        ++out;
    };
    for (size_t i = 0; i < n;) {
        char32_t cp;
        size_t size = DecodeStrict(s + i, n - i, &cp);
        if (size == 0) {
            if (flags & MB_ERR_INVALID_CHARS) {
                SetLastError(ERROR_NO_UNICODE_TRANSLATION);
                return 0;
            }
            cp = 0xFFFD;
            size = 1;
        }
        i += size;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(static_cast<char16_t>(0xD800 + (cp >> 10)));
            put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            put(static_cast<char16_t>(cp));
        }
    }
    if (dstLen != 0 && out > static_cast<size_t>(dstLen)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return static_cast<int>(out);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR src, int srcLen, LPSTR dst, int dstLen, LPCSTR,
                        LPBOOL usedDefault) {
    if (!IsUtf8CodePage(codePage) || src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0 ||
        (dst == nullptr && dstLen != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = 0;
    if (srcLen == -1) {
        while (src[n] != 0)
            ++n;
        ++n;
    } else {
        n = static_cast<size_t>(srcLen);
    }
    if (usedDefault != nullptr)
        *usedDefault = FALSE;
    size_t out = 0;
    auto put = [&](unsigned byte) {
        if (dstLen != 0 && out < static_cast<size_t>(dstLen))
            dst[out] = static_cast<char>(byte);
        ++out;
    };
    for (size_t i = 0; i < n; ++i) {
        char32_t cp = src[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (src[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
            if (usedDefault != nullptr)
                *usedDefault = TRUE;
        }
        if (cp < 0x80) {
            put(cp);
        } else if (cp < 0x800) {
            put(0xC0 | (cp >> 6));
            put(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            put(0xE0 | (cp >> 12));
            put(0x80 | ((cp >> 6) & 0x3F));
            put(0x80 | (cp & 0x3F));
        } else {
            put(0xF0 | (cp >> 18));
            put(0x80 | ((cp >> 12) & 0x3F));
            put(0x80 | ((cp >> 6) & 0x3F));
            put(0x80 | (cp & 0x3F));
        }
    }
    if (dstLen != 0 && out > static_cast<size_t>(dstLen)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return static_cast<int>(out);
}
