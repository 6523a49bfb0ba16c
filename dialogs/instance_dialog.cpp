#include "dialogs/instance_dialog.h"

#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/typed_value.h"
#include "dialogs/text_dialogs.h"
#include "elements/instances/instance_element.h"
#include "foundation/resource_text.h"
#include "foundation/window_utils.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/shape_services.h"
#include "params/items/design_prop_item.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <memory>

namespace {

constexpr UINT kOwnName = 3401;
constexpr UINT kTitleName = 3448;
constexpr UINT kStateName = 3450;
constexpr UINT kThirdText = 3494;
constexpr UINT kEntryName = 3829;
constexpr UINT kShownName = 20210;
constexpr UINT kNoName = 59395;
constexpr UINT kNoTitle = 59394;
constexpr UINT kFillFailed = 6514;
constexpr UINT kWriteFailed = 6511;
constexpr UINT kEditFailed = 6507;
constexpr UINT kFileName = 3836;
constexpr UINT kNormalWord = 6275;
constexpr UINT kAlternateWord = 4732;
constexpr UINT kTextsCaption = 6772;
constexpr UINT kTextsPrompt = 6773;

CString PropertyOf(CModelObject* pObject, UINT nName) {
    CStatus status;
    const CString value = pObject->GetPropertyText(LoadText(nName), status);
    if (status.IsFailure())
        ThrowStatusException(status);
    return value;
}

void Check(const CStatus& status) {
    if (status.IsFailure())
        ThrowStatusException(status);
}

// Which representation a drawing is, by the word after the last point of its name: 1 the
// alternate one, 0 the normal one, -1 neither.
int RepresentationOf(CModelObject* pDrawing) {
    if (pDrawing == nullptr)
        return -1;
    CStatus status;
    const CString name = pDrawing->GetName(status);
    const int nDot = name.ReverseFind('.');
    const CString word = nDot >= 0 ? name.Mid(nDot + 1) : CString();
    if (word == LoadText(kAlternateWord))
        return 1;
    return word == LoadText(kNormalWord) ? 0 : -1;
}

} // namespace

IMPLEMENT_DYNAMIC(CDialog4107, CDialog)

BEGIN_MESSAGE_MAP(CDialog4107, CDialog)
ON_CBN_SELCHANGE(CDialog4107::kEntryCombo, OnEntryChanged)
ON_BN_CLICKED(CDialog4107::kPropertiesButton, OnEditProperties)
ON_BN_CLICKED(CDialog4107::kFileButton, OnEditFileProperty)
ON_BN_CLICKED(CDialog4107::kTextsButton, OnEditTexts)
END_MESSAGE_MAP()

CDialog4107::CDialog4107(CModelObject* pElement, CShapeDocument* pDoc, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_pElement(dynamic_cast<CKind13Element*>(pElement)), m_pDoc(pDoc) {}

void CDialog4107::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kEntryCombo, m_entryCombo);
    DDX_Control(pDX, kModeOn, m_modeOn);
    DDX_Control(pDX, kModeOff, m_modeOff);
    DDX_Control(pDX, kModeDefault, m_modeDefault);
    DDX_Text(pDX, kEntryCount, m_strEntryCount);
    DDX_Text(pDX, kNameEdit, m_strName);
    DDX_Text(pDX, kReferenceEdit, m_strReference);
    DDX_Text(pDX, kThirdTextEdit, m_strThirdText);
    DDX_Check(pDX, kFlagCheck, m_nFlag);
    DDX_Radio(pDX, kNormalRadio, m_nRepresentation);
}

CModelObject* CDialog4107::ResolveTarget() {
    CHierarchyContext* pContext = InstanceContextOf(m_pDoc);
    if (pContext == nullptr)
        return m_pElement;
    CStatus status;
    CModelObject* pMirror = pContext->FindInMapByMaster(m_pElement, status);
    Check(status);
    return pMirror != nullptr ? pMirror : m_pElement;
}

BOOL CDialog4107::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_pElement == nullptr) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (!RunReported(kFillFailed, FALSE, [this] {
            m_pDefinition = m_pElement->GetDefinition();
            FillFromElement();
            FillEntryList();
        })) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CStatus status;
    CNamedList* pList = m_pElement->GetList();
    if (m_pElement->IsUnbound(status) || pList == nullptr || !pList->HasUniformNames(status)) {
        EnableEditing(FALSE);
        m_entryCombo.EnableWindow(FALSE);
    }
    CString name = m_pElement->GetPropertyText(LoadText(kShownName), status);
    if (name.IsEmpty())
        name = m_pElement->GetName(status);
    CString title;
    title.Format("%s: %s", static_cast<LPCSTR>(name),
                 static_cast<LPCSTR>(m_pElement->GetDisplayText(status)));
    SetDlgItemText(kTitle, title);
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CDialog4107::FillFromElement() {
    CModelObject* pTarget = ResolveTarget();
    m_strName = PropertyOf(pTarget, kOwnName);
    m_strReference = PropertyOf(pTarget, kTitleName);
    CStatus status;
    m_strThirdText = m_pElement->IsUnbound(status) ? CString() : PropertyOf(pTarget, kThirdText);
    m_nFlag = m_pElement->GetStateFlag() ? 1 : 0;
    m_nRepresentation =
        RepresentationOf(m_pDefinition != nullptr ? m_pDefinition : m_pElement->GetDefinition()) == 1 ? 1 : 0;
    m_modeOn.SetCheck(m_pElement->GetState() == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_modeOff.SetCheck(m_pElement->GetState() == 0 ? BST_CHECKED : BST_UNCHECKED);
    m_modeDefault.SetCheck(m_pElement->GetState() == 2 ? BST_CHECKED : BST_UNCHECKED);
    UpdateData(FALSE);
    if (m_pDefinition == nullptr)
        m_entryCombo.EnableWindow(FALSE);
    if (InstanceContextOf(m_pDoc) != nullptr)
        EnableEditing(FALSE);
}

void CDialog4107::FillEntryList() {
    const CString current = PropertyOf(ResolveTarget(), kEntryName);
    CNamedList* pList = m_pElement->GetList();
    CStatus status;
    const int nCount = pList != nullptr ? pList->GetCount(status) : 0;
    for (int i = 0; i < nCount; ++i) {
        CListEntry* pEntry = pList->GetItem(i, status);
        if (pEntry == nullptr)
            continue;
        const CString entryName = pEntry->GetName(status);
        const int nItem = m_entryCombo.AddString(entryName);
        m_entryCombo.SetItemDataPtr(nItem, pEntry);
        if (entryName == current)
            m_entryCombo.SetCurSel(nItem);
    }
    m_strEntryCount.Format("%d", nCount);
    UpdateData(FALSE);
    OnEntryChanged();
}

// The radio buttons offer the representations the selected entry has.
void CDialog4107::OnEntryChanged() {
    UpdateData(TRUE);
    m_pNormal = m_pAlternate = nullptr;
    const int nSelected = m_entryCombo.GetCurSel();
    auto* pEntry =
        nSelected != CB_ERR ? static_cast<CListEntry*>(m_entryCombo.GetItemDataPtr(nSelected)) : nullptr;
    CStatus status;
    CStringListItem* pTarget = pEntry != nullptr ? pEntry->GetTarget(status) : nullptr;
    if (pTarget != nullptr) {
        std::unique_ptr<CStringListIter> pIter(pTarget->CreateIterator(status));
        while (pIter != nullptr) {
            CModelObject* pDrawing = pIter->Next(status);
            if (pDrawing == nullptr)
                break;
            const int nRepresentation = RepresentationOf(pDrawing);
            if (nRepresentation == 1)
                m_pAlternate = pDrawing;
            else if (nRepresentation == 0)
                m_pNormal = pDrawing;
        }
    }
    if (CWnd* pNormal = GetDlgItem(kNormalRadio))
        pNormal->EnableWindow(m_pNormal != nullptr);
    if (CWnd* pAlternate = GetDlgItem(kAlternateRadio))
        pAlternate->EnableWindow(m_pAlternate != nullptr);
    if (m_pAlternate == nullptr)
        m_nRepresentation = m_pNormal != nullptr ? 0 : -1;
    UpdateData(FALSE);
    if (InstanceContextOf(m_pDoc) != nullptr)
        EnableEditing(FALSE);
}

void CDialog4107::OnEditProperties() {
    RunReported(kEditFailed, FALSE, [this] {
        CStatus status;
        CDesignPropItem item(m_pElement, m_pDoc, m_pElement->GetDocument(status), nullptr, 1);
        if (item.IsValid() && item.Edit() == 1)
            FillFromElement();
    });
}

// The file reference and the two texts are written as soon as their dialog is confirmed; a
// write that fails ends this dialog too.
void CDialog4107::OnEditFileProperty() {
    COneTextDlg4078 dialog(this);
    CStatus status;
    dialog.m_text = m_pElement->GetPropertyText(LoadText(kFileName), status);
    if (dialog.DoModal() != IDOK)
        return;
    if (!RunReported(kWriteFailed, FALSE, [&] {
            m_pElement->SetPropertyText(status, LoadText(kFileName), dialog.m_text);
            Check(status);
        }))
        EndDialog(IDCANCEL);
}

void CDialog4107::OnEditTexts() {
    CTwoTextDlg4108 dialog(this, kTextsCaption, kTextsPrompt);
    dialog.m_firstText = m_pElement->GetText();
    dialog.m_secondText = m_pElement->GetAlternateName();
    if (dialog.DoModal() != IDOK)
        return;
    if (!RunReported(kWriteFailed, FALSE, [&] {
            CStatus status;
            m_pElement->SetText(status, dialog.m_firstText);
            Check(status);
            m_pElement->SetAlternateName(status, dialog.m_secondText);
            Check(status);
        }))
        EndDialog(IDCANCEL);
}

// The state, the flag, the representation and the entry belong to the master sheet: through an instance, or
// for an instance that shows no choice of entries, they are shown and not changed.
void CDialog4107::EnableEditing(BOOL bEnable) {
    for (UINT nId : {kModeOn, kModeOff, kModeDefault, kFlagCheck, kNormalRadio, kAlternateRadio})
        if (CWnd* pControl = GetDlgItem(nId))
            pControl->EnableWindow(bEnable);
}

void CDialog4107::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_strName.IsEmpty() || m_strReference.IsEmpty()) {
        const BOOL bName = m_strName.IsEmpty();
        AfxMessageBox(bName ? kNoName : kNoTitle, MB_OK);
        if (CWnd* pField = GetDlgItem(bName ? kNameEdit : kReferenceEdit))
            pField->SetFocus();
        return;
    }
    const BOOL bWritten = RunReported(kWriteFailed, FALSE, [this] {
        CModelObject* pTarget = ResolveTarget();
        const int nMode = m_modeOn.GetCheck() == BST_CHECKED    ? 1
                          : m_modeOff.GetCheck() == BST_CHECKED ? 0
                                                                : 2;
        const int nSelected = m_entryCombo.GetCurSel();
        if (nSelected != CB_ERR)
            m_pSelectedEntry = static_cast<CListEntry*>(m_entryCombo.GetItemDataPtr(nSelected));
        m_pDefinition = m_nRepresentation == 1 ? m_pAlternate : m_pNormal;
        CStatus status;
        pTarget->SetPropertyText(status, LoadText(kOwnName), m_strName);
        Check(status);
        pTarget->SetPropertyText(status, LoadText(kTitleName), m_strReference);
        Check(status);
        if (InstanceContextOf(m_pDoc) == nullptr && nMode != m_pElement->GetState()) {
            pTarget->SetPropertyValue(status, LoadText(kStateName),
                                      CTypedValue::MakeEnum(WD_TYPE_ENUM13, static_cast<int16_t>(nMode)));
            Check(status);
        }
        if (!m_pElement->IsUnbound(status)) {
            pTarget->SetPropertyText(status, LoadText(kThirdText), m_strThirdText);
            Check(status);
        }
        if (m_pSelectedEntry != nullptr) {
            pTarget->SetPropertyText(status, LoadText(kEntryName), m_pSelectedEntry->GetName(status));
            Check(status);
        }
        if ((m_nFlag != 0) != (m_pElement->GetStateFlag() != FALSE))
            m_pElement->SetStateFlag(status, m_nFlag != 0);
        Check(status);
    });
    if (bWritten)
        CDialog::OnOK();
}
