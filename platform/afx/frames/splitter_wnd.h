// CSplitterWnd: panes in rows and columns with bars between them that the mouse drags. A static
// splitter has its panes from the start (CreateStatic, CreateView); a dynamic one starts with one
// pane and splits when its split boxes are dragged, making the new panes of the first one's view
// class for the same document. Pane (row, column) has the id AFX_IDW_PANE_FIRST + row * 16 +
// column. With WS_HSCROLL/WS_VSCROLL the panes of a column share one horizontal scroll bar and
// the panes of a row one vertical scroll bar, which scroll them together.
#pragma once

#include "platform/afx/core/afx_res.h"
#include "platform/afx/windows/wnd.h"

#include <vector>

class CView;

#define SPLS_DYNAMIC_SPLIT 0x0001
#define SPLS_INVERT_TRACKER 0x0002

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();

    // A dynamic splitter of at most nMaxRows x nMaxCols (each 1 or 2), with its first pane.
    BOOL Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                UINT nID = AFX_IDW_PANE_FIRST);
    // A static splitter of nRows x nCols (at most 16 each); its panes come from CreateView.
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetMaxRowCount() const { return m_nMaxRows; }
    int GetMaxColumnCount() const { return m_nMaxCols; }
    BOOL IsDynamic() const { return (GetStyle() & SPLS_DYNAMIC_SPLIT) != 0; }
    static int IdFromRowCol(int row, int col) { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(const CWnd* pWnd, int* pRow, int* pCol) const;
    // The pane of the frame's active view, or of the focus.
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    virtual void RecalcLayout();

    // Dynamic splitting: a new row (column) of panes whose first is cyBefore (cxBefore) high (wide).
    virtual BOOL SplitRow(int cyBefore);
    virtual BOOL SplitColumn(int cxBefore);
    virtual void DeleteRow(int rowDelete);
    virtual void DeleteColumn(int colDelete);

    BOOL HasSharedScrollBars() const { return m_bHasHScroll || m_bHasVScroll; }
    // The shared scroll bar of a pane, or null when the pane scrolls with its own.
    HWND GetScrollBarCtrlOf(const CWnd* pPane, int nBar) const;

    // Handlers.
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Sizes of the bars and boxes, in pixels.
    int m_cxSplitter = 7, m_cySplitter = 7;
    int m_cxSplitterGap = 7, m_cySplitterGap = 7;

    DECLARE_MESSAGE_MAP()

protected:
    struct RowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };
    enum class Hit { None, VSplitBox, HSplitBox, RowBar, ColBar };
    Hit HitTest(CPoint pt, int& index) const;
    void CreateScrollBars();
    // Creates pane (row, col) of the view class of pane (0, 0).
    BOOL CreateDynamicPane(int row, int col);
    void ScrollPanes(int nBar, int index, UINT nSBCode, UINT nPos);
    // Sizes the tracked row or column (info with its gap) to end where its bar was dropped, at pos
    // along the splitter; FALSE, leaving it as it was, when a dynamic splitter is to lose it instead.
    BOOL SetTrackedSize(std::vector<RowColInfo>& info, int gap, int pos);

    int m_nMaxRows = 1, m_nMaxCols = 1;
    int m_nRows = 0, m_nCols = 0;
    CSize m_sizeMin{10, 10};
    std::vector<RowColInfo> m_rowInfo;
    std::vector<RowColInfo> m_colInfo;
    CRuntimeClass* m_pDynamicViewClass = nullptr;
    BOOL m_bHasHScroll = FALSE, m_bHasVScroll = FALSE;
    Hit m_tracking = Hit::None;
    int m_trackIndex = 0;
    CPoint m_trackStart{0, 0};
};
