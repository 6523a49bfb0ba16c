// Reading a converter program's switch list and version without running it, and listing a
// folder's programs without following links out of it.
#include "params/sheets/converter_program.h"
#include "platform/afx/files/mem_file.h"
#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ConverterProgram;
namespace fs = std::filesystem;

// The reader of converter programs is run on bytes in memory first and then on real files, links
// and pipes in a temporary folder. ReadBytes presents a string as a file and gathers the result,
// entries and version into one value to compare. Marker search, version parsing and entry
// splitting are also called directly for their edge cases. The file tests share a fixture that
// builds a fresh folder for each test and removes it afterwards.
struct Read {
    ReadResult result;
    std::vector<std::string> entries;
    std::string version;
};
// Takes its bytes by value because the memory file wants a writable pointer.
Read ReadBytes(std::string bytes) {
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CStringArray entries;
    // A recognisable start value, so a test can tell a version left alone from one set to empty.
    CString version("unchanged");
    // The order of the members matters: braced initializers run left to right, so ReadSwitchList
    // has filled the version before the last one reads it.
    Read read{ReadSwitchList(file, entries, version), {}, version.GetString()};
    for (int i = 0; i < entries.GetSize(); ++i)
        read.entries.emplace_back(entries[i].GetString());
    return read;
}

TEST(ConverterProgram, ReadsTheListAndVersionFromAnyBlock) {
    // The list ends at the line break, so "rest" must not join the last entry. Entries part at
    // commas, and the blank before a slash is dropped.
    const std::string list = "$SWITCHES: /o second file, /v verbose,/x\r\nrest";
    const std::string version = "$VERSION: 2.1b built";
    // Markers at the start, straddling the first block's end, and past the second block.
    for (size_t nPad :
         {size_t{0}, size_t{kBlockSize - 4}, size_t{kBlockSize - 1}, size_t{3 * kBlockSize + 7}}) {
        SCOPED_TRACE(nPad);
        // With a pad of kBlockSize - 4 the first block ends after "$SWI", with kBlockSize - 1
        // after the dollar sign alone. The second pad of zero bytes moves the version marker
        // further on.
        const Read read = ReadBytes(std::string(nPad, 'z') + list + std::string(nPad, '\0') + version);
        EXPECT_EQ(read.result, ReadResult::Ok);
        EXPECT_EQ(read.entries, (std::vector<std::string>{"/o second file", "/v verbose", "/x"}));
        EXPECT_EQ(read.version, "2.1b");
    }
    // The version ahead of the list, at the file's very start.
    const Read read = ReadBytes(version + std::string(1, '\0') + list);
    EXPECT_EQ(read.result, ReadResult::Ok);
    EXPECT_EQ(read.entries.size(), 3u);
    EXPECT_EQ(read.version, "2.1b");
}

TEST(ConverterProgram, AMissingMarkerLeavesTheListEmptyAndTheVersionAsItWas) {
    struct Case {
        const char* pszBytes;
        ReadResult result;
        const char* pszVersion;
        size_t nEntries;
    };
    // Both markers are required: either one alone gives NoMarker, and even a list that is present
    // yields no entries. With both there, an empty version replaces the old one, a list without a
    // slash is Ok with no entries, and the first slash may stand on a later line.
    const Case cases[] = {
        {"", ReadResult::NoMarker, "unchanged", 0},
        {"$SWITCHES: /a x", ReadResult::NoMarker, "unchanged", 0},
        {"$VERSION: 1", ReadResult::NoMarker, "unchanged", 0},
        {"$SWITCHES: no slash\n$VERSION:", ReadResult::Ok, "", 0},
        {"$SWITCHES:/a b\n$VERSION: 1.0", ReadResult::Ok, "1.0", 1},
        {"$SWITCHES:\n/a the first slash on\n$VERSION: 1", ReadResult::Ok, "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszBytes);
        const Read read = ReadBytes(c.pszBytes);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.version, c.pszVersion);
        EXPECT_EQ(read.entries.size(), c.nEntries);
    }
}

// A marker is found wherever it lies whole, also when it is all the file holds or its last bytes.
TEST(ConverterProgram, FindsAMarkerThatFillsOrEndsTheFile) {
    struct Case {
        std::string bytes;
        LONGLONG nAt;
    };
    // Positions count from the start of the file, not of a block. The last two cases lack the
    // colon, so even a nearly whole marker does not count.
    const Case cases[] = {
        {"$VERSION:", 0},
        {"ab$VERSION:", 2},
        {std::string(kBlockSize - 4, 'z') + "$VERSION:", LONGLONG{kBlockSize - 4}},
        {"$VERSION", -1},
        {"$VERSIO$VERSION", -1},
    };
    // Copied for each round, since the table is const and the file needs a writable buffer.
    for (Case c : cases) {
        SCOPED_TRACE(c.bytes.size());
        CMemFile file(reinterpret_cast<BYTE*>(c.bytes.data()), static_cast<UINT>(c.bytes.size()));
        EXPECT_EQ(FindMarker(file, kVersionMarker), c.nAt);
    }
    // An empty marker, or one a block cannot hold with room to step on, is found nowhere.
    const std::string block(kBlockSize, 'm');
    // The explicit length 4 keeps the bytes from the zero on, and that zero at offset 2 must not
    // pass for an empty marker. The second pair is refused although marker and file are identical.
    const std::pair<std::string, std::string> markers[] = {{"", std::string("ab\0c", 4)}, {block, block}};
    for (auto [marker, bytes] : markers) {
        SCOPED_TRACE(marker.size());
        CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        EXPECT_EQ(FindMarker(file, marker.c_str()), -1);
    }
}

TEST(ConverterProgram, VersionAndEntriesSplit) {
    // Text with nothing but white space gives kNoVersion, whereas a marker with nothing behind it
    // gives an empty version.
    EXPECT_EQ(ParseVersionText(""), kNoVersion);
    EXPECT_EQ(ParseVersionText(" \r\n"), kNoVersion);
    EXPECT_EQ(ParseVersionText("$VERSION:"), "");
    EXPECT_EQ(ParseVersionText("$VERSION:\t3.0\r\nmore"), "3.0");
    struct Case {
        const char* pszEntry;
        BOOL bSplit;
        const char* pszSwitch;
        const char* pszDescription;
    };
    // The switch runs from the first slash to the next blank, so "lead" is dropped and a slash
    // alone still counts as a switch.
    const Case cases[] = {{"/o second file", TRUE, "/o", "second file"},
                          {"/x", TRUE, "/x", ""},
                          {"/", TRUE, "/", ""},
                          {"lead /v verbose", TRUE, "/v", "verbose"},
                          {"no switch", FALSE, "", ""}};
    for (const Case& c : cases) {
        CString strSwitch, description;
        EXPECT_EQ(SplitSwitchEntry(c.pszEntry, strSwitch, description), c.bSplit) << c.pszEntry;
        EXPECT_EQ(strSwitch, c.pszSwitch) << c.pszEntry;
        EXPECT_EQ(description, c.pszDescription) << c.pszEntry;
    }
    CString strSwitch, description;
    // The text has 403 characters, 3 of them "/l "; cut to 255, it leaves 252 for the description.
    ASSERT_TRUE(SplitSwitchEntry(("/l " + std::string(400, 'd')).c_str(), strSwitch, description));
    EXPECT_EQ(description.GetLength(), kMaxEntry - 3); // an entry is cut to 255 characters
    CStringArray entries;
    ParseSwitchList(("/l " + std::string(400, 'd')).c_str(), entries);
    ASSERT_EQ(entries.GetSize(), 1);
    EXPECT_EQ(entries[0].GetLength(), kMaxEntry);
}

class ConverterProgramFiles : public wd::test::SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        // An array rather than a pointer to a literal, because mkdtemp writes the final name over
        // the X's.
        char pattern[] = "/tmp/wd-programs-XXXXXX";
        m_root = mkdtemp(pattern);
        fs::create_directories(m_root / "progs" / "sub");
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw for a file system error, so the base
        // class's TearDown still runs. Links are removed themselves, not what they point to.
        fs::remove_all(m_root, ignored);
        SheetTest::TearDown();
    }
    void Put(const fs::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the caller goes on.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path m_root;
};

TEST_F(ConverterProgramFiles, ListsRegularProgramsAndNoLinkOutOfTheFolder) {
    const fs::path progs = m_root / "progs";
    Put(progs / "b.cvt", "");
    Put(progs / "a.cvt", "");
    Put(progs / "sub" / "deep.cvt", "");
    Put(m_root / "outside.cvt", "");
    fs::create_symlink(m_root / "outside.cvt", progs / "out.cvt");
    fs::create_symlink(progs / "a.cvt", progs / "in.cvt");
    // This target lies below the folder but not directly in it, and the link is left out like the
    // one leading outside.
    fs::create_symlink(progs / "sub" / "deep.cvt", progs / "down.cvt");
    fs::create_symlink(m_root / "missing", progs / "dangling.cvt");
    fs::create_directory(progs / "dir.cvt");
    ASSERT_EQ(mkfifo((progs / "pipe.cvt").c_str(), 0600), 0);
    Put(progs / "note.txt", "");

    std::vector<CString> names;
    ASSERT_TRUE(ListPrograms(progs.c_str(), "*.cvt", names));
    std::vector<std::string> got(names.begin(), names.end());
    // The names come sorted, although b.cvt was created first, and a link appears under its own
    // name.
    EXPECT_EQ(got, (std::vector<std::string>{"a.cvt", "b.cvt", "in.cvt"}));
    for (const fs::path& notAFolder : {m_root / "none", progs / "note.txt", progs / "in.cvt"}) {
        EXPECT_FALSE(ListPrograms(notAFolder.c_str(), "*", names)) << notAFolder;
        // The vector still held three names from the call before, so a failed listing has to empty
        // it.
        EXPECT_TRUE(names.empty());
    }

    // A folder that is there but cannot be opened (here no descriptor is left for it) is no list
    // either: the lowest free descriptor becomes the limit for the one call.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // open returns the lowest free number, and closing it at once makes it free again. If that is
    // 5, a limit of 5 allows only 0 to 4, and the next open fails.
    const int nFree = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(nFree, 0);
    ::close(nFree);
    rlimit none = limit;
    // Only the soft limit is lowered; with the hard one untouched, the process may raise it again.
    none.rlim_cur = static_cast<rlim_t>(nFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    // The answer is kept and checked only after the limit is restored, so nothing else has to run
    // without descriptors.
    const BOOL bListed = ListPrograms(progs.c_str(), "*.cvt", names);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    EXPECT_FALSE(bListed);
}

TEST_F(ConverterProgramFiles, APathThatIsNoRegularFileIsNotReadAndSaysSo) {
    const fs::path pipe = m_root / "pipe";
    // A plain open of a pipe for reading waits for a writer, and none comes here, so it would hang
    // the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path good = m_root / "good";
    Put(good, "$SWITCHES:/a one\n$VERSION: 4.2");
    const fs::path bare = m_root / "bare";
    Put(bare, "nothing here");
    struct Case {
        fs::path path;
        BOOL bRead;
        const char* pszMessage; // part of the box's text; null for none
    };
    const Case cases[] = {{pipe, FALSE, "cannot be opened"},
                          {m_root / "missing", FALSE, "cannot be opened"},
                          {m_root, FALSE, "cannot be opened"},
                          {bare, FALSE, "lacks an entry"},
                          {good, TRUE, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // Cleared for each case, so the boxes counted below belong to this path alone.
        WdResetMessageBoxScript();
        if (c.pszMessage != nullptr)
            WdScriptMessageBoxAnswers({IDOK});
        CStringArray entries;
        CString version("old");
        EXPECT_EQ(ReadSwitchList(CString(c.path.c_str()), entries, version), c.bRead);
        // No answer may be left over: a box that was expected has used up its IDOK.
        EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u);
        const auto shown = WdShownMessageBoxes();
        if (c.pszMessage != nullptr) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].text.find(c.pszMessage), std::string::npos)
                << "[" << shown[0].text << "][" << shown[0].caption << "]";
            EXPECT_EQ(version, "old");
            EXPECT_EQ(entries.GetSize(), 0);
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(version, "4.2");
            EXPECT_EQ(entries.GetSize(), 1);
        }
    }
}

} // namespace
