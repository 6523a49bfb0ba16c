// The note's page dialog: its fields exchange data with the document, and a field that fails its
// validation keeps the dialog open on that field.
#include "tests/afx/app/app_fixture.h"

#include "platform/win/dialogs/message_box.h"

namespace wd::test {
namespace {

using NoteDialog = AppTest;

TEST_F(NoteDialog, AFailedValidationKeepsTheDialogOnTheFieldAndAGoodValueReachesTheDocument) {
    HWND failedFocus = nullptr, pagesField = nullptr;
    BOOL stayed = FALSE;
    UINT pages = 0;
    CString shown;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Command(ID_NOTE_PAGES); }, // the dialog opens, showing 2
        [&] {
            pagesField = ::GetDlgItem(Current(), IDC_NOTE_PAGES);
            char text[16];
            ::GetWindowTextA(pagesField, text, sizeof text);
            shown = text;
            ::SetFocus(pagesField);
            ::SendMessageA(pagesField, EM_SETSEL, 0, -1);
            Type("42");
            WdScriptMessageBoxAnswers({IDOK}); // "between 1 and 9"
            Key(VK_RETURN);
        },
        [&] {
            stayed = ::IsWindow(pagesField) && ::IsWindowVisible(pagesField);
            failedFocus = ::GetFocus();
            ::SendMessageA(pagesField, EM_SETSEL, 0, -1);
            Type("3");
            Key(VK_RETURN);
        },
        [&] {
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
