/*
 * Serves C-style allocation from one default pool that is created by the first call that needs it.
 * The malloc family asks GetDefaultPool for that pool, adds its two extra bytes and passes the
 * request to the Pool functions, while HeapAllocRetry works on the caller's pool and repeats
 * through the new handler. The pool pointer and the handler are atomics, and the creation lock
 * lets one thread build the pool. Creating the pool also registers the fork handlers.
 */
#include "foundation/allocator/heap.h"

#include "foundation/allocator/pool_page.h"

#include "foundation/allocator/os_region.h"

#include <atomic>
#include <cstdint>
#include <pthread.h>

namespace {

// Build-time settings of the default pool: its own lock (any thread may allocate), the page
// size (0 keeps 16 KB) and the fixed block size (0xffff keeps 16).
constexpr uint16_t kDefaultPoolFlags = POOL_SERIALIZE;
constexpr uint32_t kDefaultPoolPageSize = 0xffff;
constexpr uint32_t kDefaultPoolBlockSize = 32;

// The two bytes the C-style calls add to every block.
constexpr size_t kCExtra = 2;

constinit std::atomic<HeapPool*> s_defaultPool{nullptr};
constinit HeapLock s_creationLock;
constinit std::atomic<heap::NewHandler> s_newHandler{nullptr};

// A child made by fork must not find a lock held by a thread that did not come along: the
// program-wide locks are taken around the fork, in the order the allocator takes them.
void LockForFork() {
    s_creationLock.Enter();
    // The creation lock is already held, so the pointer cannot change before UnlockAfterFork loads
    // it again and releases the same pool's lock.
    if (HeapPool* pool = s_defaultPool.load(std::memory_order_acquire)) {
        pool->m_lock.Enter();
    }
    g_poolList.m_lock.Enter();
    g_regionCacheLock.Enter();
    g_heapReportLock.Enter();
}

// Registered for both parent and child, since each comes out of the fork with the locks held; it
// releases them in reverse order.
void UnlockAfterFork() {
    g_heapReportLock.Leave();
    g_regionCacheLock.Leave();
    g_poolList.m_lock.Leave();
    if (HeapPool* pool = s_defaultPool.load(std::memory_order_acquire)) {
        pool->m_lock.Leave();
    }
    s_creationLock.Leave();
}

} // namespace

HeapPool* GetDefaultPool() {
    HeapPool* pool = s_defaultPool.load(std::memory_order_acquire);
    if (pool) {
        return pool;
    }
    HeapLockHold hold(&s_creationLock);
    // Another thread may have built the pool while this one waited for the lock, so the pointer is
    // read again.
    pool = s_defaultPool.load(std::memory_order_relaxed);
    if (!pool) {
        pool = CreateDefaultPool(kDefaultPoolFlags);
        if (pool) {
            if (kDefaultPoolPageSize != 0) {
                PoolSetPageSize(pool, kDefaultPoolPageSize);
            }
            if (kDefaultPoolBlockSize != 0xffff) {
                PoolSetBlockSize(pool, kDefaultPoolBlockSize);
            }
            PoolUseThreadCaches(pool);
            pthread_atfork(LockForFork, UnlockAfterFork, UnlockAfterFork);
            // Published last: the lock-free load above must not see a pool whose settings are
            // incomplete. After a failed creation the pointer stays null and the next call tries
            // again.
            s_defaultPool.store(pool, std::memory_order_release);
        }
    }
    return pool;
}

// A null pool goes straight to the handler. The loop ends with a block, without a handler, or when
// the handler returns 0.
void* HeapAllocRetry(size_t size, uint32_t flags, HeapPool* pool) {
    if (size == 0) {
        size = 1;
    }
    for (;;) {
        if (pool) {
            if (void* block = PoolAlloc(pool, size, flags)) {
                return block;
            }
        }
        heap::NewHandler handler = s_newHandler.load(std::memory_order_acquire);
        if (!handler || !handler(size)) {
            return nullptr;
        }
    }
}

namespace heap {

void* malloc(size_t size) {
    HeapPool* pool = GetDefaultPool();
    // Checked by subtraction because size + 2 could wrap round to a tiny request.
    if (!pool || size > SIZE_MAX - kCExtra) {
        return nullptr;
    }
    return PoolAlloc(pool, size + kCExtra, 0);
}

void* calloc(size_t count, size_t size) {
    HeapPool* pool = GetDefaultPool();
    size_t bytes;
    // Both the product and the added bytes can overflow; 3 items of 8 give 24, and 26 are
    // requested.
    if (!pool || __builtin_mul_overflow(count, size, &bytes) || bytes > SIZE_MAX - kCExtra) {
        return nullptr;
    }
    return PoolAlloc(pool, bytes + kCExtra, POOL_ALLOC_ZEROINIT);
}

void* realloc(void* pointer, size_t size) {
    if (!pointer) {
        return heap::malloc(size);
    }
    if (size == 0) {
        heap::free(pointer);
        return nullptr;
    }
    // The old block stays valid here, unlike with size 0, which frees it.
    if (size > SIZE_MAX - kCExtra) {
        return nullptr;
    }
    return PoolRealloc(pointer, size + kCExtra, 0);
}

void free(void* pointer) {
    if (pointer) {
        PoolFree(pointer);
    }
}

void* _expand(void* pointer, size_t size) {
    if (size > SIZE_MAX - kCExtra) {
        return nullptr;
    }
    return PoolRealloc(pointer, size + kCExtra, POOL_REALLOC_INPLACE) ? pointer : nullptr;
}

size_t _msize(void* pointer) {
    ptrdiff_t size = PoolBlockSize(pointer);
    // A negative size marks a pointer that is no block; otherwise 12 is returned as 10.
    return size < 0 ? ~size_t(0) : size_t(size) - kCExtra;
}

NewHandler _set_new_handler(NewHandler handler) {
    return s_newHandler.exchange(handler);
}

} // namespace heap

unsigned HeapMinimize() {
    // Reads the pointer directly, so that minimizing does not create a pool.
    if (HeapPool* pool = s_defaultPool.load(std::memory_order_acquire)) {
        PoolShrink(pool);
    }
    return 0;
}
