// Three shapes of graphic elements that the element shapes do not cover:
//
// CPictureShape   a picture element (kind 47): a packed DIB shown in the element's rectangle;
//                 inside symbols without a wrapper, on a sheet for a placed picture (kind 62)
// CGroupShape     a group element (kind 48) of polylines, or a named graphic of the graphic
//                 library built from its vector list; its edit swaps it for another graphic
// CFillAreaShape  a fill element (kind 83): a flood fill from a point
//
// A picture's DIB comes from the database, that is from a file: it goes through the checked DIB
// path, and a block that does not hold together shows no picture.
//
// Archive forms: the picture and the fill area keep their figures' records; the group keeps the
// group's record, then its name.
#pragma once

#include "graphics/objects/bitmap.h"
#include "graphics/objects/group.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/element_shapes.h"

#include <cstdint>

class CBlockElement;
class CGraphicElement;

// One step of a vector list: dx, and dy whose bit 31 is the pen (0 move, 1 draw) and whose bits
// 0..30 are the y step, bit 30 its sign. A list ends with the step (0, 0).
struct CVectorStep {
    int32_t dx;
    int32_t dy;

    bool IsEnd() const { return dx == 0 && dy == 0; }
    bool IsDraw() const { return (static_cast<uint32_t>(dy) & 0x80000000u) != 0; }
    // The y step with bit 30 copied into bit 31.
    int32_t StepY() const {
        const uint32_t bits = static_cast<uint32_t>(dy) & 0x7FFFFFFFu;
        return static_cast<int32_t>((bits & 0x40000000u) != 0 ? bits | 0x80000000u : bits);
    }
};

constexpr CVectorStep VectorMove(int32_t dx, int32_t dy) {
    return {dx, static_cast<int32_t>(static_cast<uint32_t>(dy) & 0x7FFFFFFFu)};
}
constexpr CVectorStep VectorDraw(int32_t dx, int32_t dy) {
    return {dx, static_cast<int32_t>((static_cast<uint32_t>(dy) & 0x7FFFFFFFu) | 0x80000000u)};
}
constexpr CVectorStep kVectorEnd{0, 0};

constexpr int kColorGroupShape = 233;
constexpr int kColorFillAreaShape = 213;

class CPictureShape : public CDrawBitmap, public CSymbolChildShape {
    DECLARE_SERIAL(CPictureShape)
public:
    CPictureShape() = default;
    explicit CPictureShape(CGraphicElement* pElement);
    // Registers the shape in the wrapper.
    CPictureShape(CGraphicElement* pElement, CBlockElement* pWrapper);
    // The picture tool's: no element; takes the bitmap over.
    CPictureShape(CPoint corner, CPoint opposite, CBitmap* pBitmap);
    ~CPictureShape() override;
    CPictureShape(const CPictureShape&) = delete;
    CPictureShape& operator=(const CPictureShape&) = delete;

    CGraphicElement* GetElement() const { return m_pElement; }
    CBlockElement* GetWrapper() const { return m_pWrapper; }

    void CreateElement(CBoxGroupShape* pOwner) override;
    void WritePosition(CBoxGroupShape* pOwner) override;
    void RemoveElement(CBoxGroupShape* pOwner) override;
    // The rectangle into the wrapper's picture block, and the wrapper to its top-left corner; a
    // failure throws. 1 (nothing written) without a wrapper.
    int WriteBack();
    // The wrapper's own operation with the argument; a failure throws.
    void ApplyObjectOp(int nArgument);

    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;

private:
    void LoadFromElement();

    CGraphicElement* m_pElement = nullptr;
    CBlockElement* m_pWrapper = nullptr;
};

class CGroupShape : public CDrawGroup, public CSymbolChildShape {
    DECLARE_SERIAL(CGroupShape)
public:
    CGroupShape() = default;
    CGroupShape(CGraphicElement* pElement, int nColor);
    CGroupShape(const CVectorStep* pVectors, const CString& name, CPoint origin, int nColor);

    CGraphicElement* m_pElement = nullptr;
    const CVectorStep* m_pVectors = nullptr;
    CString m_name;

    // (Re)builds the children from the vector list: one polyline per draw run.
    void Build(const CVectorStep* pVectors, const CString& name, CPoint origin, int nColor);
    void CreateElement(CBoxGroupShape* pOwner) override;
    // The library's form: the group element in the design object, named, with its polylines;
    // positions are not written. A failure throws.
    CGraphicElement* CreateElement(CModelObject* pDesignObject);
    void WritePosition(CBoxGroupShape* pOwner) override;
    void RemoveElement(CBoxGroupShape* pOwner) override;

    void CopyFrom(const CDrawObj* pSource) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    BOOL IsHandleValid(int nHandle) const override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    int DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                           const CPoint* pSecondDelta, int nMode) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
    // Swaps the graphic for the one chosen in the graphic library's dialog, keeping place and
    // scale; with an element, the new element is made before the old one goes.
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    // A library graphic is not turned.
    BOOL CanRotate() const override;
    void Serialize(CArchive& ar) override;
    int GetType() const override;
    int GetDefaultColor() const override;
    const DrawObjCommand* GetCommandTable() const override;

    // The owner that hosts the group in a symbol, for the edit's element swap.
    CBoxGroupShape* m_pOwner = nullptr;

private:
    // The group element made in the design object from the children; a failure throws and
    // leaves no element behind.
    CGraphicElement* MakeElementIn(CModelObject* pDesignObject);
};

class CFillAreaShape : public CDrawFilledArea {
    DECLARE_SERIAL(CFillAreaShape)
public:
    CFillAreaShape() = default;
    CFillAreaShape(CGraphicElement* pElement, int nColor);

    CGraphicElement* m_pElement = nullptr;
};
