#include "dialogs/alias_list_dialog.h"

#include "dbcore/document/document_walkers.h"
#include "dbcore/document/model_document.h"
#include "dialogs/named_list_edit_record.h"
#include "foundation/window_utils.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <vector>

namespace {

constexpr UINT kNameInUse = 6341;

} // namespace

// ---- CAliasListDlg4105 ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CAliasListDlg4105, CDialog)

BEGIN_MESSAGE_MAP(CAliasListDlg4105, CDialog)
ON_BN_CLICKED(CAliasListDlg4105::kAddButton, OnAdd)
ON_BN_CLICKED(CAliasListDlg4105::kRemoveButton, OnRemove)
ON_LBN_SELCHANGE(CAliasListDlg4105::kAliasList, OnSelChange)
END_MESSAGE_MAP()

CAliasListDlg4105::CAliasListDlg4105(const CString& listName, CNamedListEditRecord* pRecord,
                                     CModelDocument* pDocument, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_pRecord(pRecord) {
    if (pDocument != nullptr) {
        CNameIter names(pDocument);
        CStatus status;
        while (const CString* pName = names.Next(status))
            m_takenNames.SetAt(*pName, nullptr);
    }
    m_takenNames.SetAt(listName, nullptr);
}

CAliasListDlg4105::~CAliasListDlg4105() = default;

void CAliasListDlg4105::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kAddButton, m_addButton);
    DDX_Control(pDX, kAliasList, m_aliasList);
    DDX_Control(pDX, kRemoveButton, m_removeButton);
}

BOOL CAliasListDlg4105::OnInitDialog() {
    CDialog::OnInitDialog();
    for (POSITION pos = m_pRecord->m_aliases.GetHeadPosition(); pos != nullptr;)
        m_aliasList.AddString(m_pRecord->m_aliases.GetNext(pos));
    OnSelChange();
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

BOOL CAliasListDlg4105::IsTaken(const CString& name) const {
    void* pValue = nullptr;
    return m_takenNames.Lookup(name, pValue);
}

void CAliasListDlg4105::OnAdd() {
    CNameDlg4200 dialog(nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    if (IsTaken(dialog.m_name)) {
        AfxMessageBox(kNameInUse, MB_OK);
        return;
    }
    m_aliasList.AddString(dialog.m_name);
    m_takenNames.SetAt(dialog.m_name, nullptr);
}

void CAliasListDlg4105::OnRemove() {
    const int nSelected = m_aliasList.GetSelCount();
    if (nSelected <= 0)
        return;
    std::vector<int> indices(static_cast<size_t>(nSelected));
    const int nGot = m_aliasList.GetSelItems(nSelected, indices.data());
    // Highest first, so that the lower indices stay valid.
    for (int i = nGot - 1; i >= 0; --i) {
        CString text;
        m_aliasList.GetText(indices[static_cast<size_t>(i)], text);
        m_aliasList.DeleteString(static_cast<UINT>(indices[static_cast<size_t>(i)]));
        m_takenNames.RemoveKey(text);
    }
    OnSelChange();
}

void CAliasListDlg4105::OnSelChange() {
    m_removeButton.EnableWindow(m_aliasList.GetSelCount() > 0 ? TRUE : FALSE);
}

void CAliasListDlg4105::OnOK() {
    m_pRecord->m_aliases.RemoveAll();
    for (int i = 0; i < m_aliasList.GetCount(); ++i) {
        CString text;
        m_aliasList.GetText(i, text);
        m_pRecord->m_aliases.AddTail(text);
    }
    CDialog::OnOK();
}

// ---- CNameDlg4200 -----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CNameDlg4200, CDialog)

CNameDlg4200::CNameDlg4200(CWnd* pParentWnd) : CCenteredDialog(kTemplate, pParentWnd) {}

void CNameDlg4200::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameEdit, m_name);
    DDV_MaxChars(pDX, m_name, kMaxChars);
}

void CNameDlg4200::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_name.IsEmpty()) {
        GotoDlgCtrl(GetDlgItem(kNameEdit));
        return;
    }
    CDialog::OnOK();
}
