/*
 * Drives COutFile against real files in a scratch folder made for each test, then compares the
 * bytes on disk and the log lines that ReportTest captured. Where contents are compared, the
 * output lives in an inner block, so its destructor has run before the file is read back. A
 * failure is expected to show as one log line and a closed output, after which further writes are
 * dropped without another line.
 */
#include "foundation/out_file.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class OutFileTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The process id and the test name keep test processes that run side by side out of each
        // other's files.
        m_dir = fs::temp_directory_path() / ("wd_outfile_" + std::to_string(getpid()) + "_" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights come back first, since a folder without them could not be emptied. The
        // error_code overloads keep a failed cleanup from throwing.
        fs::permissions(m_dir, fs::perms::owner_all, ec);
        fs::remove_all(m_dir, ec);
        ReportTest::TearDown();
    }
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    static std::string Contents(const std::string& path) {
        // Binary mode keeps every byte as stored. A file that cannot be opened yields an empty
        // string, the same as an empty file.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path m_dir;
};

TEST_F(OutFileTest, TextOutputWritesTextsAndIgnoresBytes) {
    std::string path = PathOf("report.txt");
    {
        COutFile out(COutFile::modeText, path.c_str());
        EXPECT_TRUE(out.IsOpen());
        out.WriteSz("net ");
        out.WriteCString(CString("N1"));
        out.WriteSz("");
        out.WriteBuffer("xx", 2);
        out.WriteStringId(2403);
        out.WriteStringId(65000); // no such text: nothing
    }
    EXPECT_EQ(Contents(path), "net N1Error");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(OutFileTest, BinaryOutputWritesBytesAndIgnoresTexts) {
    std::string path = PathOf("out.bin");
    {
        COutFile out(COutFile::modeBinary, path.c_str());
        const char bytes[] = {'a', 0, '\n', 'b'};
        out.WriteBuffer(bytes, 4);
        out.WriteSz("text");
        out.WriteStringId(2403);
    }
    // The length 4 is needed: without it the string would end at the embedded zero and hold only
    // "a".
    EXPECT_EQ(Contents(path), std::string("a\0\nb", 4));
}

TEST_F(OutFileTest, AnExistingFileIsReplaced) {
    std::string path = PathOf("old.txt");
    std::ofstream(path) << "old contents";
    {
        COutFile out(COutFile::modeText, path.c_str());
        out.WriteSz("new");
    }
    EXPECT_EQ(Contents(path), "new");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(OutFileTest, AnOldFileThatCannotBeDeletedIsLoggedAndNothingIsWritten) {
    // A folder in the way cannot be deleted as a file, not even by root.
    std::string path = PathOf("taken");
    fs::create_directories(m_dir / "taken");
    // With a file inside, even a removal call that accepts empty folders fails here.
    std::ofstream(PathOf("taken/keep")) << "keep";
    {
        COutFile out(COutFile::modeText, path.c_str());
        EXPECT_FALSE(out.IsOpen());
        out.WriteSz("lost");
    }
    EXPECT_EQ(Contents(PathOf("taken/keep")), "keep");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Error: [Output] Output file  The old file " + path + " could not be deleted.");
}

TEST_F(OutFileTest, AnOpenFailureIsLogged) {
    std::string path = PathOf("missing/dir/out.txt");
    COutFile out(COutFile::modeText, path.c_str());
    EXPECT_FALSE(out.IsOpen());
    out.WriteSz("lost");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Error: [Output] Output file  The output file " + path + " could not be opened.");
}

TEST_F(OutFileTest, AWriteFailureClosesTheOutput) {
    // A file-size limit makes the second write fail (EFBIG) without touching anything else.
    std::string path = PathOf("limited.bin");
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write itself returns the error.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    {
        COutFile out(COutFile::modeBinary, path.c_str());
        ASSERT_TRUE(out.IsOpen());
        struct rlimit limit = old;
        // Only the soft limit is lowered, so the old value can be restored without special rights.
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string block(4096, 'x');
        // The first 4096 bytes fill the limit exactly and succeed. The second block has no room
        // for a single byte, and the third meets a closed output, so the file stays at 4096 bytes
        // with one log line.
        out.WriteBuffer(block.data(), static_cast<UINT>(block.size()));
        EXPECT_TRUE(out.IsOpen());
        out.WriteBuffer(block.data(), static_cast<UINT>(block.size()));
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(out.IsOpen());
        out.WriteBuffer(block.data(), static_cast<UINT>(block.size()));
    }
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(fs::file_size(path), 4096u);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Error: [Output] Output file  The output file " + path + " could not be written.");
}

TEST_F(OutFileTest, NameJoinedWithDirectoryAndExtension) {
    std::string dir = m_dir.string() + "/";
    {
        // The extension is a string id, and its text is appended without a dot: "sheet 1" and 2404
        // give "sheet 1Warning".
        COutFile out(COutFile::modeText, dir.c_str(), "sheet 1", 2404);
        EXPECT_TRUE(out.IsOpen());
        EXPECT_EQ(out.GetPath(), CString((dir + "sheet 1Warning").c_str()));
        out.WriteSz("x");
    }
    EXPECT_EQ(Contents(dir + "sheet 1Warning"), "x");
}

TEST_F(OutFileTest, NamesThatLeaveTheDirectoryAreRefused) {
    fs::create_directories(m_dir / "out");
    std::string dir = (m_dir / "out").string() + "/";
    // Refused are both separators, the two dot entries, control characters and a single letter
    // with a colon in front. "ab:c" passes below because two letters precede its colon.
    const char* names[] = {"../escape", "..\\escape", "sub/name",  "..",  ".",
                           "C:name",    "a\nb",       "tab\there", "\x7f"};
    for (const char* name : names) {
        // Id 65000 has no text, so "." and ".." reach the check with nothing appended.
        COutFile out(COutFile::modeBinary, dir.c_str(), name, 65000);
        EXPECT_FALSE(out.IsOpen()) << name;
        out.WriteBuffer("x", 1);
    }
    EXPECT_FALSE(fs::exists(m_dir / "escape"));
    EXPECT_EQ(Lines().size(), std::size(names));
    EXPECT_TRUE(fs::is_empty(m_dir / "out"));
    // Dots and colons inside a name are plain characters.
    for (const char* name : {"R1..R5", "ab:c", ".hidden", "x."})
        EXPECT_TRUE(COutFile::IsPlainFileName(name)) << name;
}

} // namespace
