/*
 * Checks a pool's bookkeeping by walking the same memory from several directions and comparing the
 * answers. CheckVariablePages goes round the page rings and hands each page to CheckPage, which
 * steps from header to header up to the sentinel, then follows the free ring and compares the two.
 * CheckPageLists then matches the pool's bins and fixed list against the page rings. Each check
 * stops at the first fault and returns its text; an empty string means agreement.
 */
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
    // Sized for a page cut wholly into smallest blocks; the size check below runs before a block
    // is stored here.
    uint16_t* free[kPageUnit / kVarMinBlock];
    size_t freeCount = 0;
    size_t inUse = 0;
    size_t largest = 0;
    // Nothing precedes the first block, so its header must carry the previous-in-use bit.
    bool previousInUse = true;
    size_t offset = kVarFirstBlock;
    while (base + offset < sentinel) {
        uint16_t* header = At(base, offset);
        size_t size = *header & VBLOCK_SIZE_MASK;
        bool used = *header & VBLOCK_INUSE;
        // A size of zero would keep the walk in place for ever, and one that is too large would
        // put the size copy's read beyond the sentinel.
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
            // A free block repeats its size in its last two bytes: one of 48 bytes at offset 64
            // has the copy at offset 110.
            if (*At(base, offset + size - 2) != size) {
                fault << "size copy wrong at offset " << offset;
                return fault.str();
            }
            free[freeCount++] = header;
            largest = std::max(largest, size);
        } else {
            ++inUse;
        }
        previousInUse = used;
        offset += size;
    }
    if (base + offset != sentinel) {
        return "blocks do not end at the sentinel";
    }
    // The sentinel has a header word too, whose bit describes the page's last block.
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
    // The links lie straight after the two-byte header, in the sentinel as in a free block. With
    // no free blocks the sentinel links to itself and the loop does not run.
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
        // A ring that closes on its first block instead of the sentinel can have links that agree,
        // so the count ends the walk: with 2 free blocks, the third step is reported.
        if (++ringCount > freeCount) {
            return "free ring longer than the free blocks";
        }
    }
    // A walk that came back to the sentinel met no block twice, so equal counts mean that every
    // free block is on the ring.
    if (ringCount != freeCount) {
        return "free ring misses free blocks";
    }
    if (!roverSeen) {
        return "rover is not in the free ring";
    }
    // The hint may be stale upwards, never below a free block: a page it understates is skipped.
    if (largest > page->m_descriptor->m_freeHint) {
        fault << "free hint " << page->m_descriptor->m_freeHint << " below the largest free block "
              << largest;
        return fault.str();
    }
    return "";
}

bool OnList(PageDescriptor* list, const PageDescriptor* descriptor) {
    for (; list; list = list->m_listNext) {
        if (list == descriptor) {
            return true;
        }
    }
    return false;
}

// The lists of pages to allocate from: every type-0 page that can serve a block is in a bin and
// every fixed page that may have a free block on the fixed list; the links agree both ways, the
// map marks the bins that are not empty, and the bins rise with the hints they hold.
std::string CheckPageLists(HeapPool* pool) {
    std::ostringstream fault;
    size_t highestBelow = 0;
    for (uint32_t bin = 0; bin < POOL_VARIABLE_BINS; ++bin) {
        PageDescriptor* head = pool->m_variableBins[bin];
        // Each map word covers 64 bins: bin 70 is bit 6 of word 1.
        bool marked = (pool->m_variableBinMap[bin / 64] >> (bin % 64)) & 1;
        if (marked != (head != nullptr)) {
            fault << "bin " << bin << " is " << (marked ? "" : "not ") << "marked";
            return fault.str();
        }
        if (head && head->m_listPrev) {
            return "a bin's first page has a page before it";
        }
        // Kept apart from highestBelow because pages within one bin may come in any order of hint.
        // If a bin holds hints 140 and 100, pages in later bins need more than 140.
        size_t highest = 0;
        for (PageDescriptor* d = head; d; d = d->m_listNext) {
            if (d->m_bin != bin || PageType(d->m_page) != POOL_PAGE_VARIABLE) {
                fault << "bin " << bin << " holds a page of bin " << d->m_bin;
                return fault.str();
            }
            if (d->m_listNext && d->m_listNext->m_listPrev != d) {
                return "bin links disagree";
            }
            if (d->m_freeHint < kVarMinBlock || d->m_freeHint <= highestBelow) {
                fault << "hint " << d->m_freeHint << " in bin " << bin << " after a hint of " << highestBelow;
                return fault.str();
            }
            highest = std::max<size_t>(highest, d->m_freeHint);
        }
        highestBelow = std::max(highestBelow, highest);
    }
    // The bins were checked for pages that do not belong; going round the ring finds pages that
    // are missing from them.
    if (PageDescriptor* start = pool->m_rings[POOL_PAGE_VARIABLE]) {
        PageDescriptor* d = start;
        do {
            bool binned = d->m_freeHint >= kVarMinBlock;
            // The first comparison settles that a binned page has a real bin number, so kNoBin is
            // never used as an index.
            if (binned != (d->m_bin != kNoBin) || (binned && !OnList(pool->m_variableBins[d->m_bin], d))) {
                fault << "page with hint " << d->m_freeHint << " is not in its bin";
                return fault.str();
            }
            d = d->m_next;
        } while (d != start);
    }
    if (PageDescriptor* start = pool->m_rings[POOL_PAGE_FIXED]) {
        PageDescriptor* d = start;
        do {
            PageHeader* page = d->m_page;
            // A fixed page can serve from blocks on its free list or from the space between
            // m_carvedEnd and m_end.
            bool hasFree = page->m_fixed.m_freeList || page->m_fixed.m_carvedEnd < page->m_fixed.m_end;
            // Here the hint works as a flag that must match list membership. A full page may still
            // be listed, but a page with a free block may not be left out.
            if ((hasFree && !d->m_freeHint) || bool(d->m_freeHint) != OnList(pool->m_fixedPages, d)) {
                return "a fixed page with a free block is not on the fixed list";
            }
            d = d->m_next;
        } while (d != start);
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
    // Comes last because CheckPage has by now held each variable page's hint against its blocks,
    // and the bins are judged by hints alone.
    return CheckPageLists(pool);
}
