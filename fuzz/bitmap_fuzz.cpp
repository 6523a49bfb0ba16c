// libFuzzer target over the bitmap and font records of the class library's archives
// (foundation/bitmap_archive.h). The first byte picks the record, the rest is the archive. A
// refusal is a CArchiveException that leaves the bitmap or font as it was; what loads is written,
// loads again and is written again to the same bytes.
#include "foundation/bitmap_archive.h"
#include "platform/afx/afx.h"
#include "platform/win/gdi/gdi.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Runs load over the bytes; false when it was refused with an archive exception.
bool Load(const uint8_t* data, size_t size, const std::function<void(CArchive&)>& load) {
    Bytes bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        load(ar);
        ar.Close();
        return true;
    } catch (CArchiveException* e) {
        e->Delete();
        ar.Abort();
        return false;
    }
}

Bytes Store(const std::function<void(CArchive&)>& store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    const size_t nLength = static_cast<size_t>(file.GetLength());
    BYTE* pBytes = file.Detach();
    Bytes bytes(pBytes, pBytes + nLength);
    std::free(pBytes);
    return bytes;
}

Bytes BitmapRecord(HBITMAP hBitmap) {
    return Store([&](CArchive& ar) { WriteBitmapToArchive(ar, hBitmap); });
}

void FuzzBitmap(const uint8_t* data, size_t size) {
    const DWORD kept[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    HBITMAP hKept = CreateBitmap(2, 2, 1, 32, kept);
    SetBitmapDimensionEx(hKept, 7, -9, nullptr);
    const Bytes before = BitmapRecord(hKept);
    HBITMAP hBitmap = hKept;
    if (!Load(data, size, [&](CArchive& ar) { ReadBitmapFromArchive(ar, hBitmap); })) {
        if (hBitmap != hKept || BitmapRecord(hKept) != before)
            std::abort(); // a refused record changed the bitmap
        DeleteObject(hKept);
        return;
    }
    const Bytes first = BitmapRecord(hBitmap);
    HBITMAP hAgain = nullptr;
    if (!Load(first.data(), first.size(), [&](CArchive& ar) { ReadBitmapFromArchive(ar, hAgain); }) ||
        BitmapRecord(hAgain) != first)
        std::abort(); // what we wrote does not load back to the same bitmap
    DeleteObject(hAgain);
    DeleteObject(hBitmap);
}

void FuzzFont(const uint8_t* data, size_t size) {
    LOGFONTA font{};
    font.lfHeight = -11;
    std::strcpy(font.lfFaceName, "kept");
    const LOGFONTA before = font;
    if (!Load(data, size, [&](CArchive& ar) { ReadFontFromArchive(ar, font); })) {
        if (std::memcmp(&font, &before, sizeof(font)) != 0)
            std::abort(); // a refused record changed the font
        return;
    }
    const Bytes first = Store([&](CArchive& ar) { WriteFontToArchive(ar, font); });
    LOGFONTA again{};
    if (first.size() != kFontRecordSize ||
        !Load(first.data(), first.size(), [&](CArchive& ar) { ReadFontFromArchive(ar, again); }) ||
        std::memcmp(&again, &font, sizeof(font)) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("WIREDRAW_DISPLAY", "headless", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    if (data[0] & 1)
        FuzzFont(data + 1, size - 1);
    else
        FuzzBitmap(data + 1, size - 1);
    return 0;
}
