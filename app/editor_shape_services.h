// CEditorShapeServices: what the front end offers the shapes (graphics/shapes/shape_services.h):
// the property editors and the lists of user properties of design objects, the graphic style and
// text style dialogs and the text dialogs the shapes open, and the channel switch (item 3 of the general
// settings) with the registered instance-notice message that selections post to the other running copies. The
// application installs one for its lifetime.
#pragma once

#include "graphics/shapes/shape_services.h"

class CEditorShapeServices : public CShapeServices {
public:
    std::unique_ptr<CDesignPropEditor> CreateDesignPropItem(CModelObject* pObject, CShapeDocument* pSheetDoc,
                                                            CModelDocument* pModelDoc,
                                                            CHierarchyContext* pContext, int nFlags) override;
    BOOL GetBoolSetting3() override;
    void SetBoolSetting3(BOOL bOn) override;
    UINT GetInterInstanceMessage() override;
    std::unique_ptr<CUserPropertyList> CreateDesignList(CModelObject* pObject) override;
    // CObjectListDlg on a filled figure, CObjectListDlg2 on a line; the dialog writes the element.
    BOOL EditGraphicStyle(CModelObject* pObject, BOOL bFilled) override;
    // On the request's element the dialog loads and writes the element; without one it starts
    // from the request's values (the rotation code as the font's escapement) and leaves its
    // result in them.
    BOOL EditFontStyle(CFontStyleRequest& request) override;
    BOOL EditTwoTexts(CString& rFirst, CString& rSecond, CWnd* pParent) override;
    BOOL EditOneText(CString& rText, CWnd* pParent) override;
};
