#include "dialogs/entry_dialogs.h"

#include "foundation/window_utils.h"
#include "platform/afx/dialogs/data_exchange.h"

#include <string>

IMPLEMENT_DYNAMIC(CNameEntryDlg, CDialog)
IMPLEMENT_DYNAMIC(CTwoTextDlg, CDialog)
IMPLEMENT_DYNAMIC(CSingleTextDlg, CDialog)

CNameEntryDlg::CNameEntryDlg(LPCSTR lpszText, LPCSTR lpszPrompt, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_strText(lpszText), m_strPrompt(lpszPrompt) {}

BOOL CNameEntryDlg::OnInitDialog() {
    BOOL bResult = CDialog::OnInitDialog();
    char format[128] = "";
    ::GetWindowTextA(m_hWnd, format, sizeof format);
    // The template's caption holds one %s, which becomes the prompt; the whole stays within 127
    // characters. The prompt is put in as text, never read as a format.
    std::string caption = format;
    if (const size_t at = caption.find("%s"); at != std::string::npos)
        caption.replace(at, 2, m_strPrompt.GetString());
    if (caption.size() > 127)
        caption.resize(127);
    ::SetWindowTextA(m_hWnd, caption.c_str());
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CNameEntryDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTextField, m_strText);
    DDV_MaxChars(pDX, m_strText, kMaxChars);
}

BEGIN_MESSAGE_MAP(CTwoTextDlg, CDialog)
ON_COMMAND_RANGE(CTwoTextDlg::kFirstButton, CTwoTextDlg::kFourthButton, OnChoice)
END_MESSAGE_MAP()

CTwoTextDlg::CTwoTextDlg(LPCSTR lpszMessage, LPCSTR lpszCaption, BOOL bEnableFourth, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_strMessage(lpszMessage), m_strCaption(lpszCaption),
      m_bEnableFourth(bEnableFourth) {}

BOOL CTwoTextDlg::OnInitDialog() {
    BOOL bResult = CDialog::OnInitDialog();
    ::SetWindowTextA(m_hWnd, m_strCaption);
    ::SetDlgItemTextA(m_hWnd, static_cast<int>(kMessageText), m_strMessage);
    if (HWND hFourth = ::GetDlgItem(m_hWnd, static_cast<int>(kFourthButton)))
        ::EnableWindow(hFourth, m_bEnableFourth ? TRUE : FALSE);
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CTwoTextDlg::OnChoice(UINT nID) {
    // A disabled button sends nothing, but a posted command would still arrive here.
    if (nID == kFourthButton && !m_bEnableFourth)
        return;
    EndDialog(static_cast<int>(nID));
}

CSingleTextDlg::CSingleTextDlg(CWnd* pParentWnd) : CDialog(kTemplate, pParentWnd) {
    m_strText.LoadString(kPresetText);
}

BOOL CSingleTextDlg::OnInitDialog() {
    BOOL bResult = CDialog::OnInitDialog();
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CSingleTextDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTextField, m_strText);
}
