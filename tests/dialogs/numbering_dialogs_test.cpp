// The reference numbering's (4109) and the sheet text export's (4155) settings dialogs, headless,
// answered by injected input, with a profile of their own.
#include "dialogs/reference_numbering_dialog.h"
#include "dialogs/sheet_text_dialog.h"

#include "converters/common/converter_host.h"
#include "platform/win/controls/button.h"
#include "tests/dialogs/profile_fixture.h"
#include "tests/support/when_idle.h"

#include <gtest/gtest.h>

#include <string>

namespace wd::test {
namespace {

using NumberingDialogs = OwnProfileTest;

// The buffer starts as an empty string, so a control that is not there reads as "". A text longer
// than 511 characters is cut, since one place goes to the closing null.
std::string ItemText(HWND hDialog, UINT nId) {
    char text[512] = "";
    ::GetDlgItemTextA(hDialog, static_cast<int>(nId), text, sizeof text);
    return text;
}

bool Enabled(HWND hDialog, UINT nId) {
    return ::IsWindowEnabled(::GetDlgItem(hDialog, static_cast<int>(nId))) != FALSE;
}

// BM_CLICK is sent, not posted: the click and the notification it causes are done when the call
// returns, so the caller can read the new state on its next line.
void ClickButton(HWND hDialog, UINT nId) {
    ::SendMessageA(::GetDlgItem(hDialog, static_cast<int>(nId)), BM_CLICK, 0, 0);
}

// The state of the dialog as it opens, noted before any click or typing, so it tells what the
// defaults or the kept values put there.
struct NumberingShown {
    std::string key;
    bool bResetEnabled = false;
    bool bResetChecked = false;
};

// Shows the dialog for the design, notes what it shows, clicks the buttons, types the key and
// ends with the button given.
NumberingShown RunNumbering(CReferenceNumberingDlg& dialog, std::initializer_list<UINT> clicks,
                            const char* pszKey, UINT nEnd, bool* pResetEnabledAfter = nullptr) {
    NumberingShown shown;
    // The step is handed over before DoModal, which does not return until the dialog has ended. It
    // may hold references to the locals because it runs inside that call.
    Steps({[&] {
        HWND hDialog = ::GetActiveWindow();
        shown.key = ItemText(hDialog, CReferenceNumberingDlg::kKeyField);
        shown.bResetEnabled = Enabled(hDialog, CReferenceNumberingDlg::kResetCheck);
        shown.bResetChecked =
            ::IsDlgButtonChecked(hDialog, CReferenceNumberingDlg::kResetCheck) == BST_CHECKED;
        for (UINT nId : clicks)
            ClickButton(hDialog, nId);
        // Read after the clicks and before the end command, while the check box still exists.
        if (pResetEnabledAfter != nullptr)
            *pResetEnabledAfter = Enabled(hDialog, CReferenceNumberingDlg::kResetCheck);
        // Null leaves the field as it opened, while "" empties it; the tests below rely on the
        // difference.
        if (pszKey != nullptr)
            ::SetDlgItemTextA(hDialog, CReferenceNumberingDlg::kKeyField, pszKey);
        ::PostMessageA(hDialog, WM_COMMAND, nEnd, 0);
    }});
    dialog.DoModal();
    return shown;
}

TEST_F(NumberingDialogs, ReferenceNumberingKeepsItsValuesPerDesignAndResetOnlyWhileNumbering) {
    {
        CReferenceNumberingDlg dialog(nullptr, "/d/one.wdp");
        // Starts at the opposite of the expected value, so the check below also fails if the step
        // did not run.
        bool bAfter = true;
        const NumberingShown shown =
            RunNumbering(dialog, {CReferenceNumberingDlg::kUnnumberRadio}, nullptr, IDCANCEL, &bAfter);
        EXPECT_EQ(shown.key, "{Title}{List}");
        EXPECT_TRUE(shown.bResetEnabled);
        EXPECT_FALSE(bAfter) << "taking numbers away starts nothing at 1";
    }
    {
        CReferenceNumberingDlg dialog(nullptr, "/d/one.wdp");
        bool bAfter = false;
        // The values of 1 below come from these clicks: a design without kept values opens with
        // mode 0, as the dialog for /d/two.wdp shows further down.
        RunNumbering(dialog,
                     {CReferenceNumberingDlg::kRenumberRadio, 5134, CReferenceNumberingDlg::kPageOrderCheck},
                     "", IDOK, &bAfter);
        EXPECT_TRUE(bAfter);
        EXPECT_EQ(dialog.m_nMode, 1);
        EXPECT_EQ(dialog.m_nScope, 1);
        EXPECT_EQ(dialog.m_nPageOrder, 1);
        EXPECT_EQ(dialog.m_strKeyText, "") << "an empty key is taken";
    }
    {
        // The same design: the confirmed values, the empty key too; another design: the defaults.
        CReferenceNumberingDlg same(nullptr, "/d/one.wdp");
        // Nothing is clicked or typed, so what OK takes here is what the dialog loaded: the mode
        // of 1 has come back from the values kept under this path.
        EXPECT_EQ(RunNumbering(same, {}, nullptr, IDOK).key, "");
        EXPECT_EQ(same.m_nMode, 1);
        CReferenceNumberingDlg other(nullptr, "/d/two.wdp");
        EXPECT_EQ(RunNumbering(other, {}, nullptr, IDCANCEL).key, "{Title}{List}");
        EXPECT_EQ(other.m_nMode, 0);
    }
    {
        // Kept as taking numbers away: the reset starts disabled, whatever its value.
        CReferenceNumberingDlg dialog(nullptr, "/d/three.wdp");
        // OK is what keeps the choice. The second dialog for this path is only opened and
        // cancelled, so it shows the loaded state untouched.
        RunNumbering(dialog, {CReferenceNumberingDlg::kUnnumberRadio}, "{Title}", IDOK);
        CReferenceNumberingDlg again(nullptr, "/d/three.wdp");
        const NumberingShown shown = RunNumbering(again, {}, nullptr, IDCANCEL);
        EXPECT_FALSE(shown.bResetEnabled);
        EXPECT_EQ(shown.key, "{Title}");
    }
    // Reads the kept set without a dialog, under the key made from the first design's path. The
    // designs handled since have not replaced its 1 and its empty text.
    CParameterSetF kept(CanonicalDesignKey("/d/one.wdp"));
    EXPECT_EQ(kept.GetFlag4(), 1);
    EXPECT_EQ(kept.GetText1(), "");
}

TEST_F(NumberingDialogs, SheetTextExportKeepsItsValuesAndEnablesItsGroups) {
    struct Shown {
        std::string file;
        bool bFileEnabled = false;
        bool bSelectionEnabled = false;
    };
    // Works as RunNumbering does: it notes the opening state, clicks, notes the enabled states
    // again, types and ends. A null pAfter or pszFile skips that part.
    const auto run = [](CSheetTextExportDlg& dialog, std::initializer_list<UINT> clicks, const char* pszFile,
                        UINT nEnd, Shown* pAfter) {
        Shown shown;
        Steps({[&] {
            HWND hDialog = ::GetActiveWindow();
            shown = {ItemText(hDialog, CSheetTextExportDlg::kFileField),
                     Enabled(hDialog, CSheetTextExportDlg::kFileField),
                     Enabled(hDialog, CSheetTextExportDlg::kSelectionField)};
            for (UINT nId : clicks)
                ClickButton(hDialog, nId);
            // Only the two enabled states are wanted after the clicks; the file text is left empty
            // here and is not to be compared.
            if (pAfter != nullptr)
                *pAfter = {"", Enabled(hDialog, CSheetTextExportDlg::kFileField),
                           Enabled(hDialog, CSheetTextExportDlg::kSelectionField)};
            if (pszFile != nullptr)
                ::SetDlgItemTextA(hDialog, CSheetTextExportDlg::kFileField, pszFile);
            ::PostMessageA(hDialog, WM_COMMAND, nEnd, 0);
        }});
        dialog.DoModal();
        return shown;
    };
    {
        CSheetTextExportDlg dialog(nullptr, "/d/one.wdp");
        // The caller proposes a path before the dialog is shown; it appears because nothing is
        // kept for this design yet.
        dialog.m_strFile = "/d/one.txl";
        Shown after;
        // One click opens the selection field, the other takes the list away and with it the file
        // field. The new path is then set in a disabled field, and OK keeps it all the same.
        const Shown shown =
            run(dialog, {CSheetTextExportDlg::kSelectiveRadio, CSheetTextExportDlg::kListCheck},
                "/d/texts.txl", IDOK, &after);
        EXPECT_EQ(shown.file, "/d/one.txl");
        EXPECT_TRUE(shown.bFileEnabled);
        EXPECT_FALSE(shown.bSelectionEnabled);
        EXPECT_FALSE(after.bFileEnabled) << "no list: no list file";
        EXPECT_TRUE(after.bSelectionEnabled);
        EXPECT_EQ(dialog.m_nMode, 1);
        EXPECT_EQ(dialog.m_nList, 0);
    }
    {
        // The caller proposes /d/one.txl again, but the kept /d/texts.txl wins. For the other
        // design nothing is kept, so its proposal stands.
        CSheetTextExportDlg same(nullptr, "/d/one.wdp");
        same.m_strFile = "/d/one.txl";
        const Shown shown = run(same, {}, nullptr, IDCANCEL, nullptr);
        EXPECT_EQ(shown.file, "/d/texts.txl");
        EXPECT_FALSE(shown.bFileEnabled);
        EXPECT_TRUE(shown.bSelectionEnabled);
        CSheetTextExportDlg other(nullptr, "/d/two.wdp");
        other.m_strFile = "/d/two.txl";
        EXPECT_EQ(run(other, {}, nullptr, IDCANCEL, nullptr).file, "/d/two.txl");
    }
    // An empty output path keeps the dialog open.
    CSheetTextExportDlg dialog(nullptr, "/d/one.wdp");
    // Declared outside the steps because the second step needs the window that the first one
    // found.
    HWND hDialog = nullptr;
    BOOL bStillOpen = FALSE;
    // Two steps are needed: the first only posts OK, so the dialog can answer it before the second
    // looks whether the window is still there and cancels it.
    Steps({[&] {
               hDialog = ::GetActiveWindow();
               ::SetDlgItemTextA(hDialog, CSheetTextExportDlg::kFileField, "");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               bStillOpen = ::IsWindowVisible(hDialog);
               ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
           }});
    // IDCANCEL as the result shows that the earlier OK did not end the dialog.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(bStillOpen);
}

} // namespace
} // namespace wd::test
