#include "platform/win/kernel/virtual_memory.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/malloc_allocator.h"

#include <map>
#include <mutex>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr uintptr_t kPageSize = 4096;
constexpr uintptr_t kGranularity = 65536;
// Far above any real request; keeps the rounding below from overflowing.
constexpr uintptr_t kLargestRegion = uintptr_t{1} << 44;

uintptr_t RoundDown(uintptr_t v, uintptr_t to) {
    return v & ~(to - 1);
}

uintptr_t RoundUp(uintptr_t v, uintptr_t to) {
    return (v + to - 1) & ~(to - 1);
}

// One reserved region; each page holds its protection, 0 while only reserved.
struct Region {
    uintptr_t base = 0;
    uintptr_t size = 0;
    DWORD allocationProtect = 0;
    std::vector<DWORD, WdMallocAllocator<DWORD>> pages;
};

using RegionMap =
    std::map<uintptr_t, Region, std::less<uintptr_t>, WdMallocAllocator<std::pair<const uintptr_t, Region>>>;

struct RegionTable {
    std::mutex lock;
    RegionMap regions;
};

RegionTable& TheTable() {
    static RegionTable table;
    return table;
}

int ToProt(DWORD protect) {
    switch (protect & 0xff) {
    case PAGE_READONLY:
        return PROT_READ;
    case PAGE_READWRITE:
    case PAGE_WRITECOPY:
        return PROT_READ | PROT_WRITE;
    case PAGE_EXECUTE:
    case PAGE_EXECUTE_READ:
        return PROT_READ | PROT_EXEC;
    case PAGE_EXECUTE_READWRITE:
        return PROT_READ | PROT_WRITE | PROT_EXEC;
    default:
        return PROT_NONE;
    }
}

bool ValidProtect(DWORD protect) {
    switch (protect & 0xff) {
    case PAGE_NOACCESS:
    case PAGE_READONLY:
    case PAGE_READWRITE:
    case PAGE_WRITECOPY:
    case PAGE_EXECUTE:
    case PAGE_EXECUTE_READ:
    case PAGE_EXECUTE_READWRITE:
        return true;
    default:
        return false;
    }
}

// The region that holds address, or null.
Region* FindRegion(RegionMap& regions, uintptr_t address) {
    auto it = regions.upper_bound(address);
    if (it == regions.begin())
        return nullptr;
    --it;
    Region& region = it->second;
    return address < region.base + region.size ? &region : nullptr;
}

Region* Reserve(RegionMap& regions, uintptr_t address, uintptr_t size, DWORD protect) {
    uintptr_t base;
    if (address != 0) {
        base = RoundDown(address, kGranularity);
        size = RoundUp(address + size, kPageSize) - base;
        void* p = mmap(reinterpret_cast<void*>(base), size, PROT_NONE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
        if (p == MAP_FAILED || reinterpret_cast<uintptr_t>(p) != base) {
            if (p != MAP_FAILED)
                munmap(p, size);
            SetLastError(ERROR_INVALID_ADDRESS);
            return nullptr;
        }
    } else {
        size = RoundUp(size, kPageSize);
        // Map a granule more than needed and trim both ends to land on a 64 KB boundary.
        uintptr_t span = size + kGranularity;
        void* p = mmap(nullptr, span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        uintptr_t start = reinterpret_cast<uintptr_t>(p);
        base = RoundUp(start, kGranularity);
        if (base > start)
            munmap(p, base - start);
        if (start + span > base + size)
            munmap(reinterpret_cast<void*>(base + size), start + span - (base + size));
    }
    Region region;
    region.base = base;
    region.size = size;
    region.allocationProtect = protect;
    region.pages.assign(size / kPageSize, 0);
    return &regions.emplace(base, std::move(region)).first->second;
}

bool Commit(Region& region, uintptr_t start, uintptr_t end, DWORD protect) {
    if (mprotect(reinterpret_cast<void*>(start), end - start, ToProt(protect)) != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    for (uintptr_t page = start; page < end; page += kPageSize)
        region.pages[(page - region.base) / kPageSize] = protect;
    return true;
}

void Decommit(Region& region, uintptr_t start, uintptr_t end) {
    // The pages' contents go; a later commit reads zeros again.
    madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    mprotect(reinterpret_cast<void*>(start), end - start, PROT_NONE);
    for (uintptr_t page = start; page < end; page += kPageSize)
        region.pages[(page - region.base) / kPageSize] = 0;
}

} // namespace

LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD type, DWORD protect) {
    if (size == 0 || !ValidProtect(protect) || (type & (MEM_COMMIT | MEM_RESERVE | MEM_RESET)) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (size > kLargestRegion) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    RegionTable& table = TheTable();
    std::lock_guard guard(table.lock);
    auto addr = reinterpret_cast<uintptr_t>(address);
    if (type & MEM_RESET) {
        Region* region = FindRegion(table.regions, addr);
        if (region == nullptr || addr + size > region->base + region->size) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return nullptr;
        }
        uintptr_t start = RoundUp(addr, kPageSize), end = RoundDown(addr + size, kPageSize);
        if (end > start)
            madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
        return address;
    }
    if ((type & MEM_RESERVE) || address == nullptr) {
        Region* region = Reserve(table.regions, addr, size, protect);
        if (region == nullptr)
            return nullptr;
        if (type & MEM_COMMIT) {
            if (!Commit(*region, region->base, region->base + region->size, protect)) {
                munmap(reinterpret_cast<void*>(region->base), region->size);
                table.regions.erase(region->base);
                return nullptr;
            }
        }
        return reinterpret_cast<LPVOID>(region->base);
    }
    // Commit inside a reserved region.
    Region* region = FindRegion(table.regions, addr);
    uintptr_t start = RoundDown(addr, kPageSize);
    uintptr_t end = RoundUp(addr + size, kPageSize);
    if (region == nullptr || end > region->base + region->size || end < start) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return nullptr;
    }
    if (!Commit(*region, start, end, protect))
        return nullptr;
    return reinterpret_cast<LPVOID>(start);
}

BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD type) {
    RegionTable& table = TheTable();
    std::lock_guard guard(table.lock);
    auto addr = reinterpret_cast<uintptr_t>(address);
    Region* region = FindRegion(table.regions, addr);
    if (region == nullptr) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return FALSE;
    }
    if (type == MEM_RELEASE) {
        if (size != 0 || addr != region->base) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        munmap(reinterpret_cast<void*>(region->base), region->size);
        table.regions.erase(region->base);
        return TRUE;
    }
    if (type == MEM_DECOMMIT) {
        uintptr_t start, end;
        if (size == 0) {
            if (addr != region->base) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return FALSE;
            }
            start = region->base;
            end = region->base + region->size;
        } else {
            start = RoundDown(addr, kPageSize);
            end = RoundUp(addr + size, kPageSize);
            if (end > region->base + region->size || end < start) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return FALSE;
            }
        }
        Decommit(*region, start, end);
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION info, SIZE_T length) {
    if (info == nullptr || length < sizeof(MEMORY_BASIC_INFORMATION)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    RegionTable& table = TheTable();
    std::lock_guard guard(table.lock);
    uintptr_t page = RoundDown(reinterpret_cast<uintptr_t>(address), kPageSize);
    *info = MEMORY_BASIC_INFORMATION{};
    info->BaseAddress = reinterpret_cast<PVOID>(page);
    Region* region = FindRegion(table.regions, page);
    if (region == nullptr) {
        // Memory outside our regions counts as free up to the next region.
        auto next = table.regions.upper_bound(page);
        info->RegionSize = next == table.regions.end() ? kPageSize : next->first - page;
        info->State = MEM_FREE;
        info->Protect = PAGE_NOACCESS;
        return sizeof(MEMORY_BASIC_INFORMATION);
    }
    size_t index = (page - region->base) / kPageSize;
    DWORD protect = region->pages[index];
    size_t last = index;
    while (last + 1 < region->pages.size() && region->pages[last + 1] == protect)
        ++last;
    info->AllocationBase = reinterpret_cast<PVOID>(region->base);
    info->AllocationProtect = region->allocationProtect;
    info->RegionSize = (last + 1 - index) * kPageSize;
    info->State = protect == 0 ? MEM_RESERVE : MEM_COMMIT;
    info->Protect = protect;
    info->Type = MEM_PRIVATE;
    return sizeof(MEMORY_BASIC_INFORMATION);
}

void GetSystemInfo(LPSYSTEM_INFO info) {
    *info = SYSTEM_INFO{};
    info->wProcessorArchitecture = 9; // AMD64
    info->dwPageSize = kPageSize;
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(uintptr_t{0x10000});
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(uintptr_t{0x7ffffffeffff});
    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    info->dwNumberOfProcessors = processors > 0 ? static_cast<DWORD>(processors) : 1;
    info->dwActiveProcessorMask =
        info->dwNumberOfProcessors >= 64 ? ~DWORD_PTR{0} : (DWORD_PTR{1} << info->dwNumberOfProcessors) - 1;
    info->dwProcessorType = 8664;
    info->dwAllocationGranularity = kGranularity;
    info->wProcessorLevel = 6;
}
