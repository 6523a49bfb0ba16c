// Share modes hold between opens of one file, in this process and in another.
#include "platform/ole/share_lock.h"
#include "tests/ole/ole_test_util.h"

#include <fcntl.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test starts from a compound file with one small stream, already closed, so no lock is left
// over from the set-up. The tests then put two opens of that file against each other, from one
// process, from a forked child, or with locks taken directly on a descriptor, and compare the
// result codes. A lock lasts as long as the open that took it, so a conflicting root is released
// before an open that is expected to succeed.
class ShareModeTest : public OleTest {
protected:
    void SetUp() override {
        OleTest::SetUp();
        IStorage* root = nullptr;
        ASSERT_EQ(StgCreateDocfile(Path("s.cfb").c_str(), kCreateRW, 0, &root), S_OK);
        MakeStream(root, u"data", Pattern(1000, 1))->Release();
        root->Release();
    }
    HRESULT Open(DWORD mode, IStorage** root) {
        return StgOpenStorage(Path("s.cfb").c_str(), nullptr, mode, nullptr, 0, root);
    }
};

struct ShareCase {
    DWORD first;
    DWORD second;
    HRESULT expected;
};

TEST_F(ShareModeTest, SecondOpenFollowsTheFirstOpensSharing) {
    constexpr DWORD kRead = STGM_READ;
    const ShareCase cases[] = {
        {kRead | STGM_SHARE_DENY_WRITE, kRead | STGM_SHARE_DENY_WRITE, S_OK},
        {kRead | STGM_SHARE_DENY_NONE, kRead | STGM_SHARE_DENY_NONE, S_OK},
        {kRead | STGM_SHARE_DENY_WRITE, kRead | STGM_SHARE_DENY_NONE, S_OK},
        {kRead | STGM_SHARE_DENY_WRITE, kOpenRW, STG_E_SHAREVIOLATION},
        {kRead | STGM_SHARE_DENY_NONE, kOpenRW, STG_E_SHAREVIOLATION},
        {kOpenRW, kRead | STGM_SHARE_DENY_WRITE, STG_E_SHAREVIOLATION},
        {kOpenRW, kRead | STGM_SHARE_DENY_NONE, STG_E_SHAREVIOLATION},
        {kRead | STGM_SHARE_EXCLUSIVE, kRead | STGM_SHARE_DENY_NONE, STG_E_SHAREVIOLATION},
        {kRead | STGM_SHARE_DENY_NONE, kRead | STGM_SHARE_EXCLUSIVE, STG_E_SHAREVIOLATION},
        {kRead | STGM_SHARE_DENY_READ, kRead | STGM_SHARE_DENY_WRITE, STG_E_SHAREVIOLATION},
        {kRead, kRead | STGM_SHARE_DENY_WRITE, S_OK}, // no sharing bits: a mode of its own
    };
    for (const ShareCase& c : cases) {
        IStorage* first = nullptr;
        ASSERT_EQ(Open(c.first, &first), S_OK);
        IStorage* second = nullptr;
        EXPECT_EQ(Open(c.second, &second), c.expected) << std::hex << c.first << " then " << c.second;
        if (second)
            second->Release();
        first->Release();
        // Released opens hold nothing.
        IStorage* after = nullptr;
        // kOpenRW is refused even beside a reader that denies nothing, as a row above shows, so
        // its success here means that both earlier opens gave up their locks.
        ASSERT_EQ(Open(kOpenRW, &after), S_OK);
        after->Release();
    }
}

TEST_F(ShareModeTest, CreateOverAnOpenFileIsRefusedAndLeavesItIntact) {
    IStorage* reader = nullptr;
    ASSERT_EQ(Open(kOpenReadDenyWrite, &reader), S_OK);
    IStorage* created = nullptr;
    // kCreateRW includes STGM_CREATE, which replaces an existing file, so the sharing check has to
    // come before the contents are touched. The read through the older open shows that they were
    // not.
    EXPECT_EQ(StgCreateDocfile(Path("s.cfb").c_str(), kCreateRW, 0, &created), STG_E_SHAREVIOLATION);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(ReadStream(reader, u"data"), Pattern(1000, 1));
    reader->Release();
}

TEST_F(ShareModeTest, LocksHoldAcrossProcesses) {
    // ready carries the child's result to the parent, and done holds the child, with its storage
    // open, until the parent has tried its own open.
    int ready[2];
    int done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        IStorage* root = nullptr;
        const char ok = Open(kOpenRW, &root) == S_OK ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        char c;
        (void)!read(done[0], &c, 1);
        if (root)
            root->Release();
        // _exit skips the exit handlers and buffered output that fork copied from the parent,
        // which would otherwise run or appear twice.
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    IStorage* root = nullptr;
    EXPECT_EQ(Open(kOpenReadDenyWrite, &root), STG_E_SHAREVIOLATION);
    (void)!write(done[1], "x", 1);
    int status = 0;
    // The child releases its root before it exits, so after this wait the same open must succeed.
    waitpid(child, &status, 0);
    ASSERT_EQ(Open(kOpenReadDenyWrite, &root), S_OK);
    root->Release();
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        close(fd);
}

// What an open denies is what another program's open meets: a reader that shares writing lets a
// writer in, one that denies it does not, and denying reads leaves writers free.
TEST_F(ShareModeTest, AnOpensSharingIsWhatOtherProgramsMeet) {
    struct ForeignCase {
        DWORD ours;
        DWORD access; // of the other program's open, sharing everything
        HRESULT expected;
    };
    const ForeignCase cases[] = {
        {STGM_READ | STGM_SHARE_DENY_NONE, STGM_WRITE, S_OK},
        {STGM_READ | STGM_SHARE_DENY_NONE, STGM_READ, S_OK},
        {STGM_READ | STGM_SHARE_DENY_WRITE, STGM_WRITE, STG_E_SHAREVIOLATION},
        {STGM_READ | STGM_SHARE_DENY_WRITE, STGM_READ, S_OK},
        {STGM_READ | STGM_SHARE_DENY_READ, STGM_WRITE, S_OK},
        {STGM_READ | STGM_SHARE_DENY_READ, STGM_READ, STG_E_SHAREVIOLATION},
        {kOpenRW, STGM_READ, STG_E_SHAREVIOLATION},
    };
    for (const ForeignCase& c : cases) {
        IStorage* root = nullptr;
        ASSERT_EQ(Open(c.ours, &root), S_OK);
        const int fd = open(Path("s.cfb").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(AcquireShareLocks(fd, c.access, STGM_SHARE_DENY_NONE), c.expected)
            << std::hex << c.ours << " against " << c.access;
        close(fd);
        root->Release();
    }
}

// Locks our opens cannot take (another program's exclusive lock on the bytes) are a lock violation.
TEST_F(ShareModeTest, ForeignExclusiveLockIsALockViolation) {
    const int fd = open(Path("s.cfb").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The zeroed structure leaves l_pid at 0, as F_OFD_SETLK requires. Such a lock belongs to the
    // open file description and not to the process, so it conflicts with the storage's own open
    // even though both are in one process.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kShareLockBase;
    fl.l_len = 4;
    ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &fl), 0);
    IStorage* root = nullptr;
    EXPECT_EQ(Open(kOpenReadDenyWrite, &root), STG_E_LOCKVIOLATION);
    // Closing the only descriptor of that open drops its lock, so the next open finds the bytes
    // free.
    close(fd);
    ASSERT_EQ(Open(kOpenReadDenyWrite, &root), S_OK);
    root->Release();
}

} // namespace
