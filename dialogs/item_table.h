// CItemTable: several records side by side in a grid (platform/grid), one row per record and one
// column per property every record has. A record is a named collection of property items (the
// property set of one design object, say); the table builds its columns from the records, fills
// the grid, writes edited rows back on request, adds a property to all records or takes one from
// all, and copies one cell's value to and from the clipboard. The records stay the caller's.
//
// A column's value sits in a row as the grid's type letters say (platform/grid/grid.h): a text of
// at most 126 characters in 128 bytes, a one-byte value as a 32-bit integer, a 32-bit value, or
// an 8-byte value as its two 32-bit words.
#pragma once

#include "dialogs/table_controls.h"
#include "foundation/app_exception.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/collections/list.h"
#include "platform/afx/gdi/gdi_object.h"

#include <memory>
#include <vector>

class CNamedCollection;
class CPropItem;
class CItemTable;

// What goes wrong between the table and its grid; the code picks the message that follows the
// report.
class CTableException : public CAppException {
    DECLARE_DYNAMIC(CTableException)
public:
    explicit CTableException(int nCode);

    int GetCode() const { return m_nCode; }
    // The report, then the code's own message in the log.
    void Report(LPCSTR lpszContext, BOOL bShowBox, CWnd* pOwner) override;
    void ReportId(UINT nIDContext, BOOL bShowBox, CWnd* pOwner) override;

    // The message of a code 1..7; 0 for any other.
    static UINT MessageOf(int nCode);

private:
    int m_nCode;
};

[[noreturn]] void ThrowTableException(int nCode);

enum : int {
    WD_TABLE_NO_FIELD = 1,
    WD_TABLE_NO_MEMBER = 2,
    WD_TABLE_NO_ROW = 3,
    WD_TABLE_ROW_REFUSED = 4,
    WD_TABLE_NO_CELL = 5,
    WD_TABLE_CELL_REFUSED = 6,
};

// One column: its prototype item and the grid field made from it.
class CItemColumn : public CObject {
    DECLARE_DYNAMIC(CItemColumn)
public:
    // The column keeps a copy of the item, which stays whatever becomes of the records' members;
    // the table's grid measures the item's name for the display width.
    CItemColumn(const CPropItem* pItem, CItemTable* pTable);
    ~CItemColumn() override;

    // The item's value into (out of) the column's bytes of a row; other value types are left alone.
    void PackValue(const CPropItem* pItem, BYTE* pDest) const;
    void UnpackValue(CPropItem* pItem, const BYTE* pSource) const;
    void SetReadOnly(BOOL bReadOnly);
    CString GetName() const;
    CString GetFormat() const { return m_strFormat; }

    std::unique_ptr<CPropItem> m_pItem;
    int m_nCount = 0;
    WORD m_nFlags = 0;
    int m_nDisplayWidth = 100;
    int m_nLimit = 0;
    BYTE m_types[4] = {};
    char m_cEditorKind = 0;
    int m_nEditorParam = 0;
    int m_nDataWidth = 0;
    CString m_strFormat;
    std::unique_ptr<CWnd> m_pCellEditor;
};

using CItemColumnList = std::vector<std::unique_ptr<CItemColumn>>;

class CItemTable : public CTableGridCtrl {
    DECLARE_DYNCREATE(CItemTable)
public:
    CItemTable();
    explicit CItemTable(const CObList& records);
    explicit CItemTable(const CObArray& records);
    ~CItemTable() override;

    // Appends the records; the names of the column order (when given) go first in the order.
    void SetRecords(const CObArray& records, const CStringList* pColumnOrder);
    // Replaces the records.
    void SetRecords(const CObList& records);

    // Builds the columns and fills the grid: once, after the grid window is attached.
    virtual void FillGrid();
    void OnInitialize() override { FillGrid(); }
    // A column for the item, fixed properties before the others.
    virtual CItemColumn* AddColumn(CPropItem* pItem, CItemColumnList& list);
    CItemColumn* AddColumn(CPropItem* pItem) { return AddColumn(pItem, m_columns); }
    static CItemColumn* FindColumn(const CPropItem* pItem, const CItemColumnList& list);

    std::unique_ptr<BYTE[]> PackRow(const CNamedCollection* pRecord) const;
    void ComputeRowSize();
    // Every grid row back into its record.
    void ApplyRows();
    // A copy of the item into every record, and its column.
    void AddPropertyColumn(const CPropItem* pItem);

    BOOL IsSingleCell() const;
    BOOL CanDeleteColumn() const;
    void DeleteColumn();
    BOOL CanPaste() const;
    void Copy();
    void Paste();
    // The property item on the clipboard (the caller deletes it), or null.
    CPropItem* GetClipboardItem() const;
    HWND GetColumnEditor(int nIndex) const;

    int GetRowSize() const { return m_nRowSize; }
    const CItemColumnList& GetColumns() const { return m_columns; }
    const CObList& GetRecords() const { return m_records; }

    // The grid messages: what its window answers.
    LRESULT GridMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

protected:
    void OnEditCopy();
    void OnEditPaste();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

private:
    CNamedCollection* RecordAt(POSITION& pos) const;
    CItemColumn* ColumnAtPosition(int nPosition, int* pIndex = nullptr) const;
    void CreateField(CItemColumn* pColumn, int nIndex);
    void BuildColumns();

    HBRUSH m_hPreviousBrush = nullptr;
    std::unique_ptr<CBrush> m_pOwnBrush;
    CObList m_records{10};
    CItemColumnList m_columns;
    CStringList m_columnOrder{10};
    int m_nRowSize = 0;

    DECLARE_MESSAGE_MAP()
};

// The cell editors the table attaches to the grid's editor windows, one for each kind of cell
// window; each hands the clipboard commands and their keys to the table.
template <class TBase>
class CItemCellEditor : public TBase {
public:
    CItemCellEditor(CItemTable* pTable, HWND hEditor);

protected:
    BOOL OnClipboardCommand(UINT nID);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    CItemTable* m_pTable;
    DECLARE_MESSAGE_MAP()
};

using CItemCellEdit = CItemCellEditor<CTableEditCtrl>;
using CItemCellDrop = CItemCellEditor<CTableDropCtrl>;
using CItemCellByte = CItemCellEditor<CTableByteCtrl>;
