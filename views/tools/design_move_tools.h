// The drags of a design sheet that carry the design's connections along: moving symbols stretches
// the wires attached to their pins, a dragged wire keeps its labels with it, pins slide around the
// outline of their symbol or block in grid places, and the zone frame's rectangles keep their
// order.
#pragma once

#include "views/tools/selection_tools.h"

#include <memory>
#include <vector>

class CBoxGroupShape;
class CDocument;
class CDrawGroup;
class CPointListShape;

// One wire end or vertex that a move carries along: the handle of a link shape (0: the whole
// link).
struct CLinkDragRecord {
    int nHandle;
    CPointListShape* pLink;
};

// The wire ends at the pins of a selected instance or block, as handles of their link shapes.
void CollectPinLinks(CDrawObj* pObject, CDocument* pDoc, BOOL bEveryPin,
                     std::vector<CLinkDragRecord>& records);

class CDesignHandleTool : public CEditToolH {
    DECLARE_DYNAMIC(CDesignHandleTool)
public:
    CDesignHandleTool(CSelectionSet* pSelection, CPoint point);

    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
};

class CDesignMoveTool : public CEditToolH {
    DECLARE_DYNAMIC(CDesignMoveTool)
public:
    CDesignMoveTool(CSelectionSet* pSelection, CPoint point, int nThreshold);

    std::vector<CLinkDragRecord> m_linkDrags;

    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    using CEditToolH::CreateResult;
    BOOL CreateResult(CDrawingDoc* pDoc) override;

protected:
    void CollectLinkDrags();
};

class CPinMoveTool : public CEditToolH {
    DECLARE_DYNAMIC(CPinMoveTool)
public:
    CPinMoveTool(CSelectionSet* pSelection, const std::vector<CDrawObj*>& pins, CPoint exactPoint,
                 CPoint snappedPoint, CBoxGroupShape* pOwner);
    ~CPinMoveTool() override;

    CBoxGroupShape* m_pOwner;
    std::unique_ptr<CDrawGroup> m_pPreview;
    CDrawObj* m_pReferenceClone = nullptr; // in the preview
    CDrawObj* m_pReferencePin = nullptr;
    std::vector<CDrawObj*> m_pins;

    // Makes the preview anew: clones of the pins, the reference the last pin under the point.
    void BuildPreview(CPoint point);
    // Steps the preview's clones to the perimeter place of the point.
    void PlacePreview(CPoint point);

    void Hover(CPoint point, CView* pView) override;
    BOOL NeedsRedraw(int x, int y) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    using CEditToolH::CreateResult;
    using CEditToolH::EndsAfterCreate;
    BOOL CreateResult(CDrawingDoc* pDoc) override;
    BOOL EndsAfterCreate(CDrawingDoc* pDoc) override;

protected:
    // The number of perimeter places from the pin to the point.
    int PlacesTo(CDrawObj* pPin, CPoint point) const;
};

class CConnectionHandleTool : public CEditToolI {
    DECLARE_DYNAMIC(CConnectionHandleTool)
public:
    using CEditToolI::CEditToolI;

    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
};

class CZoneFrameHandleTool : public CEditToolI {
    DECLARE_DYNAMIC(CZoneFrameHandleTool)
public:
    using CEditToolI::CEditToolI;

    // Outer handles stay outside the inner rectangle, inner handles inside the outer one.
    void Track(CPoint point) override;
};
