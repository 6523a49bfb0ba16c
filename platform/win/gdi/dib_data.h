// Inside the GDI: device-independent bitmaps to and from our pixels.
#pragma once

#include "platform/win/gdi/gdi.h"

#include <cstdint>
#include <vector>

namespace wd::gdi {

// A decoded DIB: top-down 0xFFRRGGBB pixels.
struct DibImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Checks a header: sizes, bit count, compression and colour count; answers the bytes of the
// header with its colour table (or masks), or 0 when the header cannot be used.
size_t DibHeaderSize(const BITMAPINFO* info);
size_t DibImageSize(const BITMAPINFOHEADER& header);
// Decodes rows [first, first + count) counted from the bottom of a bottom-up DIB (from the top
// of a top-down one); bits hold those rows only. false for an unusable header.
bool DecodeDib(const BITMAPINFO* info, const void* bits, int first, int count, DibImage& image);
// Encodes pixel rows into the format info asks for, filling its colour table.
void EncodeDibRow(const uint32_t* pixels, int width, BITMAPINFO* info, uint8_t* out);

} // namespace wd::gdi
