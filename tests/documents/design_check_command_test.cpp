// Convert > Design Check... and Convert > Remove Check Markers on the sample project: the markers
// the check places on an open sheet, their removal (with the options preset to removing alone)
// and the sheet's undo of it.
#include "converters/design_check/design_check.h"
#include "converters/record_export/record_strings.h"
#include "dbcore/document/doc_enumerator.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/editor_fixture.h"
#include "tests/converters/check_host.h"
#include "tests/documents/converter_files.h"
#include "views/commands/edit_command.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Each test starts with the sample project and one of its sheets open, and with the check's
// options answered by wd_check_test in place of a dialog. Tests change those answers through
// Answer() before running a command. The raw pointers are borrowed: nothing here deletes them.
class DesignCheckCommandTest : public EditorTest {
protected:
    // The files are written before Start(), and the project is opened after it. A failed ASSERT
    // leaves SetUp early and skips the test body, but TearDown still runs, so the smart pointers
    // may then be null.
    void SetUp() override {
        EditorTest::SetUp();
        m_path = TempPath("sample.wdp");
        ASSERT_TRUE(WriteSampleProject(m_path, TempPath("parts.wdd")));
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(m_path.c_str()));
        ASSERT_NE(m_project, nullptr);
        m_boxesOff = std::make_unique<CMessageBoxesOff>();
        CTypedEnumerator pages(m_project, 3);
        // Stops at the first object that is a drawing page. If none is, the last failed cast
        // leaves m_pPage null and the assertion below catches it.
        while (CModelObject* pObject = pages.Next()) {
            if ((m_pPage = dynamic_cast<CDrawingPage*>(pObject)) != nullptr)
                break;
        }
        ASSERT_NE(m_pPage, nullptr);
        m_pSheet = dynamic_cast<CSheetDoc*>(m_project->OpenSheetDocument(m_pPage, nullptr));
        ASSERT_NE(m_pSheet, nullptr);
        m_answered = std::make_unique<wd_check_test::CAnsweredOptions>();
        // A reference into the shared answer, so these writes are what the commands get, and a
        // test can still override them afterwards.
        CDesignCheckOptions& options = wd_check_test::Answer().options;
        options.outputPath = TempPath("sample.chk").c_str();
        // Every pair of pins on a connection is an error: the sample's sheets are clean otherwise.
        for (CString& row : options.ruleRows)
            row = CString(std::string(WD_CHECK_CLASS_COUNT, 'E').c_str());
        wd_check_test::Answer().bKeepPresetPath = false;
    }
    // Both helpers go before the base class tears the application down. A test that has already
    // reset m_boxesOff is fine, since resetting an empty pointer does nothing.
    void TearDown() override {
        m_answered.reset();
        m_boxesOff.reset();
        EditorTest::TearDown();
    }
    // Read from the page's own list at each call, so values taken before and after a command can
    // be compared.
    int Markers() const { return m_pPage->GetList(CDrawingPage::kKind77List).GetSize(); }

    std::string m_path;
    CDesignDoc* m_project = nullptr;
    CDrawingPage* m_pPage = nullptr;
    CSheetDoc* m_pSheet = nullptr;
    std::unique_ptr<CMessageBoxesOff> m_boxesOff;
    std::unique_ptr<wd_check_test::CAnsweredOptions> m_answered;
};

TEST_F(DesignCheckCommandTest, TheCheckMarksTheSheetAndTheRemovalUndoesWithTheSheetsUndo) {
    CEnableProbeCmdUI probe;
    m_project->OnUpdateDesignCheck(&probe);
    EXPECT_TRUE(probe.m_bEnabled);

    m_project->OnDesignCheckReport();
    EXPECT_EQ(wd_check_test::Answer().nPresetRemoveOnly, 0);
    const int nMarkers = Markers();
    // With no markers at all, the later comparisons would be 0 against 0 and prove nothing about
    // removal or undo.
    ASSERT_GT(nMarkers, 0) << "every connection of two pins is marked";
    EXPECT_TRUE(std::filesystem::exists(TempPath("sample.chk")));

    // The first run's report has to go, or its leftover file would fail the check below that
    // removal writes none.
    std::filesystem::remove(TempPath("sample.chk"));
    m_project->OnRemoveCheckMarkers();
    EXPECT_EQ(wd_check_test::Answer().nPresetRemoveOnly, 1) << "the sheet opens on removing alone";
    EXPECT_EQ(Markers(), 0);
    EXPECT_FALSE(std::filesystem::exists(TempPath("sample.chk")));

    // The command went to the project document, but its undo step is expected on the open sheet.
    m_pSheet->OnEditUndo();
    EXPECT_EQ(Markers(), nMarkers) << "the removal undoes with the sheet's undo";
}

TEST_F(DesignCheckCommandTest, FindingsGoToTheLogAndTheLogIsOfferedOnceAfterAMarkedRun) {
    m_boxesOff.reset();
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDNO});
    m_project->OnDesignCheckReport();
    // At least two findings are needed: with a single one, one box in total would also fit a box
    // for each finding.
    ASSERT_GT(Markers(), 1);
    const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "no box for each finding";
    EXPECT_NE(boxes[0].text.find("message log"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// A report to be opened afterwards, and no program to open it with: the box says so, in the words
// for a file type with no program.
TEST_F(DesignCheckCommandTest, AReportThatNoProgramOpensIsToldWithTheReason) {
    m_boxesOff.reset();
    WdResetMessageBoxScript();
    wd_check_test::Answer().options.bOpenAfterwards = TRUE;
    const std::string folder = TempPath("no-programs");
    std::filesystem::create_directories(folder);
    const char* pPath = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned. The null test matters
    // since a std::string cannot be built from null.
    const std::string path = pPath != nullptr ? pPath : "";
    ::setenv("PATH", folder.c_str(), 1);
    // The answers are in the order of the boxes: IDOK for the reason, IDNO for the offer of the
    // log.
    WdScriptMessageBoxAnswers({IDOK, IDNO});
    m_project->OnDesignCheckReport();
    ::setenv("PATH", path.c_str(), 1);
    CString expected;
    AfxFormatString1(expected, WD_IDS_REC_SHELL_31, TempPath("sample.chk").c_str());
    const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u) << "the reason, then the log's offer";
    // The box text is looked for inside the formatted string, not the reverse, since a box may
    // show only part of its message string.
    EXPECT_NE(std::string(expected).find(boxes[0].text), std::string::npos) << boxes[0].text;
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// A run that marks nothing, its report taken by the desktop's program: no box at all, the log is
// not offered.
TEST_F(DesignCheckCommandTest, AnUnmarkedRunWhoseReportOpensOffersNoLog) {
    m_boxesOff.reset();
    WdResetMessageBoxScript();
    CDesignCheckOptions& options = wd_check_test::Answer().options;
    // Replaces the 'E' rows from SetUp with '-' in every class position, so pairs of pins give no
    // markers.
    for (CString& row : options.ruleRows)
        row = CString(std::string(WD_CHECK_CLASS_COUNT, '-').c_str());
    for (BOOL* pCheck : {&options.bUnusedNames, &options.bDefinitionPins, &options.bSymbolRules,
                         &options.bDuplicateRefs, &options.bReferenceNames, &options.bConnections})
        *pCheck = FALSE;
    options.bOpenAfterwards = TRUE;
    const std::string folder = TempPath("opener");
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream, so the script is complete on disk before anything
        // runs it. It names /bin/sh by full path and uses only a shell builtin, so it works with
        // PATH reduced to this folder.
        std::ofstream opener(folder + "/xdg-open");
        opener << "#!/bin/sh\nexit 0\n";
    }
    // A newly written file is not executable, and a program search would pass over it.
    std::filesystem::permissions(folder + "/xdg-open", std::filesystem::perms::owner_all);
    const char* pPath = std::getenv("PATH");
    const std::string path = pPath != nullptr ? pPath : "";
    ::setenv("PATH", folder.c_str(), 1);
    m_project->OnDesignCheckReport();
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(Markers(), 0);
    // Shows that the run took place, so the absence of markers and boxes is a result and not a
    // command that did nothing.
    EXPECT_TRUE(std::filesystem::exists(TempPath("sample.chk")));
    // front() is evaluated only when the expectation fails, which is when the list has an element.
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << WdShownMessageBoxes().front().text;
}

} // namespace
} // namespace wd::test
