// CDesignTreeView: the left pane of the project document's two-pane frame. It shows the project's
// tree lines (one node per line, drawn by the node), lets the user select lines, and is the drag
// source and drop target for design objects. Lines are kTreeLineHeight pixels high whatever the
// font; the item view base scrolls, hit-tests and prints by that height.
//
// The transfer state is shared by every tree view of the process: the objects of the last copy or
// drag (or the records the last drop accepted) and the design the last copy came from.
#pragma once

#include "platform/afx/collections/array.h"
#include "platform/afx/ole/data_transfer.h"
#include "views/item_view.h"

class CDesignDoc;
class CModelDocument;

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

    // ---- Printing the selected lines ----
    // Owned records of the lines selected for printing.
    CObArray m_printRecords;
    // Sheet documents opened for printing; closed with the view.
    CPtrArray m_printDocuments;

    DECLARE_MESSAGE_MAP()

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The mark of the focus line, drawn after the lines and the selection.
    virtual void DrawFocusMark(CDC* pDC);
};
