// The table from element kind to shape maker that the sheet documents read when they build the
// shapes of a sheet: one maker per kind of element a sheet holds. Every shape family fills its
// kinds from a registration function that FillShapeMakers (shape_makers.cpp) calls by name, so
// that linking the table links every family (a static library drops a unit nothing refers to).
#pragma once

#include "platform/win/types.h"

class CDrawObj;
class CHierarchyContext;
class CModelDocument;
class CModelObject;
class CShapeDocument;

// What a maker is handed besides the element.
struct CShapeMakeContext {
    CShapeDocument* pDoc = nullptr;
    CHierarchyContext* pInstanceContext = nullptr;
    CModelDocument* pModelDoc = nullptr;
};

// A new shape for the element (the caller owns it), or null when the element has none to show.
using ShapeMakerFn = CDrawObj* (*)(CModelObject* pElement, const CShapeMakeContext& context);

class CShapeMakerTable {
public:
    // The maker of a kind; null for a kind without one (also outside 0..84).
    static ShapeMakerFn Get(int nKind);
    // Replaces the maker of a kind and answers the one it had (tests put theirs back).
    static ShapeMakerFn Set(int nKind, ShapeMakerFn pfnMaker);
};

// The shape of an element by its kind; null when its kind has no maker or the maker makes none.
CDrawObj* MakeShapeForElement(CModelObject* pElement, const CShapeMakeContext& context);

// The registration functions of the families (each in its family's source).
void RegisterElementShapeMakers();
// Placed pictures (kind 62).
void RegisterGraphicShapeMakers();
// Placed objects (kind 65).
void RegisterObjectShapeMakers();
// Blocks (kind 12).
void RegisterBlockShapeMakers();
