// The texts of placed objects as their shapes edit them: CInstanceTextDlg (template 4199) shows a
// placed pin's signal name, pin number and signal type (seen through the instance being viewed,
// when there is one) under a label naming its kind, and edits them through the object's property
// page; CSymbolTextDlg (template 4201) edits a symbol's text and its colour in a list that shows
// each colour. Callers read the members after IDOK.
#pragma once

#include "platform/afx/dialogs/dialog.h"

#include <memory>

class CColorPropItem;
class CHierarchyContext;
class CModelObject;
class COwnerDrawList;

class CInstanceTextDlg : public CDialog {
    DECLARE_DYNAMIC(CInstanceTextDlg)
public:
    static constexpr UINT kTemplate = 4199;
    static constexpr UINT kFirstText = 5069;
    static constexpr UINT kSecondText = 5013;
    static constexpr UINT kThirdText = 5016;
    static constexpr UINT kKindLabel = 5724;
    static constexpr UINT kPropertiesButton = 5015;

    // pContext: the instance the sheet is seen through, or null.
    CInstanceTextDlg(CModelObject* pObject, CHierarchyContext* pContext, CWnd* pParent);

    // The texts of properties 3495, 3496 and 3497 of the object (its mirror in the context) and
    // the label of its kind, into the controls.
    void RefreshTexts();
    BOOL OnInitDialog() override;

    CString m_strFirst;
    CString m_strSecond;
    CString m_strThird;
    CString m_strKind;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnEditProperties();
    DECLARE_MESSAGE_MAP()

private:
    CModelObject* m_pObject;
    CHierarchyContext* m_pContext;
};

class CSymbolTextDlg : public CDialog {
    DECLARE_DYNAMIC(CSymbolTextDlg)
public:
    static constexpr UINT kTemplate = 4201;
    static constexpr UINT kTextField = 5110;
    static constexpr UINT kColorList = 5016;

    // Only the low byte of the value counts.
    CSymbolTextDlg(int32_t nValue, const CString& text, CWnd* pParent);
    ~CSymbolTextDlg() override;

    BOOL OnInitDialog() override;

    CString m_strText;
    int32_t m_nValue;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::unique_ptr<CColorPropItem> m_pChoice;
    std::unique_ptr<COwnerDrawList> m_pList;
};
