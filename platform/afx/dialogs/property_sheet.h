// Property sheets: a modal (or modeless) window with a row of tabs, one page per tab, and the
// standard buttons OK, Cancel, Apply and Help. A page is a child dialog made the first time it
// becomes active; the sheet asks the page it leaves whether its fields are good (OnKillActive)
// and tells the page it shows (OnSetActive). OK applies every page that was made (OnApply, then
// OnOK) once the active page accepts its values; Cancel resets them (OnReset, then OnCancel).
#pragma once

#include "platform/afx/collections/array.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

class CPropertySheet;

// The sheet's header: flags (PSH_*), caption and first page.
#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001  // the caption is "Properties for " + caption
#define PSH_NOAPPLYNOW 0x00000080 // no Apply button
#define PSH_HASHELP 0x00000200    // a Help button
#define PSH_MODELESS 0x00000400

struct PROPSHEETHEADER {
    DWORD dwFlags = PSH_DEFAULT;
    CString strCaption;
    UINT nStartPage = 0;
};

// The standard buttons of a sheet (PressButton).
#define PSBTN_OK 1
#define PSBTN_CANCEL 2
#define PSBTN_APPLYNOW 3
#define PSBTN_HELP 4
// Their control ids, and the tab control's.
#define ID_APPLY_NOW 0x3021
#define AFX_IDC_TAB_CONTROL 0x3020

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    // The caption of the tab is string nIDCaption, else the template's title.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);
    // A page that goes before its sheet takes itself off the sheet.
    ~CPropertyPage() override;
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);

    // Shown: the controls take the members again (not the first time: OnInitDialog did). FALSE
    // keeps the page from showing.
    virtual BOOL OnSetActive();
    // Left: the controls' values go to the members; FALSE keeps the page.
    virtual BOOL OnKillActive();
    // OK and Apply: OnApply calls OnOK; FALSE keeps the sheet open on this page.
    virtual BOOL OnApply();
    void OnOK() override;
    // Cancel: OnQueryCancel FALSE keeps the sheet open; OnReset calls OnCancel.
    virtual BOOL OnQueryCancel();
    virtual void OnReset();
    void OnCancel() override;
    // Marks the page changed: the sheet's Apply button becomes available.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }

    // The sheet keyboard (Tab across pages and buttons, Enter, Escape) belongs to the sheet.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CString GetCaption() const;
    CPropertySheet* GetSheet() const { return m_pSheet; }

    CString m_strCaption;

protected:
    BOOL m_bFirstSetActive = TRUE;
    BOOL m_bModified = FALSE;
    CPropertySheet* m_pSheet = nullptr;
    friend class CPropertySheet;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // Pages are the caller's: the sheet neither owns nor deletes them.
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Before the sheet shows, chooses its first page; afterwards activates the page as a tab
    // click does (FALSE when the page it leaves refuses).
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;

    virtual INT_PTR DoModal();
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
    void EndDialog(int nEndID);
    // Acts as a click on a standard button.
    BOOL PressButton(int nButton);
    // Made by Create rather than DoModal.
    BOOL IsModeless() const { return m_bModeless; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETHEADER m_psh;
    CWnd* m_pParentWnd = nullptr;

protected:
    friend class CPropertyPage;
    // Drops a page that is being destroyed, without touching it or showing another.
    void ForgetPage(CPropertyPage* pPage);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    void OnOK();
    void OnCancel();
    void OnApplyNow();
    void OnHelp();
    void OnClose();
    void OnTabChanging(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    // The sheet's window (a dialog without items) sized for the largest page.
    BOOL CreateSheetWindow(HWND hWndOwner, DWORD style);
    // Builds the tab control, the buttons and the first page (at WM_INITDIALOG).
    void BuildSheet();
    // Makes the page's window when it first shows, placed in the tab's display area.
    BOOL MakePage(CPropertyPage* pPage);
    // Shows page nPage (made if need be) in place of the current one.
    void ShowPage(int nPage);
    BOOL ApplyAll();
    // Apply is available while a page is changed.
    void UpdateApplyButton();
    friend class CPropertyPage;

    CPtrArray m_pages;
    CTabCtrl m_tabs;
    int m_nActive = -1;
    WdDialogTemplate m_template{};
    HWND m_hWndOwnerDisabled = nullptr;
    bool m_bModeless = false;
};
