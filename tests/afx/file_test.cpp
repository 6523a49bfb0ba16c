/*
 * Exercises CFile, CStdioFile and CMemFile against real files, pipes, a second process and memory
 * buffers. The FileTest fixture gives each test its own temporary folder, and WriteRaw and ReadRaw
 * bypass the tested classes so that the bytes on disk are judged independently. FileCause runs an
 * action and turns a thrown CFileException into plain values, which the error tables compare. The
 * memory file tests need no folder; they check growth steps, zero-filled gaps and who owns the
 * buffer after Detach or Close.
 */
#include "platform/afx/afx.h"
#include "platform/win/kernel/error.h"
#include "platform/win/kernel/file.h"
#include "platform/win/kernel/handle.h"

#include <gtest/gtest.h>

#include <vector>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Holds a copy of what the exception carried, so it can be compared after the exception is freed.
struct FileError {
    int cause = -1; // -1: nothing thrown
    LONG lOsError = 0;
};

// Copies the fields before Delete, since e may not be touched afterwards. Only CFileException is
// caught; an exception of another class passes on to the caller.
FileError FileCause(const std::function<void()>& f) {
    try {
        f();
    } catch (CFileException* e) {
        FileError error{e->m_cause, e->m_lOsError};
        e->Delete();
        return error;
    }
    return {};
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "wd-afxfile-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and m_dir
        // takes the name only once the folder exists.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // Removing entries needs write and search permission on the folder, so these are restored
        // first. The error_code overloads keep the cleanup from throwing.
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string PathOf(const char* name) const { return m_dir + "/" + name; }
    void WriteRaw(const char* name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes can be read back
        // as soon as the call returns. Existing content is replaced.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string ReadRaw(const char* name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        // Stream buffer iterators skip no white space and stop at no NUL byte, so the result is
        // exact. A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string m_dir;
};

} // namespace

TEST_F(FileTest, ReadWriteSeekAndLength) {
    CFile file;
    ASSERT_TRUE(file.Open(PathOf("data.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite));
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.GetLength(), 10u);
    // Offsets from the end are negative to go back: 10 - 4 = 6, which leaves four bytes for the
    // read below.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    char buf[16] = {};
    EXPECT_EQ(file.Read(buf, sizeof(buf)), 4u);
    EXPECT_STREQ(buf, "6789");
    // At the end of the file a read returns 0 and does not throw.
    EXPECT_EQ(file.Read(buf, sizeof(buf)), 0u);
    EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
    EXPECT_EQ(file.Seek(3, CFile::current), 5u);
    errno = EINTR; // left by some earlier call: the cut is made once all the same
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_EQ(file.SeekToEnd(), 3u);
    file.SeekToBegin();
    EXPECT_EQ(file.GetPosition(), 0u);
    file.Flush();
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    file.Flush(); // a closed file has nothing to commit
    EXPECT_EQ(ReadRaw("data.bin"), "012");
    // A file open only for reading cannot be cut or lengthened.
    CFile reading(PathOf("data.bin").c_str(), CFile::modeRead);
    // -1 is FileCause's value for nothing thrown, so this accepts whichever cause is reported.
    EXPECT_NE(FileCause([&] { reading.SetLength(1); }).cause, -1);
    reading.Close();
    EXPECT_EQ(ReadRaw("data.bin"), "012");

    // Without modeNoTruncate a create empties the file; with it the content stays.
    WriteRaw("keep.bin", "abc");
    CFile keep(PathOf("keep.bin").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(keep.GetLength(), 3u);
    keep.Close();
    CFile trunc(PathOf("keep.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(trunc.GetLength(), 0u);
}

TEST_F(FileTest, AbortClosesAnOpenFileAndForgetsIt) {
    WriteRaw("open", "x");
    CFile file(PathOf("open").c_str(), CFile::modeRead);
    // Kept in a local because Abort clears m_hFile, and the descriptor itself is to be probed
    // afterwards.
    const int fd = file.m_hFile;
    file.Abort();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "the descriptor is closed";
    EXPECT_STREQ(file.GetFilePath(), "");
    file.Abort(); // and again, on a closed file
}

TEST_F(FileTest, OpeningAnotherFileClosesTheOneHeld) {
    WriteRaw("first", "1");
    WriteRaw("second", "2");
    // The directory iterator holds a descriptor of its own while counting. It appears in both
    // counts, so the difference is unaffected.
    const auto descriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    const auto before = descriptors();
    CFile file(PathOf("first").c_str(), CFile::modeRead);
    ASSERT_TRUE(file.Open(PathOf("second").c_str(), CFile::modeRead));
    // One more than before, not two: the descriptor of the first file was released by the second
    // Open.
    EXPECT_EQ(descriptors(), before + 1);
    char c = 0;
    file.Read(&c, 1);
    EXPECT_EQ(c, '2');
}

// A pipe has nothing to commit: flushing it is no error.
TEST_F(FileTest, FlushingAPipeIsNoError) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    CFile writer(ends[1]);
    writer.Write("x", 1);
    EXPECT_EQ(FileCause([&] { writer.Flush(); }).cause, -1);
    // Close releases the write end that the object was given; the read end stays with the test,
    // which closes it below.
    writer.Close();
    close(ends[0]);
}

// A program started with its standard input closed has descriptor 0 free for the first file.
TEST_F(FileTest, AFileOpenedOnDescriptorZeroIsOpen) {
    WriteRaw("zero", "z");
    // Standard input is parked on a spare descriptor so that dup2 can put it back.
    const int saved = dup(0);
    ASSERT_NE(saved, -1);
    // POSIX hands out the lowest free descriptor, so the next open gets 0. A class that took 0 for
    // "not open" would fail here.
    close(0);
    CFile file;
    // Results are gathered in locals and checked only after standard input is back in place.
    const BOOL opened = file.Open(PathOf("zero").c_str(), CFile::modeRead);
    const int fd = file.m_hFile;
    char c = 0;
    if (opened)
        file.Read(&c, 1);
    file.Close();
    dup2(saved, 0);
    close(saved);
    EXPECT_TRUE(opened);
    EXPECT_EQ(fd, 0);
    EXPECT_EQ(c, 'z');
}

TEST_F(FileTest, NamesAcceptBackslashes) {
    std::filesystem::create_directory(PathOf("sub"));
    WriteRaw("sub/report.txt", "x");
    // The stored path is also tidied: \sub\.\..\sub\report.txt goes into sub, stays there, leaves
    // it and enters it again, ending as /sub/report.txt.
    std::string windowsStyle = m_dir + "\\sub\\.\\..\\sub\\report.txt";
    CFile file;
    ASSERT_TRUE(file.Open(windowsStyle.c_str(), CFile::modeRead));
    EXPECT_STREQ(file.GetFilePath(), PathOf("sub/report.txt").c_str());
    EXPECT_STREQ(file.GetFileName(), "report.txt");
    EXPECT_STREQ(file.GetFileTitle(), "report");
}

// The title is the name without its last extension; a name that starts with its only dot has none.
TEST_F(FileTest, TheTitleDropsOnlyTheLastExtension) {
    const struct {
        const char* path;
        const char* name;
        const char* title;
    } cases[] = {
        {"/d/report.txt", "report.txt", "report"},
        {"c:\\d\\archive.tar.gz", "archive.tar.gz", "archive.tar"},
        {"/d/.profile", ".profile", ".profile"},
        {"plain", "plain", "plain"},
    };
    for (const auto& c : cases) {
        CFile file;
        // Only sets the name and opens nothing, so the paths in the table need not exist.
        file.SetFilePath(c.path);
        EXPECT_STREQ(file.GetFileName(), c.name) << c.path;
        EXPECT_STREQ(file.GetFileTitle(), c.title) << c.path;
    }
}

TEST_F(FileTest, ErrorsMappedFromErrno) {
    WriteRaw("plain", "x");
    std::filesystem::create_directory(PathOf("dir"));
    struct Case {
        const char* what;
        std::function<void()> action;
        int cause;
        LONG lOsError;
    };
    // 300 characters exceed the 255 bytes that Linux file systems usually allow for one name.
    const std::string longName = PathOf(std::string(300, 'n').c_str());
    // The cause does not follow from the system code alone: a missing file and an empty name both
    // carry ENOENT, yet the first is fileNotFound and the second badPath.
    const Case cases[] = {
        {"missing file", [&] { CFile f(PathOf("missing").c_str(), CFile::modeRead); },
         CFileException::fileNotFound, ENOENT},
        {"missing folder", [&] { CFile f(PathOf("none/x").c_str(), CFile::modeRead); },
         CFileException::fileNotFound, ENOENT},
        {"empty name", [&] { CFile f("", CFile::modeRead); }, CFileException::badPath, ENOENT},
        {"no name", [&] { CFile f(nullptr, CFile::modeRead); }, CFileException::badPath, ENOENT},
        {"file used as folder", [&] { CFile f(PathOf("plain/x").c_str(), CFile::modeRead); },
         CFileException::badPath, ENOTDIR},
        {"name too long", [&] { CFile f(longName.c_str(), CFile::modeRead); }, CFileException::badPath,
         ENAMETOOLONG},
        {"folder opened as file", [&] { CFile f(PathOf("dir").c_str(), CFile::modeRead); },
         CFileException::accessDenied, EISDIR},
        {"full device",
         [&] {
             // Linux fails writes to this device with ENOSPC, which gives a full disk without
             // filling one.
             CFile f("/dev/full", CFile::modeWrite);
             f.Write("x", 1);
         },
         CFileException::diskFull, ENOSPC},
        {"seek before the start",
         [&] {
             CFile f(PathOf("plain").c_str(), CFile::modeRead);
             f.Seek(-1, CFile::begin);
         },
         CFileException::badSeek, EINVAL},
        {"seek on a pipe",
         [&] {
             int fds[2];
             ASSERT_EQ(pipe(fds), 0);
             CFile f(fds[0]);
             // The seek throws, so the pipe ends are closed by a destructor, which runs on the way
             // out of the lambda.
             struct Closer {
                 int* fds;
                 ~Closer() {
                     close(fds[0]);
                     close(fds[1]);
                 }
             } closer{fds};
             f.Seek(0, CFile::begin);
         },
         CFileException::badSeek, ESPIPE},
        {"seek on a closed file",
         [&] {
             CFile f;
             f.Seek(0, CFile::begin);
         },
         CFileException::invalidFile, EBADF},
        {"close of a descriptor closed underneath",
         [&] {
             // The descriptor is closed behind the object's back, so the system refuses the second
             // close and Close must report that.
             CFile f(PathOf("plain").c_str(), CFile::modeRead);
             ::close(f.m_hFile);
             f.Close();
         },
         CFileException::invalidFile, EBADF},
        {"remove missing", [&] { CFile::Remove(PathOf("missing").c_str()); }, CFileException::fileNotFound,
         ENOENT},
        {"rename missing", [&] { CFile::Rename(PathOf("missing").c_str(), PathOf("other").c_str()); },
         CFileException::fileNotFound, ENOENT},
        {"rename missing onto a file",
         [&] { CFile::Rename(PathOf("missing").c_str(), PathOf("plain").c_str()); },
         CFileException::fileNotFound, ENOENT},
        {"rename onto a file", [&] { CFile::Rename(PathOf("dir").c_str(), PathOf("plain").c_str()); },
         CFileException::accessDenied, EEXIST},
        {"read on a closed file",
         [&] {
             CFile f;
             char c;
             f.Read(&c, 1);
         },
         CFileException::invalidFile, EBADF},
        {"buffered write on a closed file",
         [&] {
             // WriteString works through a buffer, but a file that was never opened has to refuse
             // at the call itself.
             CStdioFile f;
             f.WriteString("x");
         },
         CFileException::invalidFile, EBADF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The device may be absent or not writable; that case is then skipped.
        if (c.cause == CFileException::diskFull && access("/dev/full", W_OK) != 0)
            continue;
        FileError error = FileCause(c.action);
        EXPECT_EQ(error.cause, c.cause);
        EXPECT_EQ(error.lOsError, c.lOsError);
    }
    // The failed renames onto this file must have left it as it was.
    EXPECT_EQ(ReadRaw("plain"), "x");

    // Open reports through its out-parameter, with the name as given.
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(PathOf("missing").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_STREQ(error.m_strFileName, PathOf("missing").c_str());

    // Root is not held back by permission bits, so the check would mean nothing there.
    if (geteuid() != 0) {
        WriteRaw("locked", "x");
        chmod(PathOf("locked").c_str(), 0400);
        EXPECT_EQ(FileCause([&] { CFile f(PathOf("locked").c_str(), CFile::modeWrite); }).cause,
                  CFileException::accessDenied);
    }
}

TEST_F(FileTest, RenameAndRemove) {
    WriteRaw("a", "1");
    CFile::Rename(PathOf("a").c_str(), PathOf("b").c_str());
    EXPECT_EQ(ReadRaw("b"), "1");
    EXPECT_FALSE(std::filesystem::exists(PathOf("a")));
    CFile::Remove(PathOf("b").c_str());
    EXPECT_FALSE(std::filesystem::exists(PathOf("b")));
}

TEST_F(FileTest, StatusQuery) {
    WriteRaw("status.txt", "hello");
    std::time_t before = std::time(nullptr);
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(PathOf("status.txt").c_str(), status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_STREQ(status.m_szFullName, PathOf("status.txt").c_str());
    EXPECT_EQ(status.m_attribute, CFile::normal);
    // The file was written just before the clock was read; five seconds either way allow for a
    // slow machine.
    EXPECT_LE(std::abs(status.m_mtime.GetTime() - before), 5);
    EXPECT_NE(status.m_ctime.GetTime(), 0);

    CFileStatus dirStatus;
    ASSERT_TRUE(CFile::GetStatus(m_dir.c_str(), dirStatus));
    EXPECT_NE(dirStatus.m_attribute & CFile::directory, 0);
    EXPECT_FALSE(CFile::GetStatus(PathOf("missing").c_str(), dirStatus));
    EXPECT_FALSE(CFile::GetStatus("", dirStatus)); // no name names no file
    EXPECT_FALSE(CFile::GetStatus(nullptr, dirStatus));
    // A file whose system keeps no birth time is dated by its last change.
    CFileStatus procStatus;
    ASSERT_TRUE(CFile::GetStatus("/proc/self/status", procStatus));
    EXPECT_NE(procStatus.m_ctime.GetTime(), 0);

    // SetStatus applies times and the read-only attribute.
    CFileStatus change = status;
    change.m_mtime = CTime(1000000000);
    change.m_atime = CTime(1000000500);
    change.m_attribute = CFile::readOnly;
    CFile::SetStatus(PathOf("status.txt").c_str(), change);
    ASSERT_TRUE(CFile::GetStatus(PathOf("status.txt").c_str(), status));
    EXPECT_EQ(status.m_mtime.GetTime(), 1000000000);
    EXPECT_EQ(status.m_atime.GetTime(), 1000000500);
    EXPECT_EQ(status.m_attribute, CFile::readOnly);
    // A time left at zero keeps the file's own: only the modification time moves.
    change.m_atime = CTime(0);
    change.m_mtime = CTime(1100000000);
    // The file is read-only by now, but its owner may still set its times.
    CFile::SetStatus(PathOf("status.txt").c_str(), change);
    ASSERT_TRUE(CFile::GetStatus(PathOf("status.txt").c_str(), status));
    EXPECT_EQ(status.m_mtime.GetTime(), 1100000000);
    EXPECT_EQ(status.m_atime.GetTime(), 1000000500);

    // The query on an open file.
    CFile file(PathOf("status.txt").c_str(), CFile::modeRead);
    CFileStatus open;
    ASSERT_TRUE(file.GetStatus(open));
    EXPECT_EQ(open.m_size, 5u);
    EXPECT_STREQ(open.m_szFullName, PathOf("status.txt").c_str());
}

// A file found from a working folder so deep that its full name does not fit the status's room.
TEST_F(FileTest, AStatusWhoseFullNameDoesNotFitIsNotGiven) {
    // Remembers the working folder when constructed and returns to it however the test ends, an
    // early ASSERT return included. TearDown then removes the tree from outside it. The error_code
    // overload keeps the destructor from throwing.
    struct WorkingFolderBack {
        std::filesystem::path start = std::filesystem::current_path();
        ~WorkingFolderBack() {
            std::error_code ec;
            std::filesystem::current_path(start, ec);
        }
    } back; // whatever fails on the way down
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
    std::string cwd = m_dir;
    constexpr size_t kDeepest = 4090; // a working folder a little shorter than a path may be
    // The 2 leaves room for a slash and at least one letter.
    while (cwd.size() + 2 <= kDeepest) {
        // With a start of 30 characters, twenty parts of 200 and their slashes reach 4050. The
        // next part is 4090 - 4050 - 1 = 39 long, which brings cwd to exactly 4090 and ends the
        // loop.
        const std::string part(std::min<size_t>(200, kDeepest - cwd.size() - 1), 'd');
        ASSERT_EQ(mkdir(part.c_str(), 0700), 0);
        // Going down one folder at a time keeps each call's name short, whatever the full path has
        // grown to.
        ASSERT_EQ(chdir(part.c_str()), 0);
        cwd += "/" + part;
    }
    std::ofstream("status.txt") << "hello";
    CFileStatus status, open;
    // The name given is short, but the full one is 4090 + 11 = 4101 characters, more than the 4096
    // that Linux allows for a path.
    const BOOL found = CFile::GetStatus("status.txt", status);
    // Starts as TRUE so that the FALSE expected below can only come from the call.
    BOOL foundOpen = TRUE;
    {
        CFile file("status.txt", CFile::modeRead);
        foundOpen = file.GetStatus(open);
    }
    // Removed by its short name while the deep folder is still the working one.
    unlink("status.txt");
    EXPECT_FALSE(found);
    EXPECT_FALSE(foundOpen);
}

TEST_F(FileTest, ShareModesBetweenOpens) {
    using F = CFile;
    struct Case {
        UINT first;
        UINT second;
        bool bAllowed;
    };
    // The test runs both ways: the second open fails if the first denies the access it wants, or
    // if it denies an access the first already has. So modeWrite with shareDenyNone refuses a
    // later modeRead with shareDenyWrite. The modeRead and modeReadWrite pair shows that no share
    // flag means no denial.
    const Case cases[] = {
        {F::modeRead | F::shareDenyWrite, F::modeRead | F::shareDenyWrite, true},
        {F::modeRead | F::shareDenyWrite, F::modeWrite | F::shareDenyNone, false},
        {F::modeRead | F::shareDenyWrite, F::modeRead | F::shareDenyNone, true},
        {F::modeRead | F::shareExclusive, F::modeRead | F::shareDenyNone, false},
        {F::modeRead | F::shareDenyNone, F::modeRead | F::shareExclusive, false},
        {F::modeWrite | F::shareDenyNone, F::modeRead | F::shareDenyWrite, false},
        {F::modeReadWrite | F::shareDenyRead, F::modeWrite | F::shareDenyNone, true},
        {F::modeReadWrite | F::shareDenyRead, F::modeRead | F::shareDenyNone, false},
        {F::modeRead, F::modeReadWrite, true},
        {F::modeWrite | F::shareExclusive, F::modeWrite | F::shareDenyNone, false},
    };
    WriteRaw("shared", "content");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.first << " then " << c.second);
        // Both files live inside the loop body, so their share modes are released before the next
        // pair is tried.
        CFile first;
        ASSERT_TRUE(first.Open(PathOf("shared").c_str(), c.first));
        CFile second;
        CFileException error;
        EXPECT_EQ(second.Open(PathOf("shared").c_str(), c.second, &error), c.bAllowed);
        if (!c.bAllowed) {
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
        }
    }
    // A refused create does not truncate; after the holder closes, the open succeeds.
    CFile holder(PathOf("shared").c_str(), F::modeRead | F::shareDenyWrite);
    CFile writer;
    EXPECT_FALSE(writer.Open(PathOf("shared").c_str(), F::modeCreate | F::modeWrite));
    EXPECT_EQ(ReadRaw("shared"), "content");
    // The same create that was just refused must now pass, which shows that the refusal came from
    // the holder alone.
    holder.Close();
    EXPECT_TRUE(writer.Open(PathOf("shared").c_str(), F::modeCreate | F::modeWrite));
}

// CFile and the kernel's CreateFile keep share modes in the same locks, so neither can open
// a file past the other's denial.
TEST_F(FileTest, ShareModesAgreeWithCreateFile) {
    WriteRaw("mixed", "x");
    {
        // The inner scope ends this hold before the second half opens the same file.
        CFile held(PathOf("mixed").c_str(), CFile::modeRead | CFile::shareExclusive);
        // This request shares everything, so the refusal can only come from the exclusive hold.
        HANDLE h = CreateFileA(PathOf("mixed").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    // Now the other direction: a share mode of 0 denies all further access, and CFile must respect
    // it.
    HANDLE h = CreateFileA(PathOf("mixed").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CFile second;
    EXPECT_FALSE(second.Open(PathOf("mixed").c_str(), CFile::modeRead | CFile::shareDenyNone));
    CloseHandle(h);
}

TEST_F(FileTest, ShareModeHoldsAgainstAnotherProcess) {
    WriteRaw("other", "x");
    // One pipe each way fixes the order: the child opens the file and reports, the parent tries
    // its own open and then tells the child to end.
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        CFile held;
        // The result travels as a letter, because a failed expectation in the child would not be
        // seen by the parent.
        char c = held.Open(PathOf("other").c_str(), CFile::modeRead | CFile::shareExclusive) ? 'y' : 'n';
        (void)!write(toParent[1], &c, 1);
        (void)!read(toChild[0], &c, 1);
        // _exit skips destructors and the test framework's own ending, so the child never runs
        // TearDown on the folder the parent is still using. Its hold on the file goes with the
        // process.
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(PathOf("other").c_str(), CFile::modeRead | CFile::shareDenyNone, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    (void)!write(toChild[1], "x", 1);
    int status = 0;
    // The open below may succeed only once the child is gone, so the wait has to come first.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(file.Open(PathOf("other").c_str(), CFile::modeRead | CFile::shareDenyNone));
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
        close(fd);
}

TEST_F(FileTest, StdioTextModeTranslatesLineEnds) {
    {
        CStdioFile out(PathOf("text.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        EXPECT_TRUE(out.IsTextMode());
        out.WriteString("first\n\nthird\rpart\n");
        out.WriteString("last");
        // The position counts bytes as stored: 5 + 2 for the first line, 2 for the empty one, 10 +
        // 2 for the third and 4 for the last make 25. The lone CR in the third line is not
        // expanded.
        EXPECT_EQ(out.GetPosition(), 25u);
        out.Close();
    }
    EXPECT_EQ(ReadRaw("text.txt"), "first\r\n\r\nthird\rpart\r\nlast");

    // No type flag is given, and the lines still come back without their CR: text mode is the
    // default.
    CStdioFile in(PathOf("text.txt").c_str(), CFile::modeRead);
    CString line;
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_STREQ(line, "first");
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_STREQ(line, "");
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_STREQ(line, "third\rpart");
    ASSERT_TRUE(in.ReadString(line));
    // A last line without a line feed still counts as a line; only the call after it returns
    // FALSE.
    EXPECT_STREQ(line, "last");
    EXPECT_FALSE(in.ReadString(line));
    EXPECT_STREQ(line, "");

    // The buffer form keeps the line feed and splits long lines.
    in.SeekToBegin();
    // Room for four characters and the terminator, so "first\n" arrives as "firs" and then "t\n".
    char buf[5];
    ASSERT_NE(in.ReadString(buf, sizeof(buf)), nullptr);
    EXPECT_STREQ(buf, "firs");
    ASSERT_NE(in.ReadString(buf, sizeof(buf)), nullptr);
    EXPECT_STREQ(buf, "t\n");
    ASSERT_NE(in.ReadString(buf, sizeof(buf)), nullptr);
    EXPECT_STREQ(buf, "\n");
    // No buffer, or one without room, reads nothing and writes nothing; a buffer with room only
    // for the terminator holds an empty string, which is no end of the file.
    EXPECT_EQ(in.ReadString(nullptr, sizeof(buf)), nullptr);
    EXPECT_EQ(in.ReadString(buf, 0), nullptr);
    EXPECT_STREQ(buf, "\n");
    EXPECT_EQ(in.ReadString(buf, 1), buf);
    EXPECT_STREQ(buf, "");
    // The calls with no usable room took nothing from the file, so this read starts at the third
    // line.
    ASSERT_NE(in.ReadString(buf, sizeof(buf)), nullptr);
    EXPECT_STREQ(buf, "thir");
}

TEST_F(FileTest, StdioTextReadPassesANulByteOnLikeAnyOther) {
    // The explicit length of 6 is needed because a string built from the bare literal would stop
    // at the NUL.
    WriteRaw("nul.txt", std::string("a\0b\r\nc", 6));
    CStdioFile in(PathOf("nul.txt").c_str(), CFile::modeRead);
    char raw[8] = {};
    EXPECT_EQ(in.Read(raw, 2), 2u);
    EXPECT_EQ(raw[2], '\0') << "nothing past the count is written";
    // Four bytes are left on disk, but CR LF arrives as a single line feed, so three are returned.
    EXPECT_EQ(in.Read(raw + 2, sizeof(raw) - 2), 3u);
    EXPECT_EQ(std::string(raw, 5), std::string("a\0b\nc", 5));
    // A line holds its NUL byte too.
    in.SeekToBegin();
    CString line;
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line.GetLength(), 3);
    EXPECT_EQ(std::string(line.GetString(), 3), std::string("a\0b", 3));
    // So does a line read into a buffer: the read goes on to the line feed.
    in.SeekToBegin();
    char buf[8] = {};
    ASSERT_NE(in.ReadString(buf, sizeof(buf)), nullptr);
    // Compared by length, since a C string comparison would end at the NUL.
    EXPECT_EQ(std::string(buf, 4), std::string("a\0b\n", 4));
    ASSERT_NE(in.ReadString(buf, sizeof(buf)), nullptr);
    EXPECT_STREQ(buf, "c");
}

TEST_F(FileTest, StdioTextWriteTakesOnlyTheBytesItIsGiven) {
    {
        CStdioFile out(PathOf("count.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        out.Write("ab\ncd", 2); // the line feed after the count is not the caller's
        out.Close();
    }
    EXPECT_EQ(ReadRaw("count.txt"), "ab");
}

TEST_F(FileTest, StdioCrLfAcrossTheBuffer) {
    // The CR is the last byte of the first 4096-byte read.
    WriteRaw("edge.txt", std::string(4095, 'a') + "\r\nz");
    CStdioFile in(PathOf("edge.txt").c_str(), CFile::modeRead);
    CString line;
    ASSERT_TRUE(in.ReadString(line));
    // The CR alone does not tell whether a line ends there; the reader has to fetch the next block
    // and see the line feed. A CR given out too early would make the length 4096.
    EXPECT_EQ(line.GetLength(), 4095);
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_STREQ(line, "z");
    EXPECT_FALSE(in.ReadString(line));
}

TEST_F(FileTest, StdioBinaryModeIsByteExact) {
    {
        CStdioFile out(PathOf("bin").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        EXPECT_FALSE(out.IsTextMode());
        out.WriteString("a\nb\r\n");
        out.Write("\x00\n", 2);
    }
    EXPECT_EQ(ReadRaw("bin"), std::string("a\nb\r\n\x00\n", 7));
    CStdioFile in(PathOf("bin").c_str(), CFile::modeRead | CFile::typeBinary);
    CString line;
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_STREQ(line, "a");
    ASSERT_TRUE(in.ReadString(line));
    // Binary mode still splits lines at the line feed, but leaves the CR in the line.
    EXPECT_STREQ(line, "b\r");
    // The two lines took five of the seven bytes, leaving a NUL and a line feed.
    char raw[4];
    EXPECT_EQ(in.Read(raw, 1), 1u) << "no more than asked, with more to come";
    EXPECT_EQ(raw[0], '\0');
    EXPECT_EQ(in.Read(raw, sizeof(raw)), 1u);
    EXPECT_EQ(raw[0], '\n');
}

TEST_F(FileTest, StdioReadThenWriteInPlace) {
    WriteRaw("mixed", "line1\r\nline2\r\n");
    CStdioFile file(PathOf("mixed").c_str(), CFile::modeReadWrite);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    // "line1" and its CR LF make 7. The position is the caller's, however far the buffer has read
    // ahead.
    EXPECT_EQ(file.GetPosition(), 7u);
    // The write must land at 7, so anything read ahead has to be given up and the file position
    // moved back first.
    file.WriteString("LINE");
    file.Flush();
    EXPECT_EQ(ReadRaw("mixed"), "line1\r\nLINE2\r\n");
    // Reading resumes right behind the four bytes written, at the old "2".
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "2");
    EXPECT_FALSE(file.ReadString(line));
    file.Close();
    EXPECT_EQ(ReadRaw("mixed"), "line1\r\nLINE2\r\n") << "reading after a flush writes nothing";
}

TEST(MemFile, GrowsAndReadsBack) {
    CMemFile file(16);
    std::string data(40, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>('A' + i % 26);
    // With steps of 16, 25 bytes need a buffer of 32 and the total of 40 needs 48, so both writes
    // make it grow.
    file.Write(data.data(), 25);
    file.Write(data.data() + 25, 15);
    EXPECT_EQ(file.GetLength(), 40u);
    EXPECT_EQ(file.GetPosition(), 40u);
    file.SeekToBegin();
    std::string back(50, '\0');
    EXPECT_EQ(file.Read(back.data(), 50), 40u);
    back.resize(40);
    EXPECT_EQ(back, data);

    // Past the end: reads give nothing; a write leaves a zero-filled gap.
    EXPECT_EQ(file.Seek(10, CFile::end), 50u);
    char c;
    EXPECT_EQ(file.Read(&c, 1), 0u);
    // The byte lands at offset 50, which makes the length 51 and offsets 40 to 49 the gap.
    file.Write("!", 1);
    EXPECT_EQ(file.GetLength(), 51u);
    file.Seek(40, CFile::begin);
    char gap[11];
    ASSERT_EQ(file.Read(gap, 11), 11u);
    EXPECT_EQ(std::string(gap, 11), std::string(10, '\0') + "!");

    EXPECT_EQ(FileCause([&] { file.Seek(-1, CFile::begin); }).cause, CFileException::badSeek);
    // A refused seek must leave the position where the last read ended, at 40 + 11 = 51.
    EXPECT_EQ(file.GetPosition(), 51u);

    file.SetLength(5);
    // Cutting the file below the position pulls the position back to the new end.
    EXPECT_EQ(file.GetPosition(), 5u);
    // Offsets 5 to 7 held "FGH" before the cut. Lengthening must clear them so that the old bytes
    // do not come back.
    file.SetLength(8);
    file.SeekToBegin();
    char grown[8];
    ASSERT_EQ(file.Read(grown, 8), 8u);
    EXPECT_EQ(std::string(grown, 8), std::string("ABCDE\0\0\0", 8));

    // The length has to be taken before Detach, which leaves the file empty.
    SIZE_T nLength = static_cast<SIZE_T>(file.GetLength());
    BYTE* p = file.Detach();
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p), nLength), std::string("ABCDE\0\0\0", 8));
    // After Detach the buffer belongs to the caller; it came from the C heap, hence free.
    std::free(p);
}

TEST(MemFile, AttachedBuffers) {
    // Not growable: the file is the whole buffer and writing past it fails.
    BYTE fixed[4] = {1, 2, 3, 4};
    CMemFile file(fixed, sizeof(fixed));
    EXPECT_EQ(file.GetLength(), 4u);
    // Writes go straight into the caller's array, with no copy in between.
    file.Write("\x09", 1);
    EXPECT_EQ(fixed[0], 9);
    file.SeekToEnd();
    bool bThrown = false;
    try {
        file.Write("x", 1);
    } catch (CMemoryException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    // The pointer handed back is the caller's own array, so there is nothing to free.
    EXPECT_EQ(file.Detach(), fixed);

    // Growable: starts empty in the caller's buffer and moves to its own when it grows.
    BYTE small[4] = {};
    // The array offers 4 bytes and the growth step is 8. The first 3 bytes fit in place; the next
    // 5 make 8 and force the move to a buffer of the file's own.
    CMemFile growing(small, sizeof(small), 8);
    EXPECT_EQ(growing.GetLength(), 0u);
    growing.Write("abc", 3);
    EXPECT_EQ(small[0], 'a');
    growing.Write("defgh", 5);
    EXPECT_EQ(growing.GetLength(), 8u);
    BYTE* p = growing.Detach();
    // This pointer is to heap memory that the caller must free, while small stays an ordinary
    // local array.
    EXPECT_NE(p, small);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p), 8), "abcdefgh");
    std::free(p);
}

// Records the sizes the file asks for when it grows.
class CSizeRecordingMemFile : public CMemFile {
public:
    explicit CSizeRecordingMemFile(UINT nGrowBytes) : CMemFile(nGrowBytes) {}
    // Entries are the full sizes asked for, not the increments, in order of the calls.
    std::vector<SIZE_T> m_sizes;

protected:
    BYTE* Alloc(SIZE_T nBytes) override {
        m_sizes.push_back(nBytes);
        return CMemFile::Alloc(nBytes);
    }
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override {
        m_sizes.push_back(nBytes);
        return CMemFile::Realloc(lpMem, nBytes);
    }
};

TEST(MemFile, GrowsInWholeStepsAndSeeksBackToTheStart) {
    CSizeRecordingMemFile file(1024);
    std::vector<char> data(3000, 'x');
    file.Write(data.data(), 1024); // exactly one step
    file.Write(data.data(), 1);    // one byte into the next
    file.Write(data.data(), 1023); // fills it exactly
    file.Write(data.data(), 952);  // 3000 bytes take a third step
    // Sizes are rounded up to whole steps: 1024 fits one exactly, 1025 takes 2048, 2048 fits
    // without a request, and 3000 takes 3072. A spare step taken at an exact fit would show up as
    // a further or larger entry.
    EXPECT_EQ(file.m_sizes, (std::vector<SIZE_T>{1024, 2048, 3072}));

    file.Seek(4, CFile::begin);
    // A seek is judged by where it lands, not by the sign of its offset: 4 - 4 = 0 is valid.
    EXPECT_EQ(file.Seek(-4, CFile::current), 0u) << "back to the very start is allowed";
    EXPECT_EQ(file.Seek(-3000, CFile::end), 0u);
    // 3000 - 3001 lands at -1, one byte before the start.
    EXPECT_EQ(FileCause([&] { file.Seek(-3001, CFile::end); }).cause, CFileException::badSeek);
}

TEST(MemFile, ClosingLeavesAnAttachedBufferToItsOwner) {
    std::vector<BYTE> owned(16, 7);
    {
        CMemFile file(owned.data(), static_cast<UINT>(owned.size()));
        file.Write("ab", 2);
        // Close must let go of the buffer without freeing it, because the vector frees the same
        // memory later.
        file.Close();
        EXPECT_EQ(file.GetLength(), 0u);
    }
    owned[15] = 8; // still the caller's memory
    EXPECT_EQ(owned[0], 'a');
}

TEST(MemFile, ArchiveOverMemoryFile) {
    CMemFile file;
    {
        // The scope matters: the archive's destructor passes its buffered data on to the file,
        // which must happen before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        ar << CString("memory");
    }
    // Storing leaves the position at the end, where loading would find nothing.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CString text;
    ar >> text;
    EXPECT_STREQ(text, "memory");
}
