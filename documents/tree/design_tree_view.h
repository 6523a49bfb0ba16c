// CDesignTreeView: the left pane of the project document's two-pane frame. It shows the project's
// tree lines (one node per line, drawn by the node), lets the user select lines, and is the drag
// source and drop target for design objects. Lines are kTreeLineHeight pixels high whatever the
// font; the item view base scrolls, hit-tests and prints by that height.
//
// The transfer state is shared by every tree view of the process: the objects of the last copy or
// drag (or the records the last drop accepted) and the design the last copy came from.
#pragma once

#include "documents/tree/tree_print.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/ole/data_transfer.h"
#include "views/item_view.h"

#include <memory>
#include <vector>

class CCmdUI;
class CDesignDoc;
class CModelDocument;
class CModelObject;
class CTreeNode;

// The transfer formats a drop may carry, in the order of the drop permission table.
enum : int { kTransferContainers = 0, kTransferItems = 1, kTransferNamedLists = 2, kTransferDrawings = 3 };
// The line classes of the drop table: a line that takes insertion into a design held as
// CModelDocument, one held as CAltFormatDocument, and a line in (or being) a library root.
enum : int { kDropLineModel = 0, kDropLineAlt = 1, kDropLineLibrary = 2 };
// Where the dropped data comes from.
enum : int { kDropSameDesign = 0, kDropOtherDesign = 1 };

struct CTreeTransferState {
    // The transferred-objects array of the view that last filled a data source or took a drop.
    CPtrArray* pTransferred = nullptr;
    // The project's model document that the last copy or drag came from.
    CModelDocument* pSourceDesign = nullptr;
};

class CDesignTreeView : public CItemView {
    DECLARE_DYNCREATE(CDesignTreeView)
public:
    CDesignTreeView();
    ~CDesignTreeView() override;

    CDesignDoc* GetDesignDocument() const;

    void OnDraw(CDC* pDC) override;
    // The font's average character width and the line height.
    CSize GetCellSize(CDC* pDC) override;
    CSize GetItemSize(CDC* pDC) { return GetCellSize(pDC); }
    // Rows are tree lines: the total is the line count, the width that of the widest line.
    void GetTotalSize(CSize* pSize, CDC* pDC) override;

    // Pane 0 of the main frame's status bar, updated at once.
    static void SetStatusText(LPCSTR lpszText);

    // Whether the format may be dropped on a line of the class from that source.
    BOOL IsDropAllowed(int nFormat, int nLineClass, int nSource) const;
    // The class of a line of the drop table; -1 for a line that takes no drop.
    int DropLineClass(int nLine) const;

    static CTreeTransferState& TransferState();

    // ---- Copy and drag start (design_tree_view_transfer.cpp) ----
    // Writes the selected containers, items, named lists and drawings into one block per format
    // on the data source (a new one when null, which then goes onto the clipboard unless this
    // view runs a drag). The transfer state names this view's objects and this design.
    BOOL FillDataSource(COleDataSource* pSource);

    // ---- Paste and drop ----
    // Inserts what the data object (the clipboard when null) carries at the target line or
    // object. Drop effect 0 a paste, 1 a copied drop, 2 a moved drop (each format confirmed).
    // FALSE when the target cannot take the items or a confirmation was answered No.
    BOOL PasteData(COleDataObject* pDataObject, CTreeNode* pNode, CModelObject* pObject,
                   DROPEFFECT dropEffect, BOOL bRefresh);
    // One format's block, parsed whole before the design changes; a block that is not ours
    // raises an application error and inserts nothing.
    void InsertTransferred(COleDataObject* pDataObject, CDesignDoc* pProject, int nFormat, int nExpectedKind,
                           CTreeNode* pNode, CModelObject* pObject, int& rnChoice, BOOL bRefresh);
    void PasteNamedStrings(CModelDocument* pDocument, CModelObject* pList, const std::vector<CString>& names,
                           int& rnChoice, BOOL bRefresh);
    // Objects inserted by the last PasteData.
    int GetInsertedCount() const { return m_nInserted; }

    // ---- Edit commands and drag and drop ----
    BOOL CanCopy() const;
    BOOL CanCut() const;
    BOOL CanDelete() const;
    BOOL CanPaste() const;
    void CopySelection();
    void CutSelection();
    void PasteSelection();
    void DeleteSelection();
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    // The drag of the selection after a press on line (column, row); the last step of PressCell.
    void StartDrag(UINT nFlags, CPoint point, CPoint cell);
    // What a finished drag does to its source: a move deletes the objects a tree view of this
    // program took; a move that ended anywhere else keeps them all.
    void EndDrag(DROPEFFECT effect);
    // The line every drag from a tree view started on.
    static int s_nDragOriginLine;

    // ---- Selection, keys and hints (design_tree_view_select.cpp) ----
    void PressCell(UINT nFlags, CPoint point, BOOL bDragAllowed);
    void ReleaseCell(UINT nFlags, CPoint point);
    void ShowSelectionCount();
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    CPoint GetFocusCell() const { return m_focusCell; }
    void SetFocusCell(CPoint cell) { m_focusCell = cell; }

    // What the last press did, for the release: none, Shift, Ctrl, plain.
    enum : int { kClickNone = 0, kClickShift = 1, kClickCtrl = 2, kClickPlain = 3 };
    int m_nClickMode = kClickNone;
    int m_nFirstSelected = 0x7FFFFFFF;
    int m_nLastSelected = 0;
    int m_bPressedWasSelected = 0;
    // (column, line) of the last press or key; both -1 until the first.
    CPoint m_focusCell{-1, -1};
    // The pressed line's rectangle as last drawn: the start-drag rectangle.
    CRect m_pressedRect{0, 0, 0, 0};

    // ---- Transfer (copy, drag and drop) ----
    COleDropTarget m_dropTarget;
    // Set while this view runs a drag and drop of its own.
    int m_bDragInProgress = 0;
    // The selection's extension state (successive Shift presses).
    int m_bExtendingUp = 0;
    int m_bExtendingDown = 0;
    // The design objects of the last copy or drag from this view, or the identities of the records
    // the last drop into it accepted.
    CPtrArray m_transferred;
    // Index format * 6 + line class * 2 + source; 1 allowed.
    int m_dropTable[24];

    // ---- Printing the selected sheets (tree_print.cpp) ----
    // The item records and the documents opened for a print or preview run.
    std::unique_ptr<CTreePrinter> m_pPrinter;
    CTreePrinter& Printer();
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
    void OnTreePrint();
    void OnTreePrintDirect();
    void OnTreePrintPreview();

    DECLARE_MESSAGE_MAP()

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnEditCopy() { CopySelection(); }
    void OnEditCut() { CutSelection(); }
    void OnEditPaste() { PasteSelection(); }
    void OnEditClear() { DeleteSelection(); }
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnUpdateEditCut(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditClear(CCmdUI* pCmdUI);
    // Redraws the lines of the selection's range as the last press found it.
    void RedrawPressRange();
    int m_nInserted = 0;
    // Set while a drop pastes: the records' identities name the dragged objects.
    BOOL m_bResolveIdentities = FALSE;
    // The mark of the focus line, drawn after the lines and the selection.
    virtual void DrawFocusMark(CDC* pDC);
};
