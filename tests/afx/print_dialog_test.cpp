// CPrintDialog as a common dialog: a derived class's template, message map and data exchange on the
// print dialog, a set-up hook of its own that keeps the library's, the default printer without a
// window, and Cancel.
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/gdi/device_caps.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/global_memory.h"
#include "tests/afx/window_fixture.h"
#include "tests/support/when_idle.h"

#include <string>
#include <vector>

namespace wd::test {
namespace {

// Runs CPrintDialog, through a derived class and on its own, and checks what the object holds
// after OK, after Cancel or after a request for the defaults. The derived class brings its own
// template for the print dialog and a hook for the set-up dialog; overrides and hook note their
// calls in a shared list, so that a test can compare their order. Steps for the open dialog are
// queued before DoModal, which returns once they have closed it. The fixture empties the list
// before each test.
enum : WORD { kTemplate = 26190, kPercent = 5169, kFit = 5167 };

const WdDialogItemTemplate s_items[] = {
    {"Static", "", stc1, WS_VISIBLE, 6, 6, 120, 9},
    {"Edit", "", kPercent, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 6, 20, 60, 12},
    {"Button", "Fit", kFit, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 70, 20, 40, 12},
    {"Button", "OK", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 130, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 130, 24, 50, 14},
};
const WdDialogTemplate s_template = {
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 186, 44, "Print", s_items, std::size(s_items)};
const WdResourceEntry s_resources[] = {{5 /* RT_DIALOG */, kTemplate, &s_template, sizeof s_template}};

std::vector<std::string> g_calls;

// The library's procedure goes first and its answer is handed back unchanged, so the object is
// attached and has run OnInitDialog before this hook notes anything.
UINT_PTR CALLBACK SetupHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    UINT_PTR answer = AfxCommDlgProc(hWnd, message, wParam, lParam);
    if (message == WM_INITDIALOG)
        g_calls.push_back("hook init");
    if (message == WM_COMMAND && LOWORD(wParam) == cmb1 && HIWORD(wParam) == CBN_SELCHANGE)
        g_calls.push_back("hook printer");
    return answer;
}

class CScaledPrintDialog : public CPrintDialog {
public:
    explicit CScaledPrintDialog(BOOL bSetupOnly) : CPrintDialog(bSetupOnly, PD_USEDEVMODECOPIES) {
        // A function-local static is initialised once, so the template is registered by the first
        // dialog made and not again by later ones; the comma expression yields true after the
        // call.
        static const bool s_registered = (WdRegisterResources(s_resources), true);
        (void)s_registered;
        // This takes the place of the hook the base class set, which is why SetupHook has to call
        // AfxCommDlgProc itself.
        m_pd.lpfnSetupHook = SetupHook;
        m_pd.Flags |= PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE | PD_RETURNDC;
        m_pd.lpPrintTemplateName = MAKEINTRESOURCE(kTemplate);
        m_pd.nMinPage = 1;
        m_pd.nMaxPage = 0xFFFF;
    }
    // The DC and the two memory blocks that the dialog hands back belong to the caller, so the
    // object releases them here and the tests need not.
    ~CScaledPrintDialog() override {
        if (m_pd.hDC)
            ::DeleteDC(m_pd.hDC);
        ::GlobalFree(m_pd.hDevMode);
        ::GlobalFree(m_pd.hDevNames);
    }
    double m_percent = 100.0;
    HWND m_initWindow = nullptr;

    BOOL OnInitDialog() override {
        g_calls.push_back("init");
        m_initWindow = m_hWnd;
        return CPrintDialog::OnInitDialog();
    }
    // The set-up dialog is the platform's own template, without these controls.
    void DoDataExchange(CDataExchange* pDX) override {
        if (m_pd.Flags & PD_PRINTSETUP)
            return;
        // The exchange comes first because the range check applies to the field exchanged last.
        // Both ends count as valid: 250 passes, 999 fails.
        DDX_Text(pDX, kPercent, m_percent);
        DDV_MinMaxDouble(pDX, m_percent, 1.0, 400.0);
    }
    void OnFit() { g_calls.push_back("fit"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScaledPrintDialog, CPrintDialog)
ON_BN_CLICKED(kFit, OnFit)
END_MESSAGE_MAP()

class PrintDialogTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        g_calls.clear();
        WdResetMessageBoxScript();
    }
    void TearDown() override {
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        WdResetMessageBoxScript();
        AfxWindowTest::TearDown();
    }
    static HWND Current() { return ::GetActiveWindow(); }
};

TEST_F(PrintDialogTest, ADerivedTemplateIsExchangedAndRoutedThroughTheObject) {
    CScaledPrintDialog dialog(FALSE);
    std::string shown, printer;
    HWND during = nullptr;
    Steps({
        [&] {
            during = dialog.m_hWnd;
            char text[64];
            ::GetDlgItemTextA(Current(), kPercent, text, sizeof text);
            shown = text;
            ::GetDlgItemTextA(Current(), stc1, text, sizeof text);
            printer = text;
            ::SetDlgItemTextA(Current(), kPercent, "250");
            ::SendMessageA(Current(), WM_COMMAND, MAKEWPARAM(kFit, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(Current(), kFit)));
        },
        [&] { Key(VK_RETURN); },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(dialog.m_initWindow, during);
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "let go of once closed";
    EXPECT_EQ(shown, "100");
    EXPECT_EQ(printer, WdPrinterNames().front());
    EXPECT_EQ(dialog.m_percent, 250.0);
    // No hook entry appears: SetupHook is installed for the set-up dialog, and this is the print
    // dialog.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "fit"}));
    EXPECT_NE(dialog.GetPrinterDC(), nullptr);
    EXPECT_EQ(dialog.GetDeviceName(), CString(WdPrinterNames().front().c_str()));
}

TEST_F(PrintDialogTest, AFieldOutOfRangeKeepsItOpenAndCancelTakesNothing) {
    CScaledPrintDialog dialog(FALSE);
    Steps({
        [&] {
            ::SetDlgItemTextA(Current(), kPercent, "999");
            // The range check will put up a message box; its answer must be ready before Return is
            // pressed, or TearDown reports the box as unexpected.
            WdScriptMessageBoxAnswers({IDOK});
            Key(VK_RETURN);
        },
        [&] {
            EXPECT_NE(dialog.m_hWnd, nullptr) << "the failing field keeps the dialog";
            ::SetDlgItemTextA(Current(), kPercent, "250");
            Key(VK_ESCAPE);
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // DDX_Text may already have stored the rejected 999 when the range check failed, so the test
    // asks that 250 did not arrive, not that 100 is still there.
    EXPECT_NE(dialog.m_percent, 250.0) << "Cancel exchanges nothing";
    EXPECT_EQ(dialog.m_pd.hDC, nullptr);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(PrintDialogTest, ASetupHookOfItsOwnRunsAfterTheLibrarysOnTheSameObject) {
    CScaledPrintDialog dialog(TRUE);
    std::vector<std::string> printers = WdPrinterNames();
    ASSERT_GE(printers.size(), 2u);
    // CB_SETCURSEL sends no notification to the parent, so the step sends CBN_SELCHANGE itself, as
    // a user's choice would.
    Steps({
        [&] {
            EXPECT_EQ(dialog.m_hWnd, Current());
            ::SendDlgItemMessageA(Current(), cmb1, CB_SETCURSEL, 1, 0);
            ::SendMessageA(Current(), WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(::GetDlgItem(Current(), cmb1)));
        },
        [&] { Key(VK_RETURN); },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "hook init", "hook printer"}));
    EXPECT_EQ(dialog.GetDeviceName(), CString(printers[1].c_str()));
}

TEST_F(PrintDialogTest, DefaultsComeWithoutAWindow) {
    CPrintDialog dialog(FALSE);
    bool shown = false;
    WhenIdle([&] {
        shown = true;
        Key(VK_ESCAPE);
    });
    ASSERT_TRUE(dialog.GetDefaults());
    // The queued work refers to locals of this test, so it must be dropped before they go.
    ResetIdleWork();
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_pd.Flags & PD_RETURNDEFAULT, 0u);
    EXPECT_EQ(dialog.GetDeviceName(), CString(WdPrinterNames().front().c_str()));
    EXPECT_FALSE(dialog.GetDriverName().IsEmpty());
    EXPECT_FALSE(dialog.GetPortName().IsEmpty());
    EXPECT_EQ(dialog.GetPrinterDC(), nullptr) << "no DC asked for";
    // CreatePrinterDC also stores the DC in m_pd, so the one handle is freed once. This is the
    // plain base class, so the test frees what CScaledPrintDialog's destructor would.
    HDC hDC = dialog.CreatePrinterDC();
    ASSERT_NE(hDC, nullptr);
    EXPECT_EQ(dialog.GetPrinterDC(), hDC);
    ::DeleteDC(hDC);
    ::GlobalFree(dialog.m_pd.hDevMode);
    ::GlobalFree(dialog.m_pd.hDevNames);
}

} // namespace
} // namespace wd::test
