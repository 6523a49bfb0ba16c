// The archivable shape classes, registered in one list so that linking it links every family.
#include "graphics/shapes/shape_classes.h"

#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/link_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/object_shape.h"
#include "graphics/shapes/placed_shape_classes.h"
#include "graphics/shapes/typed_labels.h"
#include "graphics/shapes/zone_frame.h"

// Nothing here remembers an earlier call, so a second one would hand each class in the list to
// AfxClassInit again.
void RegisterShapeClasses() {
    RegisterDrawObjClasses();
    // The entries point to the static CRuntimeClass object of each class, so the array itself can
    // go when the function returns. A new class declared with DECLARE_SERIAL needs an entry here
    // or a place in one of the two functions called before and after the loop.
    CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CObjectGroupShape), RUNTIME_CLASS(CMarkerShape),       RUNTIME_CLASS(CLineShape),
        RUNTIME_CLASS(CArcShape),         RUNTIME_CLASS(CRectShape),         RUNTIME_CLASS(CEllipseShape),
        RUNTIME_CLASS(CTextShape),        RUNTIME_CLASS(CPolylineShape),     RUNTIME_CLASS(CPolygonShape),
        RUNTIME_CLASS(CLabelShape),       RUNTIME_CLASS(CTypeLabelShape2),   RUNTIME_CLASS(CTypeLabelShape6),
        RUNTIME_CLASS(CTypeLabelShape7),  RUNTIME_CLASS(CTypeLabelShape8),   RUNTIME_CLASS(CTypeLabelShape9),
        RUNTIME_CLASS(CTypeLabelShape11), RUNTIME_CLASS(CTypeLabelShape12),  RUNTIME_CLASS(CTypeLabelShape14),
        RUNTIME_CLASS(CLinkShape),        RUNTIME_CLASS(CElementGroupShape), RUNTIME_CLASS(CBoxGroupShape),
        RUNTIME_CLASS(CPictureShape),     RUNTIME_CLASS(CGroupShape),        RUNTIME_CLASS(CFillAreaShape),
        RUNTIME_CLASS(CZoneFrame),        RUNTIME_CLASS(CAttrRecordBase),    RUNTIME_CLASS(CAttrRecord),
        RUNTIME_CLASS(CBlockPinRecord),   RUNTIME_CLASS(CPinRowRecord),      RUNTIME_CLASS(CObjectShape),
        RUNTIME_CLASS(CBlockBodyShape),   RUNTIME_CLASS(CPlacedShape),       RUNTIME_CLASS(CBlockPinShape),
    };
    // AfxClassInit enters the class in the list that CArchive searches by class name when it reads
    // an object back; a class that is not in that list cannot be found on loading.
    for (CRuntimeClass* pClass : classes)
        AfxClassInit(pClass);
    RegisterPlacedShapeClasses();
}
