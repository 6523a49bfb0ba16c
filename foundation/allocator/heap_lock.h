// The allocator's own re-entrant lock. It cannot use a mutex that might allocate, and it
// must be cheap when only one thread ever takes it: one exchange to enter, a store to leave.
#pragma once

#include <atomic>
#include <cstdint>

class HeapLock {
public:
    constexpr HeapLock() = default;
    HeapLock(const HeapLock&) = delete;
    HeapLock& operator=(const HeapLock&) = delete;

    void Enter() {
        const void* self = CurrentThread();
        if (m_owner.load(std::memory_order_relaxed) == self) {
            ++m_depth;
            return;
        }
        if (m_word.exchange(1, std::memory_order_acquire) != 0) {
            Wait();
        }
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
    }

    void Leave() {
        if (--m_depth == 0) {
            m_owner.store(nullptr, std::memory_order_relaxed);
            m_word.store(0, std::memory_order_release);
        }
    }

    // Gives up every hold of the calling thread and returns their number (0 when it held none),
    // so that an error handler can run without the lock.
    uint32_t LeaveAll() {
        if (m_owner.load(std::memory_order_relaxed) != CurrentThread()) {
            return 0;
        }
        uint32_t depth = m_depth;
        m_depth = 1;
        Leave();
        return depth;
    }

    void Reenter(uint32_t depth) {
        if (depth == 0) {
            return;
        }
        Enter();
        m_depth = depth;
    }

    bool IsHeldByCaller() const { return m_owner.load(std::memory_order_relaxed) == CurrentThread(); }

    // A per-thread address that names the calling thread.
    static const void* CurrentThread() {
        static thread_local char s_tag;
        return &s_tag;
    }

private:
    void Wait();

    std::atomic<uint32_t> m_word{0};
    std::atomic<const void*> m_owner{nullptr};
    uint32_t m_depth = 0;
};

// Holds a lock for a scope; a null lock is not taken (pools without their own lock).
class HeapLockHold {
public:
    explicit HeapLockHold(HeapLock* lock) : m_lock(lock) {
        if (m_lock) {
            m_lock->Enter();
        }
    }
    ~HeapLockHold() {
        if (m_lock) {
            m_lock->Leave();
        }
    }
    HeapLockHold(const HeapLockHold&) = delete;
    HeapLockHold& operator=(const HeapLockHold&) = delete;

private:
    HeapLock* m_lock;
};
