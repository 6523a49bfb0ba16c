// The printing status of the program's print loops: a modeless window with the document, the
// printer and the page, whose Cancel sets the flag that the loops' abort test reads.
#pragma once

#include "platform/afx/dialogs/dialog.h"

// Set by the status window's Cancel, cleared when a status window is made.
extern BOOL g_bUserAbort;

class CPrintStatusDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintStatusDialog)
public:
    static constexpr UINT kTemplate = 30722;

    // Creates the window.
    explicit CPrintStatusDialog(CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    void OnCancel() override;
};

// The abort procedure of the print loops: pumps the messages of the status window while the job
// runs; FALSE once the user cancelled.
BOOL CALLBACK PrintAbortProc(HDC hDC, int nCode);
