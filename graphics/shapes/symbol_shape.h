// CSymbolShape: a net element (kinds 23, 37, 38, 77, 78) drawn with the graphics of its symbol
// definition, placed at the element's position with its rotation and mirror, with the element's
// property labels and a small square marker at its connection point that shows while the
// element is unconnected. What it writes back is the placement (position, rotation, mirror,
// colour, name), never the graphics. One class per element kind adds its default colour, type
// code and edit dialog; the kind-23 class also shows, in a framed box beside its connection
// point, the value text another running program gave it through the channel.
#pragma once

#include "graphics/shapes/box_group_shape.h"

#include <memory>

class CNetElement;
class CSymbolNameText;

class CSymbolShape : public CBoxGroupShape {
    DECLARE_DYNCREATE(CSymbolShape)
public:
    CSymbolShape();
    CSymbolShape(CNetElement* pElement, int nDefaultColor);
    ~CSymbolShape() override;
    CSymbolShape(const CSymbolShape&) = delete;
    CSymbolShape& operator=(const CSymbolShape&) = delete;

    CNetElement* GetElement() const { return m_pElement; }
    CPoint GetPosition() const { return m_position; }
    CDrawGroup* GetMarker() const { return m_pMarker.get(); }

    // Connected: a resolved connection, or two or more objects at the connection point.
    BOOL IsConnected() const;
    void UpdateConnection();
    virtual void RemoveMarker();
    virtual void ShowMarker();
    // Takes a moved element over: the shape follows its connection point, the marker its state.
    void UpdateFromElement(CDrawObjDocument* pDoc);
    virtual void StoreLabelPositions();

    int GetGridStep() const override;
    CModelObject* GetDesignObject() const override;
    CPoint GetReferencePoint() const override { return m_position; }
    int GetType() const override;
    int GetDefaultColor() const override { return m_nDefaultColor; }
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int SetSelection(int nSelect, CDrawObjDocument* pDoc) override;
    int ClearSelection() override;
    void SetColor(int nColor) override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
    BOOL CanGroup() const override { return FALSE; }
    int RecalcRect() override;
    void ApplyObjectOp(int nArgument);
    // Deletes the children and the marker.
    void Clear();

protected:
    // The class's type code when it differs from the base's.
    virtual int KindTypeCode() const { return kTypeSymbolShape; }
    void RefreshAfterEdit(CDrawObjDocument* pDoc);
    // The element's name through the item-name dialog with the string id; TRUE when the dialog
    // was accepted and the name written.
    BOOL EditElementName(UINT nStringId);

    CNetElement* m_pElement = nullptr;
    CPoint m_position;
    std::unique_ptr<CDrawGroup> m_pMarker;
    int m_nDefaultColor = 239;
};

class CSymbolShape239 : public CSymbolShape {
    DECLARE_DYNCREATE(CSymbolShape239)
public:
    CSymbolShape239();
    explicit CSymbolShape239(CNetElement* pElement);
    ~CSymbolShape239() override;

    // The value text's box, null until a text was given; a new text replaces the old one.
    CSymbolNameText* GetValueText() const { return m_pValueText.get(); }
    void SetValueText(LPCSTR lpszText);
    int DrawMarks(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;

protected:
    int KindTypeCode() const override { return kTypeNetSymbolShapeC; }

private:
    std::unique_ptr<CSymbolNameText> m_pValueText;
};

class CSymbolShape222 : public CSymbolShape {
    DECLARE_DYNCREATE(CSymbolShape222)
public:
    CSymbolShape222() = default;
    explicit CSymbolShape222(CNetElement* pElement);
    // The shape's frame and top-left corner go into the element first.
    void StoreLabelPositions() override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;

protected:
    int KindTypeCode() const override { return kTypeNetSymbolShapeB; }
};

class CSymbolShape246 : public CSymbolShape {
    DECLARE_DYNCREATE(CSymbolShape246)
public:
    CSymbolShape246() = default;
    explicit CSymbolShape246(CNetElement* pElement);
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;

protected:
    int KindTypeCode() const override { return kTypeNetSymbolShapeA; }
};

class CSymbolShape221 : public CSymbolShape {
    DECLARE_DYNCREATE(CSymbolShape221)
public:
    CSymbolShape221() = default;
    explicit CSymbolShape221(CNetElement* pElement);
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;

protected:
    int KindTypeCode() const override { return 65510; }
};

class CSymbolShape220 : public CSymbolShape {
    DECLARE_DYNCREATE(CSymbolShape220)
public:
    CSymbolShape220() = default;
    explicit CSymbolShape220(CNetElement* pElement);
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;

protected:
    int KindTypeCode() const override { return 65511; }
};

// The symbol shape of a net element by its kind (23, 37, 38, 77, 78); null for another kind.
CSymbolShape* MakeNetSymbolShape(CNetElement* pElement);
