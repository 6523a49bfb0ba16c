// The shape-creating tools: lines, arcs, rectangles and ellipses, polylines and polygons, texts,
// bitmaps and filled areas. Each shows its figure as exclusive-or feedback while the user drags
// or clicks and, when it ends, creates one graphic object, which the drawing document adds and
// selects (modes 7 and 8). The design tools derive from these and replace the creation step.
#pragma once

#include "resources/view_ids.h"
#include "views/tools/tool_base.h"

#include <memory>
#include <vector>

class CBitmap;

// The tools' four commands while they are active: the sheet view's turn and two mirrors, and the
// object properties command for the tool's options.
constexpr UINT kToolRotateCommand = ID_SHEET_ROTATE;
constexpr UINT kToolMirrorHCommand = ID_SHEET_MIRROR_H;
constexpr UINT kToolMirrorVCommand = ID_SHEET_MIRROR_V;
constexpr UINT kToolOptionsCommand = ID_OBJECT_PROPERTIES;

// A text wider than this (document units) is laid out again within it.
constexpr int kTextToolMaxWidth = 400;

class CShapeTool : public CEditToolA {
    DECLARE_DYNAMIC(CShapeTool)
public:
    CShapeTool(int nToolId, CPoint point, int nColor, CView* pView, BOOL bSnap);

    int m_nToolId; // the palette command, the type code of what the tool creates
    int m_nColor;
    CView* m_pView; // the view the tool works in, or null

    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    void SetConstrained(BOOL bConstrained) override;

    BOOL IsConstrained() const { return m_nMode == kToolModeCreateConstrained; }

    // A preview object in exclusive-or at the offset from the anchor to the point (the current
    // one when null); nothing while not tracking or at no offset.
    void DrawPreview(CDrawObj* pPreview, CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint);

protected:
    // Anchor and point (the current one when null), scaled by the zoom.
    void ScaledPoints(int nZoom, const CPoint* pPoint, CPoint& rAnchor, CPoint& rPoint) const;
    // Erases and draws the feedback in every view of the tool's document around a change.
    void EraseFeedback();
    void RedrawFeedback();

    void OnRotate();
    void OnMirrorH();
    void OnMirrorV();
    void OnToolOptions();

    DECLARE_MESSAGE_MAP()
};

class CLineTool : public CShapeTool {
    DECLARE_DYNAMIC(CLineTool)
public:
    CLineTool(int nToolId, CPoint point, int nColor, int nWidth, int nPenStyle, CView* pView);

    int m_nWidth;
    int m_nPenStyle;

    void Track(CPoint point) override;
    BOOL Release(CPoint point) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    CDrawObj* CreateResult(int nFlag) override;
};

class CRectTool : public CShapeTool {
    DECLARE_DYNAMIC(CRectTool)
public:
    CRectTool(int nToolId, CPoint point, int nColor, int nWidth, int nPenStyle, int nBrushStyle, int nHatch,
              CView* pView);

    int m_nWidth;
    int m_nPenStyle;
    int m_nBrushStyle;
    int m_nHatch;

    BOOL IsEllipse() const { return m_nToolId == kTypeEllipse || m_nToolId == 2147; }

    void Track(CPoint point) override;
    BOOL Release(CPoint point) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    CDrawObj* CreateResult(int nFlag) override;
};

class CArcTool : public CShapeTool {
    DECLARE_DYNAMIC(CArcTool)
public:
    CArcTool(int nToolId, CPoint point, int nColor, int nWidth, int nPenStyle, int nGridStep, CView* pView);

    CPoint m_ptCenter;
    int m_nRadius = 0; // 0 until the second press fixes it
    int m_nGridStep;
    int m_nWidth;
    int m_nPenStyle;

    void Track(CPoint point) override;
    BOOL PressWhileTracking(CPoint point) override;
    BOOL Release(CPoint point) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    CDrawObj* CreateResult(int nFlag) override;
};

class CPolylineTool : public CShapeTool {
    DECLARE_DYNAMIC(CPolylineTool)
public:
    CPolylineTool(int nToolId, CPoint point, int nColor, int nWidth, int nPenStyle, int nBrushStyle,
                  int nHatch, CView* pView);

    std::vector<CPoint> m_vertices; // starts with the press point
    int m_nWidth;
    int m_nPenStyle;
    int m_nBrushStyle;
    int m_nHatch;

    void Track(CPoint point) override;
    BOOL PressWhileTracking(CPoint point) override;
    BOOL Release(CPoint point) override;
    BOOL DoubleClick(CPoint point) override;
    BOOL HasResult() override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    void DrawExtra(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    CDrawObj* CreateResult(int nFlag) override;

protected:
    // Tracks the point and appends it unless it is the last vertex; TRUE when appended.
    BOOL AddVertex(CPoint point);
};

class CTextTool : public CShapeTool {
    DECLARE_DYNAMIC(CTextTool)
public:
    CTextTool(int nToolId, CPoint point, int nColor, LPCSTR lpszText, const LOGFONT& logFont, CView* pView,
              BOOL bSnap);

    LOGFONT m_logFont;
    CString m_strText;
    CSize m_extent; // of the measured text

    BOOL Release(CPoint point) override;
    void Rotate() override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    CDrawObj* CreateResult(int nFlag) override;

    // Measures the text in the tool's font (laying it out within kTextToolMaxWidth).
    void Measure();

protected:
    // The text box's top-left corner for a point.
    virtual CPoint BoxCorner(CPoint point) const { return point; }
};

class CBitmapTool : public CShapeTool {
    DECLARE_DYNAMIC(CBitmapTool)
public:
    // Takes the bitmap over.
    CBitmapTool(int nToolId, CPoint point, CBitmap* pBitmap, CView* pView);
    ~CBitmapTool() override;

    std::unique_ptr<CBitmap> m_pBitmap;

    CSize GetBitmapSize() const;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    CDrawObj* CreateResult(int nFlag) override;
};

class CFilledAreaTool : public CShapeTool {
    DECLARE_DYNAMIC(CFilledAreaTool)
public:
    CFilledAreaTool(int nToolId, CPoint point, int nColor, int nFillValue, CView* pView);

    int m_nFillValue;

    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    CDrawObj* CreateResult(int nFlag) override;
};

// The centre of a rectangle (halves dropped).
CPoint RectCenter(const CRect& rect);
// The constraints the tools share: horizontal when |dy| < |dx| from the reference, else vertical.
CPoint ConstrainToAxis(CPoint point, CPoint reference);
// A square in the quadrant of the drag, side the smaller distance; the point stays for side 0.
CPoint ConstrainToSquare(CPoint point, CPoint reference);
// The distance as an integer, the fraction dropped.
int PointDistance(CPoint a, CPoint b);
// Each coordinate on its nearest multiple of the step (at least 1), halves going up.
CPoint SnapToGridStep(CPoint point, int nGridStep);
// Moves each coordinate onto its nearest grid multiple when it is exactly 1 away from it.
CPoint SnapOffByOne(CPoint point, int nGridStep);
