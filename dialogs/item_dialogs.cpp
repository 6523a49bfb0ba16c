#include "dialogs/item_dialogs.h"

#include "foundation/window_utils.h"
#include "params/items/item_link.h"
#include "params/items/prop_item.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/dialogs/message_box.h"

IMPLEMENT_DYNAMIC(CTextPairDialog, CDialog)
IMPLEMENT_DYNAMIC(CValueEdit, CEdit)
IMPLEMENT_DYNAMIC(CItemPropDialog, CDialog)

namespace {

// What the text pair dialog shows first.
constexpr char kNewPropertyName[] = "Name";
constexpr char kNewPropertyValue[] = "";
// "The value of %2 is not a valid %1."
constexpr UINT IDS_ITEM_VALUE_INVALID = 2330;

// The value of the source, taken as its text: what every item reads and writes alike.
void CopyValue(CPropItem& target, const CPropItem& source) {
    target.SetValueText(source.GetValueText());
}

} // namespace

// ---- CTextPairDialog ----

CTextPairDialog::CTextPairDialog(CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_strFirst(kNewPropertyName), m_strSecond(kNewPropertyValue) {}

BOOL CTextPairDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* pName = GetDlgItem(kNameField))
        pName->SetFocus();
    return FALSE;
}

void CTextPairDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameField, m_strFirst);
    DDX_Text(pDX, kValueField, m_strSecond);
}

void CTextPairDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_strFirst.IsEmpty()) {
        if (CWnd* pName = GetDlgItem(kNameField))
            pName->SetFocus();
        return;
    }
    CDialog::OnOK();
}

// ---- CValueEdit ----

BEGIN_MESSAGE_MAP(CValueEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

BOOL CValueEdit::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hControl = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return hControl ? SubclassWindow(hControl) : FALSE;
}

void CValueEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_pItem && m_pItem->CheckChar(static_cast<int>(nChar)) == 0) {
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    OnRejectedChar();
}

void CValueEdit::OnRejectedChar() {
    CWnd* pParent = GetParent();
    const LPARAM lParam = static_cast<LPARAM>(MAKELONG(LOWORD(reinterpret_cast<UINT_PTR>(m_hWnd)), 0x8000));
    const LRESULT answer =
        pParent ? pParent->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), lParam) : 0;
    if (answer != -1)
        ::MessageBeep(0);
}

// ---- CItemPropDialog ----

CItemPropDialog::CItemPropDialog(CItemLink* pOwner, UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_pOwner(pOwner),
      m_pSet(pOwner ? dynamic_cast<CNamedCollection*>(pOwner->GetItem()) : nullptr),
      m_pWorking(std::make_unique<CNamedObList>()) {
    if (m_pSet)
        m_strName = m_pSet->GetName();
}

CItemPropDialog::~CItemPropDialog() {
    m_pWorking->DeleteAllValues();
}

BOOL CItemPropDialog::OnInitDialog() {
    if (m_pSet) {
        for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            const int nID = ::GetDlgCtrlID(hChild);
            if (nID == -1 || nID == 0xFFFF)
                continue;
            auto* pMember = dynamic_cast<CPropItem*>(m_pSet->LookupById(static_cast<DWORD>(nID)));
            if (pMember && !m_pWorking->LookupById(static_cast<DWORD>(nID)))
                m_pWorking->AddItem(pMember->CreateCopy(), FALSE);
        }
    }
    return CDialog::OnInitDialog();
}

void CItemPropDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    CRegistryItem* pEntry = nullptr;
    for (POSITION pos = m_pWorking->GetStartPosition(); pos;) {
        m_pWorking->GetNext(pos, pEntry);
        auto* pMember = dynamic_cast<CPropItem*>(pEntry);
        if (!pMember)
            continue;
        const auto nID = static_cast<int>(pMember->GetId());
        HWND hControl = pDX->PrepareCtrl(nID);
        if (!pDX->m_bSaveAndValidate) {
            ::SetWindowTextA(hControl, pMember->GetValueText());
            continue;
        }
        CString text;
        CWnd::FromHandle(hControl)->GetWindowText(text);
        const int nCheck = pMember->CheckText(text);
        if (nCheck == 0) {
            pMember->SetValueText(text);
            continue;
        }
        CString message;
        if (nCheck == 1)
            AfxFormatString2(message, IDS_ITEM_VALUE_INVALID, pMember->GetDisplayTypeName(),
                             pMember->GetName());
        else
            message.LoadString(static_cast<UINT>(nCheck));
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    if (pDX->m_bSaveAndValidate && m_pSet) {
        CNamedCollection changed;
        changed.CopyFrom(*m_pSet);
        changed.CopyFrom(*m_pWorking);
        const UINT nMessage = m_pSet->CheckChanges(nullptr, changed);
        changed.DeleteAllValues();
        if (nMessage != 0) {
            AfxMessageBox(nMessage, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    }
}

BOOL CItemPropDialog::CheckAndCopy() {
    if (const UINT nMessage = m_pSet->CheckChanges(nullptr, *m_pWorking)) {
        AfxMessageBox(nMessage, MB_ICONEXCLAMATION);
        return FALSE;
    }
    CopyValues();
    return TRUE;
}

void CItemPropDialog::CopyValues() {
    CRegistryItem* pEntry = nullptr;
    for (POSITION pos = m_pWorking->GetStartPosition(); pos;) {
        m_pWorking->GetNext(pos, pEntry);
        auto* pSource = dynamic_cast<CPropItem*>(pEntry);
        auto* pTarget = pSource ? dynamic_cast<CPropItem*>(m_pSet->LookupById(pSource->GetId())) : nullptr;
        if (pTarget)
            CopyValue(*pTarget, *pSource);
    }
}

BOOL CItemPropDialog::CommitEdit(BOOL bApply, BOOL bReset) {
    BOOL bResult = FALSE;
    if (m_pSet && bApply) {
        if (!CheckAndCopy())
            return FALSE;
        m_pSet->Commit();
        m_pOwner->ReleaseItem(FALSE);
        bResult = TRUE;
    } else if (!m_pSet) {
        bResult = !bApply;
    }
    if (bResult && bReset)
        m_pWorking->DeleteAllValues();
    return bResult;
}
