/*
 * Runs each converter settings dialog modally and plays the user from inside it. A test first
 * queues callbacks with Steps, because DoModal blocks until the dialog ends; the callbacks then
 * read and edit the controls of the active window and post the button that closes it. Values
 * travel from the controls into the dialog's members and, on OK, into the profile under a key made
 * from the design's path. That is why many tests open a second dialog for the same design and look
 * at what it offers. Design paths differ between tests that need unkept values.
 */
#include "dialogs/converter_settings_dialogs.h"

#include "converters/common/converter_host.h"

#include "platform/win/controls/button.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "tests/dialogs/profile_fixture.h"
#include "tests/support/when_idle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// A profile of its own: the dialogs keep their values there.
using ConverterSettingsDialogs = OwnProfileTest;

// The members of a tab export dialog after it has ended, copied out because the dialog itself is
// local to the helper. The field order matters: the helper fills this with a plain braced list.
struct Confirmed {
    int nResult;
    CString file;
    int nPins;
    int nScope;
};

// Opens the dialog for the design, reads what it shows, then sets the file and the buttons and
// ends it with the button given.
Confirmed RunTabExportDlg(const char* pszDesign, const char* pszFile, UINT nPinsButton, UINT nScopeButton,
                          UINT nEnd, CString* pShownFile = nullptr) {
    // The design path is all that selects the kept values; the parent window is null.
    CTabExportDlg dialog(nullptr, pszDesign);
    // Stands in for the default a command would offer. It has to be set before DoModal, so that a
    // kept file can replace it; a test that sees default.tab in the field knows that nothing was
    // kept for the design.
    dialog.m_strFile = "default.tab";
    Steps({[&] {
        HWND hDialog = ::GetActiveWindow();
        if (pShownFile != nullptr) {
            char text[256] = "";
            ::GetDlgItemTextA(hDialog, CTabExportDlg::kFileField, text, sizeof text);
            *pShownFile = text;
        }
        ::SetDlgItemTextA(hDialog, CTabExportDlg::kFileField, pszFile);
        // All four buttons are written, not just the two wanted, because CheckDlgButton does not
        // clear the other buttons of a group. With 5141 and 5134 given, 5142 and 5133 are
        // unchecked explicitly, so no group ends up with two marks.
        for (UINT nButton : {5141u, 5142u, 5133u, 5134u})
            ::CheckDlgButton(hDialog, static_cast<int>(nButton),
                             nButton == nPinsButton || nButton == nScopeButton ? BST_CHECKED : BST_UNCHECKED);
        ::PostMessageA(hDialog, WM_COMMAND, nEnd, 0);
    }});
    // The step above holds references to this function's parameters and locals. It runs inside
    // this call, while they are all still alive.
    const int nResult = static_cast<int>(dialog.DoModal());
    return {nResult, dialog.m_strFile, dialog.m_nPins, dialog.m_nScope};
}

TEST_F(ConverterSettingsDialogs, TabExportKeepsItsValuesPerDesign) {
    // Each member is the position of the checked button in its pair: 5141 gives pins 0, and 5134
    // gives scope 1. The two results differ on purpose, so swapped members would be noticed.
    const Confirmed first = RunTabExportDlg("/d/one.wdp", "/d/one.tab", 5141, 5134, IDOK);
    EXPECT_EQ(first.nResult, IDOK);
    EXPECT_EQ(first.file, "/d/one.tab");
    EXPECT_EQ(first.nPins, 0);
    EXPECT_EQ(first.nScope, 1);

    struct Case {
        const char* design;
        const char* shown;
    };
    // The same design again, another one, one whose path differs only in case, and no path.
    const Case cases[] = {{"/d/one.wdp", "/d/one.tab"},
                          {"/d/two.wdp", "default.tab"},
                          {"/d/ONE.wdp", "default.tab"},
                          {"", "default.tab"}};
    // Every round types x.tab, picks the opposite buttons and then cancels. The field is read
    // before the typing, so shown is what the dialog offered by itself. The third case expects the
    // default because /d/ONE.wdp and /d/one.wdp are different keys.
    for (const Case& c : cases) {
        CString shown;
        RunTabExportDlg(c.design, "x.tab", 5142, 5133, IDCANCEL, &shown);
        EXPECT_EQ(shown, c.shown) << c.design;
    }
    // Cancel kept nothing: the first design still offers its own values.
    CString shown;
    // If one of the cancelled rounds had been stored, the field would now offer x.tab instead of
    // /d/one.tab.
    const Confirmed again = RunTabExportDlg("/d/one.wdp", "/d/one.tab", 5141, 5134, IDOK, &shown);
    EXPECT_EQ(shown, "/d/one.tab");
    EXPECT_EQ(again.nPins, 0);

    // The values outlive the session: they are the profile's, in set E.
    CParameterSetE kept(CanonicalDesignKey("/d/one.wdp"));
    // Read straight from the profile set, without a dialog. Flag 1 carries the scope (1) and flag
    // 2 the pins (0), the reverse of the order in which the members are listed in Confirmed.
    EXPECT_EQ(kept.GetText0(), "/d/one.tab");
    EXPECT_EQ(kept.GetFlag1(), 1);
    EXPECT_EQ(kept.GetFlag2(), 0);
}

// Two steps share one DoModal call. The first presses OK on an empty field, which must leave the
// dialog open; only then can the second step find the same window, fill in a name and end it.
TEST_F(ConverterSettingsDialogs, TabExportNeedsAFileName) {
    CTabExportDlg dialog(nullptr, "/d/three.wdp");
    HWND hDialog = nullptr;
    int nFocus = 0;
    Steps({[&] {
               // Kept outside the steps because the second one addresses the same dialog again.
               hDialog = ::GetActiveWindow();
               ::SetDlgItemTextA(hDialog, CTabExportDlg::kFileField, "");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               // The focus is read before anything else is touched, so it is where the refusal put
               // it.
               nFocus = ::GetDlgCtrlID(::GetFocus());
               ::SetDlgItemTextA(hDialog, CTabExportDlg::kFileField, "t.tab");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(nFocus, static_cast<int>(CTabExportDlg::kFileField));
    EXPECT_EQ(dialog.m_strFile, "t.tab");
    // No button was touched and this design has nothing kept, so these are the dialog's own
    // starting values: pins 1, scope 0.
    EXPECT_EQ(dialog.m_nPins, 1) << "pin rows unless asked otherwise";
    EXPECT_EQ(dialog.m_nScope, 0);
}

// The parts list dialog: what it shows first, the merge group following its check box, and OK
// keeping every value for the design.
TEST_F(ConverterSettingsDialogs, PartsListKeepsItsValuesAndEnablesTheMergeGroupWithItsCheckBox) {
    // Both flags start at the opposite of the value expected later, so the checks fail if a step
    // never runs.
    BOOL bMergeFileAtStart = TRUE, bMergeFileAfterClick = FALSE;
    {
        CRecordExportDlg dialog(nullptr, "/d/p.wdp");
        dialog.m_strFile = "/d/p.bom";
        Steps({[&] {
                   HWND hDialog = ::GetActiveWindow();
                   // Read before the click. The click is a BM_CLICK message and not
                   // CheckDlgButton, because only a real click notifies the dialog, and that
                   // notification is what enables the group.
                   bMergeFileAtStart =
                       ::IsWindowEnabled(::GetDlgItem(hDialog, CRecordExportDlg::kMergeFileField));
                   ::SendMessageA(::GetDlgItem(hDialog, CRecordExportDlg::kMergeCheck), BM_CLICK, 0, 0);
               },
               [&] {
                   HWND hDialog = ::GetActiveWindow();
                   // By now the click has been handled. The merge file can be typed because its
                   // field is enabled; the values that follow are chosen to differ from those of
                   // an untouched dialog, so that the second dialog can prove they were kept.
                   bMergeFileAfterClick =
                       ::IsWindowEnabled(::GetDlgItem(hDialog, CRecordExportDlg::kMergeFileField));
                   ::SetDlgItemTextA(hDialog, CRecordExportDlg::kMergeFileField, "/d/old.mrg");
                   ::SetDlgItemTextA(hDialog, CRecordExportDlg::kValueField, "Value");
                   ::SetDlgItemTextA(hDialog, CRecordExportDlg::kColumnsField, "Qty\tValue");
                   ::CheckDlgButton(hDialog, CRecordExportDlg::kScopeGroup + 1, BST_CHECKED);
                   ::CheckDlgButton(hDialog, CRecordExportDlg::kScopeGroup, BST_UNCHECKED);
                   ::CheckDlgButton(hDialog, CRecordExportDlg::kOpenCheck, BST_CHECKED);
                   ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
               }});
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nMerge, 1);
        // The second button of the scope group, kScopeGroup + 1, was checked and the first one
        // cleared, which reads back as index 1.
        EXPECT_EQ(dialog.m_nScope, 1);
    }
    EXPECT_FALSE(bMergeFileAtStart);
    EXPECT_TRUE(bMergeFileAfterClick);

    // A new dialog object for the same design: whatever it shows beyond its own defaults can only
    // have come from the profile.
    CRecordExportDlg again(nullptr, "/d/p.wdp");
    // Deliberately another file than the kept one. The kept /d/p.bom must win over this default.
    again.m_strFile = "/d/other.bom";
    CString shownMerge;
    BOOL bMergeFileEnabled = FALSE;
    Steps({[&] {
        HWND hDialog = ::GetActiveWindow();
        char text[256] = "";
        ::GetDlgItemTextA(hDialog, CRecordExportDlg::kMergeFileField, text, sizeof text);
        shownMerge = text;
        // Nobody clicks the check box here, so an enabled field means the dialog set up its merge
        // group from the kept check mark.
        bMergeFileEnabled = ::IsWindowEnabled(::GetDlgItem(hDialog, CRecordExportDlg::kMergeFileField));
        ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(shownMerge, "/d/old.mrg");
    EXPECT_TRUE(bMergeFileEnabled);
    // The members hold the kept values even though the dialog was cancelled: they are loaded when
    // it opens, and Cancel does not put the caller's default back.
    EXPECT_EQ(again.m_strFile, "/d/p.bom");
    EXPECT_EQ(again.m_strValue, "Value");
    EXPECT_EQ(again.m_strColumns, "Qty\tValue");
    EXPECT_EQ(again.m_nScope, 1);
    EXPECT_EQ(again.m_nOpen, 1);
    // Never set in the first dialog, so it comes back as 0.
    EXPECT_EQ(again.m_nOnePerLine, 0);

    // A design without kept values leaves the caller's file and the cleared merge alone, which
    // shows that the values above belong to /d/p.wdp and not to the dialog in general.
    CRecordExportDlg other(nullptr, "/d/q.wdp");
    other.m_strFile = "/d/q.bom";
    Steps({[&] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); }});
    other.DoModal();
    EXPECT_EQ(other.m_strFile, "/d/q.bom");
    EXPECT_EQ(other.m_nMerge, 0);
}

// The list variant: Cancel keeps nothing, an empty list file keeps the dialog open on its field,
// and OK keeps the values for the design only.
TEST_F(ConverterSettingsDialogs, PositionsListRefusesAnEmptyFileAndKeepsOnlyWhatOkConfirms) {
    // Opens the dialog with a fixed default file, lets edit change the controls and ends it with
    // the given button. The dialog is returned on the heap so that its members can be examined
    // after it has closed.
    auto run = [](const char* pszDesign, const std::function<void(HWND)>& edit, UINT nEnd) {
        auto pDialog = std::make_unique<CRecordExport2Dlg>(nullptr, pszDesign);
        pDialog->m_strFile = "/d/default.lst";
        Steps({[&] {
            HWND hDialog = ::GetActiveWindow();
            edit(hDialog);
            ::PostMessageA(hDialog, WM_COMMAND, nEnd, 0);
        }});
        // The result is not returned, so a caller can judge a run only by the members left behind.
        pDialog->DoModal();
        return pDialog;
    };
    // Moves the controls away from the values an untouched dialog has: order 0 becomes 1,
    // positions 1 becomes 0, and the file and the open check change too. A kept value can
    // therefore not be mistaken for a default.
    auto changeAll = [](HWND hDialog) {
        ::SetDlgItemTextA(hDialog, CRecordExport2Dlg::kFileField, "/d/mine.lst");
        ::CheckDlgButton(hDialog, CRecordExport2Dlg::kOrderGroup, BST_UNCHECKED);
        ::CheckDlgButton(hDialog, CRecordExport2Dlg::kOrderGroup + 1, BST_CHECKED);
        ::CheckDlgButton(hDialog, CRecordExport2Dlg::kPositionsCheck, BST_UNCHECKED);
        ::CheckDlgButton(hDialog, CRecordExport2Dlg::kOpenCheck, BST_CHECKED);
    };
    // Only the attempt matters here; the next run shows whether it left a trace.
    run("/d/r.wdp", changeAll, IDCANCEL);
    // Ended with OK and without edits, so the defaults themselves are now kept for /d/r.wdp. The
    // later OK has to replace them.
    auto fresh = run(
        "/d/r.wdp", [](HWND) {}, IDOK);
    EXPECT_EQ(fresh->m_strFile, "/d/default.lst") << "Cancel kept nothing";
    EXPECT_EQ(fresh->m_nOrder, 0);
    EXPECT_EQ(fresh->m_nPositions, 1);
    EXPECT_EQ(fresh->m_nMissing, 1);

    // No default file is set: the dialog starts from the values the previous run kept, and the
    // first step empties the field.
    CRecordExport2Dlg refusing(nullptr, "/d/r.wdp");
    int nFocus = 0;
    Steps({[&] {
               ::SetDlgItemTextA(::GetActiveWindow(), CRecordExport2Dlg::kFileField, "");
               ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
           },
           [&] {
               nFocus = ::GetDlgCtrlID(::GetFocus());
               // The dialog is still open after the refused OK, so the same edits are made in it
               // and a second OK is accepted.
               changeAll(::GetActiveWindow());
               ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
           }});
    EXPECT_EQ(refusing.DoModal(), IDOK);
    EXPECT_EQ(nFocus, static_cast<int>(CRecordExport2Dlg::kFileField));

    // Cancelled, so looking at the kept values does not write them again.
    auto kept = run(
        "/d/r.wdp", [](HWND) {}, IDCANCEL);
    EXPECT_EQ(kept->m_strFile, "/d/mine.lst");
    EXPECT_EQ(kept->m_nOrder, 1);
    EXPECT_EQ(kept->m_nPositions, 0);
    EXPECT_EQ(kept->m_nOpen, 1);
    auto elsewhere = run(
        "/d/s.wdp", [](HWND) {}, IDCANCEL);
    EXPECT_EQ(elsewhere->m_strFile, "/d/default.lst");
    EXPECT_EQ(elsewhere->m_nPositions, 1);
}

// Text of a dialog control, cut to 255 characters. The buffer starts out empty, so a control that
// does not exist reads as an empty string.
CString ItemText(HWND hDialog, UINT nId) {
    char text[256] = "";
    ::GetDlgItemTextA(hDialog, static_cast<int>(nId), text, sizeof text);
    return text;
}

// Every browse button: the open dialog's choice goes into its file field, a cancelled one leaves
// it; the parts list's two fields take the path alone (a value typed elsewhere stays), the other
// dialogs show every control anew from the members (a value typed elsewhere goes).
TEST_F(ConverterSettingsDialogs, EachBrowseButtonFillsItsFileField) {
    // One browse button with the field it fills, and a second control that is edited beforehand to
    // see whether the dialog redraws everything or only that field.
    struct Case {
        const char* what;
        // A factory and not a dialog, because each button is tried twice and every try needs a new
        // object.
        std::function<std::unique_ptr<CConverterSettingsDlg>()> make;
        UINT nButton;
        UINT nField;
        UINT nOtherField; // an edit typed into before the browse, or a check box
        bool bOtherIsCheck;
        // What is expected of the earlier edit after a file was chosen: true when only the path is
        // written, false when all controls are refilled from the members.
        bool bOtherStays;
    };
    const Case cases[] = {
        {"property table", [] { return std::make_unique<CTabExportDlg>(nullptr, "/d/b.wdp"); },
         CTabExportDlg::kBrowseButton, CTabExportDlg::kFileField, CTabExportDlg::kScopeGroup + 1, true,
         false},
        {"parts list", [] { return std::make_unique<CRecordExportDlg>(nullptr, "/d/b.wdp"); },
         CRecordExportDlg::kBrowseButton, CRecordExportDlg::kFileField, CRecordExportDlg::kValueField, false,
         true},
        {"parts list merge file", [] { return std::make_unique<CRecordExportDlg>(nullptr, "/d/b.wdp"); },
         CRecordExportDlg::kMergeBrowseButton, CRecordExportDlg::kMergeFileField,
         CRecordExportDlg::kValueField, false, true},
        {"positions list", [] { return std::make_unique<CRecordExport2Dlg>(nullptr, "/d/b.wdp"); },
         CRecordExport2Dlg::kBrowseButton, CRecordExport2Dlg::kFileField, CRecordExport2Dlg::kOpenCheck, true,
         false},
        {"keyword table", [] { return std::make_unique<CFormatSettingsDlg>(nullptr, "/d/b.wdp"); },
         CFormatSettingsDlg::kBrowseButton, CFormatSettingsDlg::kFileField, CFormatSettingsDlg::kReportField,
         false, true},
        {"keyword report", [] { return std::make_unique<CFormatSettingsDlg>(nullptr, "/d/b.wdp"); },
         CFormatSettingsDlg::kReportBrowseButton, CFormatSettingsDlg::kReportField,
         CFormatSettingsDlg::kFileField, false, true},
    };
    for (const Case& c : cases) {
        // Both rounds end the settings dialog with Cancel, so nothing is kept for /d/b.wdp and
        // neither the order of the rounds nor that of the cases matters.
        for (bool bChoose : {true, false}) {
            std::unique_ptr<CConverterSettingsDlg> pDialog = c.make();
            pDialog->m_strFile = "/d/default.out";
            HWND hDialog = nullptr;
            CString shown, title;
            bool bOtherKept = false;
            Steps({[&] {
                       // Remembered for the third step; during the second one the active window is
                       // the open dialog. The merge check is set and its click notification sent
                       // by hand, since CheckDlgButton sends none and the merge browse button
                       // depends on it.
                       hDialog = ::GetActiveWindow();
                       ::CheckDlgButton(hDialog, CRecordExportDlg::kMergeCheck, BST_CHECKED);
                       ::SendMessageA(hDialog, WM_COMMAND,
                                      MAKEWPARAM(CRecordExportDlg::kMergeCheck, BN_CLICKED), 0);
                       // Made before browsing. The browse click below is posted and not sent, so
                       // this step returns before the open dialog starts its own modal loop and
                       // the next step can run in it.
                       if (c.bOtherIsCheck)
                           ::CheckDlgButton(hDialog, static_cast<int>(c.nOtherField), BST_CHECKED);
                       else
                           ::SetDlgItemTextA(hDialog, static_cast<int>(c.nOtherField), "typed");
                       ::PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(c.nButton, BN_CLICKED), 0);
                   },
                   [&] {
                       // The open dialog is on top now. Its title is recorded to prove that it
                       // really came up, also in the cancelled round, where the field alone would
                       // not show it.
                       HWND hOpen = ::GetActiveWindow();
                       char text[64] = "";
                       ::GetWindowTextA(hOpen, text, sizeof text);
                       title = text;
                       ::SetDlgItemTextA(hOpen, edt1, "/tmp/chosen.out");
                       // The path is typed in both rounds, so a dialog that took it despite Cancel
                       // would be caught.
                       const int nButton = bChoose ? IDOK : IDCANCEL;
                       ::SendMessageA(hOpen, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                                      reinterpret_cast<LPARAM>(::GetDlgItem(hOpen, nButton)));
                   },
                   [&] {
                       // Back in the settings dialog, which is addressed by the handle saved in
                       // the first step.
                       shown = ItemText(hDialog, c.nField);
                       bOtherKept =
                           c.bOtherIsCheck
                               ? ::IsDlgButtonChecked(hDialog, static_cast<int>(c.nOtherField)) == BST_CHECKED
                               : ItemText(hDialog, c.nOtherField) == "typed";
                       ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
                   }});
            pDialog->DoModal();
            EXPECT_EQ(title, "Choose a File") << c.what;
            // After a cancelled choice it is enough that the typed path did not arrive; the edit
            // in the other control is compared only after a choice.
            if (!bChoose) {
                EXPECT_NE(shown, "/tmp/chosen.out") << c.what;
                continue;
            }
            EXPECT_EQ(shown, "/tmp/chosen.out") << c.what;
            EXPECT_EQ(bOtherKept, c.bOtherStays) << c.what;
        }
    }
}

// The parts list's merge group (the merge file, its label and browse button, the type and its
// label) is enabled exactly while the merge is checked: at the start, from the kept value, and
// after every click.
TEST_F(ConverterSettingsDialogs, PartsListMergeGroupFollowsItsCheckBox) {
    // The five controls that must change together.
    const UINT group[] = {CRecordExportDlg::kMergeFileField, CRecordExportDlg::kMergeBrowseButton,
                          CRecordExportDlg::kMergeFileLabel, CRecordExportDlg::kTypeLabel,
                          CRecordExportDlg::kTypeField};
    // True only if all controls of the group are in the state asked for. With bOn false and one of
    // the five still enabled, four match and the answer is false, so a half-switched group fails
    // for either state.
    auto enabled = [&](HWND hDialog, bool bOn) {
        int nMatching = 0;
        for (UINT nId : group)
            nMatching += (::IsWindowEnabled(::GetDlgItem(hDialog, static_cast<int>(nId))) != FALSE) == bOn;
        return nMatching == static_cast<int>(std::size(group));
    };
    // Sent, so the dialog has handled the click by the time the state is read again.
    auto click = [](HWND hDialog) {
        ::SendMessageA(::GetDlgItem(hDialog, CRecordExportDlg::kMergeCheck), BM_CLICK, 0, 0);
    };
    // The order of the rounds matters. The first starts with nothing kept, and its last click
    // leaves the merge checked for OK to keep; the second round depends on that kept value.
    for (int nKept : {0, 1}) {
        CRecordExportDlg dialog(nullptr, "/d/m.wdp");
        dialog.m_strFile = "/d/m.bom";
        std::vector<bool> seen;
        Steps({[&] {
            HWND hDialog = ::GetActiveWindow();
            // Each entry says whether the state was the expected one, not whether the group was
            // enabled. With nKept 0 the group should be off, on, off; with nKept 1 on, off, on;
            // both give three times true.
            seen.push_back(enabled(hDialog, nKept == 1));
            click(hDialog);
            seen.push_back(enabled(hDialog, nKept == 0));
            click(hDialog);
            seen.push_back(enabled(hDialog, nKept == 1));
            // Two clicks have restored the initial state. This third one turns the merge on, so
            // that the next round finds it kept.
            if (nKept == 0)
                click(hDialog);
            ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
        }});
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(seen, (std::vector<bool>{true, true, true})) << "kept merge " << nKept;
    }
}

TEST_F(ConverterSettingsDialogs, KeywordTableDialogEnablesItsReportAndKeepsEveryChoice) {
    // The report field and its browse button count as on only when both are enabled.
    const auto reportOn = [](HWND hDialog) {
        return ::IsWindowEnabled(::GetDlgItem(hDialog, CFormatSettingsDlg::kReportField)) != FALSE &&
               ::IsWindowEnabled(::GetDlgItem(hDialog, CFormatSettingsDlg::kReportBrowseButton)) != FALSE;
    };
    {
        CFormatSettingsDlg dialog(nullptr, "/d/k.wdp");
        dialog.m_strFile = "/d/k.kwt";
        std::vector<bool> seen;
        Steps({[&] {
            HWND hDialog = ::GetActiveWindow();
            seen.push_back(reportOn(hDialog));
            ::SendMessageA(::GetDlgItem(hDialog, CFormatSettingsDlg::kReportCheck), BM_CLICK, 0, 0);
            seen.push_back(reportOn(hDialog));
            ::SetDlgItemTextA(hDialog, CFormatSettingsDlg::kReportField, "/d/k.rpt");
            ::CheckRadioButton(hDialog, 5709, 5710, 5710);
            ::CheckRadioButton(hDialog, 5707, 5708, 5708);
            // Each click toggles its box. The overwrite box starts checked and ends as 0, while
            // the two upper case boxes start clear and end as 1, so all three differ from their
            // starting state.
            for (UINT nCheck : {CFormatSettingsDlg::kOverwriteCheck, CFormatSettingsDlg::kUpperDesignCheck,
                                CFormatSettingsDlg::kUpperTableCheck})
                ::SendMessageA(::GetDlgItem(hDialog, static_cast<int>(nCheck)), BM_CLICK, 0, 0);
            ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
        }});
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(seen, (std::vector<bool>{false, true}));
        EXPECT_EQ(dialog.m_strReport, "/d/k.rpt");
        EXPECT_EQ(dialog.m_nReport, 1);
        EXPECT_EQ(dialog.m_nScope, 1);
        EXPECT_EQ(dialog.m_nType, 1);
        EXPECT_EQ(dialog.m_nOverwrite, 0);
        EXPECT_EQ(dialog.m_nUpperDesign, 1);
        EXPECT_EQ(dialog.m_nUpperTable, 1);
    }
    // The same design is offered every choice again; an empty table file is the caller's to
    // refuse, so OK ends the dialog.
    CFormatSettingsDlg again(nullptr, "/d/k.wdp");
    // Starts false, so the later check also proves that the step ran and that the kept report
    // check enabled the group without a click.
    bool bReportOn = false;
    Steps({[&] {
        HWND hDialog = ::GetActiveWindow();
        bReportOn = reportOn(hDialog);
        ::SetDlgItemTextA(hDialog, CFormatSettingsDlg::kFileField, "");
        ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
    }});
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_TRUE(bReportOn);
    EXPECT_EQ(again.m_strFile, "");
    EXPECT_EQ(again.m_strReport, "/d/k.rpt");
    // Each of these is 0 or 1, so the sum is 4 only when all four were kept as 1.
    EXPECT_EQ(again.m_nScope + again.m_nType + again.m_nUpperDesign + again.m_nUpperTable, 4);
    EXPECT_EQ(again.m_nOverwrite, 0);

    // Another dialog for the same design path. It keeps its values in a set of its own, D, which
    // is read directly below.
    CKeywordImportDlg keyword(nullptr, "/d/k.wdp");
    keyword.m_strFile = "/d/k.kw";
    Steps({[&] {
        HWND hDialog = ::GetActiveWindow();
        ::CheckRadioButton(hDialog, 5647, 5648, 5648);
        ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
    }});
    EXPECT_EQ(keyword.DoModal(), IDOK);
    EXPECT_EQ(keyword.m_nMode, 1);
    CParameterSetD kept(CanonicalDesignKey("/d/k.wdp"));
    EXPECT_EQ(kept.GetText0(), "/d/k.kw");
    EXPECT_EQ(kept.GetFlag1(), 1);
}

// A design whose kept list or table file is empty (a profile written elsewhere) is offered the
// command's default file, with the rest of its kept values.
TEST_F(ConverterSettingsDialogs, AnEmptyKeptFileLeavesTheDefault) {
    // The sets have to be written under the same canonical key the dialogs derive from the path,
    // or the dialogs would not find them.
    const CString key = CanonicalDesignKey("/d/e.wdp");
    {
        CParameterSetE tables(key);
        // Same order as in the tab export test: file, scope, pins, key. The scope of 1 is what the
        // end of the test looks for, next to the empty file.
        tables.SetValues({"", 1, 0, key});
        tables.NotifyAllAttach(FALSE);
        CParameterSetC parts(key);
        parts.SetValues({"", 1, "", "", 0, "Value", "", 0, key, 0});
        parts.NotifyAllAttach(FALSE);
        CParameterSetA positions(key);
        positions.SetValues({"", 1, 0, 1, 1, key, 0});
        positions.NotifyAllAttach(FALSE);
    }
    // Created only after the sets above were written and their objects destroyed.
    CTabExportDlg tables(nullptr, "/d/e.wdp");
    CRecordExportDlg parts(nullptr, "/d/e.wdp");
    CRecordExport2Dlg positions(nullptr, "/d/e.wdp");
    for (CConverterSettingsDlg* pDialog : std::vector<CConverterSettingsDlg*>{&tables, &parts, &positions}) {
        pDialog->m_strFile = "/d/default.out";
        // Nothing is typed. The tab export and positions dialogs refuse an empty file, so OK can
        // end them only because the default is in the field.
        Steps({[&] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); }});
        EXPECT_EQ(pDialog->DoModal(), IDOK);
        EXPECT_EQ(pDialog->m_strFile, "/d/default.out");
    }
    EXPECT_EQ(tables.m_nScope, 1) << "the other kept values are taken";
    EXPECT_EQ(parts.m_strValue, "Value");
    EXPECT_EQ(positions.m_nOrder, 1);
}

// OK keeps a dialog's values in the profile and nothing more: the application is not told of a
// settings set attached.
TEST_F(ConverterSettingsDialogs, OkKeepsTheValuesWithoutTellingTheApplication) {
    // Static because the handler is a plain function pointer: its lambda cannot capture, but it
    // can use a static variable. It outlives the test, hence the clear that follows.
    static std::vector<std::string> s_attached;
    s_attached.clear();
    // The handler is global state. The old one is saved here and put back after the last dialog.
    const CollectionAttachedProc pfnOld =
        SetCollectionAttachedHandler([](LPCSTR lpszName) { s_attached.emplace_back(lpszName); });
    struct Case {
        const char* lpszWhich;
        std::function<std::unique_ptr<CConverterSettingsDlg>()> make;
        UINT nFileField;
    };
    const CString design("/d/told.wdp");
    const Case cases[] = {
        {"tab export", [&] { return std::make_unique<CTabExportDlg>(nullptr, design); },
         CTabExportDlg::kFileField},
        {"parts list", [&] { return std::make_unique<CRecordExportDlg>(nullptr, design); },
         CRecordExportDlg::kFileField},
        {"positions list", [&] { return std::make_unique<CRecordExport2Dlg>(nullptr, design); },
         CRecordExport2Dlg::kFileField},
        {"keyword import", [&] { return std::make_unique<CKeywordImportDlg>(nullptr, design); },
         CKeywordImportDlg::kFileField},
        {"keyword table", [&] { return std::make_unique<CFormatSettingsDlg>(nullptr, design); },
         CFormatSettingsDlg::kFileField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszWhich);
        const std::unique_ptr<CConverterSettingsDlg> pDialog = c.make();
        // A file name is typed so that the dialogs which refuse an empty one accept OK; a refused
        // OK would store nothing and prove nothing.
        Steps({[&] {
            ::SetDlgItemTextA(::GetActiveWindow(), static_cast<int>(c.nFileField), "/d/told.txt");
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
        }});
        EXPECT_EQ(pDialog->DoModal(), IDOK);
    }
    SetCollectionAttachedHandler(pfnOld);
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty vector.
    EXPECT_TRUE(s_attached.empty()) << s_attached.front();
}

} // namespace
} // namespace wd::test
