// Inside the GDI: what the image-surface and PDF drivers share. Calls arrive in logical
// coordinates; this layer maps them to the device and hands device shapes to the driver.
#pragma once

#include "platform/win/gdi/dc_data.h"

#include <cairo.h>

namespace wd::gdi {

struct DevicePen {
    bool null = false;
    int width = 1; // device pixels
    bool cosmetic = true;
    bool insideFrame = false; // shapes keep a wide pen inside their rectangle
    std::vector<int> dashes;  // on/off lengths of a styled cosmetic pen
    DWORD colour = 0;
};

class DeviceDriver : public GdiDriver {
public:
    BOOL LineTo(DC& dc, int x, int y) override;
    BOOL Polyline(DC& dc, const POINT* points, int count) override;
    BOOL PolyPolygon(DC& dc, const POINT* points, const INT* counts, int polygons) override;
    BOOL Rectangle(DC& dc, int left, int top, int right, int bottom) override;
    BOOL RoundRect(DC& dc, int left, int top, int right, int bottom, int width, int height) override;
    BOOL Ellipse(DC& dc, int left, int top, int right, int bottom) override;
    BOOL ArcShape(DC& dc, int kind, const RECT& box, POINT start, POINT end) override;
    BOOL PatBlt(DC& dc, int x, int y, int width, int height, DWORD rop) override;
    BOOL StretchImage(DC& dc, int x, int y, int width, int height, const std::vector<uint32_t>& source,
                      int srcWidth, int srcHeight, DWORD rop) override;
    BOOL ExtTextOut(DC& dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                    const INT* dx) override;

    static DevicePen PenOf(const DC& dc);

protected:
    // Device shapes; pens and brushes are those selected in the DC.
    virtual void DevPolyline(DC& dc, const std::vector<POINT>& points, bool closed) = 0;
    virtual void DevPolygons(DC& dc, const std::vector<POINT>& points, const std::vector<int>& counts) = 0;
    // kind: 0 rectangle, 1 ellipse, 2 rounded rectangle.
    virtual void DevShape(DC& dc, int kind, const RECT& box, SIZE corner) = 0;
    virtual void DevArc(DC& dc, int kind, const RECT& box, POINT start, POINT end) = 0;
    // A ternary raster operation over dest; source has one pixel per pixel of dest, or is null.
    virtual void DevRop3(DC& dc, const RECT& dest, const uint32_t* source, uint8_t rop3) = 0;
    // Cairo on the device in device coordinates, clipped to the DC; null when there is none.
    virtual cairo_t* BeginCairo(DC& dc) = 0;
    virtual void EndCairo(DC& dc, cairo_t* cr) = 0;
    virtual void DevFillSolid(DC& dc, const RECT& rect, DWORD colour) = 0;
};

// Text layout shared by the drivers and the text API.
struct GlyphRun {
    std::vector<cairo_glyph_t> glyphs; // positions relative to the origin, along the baseline
    int width = 0;
};
void LayoutRun(const RealFont& font, const char* text, int count, int charExtra, const INT* dx,
               GlyphRun& run);

} // namespace wd::gdi
