/*
 * Runs the platform's open/save, font and colour dialogs as library dialog objects. A constructor
 * fills the platform structure held in the object, and DoModal passes that structure with the
 * matching platform function to RunHooked. RunCommonDialog then arms the creation hook, so the
 * window made inside the platform call is attached to the object. AfxCommDlgProc gets only a
 * window handle and finds the object through it. The user's choice stays in the structure, where
 * the getters read it after DoModal has returned.
 */
#include "platform/afx/dialogs/common_dialog.h"

#include "platform/afx/gdi/dc.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

namespace {

// The number of a registered message is known only at run time, so it is asked for once, on the
// first call, and compared with if rather than switch.
UINT FileOkMessage() {
    static const UINT s_message = ::RegisterWindowMessageA(FILEOKSTRINGA);
    return s_message;
}

} // namespace

// A window without a permanent object gives null, and both casts then fall back to defaults: TRUE
// for WM_INITDIALOG, which lets the dialog place the focus, and 0 for the file message, which
// accepts the name.
UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (message == WM_INITDIALOG) {
        auto* pDialog = dynamic_cast<CDialog*>(pWnd);
        return pDialog ? static_cast<UINT_PTR>(pDialog->OnInitDialog()) : TRUE;
    }
    if (message == FileOkMessage()) {
        auto* pDialog = dynamic_cast<CFileDialog*>(pWnd);
        return pDialog ? static_cast<UINT_PTR>(pDialog->OnFileNameOK()) : 0;
    }
    return 0;
}

// CCommonDialog

CCommonDialog::CCommonDialog(CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
}

// Default hands the click on to the common dialog, which closes itself. When the exchange fails,
// the click goes no further and the dialog stays open.
void CCommonDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    Default();
}

void CCommonDialog::OnCancel() {
    Default();
}

// The hook must be armed before run, because the window is created and destroyed inside that call.
// A platform dialog that fails to open answers FALSE as well, so the caller sees IDCANCEL.
INT_PTR CCommonDialog::RunCommonDialog(const std::function<BOOL(HWND hWndOwner)>& run) {
    CWnd* pOwner = GetSafeOwner(m_pParentWnd);
    AfxHookWindowCreate(this);
    BOOL confirmed = run(pOwner ? pOwner->m_hWnd : nullptr);
    AfxUnhookWindowCreate();
    // The window is gone; an object still attached lets go of it.
    if (m_hWnd)
        Detach();
    return confirmed ? IDOK : IDCANCEL;
}

// CFileDialog

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog) {
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK;
    m_ofn.lpfnHook = AfxCommDlgProc;
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName) {
        std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
        m_szFileName[sizeof m_szFileName - 1] = '\0';
    }
    if (lpszFilter) {
        // The platform reads "description\0pattern\0...\0\0".
        m_strFilter = lpszFilter;
        // The length is taken before the zeros go in and given to ReleaseBuffer, which would
        // otherwise stop at the first zero. "Text|*.txt|" keeps its 11 characters, and the
        // string's own terminator supplies the second closing zero.
        int length = m_strFilter.GetLength();
        LPSTR buffer = m_strFilter.GetBuffer(length + 1);
        for (int i = 0; i < length; ++i)
            if (buffer[i] == '|')
                buffer[i] = '\0';
        m_strFilter.ReleaseBuffer(length);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal() {
    return RunHooked(m_ofn, OFN_ENABLEHOOK, m_bOpenFileDialog ? ::GetOpenFileNameA : ::GetSaveFileNameA);
}

CString CFileDialog::GetPathName() const {
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
    CString path = GetPathName();
    // Without a slash both searches give -1, so Mid(0) returns the whole path. For "/tmp/a.txt"
    // the last slash is at 4 and Mid(5) gives "a.txt".
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

// Only the last dot counts: "a.tar.gz" gives "a.tar" here and "gz" from GetFileExt.
CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

BOOL CFileDialog::OnFileNameOK() {
    return FALSE;
}

// CFontDialog

CFontDialog::CFontDialog(LPLOGFONTA lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
    m_cf.lStructSize = sizeof m_cf;
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags | CF_ENABLEHOOK;
    m_cf.lpfnHook = AfxCommDlgProc;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter) {
        // The attribute DC is preferred because it is the one that answers questions about the
        // device.
        m_cf.hDC = pdcPrinter->m_hAttribDC ? pdcPrinter->m_hAttribDC : pdcPrinter->m_hDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal() {
    return RunHooked(m_cf, CF_ENABLEHOOK, ::ChooseFontA);
}

void CFontDialog::GetCurrentFont(LPLOGFONTA lplf) const {
    *lplf = m_lf;
}

// CColorDialog

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
    m_cc.lStructSize = sizeof m_cc;
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    m_cc.lpfnHook = AfxCommDlgProc;
    // Black is 0 and needs no flag, since the dialog starts with black when CC_RGBINIT is absent.
    if ((m_cc.rgbResult = clrInit) != 0)
        m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() {
    return RunHooked(m_cc, CC_ENABLEHOOK, ::ChooseColorA);
}

void CColorDialog::SetCurrentColor(COLORREF clr) {
    m_cc.rgbResult = clr;
    if (m_hWnd) {
        SetDlgItemInt(COLOR_RED, GetRValue(clr), FALSE);
        SetDlgItemInt(COLOR_GREEN, GetGValue(clr), FALSE);
        SetDlgItemInt(COLOR_BLUE, GetBValue(clr), FALSE);
    }
}

COLORREF* CColorDialog::GetSavedCustomColors() {
    static COLORREF s_colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return s_colors;
}
