/*
 * Reads names such as "A[7:0]" into a base and two ends, and turns them into member names,
 * offsets, widths and relations between ranges. ParseRangeName is the single gate: the functions
 * that take a whole range name call it and give their own failure answer when it refuses. The
 * order of the ends carries the direction, so members of "A[7:0]" count down from 7. Sums on the
 * ends are mostly done in 64 bits because the ends may span all of int.
 */
#include "dbcore/objects/range_name.h"

#include <cctype>
#include <cstdlib>

namespace {

// The three accepted separators between the numbers, tried in this order.
const char* const s_separators[] = {":", "..", "-"};
const char s_szUpwardEnd[] = "+";
const char s_szDownwardEnd[] = "-";
const char s_szNoRange[] = "?";
// The base text must fit the 255 characters that the name's scanning allows it.
constexpr int kMaxBaseLength = 255;

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A decimal number as a "%d" conversion reads it: white space skipped, an optional sign, at least
// one digit. A number outside the 32-bit range does not read.
bool ScanNumber(const char*& p, int& rValue) {
    const char* q = p;
    while (IsSpace(*q))
        ++q;
    bool bNegative = false;
    if (*q == '+' || *q == '-')
        bNegative = *q++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*q)))
        return false;
    int64_t n = 0;
    while (std::isdigit(static_cast<unsigned char>(*q))) {
        n = n * 10 + (*q++ - '0');
        // One above INT32_MAX is let through for now because -2147483648 needs it; the check after
        // the sign rejects the positive one. Stopping here also keeps a long digit string from
        // overflowing n.
        if (n > static_cast<int64_t>(INT32_MAX) + 1)
            return false;
    }
    if (bNegative)
        n = -n;
    if (n < INT32_MIN || n > INT32_MAX)
        return false;
    rValue = static_cast<int>(n);
    p = q;
    return true;
}

// One scan form: base up to '[', '[', first, separator, last, then the rest up to white space
// (at least one character). Returns whether all four fields were filled; rRest is the rest.
bool ScanForm(const char* pName, const char* pSeparator, CString& rBase, int& rFirst, int& rLast,
              const char*& rRest) {
    const char* p = pName;
    while (*p != 0 && *p != '[')
        ++p;
    const int nBase = static_cast<int>(p - pName);
    if (nBase == 0 || nBase > kMaxBaseLength || *p != '[')
        return false;
    ++p;
    int nFirst = 0, nLast = 0;
    if (!ScanNumber(p, nFirst))
        return false;
    // White space before the separator fails the form, while ScanNumber skips it after: "A[0: 7]"
    // reads, "A[0 :7]" does not.
    for (const char* s = pSeparator; *s != 0; ++s, ++p)
        if (*p != *s)
            return false;
    if (!ScanNumber(p, nLast))
        return false;
    while (IsSpace(*p))
        ++p;
    if (*p == 0)
        return false;
    rBase = CString(pName, nBase);
    rFirst = nFirst;
    rLast = nLast;
    rRest = p;
    return true;
}

CString MemberName(LPCSTR lpszBase, int64_t nNumber) {
    CString text;
    text.Format("%s%lld", lpszBase, static_cast<long long>(nNumber));
    return text;
}

} // namespace

// The outputs are written only when TRUE is returned, so callers keep their initial values on
// failure.
BOOL ParseRangeName(LPCSTR lpszName, CString& rBase, int& rFirst, int& rLast) {
    if (lpszName == nullptr || *lpszName == 0)
        return FALSE;
    for (const char* pSeparator : s_separators) {
        CString base;
        int nFirst = 0, nLast = 0;
        const char* pRest = nullptr;
        if (!ScanForm(lpszName, pSeparator, base, nFirst, nLast, pRest))
            continue;
        // The first form that reads every field decides.
        if (*pRest != ']')
            return FALSE;
        // Both ends count: "A[7:0]" gives |0 - 7| + 1 = 8, and "A[3:3]" gives 1.
        const int64_t nWidth = std::llabs(static_cast<int64_t>(nLast) - nFirst) + 1;
        if (nWidth > WD_MAX_RANGE_WIDTH)
            return FALSE;
        rBase = base;
        rFirst = nFirst;
        rLast = nLast;
        return TRUE;
    }
    return FALSE;
}

int GetRangeNameWidth(LPCSTR lpszName) {
    CString base;
    int nFirst = 0, nLast = 0;
    if (!ParseRangeName(lpszName, base, nFirst, nLast))
        return -1;
    return static_cast<int>(std::llabs(static_cast<int64_t>(nLast) - nFirst) + 1);
}

CString GetRangeBaseName(LPCSTR lpszName) {
    CString base;
    int nFirst = 0, nLast = 0;
    if (!ParseRangeName(lpszName, base, nFirst, nLast))
        base.Empty();
    return base;
}

int RangeMemberOffset(LPCSTR lpszRangeName, LPCSTR lpszMemberName) {
    CString base;
    int nFirst = 0, nLast = 0;
    if (!ParseRangeName(lpszRangeName, base, nFirst, nLast))
        return -1;
    const CString member(lpszMemberName);
    if (member.Left(base.GetLength()).Compare(base) != 0)
        return -1;
    // A matching prefix alone is not enough: for base "A", the member "AB5" stops here because
    // "B5" is no number.
    const char* p = member.GetString() + base.GetLength();
    int n = 0;
    if (!ScanNumber(p, n))
        return -1;
    if (nFirst <= n && n <= nLast)
        return static_cast<int>(static_cast<int64_t>(n) - nFirst);
    // Offsets count from the first end in the range's own direction: in "A[7:0]", "A5" is 7 - 5 =
    // 2.
    if (nLast <= n && n <= nFirst)
        return static_cast<int>(static_cast<int64_t>(nFirst) - n);
    return -1;
}

// Steps from nIndex toward nLast: 7 with last 0 and step 2 gives 5, while 1 would give -1, past
// the end, so the text becomes "-" and the answer FALSE.
BOOL NextRangeMemberName(CString& rText, LPCSTR lpszBase, int nIndex, int nLast, int nStep) {
    int64_t nNext = nIndex;
    if (nLast < nIndex) {
        nNext -= nStep;
        if (nNext < nLast) {
            rText = s_szDownwardEnd;
            return FALSE;
        }
    } else {
        nNext += nStep;
        if (nNext > nLast) {
            rText = s_szUpwardEnd;
            return FALSE;
        }
    }
    rText = MemberName(lpszBase, nNext);
    return TRUE;
}

CString RangeMemberAt(LPCSTR lpszRangeName, int nOffset) {
    CString base;
    int nFirst = 0, nLast = 0;
    if (!ParseRangeName(lpszRangeName, base, nFirst, nLast))
        return CString(s_szNoRange);
    // "A[7:0]" at offset 2 gives "A5"; offset 8 gives -1, below the last end, and so "-".
    if (nLast < nFirst) {
        const int64_t n = static_cast<int64_t>(nFirst) - nOffset;
        return n < nLast ? CString(s_szDownwardEnd) : MemberName(base, n);
    }
    const int64_t n = static_cast<int64_t>(nFirst) + nOffset;
    return n > nLast ? CString(s_szUpwardEnd) : MemberName(base, n);
}

BOOL FormatRangeName(CString& rText, LPCSTR lpszBase, int nFirst, int nLast) {
    rText.Format("%s[%d:%d]", lpszBase, nFirst, nLast);
    return TRUE;
}

// For upward ranges against 2..5: the same ends give 1, 3..4 inside gives 2, 4..9 overlapping
// gives 3, 7..9 apart gives 4, and 0..9 covering it gives 0. The equality test must come first,
// since equal ranges also pass the inside test.
int RangeRelation(int a1, int a2, int b1, int b2) {
    if (b1 == a1 && b2 == a2)
        return 1;
    // Upward A is a1..a2; a downward one is tested with its ends exchanged.
    const int lo = a1 <= a2 ? a1 : a2;
    const int hi = a1 <= a2 ? a2 : a1;
    if (b1 >= lo && b2 <= hi)
        return 2;
    if ((b1 < lo && b2 < lo) || (b1 > hi && b2 > hi))
        return 4;
    if (b2 < b1)
        return (b1 >= hi && b2 <= lo) ? 0 : 3;
    return (b1 <= lo && b2 >= hi) ? 0 : 3;
}

// 5 means not comparable: a name that is no range, or bases that differ.
int CompareRanges(LPCSTR lpszA, LPCSTR lpszB) {
    CString baseA, baseB;
    int a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    if (!ParseRangeName(lpszA, baseA, a1, a2) || !ParseRangeName(lpszB, baseB, b1, b2))
        return 5;
    if (baseA.Compare(baseB) != 0)
        return 5;
    return RangeRelation(a1, a2, b1, b2);
}

CRangeName::CRangeName(LPCSTR lpszName) {
    // A name that does not parse leaves the members at their initial values.
    if (ParseRangeName(lpszName, m_baseName, m_nFirst, m_nLast)) {
        m_nCurrent = m_nFirst;
        m_bDone = FALSE;
    }
}

// The returned reference is to m_memberName, which the next call overwrites.
const CString& CRangeName::NextMember(CStatus& status) {
    status.Clear();
    if (m_bDone) {
        m_memberName.Empty();
        status = WD_E_END_OF_ITERATION;
        return m_memberName;
    }
    m_memberName = MemberName(m_baseName, m_nCurrent);
    if (m_nLast < m_nFirst) {
        // The counter moves on after the name is built, so the last member is still returned with
        // a cleared status. "A[2:0]" yields A2, A1, A0, and the fourth call reports the end.
        if (--m_nCurrent < m_nLast)
            m_bDone = TRUE;
    } else if (++m_nCurrent > m_nLast) {
        m_bDone = TRUE;
    }
    return m_memberName;
}
