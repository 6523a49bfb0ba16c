// Small utilities the documents, dialogs and shapes share: a token picker, a child window's
// rectangle in its parent, grid snapping, file-name extensions, the numbering of repeated names
// and a text split at a separator. (The integer linear map is the shapes' CLinearMap.)
#pragma once

#include "platform/afx/collections/array.h"
#include "platform/afx/core/geometry.h"
#include "platform/afx/core/string.h"

#include <cstdint>

class CModelObject;
class CStatus;
class CWnd;

// Token nIndex (0 the first) of the text split at any of the delimiters, runs of delimiters
// counting as one; empty when there are fewer tokens.
CString GetToken(int nIndex, LPCSTR lpszText, LPCSTR lpszDelimiters);
// The child's window rectangle in the parent's client coordinates.
void ClientRectInParent(CWnd* pParent, CWnd* pChild, CRect& rRect);
// Each coordinate to the nearest multiple of the step, halves (and negatives) toward zero; a step
// of 0 or less snaps nothing.
void SnapToGrid(CPoint& rPoint, int nStep);
// The characters after the last '.'; empty without one, or when the only '.' comes first.
CString GetExtension(LPCSTR lpszFileName);
// The number at the end of the name becomes max(0, n + delta), at least as wide as it was (zeros
// in front); answers the delta. A name without trailing digits is left as it is and 0 answered.
int IncrementTrailingNumber(CString& rName, int nDelta);
inline bool IsDigit(int ch) {
    return ch >= '0' && ch <= '9';
}
inline void ZeroThreeWords(int32_t* pWords) {
    pWords[0] = pWords[1] = pWords[2] = 0;
}

// A failed status is thrown as a status exception; a success returns.
void ThrowOnFailure(const CStatus& status);
// The object's kind; a failed read is thrown as a status exception.
int KindOrThrow(CModelObject* pObject);
// The kinds a design shows as drawings: 33 to 35, 64, 75 and 76.
BOOL IsDrawingKind(int nKind);

// The pieces of a text before each separator; what follows the last one is not a piece.
class CSeparatedStringArray : public CStringArray {
public:
    explicit CSeparatedStringArray(LPCSTR lpszText);

    static constexpr const char* kSeparator = ";;;";
};
