// CObjectShape: a placed graphic object (kind 65) on a sheet: a box group whose graphics are its
// drawing's elements and whose labels are its properties, turned and mirrored like a placed
// instance and scaled by the page's scale. Whenever it moves it records in the object whether the
// scaled object exactly fills the page's printable area (the object's own word: 1 fills, 0 not).
#pragma once

#include "graphics/shapes/box_group_shape.h"

class CHierarchyContext;
class CKind65Element;

constexpr int kTypeObjectShape = 65512; // 0xffe8
constexpr int kColorObjectShape = 241;
// The page scale's percentage: scale = (int)(pageScale * 100 + 0.5).
constexpr double kObjectScaleFactor = 100.0;
constexpr double kObjectScaleAddend = 0.5;

class CObjectShape : public CBoxGroupShape {
    DECLARE_SERIAL(CObjectShape)
public:
    CObjectShape() = default;
    CObjectShape(CKind65Element* pObject, CHierarchyContext* pContext);
    ~CObjectShape() override;
    CObjectShape(const CObjectShape&) = delete;
    CObjectShape& operator=(const CObjectShape&) = delete;

    CKind65Element* m_pObject = nullptr;
    int m_nScale = 100;
    CHierarchyContext* m_pContext = nullptr;

    // Writes the fills-page flag into the object.
    void UpdateFillsPage();
    // The box's labels again, scaled by the page scale about the object's position.
    void RebuildLabels(CModelObject* pObject, CDrawObjDocument* pDoc);
    // Every label's position (relative to the body) and rotation into its property item.
    void StoreLabelPositions();
    // The graphics and the label texts turned about the point.
    int TurnAbout(int nAngle, CPoint center);
    // The object's own operations with the argument; a failure of the first throws.
    void ApplyObjectOp(int nArgument);

    CModelObject* GetDesignObject() const override;
    int GetGridStep() const override;
    int GetType() const override { return kTypeObjectShape; }
    int GetDefaultColor() const override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;

private:
    CPoint Position() const;
    void Orient(int nQuarterTurns, BOOL bMirrored);
};

// The quarter turns after turning by the angle: (turns + angle / 90) mod 4, from 0 to 3.
int AddQuarterTurns(int nTurns, int nAngle);

// Kind 65 in the element-kind-to-shape-maker table.
void RegisterObjectShapeMakers();
