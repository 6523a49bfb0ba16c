#include "foundation/path_name.h"

#include "platform/win/kernel/crt.h"
#include "platform/win/kernel/path.h"
#include "platform/win/kernel/text.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

CPathName::CPathName(LPCSTR lpszPath) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(lpszPath != nullptr ? lpszPath : "", drive, dir, fname, ext);
    m_strDrive = drive;
    m_strDirectory = dir;
    m_strTitle = fname;
    m_strExtension = ext;
}

namespace {

// One character of a pattern or text: its code point and its size in bytes.
struct Char {
    char32_t cp;
    size_t size;
};

Char CharAt(std::string_view s) {
    char32_t cp = 0;
    size_t n = WdDecodeUtf8(s.data(), s.size(), &cp);
    return {cp, n};
}

bool CharsEqual(char32_t p, char32_t t, bool bCaseSensitive) {
    if (p == t)
        return true;
    return !bCaseSensitive && WdFoldUpper(p) == WdFoldUpper(t);
}

// A pattern without stars against the whole text.
bool MatchNoStar(std::string_view p, std::string_view t, bool bCaseSensitive) {
    while (!p.empty() && !t.empty()) {
        Char pc = CharAt(p), tc = CharAt(t);
        if (pc.cp != U'?' && !CharsEqual(pc.cp, tc.cp, bCaseSensitive))
            return false;
        p.remove_prefix(pc.size);
        t.remove_prefix(tc.size);
    }
    return p.empty() && t.empty();
}

bool Match(std::string_view p, std::string_view t, bool bCaseSensitive) {
    size_t nStar = p.find('*');
    if (nStar == std::string_view::npos)
        return MatchNoStar(p, t, bCaseSensitive);
    if (p.find_first_not_of('*') == std::string_view::npos)
        return true;
    if (nStar == 0) {
        p.remove_prefix(p.find_first_not_of('*'));
        while (!t.empty()) {
            if (Match(p, t, bCaseSensitive))
                return true;
            t.remove_prefix(CharAt(t).size);
        }
        return false;
    }
    // A literal head before the first star: it takes as many characters of the text as it has.
    std::string_view head = p.substr(0, nStar);
    std::string_view rest = t;
    for (std::string_view h = head; !h.empty(); h.remove_prefix(CharAt(h).size)) {
        if (rest.empty())
            return false;
        rest.remove_prefix(CharAt(rest).size);
    }
    return MatchNoStar(head, t.substr(0, t.size() - rest.size()), bCaseSensitive) &&
           Match(p.substr(nStar), rest, bCaseSensitive);
}

} // namespace

BOOL MatchWildcard(LPCSTR lpszPattern, LPCSTR lpszText, BOOL bCaseSensitive) {
    return Match(lpszPattern != nullptr ? lpszPattern : "", lpszText != nullptr ? lpszText : "",
                 bCaseSensitive != FALSE);
}

void SplitTrailingNumber(LPCSTR lpszName, CString& base, int& nNumber) {
    std::string_view name = lpszName != nullptr ? lpszName : "";
    size_t nDigits = name.size();
    while (nDigits > 0 && name[nDigits - 1] >= '0' && name[nDigits - 1] <= '9')
        --nDigits;
    if (nDigits == name.size()) {
        base = CString(name);
        nNumber = -1;
        return;
    }
    base = CString(name.substr(0, nDigits));
    long long value = 0;
    for (char c : name.substr(nDigits)) {
        value = value * 10 + (c - '0');
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    nNumber = static_cast<int>(value);
}

int CompareByTrailingNumber(LPCSTR lpszA, LPCSTR lpszB) {
    CString baseA, baseB;
    int nA = 0, nB = 0;
    SplitTrailingNumber(lpszA, baseA, nA);
    SplitTrailingNumber(lpszB, baseB, nB);
    // Byte order of UTF-8 is code-point order, as the multibyte comparison gives.
    if (nA == -1 || nB == -1)
        return std::strcmp(lpszA != nullptr ? lpszA : "", lpszB != nullptr ? lpszB : "");
    if (int n = std::strcmp(baseA, baseB); n != 0)
        return n;
    return nA < nB ? -1 : (nA > nB ? 1 : 0);
}

LPCSTR SkipSpaces(LPCSTR lpsz) {
    while (*lpsz == ' ')
        ++lpsz;
    return lpsz;
}

LPSTR SkipSpaces(LPSTR lpsz) {
    while (*lpsz == ' ')
        ++lpsz;
    return lpsz;
}

BOOL CanOpenFile(LPCSTR lpszPath, int nMode) {
    if (lpszPath == nullptr || *lpszPath == 0)
        return FALSE;
    FILE* pFile = std::fopen(WdToPosixPath(lpszPath).c_str(), nMode == 0 ? "rb" : "r+b");
    if (pFile == nullptr)
        return FALSE;
    struct stat st {};
    bool bRegular = fstat(fileno(pFile), &st) == 0 && S_ISREG(st.st_mode);
    std::fclose(pFile);
    return bRegular ? TRUE : FALSE;
}
