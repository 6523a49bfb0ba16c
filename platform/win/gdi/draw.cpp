// Lines, shapes, blits and pixels: checked here, drawn by the DC's driver.
#include "platform/win/gdi/dc_data.h"

#include <algorithm>

using namespace wd::gdi;

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetStatePoint(dc, &DcState::current, x, y, previous, false, 0x0214);
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
    return GetStateField(dc, &DcState::current, position);
}

BOOL LineTo(HDC handle, int x, int y) {
    DC* dc = FindDC(handle);
    return dc != nullptr && dc->Driver().LineTo(*dc, x, y);
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
    DC* dc = FindDC(handle);
    // A null array is accepted when count is 0; whether so few points succeed is left to the
    // driver.
    if (dc == nullptr || (points == nullptr && count > 0) || count < 0)
        return FALSE;
    return dc->Driver().Polyline(*dc, points, count);
}

BOOL PolylineTo(HDC handle, const POINT* points, DWORD count) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || (points == nullptr && count > 0))
        return FALSE;
    // Each segment starts at the current position and relies on the driver's LineTo to move it on.
    // A failure part way leaves the earlier segments drawn.
    for (DWORD i = 0; i < count; ++i)
        if (!dc->Driver().LineTo(*dc, points[i].x, points[i].y))
            return FALSE;
    return TRUE;
}

BOOL PolyPolygon(HDC handle, const POINT* points, const INT* counts, int polygons) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || points == nullptr || counts == nullptr || polygons <= 0)
        return FALSE;
    return dc->Driver().PolyPolygon(*dc, points, counts, polygons);
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    // The address of count serves as an array of one polygon size.
    return PolyPolygon(dc, points, &count, 1);
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    DC* dc = FindDC(handle);
    return dc != nullptr && dc->Driver().Rectangle(*dc, left, top, right, bottom);
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int width, int height) {
    DC* dc = FindDC(handle);
    return dc != nullptr && dc->Driver().RoundRect(*dc, left, top, right, bottom, width, height);
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    DC* dc = FindDC(handle);
    return dc != nullptr && dc->Driver().Ellipse(*dc, left, top, right, bottom);
}

namespace {

// Shared by Arc, Pie and Chord, which differ only in kind: 0, 1 and 2 in that order.
BOOL ArcCall(HDC handle, int kind, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    DC* dc = FindDC(handle);
    return dc != nullptr &&
           dc->Driver().ArcShape(*dc, kind, RECT{left, top, right, bottom}, POINT{xs, ys}, POINT{xe, ye});
}

// Fills a logical rectangle with a brush without disturbing the DC's selection.
BOOL BrushBlt(HDC handle, const RECT& rect, HBRUSH brush, DWORD rop) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || FindBrush(brush) == nullptr)
        return FALSE;
    // PatBlt paints with whatever brush is selected, so this one is selected for the call and the
    // old one put back whether or not the blit succeeds. The brush was checked above, so an
    // unknown handle does not reach the selection.
    HGDIOBJ old = SelectObject(handle, brush);
    BOOL ok =
        dc->Driver().PatBlt(*dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, rop);
    SelectObject(handle, old);
    return ok;
}

} // namespace

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    return ArcCall(dc, 0, left, top, right, bottom, xs, ys, xe, ye);
}
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    return ArcCall(dc, 1, left, top, right, bottom, xs, ys, xe, ye);
}
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    return ArcCall(dc, 2, left, top, right, bottom, xs, ys, xe, ye);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    // An empty rectangle counts as success with nothing to draw, even before the DC is looked at;
    // a null one fails.
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top)
        return rect != nullptr;
    return BrushBlt(dc, *rect, brush, PATCOPY);
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top)
        return FALSE;
    const RECT& r = *rect;
    // The frame is one logical unit thick. The sides leave out the corner rows already covered by
    // the top and bottom: for (0, 0, 10, 5) the edges fill rows 0 and 4 and the sides rows 1 to 3.
    return BrushBlt(dc, RECT{r.left, r.top, r.right, r.top + 1}, brush, PATCOPY) &&
           BrushBlt(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, brush, PATCOPY) &&
           BrushBlt(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush, PATCOPY) &&
           BrushBlt(dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush, PATCOPY);
}

BOOL InvertRect(HDC handle, const RECT* rect) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || rect == nullptr)
        return FALSE;
    return dc->Driver().PatBlt(*dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                               DSTINVERT);
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || rect == nullptr)
        return FALSE;
    // Every other pixel of the frame, inverted, so that a second call takes it away.
    static HBRUSH dots = [] {
        // Neighbouring rows hold opposite bits, which makes a checkerboard. Each row takes a full
        // WORD although only 8 pixels are used, because bitmap rows are word-aligned.
        const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
        HBRUSH brush = CreatePatternBrush(pattern);
        DeleteObject(pattern);
        return brush;
    }();
    // In a monochrome pattern, 0 bits take the text colour and 1 bits the background colour. Black
    // leaves the destination unchanged under PATINVERT and white inverts it, so other colours
    // would tint the frame. Both are restored below, even if an edge fails.
    COLORREF text = SetTextColor(handle, RGB(0, 0, 0)), back = SetBkColor(handle, RGB(255, 255, 255));
    const RECT& r = *rect;
    // No pixel may be covered twice, since a second inversion would remove it. A rectangle one
    // unit high has the same top and bottom row, so the bottom is skipped; below three units no
    // rows remain for the sides; at width one the right side would repeat the left.
    BOOL ok = BrushBlt(handle, RECT{r.left, r.top, r.right, r.top + 1}, dots, PATINVERT) &&
              (r.bottom - r.top < 2 ||
               BrushBlt(handle, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dots, PATINVERT)) &&
              (r.bottom - r.top < 3 ||
               BrushBlt(handle, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, dots, PATINVERT)) &&
              (r.bottom - r.top < 3 || r.right - r.left < 2 ||
               BrushBlt(handle, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, dots, PATINVERT));
    SetTextColor(handle, text);
    SetBkColor(handle, back);
    return ok;
}

BOOL FillRgn(HDC handle, HRGN region, HBRUSH brush) {
    DC* dc = FindDC(handle);
    RegionData* data = FindRegion(region);
    if (dc == nullptr || data == nullptr)
        return FALSE;
    // Region rectangles are device coordinates; draw them through identity mapping.
    for (const RECT& r : data->Rects()) {
        // BrushBlt expects logical coordinates and the driver maps them again, so the corners are
        // converted back first. The first rectangle that fails ends the call, with earlier ones
        // already painted.
        POINT a = dc->ToLogical(r.left, r.top), b = dc->ToLogical(r.right, r.bottom);
        if (!BrushBlt(handle, RECT{a.x, a.y, b.x, b.y}, brush, PATCOPY))
            return FALSE;
    }
    return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
    DC* dc = FindDC(handle);
    // A recording driver gets the pixel without the visibility test; for the others a clipped
    // pixel reports CLR_INVALID, which SetPixelV turns into FALSE.
    if (dc == nullptr || (!dc->Driver().IsRecording() && !PtVisible(handle, x, y)))
        return CLR_INVALID;
    return dc->Driver().SetPixel(*dc, x, y, colour);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour) {
    return SetPixel(dc, x, y, colour) != CLR_INVALID;
}

COLORREF GetPixel(HDC handle, int x, int y) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || !PtVisible(handle, x, y))
        return CLR_INVALID;
    // PtVisible takes logical coordinates but ReadPixels takes a device rectangle, so the point is
    // mapped and widened to a box of one pixel.
    POINT p = dc->ToDevice(x, y);
    std::vector<uint32_t> pixel = ReadPixels(*dc, RECT{p.x, p.y, p.x + 1, p.y + 1}, *dc);
    PixelTarget t = dc->Target();
    // A target without pixel memory has no colour to report.
    if (t.pixels == nullptr)
        return CLR_INVALID;
    return ColourFromPixel(pixel[0]);
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF colour) {
    return ExtFloodFill(dc, x, y, colour, FLOODFILLBORDER);
}

BOOL ExtFloodFill(HDC handle, int x, int y, COLORREF colour, UINT type) {
    DC* dc = FindDC(handle);
    // Any other fill type is refused here, so drivers see only these two.
    if (dc == nullptr || (type != FLOODFILLBORDER && type != FLOODFILLSURFACE))
        return FALSE;
    return dc->Driver().FloodFill(*dc, x, y, colour, type);
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
    DC* dc = FindDC(handle);
    return dc != nullptr && dc->Driver().PatBlt(*dc, x, y, width, height, rop);
}

namespace {

// A blit from a source rectangle in the source's device pixels (mirrored when its extents are
// negative) to a logical destination rectangle.
BOOL Blit(DC& to, int x, int y, int width, int height, DC& from, POINT a, POINT b, DWORD rop) {
    // Corners a and b may come in either order. With a.x = 10 and b.x = 4 the rectangle covers
    // columns 4 to 9, sw is 6, and the reversed order is used again below to flip the pixels.
    RECT rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    int sw = rect.right - rect.left, sh = rect.bottom - rect.top;
    if (sw <= 0 || sh <= 0)
        return TRUE;
    // Limits the temporary copy to 268,435,456 source pixels, or 1 GiB at four bytes each. The
    // product is taken in long long, as it could overflow an int.
    if (static_cast<long long>(sw) * sh > (1LL << 28))
        return FALSE;
    // The common copy, one to one: the source rows go straight into the destination.
    if (rop == SRCCOPY && b.x > a.x && b.y > a.y) {
        const POINT da = to.ToDevice(x, y),
                    db = to.ToDevice(AddCoordinates(x, width), AddCoordinates(y, height));
        // sw and sh are positive, so equality rules out a mirrored destination as well as a
        // stretched one. If the driver declines the copy, the general path below does the work.
        if (db.x - da.x == sw && db.y - da.y == sh &&
            to.Driver().CopyPixels(to, RECT{da.x, da.y, db.x, db.y}, from, POINT{rect.left, rect.top}))
            return TRUE;
    }
    // Passing the destination along lets the pixels be read with that target in view.
    std::vector<uint32_t> pixels = ReadPixels(from, rect, to);
    // Only the source's own mirroring is undone here; StretchImage handles that of the
    // destination. For a width of 3, output columns 0, 1, 2 read columns 2, 1, 0. Mirroring on
    // both sides therefore cancels out.
    if (b.x < a.x || b.y < a.y) {
        std::vector<uint32_t> flipped(pixels.size());
        for (int j = 0; j < sh; ++j)
            for (int i = 0; i < sw; ++i)
                flipped[static_cast<size_t>(j) * sw + i] =
                    pixels[static_cast<size_t>(b.y < a.y ? sh - 1 - j : j) * sw +
                           (b.x < a.x ? sw - 1 - i : i)];
        pixels.swap(flipped);
    }
    return to.Driver().StretchImage(to, x, y, width, height, pixels, sw, sh, rop);
}

bool UsesSource(DWORD rop) {
    // Compares the halves of the operation's truth table that differ only in the source bit.
    // SRCAND (0x88) gives 0x22 against 0 and needs a source; PATINVERT (0x5A) gives 0x12 on both
    // sides and does not.
    uint8_t rop3 = static_cast<uint8_t>(rop >> 16);
    return ((rop3 >> 2) & 0x33) != (rop3 & 0x33);
}

} // namespace

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop) {
    DC* to = FindDC(dest);
    if (to == nullptr)
        return FALSE;
    // Decided before the source is looked up, so a pattern-only operation works with a null source
    // DC.
    if (!UsesSource(rop))
        return to->Driver().PatBlt(*to, x, y, width, height, rop);
    DC* from = FindDC(source);
    if (from == nullptr)
        return FALSE;
    // Source corners are mapped by the source DC, while the destination stays logical until its
    // own driver maps it. Negative extents or a flipped mapping put the second corner first, which
    // Blit reads as mirroring.
    return Blit(*to, x, y, width, height, *from, from->ToDevice(xSrc, ySrc),
                from->ToDevice(AddCoordinates(xSrc, srcWidth), AddCoordinates(ySrc, srcHeight)), rop);
}

// The source rectangle has the destination's logical extents in the source's own mapping, so
// different mappings stretch, as GDI's BitBlt does.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop) {
    // Passing the same extents for both sides also gives BitBlt the source-free path and the
    // direct copy.
    return StretchBlt(dest, x, y, width, height, source, xSrc, ySrc, width, height, rop);
}
