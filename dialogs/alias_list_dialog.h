// CAliasListDlg4105 (template 4105): edits the further names (aliases) under which the design
// knows a named list, the aliases of a CNamedListEditRecord. A new alias, typed in CNameDlg4200,
// may not be a name the design uses already (a list's name or any list's alias) nor the list's
// own name; removing one frees it again. OK replaces the record's aliases with the list box's
// names; Cancel leaves them. They reach the design when the record is applied.
#pragma once

#include "dialogs/centered_dialog.h"
#include "platform/afx/collections/map.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

class CModelDocument;
class CNamedListEditRecord;

class CAliasListDlg4105 : public CDialog {
    DECLARE_DYNAMIC(CAliasListDlg4105)
public:
    static constexpr UINT kTemplate = 4105;
    static constexpr UINT kAddButton = 5121;
    static constexpr UINT kAliasList = 5116;
    static constexpr UINT kRemoveButton = 5118;

    // The names the document uses and the list's name are taken; the document may be null.
    CAliasListDlg4105(const CString& listName, CNamedListEditRecord* pRecord, CModelDocument* pDocument,
                      CWnd* pParentWnd);
    ~CAliasListDlg4105() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAdd();
    void OnRemove();
    void OnSelChange();

    BOOL IsTaken(const CString& name) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    CNamedListEditRecord* m_pRecord; // not owned
    CMapStringToPtr m_takenNames{10};
    CButton m_addButton;
    CListBox m_aliasList;
    CButton m_removeButton;

    DECLARE_MESSAGE_MAP()
};

// The name of a new alias; OK only with a name.
class CNameDlg4200 : public CCenteredDialog {
    DECLARE_DYNAMIC(CNameDlg4200)
public:
    static constexpr UINT kTemplate = 4200;
    static constexpr UINT kNameEdit = 5120;
    static constexpr int kMaxChars = 128;

    explicit CNameDlg4200(CWnd* pParentWnd);

    void OnOK() override;

    CString m_name;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
