/*
 * Checks page-level memory (reserve, commit, decommit, release) and the handle-based global and
 * local heaps against Win32's rules. The virtual memory tests ask VirtualQuery for the state after
 * a change, and also write to the pages to see which contents survive. The heap tests follow a
 * handle through lock, unlock, reallocation and free: a moveable handle stays the same while its
 * block may move, so a pointer from a lock holds only while the block stays locked.
 */
#include "platform/win/kernel/error.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/kernel/virtual_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The result is a snapshot, so it has to be asked for again after each change of the pages.
MEMORY_BASIC_INFORMATION Query(const void* p) {
    MEMORY_BASIC_INFORMATION info;
    EXPECT_EQ(VirtualQuery(p, &info, sizeof info), sizeof info);
    return info;
}

TEST(VirtualMemory, SystemInfoGivesPageAndGranularity) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    // The other tests here rely on these two numbers for their offsets and roundings.
    EXPECT_EQ(info.dwPageSize, 4096u);
    EXPECT_EQ(info.dwAllocationGranularity, 65536u);
    EXPECT_GE(info.dwNumberOfProcessors, 1u);
}

TEST(VirtualMemory, ReservedRegionsAre64KAligned) {
    std::vector<char*> regions;
    // Sizes that are no multiple of 64K make the next region skip ahead to stay aligned. The
    // regions are held together until the end, so one good address cannot serve them all.
    for (SIZE_T size : {SIZE_T{1}, SIZE_T{4096}, SIZE_T{70000}, SIZE_T{65536 * 3}, SIZE_T{5000}}) {
        auto* p = static_cast<char*>(VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 65536, 0u) << size;
        MEMORY_BASIC_INFORMATION info = Query(p);
        EXPECT_EQ(info.State, static_cast<DWORD>(MEM_RESERVE));
        EXPECT_EQ(info.AllocationBase, p);
        // Rounded up to whole pages: 70000 bytes are 18 pages, 73728 bytes, and 1 byte is a full
        // page of 4096.
        EXPECT_EQ(info.RegionSize, (size + 4095) / 4096 * 4096);
        regions.push_back(p);
    }
    for (char* p : regions)
        EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE));
    EXPECT_EQ(Query(regions[0]).State, static_cast<DWORD>(MEM_FREE));
}

TEST(VirtualMemory, CommitAndDecommitInsideAReservation) {
    auto* base = static_cast<char*>(VirtualAlloc(nullptr, 65536, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(base, nullptr);
    // Committing from an unaligned address commits the whole pages it touches.
    char* page1 = static_cast<char*>(VirtualAlloc(base + 4096 + 10, 5000, MEM_COMMIT, PAGE_READWRITE));
    // The request covers offsets 4106 to 9105, which touches pages 1 and 2. The result is the
    // start of page 1, not the address asked for, and 8192 bytes can be written from there.
    ASSERT_EQ(page1, base + 4096);
    std::memset(page1, 0x5a, 8192);
    // The region is counted from the page asked about, not from where the commit began: from page
    // 2 only one committed page is left.
    MEMORY_BASIC_INFORMATION info = Query(base + 4096 * 2);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
    EXPECT_EQ(info.BaseAddress, base + 8192);
    EXPECT_EQ(info.RegionSize, 4096u);
    EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_READWRITE));
    EXPECT_EQ(Query(base).State, static_cast<DWORD>(MEM_RESERVE));
    // From page 3 to the end everything is still only reserved: 65536 - 12288 = 53248 bytes.
    EXPECT_EQ(Query(base + 3 * 4096).RegionSize, 65536u - 3 * 4096);

    // Committing again keeps the data; decommitting and committing again gives zeros.
    ASSERT_NE(VirtualAlloc(base + 4096, 4096, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(page1[0], 0x5a);
    ASSERT_TRUE(VirtualFree(base + 8192, 4096, MEM_DECOMMIT));
    EXPECT_EQ(Query(base + 8192).State, static_cast<DWORD>(MEM_RESERVE));
    // Decommitting page 2 must not touch its neighbour, page 1.
    EXPECT_EQ(page1[100], 0x5a);
    ASSERT_NE(VirtualAlloc(base + 8192, 1, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(base[8192], 0);

    // Outside the reservation nothing is committed; release needs the base and size 0.
    EXPECT_EQ(VirtualAlloc(base + 65536 - 4096, 8192, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_FALSE(VirtualFree(base + 4096, 0, MEM_RELEASE));
    EXPECT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
    EXPECT_FALSE(VirtualFree(base, 0, MEM_RELEASE));
}

TEST(VirtualMemory, ReserveAndCommitAtOnceGivesZeroedMemory) {
    auto* p =
        static_cast<unsigned char*>(VirtualAlloc(nullptr, 100000, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 65536, 0u);
    EXPECT_EQ(p[99999], 0);
    p[99999] = 1;
    // 100000 bytes take 25 pages, 102400 bytes.
    EXPECT_EQ(Query(p).RegionSize, 102400u);
    // Size 0 at the base of the region decommits all of it but keeps the addresses reserved, so a
    // release is still needed.
    EXPECT_TRUE(VirtualFree(p, 0, MEM_DECOMMIT));
    EXPECT_EQ(Query(p).State, static_cast<DWORD>(MEM_RESERVE));
    EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE));
}

TEST(GlobalMemory, MoveableHandleKeepsContentsThroughLockAndRealloc) {
    HGLOBAL h = GlobalAlloc(GHND, 16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 16u);
    auto* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    // A moveable handle is not the address of its block; only the lock gives that.
    EXPECT_NE(static_cast<void*>(p), h);
    EXPECT_EQ(p[15], 0);
    std::memcpy(p, "0123456789abcdef", 16);
    EXPECT_EQ(GlobalLock(h), p);
    // Two locks are held now. The first unlock leaves one and returns TRUE; the second reaches
    // zero and returns FALSE with NO_ERROR; a third returns FALSE with ERROR_NOT_LOCKED. The
    // return value alone therefore does not tell success from failure.
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
    EXPECT_EQ(GlobalHandle(p), h);
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));

    // Unlocked, the block may move; the handle stays and so do the contents.
    ASSERT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), size_t{1} << 20);
    // The earlier pointer may be stale after the reallocation, so the block is locked again to get
    // its present address.
    p = static_cast<char*>(GlobalLock(h));
    EXPECT_EQ(std::memcmp(p, "0123456789abcdef", 16), 0);
    EXPECT_EQ(p[(1 << 20) - 1], 0);
    EXPECT_EQ(GlobalHandle(p), h);
    // Locked, it cannot move without GMEM_MOVEABLE.
    EXPECT_EQ(GlobalReAlloc(h, 8 << 20, 0), nullptr);
    // The refused reallocation left the block where it was. This is the second lock on it, hence
    // the two unlocks before it is resized.
    EXPECT_EQ(GlobalLock(h), p);
    GlobalUnlock(h);
    GlobalUnlock(h);
    ASSERT_EQ(GlobalReAlloc(h, 4, 0), h);
    EXPECT_EQ(GlobalSize(h), 4u);
    EXPECT_EQ(std::memcmp(GlobalLock(h), "0123", 4), 0);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(GlobalFlags(h), static_cast<UINT>(GMEM_INVALID_HANDLE));
}

TEST(GlobalMemory, FixedBlockIsItsOwnHandle) {
    // A fixed block's handle is its address, so locking gives the same value back and counts
    // nothing.
    HGLOBAL h = GlobalAlloc(GPTR, 10);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalLock(h), h);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(static_cast<char*>(h)[9], 0);
    std::memcpy(h, "abcdefghij", 10);
    // For a fixed block GMEM_MOVEABLE permits a new address, and so a new handle; from here on
    // only grown may be used.
    HGLOBAL grown = GlobalReAlloc(h, 100000, GMEM_MOVEABLE);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(std::memcmp(grown, "abcdefghij", 10), 0);
    EXPECT_EQ(GlobalSize(grown), 100000u);
    EXPECT_EQ(GlobalHandle(grown), grown);
    EXPECT_EQ(GlobalFree(grown), nullptr);
}

TEST(GlobalMemory, DiscardedAndSharedFlags) {
    // A moveable block of size 0 is a handle without memory: it counts as discarded and a lock
    // gives null, until GlobalReAlloc gives memory to the same handle.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_DISCARDABLE, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    UINT flags = GlobalFlags(h);
    EXPECT_TRUE(flags & GMEM_DISCARDED);
    EXPECT_TRUE(flags & GMEM_DDESHARE);
    EXPECT_TRUE(flags & GMEM_DISCARDABLE);
    ASSERT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE), h);
    EXPECT_FALSE(GlobalFlags(h) & GMEM_DISCARDED);
    EXPECT_EQ(GlobalDiscard(h), h);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFree(h), nullptr);
    int notAHandle = 0;
    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(&notAHandle), &notAHandle);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(GlobalMemory, LocalHeapUsesItsOwnFlagValues) {
    HLOCAL h = LocalAlloc(LHND | LMEM_DISCARDABLE, 32);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(static_cast<char*>(LocalLock(h))[31], 0);
    // The 1 is the lock count from the LocalLock above, reported next to the flag. The unlock then
    // returns FALSE because the count reaches zero.
    EXPECT_EQ(LocalFlags(h), static_cast<UINT>(LMEM_DISCARDABLE | 1));
    EXPECT_FALSE(LocalUnlock(h));
    EXPECT_EQ(LocalSize(h), 32u);
    EXPECT_EQ(LocalFree(h), nullptr);
}

} // namespace
