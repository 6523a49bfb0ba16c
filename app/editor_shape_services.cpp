/*
 * Connects the shapes to the editor's dialogs and application settings. The text dialogs, and the
 * font dialog when the request has no element, share one pattern: the dialog is loaded from the
 * caller's values, run modally and copied back only on OK, so a cancelled edit leaves those values
 * as they were. The channel switch and the message number come from the application object; while
 * it is missing they read as off and 0.
 */
#include "app/editor_shape_services.h"

#include "app/design_app.h"
#include "dialogs/design_list.h"
#include "dialogs/font_style_dialog.h"
#include "dialogs/graphic_style_dialog.h"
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

// With no application or settings object the new value is dropped, and the caller is not told.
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

BOOL CEditorShapeServices::EditGraphicStyle(CModelObject* pObject, BOOL bFilled) {
    if (bFilled)
        return CObjectListDlg(pObject, nullptr).IsValid();
    return CObjectListDlg2(pObject, nullptr).IsValid();
}

BOOL CEditorShapeServices::EditFontStyle(CFontStyleRequest& request) {
    if (request.pWrapper != nullptr)
        return CFontStyleDlg(request.pWrapper, nullptr, request.nTemplate).DoModal() == IDOK;
    LOGFONT font = request.logFont;
    // LOGFONT counts escapement in tenths of a degree, so code 1 gives 900 (90 degrees) and code 3
    // gives 2700. The mask keeps the two low bits: code 5 is taken as 1.
    font.lfEscapement = (request.nRotationCode & 3) * 900;
    // An empty face name means that the request carries no default font; the request's own font,
    // with the escapement just set, then serves as the default. Both candidates stay alive while
    // the modal dialog runs, as it is handed a pointer.
    const LOGFONT* pDefault = request.defaultFont.lfFaceName[0] != '\0' ? &request.defaultFont : &font;
    CFontStyleDlg dialog(request.strText, request.nRotationCode & 3, font, request.nColor, request.nColor2, 0,
                         pDefault, request.bDefaultFont, nullptr, request.nTemplate);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    request.strText = dialog.m_strText;
    request.nRotationCode = dialog.m_nOrientation;
    request.logFont = dialog.m_logFont;
    request.nColor = dialog.m_nColor;
    request.bDefaultFont = dialog.m_bUseDefault;
    return TRUE;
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
