// CGridView: the extra view of the symbol documents. It shows one cell per part of the symbol in
// a square-ish grid, each cell holding a scaled-down picture of that part's view of the
// document's current view word (a part without that view shows its frame only). One cell is the
// current one, moved by the mouse and the keys; opening a cell makes its part current in the page
// views. The grid zooms by doubling (1 to 8) and prints in tiles at the print dialog's scale.
//
// CGridCell: one cell: its place in the grid, the part's index, the part's picture (a
// CSymbolEntryShape fitted into the cell, owned) and the cell's square in view coordinates.
#pragma once

#include "app/symbol_doc.h"
#include "platform/afx/gdi/gdi_object.h"
#include "platform/afx/views/scroll_view.h"

#include <memory>
#include <vector>

class CDrawObj;
class CGdiCache;
class CGridView;
class CListEntry;
class CModelObject;

class CGridCell {
public:
    // The shape (none for a part without a view of the word) is moved and scaled into the cell.
    CGridCell(CGridView* pView, int nRow, int nColumn, int nIndex, std::unique_ptr<CDrawObj> pShape,
              int nScale, int g);
    ~CGridCell();
    CGridCell(const CGridCell&) = delete;
    CGridCell& operator=(const CGridCell&) = delete;

    // The closed outline of the square: thick for the current cell, thin otherwise; with bErase
    // a white thick outline first. Printing scales the outline by the percentage.
    void DrawFrame(CDC* pDC, BOOL bErase, int nPercent) const;
    // Asks the view to repaint the cell (hint -13 without a rectangle).
    void Invalidate() const;
    BOOL IsCurrent() const;

    int m_nRow;
    int m_nColumn;
    int m_nIndex;
    std::unique_ptr<CDrawObj> m_pShape; // a CSymbolEntryShape, or none
    CRect m_rect;
    CPoint m_centre;
    CGridView* m_pView;
};

class CGridView : public CScrollView, public CSymbolGridExtent {
    DECLARE_DYNCREATE(CGridView)
public:
    CGridView();
    ~CGridView() override;
    CGridView(const CGridView&) = delete;
    CGridView& operator=(const CGridView&) = delete;

    CDesignTypeDoc* GetSymbolDocument() const;

    // ---- Layout ----
    // Every cell made anew from the symbol's parts for the current view word.
    void LayoutCells();
    // The size the printing extent is taken from: the grid at twice the unit.
    CSize GetTotalGridSize() const override;
    const std::vector<std::unique_ptr<CGridCell>>& GetCells() const { return m_cells; }
    CGridCell* GetCurrentCell() const { return m_pCurrentCell; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    int GetScale() const { return m_nScale; }
    int GetSavedScale() const { return m_nSavedScale; }
    int GetGridUnit() const { return m_nGridUnit; }
    int GetPrintScale() const { return m_nPrintScale; }

    // ---- The current cell ----
    CGridCell* HitTest(CPoint device);
    void SetCurrentCell(CGridCell* pCell);
    // Makes the cell's part current in the document and shows the page views.
    void OpenCell(CGridCell* pCell);
    // hint -13: the rectangle (view coordinates), or with none the whole grid.
    void InvalidateGridRect(const CRect* pRect);
    // The pens of the cells' frames: thin black, thick black for the current cell, thick white
    // under an outline drawn over an old one.
    enum FramePenKind { kFrame, kCurrentFrame, kErasedFrame };
    CPen* FramePen(FramePenKind kind) { return &m_framePens[kind]; }

    // ---- The view ----
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    // ---- Commands ----
    void OnNextCell();
    void OnPreviousCell();
    void OnUpdateStepCell(CCmdUI* pCmdUI);
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    void OnOpenCurrentCell();
    // Dialog 4058 on the symbol's settings (a double click outside every cell too).
    void OnSymbolProperties();
    void OnUpdateDisabled(CCmdUI* pCmdUI);
    void OnUpdateEnabled(CCmdUI* pCmdUI);
    // The frame's notices: shown (6231) and hidden (6232).
    void OnGridShown();
    void OnGridHidden();

    // ---- Printing ----
    void OnGridPrint();
    void OnGridPrintDirect();
    void OnGridPrintPreview();
    // What a printing of several items decided for this grid: the scale, the margins (inches)
    // and the pages across.
    void SetPrintLayout(int nPrintScale, float fMarginX, float fMarginY, int nAcross);
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    DECLARE_MESSAGE_MAP()

private:
    // The zoom set for one page's drawing and put back on every way out.
    class CPrintingScale;

    void SetScaleSizes(CSize size);
    void StepCurrent(int nTarget);
    int CurrentIndex() const;
    void Zoom(int nScale);
    // The part's view of the word, or none.
    static CModelObject* ViewOfWord(CListEntry* pEntry, const CString& word);

    CGdiCache* m_pGdiCache;
    std::vector<std::unique_ptr<CGridCell>> m_cells;
    CGridCell* m_pCurrentCell = nullptr;
    int m_nRows = 0;
    int m_nColumns = 0;
    int m_nScale = 1;
    int m_nPrintScale = 100;
    int m_nSavedScale = -1;
    float m_fMarginX = 0.0f; // inches
    float m_fMarginY = 0.0f;
    // The grid unit of the display in use: a fifth of its width.
    int m_nGridUnit;
    int m_nPrintColumns = 1;
    CPen m_framePens[3];
};
