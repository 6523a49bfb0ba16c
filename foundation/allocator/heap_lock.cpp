#include "foundation/allocator/heap_lock.h"

#include <sched.h>

void HeapLock::Wait() {
    // Contention is rare (the program is single-threaded; libraries and test frameworks
    // allocate now and then from threads of their own): spin briefly, then yield.
    for (unsigned spins = 0;; ++spins) {
        if (m_word.load(std::memory_order_relaxed) == 0 &&
            m_word.exchange(1, std::memory_order_acquire) == 0) {
            return;
        }
        if (spins < 64) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        } else {
            sched_yield();
        }
    }
}
