/*
 * Stores and reads the link from a design object to its shape as an untyped pointer, and turns
 * rotation angles into 2-bit codes and back.
 */
#include "graphics/shapes/shape_types.h"

#include "elements/pages/page_element_ops.h"

// Links hold the shape as a CDrawObj, so that every reader gets the same address back.
void AttachShapeToObject(CModelObject* pWrapper, CDrawObj* pShape) {
    if (pWrapper != nullptr)
        wd_elem::SetShapeLink(pWrapper, static_cast<void*>(pShape));
}

CDrawObj* GetObjectShape(CModelObject* pWrapper) {
    if (pWrapper == nullptr)
        return nullptr;
    return static_cast<CDrawObj*>(wd_elem::GetShapeLink(pWrapper));
}

void DetachShapeFromObject(CModelObject* pWrapper, const CDrawObj* pShape) {
    if (pWrapper != nullptr && pShape != nullptr && GetObjectShape(pWrapper) == pShape)
        wd_elem::SetShapeLink(pWrapper, nullptr);
}

int RotationCodeOf(int nTenths) {
    // The division drops the last digit, so 905 counts as 90 degrees and gives 1, while 450
    // matches no case and gives -1.
    switch (nTenths / 10) {
    case 0:
    case 360:
    case -360:
        return 0;
    case 90:
    case -270:
        return 1;
    case 180:
    case -180:
        return 2;
    case 270:
    case -90:
        return 3;
    default:
        return -1;
    }
}

int TenthsOfRotationCode(int nCode) {
    // The mask keeps the low two bits, so code 5 gives 900 as code 1 does.
    return (nCode & 3) * 900;
}
