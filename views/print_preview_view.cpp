#include "views/print_preview_view.h"

#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/print_dialog.h"
#include "views/print_dialog_ex.h"

IMPLEMENT_DYNCREATE(CPrintPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CPrintPreviewView, CPreviewView)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
END_MESSAGE_MAP()

CPrintInfo* CPrintPreviewView::CreatePreviewInfo() {
    auto* pInfo = new CPrintInfo;
    SetupPrintDialog(pInfo);
    pInfo->m_pPD->SetHelpID(kHelpId);
    pInfo->m_pPD->m_pd.Flags &= ~PD_PRINTSETUP;
    pInfo->m_bPreview = TRUE;
    return pInfo;
}

void CPrintPreviewView::OnPreviewPrint() {
    OnPreviewClose(); // this view is gone now
    // The main window's print command prints the view the preview showed.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}
