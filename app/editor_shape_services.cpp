#include "app/editor_shape_services.h"

#include "app/design_app.h"
#include "params/items/design_prop_item.h"
#include "params/sets/general_settings.h"

std::unique_ptr<CDesignPropEditor> CEditorShapeServices::CreateDesignPropItem(CModelObject* pObject,
                                                                              CShapeDocument* pSheetDoc,
                                                                              CModelDocument* pModelDoc,
                                                                              CHierarchyContext* pContext,
                                                                              int nFlags) {
    return std::make_unique<CDesignPropItem>(pObject, pSheetDoc, pModelDoc, pContext, nFlags);
}

BOOL CEditorShapeServices::GetBoolSetting3() {
    CDesignApp* pApp = GetDesignApp();
    return pApp != nullptr && pApp->GetEditSettings() != nullptr &&
           pApp->GetEditSettings()->GetBoolSetting3() != 0;
}

void CEditorShapeServices::SetBoolSetting3(BOOL bOn) {
    CDesignApp* pApp = GetDesignApp();
    if (pApp != nullptr && pApp->GetEditSettings() != nullptr)
        pApp->GetEditSettings()->SetBoolSetting3(bOn ? 1 : 0);
}

UINT CEditorShapeServices::GetInterInstanceMessage() {
    CDesignApp* pApp = GetDesignApp();
    return pApp != nullptr ? pApp->m_nInstanceNoticeMessage : 0;
}
