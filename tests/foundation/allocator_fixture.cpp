#include "allocator_fixture.h"

#include <algorithm>
#include <sstream>

namespace {

uint16_t* At(char* base, size_t offset) {
    return reinterpret_cast<uint16_t*>(base + offset);
}

// Allocates nothing while it walks: the pool being checked may be the one operator new uses.
std::string CheckPage(PageHeader* page) {
    std::ostringstream fault;
    char* base = reinterpret_cast<char*>(page);
    char* sentinel = reinterpret_cast<char*>(page->m_var.m_sentinel);
    uint16_t* free[kPageUnit / kVarMinBlock];
    size_t freeCount = 0;
    size_t inUse = 0;
    bool previousInUse = true;
    size_t offset = kVarFirstBlock;
    while (base + offset < sentinel) {
        uint16_t* header = At(base, offset);
        size_t size = *header & VBLOCK_SIZE_MASK;
        bool used = *header & VBLOCK_INUSE;
        if (size < kVarMinBlock || base + offset + size > sentinel) {
            fault << "bad block size " << size << " at offset " << offset;
            return fault.str();
        }
        if (bool(*header & VBLOCK_PREV_INUSE) != previousInUse) {
            fault << "previous-in-use bit wrong at offset " << offset;
            return fault.str();
        }
        if (!used) {
            if (!previousInUse) {
                fault << "two free blocks side by side at offset " << offset;
                return fault.str();
            }
            if (*At(base, offset + size - 2) != size) {
                fault << "size copy wrong at offset " << offset;
                return fault.str();
            }
            free[freeCount++] = header;
        } else {
            ++inUse;
        }
        previousInUse = used;
        offset += size;
    }
    if (base + offset != sentinel) {
        return "blocks do not end at the sentinel";
    }
    if (bool(*page->m_var.m_sentinel & VBLOCK_PREV_INUSE) != previousInUse) {
        return "sentinel's previous-in-use bit wrong";
    }
    if (inUse != page->m_inUse) {
        fault << "blocks in use " << inUse << ", page counts " << page->m_inUse;
        return fault.str();
    }
    // The ring: every free block once, links consistent both ways.
    std::sort(free, free + freeCount);
    size_t ringCount = 0;
    uint16_t* anchor = page->m_var.m_sentinel;
    bool roverSeen = page->m_var.m_rover == anchor;
    for (uint16_t* at = reinterpret_cast<VarLinks*>(anchor + 1)->m_next; at != anchor;) {
        if (!std::binary_search(free, free + freeCount, at)) {
            return "free ring holds a block that is not free";
        }
        VarLinks* links = reinterpret_cast<VarLinks*>(at + 1);
        if (reinterpret_cast<VarLinks*>(links->m_next + 1)->m_prev != at) {
            return "free ring links disagree";
        }
        roverSeen = roverSeen || page->m_var.m_rover == at;
        at = links->m_next;
        if (++ringCount > freeCount) {
            return "free ring longer than the free blocks";
        }
    }
    if (ringCount != freeCount) {
        return "free ring misses free blocks";
    }
    if (!roverSeen) {
        return "rover is not in the free ring";
    }
    return "";
}

} // namespace

std::string CheckVariablePages(HeapPool* pool) {
    for (int type : {POOL_PAGE_VARIABLE, POOL_PAGE_VARIABLE_RESERVE}) {
        PageDescriptor* start = pool->m_rings[type];
        if (!start) {
            continue;
        }
        PageDescriptor* descriptor = start;
        do {
            std::string fault = CheckPage(descriptor->m_page);
            if (!fault.empty()) {
                return fault;
            }
            descriptor = descriptor->m_next;
        } while (descriptor != start);
    }
    return "";
}
