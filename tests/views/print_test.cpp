// Printing: the print settings, the print dialogs (their layout; the scaling choices shown, hidden,
// cancelled and refused), the set-up hook, the printing status and the preview's print info.
#include "app/design_app.h"
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/afx/printing/print_info.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/when_idle.h"
#include "views/print_dialog_ex.h"
#include "views/print_preview_view.h"
#include "views/print_settings.h"
#include "views/print_status_dialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wd::test {
namespace {

// Tests printing through a started editor. The fixture holds one settings object while a test
// runs; a print dialog loads its values from it when constructed and writes them back when
// destroyed. A modal dialog blocks its caller, so a test first queues steps that act on the active
// window, then runs the dialog and checks what the steps recorded. Message boxes are answered from
// a script set before the dialog runs, and the boxes shown can be read afterwards.
class Printing : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // A failed start returns from SetUp here: m_settings stays null, the test body is skipped,
        // and TearDown still runs, where resetting a null pointer does nothing.
        ASSERT_TRUE(Start());
        m_settings = std::make_unique<CPrintSettings>();
    }
    void TearDown() override {
        // The reverse of SetUp: the settings go while the editor is still there.
        m_settings.reset();
        EditorTest::TearDown();
    }
    // Runs the print dialog of a print info; steps act on it while it shows.
    INT_PTR RunDialog(CPrintDialog& dialog, std::vector<std::function<void()>> steps) {
        // Queued before DoModal, which returns only once the dialog has ended. One of the steps,
        // or the dialog itself, must therefore end it, or the test hangs.
        Steps(std::move(steps));
        return dialog.DoModal();
    }
    // Looked up afresh on each call. Once the dialog has ended this is another window or null, so
    // looking up one of its controls gives null; steps that may run late rely on that.
    static HWND Dialog() { return ::GetActiveWindow(); }
    static BOOL Enabled(int nID) { return ::IsWindowEnabled(::GetDlgItem(Dialog(), nID)); }

    std::unique_ptr<CPrintSettings> m_settings;
};

// Without a running editor there is neither a sheet being printed nor a setting: inches.
TEST(PrintingWithoutTheEditor, TheMeasureIsInches) {
    // A plain TEST, outside the fixture, so no editor is started; the check stops the test if one
    // exists all the same.
    ASSERT_EQ(GetDesignApp(), nullptr);
    EXPECT_FALSE(IsMetricPrinting());
}

TEST_F(Printing, TheSettingsStartWithTheirDefaultsAndTheDialogReadsThemScaled) {
    EXPECT_EQ(CPrintSettings::GetCurrent(), m_settings.get());
    EXPECT_EQ(m_settings->GetValueText(CPrintSettings::kPercent), CString("1000"));
    EXPECT_EQ(m_settings->GetInt(CPrintSettings::kScaleMode), 0);
    EXPECT_EQ(m_settings->GetInt(CPrintSettings::kOrientation), 2);
    // Set before the dialog is constructed, because the constructor loads the values. The text
    // counts tenths: "125" is read as 12.5 and the default "1000" as 100 percent.
    m_settings->SetValueText(CPrintSettings::kOffsetX, "125");
    {
        // The inner scope matters: the values go back to the settings in the dialog's destructor,
        // without DoModal having run. 42.5 percent is stored as "425", and the untouched offset
        // returns as "125".
        CPrintDialogEx dialog(FALSE);
        EXPECT_FLOAT_EQ(dialog.m_fPercent, 100.0f);
        EXPECT_FLOAT_EQ(dialog.m_fOffsetX, 12.5f);
        dialog.m_fPercent = 42.5f;
        dialog.m_nScaleMode = 2;
    }
    EXPECT_EQ(m_settings->GetValueText(CPrintSettings::kPercent), CString("425"));
    EXPECT_EQ(m_settings->GetInt(CPrintSettings::kScaleMode), 2);
    EXPECT_EQ(m_settings->GetValueText(CPrintSettings::kOffsetX), CString("125"));
    m_settings.reset();
    EXPECT_EQ(CPrintSettings::GetCurrent(), nullptr);
    // A second settings object, made after the first is gone, so the mode 2 it reports can only
    // come from what was kept outside the object.
    CPrintSettings reloaded;
    EXPECT_EQ(reloaded.GetInt(CPrintSettings::kScaleMode), 2) << "kept in the profile";
}

TEST_F(Printing, WithoutTheInteractiveFlagTheDialogConfirmsTheStoredChoicesUnseen) {
    // Both choices must be stored before SetupPrintDialog creates the dialog, which reads them at
    // that moment.
    m_settings->SetValueText(CPrintSettings::kScaleMode, "1");
    m_settings->SetValueText(CPrintSettings::kSizeIndex, "3");
    m_app->m_nPrintMode = 0;
    auto* pInfo = new CPrintInfo;
    SetupPrintDialog(pInfo);
    auto* pDialog = dynamic_cast<CPrintDialogEx*>(pInfo->m_pPD);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->m_pd.Flags & PD_ENABLEPRINTTEMPLATE);
    EXPECT_EQ(pDialog->m_pd.nMaxPage, 0xFFFF);
    // Printing on: a view that knows its page count leaves the flag as it is, and would print nothing.
    EXPECT_TRUE(pInfo->m_bContinuePrinting);
    BOOL shown = FALSE;
    // Runs only if DoModal goes idle, and notes whether a visible window is active at that point.
    WhenIdle([&] { shown = ::IsWindowVisible(Dialog()); });
    EXPECT_EQ(pDialog->DoModal(), IDOK);
    EXPECT_FALSE(shown);
    EXPECT_EQ(pDialog->m_nScaleMode, 1);
    EXPECT_EQ(pDialog->m_nSizeIndex, 3);
    ReleasePrintDialog(pInfo);
    EXPECT_EQ(m_settings->GetInt(CPrintSettings::kSizeIndex), 3);
}

// Unseen, a stored percent outside the range cannot be corrected: the dialog says so and ends as
// cancelled, so nothing prints and no hidden dialog is left waiting.
TEST_F(Printing, WithoutTheInteractiveFlagAStoredPercentOutsideTheRangeSaysSoAndPrintsNothing) {
    m_settings->SetValueText(CPrintSettings::kScaleMode, "2");
    // In tenths: 150 percent, beyond the upper end of 100.
    m_settings->SetValueText(CPrintSettings::kPercent, "1500");
    m_app->m_nPrintMode = 0;
    auto* pInfo = new CPrintInfo;
    SetupPrintDialog(pInfo);
    CPrintDialog* pDialog = pInfo->m_pPD;
    WdScriptMessageBoxAnswers({IDOK});
    BOOL leftWaiting = FALSE;
    INT_PTR answer = RunDialog(*pDialog, {[&] {
        // Reached only when the dialog is still waiting. Cancelling it then lets DoModal return,
        // so the test fails at leftWaiting and does not hang.
        leftWaiting = pDialog->m_hWnd != nullptr;
        if (leftWaiting)
            ::PostMessageA(pDialog->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    }});
    ResetIdleWork(); // a dialog that ended leaves its step unrun
    EXPECT_FALSE(leftWaiting);
    EXPECT_EQ(answer, IDCANCEL);
    // An assertion, not an expectation, because the next line indexes the first box.
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("1 and 100"), std::string::npos);
    ReleasePrintDialog(pInfo);
}

TEST_F(Printing, TheScaleModeEnablesItsControlsAndCancelKeepsTheSettings) {
    CPrintDialogEx dialog(FALSE);
    // This dialog does not come from SetupPrintDialog, so the test names the template itself.
    // Windows ignores the template name unless the flag is set.
    dialog.m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    dialog.m_pd.lpPrintTemplateName = MAKEINTRESOURCEA(CPrintDialogEx::kTemplate);
    struct Seen {
        BOOL percent, size, box;
    };
    // All start as FALSE, which alone would satisfy the check on fit; the label, filled in by the
    // same step, shows that the step ran.
    Seen fit{}, sheet{}, percent{};
    CString label;
    INT_PTR answer = RunDialog(dialog, {
                                           [&] {
                                               fit = {Enabled(5169), Enabled(5161), Enabled(5324)};
                                               char text[64] = "";
                                               ::GetDlgItemTextA(Dialog(), 5161, text, sizeof text);
                                               label = text;
                                               ::SendMessageA(::GetDlgItem(Dialog(), 5171), BM_CLICK, 0, 0);
                                           },
                                           [&] {
                                               // The click on 5171 was sent, not posted, so its
                                               // handler had finished before this step reads the
                                               // controls. Each step looks at a different size
                                               // control (5161, 5165, 5163), so the group is not
                                               // judged by one member.
                                               sheet = {Enabled(5169), Enabled(5165), Enabled(5324)};
                                               ::SendMessageA(::GetDlgItem(Dialog(), 5172), BM_CLICK, 0, 0);
                                           },
                                           [&] {
                                               percent = {Enabled(5169), Enabled(5163), Enabled(5628)};
                                               ::SetDlgItemTextA(Dialog(), 5169, "40");
                                               ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
                                           },
                                       });
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(label, CString("A (8.5 x 11 in)"));
    EXPECT_FALSE(fit.percent || fit.size || fit.box);
    EXPECT_TRUE(!sheet.percent && sheet.size && sheet.box);
    EXPECT_TRUE(percent.percent && !percent.size && !percent.box);
    // The 40 typed into the field never reaches the member, which keeps the 100 loaded from the
    // stored "1000".
    EXPECT_FLOAT_EQ(dialog.m_fPercent, 100.0f) << "cancelled: the loaded value stays";
}

TEST_F(Printing, APercentOutsideTheRangeIsRefusedAndTheDialogStays) {
    CPrintDialogEx dialog(FALSE);
    dialog.m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    dialog.m_pd.lpPrintTemplateName = MAKEINTRESOURCEA(CPrintDialogEx::kTemplate);
    // The second answer is a reserve, used only if 100 were refused as well; the count below
    // expects one box.
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    BOOL stillOpen = FALSE;
    INT_PTR answer = RunDialog(dialog, {
                                           [&] {
                                               ::SetDlgItemTextA(Dialog(), 5169, "150");
                                               ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
                                           },
                                           [&] {
                                               // Runs after the posted OK was handled. Had 150 been
                                               // accepted, the dialog would be gone and stillOpen
                                               // would keep its FALSE.
                                               stillOpen = ::GetDlgItem(Dialog(), 5169) != nullptr;
                                               // The range's end is in it.
                                               ::SetDlgItemTextA(Dialog(), 5169, "100");
                                               ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
                                           },
                                           [&] {
                                               // Only a dialog that refused the end is still here.
                                               if (::GetDlgItem(Dialog(), 5169) != nullptr)
                                                   ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
                                           },
                                       });
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("1 and 100"), std::string::npos);
    EXPECT_FLOAT_EQ(dialog.m_fPercent, 100.0f);
}

TEST_F(Printing, EachEndOfThePercentRangeIsTakenAndJustBelowItIsRefused) {
    const struct {
        const char* text;
        BOOL taken;
    } cases[] = {{"1", TRUE}, {"100", TRUE}, {"0.9", FALSE}};
    for (const auto& c : cases) {
        CPrintDialogEx dialog(FALSE);
        dialog.m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
        dialog.m_pd.lpPrintTemplateName = MAKEINTRESOURCEA(CPrintDialogEx::kTemplate);
        // Clears the script and the boxes shown, so the count below belongs to this round alone.
        WdResetMessageBoxScript();
        if (!c.taken)
            WdScriptMessageBoxAnswers({IDOK});
        INT_PTR answer = RunDialog(dialog, {
                                               [&] {
                                                   ::SetDlgItemTextA(Dialog(), 5169, c.text);
                                                   ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
                                               },
                                               [&] {
                                                   // Ends a dialog that refused its value, which is why
                                                   // a refusal shows up as IDCANCEL in the answer.
                                                   if (::GetDlgItem(Dialog(), 5169) != nullptr)
                                                       ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
                                               },
                                           });
        // Left queued, that step could cancel the next round's dialog.
        ResetIdleWork(); // a dialog that took the value leaves its last step unrun
        EXPECT_EQ(answer, c.taken ? IDOK : IDCANCEL) << c.text;
        EXPECT_EQ(WdShownMessageBoxes().size(), c.taken ? 0u : 1u) << c.text;
    }
}

// The visible controls whose windows overlap, group boxes (which hold others) aside.
std::string OverlappingControls(HWND hDialog) {
    std::vector<std::pair<int, CRect>> controls;
    // Visits direct children only; controls nested deeper are not compared.
    for (HWND hChild = ::GetWindow(hDialog, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        char className[16] = "";
        ::GetClassNameA(hChild, className, sizeof className);
        // The button type is a number in the low bits, not a set of flags: BS_GROUPBOX is 7 and
        // BS_AUTOCHECKBOX is 3, so the masked value has to be compared whole.
        const LONG style = ::GetWindowLongA(hChild, GWL_STYLE);
        // IsWindowVisible is also false when a parent is hidden, so the result means something
        // only while the dialog is showing.
        if (!::IsWindowVisible(hChild) ||
            (CString(className).CompareNoCase("Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX))
            continue;
        CRect rect;
        ::GetWindowRect(hChild, &rect);
        controls.emplace_back(::GetDlgCtrlID(hChild), rect);
    }
    std::string overlaps;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            CRect meet;
            // Edges that merely touch do not count, since right and bottom lie outside a
            // rectangle: spans 0 to 10 and 10 to 20 share nothing. Starting j at i + 1 reports
            // each pair once.
            if (meet.IntersectRect(&controls[i].second, &controls[j].second))
                overlaps += std::to_string(controls[i].first) + "/" + std::to_string(controls[j].first) + " ";
        }
    return overlaps;
}

TEST_F(Printing, NoControlOfThePrintDialogsCoversAnother) {
    // The printer's name once ran over OK and painted its label away.
    for (UINT nTemplate : {0u, CPrintDialogEx::kTemplate}) {
        // With template 0 the flag stays off and the dialog uses its standard layout.
        CPrintDialogEx dialog(FALSE);
        if (nTemplate != 0) {
            dialog.m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
            dialog.m_pd.lpPrintTemplateName = MAKEINTRESOURCEA(nTemplate);
        }
        // Not empty at first, so a dialog whose step never ran fails the check for "".
        std::string overlaps = "not shown";
        CString okText;
        RunDialog(dialog, {[&] {
                      overlaps = OverlappingControls(Dialog());
                      char text[16] = "";
                      ::GetDlgItemTextA(Dialog(), IDOK, text, sizeof text);
                      okText = text;
                      ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
                  }});
        EXPECT_EQ(overlaps, "") << "template " << nTemplate;
        EXPECT_EQ(okText, CString("OK"));
    }
}

TEST_F(Printing, ChoosingAPrinterInTheSetUpDialogRestoresTheStoredOrientation) {
    m_settings->SetValueText(CPrintSettings::kOrientation, "1");
    CPrintDialogEx dialog(TRUE);
    // Both start opposite to what is expected, so the test fails if the second step never runs.
    BOOL portrait = FALSE, landscape = TRUE;
    RunDialog(dialog, {
                          [&] {
                              // Landscape is checked first, to give the stored portrait something
                              // to undo. The combo box notification is then sent by hand, as if
                              // the user had picked a printer.
                              HWND hDlg = Dialog();
                              ::CheckRadioButton(hDlg, 1056, 1057, 1057);
                              ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(1136, CBN_SELCHANGE),
                                             reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, 1136)));
                          },
                          [&] {
                              portrait = ::IsDlgButtonChecked(Dialog(), 1056) == BST_CHECKED;
                              landscape = ::IsDlgButtonChecked(Dialog(), 1057) == BST_CHECKED;
                              ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
                          },
                      });
    EXPECT_TRUE(portrait);
    EXPECT_FALSE(landscape);
}

TEST_F(Printing, CancelInThePrintingStatusSetsTheUserAbortFlag) {
    auto* pStatus = new CPrintStatusDialog(nullptr);
    ASSERT_TRUE(pStatus->IsWindow());
    EXPECT_FALSE(g_bUserAbort);
    // With no Cancel waiting the procedure returns TRUE, which tells printing to go on.
    EXPECT_TRUE(PrintAbortProc(nullptr, 0));
    ::PostMessageA(pStatus->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(PrintAbortProc(nullptr, 0)) << "the abort test pumps the Cancel";
    EXPECT_TRUE(g_bUserAbort);
    pStatus->DestroyWindow();
    delete pStatus;
    // Constructing it is enough to clear the flag, and the check after the delete shows that
    // destruction does not set it again.
    delete new CPrintStatusDialog(nullptr);
    EXPECT_FALSE(g_bUserAbort) << "a new status window starts afresh";
}

// The using declaration makes the inherited method public, so the test can call it directly.
class CPreviewProbe : public CPrintPreviewView {
public:
    using CPrintPreviewView::CreatePreviewInfo;
};

TEST_F(Printing, ThePreviewPreparesWithTheProgramsPrintDialog) {
    CPreviewProbe probe;
    // The caller owns the returned print info.
    std::unique_ptr<CPrintInfo> pInfo(probe.CreatePreviewInfo());
    auto* pDialog = dynamic_cast<CPrintDialogEx*>(pInfo->m_pPD);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pInfo->m_bPreview);
    EXPECT_FALSE(pDialog->m_pd.Flags & PD_PRINTSETUP);
    // Compares pointers, not text: MAKEINTRESOURCEA stores the number in the pointer itself.
    EXPECT_EQ(pDialog->m_pd.lpPrintTemplateName, MAKEINTRESOURCEA(4112));
}

} // namespace
} // namespace wd::test
