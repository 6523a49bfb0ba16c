// The scrolling view bases of the editor's views: keyboard scrolling, a device context prepared on
// demand, and the tool palette of the document's template. CKeyScrollView scrolls through the class
// library's CScrollView (the page views); CKeyView scrolls by itself, in whole rows vertically and
// in pixels horizontally (the item view).
#pragma once

#include "platform/afx/views/scroll_view.h"

class CNamedCollection;
class CPaletteDocTemplate;

class CKeyScrollView : public CScrollView {
    DECLARE_DYNAMIC(CKeyScrollView)
protected:
    CKeyScrollView() = default;

public:
    // Prepares a device context to draw or measure with, and undoes that.
    virtual void BeginDraw(CDC* pDC) { (void)pDC; }
    virtual void EndDraw(CDC* pDC) { (void)pDC; }
    // The property item of the selection, or null.
    virtual CNamedCollection* GetSelectedItem() { return nullptr; }
    // The document's template when it has a palette, else null.
    virtual CPaletteDocTemplate* GetPaletteTemplate() const;

    // The window's DC after BeginDraw; ReleaseClientDC ends it.
    CDC* GetClientDC();
    void ReleaseClientDC(CDC* pDC);
    CNamedCollection* GetTemplateSettings() const;

    void OnEditItemProperties();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()
};

class CKeyView : public CView {
    DECLARE_DYNAMIC(CKeyView)
protected:
    CKeyView() = default;

public:
    virtual void BeginDraw(CDC* pDC) { (void)pDC; }
    virtual void EndDraw(CDC* pDC) { (void)pDC; }
    // Rows in a height (one more for a part row with bCeiling); kept as the visible rows with bStore.
    virtual int RowsForHeight(int nHeight, BOOL bCeiling, BOOL bStore);
    virtual void RecalcScrollInfo();
    virtual void UpdateScrollInfo(int cx, int cy);
    // (horizontal line step, row height), (horizontal page step, page height), (total width, rows).
    virtual void GetLineSize(CSize* pSize, CDC* pDC) = 0;
    virtual void GetPageSize(CSize* pSize, CDC* pDC) = 0;
    virtual void GetTotalSize(CSize* pSize, CDC* pDC) = 0;
    virtual CNamedCollection* GetSelectedItem() { return nullptr; }
    virtual CPaletteDocTemplate* GetPaletteTemplate() const;

    CDC* GetClientDC();
    void ReleaseClientDC(CDC* pDC);
    CNamedCollection* GetTemplateSettings() const;

    void SetScrollMetrics(int nTotalWidth, int nTotalRows, int nPageX, int nPageY, int nLineX, int nRowHeight,
                          int nRowsPerPage, int nClientWidth, int nClientHeight);
    // Scrolls the window contents by pixels (moves the children while it is hidden).
    void ScrollContent(int dx, int dy);
    // Scrolls so that the cell (column, row) comes to the top left.
    void ScrollToCell(CDC* pDC, CPoint cell);

    // The code: low byte horizontal, high byte vertical, 0xFF leaves that bar.
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    void OnEditItemProperties();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    int GetTotalWidth() const { return m_nTotalWidth; }
    int GetTotalRows() const { return m_nTotalRows; }
    int GetRowsPerPage() const { return m_nRowsPerPage; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    int GetRowHeight() const { return m_nRowHeight; }

    DECLARE_MESSAGE_MAP()

protected:
    int m_nTotalWidth = 0;
    int m_nTotalRows = 0;
    int m_nRowsPerPage = 0;
    int m_nCurrentX = 0;
    int m_nCurrentRow = 0;
    int m_nVisibleRows = 0;
    int m_nLineX = 0;
    int m_nRowHeight = 0;
    int m_nPageX = 0;
    BOOL m_bUpdating = FALSE;
};

// The scroll-bar code of a scrolling key, or -1: low byte horizontal, high byte vertical, 0xFF for
// the bar that stays (Ctrl turns the page, Home and End keys to the horizontal bar).
int KeyScrollCode(UINT nChar, BOOL bCtrl);
