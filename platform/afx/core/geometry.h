// CPoint, CSize and CRect over the Win32 structures. A rectangle's right and bottom edges are
// outside it, as GDI fills it.
#pragma once

#include "platform/win/types.h"

class CSize;
class CRect;

class CPoint : public POINT {
public:
    // Starts at the origin, unlike a plain POINT, which is left uninitialised when declared
    // without an initialiser.
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int initX, int initY) : POINT{initX, initY} {}
    constexpr CPoint(POINT initPt) : POINT(initPt) {}
    // Explicit, so that a size never turns into a point unasked; the overloads below treat the two
    // differently.
    constexpr explicit CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
    // The low word is x, the high word y, both signed.
    constexpr explicit CPoint(DWORD dwPoint)
        : POINT{static_cast<SHORT>(LOWORD(dwPoint)), static_cast<SHORT>(HIWORD(dwPoint))} {}

    constexpr void Offset(int xOffset, int yOffset) {
        x += xOffset;
        y += yOffset;
    }
    constexpr void Offset(POINT point) { Offset(point.x, point.y); }
    constexpr void Offset(SIZE size) { Offset(size.cx, size.cy); }
    constexpr void SetPoint(int X, int Y) {
        x = X;
        y = Y;
    }

    constexpr bool operator==(POINT point) const { return x == point.x && y == point.y; }
    // An exact match for two CPoints; with the POINT overload alone, C++20 would also try it with
    // the operands swapped and find neither better.
    constexpr bool operator==(const CPoint& point) const { return x == point.x && y == point.y; }
    constexpr void operator+=(SIZE size) { Offset(size); }
    constexpr void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    constexpr void operator+=(POINT point) { Offset(point); }
    constexpr void operator-=(POINT point) { Offset(-point.x, -point.y); }

    constexpr CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    constexpr CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
    constexpr CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The difference of two points is a size, while their sum is a point: (10,20) - (4,5) gives
    // the size (6,15). The body has to wait until CSize is complete.
    constexpr CSize operator-(POINT point) const;
    // Returns a moved copy of the rectangle and leaves the source alone. The pointer is
    // dereferenced, so it must not be null.
    CRect operator+(const RECT* lpRect) const;
    CRect operator-(const RECT* lpRect) const;
};

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    constexpr CSize(SIZE initSize) : SIZE(initSize) {}
    constexpr explicit CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}
    // Low word is cx, high word cy, both sign-extended: 0xFFFF0005 gives cx 5 and cy -1.
    constexpr explicit CSize(DWORD dwSize)
        : SIZE{static_cast<SHORT>(LOWORD(dwSize)), static_cast<SHORT>(HIWORD(dwSize))} {}

    constexpr bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    constexpr bool operator==(const CSize& size) const { return cx == size.cx && cy == size.cy; }
    constexpr void operator+=(SIZE size) {
        cx += size.cx;
        cy += size.cy;
    }
    constexpr void operator-=(SIZE size) {
        cx -= size.cx;
        cy -= size.cy;
    }
    constexpr void SetSize(int CX, int CY) {
        cx = CX;
        cy = CY;
    }

    constexpr CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    constexpr CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
    // Combining a size with a point yields a point; the subtraction takes the point from the size,
    // so (10,10) - (3,4) is (7,6).
    constexpr CPoint operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
    constexpr CPoint operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
    CRect operator+(const RECT* lpRect) const;
    CRect operator-(const RECT* lpRect) const;
};

constexpr CSize CPoint::operator-(POINT point) const {
    return CSize(x - point.x, y - point.y);
}

// A RECT with arithmetic. Coordinates are kept exactly as given: nothing here reorders crossed
// edges except NormalizeRect, and until it is called such a rectangle counts as empty and contains
// no point.
class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& srcRect) : RECT(srcRect) {}
    // Copies through the pointer without a check, so null is not allowed; the set operations take
    // their operands this way.
    constexpr CRect(const RECT* lpSrcRect) : RECT(*lpSrcRect) {}
    // The far corner is the point plus the size: (10,20) with size (30,40) gives (10,20,40,60).
    constexpr CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative when the edges are crossed; the same holds for Height and Size.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    // A view into the rectangle, not a copy: writing through it moves the left and top edges. It
    // relies on left and top lying next to each other like x and y, and on CPoint adding no data.
    // The const overloads return copies instead.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction towards zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Lets a CRect be passed where a Win32 call takes a RECT pointer. The pointer refers to this
    // object, so the callee can change it and it is good only as long as the object lives.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty: no area (width or height zero or negative). Null: all four coordinates zero.
    constexpr BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
    constexpr BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // Left and top are inside, right and bottom are not: for edges 0 and 10, 0 and 9 hit and 10
    // misses.
    constexpr BOOL PtInRect(POINT point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    constexpr void SetRect(int x1, int y1, int x2, int y2) {
        left = x1;
        top = y1;
        right = x2;
        bottom = y2;
    }
    constexpr void SetRect(POINT topLeft, POINT bottomRight) {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void CopyRect(LPCRECT lpSrcRect) { *static_cast<RECT*>(this) = *lpSrcRect; }
    // Compares coordinates, not areas: two empty rectangles with different coordinates are
    // unequal.
    constexpr BOOL EqualRect(LPCRECT lpRect) const {
        return left == lpRect->left && top == lpRect->top && right == lpRect->right &&
               bottom == lpRect->bottom;
    }

    // Each side moves outwards, so the width grows by twice x: (10,10,20,20) inflated by 2,3
    // becomes (8,7,22,23).
    constexpr void InflateRect(int x, int y) {
        left -= x;
        top -= y;
        right += x;
        bottom += y;
    }
    constexpr void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The argument holds four margins, one for each side, and not an area; positive values push
    // that side outwards.
    constexpr void InflateRect(LPCRECT lpRect) {
        left -= lpRect->left;
        top -= lpRect->top;
        right += lpRect->right;
        bottom += lpRect->bottom;
    }
    constexpr void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Nothing stops the edges from crossing: a width of 10 deflated by 6 becomes -2, and the
    // rectangle then counts as empty.
    constexpr void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    constexpr void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    constexpr void DeflateRect(LPCRECT lpRect) {
        left += lpRect->left;
        top += lpRect->top;
        right -= lpRect->right;
        bottom -= lpRect->bottom;
    }
    constexpr void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    // Both edges of an axis move by the same amount, so width and height stay as they were.
    constexpr void OffsetRect(int x, int y) {
        left += x;
        top += y;
        right += x;
        bottom += y;
    }
    constexpr void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    constexpr void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Swaps crossed edges on each axis independently, so (10,5,0,20) becomes (0,5,10,20). Needed
    // before PtInRect or the set operations when the corners may come in either order, as in a
    // drag.
    constexpr void NormalizeRect() {
        if (left > right) {
            const LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            const LONG t = top;
            top = bottom;
            bottom = t;
        }
    }

    // Each returns whether the result is non-empty; an empty result is set to all zeros.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2);
    // The smallest rectangle around both, including the gap between them: (0,0,10,10) and
    // (20,20,30,30) give (0,0,30,30).
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2);
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2);

    constexpr bool operator==(const RECT& rect) const { return EqualRect(&rect); }
    // Two CRects compare through this one, not through the base (which C++20 finds ambiguous).
    constexpr bool operator==(const CRect& rect) const { return EqualRect(&rect); }
    constexpr void operator+=(POINT point) { OffsetRect(point); }
    constexpr void operator+=(SIZE size) { OffsetRect(size); }
    // A rectangle pointer changes the size by its margins, whereas a point or a size moves the
    // rectangle.
    constexpr void operator+=(LPCRECT lpRect) { InflateRect(lpRect); }
    constexpr void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    constexpr void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    constexpr void operator-=(LPCRECT lpRect) { DeflateRect(lpRect); }
    // This object is both operand and destination, and the BOOL is dropped; test IsRectEmpty
    // afterwards to learn whether anything is left.
    void operator&=(const RECT& rect) { IntersectRect(this, &rect); }
    void operator|=(const RECT& rect) { UnionRect(this, &rect); }

    constexpr CRect operator+(POINT point) const {
        CRect r(*this);
        r.OffsetRect(point);
        return r;
    }
    constexpr CRect operator-(POINT point) const {
        CRect r(*this);
        r.OffsetRect(-point.x, -point.y);
        return r;
    }
    constexpr CRect operator+(SIZE size) const {
        CRect r(*this);
        r.OffsetRect(size);
        return r;
    }
    constexpr CRect operator-(SIZE size) const {
        CRect r(*this);
        r.OffsetRect(-size.cx, -size.cy);
        return r;
    }
    constexpr CRect operator+(LPCRECT lpRect) const {
        CRect r(*this);
        r.InflateRect(lpRect);
        return r;
    }
    constexpr CRect operator-(LPCRECT lpRect) const {
        CRect r(*this);
        r.DeflateRect(lpRect);
        return r;
    }
    CRect operator&(const RECT& rect2) const {
        CRect r;
        r.IntersectRect(this, &rect2);
        return r;
    }
    CRect operator|(const RECT& rect2) const {
        CRect r;
        r.UnionRect(this, &rect2);
        return r;
    }
};

// The classes may add no data members or virtual functions: TopLeft and BottomRight reinterpret
// the coordinates in place.
static_assert(sizeof(CPoint) == sizeof(POINT) && sizeof(CSize) == sizeof(SIZE) &&
              sizeof(CRect) == sizeof(RECT));
