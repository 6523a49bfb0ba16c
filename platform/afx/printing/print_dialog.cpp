/*
 * Fills one PRINTDLGA and hands it to the system's print dialog, which leaves the chosen printer
 * in it as global memory handles. The name getters and CreatePrinterDC read those handles, so
 * DoModal, GetDefaults or the caller has to fill them first.
 */
#include "platform/afx/printing/print_dialog.h"

#include "platform/afx/windows/wnd.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/global_memory.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CObject)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_pd(m_pdActual), m_pParentWnd(pParentWnd) {
    // m_pdActual is zeroed before this body runs, so fields not set here start as 0 or null.
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
}

INT_PTR CPrintDialog::DoModal() {
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_pd.hwndOwner = pParent ? pParent->m_hWnd : nullptr;
    return ::PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
    m_pd.Flags |= PD_RETURNDEFAULT;
    BOOL ok = ::PrintDlgA(&m_pd);
    // Left set, the flag would keep a later DoModal from showing its dialog.
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return ok;
}

namespace {

CString NamePart(HGLOBAL hDevNames, WORD DEVNAMES::*offset) {
    auto* names = static_cast<DEVNAMES*>(hDevNames ? GlobalLock(hDevNames) : nullptr);
    if (!names)
        return CString();
    // The offset counts from the start of the structure; the text is copied before the unlock.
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

HDC CPrintDialog::CreatePrinterDC() {
    auto* mode = static_cast<DEVMODEA*>(m_pd.hDevMode ? GlobalLock(m_pd.hDevMode) : nullptr);
    CString driver = GetDriverName(), device = GetDeviceName(), port = GetPortName();
    // A null mode gives the driver's default settings.
    m_pd.hDC = ::CreateDCA(driver, device, port, mode);
    if (mode)
        GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}
