// Parts lists of the sample design (library parts, a package of four units, a block): grouped by
// value, completed from a merge file, and the list variant with pages and positions.
#include "converters/record_export/record_export.h"
#include "converters/record_export/record_strings.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/model_engine.h"
#include "dialogs/converter_settings_dialogs.h"
#include "documents/design/design_doc.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "tests/app/editor_fixture.h"
#include "tests/documents/converter_files.h"
#include "tests/generator/library_generator.h"
#include "tests/generator/project_generator.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace wd::test {
namespace {

class ConverterPartsListTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        m_path = TempPath("sample.wdp");
        ASSERT_TRUE(WriteSampleProject(m_path, TempPath("parts.wdd")));
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(m_path.c_str()));
        ASSERT_NE(m_project, nullptr);
        // Keeps message boxes from waiting for an answer while the lists are made; the test that
        // counts the boxes gives this up first.
        m_boxesOff = std::make_unique<CMessageBoxesOff>();
        // A fixed time, so that nothing in the output depends on the clock. The month counts from
        // 0, which makes 11 December.
        m_time.tm_year = 126;
        m_time.tm_mon = 11;
        m_time.tm_mday = 29;
        m_time.tm_hour = 9;
        m_time.tm_min = 5;
        m_time.tm_sec = 7;
        SetRecordExportNumber(1);
    }
    void TearDown() override {
        // Released by hand, since a member would otherwise live until after the base class has
        // torn down.
        m_boxesOff.reset();
        EditorTest::TearDown();
    }
    // Takes the options by value and fills in the output file and the time, so a test sets only
    // what it is about. The list comes back as the bytes of the file, empty if none was left; the
    // counts go to pResult when it is given.
    std::string Plain(CRecordExportOptions options, CRecordExportResult* pResult = nullptr) {
        options.outputPath = TempPath("out.bom").c_str();
        options.pTime = &m_time;
        const CRecordExportResult result = RunRecordExport(*m_project, options);
        if (pResult != nullptr)
            *pResult = result;
        return ReadConverterFile(TempPath("out.bom"));
    }
    // The placed part whose reference is the text.
    CModelObject* FindPart(const char* pszReference) {
        CTypedEnumerator pages(m_project, 3);
        while (CModelObject* pObject = pages.Next()) {
            auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
            if (pPage == nullptr)
                continue;
            CStatus status;
            std::unique_ptr<CDbIterator> pParts(pPage->CreatePageListIterator(29, 0, status));
            while (CModelObject* pPart = pParts->Next(status)) {
                CStatus read;
                // The qualified name includes the letter of a unit, so one unit of a package is
                // found as "U2D". The first match in page order is returned, and null when there
                // is none.
                if (pPart->GetPropertyText("Qualified name", read) == pszReference)
                    return pPart;
            }
        }
        return nullptr;
    }
    // Like Plain, for the variant with a line for each placed part; the counts of the run are not
    // kept.
    std::string List(CRecordExport2Options options) {
        options.outputPath = TempPath("out.lst").c_str();
        options.pTime = &m_time;
        RunRecordExport2(*m_project, options);
        return ReadConverterFile(TempPath("out.lst"));
    }

    std::string m_path;
    CDesignDoc* m_project = nullptr;
    std::unique_ptr<CMessageBoxesOff> m_boxesOff;
    std::tm m_time{};
};

// The sample's parts, by value, in the order of their first references.
constexpr const char* kSampleRows = "   1     1  D1                        red\n"
                                    "   2     2  J1,J2                     CONN4\n"
                                    "   3     1  J3                        CONN2\n"
                                    "   4     4  PWR1,PWR2,PWR3,PWR11      GND\n"
                                    "   5     2  PWR4,PWR10                VCC\n"
                                    "   6     1  Q1                        BC547\n"
                                    "   7     5  R1,R2,R3,R4,R10           10k\n"
                                    "   8     1  U1                        TL071\n"
                                    "   9     1  U2                        74HC00\n"
                                    "  10     1  V1                        5V\n";

TEST_F(ConverterPartsListTest, PlainListGroupsByValueInReferenceOrder) {
    CRecordExportResult result;
    // Rows are ordered by their first reference and numbered from 1, so J1,J2 stands before J3
    // although CONN4 sorts after CONN2. The second column counts the references of the row.
    const std::string list = Plain({}, &result);
    EXPECT_EQ(list, kSampleRows);
    EXPECT_EQ(result.nErrors, 0);
    EXPECT_EQ(result.nWarnings, 1) << "the sample's first page has no title block";
    EXPECT_TRUE(result.bWritten);
    EXPECT_EQ(Plain({}), list) << "the same design gives the same bytes";
}

// Convert > Parts List and Parts List with Positions pass the dialog's choices on: one reference a
// line or the positions, and the list opened afterwards (with no program to open it, a box names
// the reason between the first page's missing title block and the log's offer).
TEST_F(ConverterPartsListTest, TheDialogsChoicesSplitTheReferencesAndOpenTheList) {
    // This test looks at the boxes themselves, so they are switched on again and the script is
    // emptied.
    m_boxesOff.reset();
    WdResetMessageBoxScript();
    // With an empty folder as the whole PATH no program can be found to open the list, whatever is
    // installed on the machine.
    const std::string folder = TempPath("no-programs");
    std::filesystem::create_directories(folder);
    const char* pPath = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string path = pPath != nullptr ? pPath : "";
    ::setenv("PATH", folder.c_str(), 1);
    // One menu command with the controls its dialog is filled in by, and a test that tells from
    // the list alone whether the choice took effect.
    struct Case {
        const char* what;
        void (*pfnCommand)(CDesignDoc*);
        UINT nFileField;
        UINT nChoiceCheck;
        bool (*pfnShowsChoice)(const std::string& list);
        UINT nOpenCheck;
    };
    const Case cases[] = {
        {"parts list", [](CDesignDoc* pProject) { pProject->OnRecordExport(); }, CRecordExportDlg::kFileField,
         CRecordExportDlg::kOnePerLineCheck,
         [](const std::string& list) { return list.find("R1,R2") == std::string::npos; },
         CRecordExportDlg::kOpenCheck},
        {"positions list", [](CDesignDoc* pProject) { pProject->OnRecordExport2(); },
         CRecordExport2Dlg::kFileField, CRecordExport2Dlg::kPositionsCheck,
         [](const std::string& list) { return list.find("\tV1\t1.00\t2.00\n") != std::string::npos; },
         CRecordExport2Dlg::kOpenCheck},
    };
    const std::string file = TempPath("dialog.txt");
    for (const Case& c : cases) {
        for (const bool bChecked : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (bChecked ? ", checked" : ", clear"));
            // Queued before the command is called, because the command returns only when its
            // dialog has been closed. The step fills in the dialog and posts OK.
            Steps({[c, file, bChecked] {
                HWND hDialog = ::GetActiveWindow();
                ::SetDlgItemTextA(hDialog, static_cast<int>(c.nFileField), file.c_str());
                const UINT nState = bChecked ? BST_CHECKED : BST_UNCHECKED;
                ::CheckDlgButton(hDialog, static_cast<int>(c.nChoiceCheck), nState);
                ::CheckDlgButton(hDialog, static_cast<int>(c.nOpenCheck), nState);
                ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
            }});
            // The extra answer in the middle is for the box saying that the list could not be
            // opened; the last one, No, declines the log.
            if (bChecked)
                WdScriptMessageBoxAnswers({IDOK, IDOK, IDNO});
            else
                WdScriptMessageBoxAnswers({IDOK, IDNO});
            c.pfnCommand(m_project);
            const std::string list = ReadConverterFile(file);
            // Has to hold in both directions: the effect shows when the box is checked and is
            // absent when it is clear.
            EXPECT_EQ(c.pfnShowsChoice(list), bChecked) << list;
            const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
            EXPECT_EQ(boxes.size(), bChecked ? 3u : 2u);
            if (boxes.size() > 1) {
                EXPECT_EQ(boxes[1].caption, bChecked ? "Open" : "Wiredraw");
            }
            EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
            // The shown boxes are forgotten after each pass, so the next one counts from zero.
            WdResetMessageBoxScript();
        }
    }
    ::setenv("PATH", path.c_str(), 1);
}

TEST_F(ConverterPartsListTest, CaseFoldedValuesShareARowAndRepeatedReferencesAreReported) {
    // Both parts are looked up before anything is changed, since FindPart goes by the reference
    // and R3 is about to lose its own.
    CModelObject* pR2 = FindPart("R2");
    CModelObject* pR3 = FindPart("R3");
    ASSERT_NE(pR2, nullptr);
    ASSERT_NE(pR3, nullptr);
    CStatus status;
    // "Title" holds the value. R2 now differs from the others only in case, and the row keeps all
    // five references under the spelling of its first one, R1.
    pR2->SetPropertyText(status, "Title", "10K");
    const std::string folded = Plain({});
    EXPECT_NE(folded.find("R1,R2,R3,R4,R10           10k\n"), std::string::npos) << folded;

    // Two parts now carry R1. The reference is listed once and the repetition counts as an error,
    // so the row falls from 5 to 4.
    static_cast<CElementItem*>(pR3)->SetText(status, "R1");
    CRecordExportResult result;
    const std::string twice = Plain({}, &result);
    EXPECT_EQ(result.nErrors, 1);
    EXPECT_NE(twice.find("   7     4  R1,R2,R4,R10              10k\n"), std::string::npos) << twice;
}

TEST_F(ConverterPartsListTest, ReferencesGoByTheirNumbersAndAPartWithoutAValueIsReported) {
    CStatus status;
    // Compared as characters, R10 would come before R9; as numbers, 9 stands before 10.
    static_cast<CElementItem*>(FindPart("R4"))->SetText(status, "R9");
    const std::string nine = Plain({});
    EXPECT_NE(nine.find("   7     5  R1,R2,R3,R9,R10           10k\n"), std::string::npos) << nine;

    // Without a value R1 drops out of the row, which falls from 5 to 4. It is still row 7, since
    // R2, now first, also sorts after Q1 and before U1.
    FindPart("R1")->SetPropertyText(status, "Title", "");
    CRecordExportResult result;
    const std::string list = Plain({}, &result);
    EXPECT_EQ(result.nErrors, 1) << "R1 has a reference but no value";
    EXPECT_TRUE(result.bWritten);
    EXPECT_NE(list.find("   7     4  R2,R3,R9,R10              10k\n"), std::string::npos) << list;
}

TEST_F(ConverterPartsListTest, AReferencePast24CharactersStopsTheList) {
    CStatus status;
    auto* pR1 = static_cast<CElementItem*>(FindPart("R1"));
    ASSERT_NE(pR1, nullptr);
    // Both sides of the limit are tried on the same part: 24 characters are accepted, one more is
    // not.
    pR1->SetText(status, std::string(24, 'R').c_str());
    CRecordExportResult result;
    Plain({}, &result);
    EXPECT_TRUE(result.bWritten) << "24 characters fit";
    pR1->SetText(status, std::string(25, 'R').c_str());
    Plain({}, &result);
    EXPECT_FALSE(result.bWritten);
    EXPECT_EQ(result.nErrors, 1);
    // The run with 24 characters left a file here, so its absence shows that the failed run
    // removes an older list as well.
    EXPECT_FALSE(std::ifstream(TempPath("out.bom")).good()) << "the output is removed";
}

TEST_F(ConverterPartsListTest, MergeFileCompletesRowsByType) {
    // The stream is a temporary, closed at the end of this statement, so the whole file is written
    // before the export reads it.
    std::ofstream(TempPath("in.mrg"), std::ios::binary) << "'Type' Order code\n"
                                                        << "'conn4'\tMOLEX-4\n"
                                                        << "'NONE' nothing\n"
                                                        << "'CONN4' again\n"
                                                        << "broken line\n"
                                                        << "'10K' RES-10K\n";
    CRecordExportOptions options;
    options.bMerge = TRUE;
    options.mergePath = TempPath("in.mrg").c_str();
    CRecordExportResult result;
    const std::string list = Plain(options, &result);
    // Rows named in the merge file come first, in its order, with the rest of its line added; the
    // other rows follow in their usual order. Case does not matter for the key: 'conn4' finds
    // CONN4 and '10K' finds 10k.
    EXPECT_EQ(list, "   1     2  J1,J2                     CONN4  MOLEX-4\n"
                    "   2     5  R1,R2,R3,R4,R10           10k  RES-10K\n"
                    "   3     1  D1                        red\n"
                    "   4     1  J3                        CONN2\n"
                    "   5     4  PWR1,PWR2,PWR3,PWR11      GND\n"
                    "   6     2  PWR4,PWR10                VCC\n"
                    "   7     1  Q1                        BC547\n"
                    "   8     1  U1                        TL071\n"
                    "   9     1  U2                        74HC00\n"
                    "  10     1  V1                        5V\n");
    // NONE names no parts, the second CONN4 parts already listed, and one line has no key.
    EXPECT_EQ(result.nWarnings, 3);
    // The line without a key is the error. The third warning is the missing title block that the
    // plain list reports too.
    EXPECT_EQ(result.nErrors, 1);
}

TEST_F(ConverterPartsListTest, ListVariantRowsAndMissingUnits) {
    CRecordExport2Options options;
    options.bPositions = TRUE;
    const std::string byValue = List(options);
    // The inner find stops at the first line break and the outer one at the second, so the first
    // two lines are compared. 5V stands before 10k because the numbers are compared; by characters
    // 10k would come first.
    EXPECT_EQ(byValue.substr(0, byValue.find('\n', byValue.find('\n') + 1) + 1),
              "1\t5V\tV1\tCORE_S1\t1\tV1\t1.00\t2.00\n2\t10k\tR1\tCORE_S1\t1\tR1\t2.00\t1.40\n");
    options.bByReference = TRUE;
    options.bPositions = FALSE;
    const std::string byReference = List(options);
    // D1, J1 to J3 and PWR1 to PWR4 take the first eight lines, so PWR10 is the ninth. With
    // positions off, the lines end after the reference.
    EXPECT_NE(byReference.find("\n9\tPWR10\tVCC\tIO_S2\t2\tPWR10\n10\tPWR11\tGND\tIO_S2\t2\tPWR11\n"),
              std::string::npos)
        << byReference;
    // Every placed part once.
    EXPECT_EQ(std::count(byReference.begin(), byReference.end(), '\n'), 22);

    // A unit of the package moved to a part of its own: both parts miss units.
    CStatus status;
    auto* pUnit = static_cast<CElementItem*>(FindPart("U2D"));
    ASSERT_NE(pUnit, nullptr);
    // Only the reference changes, the part remains unit D. U2 is then short of D, and U5, which
    // has nothing but D, is short of A, B and C.
    pUnit->SetText(status, "U5");
    options.bMissingUnits = TRUE;
    const std::string units = List(options);
    // Each line gives the value, the number of missing units and their names, with the reference
    // written before the first letter only.
    EXPECT_NE(units.find("74HC00\t1\tU2D\n"), std::string::npos) << units;
    EXPECT_NE(units.find("74HC00\t3\tU5A,B,C\n"), std::string::npos) << units;
}

} // namespace
} // namespace wd::test
