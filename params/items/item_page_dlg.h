// CItemPageDlg: the property set editor over the properties of one design object, with the text
// settings of the selected property: for a property the object shows on the sheet, the settings
// of its label (shown, position, origin, font, colour entry) travel with its item as sub-items,
// and the settings button opens the text settings dialog on them.
#pragma once

#include "dialogs/item_edit_dialog.h"

class CModelDocument;
class CModelObject;

class CItemPageDlg : public CItemEditDialog {
    DECLARE_DYNAMIC(CItemPageDlg)
public:
    // bEditSwitch allows deleting properties; bTextSettingsSwitch allows the text settings.
    CItemPageDlg(CItemLink* pLink, CModelDocument* pModelDoc, CModelObject* pObject, CRegistryItem* pItem,
                 CWnd* pParent, BOOL bEditSwitch, BOOL bTextSettingsSwitch);
    ~CItemPageDlg() override;

    // The text settings of the selected property (the settings button). Nothing without the
    // switch, for a property seen through another object, or while the value field holds a text
    // its property refuses.
    void EditTextSettings();

    // Runs the dialog when it has something to edit and commits the result: TRUE after OK with
    // the changes applied, FALSE after Cancel (discarded) or with nothing to edit.
    BOOL RunAndCommit();

protected:
    void OnTextSettings() override { EditTextSettings(); }

private:
    CModelDocument* m_pModelDoc;
    CModelObject* m_pObject;
    BOOL m_bTextSettingsSwitch;
};
