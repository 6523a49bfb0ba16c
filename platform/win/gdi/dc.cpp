/*
 * Keeps the drawing state behind each device context handle and answers the GDI calls that create,
 * query, save, map and clip one. The handle functions look the DC up with FindDC, give a failure
 * value when there is none, and then read or change its DcState. Many setters also pass the call
 * to the DC's driver through RecordState, which does nothing unless a driver overrides it. Logical
 * coordinates pass through ToDevice on the way in and ToLogical on the way out, while the clip
 * region is stored in device coordinates. EffectiveClip caches the reachable area, so a change to
 * the bitmap, page size or clip has to be followed by ClipChanged. Selected objects are counted
 * once for the live state and once for each saved state that names them.
 */
#include "platform/win/gdi/dc_data.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace wd::gdi {
namespace {

// 128-bit: a coordinate less an origin times an extent passes 64 bits for the largest values.
using Wide = __int128;

// C++ division truncates toward zero, so the quotient is lowered by one when there is a remainder
// and the signs differ: -7 / 2 gives -3 with remainder -1, and becomes -4. Scale needs this to
// round the same way on both sides of zero.
Wide FloorDiv(Wide a, Wide b) {
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// v * num / den + offset, rounded as GDI rounds: to nearest, halves up; held to an int.
int Scale(Wide v, Wide num, Wide den, Wide offset) {
    // The half and the offset are put over the common denominator 2 * den, so the sum stays exact
    // until the one division. With num 1, den 2 and offset 0, v = 3 gives 8 / 4 = 2, and v = -3
    // gives -4 / 4 = -1, so 1.5 and -1.5 both round upward. A negative den works too, but den must
    // not be zero.
    Wide r = FloorDiv(2 * v * num + den * (2 * offset + 1), 2 * den);
    // The clamp comes before the cast because a mapped point can lie far outside int; it then
    // sticks at the limit instead of wrapping to the other side.
    return static_cast<int>(std::clamp<Wide>(r, INT_MIN, INT_MAX));
}

// Pixels over dots per inch gives inches, and 25.4 turns those into millimetres: 1920 pixels at 96
// dpi are 508 mm. The whole-millimetre result feeds the map mode extents, so they carry this
// rounding as well.
int MillimetresX(const DC& dc) {
    return static_cast<int>(std::lround(dc.m_pageWidth * 25.4 / dc.m_device.dpiX));
}
int MillimetresY(const DC& dc) {
    return static_cast<int>(std::lround(dc.m_pageHeight * 25.4 / dc.m_device.dpiY));
}

} // namespace

// The five printing calls answer SP_ERROR here, so a driver that does not override them turns a
// print job down at the first step.
int GdiDriver::StartDoc(DC&, const DOCINFOA&) {
    return SP_ERROR;
}
int GdiDriver::StartPage(DC&) {
    return SP_ERROR;
}
int GdiDriver::EndPage(DC&) {
    return SP_ERROR;
}
int GdiDriver::EndDoc(DC&) {
    return SP_ERROR;
}
int GdiDriver::AbortDoc(DC&) {
    return SP_ERROR;
}

// The GdiObject type given here is what FindDC tests later; Surface, Info and Printer DCs share
// OBJ_DC and are told apart by m_kind.
DC::DC(DcKind kind, const DeviceDescription& device)
    : GdiObject(kind == DcKind::Memory     ? OBJ_MEMDC
                : kind == DcKind::Metafile ? OBJ_METADC
                                           : OBJ_DC),
      m_kind(kind), m_device(device) {
    // The page starts at the device's own size. ApplyDevmode and CreateCompatibleDC replace it
    // after construction.
    m_pageWidth = device.width;
    m_pageHeight = device.height;
    m_driver = kind == DcKind::Metafile  ? MakeRecordingDriver()
               : kind == DcKind::Printer ? MakePdfDriver()
                                         : MakeImageDriver();
    // The slots start null, so Hold only adds a count for the stock object here. Going through
    // Hold from the start keeps the counts balanced with the releases in the destructor.
    Hold(m_state.pen, GetStockObject(BLACK_PEN));
    Hold(m_state.brush, GetStockObject(WHITE_BRUSH));
    Hold(m_state.font, GetStockObject(SYSTEM_FONT));
    // Only a memory DC has a bitmap slot in use; its bounds and pixels come from that bitmap, so
    // it needs one from the beginning.
    if (kind == DcKind::Memory)
        Hold(m_state.bitmap, DefaultBitmap());
}

DC::~DC() {
    // Gives back one count per slot for the live state and for each level SaveDC pushed. A count
    // left behind would make SelectObject refuse the bitmap in other DCs for good.
    auto release = [](DcState& state) {
        for (HGDIOBJ object : {state.pen, state.brush, state.font, state.bitmap})
            if (GdiObject* o = FindObject(object))
                --o->m_selectCount;
    };
    release(m_state);
    for (DcState& saved : m_saved)
        release(saved);
}

void DC::Hold(HGDIOBJ& slot, HGDIOBJ object) {
    // The new object is counted before the old one is released, so selecting the object already in
    // the slot leaves its count unchanged and never lets it dip to zero on the way.
    if (GdiObject* o = FindObject(object))
        ++o->m_selectCount;
    if (GdiObject* old = FindObject(slot))
        --old->m_selectCount;
    slot = object;
}

// Subtracts the window origin, scales by viewport over window extent and adds the viewport origin.
// With window origin 100, viewport origin 10 and extents 1000 to 500, x = 300 gives 200 * 500 /
// 1000 + 10 = 110. The window extents are divisors and must not be zero.
POINT DC::ToDevice(int x, int y) const {
    const DcState& s = m_state;
    return POINT{Scale(Wide{x} - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx, s.viewportOrg.x),
                 Scale(Wide{y} - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy, s.viewportOrg.y)};
}

// The same formula with window and viewport exchanged, so here the viewport extents are the
// divisors. Rounding means a round trip need not return the start: with extents 1000 to 500 and
// zero origins, logical 1 maps to device 1, which maps back to logical 2.
POINT DC::ToLogical(int x, int y) const {
    const DcState& s = m_state;
    return POINT{Scale(Wide{x} - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx, s.windowOrg.x),
                 Scale(Wide{y} - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy, s.windowOrg.y)};
}

RECT DC::ToDevice(const RECT& r) const {
    POINT a = ToDevice(r.left, r.top), b = ToDevice(r.right, r.bottom);
    // A negative extent flips its axis, as the metric modes do for y, so the mapped corners can
    // arrive in the wrong order. Sorting them keeps left <= right and top <= bottom for the region
    // code.
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A width is a length, so the origins play no part and the sign is dropped. Working in double
// keeps the product from overflowing, and the cap is applied before the conversion to int.
int DC::WidthToDevice(int width) const {
    const DcState& s = m_state;
    double v = std::fabs(static_cast<double>(width) * s.viewportExt.cx / s.windowExt.cx);
    return static_cast<int>(std::llround(std::min(v, static_cast<double>(kMaxDeviceSize))));
}

int DC::HeightToDevice(int height) const {
    const DcState& s = m_state;
    // The extents' signs are dropped but the height's is kept, unlike in WidthToDevice: height -12
    // with extents 1 to -2 gives -24. The clamp therefore has to work on both sides of zero.
    double v =
        static_cast<double>(height) * std::fabs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
    return static_cast<int>(std::lround(
        std::clamp(v, -static_cast<double>(kMaxDeviceSize), static_cast<double>(kMaxDeviceSize))));
}

// Sets the extents a mode starts with, from the current page size, and leaves the origins alone.
// It runs when the mode changes and again from ApplyDevmode when the page does.
void DC::SetMapModeDefaults(int mode) {
    DcState& s = m_state;
    int mmX = MillimetresX(*this), mmY = MillimetresY(*this);
    // Maps the page measured in logical units onto the page in pixels; the negative viewport
    // height makes y grow upward. For a 1920 pixel page at 96 dpi and 10 units per millimetre, the
    // window is 5080 wide, so 254 units (one inch) map to 254 * 1920 / 5080 = 96 pixels.
    auto metric = [&](double perMillimetre) {
        s.windowExt = SIZE{static_cast<LONG>(std::lround(mmX * perMillimetre)),
                           static_cast<LONG>(std::lround(mmY * perMillimetre))};
        s.viewportExt = SIZE{m_pageWidth, -m_pageHeight};
    };
    switch (mode) {
    case MM_TEXT:
        s.windowExt = SIZE{1, 1};
        s.viewportExt = SIZE{1, 1};
        break;
    case MM_LOMETRIC:
    // The isotropic mode starts out with the tenth-of-a-millimetre extents; unlike MM_LOMETRIC, it
    // lets SetExtent change them afterwards.
    case MM_ISOTROPIC:
        metric(10);
        break;
    case MM_HIMETRIC:
        metric(100);
        break;
    case MM_LOENGLISH:
        // The modes based on inches divide units per inch by 25.4 to get units per millimetre.
        metric(100 / 25.4);
        break;
    case MM_HIENGLISH:
        metric(1000 / 25.4);
        break;
    case MM_TWIPS:
        metric(1440 / 25.4);
        break;
    // MM_ANISOTROPIC ends up here and keeps the extents of the mode before it until the caller
    // sets new ones.
    default:
        break;
    }
    s.mapMode = mode;
}

void DC::FixIsotropic() {
    DcState& s = m_state;
    if (s.mapMode != MM_ISOTROPIC)
        return;
    // Shrink the viewport extent of one axis so that a logical unit is as long on both.
    double mmPerPixelX = static_cast<double>(MillimetresX(*this)) / m_pageWidth;
    double mmPerPixelY = static_cast<double>(MillimetresY(*this)) / m_pageHeight;
    // xdim and ydim are the physical lengths of one logical unit on each axis, so pixels that are
    // not square are allowed for.
    double xdim = std::fabs(s.viewportExt.cx * mmPerPixelX / s.windowExt.cx);
    double ydim = std::fabs(s.viewportExt.cy * mmPerPixelY / s.windowExt.cy);
    if (xdim > ydim) {
        // The longer axis is scaled down to the shorter. With square pixels, a 100 x 100 window
        // and a 200 x 100 viewport, cx becomes 200 * 0.5 = 100.
        LONG v = static_cast<LONG>(std::floor(s.viewportExt.cx * ydim / xdim + 0.5));
        // An extent that rounds to zero becomes 1 or -1 instead, because ToLogical divides by it
        // and its sign holds the direction of the axis.
        s.viewportExt.cx = v != 0 ? v : (s.viewportExt.cx >= 0 ? 1 : -1);
    } else if (ydim > xdim) {
        LONG v = static_cast<LONG>(std::floor(s.viewportExt.cy * xdim / ydim + 0.5));
        s.viewportExt.cy = v != 0 ? v : (s.viewportExt.cy >= 0 ? 1 : -1);
    }
}

// The area in device coordinates before any clipping. Its inputs differ by kind, so whatever
// changes the selected bitmap, the surface, the origin or the page size makes the cached clip
// stale.
RECT DC::DeviceBounds() const {
    switch (m_kind) {
    case DcKind::Memory: {
        BitmapObject* bitmap = FindBitmap(m_state.bitmap);
        return bitmap == nullptr ? RECT{0, 0, 0, 0} : RECT{0, 0, bitmap->m_width, bitmap->m_height};
    }
    case DcKind::Surface:
        // Device (0, 0) of a surface DC sits at m_origin on the surface, so the surface's own
        // corner lies at minus the origin. m_surface must be set before this is called.
        return RECT{-m_origin.x, -m_origin.y, cairo_image_surface_get_width(m_surface) - m_origin.x,
                    cairo_image_surface_get_height(m_surface) - m_origin.y};
    case DcKind::Metafile:
        // A recording has no pixels to bound it. The range is wide enough to act as unlimited, yet
        // its width of 1 << 28 still fits an int.
        return RECT{-(1 << 27), -(1 << 27), 1 << 27, 1 << 27};
    default:
        return RECT{0, 0, m_pageWidth, m_pageHeight};
    }
}

// Printer, info and metafile DCs, and a memory DC whose bitmap is not found, get the default
// PixelTarget.
PixelTarget DC::Target() const {
    PixelTarget t;
    if (m_kind == DcKind::Memory) {
        BitmapObject* bitmap = FindBitmap(m_state.bitmap);
        if (bitmap == nullptr)
            return t;
        t.pixels = bitmap->Pixels();
        t.stride = bitmap->Stride();
        t.width = bitmap->m_width;
        t.height = bitmap->m_height;
        t.mono = bitmap->m_bitsPixel == 1;
    } else if (m_kind == DcKind::Surface) {
        t.pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface));
        // Cairo counts the stride in bytes, while the target steps through 32-bit pixels, hence
        // the division by 4.
        t.stride = cairo_image_surface_get_stride(m_surface) / 4;
        t.width = cairo_image_surface_get_width(m_surface);
        t.height = cairo_image_surface_get_height(m_surface);
        t.origin = m_origin;
    }
    return t;
}

// Intersects the bounds, the visible part and the clip region, and keeps the result until
// ClipChanged. The reference points at the DC's own cache, so a rebuild after a later change
// overwrites what the caller holds.
const ClipRects& DC::EffectiveClip() {
    if (m_clipValid)
        return m_effective;
    RegionData area(DeviceBounds());
    // A missing visible part or clip region means no limit, which is not the same as an empty
    // region that hides everything.
    if (m_visible)
        area = RegionData::Combine(area, *m_visible, RGN_AND);
    if (m_state.clip)
        area = RegionData::Combine(area, *m_state.clip, RGN_AND);
    m_effective.rects = area.Rects();
    m_effective.box = area.Box();
    m_clipValid = true;
    return m_effective;
}

DC* FindDC(HDC handle) {
    // The type is tested before the downcast, because the handle may belong to a pen or another
    // object that is not a DC.
    GdiObject* object = FindObject(handle);
    if (object == nullptr ||
        (object->m_type != OBJ_DC && object->m_type != OBJ_MEMDC && object->m_type != OBJ_METADC))
        return nullptr;
    return static_cast<DC*>(object);
}

HDC AddDC(std::unique_ptr<DC> dc) {
    return static_cast<HDC>(AddObject(std::move(dc)));
}

} // namespace wd::gdi

using namespace wd::gdi;

namespace {

// Applies the paper and orientation of a printer's settings.
void ApplyDevmode(DC& dc, const DEVMODEA* devmode) {
    // These sizes stand when no settings are given, and also when the paper size is one the switch
    // does not list.
    double widthMm = 210, heightMm = 297; // A4
    bool landscape = false;
    if (devmode != nullptr) {
        dc.m_devmode = *devmode;
        if (devmode->dmFields & DM_PAPERSIZE) {
            switch (devmode->dmPaperSize) {
            case DMPAPER_LETTER:
                widthMm = 215.9, heightMm = 279.4;
                break;
            case DMPAPER_LEGAL:
                widthMm = 215.9, heightMm = 355.6;
                break;
            case DMPAPER_A3:
                widthMm = 297, heightMm = 420;
                break;
            case DMPAPER_A5:
                widthMm = 148, heightMm = 210;
                break;
            default:
                break;
            }
        } else if (dc.m_device.technology == DT_PLOTTER) {
            widthMm = 297, heightMm = 420;
        }
        // Explicit dimensions come in tenths of a millimetre and are read after the named size, so
        // they win over it, each on its own: 2100 gives 210 mm.
        if ((devmode->dmFields & DM_PAPERWIDTH) && devmode->dmPaperWidth > 0)
            widthMm = devmode->dmPaperWidth / 10.0;
        if ((devmode->dmFields & DM_PAPERLENGTH) && devmode->dmPaperLength > 0)
            heightMm = devmode->dmPaperLength / 10.0;
        landscape = (devmode->dmFields & DM_ORIENTATION) && devmode->dmOrientation == DMORIENT_LANDSCAPE;
    } else {
        dc.m_devmode = DEVMODEA{};
        dc.m_devmode.dmSize = sizeof(DEVMODEA);
        dc.m_devmode.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
        dc.m_devmode.dmOrientation = DMORIENT_PORTRAIT;
        dc.m_devmode.dmPaperSize = DMPAPER_A4;
        if (dc.m_device.technology == DT_PLOTTER) {
            widthMm = 297, heightMm = 420;
            dc.m_devmode.dmPaperSize = DMPAPER_A3;
        }
    }
    // The page is the printable part: the paper in pixels less the offset on both sides. A4 width
    // at 600 dpi is 4961 pixels, and with an offset of 100 that leaves 4761.
    int w = static_cast<int>(std::lround(widthMm / 25.4 * dc.m_device.dpiX)) - 2 * dc.m_device.offsetX;
    int h = static_cast<int>(std::lround(heightMm / 25.4 * dc.m_device.dpiY)) - 2 * dc.m_device.offsetY;
    // Paper smaller than its margins would give zero or less; one pixel is the floor because
    // FixIsotropic divides by the page size.
    w = std::max(w, 1);
    h = std::max(h, 1);
    dc.m_pageWidth = landscape ? h : w;
    dc.m_pageHeight = landscape ? w : h;
    // The metric extents were worked out from the old page, so they are set again for the mode in
    // force; this also resets extents the caller chose in MM_ISOTROPIC. The clip cache goes too,
    // since a printer's bounds are its page.
    dc.SetMapModeDefaults(dc.m_state.mapMode);
    dc.ClipChanged();
}

} // namespace

// The device name alone picks the description; the driver and output names are ignored, and a
// display ignores the settings as well.
HDC CreateDCA(LPCSTR, LPCSTR device, LPCSTR, const DEVMODEA* devmode) {
    const DeviceDescription* description = WdFindDevice(device);
    if (description == nullptr)
        return nullptr;
    if (description->technology == DT_RASDISPLAY) {
        // The screen as a device to ask and measure with; it has no pixels of its own.
        auto dc = std::make_unique<DC>(DcKind::Info, *description);
        return AddDC(std::move(dc));
    }
    auto dc = std::make_unique<DC>(DcKind::Printer, *description);
    ApplyDevmode(*dc, devmode);
    return AddDC(std::move(dc));
}

HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* devmode) {
    return CreateDCA(driver, device, output, devmode);
}

// Changes the page of the existing DC in place, so the handle, the selected objects and the saved
// levels all survive.
HDC ResetDCA(HDC handle, const DEVMODEA* devmode) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || dc->m_kind != DcKind::Printer)
        return nullptr;
    ApplyDevmode(*dc, devmode);
    return handle;
}

HDC CreateCompatibleDC(HDC handle) {
    // The screen description is used without a check, so this relies on WdFindDevice knowing
    // "DISPLAY".
    const DeviceDescription* screen = WdFindDevice("DISPLAY");
    DeviceDescription device = *screen;
    if (DC* other = FindDC(handle))
        device = other->m_device;
    auto dc = std::make_unique<DC>(DcKind::Memory, device);
    // The constructor took the page from the device description. This puts the screen's size in
    // its place, or the other DC's actual page, which may be landscape or custom paper, so size
    // queries on both DCs agree.
    dc->m_pageWidth = screen->width;
    dc->m_pageHeight = screen->height;
    if (DC* other = FindDC(handle)) {
        dc->m_pageWidth = other->m_pageWidth;
        dc->m_pageHeight = other->m_pageHeight;
    }
    return AddDC(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
    DC* dc = FindDC(handle);
    // A surface DC draws on a window's backing surface and is refused here.
    if (dc == nullptr || dc->m_kind == DcKind::Surface)
        return FALSE;
    // The driver is given the DC by reference, so the abort has to come before DestroyObject. Its
    // result does not stop the deletion.
    if (dc->m_kind == DcKind::Printer)
        dc->Driver().AbortDoc(*dc);
    DestroyObject(handle);
    return TRUE;
}

int SaveDC(HDC handle) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return 0;
    dc->Driver().RecordState(*dc, 0x001E, {});
    dc->m_saved.push_back(dc->m_state);
    // The copy just pushed names the same objects as the live state, so each gets a second count.
    for (HGDIOBJ object : {dc->m_state.pen, dc->m_state.brush, dc->m_state.font, dc->m_state.bitmap})
        if (GdiObject* o = FindObject(object))
            ++o->m_selectCount;
    // The level number is the depth after the push, so the first save answers 1 and 0 is left to
    // mean failure.
    return static_cast<int>(dc->m_saved.size());
}

BOOL RestoreDC(HDC handle, int saved) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return FALSE;
    int levels = static_cast<int>(dc->m_saved.size());
    // A negative number counts back from the newest level: with three levels saved, -1 gives 3 and
    // -3 gives 1. Zero stays zero and is refused by the range check.
    int target = saved < 0 ? levels + saved + 1 : saved;
    if (target < 1 || target > levels)
        return FALSE;
    dc->Driver().RecordState(*dc, 0x0127, {saved});
    // Unwinds one level at a time, so levels above the target release their counts too; with three
    // saved and target 1, all three are popped. The counts SaveDC took pass to the live state with
    // the move, so nothing is added here.
    while (static_cast<int>(dc->m_saved.size()) >= target) {
        for (HGDIOBJ object : {dc->m_state.pen, dc->m_state.brush, dc->m_state.font, dc->m_state.bitmap})
            if (GdiObject* o = FindObject(object))
                --o->m_selectCount;
        dc->m_state = std::move(dc->m_saved.back());
        dc->m_saved.pop_back();
    }
    // The restored state may bring back another clip region or bitmap.
    dc->ClipChanged();
    return TRUE;
}

int GetDeviceCaps(HDC handle, int index) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return 0;
    const DeviceDescription& d = dc->m_device;
    switch (index) {
    case DRIVERVERSION:
        return 0x400;
    case TECHNOLOGY:
        return dc->m_kind == DcKind::Metafile ? 5 /* DT_METAFILE */ : d.technology;
    // The physical size is derived from the current page, so it follows the paper and orientation
    // set through ApplyDevmode.
    case HORZSIZE:
        return static_cast<int>(std::lround(dc->m_pageWidth * 25.4 / d.dpiX));
    case VERTSIZE:
        return static_cast<int>(std::lround(dc->m_pageHeight * 25.4 / d.dpiY));
    case HORZRES:
        return dc->m_pageWidth;
    case VERTRES:
        return dc->m_pageHeight;
    case BITSPIXEL:
        return d.bitsPixel;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
        return -1;
    case NUMFONTS:
        return 0;
    case NUMCOLORS:
        return d.numColors;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        return 51;
    case LOGPIXELSX:
        return d.dpiX;
    case LOGPIXELSY:
        return d.dpiY;
    case SIZEPALETTE:
        return 0;
    case RASTERCAPS:
        return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_STRETCHDIB;
    case PHYSICALWIDTH:
        // Adds back the margins ApplyDevmode took off: a 4761 pixel page with an offset of 100
        // gives 4961 again. A display answers 0.
        return d.technology == DT_RASDISPLAY ? 0 : dc->m_pageWidth + 2 * d.offsetX;
    case PHYSICALHEIGHT:
        return d.technology == DT_RASDISPLAY ? 0 : dc->m_pageHeight + 2 * d.offsetY;
    case PHYSICALOFFSETX:
        return d.technology == DT_RASDISPLAY ? 0 : d.offsetX;
    case PHYSICALOFFSETY:
        return d.technology == DT_RASDISPLAY ? 0 : d.offsetY;
    default:
        return 0;
    }
}

// ---- Selection ----------------------------------------------------------------------------

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DC* dc = FindDC(handle);
    GdiObject* o = FindObject(object);
    if (dc == nullptr || o == nullptr)
        return nullptr;
    DcState& s = dc->m_state;
    HGDIOBJ previous = nullptr;
    switch (o->m_type) {
    case OBJ_PEN:
        previous = s.pen;
        dc->Hold(s.pen, object);
        break;
    case OBJ_BRUSH:
        previous = s.brush;
        dc->Hold(s.brush, object);
        break;
    case OBJ_FONT:
        previous = s.font;
        dc->Hold(s.font, object);
        break;
    case OBJ_BITMAP: {
        // A bitmap is selected into one memory DC at a time.
        if (dc->m_kind != DcKind::Memory || (o->m_selectCount > 0 && s.bitmap != object && !o->m_stock))
            return nullptr;
        previous = s.bitmap;
        dc->Hold(s.bitmap, object);
        // A memory DC's bounds are those of its bitmap, so the cached clip no longer fits. This
        // branch returns before RecordSelect.
        dc->ClipChanged();
        return previous;
    }
    case OBJ_REGION:
        // For a region the answer is the clip's kind cast to a handle, not a previous object, so
        // callers must not select it back.
        return reinterpret_cast<HGDIOBJ>(
            static_cast<intptr_t>(SelectClipRgn(handle, static_cast<HRGN>(object))));
    default:
        return nullptr;
    }
    dc->Driver().RecordSelect(*dc, object);
    return previous;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return dc->m_state.pen;
    case OBJ_BRUSH:
        return dc->m_state.brush;
    case OBJ_FONT:
        return dc->m_state.font;
    case OBJ_BITMAP:
        return dc->m_state.bitmap;
    default:
        return nullptr;
    }
}

// ---- Simple state ---------------------------------------------------------------------------

namespace {

// Shared body of the simple setters: records the new value, stores it and answers the old one. V
// is the type of the API call and T that of the field. There is no range check here, so the
// callers test the value first and keep a bad one out of both the recording and the state.
template <typename T, typename V>
V Swap(HDC handle, T DcState::*field, V value, V failure, WORD record) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return failure;
    dc->Driver().RecordState(*dc, record, {static_cast<int>(value)});
    V old = static_cast<V>(dc->m_state.*field);
    dc->m_state.*field = static_cast<T>(value);
    return old;
}

template <typename T, typename V>
V Read(HDC handle, T DcState::*field, V failure) {
    DC* dc = FindDC(handle);
    return dc == nullptr ? failure : static_cast<V>(dc->m_state.*field);
}

} // namespace

int SetROP2(HDC dc, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return Swap(dc, &DcState::rop2, mode, 0, 0x0104);
}
int GetROP2(HDC dc) {
    return Read(dc, &DcState::rop2, 0);
}
int SetBkMode(HDC dc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return Swap(dc, &DcState::bkMode, mode, 0, 0x0102);
}
int GetBkMode(HDC dc) {
    return Read(dc, &DcState::bkMode, 0);
}
COLORREF SetBkColor(HDC dc, COLORREF colour) {
    return Swap(dc, &DcState::bkColour, colour, CLR_INVALID, 0x0201);
}
COLORREF GetBkColor(HDC dc) {
    return Read(dc, &DcState::bkColour, CLR_INVALID);
}
COLORREF SetTextColor(HDC dc, COLORREF colour) {
    return Swap(dc, &DcState::textColour, colour, CLR_INVALID, 0x0209);
}
COLORREF GetTextColor(HDC dc) {
    return Read(dc, &DcState::textColour, CLR_INVALID);
}
UINT SetTextAlign(HDC dc, UINT align) {
    return Swap(dc, &DcState::textAlign, align, GDI_ERROR, 0x012E);
}
UINT GetTextAlign(HDC dc) {
    return Read(dc, &DcState::textAlign, GDI_ERROR);
}
int SetPolyFillMode(HDC dc, int mode) {
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return Swap(dc, &DcState::polyFillMode, mode, 0, 0x0106);
}
int GetPolyFillMode(HDC dc) {
    return Read(dc, &DcState::polyFillMode, 0);
}
int SetStretchBltMode(HDC dc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return Swap(dc, &DcState::stretchMode, mode, 0, 0x0107);
}
int GetStretchBltMode(HDC dc) {
    return Read(dc, &DcState::stretchMode, 0);
}
int SetTextCharacterExtra(HDC dc, int extra) {
    // The cast is needed because value and failure must both deduce V as int. Zero is an ordinary
    // spacing, so it could not serve as the failure answer.
    return Swap(dc, &DcState::charExtra, extra, static_cast<int>(0x80000000u), 0x0108);
}

BOOL SetBrushOrgEx(HDC handle, int x, int y, LPPOINT previous) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return FALSE;
    if (previous)
        *previous = dc->m_state.brushOrg;
    // The brush origin is in device coordinates, so it is stored without mapping; it is not
    // recorded either.
    dc->m_state.brushOrg = POINT{x, y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC dc, LPPOINT origin) {
    return GetStateField(dc, &DcState::brushOrg, origin);
}

COLORREF GetNearestColor(HDC handle, COLORREF colour) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return CLR_INVALID;
    // A monochrome bitmap selected into a colour memory DC also counts as mono, so the answer can
    // change with the selected bitmap.
    bool mono = dc->Target().mono || dc->m_device.bitsPixel == 1;
    return ColourFromPixel(PixelFromColour(colour & 0xFFFFFF, mono));
}

// ---- Coordinates ----------------------------------------------------------------------------

int SetMapMode(HDC handle, int mode) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    dc->Driver().RecordState(*dc, 0x0103, {mode});
    int old = dc->m_state.mapMode;
    // Setting the mode already in force keeps the extents the caller has chosen; resetting them
    // would lose a custom scale. The call is recorded either way.
    if (mode != old)
        dc->SetMapModeDefaults(mode);
    return old;
}

int GetMapMode(HDC dc) {
    return Read(dc, &DcState::mapMode, 0);
}

// The recording gets x and y as passed, so an offset is stored as a move and not as the resulting
// point. With offset, (10, 20) moved by (5, -3) becomes (15, 17).
BOOL wd::gdi::SetStatePoint(HDC handle, POINT DcState::*field, int x, int y, LPPOINT previous, bool offset,
                            WORD record) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return FALSE;
    POINT& p = dc->m_state.*field;
    if (previous)
        *previous = p;
    dc->Driver().RecordState(*dc, record, {x, y});
    p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
}

namespace {

// The extents arrive as 64-bit values because the Scale calls may work out more than a LONG holds.
// previous is filled before the checks, so the caller gets the old extent even when the new one is
// refused.
BOOL SetExtent(HDC handle, SIZE DcState::*field, long long cx, long long cy, LPSIZE previous, WORD record) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return FALSE;
    SIZE& e = dc->m_state.*field;
    if (previous)
        *previous = e;
    int mode = dc->m_state.mapMode;
    dc->Driver().RecordState(*dc, record, {static_cast<int>(cx), static_cast<int>(cy)});
    // The fixed modes keep their extents; only the two scalable ones take new ones.
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC && !dc->Driver().IsRecording())
        return TRUE;
    // Zero would become a divisor in the mapping, and a value that changes when cast to LONG does
    // not fit.
    if (cx == 0 || cy == 0 || cx != static_cast<LONG>(cx) || cy != static_cast<LONG>(cy))
        return FALSE;
    e = SIZE{static_cast<LONG>(cx), static_cast<LONG>(cy)};
    // FixIsotropic shrinks the stored viewport extent itself, and a later window extent starts
    // from that reduced value. In MM_ISOTROPIC the order of the two calls therefore affects the
    // result, and the window extent should come first.
    dc->FixIsotropic();
    return TRUE;
}

} // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetStatePoint(dc, &DcState::windowOrg, x, y, previous, false, 0x020B);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) {
    return GetStateField(dc, &DcState::windowOrg, origin);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return SetStatePoint(dc, &DcState::windowOrg, dx, dy, previous, true, 0x020F);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetStatePoint(dc, &DcState::viewportOrg, x, y, previous, false, 0x020D);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) {
    return GetStateField(dc, &DcState::viewportOrg, origin);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return SetStatePoint(dc, &DcState::viewportOrg, dx, dy, previous, true, 0x0211);
}
BOOL SetWindowExtEx(HDC dc, int cx, int cy, LPSIZE previous) {
    return SetExtent(dc, &DcState::windowExt, cx, cy, previous, 0x020C);
}
BOOL GetWindowExtEx(HDC dc, LPSIZE extent) {
    return GetStateField(dc, &DcState::windowExt, extent);
}
BOOL SetViewportExtEx(HDC dc, int cx, int cy, LPSIZE previous) {
    return SetExtent(dc, &DcState::viewportExt, cx, cy, previous, 0x020E);
}
BOOL GetViewportExtEx(HDC dc, LPSIZE extent) {
    return GetStateField(dc, &DcState::viewportExt, extent);
}

BOOL ScaleWindowExtEx(HDC handle, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || xDenom == 0 || yDenom == 0)
        return FALSE;
    SIZE e = dc->m_state.windowExt;
    // Multiplying in 64 bits before dividing keeps large products whole: 100000 * 50000 / 50000
    // passes through 5,000,000,000 and comes back to 100000. The division truncates, so 5 * 1 / 2
    // gives 2.
    return SetExtent(handle, &DcState::windowExt, static_cast<long long>(e.cx) * xNum / xDenom,
                     static_cast<long long>(e.cy) * yNum / yDenom, previous, 0x020C);
}

BOOL ScaleViewportExtEx(HDC handle, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || xDenom == 0 || yDenom == 0)
        return FALSE;
    SIZE e = dc->m_state.viewportExt;
    return SetExtent(handle, &DcState::viewportExt, static_cast<long long>(e.cx) * xNum / xDenom,
                     static_cast<long long>(e.cy) * yNum / yDenom, previous, 0x020E);
}

BOOL LPtoDP(HDC handle, LPPOINT points, int count) {
    DC* dc = FindDC(handle);
    // A null array is accepted when count is zero or less; the loop then does nothing and the call
    // succeeds.
    if (dc == nullptr || (points == nullptr && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = dc->ToDevice(points[i].x, points[i].y);
    return TRUE;
}

BOOL DPtoLP(HDC handle, LPPOINT points, int count) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || (points == nullptr && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = dc->ToLogical(points[i].x, points[i].y);
    return TRUE;
}

// ---- Clipping -------------------------------------------------------------------------------

namespace {

// Judges the effective area and not the clip region alone, so a simple clip lying wholly outside
// the visible part answers NULLREGION.
int ClipKind(DC& dc) {
    const ClipRects& clip = dc.EffectiveClip();
    return clip.rects.empty() ? NULLREGION : clip.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CombineClip(HDC handle, const RECT& logical, int mode, WORD record) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return ERROR;
    dc->Driver().RecordState(*dc, record,
                             {static_cast<int>(logical.left), static_cast<int>(logical.top),
                              static_cast<int>(logical.right), static_cast<int>(logical.bottom)});
    // The rectangle is mapped once, now, so later changes to the origins or extents do not move
    // the clip.
    RegionData rect(dc->ToDevice(logical));
    DcState& s = dc->m_state;
    // No region stands for the whole device, so the combination needs real bounds to start from.
    // Excluding (0, 0, 50, 100) from a 100 x 100 bitmap in MM_TEXT leaves (50, 0, 100, 100).
    if (!s.clip)
        s.clip = RegionData(dc->DeviceBounds());
    s.clip = RegionData::Combine(*s.clip, rect, mode);
    dc->ClipChanged();
    return ClipKind(*dc);
}

} // namespace

int GetClipBox(HDC handle, LPRECT rect) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || rect == nullptr)
        return ERROR;
    const ClipRects& clip = dc->EffectiveClip();
    RECT box = clip.box;
    // The box is mapped back to logical units, where a flipped axis swaps the corners, so they are
    // sorted again.
    POINT a = dc->ToLogical(box.left, box.top), b = dc->ToLogical(box.right, box.bottom);
    *rect = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return ClipKind(*dc);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return CombineClip(dc, RECT{left, top, right, bottom}, RGN_AND, 0x0416);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return CombineClip(dc, RECT{left, top, right, bottom}, RGN_DIFF, 0x0415);
}

int OffsetClipRgn(HDC handle, int dx, int dy) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return ERROR;
    dc->Driver().RecordState(*dc, 0x0220, {dx, dy});
    if (dc->m_state.clip) {
        // A distance must not pick up the origins, so the shift is the difference of two mapped
        // points. With viewport origin 10 and a scale of one half, dx = 20 maps to 20 and zero to
        // 10, a shift of 10.
        POINT o = dc->ToDevice(0, 0), d = dc->ToDevice(dx, dy);
        dc->m_state.clip->Offset(d.x - o.x, d.y - o.y);
        dc->ClipChanged();
    }
    return ClipKind(*dc);
}

int ExtSelectClipRgn(HDC handle, HRGN region, int mode) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return ERROR;
    RegionData* data = FindRegion(region);
    DcState& s = dc->m_state;
    // Without a region there is nothing to combine, so only RGN_COPY has a meaning: it removes the
    // clip.
    if (data == nullptr) {
        if (mode != RGN_COPY)
            return ERROR;
        s.clip.reset();
    } else if (mode == RGN_COPY || mode == RGN_AND) {
        // The region is taken as device coordinates, with no mapping. RGN_AND with no clip set
        // simply copies it, which is enough because EffectiveClip intersects with the bounds
        // anyway.
        s.clip = s.clip && mode == RGN_AND ? RegionData::Combine(*s.clip, *data, RGN_AND) : *data;
    } else if (!s.clip) {
        // No clip region is the whole device: a union keeps it whole.
        if (mode == RGN_OR)
            s.clip.reset();
        else
            s.clip = RegionData::Combine(RegionData(dc->DeviceBounds()), *data, mode);
    } else {
        s.clip = RegionData::Combine(*s.clip, *data, mode);
    }
    dc->ClipChanged();
    return ClipKind(*dc);
}

int SelectClipRgn(HDC dc, HRGN region) {
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

// Reports only the clip set on the DC, not the visible part: 1 with a copy in region, 0 with
// region left untouched when no clip is set, and -1 for an unknown handle.
int GetClipRgn(HDC handle, HRGN region) {
    DC* dc = FindDC(handle);
    RegionData* data = FindRegion(region);
    if (dc == nullptr || data == nullptr)
        return -1;
    if (!dc->m_state.clip)
        return 0;
    *data = *dc->m_state.clip;
    return 1;
}

BOOL PtVisible(HDC handle, int x, int y) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return FALSE;
    POINT p = dc->ToDevice(x, y);
    // Right and bottom edges are outside, so a point at x = 10 is not in a rectangle from 0 to 10.
    for (const RECT& r : dc->EffectiveClip().rects)
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
            return TRUE;
    return FALSE;
}

BOOL RectVisible(HDC handle, const RECT* rect) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || rect == nullptr)
        return FALSE;
    RECT d = dc->ToDevice(*rect);
    // Sharing an edge is not overlap: a rectangle from 0 to 10 does not meet one from 10 to 20.
    // Testing the individual rectangles and not the box avoids a false hit in a gap of a complex
    // clip.
    for (const RECT& r : dc->EffectiveClip().rects)
        if (d.left < r.right && d.right > r.left && d.top < r.bottom && d.bottom > r.top)
            return TRUE;
    return FALSE;
}
