#include "platform/win/kernel/file_mapping.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/handle.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Lifetime of a named mapping: every section of it (one open of the object, behind handles and
// views) holds a shared flock on its descriptor. The last section to go finds the exclusive lock
// free and unlinks the object; an object whose exclusive lock is free when it is opened has no
// live holder (its last one died) and is made anew. The creator holds the exclusive lock until the
// object has its size, and whoever gets the shared lock checks that the name still leads to its
// object, so an open never sees a half-made object or one being removed.

namespace {

constexpr uint64_t kGranularity = 64 * 1024;
// How long an open waits for a creator to give the object its size.
constexpr int kLockWaitMs = 2000;
constexpr int kAttempts = 8;

struct Section {
    int fd = -1;
    uint64_t size = 0;
    bool writable = false;  // views may write through to the pages
    std::string sharedName; // empty for a private mapping

    Section() = default;
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;
    ~Section() {
        if (!sharedName.empty() && flock(fd, LOCK_EX | LOCK_NB) == 0)
            shm_unlink(sharedName.c_str());
        close(fd);
    }
};

class MappingObject : public WdKernelObject {
public:
    MappingObject(std::shared_ptr<Section> section, DWORD access)
        : m_section(std::move(section)), m_access(access) {}
    std::shared_ptr<Section> m_section;
    DWORD m_access; // the FILE_MAP_* rights views of this handle may have
};

struct View {
    std::shared_ptr<Section> section;
    size_t length;
};

struct ViewTable {
    std::mutex lock;
    std::map<uintptr_t, View> views;
};

ViewTable& TheViews() {
    static ViewTable table;
    return table;
}

void Refuse(const char* name, DWORD error, const std::string& why) {
    std::fprintf(stderr, "file mapping \"%s\": refused: %s\n", name, why.c_str());
    SetLastError(error);
}

// Another user's object, or one that group or others may change, could feed us any bytes.
bool Trusted(const char* name, const struct stat& st) {
    if (st.st_uid != geteuid()) {
        Refuse(name, ERROR_ACCESS_DENIED,
               "owned by uid " + std::to_string(st.st_uid) + ", not by uid " + std::to_string(geteuid()));
        return false;
    }
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        Refuse(name, ERROR_ACCESS_DENIED, std::string("group or others may reach it (mode ") + mode + ")");
        return false;
    }
    return true;
}

bool SameObject(int fd, const std::string& sharedName) {
    int check = shm_open(sharedName.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (check < 0)
        return false;
    struct stat a, b;
    bool same = fstat(fd, &a) == 0 && fstat(check, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    close(check);
    return same;
}

bool WaitSharedLock(int fd) {
    for (int waited = 0; waited < kLockWaitMs; ++waited) {
        if (flock(fd, LOCK_SH | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        timespec ms{0, 1000000};
        nanosleep(&ms, nullptr);
    }
    return false;
}

enum class Outcome { done, failed, retry };

// Makes the object exclusively; EEXIST leaves it to OpenExisting.
Outcome CreateNew(const std::string& sharedName, uint64_t size, int* out) {
    int fd = shm_open(sharedName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return Outcome::retry;
        WdSetLastErrorFromErrno();
        return Outcome::failed;
    }
    // The umask may have taken the owner's own bits from the mode.
    if (flock(fd, LOCK_EX) != 0 || fchmod(fd, 0600) != 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
        WdSetLastErrorFromErrno();
        shm_unlink(sharedName.c_str());
        close(fd);
        return Outcome::failed;
    }
    if (flock(fd, LOCK_SH) != 0 || !SameObject(fd, sharedName)) {
        close(fd); // an opener took it for abandoned and removed it: start again
        return Outcome::retry;
    }
    *out = fd;
    return Outcome::done;
}

// Opens the existing object: size is the one asked for (0: any size above 0).
Outcome OpenExisting(const char* name, const std::string& sharedName, bool write, uint64_t size, int* out,
                     uint64_t* actual) {
    int fd = shm_open(sharedName.c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT)
            return Outcome::retry;
        int err = errno;
        struct stat st;
        // Another user's object that we may not open is refused like one we may.
        if (err == EACCES && stat(("/dev/shm" + sharedName).c_str(), &st) == 0 && !Trusted(name, st))
            return Outcome::failed;
        SetLastError(WdErrorFromErrno(err));
        return Outcome::failed;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        WdSetLastErrorFromErrno();
        close(fd);
        return Outcome::failed;
    }
    if (!Trusted(name, st)) {
        close(fd);
        return Outcome::failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // No live holder: whoever made it died with it. Remove it and start again.
        shm_unlink(sharedName.c_str());
        close(fd);
        return Outcome::retry;
    }
    if (!WaitSharedLock(fd)) {
        close(fd);
        Refuse(name, ERROR_BUSY, "its creator does not finish making it");
        return Outcome::failed;
    }
    if (!SameObject(fd, sharedName) || fstat(fd, &st) != 0) {
        close(fd);
        return Outcome::retry;
    }
    uint64_t found = static_cast<uint64_t>(st.st_size);
    if (found == 0 || (size != 0 && found != size)) {
        close(fd);
        Refuse(name, found == 0 ? ERROR_FILE_INVALID : ERROR_INVALID_PARAMETER,
               "size " + std::to_string(found) +
                   (size != 0 ? ", not the " + std::to_string(size) + " asked for" : ""));
        return Outcome::failed;
    }
    *out = fd;
    *actual = found;
    return Outcome::done;
}

HANDLE AddMapping(std::shared_ptr<Section> section, DWORD access) {
    return WdAddKernelObject(std::make_unique<MappingObject>(std::move(section), access));
}

// The rights a view may have under a mapping's page protection.
DWORD RightsOf(DWORD protect) {
    switch (protect) {
    case PAGE_READONLY:
        return FILE_MAP_READ | FILE_MAP_COPY;
    case PAGE_WRITECOPY:
        return FILE_MAP_READ | FILE_MAP_COPY;
    case PAGE_READWRITE:
        return FILE_MAP_READ | FILE_MAP_WRITE | FILE_MAP_COPY;
    default:
        return 0;
    }
}

bool CopyOnWrite(DWORD access) {
    return access == FILE_MAP_COPY;
}

std::string SharedNameOf(const char* name) {
    std::string sharedName = WdSharedMemoryName(name);
    if (sharedName.empty())
        Refuse(name, ERROR_FILENAME_EXCED_RANGE, "the name is over " + std::to_string(NAME_MAX) + " bytes");
    return sharedName;
}

} // namespace

std::string WdSharedMemoryName(const char* name) {
    std::string shared = "/";
    for (const char* p = name; *p != '\0'; ++p)
        shared += (*p == '/' || *p == '\\') ? ':' : *p;
    if (shared.size() - 1 > NAME_MAX)
        return {};
    return shared;
}

HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                          LPCSTR name) {
    if (file != INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    protect &= ~static_cast<DWORD>(SEC_COMMIT | SEC_RESERVE);
    uint64_t size = (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow;
    DWORD rights = RightsOf(protect);
    if (rights == 0 || size == 0 || size > static_cast<uint64_t>(INT64_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto section = std::make_shared<Section>();
    section->size = size;
    section->writable = protect == PAGE_READWRITE;
    if (name == nullptr || *name == '\0') {
        section->fd = memfd_create("wd-mapping", MFD_CLOEXEC);
        if (section->fd < 0 || ftruncate(section->fd, static_cast<off_t>(size)) != 0) {
            WdSetLastErrorFromErrno();
            return nullptr;
        }
        HANDLE handle = AddMapping(std::move(section), rights);
        SetLastError(NO_ERROR);
        return handle;
    }
    std::string sharedName = SharedNameOf(name);
    if (sharedName.empty())
        return nullptr;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        int fd = -1;
        Outcome made = CreateNew(sharedName, size, &fd);
        if (made == Outcome::failed)
            return nullptr;
        bool existed = made == Outcome::retry;
        if (existed) {
            uint64_t actual = 0;
            Outcome opened = OpenExisting(name, sharedName, section->writable, size, &fd, &actual);
            if (opened == Outcome::failed)
                return nullptr;
            if (opened == Outcome::retry)
                continue;
        }
        section->fd = fd;
        section->sharedName = sharedName;
        HANDLE handle = AddMapping(std::move(section), rights);
        SetLastError(existed ? ERROR_ALREADY_EXISTS : NO_ERROR);
        return handle;
    }
    Refuse(name, ERROR_BUSY, "it keeps vanishing while being opened");
    return nullptr;
}

HANDLE OpenFileMappingA(DWORD access, BOOL, LPCSTR name) {
    if (name == nullptr || *name == '\0' ||
        (access & (FILE_MAP_READ | FILE_MAP_WRITE | FILE_MAP_COPY)) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string sharedName = SharedNameOf(name);
    if (sharedName.empty())
        return nullptr;
    bool write = (access & FILE_MAP_WRITE) != 0;
    int fd = -1;
    uint64_t size = 0;
    Outcome opened = OpenExisting(name, sharedName, write, 0, &fd, &size);
    if (opened == Outcome::failed)
        return nullptr;
    if (opened == Outcome::retry) {
        // Missing, or abandoned by a holder that died (and removed): there is no such mapping.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    auto section = std::make_shared<Section>();
    section->fd = fd;
    section->size = size;
    section->writable = write;
    section->sharedName = sharedName;
    DWORD rights = FILE_MAP_READ | FILE_MAP_COPY | (write ? FILE_MAP_WRITE : 0);
    return AddMapping(std::move(section), rights);
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T size) {
    auto* object = WdFindKernelObject<MappingObject>(mapping);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DWORD wanted = access & (FILE_MAP_READ | FILE_MAP_WRITE | FILE_MAP_COPY);
    if (access == FILE_MAP_ALL_ACCESS)
        wanted = FILE_MAP_READ | FILE_MAP_WRITE;
    if (wanted == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool copy = CopyOnWrite(wanted);
    bool write = copy || (wanted & FILE_MAP_WRITE) != 0;
    std::shared_ptr<Section> section = object->m_section;
    if ((wanted & ~object->m_access) != 0 || (write && !copy && !section->writable)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
    if (offset % kGranularity != 0) {
        SetLastError(ERROR_MAPPED_ALIGNMENT);
        return nullptr;
    }
    if (offset >= section->size || (size != 0 && size > section->size - offset)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    size_t length = size != 0 ? size : static_cast<size_t>(section->size - offset);
    int prot = PROT_READ | (write ? PROT_WRITE : 0);
    void* base =
        mmap(nullptr, length, prot, copy ? MAP_PRIVATE : MAP_SHARED, section->fd, static_cast<off_t>(offset));
    if (base == MAP_FAILED) {
        WdSetLastErrorFromErrno();
        return nullptr;
    }
    ViewTable& table = TheViews();
    std::lock_guard guard(table.lock);
    table.views.emplace(reinterpret_cast<uintptr_t>(base), View{std::move(section), length});
    return base;
}

BOOL UnmapViewOfFile(LPCVOID base) {
    ViewTable& table = TheViews();
    View view;
    {
        std::lock_guard guard(table.lock);
        auto it = table.views.find(reinterpret_cast<uintptr_t>(base));
        if (it == table.views.end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        view = std::move(it->second);
        table.views.erase(it);
    }
    munmap(const_cast<void*>(base), view.length);
    return TRUE; // the section goes, outside the lock, when this was its last view and handle
}
