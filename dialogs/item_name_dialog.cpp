/*
 * Edits the text and the text settings of one property item through a modal dialog. The
 * constructor reads the settings from the item's sub-items, or first adds default ones so that
 * there is something to read, and remembers in m_bSettingsExisted which case it was. Changes then
 * gather in the dialog's members and in a colour item of its own. OnOK replaces or clears the
 * item's sub-items, and OnCancel clears them if the constructor added them. The item is held by a
 * plain pointer and must outlive the dialog.
 */
#include "dialogs/item_name_dialog.h"

#include "dialogs/color_font_buttons.h"
#include "dialogs/owner_draw_lists.h"
#include "foundation/window_utils.h"
#include "params/items/enum_prop_item.h"
#include "params/items/text_settings.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/controls/controls.h"

#include <cstring>

namespace {

// Adapts the dialog's two position members to the POINT that ReadTextPropItems takes. They are
// copied back whatever the result, and the result tells whether the item had settings.
BOOL HasSettings(CPropItem* pItem, int& rX, int& rY, int& rOrigin, int& rExtra, LOGFONT& rFont,
                 LOGFONT& rDefault, BOOL& rDefaultInUse) {
    POINT position{rX, rY};
    const BOOL bRead = ReadTextPropItems(pItem, position, rOrigin, rExtra, rFont, rDefault, rDefaultInUse);
    rX = position.x;
    rY = position.y;
    return bRead;
}

} // namespace

IMPLEMENT_DYNAMIC(CItemNameDialog, CDialog)

BEGIN_MESSAGE_MAP(CItemNameDialog, CDialog)
ON_BN_CLICKED(CItemNameDialog::kOwnSettings, OnOwnSettings)
ON_BN_CLICKED(CItemNameDialog::kFontButton, OnFont)
ON_BN_CLICKED(CItemNameDialog::kDefaultFontButton, OnDefaultFont)
ON_EN_CHANGE(CItemNameDialog::kTextField, OnTextChange)
END_MESSAGE_MAP()

CItemNameDialog::CItemNameDialog(CPropItem* pItem, BOOL bTextEditable, CWnd* pParent, BOOL bCheckAllowed)
    : CDialog(kTemplate, pParent), m_pItem(pItem), m_bCheckAllowed(bCheckAllowed) {
    int nExtra = kDefaultTextExtra;
    m_bSettingsExisted =
        HasSettings(pItem, m_nX, m_nY, m_nOrientation, nExtra, m_font, m_defaultFont, m_bDefaultFontInUse);
    // The item is changed here, before the dialog runs; OnOK or OnCancel settles what becomes of
    // the added sub-items. The second read must leave m_bSettingsExisted alone, since OnCancel
    // relies on the answer of the first.
    if (!m_bSettingsExisted) {
        AddTextPropItems(pItem, 0, 0, 0, kDefaultTextExtra, nullptr, nullptr, FALSE);
        HasSettings(pItem, m_nX, m_nY, m_nOrientation, nExtra, m_font, m_defaultFont, m_bDefaultFontInUse);
    }
    m_bOwnSettings = m_bSettingsExisted;
    CString colorName;
    colorName.LoadString(WD_TEXT_COLOR_ITEM);
    // The item stores the colour entry as a BYTE, so only the low eight bits of the value count.
    m_pColor = std::make_unique<CColorPropItem>(colorName, static_cast<BYTE>(nExtra), -1);
    m_strText = pItem->GetValueText();
    m_strName = pItem->GetName();
    m_bTextEditable = bTextEditable && !pItem->IsReadOnly();
    // An empty face name stands for "no default font"; the default font button then stays
    // disabled.
    m_bDefaultFontAvailable = m_defaultFont.lfFaceName[0] != '\0';
    if (m_bDefaultFontAvailable && (m_bDefaultFontInUse || !m_bSettingsExisted)) {
        m_font = m_defaultFont;
        m_bDefaultFontInUse = TRUE;
    }
}

CItemNameDialog::~CItemNameDialog() = default;

void CItemNameDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kOwnSettings, m_bOwnSettings);
    // The orientation is the button's offset in its group: 0 checks 2253, 2 checks 2255.
    DDX_Radio(pDX, kFirstOrientation, m_nOrientation);
    DDX_Text(pDX, kTextField, m_strText);
    DDX_Text(pDX, kNameField, m_strName);
}

BOOL CItemNameDialog::OnInitDialog() {
    const BOOL bResult = CDialog::OnInitDialog();
    FillColorList();
    // Reads the check box, so it must follow the exchange in CDialog::OnInitDialog. RefreshFont
    // comes later because it may disable orientation buttons that this call enables.
    EnableSettings();
    ::ShowWindow(::GetDlgItem(m_hWnd, kTextField), m_bTextEditable ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kTextStatic), m_bTextEditable ? SW_HIDE : SW_SHOW);
    if (!m_bTextEditable) {
        ::SetDlgItemTextA(m_hWnd, kTextStatic, m_strText);
        CString note;
        note.LoadString(2408);
        ::SetDlgItemTextA(m_hWnd, kFixedTextNote, note);
        ::ShowWindow(::GetDlgItem(m_hWnd, kFixedTextNote), SW_SHOW);
    }
    if (!m_bCheckAllowed)
        ::EnableWindow(::GetDlgItem(m_hWnd, kOwnSettings), FALSE);
    RefreshFont();
    RefreshOkButton();
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CItemNameDialog::FillColorList() {
    if (!m_pColorList) {
        m_pColorList = std::make_unique<COwnerDrawList>();
        if (!m_pColorList->GetSubclassedDlgItem(kColorList, this)) {
            // Without the control the pointer stays null, and OnOK keeps the colour read in the
            // constructor.
            m_pColorList.reset();
            return;
        }
        // Borrowed: m_pColor is declared before the list and so is destroyed after it.
        m_pColorList->m_pItem = m_pColor.get();
    }
    m_pColorList->FillFromItem();
}

void CItemNameDialog::EnableSettings() {
    const BOOL bOwn = ::IsDlgButtonChecked(m_hWnd, kOwnSettings) == BST_CHECKED;
    for (UINT nId : {kColorList, kFontButton})
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), bOwn);
    for (UINT nId = kFirstOrientation; nId <= kLastOrientation; ++nId)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), bOwn);
    ::EnableWindow(::GetDlgItem(m_hWnd, kDefaultFontButton), bOwn && m_bDefaultFontAvailable);
}

void CItemNameDialog::RefreshFont() {
    CString text;
    HDC hDC = ::GetDC(m_hWnd);
    DescribeFont(hDC, m_font, text);
    // Only TrueType fonts turn; another font keeps the first orientation.
    HFONT hFont = ::CreateFontIndirectA(&m_font);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    // The metrics describe the font selected into the device context, hence the selection above.
    // The old font goes back before the new one is deleted, as a selected font must not be
    // deleted.
    TEXTMETRICA metrics{};
    const BOOL bTrueType =
        ::GetTextMetricsA(hDC, &metrics) && (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
    ::ReleaseDC(m_hWnd, hDC);
    if (m_bDefaultFontInUse) {
        CString suffix;
        suffix.LoadString(2389);
        text += ' ';
        text += suffix;
    }
    ::SetDlgItemTextA(m_hWnd, kFontText, text);
    // The check marks change together with the member, because UpdateData in OnOK reads the
    // orientation back from the buttons.
    if (!bTrueType) {
        for (UINT nId = kFirstOrientation; nId <= kLastOrientation; ++nId) {
            ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), FALSE);
            ::CheckDlgButton(m_hWnd, static_cast<int>(nId),
                             nId == kFirstOrientation ? BST_CHECKED : BST_UNCHECKED);
        }
        m_font.lfEscapement = 0;
        m_nOrientation = 0;
    }
}

void CItemNameDialog::RefreshOkButton() {
    // An empty text blocks OK only where the text can be edited.
    const BOOL bText = !m_bTextEditable || ::GetWindowTextLengthA(::GetDlgItem(m_hWnd, kTextField)) > 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), bText);
}

void CItemNameDialog::OnOwnSettings() {
    EnableSettings();
}

void CItemNameDialog::OnTextChange() {
    RefreshOkButton();
}

void CItemNameDialog::OnFont() {
    if (!ChooseScreenFont(m_font, this))
        return;
    m_bDefaultFontInUse = FALSE;
    m_bFontChosen = TRUE;
    RefreshFont();
}

void CItemNameDialog::OnDefaultFont() {
    m_bDefaultFontInUse = TRUE;
    m_bFontChosen = TRUE;
    m_font = m_defaultFont;
    RefreshFont();
}

void CItemNameDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_bOwnSettings) {
        // With neither font button used, an all-zero font is handed over; after the default font
        // button, one without a face name; after a choice, the complete font.
        if (!m_bFontChosen)
            std::memset(&m_font, 0, sizeof m_font);
        else if (m_bDefaultFontInUse)
            m_font.lfFaceName[0] = '\0';
        if (m_pColorList)
            m_pColorList->ApplySelection();
        const BYTE nColor = m_pColor->GetValue();
        ReplaceTextPropItems(m_pItem, m_nX, m_nY, m_nOrientation, nColor, &m_font,
                             m_bDefaultFontAvailable ? &m_defaultFont : nullptr, m_bDefaultFontInUse);
    } else {
        m_pItem->ClearSubItems();
    }
    if (m_bTextEditable)
        m_pItem->SetValueText(m_strText);
    // UpdateData has already run above, and CDialog::OnOK would run it again.
    EndDialog(IDOK);
}

void CItemNameDialog::OnCancel() {
    if (!m_bSettingsExisted)
        m_pItem->ClearSubItems();
    CDialog::OnCancel();
}
