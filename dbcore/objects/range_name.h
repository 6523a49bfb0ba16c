// Range names: a base text followed by a bracketed first and last member number, such as
// "D[0:7]", standing for the members D0 .. D7 (or downwards, "D[7:0]"). The numbers are separated
// by ':', ".." or '-'; after the last number the name goes on with the closing bracket and may
// carry further characters. A range holds abs(last - first) + 1 members, at most 1024. A member
// name is the base followed directly by the member's decimal number.
//
// Texts that are not range names are answered with false, -1 or a short fixed text, never with a
// status; only CRangeName::NextMember reports 0x80050c93 at its end.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"

#include <cstdint>

constexpr int WD_MAX_RANGE_WIDTH = 1024;

BOOL ParseRangeName(LPCSTR lpszName, CString& rBase, int& rFirst, int& rLast);
// The width, -1 for a name that is not a range name.
int GetRangeNameWidth(LPCSTR lpszName);
// The base text; an empty text when the name is no range name.
CString GetRangeBaseName(LPCSTR lpszName);
// The member's distance from the first member counted in the range's direction; -1 when the range
// is no range name, the member is not the base followed by a number, or lies outside the range.
int RangeMemberOffset(LPCSTR lpszRangeName, LPCSTR lpszMemberName);
// The member step positions beyond index toward last; at the end an end text and FALSE.
BOOL NextRangeMemberName(CString& rText, LPCSTR lpszBase, int nIndex, int nLast, int nStep);
// The member offset positions from the first toward the last.
CString RangeMemberAt(LPCSTR lpszRangeName, int nOffset);
BOOL FormatRangeName(CString& rText, LPCSTR lpszBase, int nFirst, int nLast);
// 1 the same range, 2 B within A, 3 partial overlap, 4 disjoint, 0 B covers A.
int RangeRelation(int a1, int a2, int b1, int b2);
// RangeRelation of two range names of the same base (exact comparison); else 5.
int CompareRanges(LPCSTR lpszA, LPCSTR lpszB);

// The walk over the members of one range name.
class CRangeName {
public:
    explicit CRangeName(LPCSTR lpszName);
    // The next member's name with status 0; at the end (and for a name that is no range name at
    // once) an empty text and 0x80050c93.
    const CString& NextMember(CStatus& status);

private:
    CString m_baseName;
    CString m_memberName;
    int m_nFirst = 0;
    int m_nLast = 0;
    int64_t m_nCurrent = 0; // 64-bit: a range ending at the largest number steps past it
    BOOL m_bDone = TRUE;
};
