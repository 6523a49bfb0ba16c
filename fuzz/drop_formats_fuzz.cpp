// The private clipboard formats of graphic objects and pin records from outside bytes: the first
// byte chooses the format (even graphic objects, odd pin records), the rest is the block. A block
// either reads whole, every member of the format's class, or reads as nothing; what reads is
// written again and must read again to the same number of members.
#include "fuzz/graphics_fuzz_host.h"
#include "graphics/shapes/shape_classes.h"
#include "platform/afx/files/mem_file.h"
#include "platform/win/kernel/global_memory.h"
#include "views/tools/drop_formats.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

bool Read(std::vector<BYTE> bytes, const CRuntimeClass* pBase,
          std::vector<std::unique_ptr<CObject>>& objects) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return ReadObjectListBlock(&file, pBase, objects) != FALSE;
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
    const CRuntimeClass* pBase = (data[0] & 1) == 0 ? GetGraphicObjectsBase() : GetPinRecordsBase();
    std::vector<std::unique_ptr<CObject>> objects;
    if (!Read(std::vector<BYTE>(data + 1, data + size), pBase, objects)) {
        if (!objects.empty())
            std::abort();
        return 0;
    }
    CObList list;
    for (const auto& pObject : objects) {
        if (!pObject->IsKindOf(pBase))
            std::abort();
        list.AddTail(pObject.get());
    }
    HGLOBAL hBlock = WriteObjectListBlock(list);
    if (hBlock == nullptr)
        std::abort();
    std::vector<BYTE> written(GlobalSize(hBlock));
    std::memcpy(written.data(), GlobalLock(hBlock), written.size());
    GlobalUnlock(hBlock);
    GlobalFree(hBlock);
    std::vector<std::unique_ptr<CObject>> again;
    if (!Read(written, pBase, again) || again.size() != objects.size())
        std::abort();
    return 0;
}
