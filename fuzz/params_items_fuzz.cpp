// Property items from outside bytes: the archived item of the clipboard, and the value texts of
// the profile (a hand-edited INI file) and of the user.
//   first byte 0:   the rest is an archive holding one item; what loads is written again and must
//                   load again, and after a second load give the same bytes
//   first byte n>0: the rest is a text that item n-1 (of every kind, in turn) checks and takes;
//                   once its value text has been taken back, taking it again changes nothing
//                   (real numbers aside, whose text may move by a rounding step)
#include "fuzz/graphics_fuzz_host.h"
#include "fuzz/params_item_kinds.h"
#include "params/items/number_prop_item.h"
#include "tests/graphics/archive_bytes.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void ReadArchive(const uint8_t* data, size_t size) {
    std::unique_ptr<CObject> loaded =
        LoadObject(std::vector<BYTE>(data, data + size), RUNTIME_CLASS(CPropItem));
    if (loaded == nullptr)
        return;
    auto* pItem = static_cast<CPropItem*>(loaded.get());
    static_cast<void>(pItem->GetValueText());
    static_cast<void>(pItem->GetDisplayText());
    // A loaded map walks the keys of one hash bucket in the opposite order (as the class
    // library's does), so sub-items sharing a bucket swap places at every load: two loads give
    // the first bytes back.
    const std::vector<BYTE> written = StoreObject(loaded.get());
    std::unique_ptr<CObject> again = LoadObject(written, RUNTIME_CLASS(CPropItem));
    if (again == nullptr)
        std::abort();
    std::unique_ptr<CObject> twice = LoadObject(StoreObject(again.get()), RUNTIME_CLASS(CPropItem));
    if (twice == nullptr || StoreObject(twice.get()) != written)
        std::abort();
}

void TakeText(size_t nKind, const uint8_t* data, size_t size) {
    static std::vector<std::unique_ptr<CPropItem>> s_items = wd_fuzz::MakeEveryItemKind();
    CPropItem& item = *s_items[nKind % s_items.size()];
    const std::string text(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    static_cast<void>(item.CheckText(text.c_str()));
    item.SetValueText(text.c_str());
    item.SetValueText(CString(item.GetValueText()));
    const CString value = item.GetValueText();
    item.SetValueText(value);
    if (CString(item.GetValueText()) != value && !item.IsKindOf(RUNTIME_CLASS(CRealPropItem)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The font item's width rule and the colour item's palette reach the application through the
    // graphics host: one with a cache of its own and no font metrics.
    static wd_fuzz::CGraphicsFuzzHost* s_pHost = [] {
        auto* pHost = new wd_fuzz::CGraphicsFuzzHost;
        SetGraphicsHost(pHost);
        return pHost;
    }();
    static_cast<void>(s_pHost);
    if (size == 0)
        return 0;
    if (data[0] == 0)
        ReadArchive(data + 1, size - 1);
    else
        TakeText(data[0] - 1u, data + 1, size - 1);
    return 0;
}
