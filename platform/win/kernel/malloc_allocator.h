// An allocator for the platform layer's own tables that must not use operator new: the program's
// pooled allocator serves operator new and is itself built on VirtualAlloc and GlobalAlloc.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

template <typename T>
struct WdMallocAllocator {
    using value_type = T;
    WdMallocAllocator() = default;
    template <typename U>
    WdMallocAllocator(const WdMallocAllocator<U>&) {}
    T* allocate(size_t n) {
        void* p = std::malloc(n * sizeof(T));
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { std::free(p); }
    template <typename U>
    bool operator==(const WdMallocAllocator<U>&) const {
        return true;
    }
};
