// CItemNameDialog: the text settings dialog (template 2053) of a text property item. It edits the
// item's text and the settings the item carries as sub-items: whether it has settings of its own
// (2250), the orientation (2253..2256, for TrueType fonts), the font or the default font, and the
// colour entry in a list that shows each colour. OK writes them back into the item (or drops
// them); Cancel on an item that had no settings drops the ones the dialog made.
#pragma once

#include "platform/afx/dialogs/dialog.h"
#include "platform/win/gdi_types.h"

#include <memory>

class CColorPropItem;
class COwnerDrawList;
class CPropItem;

class CItemNameDialog : public CDialog {
    DECLARE_DYNAMIC(CItemNameDialog)
public:
    static constexpr UINT kTemplate = 2053;
    static constexpr UINT kColorList = 2239;
    static constexpr UINT kFontButton = 2240;
    static constexpr UINT kFontText = 2241;
    static constexpr UINT kOwnSettings = 2250;
    static constexpr UINT kFirstOrientation = 2253;
    static constexpr UINT kLastOrientation = 2256;
    static constexpr UINT kTextField = 2264;
    static constexpr UINT kTextStatic = 2265;
    static constexpr UINT kNameField = 2266;
    static constexpr UINT kDefaultFontButton = 2274;
    static constexpr UINT kFixedTextNote = 2282;

    CItemNameDialog(CPropItem* pItem, BOOL bTextEditable, CWnd* pParent, BOOL bCheckAllowed);
    ~CItemNameDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int m_nX = 0;
    int m_nY = 0;
    BOOL m_bOwnSettings = FALSE;
    int m_nOrientation = 0;
    CString m_strText;
    CString m_strName;
    LOGFONT m_font{};
    LOGFONT m_defaultFont{};
    BOOL m_bDefaultFontInUse = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOwnSettings();
    void OnFont();
    void OnDefaultFont();
    void OnTextChange();
    DECLARE_MESSAGE_MAP()

private:
    void EnableSettings();
    void RefreshFont();
    void RefreshOkButton();
    void FillColorList();

    CPropItem* m_pItem;
    std::unique_ptr<CColorPropItem> m_pColor;
    // Each entry drawn in its colour; bound to m_pColor.
    std::unique_ptr<COwnerDrawList> m_pColorList;
    BOOL m_bSettingsExisted = FALSE;
    BOOL m_bTextEditable = FALSE;
    BOOL m_bCheckAllowed = TRUE;
    BOOL m_bDefaultFontAvailable = FALSE;
    BOOL m_bFontChosen = FALSE;
};
