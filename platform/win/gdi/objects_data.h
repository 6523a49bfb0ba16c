// Inside the GDI: pens, brushes, bitmaps and fonts as the drawing code sees them.
#pragma once

#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/gdi_object.h"

#include <cairo.h>

#include <memory>
#include <vector>

namespace wd::gdi {

class PenObject : public GdiObject {
public:
    explicit PenObject(const LOGPEN& pen) : GdiObject(OBJ_PEN), m_pen(pen) {}
    int Describe(int size, void* buffer) const override;
    LOGPEN m_pen;
};

class BitmapObject : public GdiObject {
public:
    // A cleared bitmap; bitsPixel is 1 (monochrome) or 32. Without clear, for a caller that sets
    // every pixel, the pixels are undefined.
    BitmapObject(int width, int height, int bitsPixel, bool clear = true);
    ~BitmapObject() override;
    int Describe(int size, void* buffer) const override;
    uint32_t* Pixels() const { return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface)); }
    int Stride() const { return cairo_image_surface_get_stride(m_surface) / 4; }

    cairo_surface_t* m_surface = nullptr; // RGB24; a monochrome bitmap holds only black and white
    int m_width;
    int m_height;
    int m_bitsPixel;
    SIZE m_dimension{0, 0}; // SetBitmapDimensionEx, tenths of a millimetre
};

class BrushObject : public GdiObject {
public:
    explicit BrushObject(const LOGBRUSH& brush) : GdiObject(OBJ_BRUSH), m_brush(brush) {}
    int Describe(int size, void* buffer) const override;
    LOGBRUSH m_brush;
    // A pattern brush keeps its own copy of the bitmap's pixels.
    int m_patternWidth = 0;
    int m_patternHeight = 0;
    bool m_patternMono = false;
    std::vector<uint32_t> m_pattern;
};

class FontObject : public GdiObject {
public:
    explicit FontObject(const LOGFONTA& font) : GdiObject(OBJ_FONT), m_font(font) {}
    int Describe(int size, void* buffer) const override;
    LOGFONTA m_font;
};

// A font made for one device size: the Cairo font and the metrics GDI answers.
struct RealFont {
    cairo_scaled_font_t* scaled = nullptr;
    int height = 0; // ascent + descent, device pixels
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool fixedPitch = false;
    BYTE family = FF_SWISS;
    double escapement = 0; // degrees, counter-clockwise
    char face[LF_FACESIZE] = {};
};

// Font made for a logical font whose height and width are already device pixels. Cached for the
// life of the program.
const RealFont& RealizeFont(const LOGFONTA& font);

BitmapObject* FindBitmap(HGDIOBJ handle);
BrushObject* FindBrush(HGDIOBJ handle);
PenObject* FindPen(HGDIOBJ handle);
FontObject* FindFont(HGDIOBJ handle);
// The 1x1 monochrome bitmap every memory DC starts with.
HBITMAP DefaultBitmap();

} // namespace wd::gdi
