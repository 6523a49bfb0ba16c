// The protocol every shape follows. A shape is a graphic object that presents one object of the
// design database (its element) and writes the user's geometric edits back through the setters of
// the object that owns the element (its wrapper). It never owns either. A shape built for a
// wrapper registers itself there (the wrapper's shape link), so that the sheet document and the
// database notices find it again, and takes itself out again when it is destroyed while the link
// still names it.
//
// There is no common shape base class: each shape derives from the graphic object that draws it
// and adds the protocol's operations itself. Type codes of the shapes' own come from 65510..65535;
// the element shapes keep the codes of the figures they derive from.
#pragma once

#include "graphics/objects/draw_obj.h"
#include "platform/win/gdi_types.h"

class CModelObject;

// Type codes of the shape classes.
constexpr int kTypeBlockPinShape = 65513;    // 0xffe9
constexpr int kTypeBlockShape = 65514;       // 0xffea
constexpr int kTypeGraphicShape = 65515;     // 0xffeb, routed with the graphics
constexpr int kTypeNetSymbolShapeA = 65517;  // 0xffed
constexpr int kTypeNetSymbolShapeB = 65518;  // 0xffee
constexpr int kTypeSymbolShape = 65520;      // 0xfff0
constexpr int kTypeLabelLikeShape = 65522;   // 0xfff2, walked with the labels
constexpr int kTypeLabelShape = 65523;       // 0xfff3
constexpr int kTypeInstancePinShape = 65524; // 0xfff4
constexpr int kTypeInstanceShape = 65525;    // 0xfff5
constexpr int kTypeSymbolPinShape = 65526;   // 0xfff6
constexpr int kTypeNetSymbolShapeC = 65529;  // 0xfff9
constexpr int kTypeMarkerShape = 65530;      // 0xfffa
constexpr int kTypeObjectGroupShape = 65532; // 0xfffc
constexpr int kTypeBoxGroupShape = 65533;    // 0xfffd
constexpr int kTypeRectShapeAlt = 2148;      // rectangles, ellipses and polygons made by tools
constexpr int kTypeEllipseShapeAlt = 2147;
constexpr int kTypePolygonShapeAlt = 2146;

// Class default colours (a database colour value of 48 stands for them).
constexpr int kColorDefaultValue = 48;
constexpr int kColorElementShape = 213;
constexpr int kColorTextShape = 224;
constexpr int kColorLabelShape = 228;
constexpr int kColorMarkerShape = 229;
constexpr int kColorBoxGroupShape = 233;
constexpr int kColorObjectGroupGraphics = 234;
constexpr int kColorObjectGroupName = 235;
constexpr int kColorObjectGroupNumber = 236;
constexpr int kColorObjectGroupDiamond = 245;
constexpr int kColorLinkShape = 40;

// A colour value of the database, with 48 replaced by the class default.
inline int ShapeColor(int nValue, int nDefault) {
    return nValue == kColorDefaultValue ? nDefault : nValue;
}

// The shape link of a design object (wires, buses, connectors and table elements keep one).
// Registering null removes it; objects of other kinds keep none and answer null.
void AttachShapeToObject(CModelObject* pWrapper, CDrawObj* pShape);
CDrawObj* GetObjectShape(CModelObject* pWrapper);
// Clears the link when it still names the shape (a newer shape of the object keeps its link).
void DetachShapeFromObject(CModelObject* pWrapper, const CDrawObj* pShape);

// Text rotations in tenths of a degree and the 2-bit rotation codes of the database (0 none,
// 1 90, 2 180, 3 270 degrees): r / 10 of 0, 360 or -360 gives 0; 90 or -270 gives 1; 180 or -180
// gives 2; 270 or -90 gives 3; any other angle -1.
int RotationCodeOf(int nTenths);
int TenthsOfRotationCode(int nCode);
