// A set of non-overlapping rectangles: how the window manager works out what of a window shows
// (the window, less what covers it) before handing it to the GDI as a region.
#pragma once

#include "platform/win/types.h"

#include <vector>

namespace wd::user {

class RectSet {
public:
    RectSet() = default;
    explicit RectSet(const RECT& r) { Add(r); }

    bool Empty() const { return m_rects.empty(); }
    const std::vector<RECT>& Rects() const { return m_rects; }
    RECT Bounds() const;
    void Add(const RECT& r);
    void Subtract(const RECT& r);
    void Intersect(const RECT& r);
    void Intersect(const RectSet& other);
    void Offset(LONG dx, LONG dy);
    // A GDI region of the same area (the caller deletes it).
    HRGN ToRegion() const;

private:
    std::vector<RECT> m_rects;
};

} // namespace wd::user
