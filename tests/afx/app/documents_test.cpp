// Documents in the test application: new, edit, save through CArchive, the save prompt on close,
// the recent-file list in the menu and the profile, and a file that cannot be read.
#include "tests/afx/app/app_fixture.h"

#include "platform/afx/files/file.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/menus/menu.h"

#include <fstream>

namespace wd::test {
namespace {

using Documents = AppTest;

// A file that cannot be opened gives a marker text, so a failed comparison tells a missing file
// from one that holds an empty string.
CString ReadNoteFile(const std::string& path) {
    CFile file;
    CString text;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return "<no file>";
    // Declared after the file and so destroyed before it, while the file is still open.
    CArchive ar(&file, CArchive::load);
    ar >> text;
    return text;
}

TEST_F(Documents, AnEditedNoteIsSavedThroughItsArchiveAndClosesWithThePrompt) {
    std::string path = TempPath("first.note");
    CString menuText;
    RunApp({
        [&] { ClickToolButton(ID_FILE_NEW); },
        [&] {
            // Stops this step before a null note is used.
            ASSERT_NE(ActiveNote(), nullptr);
            EXPECT_EQ(ActiveNote()->GetTitle(), CString("Note1"));
            Type("hello");
        },
        [&] {
            EXPECT_EQ(ActiveNote()->m_text, CString("hello"));
            EXPECT_TRUE(ActiveNote()->IsModified());
            ClickToolButton(ID_FILE_SAVE); // the save dialog asks for the name
        },
        [&] {
            // The save dialog runs in the application's loop, so this step executes while it is
            // open and the typed path lands in its name field.
            Type(path);
            Key(VK_RETURN);
        },
        [&] {
            EXPECT_EQ(ReadNoteFile(path), CString("hello"));
            EXPECT_FALSE(ActiveNote()->IsModified());
            EXPECT_EQ(ActiveNote()->GetTitle(), CString("first.note"));
            // Modifies the note again after the save. Without this the close would not ask, and
            // the file could not show that the answer no was respected.
            Type("!");
        },
        [&] {
            WdScriptMessageBoxAnswers({IDNO}); // "Save changes?" - no
            Command(ID_FILE_CLOSE);
        },
        [&] {
            EXPECT_EQ(OpenDocuments(), 0);
            EXPECT_EQ(ReadNoteFile(path), CString("hello")) << "the answer was no";
            ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
            EXPECT_NE(WdShownMessageBoxes()[0].text.find("first.note"), std::string::npos);
            // The file is the first of the recent files, in the menu and in the profile.
            HMENU hFile = ::GetSubMenu(::GetMenu(MainFrame()->m_hWnd), 0);
            // The menu is never opened on screen; this message makes the frame update its items,
            // which puts the recent file's name into the menu before it is read.
            MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
            char text[300] = {};
            ::GetMenuStringA(hFile, ID_FILE_MRU_FILE1, text, sizeof text, MF_BYCOMMAND);
            menuText = text;
            // The reopened note is not edited, so the exit after the steps asks nothing and the
            // count of one message box stands.
            Command(ID_FILE_MRU_FILE1); // opens it again
        },
        [&] {
            ASSERT_NE(ActiveNote(), nullptr);
            EXPECT_EQ(ActiveNote()->m_text, CString("hello"));
        },
    });
    EXPECT_EQ(menuText, CString("&1 first.note"));
    // The profile holds the canonical path, so the expected path goes through the same conversion.
    EXPECT_EQ(m_app->GetProfileString("Recent File List", "File1"), AfxCanonicalPath(path.c_str()));
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// Adds a, marks File1 in the profile, then adds a again: the mark survives because a is already
// the newest. Adding b does write the list, giving File1 = b and File2 = a. The mark is gone from
// both entries, so the list is written from memory and not from what the profile held.
TEST_F(Documents, ReopeningTheNewestRecentFileWritesNothing) {
    const CString first = AfxCanonicalPath(TempPath("a.note").c_str());
    const CString second = AfxCanonicalPath(TempPath("b.note").c_str());
    CString kept, newest, next;
    RunApp({
        [&] {
            m_app->AddToRecentFileList(first);
            // A mark in the profile shows whether the list is written again.
            m_app->WriteProfileString("Recent File List", "File1", "mark");
            m_app->AddToRecentFileList(first);
            kept = m_app->GetProfileString("Recent File List", "File1");
            m_app->AddToRecentFileList(second);
            newest = m_app->GetProfileString("Recent File List", "File1");
            next = m_app->GetProfileString("Recent File List", "File2");
        },
    });
    EXPECT_EQ(kept, CString("mark")) << "the list did not change";
    EXPECT_EQ(newest, second);
    EXPECT_EQ(next, first);
}

// Two exits take place, the one posted here and the one RunApp appends. Each asks about the
// unsaved note, hence two message boxes: Cancel for the first, No for the second.
TEST_F(Documents, CancelInTheSavePromptAtExitKeepsTheProgramAndItsDocuments) {
    BOOL stillThere = FALSE;
    int documents = 0;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Type("unsaved"); },
        [&] {
            WdScriptMessageBoxAnswers({IDCANCEL});
            Command(ID_APP_EXIT);
        },
        [&] {
            // Checked one step after the exit command, when the prompt has been answered and a
            // frame that was going to close would be gone.
            stillThere = MainFrame() && ::IsWindow(MainFrame()->m_hWnd);
            documents = OpenDocuments();
            WdScriptMessageBoxAnswers({IDNO}); // the exit that follows the steps
        },
    });
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(documents, 1);
    EXPECT_EQ(WdShownMessageBoxes().size(), 2u);
}

// The file ends as "onetwo": DoSave writes "one", the save command writes the text with "two"
// added, and "three" is dropped by the No at exit. The two message boxes are the cancelled close
// and that exit.
TEST_F(Documents, SaveWritesASavedNoteAgainWithoutAskingAndClosingItsWindowAsksFirst) {
    std::string path = TempPath("again.note");
    int boxesAfterSave = -1, documentsAfterCancel = 0;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Type("one"); },
        [&] { ActiveNote()->DoSave(path.c_str()); },
        [&] { Type("two"); },
        [&] { Command(ID_FILE_SAVE); }, // no dialog: the note has its file
        [&] {
            // Counted before the close prompts come; the start value of -1 shows if this step did
            // not run.
            boxesAfterSave = static_cast<int>(WdShownMessageBoxes().size());
            Type("three");
        },
        [&] {
            WdScriptMessageBoxAnswers({IDCANCEL}); // closing the window asks; Cancel keeps it
            // Posted, so that the prompt comes up from the message loop after this step has
            // returned.
            MainFrame()->GetActiveFrame()->PostMessage(WM_CLOSE);
        },
        [&] {
            documentsAfterCancel = OpenDocuments();
            WdScriptMessageBoxAnswers({IDNO});
        },
    });
    EXPECT_EQ(ReadNoteFile(path), CString("onetwo"));
    EXPECT_EQ(boxesAfterSave, 0);
    EXPECT_EQ(documentsAfterCancel, 1);
    EXPECT_EQ(WdShownMessageBoxes().size(), 2u);
}

TEST_F(Documents, FilesDroppedOnTheFrameOpenWithTheirTemplates) {
    std::string note = TempPath("dropped.note");
    {
        // The inner block closes the archive and then the file, so the text is on disk before the
        // application opens it.
        CFile file(note.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << CString("from the file manager");
    }
    CString text;
    RunApp({
        [&] {
            CRect rect;
            ::GetWindowRect(MainFrame()->m_hWndMDIClient, &rect);
            // The drop lands in the middle of the MDI client area, over the frame but with no
            // child window open yet.
            Display().DropFiles(rect.CenterPoint(), {note});
        },
        [&] {
            ASSERT_NE(ActiveNote(), nullptr);
            text = ActiveNote()->m_text;
        },
    });
    EXPECT_EQ(text, CString("from the file manager"));
}

TEST_F(Documents, FileOpenAsksForAFileToReadAndOpensTheOneTyped) {
    std::string note = TempPath("chosen.note");
    {
        // Written and closed before the application starts, so the dialog finds a complete file.
        CFile file(note.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << CString("chosen");
    }
    char button[32] = {};
    CString text;
    RunApp({
        [&] { Command(ID_FILE_OPEN); },
        [&] {
            ::GetWindowTextA(::GetDlgItem(::GetActiveWindow(), IDOK), button, sizeof button);
            // The button text is read first, because the Return key below closes the dialog.
            Type(note);
            Key(VK_RETURN);
        },
        [&] {
            ASSERT_NE(ActiveNote(), nullptr);
            text = ActiveNote()->m_text;
        },
    });
    EXPECT_STREQ(button, "&Open") << "a dialog that reads, not one that saves";
    EXPECT_EQ(text, CString("chosen"));
}

TEST_F(Documents, ATruncatedFileReportsThatItCannotBeOpenedAndLeavesNothingOpen) {
    std::string path = TempPath("cut.note");
    {
        // A string whose length says more than the file holds.
        std::ofstream out(path, std::ios::binary);
        // The length byte 0x20 announces 32 characters, but only 3 follow, so reading the string
        // runs into the end of the file.
        out << '\x20' << "abc";
    }
    // A pointer that is not null and is never dereferenced: the check for nullptr passes only if
    // OpenDocumentFile really returned null.
    CDocument* pDocument = reinterpret_cast<CDocument*>(1);
    int children = -1;
    // The open runs inside a step and shows its box there, so the answer has to be ready
    // beforehand. SetUp has already cleared the script, and this comes after it.
    WdScriptMessageBoxAnswers({IDOK});
    RunApp({
        [&] {
            pDocument = m_app->OpenDocumentFile(path.c_str());
            // Any window left in the MDI client counts, so a child frame made for the failed
            // document and not destroyed would give 1.
            children = ::GetWindow(MainFrame()->m_hWndMDIClient, GW_CHILD) ? 1 : 0;
        },
    });
    EXPECT_EQ(pDocument, nullptr);
    EXPECT_EQ(children, 0);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    CString expected;
    expected.LoadString(AFX_IDP_FAILED_TO_OPEN_DOC);
    // Searches for the resource text within the message, so other text around it does not matter.
    EXPECT_NE(WdShownMessageBoxes()[0].text.find(static_cast<LPCSTR>(expected)), std::string::npos)
        << WdShownMessageBoxes()[0].text;
}

} // namespace
} // namespace wd::test
