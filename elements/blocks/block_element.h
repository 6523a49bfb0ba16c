// The sheet's free graphics: table elements of kinds 55 to 63 whose definition is an unnamed
// graphic container of their own holding one graphic element, the element's block. The block
// carries the geometry and style values; the element carries the placement. CBlockElement10 to
// CBlockElement18 serve kinds 55 to 63 (block kinds 40 to 48); they add no fields.
//
// A record read from an outside file need not hold a block: every operation that needs one
// answers 0x80050c93 then and changes nothing.
#pragma once

#include "elements/blocks/table_element.h"

// What the block-bound elements ask of the graphic container and graphic element classes. Block
// values are addressed by the number of the property that shows them (3463 c1x/g1 ... 3820 ay).
struct CBlockServices {
    // A new empty unnamed container for the document (kind 2).
    CModelObject* (*pfnNewContainer)(CModelDocument* pDocument) = nullptr;
    // Adds a graphic of the kind to the container from the construction values; the result is
    // not looked at.
    void (*pfnAddGraphic)(CModelObject* pContainer, int nGraphicKind, const int32_t* pValues, int nCount,
                          const CString& text, const LOGFONT* pFont) = nullptr;
    // The first graphic the container's element iterator yields with the filter; null: none.
    CModelObject* (*pfnFirstGraphic)(CModelObject* pContainer, int nFilter) = nullptr;
    CStatus (*pfnMove)(CModelObject* pBlock, int32_t dx, int32_t dy) = nullptr;
    int32_t (*pfnGetValue)(CModelObject* pBlock, UINT nPropertyId, CStatus& status) = nullptr;
    CStatus (*pfnSetValue)(CModelObject* pBlock, UINT nPropertyId, int32_t value) = nullptr;
    CString (*pfnGetText)(CModelObject* pBlock, CStatus& status) = nullptr;
    CStatus (*pfnSetText)(CModelObject* pBlock, const CString& text) = nullptr;
    const LOGFONT* (*pfnGetFont)(CModelObject* pBlock, CStatus& status) = nullptr;
    CStatus (*pfnSetFont)(CModelObject* pBlock, const LOGFONT& font) = nullptr;
    // Polygons and polylines: their points in order, and one more at an index (the count appends).
    int (*pfnGetPointCount)(CModelObject* pBlock) = nullptr;
    POINT (*pfnGetPoint)(CModelObject* pBlock, int nIndex) = nullptr;
    CStatus (*pfnInsertPoint)(CModelObject* pBlock, int32_t x, int32_t y, int nIndex) = nullptr;
    // Pictures: the picture data (anchor, bitmap size and bytes) taken over from another picture.
    CStatus (*pfnCopyPicture)(CModelObject* pTo, CModelObject* pFrom) = nullptr;
};

// The block services over the database's graphic containers and graphic elements, installed
// unless something installs others (block_services.cpp).
CBlockServices GraphicBlockServices();

// The block values, by the number of the property that shows them.
namespace wd_block_values {
enum : UINT {
    kC1x = 3463, // also the picture's g1 .. g4
    kC1y = 3464,
    kC2x = 3465,
    kC2y = 3466,
    kS1 = 3467,
    kS3 = 3468,
    kS2 = 3469,
    kS4 = 3470,
    kX1 = 3471,
    kY1 = 3472,
    kX2 = 3473,
    kY2 = 3474,
    kLeft = 3475,
    kRight = 3476,
    kTop = 3477,
    kBottom = 3478,
    kText = 3479,
    kFont = 3482,
    kAnchorX = 3819,
    kAnchorY = 3820,
};
} // namespace wd_block_values

constexpr int WD_KIND_BLOCK_FIRST = 55;
constexpr int WD_KIND_BLOCK_LAST = 63;

class CBlockElement : public CTableElement {
public:
    static void InstallBlockServices(const CBlockServices& services);
    static const CBlockServices& Services();

    // Null when the container holds no graphic (the status stays as it was).
    CModelObject* GetBlock() const;

    // Kinds 55 to 61 move the block with the element; 62 and 63 move the element only.
    void MoveBy(CStatus& result, int32_t dx, int32_t dy) override;
    // Kind 61 also puts the text's anchor at the position.
    void SetPosition(CStatus& result, int32_t x, int32_t y) override;
    // Kind 62: the picture's geometry.
    RECT GetBounds(CStatus& status) override;

    // The setters record the change, then set the block's values (their status is the result).
    void SetPoint1(CStatus& result, int32_t x, int32_t y);
    void SetPoint2(CStatus& result, int32_t x, int32_t y);
    void SetRect(CStatus& result, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // nField 1 to 4: the style values s1 to s4.
    void SetField(CStatus& result, int nField, int32_t value);
    void SetText(CStatus& result, const CString& text);
    void SetFont(CStatus& result, const LOGFONT& font);

protected:
    CBlockElement(CDrawingPage* pPage, int nKind) : CTableElement(pPage, nKind) {}
    // Makes the block in the definition from the construction values.
    CBlockElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pContainer, int nKind,
                  const int32_t* pValues, int nCount, const CString& text = CString(),
                  const LOGFONT* pFont = nullptr);
    // Over a container that holds its block already (a copy of another element's).
    CBlockElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pContainer, int nKind)
        : CTableElement(pPage, nId, name, pContainer, nKind) {}

private:
    // The block's values of the property ids, after the change is recorded.
    void SetBlockValues(CStatus& result, std::initializer_list<std::pair<UINT, int32_t>> values);
};

// One class per kind, as the readers and creators name them.
template <int nBlockKind>
class CBlockElementOf : public CBlockElement {
public:
    explicit CBlockElementOf(CDrawingPage* pPage) : CBlockElement(pPage, nBlockKind) {}
    CBlockElementOf(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pContainer,
                    const int32_t* pValues, int nCount, const CString& text = CString(),
                    const LOGFONT* pFont = nullptr)
        : CBlockElement(pPage, nId, name, pContainer, nBlockKind, pValues, nCount, text, pFont) {}
    // The container holds the element's block already; nothing is added to it.
    CBlockElementOf(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pContainer)
        : CBlockElement(pPage, nId, name, pContainer, nBlockKind) {}
};

using CBlockElement10 = CBlockElementOf<55>; // rectangle
using CBlockElement11 = CBlockElementOf<56>; // line
using CBlockElement12 = CBlockElementOf<57>; // arc
using CBlockElement13 = CBlockElementOf<58>; // ellipse
using CBlockElement14 = CBlockElementOf<59>; // polygon
using CBlockElement15 = CBlockElementOf<60>; // polyline
using CBlockElement16 = CBlockElementOf<61>; // text
using CBlockElement17 = CBlockElementOf<62>; // picture
using CBlockElement18 = CBlockElementOf<63>;
