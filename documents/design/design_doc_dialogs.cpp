// What the application's dialogs report back to the project: the one text, and the name pair of
// the modeless name-pair dialog.
#include "documents/design/design_doc.h"

#include "platform/afx/dialogs/dialog.h"

void CDesignDoc::OnDialogText(LPCSTR lpszText, int, int, BOOL bCancelled) {
    if (bCancelled)
        m_nDialogFlag1 = 0;
    else
        m_strDialogText1 = lpszText;
}

void CDesignDoc::SetNamePair(int, const CString* pFirst, const CString* pSecond, int, int, BOOL bFinal) {
    if (bFinal) {
        // The dialog is on its way out; a new one may be opened.
        m_pNamePairDlg = nullptr;
        return;
    }
    m_strDialogText1 = pFirst != nullptr ? *pFirst : CString();
    m_strDialogText2 = pSecond != nullptr ? *pSecond : CString();
}

void CDesignDoc::CloseNamePairDialog() {
    // The dialog has no owner window and would outlive the project, its buttons calling a
    // document that is gone.
    CDialog* pDialog = m_pNamePairDlg;
    m_pNamePairDlg = nullptr;
    if (pDialog != nullptr)
        pDialog->DestroyWindow();
}
