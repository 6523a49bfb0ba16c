/*
 * Turns drawing calls in logical coordinates into device points, boxes, pixels and glyphs, then
 * passes them to the Dev... hooks or to a cairo context that the concrete driver supplies. Shape
 * calls map their corners, drop empty boxes and leave pens and brushes to the hook, which can read
 * the pen through PenOf. Image calls clip and scale the source first, so that DevRop3 gets exactly
 * one source pixel for each destination pixel. Text is laid out by LayoutRun in whole device
 * pixels, and ExtTextOut then aligns it, fills the background and draws the glyphs.
 */
#include "platform/win/gdi/device_driver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace wd::gdi {

DevicePen DeviceDriver::PenOf(const DC& dc) {
    DevicePen pen;
    PenObject* object = FindPen(dc.m_state.pen);
    // A handle that finds no pen is treated like PS_NULL: the result is marked null and its other
    // fields keep their defaults.
    if (object == nullptr || (object->m_pen.lopnStyle & PS_STYLE_MASK) == PS_NULL) {
        pen.null = true;
        return pen;
    }
    pen.colour = object->m_pen.lopnColor;
    int width = object->m_pen.lopnWidth.x;
    // Logical widths up to 1 give one device pixel whatever the mapping; wider pens scale with it
    // but do not fall below one pixel.
    pen.width = width <= 1 ? 1 : std::max(1, dc.WidthToDevice(width));
    // Judged by the device width, so a wide logical pen that shrinks to one pixel also becomes
    // cosmetic and takes its dash pattern.
    pen.cosmetic = pen.width <= 1;
    pen.insideFrame = (object->m_pen.lopnStyle & PS_STYLE_MASK) == PS_INSIDEFRAME;
    // Styles apply to one-pixel pens; wider ones draw solid.
    if (pen.cosmetic) {
        switch (object->m_pen.lopnStyle & PS_STYLE_MASK) {
        case PS_DASH:
            pen.dashes = {18, 6};
            break;
        case PS_DOT:
            pen.dashes = {3, 3};
            break;
        case PS_DASHDOT:
            pen.dashes = {9, 6, 3, 6};
            break;
        case PS_DASHDOTDOT:
            pen.dashes = {9, 3, 3, 3, 3, 3};
            break;
        default:
            break;
        }
    }
    return pen;
}

BOOL DeviceDriver::LineTo(DC& dc, int x, int y) {
    // The start must be mapped before the current position moves to the new end, or both ends of
    // the line would coincide.
    POINT a = dc.ToDevice(dc.m_state.current.x, dc.m_state.current.y), b = dc.ToDevice(x, y);
    dc.m_state.current = POINT{x, y};
    DevPolyline(dc, {a, b}, false);
    return TRUE;
}

BOOL DeviceDriver::Polyline(DC& dc, const POINT* points, int count) {
    // Zero points or one point draw nothing and succeed; a negative count fails here, before it
    // could become a huge vector size.
    if (count < 2)
        return count >= 0;
    std::vector<POINT> device(count);
    for (int i = 0; i < count; ++i)
        device[i] = dc.ToDevice(points[i].x, points[i].y);
    DevPolyline(dc, device, false);
    return TRUE;
}

BOOL DeviceDriver::PolyPolygon(DC& dc, const POINT* points, const INT* counts, int polygons) {
    std::vector<POINT> device;
    std::vector<int> sizes;
    size_t total = 0;
    for (int k = 0; k < polygons; ++k) {
        // Every count is checked before anything is drawn, so one bad polygon rejects the whole
        // call. The points follow one another without gaps: counts of 3 and 4 read 7 points.
        if (counts[k] < 2)
            return FALSE;
        total += counts[k];
    }
    device.reserve(total);
    for (size_t i = 0; i < total; ++i)
        device.push_back(dc.ToDevice(points[i].x, points[i].y));
    sizes.assign(counts, counts + polygons);
    DevPolygons(dc, device, sizes);
    return TRUE;
}

BOOL DeviceDriver::Rectangle(DC& dc, int left, int top, int right, int bottom) {
    RECT box = dc.ToDevice(RECT{left, top, right, bottom});
    // An empty box draws nothing but still reports success, as in the other box shapes below.
    if (box.right > box.left && box.bottom > box.top)
        DevShape(dc, 0, box, SIZE{0, 0});
    return TRUE;
}

BOOL DeviceDriver::RoundRect(DC& dc, int left, int top, int right, int bottom, int width, int height) {
    RECT box = dc.ToDevice(RECT{left, top, right, bottom});
    // The height is clamped to -INT_MAX first because std::abs of INT_MIN cannot be represented in
    // an int.
    SIZE corner{dc.WidthToDevice(width), dc.HeightToDevice(std::abs(std::max(height, -INT_MAX)))};
    if (box.right > box.left && box.bottom > box.top)
        DevShape(dc, 2, box, corner);
    return TRUE;
}

BOOL DeviceDriver::Ellipse(DC& dc, int left, int top, int right, int bottom) {
    RECT box = dc.ToDevice(RECT{left, top, right, bottom});
    if (box.right > box.left && box.bottom > box.top)
        DevShape(dc, 1, box, EllipseCorner(box));
    return TRUE;
}

BOOL DeviceDriver::ArcShape(DC& dc, int kind, const RECT& logical, POINT start, POINT end) {
    RECT box = dc.ToDevice(logical);
    if (box.right > box.left && box.bottom > box.top)
        DevArc(dc, kind, box, dc.ToDevice(start.x, start.y), dc.ToDevice(end.x, end.y));
    return TRUE;
}

BOOL DeviceDriver::PatBlt(DC& dc, int x, int y, int width, int height, DWORD rop) {
    RECT dest = dc.ToDevice(RECT{x, y, AddCoordinates(x, width), AddCoordinates(y, height)});
    // The code is a truth table indexed by pattern, source and destination bits, with the source
    // worth 2 in the index. Shifting by two lines up the entries that differ only in the source,
    // and equal halves mean it has no effect. PATCOPY (0xF0) gives 0x30 on both sides and passes;
    // SRCCOPY (0xCC) gives 0x33 against 0 and is refused.
    uint8_t rop3 = static_cast<uint8_t>(rop >> 16);
    // The operation must not need a source.
    if (((rop3 >> 2) & 0x33) != (rop3 & 0x33))
        return FALSE;
    DevRop3(dc, dest, nullptr, rop3);
    return TRUE;
}

BOOL DeviceDriver::StretchImage(DC& dc, int x, int y, int width, int height,
                                const std::vector<uint32_t>& source, int srcWidth, int srcHeight, DWORD rop) {
    POINT a = dc.ToDevice(x, y), b = dc.ToDevice(AddCoordinates(x, width), AddCoordinates(y, height));
    // A negative extent or a mirrored mapping puts the far corner before the near one. The box is
    // put in order and the direction kept in these flags, to be applied when source pixels are
    // picked.
    bool mirrorX = b.x < a.x, mirrorY = b.y < a.y;
    RECT dest{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    if (dw <= 0 || dh <= 0 || srcWidth <= 0 || srcHeight <= 0 ||
        source.size() < static_cast<size_t>(srcWidth) * srcHeight)
        return TRUE;
    // Only the part that can show is scaled: a zoomed-in bitmap may be far larger than the device.
    const RECT& box = dc.EffectiveClip().box;
    // Clipping changes only which pixels are produced. The scale below still uses the full dw and
    // dh, and offsets count from dest, so the visible part shows the same pixels as an unclipped
    // draw would.
    RECT part{std::max(dest.left, box.left), std::max(dest.top, box.top), std::min(dest.right, box.right),
              std::min(dest.bottom, box.bottom)};
    if (part.right <= part.left || part.bottom <= part.top)
        return TRUE;
    int pw = part.right - part.left, ph = part.bottom - part.top;
    const uint8_t rop3 = static_cast<uint8_t>(rop >> 16);
    if (dw == srcWidth && dh == srcHeight && !mirrorX && !mirrorY) {
        // One to one, as most blits are: the source as it is, or the rows of the part that shows.
        if (pw == dw && ph == dh) {
            DevRop3(dc, part, source.data(), rop3);
            return TRUE;
        }
        // The hook expects rows of exactly pw pixels, while the source rows are srcWidth apart, so
        // a partly hidden image is packed first. With part starting 5 columns into dest, each
        // copied row starts at source column 5.
        std::vector<uint32_t> visible(static_cast<size_t>(pw) * ph);
        for (int j = 0; j < ph; ++j)
            std::copy_n(source.data() + static_cast<size_t>(part.top - dest.top + j) * srcWidth +
                            (part.left - dest.left),
                        pw, visible.data() + static_cast<size_t>(j) * pw);
        DevRop3(dc, part, visible.data(), rop3);
        return TRUE;
    }
    // Nearest source pixel for every destination pixel.
    std::vector<uint32_t> scaled(static_cast<size_t>(pw) * ph);
    // The column choice is the same for every row, so it is worked out once.
    std::vector<int> columns(pw);
    for (int i = 0; i < pw; ++i) {
        // Scaling 2 source columns to 4 gives 0, 0, 1, 1, or 1, 1, 0, 0 when mirrored. The product
        // is formed in long long because an offset times a source size can exceed an int; the
        // result stays below srcWidth since the offset is below dw.
        int c = static_cast<int>((static_cast<long long>(part.left - dest.left + i) * srcWidth) / dw);
        columns[i] = mirrorX ? srcWidth - 1 - c : c;
    }
    for (int j = 0; j < ph; ++j) {
        int r = static_cast<int>((static_cast<long long>(part.top - dest.top + j) * srcHeight) / dh);
        r = mirrorY ? srcHeight - 1 - r : r;
        const uint32_t* row = source.data() + static_cast<size_t>(r) * srcWidth;
        uint32_t* out = scaled.data() + static_cast<size_t>(j) * pw;
        for (int i = 0; i < pw; ++i)
            out[i] = row[columns[i]];
    }
    DevRop3(dc, part, scaled.data(), rop3);
    return TRUE;
}

// ---- Text ---------------------------------------------------------------------------------

void LayoutRun(const RealFont& font, const char* text, int count, int charExtra, const INT* dx,
               GlyphRun& run) {
    // The run is emptied first, so a missing font, an empty text or a failed conversion leaves no
    // glyphs and zero width.
    run.glyphs.clear();
    run.width = 0;
    if (count <= 0 || font.scaled == nullptr)
        return;
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags;
    if (cairo_scaled_font_text_to_glyphs(font.scaled, 0, 0, text, count, &glyphs, &glyphCount, &clusters,
                                         &clusterCount, &flags) != CAIRO_STATUS_SUCCESS)
        return;
    // Place each glyph at a whole pixel, advancing by its rounded width, so that extents and
    // drawing agree.
    int pen = 0, byte = 0, glyph = 0;
    // A cluster ties a group of text bytes to the glyphs that show them, so three cursors advance
    // together: pen in pixels, byte in the text and glyph in cairo's array.
    for (int c = 0; c < clusterCount; ++c) {
        int advance = 0;
        for (int g = 0; g < clusters[c].num_glyphs; ++g) {
            cairo_text_extents_t extents;
            cairo_scaled_font_glyph_extents(font.scaled, &glyphs[glyph + g], 1, &extents);
            cairo_glyph_t placed = glyphs[glyph + g];
            placed.x = pen + advance;
            placed.y = 0;
            run.glyphs.push_back(placed);
            // Rounding here rather than at the end keeps each position whole: an advance of 7.6
            // moves the next glyph by 8.
            advance += static_cast<int>(std::lround(extents.x_advance));
        }
        glyph += clusters[c].num_glyphs;
        advance += charExtra;
        if (dx != nullptr) { // one width per byte; the bytes of one character add up
            // Caller widths replace both the font's advance and charExtra. A two-byte character
            // with widths 7 and 0 advances by 7.
            advance = 0;
            for (int b = byte; b < byte + clusters[c].num_bytes && b < count; ++b)
                advance += dx[b];
        }
        pen += advance;
        byte += clusters[c].num_bytes;
    }
    run.width = pen;
    // cairo allocated both arrays because null pointers were passed in, so they have to be freed
    // here.
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
}

BOOL DeviceDriver::ExtTextOut(DC& dc, int x, int y, UINT options, const RECT* rect, const char* text,
                              UINT count, const INT* dx) {
    DcState& s = dc.m_state;
    const RealFont& font = dc.Font();
    GlyphRun run;
    std::vector<INT> deviceDx;
    if (dx != nullptr)
        for (UINT i = 0; i < count; ++i)
            deviceDx.push_back(dc.WidthToDevice(dx[i]));
    LayoutRun(font, text, static_cast<int>(count), dc.WidthToDevice(s.charExtra),
              dx ? deviceDx.data() : nullptr, run);
    bool updateCp = (s.textAlign & TA_UPDATECP) != 0;
    POINT origin = updateCp ? dc.ToDevice(s.current.x, s.current.y) : dc.ToDevice(x, y);
    int alignX = 0, alignY = 0;
    // TA_CENTER includes the TA_RIGHT bit, so the field is masked and compared as a whole; testing
    // the TA_RIGHT bit alone would also match centred text. TA_BASELINE covers TA_BOTTOM in the
    // same way.
    switch (s.textAlign & TA_CENTER) {
    case TA_CENTER:
        alignX = -run.width / 2;
        break;
    case TA_RIGHT:
        alignX = -run.width;
        break;
    default:
        break;
    }
    switch (s.textAlign & TA_BASELINE) {
    case TA_BASELINE:
        break;
    case TA_BOTTOM:
        alignY = -font.descent;
        break;
    default:
        alignY = font.ascent;
        break;
    }
    // The position moves past left-aligned text, back over right-aligned text, and stays for
    // centred text. Only x changes, and it happens before the early returns below, so it does not
    // depend on anything being drawn.
    if (updateCp) {
        int move = (s.textAlign & TA_CENTER) == TA_RIGHT    ? -run.width
                   : (s.textAlign & TA_CENTER) == TA_CENTER ? 0
                                                            : run.width;
        POINT end = dc.ToLogical(origin.x + move, origin.y);
        s.current.x = end.x;
    }
    RECT deviceRect{0, 0, 0, 0};
    if (rect != nullptr)
        deviceRect = dc.ToDevice(*rect);
    // Backgrounds go down before the glyphs, which would otherwise be covered.
    if (rect != nullptr && (options & ETO_OPAQUE))
        DevFillSolid(dc, deviceRect, s.bkColour);
    double angle = font.escapement * M_PI / 180.0;
    // The cell is an upright box, so it is filled only for unrotated text, and only when rect has
    // not been filled already. With top alignment alignY equals the ascent, so the cell starts at
    // origin.y.
    if (s.bkMode == OPAQUE && !(rect != nullptr && (options & ETO_OPAQUE)) && font.escapement == 0 &&
        count > 0) {
        RECT cell{origin.x + alignX, origin.y + alignY - font.ascent, origin.x + alignX + run.width,
                  origin.y + alignY + font.descent};
        DevFillSolid(dc, cell, s.bkColour);
    }
    if (count == 0 || run.glyphs.empty())
        return TRUE;
    cairo_t* cr = BeginCairo(dc);
    if (cr == nullptr)
        return TRUE;
    // The clip is set before the translation and rotation, so it stays an upright box in device
    // coordinates.
    if (rect != nullptr && (options & ETO_CLIPPED)) {
        cairo_rectangle(cr, deviceRect.left, deviceRect.top, deviceRect.right - deviceRect.left,
                        deviceRect.bottom - deviceRect.top);
        cairo_clip(cr);
    }
    DWORD colour = s.textColour;
    // On a monochrome target the colour goes to a pixel value and back, so cairo draws with one
    // the target can hold.
    if (dc.Target().mono)
        colour = ColourFromPixel(PixelFromColour(colour, true));
    cairo_set_source_rgb(cr, (colour & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0,
                         ((colour >> 16) & 0xff) / 255.0);
    // Order matters: rotating about the origin first makes the alignment offsets run along and
    // across the slanted baseline. The angle is negated because cairo's positive angles turn
    // clockwise when y points down.
    cairo_translate(cr, origin.x, origin.y);
    cairo_rotate(cr, -angle);
    cairo_translate(cr, alignX, alignY);
    cairo_set_scaled_font(cr, font.scaled);
    cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    int thickness = std::max(1, font.height / 16);
    if (font.underline) {
        cairo_rectangle(cr, 0, std::max(1, font.descent / 2), run.width, thickness);
        cairo_fill(cr);
    }
    if (font.strikeOut) {
        // The line sits a third of the way up the ascent without its leading: ascent 30, leading 6
        // and thickness 2 give a top at -9.
        cairo_rectangle(cr, 0, -(font.ascent - font.internalLeading) / 3 - thickness / 2, run.width,
                        thickness);
        cairo_fill(cr);
    }
    EndCairo(dc, cr);
    return TRUE;
}

} // namespace wd::gdi
