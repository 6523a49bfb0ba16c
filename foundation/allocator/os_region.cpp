#include "foundation/allocator/os_region.h"

#include "foundation/allocator/heap_lock.h"

#include <atomic>
#include <cstring>
#include <sys/mman.h>

constinit std::atomic<std::atomic<uint64_t>*> g_regionLeaves[kRegionTopEntries]{};
constinit HeapLock g_regionCacheLock;

namespace {

using Entry = std::atomic<uint64_t>;

constexpr unsigned kReservedShift = 35;

uint64_t MakeEntry(size_t reserved, size_t committed) {
    return (uint64_t(reserved / kRegionReserveUnit) << kReservedShift) |
           (uint64_t(committed / kRegionCommitUnit) << kRegionMarkBits);
}
size_t EntryReserved(uint64_t entry) {
    return size_t(entry >> kReservedShift) * kRegionReserveUnit;
}
size_t EntryCommitted(uint64_t entry) {
    return size_t((entry >> kRegionMarkBits) & 0xffffffffu) * kRegionCommitUnit;
}

Entry* FindEntry(const void* pointer) {
    return OsRegionEntry(pointer);
}

Entry* MakeEntrySlot(const void* pointer) {
    uintptr_t unit = reinterpret_cast<uintptr_t>(pointer) >> kRegionUnitShift;
    if (unit >> (kRegionAddressBits - kRegionUnitShift)) {
        return nullptr;
    }
    std::atomic<Entry*>& slot = g_regionLeaves[unit >> kRegionLeafBits];
    Entry* leaf = slot.load(std::memory_order_acquire);
    if (!leaf) {
        void* memory = mmap(nullptr, kRegionLeafEntries * sizeof(Entry), PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (memory == MAP_FAILED) {
            return nullptr;
        }
        Entry* fresh = static_cast<Entry*>(memory);
        if (slot.compare_exchange_strong(leaf, fresh, std::memory_order_acq_rel)) {
            leaf = fresh;
        } else {
            munmap(memory, kRegionLeafEntries * sizeof(Entry));
        }
    }
    return &leaf[unit & (kRegionLeafEntries - 1)];
}

size_t RoundUp(size_t size, size_t unit) {
    return (size + unit - 1) & ~(unit - 1);
}

// Reserves a 64 KB-aligned range. The whole reservation is mapped read-write from the start:
// Linux gives pages memory only when first touched, so committing is bookkeeping, and a region
// taken again from the cache below costs no system call.
char* Reserve(size_t reserved) {
    constexpr int kProtection = PROT_READ | PROT_WRITE;
    constexpr int kFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
    // Regions of whole 64 KB units tend to land on 64 KB boundaries next to each other: try the
    // plain size first and trim a larger mapping only when that missed.
    void* memory = mmap(nullptr, reserved, kProtection, kFlags, -1, 0);
    if (memory == MAP_FAILED) {
        return nullptr;
    }
    if ((reinterpret_cast<uintptr_t>(memory) & (kRegionReserveUnit - 1)) == 0) {
        return static_cast<char*>(memory);
    }
    munmap(memory, reserved);
    size_t span = reserved + kRegionReserveUnit - kRegionCommitUnit;
    memory = mmap(nullptr, span, kProtection, kFlags, -1, 0);
    if (memory == MAP_FAILED) {
        return nullptr;
    }
    char* start = static_cast<char*>(memory);
    char* aligned = reinterpret_cast<char*>(RoundUp(reinterpret_cast<uintptr_t>(start), kRegionReserveUnit));
    if (aligned > start) {
        munmap(start, size_t(aligned - start));
    }
    char* end = aligned + reserved;
    if (start + span > end) {
        munmap(end, size_t(start + span - end));
    }
    return aligned;
}

// Gives the pages' memory back; they read as zero when touched again.
void Decommit(char* at, size_t size) {
    if (size != 0) {
        madvise(at, size, MADV_DONTNEED);
    }
}

// Released regions up to a modest size are kept, with their memory, for the next request of a
// reservation as large or up to half as large: a page that empties and fills again, or a large
// block freed and asked for again, then costs no system call and no fresh page faults.
constexpr size_t kCacheSlots = 32;
constexpr size_t kCacheLargestRegion = 0x100000;
constexpr size_t kCacheBytes = 0x1000000;

struct CachedRegion {
    char* m_base;
    size_t m_reserved;
    size_t m_committed;
};

constinit CachedRegion s_cache[kCacheSlots]{};
constinit size_t s_cacheCount = 0;
constinit size_t s_cacheReserved = 0; // counts whole reservations: all of one may be resident

// The smallest cached region whose reservation holds the wanted one and is at most twice as
// large; the region keeps its own reservation.
bool TakeCached(size_t reserved, CachedRegion& found) {
    HeapLockHold hold(&g_regionCacheLock);
    size_t best = kCacheSlots;
    for (size_t i = 0; i < s_cacheCount; ++i) {
        size_t size = s_cache[i].m_reserved;
        if (size >= reserved && size <= 2 * reserved &&
            (best == kCacheSlots || size < s_cache[best].m_reserved)) {
            best = i;
            if (size == reserved) {
                break;
            }
        }
    }
    if (best == kCacheSlots) {
        return false;
    }
    found = s_cache[best];
    s_cache[best] = s_cache[--s_cacheCount];
    s_cacheReserved -= found.m_reserved;
    return true;
}

bool PutCached(char* base, size_t reserved, size_t committed) {
    if (reserved > kCacheLargestRegion) {
        return false;
    }
    HeapLockHold hold(&g_regionCacheLock);
    if (s_cacheCount == kCacheSlots || s_cacheReserved + reserved > kCacheBytes) {
        return false;
    }
    s_cache[s_cacheCount++] = CachedRegion{base, reserved, committed};
    s_cacheReserved += reserved;
    return true;
}

// A cached region keeps whatever its last owner left in it, beyond its committed part too.
void Recommit(const CachedRegion& region, size_t committed, uint32_t flags) {
    if (flags & OS_REGION_ZEROINIT) {
        std::memset(region.m_base, 0, committed);
    }
}

} // namespace

void* OsAllocRegion(size_t size, uint32_t flags) {
    if ((flags & OS_REGION_CAP) && size > 0xffff) {
        size = 0xffff;
    }
    if (size == 0) {
        size = 1;
    }
    if (size > kRegionLargest) {
        return nullptr;
    }
    size_t committed = RoundUp(size, kRegionCommitUnit);
    size_t reserved = RoundUp(committed, kRegionReserveUnit);

    CachedRegion cached;
    if (TakeCached(reserved, cached)) {
        Recommit(cached, committed, flags);
        FindEntry(cached.m_base)->store(MakeEntry(cached.m_reserved, committed), std::memory_order_release);
        return cached.m_base;
    }

    char* base = Reserve(reserved);
    if (!base) {
        return nullptr;
    }
    Entry* entry = MakeEntrySlot(base);
    if (!entry) {
        munmap(base, reserved);
        return nullptr;
    }
    // Fresh anonymous memory is zero already.
    entry->store(MakeEntry(reserved, committed), std::memory_order_release);
    return base;
}

bool OsResizeRegion(void* region, size_t size, uint32_t flags) {
    Entry* entry = FindEntry(region);
    uint64_t value = entry ? entry->load(std::memory_order_acquire) : 0;
    if (value == 0) {
        return false;
    }
    char* base = static_cast<char*>(region);
    size_t reserved = EntryReserved(value);
    size_t committed = EntryCommitted(value);
    size_t wanted = RoundUp(size == 0 ? 1 : size, kRegionCommitUnit);
    if (wanted > reserved) {
        return false;
    }
    if (wanted < committed) {
        Decommit(base + wanted, committed - wanted);
    }
    // New bytes and the slack after the size; past the committed part they may hold a former
    // owner's data (see the cache above).
    size_t zeroFrom = size < committed ? size : committed;
    if ((flags & OS_REGION_ZEROINIT) && zeroFrom < wanted) {
        std::memset(base + zeroFrom, 0, wanted - zeroFrom);
    }
    entry->store(MakeEntry(reserved, wanted) | (value & kRegionPageMark), std::memory_order_release);
    return true;
}

size_t OsRegionSize(const void* region) {
    Entry* entry = FindEntry(region);
    return entry ? EntryCommitted(entry->load(std::memory_order_acquire)) : 0;
}

size_t OsRegionReserved(const void* region) {
    Entry* entry = FindEntry(region);
    return entry ? EntryReserved(entry->load(std::memory_order_acquire)) : 0;
}

void OsFreeRegion(void* region) {
    Entry* entry = FindEntry(region);
    uint64_t value = entry ? entry->load(std::memory_order_acquire) : 0;
    if (value == 0) {
        return;
    }
    char* base = static_cast<char*>(region);
    size_t reserved = EntryReserved(value);
    size_t committed = EntryCommitted(value);
    entry->store(MakeEntry(reserved, committed), std::memory_order_release);
    if (PutCached(base, reserved, committed)) {
        return;
    }
    entry->store(0, std::memory_order_release);
    munmap(base, reserved);
}

void OsMarkPage(void* region, uint32_t mark) {
    Entry* entry = FindEntry(region);
    if (!entry) {
        return;
    }
    // Only the page's own pool changes the entry of a live page, under its lock.
    uint64_t value = entry->load(std::memory_order_relaxed) & ~kRegionPageMark;
    entry->store(value | (mark & kRegionPageMark), std::memory_order_release);
}
