// The layout of pool pages, for the allocator's own sources and its white-box tests.
#pragma once

#include "foundation/allocator/pool.h"

#include <cstddef>
#include <cstdint>

struct PageHeader;

// Fixed pages whose hint is 1 and variable pages of type 0 whose hint can serve a block are also
// on a list of pages to allocate from (the fixed one, or the variable bin of their hint), so that
// an allocation never walks the pages that cannot serve it.
constexpr uint16_t kNoBin = 0xffff;

struct PageDescriptor {
    uint16_t m_freeHint; // fixed: 1 = may have a free block; variable: largest free block known
    uint16_t m_state;    // 0x8000 once the page is made
    uint16_t m_bin;      // the list of pages to allocate from the page is on, or kNoBin
    PageHeader* m_page;
    PageDescriptor* m_next; // ring of the pages of one type (the free list uses m_next only)
    PageDescriptor* m_prev;
    PageDescriptor* m_listNext; // the list of pages to allocate from, null-ended
    PageDescriptor* m_listPrev;
};

using PageFreeRoutine = void (*)(PageHeader* page, void* block);

constexpr uint16_t PAGE_TAG = 0xcad0;
constexpr uint16_t PAGE_STATE_MADE = 0x8000;
constexpr size_t kPageUnit = 0x10000;  // pages start on this boundary; a block masks down to it
constexpr size_t kPageHeaderSize = 64; // fixed and large blocks start here
constexpr size_t kBlockAlign = 16;
constexpr size_t kMaxPageSize = 0xffff; // committed size cap of all but large pages

// Variable pages: blocks carry a 16-bit header just before the user pointer. Bits 4-15 hold the
// block size (header included, a multiple of 16), bit 0 is set while the block is in use and bit
// 1 while the block before it is. A free block holds the next and previous links of the page's
// free ring after its header and a 16-bit copy of its size in its last two bytes.
constexpr uint16_t VBLOCK_INUSE = 0x1;
constexpr uint16_t VBLOCK_PREV_INUSE = 0x2;
constexpr uint16_t VBLOCK_SIZE_MASK = 0xfff0;
constexpr size_t kVarFirstBlock = kPageHeaderSize - 2; // header of the first block
constexpr size_t kVarMinBlock = 32;
constexpr size_t kVarSentinelBack = 18; // the sentinel's header sits this far before the page end

struct VarLinks {
    uint16_t* m_next; // headers of free blocks (the sentinel anchors the ring)
    uint16_t* m_prev;
};

struct PageHeader {
    HeapPool* m_pool;
    PageDescriptor* m_descriptor;
    PageFreeRoutine m_free;
    uint16_t m_inUse;        // blocks handed out (1 for a large page)
    uint16_t m_tag;          // PAGE_TAG | type; 0 once released
    uint16_t m_minRemainder; // variable pages: smallest free block a split may leave
    uint8_t m_largeFlags;
    uint8_t m_reserved;
    union {
        struct {
            void* m_freeList;  // fixed pages: first free block, linked through its first word
            char* m_carvedEnd; // blocks below this have been handed out at least once
            char* m_end;       // end of the last whole block
        } m_fixed;
        struct {
            uint16_t* m_rover;    // free block where the next search starts
            uint16_t* m_sentinel; // end sentinel: in use, size 0, anchors the free ring
        } m_var;
    };
    // The rest up to 64 bytes is unused: a variable page's first block header takes the last two.
};

// The program-wide list of pools; its lock also guards the error handler.
struct HeapPoolList {
    HeapPool* m_first = nullptr;
    HeapLock m_lock;
};

extern constinit HeapPoolList g_poolList;
// Guards the table of threads inside the error handler.
extern constinit HeapLock g_heapReportLock;

// Lets the pool's fixed blocks pass through per-thread caches (the default pool's, once).
void PoolUseThreadCaches(HeapPool* pool);
// Blocks held in the calling thread's caches and the shared stock (in use on their pages).
uint32_t PoolCachedBlockCount();

static_assert(sizeof(PageHeader) <= kVarFirstBlock);
static_assert(sizeof(PageDescriptor) == 48);

inline PageHeader* PageOf(const void* pointer) {
    return reinterpret_cast<PageHeader*>(reinterpret_cast<uintptr_t>(pointer) & ~uintptr_t(kPageUnit - 1));
}

inline int PageType(const PageHeader* page) {
    return page->m_tag & 7;
}
