#include "foundation/allocator/pool.h"

#include "foundation/allocator/os_region.h"
#include "foundation/allocator/pool_page.h"

#include <atomic>
#include <cstring>
#include <new>
#include <pthread.h>
#include <utility>

constinit HeapPoolList g_poolList;

namespace {

constexpr size_t kPoolRegionSize = 0x1000;
constexpr size_t kDescriptorGrowStep = 0x4000;
constexpr uint16_t kDefaultPageSize = 0x4000;
constexpr uint16_t kDefaultSmallBlockLimit = 4096;
// Extra bytes given to every large request (none).
constexpr size_t kLargeAllowance = 0;
constexpr size_t kLargestRequest = ~size_t(0) >> 2;

size_t RoundUp(size_t size, size_t unit) {
    return (size + unit - 1) & ~(unit - 1);
}
size_t Min(size_t a, size_t b) {
    return a < b ? a : b;
}

bool ExceedsCeiling(const HeapPool* pool, size_t more) {
    return more > pool->m_ceiling || pool->m_currentSize > pool->m_ceiling - more;
}

HeapLock* LockOf(HeapPool* pool) {
    return (pool->m_flags & POOL_SERIALIZE) ? &pool->m_lock : nullptr;
}

bool IsValid(const HeapPool* pool) {
    return pool && pool->m_signature == POOL_SIGNATURE;
}

// The pool whose small blocks pass through the caches below (the default pool, once it is made).
constinit std::atomic<HeapPool*> s_cachedPool{nullptr};

// Page marks in the region map: any pool page, and the fixed and variable pages of the pool with
// caches, whose blocks PoolFree hands to the caches without reading the page header (the headers
// of all pages share a few cache sets, since every page starts on a 64 KB boundary).
constexpr uint32_t kMarkPage = 1;
constexpr uint32_t kMarkCachedFixed = 2;
constexpr uint32_t kMarkCachedVariable = 3;

uint32_t PageMark(const HeapPool* pool, int type) {
    if (pool == s_cachedPool.load(std::memory_order_relaxed)) {
        if (type == POOL_PAGE_FIXED) {
            return kMarkCachedFixed;
        }
        if (type == POOL_PAGE_VARIABLE) {
            return kMarkCachedVariable;
        }
    }
    return kMarkPage;
}

// ---- page descriptors ----

void CarveDescriptors(HeapPool* pool, char* from, char* to) {
    for (; from + sizeof(PageDescriptor) <= to; from += sizeof(PageDescriptor)) {
        auto* descriptor = reinterpret_cast<PageDescriptor*>(from);
        descriptor->m_state = 0;
        descriptor->m_page = nullptr;
        descriptor->m_next = pool->m_freeDescriptors;
        pool->m_freeDescriptors = descriptor;
    }
}

// Commits more of the newest descriptor area (the pool's own region, then the newest
// descriptor region) in place, or makes a new descriptor region.
bool MakeDescriptors(HeapPool* pool) {
    if (pool->m_descriptorCarve < pool->m_descriptorEnd) {
        CarveDescriptors(pool, pool->m_descriptorCarve, pool->m_descriptorEnd);
        pool->m_descriptorCarve = pool->m_descriptorEnd;
        return true;
    }
    char* area = pool->m_descriptorRegions ? static_cast<char*>(pool->m_descriptorRegions)
                                           : reinterpret_cast<char*>(pool);
    size_t committed = OsRegionSize(area);
    size_t grown = Min(committed + Min(committed, kDescriptorGrowStep), kMaxPageSize);
    if (RoundUp(grown, kRegionCommitUnit) > committed && OsResizeRegion(area, grown, 0)) {
        size_t now = OsRegionSize(area);
        pool->m_currentSize += now - committed;
        CarveDescriptors(pool, area + committed, area + now);
        pool->m_descriptorEnd = pool->m_descriptorCarve = area + now;
        return true;
    }
    for (;;) {
        char* region = static_cast<char*>(OsAllocRegion(kRegionCommitUnit, 0));
        if (region) {
            *reinterpret_cast<void**>(region) = pool->m_descriptorRegions;
            pool->m_descriptorRegions = region;
            pool->m_currentSize += kRegionCommitUnit;
            CarveDescriptors(pool, region + kBlockAlign, region + kRegionCommitUnit);
            pool->m_descriptorEnd = pool->m_descriptorCarve = region + kRegionCommitUnit;
            return true;
        }
        if (!HeapReportError(pool, HEAP_ERR_NOMEMORY)) {
            return false;
        }
    }
}

PageDescriptor* TakeDescriptor(HeapPool* pool) {
    if (!pool->m_freeDescriptors && !MakeDescriptors(pool)) {
        return nullptr;
    }
    PageDescriptor* descriptor = pool->m_freeDescriptors;
    pool->m_freeDescriptors = descriptor->m_next;
    return descriptor;
}

void ReturnDescriptor(HeapPool* pool, PageDescriptor* descriptor) {
    descriptor->m_state = 0;
    descriptor->m_page = nullptr;
    descriptor->m_next = pool->m_freeDescriptors;
    pool->m_freeDescriptors = descriptor;
}

void RingInsert(HeapPool* pool, int type, PageDescriptor* descriptor) {
    PageDescriptor* current = pool->m_rings[type];
    if (!current) {
        descriptor->m_next = descriptor->m_prev = descriptor;
    } else {
        descriptor->m_next = current->m_next;
        descriptor->m_prev = current;
        current->m_next->m_prev = descriptor;
        current->m_next = descriptor;
    }
    pool->m_rings[type] = descriptor;
}

void RingRemove(HeapPool* pool, int type, PageDescriptor* descriptor) {
    if (descriptor->m_next == descriptor) {
        pool->m_rings[type] = nullptr;
        return;
    }
    descriptor->m_prev->m_next = descriptor->m_next;
    descriptor->m_next->m_prev = descriptor->m_prev;
    if (pool->m_rings[type] == descriptor) {
        pool->m_rings[type] = descriptor->m_next;
    }
}

// ---- lists of pages to allocate from ----

constexpr uint16_t kFixedList = 0xfffe; // the m_bin of a page on the pool's fixed list

PageDescriptor** ListHead(HeapPool* pool, uint16_t bin) {
    return bin == kFixedList ? &pool->m_fixedPages : &pool->m_variableBins[bin];
}

void ListRemove(HeapPool* pool, PageDescriptor* descriptor) {
    uint16_t bin = descriptor->m_bin;
    if (bin == kNoBin) {
        return;
    }
    if (descriptor->m_listNext) {
        descriptor->m_listNext->m_listPrev = descriptor->m_listPrev;
    }
    if (descriptor->m_listPrev) {
        descriptor->m_listPrev->m_listNext = descriptor->m_listNext;
    } else {
        *ListHead(pool, bin) = descriptor->m_listNext;
        if (!descriptor->m_listNext && bin != kFixedList) {
            pool->m_variableBinMap[bin / 64] &= ~(uint64_t(1) << (bin % 64));
        }
    }
    descriptor->m_bin = kNoBin;
}

void ListInsert(HeapPool* pool, PageDescriptor* descriptor, uint16_t bin) {
    PageDescriptor** head = ListHead(pool, bin);
    descriptor->m_listPrev = nullptr;
    descriptor->m_listNext = *head;
    if (*head) {
        (*head)->m_listPrev = descriptor;
    } else if (bin != kFixedList) {
        pool->m_variableBinMap[bin / 64] |= uint64_t(1) << (bin % 64);
    }
    *head = descriptor;
    descriptor->m_bin = bin;
}

// The bin of a free size (a multiple of 16): by 16 bytes below 1 KB, then four to each doubling.
uint32_t VariableBin(size_t size) {
    if (size < 1024) {
        return uint32_t(size / 16);
    }
    int octave = 63 - __builtin_clzll(size);
    return uint32_t(64 + (octave - 10) * 4 + ((size >> (octave - 2)) & 3));
}

// Sets a variable page's free hint and keeps a type-0 page in the bin of its hint (out of the
// bins while it cannot serve the smallest block).
void SetVariableHint(PageHeader* page, size_t hint) {
    PageDescriptor* descriptor = page->m_descriptor;
    descriptor->m_freeHint = uint16_t(hint);
    if (PageType(page) != POOL_PAGE_VARIABLE) {
        return;
    }
    uint16_t bin = hint < kVarMinBlock ? kNoBin : uint16_t(VariableBin(hint));
    if (bin != descriptor->m_bin) {
        ListRemove(page->m_pool, descriptor);
        if (bin != kNoBin) {
            ListInsert(page->m_pool, descriptor, bin);
        }
    }
}

// The first type-0 page of the bins whose hint is at least the block size, or null. Past the
// block's own bin every hint is larger than the block; within a bin of several sizes it is
// checked.
PageDescriptor* FindVariablePage(HeapPool* pool, size_t block) {
    uint32_t bin = VariableBin(block);
    for (PageDescriptor* d = pool->m_variableBins[bin]; d; d = d->m_listNext) {
        if (d->m_freeHint >= block) {
            return d;
        }
    }
    for (uint32_t word = (bin + 1) / 64; word < std::size(pool->m_variableBinMap); ++word) {
        uint64_t bits = pool->m_variableBinMap[word];
        if (word == (bin + 1) / 64) {
            bits &= ~uint64_t(0) << ((bin + 1) % 64);
        }
        if (bits) {
            return pool->m_variableBins[word * 64 + uint32_t(__builtin_ctzll(bits))];
        }
    }
    return nullptr;
}

// ---- variable blocks ----

size_t VarSize(const uint16_t* header) {
    return *header & VBLOCK_SIZE_MASK;
}
uint16_t* VarAt(uint16_t* header, size_t offset) {
    return reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(header) + offset);
}
VarLinks* Links(uint16_t* header) {
    return reinterpret_cast<VarLinks*>(header + 1);
}
void SetSizeCopy(uint16_t* header, size_t size) {
    *VarAt(header, size - 2) = uint16_t(size);
}

// The thread that owns a live block reads its header without the pool's lock (to free it or
// tell its size), while a thread holding the lock may flip the block's previous-in-use bit when
// the block before it is taken or freed. Both go through atomic operations; the size bits change
// only under the lock, by the owner.
void SetPrevInUse(uint16_t* header) {
    std::atomic_ref<uint16_t>(*header).fetch_or(VBLOCK_PREV_INUSE, std::memory_order_relaxed);
}
void ClearPrevInUse(uint16_t* header) {
    std::atomic_ref<uint16_t>(*header).fetch_and(uint16_t(~VBLOCK_PREV_INUSE), std::memory_order_relaxed);
}
size_t LiveBlockSize(const void* pointer) {
    auto* header = const_cast<uint16_t*>(static_cast<const uint16_t*>(pointer) - 1);
    return std::atomic_ref<uint16_t>(*header).load(std::memory_order_relaxed) & VBLOCK_SIZE_MASK;
}

// The block size for a request: the request and its 2-byte header, rounded up to 16.
size_t VarBlockSize(size_t size) {
    size_t block = RoundUp(size + 2, kBlockAlign);
    return block < kVarMinBlock ? kVarMinBlock : block;
}

void Unlink(uint16_t* header) {
    VarLinks* links = Links(header);
    Links(links->m_next)->m_prev = links->m_prev;
    Links(links->m_prev)->m_next = links->m_next;
}

void InsertFront(PageHeader* page, uint16_t* header) {
    uint16_t* sentinel = page->m_var.m_sentinel;
    VarLinks* anchor = Links(sentinel);
    VarLinks* links = Links(header);
    links->m_next = anchor->m_next;
    links->m_prev = sentinel;
    Links(anchor->m_next)->m_prev = header;
    anchor->m_next = header;
}

void MoveRoverOff(PageHeader* page, uint16_t* header) {
    if (page->m_var.m_rover == header) {
        page->m_var.m_rover = Links(header)->m_next;
    }
}

// A free block made of the spare end of a resized block.
void MakeSpare(PageHeader* page, uint16_t* spare, size_t size, bool raiseHint) {
    *spare = uint16_t(size | VBLOCK_PREV_INUSE);
    SetSizeCopy(spare, size);
    InsertFront(page, spare);
    ClearPrevInUse(VarAt(spare, size));
    if (raiseHint && size > page->m_descriptor->m_freeHint) {
        SetVariableHint(page, size);
    }
}

void* AllocFromPage(PageHeader* page, size_t block, uint32_t flags) {
    uint16_t* start = page->m_var.m_rover;
    uint16_t* free = start;
    size_t largest = 0;
    do {
        size_t size = VarSize(free);
        if (size >= block) {
            size_t remainder = size - block;
            uint16_t* taken;
            if (remainder < page->m_minRemainder) {
                page->m_var.m_rover = Links(free)->m_next;
                Unlink(free);
                *free |= VBLOCK_INUSE;
                SetPrevInUse(VarAt(free, size));
                taken = free;
                block = size;
            } else {
                // The request comes from the end, so the free block stays where it is in the ring.
                *free = uint16_t(remainder | VBLOCK_PREV_INUSE);
                SetSizeCopy(free, remainder);
                taken = VarAt(free, remainder);
                *taken = uint16_t(block | VBLOCK_INUSE);
                SetPrevInUse(VarAt(taken, block));
                page->m_var.m_rover = Links(free)->m_next;
            }
            if (flags & POOL_ALLOC_ZEROINIT) {
                std::memset(taken + 1, 0, block - 2);
            }
            ++page->m_inUse;
            return taken + 1;
        }
        if (size > largest) {
            largest = size;
        }
        free = Links(free)->m_next;
    } while (free != start);
    SetVariableHint(page, largest);
    return nullptr;
}

// ---- pages ----

bool FreePage(PageHeader* page, bool checkFloor);

void FreeFixedBlock(PageHeader* page, void* block) {
    void* head = page->m_fixed.m_freeList;
    *static_cast<void**>(block) = head;
    page->m_fixed.m_freeList = block;
    if (!head && !page->m_descriptor->m_freeHint) {
        page->m_descriptor->m_freeHint = 1;
        ListInsert(page->m_pool, page->m_descriptor, kFixedList);
    }
    if (--page->m_inUse == 0) {
        FreePage(page, true);
    }
}

void FreeVariableBlock(PageHeader* page, void* block) {
    uint16_t* header = static_cast<uint16_t*>(block) - 1;
    size_t size = VarSize(header);
    uint16_t* merged = header;
    bool intoPrevious = false;
    if (!(*header & VBLOCK_PREV_INUSE)) {
        size_t previousSize = header[-1];
        merged = reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(header) - previousSize);
        size += previousSize;
        intoPrevious = true;
    }
    uint16_t* next = VarAt(header, VarSize(header));
    if (!(*next & VBLOCK_INUSE)) {
        if (page->m_var.m_rover == next) {
            page->m_var.m_rover = merged;
        }
        Unlink(next);
        size += VarSize(next);
    }
    *merged = uint16_t(size | VBLOCK_PREV_INUSE);
    SetSizeCopy(merged, size);
    ClearPrevInUse(VarAt(merged, size));
    if (size > page->m_descriptor->m_freeHint) {
        SetVariableHint(page, size);
    }
    if (!intoPrevious) {
        InsertFront(page, merged);
    }
    if (--page->m_inUse == 0) {
        FreePage(page, true);
    }
}

void FreeLargeBlock(PageHeader* page, void*) {
    FreePage(page, false);
}

PageHeader* AllocPage(HeapPool* pool, int type, size_t size, uint32_t flags) {
    size_t commit = type == POOL_PAGE_LARGE ? size : Min(size, kMaxPageSize);
    if (ExceedsCeiling(pool, RoundUp(commit, kRegionCommitUnit))) {
        HeapReportError(pool, HEAP_ERR_CEILING);
        return nullptr;
    }
    PageDescriptor* descriptor = TakeDescriptor(pool);
    if (!descriptor) {
        return nullptr;
    }
    uint32_t osFlags = pool->m_flags & (OS_REGION_ZEROINIT | OS_REGION_CAP);
    if (type != POOL_PAGE_LARGE) {
        osFlags |= OS_REGION_CAP;
    } else if (flags & POOL_ALLOC_ZEROINIT) {
        osFlags |= OS_REGION_ZEROINIT;
    }
    char* region = static_cast<char*>(OsAllocRegion(commit, osFlags));
    if (!region) {
        ReturnDescriptor(pool, descriptor);
        return nullptr;
    }
    size_t committed = OsRegionSize(region);
    auto* page = reinterpret_cast<PageHeader*>(region);
    page->m_pool = pool;
    page->m_descriptor = descriptor;
    page->m_inUse = 0;
    page->m_tag = uint16_t(PAGE_TAG | type);
    page->m_minRemainder = 0;
    page->m_largeFlags = 0;
    page->m_reserved = 0;
    descriptor->m_bin = kNoBin;
    descriptor->m_page = page;
    switch (type) {
    case POOL_PAGE_FIXED:
        // Blocks are carved as they are first needed; the free list holds freed ones.
        page->m_free = FreeFixedBlock;
        page->m_fixed.m_freeList = nullptr;
        page->m_fixed.m_carvedEnd = region + kPageHeaderSize;
        page->m_fixed.m_end =
            region + kPageHeaderSize + (committed - kPageHeaderSize) / pool->m_blockSize * pool->m_blockSize;
        descriptor->m_freeHint = 1;
        ListInsert(pool, descriptor, kFixedList);
        break;
    case POOL_PAGE_LARGE:
        page->m_free = FreeLargeBlock;
        page->m_inUse = 1;
        page->m_largeFlags = uint8_t(flags & POOL_ALLOC_ZEROINIT);
        descriptor->m_freeHint = 0;
        break;
    default: {
        page->m_free = FreeVariableBlock;
        size_t fixedBlock = type == POOL_PAGE_VARIABLE_RESERVE ? 0 : pool->m_blockSize + 3;
        page->m_minRemainder =
            uint16_t(fixedBlock > kVarMinBlock ? RoundUp(fixedBlock, kBlockAlign) : kVarMinBlock);
        auto* sentinel = reinterpret_cast<uint16_t*>(region + committed - kVarSentinelBack);
        auto* first = reinterpret_cast<uint16_t*>(region + kVarFirstBlock);
        size_t size = size_t(reinterpret_cast<char*>(sentinel) - reinterpret_cast<char*>(first));
        *sentinel = VBLOCK_INUSE;
        *first = uint16_t(size | VBLOCK_PREV_INUSE);
        SetSizeCopy(first, size);
        Links(sentinel)->m_next = Links(sentinel)->m_prev = first;
        Links(first)->m_next = Links(first)->m_prev = sentinel;
        page->m_var.m_rover = first;
        page->m_var.m_sentinel = sentinel;
        SetVariableHint(page, size);
        break;
    }
    }
    descriptor->m_state = PAGE_STATE_MADE;
    RingInsert(pool, type, descriptor);
    pool->m_currentSize += committed;
    OsMarkPage(region, PageMark(pool, type));
    return page;
}

bool FreePage(PageHeader* page, bool checkFloor) {
    HeapPool* pool = page->m_pool;
    size_t committed = OsRegionSize(page);
    if (checkFloor && pool->m_currentSize - committed < pool->m_floor) {
        return false;
    }
    PageDescriptor* descriptor = page->m_descriptor;
    RingRemove(pool, PageType(page), descriptor);
    ListRemove(pool, descriptor);
    ReturnDescriptor(pool, descriptor);
    pool->m_currentSize -= committed;
    page->m_tag = 0;
    OsMarkPage(page, 0);
    OsFreeRegion(page);
    return true;
}

size_t Shrink(HeapPool* pool) {
    size_t before = pool->m_currentSize;
    for (int type :
         {POOL_PAGE_VARIABLE, POOL_PAGE_FIXED, POOL_PAGE_VARIABLE_RESERVE, POOL_PAGE_VARIABLE_PRE}) {
        PageDescriptor* descriptor = pool->m_rings[type];
        if (!descriptor) {
            continue;
        }
        size_t count = 1;
        for (PageDescriptor* d = descriptor->m_next; d != descriptor; d = d->m_next) {
            ++count;
        }
        while (count-- > 0) {
            PageDescriptor* next = descriptor->m_next;
            if (descriptor->m_page->m_inUse == 0 && !FreePage(descriptor->m_page, true)) {
                return before - pool->m_currentSize;
            }
            descriptor = next;
        }
    }
    return before - pool->m_currentSize;
}

// ---- allocation ----

// A fixed block from the current page while it may have one, else from the pages that may; a
// page found full leaves their list until a block of it is freed.
void* AllocFixed(HeapPool* pool) {
    for (;;) {
        PageDescriptor* current = pool->m_rings[POOL_PAGE_FIXED];
        PageDescriptor* descriptor = current && current->m_freeHint ? current : pool->m_fixedPages;
        while (descriptor) {
            PageHeader* page = descriptor->m_page;
            void* block = page->m_fixed.m_freeList;
            if (block) {
                page->m_fixed.m_freeList = *static_cast<void**>(block);
            } else if (page->m_fixed.m_carvedEnd < page->m_fixed.m_end) {
                block = page->m_fixed.m_carvedEnd;
                page->m_fixed.m_carvedEnd += pool->m_blockSize;
            }
            if (block) {
                ++page->m_inUse;
                pool->m_rings[POOL_PAGE_FIXED] = descriptor;
                return block;
            }
            descriptor->m_freeHint = 0;
            ListRemove(pool, descriptor);
            descriptor = pool->m_fixedPages;
        }
        if (pool->m_blockSize == 0) {
            HeapReportError(pool, HEAP_ERR_ZEROSIZE);
            return nullptr;
        }
        size_t pageSize = pool->m_pageSize;
        while (!AllocPage(pool, POOL_PAGE_FIXED, pageSize, 0)) {
            if (ExceedsCeiling(pool, pageSize)) {
                return nullptr;
            }
            if (pageSize / 2 >= pool->m_blockSize + kPageHeaderSize) {
                pageSize /= 2;
            } else if (HeapReportError(pool, HEAP_ERR_NOMEMORY)) {
                pageSize = pool->m_pageSize;
            } else {
                return nullptr;
            }
        }
    }
}

void* AllocLarge(HeapPool* pool, uint32_t flags, size_t size) {
    if (size > kLargestRequest) {
        HeapReportError(pool, HEAP_ERR_NOMEMORY);
        return nullptr;
    }
    size_t regionSize = size + kPageHeaderSize + kLargeAllowance;
    for (;;) {
        if (PageHeader* page = AllocPage(pool, POOL_PAGE_LARGE, regionSize, flags)) {
            return reinterpret_cast<char*>(page) + kPageHeaderSize;
        }
        size_t released = Shrink(pool);
        if (ExceedsCeiling(pool, RoundUp(regionSize, kRegionCommitUnit))) {
            return nullptr;
        }
        if (!released && !HeapReportError(pool, HEAP_ERR_NOMEMORY)) {
            return nullptr;
        }
    }
}

void* AllocVariable(HeapPool* pool, uint32_t flags, size_t size) {
    size_t block = VarBlockSize(size);
    // The current page while its hint allows, else a page from the bins. A page that fails has
    // its hint lowered below the block, which takes it out of the bins searched.
    PageDescriptor* descriptor = pool->m_rings[POOL_PAGE_VARIABLE];
    if (!descriptor || descriptor->m_freeHint < block) {
        descriptor = FindVariablePage(pool, block);
    }
    while (descriptor) {
        if (void* result = AllocFromPage(descriptor->m_page, block, flags)) {
            pool->m_rings[POOL_PAGE_VARIABLE] = descriptor;
            return result;
        }
        descriptor = FindVariablePage(pool, block);
    }
    if (PageHeader* page = AllocPage(pool, POOL_PAGE_VARIABLE, pool->m_pageSize, 0)) {
        if (void* result = AllocFromPage(page, block, flags)) {
            return result;
        }
    }
    if (ExceedsCeiling(pool, RoundUp(block, kRegionCommitUnit))) {
        return nullptr;
    }
    return AllocLarge(pool, flags, block);
}

void* Alloc(HeapPool* pool, size_t size, uint32_t flags) {
    flags &= ~uint32_t(2);
    if (size <= pool->m_blockSize) {
        if (size == 0) {
            HeapReportError(pool, HEAP_ERR_ZEROSIZE);
            return nullptr;
        }
        void* block = AllocFixed(pool);
        if (block && (flags & POOL_ALLOC_ZEROINIT)) {
            std::memset(block, 0, pool->m_blockSize);
        }
        return block;
    }
    if (size <= pool->m_smallBlockLimit) {
        return AllocVariable(pool, flags, size);
    }
    return AllocLarge(pool, flags, size);
}

// True for an address where a block of some page may start: aligned, past the page header.
bool IsBlockAddress(const void* pointer) {
    uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    return (address & (kBlockAlign - 1)) == 0 && (address & (kPageUnit - 1)) >= kPageHeaderSize;
}

// The page of a block pointer, or null when the pointer is no block of a pool page. The map of
// regions is asked before the header is read, so a foreign pointer never faults.
PageHeader* PageOfBlock(const void* pointer) {
    if (!IsBlockAddress(pointer) || !OsIsPage(pointer)) {
        return nullptr;
    }
    PageHeader* page = PageOf(pointer);
    return (page->m_tag & ~7) == PAGE_TAG ? page : nullptr;
}

// ---- resizing ----

bool ResizeVariable(PageHeader* page, void* pointer, size_t size, uint32_t flags) {
    uint16_t* header = static_cast<uint16_t*>(pointer) - 1;
    size_t oldSize = VarSize(header);
    size_t block = VarBlockSize(size);
    uint16_t* next = VarAt(header, oldSize);
    bool nextFree = !(*next & VBLOCK_INUSE);
    size_t nextSize = nextFree ? VarSize(next) : 0;
    size_t minRemainder = page->m_minRemainder;
    uint16_t bits = *header & ~VBLOCK_SIZE_MASK;
    if (block > oldSize) {
        if (!nextFree || oldSize + nextSize < block) {
            return false;
        }
        MoveRoverOff(page, next);
        Unlink(next);
        size_t spare = oldSize + nextSize - block;
        if (spare < minRemainder) {
            block += spare;
            spare = 0;
            SetPrevInUse(VarAt(header, block));
        }
        *header = uint16_t(block | bits);
        if (spare) {
            MakeSpare(page, VarAt(header, block), spare, false);
        }
        if (flags & POOL_ALLOC_ZEROINIT) {
            std::memset(static_cast<char*>(pointer) + oldSize - 2, 0, block - oldSize);
        }
        return true;
    }
    size_t spare = oldSize - block + nextSize;
    if (block == oldSize || spare < minRemainder) {
        return true;
    }
    if (nextFree) {
        MoveRoverOff(page, next);
        Unlink(next);
    }
    *header = uint16_t(block | bits);
    MakeSpare(page, VarAt(header, block), spare, true);
    return true;
}

enum class Resize { Done, Move, Fail };

Resize ResizeLarge(PageHeader* page, size_t size, uint32_t flags) {
    HeapPool* pool = page->m_pool;
    size_t regionSize = size + kPageHeaderSize + kLargeAllowance;
    size_t committed = OsRegionSize(page);
    size_t wanted = RoundUp(regionSize, kRegionCommitUnit);
    if (wanted > OsRegionReserved(page) || (wanted > committed && ExceedsCeiling(pool, wanted - committed))) {
        return Resize::Move;
    }
    uint32_t osFlags =
        (pool->m_flags & OS_REGION_ZEROINIT) | ((flags & POOL_ALLOC_ZEROINIT) ? OS_REGION_ZEROINIT : 0);
    while (!OsResizeRegion(page, regionSize, osFlags)) {
        if (!HeapReportError(pool, HEAP_ERR_NOMEMORY)) {
            return Resize::Fail;
        }
    }
    pool->m_currentSize = pool->m_currentSize - committed + OsRegionSize(page);
    return Resize::Done;
}

// ---- the caches of small blocks ----

// Blocks of the default pool up to kCacheLargest bytes pass through caches by block size in
// front of the pages. Each thread keeps two magazines of each size (chains of blocks linked
// through their first word) and takes and gives back without a lock; the pool keeps a shared
// stock of full magazines of each size under its lock. A thread whose two magazines of a size
// are empty takes a full one from the stock, else fills one from the pages; one whose two are
// full hands one to the stock, which gives back to the pages what it cannot hold. Every move is
// one exchange of chains, and two magazines keep a thread that hovers at a boundary from going
// back and forth. Cached blocks stay in use on their pages. A thread's magazines go to the stock
// when it ends; PoolShrink gives the caller's and the whole stock back to the pages.
constexpr size_t kCacheLargest = 4096;                              // block size
constexpr uint32_t kCacheClasses = kCacheLargest / kBlockAlign + 1; // by block size / 16
constexpr uint32_t kFixedClass = 0;                                 // the pool's fixed blocks
constexpr size_t kMagazineBytes = 0x4000;
constexpr uint32_t kMagazineMost = 64;
constexpr size_t kStockClassBytes = 0x20000; // full magazines of one size the stock keeps

struct Magazine {
    void* m_head;
    uint32_t m_count;
};

struct ClassCache {
    Magazine m_loaded;
    Magazine m_previous;
};

struct ThreadBlockCache {
    ClassCache m_classes[kCacheClasses];
    // The fixed and the variable page this thread last filled a magazine from.
    PageDescriptor* m_fillFrom[2];
    bool m_registered; // the thread-end hook is set for this thread
    bool m_closed;     // the thread is ending: blocks go straight to their pages
};

// The head block of a magazine in the stock also holds the next magazine and its own length.
struct StockHead {
    void* m_nextBlock;
    StockHead* m_nextMagazine;
    uint32_t m_count;
};
static_assert(sizeof(StockHead) <= kVarMinBlock - 2);

struct BlockStock {
    StockHead* m_magazines;
    uint32_t m_magazineCount;
    uint32_t m_blockCount;
};

// Blocks of one magazine, by class: as many as kMagazineBytes holds, 2 to kMagazineMost.
struct MagazineLimits {
    uint8_t m_limit[kCacheClasses];
    constexpr MagazineLimits() : m_limit{} {
        m_limit[kFixedClass] = kMagazineMost;
        for (uint32_t index = 1; index < kCacheClasses; ++index) {
            size_t limit = kMagazineBytes / (index * kBlockAlign);
            m_limit[index] = uint8_t(limit > kMagazineMost ? kMagazineMost : limit < 2 ? 2 : limit);
        }
    }
};
constexpr MagazineLimits kMagazineLimits;

constinit thread_local ThreadBlockCache t_blockCache{};
constinit pthread_key_t s_cacheKey = 0;
constinit BlockStock s_stock[kCacheClasses]{}; // under the cached pool's lock

size_t ClassBlockSize(const HeapPool* pool, uint32_t index) {
    return index == kFixedClass ? pool->m_blockSize : index * kBlockAlign;
}

uint32_t StockLimit(const HeapPool* pool, uint32_t index) {
    size_t magazines = kStockClassBytes / (ClassBlockSize(pool, index) * kMagazineLimits.m_limit[index]);
    return magazines < 2 ? 2 : uint32_t(magazines);
}

// The cache class of a request of the cached pool, or -1 for one the caches do not serve.
int RequestClass(const HeapPool* pool, size_t size) {
    if (size - 1 < pool->m_blockSize) {
        return kFixedClass;
    }
    if (size <= kCacheLargest - 2 && size <= pool->m_smallBlockLimit) {
        return int(VarBlockSize(size) / kBlockAlign);
    }
    return -1;
}

// The cache class of a block of the cached pool's pages, by the page's mark, or -1.
int BlockClass(uint32_t mark, const void* block) {
    if (mark == kMarkCachedFixed) {
        return kFixedClass;
    }
    size_t size = LiveBlockSize(block);
    return size <= kCacheLargest ? int(size / kBlockAlign) : -1;
}

void* NextInChain(void* block) {
    return *static_cast<void**>(block);
}

void FreeChainToPages(void* block) {
    while (block) {
        void* next = NextInChain(block);
        PageHeader* page = PageOf(block);
        page->m_free(page, block);
        block = next;
    }
}

// Hands a magazine to the stock, or its blocks back to their pages when the stock is full
// (pool lock held). The magazine is empty afterwards.
void GiveToStock(HeapPool* pool, uint32_t index, Magazine& magazine) {
    if (magazine.m_count == 0) {
        return;
    }
    BlockStock& stock = s_stock[index];
    if (stock.m_magazineCount >= StockLimit(pool, index)) {
        FreeChainToPages(magazine.m_head);
    } else {
        auto* head = static_cast<StockHead*>(magazine.m_head);
        head->m_nextMagazine = stock.m_magazines;
        head->m_count = magazine.m_count;
        stock.m_magazines = head;
        ++stock.m_magazineCount;
        stock.m_blockCount += magazine.m_count;
    }
    magazine = Magazine{};
}

// A full magazine from the stock, else one filled from the pages as far as they go (pool lock
// held). The walk of the pages starts at the page the thread last filled from while that page
// is still in the ring, so that each thread's blocks lie together on pages of their own.
Magazine TakeMagazine(HeapPool* pool, uint32_t index, ThreadBlockCache& cache) {
    BlockStock& stock = s_stock[index];
    if (StockHead* head = stock.m_magazines) {
        stock.m_magazines = head->m_nextMagazine;
        --stock.m_magazineCount;
        stock.m_blockCount -= head->m_count;
        return Magazine{head, head->m_count};
    }
    int type = index == kFixedClass ? POOL_PAGE_FIXED : POOL_PAGE_VARIABLE;
    PageDescriptor*& fillFrom = cache.m_fillFrom[type == POOL_PAGE_FIXED];
    if (fillFrom && fillFrom->m_page && PageType(fillFrom->m_page) == type) {
        pool->m_rings[type] = fillFrom;
    }
    size_t blockSize = ClassBlockSize(pool, index);
    Magazine magazine{};
    while (magazine.m_count < kMagazineLimits.m_limit[index]) {
        void* block;
        if (index == kFixedClass) {
            block = AllocFixed(pool);
        } else {
            block = AllocVariable(pool, 0, blockSize - 2);
            // A block handed out whole is larger, and one served as a large block has no
            // header: either goes back and ends the filling.
            if (block &&
                (PageType(PageOf(block)) != POOL_PAGE_VARIABLE || LiveBlockSize(block) != blockSize)) {
                PageHeader* page = PageOf(block);
                page->m_free(page, block);
                block = nullptr;
            }
        }
        if (!block) {
            break;
        }
        *static_cast<void**>(block) = magazine.m_head;
        magazine.m_head = block;
        ++magazine.m_count;
    }
    fillFrom = pool->m_rings[type];
    return magazine;
}

// Gives every magazine of the calling thread to the stock (pool lock held).
void ReturnMagazines(HeapPool* pool, ThreadBlockCache& cache) {
    for (uint32_t index = 0; index < kCacheClasses; ++index) {
        GiveToStock(pool, index, cache.m_classes[index].m_loaded);
        GiveToStock(pool, index, cache.m_classes[index].m_previous);
    }
}

// Gives every block of the stock back to its page (pool lock held).
void EmptyStock() {
    for (BlockStock& stock : s_stock) {
        while (StockHead* head = stock.m_magazines) {
            stock.m_magazines = head->m_nextMagazine;
            FreeChainToPages(head);
        }
        stock = BlockStock{};
    }
}

void CloseThreadCache(void*) {
    ThreadBlockCache& cache = t_blockCache;
    HeapPool* pool = s_cachedPool.load(std::memory_order_acquire);
    cache.m_closed = true;
    if (pool) {
        HeapLockHold hold(LockOf(pool));
        ReturnMagazines(pool, cache);
    }
}

// True when the calling thread's cache may hold blocks: its thread-end hook is set (on first
// use; without the hook the cache stays closed, so that a thread's blocks are never lost).
bool CacheOpen(ThreadBlockCache& cache) {
    if (!cache.m_registered) {
        cache.m_registered = true;
        if (pthread_setspecific(s_cacheKey, &cache) != 0) {
            cache.m_closed = true;
        }
    }
    return !cache.m_closed;
}

// A block of the request's size from the calling thread's cache, or null when it cannot serve
// the request.
void* CacheAlloc(HeapPool* pool, size_t size, uint32_t flags) {
    int index = RequestClass(pool, size);
    if (index < 0) {
        return nullptr;
    }
    ThreadBlockCache& cache = t_blockCache;
    ClassCache& sized = cache.m_classes[index];
    if (sized.m_loaded.m_count == 0) {
        if (sized.m_previous.m_count != 0) {
            std::swap(sized.m_loaded, sized.m_previous);
        } else {
            if (!CacheOpen(cache)) {
                return nullptr;
            }
            HeapLockHold hold(LockOf(pool));
            sized.m_loaded = TakeMagazine(pool, uint32_t(index), cache);
            if (sized.m_loaded.m_count == 0) {
                return nullptr;
            }
        }
    }
    void* block = sized.m_loaded.m_head;
    sized.m_loaded.m_head = NextInChain(block);
    --sized.m_loaded.m_count;
    if (flags & POOL_ALLOC_ZEROINIT) {
        std::memset(block, 0, index == kFixedClass ? pool->m_blockSize : size_t(index) * kBlockAlign - 2);
    }
    return block;
}

// Keeps a freed block in the calling thread's cache; false when the cache does not take it.
bool CacheFree(HeapPool* pool, uint32_t mark, void* block) {
    int index = BlockClass(mark, block);
    ThreadBlockCache& cache = t_blockCache;
    if (index < 0 || !CacheOpen(cache)) {
        return false;
    }
    ClassCache& sized = cache.m_classes[index];
    if (sized.m_loaded.m_count >= kMagazineLimits.m_limit[index]) {
        if (sized.m_previous.m_count != 0) {
            HeapLockHold hold(LockOf(pool));
            GiveToStock(pool, uint32_t(index), sized.m_previous);
        }
        std::swap(sized.m_loaded, sized.m_previous);
    }
    *static_cast<void**>(block) = sized.m_loaded.m_head;
    sized.m_loaded.m_head = block;
    ++sized.m_loaded.m_count;
    return true;
}

} // namespace

// ---- pool operations ----

HeapPool* PoolCreate(uint32_t blockSize, uint32_t preallocateCount, uint16_t flags) {
    void* region;
    while (!(region = OsAllocRegion(kPoolRegionSize, (flags & ~4u & OS_REGION_ZEROINIT) | OS_REGION_CAP))) {
        if (!HeapReportError(nullptr, HEAP_ERR_NOMEMORY)) {
            return nullptr;
        }
    }
    auto* pool = new (region) HeapPool{};
    char* base = static_cast<char*>(region);
    pool->m_signature = POOL_SIGNATURE;
    pool->m_flags = flags;
    pool->m_pageSize = kDefaultPageSize;
    pool->m_smallBlockLimit = kDefaultSmallBlockLimit;
    pool->m_currentSize = kPoolRegionSize;
    pool->m_ceiling = POOL_NO_CEILING;
    pool->m_poolList = &g_poolList;
    pool->m_descriptorCarve = base + RoundUp(sizeof(HeapPool), kBlockAlign);
    pool->m_descriptorEnd = base + kPoolRegionSize;
    {
        HeapLockHold hold(&g_poolList.m_lock);
        pool->m_nextPool = g_poolList.m_first;
        g_poolList.m_first = pool;
    }
    if (!PoolSetBlockSize(pool, blockSize)) {
        PoolDestroy(pool);
        return nullptr;
    }
    if (preallocateCount) {
        PoolPreallocate(pool, size_t(preallocateCount) * pool->m_blockSize, POOL_PAGE_FIXED);
    }
    return pool;
}

HeapPool* CreateDefaultPool(uint16_t flags) {
    return PoolCreate(16, 0, flags);
}

void PoolDestroy(HeapPool* pool) {
    if (!IsValid(pool)) {
        HeapReportError(nullptr, HEAP_ERR_SIGNATURE);
        return;
    }
    {
        HeapLockHold hold(&g_poolList.m_lock);
        for (HeapPool** link = &g_poolList.m_first; *link; link = &(*link)->m_nextPool) {
            if (*link == pool) {
                *link = pool->m_nextPool;
                break;
            }
        }
    }
    pool->m_signature = 0;
    for (int type = 0; type < POOL_PAGE_TYPES; ++type) {
        while (PageDescriptor* descriptor = pool->m_rings[type]) {
            PageHeader* page = descriptor->m_page;
            RingRemove(pool, type, descriptor);
            page->m_tag = 0;
            OsMarkPage(page, 0);
            OsFreeRegion(page);
        }
    }
    for (void* region = pool->m_descriptorRegions; region;) {
        void* next = *static_cast<void**>(region);
        OsFreeRegion(region);
        region = next;
    }
    OsFreeRegion(pool);
}

void PoolUseThreadCaches(HeapPool* pool) {
    if (pthread_key_create(&s_cacheKey, CloseThreadCache) == 0) {
        s_cachedPool.store(pool, std::memory_order_release);
    }
}

uint32_t PoolCachedBlockCount() {
    uint32_t count = 0;
    for (const ClassCache& sized : t_blockCache.m_classes) {
        count += sized.m_loaded.m_count + sized.m_previous.m_count;
    }
    HeapPool* pool = s_cachedPool.load(std::memory_order_acquire);
    if (pool) {
        HeapLockHold hold(LockOf(pool));
        for (const BlockStock& stock : s_stock) {
            count += stock.m_blockCount;
        }
    }
    return count;
}

void* PoolAlloc(HeapPool* pool, size_t size, uint32_t flags) {
    if (pool && pool == s_cachedPool.load(std::memory_order_relaxed)) {
        if (void* block = CacheAlloc(pool, size, flags)) {
            return block;
        }
    }
    if (!IsValid(pool)) {
        HeapReportError(nullptr, HEAP_ERR_SIGNATURE);
        return nullptr;
    }
    HeapLockHold hold(LockOf(pool));
    // The common case first: a fixed block from the current fixed page's free list.
    if (size - 1 < pool->m_blockSize) {
        if (PageDescriptor* descriptor = pool->m_rings[POOL_PAGE_FIXED]) {
            PageHeader* page = descriptor->m_page;
            if (void* block = page->m_fixed.m_freeList) {
                page->m_fixed.m_freeList = *static_cast<void**>(block);
                ++page->m_inUse;
                if (flags & POOL_ALLOC_ZEROINIT) {
                    std::memset(block, 0, pool->m_blockSize);
                }
                return block;
            }
        }
    }
    return Alloc(pool, size, flags);
}

int PoolFree(void* pointer) {
    uint32_t mark = OsPageMark(pointer);
    if ((mark == kMarkCachedFixed || mark == kMarkCachedVariable) && IsBlockAddress(pointer)) {
        HeapPool* pool = s_cachedPool.load(std::memory_order_relaxed);
        if (CacheFree(pool, mark, pointer)) {
            return 1;
        }
    }
    PageHeader* page = PageOfBlock(pointer);
    if (!page) {
        HeapReportError(nullptr, HEAP_ERR_POINTER);
        return 0;
    }
    HeapPool* pool = page->m_pool;
    if (!IsValid(pool)) {
        HeapReportError(nullptr, HEAP_ERR_SIGNATURE);
        return 0;
    }
    HeapLockHold hold(LockOf(pool));
    page->m_free(page, pointer);
    return 1;
}

void* PoolRealloc(void* pointer, size_t size, uint32_t flags) {
    PageHeader* page = PageOfBlock(pointer);
    if (!page) {
        HeapReportError(nullptr, HEAP_ERR_POINTER);
        return nullptr;
    }
    HeapPool* pool = page->m_pool;
    if (!IsValid(pool)) {
        HeapReportError(nullptr, HEAP_ERR_SIGNATURE);
        return nullptr;
    }
    HeapLockHold hold(LockOf(pool));
    if (size == 0) {
        HeapReportError(pool, HEAP_ERR_ZEROSIZE);
        return nullptr;
    }
    if (size > kLargestRequest) { // no region can hold it, and the sizes below would wrap
        HeapReportError(pool, HEAP_ERR_NOMEMORY);
        return nullptr;
    }
    bool inPlaceOnly = flags & POOL_REALLOC_INPLACE;
    size_t copy = 0;
    switch (PageType(page)) {
    case POOL_PAGE_FIXED:
        if (size <= pool->m_blockSize) {
            return pointer;
        }
        copy = pool->m_blockSize;
        break;
    case POOL_PAGE_LARGE: {
        size_t old = OsRegionSize(page) - kPageHeaderSize;
        copy = Min(size, old);
        if (!inPlaceOnly && size <= pool->m_smallBlockLimit) {
            break;
        }
        Resize result = ResizeLarge(page, size, flags);
        if (result == Resize::Done) {
            return pointer;
        }
        if (result == Resize::Fail) {
            return nullptr;
        }
        break;
    }
    case POOL_PAGE_VARIABLE:
    case POOL_PAGE_VARIABLE_RESERVE: {
        size_t old = LiveBlockSize(pointer) - 2;
        copy = Min(size, old);
        bool move = size > old && size > pool->m_smallBlockLimit;
        if (!move && ResizeVariable(page, pointer, size, flags)) {
            return pointer;
        }
        break;
    }
    default:
        return nullptr;
    }
    if (inPlaceOnly) {
        HeapReportError(pool, HEAP_ERR_INPLACE);
        return nullptr;
    }
    void* fresh = Alloc(pool, size, flags);
    if (!fresh) {
        return nullptr;
    }
    std::memcpy(fresh, pointer, copy);
    page->m_free(page, pointer);
    return fresh;
}

ptrdiff_t PoolBlockSize(const void* pointer) {
    PageHeader* page = PageOfBlock(pointer);
    if (!page) {
        HeapReportError(nullptr, HEAP_ERR_POINTER);
        return -1;
    }
    HeapPool* pool = page->m_pool;
    switch (PageType(page)) {
    case POOL_PAGE_FIXED:
        return ptrdiff_t(pool->m_blockSize);
    case POOL_PAGE_LARGE:
        return ptrdiff_t(OsRegionSize(page) - kPageHeaderSize);
    case POOL_PAGE_VARIABLE:
    case POOL_PAGE_VARIABLE_RESERVE:
        return ptrdiff_t(LiveBlockSize(pointer)) - 2;
    default:
        return -1;
    }
}

size_t PoolShrink(HeapPool* pool) {
    if (!IsValid(pool)) {
        HeapReportError(nullptr, HEAP_ERR_SIGNATURE);
        return 0;
    }
    HeapLockHold hold(LockOf(pool));
    if (pool == s_cachedPool.load(std::memory_order_relaxed)) {
        ReturnMagazines(pool, t_blockCache);
        EmptyStock();
    }
    return Shrink(pool);
}

ptrdiff_t PoolPreallocate(HeapPool* pool, size_t bytes, int type) {
    if (!IsValid(pool)) {
        HeapReportError(nullptr, HEAP_ERR_SIGNATURE);
        return -1;
    }
    HeapLockHold hold(LockOf(pool));
    int pageType;
    switch (type) {
    case POOL_PAGE_FIXED:
        if (pool->m_blockSize == 0) {
            HeapReportError(pool, HEAP_ERR_ZEROSIZE);
            return -1;
        }
        pageType = POOL_PAGE_FIXED;
        break;
    case POOL_PAGE_VARIABLE_RESERVE:
        pageType = POOL_PAGE_VARIABLE_RESERVE;
        break;
    case POOL_PAGE_VARIABLE_PRE:
        pageType = POOL_PAGE_VARIABLE;
        break;
    default:
        return -1;
    }
    size_t made = 0;
    while (made < bytes) {
        PageHeader* page = AllocPage(pool, pageType, pool->m_pageSize, 0);
        if (!page) {
            break;
        }
        made += OsRegionSize(page);
    }
    return ptrdiff_t(made);
}

uint16_t PoolSetPageSize(HeapPool* pool, uint32_t size) {
    if (!IsValid(pool)) {
        HeapReportError(nullptr, HEAP_ERR_SIGNATURE);
        return 0;
    }
    HeapLockHold hold(LockOf(pool));
    uint32_t rounded = 0xffff;
    for (uint32_t step : {0x1000u, 0x2000u, 0x4000u, 0x8000u}) {
        if (size <= step) {
            rounded = step;
            break;
        }
    }
    if (rounded < pool->m_blockSize + kPageHeaderSize) {
        return 0;
    }
    uint16_t old = pool->m_pageSize;
    pool->m_pageSize = uint16_t(rounded);
    pool->m_smallBlockLimit = uint16_t(rounded / 4);
    return old;
}

int PoolSetBlockSize(HeapPool* pool, uint32_t size) {
    if (!IsValid(pool)) {
        HeapReportError(nullptr, HEAP_ERR_SIGNATURE);
        return 0;
    }
    HeapLockHold hold(LockOf(pool));
    // Fixed blocks are whole 16-byte units, so that every block stays aligned.
    uint32_t rounded = size > 0xffff ? 0x10000 : (size + (kBlockAlign - 1)) & ~uint32_t(kBlockAlign - 1);
    if (rounded > 0xffff || rounded + kPageHeaderSize > pool->m_pageSize) {
        HeapReportError(pool, HEAP_ERR_BLOCKSIZE);
        return 0;
    }
    if (pool->m_rings[POOL_PAGE_FIXED]) {
        return 0;
    }
    pool->m_blockSize = rounded;
    return 1;
}
