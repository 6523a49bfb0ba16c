// CDialog: a dialog box from a template of resources/, modal (DoModal runs its own loop, so every
// message passes PreTranslateMessage) or modeless (Create). OnInitDialog fills the controls from
// the members (UpdateData FALSE); OK takes them back (UpdateData TRUE) and ends the dialog only when
// every field validates.
#pragma once

#include "platform/afx/windows/wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    // A null parent means the main window's last active popup (at DoModal time).
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Modal: IDOK, IDCANCEL or what EndDialog gave; -1 when the dialog could not be made.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;
    void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

    LPCSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDHelp = 0;

protected:
    // The template to build the dialog from, or null when there is none.
    LPCDLGTEMPLATE FindTemplate() const;
    // Keys and mouse messages of this dialog's controls get the dialog keyboard.
    BOOL PreTranslateInput(MSG* pMsg);

    LRESULT HandleInitDialog(WPARAM, LPARAM);
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};

// The dialog procedure of every CDialog: WM_INITDIALOG reaches OnInitDialog, whose answer decides
// whether the dialog manager sets the focus.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
