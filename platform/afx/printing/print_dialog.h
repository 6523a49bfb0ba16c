// CPrintDialog, as much of it as printing needs until the common dialogs' wrappers take it over:
// the print dialog's structure (m_pd), the modal run and the default printer.
#pragma once

#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"
#include "platform/win/dialogs/common_dialogs.h"

class CWnd;
class CDC;

class CPrintDialog : public CObject {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override = default;

    PRINTDLGA& m_pd;

    virtual INT_PTR DoModal();
    // The default printer without a dialog (PD_RETURNDEFAULT).
    BOOL GetDefaults();
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    HDC GetPrinterDC() const { return m_pd.hDC; }
    HDC CreatePrinterDC();

protected:
    PRINTDLGA m_pdActual{};
    CWnd* m_pParentWnd;
};
