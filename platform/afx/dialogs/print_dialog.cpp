/*
 * Drives PrintDlgA through one PRINTDLGA, which carries the settings in and the user's choices
 * out. DoModal runs it under an owner window and GetDefaults without a dialog. The name getters
 * and CreatePrinterDC read the handles left in that structure, so one of the two calls has to
 * succeed first.
 */
#include "platform/afx/dialogs/print_dialog.h"

#include "platform/afx/windows/wnd.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/global_memory.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd(m_pdActual) {
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.lpfnPrintHook = AfxCommDlgProc;
    m_pd.lpfnSetupHook = AfxCommDlgProc;
}

INT_PTR CPrintDialog::DoModal() {
    // A hook a derived class installed stays; one taken away is the library's again.
    m_pd.Flags |= PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    if (!m_pd.lpfnPrintHook)
        m_pd.lpfnPrintHook = AfxCommDlgProc;
    if (!m_pd.lpfnSetupHook)
        m_pd.lpfnSetupHook = AfxCommDlgProc;
    return RunCommonDialog([this](HWND hWndOwner) {
        m_pd.hwndOwner = hWndOwner;
        return ::PrintDlgA(&m_pd);
    });
}

BOOL CPrintDialog::GetDefaults() {
    m_pd.Flags |= PD_RETURNDEFAULT;
    BOOL ok = ::PrintDlgA(&m_pd);
    // Cleared again, or a later DoModal would return the defaults without showing the dialog.
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return ok;
}

namespace {

CString NamePart(HGLOBAL hDevNames, WORD DEVNAMES::*offset) {
    auto* names = static_cast<DEVNAMES*>(hDevNames ? GlobalLock(hDevNames) : nullptr);
    if (!names)
        return CString();
    // The offset counts characters from the start of the structure, one byte each here. The text
    // is copied before the unlock, after which the pointer may no longer hold.
    CString part(reinterpret_cast<const char*>(names) + names->*offset);
    GlobalUnlock(hDevNames);
    return part;
}

} // namespace

CString CPrintDialog::GetDeviceName() const {
    return NamePart(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetDriverName() const {
    return NamePart(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetPortName() const {
    return NamePart(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}

// A null mode gives the driver's default settings. The DC also stays in m_pd.hDC for GetPrinterDC.
HDC CPrintDialog::CreatePrinterDC() {
    auto* mode = static_cast<DEVMODEA*>(m_pd.hDevMode ? GlobalLock(m_pd.hDevMode) : nullptr);
    CString driver = GetDriverName(), device = GetDeviceName(), port = GetPortName();
    m_pd.hDC = ::CreateDCA(driver, device, port, mode);
    if (mode)
        GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}
