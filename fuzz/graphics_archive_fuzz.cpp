// Graphic objects from outside bytes: the draw-object archive reader (every archivable class,
// shapes among them, groups and text blocks holding others) and the BMP file loader.
//   first byte even: the rest is an archive holding one draw object
//   first byte odd:  the rest is a .bmp file
// An archive either loads or ends in an archive error; what loads is written again and must load
// again to the same bytes. A BMP file either makes a bitmap of its stated size or none.
#include "foundation/bitmap_archive.h"
#include "fuzz/graphics_fuzz_host.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/shapes/shape_classes.h"
#include "tests/graphics/archive_bytes.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void ReadArchive(const uint8_t* data, size_t size) {
    std::unique_ptr<CObject> loaded =
        LoadObject(std::vector<BYTE>(data, data + size), RUNTIME_CLASS(CDrawObj));
    if (loaded == nullptr)
        return;
    const std::vector<BYTE> written = StoreObject(loaded.get());
    std::unique_ptr<CObject> again = LoadObject(written, RUNTIME_CLASS(CDrawObj));
    if (again == nullptr || StoreObject(again.get()) != written)
        std::abort();
}

void ReadBmp(const uint8_t* data, size_t size) {
    HBITMAP hBitmap = nullptr;
    if (!CreateBitmapFromBmpFile(nullptr, hBitmap, data, size)) {
        if (hBitmap != nullptr)
            std::abort();
        return;
    }
    SIZE dimension{};
    GetBitmapDimensionEx(hBitmap, &dimension);
    if (dimension.cx <= 0 || dimension.cy <= 0)
        std::abort();
    DeleteObject(hBitmap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wd_fuzz::CGraphicsFuzzHost* s_pHost = [] {
        RegisterShapeClasses();
        auto* pHost = new wd_fuzz::CGraphicsFuzzHost;
        SetGraphicsHost(pHost);
        return pHost;
    }();
    (void)s_pHost;
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        ReadArchive(data + 1, size - 1);
    else
        ReadBmp(data + 1, size - 1);
    return 0;
}
