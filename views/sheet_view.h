// CSheetView: the view of the design's sheets (template 4003). Over the sheet view base it adds
// the two zone rulers along the top and left edges, the sheet frame and, on paper, the zone
// bands, the single-colour overlay of a sheet that is only shown, the design commands that make
// the wire, bus, connector, placement and label tools, the sheet's own handle, move and drop
// tools, and the zone frame, place-from-library and find commands.
#pragma once

#include "views/ruler_wnd.h"
#include "views/sheet_view_base.h"

#include <memory>

class CFile;
class CSheetDoc;

class CSheetView : public CSheetViewBase {
    DECLARE_DYNCREATE(CSheetView)
public:
    CSheetView();
    ~CSheetView() override;

    CSheetDoc* GetSheetDoc() const;
    ZoneGeometry GetZoneGeometry();
    CRulerWnd* GetRuler(int nOrientation) const {
        return nOrientation == 0 ? m_pRulerH.get() : m_pRulerV.get();
    }
    // Whether the sheet only shows (its owner's display mode 2): no edits, one colour.
    BOOL IsShowOnly();
    // The margins in ruler units (0 while the sheet frame is hidden).
    int GetVerticalMarginBand(int nUnused);
    int GetHorizontalMarginBand(int nUnused);
    // Areas that must be repainted with the next scroll (client coordinates).
    CRect m_rectPending1{0, 0, 0, 0};
    CRect m_rectPending2{0, 0, 0, 0};
    // The strips the rulers take above and left of the page: (width, height), 0 while hidden.
    CSize GetRulerStrip();
    // Places the rulers along the view's top and left edges (the view keeps the rest); in a
    // ruler splitter, the splitter places them.
    void RecalcRulerLayout();

    // ---- Drawing ----
    void OnDraw(CDC* pDC) override;
    void DrawGrid(CDC* pDC, CDrawingDoc* pDoc, BOOL bHidden) override;
    void DrawForeground(CDC* pDC, CDrawingDoc* pDoc, const CRect& clip) override;
    void DrawPageBackground(CDC* pDC, CDrawingDoc* pDoc) override;
    void DrawSheetFrame(CDC* pDC, CDrawingDoc* pDoc, BOOL bOuter) override;

    // ---- Tools ----
    CEditTool* CreateToolForCommand(UINT nID, CPoint docPoint) override;
    CEditTool* CreateHandleTool(CDrawObj* pObj, int nHandle, const CPoint* pPoint) override;
    CEditTool* CreateMoveTool(CPoint logical, CPoint docPoint, int nHit) override;
    CEditTool* CreateDropTool(COleDataObject* pDataObject, CPoint docPoint) override;
    // The drop tool of an element stream (place from library); the stream stays the caller's.
    CEditTool* CreateStreamDropTool(CFile* pStream, CPoint docPoint);

    // ---- The view ----
    // The ruler splitter's notices that its panes are shown (6231) or hidden (6232). They come
    // here, not as commands: as commands they are the pin mark and symbol placement tools.
    virtual void OnSplitterNotice(UINT nCommand) { static_cast<void>(nCommand); }
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnPaint();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);

    // ---- Commands ----
    void OnZoneFrame();
    void OnPaletteShortcut(UINT nID);
    void OnUpdatePaletteShortcut(CCmdUI* pCmdUI);
    void OnSpacePress();
    void OnEnterPress();
    void OnConnectorFree();
    void OnConnectorConstrained();
    void OnUpdateConnector(CCmdUI* pCmdUI);
    void OnSheetRotate();
    void OnSheetMirrorH();
    void OnSheetMirrorV();
    void OnRefresh();
    void OnObjectCommand();
    // One object: its own action; several: their shared properties in one editor.
    void OnObjectProperties();
    // The selection's properties in a window that stays open beside the sheet.
    void OnPropertiesWindow();
    void OnUpdatePropertiesWindow(CCmdUI* pCmdUI);
    void OnOpenSelected();
    void OnUpdateSecondLayer(CCmdUI* pCmdUI);
    void OnUpdateEditing(CCmdUI* pCmdUI);
    // The library browser's stored circuit, dropped on the sheet where the mouse takes it.
    void OnPlaceFromLibrary();
    void OnFind();
    // The go-to sheet from the cursor, or from where the context menu was opened: the cursor
    // moves to the point its active page names.
    void OnGotoAtCursor();
    void OnGotoAtContextPoint();
    void OnUpdateGoto(CCmdUI* pCmdUI);
    void GetContextMenuItems(std::vector<std::pair<UINT, UINT>>& rItems) override;

    // The search of the find command, kept for the next one.
    static CString s_strFindText;
    static int s_nFindMatchCase;
    static int s_nFindClass;
    // The find dialog's classes: 0 parts, 1 items (the words of the definition's names), then
    // net names, labels, ports, sheet connectors and graphic texts.
    static constexpr int kFindItems = 1;

    DECLARE_MESSAGE_MAP()

protected:
    void PressPaletteTool(CPaletteBar* pBar, UINT nID) override;
    // The highlight is cleared after a press unless the press kept to it.
    void ApplyHighlightRule();
    // Selects every shape of the sheet whose element matches the search; the count selected.
    int SelectMatches(LPCSTR lpszText, BOOL bMatchCase, int nClass);
    // Class 1: the elements on this sheet of every word of the definition's word index that
    // matches.
    int SelectWordMatches(LPCSTR lpszText, BOOL bMatchCase);

    std::unique_ptr<CRulerWnd> m_pRulerH;
    std::unique_ptr<CRulerWnd> m_pRulerV;
    BOOL m_bInLayout = FALSE;
};
