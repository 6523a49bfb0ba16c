/*
 * Exercises Win32-style file calls on a real folder under /tmp, checking both what a call returns
 * and the GetLastError code that goes with a failure. The fixture tests build their input and read
 * results back mostly through the C++ standard library, so the calls under test are not checked
 * only against each other. Paths come in two spellings, slashes or drive letter with backslashes,
 * and both must reach the same file. GetLastError is read right after the call it belongs to,
 * since a later call may overwrite it. Errno mapping and wildcard matching are plain functions and
 * are tested without a folder.
 */
#include "platform/win/kernel/error.h"
#include "platform/win/kernel/file.h"
#include "platform/win/kernel/handle.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the XXXXXX, so this has to be a writable array, and
        // m_dir may be set only after the call.
        char pattern[] = "/tmp/wd_file_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        // A test may leave read-only files behind. Rights are added to the folder first, because
        // listing it and removing its entries need them, and then to what it holds.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        for (auto& entry : fs::recursive_directory_iterator(m_dir))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    // The same path written the Windows way.
    std::string WindowsPath(const std::string& name) const {
        // With m_dir "/tmp/wd_file_test_ab12cd" and name "a.bin" this ends as
        // "C:\tmp\wd_file_test_ab12cd\a.bin": drive C: stands for the root of the Unix tree.
        std::string p = "C:" + m_dir + "\\" + name;
        for (char& c : p)
            if (c == '/')
                c = '\\';
        return p;
    }
    // Replaces an existing file. The stream is a temporary that closes at the end of the
    // statement, so the contents are in the file before the next call opens it.
    void Touch(const std::string& name, const std::string& contents = "") const {
        std::ofstream(Path(name)) << contents;
    }
    // Goes through ifstream instead of ReadFile, so it can look at a file while a handle is still
    // open on it. A missing file gives an empty string, just as an empty file does.
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Has no slash at its end; Path and WindowsPath add the separator.
    std::string m_dir;
};

TEST_F(FileTest, WriteSeekReadAndTruncate) {
    // Created under the Windows spelling and read back under the Unix one at the end, which proves
    // that both name one file.
    HANDLE h = CreateFileA(WindowsPath("a.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
    EXPECT_EQ(n, 11u);
    EXPECT_EQ(GetFileSize(h, nullptr), 11u);
    // Five back from the end of 11 bytes is position 6, the "w" of "world".
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
    // Zero-filled and longer than the 5 bytes read, so the text has its NUL for EXPECT_STREQ.
    char buf[16] = {};
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(n, 5u);
    EXPECT_STREQ(buf, "world");
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr)); // end of file is success with 0 bytes
    EXPECT_EQ(n, 0u);
    // The position is 11 after the reads, and 11 - 20 would lie before the start. The returned
    // value can also be the low half of a valid large position, so the error code is what confirms
    // the failure.
    EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    LONG high = 0;
    // With a pointer for the high half the distance is 64 bits wide, here 0 and 5. SetEndOfFile
    // then cuts at the current position, which leaves "hello".
    EXPECT_EQ(SetFilePointer(h, 5, &high, FILE_BEGIN), 5u);
    ASSERT_TRUE(SetEndOfFile(h));
    EXPECT_TRUE(FlushFileBuffers(h));
    EXPECT_TRUE(CloseHandle(h));
    // A closed handle must be refused, not closed a second time.
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(Read(Path("a.bin")), "hello");

    EXPECT_EQ(CreateFileA(Path("a.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    // CREATE_ALWAYS on an existing file succeeds and still sets ERROR_ALREADY_EXISTS, so here the
    // last error is information and not a failure. The size of 0 shows that the old contents are
    // gone.
    h = CreateFileA(Path("a.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(GetFileSize(h, nullptr), 0u);
    CloseHandle(h);
}

TEST_F(FileTest, OpenErrorsTellFileFromPath) {
    EXPECT_EQ(CreateFileA(Path("none.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // OPEN_ALWAYS may create the file but not the folder above it. POSIX gives ENOENT both for a
    // missing file and for a missing folder, so errno alone cannot choose between the two codes
    // checked here.
    EXPECT_EQ(CreateFileA(Path("nodir\\x.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // Opening a folder as if it were a file is refused, although POSIX would let it be opened for
    // reading.
    EXPECT_EQ(CreateFileA(m_dir.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(GetFileAttributesA(Path("nodir/x").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileTest, ShareModesAreHonouredBeforeTruncation) {
    Touch("doc.wdd", "keep me");
    HANDLE reader = CreateFileA(Path("doc.wdd").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The reader shares only reading, so a writer conflicts with it. CREATE_ALWAYS would empty the
    // file, so the share check has to come before any truncation; the contents are read back to
    // prove it.
    EXPECT_EQ(CreateFileA(Path("doc.wdd").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0,
                          nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(Read(Path("doc.wdd")), "keep me");
    // Two readers fit together because each asks only for reading and each allows the other to
    // read.
    HANDLE second = CreateFileA(Path("doc.wdd").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(second, INVALID_HANDLE_VALUE);
    // A reader that denies reading keeps out the next reader.
    EXPECT_EQ(CreateFileA(Path("doc.wdd").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    // Both readers must be closed first: the writer below shares nothing, so one handle still open
    // would keep it out.
    CloseHandle(second);
    CloseHandle(reader);
    HANDLE writer =
        CreateFileA(Path("doc.wdd").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE);
    CloseHandle(writer);
}

TEST_F(FileTest, ShareModesHoldAcrossProcesses) {
    Touch("shared.wdd", "x");
    // The two pipes fix the order. The child writes to ready once it has tried its open, and then
    // waits on done until the parent has tried its own; without them the parent could come too
    // early or too late.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HANDLE h = CreateFileA(Path("shared.wdd").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        // A failed check in the child would be recorded only in its own copy of gtest, so the
        // outcome travels to the parent as one byte.
        char c = h != INVALID_HANDLE_VALUE ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        // Leaves without running the exit handlers and stream flushes copied from the parent. The
        // handle is not closed, so it is the end of the process that gives up its share.
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    // The parent allows others everything it can here; the conflict comes from the child's handle,
    // which does not let others write.
    EXPECT_EQ(CreateFileA(Path("shared.wdd").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    (void)!write(done[1], &c, 1);
    int status = 0;
    // The next open shares nothing and would collide with the child's handle, so the child must
    // have ended first.
    waitpid(child, &status, 0);
    HANDLE h = CreateFileA(Path("shared.wdd").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        close(fd);
}

TEST(Errors, ErrnoMapsToWin32Codes) {
    // Several errno values may share one code, as EACCES and EPERM do. ENOENT always becomes "file
    // not found", so a caller that wants "path not found" for a missing folder has to decide that
    // itself.
    const std::pair<int, DWORD> cases[] = {
        {0, ERROR_SUCCESS},
        {ENOENT, ERROR_FILE_NOT_FOUND},
        {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},
        {EEXIST, ERROR_FILE_EXISTS},
        {ENOSPC, ERROR_DISK_FULL},
        {EDQUOT, ERROR_DISK_FULL},
        {EBUSY, ERROR_SHARING_VIOLATION},
        {EROFS, ERROR_WRITE_PROTECT},
        {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
        {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
        {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    };
    for (const auto& [err, code] : cases)
        EXPECT_EQ(WdErrorFromErrno(err), code) << err;
}

TEST_F(FileTest, DeleteMoveAndCopy) {
    Touch("a.txt", "A");
    Touch("b.txt", "B");
    // A plain move does not replace its target, and the refused move must leave a.txt where it is,
    // since the next step moves it again.
    EXPECT_FALSE(MoveFileA(Path("a.txt").c_str(), Path("b.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(MoveFileExA(WindowsPath("a.txt").c_str(), Path("b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Read(Path("b.txt")), "A");
    EXPECT_EQ(GetFileAttributesA(Path("a.txt").c_str()), INVALID_FILE_ATTRIBUTES);

    // The last argument means "fail if the target exists": the first copy creates c.txt, the same
    // call again is refused.
    EXPECT_TRUE(CopyFileA(Path("b.txt").c_str(), Path("c.txt").c_str(), TRUE));
    EXPECT_EQ(Read(Path("c.txt")), "A");
    EXPECT_FALSE(CopyFileA(Path("b.txt").c_str(), Path("c.txt").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    // Source and target are one file in two spellings, and overwriting is allowed. Opening the
    // target with truncation would empty the source before a byte is read, so the names must be
    // recognised as the same file.
    EXPECT_FALSE(CopyFileA(Path("b.txt").c_str(), WindowsPath("b.txt").c_str(), FALSE));
    EXPECT_EQ(Read(Path("b.txt")), "A"); // not emptied by copying onto itself

    // On POSIX, removing a file depends on the rights of its folder, not of the file, so unlink
    // alone would not give this refusal.
    ASSERT_TRUE(SetFileAttributesA(Path("c.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(GetFileAttributesA(Path("c.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(DeleteFileA(Path("c.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // FILE_ATTRIBUTE_NORMAL takes the read-only mark off again; without that the delete below
    // would fail too.
    ASSERT_TRUE(SetFileAttributesA(Path("c.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileA(Path("c.txt").c_str()));
    EXPECT_FALSE(DeleteFileA(Path("c.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileTest, FoldersAndCurrentDirectory) {
    ASSERT_TRUE(CreateDirectoryA(WindowsPath("sub").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryA(Path("sub").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(GetFileAttributesA(Path("sub").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // One file inside is enough to keep the folder from being removed. It is deleted at the end,
    // before the removal that must succeed.
    Touch("sub/f");
    EXPECT_FALSE(RemoveDirectoryA(Path("sub").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));

    // The current directory belongs to the whole process, so it is saved here and put back before
    // the folder is removed.
    char saved[4096];
    ASSERT_GT(GetCurrentDirectoryA(sizeof saved, saved), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(Path("sub").c_str()));
    char buf[4096];
    DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
    // Compared with the canonical path because /tmp may be a symbolic link, which the current
    // directory shows resolved.
    EXPECT_EQ(std::string(buf, n), fs::canonical(Path("sub")).string());
    EXPECT_EQ(GetCurrentDirectoryA(2, buf), n + 1); // too small: the size needed
    LPSTR filePart = nullptr;
    // Starting in sub, ".." leaves it, "sub" enters it again and "." drops out, which gives
    // sub/x.txt. No such file exists, so the path is worked out without needing one. filePart
    // points at the last component inside buf.
    n = GetFullPathNameA("..\\sub\\.\\x.txt", sizeof buf, buf, &filePart);
    EXPECT_EQ(std::string(buf, n), fs::canonical(Path("sub")).string() + "/x.txt");
    ASSERT_NE(filePart, nullptr);
    EXPECT_STREQ(filePart, "x.txt");
    ASSERT_TRUE(SetCurrentDirectoryA(saved));
    EXPECT_TRUE(DeleteFileA(Path("sub/f").c_str()));
    EXPECT_TRUE(RemoveDirectoryA(Path("sub").c_str()));
}

TEST_F(FileTest, TempFileNamesAreCreatedUnique) {
    char a[MAX_PATH], b[MAX_PATH];
    // Number 0 asks for a free name, and the file is created at once so that the second call
    // cannot get the same one. Only three characters of the prefix are used: "wdraw" becomes
    // "wdr".
    UINT ua = GetTempFileNameA(m_dir.c_str(), "wdraw", 0, a);
    UINT ub = GetTempFileNameA(m_dir.c_str(), "wdraw", 0, b);
    ASSERT_NE(ua, 0u);
    ASSERT_NE(ub, 0u);
    EXPECT_STRNE(a, b);
    EXPECT_EQ(std::string(a).find(m_dir + "/wdr"), 0u);
    EXPECT_NE(GetFileAttributesA(a), INVALID_FILE_ATTRIBUTES);
    // A number other than 0 is used as given and returned; it appears in the name in hexadecimal,
    // so "x" and 0x1A2B make "x1A2B.TMP".
    EXPECT_EQ(GetTempFileNameA(m_dir.c_str(), "x", 0x1A2B, a), 0x1A2Bu);
    EXPECT_EQ(std::string(a), m_dir + "/x1A2B.TMP");
    char tmp[MAX_PATH];
    DWORD n = GetTempPathA(sizeof tmp, tmp);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(tmp[n - 1], '/');
}

TEST(Wildcard, MatchesLikeFindFirstFile) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.*", "noext", true},
        {"*", ".hidden", true},
        {"*.wdd", "Design.WDD", true},
        {"*.wdd", "design.wdd.bak", false},
        {"d?sign.*", "design.txt", true},
        {"d?sign.*", "dsign.txt", false},
        {"?", "\xc3\xa9", true},
        {"??", "\xc3\xa9", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"*\xc3\x89*", "caf\xc3\xa9s", true},
        {"", "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WdMatchWildcard(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST_F(FileTest, FindFirstFileListsMatchesInNameOrder) {
    // Created out of name order, so the sorted result cannot come from the order of creation.
    // c.txt must be left out, and a1.WDD taken in spite of its case.
    for (const char* name : {"b.wdd", "A.wdd", "c.txt", "a1.WDD"})
        Touch(name, "xy");
    fs::create_directory(Path("dir.wdd"));
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(WindowsPath("*.wdd").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    std::vector<std::string> names;
    std::vector<DWORD> sizes;
    // FindFirstFileA has already filled data with the first match, so the body has to run before
    // FindNextFileA is asked for more.
    do {
        names.push_back(data.cFileName);
        sizes.push_back(data.nFileSizeLow);
        if (names.back() == "dir.wdd") {
            EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        }
    } while (FindNextFileA(find, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(find));
    EXPECT_EQ(names, (std::vector<std::string>{"A.wdd", "a1.WDD", "b.wdd", "dir.wdd"}));
    EXPECT_EQ(sizes[0], 2u);

    // An existing folder without a match and a missing folder both give no handle; only the error
    // code tells them apart.
    EXPECT_EQ(FindFirstFileA(Path("*.none").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFileA(Path("missing/*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

} // namespace
