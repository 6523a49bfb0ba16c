// The segment our processes share, one per user: a process-shared robust mutex over two tables of
// names, the registered window messages and the global atoms, so that a name has one number in
// every process, and over the table of our running processes (process_table.h). It is a named file mapping
// (file_mapping.h), so it is trusted only when the user's own, mode 0600 and of its size, and lives while one
// of our processes holds it.
//
// WIREDRAW_SHARED_SEGMENT keeps runs apart: its value is added to the segment's name; "off" means
// no segment. Without a segment (off, or refused with a line on stderr) every table stays in the
// process, as the callers had it before.
#pragma once

#include "platform/win/kernel/process_table.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One table of names over bytes that any process of the user may have written. Slot i is number
// 0xC000 + i. A slot is in use only when it is well formed (references above 0, a length of 1 to
// 255 without a NUL in the name); anything else is a free slot. The count of slots ever used is
// checked against the capacity before every walk.
class WdSharedNames {
public:
    static constexpr uint32_t kSlots = 1024;
    static constexpr size_t kNameBytes = 255;
    static constexpr size_t kSlotBytes = 4 + 1 + kNameBytes;  // references, length, name
    static constexpr size_t kBytes = 4 + kSlots * kSlotBytes; // count of used slots, slots

    // bytes holds kBytes; the caller holds the segment's lock while the object is used.
    explicit WdSharedNames(unsigned char* bytes) : m_bytes(bytes) {}

    // The slot of name (matched ignoring case), or -1.
    int Find(const char* name) const;
    // The slot of name, added when missing, or -1 when the table is full. Counted names (atoms)
    // gain a reference; uncounted ones (messages) keep one for good.
    int Add(const char* name, bool counted);
    // Drops a reference; false when the slot holds no name.
    bool Release(int slot);
    bool Name(int slot, std::string* name) const;

private:
    uint32_t UsedSlots() const;
    bool InUse(uint32_t slot) const;
    unsigned char* Slot(uint32_t slot) const { return m_bytes + 4 + static_cast<size_t>(slot) * kSlotBytes; }

    unsigned char* m_bytes;
};

// The layout of the segment.
struct WdSharedSegmentLayout {
    static constexpr uint32_t kMagic = 0x47534457; // "WDSG"
    static constexpr uint32_t kVersion = 2;        // 2: the process table
    static constexpr size_t kMagicOffset = 0;
    static constexpr size_t kVersionOffset = 4;
    static constexpr size_t kLockOffset = 64;
    static constexpr size_t kMessagesOffset = 128;
    static constexpr size_t kAtomsOffset = kMessagesOffset + WdSharedNames::kBytes;
    static constexpr size_t kProcessesOffset = (kAtomsOffset + WdSharedNames::kBytes + 63) / 64 * 64;
    static constexpr size_t kSize = (kProcessesOffset + WdProcessTable::kBytes + 4095) / 4096 * 4096;
};

// The mapping name of this user's segment, or empty when WIREDRAW_SHARED_SEGMENT is "off".
std::string WdSharedSegmentName();
// The process lets go of its segment: the next use attaches the one WIREDRAW_SHARED_SEGMENT names
// then. Nothing may hold the segment's lock meanwhile (see WindowChannel::Reopen).
void WdDetachSharedSegment();

enum class WdSharedTable { messages, atoms };

// Holds the segment's lock. Without a segment in this process Bytes() is null and Available()
// false; when the lock is not had in time (a holder hangs), Bytes() is null, Available() true and
// the last error ERROR_BUSY. A holder that died with the lock left every table well formed or
// with entries that read as free (each is written before what marks it used), so the lock is
// taken over.
class WdSharedSegmentLock {
public:
    WdSharedSegmentLock();
    ~WdSharedSegmentLock();
    WdSharedSegmentLock(const WdSharedSegmentLock&) = delete;
    WdSharedSegmentLock& operator=(const WdSharedSegmentLock&) = delete;

    bool Available() const { return m_bytes != nullptr; }
    unsigned char* Bytes() { return m_locked ? m_bytes : nullptr; }
    // The tables, while locked.
    WdSharedNames Names(WdSharedTable table);
    WdProcessTable Processes();

private:
    unsigned char* m_bytes = nullptr;
    bool m_locked = false;
};

// Holds the segment's lock for one use of a table of names, as WdSharedSegmentLock.
class WdSharedNamesLock {
public:
    explicit WdSharedNamesLock(WdSharedTable table);

    bool Available() const { return m_lock.Available(); }
    WdSharedNames* Names() { return m_lock.Bytes() != nullptr ? &m_names : nullptr; }

private:
    WdSharedSegmentLock m_lock;
    WdSharedNames m_names{nullptr};
};
