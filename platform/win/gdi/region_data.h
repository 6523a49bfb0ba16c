// Inside the GDI: a region as y-x banded rectangles (bands sorted top to bottom, rectangles
// of a band left to right, never touching; equal neighbouring bands merged), so that two
// equal regions have equal rectangle lists.
#pragma once

#include "platform/win/gdi/region.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace wd::gdi {

// The largest device size (pen width, corner, font height) kept: far beyond any device, and an
// int still when a shape's coordinates are grown by it.
constexpr int kMaxDeviceSize = (1 << 27) - 1;

// A sum of logical coordinates (an origin and a size) that cannot overflow.
inline int AddCoordinates(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

class RegionData {
public:
    RegionData() = default;
    explicit RegionData(const RECT& rect) { SetRect(rect); }

    void SetRect(const RECT& rect);
    void SetEmpty() { m_rects.clear(); }
    bool IsEmpty() const { return m_rects.empty(); }
    int Kind() const {
        return m_rects.empty() ? NULLREGION : m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
    }
    RECT Box() const;
    void Offset(int dx, int dy);
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rect) const;
    const std::vector<RECT>& Rects() const { return m_rects; }
    bool operator==(const RegionData& other) const;

    static RegionData Combine(const RegionData& a, const RegionData& b, int mode);

private:
    std::vector<RECT> m_rects;
};

RegionData* FindRegion(HRGN region);

} // namespace wd::gdi
