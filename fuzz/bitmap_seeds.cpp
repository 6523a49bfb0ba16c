// Writes the seed corpus of the bitmap and font fuzz target: bitmap_seeds <folder>
#include "foundation/bitmap_archive.h"
#include "platform/afx/afx.h"
#include "platform/win/gdi/gdi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// The selector byte (0 a bitmap, 1 a font), then the record as the archive stores it.
void Put(const std::string& path, BYTE nSelector, const std::function<void(CArchive&)>& store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << nSelector;
        store(ar);
        ar.Close();
    }
    const size_t nLength = static_cast<size_t>(file.GetLength());
    BYTE* pBytes = file.Detach();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(pBytes, 1, nLength, f);
        std::fclose(f);
    }
    std::free(pBytes);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    setenv("WIREDRAW_DISPLAY", "headless", 1);
    const std::string dir = std::string(argv[1]) + "/";

    // Monochrome, colour, and a 4-bit DIB block written by hand (the writer makes 1 and 24 bits).
    const BYTE mono[] = {0xA0, 0x00, 0x50, 0x00, 0xF0, 0x00};
    HBITMAP hMono = CreateBitmap(5, 3, 1, 1, mono);
    Put(dir + "bitmap-1bit", 0, [&](CArchive& ar) { WriteBitmapToArchive(ar, hMono); });
    DeleteObject(hMono);
    const DWORD colour[6] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF, 0x00808080, 0};
    HBITMAP hColour = CreateBitmap(3, 2, 1, 32, colour);
    SetBitmapDimensionEx(hColour, 120, -80, nullptr);
    Put(dir + "bitmap-24bit", 0, [&](CArchive& ar) { WriteBitmapToArchive(ar, hColour); });
    DeleteObject(hColour);
    Put(dir + "bitmap-4bit", 0, [](CArchive& ar) {
        BYTE dib[40 + 16 * 4 + 2 * 4] = {};
        dib[0] = 40;
        dib[4] = 3;    // width
        dib[8] = 0xFE; // height -2: top-down
        for (int i = 9; i < 12; ++i)
            dib[i] = 0xFF;
        dib[12] = 1;  // planes
        dib[14] = 4;  // bits per pixel
        dib[32] = 16; // colours used
        for (int i = 0; i < 16; ++i)
            dib[40 + 4 * i] = static_cast<BYTE>(i * 16);
        dib[40 + 64] = 0x12;
        dib[40 + 68] = 0x34;
        ar << int32_t{3} << int32_t{2} << static_cast<DWORD>(sizeof(dib));
        ar.Write(dib, sizeof(dib));
    });

    LOGFONTA font{};
    font.lfHeight = -13;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfPitchAndFamily = 0x22;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    Put(dir + "font", 1, [&](CArchive& ar) { WriteFontToArchive(ar, font); });
    return 0;
}
