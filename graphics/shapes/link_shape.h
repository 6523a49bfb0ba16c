// CLinkShape: the base of the point-list shapes (wires, buses), a link object that keeps the
// graphic element whose point list it shows; inside a symbol it writes itself as a polyline.
// CElementGroupShape: a plain group shape.
//
// Both are stored as their base object's record; the link shape's element is not stored.
#pragma once

#include "graphics/objects/group.h"
#include "graphics/objects/link.h"
#include "graphics/shapes/element_shapes.h"

class CGraphicElement;
class CModelObject;

class CLinkShape : public CDrawLinkObj, public CSymbolChildShape {
    DECLARE_SERIAL(CLinkShape)
public:
    CLinkShape() = default;
    CLinkShape(CPoint first, int nColor, int nWidth, int nPenStyle);
    // Width class and pen style from the element, then every point of its list in order; the
    // colour is used as given (48 included).
    CLinkShape(CGraphicElement* pElement, int nColor);

    CGraphicElement* m_pElement = nullptr;

    void CreateElement(CBoxGroupShape* pOwner) override;
    void WritePosition(CBoxGroupShape* pOwner) override;
    void RemoveElement(CBoxGroupShape* pOwner) override;

    int GetDefaultColor() const override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
};

class CElementGroupShape : public CDrawGroup {
    DECLARE_SERIAL(CElementGroupShape)
public:
    CElementGroupShape() = default;
    CElementGroupShape(CPoint corner, CPoint opposite) : CDrawGroup(corner, opposite) {}

    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
};
