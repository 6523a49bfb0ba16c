#include "app/editor_shape_services.h"

#include "params/items/design_prop_item.h"

std::unique_ptr<CDesignPropEditor> CEditorShapeServices::CreateDesignPropItem(CModelObject* pObject,
                                                                              CShapeDocument* pSheetDoc,
                                                                              CModelDocument* pModelDoc,
                                                                              CHierarchyContext* pContext,
                                                                              int nFlags) {
    return std::make_unique<CDesignPropItem>(pObject, pSheetDoc, pModelDoc, pContext, nFlags);
}
