// The run-time classes of the draw-object family, defined in one unit in their registration
// order, so that linking any of them links them all and the class registry lists them in order.
#include "graphics/objects/bitmap.h"
#include "graphics/objects/group.h"
#include "graphics/objects/line.h"
#include "graphics/objects/link.h"
#include "graphics/objects/poly.h"
#include "graphics/objects/rect.h"
#include "graphics/text/draw_text.h"
#include "platform/afx/archive/archive.h"

// Schema 1 throughout: the first version of every record.
IMPLEMENT_SERIAL(CDrawObj, CObject, 1)
IMPLEMENT_SERIAL(CDrawLine, CDrawObj, 1)
IMPLEMENT_SERIAL(CDrawArc, CDrawObj, 1)
IMPLEMENT_SERIAL(CDrawRectObj, CDrawObj, 1)
IMPLEMENT_SERIAL(CDrawEllipse, CDrawObj, 1)
IMPLEMENT_SERIAL(CDrawPolyline, CDrawObj, 1)
IMPLEMENT_SERIAL(CDrawLinkObj, CDrawObj, 1)
IMPLEMENT_SERIAL(CDrawPolygon, CDrawPolyline, 1)
IMPLEMENT_SERIAL(CDrawFilledArea, CDrawObj, 1)
IMPLEMENT_SERIAL(CDrawBitmap, CDrawObj, 1)
IMPLEMENT_SERIAL(CDrawGroup, CDrawObj, 1)
IMPLEMENT_SERIAL(CDrawText, CDrawObj, 1)
IMPLEMENT_SERIAL(CDrawTextBlock, CDrawText, 1)

void RegisterDrawObjClasses() {
    CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CDrawObj),       RUNTIME_CLASS(CDrawLine),    RUNTIME_CLASS(CDrawArc),
        RUNTIME_CLASS(CDrawRectObj),   RUNTIME_CLASS(CDrawEllipse), RUNTIME_CLASS(CDrawPolyline),
        RUNTIME_CLASS(CDrawLinkObj),   RUNTIME_CLASS(CDrawPolygon), RUNTIME_CLASS(CDrawFilledArea),
        RUNTIME_CLASS(CDrawBitmap),    RUNTIME_CLASS(CDrawGroup),   RUNTIME_CLASS(CDrawText),
        RUNTIME_CLASS(CDrawTextBlock),
    };
    for (CRuntimeClass* pClass : classes)
        AfxClassInit(pClass);
}
