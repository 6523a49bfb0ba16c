// Print preview: the main frame's client area shows the pages of a view as the printer would print
// them, one or two at a time, with the preview bar (a dialog bar from a template) above them.
// CPreviewDC draws on the screen what the view draws for the printer: its attribute DC is the
// printer's, its output DC the preview window's, with the printer's mapping scaled to the page.
#pragma once

#include "platform/afx/gdi/dc.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/views/scroll_view.h"

class CDialogBar;

class CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC() = default;

    void SetAttribDC(HDC hDC) override;
    void SetOutputDC(HDC hDC) override;
    void ReleaseOutputDC() override;
    // Screen pixels per printer pixel (nNumerator / nDenominator) and where the page begins.
    void SetScaleRatio(int nNumerator, int nDenominator);
    void SetTopLeftOffset(CPoint topLeft);

    int SaveDC() override;
    BOOL RestoreDC(int nSavedDC) override;
    int SetMapMode(int nMapMode) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint OffsetViewportOrg(int nWidth, int nHeight) override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    CPoint SetWindowOrg(int x, int y) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;

protected:
    // Gives the output DC the printer's mapping, scaled and moved onto the page.
    void MirrorMappingMode();
    // Sets a mapping value of the attribute DC, gives it to the output DC, and answers the old one.
    template <class Value, class Set, class... Args>
    Value SetMapping(Set set, Args... args);

    int m_nScaleNum = 1;
    int m_nScaleDen = 1;
    CPoint m_topLeft{0, 0};
};

class CPreviewView : public CScrollView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    // Prepares printing with pPrintView for the preview; FALSE when it refuses.
    virtual BOOL SetPrintView(CView* pPrintView);
    // Shows nPage (kept within the document's pages) first, with its number on the vertical bar.
    void SetCurrentPage(UINT nPage);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    int GetPageCount() const { return m_nPages; }
    CPrintInfo* GetPreviewInfo() const { return m_pPreviewInfo; }

    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    // The preview bar's commands.
    virtual void OnPreviewClose();
    virtual void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    BOOL OnEraseBkgnd(CDC* pDC);
    // The vertical bar pages: a line or a page down shows the next page, its ends the first and
    // the last, its thumb the page it is dragged to.
    void OnSize(UINT nType, int cx, int cy);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    CPrintPreviewState* m_pPreviewState = nullptr;
    CDialogBar* m_pToolBar = nullptr;
    CView* m_pOrigView = nullptr;
    CView* m_pPrintView = nullptr;

    DECLARE_MESSAGE_MAP()

protected:
    // The print info of the preview (a derived view may put its own print dialog in it).
    virtual CPrintInfo* CreatePreviewInfo();
    // The rectangle of page slot i (0 or 1) in the window.
    CRect PageRect(int nSlot) const;

    CPrintInfo* m_pPreviewInfo = nullptr;
    CPreviewDC* m_pPreviewDC = nullptr;
    CDC m_dcPrint;
    CSize m_sizePrinterPPI{300, 300};
    CSize m_sizePrinterPage{2480, 3508}; // pixels
    int m_nPages = 1;
    int m_nZoom = 0; // 0 the whole page, 1 and 2 larger
    UINT m_nCurrentPage = 1;
};

// Whether the user cancelled the last print job in its status dialog.
BOOL AfxPrintUserAborted();
