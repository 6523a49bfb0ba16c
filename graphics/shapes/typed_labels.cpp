/*
 * Reads the text of a property label once, at construction, and hands it to the label base through
 * Init together with the property type. For types 2, 9 and 14 the text comes from the object's
 * mirror when a context is given and a mirror is found; otherwise it is the item's own value. The
 * suffixed form of type 2 bypasses that lookup.
 */
#include "graphics/shapes/typed_labels.h"

#include "dbcore/objects/model_object.h"
#include "dbcore/properties/property_item.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/archive/archive.h"

IMPLEMENT_SERIAL(CTypeLabelShape2, CLabelShape, 1)
IMPLEMENT_SERIAL(CTypeLabelShape6, CLabelShape, 1)
IMPLEMENT_SERIAL(CTypeLabelShape7, CLabelShape, 1)
IMPLEMENT_SERIAL(CTypeLabelShape8, CLabelShape, 1)
IMPLEMENT_SERIAL(CTypeLabelShape9, CLabelShape, 1)
IMPLEMENT_SERIAL(CTypeLabelShape11, CLabelShape, 1)
IMPLEMENT_SERIAL(CTypeLabelShape12, CLabelShape, 1)
IMPLEMENT_SERIAL(CTypeLabelShape14, CLabelShape, 1)

CString TypedLabelText(int nType, CPropertyItem* pItem, CModelObject* pObject, CHierarchyContext* pContext) {
    CStatus status;
    if (pContext != nullptr && pObject != nullptr && (nType == 2 || nType == 9 || nType == 14)) {
        CModelObject* pMirror = nType == 14 ? pContext->FindInListByMaster(pObject, g_ignoredStatus)
                                            : pContext->FindInMapByMaster(pObject, g_ignoredStatus);
        if (pMirror != nullptr)
            return pMirror->GetPropertyText(pItem->GetName(status), status);
    }
    return pItem->GetValueText(status);
}

template <int nType, int nColor>
CTypeLabelShape<nType, nColor>::CTypeLabelShape(CPropertyItem* pItem, CModelObject* pObject, int dx, int dy,
                                                CHierarchyContext* pContext) {
    Init(TypedLabelText(nType, pItem, pObject, pContext), pItem, pObject, dx, dy, nType, pContext);
}

// The template constructor's body is visible only here, so each pair of values that a label class
// derives from is instantiated; a pair left out fails to link where its constructor is used.
template class CTypeLabelShape<2, 237>;
template class CTypeLabelShape<6, 223>;
template class CTypeLabelShape<7, 247>;
template class CTypeLabelShape<8, 240>;
template class CTypeLabelShape<9, 238>;
template class CTypeLabelShape<11, 244>;
template class CTypeLabelShape<12, 231>;
template class CTypeLabelShape<14, 242>;

CTypeLabelShape2::CTypeLabelShape2(CPropertyItem* pItem, CModelObject* pObject, const CString& suffix, int dx,
                                   int dy, CHierarchyContext*) {
    CStatus status;
    const CString text = pItem->GetValueText(status) + suffix;
    // The null context matches the text, which was read from the item itself and not from a
    // mirror.
    Init(text, pItem, pObject, dx, dy, kType, nullptr);
}
