/*
 * Runs a template-based dialog window for modal and modeless use. Both routes end in
 * AfxCreateDialogWindow: DoModal calls it from inside RunModalWindow, while Create and
 * CreateIndirect call it directly. WM_INITDIALOG then comes to AfxDlgProc, which finds the object
 * by its handle and lets OnInitDialog load the controls. The OK and Cancel commands arrive through
 * the message map and finish in EndDialog, which closes by the route the dialog was opened.
 */
#include "platform/afx/dialogs/dialog.h"

#include "platform/afx/windows/wnd_message_map.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_COMMAND(IDHELP, OnHelp)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG)
        return FALSE;
    // The cast gives null for a handle without an object or with one of another class; TRUE then
    // lets the dialog manager set the focus.
    auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    return pDialog ? pDialog->OnInitDialog() : TRUE;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd), m_nIDHelp(nIDTemplate) {}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
    // A template given by number also serves as the help number; a real string leaves it 0, and
    // OnHelp then does nothing.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
}

CDialog::~CDialog() {
    // A modeless dialog still open goes with its object, as every window does.
    if (m_hWnd)
        DestroyWindow();
}

// A template set by InitModalIndirect wins over the name. A name that is a string and not a number
// finds nothing, so Create answers FALSE and DoModal -1.
LPCDLGTEMPLATE CDialog::FindTemplate() const {
    if (m_lpDialogTemplate)
        return m_lpDialogTemplate;
    if (!m_lpszTemplateName || !IS_INTRESOURCE(m_lpszTemplateName))
        return nullptr;
    const WdResourceEntry* entry =
        WdFindResource(5 /* RT_DIALOG */, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName)));
    // The data is used in place as a WdDialogTemplate, so an entry of another size is refused.
    if (!entry || entry->size != sizeof(WdDialogTemplate))
        return nullptr;
    return static_cast<LPCDLGTEMPLATE>(entry->data);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    // A help number set earlier, by a constructor or SetHelpID, is kept.
    if (IS_INTRESOURCE(lpszTemplateName) && !m_nIDHelp)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    LPCDLGTEMPLATE t = FindTemplate();
    return t ? CreateIndirect(t, pParentWnd) : FALSE;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    return AfxCreateDialogWindow(this, lpDialogTemplate, pParentWnd ? pParentWnd->m_hWnd : nullptr);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal() {
    LPCDLGTEMPLATE t = FindTemplate();
    if (!t)
        return -1;
    return RunModalWindow(m_pParentWnd,
                          [&](HWND hWndOwner) { return AfxCreateDialogWindow(this, t, hWndOwner); });
}

void CDialog::EndDialog(int nResult) {
    if (IsRunningModal())
        EndModalWindow(nResult);
    else
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
    // Controls that cannot be filled end the dialog with -1 before the user can work in it.
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE; // the dialog manager sets the focus
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return; // the failing field has the focus and its message was shown
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnHelp() {
    // Help contexts of dialogs are offset from the template number: template 100 (0x64) asks for
    // 0x20064.
    if (m_nIDHelp)
        WinHelp(m_nIDHelp + 0x20000, HELP_CONTEXT);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    // The dialog procedure calls OnInitDialog from the dialog manager's own handling.
    return Default();
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    return PreTranslateInput(pMsg);
}

BOOL CDialog::PreTranslateInput(MSG* pMsg) {
    bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                 (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (!input || !m_hWnd)
        return FALSE;
    // The message may belong to another window of the same thread, whose keys this dialog must not
    // take.
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

void CDialog::SetDefID(UINT nID) {
    ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    ::MapDialogRect(m_hWnd, lpRect);
}
