// The allocator's operating-system layer: regions reserved in whole 64 KB units and committed
// in 4 KB steps from their start, and the map that says which 64 KB units start a region and
// which of those regions are pool pages. Nothing here allocates through the allocator.
#pragma once

#include "foundation/allocator/heap_lock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

constexpr size_t kRegionReserveUnit = 0x10000;
constexpr size_t kRegionCommitUnit = 0x1000;

// Flags of OsAllocRegion and OsResizeRegion.
constexpr uint32_t OS_REGION_ZEROINIT = 0x100; // new (or slack) committed bytes read as zero
constexpr uint32_t OS_REGION_CAP = 0x1000;     // a size above 0xffff is cut to 0xffff

// Reserves size rounded up to 64 KB (64 KB-aligned) and commits size rounded up to 4 KB.
void* OsAllocRegion(size_t size, uint32_t flags);
// Grows or shrinks the committed part inside the region's reservation; false when it cannot.
bool OsResizeRegion(void* region, size_t size, uint32_t flags);
// The committed size of a region this layer made, or 0.
size_t OsRegionSize(const void* region);
// The reserved size of a region this layer made, or 0.
size_t OsRegionReserved(const void* region);
void OsFreeRegion(void* region);

// Marks a region as a pool page (its start holds a page header) with a nonzero mark of up to
// kRegionMarkBits bits that the allocator chooses, or takes the mark away with 0.
void OsMarkPage(void* region, uint32_t mark);
// The region map: one 64-bit entry per 64 KB unit of the 47-bit user address space, in leaves
// of 65536 entries (4 GB of addresses each) made when first needed. An entry that starts a
// region holds its reserved size (64 KB units, bits 35-63), its committed size (4 KB units,
// bits 3-34) and the page mark (bits 0-2). Freeing asks it for every block, so it is inline.
constexpr unsigned kRegionUnitShift = 16;
constexpr unsigned kRegionAddressBits = 47;
constexpr unsigned kRegionLeafBits = 16;
constexpr size_t kRegionLeafEntries = size_t(1) << kRegionLeafBits;
constexpr size_t kRegionTopEntries = size_t(1) << (kRegionAddressBits - kRegionUnitShift - kRegionLeafBits);
constexpr unsigned kRegionMarkBits = 3;
constexpr uint64_t kRegionPageMark = (1u << kRegionMarkBits) - 1;
// The largest region the map can describe.
constexpr size_t kRegionLargest = size_t(1) << 43;

extern constinit std::atomic<std::atomic<uint64_t>*> g_regionLeaves[kRegionTopEntries];

// Guards the cache of released regions (held across fork, see heap.cpp).
extern constinit HeapLock g_regionCacheLock;

// The map entry of the 64 KB unit holding the pointer, or null when no leaf covers it.
inline std::atomic<uint64_t>* OsRegionEntry(const void* pointer) {
    uintptr_t unit = reinterpret_cast<uintptr_t>(pointer) >> kRegionUnitShift;
    if (unit >> (kRegionAddressBits - kRegionUnitShift)) {
        return nullptr;
    }
    std::atomic<uint64_t>* leaf = g_regionLeaves[unit >> kRegionLeafBits].load(std::memory_order_acquire);
    return leaf ? &leaf[unit & (kRegionLeafEntries - 1)] : nullptr;
}

// The page mark of the region that starts at the 64 KB unit holding the pointer (0 when no
// pool page starts there); reads nothing but the map, so any pointer value may be asked about.
inline uint32_t OsPageMark(const void* pointer) {
    std::atomic<uint64_t>* entry = OsRegionEntry(pointer);
    return entry ? uint32_t(entry->load(std::memory_order_relaxed) & kRegionPageMark) : 0;
}

inline bool OsIsPage(const void* pointer) {
    return OsPageMark(pointer) != 0;
}
