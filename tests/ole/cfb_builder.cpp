/*
 * Turns a list of directory nodes into the bytes of a complete compound file in memory. BuildCfb
 * plans first: it numbers every run of sectors by growing the FAT, then sizes the FAT so that it
 * also covers itself. Only then does it allocate the buffer and write header, tables, stream data
 * and directory through the little-endian Put helpers. The sector lists left in CfbImage let
 * EntryOffset, SetFat and SetMiniFat find single fields for patching afterwards. LinkBalanced
 * changes only the nodes, so it has to run before BuildCfb to have an effect.
 */
#include "tests/ole/cfb_builder.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr uint32_t kEnd = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;

// Rounds up: Ceil(4097, 512) is 9. Zero gives 0, which allocRun takes as an empty run.
uint64_t Ceil(uint64_t a, uint64_t b) {
    return (a + b - 1) / b;
}

// Simple upper-casing for the names the tests use: ASCII, Latin-1, Greek and Cyrillic.
char16_t Upper(char16_t c) {
    // In these ranges the capital lies 0x20 lower. The division sign 0xF7 and the final sigma
    // 0x3C2 have no capital there, so they stay unchanged.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
        return static_cast<char16_t>(c - 0x20);
    return c;
}

bool Less(const std::u16string& a, const std::u16string& b) {
    // Length decides before content in the format's sibling order, so "b" sorts before "aa".
    if (a.size() != b.size())
        return a.size() < b.size();
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return Upper(a[i]) < Upper(b[i]);
    return false;
}

} // namespace

size_t CfbImage::EntryOffset(uint32_t id) const {
    const uint32_t per = sectorSize / 128;
    // With 512-byte sectors, entry 5 is the second one in dirSectors[1], 128 bytes in.
    return SectorOffset(dirSectors[id / per]) + (id % per) * 128;
}

uint32_t CfbImage::Get32(size_t o) const {
    return uint32_t(bytes[o]) | (uint32_t(bytes[o + 1]) << 8) | (uint32_t(bytes[o + 2]) << 16) |
           (uint32_t(bytes[o + 3]) << 24);
}

void CfbImage::Put32(size_t o, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[o + i] = static_cast<uint8_t>(v >> (8 * i));
}

void CfbImage::Put16(size_t o, uint16_t v) {
    bytes[o] = static_cast<uint8_t>(v);
    bytes[o + 1] = static_cast<uint8_t>(v >> 8);
}

void CfbImage::SetFat(uint32_t index, uint32_t value) {
    const uint32_t per = sectorSize / 4;
    // With 512-byte sectors, index 130 is the third entry of fatSectors[1], at byte 8.
    Put32(SectorOffset(fatSectors[index / per]) + (index % per) * 4, value);
}

void CfbImage::SetMiniFat(uint32_t index, uint32_t value) {
    const uint32_t per = sectorSize / 4;
    Put32(SectorOffset(miniFatSectors[index / per]) + (index % per) * 4, value);
}

CfbImage BuildCfb(const std::vector<CfbNode>& nodes, uint32_t ss) {
    CfbImage img;
    img.sectorSize = ss;
    img.start.assign(nodes.size(), kEnd);
    const uint32_t epf = ss / 4;
    std::vector<uint32_t> fat;
    // A sector's number is its index in fat, so appending entries is what allocates sectors. Three
    // sectors requested when fat holds 10 entries get 11, 12 and kEnd, and the run starts at 10.
    // Runs are contiguous, which lets the data be copied later with a single memcpy per stream.
    auto allocRun = [&](uint64_t count) {
        const uint32_t first = static_cast<uint32_t>(fat.size());
        for (uint64_t i = 0; i < count; ++i)
            fat.push_back(i + 1 < count ? first + static_cast<uint32_t>(i) + 1 : kEnd);
        return count ? first : kEnd;
    };
    // Regular streams.
    for (size_t i = 1; i < nodes.size(); ++i)
        if (nodes[i].type == 2 && nodes[i].data.size() >= 4096)
            img.start[i] = allocRun(Ceil(nodes[i].data.size(), ss));
    // Mini streams, one after another.
    std::vector<uint8_t> mini;
    std::vector<uint32_t> miniFat;
    for (size_t i = 1; i < nodes.size(); ++i) {
        const auto& d = nodes[i].data;
        if (nodes[i].type != 2 || d.empty() || d.size() >= 4096)
            continue;
        const uint32_t first = static_cast<uint32_t>(miniFat.size());
        const uint64_t n = Ceil(d.size(), 64);
        for (uint64_t k = 0; k < n; ++k)
            miniFat.push_back(k + 1 < n ? first + static_cast<uint32_t>(k) + 1 : kEnd);
        img.start[i] = first;
        mini.insert(mini.end(), d.begin(), d.end());
        // Pads the last mini sector with zeros so that the next stream starts on a 64-byte
        // boundary: 100 bytes take two mini sectors, 128 bytes.
        mini.resize(miniFat.size() * 64, 0);
    }
    const uint32_t miniStart = allocRun(Ceil(mini.size(), ss));
    const uint64_t dirCount = Ceil(nodes.size() * 128, ss);
    const uint32_t dirStart = allocRun(dirCount);
    const uint64_t miniFatCount = Ceil(miniFat.size() * 4, ss);
    const uint32_t miniFatStart = allocRun(miniFatCount);
    for (uint64_t k = 0; k < dirCount; ++k)
        img.dirSectors.push_back(dirStart + static_cast<uint32_t>(k));
    for (uint64_t k = 0; k < miniFatCount; ++k)
        img.miniFatSectors.push_back(miniFatStart + static_cast<uint32_t>(k));
    // The FAT and DIFAT sectors need FAT entries of their own, so the counts are recomputed until
    // they no longer change. With 128 entries per sector and 128 sectors already planned, one FAT
    // sector gives a total of 129, which needs two; two give 130, which still fits in two.
    uint64_t fatCount = 1;
    uint64_t difatCount = 0;
    for (;;) {
        const uint64_t total = fat.size() + fatCount + difatCount;
        const uint64_t needFat = Ceil(total, epf);
        // The header lists 109 FAT sectors. A DIFAT sector lists epf - 1 more, its last slot being
        // the link to the next one.
        const uint64_t needDifat = needFat > 109 ? Ceil(needFat - 109, epf - 1) : 0;
        if (needFat == fatCount && needDifat == difatCount)
            break;
        fatCount = needFat;
        difatCount = needDifat;
    }
    std::vector<uint32_t> difatSectors;
    for (uint64_t k = 0; k < fatCount; ++k) {
        img.fatSectors.push_back(static_cast<uint32_t>(fat.size()));
        fat.push_back(0xFFFFFFFD);
    }
    for (uint64_t k = 0; k < difatCount; ++k) {
        difatSectors.push_back(static_cast<uint32_t>(fat.size()));
        fat.push_back(0xFFFFFFFC);
    }
    // Taken before the padding below, so that free entries in the last FAT sector do not lengthen
    // the file. The loop above ensured that the resize can only grow fat.
    const size_t sectors = fat.size();
    fat.resize(fatCount * epf, kFree);
    img.bytes.assign((sectors + 1) * ss, 0);

    // Header.
    static const uint8_t sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(img.bytes.data(), sig, 8);
    img.Put16(24, 0x3E);
    img.Put16(26, ss == 512 ? 3 : 4);
    img.Put16(28, 0xFFFE);
    // The sector size is stored as a power of two, 9 for 512 and 12 for 4096. Any ss other than
    // 512 is described as 4096, so only these two sizes give a consistent header.
    img.Put16(30, ss == 512 ? 9 : 12);
    img.Put16(32, 6);
    img.Put32(40, ss == 512 ? 0 : static_cast<uint32_t>(dirCount));
    img.Put32(44, static_cast<uint32_t>(fatCount));
    img.Put32(48, dirStart);
    // The cutoff between mini and regular streams; it must agree with the 4096 used when the
    // streams were allocated.
    img.Put32(56, 4096);
    img.Put32(60, miniFatCount ? miniFatStart : kEnd);
    img.Put32(64, static_cast<uint32_t>(miniFatCount));
    img.Put32(68, difatCount ? difatSectors[0] : kEnd);
    img.Put32(72, static_cast<uint32_t>(difatCount));
    for (uint32_t i = 0; i < 109; ++i)
        img.Put32(76 + 4 * i, i < fatCount ? img.fatSectors[i] : kFree);
    for (uint64_t k = 0; k < difatCount; ++k) {
        const size_t base = img.SectorOffset(difatSectors[k]);
        for (uint32_t i = 0; i < epf - 1; ++i) {
            // Continues after the 109 header entries: with 512-byte sectors the second DIFAT
            // sector starts at index 109 + 127 = 236.
            const uint64_t idx = 109 + k * (epf - 1) + i;
            img.Put32(base + 4 * i, idx < fatCount ? img.fatSectors[idx] : kFree);
        }
        img.Put32(base + 4 * (epf - 1), k + 1 < difatCount ? difatSectors[k + 1] : kEnd);
    }
    for (uint64_t k = 0; k < fatCount; ++k)
        for (uint32_t i = 0; i < epf; ++i)
            img.Put32(img.SectorOffset(img.fatSectors[k]) + 4 * i, fat[k * epf + i]);
    for (size_t i = 0; i < miniFat.size(); ++i)
        img.SetMiniFat(static_cast<uint32_t>(i), miniFat[i]);
    // The buffer is zero-filled, and a zero here would read as a link to mini sector 0, so the
    // unused tail has to be marked free.
    for (size_t i = miniFat.size(); i < miniFatCount * epf; ++i)
        img.SetMiniFat(static_cast<uint32_t>(i), kFree);
    // Data.
    for (size_t i = 1; i < nodes.size(); ++i)
        if (nodes[i].type == 2 && nodes[i].data.size() >= 4096)
            std::memcpy(img.bytes.data() + img.SectorOffset(img.start[i]), nodes[i].data.data(),
                        nodes[i].data.size());
    if (!mini.empty())
        std::memcpy(img.bytes.data() + img.SectorOffset(miniStart), mini.data(), mini.size());
    // Directory.
    for (uint32_t id = 0; id < dirCount * (ss / 128); ++id) {
        const size_t o = img.EntryOffset(id);
        // Slots that fill up the last directory sector stay zero except for their links, because 0
        // would name the root entry.
        if (id >= nodes.size()) {
            img.Put32(o + 68, kNoSid);
            img.Put32(o + 72, kNoSid);
            img.Put32(o + 76, kNoSid);
            continue;
        }
        const CfbNode& n = nodes[id];
        // The field holds 32 code units including the terminator, so a name may have at most 31.
        // The terminator comes from the zero-filled buffer.
        for (size_t k = 0; k < n.name.size(); ++k)
            img.Put16(o + 2 * k, n.name[k]);
        img.Put16(o + 64, static_cast<uint16_t>((n.name.size() + 1) * 2));
        img.bytes[o + 66] = n.type;
        img.bytes[o + 67] = n.color;
        img.Put32(o + 68, n.left);
        img.Put32(o + 72, n.right);
        img.Put32(o + 76, n.child);
        img.Put32(o + 80, n.clsid.Data1);
        img.Put16(o + 84, n.clsid.Data2);
        img.Put16(o + 86, n.clsid.Data3);
        std::memcpy(img.bytes.data() + o + 88, n.clsid.Data4, 8);
        img.Put32(o + 96, n.stateBits);
        img.Put32(o + 100, static_cast<uint32_t>(n.ctime));
        img.Put32(o + 104, static_cast<uint32_t>(n.ctime >> 32));
        img.Put32(o + 108, static_cast<uint32_t>(n.mtime));
        img.Put32(o + 112, static_cast<uint32_t>(n.mtime >> 32));
        if (id == 0) {
            // The root entry carries the start and length of the mini stream that holds all the
            // small streams.
            img.Put32(o + 116, mini.empty() ? kEnd : miniStart);
            img.Put32(o + 120, static_cast<uint32_t>(mini.size()));
        } else if (n.type == 2) {
            // An empty stream was never allocated and still has the initial kEnd.
            img.Put32(o + 116, img.start[id]);
            img.Put32(o + 120, static_cast<uint32_t>(n.data.size()));
        }
    }
    return img;
}

void LinkBalanced(std::vector<CfbNode>& nodes, uint32_t parent, std::vector<uint32_t> children) {
    std::sort(children.begin(), children.end(),
              [&](uint32_t a, uint32_t b) { return Less(nodes[a].name, nodes[b].name); });
    // Counts the complete levels. Five children give full = 2, so the nodes at depth 2 become red;
    // seven give full = 3 and a perfect tree, which stays all black.
    int full = 0;
    while ((size_t(2) << full) - 1 <= children.size())
        ++full;
    const bool perfect = ((size_t(1) << full) - 1) == children.size();
    std::function<uint32_t(size_t, size_t, int)> build = [&](size_t lo, size_t hi, int depth) -> uint32_t {
        if (lo >= hi)
            return kNoSid;
        // Splitting at the middle keeps the halves within one node of each other, so no node lies
        // deeper than full and each path crosses the same number of black nodes.
        const size_t mid = lo + (hi - lo) / 2;
        CfbNode& n = nodes[children[mid]];
        n.left = build(lo, mid, depth + 1);
        n.right = build(mid + 1, hi, depth + 1);
        n.color = (!perfect && depth == full) ? 0 : 1;
        return children[mid];
    };
    nodes[parent].child = build(0, children.size(), 0);
}
