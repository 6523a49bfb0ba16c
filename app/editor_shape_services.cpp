#include "app/editor_shape_services.h"

#include "app/design_app.h"
#include "dialogs/design_list.h"
#include "dialogs/text_dialogs.h"
#include "params/items/design_prop_item.h"
#include "params/sets/general_settings.h"

namespace {

constexpr UINT kFirstTextCaption = 6772;
constexpr UINT kSecondTextPrompt = 6773;

} // namespace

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

std::unique_ptr<CUserPropertyList> CEditorShapeServices::CreateDesignList(CModelObject* pObject) {
    return std::make_unique<CDesignList>(pObject);
}

BOOL CEditorShapeServices::EditTwoTexts(CString& rFirst, CString& rSecond, CWnd* pParent) {
    CTwoTextDlg4108 dialog(pParent, kFirstTextCaption, kSecondTextPrompt);
    dialog.m_firstText = rFirst;
    dialog.m_secondText = rSecond;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    rFirst = dialog.m_firstText;
    rSecond = dialog.m_secondText;
    return TRUE;
}

BOOL CEditorShapeServices::EditOneText(CString& rText, CWnd* pParent) {
    COneTextDlg4078 dialog(pParent);
    dialog.m_text = rText;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    rText = dialog.m_text;
    return TRUE;
}
