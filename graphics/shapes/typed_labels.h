// The labels of eight property types, each with its own default colour and font slot; those of
// types 2, 9 and 14 show the value that the current instance gives the property (its mirror,
// found through the sheet's instance context) rather than the master's.
#pragma once

#include "graphics/shapes/label_shape.h"

// The class values are the template's: the property type is also the class font index.
template <int nType, int nColor>
class CTypeLabelShape : public CLabelShape {
public:
    static constexpr int kType = nType;

    CTypeLabelShape() = default;
    CTypeLabelShape(CPropertyItem* pItem, CModelObject* pObject, int dx, int dy, CHierarchyContext* pContext);

    int GetDefaultColor() const override { return nColor; }
    int GetClassFontIndex() const override { return nType; }
};

class CTypeLabelShape2 : public CTypeLabelShape<2, 237> {
    DECLARE_SERIAL(CTypeLabelShape2)
public:
    using CTypeLabelShape::CTypeLabelShape;
    // The label of an entry name with a suffix (the symbol box and the sheet documents); no
    // context is used.
    CTypeLabelShape2(CPropertyItem* pItem, CModelObject* pObject, const CString& suffix, int dx, int dy,
                     CHierarchyContext* pContext);
};

class CTypeLabelShape6 : public CTypeLabelShape<6, 223> {
    DECLARE_SERIAL(CTypeLabelShape6)
public:
    using CTypeLabelShape::CTypeLabelShape;
};

class CTypeLabelShape7 : public CTypeLabelShape<7, 247> {
    DECLARE_SERIAL(CTypeLabelShape7)
public:
    using CTypeLabelShape::CTypeLabelShape;
};

class CTypeLabelShape8 : public CTypeLabelShape<8, 240> {
    DECLARE_SERIAL(CTypeLabelShape8)
public:
    using CTypeLabelShape::CTypeLabelShape;
};

class CTypeLabelShape9 : public CTypeLabelShape<9, 238> {
    DECLARE_SERIAL(CTypeLabelShape9)
public:
    using CTypeLabelShape::CTypeLabelShape;
};

class CTypeLabelShape11 : public CTypeLabelShape<11, 244> {
    DECLARE_SERIAL(CTypeLabelShape11)
public:
    using CTypeLabelShape::CTypeLabelShape;
};

class CTypeLabelShape12 : public CTypeLabelShape<12, 231> {
    DECLARE_SERIAL(CTypeLabelShape12)
public:
    using CTypeLabelShape::CTypeLabelShape;
    // With one more argument after the object, which is not used.
    CTypeLabelShape12(CPropertyItem* pItem, CModelObject* pObject, int /*nUnused*/, int dx, int dy,
                      CHierarchyContext* pContext)
        : CTypeLabelShape(pItem, pObject, dx, dy, pContext) {}
};

class CTypeLabelShape14 : public CTypeLabelShape<14, 242> {
    DECLARE_SERIAL(CTypeLabelShape14)
public:
    using CTypeLabelShape::CTypeLabelShape;
};

// The text a typed label of the type shows: for types 2 and 9 the mirror's value (through the
// context's map), for 14 through its list, else (or without a mirror) the item's value text.
CString TypedLabelText(int nType, CPropertyItem* pItem, CModelObject* pObject, CHierarchyContext* pContext);
