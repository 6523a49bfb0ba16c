// The blocks of the channel between running programs, whose bytes another process may have
// written: the input is the start of a block (the rest zero), read as a record block and as an
// object block. Every walk stays inside the block and every text inside its field; what is
// appended afterwards reads back as the last record.
#include "app/channel_block.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Walk(std::vector<uint32_t>& words, size_t nSize, const uint8_t* data, size_t size, bool bObject) {
    auto* pBytes = reinterpret_cast<unsigned char*>(words.data());
    std::memset(pBytes, 0, nSize);
    std::memcpy(pBytes, data, std::min(size, nSize));
    CChannelBlock block(pBytes, nSize);
    std::string problem;
    if (block.GetText(&problem).size() >= kTextFieldSize)
        std::abort();
    if (bObject) {
        const size_t nBefore = block.ReadObjectRecords(&problem).size();
        for (const auto& record : block.ReadObjectRecords(&problem))
            if (record.value.size() >= kValueFieldSize)
                std::abort();
        if (problem.empty() && block.AddObjectRecord(1, 2, 1, "U1", "A", "value")) {
            const auto records = block.ReadObjectRecords(&problem);
            if (records.size() != nBefore + 1 || records.back().first != "U1" ||
                records.back().value != "value")
                std::abort();
        }
    } else {
        const size_t nBefore = block.ReadRecords(&problem).size();
        if (problem.empty() && block.AddRecord("top.U1.A", 1)) {
            const auto records = block.ReadRecords(&problem);
            if (records.size() != nBefore + 1 || records.back().text != "top.U1.A" ||
                records.back().nCode != 1)
                std::abort();
        }
    }
    block.SetStateIfIdle(1);
    block.ClaimSlot(0, 0x20000, [](uint32_t nWindow) { return (nWindow & 1) != 0; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint32_t> records(kRecordBlockSize / 4);
    static std::vector<uint32_t> objects(kObjectBlockSize / 4);
    Walk(records, kRecordBlockSize, data, size, false);
    Walk(objects, kObjectBlockSize, data, size, true);
    return 0;
}
