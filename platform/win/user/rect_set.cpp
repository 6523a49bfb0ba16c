/*
 * Does set arithmetic on screen areas held as a list of half-open rectangles. Cutting splits
 * rectangles into smaller ones, and Add relies on Subtract to keep the pieces from overlapping.
 * The result can be read piece by piece or turned into a GDI region.
 */
#include "platform/win/user/rect_set.h"

#include "platform/win/gdi/region.h"

#include <algorithm>

namespace wd::user {

static bool IsEmpty(const RECT& r) {
    // Inverted rectangles count as empty too, which is how Intersection reports that two
    // rectangles do not meet.
    return r.left >= r.right || r.top >= r.bottom;
}

static RECT Intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

RECT RectSet::Bounds() const {
    if (m_rects.empty())
        return RECT{0, 0, 0, 0};
    RECT b = m_rects.front();
    for (const RECT& r : m_rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

void RectSet::Add(const RECT& r) {
    if (IsEmpty(r))
        return;
    // Keep the pieces disjoint: add only what is not covered yet.
    RectSet piece;
    piece.m_rects.push_back(r);
    for (const RECT& have : m_rects)
        piece.Subtract(have);
    m_rects.insert(m_rects.end(), piece.m_rects.begin(), piece.m_rects.end());
}

// Replaces each rectangle by up to four pieces around the cut: full-width strips above and below,
// then the sides between them. Cutting (3,3,6,6) from (0,0,10,10) leaves (0,0,10,3), (0,6,10,10),
// (0,3,3,6) and (6,3,10,6).
void RectSet::Subtract(const RECT& cut) {
    if (IsEmpty(cut))
        return;
    std::vector<RECT> out;
    for (const RECT& r : m_rects) {
        RECT i = Intersection(r, cut);
        if (IsEmpty(i)) {
            out.push_back(r);
            continue;
        }
        if (r.top < i.top)
            out.push_back(RECT{r.left, r.top, r.right, i.top});
        if (i.bottom < r.bottom)
            out.push_back(RECT{r.left, i.bottom, r.right, r.bottom});
        if (r.left < i.left)
            out.push_back(RECT{r.left, i.top, i.left, i.bottom});
        if (i.right < r.right)
            out.push_back(RECT{i.right, i.top, r.right, i.bottom});
    }
    m_rects = std::move(out);
}

void RectSet::Intersect(const RECT& clip) {
    std::vector<RECT> out;
    for (const RECT& r : m_rects) {
        RECT i = Intersection(r, clip);
        if (!IsEmpty(i))
            out.push_back(i);
    }
    m_rects = std::move(out);
}

void RectSet::Intersect(const RectSet& other) {
    std::vector<RECT> out;
    // Pairs every piece with every other; if both sets are disjoint, so is the result.
    for (const RECT& r : m_rects)
        for (const RECT& o : other.m_rects) {
            RECT i = Intersection(r, o);
            if (!IsEmpty(i))
                out.push_back(i);
        }
    m_rects = std::move(out);
}

void RectSet::Offset(LONG dx, LONG dy) {
    for (RECT& r : m_rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

// The caller owns the returned region and must delete it; an empty set gives an empty region, not
// null.
HRGN RectSet::ToRegion() const {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : m_rects) {
        HRGN piece = CreateRectRgnIndirect(&r);
        CombineRgn(region, region, piece, RGN_OR);
        DeleteObject(piece);
    }
    return region;
}

} // namespace wd::user
