// Writes the seed corpus of the property-item fuzz target:
//   fuzz_params_items_seeds <folder>
// The archive of every item kind, and its value text for each kind.
#include "fuzz/params_item_kinds.h"
#include "params/items/enum_prop_item.h"
#include "tests/graphics/archive_bytes.h"

#include <cstdio>
#include <string>

namespace {

void Write(const std::string& path, BYTE mode, const void* pData, size_t nSize) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputc(mode, f);
        std::fwrite(pData, 1, nSize, f);
        std::fclose(f);
    }
}

// An item whose sub-items name one item under two keys: the read is refused, and the sub-item it
// made must go with it, once.
std::vector<BYTE> SubItemUnderTwoKeys() {
    CBoolPropItem item("outer", static_cast<BYTE>(1), 1);
    auto* pInner = new CBoolPropItem("x", static_cast<BYTE>(0), 2);
    item.AddItem(pInner, FALSE);
    pInner->SetName("y");
    item.AddItem(pInner, FALSE);
    std::vector<BYTE> bytes = StoreObject(&item);
    item.RemoveByName("x");
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::unique_ptr<CPropItem>> items = wd_fuzz::MakeEveryItemKind();
    for (size_t i = 0; i < items.size(); ++i) {
        const std::vector<BYTE> bytes = StoreObject(items[i].get());
        Write(folder + "/archive-" + std::to_string(i), 0, bytes.data(), bytes.size());
        const CString text = items[i]->GetValueText();
        Write(folder + "/text-" + std::to_string(i), static_cast<BYTE>(i + 1), static_cast<LPCSTR>(text),
              static_cast<size_t>(text.GetLength()));
    }
    const std::vector<BYTE> twice = SubItemUnderTwoKeys();
    Write(folder + "/archive-sub-item-twice", 0, twice.data(), twice.size());
    return 0;
}
