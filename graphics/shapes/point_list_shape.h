// CPointListShape: a wire (kinds 19, 20) shown as a link of segments through the element's
// points, with a dot at each junction and the element's net labels and property labels as
// decorations; CRangePointListShape: the same for a bus (kind 21). The shape registers itself in
// the element, rebuilds itself when the element changes and writes vertex edits back into the
// element's point list in one step, so that a failure leaves the wire as it was.
//
// The decorations are shapes of the sheet document: the point-list shape hands each one it makes
// to the document and only refers to it afterwards. Without a document it keeps them itself.
#pragma once

#include "graphics/objects/rect.h"
#include "graphics/shapes/link_shape.h"

#include <memory>
#include <vector>

class CPolylineElement;
class CPropertyItem;
class CShapeDocument;

constexpr int kTypePointListShape = 65531;      // 0xfffb
constexpr int kTypeRangePointListShape = 65528; // 0xfff8
constexpr int kWireColor = 225;
constexpr int kBusColor = 227;
constexpr int kJunctionColor = 229;
// The hit code base of the decorations: 100 + the decoration's index.
constexpr int kDecorationHitBase = 100;

class CPointListShape : public CLinkShape {
    DECLARE_SERIAL(CPointListShape)
public:
    CPointListShape();
    CPointListShape(CPoint first, CPolylineElement* pElement, int nColor, BOOL bRanged,
                    CDrawObjDocument* pDoc);
    ~CPointListShape() override;
    CPointListShape(const CPointListShape&) = delete;
    CPointListShape& operator=(const CPointListShape&) = delete;

    CPolylineElement* GetPointList() const { return m_pElement; }
    BOOL IsRanged() const { return m_bRanged; }

    virtual int Build(CPolylineElement* pElement, CDrawObjDocument* pDoc);
    // Drops segments, dots and stale decorations, then builds again.
    virtual int Refresh(CPolylineElement* pElement, CDrawObjDocument* pDoc);

    void SavePoints();
    const std::vector<CPoint>& GetSavedPoints() const { return m_savedPoints; }
    // The chain's vertices as the element's new point list, replaced in one step; a failure is
    // reported (message 6754), leaves the element as it was, and answers 0.
    int WriteBack();

    int AddDecoration(CDrawObj* pShape);
    // Takes the decoration out of the list; the document keeps owning it. Answers the count.
    int RemoveDecoration(CDrawObj* pShape);
    int GetDecorationCount() const { return static_cast<int>(m_decorations.size()); }
    CDrawObj* GetDecoration(int nIndex) const { return m_decorations[static_cast<size_t>(nIndex)].pShape; }
    CDrawObj* FindPropertyLabel(const CPropertyItem* pItem) const;
    int GetJunctionCount() const { return static_cast<int>(m_junctions.size()); }
    CDrawEllipse* GetJunction(int nIndex) const { return m_junctions[static_cast<size_t>(nIndex)].get(); }

    // Every vertex code: -1, -3, ... one per segment start, then the last vertex. The caller owns
    // the list.
    CLinkedObjList* AllVertexHandles();
    // Throws the failed status of the element's operation.
    void ApplyObjectOp(int nArgument);
    // The union of the link's rectangle and the decorations'.
    void RecalcBounds();

    int GetType() const override;
    int GetDefaultColor() const override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) override;
    // The rubber band of the path alone, with the junction dots set aside.
    int DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                           const CPoint* pSecondDelta, int nMode) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    // A copy of the element on its page, moved by the offset (with the repeat argument 1 the
    // label names count up); the sheet builds the copy's shape, so none is answered.
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
    // Tells the other running copies which connection is selected (while the option is on); the
    // document is neither flushed nor written.
    int SetSelection(int nSelect, CDrawObjDocument* pDoc) override;
    BOOL IsWholeSelection() const { return m_nSelect == kLinkWhole; }

protected:
    CPointListShape(CPoint first, CPolylineElement* pElement, int nColor, BOOL bRanged,
                    CDrawObjDocument* pDoc, int nDefaultColor);

private:
    struct Decoration {
        CDrawObj* pShape;
        // Kept by this shape (made without a document); else the document's.
        std::unique_ptr<CDrawObj> pOwned;
    };
    void AddMadeDecoration(CDrawObj* pShape, CDrawObjDocument* pDoc);
    bool HasNetLabelDecoration(const CModelObject* pLabel) const;
    // The chain's vertices: each segment's start, then the last segment's end.
    std::vector<POINT> ChainPoints() const;

    BOOL m_bRanged = FALSE;
    std::vector<CPoint> m_savedPoints;
    std::vector<Decoration> m_decorations;
    CPolylineElement* m_pElement = nullptr;
    std::vector<std::unique_ptr<CDrawEllipse>> m_junctions;
};

class CRangePointListShape : public CPointListShape {
    DECLARE_SERIAL(CRangePointListShape)
public:
    CRangePointListShape() = default;
    CRangePointListShape(CPoint first, CPolylineElement* pElement, int nColor, CDrawObjDocument* pDoc);

    int GetType() const override;
};

class CDrawingPage;

// Whether an object other than pSelf is attached at the page's point: what makes a pin or a net
// element connected when nothing links it.
bool OtherObjectAt(CDrawingPage* pPage, POINT point, const void* pSelf);

// The reference value that an inter-instance message carries for a design object: a hierarchy
// item's number, else the element's id.
LPARAM InterInstanceReference(CModelObject* pObject);

class CHierarchyContext;

// A selected design object's inter-instance message, while the option is on: on a sheet shown
// through an instance the mirror that the context's member finds for it, with the mirror code;
// elsewhere the object itself with the own code. Nothing for a null object.
void PostSelectionNotice(CModelObject* pObject, CDrawObjDocument* pDoc,
                         CModelObject* (CHierarchyContext::*pfnFindMirror)(CModelObject*, CStatus&),
                         WPARAM nMirrorCode, WPARAM nOwnCode);
