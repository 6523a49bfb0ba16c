// CCopyTargetDlg (template 4206): where a symbol or drawing is to be copied: the name it gets
// and the design file it goes into. OK opens that design (the dialog keeps it) and checks the
// name there: a free name, or the object's own name in its own design, ends the dialog; a name
// the target uses ends it only when the user agrees to replace (0xE815 symbols, 0xE816 drawings).
#pragma once

#include "platform/afx/dialogs/dialog.h"

class CModelDocument;
class CModelObject;

class CCopyTargetDlg : public CDialog {
    DECLARE_DYNAMIC(CCopyTargetDlg)
public:
    static constexpr UINT kTemplate = 4206;
    static constexpr UINT kNameField = 5120;
    static constexpr UINT kPathField = 5113;
    static constexpr UINT kBrowseButton = 5121;
    static constexpr int kMaxNameChars = 31;

    // The name starts as the object's (a symbol's list name or a drawing's name), the path as
    // that of the object's own design.
    CCopyTargetDlg(CModelObject* pObject, CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();

    CModelObject* m_pObject;
    // The design opened by OK (the engine's); null until then.
    CModelDocument* m_pTarget = nullptr;
    CString m_strName;
    CString m_strPath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Whether the target design uses the name for an object of the kind.
    BOOL TargetUsesName() const;

    DECLARE_MESSAGE_MAP()
};
