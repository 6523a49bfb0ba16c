// The note's page dialog: its fields exchange data with the document, and a field that fails its
// validation keeps the dialog open on that field.
#include "tests/afx/app/app_fixture.h"

#include "platform/win/dialogs/message_box.h"

namespace wd::test {
namespace {

using NoteDialog = AppTest;

// The values are gathered inside the steps and compared after RunApp, so the initial values are
// the opposite of what is expected where that is possible.
TEST_F(NoteDialog, AFailedValidationKeepsTheDialogOnTheFieldAndAGoodValueReachesTheDocument) {
    HWND failedFocus = nullptr, pagesField = nullptr;
    BOOL stayed = FALSE;
    UINT pages = 0;
    CString shown;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Command(ID_NOTE_PAGES); }, // the dialog opens, showing 2
        [&] {
            // Kept for the next step, which checks that this very window is still there rather
            // than a field of a dialog opened anew.
            pagesField = ::GetDlgItem(Current(), IDC_NOTE_PAGES);
            char text[16];
            ::GetWindowTextA(pagesField, text, sizeof text);
            shown = text;
            ::SetFocus(pagesField);
            ::SendMessageA(pagesField, EM_SETSEL, 0, -1);
            // The whole text was selected, so the typing replaces the 2 and the field holds 42,
            // not 242.
            Type("42");
            // Scripted before the Return key, which starts the validation that shows the box.
            WdScriptMessageBoxAnswers({IDOK}); // "between 1 and 9"
            Key(VK_RETURN);
        },
        [&] {
            // Had the dialog closed, the handle would no longer name a window and stayed would be
            // FALSE.
            stayed = ::IsWindow(pagesField) && ::IsWindowVisible(pagesField);
            failedFocus = ::GetFocus();
            ::SendMessageA(pagesField, EM_SETSEL, 0, -1);
            Type("3");
            Key(VK_RETURN);
        },
        [&] {
            // Read one step after the Return key, when the dialog has closed and its value has
            // reached the document.
            pages = ActiveNote()->m_nPages;
            Screenshot(MainFrame()->m_hWnd, "afx_app_after_dialog.png");
        },
    });
    EXPECT_EQ(shown, CString("2"));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(failedFocus, pagesField);
    EXPECT_EQ(pages, 3u);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

using OptionsSheet = AppTest;

TEST_F(OptionsSheet, TheTwoPagesOfTheSheetTakeTheirFieldsToTheDocument) {
    int pages = 0;
    CString heading;
    UINT printed = 0;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Command(ID_NOTE_OPTIONS); },
        [&] {
            // A failed ASSERT leaves only this lambda; the steps after it still run.
            ASSERT_NE(g_pOptionsSheet, nullptr);
            pages = g_pOptionsSheet->GetPageCount();
            ::SetFocus(::GetDlgItem(g_pOptionsSheet->GetActivePage()->m_hWnd, IDC_NOTE_TITLE));
            Type("Minutes");
        },
        [&] {
            Screenshot(g_pOptionsSheet->m_hWnd, "afx_app_sheet.png");
            // The printing page has no window before it is activated, so its field is looked up in
            // the next step.
            g_pOptionsSheet->SetActivePage(1); // the printing page, made now
        },
        [&] {
            // GetActivePage now gives the second page, while the title was typed into the first;
            // one Return must deliver both.
            HWND field = ::GetDlgItem(g_pOptionsSheet->GetActivePage()->m_hWnd, IDC_NOTE_PAGES);
            ::SetFocus(field);
            ::SendMessageA(field, EM_SETSEL, 0, -1);
            Type("5");
            Key(VK_RETURN); // OK
        },
        [&] {
            heading = ActiveNote()->m_strHeading;
            printed = ActiveNote()->m_nPages;
        },
    });
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(heading, CString("Minutes"));
    EXPECT_EQ(printed, 5u);
}

} // namespace
} // namespace wd::test
