// An independent, deliberately plain layout of compound files for the reader tests: the test
// chooses every directory field (sibling links, colours) and can patch the result to break it.
#pragma once

#include "platform/win/types.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kNoSid = 0xFFFFFFFF;

struct CfbNode {
    std::u16string name;
    uint8_t type = 2; // 1 storage, 2 stream, 5 root
    uint8_t color = 1;
    uint32_t left = kNoSid;
    uint32_t right = kNoSid;
    uint32_t child = kNoSid;
    std::vector<uint8_t> data;
    GUID clsid{};
    uint32_t stateBits = 0;
    uint64_t ctime = 0;
    uint64_t mtime = 0;
};

struct CfbImage {
    std::vector<uint8_t> bytes;
    uint32_t sectorSize = 512;
    std::vector<uint32_t> fatSectors;
    std::vector<uint32_t> dirSectors;
    std::vector<uint32_t> miniFatSectors;
    std::vector<uint32_t> start; // per node: first sector (regular) or mini sector

    size_t SectorOffset(uint32_t sector) const { return (size_t(sector) + 1) * sectorSize; }
    size_t EntryOffset(uint32_t id) const;
    uint32_t Get32(size_t offset) const;
    void Put32(size_t offset, uint32_t value);
    void Put16(size_t offset, uint16_t value);
    void SetFat(uint32_t index, uint32_t value);
    void SetMiniFat(uint32_t index, uint32_t value);
};

// nodes[0] is the root. Regular streams come first, each in one run, then the mini stream, the
// directory, the mini FAT, the FAT and the DIFAT.
CfbImage BuildCfb(const std::vector<CfbNode>& nodes, uint32_t sectorSize = 512);

// Links the given children of parent (indexes into nodes, any order) as a balanced tree in the
// format's order, colouring the last incomplete level red.
void LinkBalanced(std::vector<CfbNode>& nodes, uint32_t parent, std::vector<uint32_t> children);
