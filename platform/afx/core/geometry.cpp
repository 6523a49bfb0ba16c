/*
 * Moves rectangles by a point or size and works out their intersection, union and difference. The
 * size operators go through the point ones, which shift a copy. The three set operations read both
 * operands before they write the result, so the destination may also be an operand, as the
 * compound operators of CRect need.
 */
#include "platform/afx/core/geometry.h"

#include <algorithm>

CRect CPoint::operator+(const RECT* lpRect) const {
    CRect r(lpRect);
    r.OffsetRect(x, y);
    return r;
}

CRect CPoint::operator-(const RECT* lpRect) const {
    CRect r(lpRect);
    r.OffsetRect(-x, -y);
    return r;
}

// A size offsets a rectangle as the point of the same coordinates does.
CRect CSize::operator+(const RECT* lpRect) const {
    return CPoint(cx, cy) + lpRect;
}

CRect CSize::operator-(const RECT* lpRect) const {
    return CPoint(cx, cy) - lpRect;
}

BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) {
    const CRect a(lpRect1);
    const CRect b(lpRect2);
    // Edges that only touch do not overlap: 0 to 10 and 10 to 20 share no column, because the
    // right edge is outside.
    if (a.IsRectEmpty() || b.IsRectEmpty() || a.left >= b.right || b.left >= a.right || a.top >= b.bottom ||
        b.top >= a.bottom) {
        SetRectEmpty();
        return FALSE;
    }
    SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    return TRUE;
}

BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) {
    // An empty operand adds nothing.
    const CRect a(lpRect1);
    const CRect b(lpRect2);
    if (a.IsRectEmpty()) {
        if (b.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = b;
    } else if (b.IsRectEmpty()) {
        *this = a;
    } else {
        SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
    }
    return TRUE;
}

BOOL CRect::SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) {
    // The first rectangle shrinks only where the second covers a whole side of it.
    CRect r(lpRectSrc1);
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    CRect cut;
    if (cut.IntersectRect(&r, lpRectSrc2)) {
        // The cut spans the full height, so a side strip can go: (0,0,10,10) less (6,-5,20,20)
        // cuts (6,0,10,10) and leaves right at 6. A cut in the middle touches neither side and
        // changes nothing, as two pieces would remain.
        if (cut.top == r.top && cut.bottom == r.bottom) {
            if (cut.left == r.left)
                r.left = cut.right;
            else if (cut.right == r.right)
                r.right = cut.left;
        } else if (cut.left == r.left && cut.right == r.right) {
            if (cut.top == r.top)
                r.top = cut.bottom;
            else if (cut.bottom == r.bottom)
                r.bottom = cut.top;
        }
    }
    // A cut equal to the whole rectangle moved left onto right above, so total cover ends up here.
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}
