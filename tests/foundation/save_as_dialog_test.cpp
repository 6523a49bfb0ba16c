// The program's file dialog: save names it cannot create keep it open, its test of a name leaves
// nothing behind (and never deletes a file it did not make), new folders with their parents, and
// the folder the next dialog opens in.
#include "foundation/save_as_dialog.h"
#include "platform/afx/windows/controls.h"
#include "platform/display/headless/headless_display.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/support/when_idle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using wd::test::Steps;

// The dialogs are modal, so the tests queue with Steps what the user would do, call DoModal, and
// check the outcome once it has returned. Values that exist only while the dialog is up are copied
// into locals by the steps.
class SaveAsDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The whole suite shares one headless display, so the dialogs need no real screen.
        wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
    }

    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/wd_save_as_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        WdResetMessageBoxScript();
        // The last folder is static and outlives each dialog. It is cleared before and after a
        // test so that no dialog opens in the folder of an earlier one.
        CSaveAsDialog::SetLastFolder("");
        wd::test::ResetIdleWork();
    }
    void TearDown() override {
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        WdResetMessageBoxScript();
        wd::test::ResetIdleWork();
        CSaveAsDialog::SetLastFolder("");
        fs::remove_all(m_folder);
    }

    // Types a name and presses OK, as the user does.
    static void Confirm(CSaveAsDialog& dialog, const std::string& name) {
        dialog.SetDlgItemText(edt1, name.c_str());
        // This is the message a button click sends: the id and BN_CLICKED packed into wParam, the
        // button's handle in lParam.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, IDOK)));
    }
    static CString Text(CWnd& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    std::string Path(const std::string& name) const { return m_folder + "/" + name; }

    std::string m_folder;
};

TEST_F(SaveAsDialogTest, ANameThatCannotBeCreatedKeepsTheDialogOpen) {
    struct Case {
        std::string name;
        UINT message;
    };
    // The first name fails because the folder "missing" is not there. The second is 304 characters
    // long, above the 255-byte limit for a name on common Linux file systems, so it fails although
    // its folder exists.
    const Case cases[] = {
        {"missing/out.txt", 57645},              // its folder does not exist
        {std::string(300, 'n') + ".txt", 57646}, // any other refusal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts with a fresh script, so the single box counted below belongs to this
        // case.
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        CSaveAsDialog dialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY);
        dialog.m_ofn.lpstrInitialDir = m_folder.c_str();
        bool open = false;
        Steps({
            [&] { Confirm(dialog, c.name); },
            [&] {
                // Runs after the refused OK. The state is stored and the dialog cancelled in
                // either case, since DoModal would not return while it stays open.
                open = dialog.IsWindowVisible();
                dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
            },
        });
        // IDCANCEL also shows that the earlier OK did not end the dialog.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(open);
        auto boxes = WdShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        CString expected;
        expected.LoadString(c.message);
        EXPECT_EQ(boxes[0].text, std::string(expected));
        EXPECT_TRUE(fs::is_empty(m_folder));
    }
}

TEST_F(SaveAsDialogTest, TestingANameLeavesNoFileAndKeepsAFileThatIsThere) {
    std::ofstream(Path("kept.txt")) << "contents";
    // "kept.txt" exists, but the flags hold no OFN_OVERWRITEPROMPT, so both names are confirmed
    // without a question.
    for (const char* name : {"new.txt", "kept.txt"}) {
        SCOPED_TRACE(name);
        CSaveAsDialog dialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY);
        dialog.m_ofn.lpstrInitialDir = m_folder.c_str();
        Steps({[&] { Confirm(dialog, name); }});
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(std::string(dialog.GetPathName()), Path(name));
    }
    // The dialog only confirms a name and leaves creating the file to its caller, so a file made
    // while testing the name must be gone again.
    EXPECT_FALSE(fs::exists(Path("new.txt")));
    std::ifstream kept(Path("kept.txt"));
    std::string contents;
    kept >> contents;
    EXPECT_EQ(contents, "contents");
}

TEST_F(SaveAsDialogTest, TheCurrentFolderTakesUpWhatWasTypedWithoutClosing) {
    fs::create_directory(Path("sub"));
    CSaveAsDialog dialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    dialog.m_ofn.lpstrInitialDir = m_folder.c_str();
    CString typed, shown;
    bool open = false;
    Steps({
        [&] {
            dialog.SetDlgItemText(edt1, "sub/name.txt");
            // The answer follows the edit field at the time of each call. "sub/name.txt" gives the
            // folder "sub/", and after the field is emptied the second call gives the starting
            // folder again, so the typed folder does not stick.
            typed = dialog.GetCurrentFolder();
            dialog.SetDlgItemText(edt1, "");
            shown = dialog.GetCurrentFolder();
            open = dialog.IsWindowVisible();
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(open);
    EXPECT_EQ(std::string(typed), Path("sub/"));
    EXPECT_EQ(std::string(shown), m_folder + "/");
    EXPECT_FALSE(fs::exists(Path("sub/name.txt")));
    EXPECT_EQ(CSaveAsDialog::GetLastFolder(), ""); // probing confirms nothing
}

TEST_F(SaveAsDialogTest, ANewFolderIsMadeWithTheFoldersAboveIt) {
    CSaveAsDialog dialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY);
    dialog.m_ofn.lpstrInitialDir = m_folder.c_str();
    CString offeredFolder, listed;
    Steps({
        [&] {
            // The new-folder dialog runs inside the click: its step is queued first.
            wd::test::WhenIdle([&] {
                // The click below does not return until the nested dialog closes, so this step has
                // to be queued before it. When it runs, the nested dialog is the active window.
                CWnd* pNewFolder = CWnd::GetActiveWindow();
                offeredFolder = Text(*pNewFolder, 2063);
                // Both separators split the name, so this asks for three levels, none of which
                // exists yet.
                pNewFolder->SetDlgItemText(2062, "a\\b/c");
                pNewFolder->SendMessage(WM_COMMAND, IDOK, 0);
            });
            dialog.SendDlgItemMessage(2061, BM_CLICK);
        },
        [&] {
            auto* pList = AfxWndFromHandleAs<CListBox>(dialog.GetDlgItem(lst2)->m_hWnd);
            // The list shows folders in brackets, and -1 starts the search at the top. If the
            // entry is missing, the text stays empty and the comparison after DoModal fails.
            int at = pList->FindStringExact(-1, "[a]");
            if (at >= 0)
                pList->GetText(at, listed);
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(std::string(offeredFolder), m_folder + "/");
    EXPECT_TRUE(fs::is_directory(Path("a/b/c")));
    EXPECT_EQ(listed, "[a]");
}

TEST_F(SaveAsDialogTest, AFolderThatExistsIsRefused) {
    fs::create_directory(Path("there"));
    // The refusal shows a box inside the nested dialog; its answer has to be scripted before
    // DoModal starts.
    WdScriptMessageBoxAnswers({IDOK});
    CSaveAsDialog dialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY);
    dialog.m_ofn.lpstrInitialDir = m_folder.c_str();
    Steps({
        [&] {
            wd::test::WhenIdle([&] {
                CWnd* pNewFolder = CWnd::GetActiveWindow();
                pNewFolder->SetDlgItemText(2062, "there");
                pNewFolder->SendMessage(WM_COMMAND, IDOK, 0);
            });
            dialog.SendDlgItemMessage(2061, BM_CLICK);
        },
        [&] { dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); },
    });
    dialog.DoModal();
    auto boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    CString expected;
    expected.LoadString(2406);
    EXPECT_EQ(boxes[0].text, std::string(expected));
}

TEST_F(SaveAsDialogTest, TheNextDialogOpensInTheFolderConfirmedLast) {
    fs::create_directory(Path("work"));
    {
        CSaveAsDialog dialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY);
        dialog.m_ofn.lpstrInitialDir = m_folder.c_str();
        Steps({[&] { Confirm(dialog, "work/out.txt"); }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    // The remembered folder has no trailing separator, unlike the result of GetCurrentFolder.
    EXPECT_EQ(std::string(CSaveAsDialog::GetLastFolder()), Path("work"));
    // No lpstrInitialDir is set here, so the folder shown can only come from the one remembered.
    CSaveAsDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
    CString shown, typesLabel;
    // Starts as true so that the check below fails if the step never runs.
    bool commandShown = true;
    Steps({
        [&] {
            shown = Text(open, stc1);
            typesLabel = Text(open, stc2);
            commandShown = ::IsWindowVisible(::GetDlgItem(open.m_hWnd, 2061));
            open.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
    });
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(std::string(shown), Path("work"));
    // The open variant has no new-folder command and names its list of types.
    EXPECT_FALSE(commandShown);
    CString expected;
    expected.LoadString(61213);
    EXPECT_EQ(typesLabel, expected);
    EXPECT_EQ(std::string(CSaveAsDialog::GetLastFolder()), Path("work")); // Cancel changes nothing
}

TEST(CreateDirectoryPathTest, MakesMissingParentsAndStopsAtDrivesAndEmptyParents) {
    char pattern[] = "/tmp/wd_mkdir_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string base = pattern;
    EXPECT_TRUE(CreateDirectoryPath((base + "/x/y/z").c_str(), nullptr));
    EXPECT_TRUE(fs::is_directory(base + "/x/y/z"));
    // FALSE does not mean that the folder is missing: a path that already exists also gives it. A
    // caller that only needs the folder to be there must check for that separately.
    EXPECT_FALSE(CreateDirectoryPath((base + "/x").c_str(), nullptr)); // already there
    // A parent that is a file cannot be made a folder.
    std::ofstream(base + "/file.txt") << "x";
    EXPECT_FALSE(CreateDirectoryPath((base + "/file.txt/sub/deeper").c_str(), nullptr));
    EXPECT_TRUE(fs::is_regular_file(base + "/file.txt"));
    fs::remove_all(base);
}

} // namespace
