// The item list dialog (template 2500): a set of records (the property sets of several design
// objects) in an item table, one row per record, with buttons that paste into and copy from the
// selected cells, delete the selected property from all records and add a text property to all.
// The records are the caller's working copies: after IDOK the table's values are in them; after
// any other end they hold what the table left (properties added or deleted stay so).
#pragma once

#include "dialogs/item_table.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

class CItemListDialog : public CDialog {
    DECLARE_DYNAMIC(CItemListDialog)
public:
    static constexpr UINT kTemplate = 2500;
    static constexpr UINT kPasteButton = 2263;
    static constexpr UINT kCopyButton = 2262;
    static constexpr UINT kDeleteButton = 2226;
    static constexpr UINT kNewButton = 2260;
    static constexpr UINT kTable = 2501;

    CItemListDialog(CObArray* pRecords, CStringList* pColumnOrder, CWnd* pParentWnd);
    CItemListDialog(CObArray* pRecords, CStringList* pColumnOrder, BOOL bNewAllowed, CWnd* pParentWnd);
    ~CItemListDialog() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CItemTable& GetTable() { return m_table; }

protected:
    void OnNewProperty();
    void OnDeleteProperty();
    void OnCopyValue();
    void OnPasteValue();

private:
    CObArray* m_pRecords;        // not owned
    CStringList* m_pColumnOrder; // not owned, may be null
    BOOL m_bNewAllowed;
    CButton m_pasteButton;
    CButton m_copyButton;
    CButton m_deleteButton;
    CButton m_newButton;
    CItemTable m_table;

    DECLARE_MESSAGE_MAP()
};
