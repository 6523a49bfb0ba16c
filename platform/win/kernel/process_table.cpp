/*
 * Keeps fixed-size process entries in a shared byte block, with a zero pid marking a free entry.
 * Enter sweeps the block, clears entries that are not to be kept, and claims an entry and a handle
 * range; the Process it fills in is the caller's key for later calls. Since that key can outlive
 * its entry, calls that change or read an entry's windows first confirm through Holds that the
 * entry is still the same process's. Looking up a window goes from handle to range, from range to
 * owner by OwnerOf, and then to the owner's list by Lists.
 */
#include "platform/win/kernel/process_table.h"
#include "platform/win/kernel/shared_bytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// (2^32 - 0x20000) / 2^20 is 4095.875, cut to 4095. The last range then ends at 0xFFF20000, so
// each handle fits the 32-bit words of the window list.
static_assert(WdProcessTable::kRanges == 4095);
static_assert(static_cast<uint64_t>(WdProcessTable::kFirstHandle) +
                  static_cast<uint64_t>(WdProcessTable::kRanges) * WdProcessTable::kRangeHandles <=
              0x100000000ull);

namespace {

// Where the fields of an entry are.
constexpr size_t kPid = 0, kRange = 4, kStart = 8, kWindowCount = 16, kDoorbell = 20, kSocket = 24,
                 kHandles = 64;
// Ring increments this word atomically, which needs 4-byte alignment in every entry; an entry is
// 64 + 112 * 4 = 512 bytes.
static_assert(kDoorbell % 4 == 0 && WdProcessTable::kEntryBytes % 4 == 0, "the doorbell is an aligned word");
static_assert(kSocket + WdProcessTable::kSocketBytes == kHandles);

} // namespace

uint64_t WdProcessStartTime(uint32_t pid) {
    if (pid == 0)
        return 0;
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%u/stat", pid);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[1024];
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return 0;
    text[n] = '\0';
    // The command name is in parentheses and may hold anything, ')' too: the fields start after
    // the last one. The state is field 3, the start time field 22.
    char* p = std::strrchr(text, ')');
    if (p == nullptr || p[1] != ' ')
        return 0;
    p += 2;
    // A zombie or dead process still has a stat file but no longer runs, so it is reported like a
    // missing one.
    if (*p == 'Z' || *p == 'X')
        return 0;
    // p is at field 3; stepping over 19 spaces brings it to field 22.
    for (int field = 3; field < 22; ++field) {
        p = std::strchr(p, ' ');
        if (p == nullptr)
            return 0;
        ++p;
    }
    char* end = nullptr;
    unsigned long long start = std::strtoull(p, &end, 10);
    return end != p ? start : 0;
}

bool WdProcessTable::IsAlive(uint32_t pid, uint64_t startTime) {
    // WdProcessStartTime answers 0 for a missing process, so without the first test a start time
    // of 0 would match every dead pid.
    return startTime != 0 && WdProcessStartTime(pid) == startTime;
}

int WdProcessTable::RangeOf(uintptr_t handle) {
    // The lower bound is tested first because the unsigned subtraction would wrap below it.
    // 0x20000 is in range 0, 0x11FFFF is still in 0, and 0x120000 is in 1.
    if (handle < kFirstHandle || handle - kFirstHandle >= static_cast<uint64_t>(kRanges) * kRangeHandles)
        return -1;
    return static_cast<int>((handle - kFirstHandle) / kRangeHandles);
}

bool WdProcessTable::IsSocketName(const std::string& name) {
    // At most 39 characters fit, as the field of 40 must also hold the NUL.
    if (name.empty() || name.size() >= kSocketBytes || name == "." || name == "..")
        return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
              c == '-' || c == '_'))
            return false;
    return true;
}

// Copies an entry out and then checks the copy. On false, process may already be partly filled, so
// callers use it only after true.
bool WdProcessTable::Read(uint32_t i, Process* process) const {
    const unsigned char* e = Entry(i);
    uint32_t pid = WdLoad32(e + kPid);
    if (pid == 0)
        return false;
    const char* socket = reinterpret_cast<const char*>(e + kSocket);
    // The search is bounded by the field: without a NUL in it, building the string would run on
    // into the window handles.
    const void* nul = std::memchr(socket, '\0', kSocketBytes);
    if (nul == nullptr)
        return false;
    process->entry = static_cast<int>(i);
    process->pid = pid;
    process->range = WdLoad32(e + kRange);
    process->startTime = WdLoad64(e + kStart);
    process->socket.assign(socket, static_cast<const char*>(nul));
    return process->startTime != 0 && process->range < kRanges && IsSocketName(process->socket);
}

// Reads the entry afresh and compares pid, start time and range, so a Process kept from earlier
// does not match once another process has taken its entry.
bool WdProcessTable::Holds(const Process& process) const {
    Process now;
    return process.entry >= 0 && static_cast<uint32_t>(process.entry) < kEntries &&
           Read(static_cast<uint32_t>(process.entry), &now) && now.pid == process.pid &&
           now.startTime == process.startTime && now.range == process.range;
}

uint32_t WdProcessTable::WindowCount(uint32_t i) const {
    uint32_t count = WdLoad32(Entry(i) + kWindowCount);
    // The count limits the loop in Lists; one above kWindows would lead it past the end of the
    // entry, so such a list is treated as empty.
    if (count > kWindows) {
        std::fprintf(stderr, "process table: entry %u lists %u windows of %u; none is taken\n", i, count,
                     kWindows);
        return 0;
    }
    return count;
}

bool WdProcessTable::Enter(uint32_t pid, uint64_t startTime, const std::string& socket, Process* entered,
                           std::vector<std::string>* gone) {
    if (pid == 0 || startTime == 0 || !IsSocketName(socket))
        return false;
    std::vector<bool> rangeUsed(kRanges, false);
    int free = -1;
    for (uint32_t i = 0; i < kEntries; ++i) {
        Process p;
        bool wellFormed = Read(i, &p);
        bool alive = wellFormed && m_alive(p.pid, p.startTime);
        // The first live entry met with a range keeps it; each entry that does not reach the
        // continue is cleared below and can be taken.
        if (alive && p.pid != pid && !rangeUsed[p.range]) {
            rangeUsed[p.range] = true;
            continue;
        }
        // Gone, ill-formed, a second holder of a range, or an earlier entry of this very pid; only
        // a process that is gone has no more use for its socket.
        if (wellFormed && !alive && gone != nullptr)
            gone->push_back(p.socket);
        if (WdLoad32(Entry(i) + kPid) != 0)
            std::memset(Entry(i), 0, kEntryBytes);
        if (free < 0)
            free = static_cast<int>(i);
    }
    if (free < 0)
        return false;
    // The first word of the block says where the search for a range starts. It is reduced modulo
    // kRanges because the stored value may be anything. If it is 4094 and that range is unused,
    // 4094 is taken and 0 is stored for the next caller.
    uint32_t range = WdLoad32(m_bytes) % kRanges;
    while (rangeUsed[range]) // fewer entries than ranges: one is free
        range = (range + 1) % kRanges;
    WdStore32(m_bytes, (range + 1) % kRanges);

    unsigned char* e = Entry(static_cast<uint32_t>(free));
    std::memset(e, 0, kEntryBytes);
    WdStore32(e + kRange, range);
    WdStore64(e + kStart, startTime);
    // No NUL is copied: the entry was just zeroed and the name is shorter than its field.
    std::memcpy(e + kSocket, socket.data(), socket.size());
    WdStore32(e + kPid, pid); // last: until then the entry is free
    entered->entry = free;
    entered->pid = pid;
    entered->startTime = startTime;
    entered->range = range;
    entered->socket = socket;
    return true;
}

void WdProcessTable::Leave(const Process& process) {
    if (Holds(process))
        std::memset(Entry(static_cast<uint32_t>(process.entry)), 0, kEntryBytes);
}

bool WdProcessTable::SetWindows(const Process& process, const std::vector<uint32_t>& handles) {
    if (!Holds(process))
        return false;
    unsigned char* e = Entry(static_cast<uint32_t>(process.entry));
    uint32_t count = 0;
    for (uint32_t handle : handles) {
        if (count == kWindows)
            break;
        // Handles beyond kWindows are dropped: of 113 handles the first 112 are listed and the
        // result is false.
        WdStore32(e + kHandles + 4 * count++, handle);
    }
    WdStore32(e + kWindowCount, count);
    return count == handles.size();
}

bool WdProcessTable::OwnerOf(uintptr_t handle, Process* owner) const {
    int range = RangeOf(handle);
    if (range < 0)
        return false;
    bool found = false;
    for (uint32_t i = 0; i < kEntries; ++i) {
        Process p;
        // Pid and range are compared first, so the full check with its string copy runs only for
        // entries that claim this range.
        if (WdLoad32(Entry(i) + kPid) == 0 || WdLoad32(Entry(i) + kRange) != static_cast<uint32_t>(range) ||
            !Read(i, &p))
            continue;
        // *owner already holds the first claimant here, so its content means nothing when the
        // result is false.
        if (found)
            return false; // two claim it: neither is believed
        *owner = p;
        found = true;
    }
    return found;
}

bool WdProcessTable::Lists(const Process& process, uintptr_t handle) const {
    if (!Holds(process))
        return false;
    const unsigned char* e = Entry(static_cast<uint32_t>(process.entry));
    uint32_t count = WindowCount(static_cast<uint32_t>(process.entry));
    for (uint32_t k = 0; k < count; ++k)
        if (WdLoad32(e + kHandles + 4 * k) == handle)
            return true;
    return false;
}

std::vector<WdProcessTable::Process> WdProcessTable::Others(uint32_t pid) const {
    std::vector<Process> others;
    for (uint32_t i = 0; i < kEntries; ++i) {
        Process p;
        if (Read(i, &p) && p.pid != pid)
            others.push_back(std::move(p));
    }
    return others;
}

bool WdProcessTable::ReclaimIfGone(const Process& process) {
    // Holds comes first: if the entry has passed to another process, it must not be cleared for
    // the old one's death.
    if (!Holds(process) || m_alive(process.pid, process.startTime))
        return false;
    std::memset(Entry(static_cast<uint32_t>(process.entry)), 0, kEntryBytes);
    return true;
}

void WdProcessTable::Ring(const Process& process) {
    if (process.entry < 0 || static_cast<uint32_t>(process.entry) >= kEntries)
        return;
    unsigned char* e = Entry(static_cast<uint32_t>(process.entry));
    // The entry is still the process's: a ring for its successor would only cost it one look.
    if (WdLoad32(e + kPid) != process.pid || WdLoad64(e + kStart) != process.startTime)
        return;
    // Atomic because the owner reads this word without the lock; the release order publishes the
    // sender's earlier writes to a reader that acquires the new count.
    __atomic_fetch_add(reinterpret_cast<uint32_t*>(e + kDoorbell), 1u, __ATOMIC_RELEASE);
}

const uint32_t* WdProcessTable::Doorbell(const Process& process) const {
    if (process.entry < 0 || static_cast<uint32_t>(process.entry) >= kEntries)
        return nullptr;
    return reinterpret_cast<const uint32_t*>(Entry(static_cast<uint32_t>(process.entry)) + kDoorbell);
}
