/*
 * Implements searching, editing and formatting on UTF-8 text held in m_str. Positions are byte
 * offsets, while the operations that match or reorder characters step through whole sequences with
 * CharLength, so a byte inside a longer sequence is not taken for a character. Null C strings are
 * read as empty through SafeView. Replace, Remove and MakeReverse build their result in a separate
 * string and swap it in at the end, and the format calls likewise take finished text from
 * FormatText.
 */
#include "platform/afx/core/string.h"

#include "platform/win/kernel/resource.h"
#include "platform/win/kernel/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Length of the UTF-8 character at byte i, by the platform's one reading of UTF-8.
size_t CharLength(std::string_view s, size_t i) {
    // The loops below advance by this result, so they need it to be at least 1 and no more than
    // the bytes left.
    return WdCharSizeUtf8(s.data() + i, s.size() - i);
}

// Whether the character ch (one UTF-8 sequence) is one of the characters of set.
bool InSet(std::string_view set, std::string_view ch) {
    for (size_t i = 0; i < set.size();) {
        const size_t n = CharLength(set, i);
        if (set.substr(i, n) == ch)
            return true;
        i += n;
    }
    return false;
}

std::string_view SafeView(LPCSTR psz) {
    return psz != nullptr ? std::string_view(psz) : std::string_view();
}

// Byte offset of the first character at or after start that is (or, with inSet false, is not)
// in set; npos when there is none.
size_t SpanEnd(std::string_view s, std::string_view set, bool inSet) {
    // The span runs on while membership in set equals inSet, and stops at the first character that
    // differs. If none differs the result is s.size(): for "aab" and set "a", true gives 2 and
    // false gives 0.
    size_t i = 0;
    while (i < s.size()) {
        const size_t n = CharLength(s, i);
        if (InSet(set, s.substr(i, n)) != inSet)
            break;
        i += n;
    }
    return i;
}

bool IsSpace(char c) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    // Bytes of multi-byte sequences are outside ASCII, so the trims may test single bytes.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

CString CString::Concat(std::string_view a, std::string_view b) {
    std::string r;
    r.reserve(a.size() + b.size());
    r.append(a).append(b);
    return CString(std::move(r));
}

int CString::Compare(LPCSTR psz) const {
    // Compares byte by byte without regard to locale; for valid UTF-8 this is also code point
    // order.
    const int r = std::string_view(m_str).compare(SafeView(psz));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCSTR psz) const {
    const std::string_view other = SafeView(psz);
    const int r = WdCompareNoCase(m_str.data(), m_str.size(), other.data(), other.size());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void CString::MakeUpper() {
    WdUpperCaseUtf8(m_str.data(), m_str.size());
}

void CString::MakeLower() {
    WdLowerCaseUtf8(m_str.data(), m_str.size());
}

BOOL CString::LoadString(UINT nID) {
    const char* text = WdFindString(nID);
    // A missing resource empties the string as well as returning FALSE, so the old text does not
    // survive a failed load.
    m_str.assign(text != nullptr ? text : "");
    return text != nullptr;
}

CString CString::Mid(int nFirst) const {
    // A negative nFirst makes the count larger than the text, which the other overload clips:
    // Mid(-2) on "hello" asks for 7 bytes from 0 and gives all 5.
    return Mid(nFirst, GetLength() - nFirst);
}

CString CString::Mid(int nFirst, int nCount) const {
    nFirst = std::max(nFirst, 0);
    nCount = std::max(nCount, 0);
    // substr throws when its start lies past the end, so such starts are answered here; a count
    // that is too long it clips itself.
    if (nFirst >= GetLength())
        return CString();
    return CString(std::string_view(m_str).substr(nFirst, nCount));
}

CString CString::Left(int nCount) const {
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const {
    // Without the upper bound the subtraction below would wrap around for a count longer than the
    // text.
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(std::string_view(m_str).substr(m_str.size() - nCount));
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const {
    return Left(static_cast<int>(SpanEnd(m_str, SafeView(lpszCharSet), true)));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const {
    return Left(static_cast<int>(SpanEnd(m_str, SafeView(lpszCharSet), false)));
}

void CString::MakeReverse() {
    // Characters are reversed, the bytes of each one stay in order.
    std::string r(m_str.size(), '\0');
    // Fills r from the back: for "aé" (3 bytes) the "a" lands at offset 2 and the two bytes of "é"
    // at offset 0.
    size_t out = m_str.size();
    for (size_t i = 0; i < m_str.size();) {
        const size_t n = CharLength(m_str, i);
        out -= n;
        std::memcpy(r.data() + out, m_str.data() + i, n);
        i += n;
    }
    m_str.swap(r);
}

int CString::Replace(char chOld, char chNew) {
    int count = 0;
    for (size_t i = 0; i < m_str.size();) {
        const size_t n = CharLength(m_str, i);
        if (n == 1 && m_str[i] == chOld) {
            m_str[i] = chNew;
            ++count;
        }
        i += n;
    }
    return count;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew) {
    const std::string_view oldText = SafeView(lpszOld);
    const std::string_view newText = SafeView(lpszNew);
    if (oldText.empty())
        return 0;
    int count = 0;
    std::string r;
    size_t from = 0;
    // The search resumes behind each match in the old text, so inserted text is not searched
    // again. Replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
    for (size_t at; (at = m_str.find(oldText, from)) != std::string::npos; from = at + oldText.size()) {
        r.append(m_str, from, at - from).append(newText);
        ++count;
    }
    if (count > 0) {
        r.append(m_str, from, std::string::npos);
        m_str.swap(r);
    }
    return count;
}

int CString::Remove(char ch) {
    std::string r;
    r.reserve(m_str.size());
    int count = 0;
    for (size_t i = 0; i < m_str.size();) {
        const size_t n = CharLength(m_str, i);
        if (n == 1 && m_str[i] == ch)
            ++count;
        else
            r.append(m_str, i, n);
        i += n;
    }
    m_str.swap(r);
    return count;
}

int CString::Insert(int nIndex, char ch) {
    // A zero ch becomes an empty C string, so nothing is inserted.
    return Insert(nIndex, std::string(1, ch).c_str());
}

int CString::Insert(int nIndex, LPCSTR psz) {
    // A negative index inserts at the front and one past the end appends; std::string::insert
    // would throw on a position beyond the size.
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_str.insert(static_cast<size_t>(nIndex), SafeView(psz));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
    nIndex = std::max(nIndex, 0);
    // erase clips a count that runs past the end, but throws on a start beyond it, hence the index
    // test.
    if (nCount > 0 && nIndex < GetLength())
        m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

void CString::TrimLeft() {
    size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i]))
        ++i;
    m_str.erase(0, i);
}

void CString::TrimLeft(char chTarget) {
    const char set[2] = {chTarget, '\0'};
    TrimLeft(set);
}

void CString::TrimLeft(LPCSTR lpszTargets) {
    m_str.erase(0, SpanEnd(m_str, SafeView(lpszTargets), true));
}

void CString::TrimRight() {
    size_t n = m_str.size();
    while (n > 0 && IsSpace(m_str[n - 1]))
        --n;
    m_str.resize(n);
}

void CString::TrimRight(char chTarget) {
    const char set[2] = {chTarget, '\0'};
    TrimRight(set);
}

void CString::TrimRight(LPCSTR lpszTargets) {
    // Walk forward (UTF-8 is decoded from the front) and keep the end of the last kept character.
    const std::string_view set = SafeView(lpszTargets);
    // For "a--b--" and the target "-", keep goes to 1 after "a" and to 4 after "b", so the inner
    // dashes stay. It remains 0 when all characters are targets, which empties the string.
    size_t keep = 0;
    for (size_t i = 0; i < m_str.size();) {
        const size_t n = CharLength(m_str, i);
        if (!InSet(set, std::string_view(m_str).substr(i, n)))
            keep = i + n;
        i += n;
    }
    m_str.resize(keep);
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0)
        nStart = 0;
    // Step character by character from the start so that nStart inside a sequence still only
    // matches whole characters.
    for (size_t i = 0; i < m_str.size();) {
        const size_t n = CharLength(m_str, i);
        if (n == 1 && m_str[i] == ch && i >= static_cast<size_t>(nStart))
            return static_cast<int>(i);
        i += n;
    }
    return -1;
}

int CString::Find(LPCSTR lpszSub, int nStart) const {
    if (nStart < 0)
        nStart = 0;
    // A start equal to the length is allowed: an empty lpszSub is then found there, while other
    // text gives -1.
    if (nStart > GetLength())
        return -1;
    const size_t at = m_str.find(SafeView(lpszSub), static_cast<size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    int last = -1;
    for (size_t i = 0; i < m_str.size();) {
        const size_t n = CharLength(m_str, i);
        if (n == 1 && m_str[i] == ch)
            last = static_cast<int>(i);
        i += n;
    }
    return last;
}

int CString::FindOneOf(LPCSTR lpszCharSet) const {
    // Skips the characters outside the set; reaching the end means that none of the set occurs.
    const size_t at = SpanEnd(m_str, SafeView(lpszCharSet), false);
    return at < m_str.size() ? static_cast<int>(at) : -1;
}

void CString::Format(LPCSTR lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

namespace {

// The text the format gives, made apart from the string it goes to: the format and its
// arguments may be that string's own text (s.Format("%s!", s.GetString())).
std::string FormatText(LPCSTR lpszFormat, va_list argList) {
    if (lpszFormat == nullptr)
        return std::string();
    char small[256];
    va_list copy;
    // The measuring pass uses up its argument list, so it runs on a copy and leaves argList for
    // the second pass.
    va_copy(copy, argList);
    const int needed = std::vsnprintf(small, sizeof small, lpszFormat, copy);
    va_end(copy);
    // Covers both an empty result and a formatting error, so after an error Format leaves an empty
    // string and AppendFormat adds nothing.
    if (needed <= 0)
        return std::string();
    // needed excludes the terminator: 255 bytes still fit in small, while 256 would be cut short
    // and take the second pass.
    if (static_cast<size_t>(needed) < sizeof small)
        return std::string(small, static_cast<size_t>(needed));
    std::string text(static_cast<size_t>(needed), '\0');
    // The extra byte is the terminator, written over the zero that std::string already keeps
    // behind its text.
    std::vsnprintf(text.data(), static_cast<size_t>(needed) + 1, lpszFormat, argList);
    return text;
}

} // namespace

void CString::FormatV(LPCSTR lpszFormat, va_list argList) {
    m_str = FormatText(lpszFormat, argList);
}

void CString::AppendFormat(LPCSTR lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    AppendFormatV(lpszFormat, args);
    va_end(args);
}

void CString::AppendFormatV(LPCSTR lpszFormat, va_list argList) {
    m_str += FormatText(lpszFormat, argList);
}

LPSTR CString::GetBuffer(int nMinBufLength) {
    // Only grows the string, padding it with zero bytes. Those count towards the length until
    // ReleaseBuffer cuts them off, and a later change of the string may invalidate the pointer.
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength));
    return m_str.data();
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
    m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)));
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
    // The current size is the upper limit, so a release can shorten the text but not extend it.
    // With a negative length the text ends at its first zero byte: "abc" written into
    // GetBuffer(10) of an empty string leaves 3 bytes.
    size_t n = m_str.size();
    if (nNewLength < 0)
        n = ::strnlen(m_str.data(), m_str.size());
    else if (static_cast<size_t>(nNewLength) < n)
        n = static_cast<size_t>(nNewLength);
    m_str.resize(n);
}

void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString) {
    std::string r;
    const std::string_view format = SafeView(lpszFormat);
    for (size_t i = 0; i < format.size(); ++i) {
        // Only % with a digit from 1 to 9 is a placeholder; any other % is copied as it is. With
        // the strings "x" and "y", "%2-%1-%3" gives "y-x-?". Inserted text is not scanned for
        // placeholders.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            const int n = format[i + 1] - '1';
            if (n < nString)
                r += SafeView(rglpsz[n]);
            else
                r += '?';
            ++i;
        } else {
            r += format[i];
        }
    }
    // Assigned last, so the format and the inserted strings may point into rString itself.
    rString = CString(std::move(r));
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) {
    AfxFormatStrings(rString, nIDS, &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2) {
    LPCSTR strings[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, nIDS, strings, 2);
}

void AfxFormatStrings(CString& rString, UINT nIDFormat, LPCSTR const* rglpsz, int nString) {
    CString format;
    // If the resource is missing, format is empty and so rString becomes empty too.
    format.LoadString(nIDFormat);
    AfxFormatStrings(rString, format, rglpsz, nString);
}
