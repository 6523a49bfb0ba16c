// libFuzzer target over the class library's archive: object and class tags with back-references,
// strings, counts and the serializable collections, read in the order the input's selector bytes
// say (archive_items.h). A refusal is a CArchiveException and leaves nothing behind (what the
// archive made of a half-read object is gone, so the leak checker sees nothing); the items read
// before it are intact and are what the round trip then checks: stored, loaded again to equal
// items, and stored again to the same bytes.
#include "fuzz/archive_items.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wd_fuzz::CItems items;
    items.Load(data, size);
    const wd_fuzz::Bytes first = items.Store();
    wd_fuzz::CItems again;
    again.Load(first.data(), first.size());
    if (again.m_bRefused || again.Dump() != items.Dump())
        std::abort(); // what we stored does not load back to the same items
    if (!items.HoldsMap() && again.Store() != first)
        std::abort(); // a second store differs from the first
    return 0;
}
