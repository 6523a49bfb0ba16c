// CDialog4079: the name of the connection a wire or a bus belongs to (template 4079). It offers
// the names the connection already carries, only range names for a bus and only plain names for
// a wire, and takes a typed one; OK renames the connection when the name changed. Its second
// button opens the element's properties. Shown through an instance, the name cannot change.
#pragma once

#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

class CModelObject;
class CPolylineElement;
class CShapeDocument;

class CDialog4079 : public CDialog {
    DECLARE_DYNAMIC(CDialog4079)
public:
    static constexpr UINT kTemplate = 4079;
    static constexpr UINT kNameCombo = 5352;
    static constexpr UINT kPropertiesButton = 5353;

    CDialog4079(CModelObject* pElement, CShapeDocument* pDoc, CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnEditProperties();

    CPolylineElement* m_pElement;
    CShapeDocument* m_pDoc;
    CString m_strName;
    CComboBox m_nameCombo;

    DECLARE_MESSAGE_MAP()
};
