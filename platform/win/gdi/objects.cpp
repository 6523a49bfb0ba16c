/*
 * Creates pens, brushes, fonts and bitmaps, describes them to the program and turns a DC's pen and
 * brush into the colours or tiles that drawing uses. The Create calls build an object from the
 * caller's values, and AddObject then takes ownership and answers the handle. Stock objects take
 * the same path but are marked first, and are built together on first use. PenSource and
 * BrushSource read the DC's state at each call, so a new text or background colour shows without a
 * new brush.
 */
#include "platform/win/gdi/dc_data.h"

#include <algorithm>
#include <cstring>

namespace wd::gdi {
namespace {

// A null buffer asks for the size needed. Otherwise at most size bytes are written, so a 10-byte
// buffer gets the first 10 bytes of the structure and the answer is 10. The size must not be
// negative, which GetObject ensures, since memcpy would take it as a huge length.
template <typename T>
int Copy(const T& value, int size, void* buffer) {
    if (buffer == nullptr)
        return sizeof(T);
    int n = std::min<int>(size, sizeof(T));
    std::memcpy(buffer, &value, n);
    return n;
}

// Rows of the six hatches, leftmost pixel in the high bit.
constexpr uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00}, // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // forward diagonal, top left to bottom right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // backward diagonal
    {0x08, 0x08, 0x08, 0xff, 0x08, 0x08, 0x08, 0x08}, // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // diagonal cross
};

} // namespace

int PenObject::Describe(int size, void* buffer) const {
    return Copy(m_pen, size, buffer);
}
int BrushObject::Describe(int size, void* buffer) const {
    return Copy(m_brush, size, buffer);
}
int FontObject::Describe(int size, void* buffer) const {
    return Copy(m_font, size, buffer);
}

BitmapObject::BitmapObject(int width, int height, int bitsPixel, bool clear)
    : GdiObject(OBJ_BITMAP), m_width(width), m_height(height), m_bitsPixel(bitsPixel) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (!clear)
        return;
    // New bitmaps are black, as GDI's are.
    uint32_t* p = Pixels();
    for (int y = 0; y < height; ++y)
        std::fill(p + static_cast<ptrdiff_t>(y) * Stride(), p + static_cast<ptrdiff_t>(y) * Stride() + width,
                  kOpaque);
    cairo_surface_mark_dirty(m_surface);
}

BitmapObject::~BitmapObject() {
    cairo_surface_destroy(m_surface);
}

int BitmapObject::Describe(int size, void* buffer) const {
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = m_width;
    bm.bmHeight = m_height;
    // This is the row length GDI would report, not the surface's stride: monochrome rows round up
    // to whole 16-bit words, so 17 pixels give ((17 + 15) / 16) * 2 = 4 bytes, although the
    // surface keeps 32 bits for each pixel.
    bm.bmWidthBytes = m_bitsPixel == 1 ? ((m_width + 15) / 16) * 2 : m_width * 4;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(m_bitsPixel);
    return Copy(bm, size, buffer);
}

BitmapObject* FindBitmap(HGDIOBJ handle) {
    return Find<BitmapObject>(handle, OBJ_BITMAP);
}
BrushObject* FindBrush(HGDIOBJ handle) {
    return Find<BrushObject>(handle, OBJ_BRUSH);
}
PenObject* FindPen(HGDIOBJ handle) {
    return Find<PenObject>(handle, OBJ_PEN);
}
FontObject* FindFont(HGDIOBJ handle) {
    return Find<FontObject>(handle, OBJ_FONT);
}

namespace {

// Marked before the table takes ownership, so the handle is never given out without the mark that
// makes DeleteObject keep the object.
HGDIOBJ Stock(std::unique_ptr<GdiObject> object) {
    object->m_stock = true;
    return AddObject(std::move(object));
}

LOGFONTA MakeLogFont(int height, int weight, BYTE pitchAndFamily, const char* face) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

struct StockObjects {
    // Indexed by the stock constants; a slot the constructor leaves unset stays null, and
    // GetStockObject answers that null.
    HGDIOBJ objects[20] = {};
    HGDIOBJ defaultBitmap = nullptr;
    StockObjects() {
        auto brush = [](COLORREF c) {
            return Stock(std::make_unique<BrushObject>(LOGBRUSH{BS_SOLID, c, 0}));
        };
        auto pen = [](UINT style, COLORREF c) {
            return Stock(std::make_unique<PenObject>(LOGPEN{style, POINT{0, 0}, c}));
        };
        auto font = [](const LOGFONTA& lf) { return Stock(std::make_unique<FontObject>(lf)); };
        objects[WHITE_BRUSH] = brush(RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
        objects[GRAY_BRUSH] = brush(RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = brush(RGB(64, 64, 64));
        objects[BLACK_BRUSH] = brush(RGB(0, 0, 0));
        objects[NULL_BRUSH] = Stock(std::make_unique<BrushObject>(LOGBRUSH{BS_NULL, 0, 0}));
        objects[WHITE_PEN] = pen(PS_SOLID, RGB(255, 255, 255));
        objects[BLACK_PEN] = pen(PS_SOLID, RGB(0, 0, 0));
        objects[NULL_PEN] = pen(PS_NULL, 0);
        // A positive height is that of the whole cell, a negative one that of the characters
        // without internal leading, as for DEFAULT_GUI_FONT below.
        LOGFONTA fixed = MakeLogFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "DejaVu Sans Mono");
        objects[OEM_FIXED_FONT] = font(fixed);
        objects[ANSI_FIXED_FONT] = font(fixed);
        objects[SYSTEM_FIXED_FONT] =
            font(MakeLogFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "DejaVu Sans Mono"));
        objects[ANSI_VAR_FONT] = font(MakeLogFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "DejaVu Sans"));
        objects[SYSTEM_FONT] = font(MakeLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "DejaVu Sans"));
        // Shares the handle of SYSTEM_FONT, so it must come after it.
        objects[DEVICE_DEFAULT_FONT] = objects[SYSTEM_FONT];
        objects[DEFAULT_GUI_FONT] =
            font(MakeLogFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "DejaVu Sans"));
        defaultBitmap = Stock(std::make_unique<BitmapObject>(1, 1, 1));
    }
};

StockObjects& Stocks() {
    // Never freed, so stock handles stay valid while other statics are destroyed at exit.
    static StockObjects* stocks = new StockObjects;
    return *stocks;
}

} // namespace

HBITMAP DefaultBitmap() {
    return static_cast<HBITMAP>(Stocks().defaultBitmap);
}

// ---- Paint sources ------------------------------------------------------------------------

PaintSource DC::PenSource() const {
    PaintSource source;
    PenObject* pen = FindPen(m_state.pen);
    source.colour = PixelFromColour(pen ? pen->m_pen.lopnColor : 0, Target().mono);
    return source;
}

// Answers false, with source untouched, when there is nothing to paint: no valid brush or a null
// one. Otherwise source is reset and becomes either one colour or a tile aligned to the DC's brush
// origin. A pattern brush leaves the opaque list empty, which PdfDriver's Fill reads as every
// pixel painted.
bool DC::BrushSource(HGDIOBJ handle, PaintSource& source) const {
    BrushObject* brush = FindBrush(handle);
    if (brush == nullptr || brush->m_brush.lbStyle == BS_NULL)
        return false;
    bool mono = Target().mono;
    source = PaintSource{};
    source.brushOrigin = m_state.brushOrg;
    const LOGBRUSH& lb = brush->m_brush;
    if (lb.lbStyle == BS_HATCHED && lb.lbHatch <= HS_DIAGCROSS) {
        source.patterned = true;
        source.patternWidth = source.patternHeight = 8;
        // The whole tile starts as background; in transparent mode its cells are marked 0, so that
        // what lies under the gaps stays visible.
        source.pattern.assign(64, PixelFromColour(m_state.bkColour, mono));
        source.opaque.assign(64, m_state.bkMode == OPAQUE ? 1 : 0);
        uint32_t ink = PixelFromColour(lb.lbColor, mono);
        // Bit 0x80 >> x is pixel x of the row: for hatch 2, row 1 is 0x40, which matches x = 1 and
        // inks cell 1 * 8 + 1 = 9.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (kHatches[lb.lbHatch][y] & (0x80 >> x)) {
                    source.pattern[y * 8 + x] = ink;
                    source.opaque[y * 8 + x] = 1;
                }
        return true;
    }
    if (lb.lbStyle == BS_PATTERN && !brush->m_pattern.empty()) {
        source.patterned = true;
        source.patternWidth = brush->m_patternWidth;
        source.patternHeight = brush->m_patternHeight;
        // A copy, since it is recoloured below with this DC's colours while the brush may serve
        // other DCs.
        source.pattern = brush->m_pattern;
        // A monochrome pattern takes the text colour for its black pixels and the background
        // colour for its white ones.
        uint32_t fore = PixelFromColour(m_state.textColour, mono),
                 back = PixelFromColour(m_state.bkColour, mono);
        for (uint32_t& p : source.pattern)
            p = brush->m_patternMono ? ((p & 0xFFFFFF) == 0 ? fore : back)
                                     : PixelFromColour(ColourFromPixel(p), mono);
        return true;
    }
    source.colour = PixelFromColour(lb.lbColor, mono);
    return true;
}

} // namespace wd::gdi

using namespace wd::gdi;

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index >= 20)
        return nullptr;
    return Stocks().objects[index];
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (pen == nullptr)
        return nullptr;
    LOGPEN lp = *pen;
    // An unknown style becomes solid instead of failing, and a negative width becomes 0 below; the
    // caller's structure stays as it was.
    if ((lp.lopnStyle & PS_STYLE_MASK) > PS_INSIDEFRAME)
        lp.lopnStyle = PS_SOLID;
    if (lp.lopnWidth.x < 0)
        lp.lopnWidth.x = 0;
    return static_cast<HPEN>(AddObject(std::make_unique<PenObject>(lp)));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    LOGPEN lp{static_cast<UINT>(style), POINT{width, 0}, colour};
    return CreatePenIndirect(&lp);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (brush == nullptr)
        return nullptr;
    // For this style lbHatch holds a bitmap handle, not a hatch number, so it has to branch off
    // before the style check below, which would refuse it.
    if (brush->lbStyle == BS_PATTERN)
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    if (brush->lbStyle == BS_HATCHED && brush->lbHatch > HS_DIAGCROSS)
        return nullptr;
    if (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL && brush->lbStyle != BS_HATCHED)
        return nullptr;
    return static_cast<HBRUSH>(AddObject(std::make_unique<BrushObject>(*brush)));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    LOGBRUSH lb{BS_SOLID, colour, 0};
    return CreateBrushIndirect(&lb);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    LOGBRUSH lb{BS_HATCHED, colour, static_cast<ULONG_PTR>(hatch)};
    return CreateBrushIndirect(&lb);
}

// Copies the pixels, so the bitmap may change or be deleted afterwards without touching the brush;
// the handle kept in lbHatch is not used to paint.
HBRUSH CreatePatternBrush(HBITMAP handle) {
    BitmapObject* bitmap = FindBitmap(handle);
    if (bitmap == nullptr)
        return nullptr;
    auto brush = std::make_unique<BrushObject>(LOGBRUSH{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(handle)});
    brush->m_patternWidth = bitmap->m_width;
    brush->m_patternHeight = bitmap->m_height;
    brush->m_patternMono = bitmap->m_bitsPixel == 1;
    // Finishes Cairo's pending drawing on the bitmap before its pixels are read directly.
    cairo_surface_flush(bitmap->m_surface);
    brush->m_pattern.resize(static_cast<size_t>(bitmap->m_width) * bitmap->m_height);
    // Packs the rows without the stride's padding: in a bitmap 3 pixels wide, x = 1 of row 2 goes
    // to index 2 * 3 + 1 = 7.
    for (int y = 0; y < bitmap->m_height; ++y)
        for (int x = 0; x < bitmap->m_width; ++x)
            brush->m_pattern[static_cast<size_t>(y) * bitmap->m_width + x] =
                bitmap->Pixels()[static_cast<ptrdiff_t>(y) * bitmap->Stride() + x];
    return static_cast<HBRUSH>(AddObject(std::move(brush)));
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    if (font == nullptr)
        return nullptr;
    LOGFONTA lf = *font;
    // A caller's name may fill the whole array without a terminator, so the copy gets one.
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(AddObject(std::make_unique<FontObject>(lf)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face != nullptr)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}
