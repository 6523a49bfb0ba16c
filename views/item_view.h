// The item view: a document of text rows (the message log, the design tree) shown as a grid of
// character cells in the document's font. It scrolls by cells, selects a range of cells by
// dragging with the left button (scrolling on a timer at the window's edges), tells the document
// of presses, releases and double clicks, and prints the rows page by page.
#pragma once

#include "platform/afx/gdi/gdi_object.h"
#include "views/key_scroll_view.h"

class CDocBase2;

class CItemView : public CKeyView {
    DECLARE_DYNCREATE(CItemView)
public:
    // The view's hints beside redraw-all: rows [first, last], and a cell to end the selection at
    // (both a CDWordArray: first and last row, or row and column).
    static constexpr LPARAM kHintRows = 2;
    static constexpr LPARAM kHintSelectionEnd = 8;
    static constexpr UINT_PTR kDragTimer = 1;
    static constexpr UINT kDragTimerMs = 50;

    CItemView() = default;
    ~CItemView() override;

    CDocBase2* GetLineDocument() const;

    void BeginDraw(CDC* pDC) override;
    void EndDraw(CDC* pDC) override;
    // One cell: the font's average character width and height; a view whose rows have a fixed
    // height answers that height.
    virtual CSize GetCellSize(CDC* pDC);
    void GetLineSize(CSize* pSize, CDC* pDC) override;
    void GetPageSize(CSize* pSize, CDC* pDC) override;
    void GetTotalSize(CSize* pSize, CDC* pDC) override;
    // Rows on a printer page; with bWhole a row cut by the page's end counts.
    int LinesPerPage(CDC* pDC, BOOL bWhole);

    // The cell (column, row) of a client point; row -1 above the first pixel row.
    CPoint HitTestCell(CDC* pDC, CPoint point);
    BOOL IsPointInClient(CPoint point);
    // The part of the document the client area shows, in cells (inclusive).
    CRect GetVisibleCells(CDC* pDC);
    CPoint ClampToVisible(CDC* pDC, CPoint cell);
    // Draws the change of the selection from the last end to the cell, which becomes the last end.
    void SetSelectionEnd(CDC* pDC, CPoint cell);
    // Inverts the selection between two ends (row -1: the anchor).
    void DrawSelection(CDC* pDC, CPoint oldEnd, CPoint newEnd);
    CPoint GetLastCell() const { return m_lastCell; }

    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // What views made on this one do with the mouse; the item view relies on none of them.
    virtual void OnPressHook(UINT nFlags, CPoint point) {
        (void)nFlags;
        (void)point;
    }
    virtual void OnMoveHook(UINT nFlags, CPoint point) {
        (void)nFlags;
        (void)point;
    }
    virtual void OnRightPressHook(UINT nFlags, CPoint point, int nExtra) {
        (void)nFlags;
        (void)point;
        (void)nExtra;
    }

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

protected:
    // The row's band, as OnDraw shows it.
    CRect RowBand(CDC* pDC, int nRow);
    void InvertRows(CDC* pDC, int nFirst, int nLast);
    void InvertRange(CDC* pDC, int nRow, int nStart, int nEnd);
    void RedrawAnchorRow(CDC* pDC);
    void SendSelectionEnd(CView* pSender, CPoint cell);

    CFont m_font;
    CFont* m_pOldFont = nullptr;
    CRect m_rectDrag{0, 0, 0, 0};
    COLORREF m_oldTextColor = 0;
    COLORREF m_oldBkColor = 0;
    CPoint m_lastCell{-1, -1};
};
