/*
 * Edits one named-list record in a modal dialog. The record is the state that everything shares:
 * RefreshControls shows it, ReadControls takes the controls back into it, and the smaller dialogs
 * change further parts of it. Whatever rewrites the controls from the record must therefore call
 * ReadControls first, or typed text is lost. OK reads and checks the record and applies it when it
 * belongs to an existing list; for a new list the filled record is left to the caller. Cancel
 * reloads the record of an existing list.
 */
#include "dialogs/named_list_dialog.h"

#include "dbcore/document/model_document.h"
#include "dialogs/alias_list_dialog.h"
#include "dialogs/design_list.h"
#include "dialogs/item_edit_dialog.h"
#include "dialogs/named_list_edit_record.h"
#include "dialogs/named_list_texts.h"
#include "dialogs/text_dialogs.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/window_utils.h"
#include "params/items/number_prop_item.h"
#include "params/items/text_prop_item.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <cstdio>
#include <memory>

namespace {

constexpr UINT kEditCaption = 59396;
constexpr UINT kNewCaption = 59397;
constexpr UINT kNameTooLong = 59410;
constexpr UINT kNameIsAlias = 59401;
constexpr UINT kNameTaken = 59402;
constexpr UINT kCountTooSmall = 6428;
constexpr UINT kApplyFailed = 6511;
constexpr UINT kDrawingTextsCaption = 6772;
constexpr UINT kDrawingTextsPrompt = 6773;
constexpr UINT kAttributesTitle = 6296;
// What ReadControls takes of an edit: the record's texts stay within 254 characters.
constexpr int kTextBufferSize = 255;

CString EditText(const CEdit& edit) {
    // Starts as an empty string, so that an edit with nothing to copy gives an empty text. The
    // closing zero takes one of the 255 places.
    char text[kTextBufferSize] = "";
    edit.GetWindowText(text, kTextBufferSize);
    return text;
}

// The one-byte value of a choice or yes/no item (sign-extended), the number of a text; 0 for
// anything else.
int ItemValueInt(const CPropItem& item) {
    if (auto* pNumber = dynamic_cast<const CIntegerPropItem*>(&item))
        return pNumber->GetValue();
    int nValue = 0;
    // Reads the leading number: "12 mm" gives 12, and "abc" or an empty text gives 0.
    return std::sscanf(item.GetValueText().GetString(), "%d", &nValue) == 1 ? nValue : 0;
}

int ItemValueByte(const CPropItem& item) {
    // Going through a signed byte keeps 0 and 1 as they are, while 255 comes back as -1.
    if (auto* pChoice = dynamic_cast<const CChoicePropItem*>(&item))
        return static_cast<signed char>(pChoice->GetValue());
    return ItemValueInt(item);
}

// Takes over the exception: it is deleted at the end, so the caller must not touch it afterwards.
// An application exception reports itself with the context text; any other kind is shown as the
// context text alone.
void Report(CException* e, UINT nContext, CWnd* pOwner) {
    if (auto* pApp = dynamic_cast<CAppException*>(e))
        pApp->ReportId(nContext, TRUE, pOwner);
    else
        ShowErrorId(nContext, TRUE, pOwner);
    e->Delete();
}

} // namespace

IMPLEMENT_DYNAMIC(CNamedListDlg4058, CDialog)

BEGIN_MESSAGE_MAP(CNamedListDlg4058, CDialog)
ON_BN_CLICKED(CNamedListDlg4058::kSharedRadio, OnSharedSymbol)
ON_BN_CLICKED(CNamedListDlg4058::kOwnSymbolsRadio, OnOwnSymbols)
ON_BN_CLICKED(CNamedListDlg4058::kDrawingTextsButton, OnDrawingTexts)
ON_BN_CLICKED(CNamedListDlg4058::kAttributesButton, OnAttributes)
ON_BN_CLICKED(CNamedListDlg4058::kPropertyValueButton, OnPropertyValue)
ON_BN_CLICKED(CNamedListDlg4058::kAliasesButton, OnAliases)
END_MESSAGE_MAP()

CNamedListDlg4058::CNamedListDlg4058(CNamedListEditRecord* pRecord, CModelDocument* pDocument,
                                     CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_pRecord(pRecord), m_pDocument(pDocument) {}

CNamedListDlg4058::~CNamedListDlg4058() = default;

// Both the drawing and the entry must be set. The answer decides the caption, which controls are
// locked, whether the name is looked up in the document, and whether OK applies and Cancel reloads
// the record.
bool CNamedListDlg4058::IsExistingList() const {
    return m_pRecord->m_drawing != nullptr && m_pRecord->m_entry != nullptr;
}

// Binds the controls to their members and transfers no values; those move through RefreshControls
// and ReadControls.
void CNamedListDlg4058::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kFirstTextEdit, m_firstTextEdit);
    DDX_Control(pDX, kSecondTextEdit, m_secondTextEdit);
    DDX_Control(pDX, kNameEdit, m_nameEdit);
    DDX_Control(pDX, kDocumentLabel, m_documentLabel);
    DDX_Control(pDX, kSharedRadio, m_sharedRadio);
    DDX_Control(pDX, kOwnSymbolsRadio, m_ownSymbolsRadio);
    DDX_Control(pDX, kCountEdit, m_countEdit);
    DDX_Control(pDX, kAlternateCheck, m_alternateCheck);
    DDX_Control(pDX, kDrawingTextsButton, m_drawingTextsButton);
    DDX_Control(pDX, kLettersRadio, m_lettersRadio);
    DDX_Control(pDX, kNumbersRadio, m_numbersRadio);
}

BOOL CNamedListDlg4058::OnInitDialog() {
    CDialog::OnInitDialog();
    CString caption;
    caption.LoadString(IsExistingList() ? kEditCaption : kNewCaption);
    SetWindowText(caption);
    // Needs the base call above, which binds the controls, and the record already filled by the
    // caller.
    RefreshControls();
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CNamedListDlg4058::RefreshTexts() {
    m_nameEdit.SetWindowText(m_pRecord->m_name);
    m_firstTextEdit.SetWindowText(m_pRecord->m_listText1);
    m_secondTextEdit.SetWindowText(m_pRecord->m_listText2);
    // Without a document the label keeps the text of the dialog template.
    if (m_pDocument != nullptr) {
        CStatus status;
        m_documentLabel.SetWindowText(m_pDocument->GetName(status));
    }
}

void CNamedListDlg4058::RefreshSymbolRadios() {
    // Any value but 0 counts as shared, and the second radio gets the opposite state, so one of
    // the two is checked.
    const bool bShared = m_pRecord->m_sharedSymbol != 0;
    m_sharedRadio.SetCheck(bShared ? BST_CHECKED : BST_UNCHECKED);
    m_ownSymbolsRadio.SetCheck(bShared ? BST_UNCHECKED : BST_CHECKED);
    m_drawingTextsButton.EnableWindow(bShared ? TRUE : FALSE);
    // An existing list cannot change its kind here. The locked radios still show their state, so
    // ReadControls reads the same kind back.
    if (IsExistingList()) {
        m_sharedRadio.EnableWindow(FALSE);
        m_ownSymbolsRadio.EnableWindow(FALSE);
    }
}

void CNamedListDlg4058::RefreshSuffixRadios() {
    const bool bLetters = m_pRecord->m_useLetters != 0;
    m_lettersRadio.SetCheck(bLetters ? BST_CHECKED : BST_UNCHECKED);
    m_numbersRadio.SetCheck(bLetters ? BST_UNCHECKED : BST_CHECKED);
}

void CNamedListDlg4058::RefreshCount() {
    CString count;
    count.Format("%d", m_pRecord->m_entryCount);
    m_countEdit.SetWindowText(count);
    // The count is locked for an existing list with symbols of its own. It stays editable for an
    // existing list with a shared symbol and for a new list of either kind.
    if (IsExistingList() && !m_pRecord->m_sharedSymbol) {
        m_countEdit.EnableWindow(FALSE);
        if (CWnd* pLabel = GetDlgItem(kCountLabel))
            pLabel->EnableWindow(FALSE);
    }
}

void CNamedListDlg4058::RefreshAlternate() {
    m_alternateCheck.SetCheck(m_pRecord->m_hasAlternate ? BST_CHECKED : BST_UNCHECKED);
}

void CNamedListDlg4058::RefreshControls() {
    RefreshTexts();
    RefreshSymbolRadios();
    RefreshSuffixRadios();
    RefreshCount();
    RefreshAlternate();
}

// Writes into the record before anything is checked, so a refused OK leaves the entered values in
// it while the dialog stays open.
void CNamedListDlg4058::ReadControls() {
    m_pRecord->m_name = EditText(m_nameEdit);
    m_pRecord->m_listText1 = EditText(m_firstTextEdit);
    m_pRecord->m_listText2 = EditText(m_secondTextEdit);
    m_pRecord->m_sharedSymbol = m_sharedRadio.GetCheck() == BST_CHECKED ? 1 : 0;
    m_pRecord->m_hasAlternate = m_alternateCheck.GetCheck() == BST_CHECKED ? 1 : 0;
    m_pRecord->m_useLetters = m_lettersRadio.GetCheck() == BST_CHECKED ? 1 : 0;
    int nCount = 0;
    // A text without a leading number counts as 0, which OnOK then refuses as being below 1.
    if (std::sscanf(EditText(m_countEdit).GetString(), "%d", &nCount) != 1)
        nCount = 0;
    m_pRecord->m_entryCount = nCount;
}

// Judges the record's name, not the edit, so ReadControls must have run. An empty name is refused
// without a message; the other refusals show one. The caller moves the focus back to the field.
bool CNamedListDlg4058::ValidateName() {
    const CString& name = m_pRecord->m_name;
    if (name.IsEmpty())
        return false;
    if (name.GetLength() > kNamedListMaxNameLength) {
        CString limit, text;
        limit.Format("%d", kNamedListMaxNameLength);
        AfxFormatString1(text, kNameTooLong, limit);
        AfxMessageBox(text);
        return false;
    }
    for (POSITION pos = m_pRecord->m_aliases.GetHeadPosition(); pos != nullptr;) {
        // The comparison minds case: with an alias "Pump", the name "pump" passes.
        if (m_pRecord->m_aliases.GetNext(pos).Compare(name) == 0) {
            AfxMessageBox(kNameIsAlias);
            return false;
        }
    }
    // An existing list would be found under its own name, so the lookup is made for a new list,
    // and it needs a document to search.
    if (IsExistingList() || m_pDocument == nullptr)
        return true;
    CStatus status;
    if (m_pDocument->LoadNamedList(name, status) != nullptr) {
        CString text;
        AfxFormatString1(text, kNameTaken, name);
        AfxMessageBox(text);
        return false;
    }
    return true;
}

void CNamedListDlg4058::FocusEdit(CEdit& edit) {
    GotoDlgCtrl(&edit);
    // Selects the whole text, so that the next key typed replaces the refused value.
    edit.SetSel(0, -1);
}

void CNamedListDlg4058::OnOK() {
    ReadControls();
    try {
        // The count is checked before the name, so with both wrong the user hears about the count
        // first. The checks sit inside the try block because the lookup in ValidateName goes to
        // the document and may fail as well.
        if (m_pRecord->m_entryCount < 1) {
            AfxMessageBox(kCountTooSmall);
            FocusEdit(m_countEdit);
            return;
        }
        if (!ValidateName()) {
            FocusEdit(m_nameEdit);
            return;
        }
        if (IsExistingList())
            m_pRecord->Apply();
    } catch (CException* e) {
        // Deletes the exception, so it cannot be used after this call.
        Report(e, kApplyFailed, this);
        m_pRecord->Load();
    }
    CDialog::OnOK();
}

void CNamedListDlg4058::OnCancel() {
    // The record of an existing list is the one its shape keeps: what the dialog put into it
    // (a refused OK, the attribute editor) must not outlive a cancel.
    if (IsExistingList())
        m_pRecord->Load();
    CDialog::OnCancel();
}

// A click changes just the button; the record learns of the choice in ReadControls.
void CNamedListDlg4058::OnSharedSymbol() {
    m_drawingTextsButton.EnableWindow(TRUE);
}

void CNamedListDlg4058::OnOwnSymbols() {
    m_drawingTextsButton.EnableWindow(FALSE);
}

void CNamedListDlg4058::BuildItems(CNamedCollection& items) {
    // Null for a new list without attributes so far; the dialog then starts with the record's own
    // fields alone.
    if (m_pRecord->m_attributes != nullptr)
        items.CopyFrom(*m_pRecord->m_attributes);
    auto addOwnless = [&items](CPropItem* pItem) {
        pItem->SetOwn(FALSE);
        items.AddItem(pItem, FALSE);
    };
    // The item names are the keys by which ReadItems finds the fields again, so both must take
    // them from GetNamedListItemName with the same constants.
    addOwnless(new CTextPropItem(GetNamedListItemName(kNamedListName), m_pRecord->m_name, 3402));
    addOwnless(new CTextPropItem(GetNamedListItemName(kNamedListText1), m_pRecord->m_listText1, 3401));
    addOwnless(new CTextPropItem(GetNamedListItemName(kNamedListText2), m_pRecord->m_listText2, 3494));
    // The flag is brought to 1 or 0 so that it equals one of the two choice values added below.
    auto* pLetters = new CChoicePropItem(GetNamedListItemName(kNamedListUseLetters),
                                         m_pRecord->m_useLetters ? 1 : 0, 6288);
    pLetters->AddChoice(GetNamedListItemName(kNamedListLetters), 1);
    pLetters->AddChoice(GetNamedListItemName(kNamedListNumbers), 0);
    addOwnless(pLetters);
}

// The way back from BuildItems, matched by item name, so the order of the walk does not matter. A
// name that fits none of the record's fields is stored as an attribute: a field newly added to
// BuildItems needs a branch here too.
void CNamedListDlg4058::ReadItems(CNamedCollection& items) {
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = items.GetStartPosition(); pos != nullptr;) {
        items.GetNext(pos, pMember);
        auto* pItem = dynamic_cast<CPropItem*>(pMember);
        // Members of another kind than property items carry no value text and are passed over.
        if (pItem == nullptr)
            continue;
        const CString& name = pItem->GetName();
        if (name.Compare(GetNamedListItemName(kNamedListName)) == 0)
            m_pRecord->m_name = pItem->GetValueText();
        else if (name.Compare(GetNamedListItemName(kNamedListText1)) == 0)
            m_pRecord->m_listText1 = pItem->GetValueText();
        else if (name.Compare(GetNamedListItemName(kNamedListText2)) == 0)
            m_pRecord->m_listText2 = pItem->GetValueText();
        else if (name.Compare(GetNamedListItemName(kNamedListSharedSymbol)) == 0)
            m_pRecord->m_sharedSymbol = ItemValueByte(*pItem);
        else if (name.Compare(GetNamedListItemName(kNamedListHasAlternate)) == 0)
            m_pRecord->m_hasAlternate = ItemValueByte(*pItem);
        else if (name.Compare(GetNamedListItemName(kNamedListUseLetters)) == 0)
            m_pRecord->m_useLetters = ItemValueByte(*pItem);
        else if (name.Compare(GetNamedListItemName(kNamedListEntryCount)) == 0)
            m_pRecord->m_entryCount = ItemValueInt(*pItem);
        else
            StoreAttribute(*pItem);
    }
}

void CNamedListDlg4058::StoreAttribute(const CPropItem& item) {
    // A list still to be made keeps its attributes here until the record is bound to it.
    if (m_pRecord->m_attributes == nullptr)
        m_pRecord->m_attributes = std::make_unique<CDesignList>(nullptr);
    // Three cases: a property item of that name takes the new text, a member of another kind is
    // left alone, and a missing name is added. What is added is a copy, because OnAttributes
    // deletes the edited items when it finishes.
    CRegistryItem* pExisting = m_pRecord->m_attributes->LookupByName(item.GetName());
    if (auto* pAttribute = dynamic_cast<CPropItem*>(pExisting))
        pAttribute->SetValueText(item.GetValueText());
    else if (pExisting == nullptr)
        m_pRecord->m_attributes->AddItem(item.CreateCopy(), FALSE);
}

void CNamedListDlg4058::OnAttributes() {
    // Text typed so far must reach the record first: the editor then shows it, and RefreshControls
    // does not put older values over it.
    ReadControls();
    CString title;
    title.LoadString(kAttributesTitle);
    CNamedCollection items(title);
    BuildItems(items);
    CItemEditDialog dialog(&items, TRUE, FALSE, this);
    // The tests run in this order: an invalid dialog is never shown, and the items are read back
    // after an OK whose last edit could be committed. In the other cases the record keeps what
    // ReadControls put there.
    if (dialog.IsValid() && dialog.DoModal() == IDOK && dialog.CommitEdit(TRUE, FALSE)) {
        ReadItems(items);
        RefreshControls();
    }
    // Runs on every ordinary way through, also after a cancel. Nothing may refer to the edited
    // items after this, which is why ReadItems takes over texts, numbers and copies.
    items.DeleteAllValues();
}

// The dialog works on copies of the two texts, and a cancel leaves the record alone. These fields
// have no controls in this dialog, so neither ReadControls nor RefreshControls is needed around
// it.
void CNamedListDlg4058::OnDrawingTexts() {
    CTwoTextDlg4108 dialog(this, kDrawingTextsCaption, kDrawingTextsPrompt);
    dialog.m_firstText = m_pRecord->m_drawingText1;
    dialog.m_secondText = m_pRecord->m_drawingText2;
    if (dialog.DoModal() == IDOK) {
        m_pRecord->m_drawingText1 = dialog.m_firstText;
        m_pRecord->m_drawingText2 = dialog.m_secondText;
    }
}

void CNamedListDlg4058::OnPropertyValue() {
    COneTextDlg4078 dialog(this);
    // Same pattern as the drawing texts: a copy goes in and comes back after an OK.
    dialog.m_text = m_pRecord->m_propertyValue;
    if (dialog.DoModal() == IDOK)
        m_pRecord->m_propertyValue = dialog.m_text;
}

void CNamedListDlg4058::OnAliases() {
    // The name comes from the edit, because the record may still hold an older one. The record
    // itself is handed over and the dialog's answer is not looked at; ValidateName later compares
    // the name with the record's aliases.
    CAliasListDlg4105 dialog(EditText(m_nameEdit), m_pRecord, m_pDocument, this);
    dialog.DoModal();
}
