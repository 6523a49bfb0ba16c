#include "dialogs/new_drawing_dialog.h"

#include "foundation/window_utils.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/data_exchange.h"

IMPLEMENT_DYNAMIC(CNewDrawingDlg4130, CDialog)

CNewDrawingDlg4130::CNewDrawingDlg4130(CModelDocument* pModelDoc, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_pModelDoc(pModelDoc) {}

// The controls go before the name, in reverse order of their making.
CNewDrawingDlg4130::~CNewDrawingDlg4130() = default;

void CNewDrawingDlg4130::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kKind33Button, m_kind33);
    DDX_Control(pDX, kKind34Button, m_kind34);
    DDX_Control(pDX, kKind35Button, m_kind35);
    DDX_Control(pDX, kKind64Button, m_kind64);
    DDX_Control(pDX, kNameEdit, m_nameEdit);
}

BOOL CNewDrawingDlg4130::OnInitDialog() {
    CDialog::OnInitDialog();
    m_kind33.SetCheck(BST_CHECKED);
    m_kind34.SetCheck(BST_UNCHECKED);
    m_kind35.SetCheck(BST_UNCHECKED);
    m_kind64.SetCheck(BST_UNCHECKED);
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CNewDrawingDlg4130::OnOK() {
    char text[kReadLimit] = "";
    m_nameEdit.GetWindowText(text, kReadLimit);
    if (text[0] == '\0') {
        m_nameEdit.SetFocus();
        return;
    }
    m_strName = text;
    if (m_strName[0] == '~') {
        AfxMessageBox(kReservedName, MB_OK | MB_ICONEXCLAMATION);
        m_nameEdit.SetFocus();
        m_nameEdit.SetSel(0, -1);
        return;
    }
    if (m_strName.GetLength() > kMaxNameChars) {
        CString limit;
        limit.Format("%d", kMaxNameChars);
        CString message;
        AfxFormatString1(message, kNameTooLong, limit);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        m_nameEdit.SetFocus();
        m_nameEdit.SetSel(0, -1);
        ::SendMessageA(m_nameEdit.m_hWnd, EM_SCROLLCARET, 0, 0);
        return;
    }
    const CButton* const buttons[] = {&m_kind33, &m_kind34, &m_kind35, &m_kind64};
    const int kinds[] = {33, 34, 35, 64};
    for (int i = 0; i < 4; ++i) {
        if (buttons[i]->GetCheck() == BST_CHECKED) {
            m_nKind = kinds[i];
            break;
        }
    }
    EndDialog(IDOK);
}
