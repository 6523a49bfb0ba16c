/*
 * Centres the window after the base has finished its initialisation.
 */
#include "dialogs/centered_dialog.h"

#include "foundation/window_utils.h"

BOOL CCenteredDialog::OnInitDialog() {
    const BOOL bResult = CDialog::OnInitDialog();
    CenterOverMainWindow(m_hWnd);
    return bResult;
}
