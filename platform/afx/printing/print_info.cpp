/*
 * Keeps a job's page range in the WORD fields of the print dialog's structure, which the dialog
 * and the print loop share.
 */
#include "platform/afx/printing/print_info.h"

#include "platform/afx/dialogs/print_dialog.h"

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    // An open end: CView::OnFilePrint clamps it, so a maximum of 5 ends the job at page 5.
    m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() {
    // CView::OnFilePrint nulls this field when it takes the DC over, which prevents a second
    // delete here.
    if (m_pPD && m_pPD->m_pd.hDC)
        ::DeleteDC(m_pPD->m_pd.hDC);
    delete m_pPD;
}

void CPrintInfo::SetMinPage(UINT nMinPage) {
    m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage);
}

void CPrintInfo::SetMaxPage(UINT nMaxPage) {
    m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage);
}

UINT CPrintInfo::GetMinPage() const {
    return m_pPD->m_pd.nMinPage;
}

UINT CPrintInfo::GetMaxPage() const {
    return m_pPD->m_pd.nMaxPage;
}

UINT CPrintInfo::GetFromPage() const {
    return m_pPD->m_pd.nFromPage;
}

UINT CPrintInfo::GetToPage() const {
    return m_pPD->m_pd.nToPage;
}
