/*
 * Holds free helpers for text, coordinates and object kinds, plus an array that fills itself from
 * a separated text. They share no state, and the text helpers report a missing token, extension or
 * number through an empty string or 0, while a failed status is thrown.
 */
#include "documents/doc_utils.h"

#include "dbcore/objects/model_object.h"
#include "foundation/app_exception.h"
#include "platform/afx/windows/wnd.h"

#include <algorithm>
#include <cstring>
#include <limits>

CString GetToken(int nIndex, LPCSTR lpszText, LPCSTR lpszDelimiters) {
    const auto isDelimiter = [lpszDelimiters](char ch) { return std::strchr(lpszDelimiters, ch) != nullptr; };
    LPCSTR p = lpszText;
    for (int n = 0;; ++n) {
        // The end test must come first: strchr also finds the terminating zero, so without it this
        // loop would run past the text. For "a,,b" split at ",", index 1 gives "b".
        while (*p != '\0' && isDelimiter(*p))
            ++p;
        if (*p == '\0')
            return CString();
        LPCSTR pStart = p;
        while (*p != '\0' && !isDelimiter(*p))
            ++p;
        if (n == nIndex)
            return CString(pStart, static_cast<int>(p - pStart));
    }
}

void ClientRectInParent(CWnd* pParent, CWnd* pChild, CRect& rRect) {
    pChild->GetWindowRect(&rRect);
    pParent->ScreenToClient(&rRect);
}

namespace {

int Snap(int v, int nStep) {
    const int r = v % nStep;
    // Computed in 64 bits because rounding up can pass the int range. With step 10, 15 gives 10,
    // 16 gives 20 and -17 gives -10, as a negative remainder is never above half the step.
    const int64_t nSnapped = int64_t{v} - r + (r > nStep / 2 ? nStep : 0);
    // Past the largest coordinate the point goes to the multiple below it.
    return nSnapped > std::numeric_limits<int>::max() ? v - r : static_cast<int>(nSnapped);
}

} // namespace

void SnapToGrid(CPoint& rPoint, int nStep) {
    if (nStep <= 0)
        return;
    rPoint.x = Snap(rPoint.x, nStep);
    rPoint.y = Snap(rPoint.y, nStep);
}

CString GetExtension(LPCSTR lpszFileName) {
    LPCSTR pDot = std::strrchr(lpszFileName, '.');
    if (pDot == nullptr || pDot == lpszFileName)
        return CString();
    return CString(pDot + 1);
}

int IncrementTrailingNumber(CString& rName, int nDelta) {
    const int nLength = rName.GetLength();
    int nStart = nLength;
    while (nStart > 0 && IsDigit(rName[nStart - 1]))
        --nStart;
    if (nStart == nLength)
        return 0;
    // Digits past what 64 bits hold saturate.
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 10 - 10;
    int64_t n = 0;
    // The cap leaves room for one more digit and for the delta without overflow. "R009" plus 1
    // becomes "R010", "R99" plus 1 grows to "R100", and "R3" minus 5 stops at "R0".
    for (int i = nStart; i < nLength; ++i)
        n = std::min(kLimit, n * 10 + (rName[i] - '0'));
    n = std::max<int64_t>(0, n + nDelta);
    CString digits;
    digits.Format("%0*lld", nLength - nStart, static_cast<long long>(n));
    rName = rName.Left(nStart) + digits;
    return nDelta;
}

// ---- CSeparatedStringArray ------------------------------------------------------------------------

CSeparatedStringArray::CSeparatedStringArray(LPCSTR lpszText) {
    const size_t nSeparator = std::strlen(kSeparator);
    LPCSTR p = lpszText;
    // "a;;;b;;;c" yields "a" and "b"; a text must end with the separator for its last piece to be
    // kept.
    while (LPCSTR pFound = std::strstr(p, kSeparator)) {
        Add(CString(p, static_cast<int>(pFound - p)));
        p = pFound + nSeparator;
    }
}

void ThrowOnFailure(const CStatus& status) {
    if (status.IsFailure())
        ThrowStatusException(status);
}

int KindOrThrow(CModelObject* pObject) {
    CStatus status;
    const int nKind = pObject->GetKind(status);
    ThrowOnFailure(status);
    return nKind;
}

BOOL IsDrawingKind(int nKind) {
    return (nKind >= 33 && nKind <= 35) || nKind == 64 || nKind == 75 || nKind == 76;
}
