/*
 * Checks Win32-style file mappings that are backed by POSIX shared memory when they have a name.
 * The tests create or open a mapping, map views of it, and compare the bytes, the last error and
 * the object under /dev/shm. Several fork children, because sharing by name, racing creators and
 * holders that die can only be seen across processes. Handles and views both keep a named object
 * alive, so the order in which they are closed is part of what is checked. Other tests alter or
 * plant an object with direct shm calls and expect it to be refused or replaced.
 */
#include "platform/win/kernel/file_mapping.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/handle.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Two units of 64 KiB, the step that view offsets must follow, so a view can start at the second
// unit and still have a full unit to map.
constexpr DWORD kSize = 128 * 1024;

// Names of this test process, so that parallel runs never meet.
std::string Unique(const char* tag) {
    return "wd-mapping-test-" + std::to_string(getpid()) + "-" + tag;
}

// Looks at the file system directly instead of opening the mapping, since OpenFileMappingA itself
// removes an object whose holders are gone. The converted name brings its own leading slash.
bool ObjectExists(const std::string& name) {
    struct stat st;
    return stat(("/dev/shm" + WdSharedMemoryName(name.c_str())).c_str(), &st) == 0;
}

// Runs body in a child process and returns its exit status (0 when it passed).
template <typename Body>
int InChild(Body body) {
    // The child leaves through _exit, so it never returns into the test runner or runs the
    // parent's exit handlers. A child ended by a signal is reported as 100, so a body should use
    // other nonzero codes for its own failures.
    pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(FileMapping, PrivateMappingSharesItsPagesAmongItsViewsAndOutlivesItsHandle) {
    HANDLE mapping =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_COMMIT, 0, kSize, nullptr);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    // A size of 0 maps from the offset to the end of the mapping. This view covers all 128 KiB and
    // the next one the upper 64 KiB, so byte 65536 here is byte 0 there.
    auto* first = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    auto* second = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 64 * 1024, 0));
    auto* copy = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_COPY, 0, 0, 4096));
    ASSERT_TRUE(first && second && copy);
    EXPECT_EQ(first[kSize - 1], 0);
    std::strcpy(first + 64 * 1024, "shared");
    EXPECT_STREQ(second, "shared");
    std::strcpy(copy, "own");
    EXPECT_EQ(first[0], 0); // a copy-on-write view keeps its writes
    ASSERT_TRUE(CloseHandle(mapping));
    // The handle is already closed, so this write shows that the remaining views still refer to
    // the same pages.
    first[64 * 1024] = 'S';
    EXPECT_EQ(second[0], 'S');
    EXPECT_TRUE(UnmapViewOfFile(first));
    EXPECT_TRUE(UnmapViewOfFile(second));
    EXPECT_TRUE(UnmapViewOfFile(copy));
    // The address was released above, so a second unmap has to fail instead of being ignored.
    EXPECT_FALSE(UnmapViewOfFile(first));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ADDRESS));
}

TEST(FileMapping, BadArgumentsFailWithWin32Errors) {
    // A closed handle stands for every handle that is not a mapping.
    HANDLE closed = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, nullptr);
    ASSERT_TRUE(CloseHandle(closed));
    // Reused in the view table below, where the last row needs this value not to be given out
    // again for readOnly or readWrite.
    HANDLE file = closed;
    struct Case {
        DWORD protect;
        // The two halves form one 64-bit size. A high half of 0x80000000 means 2^63 bytes, one
        // more than a signed 64-bit file size can hold.
        DWORD sizeHigh, sizeLow;
        HANDLE file;
        DWORD error;
    } cases[] = {
        {PAGE_READWRITE, 0, 0, INVALID_HANDLE_VALUE, ERROR_INVALID_PARAMETER},
        {PAGE_EXECUTE_READWRITE, 0, kSize, INVALID_HANDLE_VALUE, ERROR_INVALID_PARAMETER},
        {PAGE_READWRITE, 0x80000000u, 0, INVALID_HANDLE_VALUE, ERROR_INVALID_PARAMETER},
        {PAGE_READWRITE, 0, kSize, file, ERROR_NOT_SUPPORTED},
    };
    for (const Case& c : cases) {
        // Clears the last error so that a code left by the previous row cannot pass for this one.
        SetLastError(0);
        EXPECT_EQ(CreateFileMappingA(c.file, nullptr, c.protect, c.sizeHigh, c.sizeLow, nullptr), nullptr);
        EXPECT_EQ(GetLastError(), c.error) << c.protect << " " << c.sizeLow;
    }

    HANDLE readOnly = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, kSize, nullptr);
    HANDLE readWrite = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, nullptr);
    ASSERT_TRUE(readOnly && readWrite);
    // The offset and size rows sit on the limits: 4096 is page-aligned but not a multiple of 64
    // KiB, kSize leaves nothing to map, and 64 KiB plus 64 KiB + 1 ends one byte past the mapping.
    struct View {
        HANDLE mapping;
        DWORD access, offset;
        SIZE_T size;
        DWORD error;
    } views[] = {
        {readOnly, FILE_MAP_WRITE, 0, 0, ERROR_ACCESS_DENIED},
        {readOnly, FILE_MAP_ALL_ACCESS, 0, 0, ERROR_ACCESS_DENIED},
        {readWrite, FILE_MAP_READ, 4096, 0, ERROR_MAPPED_ALIGNMENT},
        {readWrite, FILE_MAP_READ, kSize, 0, ERROR_ACCESS_DENIED},
        {readWrite, FILE_MAP_READ, 64 * 1024, 64 * 1024 + 1, ERROR_ACCESS_DENIED},
        {readWrite, 0, 0, 0, ERROR_INVALID_PARAMETER},
        {file, FILE_MAP_READ, 0, 0, ERROR_INVALID_HANDLE},
    };
    for (const View& v : views) {
        SetLastError(0);
        EXPECT_EQ(MapViewOfFile(v.mapping, v.access, 0, v.offset, v.size), nullptr);
        EXPECT_EQ(GetLastError(), v.error) << v.access << " " << v.offset << " " << v.size;
    }
    // The counterpart of the row that was one byte too long: the same offset with exactly 64 KiB
    // ends at the last byte and must work.
    void* whole = MapViewOfFile(readWrite, FILE_MAP_READ, 0, 64 * 1024, 64 * 1024);
    EXPECT_NE(whole, nullptr);
    EXPECT_TRUE(UnmapViewOfFile(whole));
    void* readable = MapViewOfFile(readOnly, FILE_MAP_READ, 0, 0, 0);
    EXPECT_NE(readable, nullptr);
    EXPECT_TRUE(UnmapViewOfFile(readable));
    CloseHandle(readOnly);
    CloseHandle(readWrite);

    SetLastError(0);
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, Unique("missing").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(FileMapping, NamedMappingIsOpenedByNameAndGoesWithItsLastHolder) {
    std::string name = Unique("named");
    HANDLE created =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, name.c_str());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    auto* view = static_cast<char*>(MapViewOfFile(created, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    std::strcpy(view, "first");

    // Creating under a name in use still returns a handle. Only the last error tells a joined
    // object from a new one, so callers must read it before making another call.
    HANDLE again = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, name.c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    HANDLE reader = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    ASSERT_NE(reader, nullptr);
    // The access asked for on opening limits the views of that handle, even though the object
    // itself was created for reading and writing.
    EXPECT_EQ(MapViewOfFile(reader, FILE_MAP_WRITE, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    auto* read = static_cast<char*>(MapViewOfFile(reader, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read, "first");

    // Closing handles while a view stays keeps the object; the last view takes it away.
    CloseHandle(created);
    CloseHandle(again);
    CloseHandle(reader);
    EXPECT_TRUE(UnmapViewOfFile(read));
    // All three handles and one view are gone, but the view made through the first handle still
    // counts as a holder.
    EXPECT_TRUE(ObjectExists(name));
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_FALSE(ObjectExists(name));
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(FileMapping, NamesMapSeparatorsAndAreBoundByNameMax) {
    EXPECT_EQ(WdSharedMemoryName("Local\\wd/x\\y"), "/Local:wd:x:y");
    // The limit counts the name's own bytes, without the leading slash that the conversion adds.
    EXPECT_EQ(WdSharedMemoryName(std::string(NAME_MAX, 'n').c_str()), "/" + std::string(NAME_MAX, 'n'));
    EXPECT_EQ(WdSharedMemoryName(std::string(NAME_MAX + 1, 'n').c_str()), "");

    std::string name = "Local\\" + Unique("sep") + "/x";
    HANDLE mapping =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, name.c_str());
    ASSERT_NE(mapping, nullptr);
    struct stat st;
    ASSERT_EQ(stat(("/dev/shm/Local:" + Unique("sep") + ":x").c_str(), &st), 0);
    // The mask drops the file-type bits and leaves the permissions, which must give access to the
    // owner alone.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(st.st_size, static_cast<off_t>(kSize));
    CloseHandle(mapping);

    std::string longest = Unique("l");
    // Pads the name to exactly NAME_MAX bytes, the longest that works. The single n added below
    // takes it over the limit.
    longest += std::string(NAME_MAX - longest.size(), 'n');
    mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, longest.c_str());
    EXPECT_NE(mapping, nullptr);
    CloseHandle(mapping);
    testing::internal::CaptureStderr();
    EXPECT_EQ(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, (longest + "n").c_str()),
        nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, (longest + "n").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("over 255 bytes"), std::string::npos);
}

TEST(FileMapping, AnotherProcessSeesTheBytesAndWritesBack) {
    std::string name = Unique("two");
    HANDLE mapping =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, name.c_str());
    ASSERT_NE(mapping, nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    // Offset 70000 lies past the first 64 KiB, so the child finds the text only if its view
    // reaches into the second unit.
    std::strcpy(view + 70000, "from the parent");
    // Fork also hands the parent's view to the child, so the child maps its own view by name to
    // prove that the lookup works. Codes 1 and 2 tell a failed lookup from missing bytes.
    int status = InChild([&] {
        HANDLE opened =
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, name.c_str());
        if (opened == nullptr || GetLastError() != ERROR_ALREADY_EXISTS)
            return 1;
        auto* other = static_cast<char*>(MapViewOfFile(opened, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        if (other == nullptr || std::strcmp(other + 70000, "from the parent") != 0)
            return 2;
        std::strcpy(other, "from the child");
        return 0;
    });
    EXPECT_EQ(status, 0);
    // The view was asked for with FILE_MAP_WRITE alone, so this also relies on write access
    // including read access.
    EXPECT_STREQ(view, "from the child");
    UnmapViewOfFile(view);
    CloseHandle(mapping);
}

TEST(FileMapping, CopiesStartingTogetherShareOneObject) {
    constexpr int kCopies = 8;
    std::string name = Unique("together");
    // The pipe is a starting gate. Nothing is ever written to it: each child blocks in read until
    // the last write end is closed and read returns 0.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t pids[kCopies];
    for (int i = 0; i < kCopies; ++i) {
        pids[i] = fork();
        if (pids[i] == 0) {
            char go;
            // Each child inherits a write end and must close it, or its own copy would hold the
            // gate shut and read would never return.
            close(start[1]);
            if (read(start[0], &go, 1) != 0)
                _exit(1);
            HANDLE mapping =
                CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, name.c_str());
            // Taken before MapViewOfFile, which may change the last error. It marks the copy that
            // made the object.
            bool created = GetLastError() == NO_ERROR;
            auto* view =
                static_cast<char*>(mapping ? MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0) : nullptr);
            if (view == nullptr)
                _exit(2);
            // Byte 100 counts creators and lies clear of the flags in bytes 0 to 7. It is raised
            // before this copy sets its flag, so once all eight flags are seen the count is final.
            if (created)
                __atomic_fetch_add(view + 100, 1, __ATOMIC_SEQ_CST);
            view[i] = 1;
            // Everyone holds the object until every copy has written to it.
            for (int waited = 0; waited < 5000 && std::memchr(view, 0, kCopies) != nullptr; ++waited)
                usleep(1000);
            // Exit code 3 means that some flag never appeared, as when the copies ended up in
            // different objects. Code 4 means that the number of creators was not one.
            int result = std::memchr(view, 0, kCopies) != nullptr ? 3 : view[100] != 1 ? 4 : 0;
            UnmapViewOfFile(view);
            CloseHandle(mapping);
            _exit(result);
        }
    }
    close(start[0]);
    close(start[1]); // every copy starts at once
    // Every child must be reaped before the object is looked for, since a running copy could still
    // hold it.
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_FALSE(ObjectExists(name)); // the last to close removed it
}

TEST(FileMapping, MappingOfAKilledHolderCountsAsGone) {
    std::string name = Unique("killed");
    int status = InChild([&] {
        HANDLE mapping =
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, name.c_str());
        auto* view = static_cast<char*>(mapping ? MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0) : nullptr);
        if (view == nullptr)
            return 1;
        std::strcpy(view, "stale");
        return 0; // exits without closing, as a killed process would
    });
    ASSERT_EQ(status, 0);
    // The object itself outlives its holder, so the following open has to notice that nobody holds
    // it, report it as not found and remove it.
    ASSERT_TRUE(ObjectExists(name));
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(ObjectExists(name));

    // Leaves a second stale object, because the open above removed the first. This time creation
    // meets it and must start afresh: no ERROR_ALREADY_EXISTS, and a zero where "stale" began.
    InChild([&] {
        HANDLE mapping =
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, name.c_str());
        std::strcpy(static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)), "stale");
        return 0;
    });
    HANDLE fresh = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, name.c_str());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    auto* view = static_cast<char*>(MapViewOfFile(fresh, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view[0], 0);
    UnmapViewOfFile(view);
    CloseHandle(fresh);
}

// A held object of the name, changed behind the holder's back as another program could.
struct Tampered {
    // Goes into the object's name and into the trace of a failing case.
    const char* tag;
    mode_t mode;
    DWORD heldSize; // the size the holder made it with
    // 0 leaves the owner alone; another value is handed to fchown.
    uid_t owner;
    DWORD error;
    // Text that the refusal must contain, not the whole line.
    const char* logged;
};

TEST(FileMapping, UntrustedOrWrongSizedObjectsAreRefusedWithALogLine) {
    const Tampered cases[] = {
        {"group", 0660, kSize, 0, ERROR_ACCESS_DENIED, "group or others may reach it (mode 0660)"},
        {"other", 0604, kSize, 0, ERROR_ACCESS_DENIED, "(mode 0604)"},
        {"size", 0600, 2 * kSize, 0, ERROR_INVALID_PARAMETER, "size 262144, not the 131072 asked for"},
        {"owner", 0600, kSize, 12345, ERROR_ACCESS_DENIED, "owned by uid 12345"},
    };
    for (const Tampered& c : cases) {
        SCOPED_TRACE(c.tag);
        if (c.owner != 0 && geteuid() != 0)
            continue; // only root can give an object away
        std::string name = Unique(c.tag);
        HANDLE holder =
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, c.heldSize, name.c_str());
        ASSERT_NE(holder, nullptr);
        // A descriptor of its own, opened past the mapping calls, changes the object while the
        // holder keeps it alive. Without a live holder it would count as abandoned, which is a
        // different path.
        int fd = shm_open(WdSharedMemoryName(name.c_str()).c_str(), O_RDWR, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(fchmod(fd, c.mode), 0);
        if (c.owner != 0) {
            ASSERT_EQ(fchown(fd, c.owner, static_cast<gid_t>(-1)), 0);
        }
        close(fd);

        testing::internal::CaptureStderr();
        SetLastError(0);
        EXPECT_EQ(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, name.c_str()),
                  nullptr);
        EXPECT_EQ(GetLastError(), c.error);
        // OpenFileMappingA takes no size, so a wrong size cannot be refused there and only the
        // access cases are repeated.
        if (c.error == ERROR_ACCESS_DENIED) {
            EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
            EXPECT_EQ(GetLastError(), c.error);
        }
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("file mapping \"" + name + "\": refused: "), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        CloseHandle(holder);
        // The result is ignored because closing the holder may already have removed the object.
        shm_unlink(WdSharedMemoryName(name.c_str()).c_str()); // the holder leaves a foreign one
    }
}

TEST(FileMapping, AbandonedObjectOfOursIsMadeAnewButAnUntrustedOneIsLeft) {
    for (mode_t mode : {0600, 0660}) {
        std::string name = Unique(mode == 0600 ? "ours" : "loose");
        std::string shared = WdSharedMemoryName(name.c_str());
        // O_EXCL makes sure that the object is new. The umask can strip bits from the mode given
        // here, for example 0660 to 0640 under 022, so fchmod sets it again.
        int fd = shm_open(shared.c_str(), O_RDWR | O_CREAT | O_EXCL, mode);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(fchmod(fd, mode), 0);
        // The size differs from kSize on purpose: an abandoned object with mode 0600 is replaced,
        // so its old size must not lead to a refusal.
        ASSERT_EQ(ftruncate(fd, 4096), 0);
        ASSERT_EQ(write(fd, "old", 3), 3);
        close(fd);

        testing::internal::CaptureStderr();
        HANDLE mapping =
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, name.c_str());
        std::string log = testing::internal::GetCapturedStderr();
        if (mode == 0600) {
            ASSERT_NE(mapping, nullptr);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
            auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
            ASSERT_NE(view, nullptr);
            // A zero in place of the o of "old" shows that the contents were not carried over. The
            // empty log shows that replacing the object is silent.
            EXPECT_EQ(view[0], 0);
            UnmapViewOfFile(view);
            CloseHandle(mapping);
            EXPECT_EQ(log, "");
        } else {
            EXPECT_EQ(mapping, nullptr);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
            EXPECT_TRUE(ObjectExists(name));
            EXPECT_NE(log.find("(mode 0660)"), std::string::npos);
            // The refused call left the object in place, so the test has to remove it.
            shm_unlink(shared.c_str());
        }
    }
}

} // namespace
