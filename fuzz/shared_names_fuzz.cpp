// The name tables of the shared segment, whose bytes any of the user's processes may have written:
// the input is the start of a table (the rest zero). Every lookup stays inside the table, and what
// is added reads back (as the same name ignoring case).
#include "platform/win/kernel/shared_segment.h"
#include "platform/win/kernel/text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<unsigned char> bytes(WdSharedNames::kBytes);
    std::memset(bytes.data(), 0, bytes.size());
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    WdSharedNames names(bytes.data());

    std::string name;
    for (int slot = -1; slot <= static_cast<int>(WdSharedNames::kSlots); ++slot)
        if (names.Name(slot, &name) && (name.empty() || name.size() > WdSharedNames::kNameBytes))
            std::abort();
    names.Find("WdSegmentPing");
    names.Release(size > 0 ? data[0] : 0);
    for (const char* added : {"WdSegmentPing", "Design One"}) {
        int slot = names.Add(added, added[0] == 'D');
        if (slot >= 0 && (names.Find(added) != slot || !names.Name(slot, &name) ||
                          WdCompareNoCase(name.data(), name.size(), added, std::strlen(added)) != 0))
            std::abort();
    }
    return 0;
}
