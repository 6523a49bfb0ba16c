#include "dialogs/goto_position_dialog.h"

#include "documents/drawing/drawing_doc.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "views/page_doc.h"
#include "views/page_view.h"

IMPLEMENT_DYNAMIC(CGotoPositionDialog, CDialog)

CGotoPositionDialog::CGotoPositionDialog(CPageView* pView, CWnd* pParentWnd, UINT nIDTemplate)
    : CCenteredDialog(nIDTemplate, pParentWnd), m_strX("0"), m_strY("0"), m_pView(pView) {}

BOOL CGotoPositionDialog::OnInitDialog() {
    if (CDrawingDoc* pDoc = m_pView ? m_pView->GetDrawingDoc() : nullptr) {
        CRect visible;
        m_pView->GetVisibleDocRect(visible);
        CPoint p = visible.TopLeft();
        if (pDoc->GetSetting2304()) {
            const int s = page_doc::GridStep(pDoc);
            p.x = ((p.x + s / 2) / s) * s;
            p.y = ((p.y + s / 2) / s) * s;
        }
        pDoc->FormatPoint(p, m_strX, m_strY);
    }
    return CCenteredDialog::OnInitDialog();
}

void CGotoPositionDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kXField, m_strX);
    DDX_Text(pDX, kYField, m_strY);
    if (pDX->m_bSaveAndValidate)
        m_bAbsolute = IsDlgButtonChecked(kAbsoluteCheck) == BST_CHECKED;
    else
        CheckDlgButton(kAbsoluteCheck, m_bAbsolute ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CGotoPositionDialog::GetTargetPoint(POINT* pPoint) {
    CDrawingDoc* pDoc = m_pView ? m_pView->GetDrawingDoc() : nullptr;
    CPoint point(0, 0);
    if (pDoc)
        pDoc->ParsePoint(m_strX, m_strY, point);
    if (!m_bAbsolute && m_pView) {
        CRect visible;
        m_pView->GetVisibleDocRect(visible);
        point += visible.TopLeft();
    }
    *pPoint = point;
    return TRUE;
}
