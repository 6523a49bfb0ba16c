// CInstanceShape: a placed instance of a definition (kinds 11, 13 and 14) as a box group shape:
// the definition's graphics turned and mirrored as the instance is, one instance pin shape per
// shown pin, and the labels of the instance's and its pins' properties. Moves, turns and mirrors
// write back into the element; a drag takes the wires at its pins along. Inside a hierarchy view
// texts and pins come from the instance's mirror.
//
// CInstancePreviewShape: the same over a temporary element it owns, shown outside any sheet.
#pragma once

#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/instance_pin_shape.h"

class CDrawingPage;
class CElementItem;
class CHierarchyContext;
class CPin;
class CTableElement;

class CInstanceShape : public CBoxGroupShape {
    DECLARE_SERIAL(CInstanceShape)
public:
    CInstanceShape();
    CInstanceShape(CTableElement* pElement, CHierarchyContext* pContext);
    ~CInstanceShape() override;
    CInstanceShape(const CInstanceShape&) = delete;
    CInstanceShape& operator=(const CInstanceShape&) = delete;

    CTableElement* GetElement() const { return m_pElement; }
    // The element's pins (null for an element of a kind without pins).
    CElementItem* GetPinOwner() const;
    BOOL IsPlaced() const { return m_bPlaced; }

    void Build(CTableElement* pElement, CHierarchyContext* pContext, CDrawObjDocument* pDoc);
    // With bMove the shape moves to the element's position (from where it shows the element, so
    // that a shape already placed only follows a move of its element); then every pin mark follows
    // its pin's connection state.
    void PlaceAndMarkPins(BOOL bMove);
    // Makes the graphics, pins and labels again from the element and its definition where the
    // element stands now; the shape keeps its identity, so its own selection stays, and the
    // labels of properties that were selected are selected again.
    void RebuildChildren(CDrawObjDocument* pDoc);
    // The pin shape of a pin (blocks make their own kind).
    virtual CGroupShapeEx* CreatePinShape(CPin* pPin, CHierarchyContext* pContext);
    void AddPinShape(CPin* pPin, CHierarchyContext* pContext);
    CGroupShapeEx* FindPinShape(const CModelObject* pElement) const;
    // The same answer to the box's question, which a pin's label asks to place itself beside it.
    CGroupShapeEx* FindPinShape(CModelObject* pObject) const override;
    void StoreLabelPositions();
    void UpdateLabels(CDrawObjDocument* pDoc);
    void SyncPins(BOOL bShowAll, CDrawObjDocument* pDoc);
    // Moves the wires at the pins' connections with the shape, then the shape itself.
    void DragWithWires(CPoint offset);
    // Opens the sheet the instance refers to, or, without one, the file of property 3836 after
    // asking (a program is refused); answers whether something was opened.
    BOOL OpenReferenced(CDrawObjDocument* pDoc);
    // A shape for a copy of the element on another page (null when nothing could be copied).
    CInstanceShape* CloneIntoPage(CDrawingPage* pPage);
    void ApplyObjectOp(int nArgument);
    BOOL IsValid();

    // The orientation word's changes of a mirror: with exactly one flip the odd quarter turns are
    // exchanged first; flipX toggles the mirror flag, flipY adds a half turn and toggles it, both
    // add a half turn.
    static void WriteMirror(CTableElement* pElement, BOOL bFlipX, BOOL bFlipY);

    // --- Box queries ---
    void GetBodyRect(RECT* pRect) const override;
    int GetGridStep() const override;
    CModelObject* GetDesignObject() const override;
    BOOL IsInstanceShape() const override { return TRUE; }
    BOOL IsPlacedOnSheet() const override { return m_bPlaced; }
    CString GetPinNameText(CObjectGroupShape* pPin, int nArgument) override;
    CString GetPinNumberText(CObjectGroupShape* pPin, int nArgument) override;

    int GetType() const override { return kTypeInstanceShape; }
    // A placed instance whose definition shows nothing (no graphics, no shown pin, no label)
    // takes its body's rectangle where it stands.
    int RecalcRect() override;
    int RecalcRectFromChildren() override;
    void CopyFrom(const CDrawObj* pSource) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
    void Open(CObject* pView) override;
    BOOL CanOpen() const override { return TRUE; }
    int SetSelection(int nSelect, CDrawObjDocument* pDoc) override;

protected:
    CTableElement* m_pElement = nullptr;
    BOOL m_bPlaced = FALSE;
    // The element position the children are drawn for: the origin as built, and every move of the
    // shape takes it along.
    CPoint m_ptShown{0, 0};

private:
    void BuildGraphics(CModelObject* pDefinition);
    void ApplyOrientation();
    void TakeBodyWhenEmpty();
    // The definition graphics and pins of a copy bound, in order, to this shape's children.
    void BindStructure(CTableElement* pCopy);
};

class CInstancePreviewShape : public CInstanceShape {
    DECLARE_SERIAL(CInstancePreviewShape)
public:
    CInstancePreviewShape() = default;
    // Takes the element over.
    explicit CInstancePreviewShape(CTableElement* pElement);
    ~CInstancePreviewShape() override;

    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
};

// The index of the first child of the group (the pins group when null) whose element is the
// given one, or for a kind-84 element its parent's; -1 when none.
int FindChildShapeIndex(const CBoxGroupShape* pBox, const CModelObject* pElement, const CDrawGroup* pGroup);

class CGraphicElement;

// The shape of one graphic element of a definition: kinds 40 to 46 the element shapes; pictures
// (47), group elements (48, with bShowGroups) and fills (83, with bShowFills) through the hook
// of their module; null for any other kind.
CDrawObj* MakeDefinitionElementShape(CGraphicElement* pElement, int nColor, BOOL bShowFills,
                                     BOOL bShowGroups);
extern CDrawObj* (*g_pfnMakeOtherDefinitionShape)(CGraphicElement* pElement, int nColor);

// The definition's graphics of a box turned and mirrored as the element's placement says, in
// definition coordinates with the placed rectangle's top-left corner at the origin: the same map
// as the element's anchor points.
void ApplyPlacementOrientation(CBoxGroupShape* pBox, CTableElement* pElement);
// The element's own operation with the argument; a failed status is thrown.
void ApplyElementOperation(CModelObject* pElement, int nArgument);

// The element shapes of a definition's graphics (kinds 40 to 48 and 83), each added to the box's
// group for it; fills only with bShowFills. Symbols, instances and net symbols share it.
void AddDefinitionGraphics(CBoxGroupShape* pBox, CModelObject* pDefinition, int nColor, BOOL bShowFills,
                           BOOL bShowGroups);
