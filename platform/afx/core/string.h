// CString: a text of UTF-8 bytes with the class library's interface. Indexes and lengths count
// bytes; the searching, spanning, trimming and reversing members treat a UTF-8 sequence as one
// character, so a byte of a multi-byte character never matches an ASCII one.
#pragma once

#include "platform/win/kernel/resource.h"
#include "platform/win/types.h"

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCSTR psz) : m_str(psz != nullptr ? psz : "") {}
    CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}
    CString(LPCSTR pch, int nLength)
        : m_str(pch != nullptr && nLength > 0 ? std::string(pch, nLength) : std::string()) {}
    explicit CString(char ch, int nRepeat = 1) : m_str(nRepeat > 0 ? nRepeat : 0, ch) {}
    explicit CString(std::string_view text) : m_str(text) {}
    explicit CString(std::string&& text) noexcept : m_str(std::move(text)) {}
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR psz) {
        m_str.assign(psz != nullptr ? psz : "");
        return *this;
    }
    CString& operator=(const unsigned char* psz) { return *this = reinterpret_cast<LPCSTR>(psz); }
    CString& operator=(char ch) {
        m_str.assign(1, ch);
        return *this;
    }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    char GetAt(int nIndex) const { return m_str[nIndex]; }
    char operator[](int nIndex) const { return m_str[nIndex]; }
    void SetAt(int nIndex, char ch) { m_str[nIndex] = ch; }
    operator LPCSTR() const { return m_str.c_str(); }
    LPCSTR GetString() const { return m_str.c_str(); }
    std::string_view View() const { return m_str; }

    CString& operator+=(const CString& s) {
        m_str += s.m_str;
        return *this;
    }
    CString& operator+=(LPCSTR psz) {
        if (psz != nullptr)
            m_str += psz;
        return *this;
    }
    CString& operator+=(char ch) {
        m_str += ch;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return Concat(a.m_str, b.m_str); }
    friend CString operator+(const CString& a, LPCSTR b) { return Concat(a.m_str, b != nullptr ? b : ""); }
    friend CString operator+(LPCSTR a, const CString& b) { return Concat(a != nullptr ? a : "", b.m_str); }
    friend CString operator+(const CString& a, char b) { return Concat(a.m_str, std::string_view(&b, 1)); }
    friend CString operator+(char a, const CString& b) { return Concat(std::string_view(&a, 1), b.m_str); }

    // Byte order, which for UTF-8 is code-point order.
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.m_str.compare(b.m_str) <=> 0;
    }
    friend std::strong_ordering operator<=>(const CString& a, LPCSTR b) { return a.Compare(b) <=> 0; }

    // <0, 0 or >0 as strcmp.
    int Compare(LPCSTR psz) const;
    // Ignoring case as the platform folds it (ASCII and Latin-1 letters).
    int CompareNoCase(LPCSTR psz) const;
    // Collation is code-point order, as Compare.
    int Collate(LPCSTR psz) const { return Compare(psz); }
    int CollateNoCase(LPCSTR psz) const { return CompareNoCase(psz); }

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    // The leading characters that are (SpanIncluding) or are not (SpanExcluding) in the set.
    CString SpanIncluding(LPCSTR lpszCharSet) const;
    CString SpanExcluding(LPCSTR lpszCharSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();

    // Each returns the number of replacements, removals, or the new length.
    int Replace(char chOld, char chNew);
    int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR psz);
    int Delete(int nIndex, int nCount = 1);

    void TrimLeft();
    void TrimLeft(char chTarget);
    void TrimLeft(LPCSTR lpszTargets);
    void TrimRight();
    void TrimRight(char chTarget);
    void TrimRight(LPCSTR lpszTargets);

    // Byte indexes, or -1.
    int Find(char ch) const { return Find(ch, 0); }
    int Find(char ch, int nStart) const;
    int Find(LPCSTR lpszSub) const { return Find(lpszSub, 0); }
    int Find(LPCSTR lpszSub, int nStart) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR lpszCharSet) const;

    void Format(LPCSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(LPCSTR lpszFormat, va_list argList);
    void AppendFormat(LPCSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormatV(LPCSTR lpszFormat, va_list argList);

    // The string-table text of that number; FALSE (and empty) when there is none. (Named
    // LoadStringA by the Win32 macro wherever the resource header is seen, which is everywhere
    // this header is.)
    BOOL LoadString(UINT nID);

    // Direct access: the buffer holds at least nMinBufLength bytes and a terminator; the
    // length is settled by ReleaseBuffer (-1: up to the first zero byte).
    LPSTR GetBuffer(int nMinBufLength = 0);
    LPSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void FreeExtra() { m_str.shrink_to_fit(); }

private:
    static CString Concat(std::string_view a, std::string_view b);

    std::string m_str;
};

// Inserts the strings for "%1".."%9" of the format (a missing one shows as "?").
void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString);
void AfxFormatStrings(CString& rString, UINT nIDFormat, LPCSTR const* rglpsz, int nString);
void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);
