// CObjectGroupShape: a group built along a straight segment (a pin's stroke), with optional end
// decorations (an inner wedge, a dot, a diamond) at its start and two texts beside it, a name and
// a number. Child 0 is the text group (name text at 0, number text at 1), child 1 the graphics
// group. Pin shapes and several placed shapes derive from it.
//
// CMarkerShape: a hollow 4 by 4 circle that marks a point.
//
// Side codes: 0 right, 1 left, 2 above (smaller y), 3 below.
#pragma once

#include "graphics/objects/group.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/shape_types.h"

class CBoxGroupShape;
class CDrawText;
class CModelDocument;

class CObjectGroupShape : public CDrawGroup {
    DECLARE_SERIAL(CObjectGroupShape)
public:
    CObjectGroupShape() = default;
    CObjectGroupShape(CPoint corner, CPoint opposite);
    // Constructs, then builds (Build).
    CObjectGroupShape(const CRect& rect, int x1, int y1, int x2, int y2, LPCSTR lpszName, LPCSTR lpszNumber,
                      BOOL bInnerWedge, BOOL bDot, BOOL bDiamondA, BOOL bDiamondB, BOOL bWide,
                      CBoxGroupShape* pOwner);

    // abs(x2 - x1), or abs(y2 - y1) when x1 equals x2; 0 marks a point-like shape.
    int m_nSegmentLength = 0;
    BOOL m_bBuilt = FALSE;
    BOOL m_bInnerWedge = FALSE;

    // The composite along the segment from (x1, y1), which carries the decorations, to (x2, y2).
    // The owner is the shape beside which the segment stands (a pin's symbol box), or null.
    virtual void Build(int x1, int y1, int x2, int y2, LPCSTR lpszName, LPCSTR lpszNumber, BOOL bInnerWedge,
                       BOOL bDot, BOOL bDiamondA, BOOL bDiamondB, BOOL bWide, CBoxGroupShape* pOwner);
    // Replaces the text group; without an owner both texts are empty.
    virtual void BuildTexts(LPCSTR lpszName, LPCSTR lpszNumber, CBoxGroupShape* pOwner);
    virtual void GetNameFont(LOGFONT* pFont);
    virtual void GetNumberFont(LOGFONT* pFont);
    // The document whose font table gives both texts their fonts (0 name, 1 number); null: the
    // fonts of GetNameFont and GetNumberFont.
    virtual CModelDocument* GetFontDocument();
    // The side relative to the owner's body.
    virtual int GetSide(CBoxGroupShape* pOwner, BOOL bFlag);
    // Whether the texts of a vertical segment are turned by -90 degrees.
    virtual BOOL TextsTurnVertical() const;

    // Places the two texts beside the graphics group.
    void PlaceTexts(CBoxGroupShape* pOwner, BOOL bFlag);

    CDrawGroup* GetTextGroup() const;
    CDrawGroup* GetGraphicsGroup() const;
    CDrawText* GetNameText() const;
    CDrawText* GetNumberText() const;
    // The graphics group's rectangle, or the shape's own without children.
    CRect GetGraphicsRect() const;

    static int Midpoint(int a, int b) { return (a + b) / 2; }
    // The side of a segment without an owner.
    static int GeometricSide(int x1, int y1, int x2, int y2);

    int GetType() const override;
    int GetDefaultColor() const override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    BOOL HitTestRect(CPoint point, int nTolerance) const override;
    void CopyFrom(const CDrawObj* pSource) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    void Serialize(CArchive& ar) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) override;
    int DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
};

class CMarkerShape : public CDrawEllipse {
    DECLARE_SERIAL(CMarkerShape)
public:
    CMarkerShape() = default;
    explicit CMarkerShape(CPoint point);

    int GetType() const override;
    int GetDefaultColor() const override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
};

// An editor item bound to no object, whose validity and edit the small shapes answer.
BOOL EditUnboundProperties(CModelDocument* pFontDoc);
BOOL UnboundPropertiesValid();
