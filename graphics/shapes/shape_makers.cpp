/*
 * Looks up, by element kind, the function that makes the element's shape. The table fills itself
 * on first access, through Get or Set alike, so a maker put in by Set is not overwritten by a
 * later first fill. MakeShapeForElement answers null when there is no element, no maker or no
 * shape.
 */
#include "graphics/shapes/shape_makers.h"

#include "dbcore/objects/kind_table.h"
#include "dbcore/objects/model_object.h"
#include "graphics/shapes/placed_shape_classes.h"

#include <array>
#include <utility>

namespace {

using MakerArray = std::array<ShapeMakerFn, WD_MAX_KIND + 1>;

// Every family's makers, entered at first use.
void FillShapeMakers() {
    RegisterElementShapeMakers();
    RegisterGraphicShapeMakers();
    RegisterObjectShapeMakers();
    RegisterPlacedShapeMakers();
    RegisterBlockShapeMakers();
}

// The families enter their makers through Set, which finds the table marked filled already.
MakerArray& Makers() {
    static MakerArray s_makers{};
    static bool s_bFilled = false;
    if (!s_bFilled) {
        // The flag must be set before the fill: the registrations come back here through Set and
        // would otherwise start the fill again without end.
        s_bFilled = true;
        FillShapeMakers();
    }
    return s_makers;
}

} // namespace

ShapeMakerFn CShapeMakerTable::Get(int nKind) {
    if (nKind < 0 || nKind > WD_MAX_KIND)
        return nullptr;
    return Makers()[static_cast<size_t>(nKind)];
}

ShapeMakerFn CShapeMakerTable::Set(int nKind, ShapeMakerFn pfnMaker) {
    if (nKind < 0 || nKind > WD_MAX_KIND)
        return nullptr;
    return std::exchange(Makers()[static_cast<size_t>(nKind)], pfnMaker);
}

CDrawObj* MakeShapeForElement(CModelObject* pElement, const CShapeMakeContext& context) {
    if (pElement == nullptr)
        return nullptr;
    ShapeMakerFn pfnMaker = CShapeMakerTable::Get(pElement->Kind());
    return pfnMaker != nullptr ? pfnMaker(pElement, context) : nullptr;
}
