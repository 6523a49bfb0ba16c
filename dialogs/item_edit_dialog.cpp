#include "dialogs/item_edit_dialog.h"

#include "dialogs/color_font_buttons.h"
#include "dialogs/item_dialogs.h"
#include "dialogs/item_name_dialog.h"
#include "foundation/named_collection.h"
#include "foundation/window_utils.h"
#include "params/items/group_prop_item.h"
#include "params/items/item_link.h"
#include "params/items/number_prop_item.h"
#include "params/items/prop_item.h"
#include "params/items/text_prop_item.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/controls/controls.h"

#include <algorithm>
#include <vector>

namespace {

// The modeless editors, the last activated last.
std::vector<CItemEditDialog*>& OpenEditors() {
    static std::vector<CItemEditDialog*> s_editors;
    return s_editors;
}

constexpr char kDuplicateNameFormat[] = "There is a property named %s already.";

constexpr UINT kValueEditors[] = {CItemEditDialog::kChoiceList, CItemEditDialog::kEditableList,
                                  CItemEditDialog::kValueField, CItemEditDialog::kColorButton};

CString WindowText(HWND hWnd) {
    const int nLength = ::GetWindowTextLengthA(hWnd);
    std::vector<char> text(static_cast<size_t>(nLength) + 1, '\0');
    ::GetWindowTextA(hWnd, text.data(), nLength + 1);
    return text.data();
}

CString ListText(HWND hList, int nIndex) {
    const auto nLength = static_cast<int>(::SendMessageA(hList, LB_GETTEXTLEN, nIndex, 0));
    if (nLength < 0)
        return CString();
    std::vector<char> text(static_cast<size_t>(nLength) + 1, '\0');
    ::SendMessageA(hList, LB_GETTEXT, nIndex, reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

// The name column of a row.
CString RowName(const CString& row) {
    const int nTab = row.Find('\t');
    return nTab < 0 ? row : row.Left(nTab);
}

// Shows the refusal of a value: 1 names the item's type, any other number is its own message.
void ShowRefusal(const CPropItem& item, int nRefusal) {
    if (nRefusal == 1) {
        CString format, text;
        format.LoadString(2328);
        text.Format(format, item.GetDisplayTypeName());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    } else {
        AfxMessageBox(static_cast<UINT>(nRefusal), MB_OK | MB_ICONEXCLAMATION);
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CItemEditDialog, CDialog)

BEGIN_MESSAGE_MAP(CItemEditDialog, CDialog)
ON_LBN_SELCHANGE(CItemEditDialog::kPropertyList, OnSelChangeList)
ON_CBN_SELCHANGE(CItemEditDialog::kChoiceList, OnValueChange)
ON_CBN_SELCHANGE(CItemEditDialog::kEditableList, OnValueChange)
ON_CBN_KILLFOCUS(CItemEditDialog::kEditableList, OnValueChange)
ON_EN_KILLFOCUS(CItemEditDialog::kValueField, OnValueChange)
ON_CBN_SELCHANGE(CItemEditDialog::kTypeList, OnSelChangeType)
ON_BN_CLICKED(CItemEditDialog::kExtraButton, OnNewProperty)
ON_BN_CLICKED(CItemEditDialog::kDeleteButton, OnDeleteProperty)
ON_BN_CLICKED(CItemEditDialog::kSettingsButton, OnSettingsButton)
ON_BN_CLICKED(CItemEditDialog::kColorButton, OnChooser)
ON_BN_CLICKED(WD_CHOOSE_FONT, OnChooser)
ON_BN_CLICKED(WD_CHOOSE_COLOR, OnChooser)
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CItemEditDialog::CItemEditDialog(CItemLink* pOwner, CRegistryItem* pSet, CWnd* pParent, BOOL bDeleteAllowed,
                                 BOOL bSettingsAllowed)
    : CDialog(kTemplate, pParent), m_bDeleteAllowed(bDeleteAllowed), m_bSettingsAllowed(bSettingsAllowed) {
    if (pSet == nullptr && pOwner != nullptr)
        pSet = pOwner->GetItem();
    AnnounceSet(pOwner, pSet);
    m_bValid = Init(pOwner, pSet, TRUE, FALSE);
}

CItemEditDialog::CItemEditDialog() : CDialog(kTemplate, nullptr), m_bModeless(TRUE) {
    OpenEditors().push_back(this);
}

void CItemEditDialog::AnnounceSet(CItemLink* pOwner, CRegistryItem* pSet) {
    if (pSet == nullptr)
        return;
    m_pNewCollection = std::make_unique<CNamedCollection>(pSet->GetName());
    if (pOwner != nullptr)
        m_bOwnerTakesName = pOwner->SetWorkCollection(m_pNewCollection.get());
}

CItemEditDialog* CItemEditDialog::OpenItemEditor(CItemLink* pOwner, CRegistryItem* pSet, BOOL bReuse,
                                                 CWnd* pParent) {
    if (bReuse) {
        const std::vector<CItemEditDialog*>& editors = OpenEditors();
        for (auto it = editors.rbegin(); it != editors.rend(); ++it)
            if ((*it)->m_pOwner == pOwner && (*it)->m_pSet != nullptr) {
                (*it)->m_pSet = pSet;
                return *it;
            }
    }
    auto* pEditor = new CItemEditDialog();
    if (pSet == nullptr && pOwner != nullptr)
        pSet = pOwner->GetItem();
    pEditor->AnnounceSet(pOwner, pSet);
    if (!pEditor->Init(pOwner, pSet, TRUE, FALSE) || !pEditor->Create(kTemplate, pParent)) {
        if (pEditor->m_pSet != nullptr && pOwner != nullptr)
            pOwner->ReleaseItem(FALSE);
        delete pEditor;
        return nullptr;
    }
    pEditor->m_bValid = TRUE;
    pEditor->ShowWindow(SW_SHOW);
    return pEditor;
}

int CItemEditDialog::GetOpenEditorCount() {
    return static_cast<int>(OpenEditors().size());
}

CItemEditDialog* CItemEditDialog::GetOpenEditor(int nIndex) {
    return OpenEditors().at(static_cast<size_t>(nIndex));
}

CItemEditDialog::CItemEditDialog(CRegistryItem* pSet, BOOL bShowExtra, BOOL bReadOnly, CWnd* pParent)
    : CDialog(kTemplate, pParent) {
    m_bValid = Init(nullptr, pSet, bShowExtra, bReadOnly);
}

CItemEditDialog::~CItemEditDialog() {
    std::vector<CItemEditDialog*>& editors = OpenEditors();
    editors.erase(std::remove(editors.begin(), editors.end(), this), editors.end());
    m_pCurrent = nullptr;
    if (m_pNewCollection)
        m_pNewCollection->DeleteAllValues();
    if (m_pWorking)
        m_pWorking->DeleteAllValues();
    if (m_pRemoved)
        m_pRemoved->DeleteAllValues();
}

BOOL CItemEditDialog::Init(CItemLink* pOwner, CRegistryItem* pSet, BOOL bShowExtra, BOOL bReadOnly) {
    m_pOwner = pOwner;
    m_pSet = pSet;
    m_bShowExtra = bShowExtra;
    m_bReadOnly = bReadOnly;
    m_pCurrent = nullptr;
    // An empty set is something to edit only when the scratch collection brings members.
    if (pSet == nullptr ||
        (pSet->IsEmpty() && (m_pNewCollection == nullptr || m_pNewCollection->IsEmpty()))) {
        AfxMessageBox(2337, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_pWorking = std::make_unique<CNamedCollection>(pSet->GetName());
    m_pWorking->CopyFrom(*pSet);
    m_pRemoved = std::make_unique<CNamedCollection>();
    m_strSetName = pSet->GetName();
    m_bNoRename = pOwner == nullptr || !m_bOwnerTakesName;
    return TRUE;
}

BOOL CItemEditDialog::CommitEdit(BOOL bApply, BOOL bReset) {
    BOOL bResult = FALSE;
    if (m_pSet != nullptr) {
        bResult = TRUE;
        if (bApply) {
            if (const UINT nRefusal = m_pSet->CheckChanges(m_pRemoved.get(), *m_pWorking)) {
                AfxMessageBox(nRefusal, MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
            ApplyCopy();
        }
        m_pRemoved->DeleteAllValues();
        if (m_pOwner != nullptr)
            m_pOwner->ReleaseItem(FALSE);
        m_pSet = nullptr;
        if (m_pNewCollection)
            m_pNewCollection->DeleteAllValues();
    } else {
        bResult = !bApply;
    }
    if (bResult && bReset && m_pWorking) {
        m_pWorking->DeleteAllValues();
        m_pCurrent = nullptr;
        m_strPropertyName.Empty();
        m_strValue.Empty();
    }
    return bResult;
}

void CItemEditDialog::ApplyCopy() {
    // The removed members go first (deleted: the set owns them), then the set takes the copy.
    for (POSITION position = m_pRemoved->GetStartPosition(); position != nullptr;) {
        CRegistryItem* pRemoved = nullptr;
        m_pRemoved->GetNext(position, pRemoved);
        if (m_pSet->LookupByName(pRemoved->GetName()) != nullptr)
            m_pSet->DeleteByName(pRemoved->GetName());
    }
    m_pSet->CopyFrom(*m_pWorking);
    m_pSet->Commit();
}

// ---- The list and the value editor ----------------------------------------------------------

CString CItemEditDialog::RowText(const CPropItem* pItem) const {
    CString row = pItem->GetName();
    row += '\t';
    row += pItem->GetDisplayText();
    row += '\t';
    row += pItem->IsReadOnly() ? "R" : "";
    row += '\t';
    row += pItem->GetSubValue() != 0 ? "T" : "";
    return row;
}

int CItemEditDialog::FindRow(LPCSTR lpszName) const {
    HWND hList = ::GetDlgItem(m_hWnd, kPropertyList);
    const auto nCount = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i)
        if (RowName(ListText(hList, i)) == lpszName)
            return i;
    return -1;
}

CPropItem* CItemEditDialog::SelectedListItem() const {
    HWND hList = ::GetDlgItem(m_hWnd, kPropertyList);
    const auto nIndex = static_cast<int>(::SendMessageA(hList, LB_GETCURSEL, 0, 0));
    if (nIndex < 0)
        return nullptr;
    return dynamic_cast<CPropItem*>(m_pWorking->LookupByName(RowName(ListText(hList, nIndex))));
}

void CItemEditDialog::FillList() {
    HWND hList = ::GetDlgItem(m_hWnd, kPropertyList);
    ::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    const int tabs[] = {80, 150, 160};
    ::SendMessageA(hList, LB_SETTABSTOPS, std::size(tabs), reinterpret_cast<LPARAM>(tabs));
    for (POSITION position = m_pWorking->GetStartPosition(); position != nullptr;) {
        CRegistryItem* pMember = nullptr;
        m_pWorking->GetNext(position, pMember);
        if (auto* pItem = dynamic_cast<CPropItem*>(pMember))
            ::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowText(pItem).GetString()));
    }
}

void CItemEditDialog::ShowSelected() {
    HWND hList = ::GetDlgItem(m_hWnd, kPropertyList);
    if (::SendMessageA(hList, LB_GETCURSEL, 0, 0) < 0)
        ::SendMessageA(hList, LB_SETCURSEL, 0, 0);
    m_pCurrent = SelectedListItem();
    if (m_pCurrent == nullptr) {
        m_strPropertyName.Empty();
        m_strValue.Empty();
        return;
    }
    m_strPropertyName = m_pCurrent->GetName();
    m_strValue = m_pCurrent->GetDisplayText();
    m_strTypeText = m_pCurrent->GetDisplayTypeName();
}

void CItemEditDialog::SetUpEditor() {
    m_bFilling = TRUE;
    UINT nEditor = kValueField;
    BOOL bReadOnly = m_bReadOnly;
    if (m_pCurrent != nullptr) {
        bReadOnly = bReadOnly || m_pCurrent->IsReadOnly() ||
                    m_pCurrent->GetEditButtonId() != m_pCurrent->GetEditControlId();
        nEditor = m_pCurrent->GetEditControlId();
        if (nEditor == kValueField && m_pCurrent->GetChoiceCount() > 0 && m_pCurrent->AcceptsFreeText())
            nEditor = kEditableList;
        if (bReadOnly && (nEditor == kChoiceList || nEditor == kEditableList))
            nEditor = kValueField;
    }
    // A value set only through its chooser has the chooser beside it.
    const UINT nChooser = m_pCurrent != nullptr ? m_pCurrent->GetEditButtonId() : 0;
    const BOOL bChooser = nChooser != nEditor && !m_bReadOnly && !m_pCurrent->IsReadOnly();
    for (UINT nId : {static_cast<UINT>(WD_CHOOSE_FONT), static_cast<UINT>(WD_CHOOSE_COLOR)})
        ::ShowWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)),
                     bChooser && nId == nChooser ? SW_SHOW : SW_HIDE);
    m_nEditorId = nEditor;
    for (UINT nId : kValueEditors)
        ::ShowWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), nId == nEditor ? SW_SHOW : SW_HIDE);
    HWND hEditor = ::GetDlgItem(m_hWnd, static_cast<int>(nEditor));
    if (nEditor == kChoiceList || nEditor == kEditableList) {
        ::SendMessageA(hEditor, CB_RESETCONTENT, 0, 0);
        CString choice;
        for (int i = 0; m_pCurrent != nullptr && i < m_pCurrent->GetChoiceCount(); ++i)
            if (m_pCurrent->GetChoiceText(i, choice))
                ::SendMessageA(hEditor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.GetString()));
        const auto nIndex = ::SendMessageA(hEditor, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(m_strValue.GetString()));
        ::SendMessageA(hEditor, CB_SETCURSEL, nIndex, 0);
        if (nEditor == kEditableList)
            ::SetWindowTextA(hEditor, m_strValue);
    } else if (nEditor == kColorButton) {
        COLORREF color = 0;
        ParseRgbText(m_strValue, color);
        if (m_pColorButton)
            m_pColorButton->SetColor(color);
    } else {
        ::SetWindowTextA(hEditor, m_strValue);
        ::SendMessageA(hEditor, EM_SETREADONLY, bReadOnly || m_pCurrent == nullptr, 0);
    }
    ::SetDlgItemTextA(m_hWnd, kNameField, m_strPropertyName);
    m_bFilling = FALSE;
}

void CItemEditDialog::UpdateButtons() {
    const BOOL bText = dynamic_cast<CTextPropItem*>(m_pCurrent) != nullptr;
    ::EnableWindow(::GetDlgItem(m_hWnd, kSettingsButton), m_bSettingsAllowed && m_bShowExtra && bText);
    ::EnableWindow(::GetDlgItem(m_hWnd, kExtraButton), m_bDeleteAllowed);
    ::EnableWindow(::GetDlgItem(m_hWnd, kDeleteButton), m_bDeleteAllowed && m_pCurrent != nullptr &&
                                                            !m_pCurrent->IsFixed() &&
                                                            !m_pCurrent->IsReadOnly());
}

void CItemEditDialog::ShowNameAndValue() {
    m_bFilling = TRUE;
    ::SetDlgItemTextA(m_hWnd, kNameField, m_strPropertyName);
    // A drop-down list selects the entry of exactly that text (a search by prefix could land on
    // an earlier entry that begins with it).
    ::SetDlgItemTextA(m_hWnd, static_cast<int>(m_nEditorId), m_strValue);
    m_bFilling = FALSE;
}

void CItemEditDialog::UpdateRow() {
    if (m_pCurrent == nullptr)
        return;
    HWND hList = ::GetDlgItem(m_hWnd, kPropertyList);
    const CString row = RowText(m_pCurrent);
    const int nRow = FindRow(m_pCurrent->GetName());
    if (nRow >= 0 && ListText(hList, nRow) == row)
        return;
    const BOOL bSelected = nRow >= 0 && ::SendMessageA(hList, LB_GETCURSEL, 0, 0) == nRow;
    if (nRow >= 0)
        ::SendMessageA(hList, LB_DELETESTRING, nRow, 0);
    const auto nNew = ::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.GetString()));
    if (bSelected)
        ::SendMessageA(hList, LB_SETCURSEL, nNew, 0);
}

CString CItemEditDialog::EditorText() const {
    if (m_nEditorId == kColorButton) {
        CString text;
        if (m_pColorButton)
            FormatRgbText(m_pColorButton->m_color, text);
        return text;
    }
    HWND hEditor = ::GetDlgItem(m_hWnd, static_cast<int>(m_nEditorId));
    if (m_nEditorId == kChoiceList) {
        const auto nIndex = static_cast<int>(::SendMessageA(hEditor, CB_GETCURSEL, 0, 0));
        if (nIndex < 0)
            return m_strValue;
        const auto nLength = static_cast<int>(::SendMessageA(hEditor, CB_GETLBTEXTLEN, nIndex, 0));
        std::vector<char> text(static_cast<size_t>(std::max(nLength, 0)) + 1, '\0');
        ::SendMessageA(hEditor, CB_GETLBTEXT, nIndex, reinterpret_cast<LPARAM>(text.data()));
        return text.data();
    }
    return WindowText(hEditor);
}

void CItemEditDialog::TakeValue() {
    if (m_pCurrent == nullptr)
        return;
    m_strValue = EditorText();
    CPropItem* pItem = dynamic_cast<CPropItem*>(m_pWorking->LookupByName(m_strPropertyName));
    if (pItem == nullptr || pItem->IsReadOnly() || m_bReadOnly ||
        pItem->GetEditButtonId() != pItem->GetEditControlId())
        return;
    if (pItem->CheckText(m_strValue) == 0) {
        pItem->SetValueText(m_strValue);
        if (pItem->GetDisplayText() != m_strValue) {
            m_strValue = pItem->GetDisplayText();
            ShowNameAndValue();
        }
    }
    UpdateRow();
}

BOOL CItemEditDialog::CommitField(BOOL bTakeInput) {
    if (m_pCurrent == nullptr)
        return TRUE;
    if (bTakeInput)
        TakeValue();
    if (m_pCurrent->GetDisplayText() != m_strValue) {
        const int nRefusal = m_pCurrent->CheckText(m_strValue);
        if (nRefusal != 0) {
            ShowRefusal(*m_pCurrent, nRefusal);
            const int nRow = FindRow(m_pCurrent->GetName());
            ::SendMessageA(::GetDlgItem(m_hWnd, kPropertyList), LB_SETCURSEL, nRow, 0);
            return FALSE;
        }
    }
    return TRUE;
}

// ---- Handlers --------------------------------------------------------------------------------

BOOL CItemEditDialog::OnInitDialog() {
    if (!m_pColorButton) {
        m_pColorButton = std::make_unique<CColorButton>();
        m_pColorButton->SubclassDlgControl(kColorButton, this);
    }
    FillList();
    if (!m_bShowExtra)
        for (UINT nId : {kExtraButton, kDeleteButton, kSettingsButton})
            ::ShowWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), SW_HIDE);
    ShowSelected();
    SetUpEditor();
    ::ShowWindow(::GetDlgItem(m_hWnd, kTypeList), SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kTypeField), SW_HIDE);
    UpdateButtons();
    const BOOL bResult = CDialog::OnInitDialog();
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CItemEditDialog::OnSelChangeList() {
    CPropItem* pSelected = SelectedListItem();
    if (pSelected == m_pCurrent)
        return;
    // A value its property refuses keeps the property selected.
    if (m_pCurrent != nullptr) {
        const CString selectedName = pSelected != nullptr ? pSelected->GetName() : CString();
        const int nRow = FindRow(m_pCurrent->GetName());
        ::SendMessageA(::GetDlgItem(m_hWnd, kPropertyList), LB_SETCURSEL, nRow, 0);
        if (!CommitField(TRUE))
            return;
        ::SendMessageA(::GetDlgItem(m_hWnd, kPropertyList), LB_SETCURSEL, FindRow(selectedName), 0);
    }
    ShowSelected();
    SetUpEditor();
    UpdateButtons();
}

void CItemEditDialog::OnValueChange() {
    if (!m_bFilling && m_hWnd != nullptr)
        TakeValue();
}

void CItemEditDialog::OnDeleteProperty() {
    if (m_pCurrent == nullptr) {
        AfxMessageBox(2333, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_pCurrent->IsFixed()) {
        AfxMessageBox(2331, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_pCurrent->IsReadOnly()) {
        AfxMessageBox(2332, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    HWND hList = ::GetDlgItem(m_hWnd, kPropertyList);
    const int nRow = FindRow(m_pCurrent->GetName());
    if (nRow >= 0)
        ::SendMessageA(hList, LB_DELETESTRING, nRow, 0);
    CPropItem* pItem = m_pCurrent;
    m_pCurrent = nullptr;
    m_pWorking->RemoveByName(pItem->GetName());
    m_pRemoved->AddItem(pItem, FALSE);
    const auto nCount = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
    ::SendMessageA(hList, LB_SETCURSEL, nRow >= 0 && nRow < nCount ? nRow : 0, 0);
    ShowSelected();
    SetUpEditor();
    UpdateButtons();
}

void CItemEditDialog::OnNewProperty() {
    if (!CommitField(TRUE))
        return;
    CTextPairDialog pair(this);
    while (pair.DoModal() == IDOK) {
        if (m_pWorking->LookupByName(pair.m_strFirst) != nullptr) {
            CString text;
            text.Format(kDuplicateNameFormat, pair.m_strFirst.GetString());
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        auto* pItem = new CTextPropItem(pair.m_strFirst, "", -1);
        if (pItem->CheckText(pair.m_strSecond) == 0)
            pItem->SetValueText(pair.m_strSecond);
        m_pWorking->AddItem(pItem, FALSE);
        HWND hList = ::GetDlgItem(m_hWnd, kPropertyList);
        const auto nRow =
            ::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowText(pItem).GetString()));
        ::SendMessageA(hList, LB_SETCURSEL, nRow, 0);
        ShowSelected();
        SetUpEditor();
        UpdateButtons();
        return;
    }
}

void CItemEditDialog::OnChooser() {
    if (m_pCurrent == nullptr)
        return;
    ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(m_nEditorId)));
    const UINT nChooser = m_pCurrent->GetEditButtonId();
    if (nChooser == m_pCurrent->GetEditControlId() || m_bReadOnly || m_pCurrent->IsReadOnly())
        return;
    if (auto* pFont = dynamic_cast<CComposedPropItem*>(m_pCurrent);
        pFont != nullptr && nChooser == WD_CHOOSE_FONT) {
        LOGFONT font{};
        pFont->GetParts(font);
        if (!ChooseScreenFont(font, this))
            return;
        pFont->SetParts(font);
    } else if (auto* pRgb = dynamic_cast<CRgbTextPropItem*>(m_pCurrent);
               pRgb != nullptr && nChooser == WD_CHOOSE_COLOR && m_pColorButton) {
        m_pColorButton->SetColor(pRgb->GetColor());
        if (!m_pColorButton->ChooseColor(pRgb->GetName()))
            return;
        pRgb->SetColor(m_pColorButton->m_color);
    } else {
        return;
    }
    if (m_pCurrent->GetDisplayText() != m_strValue) {
        m_strValue = m_pCurrent->GetDisplayText();
        ShowNameAndValue();
        UpdateRow();
    }
}

void CItemEditDialog::OnSelChangeType() {
    HWND hTypes = ::GetDlgItem(m_hWnd, kTypeList);
    const auto nIndex = static_cast<int>(::SendMessageA(hTypes, CB_GETCURSEL, 0, 0));
    char text[64] = "";
    if (nIndex >= 0 && ::SendMessageA(hTypes, CB_GETLBTEXTLEN, nIndex, 0) < static_cast<LRESULT>(sizeof text))
        ::SendMessageA(hTypes, CB_GETLBTEXT, nIndex, reinterpret_cast<LPARAM>(text));
    const CString type = text;
    if (type == m_strTypeText)
        return;
    m_strTypeText = type;
    SetUpEditor();
    m_strValue.Empty();
    ShowNameAndValue();
}

void CItemEditDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    std::vector<CItemEditDialog*>& editors = OpenEditors();
    if (nState != WA_INACTIVE && std::find(editors.begin(), editors.end(), this) != editors.end()) {
        editors.erase(std::remove(editors.begin(), editors.end(), this), editors.end());
        editors.push_back(this);
    }
}

void CItemEditDialog::PostNcDestroy() {
    CDialog::PostNcDestroy();
    if (m_bModeless)
        delete this;
}

void CItemEditDialog::OnCancel() {
    if (!m_bModeless) {
        CDialog::OnCancel();
        return;
    }
    CommitEdit(FALSE, FALSE);
    DestroyWindow();
}

void CItemEditDialog::OnSettingsButton() {
    OnTextSettings();
}

void CItemEditDialog::OnTextSettings() {
    if (dynamic_cast<CTextPropItem*>(m_pCurrent) == nullptr || !CommitField(TRUE))
        return;
    CItemNameDialog dialog(m_pCurrent, TRUE, this, TRUE);
    dialog.DoModal();
    m_strValue = m_pCurrent->GetDisplayText();
    ShowNameAndValue();
    UpdateRow();
}

BOOL CItemEditDialog::Rename() {
    CommitEdit(FALSE, FALSE);
    m_pSet = m_pOwner->GetItem();
    if (m_pSet == nullptr)
        return FALSE;
    m_pNewCollection->SetName(m_strSetName);
    m_pOwner->SetWorkCollection(m_pNewCollection.get());
    // The members dropped from the copy go with the rename (the commit above forgot them).
    CRegistryItem* pMember = nullptr;
    for (POSITION position = m_pSet->GetStartPosition(); position != nullptr;) {
        m_pSet->GetNext(position, pMember);
        if (pMember != nullptr && m_pWorking->LookupByName(pMember->GetName()) == nullptr)
            if (CRegistryItem* pCopy = pMember->Clone(CCopyContext{}, TRUE))
                m_pRemoved->AddItem(pCopy, FALSE);
    }
    return TRUE;
}

void CItemEditDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTypeField, m_strTypeText);
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, kSetNameField, m_strSetName);
        ::SendMessageA(::GetDlgItem(m_hWnd, kSetNameField), EM_SETREADONLY, m_bNoRename, 0);
        return;
    }
    TakeValue();
    if (!CommitField(FALSE))
        pDX->Fail();
    DDX_Text(pDX, kSetNameField, m_strSetName);
    DDV_MinLength(pDX, m_strSetName, 1, 2323);
    if (!m_bNoRename && m_pNewCollection && m_strSetName != m_pNewCollection->GetName() && !Rename())
        pDX->Fail();
    if (m_pSet != nullptr) {
        if (const UINT nRefusal = m_pSet->CheckChanges(m_pRemoved.get(), *m_pWorking)) {
            AfxMessageBox(nRefusal, MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    }
}

void CItemEditDialog::OnOK() {
    // Enter in the value field takes the value; the dialog stays.
    if (HWND hValue = ::GetDlgItem(m_hWnd, kValueField);
        hValue != nullptr && ::GetFocus() == hValue &&
        (::GetWindowLongA(hValue, GWL_STYLE) & ES_READONLY) == 0) {
        TakeValue();
        return;
    }
    if (!m_bModeless) {
        CDialog::OnOK();
        return;
    }
    if (UpdateData(TRUE) && CommitEdit(TRUE, FALSE))
        DestroyWindow();
}
