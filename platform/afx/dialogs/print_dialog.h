// CPrintDialog: the print and print set-up dialogs as a library common dialog. While it runs, the
// dialog's window is attached to the object, so a derived class's message map, OnInitDialog and data
// exchange work on a print template of its own. Both hooks are the library's common hook unless a
// derived class puts its own in m_pd (one that calls AfxCommDlgProc first keeps the object's).
#pragma once

#include "platform/afx/dialogs/common_dialog.h"

class CDC;

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);

    PRINTDLGA& m_pd;

    INT_PTR DoModal() override;
    // The default printer without a dialog (PD_RETURNDEFAULT).
    BOOL GetDefaults();
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    HDC GetPrinterDC() const { return m_pd.hDC; }
    HDC CreatePrinterDC();

protected:
    PRINTDLGA m_pdActual{};
};
