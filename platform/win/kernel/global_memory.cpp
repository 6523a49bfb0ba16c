/*
 * Serves Win32 global and local memory handles from malloc, with one process-wide table guarded by
 * one mutex. Each block is entered under its handle, and while it has data a second map leads from
 * the data address back to that handle, so resizing, discarding and freeing must keep the two maps
 * in step. Operations on a handle look it up and finish their work before the mutex is released.
 * The Local functions forward to the Global ones, translating flags where the bits differ, so both
 * families accept each other's handles. The memory status at the end reads sysinfo and shares none
 * of this state.
 */
#include "platform/win/kernel/global_memory.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/malloc_allocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <mutex>
#include <unordered_map>

#include <sys/sysinfo.h>

namespace {

// Being discarded is not kept in flags: it is a moveable block whose data is null. The lock count
// of a fixed block stays 0.
struct Block {
    void* data = nullptr; // null while discarded
    SIZE_T size = 0;
    UINT flags = 0; // GMEM_* given at allocation (GMEM_DISCARDABLE, GMEM_DDESHARE kept)
    UINT locks = 0;
    bool moveable = false;
};

// The hash and equality are the defaults, spelled out because the allocator parameter comes after
// them. The default allocator would take the map's nodes from operator new.
template <typename V>
using PointerMap = std::unordered_map<const void*, V, std::hash<const void*>, std::equal_to<const void*>,
                                      WdMallocAllocator<std::pair<const void* const, V>>>;

struct Heap {
    std::mutex lock;
    PointerMap<Block> blocks;  // by handle (a fixed block's handle is its address)
    PointerMap<HGLOBAL> owner; // data address -> handle, for GlobalHandle
};

Heap& TheHeap() {
    static Heap* heap = new Heap; // outlives every static that still holds blocks
    return *heap;
}

// The caller must hold the heap's lock, and the pointer is good only until the entry is erased.
Block* FindBlock(Heap& heap, HGLOBAL mem) {
    auto it = heap.blocks.find(mem);
    if (it == heap.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &it->second;
}

// Runs use on the handle's block under the heap's lock; an unknown handle gives missing.
template <typename R, typename Use>
R WithBlock(HGLOBAL mem, R missing, Use use) {
    // The mutex is not recursive, so use must not call a function that takes it again, such as
    // GlobalSize or GlobalFree.
    Heap& heap = TheHeap();
    std::lock_guard guard(heap.lock);
    Block* block = FindBlock(heap, mem);
    if (block == nullptr)
        return missing;
    return use(heap, *block);
}

void* AllocateData(SIZE_T bytes, bool zero) {
    // malloc(0) may answer null; a fixed block of size 0 still needs an address.
    SIZE_T size = bytes == 0 ? 1 : bytes;
    return zero ? std::calloc(1, size) : std::malloc(size);
}

// Resizes data of block; false leaves it as it was. The block may move only when allowed.
bool Resize(Block& block, SIZE_T bytes, bool mayMove, bool zero) {
    SIZE_T old = block.data != nullptr ? block.size : 0;
    // Shrinking ends here too, so it never moves the block or gives memory back. If malloc left 24
    // usable bytes for a request of 10, growing to 20 also keeps the address, even for a locked
    // block.
    if (block.data != nullptr && bytes <= malloc_usable_size(block.data)) {
        // Fits where it is.
    } else if (!mayMove && block.data != nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    } else {
        void* moved = block.data != nullptr ? std::realloc(block.data, bytes) : std::malloc(bytes);
        if (moved == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        block.data = moved;
    }
    // Spare bytes may still hold contents from before a shrink. Going from 10 to 20 clears offsets
    // 10 to 19.
    if (zero && bytes > old)
        std::memset(static_cast<char*>(block.data) + old, 0, bytes - old);
    block.size = bytes;
    return true;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    bool moveable = (flags & GMEM_MOVEABLE) != 0;
    Block block;
    block.moveable = moveable;
    block.flags = flags & (GMEM_DISCARDABLE | GMEM_DDESHARE);
    block.size = bytes;
    if (!moveable || bytes != 0) {
        block.data = AllocateData(bytes, (flags & GMEM_ZEROINIT) != 0);
        if (block.data == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }
    HGLOBAL handle = block.data;
    if (moveable) {
        // A moveable handle is a small allocation of its own, so it never equals a block address.
        handle = std::malloc(1);
        if (handle == nullptr) {
            std::free(block.data);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }
    Heap& heap = TheHeap();
    std::lock_guard guard(heap.lock);
    heap.blocks.emplace(handle, block);
    // A block allocated discarded has no address to find it by; GlobalReAlloc adds the entry once
    // it gets data.
    if (block.data != nullptr)
        heap.owner.emplace(block.data, handle);
    return handle;
}

LPVOID GlobalLock(HGLOBAL mem) {
    return WithBlock(mem, static_cast<LPVOID>(nullptr), [&](Heap&, Block& block) -> LPVOID {
        // A fixed block gives its address uncounted, and a discarded one gives null without
        // touching the last error.
        if (block.moveable && block.data != nullptr)
            ++block.locks;
        return block.data;
    });
}

BOOL GlobalUnlock(HGLOBAL mem) {
    return WithBlock(mem, BOOL{FALSE}, [&](Heap&, Block& block) -> BOOL {
        if (block.locks == 0) {
            SetLastError(ERROR_NOT_LOCKED);
            return FALSE;
        }
        // With two locks held, the first unlock returns TRUE and the second FALSE with NO_ERROR,
        // which tells it from the failure above.
        if (--block.locks != 0)
            return TRUE;
        SetLastError(NO_ERROR);
        return FALSE;
    });
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) {
    return WithBlock(mem, static_cast<HGLOBAL>(nullptr), [&](Heap& heap, Block& block) -> HGLOBAL {
        // The size is ignored here, and GMEM_DDESHARE keeps the value it got at allocation.
        if (flags & GMEM_MODIFY) {
            block.flags = (block.flags & ~UINT{GMEM_DISCARDABLE}) | (flags & GMEM_DISCARDABLE);
            return mem;
        }
        bool zero = (flags & GMEM_ZEROINIT) != 0;
        if (block.moveable) {
            if (bytes == 0) {
                // Discarding would leave the holder of a lock with a dangling pointer. Otherwise
                // the handle stays valid, and a later call with a size above 0 gives it fresh
                // memory.
                if (block.locks != 0) {
                    SetLastError(ERROR_INVALID_PARAMETER);
                    return nullptr;
                }
                if (block.data != nullptr) {
                    heap.owner.erase(block.data);
                    std::free(block.data);
                }
                block.data = nullptr;
                block.size = 0;
                return mem;
            }
            void* before = block.data;
            if (!Resize(block, bytes, block.locks == 0 || (flags & GMEM_MOVEABLE) != 0, zero))
                return nullptr;
            // After a move the old address serves only as a key to erase. A block that was
            // discarded had no entry, so one is only added.
            if (before != block.data) {
                if (before != nullptr)
                    heap.owner.erase(before);
                heap.owner.emplace(block.data, mem);
            }
            return mem;
        }
        // A fixed block's handle is its address, so moving it gives a new handle.
        Block moved = block;
        // Works on the copy, so a failure leaves the table entry as it was. Size 0 is resized as 1
        // to keep an address, then recorded as 0 below.
        if (!Resize(moved, bytes == 0 ? 1 : bytes, (flags & GMEM_MOVEABLE) != 0, zero))
            return nullptr;
        moved.size = bytes;
        if (moved.data == mem) {
            block = moved;
            return mem;
        }
        // This destroys the entry block refers to, so from here on only the copy may be used.
        heap.blocks.erase(mem);
        heap.owner.erase(mem);
        heap.blocks.emplace(moved.data, moved);
        heap.owner.emplace(moved.data, moved.data);
        return moved.data;
    });
}

SIZE_T GlobalSize(HGLOBAL mem) {
    Heap& heap = TheHeap();
    std::lock_guard guard(heap.lock);
    Block* block = FindBlock(heap, mem);
    return block == nullptr || block->data == nullptr ? 0 : block->size;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    if (mem == nullptr)
        return nullptr;
    return WithBlock(mem, mem, [&](Heap& heap, Block& block) -> HGLOBAL {
        if (block.data != nullptr) {
            heap.owner.erase(block.data);
            std::free(block.data);
        }
        // A fixed block's handle was its data, already freed above; a moveable handle is a second
        // allocation. The flag must be read before the entry is erased.
        if (block.moveable)
            std::free(mem);
        heap.blocks.erase(mem);
        return nullptr;
    });
}

HGLOBAL GlobalHandle(LPCVOID mem) {
    Heap& heap = TheHeap();
    std::lock_guard guard(heap.lock);
    // Only the exact start of a block's data is found, not an address inside it.
    auto it = heap.owner.find(mem);
    if (it == heap.owner.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

UINT GlobalFlags(HGLOBAL mem) {
    return WithBlock(mem, UINT{GMEM_INVALID_HANDLE}, [&](Heap&, Block& block) -> UINT {
        // The count is capped so that it cannot spill into the flag bits: 300 locks are reported
        // as 255.
        UINT flags = (block.locks > GMEM_LOCKCOUNT ? GMEM_LOCKCOUNT : block.locks) | block.flags;
        if (block.moveable && block.data == nullptr)
            flags |= GMEM_DISCARDED;
        return flags;
    });
}

HGLOBAL GlobalDiscard(HGLOBAL mem) {
    return GlobalReAlloc(mem, 0, GMEM_MOVEABLE);
}

// --- Local: the same heap; only the discardable bits differ ---

namespace {
UINT LocalToGlobalFlags(UINT flags) {
    // Any of the four LMEM_DISCARDABLE bits becomes the single global one, so 0x0F42 turns into
    // 0x0142. The other bits pass unchanged.
    return (flags & ~UINT{LMEM_DISCARDABLE}) | ((flags & LMEM_DISCARDABLE) ? GMEM_DISCARDABLE : 0);
}
} // namespace

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
    return GlobalAlloc(LocalToGlobalFlags(flags), bytes);
}

LPVOID LocalLock(HLOCAL mem) {
    return GlobalLock(mem);
}

BOOL LocalUnlock(HLOCAL mem) {
    return GlobalUnlock(mem);
}

HLOCAL LocalReAlloc(HLOCAL mem, SIZE_T bytes, UINT flags) {
    return GlobalReAlloc(mem, bytes, LocalToGlobalFlags(flags));
}

SIZE_T LocalSize(HLOCAL mem) {
    return GlobalSize(mem);
}

HLOCAL LocalFree(HLOCAL mem) {
    return GlobalFree(mem);
}

HLOCAL LocalHandle(LPCVOID mem) {
    return GlobalHandle(mem);
}

UINT LocalFlags(HLOCAL mem) {
    UINT flags = GlobalFlags(mem);
    // No valid block reports this value, since the bits GlobalFlags combines do not include
    // 0x8000.
    if (flags == GMEM_INVALID_HANDLE)
        return LMEM_INVALID_HANDLE;
    return (flags & ~UINT{GMEM_DISCARDABLE | GMEM_DDESHARE}) |
           ((flags & GMEM_DISCARDABLE) ? UINT{LMEM_DISCARDABLE} : 0);
}

void GlobalMemoryStatus(LPMEMORYSTATUS status) {
    if (!status)
        return;
    struct sysinfo info {};
    ::sysinfo(&info);
    // sysinfo counts in units of mem_unit bytes. The product is taken in 64 bits before it is
    // capped, so 8 GB gives 0xFFFFFFFF rather than a wrapped value.
    auto bytes = [&](unsigned long count) {
        unsigned long long value = static_cast<unsigned long long>(count) * info.mem_unit;
        return static_cast<SIZE_T>(std::min<unsigned long long>(value, 0xFFFFFFFFull));
    };
    *status = MEMORYSTATUS{};
    status->dwLength = sizeof *status;
    status->dwTotalPhys = bytes(info.totalram);
    status->dwAvailPhys = bytes(info.freeram + info.bufferram);
    status->dwTotalPageFile = bytes(info.totalswap);
    status->dwAvailPageFile = bytes(info.freeswap);
    status->dwTotalVirtual = 0x7FFE0000;
    status->dwAvailVirtual = 0x7FFE0000;
    // Avoids dividing by zero, leaving the load at 0. The ratio uses the raw counts, so the cap
    // does not distort it: 2000 free and buffered of 8000 gives 100 - 25 = 75.
    if (info.totalram)
        status->dwMemoryLoad =
            static_cast<DWORD>(100 - 100 * (info.freeram + info.bufferram) / info.totalram);
}
