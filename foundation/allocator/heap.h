// The C-style allocation calls of the program's own code, served by the default pool. They
// live in their own namespace: the C library's malloc and free stay in place for third-party
// libraries. A block from these calls is 2 bytes larger than asked; _msize leaves them out.
#pragma once

#include "foundation/allocator/pool.h"

#include <cstddef>

namespace heap {

using NewHandler = int (*)(size_t size); // nonzero: try the allocation again

void* malloc(size_t size);
void* calloc(size_t count, size_t size);
void* realloc(void* pointer, size_t size);
void free(void* pointer);
void* _expand(void* pointer, size_t size); // in place only; null when the block cannot change
size_t _msize(void* pointer);              // ~0 for a pointer that is no pool block
NewHandler _set_new_handler(NewHandler handler);

} // namespace heap

// Gives emptied pages of the default pool back to the system; returns 0.
unsigned HeapMinimize();
