// CPageView: a drawing document at a zoom in percent, and the place where the mouse meets the
// document's active tool. It converts between client pixels and document units (a document
// coordinate v shows at v * zoom / 100 less the scroll position), draws the two layers, the grid
// and the selection marks, keeps the tool's exclusive-or feedback on the screen, scrolls while a
// tool drags at the window's edge, offers the zoom and go-to commands and makes the tools a press
// asks for. The sheet views derive from it.
#pragma once

#include "views/key_scroll_view.h"

#include <cstdint>

class CDrawingDoc;
class CDrawObj;
class CEditTool;
class COleDataObject;
class CZoomHint;

class CPageView : public CKeyScrollView {
    DECLARE_DYNCREATE(CPageView)
public:
    static constexpr UINT_PTR kAutoscrollTimer = 1;
    static constexpr UINT kAutoscrollMs = 10;
    static constexpr int kDefaultMaxZoom = 3000;
    static constexpr int kDefaultFitZoom = 10;
    // The product page size by zoom that the scroll range takes (16-bit scroll positions).
    static constexpr int64_t kZoomRange = 3276700;
    // The layer factor (the second layer's scale and the autoscroll speed are percents).
    static constexpr double kLayerFactor = 0.01;
    // The margin ZoomToRect leaves around the rectangle.
    static constexpr double kFitFactor = 0.9;
    // A grid whose step shows smaller than this many pixels is not drawn.
    static constexpr int kMinGridPixels = 10;

    CPageView();
    ~CPageView() override;

    CDrawingDoc* GetDrawingDoc() const;
    // The document's active tool when it is a mouse tool, else null.
    CEditTool* GetActiveEditTool() const;

    // ---- Drawing (overridable steps of OnDraw) ----
    void BeginDraw(CDC* pDC) override;
    void EndDraw(CDC* pDC) override;
    virtual void DrawLayer(CDC* pDC, CDrawingDoc* pDoc, const CRect& clip);
    virtual void DrawForeground(CDC* pDC, CDrawingDoc* pDoc, const CRect& clip);
    virtual void DrawGrid(CDC* pDC, CDrawingDoc* pDoc, BOOL bHidden);
    virtual void DrawPageBackground(CDC* pDC, CDrawingDoc* pDoc);
    virtual void DrawSheetFrame(CDC* pDC, CDrawingDoc* pDoc, BOOL bOuter);

    // ---- Tool factories ----
    // Dragging a handle of a selected object; starts at pPoint or, without one, at the handle.
    virtual CEditTool* CreateHandleTool(CDrawObj* pObj, int nHandle, const CPoint* pPoint);
    // The tool of a palette command at a document point.
    virtual CEditTool* CreateToolForCommand(UINT nID, CPoint docPoint);
    // Moving or copying the selection (copying with Ctrl).
    virtual CEditTool* CreateMoveTool(CPoint logical, CPoint docPoint, int nHit);
    // Placing pasted or dropped data; the page view makes none. The tool owns the data object.
    virtual CEditTool* CreateDropTool(COleDataObject* pDataObject, CPoint docPoint);
    // Hands clipboard data to a drop tool (the view owns the data object from here).
    virtual void PasteData(COleDataObject* pDataObject);
    // Zooms in by the zoom step around the cursor (bUseCursor), the selection or the middle.
    virtual void ZoomAtCursor(BOOL bUseCursor, BOOL bMoveCursor);

    // ---- Coordinates ----
    // The client point becomes logical in place; the document point comes out, snapped when the
    // document snaps to its grid.
    void ClientToDoc(CPoint& rClient, CPoint& rDoc);
    CPoint ClientToDoc(CPoint client);
    // Without snapping.
    void ClientToDocExact(CPoint& rPoint);
    void DocToClient(CPoint& rPoint);
    void ClientRectToDoc(CRect& rRect);
    void GetVisibleDocRect(CRect& rRect);
    void GetVisibleDocCenter(CPoint& rPoint);
    void GetPageRect(CRect& rRect);
    void GetVisiblePageRect(CRect& rRect);
    BOOL IsPointInView(CPoint client);
    static void ClampToRect(const CRect& rect, CPoint& rPoint);
    void ClampToVisiblePage(CPoint& rPoint);
    void DrawSelectionMarks(CDC* pDC, CDrawingDoc* pDoc, const CRect& rect);
    BOOL IsOverSelection(CPoint point);
    // Redraws the tool's feedback at once on a client DC.
    void UpdateToolFeedback(BOOL bErasePrimary, BOOL bDrawPrimary, BOOL bEraseSecondary, BOOL bDrawSecondary);

    // Percent scaling with the view's zoom (64-bit products, the fraction dropped).
    int Scale(int v) const;
    int Unscale(int v) const;

    // ---- Zoom and position ----
    void SetZoom(int nPercent, BOOL bInvalidate);
    int GetZoom() const { return m_nZoom; }
    int GetMaxZoom() const { return m_nMaxZoom; }
    int GetFitZoom() const { return m_nFitZoom; }
    void CenterOn(CPoint docPoint);
    void CenterOnAndPoint(CPoint docPoint);
    void ZoomToRect(const CRect& docRect);
    void ZoomAround(int nPercent, CPoint docPoint);
    void ZoomIn(const CPoint* pDocPoint);
    void ZoomOut(const CPoint* pDocPoint);
    // One autoscroll step toward a client point near the edge; TRUE when it scrolled.
    BOOL AutoscrollStep(CPoint client);
    BOOL IsAutoscrolling() const { return m_bAutoscrolling; }
    CPoint GetFeedbackPoint() const { return m_ptFeedback; }

    // The grid and the sheet frame as this view shows them.
    BOOL IsGridShown() const { return m_bGridShown; }
    void SetGridShown(BOOL bShown) { m_bGridShown = bShown; }
    BOOL IsSheetFrameShown() const { return m_bSheetFrameShown; }
    void SetSheetFrameShown(BOOL bShown) { m_bSheetFrameShown = bShown; }

    // ---- Tools ----
    // Ends the active tool: the zoom rectangle zooms, any other mode the document applies.
    void FinishTool(int nApply);
    // Makes the tool the document's active one.
    void SetActiveTool(CEditTool* pTool);

    // ---- The view ----
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    BOOL OnEraseBkgnd(CDC* pDC);

    // Commands.
    void OnZoomOut();
    void OnCenterOnCursor();
    void OnZoomToSelection();
    void OnZoomToExtents();
    void OnZoomRect();
    void OnZoomDialog();
    void OnGotoPosition();
    void OnToggleGrid();
    void OnToggleSheetFrame();
    void OnToggleSnap();
    void OnEndTool();
    void OnEditPaste();
    void OnRedrawFrame();
    void OnZoomInAtCursor();
    void OnZoomIn();
    void OnUpdateGrid(CCmdUI* pCmdUI);
    // Zooming in stops at the largest zoom, out at the page's fit; the extents need a drawing.
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    void OnUpdateZoomToExtents(CCmdUI* pCmdUI);
    void OnUpdateSheetFrame(CCmdUI* pCmdUI);
    void OnUpdateSnap(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);

    // The process-wide flag of a job on a plotter.
    static BOOL s_bPlotter;

    DECLARE_MESSAGE_MAP()

protected:
    // The feedback painter of the active tool on a DC prepared with the scroll offset.
    void PaintFeedback(CDC* pDC, BOOL bErasePrimary, BOOL bDrawPrimary, BOOL bEraseSecondary,
                       BOOL bDrawSecondary);
    void PaintFeedbackOnClient(BOOL bErasePrimary, BOOL bDrawPrimary, BOOL bEraseSecondary,
                               BOOL bDrawSecondary);
    // The point a tool gets: snapped unless the tool asks for the exact one.
    CPoint ToolPoint(CPoint client, CEditTool* pTool);
    // The autoscroll band: the client rectangle shrunk by the document's margin percent.
    CRect AutoscrollInner();
    // The point a zoom in or out keeps in place: the one given, else the visible part's centre.
    CPoint ZoomPoint(const CPoint* pDocPoint);
    // Mouse flags from the keyboard and the buttons.
    static UINT KeyMouseFlags(BOOL bShiftAlways);
    // The palette's current command, or the pointer without a palette (or a document).
    static int CurrentPaletteCommand(CDrawingDoc* pDoc);
    void NotifyCursorPos(const CPoint* pDocPoint);
    // The page size the zoom limits and the scroll range come from.
    virtual CSize GetDocPageSize();
    // A rectangle selection tool at a document point, with its mode.
    CEditTool* MakeRectTool(CPoint docPoint, int nMode);
    // The tool mode of a new creating tool: 8 when Shift XOR its default constrains it.
    static int CreateModeFor(CEditTool* pTool, UINT nFlags);
    // The other page views of the same document.
    template <typename Fn>
    void ForEachPageView(Fn fn);

    int m_nZoom = 100;
    int m_nSavedZoom = -1;
    int m_nMaxZoom = kDefaultMaxZoom;
    int m_nFitZoom = kDefaultFitZoom;
    CPoint m_ptFeedback{-1, -1};
    BOOL m_bSecondaryShown = FALSE;
    BOOL m_bAutoscrolling = FALSE;
    CPoint m_ptAutoscroll{0, 0};
    HCURSOR m_hSavedCursor = nullptr;
    BOOL m_bPaintingSuppressed = FALSE;
    int m_nPrintScale = 100;
    BOOL m_bGridShown = TRUE;
    BOOL m_bSheetFrameShown = TRUE;
    // Tiling of the default printing.
    int m_nPrintColumns = 1;
    int m_nPrintPages = 1;
};

// The percent operations of the views: v * percent / 100 and back, the fraction dropped, with
// 64-bit products so that no large page or zoom overflows.
int ScaleByPercent(int v, int nPercent);
int UnscaleByPercent(int v, int nPercent);
