// The table of our running processes in the shared segment: for each one its pid, the start
// time the kernel gives it (so that a reused pid never passes for a live process), the range of
// window handles it numbers its windows from, the name of its message socket and the handles of
// its top-level windows, so that one process can tell whether another's window is still there.
//
// Any process of the user may have written these bytes: every entry is checked before use, and
// an entry that fails the checks, or whose process is gone, is free again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The kernel's start time of a process (clock ticks since boot, from /proc/<pid>/stat), 0 when
// there is no such process or it has ended (a zombie counts as ended).
uint64_t WdProcessStartTime(uint32_t pid);

class WdProcessTable {
public:
    static constexpr uint32_t kEntries = 128;
    static constexpr uint32_t kWindows = 112; // top-level windows listed per process
    static constexpr size_t kSocketBytes = 40;
    static constexpr size_t kEntryBytes = 64 + kWindows * 4;
    static constexpr size_t kBytes = 64 + kEntries * kEntryBytes; // next range, entries

    // Window handles: a range of kRangeHandles for each process, all below 2^32.
    static constexpr uint32_t kFirstHandle = 0x20000;
    static constexpr uint32_t kRangeHandles = 1u << 20;
    static constexpr uint32_t kRanges =
        static_cast<uint32_t>((0x100000000ull - kFirstHandle) / kRangeHandles);

    // The range a handle belongs to, or -1 when it is in none.
    static int RangeOf(uintptr_t handle);
    static uint32_t RangeBase(uint32_t range) { return kFirstHandle + range * kRangeHandles; }

    // A socket name is a file name of digits, letters, '.', '-' and '_', NUL-bound in its field.
    static bool IsSocketName(const std::string& name);

    struct Process {
        int entry = -1;
        uint32_t pid = 0;
        uint64_t startTime = 0;
        uint32_t range = 0;
        std::string socket;
    };

    // Whether a process still runs; tests give one of their own.
    using Alive = bool (*)(uint32_t pid, uint64_t startTime);
    static bool IsAlive(uint32_t pid, uint64_t startTime);

    // bytes holds kBytes; the caller holds the segment's lock while the object is used.
    explicit WdProcessTable(unsigned char* bytes, Alive alive = IsAlive) : m_bytes(bytes), m_alive(alive) {}

    // Enters a process: frees the entries of processes that are gone (their sockets' names are
    // added to gone), then takes a free entry and the next range no live entry holds. False when
    // the table is full or the socket name is not one.
    bool Enter(uint32_t pid, uint64_t startTime, const std::string& socket, Process* entered,
               std::vector<std::string>* gone);
    // Clears the entry only while it still holds this process.
    void Leave(const Process& process);
    // Lists the process's top-level windows (at most kWindows; the rest are not listed).
    bool SetWindows(const Process& process, const std::vector<uint32_t>& handles);

    // The process whose range holds handle, as its entry says (no check that it runs).
    bool OwnerOf(uintptr_t handle, Process* owner) const;
    // Whether the entry lists the window.
    bool Lists(const Process& process, uintptr_t handle) const;
    // Every well-formed entry but the one of pid.
    std::vector<Process> Others(uint32_t pid) const;
    // Frees the entry when it still holds that process and the process is gone; true when freed.
    bool ReclaimIfGone(const Process& process);

    // The doorbell of an entry: a sender counts every datagram it sent to the process once the
    // kernel has it queued, so that the process need not ask its socket while the count stands.
    // Only a change means anything (it wraps; whoever writes the segment may move it).
    void Ring(const Process& process);
    // The word of the process's own doorbell, which it reads without the lock: valid while the
    // segment is mapped.
    const uint32_t* Doorbell(const Process& process) const;

private:
    unsigned char* Entry(uint32_t i) const { return m_bytes + 64 + static_cast<size_t>(i) * kEntryBytes; }
    bool Read(uint32_t i, Process* process) const;
    bool Holds(const Process& process) const;
    uint32_t WindowCount(uint32_t i) const;

    unsigned char* m_bytes;
    Alive m_alive;
};
