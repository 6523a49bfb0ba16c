// Pools: the allocator behind every heap block of the program. A pool takes memory from the
// system in 64 KB-aligned pages and serves small requests from pages of fixed-size blocks,
// medium ones from pages of variable blocks (boundary tags) and large ones from a page each.
// Every user block is 16-byte aligned; a block finds its page by masking its address.
#pragma once

#include "foundation/allocator/heap_lock.h"

#include <cstddef>
#include <cstdint>

struct HeapPool;
struct PageDescriptor;
struct HeapPoolList;

// Pool flags.
constexpr uint16_t POOL_SERIALIZE = 0x0002; // the pool takes a lock of its own for every operation
constexpr uint16_t POOL_ZEROINIT = 0x0100;  // memory new from the system is zero-filled

// Flags of PoolAlloc and PoolRealloc.
constexpr uint32_t POOL_ALLOC_ZEROINIT = 0x1; // zero-fill the block (the grown part on a resize)
constexpr uint32_t POOL_REALLOC_INPLACE = 0x8;

// Page types.
constexpr int POOL_PAGE_VARIABLE = 0;
constexpr int POOL_PAGE_FIXED = 1;
constexpr int POOL_PAGE_VARIABLE_RESERVE = 2;
constexpr int POOL_PAGE_LARGE = 3;
constexpr int POOL_PAGE_VARIABLE_PRE = 4; // PoolPreallocate's request for type-0 pages
constexpr int POOL_PAGE_TYPES = 5;

// Bins of type-0 pages by the largest free block known: by 16 bytes below 1 KB, then four to
// each doubling up to the largest page.
constexpr uint32_t POOL_VARIABLE_BINS = 88;

constexpr uint16_t POOL_SIGNATURE = 0xbead;
constexpr size_t POOL_NO_CEILING = ~size_t(0) - 1;

// Error codes given to the error handler.
constexpr uint32_t HEAP_ERR_NOMEMORY = 2;
constexpr uint32_t HEAP_ERR_BLOCKSIZE = 3;
constexpr uint32_t HEAP_ERR_ZEROSIZE = 4;
constexpr uint32_t HEAP_ERR_INPLACE = 5;
constexpr uint32_t HEAP_ERR_CEILING = 7;
constexpr uint32_t HEAP_ERR_SIGNATURE = 10;
constexpr uint32_t HEAP_ERR_POINTER = 14;

struct HeapErrorInfo {
    uint32_t m_code;
    HeapPool* m_pool; // null when the error belongs to no pool
};

// Returns nonzero to have the failed step tried again.
using HeapErrorHandler = int (*)(HeapErrorInfo* info);

// The pool record, at the start of a region of its own; the rest of that region holds page
// descriptors. Sizes are pointer-sized: a 64-bit pool may pass 4 GB.
struct HeapPool {
    PageDescriptor* m_rings[POOL_PAGE_TYPES]; // current entry of each page type's ring, or null
    PageDescriptor* m_freeDescriptors;
    void* m_descriptorRegions; // newest first, chained through their first word
    uint16_t m_signature;
    uint16_t m_flags;
    uint32_t m_blockSize;       // fixed block size; 0 = no fixed-size blocks
    uint16_t m_pageSize;        // committed size of new fixed and variable pages
    uint16_t m_smallBlockLimit; // largest request served from variable pages
    size_t m_currentSize;       // bytes committed by the pool
    size_t m_floor;             // emptied pages are kept while the pool is not above this
    size_t m_ceiling;           // the current size is never taken above this
    HeapPool* m_nextPool;
    HeapPoolList* m_poolList;
    HeapLock m_lock;         // used with POOL_SERIALIZE; counts its own nesting depth
    char* m_descriptorCarve; // where the next descriptors of the newest descriptor area start
    char* m_descriptorEnd;
    PageDescriptor* m_fixedPages;                              // fixed pages that may have a free block
    PageDescriptor* m_variableBins[POOL_VARIABLE_BINS];        // type-0 pages by their free hint
    uint64_t m_variableBinMap[(POOL_VARIABLE_BINS + 63) / 64]; // bins that are not empty
};

HeapPool* PoolCreate(uint32_t blockSize, uint32_t preallocateCount, uint16_t flags);
HeapPool* CreateDefaultPool(uint16_t flags);
HeapPool* GetDefaultPool();
void PoolDestroy(HeapPool* pool);

void* PoolAlloc(HeapPool* pool, size_t size, uint32_t flags);
int PoolFree(void* pointer);                                   // 1, or 0 after error 14
void* PoolRealloc(void* pointer, size_t size, uint32_t flags); // the block (maybe moved) or null
ptrdiff_t PoolBlockSize(const void* pointer);                  // usable size, or -1
size_t PoolShrink(HeapPool* pool);                             // bytes given back to the system
ptrdiff_t PoolPreallocate(HeapPool* pool, size_t bytes, int type);
uint16_t PoolSetPageSize(HeapPool* pool, uint32_t size); // the old page size, or 0
int PoolSetBlockSize(HeapPool* pool, uint32_t size);

HeapErrorHandler SetHeapErrorHandler(HeapErrorHandler handler);
int DefaultHeapErrorHandler(HeapErrorInfo* info);
// Reports an error to the installed handler; nonzero means retry.
int HeapReportError(HeapPool* pool, uint32_t code);
// Shows an allocator message; 1 asks for a retry, 0 lets the step fail.
int ShowHeapError(const char* text, bool retryable);

// Allocation with the new-handler's retries (operator new's loop); a size of 0 counts as 1.
void* HeapAllocRetry(size_t size, uint32_t flags, HeapPool* pool);
