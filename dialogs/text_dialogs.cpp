#include "dialogs/text_dialogs.h"

#include "app/palette_doc_template.h"
#include "foundation/resource_text.h"
#include "foundation/window_utils.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"

namespace {

constexpr UINT kTwoTextExtension = 4709;
constexpr UINT kTwoTextFilter = 6277;
constexpr UINT kAnyFileFilter = 6344;
constexpr UINT kBrowseTitle = 7048;
constexpr UINT kShowLogPrompt = 6865;
constexpr UINT kMessageLogTemplate = 2003;

} // namespace

// ---- CTwoTextDlg4108 --------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTwoTextDlg4108, CDialog)

BEGIN_MESSAGE_MAP(CTwoTextDlg4108, CDialog)
ON_BN_CLICKED(CTwoTextDlg4108::kBrowseButton, OnBrowse)
END_MESSAGE_MAP()

CTwoTextDlg4108::CTwoTextDlg4108(CWnd* pParentWnd, UINT nCaption, UINT nPrompt)
    : CDialog(kTemplate, pParentWnd), m_prompt(LoadText(nPrompt)), m_caption(LoadText(nCaption)) {}

void CTwoTextDlg4108::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kSecondTextEdit, m_secondText);
    DDV_MaxChars(pDX, m_secondText, kMaxChars);
    DDX_Text(pDX, kFirstTextEdit, m_firstText);
    DDV_MaxChars(pDX, m_firstText, kMaxChars);
    DDX_Text(pDX, kPromptText, m_prompt);
}

BOOL CTwoTextDlg4108::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_caption);
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CTwoTextDlg4108::OnBrowse() {
    // What was typed stays: the members take the controls first.
    UpdateData(TRUE);
    CString path;
    if (BrowseFileName(kTwoTextExtension, kTwoTextFilter, path)) {
        m_secondText = path;
        UpdateData(FALSE);
    }
}

// ---- COneTextDlg4078 --------------------------------------------------------------------

IMPLEMENT_DYNAMIC(COneTextDlg4078, CDialog)

BEGIN_MESSAGE_MAP(COneTextDlg4078, CDialog)
ON_BN_CLICKED(COneTextDlg4078::kBrowseButton, OnBrowse)
END_MESSAGE_MAP()

COneTextDlg4078::COneTextDlg4078(CWnd* pParentWnd) : CCenteredDialog(kTemplate, pParentWnd) {}

void COneTextDlg4078::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTextEdit, m_text);
}

void COneTextDlg4078::OnBrowse() {
    CString path;
    if (BrowseFileName(0, kAnyFileFilter, path)) {
        m_text = path;
        UpdateData(FALSE);
    }
}

// ---- The question dialogs ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CIconQuestionDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CIconQuestionDlg::CIconQuestionDlg(UINT nTemplate, CWnd* pParentWnd, LPCSTR lpszIcon, UINT nPlaceholder)
    : CDialog(nTemplate, pParentWnd), m_lpszIcon(lpszIcon), m_nPlaceholder(nPlaceholder) {}

BOOL CIconQuestionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The placeholder only marks where the icon goes: shown, it would paint over the icon.
    ::ShowWindow(::GetDlgItem(m_hWnd, static_cast<int>(m_nPlaceholder)), SW_HIDE);
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CIconQuestionDlg::OnPaint() {
    CPaintDC dc(this);
    HWND hPlace = ::GetDlgItem(m_hWnd, static_cast<int>(m_nPlaceholder));
    if (hPlace == nullptr)
        return;
    POINT at{0, 0};
    ::MapWindowPoints(hPlace, m_hWnd, &at, 1);
    ::DrawIcon(dc.GetSafeHdc(), at.x, at.y, ::LoadIcon(nullptr, m_lpszIcon));
}

BEGIN_MESSAGE_MAP(CChoiceDlg4104, CIconQuestionDlg)
ON_COMMAND_RANGE(CChoiceDlg4104::kFirstButton, CChoiceDlg4104::kSecondButton, OnButton)
ON_COMMAND(CChoiceDlg4104::kThirdButton, OnThird)
END_MESSAGE_MAP()

CChoiceDlg4104::CChoiceDlg4104(CWnd* pParentWnd)
    : CIconQuestionDlg(kTemplate, pParentWnd, IDI_QUESTION, kIconPlace) {}

void CChoiceDlg4104::OnButton(UINT nID) {
    EndDialog(static_cast<int>(nID));
}

void CChoiceDlg4104::OnThird() {
    EndDialog(static_cast<int>(kThirdButton));
}

BEGIN_MESSAGE_MAP(CYesNoDlg, CIconQuestionDlg)
ON_COMMAND(IDYES, OnYes)
ON_COMMAND(IDNO, OnNo)
END_MESSAGE_MAP()

CYesNoDlg::CYesNoDlg(UINT nTemplate, CWnd* pParentWnd)
    : CIconQuestionDlg(nTemplate, pParentWnd, IDI_EXCLAMATION, kIconPlace) {}

void CYesNoDlg::OnYes() {
    EndDialog(IDYES);
}

void CYesNoDlg::OnNo() {
    EndDialog(IDNO);
}

// ---- Browsing and the message log -------------------------------------------------------

BOOL BrowseFileName(UINT nDefaultExtension, UINT nFilter, CString& rPath) {
    const CString extension = nDefaultExtension != 0 ? LoadText(nDefaultExtension) : CString();
    const CString filter = LoadText(nFilter);
    const CString title = LoadText(kBrowseTitle);
    CFileDialog dialog(TRUE, nDefaultExtension != 0 ? extension.GetString() : nullptr, nullptr, 0, filter,
                       nullptr);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    rPath = dialog.GetPathName();
    return TRUE;
}

int ConfirmAndActivateFrame() {
    const int nAnswer = AfxMessageBox(kShowLogPrompt, MB_YESNO | MB_ICONEXCLAMATION, kShowLogPrompt);
    if (nAnswer != IDYES)
        return nAnswer;
    CPaletteDocTemplate* pTemplate = LookupTemplateById(kMessageLogTemplate);
    if (pTemplate == nullptr)
        return nAnswer;
    POSITION docPos = pTemplate->GetFirstDocPosition();
    CDocument* pDocument = docPos != nullptr ? pTemplate->GetNextDoc(docPos) : nullptr;
    if (pDocument == nullptr)
        return nAnswer;
    POSITION viewPos = pDocument->GetFirstViewPosition();
    CView* pView = viewPos != nullptr ? pDocument->GetNextView(viewPos) : nullptr;
    CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (pFrame == nullptr || pMain == nullptr)
        return nAnswer;
    ::SendMessageA(pMain->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pFrame->GetSafeHwnd()),
                   0);
    if (pFrame->IsIconic())
        pFrame->ShowWindow(SW_SHOWNORMAL);
    return nAnswer;
}
