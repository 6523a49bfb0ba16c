// The tools of the selection pointer and the base of the drop tools: the rubber-band rectangle
// (selection, mode 3, or zoom, mode 4), the drag of the whole selection, the drag of one handle of
// the single selected object with a constraint per figure, and the drop-tool base (mode 11).
#pragma once

#include "views/tools/tool_base.h"

#include <memory>
#include <optional>

class CDrawArc;
class COleDataObject;
class CSelectionSet;

// The cursor of the zoom rectangle while it waits for its press.
constexpr UINT kZoomToolCursor = 2016;

// The rubber-band rectangle: selection (mode 3) or zoom (mode 4).
class CEditToolG : public CEditToolA {
    DECLARE_DYNAMIC(CEditToolG)
public:
    // Tracking from the press point, snapping.
    CEditToolG(CPoint point, int nSecondClick, int nCallerValue);
    // Waiting for its press (the zoom command), with the zoom cursor.
    CEditToolG(int nSecondClick, int nCallerValue);

    int m_nSecondClick = 0;

    void Begin(CPoint point) override;
    void Hover(CPoint point, CView* pView) override;
    BOOL Release(CPoint point) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
};

// The drag of the whole selection; a plain click in modes 9 and 10 is its result.
class CEditToolH : public CEditToolA {
    DECLARE_DYNAMIC(CEditToolH)
public:
    CEditToolH(CSelectionSet* pSelection, CPoint exactPoint, CPoint snappedPoint, int nThreshold);

    CSelectionSet* m_pSelection; // the document's active set
    int m_nThreshold;            // more objects than this are previewed by their outlines

    void Hover(CPoint point, CView* pView) override;
    BOOL DetectDrag(CView* pView) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    BOOL HasResult() override;
    using CEditToolA::CreateResult;
    using CEditToolA::EndsAfterCreate;
    BOOL CreateResult(CDrawingDoc* pDoc) override;
    BOOL EndsAfterCreate(CDrawingDoc* pDoc) override;

protected:
    // Turns a click mode into its drag mode once a drag started (state 6 when the single
    // object may not be moved or copied).
    void StartDragMode();
    // The offset the selection is dragged by to the point of a feedback drawing; none while no
    // drag is tracked, after a cancel, and while the offset is nil.
    std::optional<CPoint> TrackedOffset(const CPoint* pPoint) const;
    // The selected objects that may move, displaced by the offset, in XOR or by their outlines.
    void DrawSelectionMoved(CDC* pDC, CGdiCache* pCache, int nZoom, CPoint offset, BOOL bOutlines);
};

// The drag of one handle of the single selected object.
class CEditToolI : public CEditToolA {
    DECLARE_DYNAMIC(CEditToolI)
public:
    CEditToolI(CDrawObj* pObject, int nHandle, CPoint point);

    CDrawObj* m_pObject;
    int m_nHandle;

    void Hover(CPoint point, CView* pView) override;
    void SetConstrained(BOOL bConstrained) override;
    void Track(CPoint point) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    BOOL HasResult() override;
    int GetHandle() const override { return m_nHandle; }

protected:
    // The mode-2 constraint of the figure, relative to the handle's reference point.
    virtual CPoint Constrain(CPoint point) { return point; }
    // The reference point of the dragged handle (the anchor when the object has none).
    CPoint ReferencePoint(BOOL* pbFound = nullptr) const;
};

// Rectangles and ellipses: a square corner.
class CEditToolJ : public CEditToolI {
    DECLARE_DYNAMIC(CEditToolJ)
public:
    using CEditToolI::CEditToolI;

protected:
    CPoint Constrain(CPoint point) override;
};

// Lines: eight directions.
class CLineHandleTool : public CEditToolI {
    DECLARE_DYNAMIC(CLineHandleTool)
public:
    using CEditToolI::CEditToolI;

protected:
    CPoint Constrain(CPoint point) override;
};

// Polylines: horizontal or vertical from the neighbouring vertex.
class CPolylineHandleTool : public CEditToolI {
    DECLARE_DYNAMIC(CPolylineHandleTool)
public:
    using CEditToolI::CEditToolI;

protected:
    CPoint Constrain(CPoint point) override;
};

// Bitmaps keep their aspect ratio.
class CBitmapHandleTool : public CEditToolI {
    DECLARE_DYNAMIC(CBitmapHandleTool)
public:
    using CEditToolI::CEditToolI;

protected:
    CPoint Constrain(CPoint point) override;
};

// Arcs: a constrained end stays on its circle; the other end follows a change of radius.
class CArcHandleTool : public CEditToolI {
    DECLARE_DYNAMIC(CArcHandleTool)
public:
    CArcHandleTool(CDrawObj* pObject, int nHandle, CPoint point, int nGridStep);

    CPoint m_secondDelta{0, 0};
    int m_nGridStep;

    void Track(CPoint point) override;
    using CEditToolI::CreateResult;
    const CPoint* CreateResult(CPoint offset) override;

protected:
    CPoint Constrain(CPoint point) override;
};

// The base of the tools that place pasted or dropped objects (mode 11).
class CDropToolBase : public CEditToolA {
    DECLARE_DYNAMIC(CDropToolBase)
public:
    // Takes the data object over.
    CDropToolBase(COleDataObject* pDataObject, CPoint point, CView* pView);
    ~CDropToolBase() override;

    CView* m_pView;
    std::unique_ptr<COleDataObject> m_pDataObject;

    // Reads the objects from the data; TRUE when there were any. Called once, right after the
    // tool is made.
    virtual BOOL AcceptData(COleDataObject* pDataObject);
};

// How far the other end of an arc moves when the end of handle 8 or 9 moves by the offset, so
// that it stays on the circle of the new radius.
CPoint HandleDistance(const CDrawArc* pArc, int nHandle, CPoint offset);
// The same for a dragged end given as a point.
CPoint ArcOtherEndDelta(const CDrawArc* pArc, CPoint draggedEnd, CPoint otherEnd, CPoint offset);
