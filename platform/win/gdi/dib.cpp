/*
 * Converts device-independent bitmaps to and from 32-bit pixels held top row first. DibHeaderSize
 * is the gate: DecodeDib calls it before touching the colour table or pixels, and the decoding
 * relies on the limits it sets. Decoding looks colours up in the bitmap's own table or extracts
 * them by mask, while encoding to 8 bits or fewer matches each pixel against the fixed palette of
 * PaletteEntry and writes that palette into the header's table.
 */
#include "platform/win/gdi/dib_data.h"
#include "platform/win/gdi/raster.h"

#include <algorithm>
#include <cstring>

namespace wd::gdi {
namespace {

// Keeps width times height within size_t and makes it possible to negate a height without
// overflow.
constexpr int kMaxSide = 32767;

int ColourCount(const BITMAPINFOHEADER& h) {
    if (h.biBitCount > 8)
        return 0;
    // Zero in biClrUsed means a full table, such as 16 entries at 4 bits.
    return h.biClrUsed != 0 ? static_cast<int>(h.biClrUsed) : 1 << h.biBitCount;
}

size_t RowBytes(int width, int bits) {
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, which take 3 words
    // or 12 bytes.
    return ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
}

// The colour table used for 4- and 8-bit output: the 16 VGA colours, then a 6x6x6 cube and
// greys for the 8-bit form.
RGBQUAD PaletteEntry(int bits, int i) {
    static const BYTE vga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    BYTE r, g, b;
    if (bits == 1) {
        r = g = b = i ? 255 : 0;
    } else if (i < 16) {
        r = vga[i][0], g = vga[i][1], b = vga[i][2];
    } else if (i < 16 + 216) {
        // Red changes slowest and blue fastest, in steps of 51. Entry 120 has k = 104, which
        // splits into 2, 5, 2 and gives the colour (102, 255, 102).
        int k = i - 16;
        r = static_cast<BYTE>((k / 36) * 51), g = static_cast<BYTE>(((k / 6) % 6) * 51),
        b = static_cast<BYTE>((k % 6) * 51);
    } else {
        // The 24 entries from 232 to 255 run evenly from black to white.
        r = g = b = static_cast<BYTE>((i - 232) * 255 / 23);
    }
    return RGBQUAD{b, g, r, 0};
}

// At one bit the weighted brightness decides, with weights that add up to 100: pure green scores
// 15045 and becomes 1, pure red 7650 and becomes 0, against a threshold of 12800. Otherwise the
// whole palette is searched for the smallest squared distance, and a tie keeps the lower index, so
// black gives 0 although the cube and the greys contain it too.
int Nearest(int bits, uint32_t pixel) {
    int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
    if (bits == 1)
        return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? 1 : 0;
    int n = bits == 4 ? 16 : 256, best = 0;
    long bestDistance = 1L << 30;
    for (int i = 0; i < n; ++i) {
        RGBQUAD q = PaletteEntry(bits, i);
        long d = (r - q.rgbRed) * (r - q.rgbRed) + (g - q.rgbGreen) * (g - q.rgbGreen) +
                 (b - q.rgbBlue) * (b - q.rgbBlue);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int MaskShift(DWORD mask) {
    int s = 0;
    // The test for zero ends the loop for an empty mask, which has no set bit to find.
    while (mask != 0 && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

uint32_t FromMask(DWORD v, DWORD mask) {
    if (mask == 0)
        return 0;
    // Dividing by the largest value the mask can hold stretches the channel to 0..255: with five
    // bits, 31 gives 255 and 16 gives 131. The zero mask has to be handled earlier because m would
    // be a zero divisor.
    DWORD m = mask >> MaskShift(mask);
    return static_cast<uint32_t>(((v & mask) >> MaskShift(mask)) * 255 / m);
}

} // namespace

size_t DibHeaderSize(const BITMAPINFO* info) {
    if (info == nullptr)
        return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 4096 || h.biWidth <= 0 || h.biWidth > kMaxSide ||
        h.biHeight == 0 || h.biHeight < -kMaxSide || h.biHeight > kMaxSide || h.biPlanes != 1)
        return 0;
    switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
        // Limiting biClrUsed also keeps DecodeDib inside its table of 256 colours.
        if (h.biCompression != BI_RGB || h.biClrUsed > (1u << h.biBitCount))
            return 0;
        return h.biSize + ColourCount(h) * sizeof(RGBQUAD);
    case 16:
    case 32:
        if (h.biCompression == BI_BITFIELDS)
            return h.biSize + 3 * sizeof(DWORD);
        return h.biCompression == BI_RGB ? h.biSize : 0;
    case 24:
        return h.biCompression == BI_RGB ? h.biSize : 0;
    default:
        return 0;
    }
}

size_t DibImageSize(const BITMAPINFOHEADER& h) {
    // Expects a header that DibHeaderSize accepts; nothing is checked here.
    return RowBytes(h.biWidth, h.biBitCount) * static_cast<size_t>(h.biHeight < 0 ? -h.biHeight : h.biHeight);
}

bool DecodeDib(const BITMAPINFO* info, const void* bits, int first, int count, DibImage& image) {
    size_t headerSize = DibHeaderSize(info);
    if (headerSize == 0 || bits == nullptr)
        return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const auto* base = reinterpret_cast<const uint8_t*>(info);
    int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    bool topDown = h.biHeight < 0;
    // first is clamped before count, since the rows left depend on it. Out-of-range requests
    // shrink, possibly to nothing, instead of failing.
    first = std::clamp(first, 0, height);
    count = std::clamp(count, 0, height - first);
    image.width = width;
    image.height = height;
    // Rows outside the requested range stay opaque white.
    image.pixels.assign(static_cast<size_t>(width) * height, 0xFFFFFFFFu);
    // Filled to 256 entries so that a pixel index beyond the bitmap's own colours still reads a
    // defined value.
    std::vector<uint32_t> table(256, kOpaque);
    for (int i = 0; i < ColourCount(h); ++i) {
        RGBQUAD q;
        // The table is found from biSize because the header may be longer than BITMAPINFOHEADER.
        std::memcpy(&q, base + h.biSize + i * sizeof(RGBQUAD), sizeof q);
        table[i] = kOpaque | (q.rgbRed << 16) | (q.rgbGreen << 8) | q.rgbBlue;
    }
    DWORD masks[3] = {h.biBitCount == 16 ? 0x7C00u : 0xFF0000u, h.biBitCount == 16 ? 0x03E0u : 0xFF00u,
                      h.biBitCount == 16 ? 0x001Fu : 0xFFu};
    if (h.biCompression == BI_BITFIELDS)
        std::memcpy(masks, base + h.biSize, sizeof masks);
    size_t rowBytes = RowBytes(width, h.biBitCount);
    const auto* data = static_cast<const uint8_t*>(bits);
    for (int i = 0; i < count; ++i) {
        const uint8_t* row = data + rowBytes * i;
        int line = first + i; // counted in storage order
        // With height 10 and first 2, a bottom-up bitmap fills rows 7, 6, 5 and so on.
        int y = topDown ? line : height - 1 - line;
        uint32_t* out = image.pixels.data() + static_cast<size_t>(y) * width;
        // One loop per depth: the depth is the same for every pixel.
        switch (h.biBitCount) {
        case 1:
            for (int x = 0; x < width; ++x)
                out[x] = table[(row[x / 8] >> (7 - x % 8)) & 1];
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                out[x] = table[(row[x / 2] >> ((x % 2) ? 0 : 4)) & 0xf];
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                out[x] = table[row[x]];
            break;
        case 16:
            for (int x = 0; x < width; ++x) {
                DWORD v = row[2 * x] | (row[2 * x + 1] << 8);
                out[x] = kOpaque | (FromMask(v, masks[0]) << 16) | (FromMask(v, masks[1]) << 8) |
                         FromMask(v, masks[2]);
            }
            break;
        case 24:
            for (int x = 0; x < width; ++x)
                out[x] = kOpaque | (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
            break;
        default:
            if (masks[0] == 0xFF0000u && masks[1] == 0xFF00u && masks[2] == 0xFFu) {
                // The usual masks take the bytes as they are.
                for (int x = 0; x < width; ++x)
                    out[x] = kOpaque | (row[4 * x + 2] << 16) | (row[4 * x + 1] << 8) | row[4 * x];
                break;
            }
            for (int x = 0; x < width; ++x) {
                DWORD v = row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) |
                          (static_cast<DWORD>(row[4 * x + 3]) << 24);
                out[x] = kOpaque | (FromMask(v, masks[0]) << 16) | (FromMask(v, masks[1]) << 8) |
                         FromMask(v, masks[2]);
            }
            break;
        }
    }
    return true;
}

void EncodeDibRow(const uint32_t* pixels, int width, BITMAPINFO* info, uint8_t* out) {
    BITMAPINFOHEADER& h = info->bmiHeader;
    int bits = h.biBitCount;
    // Clearing the row is required, not just tidy: the 1- and 4-bit cases OR their pixels in. It
    // also zeroes the padding.
    std::memset(out, 0, RowBytes(width, bits));
    if (bits <= 8) {
        int n = 1 << bits;
        // The full table is written on every call, so info needs room for 1 << bits entries, 256
        // of them at 8 bits.
        for (int i = 0; i < n; ++i)
            info->bmiColors[i] = PaletteEntry(bits, i);
    }
    for (int x = 0; x < width; ++x) {
        uint32_t p = pixels[x];
        switch (bits) {
        case 1:
            out[x / 8] |= static_cast<uint8_t>(Nearest(1, p) << (7 - x % 8));
            break;
        case 4:
            out[x / 2] |= static_cast<uint8_t>(Nearest(4, p) << ((x % 2) ? 0 : 4));
            break;
        case 8:
            out[x] = static_cast<uint8_t>(Nearest(8, p));
            break;
        case 16: {
            // Keeps the top five bits of each channel: 0xFF8040 becomes 31, 16, 8, which pack to
            // 0x7E08 and are stored low byte first.
            uint32_t v = (((p >> 19) & 0x1f) << 10) | (((p >> 11) & 0x1f) << 5) | ((p >> 3) & 0x1f);
            out[2 * x] = static_cast<uint8_t>(v);
            out[2 * x + 1] = static_cast<uint8_t>(v >> 8);
            break;
        }
        case 24:
            out[3 * x] = p & 0xff;
            out[3 * x + 1] = (p >> 8) & 0xff;
            out[3 * x + 2] = (p >> 16) & 0xff;
            break;
        default:
            out[4 * x] = p & 0xff;
            out[4 * x + 1] = (p >> 8) & 0xff;
            out[4 * x + 2] = (p >> 16) & 0xff;
            out[4 * x + 3] = 0;
            break;
        }
    }
}

} // namespace wd::gdi
