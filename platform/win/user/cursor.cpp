// Cursors and icons: the standard shapes, the program's own from its resources, and made ones.
#include "platform/win/user/window_manager.h"

#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/error.h"

#include <map>
#include <vector>

namespace wd::user {
namespace {

// Serves cursors and icons alike. Pixels run row by row from the top, width * height of them. A
// standard cursor carries only its shape, a standard icon both a shape and drawn pixels.
struct CursorObject {
    display::StandardCursor standard = display::StandardCursor::None;
    int width = 0;
    int height = 0;
    POINT hotSpot{0, 0};
    std::vector<uint32_t> pixels; // premultiplied ARGB; empty for a standard shape
    bool shared = false;          // loaded ones belong to the system and are never destroyed
    bool icon = false;
};

// Every cursor and icon, owned here; a handle is the object's address, looked up before use.
std::map<CursorObject*, std::unique_ptr<CursorObject>>& Objects() {
    // Created on the first call, so it is ready even when a cursor is loaded during static
    // initialization.
    static std::map<CursorObject*, std::unique_ptr<CursorObject>> s_objects;
    return s_objects;
}

// The handle is only compared with the keys and not dereferenced until found, so null or an
// unknown value gives nullptr instead of a bad read.
CursorObject* FromHandle(HICON handle) {
    auto* object = reinterpret_cast<CursorObject*>(handle);
    return Objects().count(object) ? object : nullptr;
}

// The raw address is taken before the move empties the pointer. It becomes both the key and the
// handle, and stays the same until the object is erased.
HICON Register(std::unique_ptr<CursorObject> object) {
    CursorObject* raw = object.get();
    Objects().emplace(raw, std::move(object));
    return reinterpret_cast<HICON>(raw);
}

display::StandardCursor StandardShape(WORD id, bool icon) {
    using display::StandardCursor;
    // For an icon the shape only says that the id is known; its picture comes from
    // StandardIconPixels. None makes LoadStandard return null.
    if (icon)
        return id >= 32512 && id <= 32517 ? StandardCursor::Arrow : StandardCursor::None;
    switch (id) {
    case 32512:
        return StandardCursor::Arrow;
    case 32513:
        return StandardCursor::IBeam;
    case 32514:
        return StandardCursor::Wait;
    case 32515:
        return StandardCursor::Cross;
    case 32516:
        return StandardCursor::UpArrow;
    case 32640:
    case 32646:
        return StandardCursor::SizeAll;
    case 32641:
        return StandardCursor::Arrow;
    case 32642:
        return StandardCursor::SizeNWSE;
    case 32643:
        return StandardCursor::SizeNESW;
    case 32644:
        return StandardCursor::SizeWE;
    case 32645:
        return StandardCursor::SizeNS;
    case 32648:
        return StandardCursor::No;
    case 32649:
        return StandardCursor::Hand;
    case 32650:
        return StandardCursor::AppStarting;
    case 32651:
        return StandardCursor::Help;
    default:
        return StandardCursor::None;
    }
}

// The standard icons, drawn here: a window for the application, a red disc with a cross for
// errors, a yellow triangle with "!" for warnings, blue discs with "?" and "i".
constexpr uint32_t kOpaque = 0xFF000000u;

void Glyph(std::vector<uint32_t>& pixels, const char* const* rows, int scale, int left, int top,
           uint32_t colour) {
    // The row list ends with a null pointer and each row with its NUL. A '#' becomes a block of
    // scale by scale pixels: the question mark, 5 by 8 at scale 3 from (9, 4), covers x 9 to 23
    // and y 4 to 27. Blocks reaching over the edge are clipped, as pixels must be a 32 by 32
    // image.
    for (int y = 0; rows[y]; ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == '#')
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        int px = left + x * scale + dx, py = top + y * scale + dy;
                        if (px >= 0 && px < 32 && py >= 0 && py < 32)
                            pixels[static_cast<size_t>(py * 32 + px)] = colour;
                    }
}

std::vector<uint32_t> StandardIconPixels(WORD id) {
    // Starts fully transparent, so whatever the shapes below do not paint lets the background
    // through.
    std::vector<uint32_t> p(32 * 32, 0);
    auto disc = [&](uint32_t fill) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // The centre lies between pixels 15 and 16, so coordinates are doubled to stay
                // whole. The radius is 14.5 pixels with a black rim one pixel wide: on row 16, x =
                // 1 gives 842 and is outside 841, x = 2 gives 730 and is rim, and x = 3 gives 626
                // and is filled.
                int dx = 2 * x - 31, dy = 2 * y - 31;
                int d = dx * dx + dy * dy;
                if (d <= 29 * 29)
                    p[static_cast<size_t>(y * 32 + x)] = d > 27 * 27 ? kOpaque : fill;
            }
    };
    static const char* const question[] = {".###.", "#...#", "....#", "...#.", "..#..",
                                           "..#..", ".....", "..#..", nullptr};
    static const char* const info[] = {"..#..", ".....", ".##..", "..#..", "..#..",
                                       "..#..", "..#..", ".###.", nullptr};
    static const char* const bang[] = {"#", "#", "#", "#", "#", ".", "#", nullptr};
    switch (id) {
    case 32513: // IDI_HAND
        disc(kOpaque | 0xFF0000u);
        // Two white strokes, three pixels wide, over rows 9 to 22. The first runs from x 8-10 to
        // 21-23 and the second the opposite way, so they mirror each other.
        for (int i = 0; i < 14; ++i)
            for (int t = 0; t < 3; ++t) {
                p[static_cast<size_t>((9 + i) * 32 + 9 + i + t - 1)] = 0xFFFFFFFFu;
                p[static_cast<size_t>((9 + i) * 32 + 22 - i + t - 1)] = 0xFFFFFFFFu;
            }
        break;
    case 32514: // IDI_QUESTION
        disc(kOpaque | 0x0000C0u);
        Glyph(p, question, 3, 9, 4, 0xFFFFFFFFu);
        break;
    case 32516: // IDI_ASTERISK
        disc(kOpaque | 0x0000C0u);
        Glyph(p, info, 3, 9, 4, 0xFFFFFFFFu);
        break;
    case 32515: // IDI_EXCLAMATION
        for (int y = 2; y < 30; ++y) {
            // The triangle widens by one pixel on each side every second row: x 15 to 16 at y = 2,
            // x 2 to 29 at y = 29. The outer pixels and the last row are black.
            int half = (y - 2) / 2 + 1;
            for (int x = 16 - half; x < 16 + half; ++x)
                p[static_cast<size_t>(y * 32 + x)] =
                    (x == 16 - half || x == 15 + half || y == 29) ? kOpaque : (kOpaque | 0xFFFF00u);
        }
        // Drawn after the fill, which would otherwise cover it.
        Glyph(p, bang, 3, 15, 8, kOpaque);
        break;
    default: // IDI_APPLICATION, IDI_WINLOGO: a small window
        // The frame covers x 2 to 29 and y 4 to 27. Inside it, rows 5 to 8 are the blue title bar
        // and the rest is white.
        for (int y = 4; y < 28; ++y)
            for (int x = 2; x < 30; ++x) {
                bool border = x == 2 || x == 29 || y == 4 || y == 27;
                p[static_cast<size_t>(y * 32 + x)] = border  ? kOpaque
                                                     : y < 9 ? (kOpaque | 0x0A246Au)
                                                             : 0xFFFFFFFFu;
            }
        break;
    }
    return p;
}

HICON LoadStandard(WORD id, bool icon) {
    static std::map<std::pair<WORD, bool>, HICON> s_loaded;
    // The kind is part of the key because the same id means different things: 32513 is the I-beam
    // as a cursor and the error disc as an icon.
    auto key = std::make_pair(id, icon);
    if (auto it = s_loaded.find(key); it != s_loaded.end())
        return it->second;
    display::StandardCursor shape = StandardShape(id, icon);
    if (shape == display::StandardCursor::None)
        return nullptr;
    auto object = std::make_unique<CursorObject>();
    object->standard = shape;
    object->width = object->height = 32;
    // The cache above hands this handle out again on later loads, so DestroyObject must leave the
    // object alone; the flag is what tells it to.
    object->shared = true;
    object->icon = icon;
    // A standard cursor keeps no pixels, which is why DrawIconEx returns FALSE for one.
    if (icon)
        object->pixels = StandardIconPixels(id);
    HICON handle = Register(std::move(object));
    s_loaded[key] = handle;
    return handle;
}

uint32_t PixelOf(char c) {
    switch (c) {
    case '#':
    case '~': // inverted pixels show as black: the display has no inverting cursors
        return 0xFF000000u;
    case 'o':
        return 0xFFFFFFFFu;
    default:
        return 0;
    }
}

HICON LoadFromResource(WORD id, bool icon) {
    static std::map<std::pair<WORD, bool>, HICON> s_loaded;
    // Loading the same id again returns the same handle. Failures are not cached, so they are
    // looked up again and set the last error each time.
    auto key = std::make_pair(id, icon);
    if (auto it = s_loaded.find(key); it != s_loaded.end())
        return it->second;
    const WdResourceEntry* entry = WdFindResource(icon ? 3 : 1, id); // RT_ICON, RT_CURSOR
    // The size is checked before the data is viewed as a WdImageResource, so a shorter entry is
    // not read past its end.
    if (!entry || !entry->data || entry->size < sizeof(WdImageResource)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const auto* image = static_cast<const WdImageResource*>(entry->data);
    // The limit of 256 also keeps width * height within 65536, so the int arithmetic below cannot
    // overflow. One of the two pixel sources must be present.
    if (image->width <= 0 || image->height <= 0 || image->width > 256 || image->height > 256 ||
        (!image->rows && !image->argb)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    auto object = std::make_unique<CursorObject>();
    object->width = image->width;
    object->height = image->height;
    object->hotSpot = image->hotSpot;
    object->shared = true;
    object->icon = icon;
    object->pixels.assign(static_cast<size_t>(image->width * image->height), 0);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            size_t i = static_cast<size_t>(y * image->width + x);
            // When both sources are given, argb wins. It is copied unchanged, so it must hold
            // width * height values, premultiplied already.
            if (image->argb) {
                object->pixels[i] = image->argb[i];
            } else {
                const char* row = image->rows[y];
                // A short row is transparent at its end.
                bool inside = true;
                // Walks from the start of the row so that nothing after its NUL is read. With "#o"
                // and width 4, pixels 0 and 1 are drawn, while 2 and 3 stop at the NUL and stay
                // transparent.
                for (int k = 0; k <= x && inside; ++k)
                    inside = row[k] != '\0';
                object->pixels[i] = inside ? PixelOf(row[x]) : 0;
            }
        }
    HICON handle = Register(std::move(object));
    s_loaded[key] = handle;
    return handle;
}

HICON Load(HINSTANCE instance, LPCSTR name, bool icon) {
    // Resources are found by number only: a name that is a real string is refused. The number
    // travels in the pointer value itself, which must therefore not be dereferenced.
    if (!name || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    // A null instance selects the standard shapes. Any other goes to the program's resources;
    // which instance it is makes no difference.
    if (!instance)
        return LoadStandard(id, icon);
    return LoadFromResource(id, icon);
}

// X cursors belong to windows: the cursor is shown again when the pointer is over another
// top-level window, even when the cursor itself did not change.
void ShowCurrentCursor() {
    // What was last sent to the display, so that repeated calls with the same window, cursor and
    // visibility send nothing.
    static display::DisplayWindowId s_shownOn = 0;
    static HCURSOR s_shown = nullptr;
    static bool s_shownVisible = true;
    State& s = S();
    // A window holding the capture decides the cursor wherever the pointer is. With no window
    // under the pointer, the active one is used.
    Wnd* over = s.capture ? s.capture : WindowAtPoint(s.cursorPos);
    Wnd* top = over ? TopLevelOf(over) : s.active;
    // Leaves before the remembered state changes, so a later call with a usable window still sends
    // the cursor.
    if (!top || !top->display)
        return;
    bool visible = s.cursorCount >= 0;
    if (top->display == s_shownOn && s.cursor == s_shown && s_shownVisible == visible)
        return;
    s_shownOn = top->display;
    s_shown = s.cursor;
    s_shownVisible = visible;
    // A hidden cursor is sent as the image of a null handle, the same as when no cursor is set.
    Disp().ShowCursorImage(top->display, CursorImageOf(visible ? s.cursor : nullptr));
}

} // namespace

// An unknown or null handle gives a default image. The pixels are borrowed from the object, not
// copied, so the image must not be used after the cursor is destroyed.
display::CursorImage CursorImageOf(HCURSOR cursor) {
    display::CursorImage image;
    CursorObject* object = FromHandle(cursor);
    if (!object)
        return image;
    image.standard = object->standard;
    image.width = object->width;
    image.height = object->height;
    image.hotSpot = object->hotSpot;
    image.pixels = object->pixels.empty() ? nullptr : object->pixels.data();
    return image;
}

} // namespace wd::user

using namespace wd::user;

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return Load(instance, name, false);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    return Load(instance, name, true);
}

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int width, int height, const void* andMask,
                     const void* xorMask) {
    // Both masks are required, and each must hold stride * height bytes as computed below; their
    // length cannot be checked here.
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || !andMask || !xorMask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_unique<CursorObject>();
    object->width = width;
    object->height = height;
    object->hotSpot = POINT{xHotSpot, yHotSpot};
    object->pixels.assign(static_cast<size_t>(width * height), 0);
    const auto* andBits = static_cast<const BYTE*>(andMask);
    const auto* xorBits = static_cast<const BYTE*>(xorMask);
    // One bit per pixel, rounded up to 16: a width of 16 takes 2 bytes a row, and widths of 17 to
    // 32 take 4.
    int stride = (width + 15) / 16 * 2; // rows are padded to whole words
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the top bit of its byte: x = 10 is bit 5 of byte 1 in the row.
            int byte = y * stride + x / 8, bit = 7 - x % 8;
            bool a = (andBits[byte] >> bit) & 1;
            bool o = (xorBits[byte] >> bit) & 1;
            // AND 0 with XOR 0 is black, and with XOR 1 white. AND 1 with XOR 0 is transparent;
            // with XOR 1 it would invert the screen and is shown black, as '~' is in PixelOf.
            uint32_t pixel = a ? (o ? 0xFF000000u : 0u) : (o ? 0xFFFFFFFFu : 0xFF000000u);
            object->pixels[static_cast<size_t>(y * width + x)] = pixel;
        }
    return Register(std::move(object));
}

static BOOL DestroyObject(HICON handle) {
    CursorObject* object = FromHandle(handle);
    if (!object)
        return FALSE;
    // Reports success without freeing, since the load caches still hold this handle.
    if (object->shared)
        return TRUE; // shared cursors stay
    State& s = S();
    // Cleared before the object goes, so that the state does not keep a handle to freed memory.
    if (s.cursor == handle)
        s.cursor = nullptr;
    Objects().erase(object);
    return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) {
    return DestroyObject(cursor);
}

BOOL DestroyIcon(HICON icon) {
    return DestroyObject(icon);
}

HCURSOR CopyCursor(HCURSOR cursor) {
    CursorObject* object = FromHandle(cursor);
    if (!object)
        return nullptr;
    // The copy has its own pixels and a new handle. With shared cleared, even the copy of a loaded
    // cursor is really freed by DestroyCursor, so the caller has to destroy it.
    auto copy = std::make_unique<CursorObject>(*object);
    copy->shared = false;
    return Register(std::move(copy));
}

HCURSOR SetCursor(HCURSOR cursor) {
    State& s = S();
    HCURSOR previous = s.cursor;
    // Stored before ShowCurrentCursor, which reads it from the state. The handle is not checked
    // here; an unknown one is shown like null. The previous handle is returned so that the caller
    // can put it back.
    s.cursor = cursor;
    ShowCurrentCursor();
    return previous;
}

HCURSOR GetCursor() {
    return S().cursor;
}

int ShowCursor(BOOL show) {
    State& s = S();
    // A counter, not a switch: from 0, two hides give -2, and one show then gives -1, which is
    // still hidden. Hides and shows must be paired.
    s.cursorCount += show ? 1 : -1;
    ShowCurrentCursor();
    return s.cursorCount;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT) {
    CursorObject* object = FromHandle(icon);
    if (!dc || !object || object->pixels.empty())
        return FALSE;
    // A size of zero or less means the object's own, separately for each direction.
    if (cx <= 0)
        cx = object->width;
    if (cy <= 0)
        cy = object->height;
    // As GDI draws an icon: its mask ANDed in, then its image XORed over it, each one blit, so
    // that mapping and clipping apply. Half-transparent pixels count as opaque (icons have no
    // blending on this display).
    std::vector<uint32_t> mask(static_cast<size_t>(cx) * cy), image(mask.size());
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i) {
            // Picks the nearest source pixel, rounding down: drawing 32 wide at 16, i = 5 reads
            // column 10. As i stays below cx, sx stays below the width.
            int sx = i * object->width / cx, sy = j * object->height / cy;
            uint32_t pixel = object->pixels[static_cast<size_t>(sy * object->width + sx)];
            bool opaque = (pixel >> 24) >= 128;
            size_t at = static_cast<size_t>(j) * cx + i;
            // Where the icon is opaque, the AND clears the destination and the XOR then puts the
            // colour in. Elsewhere, AND with ones and XOR with zero leave it as it was.
            mask[at] = opaque ? 0 : 0xFFFFFFu;
            image[at] = opaque ? pixel & 0xFFFFFFu : 0;
        }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy; // top-down
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel, rows need no padding, so the vectors match the bitmap layout exactly.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The order matters: the XOR gives the icon's colours only on pixels the mask has cleared. If
    // the first blit returns 0, the second is skipped and the result is FALSE.
    return StretchDIBits(dc, x, y, cx, cy, 0, 0, cx, cy, mask.data(), &info, DIB_RGB_COLORS, SRCAND) &&
           StretchDIBits(dc, x, y, cx, cy, 0, 0, cx, cy, image.data(), &info, DIB_RGB_COLORS, SRCINVERT);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    // The zero sizes make DrawIconEx use the icon's own width and height.
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, 0);
}
