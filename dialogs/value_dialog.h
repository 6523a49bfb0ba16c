// The two search dialogs of the sheet views: a text with a match option and a class to search
// (CValueDlg, template 4163), or a text with a match option and a layer (CNumberDlg, 4192).
#pragma once

#include "dialogs/centered_dialog.h"
#include "platform/afx/dialogs/dialog.h"

class CValueDlg : public CCenteredDialog {
    DECLARE_DYNAMIC(CValueDlg)
public:
    static constexpr UINT kTemplate = 4163;
    static constexpr UINT kTextField = 5612;
    static constexpr UINT kCheck = 5614;
    static constexpr UINT kChoiceGroup = 5637;

    // The third argument is not used.
    CValueDlg(LPCSTR lpszText, int nCheck, int nIgnored, CWnd* pParentWnd);

    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strText;
    int m_nCheck;
    int m_nChoice = -1;

protected:
    CValueDlg(UINT nIDTemplate, UINT nChoiceGroup, LPCSTR lpszText, int nCheck, CWnd* pParentWnd);

private:
    // The first button of the template's choice group.
    UINT m_nChoiceGroup;
};

class CNumberDlg : public CValueDlg {
    DECLARE_DYNAMIC(CNumberDlg)
public:
    static constexpr UINT kTemplate = 4192;
    static constexpr UINT kChoiceGroup = 5721;

    // With bLockChoice the choice is 1 and cannot be changed.
    CNumberDlg(LPCSTR lpszText, int nCheck, int nChoice, BOOL bLockChoice, CWnd* pParentWnd);

    BOOL OnInitDialog() override;

    BOOL m_bLockChoice;
};
