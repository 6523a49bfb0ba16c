// operator new and delete of the whole program on the default pool. This file is linked into
// programs directly (never from an archive), so that every form is replaced together.
#include "foundation/allocator/os_region.h"
#include "foundation/allocator/pool.h"

#include <cstdint>
#include <new>

namespace {

// Routes the replaceable global new and delete forms to two pairs of helpers, one for plain
// requests and one for requests with an explicit alignment. Allocation runs the standard
// new-handler loop over the default pool, and the nothrow forms turn its exceptions into null.
// Release finds the block from the pointer, and an aligned delete must be given the alignment used
// by its new, because that decides whether a stored block address is looked up.
constexpr size_t kPoolAlign = 16;
// Alignments above this cannot be had from a block that still masks down to its page.
constexpr size_t kLargestAlign = 0x8000;

void* Allocate(size_t size) {
    for (;;) {
        if (void* block = HeapAllocRetry(size, 0, GetDefaultPool())) {
            return block;
        }
        // Fetched anew on each round, so a handler that uninstalls itself ends the loop with
        // bad_alloc. One that neither frees memory, changes the handler nor leaves by an exception
        // is called again and again.
        std::new_handler handler = std::get_new_handler();
        if (!handler) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* AllocateNoThrow(size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        // Also catches what a new-handler throws; an exception leaving this noexcept function
        // would terminate the program.
        return nullptr;
    }
}

void Release(void* pointer) noexcept {
    // Deleting null must do nothing, while PoolFree would report it as a bad pointer.
    if (pointer) {
        PoolFree(pointer);
    }
}

// Over-aligned blocks: a pool block with room to slide the start up to the alignment; the
// block's own address sits in the word before the aligned start.
void* AllocateAligned(size_t size, std::align_val_t alignment) {
    size_t align = static_cast<size_t>(alignment);
    if (align <= kPoolAlign) {
        return Allocate(size);
    }
    // Without the second test the sum below could wrap: SIZE_MAX - 15 bytes at alignment 32 would
    // ask for only 16.
    if (align > kLargestAlign || size > SIZE_MAX - align) {
        throw std::bad_alloc();
    }
    char* block = static_cast<char*>(Allocate(size + align));
    // Adding the full alignment before rounding down moves the start 16 to align bytes ahead,
    // which leaves room for the stored address. At alignment 64, a block at 0x1030 starts at
    // 0x1040 with its address at 0x1038.
    auto start = (reinterpret_cast<uintptr_t>(block) + align) & ~(uintptr_t(align) - 1);
    char* aligned = reinterpret_cast<char*>(start);
    reinterpret_cast<void**>(aligned)[-1] = block;
    return aligned;
}

void* AllocateAlignedNoThrow(size_t size, std::align_val_t alignment) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

void ReleaseAligned(void* pointer, std::align_val_t alignment) noexcept {
    if (!pointer) {
        return;
    }
    // The region map is asked before the word in front is read, so a foreign pointer reaches
    // PoolFree unread and is reported there.
    if (static_cast<size_t>(alignment) > kPoolAlign && OsIsPage(pointer)) {
        PoolFree(static_cast<void**>(pointer)[-1]);
    } else {
        PoolFree(pointer);
    }
}

} // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void* operator new(size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAlignedNoThrow(size, align);
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAlignedNoThrow(size, align);
}

void operator delete(void* pointer) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer) noexcept {
    Release(pointer);
}
// The size is ignored, since the pool works it out from the page and block.
void operator delete(void* pointer, size_t) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, size_t) noexcept {
    Release(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}
void operator delete(void* pointer, std::align_val_t align) noexcept {
    ReleaseAligned(pointer, align);
}
void operator delete[](void* pointer, std::align_val_t align) noexcept {
    ReleaseAligned(pointer, align);
}
void operator delete(void* pointer, size_t, std::align_val_t align) noexcept {
    ReleaseAligned(pointer, align);
}
void operator delete[](void* pointer, size_t, std::align_val_t align) noexcept {
    ReleaseAligned(pointer, align);
}
void operator delete(void* pointer, std::align_val_t align, const std::nothrow_t&) noexcept {
    ReleaseAligned(pointer, align);
}
void operator delete[](void* pointer, std::align_val_t align, const std::nothrow_t&) noexcept {
    ReleaseAligned(pointer, align);
}
