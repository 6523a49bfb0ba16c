// CObjectListView: the right pane of a project's frame. It shows one object table at a time: the
// elements reached from the design tree's selection, one owner-drawn row of equal-width text
// columns each, under a bar of column titles. Rows can be filtered by a wildcard pattern, sorted
// by a clicked title, followed to their sheet, and edited together in the item list dialog.
// The table fillers live in object_tables.cpp.
#pragma once

#include "dialogs/grid_wnd.h"
#include "dialogs/list_host_view.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class CDefinitionContainer;
class CDesignDoc;
class CDrawingPage;
class CInstanceItem;
class CModelObject;

// The table state of the whole program, shared by every project window.
extern int g_currentTable;
extern CString g_tableFilterPattern;
extern int g_tableMatchCase;
extern int g_tableFilterActive;
// The pattern the filter starts with; while it is the pattern, the filter is off. It matches
// every text, so that table 6 (which always filters) keeps every row.
extern const char g_szDefaultTablePattern[];

class CObjectListView : public CListHostView, public CGridHost {
    DECLARE_DYNCREATE(CObjectListView)
public:
    static constexpr UINT kListId = 4001;
    static constexpr int kTableCount = 7;
    // The list's style: owner-drawn sorted rows (item data, no texts) with extended selection.
    static constexpr DWORD kListStyle = 0x50300913;
    // What the property command reads of the selection at most.
    static constexpr int kMaxEditedRows = 1024;

    CObjectListView();
    CObjectListView(int nColumnCount, int nSortColumn);
    ~CObjectListView() override;

    CDesignDoc* GetDesignDoc() const;

    // ---- The list host ----
    void OnDestroyList() override { DeleteAllRows(); }
    void GetViewFont(LOGFONT* pLogFont) override;
    void GetListFont(LOGFONT* pLogFont) override;
    BOOL CreateList() override;

    // ---- Rows ----
    // Adds the row (the list sorts it in) and hands it to its entry; the index, or LB_ERR /
    // LB_ERRSPACE, when the caller keeps the row. While a table fills, the rows wait and go into
    // the list in one sorted run at its end (the order the list's sorted insert gives).
    int AddRow(CGridColumns* pRow);
    // Makes the row and adds it; a full list raises message 6613.
    int AddRowFromValues(const CStringArray& cells, int32_t nElementId, CDrawingPage* pPage,
                         CInstanceItem* pInstance, int nKind, const CString& extraText);
    CGridColumns* GetRow(int nIndex) const;
    int GetRowCount() const;
    void DeleteRow(int nIndex);
    void DeleteAllRows();
    // Takes every row out and puts it back in the order of the sort column.
    void ResortRows() override;
    void SetSortColumn(int nColumn) override { m_nSortColumn = nColumn; }
    void SetHeaderSync(int nSync) override { m_nHeaderSync = nSync; }
    void RecalcColumnWidth();
    BOOL HasSelectedRows() const;
    // The list box's order: <0, 0 or >0.
    int CompareRows(const CGridColumns& first, const CGridColumns& second) const;

    // ---- Tables (object_tables.cpp) ----
    // Fills table g_currentTable, reporting a failure with message 6529; rows added so far stay.
    void RefillTable();
    // The filler of one table (0..6); another number does nothing.
    void FillTable(int nTable, const CString& pattern, BOOL bMatchCase, BOOL bFilterActive);
    // What every filler does first: the list emptied, a new title bar, and the rows added from
    // now on collected.
    void BeginTable(int nTable, std::initializer_list<WORD> titles);
    // The rows a fill collected, sorted into the list; FALSE when the list could not take them
    // all (the rest are deleted).
    BOOL FlushCollectedRows();

    // ---- Commands ----
    void OnShowTable(UINT nID);
    void OnUpdateShowTable(CCmdUI* pCmdUI);
    // Whether a table can be built from the tree's selection; enables the list first.
    BOOL CanShowTable();
    // The tree's selection changed: the current table is filled from it (emptied when no table
    // is built from it); a selection the rows already come from fills nothing again.
    void FollowTreeSelection();
    // The design changed under the rows (a converter's bulk change): a table filled from the
    // tree's selection is filled again; a list showing no table stays as it is.
    void RefreshFollowedTable();
    // The list shows no table until the tree's selection changes again.
    void CloseTable();
    void OnFilter();
    // Opens the sheet of the row at the caret and selects its element there.
    void GoToRow();
    // The selected rows' objects in the item list dialog; the project's property command.
    void EditSelectedRows();
    // The object a row's properties are edited on: the row's element, or the connection it stands
    // for; null for a kind that edits nothing. A lookup that fails throws.
    CModelObject* FindRowObject(const CGridColumns& row) const;

    // ---- The framework ----
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

    int GetColumnCount() const { return m_nColumnCount; }
    int GetSortColumn() const { return m_nSortColumn; }
    int GetColumnWidth() const { return m_nColumnWidth; }
    int GetItemHeight() const { return m_nItemHeight; }
    int GetTableNumber() const { return m_nTableNumber; }
    CGridWnd* GetHeader() const { return m_pHeader.get(); }

    DECLARE_MESSAGE_MAP()

protected:
    // The row source of a table, for one page reached through an instance (or none).
    BOOL AddPageRows(int nTable, CDrawingPage* pPage, CInstanceItem* pInstance, const CString& pattern,
                     BOOL bMatchCase, BOOL bFilterActive);
    void FillRows(int nTable, const CString& pattern, BOOL bMatchCase, BOOL bFilterActive);
    void FillNamedConnections(const CString& pattern, BOOL bMatchCase, BOOL bFilterActive);
    // The named-connection rows of a container reached through an instance (or none), and of one
    // page whose container was not listed; FALSE after a list-box failure.
    BOOL AddContainerConnectionRows(CDefinitionContainer* pContainer, CInstanceItem* pInstance,
                                    const CString& pattern, BOOL bMatchCase, BOOL bFilterActive);
    BOOL AddPageConnectionRows(CDefinitionContainer* pContainer, CDrawingPage* pPage,
                               CInstanceItem* pInstance, const CString& pattern, BOOL bMatchCase,
                               BOOL bFilterActive);
    void DrawRow(CDC* pDC, const CGridColumns& row, const CRect& rect);
    void MeasureHeights();
    // The design tree's view of the same project (the frame's other pane).
    CView* FindTreeView() const;
    void SortRows(std::vector<CGridColumns*>& rows) const;

    int m_nColumnCount = 0;
    int m_nSortColumn = 0;
    int m_nColumnWidth = 0;
    int m_nItemHeight = 0;
    int m_nTextHeight = 0;
    int m_nHeaderSync = 0;
    std::unique_ptr<CGridWnd> m_pHeader;
    int m_nTableNumber = 0;
    // While a fill runs: the rows it added, in the order they came.
    std::unique_ptr<std::vector<CGridColumns*>> m_pCollected;
    // While DeleteAllRows empties the list: the rows the list lets go of.
    std::vector<CGridColumns*>* m_pDropped = nullptr;
    // The tree lines the rows were last filled from, in address order; none after the rows went.
    std::vector<const void*> m_followedLines;
    BOOL m_bFollowing = FALSE;
};
