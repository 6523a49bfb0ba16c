// Writes the seed corpus of the channel blocks: channel_block_seeds <folder>. Each seed is a
// block as our own block code leaves it, cut after its used bytes.
#include "app/channel_block.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Put(const std::string& path, CChannelBlock& block) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(block.GetBase(), 1, kChannelHeaderSize + block.GetUsedBytes(), f);
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string dir = std::string(argv[1]) + "/";
    std::vector<uint32_t> words(kObjectBlockSize / 4);
    CChannelBlock block(reinterpret_cast<unsigned char*>(words.data()), kObjectBlockSize);
    block.Initialize(0, 0x20000);
    Put(dir + "empty", block);
    block.SetText("design");
    block.SetSeparator('.');
    block.AddRecord("top.U1", 2);
    block.AddRecord("top.U1.A", 1);
    block.AddRecord("NET1", 0);
    Put(dir + "names", block);
    block.ResetRecords();
    block.AddObjectRecord(0x10001, 0x18001, 1, "top.U1", "A", "-");
    block.AddObjectRecord(0x10002, 0x18001, 0, "top", "NET1", "1.5V");
    block.AddObjectRecord(7, 8, 2, "", "", "");
    Put(dir + "objects", block);
    return 0;
}
