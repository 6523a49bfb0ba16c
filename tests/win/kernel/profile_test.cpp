#include "platform/win/kernel/error.h"
#include "platform/win/profile/ini_file.h"
#include "platform/win/profile/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wd_profile_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_file = m_dir + "/test.ini";
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_oldConfig = old != nullptr ? old : "";
        m_hadConfig = old != nullptr;
        setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
    }
    void TearDown() override {
        if (m_hadConfig)
            setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(m_dir);
    }
    void WriteText(const std::string& text) const { std::ofstream(m_file) << text; }
    std::string ReadText() const {
        std::ifstream in(m_file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Get(const char* section, const char* key, const char* def = "dflt") const {
        char buf[256];
        DWORD n = GetPrivateProfileStringA(section, key, def, buf, sizeof buf, m_file.c_str());
        return std::string(buf, n);
    }

    std::string m_dir, m_file, m_oldConfig;
    bool m_hadConfig = false;
};

TEST_F(ProfileTest, ReadsValuesIgnoringCaseAndQuotes) {
    WriteText("; settings\r\n[Window]\r\n  Width = 640 \r\nTitle=\"My design\"\r\nFlag\r\n[Empty]\r\n");
    EXPECT_EQ(Get("window", "WIDTH"), "640");
    EXPECT_EQ(Get("Window", "Title"), "My design");
    EXPECT_EQ(Get("Window", "Flag"), "");
    EXPECT_EQ(Get("Window", "missing"), "dflt");
    EXPECT_EQ(Get("Nope", "Width", "fallback  "), "fallback");
    EXPECT_EQ(Get("Window", "missing", nullptr), "");
    EXPECT_EQ(GetPrivateProfileIntA("WINDOW", "width", 7, m_file.c_str()), 640u);
    EXPECT_EQ(GetPrivateProfileIntA("Window", "Title", 7, m_file.c_str()), 0u);
    EXPECT_EQ(GetPrivateProfileIntA("Window", "Flag", 7, m_file.c_str()), 7u);
    EXPECT_EQ(GetPrivateProfileIntA("Window", "None", -3, m_file.c_str()), static_cast<UINT>(-3));
}

// Reads keep the parsed file, but every read sees the file as it is now: rewritten in place
// with text of the same length, written through the API, removed.
TEST_F(ProfileTest, ReadsFollowTheFileOnDisk) {
    WriteText("[A]\nk=1\n");
    EXPECT_EQ(Get("A", "k"), "1");
    EXPECT_EQ(Get("A", "k"), "1");
    WriteText("[A]\nk=2\n");
    EXPECT_EQ(Get("A", "k"), "2");
    ASSERT_TRUE(WritePrivateProfileStringA("A", "k", "3", m_file.c_str()));
    EXPECT_EQ(Get("A", "k"), "3");
    fs::remove(m_file);
    EXPECT_EQ(Get("A", "k"), "dflt");
    WriteText("[A]\nk=2\n");
    EXPECT_EQ(Get("A", "k"), "2");
    // Another program's rewrite that keeps the size and sets the times back, in place or renamed
    // over the file, is read afresh.
    struct stat before;
    ASSERT_EQ(stat(m_file.c_str(), &before), 0);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    WriteText("[A]\nk=4\n");
    ASSERT_EQ(utimensat(AT_FDCWD, m_file.c_str(), times, 0), 0);
    EXPECT_EQ(Get("A", "k"), "4");
    const std::string other = m_dir + "/other.ini";
    std::ofstream(other) << "[A]\nk=5\n";
    ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
    ASSERT_EQ(std::rename(other.c_str(), m_file.c_str()), 0);
    EXPECT_EQ(Get("A", "k"), "5");
}

TEST_F(ProfileTest, ListsAndTruncatesAsWin32) {
    WriteText("[Alpha]\na=1\nbb=2\n[Beta]\n[Gamma]\n");
    EXPECT_EQ(Get(nullptr, nullptr), std::string("Alpha\0Beta\0Gamma\0", 17));
    char buf[64];
    EXPECT_EQ(GetPrivateProfileSectionNamesA(buf, sizeof buf, m_file.c_str()), 17u);
    EXPECT_EQ(Get("alpha", nullptr), std::string("a\0bb\0", 5));
    EXPECT_EQ(Get("missing", nullptr), "");
    // Too small for the list: the last name is cut and two NULs end the buffer.
    EXPECT_EQ(GetPrivateProfileSectionNamesA(buf, 9, m_file.c_str()), 7u);
    EXPECT_EQ(std::string(buf, 9), std::string("Alpha\0B\0\0", 9));
    // A buffer that ends right after a whole name: nothing of the next one, and nothing past the end.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetPrivateProfileSectionNamesA(buf, 7, m_file.c_str()), 5u);
    EXPECT_EQ(std::string(buf, 8), std::string("Alpha\0\0x", 8));
    // Too small for the value: cut to size - 1.
    WriteText("[S]\nk=abcdef\n");
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", buf, 4, m_file.c_str()), 3u);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", buf, 0, m_file.c_str()), 0u);
}

TEST_F(ProfileTest, WritesKeepFileOrderAndComments) {
    WriteText("; top comment\n[One]\na=1\n; about b\nb=2\n\n[Two]\nx=9\n");
    ASSERT_TRUE(WritePrivateProfileStringA("one", "B", "20", m_file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("One", "c", "3", m_file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Three", "z", "0", m_file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Two", "x", nullptr, m_file.c_str()));
    EXPECT_EQ(ReadText(), "; top comment\n[One]\na=1\n; about b\nb=20\nc=3\n\n[Two]\n\n[Three]\nz=0\n");
    ASSERT_TRUE(WritePrivateProfileStringA("TWO", nullptr, nullptr, m_file.c_str()));
    EXPECT_EQ(ReadText(), "; top comment\n[One]\na=1\n; about b\nb=20\nc=3\n\n[Three]\nz=0\n");
    // Deleting what is not there succeeds and changes nothing.
    EXPECT_TRUE(WritePrivateProfileStringA("Nope", nullptr, nullptr, m_file.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("One", "nope", nullptr, m_file.c_str()));
    // A line break in a value cannot start a new entry.
    ASSERT_TRUE(WritePrivateProfileStringA("One", "path", "x\n[Evil]\nk=v", m_file.c_str()));
    EXPECT_EQ(Get("Evil", "k"), "dflt");
    EXPECT_EQ(Get("One", "path"), "x [Evil] k=v");
}

// Reads strip edge blanks and one pair of quotes: every value written reads back as it was.
TEST_F(ProfileTest, ValuesWithBlankEdgesOrQuotesReadBackAsWritten) {
    for (const char* value :
         {" ", "  lead", "trail\t", "\"quoted\"", "'single'", "\"", "'a\"", "plain", ""}) {
        ASSERT_TRUE(WritePrivateProfileStringA("S", "k", value, m_file.c_str()));
        EXPECT_EQ(Get("S", "k"), value) << "[" << value << "]";
    }
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "plain", m_file.c_str()));
    EXPECT_EQ(ReadText(), "[S]\nk=plain\n");
}

TEST_F(ProfileTest, WriteReplacesTheFileAtomically) {
    WriteText("[S]\nk=1\n");
    struct stat before, after;
    ASSERT_EQ(stat(m_file.c_str(), &before), 0);
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "2", m_file.c_str()));
    ASSERT_EQ(stat(m_file.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino); // a new file renamed over the old one
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1); // no leftovers
    // Through a symbolic link the link stays and its target changes.
    fs::create_symlink(m_file, m_dir + "/link.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "3", (m_dir + "/link.ini").c_str()));
    EXPECT_TRUE(fs::is_symlink(m_dir + "/link.ini"));
    EXPECT_EQ(ReadText(), "[S]\nk=3\n");
}

// A write that would change nothing is judged from what was read last, as long as nobody changed
// the file since: one who did is not overwritten with the old text, nor is his change kept.
TEST_F(ProfileTest, AWriteOfWhatIsThereAlreadyFollowsOtherProgramsChanges) {
    WriteText("[S]\nk=1\n");
    EXPECT_EQ(Get("S", "k"), "1");
    struct stat before, after;
    ASSERT_EQ(stat(m_file.c_str(), &before), 0);
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "1", m_file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("S", "gone", nullptr, m_file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Gone", nullptr, nullptr, m_file.c_str()));
    ASSERT_EQ(stat(m_file.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);

    WriteText("[S]\nk=2\ngone=x\n[Gone]\ny=1\n");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "1", m_file.c_str()));
    EXPECT_EQ(ReadText(), "[S]\nk=1\ngone=x\n[Gone]\ny=1\n");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "gone", nullptr, m_file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Gone", nullptr, nullptr, m_file.c_str()));
    EXPECT_EQ(ReadText(), "[S]\nk=1\n");
    // A profile that cannot be read has nothing to judge from: deleting from it fails.
    const std::string folder = m_dir + "/folder.ini";
    fs::create_directory(folder);
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", nullptr, folder.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("S", nullptr, nullptr, folder.c_str()));
}

// Inside a burst reads answer from one state of the file; a write still looks for other programs'
// changes and keeps them, and the next burst reads the file as it is then.
TEST_F(ProfileTest, ABurstReadsOneStateAndItsWritesKeepOtherProgramsChanges) {
    WriteText("[A]\nk=1\n");
    {
        WdProfileReadBurst burst;
        EXPECT_EQ(Get("A", "k"), "1");
        WriteText("[A]\nk=2\n");
        EXPECT_EQ(Get("A", "k"), "1");
        ASSERT_TRUE(WritePrivateProfileStringA("A", "m", "3", m_file.c_str()));
        EXPECT_EQ(ReadText(), "[A]\nk=2\nm=3\n");
        EXPECT_EQ(Get("A", "k"), "2");
    }
    WriteText("[A]\nk=4\n");
    WdProfileReadBurst next;
    EXPECT_EQ(Get("A", "k"), "4");
}

// A name that a line cannot hold as it is reads as the file holds it, also from the parse kept
// after the write: not as written.
TEST_F(ProfileTest, WrittenNamesReadAsTheFileHoldsThem) {
    for (const auto& [section, key] :
         {std::pair{"S", "a=b"}, {"S", " lead"}, {"S", "[T"}, {"S", ";note"}, {"S]x", "k"}, {" S", "k"}}) {
        WriteText("[S]\nfirst=1\n");
        EXPECT_EQ(Get("S", "first"), "1");
        ASSERT_TRUE(WritePrivateProfileStringA(section, key, "v", m_file.c_str()));
        EXPECT_EQ(Get(section, key), "dflt") << "[" << section << "] " << key;
    }
    EXPECT_EQ(Get("S", "first"), "1");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "a=b", "v", m_file.c_str()));
    EXPECT_EQ(Get("S", "a"), "b=v");
}

// A write whose save fails leaves the profile as the file holds it, also for the next read.
TEST_F(ProfileTest, AFailedWriteLeavesReadsAsTheFileIs) {
    WriteText("[S]\nk=1\n");
    EXPECT_EQ(Get("S", "k"), "1");
    // No descriptor left: the temporary file cannot be made.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    const int lowest = dup(0);
    ASSERT_GE(lowest, 0);
    close(lowest);
    rlimit none = old;
    none.rlim_cur = static_cast<rlim_t>(lowest);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const BOOL written = WritePrivateProfileStringA("S", "k", "2", m_file.c_str());
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
    EXPECT_FALSE(written);
    EXPECT_EQ(Get("S", "k"), "1");
    EXPECT_EQ(ReadText(), "[S]\nk=1\n");
}

TEST_F(ProfileTest, ProgramProfileLivesInTheConfigFolder) {
    EXPECT_EQ(WdProfilePath(), m_dir + "/config/wiredraw/wiredraw.ini");
    EXPECT_EQ(GetProfileIntA("Settings", "Grid", 10), 10u);
    ASSERT_TRUE(WriteProfileStringA("Settings", "Grid", "25"));
    EXPECT_TRUE(fs::exists(m_dir + "/config/wiredraw/wiredraw.ini"));
    EXPECT_EQ(GetProfileIntA("settings", "grid", 10), 25u);
    char buf[16];
    EXPECT_EQ(GetProfileStringA("Settings", "Grid", "", buf, sizeof buf), 2u);
    EXPECT_EQ(WdPrivateProfilePath("other.ini"), m_dir + "/config/wiredraw/other.ini");
    // Elsewhere the folder must exist.
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", (m_dir + "/missing/x.ini").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(IniFile, MalformedLinesAreKeptAsText) {
    CIniFile file("/nonexistent/x.ini");
    file.Parse("orphan=1\n[Unclosed\nk=v\n=novalue\n[]\n");
    EXPECT_EQ(file.GetSectionNames(), (std::vector<std::string>{"Unclosed", ""}));
    EXPECT_EQ(file.GetValue("unclosed", "k"), "v");
    EXPECT_EQ(file.GetValue("Unclosed", ""), "novalue");
    EXPECT_EQ(file.Text(), "orphan=1\n[Unclosed]\nk=v\n=novalue\n[]\n");
}

} // namespace
