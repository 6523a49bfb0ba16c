// Graphic objects from outside bytes: the draw-object archive reader (every archivable class,
// groups and text blocks holding others) and the BMP file loader.
//   first byte even: the rest is an archive holding one draw object
//   first byte odd:  the rest is a .bmp file
// An archive either loads or ends in an archive error; what loads is written again and must load
// again to the same bytes. A BMP file either makes a bitmap of its stated size or none.
#include "foundation/bitmap_archive.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class FuzzHost : public CGraphicsHost {
public:
    CGdiCache* GetGdiCache() override { return &m_cache; }
    BOOL GetFontMetrics(const LOGFONT&, TEXTMETRIC*) override { return FALSE; }
    BOOL EditItemModal(CNamedCollection*) override { return FALSE; }
    void UpdateAllDocuments() override {}
    CGdiCache m_cache{15};
};

std::vector<BYTE> Store(CObject* pObject) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(pObject);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

std::unique_ptr<CObject> Load(std::vector<BYTE> bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        return std::unique_ptr<CObject>(ar.ReadObject(RUNTIME_CLASS(CDrawObj)));
    } catch (CArchiveException* e) {
        e->Delete();
    }
    return nullptr;
}

void ReadArchive(const uint8_t* data, size_t size) {
    std::unique_ptr<CObject> loaded = Load(std::vector<BYTE>(data, data + size));
    if (loaded == nullptr)
        return;
    const std::vector<BYTE> written = Store(loaded.get());
    std::unique_ptr<CObject> again = Load(written);
    if (again == nullptr || Store(again.get()) != written)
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
    static FuzzHost* s_pHost = [] {
        RegisterDrawObjClasses();
        auto* pHost = new FuzzHost;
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
