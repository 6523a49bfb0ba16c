// Blocks (kind 12) on a sheet: a box that stands for another drawing, with pins on its edges.
//
// CPlacedShape     the block: an instance shape whose graphics start with the box itself (child 0
//                  of the graphics group, a CBlockBodyShape) and whose pins are CBlockPinShapes.
//                  The box resizes by its corners, pins are added, moved along the edges and
//                  removed; every change is written into the block.
// CBlockBodyShape  the box; drawn as a mark rectangle while the pin tool adds pins to it.
// CBlockPinShape   a pin: a short stroke from the box edge into the box with a diamond at its
//                  inner end; its attributes live in a CBlockPinRecord it owns.
//
// Child selectors: -(i + 1) pin i, 10000 + i label i.
#pragma once

#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/pin_position.h"
#include "graphics/shapes/rect_mark_shape.h"

#include <memory>

class CKind12Element;
class CBlockPinShape;

class CBlockBodyShape : public CRectMarkShape {
    DECLARE_SERIAL(CBlockBodyShape)
public:
    CBlockBodyShape() = default;
    CBlockBodyShape(CPoint topLeft, CPoint bottomRight, int nColor);

    int m_nHighlighted = 0;
    int m_nOwnColor = kColorBoxGroupShape;

    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
};

class CPlacedShape : public CInstanceShape {
    DECLARE_SERIAL(CPlacedShape)
public:
    CPlacedShape() = default;
    CPlacedShape(CKind12Element* pBlock, CShapeDocument* pDoc);

    CPoint m_bodyCentre;
    CLinearMap m_diagonal1;
    CLinearMap m_diagonal2;

    CKind12Element* GetBlock() const;
    CBlockBodyShape* GetBodyShape() const;
    void UpdateBodyGeometry();
    void AddBody(CPoint topLeft, CPoint bottomRight);
    int GetBodyHighlight() const;
    void SetBodyHighlight(int nValue);

    // A pin shape added to the block gets its pin in the block; a failure takes the shape out
    // again, is reported (message 6523) and passed on.
    void AddBlockChild(CDrawObj* pShape, CHierarchyContext* pContext);
    // A pin shape removed deletes its pin (and the pin's labels).
    void RemoveBlockChild(CDrawObj* pShape, CHierarchyContext* pContext);
    // Dragging a body corner: refused (0) when the body would be empty; with write-back the block's
    // place, box, pins and labels follow.
    int ResizeBody(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                   int nReserved);
    void WriteAllPins();
    void StoreLabelPositions();
    // The child a selector names, or null.
    CDrawObj* GetSelectedChild(int nSelector) const;
    int PinsOnGrid() const;

    CGroupShapeEx* CreatePinShape(CPin* pPin, CHierarchyContext* pContext) override;
    void GetBodyRect(RECT* pRect) const override;
    void GetDiagonals(CLinearMap* pMap1, CLinearMap* pMap2) const override;
    void GetBodyCentre(POINT* pPoint) const override;
    int GetGridStep() const override;

    int GetType() const override { return kTypeBlockShape; }
    BOOL IsHandleValid(int nHandle) const override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    int DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    BOOL GetHandlePoint(int nHandle, CPoint* pPoint) const override;
    int DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                           const CPoint* pSecondDelta, int nMode) override;
    int SetSelection(int nSelect, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;

private:
    CShapeDocument* m_pDoc = nullptr;
};

// The side of a pin's rectangle on the body: 0 right, 1 left, 2 top, 3 bottom; -1 when it shares
// no edge with the body.
int PinSide(CRect pin, const CRect& body);

class CBlockPinShape : public CGroupShapeEx, public CPinShapeRecord {
    DECLARE_SERIAL(CBlockPinShape)
public:
    CBlockPinShape() = default;
    CBlockPinShape(CPin* pPin, CPlacedShape* pOwner, CShapeDocument* pDoc);
    // The pin tool's: a point at (x, y) with a copy of the template.
    CBlockPinShape(int x, int y, const CBlockPinRecord& record);

    CBlockPinRecord* GetRecord() const { return m_pRecord.get(); }
    BOOL HasRecord() const { return m_pRecord != nullptr; }
    CPlacedShape* GetOwner() const { return m_pOwner; }
    void SetOwner(CPlacedShape* pOwner) { m_pOwner = pOwner; }

    // Makes the pin in the owner's block from the record; a refusal throws.
    void CreatePinElement(CHierarchyContext* pContext);
    // The pin's place on the unturned block into the database.
    void WritePosition();
    void Update(CHierarchyContext* pContext);
    void Rebuild();
    void DeletePinElement();
    void SetPinElement(CPin* pPin, CShapeDocument* pDoc);

    CAttrRecordBase* GetPinRecord() override { return m_pRecord.get(); }
    CBoxGroupShape* GetPinOwner() override { return m_pOwner; }

    void Build(int x1, int y1, int x2, int y2, LPCSTR lpszName, LPCSTR lpszNumber, BOOL bInnerWedge,
               BOOL bDot, BOOL bDiamondA, BOOL bDiamondB, BOOL bWide, CBoxGroupShape* pOwner) override;
    int GetSide(CBoxGroupShape* pOwner, BOOL bFlag) override;
    int GetType() const override { return kTypeBlockPinShape; }
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    void CopyFrom(const CDrawObj* pSource) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    BOOL HitTestRect(CPoint point, int nTolerance) const override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;

private:
    // The stroke from the pin's place on the edge into the box.
    void BuildFromPin();

    std::unique_ptr<CBlockPinRecord> m_pRecord;
    CPlacedShape* m_pOwner = nullptr;
    CShapeDocument* m_pDoc = nullptr;
    // Where the pin tool dropped a pin not yet in the block (its stroke is a point there).
    CPoint m_toolPoint;
    BOOL m_bToolPoint = FALSE;
};

// Kind 12 in the element-kind-to-shape-maker table.
void RegisterBlockShapeMakers();
