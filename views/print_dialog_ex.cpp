/*
 * Runs the system's print dialog with extra scaling fields and carries their values between the
 * print settings and the controls. The constructor loads the members from the current
 * CPrintSettings, data exchange moves them to and from the controls, and the destructor writes
 * back whatever the members then hold. SetupPrintDialog hangs such a dialog on a CPrintInfo, and
 * ReleasePrintDialog deletes the pair. When the application's print mode is 0, OnInitDialog hides
 * the window and posts IDOK, so that OnOK makes the same percent check unseen.
 */
#include "views/print_dialog_ex.h"

#include "app/design_app.h"
#include "documents/sheet/sheet_doc.h"
#include "foundation/window_utils.h"
#include "params/sets/design_settings.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "views/page_doc.h"
#include "views/print_settings.h"

#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CPrintDialogEx, CPrintDialog)

BEGIN_MESSAGE_MAP(CPrintDialogEx, CPrintDialog)
ON_BN_CLICKED(5167, OnScaleMode)
ON_BN_CLICKED(5171, OnScaleMode)
ON_BN_CLICKED(5172, OnScaleMode)
END_MESSAGE_MAP()

namespace {

constexpr UINT kCaptionSetup = 57610;
constexpr UINT kSheetSizeBox = 5324;
constexpr UINT kSheetSizeNote = 5628;
// Each is the first of five consecutive strings: 2178 to 2182 for inches, 2183 to 2187 for metric
// sizes.
constexpr UINT kInchLabels = 2178;
constexpr UINT kMetricLabels = 2183;
constexpr UINT kBadPercent = 2188;
constexpr UINT kPrinterList = 1136;
constexpr UINT kPortrait = 1056;
constexpr UINT kLandscape = 1057;

// The settings keep whole tenths: 87.5 is stored as 875, which the constructor turns back into
// 87.5 through kLoadFactor.
int Stored(double value) {
    return static_cast<int>(value * CPrintSettings::kStoreFactor);
}

// Printing without the dialog: the application's print mode is 0 for the length of the job.
BOOL RunsUnseen() {
    CDesignApp* pApp = GetDesignApp();
    return pApp && pApp->m_nPrintMode == 0;
}

} // namespace

// Asking uses the answer up: the call clears m_pPrintingDocument, and until that is set again a
// further call answers from the setting. OnInitDialog therefore asks once for all five labels.
BOOL IsMetricPrinting() {
    CDesignApp* pApp = GetDesignApp();
    if (pApp && pApp->m_pPrintingDocument) {
        // The page of the sheet being printed decides; the application forgets the document.
        auto* pSheet = dynamic_cast<CSheetDoc*>(pApp->m_pPrintingDocument);
        pApp->m_pPrintingDocument = nullptr;
        if (pSheet)
            return page_doc::IsMetric(pSheet);
    }
    const CDesignSettings* pSettings = pApp ? pApp->GetDesignSettings() : nullptr;
    return pSettings && pSettings->GetBoolSetting6712() == 1;
}

CPrintDialogEx::CPrintDialogEx(BOOL bPrintSetupOnly, CWnd* pParentWnd)
    : CPrintDialog(bPrintSetupOnly, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION, pParentWnd),
      m_bSetupOnly(bPrintSetupOnly) {
    // Without a current set the members keep their declared defaults, 100 percent and scale mode
    // 0.
    if (const CPrintSettings* pSettings = CPrintSettings::GetCurrent()) {
        m_fPercent = static_cast<float>(std::atof(pSettings->GetValueText(CPrintSettings::kPercent)) *
                                        CPrintSettings::kLoadFactor);
        m_fOffsetX = static_cast<float>(std::atof(pSettings->GetValueText(CPrintSettings::kOffsetX)) *
                                        CPrintSettings::kLoadFactor);
        m_fOffsetY = static_cast<float>(std::atof(pSettings->GetValueText(CPrintSettings::kOffsetY)) *
                                        CPrintSettings::kLoadFactor);
        m_nScaleMode = std::atoi(pSettings->GetValueText(CPrintSettings::kScaleMode));
        m_nSizeIndex = std::atoi(pSettings->GetValueText(CPrintSettings::kSizeIndex));
    }
    // This takes the place of the class library's own set-up hook, which is why PrintSetupHookProc
    // has to pass each message on to AfxCommDlgProc.
    m_pd.lpfnSetupHook = PrintSetupHookProc;
    m_pd.Flags |= PD_ENABLESETUPHOOK;
}

// The set is looked up afresh here, so a dialog that outlives it stores nothing.
CPrintDialogEx::~CPrintDialogEx() {
    CPrintSettings* pSettings = CPrintSettings::GetCurrent();
    if (!pSettings)
        return;
    char text[32];
    auto store = [&](UINT nID, int nValue) {
        std::snprintf(text, sizeof text, "%d", nValue);
        pSettings->SetValueText(nID, text);
    };
    store(CPrintSettings::kScaleMode, m_nScaleMode);
    store(CPrintSettings::kSizeIndex, m_nSizeIndex);
    store(CPrintSettings::kPercent, Stored(m_fPercent));
    store(CPrintSettings::kOffsetX, Stored(m_fOffsetX));
    store(CPrintSettings::kOffsetY, Stored(m_fOffsetY));
}

void CPrintDialogEx::DoDataExchange(CDataExchange* pDX) {
    CPrintDialog::DoDataExchange(pDX);
    if (!HasScaleControls())
        return; // the system's set-up dialog
    DDX_Text(pDX, kPercentField, m_fPercent);
    DDX_Text(pDX, kOffsetXField, m_fOffsetX);
    DDX_Text(pDX, kOffsetYField, m_fOffsetY);
    // DDX_Radio exchanges the zero-based position of the checked button within its group, or -1
    // when none is checked.
    DDX_Radio(pDX, kScaleModeGroup, m_nScaleMode);
    DDX_Radio(pDX, kSizeGroup, m_nSizeIndex);
}

BOOL CPrintDialogEx::OnInitDialog() {
    const BOOL interactive = !RunsUnseen();
    if (!interactive)
        ShowWindow(SW_HIDE);
    if (HasScaleControls()) {
        UINT firstLabel = IsMetricPrinting() ? kMetricLabels : kInchLabels;
        for (int i = 0; i < kSizeCount; ++i) {
            CString label;
            label.LoadString(firstLabel + static_cast<UINT>(i));
            ::SetDlgItemTextA(m_hWnd, static_cast<int>(kSizeGroup) + i, label);
        }
    }
    // The base call fills the controls from the members. UpdateScaleControls reads the controls
    // back, so it must come later, or the loaded choices would be lost to the template's initial
    // contents.
    CPrintDialog::OnInitDialog();
    CenterOverMainWindow(m_hWnd);
    if (HasScaleControls())
        UpdateScaleControls();
    if (!interactive) {
        // Posted rather than called, so that initialization is complete before OnOK reads the
        // fields and closes the dialog.
        PostMessage(WM_COMMAND, IDOK);
    } else if (m_bSetupOnly) {
        CString caption;
        caption.LoadString(kCaptionSetup);
        SetWindowText(caption);
    }
    return TRUE;
}

// The controls are read first to learn the chosen mode. Mode 0 disables the sizes and the percent,
// 1 enables the sizes with their box and note, 2 enables the percent; the offsets are left alone.
void CPrintDialogEx::UpdateScaleControls() {
    UpdateData(TRUE);
    BOOL sheet = m_nScaleMode == 1;
    BOOL percent = m_nScaleMode == 2;
    auto enable = [&](UINT nID, BOOL bOn) {
        if (CWnd* pControl = GetDlgItem(static_cast<int>(nID)))
            pControl->EnableWindow(bOn);
    };
    enable(kSheetSizeBox, sheet);
    enable(kSheetSizeNote, sheet);
    for (int i = 0; i < kSizeCount; ++i)
        enable(kSizeGroup + static_cast<UINT>(i), sheet);
    enable(kPercentField, percent);
}

void CPrintDialogEx::OnScaleMode() {
    UpdateScaleControls();
}

// The test looks for a child control, so it needs the dialog's window and cannot serve in the
// constructor.
BOOL CPrintDialogEx::HasScaleControls() const {
    return GetDlgItem(kPercentField) != nullptr;
}

void CPrintDialogEx::OnOK() {
    if (!HasScaleControls()) {
        CPrintDialog::OnOK();
        return;
    }
    // Data exchange has already reported a field it cannot parse; the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    // Both limits are allowed and the scale mode plays no part: a stored 5 loads as 0.5 and is
    // refused even in mode 0.
    if (m_fPercent >= kMinPercent && m_fPercent <= kMaxPercent) {
        CPrintDialog::OnOK();
        return;
    }
    AfxMessageBox(kBadPercent, MB_OK | MB_ICONEXCLAMATION);
    // Hidden, the dialog cannot be corrected: it would wait unseen for ever.
    if (RunsUnseen())
        PostMessage(WM_COMMAND, IDCANCEL);
}

UINT_PTR CALLBACK PrintSetupHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    UINT_PTR result = AfxCommDlgProc(hWnd, message, wParam, lParam);
    // Just a changed selection in the printer list goes further. The messages below are posted,
    // not sent, so they arrive after the dialog's own handling of the new printer, which follows
    // this hook.
    if (message != WM_COMMAND || LOWORD(wParam) != kPrinterList || HIWORD(wParam) != CBN_SELCHANGE)
        return result;
    const CPrintSettings* pSettings = CPrintSettings::GetCurrent();
    BOOL portrait = pSettings && pSettings->GetInt(CPrintSettings::kOrientation) == 1;
    ::PostMessageA(::GetDlgItem(hWnd, kPortrait), BM_SETCHECK, portrait ? BST_CHECKED : BST_UNCHECKED, 0);
    ::PostMessageA(::GetDlgItem(hWnd, kLandscape), BM_SETCHECK, portrait ? BST_UNCHECKED : BST_CHECKED, 0);
    ::PostMessageA(hWnd, WM_COMMAND, kPortrait, 0);
    ::PostMessageA(hWnd, WM_COMMAND, kLandscape, 0);
    return result;
}

void SetupPrintDialog(CPrintInfo* pInfo) {
    // The old dialog must go before the new one is made: if it is a CPrintDialogEx, its destructor
    // stores the choices that the new constructor then reads.
    delete pInfo->m_pPD;
    auto* pDialog = new CPrintDialogEx(FALSE, nullptr);
    pInfo->m_pPD = pDialog;
    PRINTDLGA& pd = pDialog->m_pd;
    pd.hInstance = AfxGetResourceHandle();
    pd.lpPrintTemplateName = MAKEINTRESOURCEA(CPrintDialogEx::kTemplate);
    pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    pd.nMinPage = 1;
    // The page fields are 16 bits wide, so 0xFFFF is the highest page they can name.
    pd.nMaxPage = 0xFFFF;
    pd.nFromPage = 1;
    pd.nToPage = 0xFFFF;
    pInfo->m_nCurPage = 1;
    pInfo->m_bPreview = FALSE;
    pInfo->m_bContinuePrinting = TRUE;
    pInfo->m_bDirect = FALSE;
    pInfo->m_bDocObject = FALSE;
}

void ReleasePrintDialog(CPrintInfo* pInfo) {
    delete pInfo;
}
