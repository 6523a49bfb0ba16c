// CBoxGroupShape: the composite of anything with a body and things attached to it (a symbol, a
// placed instance, the sheet itself). Four child groups at fixed indexes hold the labels (0), the
// graphics (1), the pins (2) and the fills (3); every added shape goes to its group by its type
// code. The box lays out the property labels around the body, keeps the pins on the body's
// outline when the body changes, snaps points to the sheet grid and projects a dragged point onto
// the body's outline.
//
// Handle codes: 10000 + i label i, -(i + 1) pin i, 2 the body, 0 nothing. Child positions of the
// pins-then-labels walk: bit 31 valid, bits 16..30 the group index, bits 0..15 the index in it.
//
// The archive form is the group's record (the four groups as its children).
#pragma once

#include "graphics/objects/group.h"
#include "graphics/shapes/shape_types.h"

#include <vector>

class CDrawObjDocument;
class CLabelShape;
class CModelObject;
class CObjectGroupShape;
class CPropertyItem;

// An integer linear map: Map(x) = (x - offset) * scale / range, so that Init(a, p, b, q) yields a
// at p and b at q; every division drops its remainder, and a span of 0 divides as 1.
struct CLinearMap {
    int m_nRange = 1;
    int m_nScale = 1;
    int m_nOffset = 0;

    void Init(int a, int p, int b, int q);
    int Map(int x) const;
    int Inverse(int y) const;
};

constexpr int kLabelGroup = 0;
constexpr int kGraphicsGroup = 1;
constexpr int kPinsGroup = 2;
constexpr int kFillsGroup = 3;
constexpr int kLabelHandleBase = 10000;
constexpr int kBodyHandle = 2;
// RemoveChildShape: the child leaves without being deleted.
constexpr int kKeepChildShape = 1;

class CBoxGroupShape : public CDrawGroup {
    DECLARE_SERIAL(CBoxGroupShape)
public:
    CBoxGroupShape() = default;
    CBoxGroupShape(CPoint corner, CPoint opposite);

    int m_nReserved = 0;
    int m_nGroupFlag = 1;
    // Set while the box builds pins that it places all at once afterwards (PlacePinTexts): their
    // texts are made but not placed one by one.
    BOOL m_bPinTextsPlacedLater = FALSE;

    // Inserts the four empty groups and empties the rectangle (derived default constructors).
    void InitGroups();
    CDrawGroup* GetGroup(int nIndex) const;
    CDrawGroup* GetLabelsGroup() const { return GetGroup(kLabelGroup); }
    CDrawGroup* GetGraphicsGroup() const { return GetGroup(kGraphicsGroup); }
    CDrawGroup* GetPinsGroup() const { return GetGroup(kPinsGroup); }
    CDrawGroup* GetFillsGroup() const { return GetGroup(kFillsGroup); }
    int GetPinCount() const;
    CObjectGroupShape* GetPin(int nIndex) const;

    // --- The queries derived classes answer ---
    virtual BOOL AcceptsShape(int nArgument);
    // The body: the base answers the graphics group's rectangle.
    virtual void GetBodyRect(RECT* pRect) const;
    virtual int GetGridStep() const;
    virtual CDrawGroup* GetChildGroupFor(const CDrawObj* pShape) const;
    virtual void GetDiagonals(CLinearMap* pMap1, CLinearMap* pMap2) const;
    virtual void GetBodyCentre(POINT* pPoint) const;
    // The side code of a point's sector: 0 right, 1 left, 2 top, 3 bottom.
    virtual int GetSector(CPoint point) const;
    // The design object the box shows (an instance's, a symbol's), or null.
    virtual CModelObject* GetDesignObject() const { return nullptr; }
    // Instance shapes answer TRUE; their placement query answers whether the instance's body
    // stands at its place on the sheet (else pins are measured from the origin).
    virtual BOOL IsInstanceShape() const { return FALSE; }
    virtual BOOL IsPlacedOnSheet() const { return TRUE; }
    // The reference point of the net symbols (their element's connection point).
    virtual CPoint GetReferencePoint() const { return CPoint(0, 0); }
    // The pin shape that shows a pin or signal object: the base finds the pin registered with the
    // object (instances and symbols know better and answer their own).
    virtual CObjectGroupShape* FindPinShape(CModelObject* pObject) const;
    // The removal of a child by its owner (symbol boxes take the child's element out too); the
    // child is deleted, or with kKeepChildShape in nFlags detached and left to the caller.
    virtual void RemoveChildShape(CDrawObj* pShape, int nFlags);

    CRect GetBody() const {
        CRect rect;
        GetBodyRect(&rect);
        return rect;
    }
    CRect GetGraphicsRect() const;
    BOOL IsOnGrid() const;

    // Adds the shape to its group when the acceptance query agrees: 1, else 0 (also for a shape
    // whose type has no group). RemoveShape detaches it without deleting it.
    int AddShape(int nArgument, CDrawObj* pShape);
    void RemoveShape(CDrawObj* pShape);

    // --- Labels ---
    CLabelShape* FindLabelChildForObject(const CPropertyItem* pItem) const;
    int CollectLabelsOf(const CModelObject* pObject, std::vector<CLabelShape*>& labels) const;
    void RemoveLabelsOf(const CModelObject* pObject);
    CLabelShape* FindNamedLabelChild(const CString& name) const;
    CLabelShape* FindNameLabel() const;    // the property of string 3448
    CLabelShape* FindSecondLabel() const;  // 3600
    CLabelShape* FindOwnNameLabel() const; // 3401
    void ReplaceLabel3448(CLabelShape* pLabel);
    void ReplaceLabel3401(CLabelShape* pLabel);
    void CreateLabels(CModelObject* pObject);
    void RebuildLabels(CModelObject* pObject, CDrawObjDocument* pDoc);
    void RefreshLabelTexts(CDrawObjDocument* pDoc);
    void LayoutNameLabels(BOOL bRelayoutOthers);
    void PlaceLabel(CLabelShape* pLabel);

    // --- Pins ---
    void FitBodyToPins(CRect& newRect, const CRect& oldRect);
    void MoveLabelsWithResize(const CRect& newRect, const CRect& oldRect);
    int GetPinSide(CObjectGroupShape* pPin);
    void PlacePinTexts();
    // Asks every pin for its texts (the pin classes answer them) and rebuilds them.
    void RebuildPinTexts(int nArgument);
    // Every pin of this box whose place on the body (its pin position) is that of one of the given
    // pins, once per match.
    void CollectPinsAtPositions(const std::vector<CObjectGroupShape*>& pins,
                                std::vector<CObjectGroupShape*>& out);
    // A pin's name and number texts for RebuildPinTexts; the base answers the present texts.
    virtual CString GetPinNameText(CObjectGroupShape* pPin, int nArgument);
    virtual CString GetPinNumberText(CObjectGroupShape* pPin, int nArgument);

    // --- Geometry ---
    // Snaps the point in place to the sheet grid (from the body's top-left corner, downwards).
    void SnapPointToGrid(CPoint& point) const;
    // Grows the rectangle to the grid: top-left down, bottom-right up.
    void SnapRectToGrid(CRect& rect) const;
    // Puts a dragged point on the body's outline, at least 10 from the corners and on the grid;
    // answers its side code.
    int ProjectToOutline(CPoint& point) const;

    int GetType() const override;
    int GetDefaultColor() const override;
    void CopyFrom(const CDrawObj* pSource) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    void SetColor(int nColor) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    CDrawObj* FindPart(int nSelect) override;
    POSITION GetFirstChild() const override;
    CDrawObj* GetNextChild(POSITION& rPosition) const override;
    int SetSelection(int nSelect, CDrawObjDocument* pDoc) override;
    int DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) override;
    int DrawMoveFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) override;
    int DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) override;
};

// The group index of a type code: 0 labels, 1 graphics, 2 pins, 3 fills, -1 none.
int BoxGroupIndexForType(int nType);

// Floor division and its remainder (the remainder takes the divisor's sign).
int FloorMod(int a, int b);
