// Element names, the names beside a design that a save uses, names a design file could not give
// back, registry times, and tables too large for their counts.
#include "storage_fixture.h"

#include "dbcore/drawings/drawing.h"
#include "storage/design_file_layout.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace wd_design_file;

namespace {

// Escaping must be reversible, so the round trip through UnescapeElementName is checked along with
// the escaped form.
TEST(DesignFileLayout, ElementNamesEscapeBackslashSlashAndColon) {
    EXPECT_EQ(EscapeElementName("Plain name"), "Plain name");
    // A slash becomes byte 2, a colon byte 3 and a backslash byte 1. The literals are split
    // because a hex escape takes every hex digit that follows: "\x02B" in one piece would be the
    // single character 0x2B.
    EXPECT_EQ(EscapeElementName("A/B:C\\D"), "A\x02"
                                             "B\x03"
                                             "C\x01"
                                             "D");
    EXPECT_EQ(UnescapeElementName(EscapeElementName("A/B:C\\D")), "A/B:C\\D");
    // UTF-8 texts pass untouched.
    EXPECT_EQ(EscapeElementName("Widerst\xC3\xA4nde/1"), "Widerst\xC3\xA4nde\x02"
                                                         "1");
}

// A period counts only when it stands in the last component and is not that component's first
// character. So "/d/x.v2/board" and "/d/.hidden" get the suffix appended, while "/d/a.b.c" loses
// only ".c".
TEST(DesignFileLayout, TheStemEndsAtThePeriodOfTheLastComponentOnly) {
    struct Case {
        const char* path;
        const char* temporary;
    };
    const Case cases[] = {
        {"/d/board.dsn", "/d/board.tmp"},
        {"/d/x.v2/board", "/d/x.v2/board.tmp"},
        {"/d/x.v2/board.dsn", "/d/x.v2/board.tmp"},
        {"/d/.hidden", "/d/.hidden.tmp"},
        {"/d/board", "/d/board.tmp"},
        {"c:\\x.v2\\board", "c:\\x.v2\\board.tmp"},
        {"/d/a.b.c", "/d/a.b.tmp"},
        // A design named like its own temporary file keeps its name whole.
        {"/d/board.tmp", "/d/board.tmp.tmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemporaryPath(c.path), c.temporary) << c.path;
    // The backup path follows the same stem rule, including the exception for a name that already
    // carries the suffix.
    EXPECT_EQ(BackupPath("/d/x.v2/board"), "/d/x.v2/board.bak");
    EXPECT_EQ(BackupPath("/d/board.bak"), "/d/board.bak.bak");
}

// Cutting at the folder's period would turn "x.v2/board" into "x.tmp" and "x.bak" beside the
// folder, which the last two checks rule out. The second save is the one that has an earlier file
// to keep as the backup.
TEST_F(StorageTest, ASaveInAFolderWithAPeriodStaysInsideThatFolder) {
    fs::create_directories(Path("x.v2"));
    CModelDocument* pDocument = MakeDesign(Path("x.v2/board"));
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    CStatus status;
    pDocument->TouchElement(status, pDocument->LoadDrawing("Gate/A:1", status));
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    EXPECT_TRUE(fs::exists(Path("x.v2/board.bak")));
    EXPECT_FALSE(fs::exists(Path("x.bak")));
    EXPECT_FALSE(fs::exists(Path("x.tmp")));
}

TEST_F(StorageTest, NamesThatAFileCannotGiveBackAreRefusedWhenObjectsAreNamedOrRenamed) {
    CStatus status;
    CModelDocument* pDocument = m_engine.CreateModelDocument(Path("names.dsn").c_str(), status);
    // Bytes 1 to 3 are the escapes themselves: "A", byte 1, "B" would be read back as "A\B".
    // "D\xe9" ends inside a UTF-8 sequence, and "\x81" is a continuation byte with no lead byte
    // before it.
    for (const char* pszName : {"A\x01"
                                "B",
                                "A\x02", "\x03", "Bang!", "Tab\tName", "D\xe9", "D\x81\x5c"}) {
        EXPECT_EQ(pDocument->CreateDrawing(status, WD_KIND_DRAWING33, pszName), nullptr) << pszName;
        EXPECT_EQ(status.GetCode(), WD_E_NAME_NOT_STORABLE) << pszName;
        EXPECT_EQ(pDocument->CreateGraphicContainer(status, pszName), nullptr) << pszName;
        EXPECT_EQ(pDocument->CreateNamedList(status, pszName), nullptr) << pszName;
    }
    // Titled drawings have no element of their own in the file, but their names are text too.
    EXPECT_NE(pDocument->CreateTitledDrawing(status, "Bang!"), nullptr);
    EXPECT_EQ(pDocument->CreateTitledDrawing(status, "D\xe9"), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NAME_NOT_STORABLE);
    // Slash, colon and backslash are allowed because they can be escaped. This drawing is also the
    // target of the refused renames below.
    CModelObject* pDrawing = pDocument->CreateDrawing(status, WD_KIND_DRAWING33, "Good/Name:1\\");
    ASSERT_NE(pDrawing, nullptr);
    for (const char* pszName : {"Bad!", "D\xe9", "D\x81\x5c"}) {
        pDocument->RenameElement(status, pDrawing, pszName);
        EXPECT_EQ(status.GetCode(), WD_E_NAME_NOT_STORABLE) << pszName;
    }
    // Two- and three-byte characters are names like any other.
    EXPECT_NE(pDocument->CreateDrawing(status, WD_KIND_DRAWING33, "D\xc3\xa9 \xe2\x82\xac"), nullptr);
    EXPECT_EQ(m_engine.SaveDocument(pDocument).GetCode(), 0u) << "what was refused blocks no save";
    // Every character here is allowed, so only the length of 32 can cause the refusal.
    pDocument->RenameElement(status, pDrawing, CString('N', 32));
    EXPECT_EQ(status.GetCode(), WD_E_NAME_TOO_LONG);
    // A refused rename must leave both the object's name and its key in the collection alone, or
    // the two would no longer agree.
    EXPECT_EQ(pDrawing->GetName(status), "Good/Name:1\\");
    EXPECT_NE(pDocument->GetDrawings()->Lookup("Good/Name:1\\"), nullptr);
}

TEST(RegistryTimes, FileTimesAreUtcAndAZeroStampIsNoTime) {
    // 2024-03-01 12:00:01 UTC as a file time: seconds since 1601 in 100-ns units.
    const uint64_t nTicks = (1709294401ULL + 11644473600ULL) * 10000000ULL;
    // A FILETIME holds the 64-bit count as two 32-bit halves, low half first.
    const FILETIME stamp{static_cast<DWORD>(nTicks), static_cast<DWORD>(nTicks >> 32)};
    // The odd second 1709294401 comes back as 1709294400, so the time is rounded down to an even
    // second.
    EXPECT_EQ(FileTimeToCTime(&stamp).GetTime(), 1709294400); // two-second steps
    const FILETIME zero{0, 0};
    EXPECT_EQ(FileTimeToCTime(&zero).GetTime(), 0);
    // One tick after the start of 1601 lies before the CTime epoch and must give 0, not a negative
    // time.
    const FILETIME before1970{1, 0};
    EXPECT_EQ(FileTimeToCTime(&before1970).GetTime(), 0);
}

TEST_F(StorageTest, MoreNameAtomsThanTheHeaderCanCountRefuseTheSaveAndLeaveTheFile) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    const std::vector<BYTE> saved = FileBytes(Path("board.dsn"));
    CStatus status;
    // Each new name adds one atom, so starting at the present count the loop ends at 32768, one
    // more than a signed 16-bit count can hold.
    for (int i = pDocument->GetAtomCount(); i <= INT16_MAX; ++i)
        pDocument->InternName(("atom" + std::to_string(i)).c_str(), status);
    ASSERT_GT(pDocument->GetAtomCount(), INT16_MAX);
    pDocument->TouchElement(status, pDocument->LoadDrawing("Gate/A:1", status));
    EXPECT_EQ(m_engine.SaveDocument(pDocument).GetCode(), WD_E_COUNT_TOO_LARGE);
    EXPECT_EQ(FileBytes(Path("board.dsn")), saved);
    EXPECT_FALSE(fs::exists(Path("board.tmp")));
    // The drawing stays marked as changed, so the refused save has not dropped the pending edit.
    EXPECT_EQ(pDocument->GetDrawings()->Lookup("Gate/A:1")->touched, 1);
}

} // namespace
