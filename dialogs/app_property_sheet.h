// CAppPropertySheet: the base of the program's option and document sheets. A modal sheet shows
// only OK and Cancel, centred under its page; Apply and Help are hidden.
#pragma once

#include "platform/afx/dialogs/property_sheet.h"

class CAppPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CAppPropertySheet)
public:
    explicit CAppPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CAppPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

protected:
    // Derived sheets that handle WM_CREATE call this from their handler.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The first step of a sheet's OK: the active page checks what it shows; FALSE, and the sheet
    // stays open, when the page refuses it.
    BOOL ActivePageAccepts();
    DECLARE_MESSAGE_MAP()

private:
    // The sheet's pages and buttons are made after WM_CREATE, with WM_INITDIALOG: the layout
    // that OnCreate asks for waits for them.
    LRESULT OnInitSheet(WPARAM wParam, LPARAM lParam);
    void LayOutButtons();

    BOOL m_bLayOutButtons = FALSE;
};
