/*
 * Connects a dialog's buttons to an item table that does the work. On opening, the dialog hands
 * its records to the table and has it fill the grid; the button handlers then act through the
 * table, and OK has the cells written back into the records. The table signals failure by throwing
 * an MFC exception, which the handlers turn into a message chosen for the step that failed.
 */
#include "dialogs/item_list_dialog.h"

#include "dialogs/item_dialogs.h"

#include "documents/sheet/sheet_doc_base.h"
#include "foundation/window_utils.h"
#include "params/items/text_prop_item.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/grid/grid.h"

#include <memory>

IMPLEMENT_DYNAMIC(CItemListDialog, CDialog)

namespace {

constexpr UINT IDS_TABLE_FILL_FAILED = 2350;
constexpr UINT IDS_TABLE_APPLY_FAILED = 2351;
constexpr UINT IDS_TABLE_ADD_FAILED = 2354;
constexpr UINT IDS_TABLE_COPY_FAILED = 2356;
constexpr UINT IDS_TABLE_PASTE_FAILED = 2357;
constexpr UINT IDS_TABLE_DELETE_FAILED = 2360;

// A button's table command; a failure is reported with the message of that command.
void RunTableCommand(CItemTable& table, void (CItemTable::*pfnCommand)(), UINT nFailure) {
    // A command that finds the selection unsuitable returns without throwing, so no message
    // appears in that case.
    try {
        (table.*pfnCommand)();
    } catch (CException* pException) {
        ReportCommandException(pException, nFailure);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CItemListDialog, CDialog)
ON_BN_CLICKED(CItemListDialog::kNewButton, OnNewProperty)
ON_BN_CLICKED(CItemListDialog::kDeleteButton, OnDeleteProperty)
ON_BN_CLICKED(CItemListDialog::kCopyButton, OnCopyValue)
ON_BN_CLICKED(CItemListDialog::kPasteButton, OnPasteValue)
END_MESSAGE_MAP()

CItemListDialog::CItemListDialog(CObArray* pRecords, CStringList* pColumnOrder, CWnd* pParentWnd)
    : CItemListDialog(pRecords, pColumnOrder, TRUE, pParentWnd) {}

CItemListDialog::CItemListDialog(CObArray* pRecords, CStringList* pColumnOrder, BOOL bNewAllowed,
                                 CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_pRecords(pRecords), m_pColumnOrder(pColumnOrder),
      m_bNewAllowed(bNewAllowed) {
    // Runs before the dialog window exists, and so before the template creates its grid control.
    GridInit();
}

CItemListDialog::~CItemListDialog() = default;

void CItemListDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The first exchange, run from CDialog::OnInitDialog, attaches these members to their windows;
    // m_table cannot receive grid messages before that.
    DDX_Control(pDX, kPasteButton, m_pasteButton);
    DDX_Control(pDX, kCopyButton, m_copyButton);
    DDX_Control(pDX, kDeleteButton, m_deleteButton);
    DDX_Control(pDX, kNewButton, m_newButton);
    DDX_Control(pDX, kTable, m_table);
}

BOOL CItemListDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterOverMainWindow(m_hWnd);
    // Without records the table stays empty: FillGrid then finds no columns and adds no rows.
    if (m_pRecords)
        m_table.SetRecords(*m_pRecords, m_pColumnOrder);
    try {
        m_table.FillGrid();
    } catch (CException* pException) {
        ReportCommandException(pException, IDS_TABLE_FILL_FAILED);
        // Posted, not sent, because the dialog is still being set up here; the cancel is handled
        // once its message loop runs.
        PostMessage(WM_COMMAND, IDCANCEL, 0);
    }
    m_pasteButton.EnableWindow(m_table.CanPaste());
    m_copyButton.EnableWindow(m_table.IsSingleCell());
    m_deleteButton.EnableWindow(m_table.CanDeleteColumn());
    m_newButton.EnableWindow(m_bNewAllowed);
    return TRUE;
}

void CItemListDialog::OnOK() {
    try {
        // The grid ends an edit in progress first.
        m_table.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
        m_table.SendMessage(WM_KEYUP, VK_RETURN, 1);
        m_table.ApplyRows();
        // Reached only if ApplyRows did not throw; after a failure the dialog stays open and the
        // grid keeps its contents.
        CDialog::OnOK();
    } catch (CException* pException) {
        ReportCommandException(pException, IDS_TABLE_APPLY_FAILED);
    }
}

void CItemListDialog::OnNewProperty() {
    CTextPairDialog dialog(nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    std::unique_ptr<CTextPropItem> pItem;
    try {
        pItem = std::make_unique<CTextPropItem>(dialog.m_strFirst, dialog.m_strSecond, -1);
        // The table copies the item for each record, so this one is freed on return, also when the
        // call throws.
        m_table.AddPropertyColumn(pItem.get());
    } catch (CException* pException) {
        ReportCommandException(pException, IDS_TABLE_ADD_FAILED);
    }
}

void CItemListDialog::OnDeleteProperty() {
    RunTableCommand(m_table, &CItemTable::DeleteColumn, IDS_TABLE_DELETE_FAILED);
}

void CItemListDialog::OnCopyValue() {
    RunTableCommand(m_table, &CItemTable::Copy, IDS_TABLE_COPY_FAILED);
}

void CItemListDialog::OnPasteValue() {
    RunTableCommand(m_table, &CItemTable::Paste, IDS_TABLE_PASTE_FAILED);
}
