/*
 * Keeps each region as a list of disjoint rectangles in bands and answers the region calls on
 * handles from that list. The public calls look up the RegionData behind a handle, work on it in
 * place and mostly report a kind or a yes or no. Combining is a sweep: Combine slices both regions
 * into horizontal slabs, SpansAt reads the x spans of each source in a slab, and CombineSpans
 * merges them as Keep decides. The early exits in the queries and the list comparison in EqualRgn
 * rely on the band order that SetRect, Offset and Combine preserve.
 */
#include "platform/win/gdi/gdi_object.h"
#include "platform/win/gdi/region_data.h"

#include <algorithm>
#include <utility>

namespace wd::gdi {
namespace {

using Span = std::pair<LONG, LONG>; // [first, second)

class RegionObject : public GdiObject {
public:
    RegionObject() : GdiObject(OBJ_REGION) {}
    RegionData m_data;
};

// The spans of the band of rects that covers row y, starting the search at index; index moves on.
void SpansAt(const std::vector<RECT>& rects, size_t& index, LONG y, std::vector<Span>& out) {
    out.clear();
    // The index only moves forward, so calls on one list must come with rising y. Bottom is
    // exclusive: with bands 0-10 and 10-20, y = 10 skips the first band.
    while (index < rects.size() && rects[index].bottom <= y)
        ++index;
    // A second counter walks the band, because the next slab may still lie in the same one and
    // must find its first rect at index.
    for (size_t i = index; i < rects.size() && rects[i].top <= y; ++i)
        if (rects[i].bottom > y)
            out.emplace_back(rects[i].left, rects[i].right);
}

bool Keep(bool inA, bool inB, int mode) {
    switch (mode) {
    case RGN_AND:
        return inA && inB;
    case RGN_OR:
        return inA || inB;
    case RGN_XOR:
        return inA != inB;
    case RGN_DIFF:
        return inA && !inB;
    default:
        return inA;
    }
}

void CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int mode, std::vector<Span>& out) {
    out.clear();
    std::vector<LONG> xs;
    xs.reserve(2 * (a.size() + b.size()));
    for (const Span& s : a) {
        xs.push_back(s.first);
        xs.push_back(s.second);
    }
    for (const Span& s : b) {
        xs.push_back(s.first);
        xs.push_back(s.second);
    }
    std::sort(xs.begin(), xs.end());
    // Shared edges are dropped so that no interval below is empty.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        LONG x0 = xs[i], x1 = xs[i + 1];
        while (ia < a.size() && a[ia].second <= x0)
            ++ia;
        while (ib < b.size() && b[ib].second <= x0)
            ++ib;
        // No edge lies strictly between x0 and x1, so a test at x0 holds for the whole interval.
        bool inA = ia < a.size() && a[ia].first <= x0;
        bool inB = ib < b.size() && b[ib].first <= x0;
        if (!Keep(inA, inB, mode))
            continue;
        // Kept intervals that touch are joined, which keeps the result canonical. For [0,10) and
        // [5,15) the cuts are 0, 5, 10, 15: RGN_OR joins three pieces into [0,15), while RGN_XOR
        // leaves [0,5) and [10,15).
        if (!out.empty() && out.back().second == x0)
            out.back().second = x1;
        else
            out.emplace_back(x0, x1);
    }
}

} // namespace

void RegionData::SetRect(const RECT& rect) {
    m_rects.clear();
    // Corners may come in either order: 10,20,0,5 is stored as 0,5,10,20. A rect without width or
    // height leaves the list empty.
    RECT r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
           std::max(rect.top, rect.bottom)};
    if (r.left < r.right && r.top < r.bottom)
        m_rects.push_back(r);
}

RECT RegionData::Box() const {
    if (m_rects.empty())
        return RECT{0, 0, 0, 0};
    RECT box = m_rects.front();
    // Bands run downwards, so the first rect has the top and the last one the bottom; left and
    // right need the full scan.
    box.bottom = m_rects.back().bottom;
    for (const RECT& r : m_rects) {
        box.left = std::min(box.left, r.left);
        box.right = std::max(box.right, r.right);
    }
    return box;
}

void RegionData::Offset(int dx, int dy) {
    if (m_rects.empty())
        return;
    // The region stays inside the coordinates an int holds, its shape kept.
    RECT box = Box();
    // The limits are worked out in long long, since INT_MIN - box.left can leave the range of int.
    // With box.right at INT_MAX - 5, a dx of 10 becomes 5. Clamping the shift, not the single
    // edges, is what keeps the shape.
    dx = static_cast<int>(std::clamp<long long>(dx, static_cast<long long>(INT_MIN) - box.left,
                                                static_cast<long long>(INT_MAX) - box.right));
    dy = static_cast<int>(std::clamp<long long>(dy, static_cast<long long>(INT_MIN) - box.top,
                                                static_cast<long long>(INT_MAX) - box.bottom));
    for (RECT& r : m_rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool RegionData::Contains(int x, int y) const {
    for (const RECT& r : m_rects) {
        // Tops never decrease along the list, so no later rect can reach y.
        if (r.top > y)
            return false;
        if (y < r.bottom && x >= r.left && x < r.right)
            return true;
    }
    return false;
}

bool RegionData::Intersects(const RECT& rect) const {
    for (const RECT& r : m_rects) {
        // Bottom and right are exclusive, so a rect that merely touches an edge does not
        // intersect.
        if (r.top >= rect.bottom)
            return false;
        if (r.bottom > rect.top && r.left < rect.right && r.right > rect.left)
            return true;
    }
    return false;
}

bool RegionData::operator==(const RegionData& other) const {
    if (m_rects.size() != other.m_rects.size())
        return false;
    for (size_t i = 0; i < m_rects.size(); ++i) {
        const RECT &a = m_rects[i], &b = other.m_rects[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom)
            return false;
    }
    return true;
}

RegionData RegionData::Combine(const RegionData& a, const RegionData& b, int mode) {
    if (mode == RGN_COPY)
        return a;
    // Cut both at every band edge of either; each slab combines the two span lists.
    std::vector<LONG> ys;
    for (const RECT& r : a.m_rects) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    for (const RECT& r : b.m_rects) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    std::sort(ys.begin(), ys.end());
    // Between two neighbouring cuts neither source changes, so the spans read at y0 are right down
    // to y1.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    RegionData result;
    std::vector<Span> spansA, spansB, spans, previous;
    size_t ia = 0, ib = 0;
    size_t previousStart = 0;
    LONG previousBottom = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        LONG y0 = ys[i], y1 = ys[i + 1];
        SpansAt(a.m_rects, ia, y0, spansA);
        SpansAt(b.m_rects, ib, y0, spansB);
        CombineSpans(spansA, spansB, mode, spans);
        // previousBottom stays behind at an empty slab, so equal spans on both sides of a gap are
        // not merged across it.
        if (spans.empty())
            continue;
        // Equal spans directly below extend the band already written. Uniting 0,0,10,10 with
        // 0,10,10,20 gives slabs 0-10 and 10-20 with the same span, hence one rect 0,0,10,20.
        if (!result.m_rects.empty() && previousBottom == y0 && spans == previous) {
            for (size_t k = previousStart; k < result.m_rects.size(); ++k)
                result.m_rects[k].bottom = y1;
        } else {
            previousStart = result.m_rects.size();
            for (const Span& s : spans)
                result.m_rects.push_back(RECT{s.first, y0, s.second, y1});
            previous = spans;
        }
        previousBottom = y1;
    }
    return result;
}

// The pointer leads into the object behind the handle, so it must not be used once that object is
// destroyed.
RegionData* FindRegion(HRGN region) {
    auto* object = Find<RegionObject>(region, OBJ_REGION);
    return object == nullptr ? nullptr : &object->m_data;
}

} // namespace wd::gdi

using namespace wd::gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto object = std::make_unique<RegionObject>();
    object->m_data.SetRect(RECT{left, top, right, bottom});
    return static_cast<HRGN>(AddObject(std::move(object)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (rect == nullptr)
        return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    RegionData* data = FindRegion(region);
    if (data == nullptr)
        return FALSE;
    data->SetRect(RECT{left, top, right, bottom});
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode) {
    RegionData* target = FindRegion(dest);
    RegionData* a = FindRegion(source1);
    if (target == nullptr || a == nullptr || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    if (mode == RGN_COPY) {
        *target = *a;
        return target->Kind();
    }
    // Looked up after the RGN_COPY branch, so that mode works without a second source. Combine
    // finishes a separate result before the assignment, which lets target be a or b.
    RegionData* b = FindRegion(source2);
    if (b == nullptr)
        return ERROR;
    *target = RegionData::Combine(*a, *b, mode);
    return target->Kind();
}

int OffsetRgn(HRGN region, int dx, int dy) {
    RegionData* data = FindRegion(region);
    if (data == nullptr)
        return ERROR;
    data->Offset(dx, dy);
    return data->Kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    RegionData* data = FindRegion(region);
    return data != nullptr && data->Contains(x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    RegionData* data = FindRegion(region);
    if (data == nullptr || rect == nullptr)
        return FALSE;
    // Intersects expects ordered edges, so swapped corners are sorted first.
    RECT r{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
           std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)};
    return data->Intersects(r);
}

int GetRgnBox(HRGN region, LPRECT rect) {
    RegionData* data = FindRegion(region);
    if (data == nullptr || rect == nullptr)
        return ERROR;
    *rect = data->Box();
    return data->Kind();
}

BOOL EqualRgn(HRGN region1, HRGN region2) {
    RegionData* a = FindRegion(region1);
    RegionData* b = FindRegion(region2);
    // ERROR is 0, so a handle that is no region reads as FALSE.
    if (a == nullptr || b == nullptr)
        return ERROR;
    return *a == *b;
}
