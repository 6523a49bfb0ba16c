// Sheet text files of a generated hierarchical design through the project document: markers on
// the top sheet name the files, the texts below them are the lines; names that would leave the
// output folder are refused.
#include "converters/sheet_text/sheet_text_export.h"
#include "platform/afx/core/cmd_ui.h"
#include "tests/documents/converter_files.h"
#include "tests/documents/design_tree_fixture.h"
#include "tests/documents/hierarchy_project_fixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// What a shell command prints.
std::string Output(const std::string& command) {
    // When popen fails the result is an empty string, so the failure shows in the caller's checks
    // on the text. A line longer than the buffer arrives in pieces of up to 255 characters that
    // are joined again here.
    std::string out;
    if (FILE* pPipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pPipe) != nullptr)
            out += buffer;
        ::pclose(pPipe);
    }
    return out;
}

// Counts occurrences that do not overlap, since each search resumes behind the last match: "aa" is
// found once in "aaa". The part must not be empty, as the search would then never move on.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class SheetTextExportTest : public HierarchyProjectTest {
protected:
    void SetUp() override {
        HierarchyProjectTest::SetUp();
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 2;
        shape.nInstances = 4;
        Open(shape, "texts.dsn");
        // A fatal assertion inside Open returns from Open alone, so without this test the set-up
        // would carry on with a design that did not open.
        if (HasFatalFailure())
            return;
        // The slash stays part of m_out because file names are appended to it directly throughout
        // the tests.
        m_out = TempPath("out") + "/";
        std::filesystem::create_directories(m_out);
    }
    void Text(CDrawingPage* pPage, int32_t x, int32_t y, const std::string& text) {
        const int32_t values[] = {x, y, x + 60, y + 14, x, y};
        CStatus status;
        ASSERT_NE(pPage->AddBlockElementOfKind(status, 61, values, 6, x, y, 0, text.c_str()), nullptr);
    }
    CSheetTextResult Export(BOOL bList = TRUE, int nMode = 0, const std::string& selection = "",
                            const std::string& list = "texts.txl") {
        return RunSheetTextExport(*m_project, bList, nMode, 0, selection.c_str(), "{Title}", "{List}",
                                  (m_out + list).c_str());
    }
    // Lists one level only and includes folders by name, so comparing two sets reveals a file that
    // appeared or vanished but not one whose content changed.
    std::set<std::string> Folder(const std::string& path) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string m_out;
};

TEST_F(SheetTextExportTest, EachMarkedNameGetsAFileOfCrLfLinesAndASecondMarkerAppends) {
    CDrawingPage* pPage = m_pages[0];
    Text(pPage, 5000, 100, "TXF: U1");
    Text(pPage, 5000, 120, "first line");
    // The text holds a backslash and an n, not a line feed; the export turns the pair into a line
    // break, which gives the two lines "two" and "parts" expected below.
    Text(pPage, 5000, 140, "two\\nparts");
    // The prefix is matched in either case, the space after the colon may be missing, and the name
    // ends at the first blank: this marker names U2.
    Text(pPage, 5100, 100, "txf:U2 trailing words");
    Text(pPage, 5100, 120, "of U2");
    Text(pPage, 5000, 160, "TXF: U1");
    Text(pPage, 5000, 180, "after the second marker in the column");
    Text(pPage, 5200, 120, "a text without a marker above it");
    Text(pPage, 5300, 100, "TXF: U1");
    Text(pPage, 5300, 120, "appended");
    const CSheetTextResult result = Export();
    EXPECT_EQ(result.nErrors, 0);
    // U1 has three markers but is listed once, at the place of its first one.
    EXPECT_EQ(result.files, (std::vector<std::string>{m_out + "U1.txt", m_out + "U2.txt"}));

    const std::string u1 = ReadConverterFile(m_out + "U1.txt");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the header.
    EXPECT_EQ(u1.rfind("File: U1\r\n", 0), 0u) << u1;
    EXPECT_NE(u1.find("\r\nPart: U1\r\n"), std::string::npos) << u1;
    EXPECT_NE(u1.find("\r\nType: BLOCKS\r\n"), std::string::npos) << u1;
    EXPECT_NE(u1.find("\r\nValue: \r\n"), std::string::npos) << "the blocks have no title: " << u1;
    EXPECT_EQ(Count(u1, "File: "), 1u) << "one header";
    const std::string lines = "----\r\nfirst line\r\ntwo\r\nparts\r\n";
    EXPECT_NE(u1.find(lines), std::string::npos) << u1;
    const size_t nLines = u1.find(lines) + lines.size();
    // Comparing the whole remainder proves two things: the later U1 markers add their lines
    // without a second header, and the text at x 5200, which has no marker, is not in the file.
    EXPECT_EQ(u1.substr(nLines), "after the second marker in the column\r\nappended\r\n");
    const std::string u2 = ReadConverterFile(m_out + "U2.txt");
    // The tail is 13 bytes: four dashes, "of U2" and two line ends of two bytes each.
    EXPECT_EQ(u2.substr(u2.size() - 13), "----\r\nof U2\r\n");
    EXPECT_EQ(ReadConverterFile(m_out + "texts.txl"), m_out + "U1.txt\r\n" + m_out + "U2.txt\r\n");

    for (const std::string name : {"U1.txt", "U2.txt", "texts.txl"}) {
        const std::string file = Output("file " + m_out + name);
        EXPECT_NE(file.find("with CRLF line terminators"), std::string::npos) << file;
        // dos2unix -i: CR LF ends, bare LF ends, bare CR ends.
        int nDos = -1, nUnix = -1, nMac = -1;
        ASSERT_EQ(
            std::sscanf(Output("dos2unix -i " + m_out + name).c_str(), "%d %d %d", &nDos, &nUnix, &nMac), 3);
        const std::string bytes = ReadConverterFile(m_out + name);
        // The tool's count of CR LF ends must equal the number of line feeds in the bytes, so no
        // line feed stands without its carriage return.
        EXPECT_EQ(nDos, static_cast<int>(Count(bytes, "\n"))) << name;
        EXPECT_EQ(nUnix, 0) << name;
        EXPECT_EQ(nMac, 0) << name;
    }

    // Only the selected file; an existing one is backed up first.
    std::filesystem::remove(m_out + "U2.txt");
    // Mode 1 restricts the run to the named file. U2.txt was removed above, so finding it in the
    // result means that this run made it.
    const CSheetTextResult selected = Export(FALSE, 1, "U2");
    EXPECT_EQ(selected.files, std::vector<std::string>{m_out + "U2.txt"});
    EXPECT_EQ(ReadConverterFile(m_out + "U1.txt"), u1) << "not written again";
}

TEST_F(SheetTextExportTest, NamesThatLeaveTheFolderOrAreTooLongAreRefused) {
    const std::string parent = TempPath("");
    // Taken before the export, so a file written one level above the output folder would show up
    // as a difference afterwards.
    const std::set<std::string> before = Folder(parent);
    struct Case {
        std::string marker;
        const char* what;
    };
    const Case cases[] = {
        {"TXF: ../escaped", "a parent step"},
        {"TXF: " + parent + "absolute", "an absolute path"},
        {"TXF: sub/name", "a folder"},
        {"TXF: ..\\escaped", "a backslash"},
        {"TXF: C:escaped", "a drive prefix"},
        {std::string("TXF: a\x01") + "b", "a control character"},
        {"TXF: list", "the list file's own path"},
        {"TXF: " + std::string(128, 'N'), "a name of 128 characters"},
    };
    // Each marker gets a column of its own, which keeps the "line" below it from being counted
    // under another case's name.
    int32_t x = 5000;
    for (const Case& c : cases) {
        Text(m_pages[0], x, 100, c.marker);
        Text(m_pages[0], x, 120, "line");
        x += 100;
    }
    const CSheetTextResult result = Export(TRUE, 0, "", "list.txt");
    // One error per refused marker: a bad name does not stop the run, and the cases after it are
    // still examined.
    EXPECT_EQ(result.nErrors, static_cast<int>(std::size(cases)));
    EXPECT_TRUE(result.files.empty());
    EXPECT_EQ(Folder(parent), before);
    EXPECT_EQ(Folder(m_out), std::set<std::string>{"list.txt"});
    // The list file is still made but stays empty, as no text file was written; the marker "list"
    // would have named this same path.
    EXPECT_EQ(ReadConverterFile(m_out + "list.txt"), "");

    // A selection over 127 characters is refused before any file is made.
    std::filesystem::remove(m_out + "list.txt");
    const CSheetTextResult selection = Export(TRUE, 1, std::string(128, 'U'));
    EXPECT_EQ(selection.nErrors, 1);
    EXPECT_TRUE(Folder(m_out).empty());
    // The limit lies between 127, accepted here, and 128, refused above.
    EXPECT_TRUE(CSheetTextRun::IsSafeFileName(std::string(127, 'N')));
}

// Stands in for a menu item: it keeps the last state an update handler gave it, without any menu
// behind it.
struct EnableState : CCmdUI {
    void Enable(BOOL bOn = TRUE) override { m_bEnabled = bOn; }
    BOOL m_bEnabled = TRUE;
};

// Without a design both commands are disabled and end at once (an accelerator skips the enabler);
// the sheet texts are offered in the container tree alone.
TEST(NumberingCommands, WithoutADesignDoNothing) {
    TreeProject project;
    EnableState state;
    project.OnUpdateReferenceNumbering(&state);
    EXPECT_FALSE(state.m_bEnabled);
    // Set back to TRUE, as the first handler left it FALSE and the next check would pass even if
    // the second handler did nothing.
    state.m_bEnabled = TRUE;
    project.OnUpdateSheetTextExport(&state);
    EXPECT_FALSE(state.m_bEnabled);
    project.OnReferenceNumbering();
    project.OnSheetTextExport();
    EXPECT_FALSE(project.IsModified());
}

TEST_F(SheetTextExportTest, OfferedInTheContainerTreeOnly) {
    EnableState state;
    m_project->OnUpdateSheetTextExport(&state);
    EXPECT_TRUE(state.m_bEnabled);
    m_project->SetTreeMode(2);
    m_project->OnUpdateSheetTextExport(&state);
    EXPECT_FALSE(state.m_bEnabled);
    // The state is still FALSE from the sheet text handler, so TRUE afterwards can come only from
    // this call: numbering does not depend on the tree mode.
    m_project->OnUpdateReferenceNumbering(&state);
    EXPECT_TRUE(state.m_bEnabled);
}

} // namespace
} // namespace wd::test
