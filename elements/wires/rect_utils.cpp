/*
 * The interval and rectangle tests compare coordinates without subtracting them, so values at the
 * ends of the int32_t range cannot overflow.
 */
#include "elements/wires/rect_utils.h"

#include <algorithm>
#include <cstring>

int ClassifyIntervals(int32_t a, int32_t b, int32_t c, int32_t d) {
    // Emptiness is tested before equality: (5, 5) against (5, 5) gives 5, not 1.
    if (a == b || c == d)
        return 5;
    if ((a == c && b == d) || (a == d && b == c))
        return 1;
    int32_t lo1 = std::min(a, b), hi1 = std::max(a, b);
    int32_t lo2 = std::min(c, d), hi2 = std::max(c, d);
    if (lo2 <= lo1) {
        if (hi2 >= hi1)
            return 2;
        // A shared low end counts as partial overlap: (0, 10) against (0, 5) gives 4, while (0,
        // 10) against (5, 10) reaches the last line and gives 3.
        return hi2 <= lo1 ? 5 : 4;
    }
    if (lo2 >= hi1)
        return 5;
    return hi2 <= hi1 ? 3 : 4;
}

int PointInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y) {
    return left <= x && x <= right && top <= y && y <= bottom ? 1 : 0;
}

int RectsIntersect(int32_t left1, int32_t top1, int32_t right1, int32_t bottom1, int32_t left2, int32_t top2,
                   int32_t right2, int32_t bottom2) {
    if (left1 > right2 || right1 < left2 || top1 > bottom2 || bottom1 < top2)
        return 0;
    return 1;
}

void* CopyBytesIfAny(void* pDestination, const void* pSource, size_t nLength) {
    if (nLength != 0)
        std::memcpy(pDestination, pSource, nLength);
    return pDestination;
}
