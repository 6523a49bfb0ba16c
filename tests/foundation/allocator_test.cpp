#include "allocator_fixture.h"

#include "platform/win/dialogs/message_box.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <sys/resource.h>

namespace {

// The C-style calls add 2 bytes to every request; the tests below ask the standard-geometry pool
// the same way.
void* CAlloc(HeapPool* pool, size_t size) {
    return PoolAlloc(pool, size + 2, 0);
}

bool OperatorNewIsPooled() {
    auto probe = std::make_unique<int>(0);
    return OsIsPage(probe.get());
}

// ---- where requests go ----

struct SizeCase {
    size_t request; // as given to malloc
    int pageType;
    ptrdiff_t blockSize; // PoolBlockSize, or -1 to leave unchecked
};

TEST_F(AllocatorTest, RequestsGoToFixedVariableOrLargePages) {
    const SizeCase cases[] = {
        {0, POOL_PAGE_FIXED, 16},           {14, POOL_PAGE_FIXED, 16},
        {15, POOL_PAGE_VARIABLE, 30},       {28, POOL_PAGE_VARIABLE, 30},
        {31, POOL_PAGE_VARIABLE, 46},       {4094, POOL_PAGE_VARIABLE, 4110},
        {4095, POOL_PAGE_LARGE, 8192 - 64}, {100000, POOL_PAGE_LARGE, 102400 - 64},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.request);
        void* block = CAlloc(m_pool, c.request);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        EXPECT_EQ(PageTypeOf(block), c.pageType);
        EXPECT_EQ(PoolBlockSize(block), c.blockSize);
        std::memset(block, 0xab, size_t(PoolBlockSize(block)));
        EXPECT_EQ(PoolFree(block), 1);
    }
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(AllocatorTest, DefaultPoolServesTheCStyleCalls) {
    HeapPool* pool = GetDefaultPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(GetDefaultPool(), pool);
    void* empty = heap::malloc(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(heap::_msize(empty), pool->m_blockSize - 2);
    heap::free(empty);

    auto* zeroed = static_cast<unsigned char*>(heap::calloc(100, 3));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_GE(heap::_msize(zeroed), 300u);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(zeroed[i], 0);
    }
    EXPECT_EQ(heap::calloc(SIZE_MAX / 2, 4), nullptr); // the product overflows
    heap::free(zeroed);

    char* text = static_cast<char*>(heap::realloc(nullptr, 5));
    std::memcpy(text, "abcd", 5);
    text = static_cast<char*>(heap::realloc(text, 5000));
    EXPECT_STREQ(text, "abcd");
    EXPECT_EQ(heap::realloc(text, 0), nullptr); // frees
    heap::free(nullptr);
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(AllocatorTest, OperatorNewOfZeroGivesDistinctBlocks) {
    void* a = ::operator new(0);
    void* b = ::operator new(0);
    EXPECT_NE(a, b);
    ::operator delete(a);
    ::operator delete(b);
    void* c = HeapAllocRetry(0, 0, m_pool);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(PageTypeOf(c), POOL_PAGE_FIXED);
    PoolFree(c);
}

TEST_F(AllocatorTest, OverAlignedNewHonoursTheAlignment) {
    for (size_t align : {32u, 64u, 256u, 4096u, 32768u}) {
        SCOPED_TRACE(align);
        void* blocks[3];
        for (void*& block : blocks) {
            block = ::operator new(100, std::align_val_t(align));
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % align, 0u);
            std::memset(block, 0x5a, 100);
        }
        for (void* block : blocks) {
            ::operator delete(block, std::align_val_t(align));
        }
    }
    struct alignas(64) Line {
        char bytes[64];
    };
    auto lines = std::make_unique<Line[]>(10);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(lines.get()) % 64, 0u);
    EXPECT_TRUE(m_errors.empty());
}

// ---- foreign pointers ----

TEST_F(AllocatorTest, ForeignPointersReportError14AndChangeNothing) {
    alignas(16) char onStack[64] = {};
    void* fromLibc = std::malloc(64);
    char* large = static_cast<char*>(CAlloc(m_pool, 200000));
    void* fixed = CAlloc(m_pool, 8);
    size_t before = m_pool->m_currentSize;
    void* foreign[] = {
        onStack,
        fromLibc,
        large + 0x10000,                       // inside a large block, past its first 64 KB
        reinterpret_cast<char*>(m_pool) + 256, // the pool's own record region
        static_cast<char*>(fixed) + 4,         // inside a block, not its start
        reinterpret_cast<void*>(uintptr_t(1) << 52),
    };
    for (void* pointer : foreign) {
        SCOPED_TRACE(pointer);
        m_errors.clear();
        EXPECT_EQ(PoolFree(pointer), 0);
        EXPECT_EQ(PoolBlockSize(pointer), -1);
        EXPECT_EQ(PoolRealloc(pointer, 10, 0), nullptr);
        EXPECT_EQ(heap::_msize(pointer), ~size_t(0));
        EXPECT_EQ(Codes(), (std::vector<uint32_t>{14, 14, 14, 14}));
        EXPECT_EQ(m_errors[0].pool, nullptr);
    }
    EXPECT_EQ(m_pool->m_currentSize, before);
    EXPECT_EQ(PoolFree(large), 1);
    EXPECT_EQ(PoolFree(fixed), 1);
    std::free(fromLibc);
}

TEST_F(AllocatorTest, OperatorDeleteOfAForeignPointerIsReportedNotFollowed) {
    if (!OperatorNewIsPooled()) {
        GTEST_SKIP() << "operator new is not the pooled allocator in this build";
    }
    void* fromLibc = std::malloc(32);
    void* volatile foreign = fromLibc; // the compiler would rightly object to the mismatch
    ::operator delete(foreign);
    ::operator delete(foreign, std::align_val_t(64));
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{14, 14}));
    std::free(fromLibc);
}

// ---- fixed blocks ----

TEST_F(AllocatorTest, FullFixedPagesReuseTheirFreedBlocks) {
    // Two full pages: the first was found full (its hint is 0) when the second was made.
    constexpr size_t kPerPage = (0x4000 - kPageHeaderSize) / 16;
    std::vector<void*> blocks;
    for (size_t i = 0; i < 2 * kPerPage; ++i) {
        blocks.push_back(CAlloc(m_pool, 8));
    }
    ASSERT_NE(PageOf(blocks.front()), PageOf(blocks.back()));
    size_t full = m_pool->m_currentSize;
    // Freed one or a few at a time, from either page, the blocks are taken again and no page is
    // added.
    for (size_t round = 0; round < 200; ++round) {
        std::vector<void*> freed;
        for (size_t i = 0; i < 1 + round % 7; ++i) {
            void* block = blocks[(round * 131 + i * 1031) % blocks.size()];
            if (std::find(freed.begin(), freed.end(), block) == freed.end()) {
                freed.push_back(block);
                PoolFree(block);
            }
        }
        for (void* block : freed) {
            void* again = CAlloc(m_pool, 8);
            ASSERT_NE(std::find(freed.begin(), freed.end(), again), freed.end()) << "round " << round;
            *std::find(blocks.begin(), blocks.end(), block) = again;
        }
        ASSERT_EQ(m_pool->m_currentSize, full) << "round " << round;
    }
    for (void* block : blocks) {
        PoolFree(block);
    }
    EXPECT_EQ(m_pool->m_rings[POOL_PAGE_FIXED], nullptr);
    EXPECT_TRUE(m_errors.empty());
}

// ---- variable blocks ----

struct SplitCase {
    size_t request;   // PoolAlloc size, into a free 208-byte block (minimum remainder 32)
    size_t remainder; // what stays free at the hole's start; 0 when the block is taken whole
    ptrdiff_t blockSize;
};

TEST_F(AllocatorTest, AFreeBlockIsSplitOnlyWhenTheRemainderIsAWholeBlock) {
    const SplitCase cases[] = {
        {206, 0, 206},  // exact fit
        {190, 0, 206},  // 16 left: below the minimum remainder, handed out whole
        {174, 32, 174}, // 32 left: the minimum block, split off the front
        {100, 96, 110},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.request);
        void* before = CAlloc(m_pool, 200);
        char* hole = static_cast<char*>(CAlloc(m_pool, 200)); // a 208-byte block
        void* after = CAlloc(m_pool, 200);
        ASSERT_EQ(PoolBlockSize(hole), 206);
        PoolFree(hole);
        char* taken = static_cast<char*>(PoolAlloc(m_pool, c.request, 0));
        EXPECT_EQ(taken, hole + c.remainder);
        EXPECT_EQ(PoolBlockSize(taken), c.blockSize);
        if (c.remainder) {
            uint16_t header = reinterpret_cast<uint16_t*>(hole)[-1];
            EXPECT_EQ(header & VBLOCK_SIZE_MASK, c.remainder);
            EXPECT_EQ(header & VBLOCK_INUSE, 0);
        }
        EXPECT_EQ(CheckVariablePages(m_pool), "");
        for (void* block : {before, static_cast<void*>(taken), after}) {
            PoolFree(block);
        }
    }
    EXPECT_TRUE(m_errors.empty());
}

// The pages an allocation of a given size may look at: those on the lists whose hint could serve.
size_t PagesThatMayServe(HeapPool* pool, size_t block, int type) {
    size_t count = 0;
    if (type == POOL_PAGE_FIXED) {
        for (PageDescriptor* d = pool->m_fixedPages; d; d = d->m_listNext) {
            ++count;
        }
        return count;
    }
    for (PageDescriptor* bin : pool->m_variableBins) {
        for (PageDescriptor* d = bin; d; d = d->m_listNext) {
            count += d->m_freeHint >= block;
        }
    }
    return count;
}

TEST_F(AllocatorTest, PagesFoundFullStayOffTheWalkAsTheHeapGrows) {
    // A heap grown the way a load grows it, of fixed and variable blocks: pages found full
    // leave the lists an allocation looks at, so that only the page being filled is on them
    // however many pages there are. The fixed blocks fill 196 pages exactly.
    constexpr size_t kPerPage = (0x4000 - kPageHeaderSize) / 16;
    constexpr size_t kCount = 196 * kPerPage;
    std::vector<void*> fixed;
    std::vector<void*> variable;
    for (size_t i = 0; i < kCount; ++i) {
        fixed.push_back(CAlloc(m_pool, 8));
        variable.push_back(CAlloc(m_pool, 20 + (i % 9) * 30));
        if (i % 20000 == 19999) {
            ASSERT_LE(PagesThatMayServe(m_pool, 0, POOL_PAGE_FIXED), 1u) << i;
            ASSERT_LE(PagesThatMayServe(m_pool, 288, POOL_PAGE_VARIABLE), 1u) << i;
        }
    }
    ASSERT_EQ(CheckVariablePages(m_pool), "");
    // A block freed on the oldest pages puts its page back on the lists: the fixed one is taken
    // again ahead of a new page once the current page is found full.
    size_t size = m_pool->m_currentSize;
    void* oldFixed = fixed[5];
    PoolFree(oldFixed);
    PoolFree(variable[8]);
    variable[8] = nullptr;
    EXPECT_EQ(CheckVariablePages(m_pool), "");
    fixed[5] = CAlloc(m_pool, 8);
    EXPECT_EQ(fixed[5], oldFixed);
    EXPECT_EQ(m_pool->m_currentSize, size);
    for (void* block : fixed) {
        PoolFree(block);
    }
    for (void* block : variable) {
        if (block) {
            PoolFree(block);
        }
    }
    EXPECT_EQ(m_pool->m_rings[POOL_PAGE_FIXED], nullptr);
    EXPECT_EQ(m_pool->m_rings[POOL_PAGE_VARIABLE], nullptr);
    EXPECT_EQ(CheckVariablePages(m_pool), "");
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(AllocatorTest, FreedNeighboursMergeAndTheEmptyPageIsReleased) {
    size_t empty = m_pool->m_currentSize;
    void* blocks[6];
    for (void*& block : blocks) {
        block = CAlloc(m_pool, 500);
    }
    EXPECT_EQ(m_pool->m_currentSize, empty + 0x4000);
    for (int i : {1, 3, 2, 5, 0}) { // frees with merges on either side
        PoolFree(blocks[i]);
        ASSERT_EQ(CheckVariablePages(m_pool), "") << "after freeing " << i;
    }
    EXPECT_EQ(m_pool->m_currentSize, empty + 0x4000);
    PoolFree(blocks[4]);
    EXPECT_EQ(m_pool->m_currentSize, empty);
    EXPECT_EQ(m_pool->m_rings[POOL_PAGE_VARIABLE], nullptr);
}

TEST_F(AllocatorTest, ExpandGrowsOnlyIntoAFreeNeighbour) {
    // Blocks come from the end of the page's free block, so the later one sits below.
    char* upper = static_cast<char*>(CAlloc(m_pool, 1000));
    char* lower = static_cast<char*>(CAlloc(m_pool, 100));
    ASSERT_LT(lower, upper);
    std::memset(lower, 'x', 100);
    ptrdiff_t size = PoolBlockSize(lower);
    EXPECT_EQ(PoolRealloc(lower, 402, POOL_REALLOC_INPLACE), nullptr);
    EXPECT_EQ(Codes(), std::vector<uint32_t>{5});
    EXPECT_EQ(PoolBlockSize(lower), size);
    EXPECT_EQ(std::string(lower, 100), std::string(100, 'x'));

    PoolFree(upper);
    EXPECT_EQ(PoolRealloc(lower, 402, POOL_REALLOC_INPLACE), lower);
    EXPECT_GE(PoolBlockSize(lower), 402);
    EXPECT_EQ(std::string(lower, 100), std::string(100, 'x'));
    EXPECT_EQ(CheckVariablePages(m_pool), "");
    EXPECT_EQ(PoolRealloc(lower, 52, POOL_REALLOC_INPLACE), lower); // shrinking in place always works
    EXPECT_LT(PoolBlockSize(lower), 100);
    EXPECT_EQ(CheckVariablePages(m_pool), "");
    PoolFree(lower);

    char* block = static_cast<char*>(heap::malloc(100));
    EXPECT_EQ(heap::_expand(block, 20), block);
    EXPECT_LT(heap::_msize(block), 100u);
    heap::free(block);
}

TEST_F(AllocatorTest, GrowingInPlaceLeavesARemainderOfTheMinimumBlock) {
    // A 48-byte block, a free 80-byte block after it, then a block in use.
    char* upper = static_cast<char*>(CAlloc(m_pool, 100));
    char* spare = static_cast<char*>(CAlloc(m_pool, 76)); // 80
    char* block = static_cast<char*>(CAlloc(m_pool, 44)); // 48
    ASSERT_EQ(block + 48, spare);
    ASSERT_EQ(spare + 80, upper);
    PoolFree(spare);
    // To 96 bytes: 32 stay free, the minimum block, so they are split off, not absorbed.
    EXPECT_EQ(PoolRealloc(block, 94, POOL_REALLOC_INPLACE), block);
    EXPECT_EQ(PoolBlockSize(block), 94);
    uint16_t header = reinterpret_cast<uint16_t*>(block + 96)[-1];
    EXPECT_EQ(header & VBLOCK_SIZE_MASK, 32);
    EXPECT_EQ(header & VBLOCK_INUSE, 0);
    EXPECT_EQ(CheckVariablePages(m_pool), "");
    PoolFree(block);
    PoolFree(upper);
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(AllocatorTest, ReallocOfAFixedBlock) {
    char* block = static_cast<char*>(CAlloc(m_pool, 10));
    std::memcpy(block, "0123456789abcdef", 16);
    EXPECT_EQ(PoolRealloc(block, 16, 0), block);
    EXPECT_EQ(PoolRealloc(block, 3, 0), block);
    char* moved = static_cast<char*>(PoolRealloc(block, 17, 0));
    ASSERT_NE(moved, block);
    EXPECT_EQ(PageTypeOf(moved), POOL_PAGE_VARIABLE);
    EXPECT_EQ(std::string(moved, 16), "0123456789abcdef");
    EXPECT_EQ(PoolRealloc(moved, 0, 0), nullptr);
    EXPECT_EQ(Codes(), std::vector<uint32_t>{4});
    PoolFree(moved);
}

TEST_F(AllocatorTest, ReallocOfALargeBlockResizesInPlaceOrMovesToSmallerPages) {
    char* block = static_cast<char*>(PoolAlloc(m_pool, 10000, 0));
    std::memset(block, 'q', 10000);
    size_t withBlock = m_pool->m_currentSize;
    // Within its 64 KB reservation the region grows where it is.
    EXPECT_EQ(PoolRealloc(block, 40000, POOL_REALLOC_INPLACE | POOL_ALLOC_ZEROINIT), block);
    EXPECT_EQ(m_pool->m_currentSize, withBlock - 0x3000 + 0xa000);
    EXPECT_EQ(std::string(block, 10000), std::string(10000, 'q'));
    EXPECT_EQ(block[39999], 0);
    // A size no region can hold fails and leaves the block as it was.
    for (uint32_t flags : {0u, uint32_t(POOL_REALLOC_INPLACE)}) {
        m_errors.clear();
        EXPECT_EQ(PoolRealloc(block, SIZE_MAX - 8, flags), nullptr);
        EXPECT_EQ(Codes(), std::vector<uint32_t>{2});
        EXPECT_EQ(PoolBlockSize(block), 0xa000 - 64);
    }
    m_errors.clear();
    // Past the reservation only a move helps.
    size_t beyond = OsRegionReserved(PageOf(block));
    EXPECT_EQ(PoolRealloc(block, beyond, POOL_REALLOC_INPLACE), nullptr);
    EXPECT_EQ(Codes(), std::vector<uint32_t>{5});
    char* moved = static_cast<char*>(PoolRealloc(block, beyond, 0));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(std::string(moved, 10000), std::string(10000, 'q'));
    // Small enough for a variable block: it moves there.
    char* small = static_cast<char*>(PoolRealloc(moved, 100, 0));
    EXPECT_EQ(PageTypeOf(small), POOL_PAGE_VARIABLE);
    EXPECT_EQ(std::string(small, 100), std::string(100, 'q'));
    PoolFree(small);
}

// ---- floor, ceiling, shrinking ----

TEST_F(AllocatorTest, FloorKeepsEmptiedPagesButNotLargeOnes) {
    void* fixed = CAlloc(m_pool, 4);
    void* variable = CAlloc(m_pool, 100);
    size_t withPages = m_pool->m_currentSize;
    m_pool->m_floor = withPages;
    PoolFree(fixed);
    PoolFree(variable);
    EXPECT_EQ(m_pool->m_currentSize, withPages);
    EXPECT_EQ(PoolShrink(m_pool), 0u);

    void* large = PoolAlloc(m_pool, 50000, 0);
    EXPECT_GT(m_pool->m_currentSize, withPages);
    PoolFree(large);
    EXPECT_EQ(m_pool->m_currentSize, withPages);

    m_pool->m_floor = 0;
    EXPECT_EQ(PoolShrink(m_pool), 2u * 0x4000);
    EXPECT_EQ(m_pool->m_currentSize, withPages - 2 * 0x4000);
}

TEST_F(AllocatorTest, CeilingStopsGrowthWithError7) {
    void* first = CAlloc(m_pool, 4);
    m_pool->m_ceiling = m_pool->m_currentSize + 0x2000;
    EXPECT_EQ(PoolAlloc(m_pool, 20000, 0), nullptr);
    // No 16 KB variable page fits, but a large page of the block's own size does.
    void* small = CAlloc(m_pool, 100);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(PageTypeOf(small), POOL_PAGE_LARGE);
    void* medium = PoolAlloc(m_pool, 3000, 0);
    ASSERT_NE(medium, nullptr);
    EXPECT_EQ(m_pool->m_currentSize, m_pool->m_ceiling);
    EXPECT_EQ(PoolAlloc(m_pool, 100, 0), nullptr);
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{7, 7, 7, 7}));
    for (void* block : {first, small, medium}) {
        PoolFree(block);
    }
}

// ---- settings ----

TEST_F(AllocatorTest, PageSizeRoundsToTheNextStep) {
    struct Case {
        uint32_t size;
        uint16_t pageSize;
    } cases[] = {{1, 4096},       {4096, 4096},    {5000, 8192},     {0x4000, 0x4000},
                 {20000, 0x8000}, {40000, 0xffff}, {1000000, 0xffff}};
    uint16_t previous = 0x4000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(PoolSetPageSize(m_pool, c.size), previous);
        EXPECT_EQ(m_pool->m_pageSize, c.pageSize);
        EXPECT_EQ(m_pool->m_smallBlockLimit, c.pageSize / 4);
        previous = c.pageSize;
    }
    // Pages of the new size serve variable requests up to the new limit.
    void* block = CAlloc(m_pool, m_pool->m_smallBlockLimit - 2);
    EXPECT_EQ(PageTypeOf(block), POOL_PAGE_VARIABLE);
    EXPECT_EQ(m_pool->m_currentSize, 0x1000 + 0x10000);
    PoolFree(block);
}

TEST_F(AllocatorTest, BlockSizeRulesAndErrors) {
    EXPECT_EQ(PoolSetPageSize(m_pool, 4096), 0x4000);
    EXPECT_EQ(PoolSetBlockSize(m_pool, 4096), 0);
    EXPECT_EQ(PoolSetBlockSize(m_pool, 0x10000), 0);
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{3, 3}));
    EXPECT_EQ(PoolSetBlockSize(m_pool, 33), 1);
    EXPECT_EQ(m_pool->m_blockSize, 48u); // whole 16-byte units
    void* block = PoolAlloc(m_pool, 40, 0);
    EXPECT_EQ(PoolBlockSize(block), 48);
    EXPECT_EQ(PoolSetBlockSize(m_pool, 64), 0); // quietly: a fixed page exists
    EXPECT_EQ(m_errors.size(), 2u);
    EXPECT_EQ(m_pool->m_blockSize, 48u);
    // A page size too small for the blocks is refused.
    PoolFree(block);
    EXPECT_EQ(PoolSetPageSize(m_pool, 0x8000), 4096);
    EXPECT_EQ(PoolSetBlockSize(m_pool, 8000), 1);
    EXPECT_EQ(PoolSetPageSize(m_pool, 4096), 0);
    EXPECT_EQ(m_pool->m_pageSize, 0x8000);
}

TEST_F(AllocatorTest, PoolsWithoutFixedBlocks) {
    HeapPool* pool = PoolCreate(0, 0, 0);
    ASSERT_NE(pool, nullptr);
    void* small = PoolAlloc(pool, 1, 0);
    EXPECT_EQ(PageTypeOf(small), POOL_PAGE_VARIABLE);
    EXPECT_EQ(PoolAlloc(pool, 0, 0), nullptr);
    EXPECT_EQ(PoolPreallocate(pool, 1, POOL_PAGE_FIXED), -1);
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{4, 4}));
    EXPECT_EQ(PoolCreate(70000, 0, 0), nullptr);
    PoolFree(small);
    PoolDestroy(pool);
}

TEST_F(AllocatorTest, PreallocateMakesPagesUntilTheBytesAreReached) {
    EXPECT_EQ(PoolPreallocate(m_pool, 40000, POOL_PAGE_FIXED), 3 * 0x4000);
    EXPECT_EQ(PoolPreallocate(m_pool, 1, POOL_PAGE_VARIABLE_PRE), 0x4000);
    EXPECT_EQ(PoolPreallocate(m_pool, 1, POOL_PAGE_VARIABLE_RESERVE), 0x4000);
    EXPECT_EQ(PoolPreallocate(m_pool, 1, POOL_PAGE_LARGE), -1);
    EXPECT_NE(m_pool->m_rings[POOL_PAGE_VARIABLE], nullptr);
    EXPECT_NE(m_pool->m_rings[POOL_PAGE_VARIABLE_RESERVE], nullptr);
    EXPECT_EQ(PoolShrink(m_pool), 5u * 0x4000);
    HeapPool* preallocated = PoolCreate(16, 2000, 0);
    EXPECT_EQ(preallocated->m_currentSize, 0x1000 + 2 * 0x4000);
    PoolDestroy(preallocated);
}

TEST_F(AllocatorTest, ManyPagesOutgrowThePoolRecordsDescriptorArea) {
    std::vector<void*> blocks;
    for (int i = 0; i < 3000; ++i) { // 3000 large pages need several runs of descriptors
        blocks.push_back(PoolAlloc(m_pool, 5000, 0));
        ASSERT_NE(blocks.back(), nullptr);
    }
    for (void* block : blocks) {
        ASSERT_EQ(PoolFree(block), 1);
    }
    EXPECT_NE(m_pool->m_descriptorRegions, nullptr);
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(AllocatorTest, ZeroFillReachesTheWholeBlock) {
    for (size_t size : {8u, 100u, 3000u, 20000u}) {
        SCOPED_TRACE(size);
        // Dirty a block, free it, then ask for a zeroed one of the same size.
        char* dirty = static_cast<char*>(PoolAlloc(m_pool, size, 0));
        std::memset(dirty, 0xff, size_t(PoolBlockSize(dirty)));
        void* keep = PoolAlloc(m_pool, 8, 0); // keeps the pages from being released
        PoolFree(dirty);
        auto* zeroed = static_cast<unsigned char*>(PoolAlloc(m_pool, size, POOL_ALLOC_ZEROINIT));
        for (ptrdiff_t i = 0; i < PoolBlockSize(zeroed); ++i) {
            ASSERT_EQ(zeroed[i], 0) << i;
        }
        PoolFree(zeroed);
        PoolFree(keep);
    }
}

// ---- the error handler ----

TEST_F(AllocatorTest, SystemRefusalIsError2AndRetriedWhenTheHandlerAsks) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "address-space limits do not mix with the sanitizer's shadow memory";
#endif
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &original), 0);
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    ASSERT_GT(pages, 0u);
    rlimit tight = original;
    tight.rlim_cur = pages * 4096 + (64u << 20);
    static rlimit s_original;
    s_original = original;
    m_onError = [](HeapErrorInfo* info) {
        if (info->m_code != HEAP_ERR_NOMEMORY) {
            return 0;
        }
        setrlimit(RLIMIT_AS, &s_original); // "frees" the memory, then asks for a retry
        return 1;
    };
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    void* block = PoolAlloc(m_pool, size_t(256) << 20, 0);
    setrlimit(RLIMIT_AS, &original);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Codes(), std::vector<uint32_t>{2});
    EXPECT_EQ(m_errors[0].pool, m_pool);
    PoolFree(block);

    m_onError = nullptr; // answer 0: the request fails
    m_errors.clear();
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    block = PoolAlloc(m_pool, size_t(256) << 20, 0);
    setrlimit(RLIMIT_AS, &original);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(Codes(), std::vector<uint32_t>{2});
}

TEST_F(AllocatorTest, TheHandlerRunsWithoutThePoolLockAndMayUseThePool) {
    static HeapPool* s_pool;
    static bool s_lockFree;
    static bool s_allocated;
    s_pool = m_pool;
    s_lockFree = s_allocated = false;
    m_onError = [](HeapErrorInfo*) {
        s_lockFree = !s_pool->m_lock.IsHeldByCaller();
        void* block = PoolAlloc(s_pool, 100, 0);
        s_allocated = block != nullptr;
        PoolFree(block);
        return 0;
    };
    EXPECT_EQ(PoolAlloc(m_pool, 0, 0), nullptr);
    EXPECT_TRUE(s_lockFree);
    EXPECT_TRUE(s_allocated);
    EXPECT_FALSE(m_pool->m_lock.IsHeldByCaller());
}

TEST_F(AllocatorTest, AnErrorInsideTheHandlerIsNotHandedToIt) {
    m_onError = [](HeapErrorInfo* info) {
        if (info->m_code == HEAP_ERR_ZEROSIZE) {
            alignas(16) char local[16];
            PoolFree(local); // a second error while the first is handled
        }
        return 0;
    };
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_EQ(PoolAlloc(m_pool, 0, 0), nullptr);
    EXPECT_EQ(Codes(), std::vector<uint32_t>{4});
    std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u); // the nested-error box, not retryable
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, UINT(MB_OKCANCEL));
    WdResetMessageBoxScript();
}

TEST_F(AllocatorTest, DefaultHandlerAsksWithAMessageBox) {
    struct Case {
        uint32_t code;
        int answer;
        int result;
        UINT buttons;
    } cases[] = {
        {HEAP_ERR_NOMEMORY, IDRETRY, 1, MB_ABORTRETRYIGNORE},
        {HEAP_ERR_NOMEMORY, IDIGNORE, 0, MB_ABORTRETRYIGNORE},
        {HEAP_ERR_POINTER, IDOK, 0, MB_OKCANCEL},
        {HEAP_ERR_CEILING, IDOK, 0, MB_OKCANCEL},
        {99, IDOK, 0, MB_OKCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({c.answer});
        HeapErrorInfo info{c.code, m_pool};
        EXPECT_EQ(DefaultHeapErrorHandler(&info), c.result);
        std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].type, c.buttons | MB_TASKMODAL | MB_DEFBUTTON2 | MB_ICONHAND);
        EXPECT_FALSE(boxes[0].text.empty());
        EXPECT_EQ(WdMessageBeepCount(), 1);
    }
    // Code 99 is shown as code 1, with that code's text.
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    HeapErrorInfo unknown{99, nullptr}, one{1, nullptr};
    DefaultHeapErrorHandler(&unknown);
    DefaultHeapErrorHandler(&one);
    EXPECT_EQ(WdShownMessageBoxes()[0].text, WdShownMessageBoxes()[1].text);
    // A box that cannot be shown is tried once more as system-modal, then the step fails.
    WdResetMessageBoxScript();
    EXPECT_EQ(ShowHeapError("x", true), 0);
    ASSERT_EQ(WdShownMessageBoxes().size(), 2u);
    EXPECT_EQ(WdShownMessageBoxes()[1].type & MB_MODEMASK, UINT(MB_SYSTEMMODAL));
    WdResetMessageBoxScript();
}

TEST_F(AllocatorTest, InstallingAHandler) {
    EXPECT_EQ(SetHeapErrorHandler(nullptr), nullptr); // refused, the old one stays
    EXPECT_EQ(PoolAlloc(m_pool, 0, 0), nullptr);
    EXPECT_EQ(Codes(), std::vector<uint32_t>{4});
    EXPECT_EQ(SetHeapErrorHandler(&AllocatorTest::Record), &AllocatorTest::Record);
}

TEST_F(AllocatorTest, NewHandlerIsAskedUntilItGivesUp) {
    static int s_calls;
    s_calls = 0;
    m_pool->m_ceiling = m_pool->m_currentSize;
    heap::NewHandler previous = heap::_set_new_handler([](size_t size) {
        EXPECT_EQ(size, 1u);
        return ++s_calls < 3 ? 1 : 0;
    });
    EXPECT_EQ(HeapAllocRetry(0, 0, m_pool), nullptr);
    EXPECT_EQ(s_calls, 3);
    heap::_set_new_handler(previous);
}

TEST_F(AllocatorTest, DestroyedPoolsGiveTheirMemoryBack) {
    HeapPool* pool = PoolCreate(16, 0, 0);
    void* fixed = PoolAlloc(pool, 10, 0);
    void* large = PoolAlloc(pool, 100000, 0);
    PoolDestroy(pool);
    EXPECT_FALSE(OsIsPage(fixed));
    EXPECT_FALSE(OsIsPage(large));
    EXPECT_EQ(PoolAlloc(m_pool, 0, 0), nullptr); // the fixture's pool is untouched
    EXPECT_EQ(Codes(), std::vector<uint32_t>{4});
}

} // namespace
