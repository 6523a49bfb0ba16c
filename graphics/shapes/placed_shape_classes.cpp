// The archivable classes of the placed-element shapes, defined in one unit in their registration
// order, with the makers of the element kinds they show.
#include "graphics/shapes/placed_shape_classes.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"
#include "graphics/shapes/connector_shape.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/net_label_shape.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/rect_mark_shape.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "graphics/shapes/symbol_name_text.h"
#include "graphics/shapes/symbol_shape.h"
#include "platform/afx/archive/archive.h"

// The last argument is the schema number stored with the class; MFC refuses to read an object
// whose stored number differs, so changing it cuts off existing archives. The symbol shapes below
// are only dynamically creatable: they can be made from their runtime class but not written to an
// archive.
IMPLEMENT_SERIAL(CInstanceShape, CBoxGroupShape, 1)
IMPLEMENT_SERIAL(CInstancePreviewShape, CInstanceShape, 1)
IMPLEMENT_SERIAL(CGroupShapeEx, CObjectGroupShape, 1)
IMPLEMENT_SERIAL(CNetSymbolGroupShape, CDrawGroup, 1)
IMPLEMENT_SERIAL(CNetLabelShape, CDrawText, 1)
IMPLEMENT_SERIAL(CPointListShape, CLinkShape, 1)
IMPLEMENT_SERIAL(CRangePointListShape, CPointListShape, 1)
IMPLEMENT_SERIAL(CConnectorShape, CDrawLine, 1)
IMPLEMENT_SERIAL(CRectMarkShape, CDrawRectObj, 1)
IMPLEMENT_SERIAL(CSymbolNameText, CDrawText, 1)
IMPLEMENT_DYNCREATE(CSymbolShape, CBoxGroupShape)
IMPLEMENT_DYNCREATE(CSymbolShape239, CSymbolShape)
IMPLEMENT_DYNCREATE(CSymbolShape222, CSymbolShape)
IMPLEMENT_DYNCREATE(CSymbolShape246, CSymbolShape)
IMPLEMENT_DYNCREATE(CSymbolShape221, CSymbolShape)
IMPLEMENT_DYNCREATE(CSymbolShape220, CSymbolShape)

void RegisterPlacedShapeClasses() {
    // Keep this list in step with the macros above, in the same order.
    CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CInstanceShape),       RUNTIME_CLASS(CInstancePreviewShape),
        RUNTIME_CLASS(CGroupShapeEx),        RUNTIME_CLASS(CNetSymbolGroupShape),
        RUNTIME_CLASS(CNetLabelShape),       RUNTIME_CLASS(CPointListShape),
        RUNTIME_CLASS(CRangePointListShape), RUNTIME_CLASS(CConnectorShape),
        RUNTIME_CLASS(CRectMarkShape),       RUNTIME_CLASS(CSymbolNameText),
        RUNTIME_CLASS(CSymbolShape),         RUNTIME_CLASS(CSymbolShape239),
        RUNTIME_CLASS(CSymbolShape222),      RUNTIME_CLASS(CSymbolShape246),
        RUNTIME_CLASS(CSymbolShape221),      RUNTIME_CLASS(CSymbolShape220),
    };
    // AfxClassInit puts a class on the module's class list, where an archive looks up a stored
    // class name.
    for (CRuntimeClass* pClass : classes)
        AfxClassInit(pClass);
    RegisterSymbolShapeClasses();
}

namespace {

// The table picks a maker by kind number alone, so each maker here checks the element's real class
// and answers null when it does not fit.
CDrawObj* MakeInstanceShape(CModelObject* pElement, const CShapeMakeContext& context) {
    auto* pTable = dynamic_cast<CTableElement*>(pElement);
    return pTable != nullptr ? new CInstanceShape(pTable, context.pInstanceContext) : nullptr;
}

CDrawObj* MakePointListShape(CModelObject* pElement, const CShapeMakeContext& context) {
    auto* pList = dynamic_cast<CPolylineElement*>(pElement);
    if (pList == nullptr)
        return nullptr;
    // An element without points starts at the origin; the shape's Build then adds no points of its
    // own.
    const POINT first = pList->GetPointCount() > 0 ? pList->GetPoint(0) : POINT{0, 0};
    const CPoint start(first.x, first.y);
    CStatus status;
    // Wires and buses share this maker and are told apart here: a bus gets the ranged class, which
    // passes TRUE for bRanged itself, and any other kind the plain one with FALSE.
    if (pList->GetKind(status) == WD_KIND_BUS)
        return new CRangePointListShape(start, pList, pList->GetColour(), context.pDoc);
    return new CPointListShape(start, pList, pList->GetColour(), FALSE, context.pDoc);
}

CDrawObj* MakeConnectorShape(CModelObject* pElement, const CShapeMakeContext&) {
    auto* pConnector = dynamic_cast<CConnector*>(pElement);
    if (pConnector == nullptr)
        return nullptr;
    const POINT a = pConnector->GetStartPoint(), b = pConnector->GetEndPoint();
    auto* pShape = new CConnectorShape(CPoint(a.x, a.y), CPoint(b.x, b.y), pConnector);
    // Refresh is a separate step after construction, so other code that creates a connector shape
    // directly has to consider it too.
    pShape->Refresh();
    return pShape;
}

// The kinds sharing this maker are not told apart here; MakeNetSymbolShape gets only the element
// to choose by.
CDrawObj* MakeSymbolShape(CModelObject* pElement, const CShapeMakeContext&) {
    auto* pNet = dynamic_cast<CNetElement*>(pElement);
    return pNet != nullptr ? MakeNetSymbolShape(pNet) : nullptr;
}

} // namespace

// Kinds are bound to functions, not to shape classes, so one maker can serve several kinds. A bus,
// for example, goes through MakePointListShape and comes out as a CRangePointListShape.
void RegisterPlacedShapeMakers() {
    for (int nKind : {11, 13, 14})
        CShapeMakerTable::Set(nKind, &MakeInstanceShape);
    for (int nKind : {WD_KIND_WIRE, WD_KIND_BUS})
        CShapeMakerTable::Set(nKind, &MakePointListShape);
    CShapeMakerTable::Set(WD_KIND_CONNECTOR, &MakeConnectorShape);
    for (int nKind : {23, 37, 38, 77, 78})
        CShapeMakerTable::Set(nKind, &MakeSymbolShape);
}
