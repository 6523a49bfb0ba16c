// The progress window of long operations: its texts, the pump of its check, and Cancel.
#include "dialogs/progress_dialog.h"
#include "tests/app/frame_fixture.h"

namespace wd::test {
namespace {

using ProgressDialog = FrameTest;

CString ItemText(HWND hDlg, int nID) {
    char text[128] = "";
    ::GetDlgItemTextA(hDlg, nID, text, sizeof text);
    return text;
}

CString Caption(HWND hWnd) {
    char text[128] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

TEST_F(ProgressDialog, CancelFromItsButtonMakesTheNextCheckAnswerOneAndTheWindowIsGone) {
    CProgressDialog* pCurrent = new CProgressDialog;
    ASSERT_TRUE(pCurrent->Create("Export", "Writing the netlist", nullptr, &pCurrent));
    HWND hDlg = pCurrent->m_hWnd;
    EXPECT_EQ(Caption(hDlg), CString("Export"));
    EXPECT_EQ(ItemText(hDlg, CProgressDialog::kMessageControl), CString("Writing the netlist"));
    EXPECT_EQ(pCurrent->Check("sheet 1"), 0) << "nothing waiting";
    EXPECT_EQ(ItemText(hDlg, CProgressDialog::kStatusControl), CString("sheet 1"));

    // The click waits in the queue until the operation checks again.
    HWND hCancel = ::GetDlgItem(hDlg, IDCANCEL);
    ASSERT_NE(hCancel, nullptr);
    ::PostMessageA(hCancel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageA(hCancel, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(pCurrent->Check(nullptr), 1);
    EXPECT_EQ(pCurrent, nullptr);
    EXPECT_FALSE(::IsWindow(hDlg));
}

TEST_F(ProgressDialog, EmptyTextsKeepTheTemplatesAndACheckWithoutTextLeavesTheStatusLine) {
    CProgressDialog* pCurrent = new CProgressDialog;
    ASSERT_TRUE(pCurrent->Create("", "", nullptr, &pCurrent));
    HWND hDlg = pCurrent->m_hWnd;
    EXPECT_EQ(Caption(hDlg), CString("Progress"));
    EXPECT_EQ(ItemText(hDlg, CProgressDialog::kMessageControl), CString("Working..."));
    pCurrent->Check("step 3");
    EXPECT_EQ(pCurrent->Check(nullptr), 0);
    EXPECT_EQ(ItemText(hDlg, CProgressDialog::kStatusControl), CString("step 3"));
    // IDCANCEL sent by the owner closes it as the button does.
    ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(pCurrent, nullptr);
    EXPECT_FALSE(::IsWindow(hDlg));
}

} // namespace
} // namespace wd::test
