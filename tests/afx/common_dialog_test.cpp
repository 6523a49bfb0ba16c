// The common dialogs as library objects: the object's map and OnInitDialog see the dialog while it
// runs, and what the user confirms comes back in the object.
#include "platform/afx/dialogs/common_dialog.h"
#include "tests/afx/window_fixture.h"
#include "tests/support/when_idle.h"

#include <cstring>
#include <string>

namespace wd::test {
namespace {

// A colour dialog with a caption of its own, as the program's titled dialogs have it.
class CTitledColor : public CColorDialog {
public:
    using CColorDialog::CColorDialog;
    // Starts false, so it ends up true only if OnInitDialog ran and found the handle mapped to
    // this very object.
    bool m_initSeen = false;
    BOOL OnInitDialog() override {
        BOOL result = CColorDialog::OnInitDialog();
        // The lookup runs while the dialog is still initialising, so it succeeds only if the
        // handle was attached to the object before this point.
        m_initSeen = CWnd::FromHandlePermanent(m_hWnd) == this;
        SetWindowText("Pick a colour");
        return result;
    }
};

using CommonDialogTest = AfxWindowTest;

// DoModal blocks until the dialog closes, so the step is handed over first and does its work while
// the window exists.
TEST_F(CommonDialogTest, AColourDialogRunsWithItsObjectAttached) {
    CTitledColor dialog(RGB(10, 20, 30), CC_FULLOPEN);
    CString caption;
    Steps({
        [&] {
            // The caption is copied here because the window is gone, and m_hWnd null, once DoModal
            // returns.
            dialog.GetWindowText(caption);
            dialog.SetCurrentColor(RGB(200, 100, 50));
            // This has the form of a real button click: id and notification code in wParam, the
            // button's own handle in lParam.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, IDOK)));
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_initSeen);
    EXPECT_EQ(caption, "Pick a colour");
    EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 50));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    // The custom colours are compared by address: the dialog must point at the shared array, not
    // at a copy.
    EXPECT_EQ(dialog.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
}

// No step changes the colour, so the result can come only from the value given to the constructor.
TEST_F(CommonDialogTest, OkAtOnceGivesBackTheColourItStartedWith) {
    CColorDialog dialog(RGB(10, 20, 30));
    Steps({[&] {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, IDOK)));
    }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
}

TEST_F(CommonDialogTest, CancelLeavesTheColourAsItWas) {
    CColorDialog dialog(RGB(1, 2, 3));
    // The bare id leaves the high word zero, which equals BN_CLICKED.
    Steps({[&] { dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), RGB(1, 2, 3));
}

// The library's hook serves a dialog run with no object of the library as well: the dialog gives
// the focus to its first control, the name, with the name selected whole, as it would with no hook.
TEST_F(CommonDialogTest, TheLibrarysHookLeavesADialogWithoutAnObjectItsFirstFocus) {
    char name[MAX_PATH] = "first.txt";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.lpstrInitialDir = "/tmp";
    // The hook procedure is called only when OFN_ENABLEHOOK is set; filling in lpfnHook is not
    // enough.
    ofn.Flags = OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    ofn.lpfnHook = AfxCommDlgProc;
    HWND hFocus = nullptr, hName = nullptr;
    DWORD selection = 0;
    // With no object to ask, the step finds the dialog as the active window, and reads focus and
    // selection before the cancel closes it.
    Steps({[&] {
        HWND hDialog = ::GetActiveWindow();
        hFocus = ::GetFocus();
        hName = ::GetDlgItem(hDialog, edt1);
        selection = static_cast<DWORD>(::SendMessageA(hName, EM_GETSEL, 0, 0));
        ::SendMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_FALSE(::GetSaveFileNameA(&ofn));
    EXPECT_EQ(hFocus, hName);
    // EM_GETSEL packs the start in the low word and the end in the high word; "first.txt" has nine
    // characters, so 0 to 9 is the whole name.
    EXPECT_EQ(selection, MAKELONG(0, 9));
}

TEST_F(CommonDialogTest, AFontDialogGivesBackTheFontChosen) {
    LOGFONTA initial{};
    // A negative height asks for a character height of 13 units rather than a cell height.
    initial.lfHeight = -13;
    initial.lfWeight = FW_BOLD;
    std::strcpy(initial.lfFaceName, "DejaVu Sans");
    CFontDialog dialog(&initial, CF_SCREENFONTS | CF_EFFECTS);
    Steps({[&] {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, IDOK)));
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFaceName(), "DejaVu Sans");
    EXPECT_TRUE(dialog.IsBold());
    EXPECT_GT(dialog.GetSize(), 0);
}

TEST_F(CommonDialogTest, AFileDialogThatRefusesANameStaysOpen) {
    class CPickyDialog : public CFileDialog {
    public:
        using CFileDialog::CFileDialog;
        int m_asked = 0;
        // A nonzero result refuses the name: the first call makes m_asked 1 and returns TRUE, the
        // second makes it 2 and returns FALSE.
        BOOL OnFileNameOK() override { return ++m_asked == 1; } // the first name is refused
    };
    CPickyDialog dialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_NOVALIDATE, "Texts (*.txt)|*.txt||");
    const char filter[] = "Texts (*.txt)\0*.txt\0\0"; // the bars become the separators
    // The comparison covers all 22 bytes, including the literal's own final null; a string
    // comparison would stop after "Texts (*.txt)".
    EXPECT_EQ(std::memcmp(dialog.m_ofn.lpstrFilter, filter, sizeof filter), 0);
    dialog.m_ofn.lpstrInitialDir = "/tmp";
    bool openAfterFirst = false;
    auto confirm = [&](const char* name) {
        dialog.SetDlgItemText(edt1, name);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, IDOK)));
    };
    Steps({
        [&] { confirm("first.txt"); },
        [&] {
            // Read before the second name is confirmed, so it shows the state the refusal left
            // behind.
            openAfterFirst = dialog.IsWindowVisible();
            // Typed without an extension, so the "txt" passed to the constructor is added and the
            // path becomes /tmp/second.txt.
            confirm("second");
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(openAfterFirst);
    EXPECT_EQ(dialog.m_asked, 2);
    EXPECT_EQ(dialog.GetPathName(), "/tmp/second.txt");
    EXPECT_EQ(dialog.GetFileName(), "second.txt");
    EXPECT_EQ(dialog.GetFileTitle(), "second");
    EXPECT_EQ(dialog.GetFileExt(), "txt");
}

TEST(FileDialog, ANameSplitsIntoTitleAndExtensionAtItsLastDot) {
    struct Case {
        const char* path;
        const char* title;
        const char* ext;
    } cases[] = {
        {"/tmp/a.b.wdp", "a.b", "wdp"},
        {"/tmp/plain", "plain", ""},
        {"/tmp/.wdrc", "", "wdrc"},
        {"C:\\designs\\board.sch", "board", "sch"},
    };
    for (const Case& c : cases) {
        // The dialog is never run, so title and extension must come from the constructor's path
        // alone. For "/tmp/.wdrc" the only dot comes first, giving an empty title and "wdrc";
        // without a dot the extension is empty.
        CFileDialog dialog(TRUE, nullptr, c.path);
        EXPECT_EQ(dialog.GetFileTitle(), c.title) << c.path;
        EXPECT_EQ(dialog.GetFileExt(), c.ext) << c.path;
    }
}

} // namespace
} // namespace wd::test
