// CSheetViewBase: the page view of the editor's sheet documents. The background and the grid come
// from the GDI cache, the palette's drawing commands make the design drawing tools, presses and
// keys follow the design editor's rules, the right button offers the commands of the active tool
// or of the selected objects, the selection turns and mirrors, and sheets print through the
// view's own page loop, scaled as the print dialog chose.
#pragma once

#include "views/page_view.h"

#include <utility>
#include <vector>

class CPaletteBar;
class CPrintInfo;

// The cache colours of a sheet's background, grid and frame.
constexpr int kColorSheetBackground = 250;
constexpr int kColorGrid = 249;
constexpr int kColorSheetFrame = 241;

class CSheetViewBase : public CPageView {
    DECLARE_DYNCREATE(CSheetViewBase)
public:
    // The candidates of the context menu of several selected objects, in menu order.
    static const UINT s_multiSelectionCommands[];
    // Inches per millimetre (metric print offsets), and millimetres to the sheet sizes' unit.
    static constexpr double kOffsetMetricFactor = 1.0 / 25.4;
    static constexpr double kSizeMetricFactor = 1.0 / 25.4;

    CSheetViewBase();

    // ---- Tools ----
    CEditTool* CreateToolForCommand(UINT nID, CPoint docPoint) override;
    virtual CEditTool* CreateDesignMoveTool(CPoint point, CPoint docPoint);
    virtual CEditTool* CreateDesignHandleTool(int nValue, CPoint docPoint);
    // The page that prints (the design type view prints its design's rectangle).
    virtual void GetPageSize(CSize* pSize);
    // Every selected object may be copied (a copy drag).
    BOOL SelectionCanDuplicate();

    // ---- Drawing ----
    void DrawGrid(CDC* pDC, CDrawingDoc* pDoc, BOOL bHidden) override;

    // ---- Printing ----
    // Prepares a print info for this view (the print loop and the preview call it first).
    virtual BOOL PreparePrintInfo(CPrintInfo* pInfo);
    // Runs one print job; bWithDialog shows the print dialog, else its stored choices print.
    void PrintSheet(BOOL bWithDialog);
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    int GetPrintScale() const { return m_nPrintScale; }
    void SetPrintScale(int nPercent) { m_nPrintScale = nPercent; }
    // The offsets (inches) of the page loop; a printing of several sheets sets them per sheet.
    void SetPrintOffsets(float fOffsetX, float fOffsetY) {
        m_fPrintOffsetX = fOffsetX;
        m_fPrintOffsetY = fOffsetY;
    }
    // The pages across and down the printed sheet covers (at least one each).
    CSize PrintTiles(CDC* pDC);
    // The units per inch of the document (a sheet's page, else 100).
    double PrintUnitsPerInch();
    CPoint GetContextPoint() const { return m_ptContext; }

    // ---- Mouse and keys ----
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // Builds the context menu at a client point; the menu's items are enabled through the routing.
    void ShowContextMenu(CPoint client);
    // The items of the context menu, without showing it: {command, string} in order.
    virtual void GetContextMenuItems(std::vector<std::pair<UINT, UINT>>& rItems);

    // ---- Commands ----
    void OnPressAtCursor();
    void OnActAtCursor();
    void OnShortcut(UINT nID);
    void OnRotate();
    void OnMirrorH();
    void OnMirrorV();
    void OnMirrorHV();
    void OnUpdateRotate(CCmdUI* pCmdUI);
    void OnUpdateMirror(CCmdUI* pCmdUI);
    void OnOwnerToFront();
    void OnPrintWithDialog();
    void OnPrintDirect();
    void OnPreview();
    // A palette tool chosen from a menu or the main tool bar, as its palette button would be.
    void OnPaletteTool(UINT nID);
    void OnUpdatePaletteTool(CCmdUI* pCmdUI);
    // The polygon tool (palette command 2138) under a command of its own.
    void OnPlacePolygon();
    void OnUpdatePlacePolygon(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

protected:
    // The document's palette when it offers the tool and the document lets it be chosen, else null.
    CPaletteBar* PaletteOffering(UINT nID);
    // Presses an offered tool on the palette; views whose shortcuts prepare a tool first do so here.
    virtual void PressPaletteTool(CPaletteBar* pBar, UINT nID);
    // The press at the cursor that Space and the cursor commands make.
    void PressAtCursor();
    void DoubleClickAtCursor();
    CPoint CursorClient();
    // Where a press at the client point picks: the document point, not snapped to the grid.
    CPoint PickPoint(CPoint client);
    static UINT KeyButtonFlags();
    // Turns or mirrors the selection about its centre as one command, or the tool without one.
    void TransformSelection(int nAngle, BOOL bHorizontal, BOOL bVertical, BOOL bRecalcFirst);
    // The print loop (print info supplied by the caller).
    void RunPrintLoop(CPrintInfo* pInfo);

    float m_fPrintOffsetX = 0.0f; // inches
    float m_fPrintOffsetY = 0.0f;
    CPoint m_ptContext{0, 0};
};
