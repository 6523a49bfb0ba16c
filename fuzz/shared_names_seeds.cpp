// Writes the seed corpus of the shared-segment name tables: shared_names_seeds <folder>. Each seed
// is a table as our own table code leaves it, cut after its last used slot.
#include "platform/win/kernel/shared_segment.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Put(const std::string& path, const std::vector<unsigned char>& bytes, size_t slots) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, 4 + slots * WdSharedNames::kSlotBytes, f);
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string dir = std::string(argv[1]) + "/";
    std::vector<unsigned char> bytes(WdSharedNames::kBytes);
    WdSharedNames names(bytes.data());
    Put(dir + "empty", bytes, 0);
    names.Add("WdSegmentPing", false);
    Put(dir + "one_message", bytes, 1);
    names.Add("Design One", true);
    names.Add("design one", true);
    names.Add(std::string(WdSharedNames::kNameBytes, 'n').c_str(), true);
    Put(dir + "atoms", bytes, 3);
    names.Release(1);
    names.Release(1);
    Put(dir + "freed", bytes, 3);
    return 0;
}
