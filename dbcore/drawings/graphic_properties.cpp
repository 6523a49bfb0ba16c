// The built-in property tables of the graphic kinds 40 to 48. The coordinates of the shapes are
// shown read-only (the presentation layer moves them through the setters); the attributes, the
// text and its font, the picture's rectangle and position and the group's offset can be set.
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/properties/property_desc.h"

namespace {

// The cast is unchecked. It holds because these accessors sit only in tables that PropertyTable
// hands out for graphic kinds; p must be such an element.
CGraphicElement* G(CModelObject* p) {
    return static_cast<CGraphicElement*>(p);
}

// The index is a template argument, so each table entry gets a plain function of its own and needs
// no extra data to know which value to read.
template <int nIndex>
int32_t ValueAt(CModelObject* p, CStatus& status) {
    status.Clear();
    return G(p)->GetValue(nIndex);
}
// The text's and the picture's rectangle: read without touching the status.
template <int nIndex>
int32_t RectValueAt(CModelObject* p, CStatus&) {
    return G(p)->GetValue(nIndex);
}
// Attributes are stored as 32-bit values like the coordinates, but the enum properties take 16
// bits, hence the narrowing.
template <int nIndex>
int16_t AttributeAt(CModelObject* p, CStatus& status) {
    status.Clear();
    return static_cast<int16_t>(G(p)->GetValue(nIndex));
}
// nField 1 to 4: pen style, pen width, fill style, fill pattern.
template <int nField>
void SetAttribute(CStatus& result, CModelObject* p, int16_t value) {
    // The setter names the attribute by field number and not by value index, because the index
    // differs by kind: the pen style is value 4 in a rectangle, 8 in an arc and 0 in a polygon,
    // yet field 1 in each.
    G(p)->SetField(result, nField, value);
}
// The property id itself tells the element which coordinate to change. A table row therefore has
// to give the same id to the property and to this template.
template <UINT nId>
void SetCoordinate(CStatus& result, CModelObject* p, int32_t value) {
    G(p)->SetCoordinate(result, nId, value);
}

// Passing no setter is what makes these rows read-only.
constexpr CPropertyDesc Coordinate(UINT nId, PropIntGetter get) {
    return WdIntProperty(nId, WD_TYPE_INT_B, 1, get);
}
// The four attributes from the value index of the pen style.
template <int nFirst>
constexpr CPropertyDesc PenStyle() {
    return WdEnumProperty(3467, WD_TYPE_ENUM8, 1, AttributeAt<nFirst>, SetAttribute<1>);
}
// This and the two fill helpers below count on from the pen style. For a rectangle nFirst is 4, so
// width, fill style and fill pattern are values 5, 6 and 7, as AddRect stores them.
template <int nFirst>
constexpr CPropertyDesc PenWidth() {
    return WdEnumProperty(3469, WD_TYPE_ENUM9, 1, AttributeAt<nFirst + 1>, SetAttribute<2>);
}
template <int nFirst>
constexpr CPropertyDesc FillStyle() {
    return WdEnumProperty(3468, WD_TYPE_ENUM10, 1, AttributeAt<nFirst + 2>, SetAttribute<3>);
}
template <int nFirst>
constexpr CPropertyDesc FillPattern() {
    return WdEnumProperty(3470, WD_TYPE_ENUM11, 1, AttributeAt<nFirst + 3>, SetAttribute<4>);
}

const CPropertyDesc s_rectTable[] = {
    Coordinate(3463, ValueAt<0>),
    Coordinate(3464, ValueAt<1>),
    Coordinate(3465, ValueAt<2>),
    Coordinate(3466, ValueAt<3>),
    PenStyle<4>(),
    PenWidth<4>(),
    FillStyle<4>(),
    FillPattern<4>(),
    WdEndOfProperties(),
};
// A line has six values, the last being the pen width at 5. Fill rows would read past them, so
// there are none.
const CPropertyDesc s_lineTable[] = {
    Coordinate(3471, ValueAt<0>),
    Coordinate(3472, ValueAt<1>),
    Coordinate(3473, ValueAt<2>),
    Coordinate(3474, ValueAt<3>),
    PenStyle<4>(),
    PenWidth<4>(),
    WdEndOfProperties(),
};
// The ids run in another order than the stored values, so 1 and 2 trade places. For a rectangle
// stored as 10, 20, 110, 70 (left, top, right, bottom), 3475 gives 10, 3476 gives 110, 3477 gives
// 20 and 3478 gives 70.
const CPropertyDesc s_arcTable[] = {
    Coordinate(3475, ValueAt<0>),
    Coordinate(3476, ValueAt<2>),
    Coordinate(3477, ValueAt<1>),
    Coordinate(3478, ValueAt<3>),
    Coordinate(3471, ValueAt<4>),
    Coordinate(3472, ValueAt<5>),
    Coordinate(3473, ValueAt<6>),
    Coordinate(3474, ValueAt<7>),
    PenStyle<8>(),
    PenWidth<8>(),
    WdEndOfProperties(),
};
const CPropertyDesc s_ellipseTable[] = {
    Coordinate(3475, ValueAt<0>),
    Coordinate(3476, ValueAt<2>),
    Coordinate(3477, ValueAt<1>),
    Coordinate(3478, ValueAt<3>),
    PenStyle<4>(),
    PenWidth<4>(),
    FillStyle<4>(),
    FillPattern<4>(),
    WdEndOfProperties(),
};
// The points are not among the values, so no coordinates are listed and the attributes start at 0.
const CPropertyDesc s_polygonTable[] = {
    PenStyle<0>(), PenWidth<0>(), FillStyle<0>(), FillPattern<0>(), WdEndOfProperties(),
};
const CPropertyDesc s_polylineTable[] = {
    PenStyle<0>(),
    PenWidth<0>(),
    WdEndOfProperties(),
};
// The rectangle rows leave the caller's status as it was, while the rows for values 4 and 5 clear
// it.
const CPropertyDesc s_textTable[] = {
    Coordinate(3475, RectValueAt<0>),
    Coordinate(3476, RectValueAt<2>),
    Coordinate(3477, RectValueAt<1>),
    Coordinate(3478, RectValueAt<3>),
    WdTextProperty(3479, 1, WdMemberText<&CGraphicElement::GetText>,
                   WdMemberSetText<&CGraphicElement::SetText>),
    Coordinate(3819, ValueAt<4>),
    Coordinate(3820, ValueAt<5>),
    WdFontProperty(3482, 1, WdMemberFont<&CGraphicElement::GetFont>,
                   WdMemberSetFont<&CGraphicElement::SetFont>),
    WdEndOfProperties(),
};
const CPropertyDesc s_pictureTable[] = {
    WdIntProperty(3475, WD_TYPE_INT_B, 1, RectValueAt<0>, SetCoordinate<3475>),
    WdIntProperty(3476, WD_TYPE_INT_B, 1, RectValueAt<2>, SetCoordinate<3476>),
    WdIntProperty(3477, WD_TYPE_INT_B, 1, RectValueAt<1>, SetCoordinate<3477>),
    WdIntProperty(3478, WD_TYPE_INT_B, 1, RectValueAt<3>, SetCoordinate<3478>),
    WdIntProperty(3454, WD_TYPE_INT_B, 0, ValueAt<4>, SetCoordinate<3454>),
    WdIntProperty(3455, WD_TYPE_INT_B, 0, ValueAt<5>, SetCoordinate<3455>),
    WdEndOfProperties(),
};
// The ids are those of the picture's position, but a group has just two values, so they read 0 and
// 1 here instead of 4 and 5.
const CPropertyDesc s_groupTable[] = {
    WdIntProperty(3454, WD_TYPE_INT_B, 0, ValueAt<0>, SetCoordinate<3454>),
    WdIntProperty(3455, WD_TYPE_INT_B, 0, ValueAt<1>, SetCoordinate<3455>),
    WdEndOfProperties(),
};

} // namespace

// The tables carry no length: a reader stops at the closing WdEndOfProperties row, which must stay
// last. They live as long as the program, so the caller frees nothing.
const CPropertyDesc* CGraphicElement::PropertyTable(int nKind) {
    switch (nKind) {
    case WD_KIND_GRAPHIC40:
        return s_rectTable;
    case WD_KIND_GRAPHIC41:
        return s_lineTable;
    case WD_KIND_GRAPHIC42:
        return s_arcTable;
    case WD_KIND_GRAPHIC43:
        return s_ellipseTable;
    case WD_KIND_POLYGON:
        return s_polygonTable;
    case WD_KIND_POLYLINE_GRAPHIC:
        return s_polylineTable;
    case WD_KIND_TEXT_GRAPHIC:
        return s_textTable;
    case WD_KIND_PICTURE:
        return s_pictureTable;
    case WD_KIND_GRAPHIC48:
        return s_groupTable;
    default:
        return CKindTable::EmptyTable();
    }
}
