// CEditorShapeServices: what the front end offers the shapes (graphics/shapes/shape_services.h):
// the property editors of design objects. The application installs one for its lifetime.
#pragma once

#include "graphics/shapes/shape_services.h"

class CEditorShapeServices : public CShapeServices {
public:
    std::unique_ptr<CDesignPropEditor> CreateDesignPropItem(CModelObject* pObject, CShapeDocument* pSheetDoc,
                                                            CModelDocument* pModelDoc,
                                                            CHierarchyContext* pContext, int nFlags) override;
};
