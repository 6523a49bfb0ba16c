/*
 * Creates bitmaps and moves pixels between them, device-independent images and device contexts. A
 * bitmap holds one 32-bit value per pixel, top row first, even when it is monochrome; such a
 * bitmap just keeps to black and white. The pixels belong to a cairo surface that is also reached
 * directly, so code here flushes the surface before reading and marks it dirty after writing.
 * Incoming images go through DecodeDib into a DibImage, then either into a new bitmap through
 * StorePixels or through SourcePixels to the context's driver. The handle functions report bad
 * input with null, 0 or FALSE.
 */
#include "platform/win/gdi/dc_data.h"
#include "platform/win/gdi/dib_data.h"
#include "platform/win/kernel/resource.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace wd::gdi {
namespace {

// Copies the area that image and bitmap share, from the top-left corner and without scaling.
// Bitmap pixels beyond the image keep their old contents, so a caller with an uncleared bitmap
// must supply an image at least as large.
void StorePixels(BitmapObject& bitmap, const DibImage& image) {
    bool mono = bitmap.m_bitsPixel == 1;
    uint32_t* pixels = bitmap.Pixels();
    // The stride counts pixels, not bytes, as it is added to a uint32_t pointer. The image's own
    // rows follow each other without a gap.
    const ptrdiff_t stride = bitmap.Stride();
    const int width = std::min(bitmap.m_width, image.width);
    for (int y = 0; y < bitmap.m_height && y < image.height; ++y) {
        const uint32_t* from = image.pixels.data() + static_cast<size_t>(y) * image.width;
        uint32_t* to = pixels + y * stride;
        if (!mono) {
            std::copy(from, from + width, to);
            continue;
        }
        for (int x = 0; x < width; ++x)
            to[x] = PixelFromColour(ColourFromPixel(from[x]), true);
    }
    // Cairo does not notice direct writes; without this call it could go on using an older copy of
    // the pixels.
    cairo_surface_mark_dirty(bitmap.m_surface);
}

// The w x h pixels of the image from (left, top) on, mirrored where flipX or flipY; white where they
// fall outside the image, and black or white for a monochrome target.
std::vector<uint32_t> SourcePixels(const DibImage& image, int left, int top, int w, int h, bool flipX,
                                   bool flipY, bool mono) {
    std::vector<uint32_t> part(static_cast<size_t>(w) * h, 0xFFFFFFFFu);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // With left 10, w 4 and flipX, column 0 reads 13 and column 3 reads 10: the same four
            // pixels in reverse order.
            int sx = left + (flipX ? w - 1 - i : i), sy = top + (flipY ? h - 1 - j : j);
            if (sx >= 0 && sx < image.width && sy >= 0 && sy < image.height)
                part[static_cast<size_t>(j) * w + i] =
                    image.pixels[static_cast<size_t>(sy) * image.width + sx];
        }
    // Runs over the finished part, so the white filling outside the image goes through the same
    // conversion.
    if (mono)
        for (uint32_t& p : part)
            p = PixelFromColour(ColourFromPixel(p), true);
    return part;
}

// Only a memory context with a 1-bit bitmap selected counts as monochrome; an unknown handle or
// another kind of context gives false.
bool IsMonoDC(HDC handle) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || dc->m_kind != DcKind::Memory)
        return false;
    BitmapObject* bitmap = FindBitmap(dc->m_state.bitmap);
    return bitmap != nullptr && bitmap->m_bitsPixel == 1;
}

} // namespace

// Returns the rectangle of the source as w x h pixels without gaps between rows, converted for the
// destination. An empty or inverted rectangle gives an empty result, and a source without pixels
// gives white.
std::vector<uint32_t> ReadPixels(DC& source, const RECT& rect, DC& dest) {
    int w = std::max(0, static_cast<int>(rect.right - rect.left)),
        h = std::max(0, static_cast<int>(rect.bottom - rect.top));
    std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0xFFFFFFFFu);
    PixelTarget t = source.Target();
    if (t.pixels == nullptr)
        return out;
    // Drawing that cairo still holds back must reach memory before the pixels are read directly.
    // Which surface to flush depends on whether the context draws on its own or on a selected
    // bitmap.
    if (source.m_kind == DcKind::Surface)
        cairo_surface_flush(source.m_surface);
    else if (BitmapObject* b = FindBitmap(source.m_state.bitmap))
        cairo_surface_flush(b->m_surface);
    bool destMono = dest.Target().mono;
    // The text and background colours for a monochrome source come from the destination, while the
    // colour that turns white in the opposite case is the source's own background.
    uint32_t fore = PixelFromColour(dest.m_state.textColour, destMono);
    uint32_t back = PixelFromColour(dest.m_state.bkColour, destMono);
    // The top byte is masked off here and in the comparisons below, so that only the colour
    // decides.
    uint32_t sourceBk = PixelFromColour(source.m_state.bkColour, false) & 0xFFFFFF;
    // The columns inside the source, the same on every row; those outside stay white.
    const int x0 =
        static_cast<int>(std::clamp<long long>(-(static_cast<long long>(rect.left) + t.origin.x), 0, w));
    // With left -5, origin 0, w 20 and a source 10 wide, x0 is 5 and x1 is 15: columns 5 to 14
    // read source pixels 0 to 9. The sums use long long because extreme coordinates could overflow
    // an int, and the lower bound x0 makes the span empty when nothing overlaps.
    const int x1 = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(t.width) - rect.left - t.origin.x, x0, w));
    for (int y = 0; y < h; ++y) {
        int sy = rect.top + y + t.origin.y;
        if (sy < 0 || sy >= t.height)
            continue;
        // Indexed from the row's start: a pointer to the rectangle's left could lie before it.
        const uint32_t* in = t.pixels + static_cast<ptrdiff_t>(sy) * t.stride;
        const ptrdiff_t off = static_cast<ptrdiff_t>(rect.left) + t.origin.x;
        uint32_t* row = out.data() + static_cast<size_t>(y) * w;
        // A monochrome source paints its black with the text colour and its white with the
        // background colour; a colour source becomes white where it has its background colour.
        if (t.mono && !destMono) {
            for (int x = x0; x < x1; ++x)
                row[x] = (in[off + x] & 0xFFFFFF) == 0 ? fore : back;
        } else if (!t.mono && destMono) {
            for (int x = x0; x < x1; ++x)
                row[x] = (in[off + x] & 0xFFFFFF) == sourceBk ? 0xFFFFFFFFu : kOpaque;
        } else if (x0 < x1) {
            // The test keeps an empty span from forming a pointer outside the source row.
            CopyOpaque(row + x0, in + off + x0, x1 - x0);
        }
    }
    return out;
}

} // namespace wd::gdi

using namespace wd::gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    // The limit on the sides also keeps the row size computed below within an int.
    if (width < 0 || height < 0 || width > 32767 || height > 32767 || planes != 1)
        return nullptr;
    // An empty size is not an error but yields the default bitmap; negative sizes were refused
    // above.
    if (width == 0 || height == 0)
        return DefaultBitmap();
    if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return nullptr;
    // 24-bit input is stored as a 32-bit bitmap, so just two depths exist from here on.
    auto bitmap = std::make_unique<BitmapObject>(width, height, bitsPerPixel == 1 ? 1 : 32);
    if (bits != nullptr) {
        // Device-dependent rows: monochrome rows are padded to 16 bits, colour pixels are 32-bit
        // (or 24-bit) blue-green-red.
        const auto* data = static_cast<const uint8_t*>(bits);
        // Rows are padded to an even number of bytes, not to four as in a DIB. A monochrome row of
        // 17 pixels takes ((17 + 15) / 16) * 2 = 4 bytes, and a 24-bit row of 3 pixels takes 9,
        // padded to 10.
        size_t rowBytes =
            bitsPerPixel == 1 ? ((width + 15) / 16) * 2 : ((width * bitsPerPixel / 8 + 1) / 2) * 2;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = data + rowBytes * y;
            uint32_t* out = bitmap->Pixels() + static_cast<ptrdiff_t>(y) * bitmap->Stride();
            for (int x = 0; x < width; ++x) {
                if (bitsPerPixel == 1) {
                    // The highest bit is the leftmost pixel: pixel 10 is bit 0x20 of byte 1. A set
                    // bit means white.
                    out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : kOpaque;
                } else {
                    int step = bitsPerPixel / 8;
                    // The fourth byte of a 32-bit pixel is ignored and the result made opaque.
                    out[x] = kOpaque | (row[x * step + 2] << 16) | (row[x * step + 1] << 8) | row[x * step];
                }
            }
        }
        cairo_surface_mark_dirty(bitmap->m_surface);
    }
    // The object table takes over the bitmap, and the caller ends its life through DeleteObject.
    return static_cast<HBITMAP>(AddObject(std::move(bitmap)));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // A null context is accepted and leads to a colour bitmap; a handle that is not null but
    // unknown is refused.
    if (dc != nullptr && FindDC(dc) == nullptr)
        return nullptr;
    if (width <= 0 || height <= 0)
        return DefaultBitmap();
    if (width > 32767 || height > 32767)
        return nullptr;
    // Compatible with a memory DC means like the bitmap selected in it.
    return CreateBitmap(width, height, 1, IsMonoDC(dc) ? 1 : 32, nullptr);
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (header == nullptr || usage != DIB_RGB_COLORS)
        return nullptr;
    // A negative height marks a top-down image; only its magnitude is the size.
    int width = header->biWidth, height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return nullptr;
    HBITMAP handle = CreateCompatibleBitmap(dc, width, height);
    // Without CBM_INIT the bits are not looked at, and info may be null.
    if (handle == nullptr || !(init & CBM_INIT))
        return handle;
    DibImage image;
    if (!DecodeDib(info, bits, 0, height, image)) {
        // The bitmap is already in the object table, so a failed decode has to remove it or it
        // would stay there without an owner.
        DeleteObject(handle);
        return nullptr;
    }
    // The bitmap's size comes from header but the image is described by info. If the two differ,
    // only the shared area is copied.
    if (BitmapObject* bitmap = FindBitmap(handle))
        StorePixels(*bitmap, image);
    return handle;
}

// Works in three ways: without bits and with a bit count of 0 it describes the bitmap; without
// bits but with a bit count it completes the header and colour table for that format; with bits it
// also writes the rows.
int GetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
    BitmapObject* bitmap = FindBitmap(handle);
    if (bitmap == nullptr || info == nullptr || usage != DIB_RGB_COLORS || FindDC(dc) == nullptr)
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    // Only the header is filled in here, and the return value is the bitmap's full height.
    if (bits == nullptr && h.biBitCount == 0) {
        h.biWidth = bitmap->m_width;
        h.biHeight = bitmap->m_height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bitmap->m_bitsPixel);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(DibImageSize(h));
        return bitmap->m_height;
    }
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 16 &&
        h.biBitCount != 24 && h.biBitCount != 32)
        return 0;
    // The caller's width and height are replaced by the bitmap's. Only the sign of the height
    // survives, as the choice of row order, so the buffer must be sized for the bitmap's own
    // width.
    h.biWidth = bitmap->m_width;
    bool topDown = h.biHeight < 0;
    h.biHeight = topDown ? -bitmap->m_height : bitmap->m_height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biClrUsed = 0;
    h.biSizeImage = static_cast<DWORD>(DibImageSize(h));
    int height = bitmap->m_height;
    if (start >= static_cast<UINT>(height))
        return 0;
    // start is below the height at this point, so the subtraction cannot wrap. With height 100,
    // start 90 and 50 lines requested, 10 are delivered.
    lines = std::min<UINT>(lines, height - start);
    // DIB rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, and (240 + 31) / 32 *
    // 4 gives 32 bytes.
    size_t rowBytes = ((static_cast<size_t>(bitmap->m_width) * h.biBitCount + 31) / 32) * 4;
    std::vector<uint8_t> scratch(rowBytes);
    cairo_surface_flush(bitmap->m_surface);
    for (UINT i = 0; i < lines; ++i) {
        UINT line = start + i;
        int y = topDown ? static_cast<int>(line) : height - 1 - static_cast<int>(line);
        const uint32_t* row = bitmap->Pixels() + static_cast<ptrdiff_t>(y) * bitmap->Stride();
        // Without a buffer the rows are encoded into scratch and discarded. Output rows count from
        // the start of bits, whatever start is.
        uint8_t* out = bits == nullptr ? scratch.data() : static_cast<uint8_t*>(bits) + rowBytes * i;
        EncodeDibRow(row, bitmap->m_width, info, out);
    }
    // This covers a request for 0 lines, where the loop above has encoded nothing.
    if (bits == nullptr && h.biBitCount <= 8)
        EncodeDibRow(bitmap->Pixels(), 0, info, scratch.data()); // colour table only
    return static_cast<int>(lines);
}

int StretchDIBits(HDC handle, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    DC* dc = FindDC(handle);
    DibImage image;
    if (dc == nullptr || usage != DIB_RGB_COLORS || !DecodeDib(info, bits, 0, 1 << 30, image))
        return 0;
    // Source coordinates count from the top-left of the image.
    int sw = std::abs(srcWidth), sh = std::abs(srcHeight);
    // Negative source extents become mirroring here, so the driver receives an upright part with
    // positive sizes. The destination's width and height are passed on with their signs.
    const std::vector<uint32_t> part =
        SourcePixels(image, xSrc, ySrc, sw, sh, srcWidth < 0, srcHeight < 0, dc->Target().mono);
    if (!dc->Driver().StretchImage(*dc, x, y, width, height, part, sw, sh, rop))
        return 0;
    // The result is the number of source rows, not the height drawn.
    return sh;
}

int SetDIBitsToDevice(HDC handle, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    DC* dc = FindDC(handle);
    DibImage image;
    // The size is limited before it is cast to int, which also bounds the memory SourcePixels
    // allocates.
    if (dc == nullptr || usage != DIB_RGB_COLORS || width > 32767 || height > 32767 ||
        !DecodeDib(info, bits, static_cast<int>(std::min<UINT>(startScan, 32767)),
                   static_cast<int>(std::min<UINT>(lines, 32767)), image))
        return 0;
    // The bits hold scan lines [startScan, startScan + lines); ySrc counts from the bottom of a
    // bottom-up image.
    int w = static_cast<int>(width), h = static_cast<int>(height);
    // For a bottom-up image of 100 rows with ySrc 0 and h 20, top is 80: the lowest 20 rows. A
    // top-down image uses ySrc as it is.
    int top = info->bmiHeader.biHeight < 0 ? ySrc : image.height - ySrc - h;
    const std::vector<uint32_t> part = SourcePixels(image, xSrc, top, w, h, false, false, dc->Target().mono);
    // Source and destination sizes are equal, so nothing is scaled.
    if (!dc->Driver().StretchImage(*dc, x, y, w, h, part, w, h, SRCCOPY))
        return 0;
    return static_cast<int>(lines);
}

BOOL SetBitmapDimensionEx(HBITMAP handle, int width, int height, LPSIZE previous) {
    BitmapObject* bitmap = FindBitmap(handle);
    if (bitmap == nullptr)
        return FALSE;
    // The old value has to be read before it is overwritten; a null previous means the caller does
    // not want it.
    if (previous)
        *previous = bitmap->m_dimension;
    // The dimension is only a note kept for the caller; neither the bitmap's pixel size nor its
    // pixels change.
    bitmap->m_dimension = SIZE{width, height};
    return TRUE;
}

BOOL GetBitmapDimensionEx(HBITMAP handle, LPSIZE size) {
    BitmapObject* bitmap = FindBitmap(handle);
    if (bitmap == nullptr || size == nullptr)
        return FALSE;
    *size = bitmap->m_dimension;
    return TRUE;
}

namespace {

// A bitmap resource's pixels, decoded at its first load: resources are linked into the program
// and never change, and the start loads the same tool bar and picture bitmaps each time. An
// image of no size stands for a resource that does not decode.
const DibImage& DecodedResource(const WdResourceEntry& entry) {
    // Held during the decode as well, so that two threads loading the same resource do not decode
    // it twice.
    static std::mutex s_lock;
    // Keyed by the entry's address. References handed out stay valid after the lock is released,
    // because an unordered_map does not move its elements when it grows and nothing here erases
    // any.
    static std::unordered_map<const WdResourceEntry*, DibImage> s_decoded;
    std::lock_guard guard(s_lock);
    // The empty image is entered before decoding. Each early return below leaves it in place, so a
    // resource that fails is not tried again.
    auto [it, added] = s_decoded.try_emplace(&entry);
    if (!added)
        return it->second;
    const auto* data = static_cast<const uint8_t*>(entry.data);
    size_t size = entry.size;
    // A .bmp file's own header may come first.
    if (size >= kBitmapFileHeaderSize && data[0] == 'B' && data[1] == 'M') {
        data += kBitmapFileHeaderSize;
        size -= kBitmapFileHeaderSize;
    }
    if (size < sizeof(BITMAPINFOHEADER))
        return it->second;
    // Copy into aligned storage before reading it as structures.
    std::vector<uint32_t> aligned((size + 3) / 4);
    // The vector's size is rounded up to whole words: 41 bytes need 11. Decoding reads from this
    // copy, which lives until the function returns.
    std::memcpy(aligned.data(), data, size);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(aligned.data());
    const BITMAPINFOHEADER& header = info->bmiHeader;
    size_t headerSize = DibHeaderSize(info);
    // The order matters: headerSize must be known not to exceed size before the subtraction, which
    // is unsigned and would wrap.
    if (headerSize == 0 || headerSize > size || DibImageSize(header) > size - headerSize)
        return it->second;
    const int width = header.biWidth, height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    DibImage image;
    // Decoding goes into a local image that is moved into the map only on success, so a failed
    // attempt cannot leave a half-filled one behind.
    if (width > 0 && height > 0 && width <= 32767 && height <= 32767 &&
        DecodeDib(info, reinterpret_cast<const uint8_t*>(aligned.data()) + headerSize, 0, height, image))
        it->second = std::move(image);
    return it->second;
}

} // namespace

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name) {
    // Only resources given by number are looked up; a string name yields null.
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const WdResourceEntry* entry =
        WdFindResource(2 /* RT_BITMAP */, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    if (entry == nullptr || entry->data == nullptr)
        return nullptr;
    // The kept image is shared by all loads of the resource. Each load gets a bitmap of its own,
    // so drawing on it or deleting it leaves the image untouched.
    const DibImage& image = DecodedResource(*entry);
    if (image.width == 0)
        return nullptr;
    if (image.height <= 0 || image.width > 32767 || image.height > 32767)
        return CreateCompatibleBitmap(nullptr, image.width, image.height);
    // Every pixel comes from the kept image: the new bitmap is not cleared first.
    auto bitmap = std::make_unique<BitmapObject>(image.width, image.height, 32, false);
    // Image and bitmap have the same size, so the copy covers each pixel of the uncleared bitmap.
    StorePixels(*bitmap, image);
    return static_cast<HBITMAP>(AddObject(std::move(bitmap)));
}
