// CView: a window that shows a document. It joins its document when it is created (the create
// context names it), draws through OnDraw (also when printing), hears of changes through OnUpdate,
// passes commands it does not handle to its document, becomes its frame's active view on a click,
// and prints and previews through the library's print loop (printing/).
#pragma once

#include "platform/afx/core/afx_res.h"
#include "platform/afx/windows/wnd.h"

class CDocument;
class CPrintInfo;
class CPreviewView;
class CSplitterWnd;
class COleDataObject;
struct CPrintPreviewState;

// What a drop would do (COleDropTarget, the views' drag handlers).
using DROPEFFECT = DWORD;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000u

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
protected:
    CView();

public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    virtual BOOL IsSelected(const CObject* pDocItem) const;
    // The splitter the view is a pane of (bAnyState: also while it is not shown split), or null.
    static CSplitterWnd* GetParentSplitter(const CWnd* pWnd, BOOL bAnyState);
    // The scroll bar that scrolls this view: the splitter's shared one, or null for its own.
    virtual HWND GetScrollBarCtrl(int nBar) const;

    // Updates.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    // Drawing, on the screen and on the printer.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnDraw(CDC* pDC) = 0;

    // Scrolling (the splitter asks its panes).
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    // Printing: the print loop calls these in this order (printing/print_loop.cpp).
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // The print dialog (or, for preview and direct printing, the default printer); FALSE when
    // cancelled or there is no printer.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Shows the print preview of pPrintView in the main frame, with the preview bar nIDResource.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);

    // Drag and drop (a COleDropTarget registered for the view calls these).
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    // Handlers.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    void OnFilePrint();
    void OnFilePrintPreview();
    // Ends a print preview that showed this view.
    void OnEndPreviewMode();

    DECLARE_MESSAGE_MAP()

protected:
    CDocument* m_pDocument = nullptr;

    friend class CDocument;

private:
    // The print loop's pages (bError set when a page cannot start or end, or the user cancels).
    void PrintPages(CPrintInfo& printInfo, CDC& dcPrint, HWND hStatus, UINT nStartPage, UINT nEndPage,
                    int nStep, const CString& pageFormat, BOOL& bError);
};
