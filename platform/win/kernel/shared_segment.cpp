/*
 * Maps one named, fixed-size block of memory that a user's processes share and keeps tables of
 * names in it. TheSegment attaches on first use: the process that creates the mapping builds the
 * mutex and publishes the magic last, while a process that finds it there polls for the magic and
 * then compares the version. Callers go through WdSharedSegmentLock, which takes the mutex in its
 * constructor and hands out the tables only while it is held. In a table the reference count marks
 * a slot as in use, so the writes are ordered around it.
 */
#include "platform/win/kernel/shared_segment.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/file_mapping.h"
#include "platform/win/kernel/handle.h"
#include "platform/win/kernel/shared_bytes.h"
#include "platform/win/kernel/text.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include <pthread.h>
#include <unistd.h>

// The mutex starts at byte 64 and the first table at 128, so a pthread_mutex_t above 64 bytes
// would run into that table's count.
static_assert(WdSharedSegmentLayout::kLockOffset + sizeof(pthread_mutex_t) <=
              WdSharedSegmentLayout::kMessagesOffset);

namespace {

// Used twice: as the number of 1 ms sleeps in WaitReady, and divided by 1000 as whole seconds for
// the lock's timeout, where a remainder is lost.
constexpr int kWaitMs = 2000;

} // namespace

// Bounds every walk, as the count comes from shared bytes. A count of 5000 is cut to 1024 and
// written back, so the next call finds it in range.
uint32_t WdSharedNames::UsedSlots() const {
    uint32_t used = WdLoad32(m_bytes);
    if (used > kSlots) {
        std::fprintf(stderr, "shared segment: a table counts %u slots of %u; the count is reset\n", used,
                     kSlots);
        used = kSlots;
        WdStore32(m_bytes, used);
    }
    return used;
}

// The length is a single byte, at most 255, so the search for a NUL cannot leave the slot.
bool WdSharedNames::InUse(uint32_t slot) const {
    const unsigned char* p = Slot(slot);
    size_t length = p[4];
    return WdLoad32(p) != 0 && length != 0 && std::memchr(p + 5, '\0', length) == nullptr;
}

// Walks past the holes Release leaves. Stored names have no terminator, so both lengths are passed
// to the comparison.
int WdSharedNames::Find(const char* name) const {
    size_t length = std::strlen(name);
    uint32_t used = UsedSlots();
    for (uint32_t slot = 0; slot < used; ++slot)
        if (InUse(slot) &&
            WdCompareNoCase(reinterpret_cast<const char*>(Slot(slot) + 5), Slot(slot)[4], name, length) == 0)
            return static_cast<int>(slot);
    return -1;
}

// An empty name or one above 255 bytes also gives -1, since the length must fit its byte and 0
// would read as a free slot.
int WdSharedNames::Add(const char* name, bool counted) {
    size_t length = std::strlen(name);
    if (length == 0 || length > kNameBytes)
        return -1;
    int found = Find(name);
    if (found >= 0) {
        unsigned char* p = Slot(static_cast<uint32_t>(found));
        uint32_t references = WdLoad32(p);
        // The count sticks at its maximum; wrapping to 0 would free a slot still referred to.
        if (counted && references < UINT32_MAX)
            WdStore32(p, references + 1);
        return found;
    }
    uint32_t used = UsedSlots();
    uint32_t slot = 0;
    // Takes the first hole before growing the table: with 3 slots counted and slot 1 free, the
    // name goes to slot 1 and the count stays 3. Without a hole the walk ends at used, the next
    // fresh slot.
    while (slot < used && InUse(slot))
        ++slot;
    if (slot >= kSlots)
        return -1;
    // The name goes in before its reference: a writer that dies halfway leaves a free slot.
    unsigned char* p = Slot(slot);
    // A slot can be free by a bad length while its reference count is not 0. Clearing the count
    // first keeps it free while the length and name are written.
    WdStore32(p, 0);
    p[4] = static_cast<unsigned char>(length);
    std::memcpy(p + 5, name, length);
    WdStore32(p, 1);
    // Raised last, so a fresh slot enters the walks only when complete. A writer that dies before
    // this leaves it outside the count, and the next Add can take it again.
    if (slot >= used)
        WdStore32(m_bytes, slot + 1);
    return static_cast<int>(slot);
}

// At 0 references the slot is free and its number may go to another name; the name bytes and the
// table's count stay. InUse has ruled out 0, so the subtraction cannot wrap.
bool WdSharedNames::Release(int slot) {
    if (slot < 0 || static_cast<uint32_t>(slot) >= UsedSlots() || !InUse(static_cast<uint32_t>(slot)))
        return false;
    unsigned char* p = Slot(static_cast<uint32_t>(slot));
    WdStore32(p, WdLoad32(p) - 1);
    return true;
}

bool WdSharedNames::Name(int slot, std::string* name) const {
    if (slot < 0 || static_cast<uint32_t>(slot) >= UsedSlots() || !InUse(static_cast<uint32_t>(slot)))
        return false;
    const unsigned char* p = Slot(static_cast<uint32_t>(slot));
    name->assign(reinterpret_cast<const char*>(p + 5), p[4]);
    return true;
}

// For effective user 1000 the name is "wiredraw-1000", and with the variable set to "test" it is
// "wiredraw-1000-test".
std::string WdSharedSegmentName() {
    const char* suffix = std::getenv("WIREDRAW_SHARED_SEGMENT");
    if (suffix != nullptr && std::strcmp(suffix, "off") == 0)
        return {};
    std::string name = "wiredraw-" + std::to_string(geteuid());
    if (suffix != nullptr && *suffix != '\0')
        name += std::string("-") + suffix;
    return name;
}

namespace {

pthread_mutex_t* LockOf(unsigned char* bytes) {
    return reinterpret_cast<pthread_mutex_t*>(bytes + WdSharedSegmentLayout::kLockOffset);
}

// The magic is accessed atomically so that the creator's release store pairs with the opener's
// acquire load: who sees the magic also sees the finished mutex and version.
std::atomic<uint32_t>& MagicOf(unsigned char* bytes) {
    return *reinterpret_cast<std::atomic<uint32_t>*>(bytes + WdSharedSegmentLayout::kMagicOffset);
}

void Refuse(const std::string& name, const char* why) {
    std::fprintf(stderr, "shared segment \"%s\": %s; names stay in this process\n", name.c_str(), why);
}

bool Initialise(unsigned char* bytes) {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    // Robust, so that the next locker gets EOWNERDEAD when a holder dies, instead of running into
    // its timeout.
    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    int failed = pthread_mutex_init(LockOf(bytes), &attributes);
    pthread_mutexattr_destroy(&attributes);
    if (failed != 0)
        return false;
    WdStore32(bytes + WdSharedSegmentLayout::kVersionOffset, WdSharedSegmentLayout::kVersion);
    MagicOf(bytes).store(WdSharedSegmentLayout::kMagic, std::memory_order_release);
    return true;
}

// The creator sets the magic last; an opener waits for it, and refuses what never gets it.
bool WaitReady(unsigned char* bytes) {
    for (int waited = 0; waited < kWaitMs; ++waited) {
        if (MagicOf(bytes).load(std::memory_order_acquire) == WdSharedSegmentLayout::kMagic)
            return true;
        timespec ms{0, 1000000};
        nanosleep(&ms, nullptr);
    }
    return false;
}

unsigned char* Attach() {
    std::string name = WdSharedSegmentName();
    if (name.empty())
        return nullptr;
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(WdSharedSegmentLayout::kSize), name.c_str());
    if (mapping == nullptr) {
        Refuse(name, "not opened");
        return nullptr;
    }
    // Read before MapViewOfFile, which may change the last error. It decides who initialises: a
    // second pthread_mutex_init would destroy a lock already in use.
    bool created = GetLastError() != ERROR_ALREADY_EXISTS;
    auto* bytes = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    CloseHandle(mapping); // the view keeps it
    if (bytes == nullptr) {
        Refuse(name, "not mapped");
        return nullptr;
    }
    const char* problem = nullptr;
    // The version is compared only after the magic is known to be set, because the creator writes
    // it before the magic.
    if (created && !Initialise(bytes))
        problem = "its lock could not be made";
    else if (!created && !WaitReady(bytes))
        problem = "its creator never finished it";
    else if (WdLoad32(bytes + WdSharedSegmentLayout::kVersionOffset) != WdSharedSegmentLayout::kVersion)
        problem = "it has another version";
    if (problem != nullptr) {
        Refuse(name, problem);
        UnmapViewOfFile(bytes);
        return nullptr;
    }
    return bytes;
}

// Attached on first use, and again on the first use after a detach.
std::mutex s_segmentMutex;
unsigned char* s_segment = nullptr;
// True with a null s_segment records a refused attempt, so later uses do not repeat the wait or
// the message until a detach.
bool s_attached = false;

// The mutex is held through Attach, so threads racing on the first use wait for one result and do
// not map the segment twice.
unsigned char* TheSegment() {
    std::lock_guard lock(s_segmentMutex);
    if (!s_attached) {
        s_segment = Attach();
        s_attached = true;
    }
    return s_segment;
}

} // namespace

void WdDetachSharedSegment() {
    std::lock_guard lock(s_segmentMutex);
    if (s_segment != nullptr)
        UnmapViewOfFile(s_segment);
    s_segment = nullptr;
    s_attached = false;
}

WdSharedSegmentLock::WdSharedSegmentLock() {
    unsigned char* bytes = TheSegment();
    if (bytes == nullptr)
        return;
    // Set before the lock is tried, so Available() stays true when only the lock is missed.
    m_bytes = bytes;
    timespec until;
    // pthread_mutex_timedlock takes an absolute time on this clock, not a duration.
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += kWaitMs / 1000;
    int result = pthread_mutex_timedlock(LockOf(bytes), &until);
    if (result == EOWNERDEAD) {
        // Every slot and entry the dead holder touched is well formed or free; the lock is ours
        // to go on with.
        std::fprintf(stderr, "shared segment: a process died holding its lock; taken over\n");
        // Without this call the unlock would leave the mutex unusable for every process.
        pthread_mutex_consistent(LockOf(bytes));
        result = 0;
    }
    if (result != 0) {
        std::fprintf(stderr, "shared segment: its lock is not had (%s)\n", std::strerror(result));
        SetLastError(ERROR_BUSY);
        return;
    }
    m_locked = true;
}

WdSharedSegmentLock::~WdSharedSegmentLock() {
    if (m_locked)
        pthread_mutex_unlock(LockOf(m_bytes));
}

// Without the lock the view is over null, and its methods would read through it;
// WdSharedNamesLock::Names returns null in that case.
WdSharedNames WdSharedSegmentLock::Names(WdSharedTable table) {
    return WdSharedNames(Bytes() == nullptr ? nullptr
                                            : m_bytes + (table == WdSharedTable::messages
                                                             ? WdSharedSegmentLayout::kMessagesOffset
                                                             : WdSharedSegmentLayout::kAtomsOffset));
}

WdProcessTable WdSharedSegmentLock::Processes() {
    return WdProcessTable(Bytes() == nullptr ? nullptr : m_bytes + WdSharedSegmentLayout::kProcessesOffset);
}

// Relies on m_lock being declared before m_names: members are built in that order, so the lock is
// taken before the table is asked for.
WdSharedNamesLock::WdSharedNamesLock(WdSharedTable table) : m_names(m_lock.Names(table)) {}
