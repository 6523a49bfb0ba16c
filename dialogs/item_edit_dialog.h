// CItemEditDialog: the property set editor (template 2048). It edits one set of property items
// that an item link lends it, on a working copy: one row per property in a sorted list (name,
// value, read-only mark, shown mark), the selected property's value in the control its kind asks
// for (a drop-down list, an editable list or a text field), and the deletion of properties. The
// changes reach the set only through CommitEdit, which the caller runs after the modal run (apply
// after IDOK, discard after IDCANCEL). The item page dialog derives from it and adds the text
// settings of a property.
#pragma once

#include "platform/afx/dialogs/dialog.h"

#include <memory>

class CColorButton;
class CItemLink;
class CNamedCollection;
class CPropItem;
class CRegistryItem;

class CItemEditDialog : public CDialog {
    DECLARE_DYNAMIC(CItemEditDialog)
public:
    static constexpr UINT kTemplate = 2048;
    static constexpr UINT kExtraButton = 2223;
    static constexpr UINT kNameField = 2224;
    // The set's own name; renaming it hands the edit to the owner under the new name.
    static constexpr UINT kSetNameField = 2225;
    static constexpr UINT kDeleteButton = 2226;
    static constexpr UINT kChoiceList = 2227;
    static constexpr UINT kValueField = 2228;
    static constexpr UINT kPropertyList = 2229;
    static constexpr UINT kTypeField = 2230;
    static constexpr UINT kTypeList = 2231;
    static constexpr UINT kSettingsButton = 2232;
    static constexpr UINT kColorButton = 2233;
    static constexpr UINT kEditableList = 2236;

    // The link lends the set when none is given. Nothing to edit (no set): message 2337, and the
    // dialog is not valid.
    CItemEditDialog(CItemLink* pOwner, CRegistryItem* pSet, CWnd* pParent, BOOL bDeleteAllowed,
                    BOOL bSettingsAllowed);
    // A set without a link.
    CItemEditDialog(CRegistryItem* pSet, BOOL bShowExtra, BOOL bReadOnly, CWnd* pParent);
    ~CItemEditDialog() override;

    // A modeless editor of the owner's set (the owner's own when pSet is null). With bReuse, an
    // open editor of a set of this owner takes the set instead. Null when there is nothing to
    // edit or the window could not be made. OK commits the edit, Cancel drops it; either closes
    // the editor, which deletes itself.
    static CItemEditDialog* OpenItemEditor(CItemLink* pOwner, CRegistryItem* pSet, BOOL bReuse,
                                           CWnd* pParent);
    // The open modeless editors, the last activated last.
    static int GetOpenEditorCount();
    static CItemEditDialog* GetOpenEditor(int nIndex);
    CRegistryItem* GetSet() const { return m_pSet; }
    CItemLink* GetOwner() const { return m_pOwner; }
    CItemEditDialog(const CItemEditDialog&) = delete;
    CItemEditDialog& operator=(const CItemEditDialog&) = delete;

    // Whether the dialog has something to edit (run it only then).
    BOOL IsValid() const { return m_bValid; }
    // bApply: the set checks the changes (a refusal is shown, and the answer is 0), then drops the
    // removed members, takes the working copy and commits; the link gets the set back. Without
    // bApply nothing reaches the set. bReset empties the working copy.
    BOOL CommitEdit(BOOL bApply, BOOL bReset);

    // The row operations the item page dialog uses. CommitField answers whether the selected
    // property may be left: a value its property refuses is shown as a message and keeps it.
    BOOL CommitField(BOOL bTakeInput);
    void ShowSelected();
    void ShowNameAndValue();
    void UpdateRow();

    // The selected member of the working copy, or null.
    CPropItem* GetCurrentItem() const { return m_pCurrent; }
    CNamedCollection* GetWorkingCopy() const { return m_pWorking.get(); }
    const CNamedCollection* GetRemoved() const { return m_pRemoved.get(); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // The settings button (2232): the text settings of a text property; the item page dialog
    // adds the settings of the property's label.
    virtual void OnTextSettings();
    void DoDataExchange(CDataExchange* pDX) override;

    void OnSelChangeList();
    void OnValueChange();
    void OnNewProperty();
    void OnDeleteProperty();
    void OnSettingsButton();
    // The font and colour choosers (and a click on the colour button).
    void OnChooser();
    void OnSelChangeType();
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    // The modeless editor.
    CItemEditDialog();
    // The collection that carries the set's name to the owner, announced to it.
    void AnnounceSet(CItemLink* pOwner, CRegistryItem* pSet);
    BOOL Init(CItemLink* pOwner, CRegistryItem* pSet, BOOL bShowExtra, BOOL bReadOnly);
    void FillList();
    void SetUpEditor();
    void UpdateButtons();
    // Reads the editor's text into the selected property when it accepts it.
    void TakeValue();
    CString RowText(const CPropItem* pItem) const;
    int FindRow(LPCSTR lpszName) const;
    CPropItem* SelectedListItem() const;
    CString EditorText() const;
    void ApplyCopy();
    // Ends the owner's edit and takes its set again under the set name; FALSE when the owner
    // has no set to hand out.
    BOOL Rename();

    CItemLink* m_pOwner = nullptr;
    CRegistryItem* m_pSet = nullptr;
    std::unique_ptr<CNamedCollection> m_pNewCollection;
    std::unique_ptr<CNamedCollection> m_pWorking;
    std::unique_ptr<CNamedCollection> m_pRemoved;
    CPropItem* m_pCurrent = nullptr;
    CString m_strSetName;
    CString m_strPropertyName;
    CString m_strValue;
    CString m_strTypeText;
    std::unique_ptr<CColorButton> m_pColorButton;
    UINT m_nEditorId = kValueField;
    BOOL m_bShowExtra = TRUE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bValid = FALSE;
    BOOL m_bDeleteAllowed = TRUE;
    BOOL m_bSettingsAllowed = TRUE;
    BOOL m_bFilling = FALSE;
    BOOL m_bModeless = FALSE;
    // No owner, or one that keeps no name from the editor: the set name is shown only.
    BOOL m_bNoRename = TRUE;
    BOOL m_bOwnerTakesName = FALSE;
};
