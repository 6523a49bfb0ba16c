// The mouse tool family: a short-lived object that carries one gesture in a sheet view (drawing a
// figure, a rubber band, a drag of the selection or of one handle, placing dropped objects).
//
// The view makes the tool and hands it to the drawing document, which owns it as its one active
// tool; the view forwards every press, move, release and double click to it. The tool keeps an
// anchor and a current point in document units and draws exclusive-or feedback, so that drawing
// it twice erases it. It never changes the document while the mouse moves: when it ends, the
// document applies its result by the tool's mode (CDrawingDoc::ApplyToolResult).
//
// Tool modes (m_nMode):
//   1, 2   drag one handle of the single selected object (2 constrained)
//   3      rubber-band selection        4  zoom rectangle (the view zooms itself)
//   5      Ctrl drag of the selection (copy)        6  drag of the selection (move)
//   7, 8   create an object (8 constrained)
//   9, 10  press on an already selected object before any drag (9 with Ctrl): click selection
//   11     place pasted or dragged-in objects
// State 6 marks a cancelled gesture, which yields no result (except the click selection of a
// selection-drag or handle tool still in mode 9 or 10).
#pragma once

#include "graphics/objects/draw_obj.h"
#include "platform/afx/core/cmd_target.h"
#include "platform/afx/core/geometry.h"

class CCmdUI;
class CDC;
class CDrawingDoc;
class CGdiCache;
class CPen;
class CBrush;
class CView;

// Tool modes.
constexpr int kToolModeHandle = 1;
constexpr int kToolModeHandleConstrained = 2;
constexpr int kToolModeSelectRect = 3;
constexpr int kToolModeZoomRect = 4;
constexpr int kToolModeCopySelection = 5;
constexpr int kToolModeMoveSelection = 6;
constexpr int kToolModeCreateObject = 7;
constexpr int kToolModeCreateConstrained = 8;
constexpr int kToolModeClickCtrl = 9;
constexpr int kToolModeClick = 10;
constexpr int kToolModePlace = 11;

// A cancelled gesture.
constexpr int kToolStateCancelled = 6;

// The view hints through which a tool has its feedback erased (before a change of what it
// shows) and drawn again (after it) in the views of its document.
constexpr LPARAM kHintToolErase = -7;
constexpr LPARAM kHintToolDraw = -8;

// The rubber-band colour index (the cache's exclusive-or pen).
constexpr int kRubberBandColor = 47;

// The selection button of the palettes, to which a tool without a result returns.
constexpr int kSelectionCommand = 2126;

// A tool's context menu and command-state table: {command id, value} pairs ended by id 0 (the
// same form as the objects' tables).
using ToolCommandEntry = DrawObjCommand;

class CToolBase : public CCmdTarget {
    DECLARE_DYNAMIC(CToolBase)
public:
    CToolBase() = default;
    CToolBase(const CToolBase&) = delete;
    CToolBase& operator=(const CToolBase&) = delete;

    int m_nMode = 0;  // what the document does with the result; set by the creator
    int m_nState = 0; // kToolStateCancelled: the gesture was cancelled
};

class CEditTool : public CToolBase {
    DECLARE_DYNAMIC(CEditTool)
public:
    CEditTool() = default;

    CPoint m_ptAnchor{-1, -1};  // where the gesture started; (-1, -1) unset
    CPoint m_ptCurrent{-1, -1}; // where the mouse is now; set and unset with the anchor

    void SetAnchor(CPoint point) { m_ptAnchor = m_ptCurrent = point; }
    void SetPoint(CPoint point) { m_ptCurrent = point; }
    // The offset from the anchor to the point of a feedback drawing (the current point when none
    // is given).
    CPoint OffsetFromAnchor(const CPoint* pPoint) const {
        return CPoint((pPoint != nullptr ? *pPoint : m_ptCurrent) - m_ptAnchor);
    }

    // ---- Events, as the view hands them on ----------------------------------------------
    // A press while the tool is not tracking.
    virtual void Begin(CPoint point);
    // A move while tracking; press, release and double click track their point first.
    virtual void Track(CPoint point);
    // Each answers whether the tool is finished.
    virtual BOOL PressWhileTracking(CPoint point);
    virtual BOOL Release(CPoint point);
    virtual BOOL DoubleClick(CPoint point);
    // A move while not tracking.
    virtual void Hover(CPoint point, CView* pView);

    // ---- Feedback -----------------------------------------------------------------------
    virtual void DrawExtra(CDC* pDC, CGdiCache* pCache, int nZoom);
    // The rubber band at pPoint, or at the current point when null.
    virtual void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint);
    // Shift XOR ConstrainedByDefault, told before every move while tracking.
    virtual void SetConstrained(BOOL bConstrained);
    // FALSE: the view hands on the exact document point, not the grid-snapped one.
    virtual BOOL SnapsToGrid();
    // Asked after Track with the point at which the feedback was last drawn.
    virtual BOOL NeedsRedraw(int x, int y);
    virtual BOOL HasResult();

    // ---- Commands of the tool while it is active -----------------------------------------
    virtual void Rotate();
    virtual void Mirror(BOOL bHorizontal, BOOL bVertical);
    virtual void ToolCommand(CView* pView);
    virtual BOOL ConstrainedByDefault();
    // TRUE: the view erases and redraws in its own window instead of telling all views.
    virtual BOOL DrawsIncrementally();
    // The tool's context-menu and command-state table, or null.
    virtual const ToolCommandEntry* GetCommandTable();

    // ---- The result ---------------------------------------------------------------------
    // Modes 7 and 8: the object to add and select, or null. The flag is 1 for a sheet of the
    // design database (the tools create elements there and answer null), else 0.
    virtual CDrawObj* CreateResult(int nFlag);
    // Modes 1 and 2: the second delta of the handle drag for the offset (the other end of an
    // arc), or null.
    virtual const CPoint* CreateResult(CPoint offset);
    // The document's translate operation while this tool is active, and mode 11: TRUE when the
    // tool moved (placed) the objects itself.
    virtual BOOL CreateResult(CDrawingDoc* pDoc);
    // After modes 7 and 8: TRUE returns the palette to its selection button.
    virtual BOOL EndsAfterCreate();
    // The document's duplicate operation while this tool is active: TRUE when the tool copied
    // the selection itself.
    virtual BOOL EndsAfterCreate(CDrawingDoc* pDoc);
    // The selection-drag tools: runs the drag detection; TRUE when a drag started.
    virtual BOOL DetectDrag(CView* pView);

    // ---- What the view and the document read of every tool --------------------------------
    virtual BOOL IsTracking() const;
    virtual void SetTracking(BOOL bTracking);
    // Bit 1: the current point once differed from the anchor.
    virtual int GetMovedFlags() const;
    // The handle a handle drag (modes 1 and 2) moves; 0 for other tools.
    virtual int GetHandle() const;
    // The cursor the view shows while the tool is active; null: the view's tool cursor (2051).
    virtual HCURSOR GetCursor() const;
    // An opaque value kept for the creator.
    virtual int GetCallerValue() const;
    virtual void SetCallerValue(int nValue);
};

class CEditToolA : public CEditTool {
    DECLARE_DYNAMIC(CEditToolA)
public:
    CEditToolA() = default;

    // What the device context had before exclusive-or drawing began (empty outside one call).
    int m_nSavedRop2 = 0;
    HGDIOBJ m_hSavedPen = nullptr;
    HGDIOBJ m_hSavedBrush = nullptr;
    BOOL m_bTracking = FALSE; // following the mouse (button down, or between clicks)
    int m_nMoved = 0;         // bit 1: the current point once differed from the anchor
    int m_nCallerValue = 0;
    HCURSOR m_hCursor = nullptr;
    BOOL m_bSnap = FALSE; // always ask for grid-snapped points

    void Begin(CPoint point) override;
    void Track(CPoint point) override;
    void Hover(CPoint point, CView* pView) override;
    BOOL SnapsToGrid() override;
    BOOL NeedsRedraw(int x, int y) override;
    BOOL HasResult() override;

    BOOL IsTracking() const override;
    void SetTracking(BOOL bTracking) override;
    int GetMovedFlags() const override;
    HCURSOR GetCursor() const override;
    int GetCallerValue() const override;
    void SetCallerValue(int nValue) override;

    // Exclusive-or pen mode (R2_XORPEN) with the pen (when given) and the brush (the stock
    // hollow brush when none); EndXorDraw puts the previous ones back.
    void BeginXorDraw(CDC* pDC, CPen* pPen, CBrush* pBrush);
    void EndXorDraw(CDC* pDC);
    // Whether the command id is in the tool's command table.
    BOOL IsCommandInTable(UINT nID);

    // The rubber-band pen of the cache (colour 47) with the given width class and pen style.
    static CPen* GetRubberBandPen(CGdiCache* pCache, int nWidth, int nPenStyle);

protected:
    // The commands of the table are enabled while the tool is active; the edits of the
    // selection are not.
    void OnUpdateTableCommand(CCmdUI* pCmdUI);
    void OnUpdateDisabledCommand(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
