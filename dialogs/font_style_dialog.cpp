#include "dialogs/font_style_dialog.h"

#include "dialogs/owner_draw_lists.h"
#include "foundation/window_utils.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "params/items/enum_prop_item.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/user/paint.h"

IMPLEMENT_DYNAMIC(CFontStyleDlg, CDialog)

BEGIN_MESSAGE_MAP(CFontStyleDlg, CDialog)
ON_BN_CLICKED(kFontButton, OnFont)
ON_BN_CLICKED(kDefaultFontButton, OnDefaultFont)
ON_EN_CHANGE(kTextControl, OnTextChange)
END_MESSAGE_MAP()

CFontStyleDlg::CFontStyleDlg(int nExtra, CWnd* pParentWnd, UINT nIDTemplate)
    : CDialog(nIDTemplate, pParentWnd), m_nExtra(nExtra) {}

CFontStyleDlg::CFontStyleDlg(LPCSTR lpszText, int nOrientation, const LOGFONT& logFont, int nColor,
                             int nOwnColor, int nCaptionId, const LOGFONT* pDefaultFont, BOOL bUseDefault,
                             CWnd* pParentWnd, UINT nIDTemplate)
    : CDialog(nIDTemplate, pParentWnd), m_strText(lpszText), m_nOrientation(nOrientation), m_logFont(logFont),
      m_nColor(nColor), m_nOwnColor(nOwnColor), m_nCaptionId(nCaptionId), m_bFontSet(TRUE),
      m_bUseDefault(bUseDefault) {
    if (pDefaultFont != nullptr)
        m_defaultFont = *pDefaultFont;
}

CFontStyleDlg::~CFontStyleDlg() = default;

void CFontStyleDlg::SetFont(const LOGFONT& logFont, BOOL bUseDefault) {
    m_defaultFont = logFont;
    m_bFontSet = TRUE;
    m_bFontChanged = TRUE;
    if (bUseDefault) {
        m_bUseDefault = TRUE;
        m_logFont = logFont;
    }
}

BOOL CFontStyleDlg::OnInitDialog() {
    if (m_nCaptionId != 0) {
        CString caption;
        if (caption.LoadString(static_cast<UINT>(m_nCaptionId)))
            SetWindowText(caption);
    }
    if (m_nColor == 49)
        m_nColor = 48;
    m_nOrientation = m_logFont.lfEscapement % 3600 / 900;
    CreateColorList();
    CDialog::OnInitDialog();
    CenterOverMainWindow(GetSafeHwnd());
    RefreshFont();
    if (CWnd* pFont = GetDlgItem(kFontButton))
        pFont->EnableWindow(m_bFontSet);
    OnTextChange();
    return TRUE;
}

void CFontStyleDlg::CreateColorList() {
    m_pColorItem = std::make_unique<CColorPropItem>("", static_cast<BYTE>(m_nColor), kColorItemName);
    if (m_nOwnColor == 0xffff) {
        CGraphicsHost* pHost = GetGraphicsHost();
        CGdiCache* pCache = pHost != nullptr ? pHost->GetGdiCache() : nullptr;
        const int nIndex = m_bColorFromOwner ? kOwnerColorIndex : kTextColorIndex;
        m_pColorItem->SetColor(pCache != nullptr ? pCache->GetColor(nIndex) : 0);
    } else {
        m_pColorItem->SetColor(static_cast<COLORREF>(m_nOwnColor));
    }
    m_pColorList = std::make_unique<COwnerDrawList>();
    if (!m_pColorList->GetSubclassedDlgItem(kColorList, this)) {
        m_pColorList.reset();
        return;
    }
    m_pColorList->m_pItem = m_pColorItem.get();
    m_pColorList->FillFromItem();
    m_pColorList->EnableWindow(!m_bColorFromOwner);
}

void CFontStyleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTextControl, m_strText);
    DDX_Radio(pDX, kFirstOrientation, m_nOrientation);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (m_pColorList != nullptr) {
        m_pColorList->ApplySelection();
        m_nColor = m_pColorItem->GetValue();
    }
    m_logFont.lfEscapement = m_nOrientation * 900;
    if (m_bUseDefault)
        m_logFont.lfFaceName[0] = '\0';
}

void CFontStyleDlg::UpdateOrientationButtons() {
    BOOL bTrueType = FALSE;
    if (HDC hDC = ::GetDC(nullptr)) {
        HFONT hFont = ::CreateFontIndirectA(&m_logFont);
        HGDIOBJ hOld = ::SelectObject(hDC, hFont);
        TEXTMETRIC metrics{};
        if (::GetTextMetricsA(hDC, &metrics))
            bTrueType = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hFont);
        ::ReleaseDC(nullptr, hDC);
    }
    for (UINT nId = kFirstOrientation; nId < kFirstOrientation + 4; ++nId) {
        if (CWnd* pButton = GetDlgItem(static_cast<int>(nId)))
            pButton->EnableWindow(bTrueType);
    }
    if (!bTrueType) {
        m_nOrientation = 0;
        m_logFont.lfEscapement = 0;
        CheckRadioButton(kFirstOrientation, kFirstOrientation + 3, kFirstOrientation);
    }
}

void CFontStyleDlg::RefreshFont() {
    CString text;
    if (HDC hDC = ::GetDC(nullptr)) {
        DescribeFont(hDC, m_logFont, text);
        ::ReleaseDC(nullptr, hDC);
    }
    if (m_bUseDefault) {
        CString note;
        if (note.LoadString(kDefaultFontNote))
            text += " " + note;
    }
    SetDlgItemText(kFontDescription, text);
    UpdateOrientationButtons();
}

void CFontStyleDlg::OnFont() {
    CFontDialog dialog(&m_logFont, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCurrentFont(&m_logFont);
    m_bUseDefault = FALSE;
    m_bFontChanged = TRUE;
    RefreshFont();
    if (CWnd* pText = GetDlgItem(kTextControl))
        pText->SetFocus();
}

void CFontStyleDlg::OnDefaultFont() {
    m_bUseDefault = TRUE;
    m_bFontChanged = TRUE;
    m_logFont = m_defaultFont;
    RefreshFont();
}

void CFontStyleDlg::OnTextChange() {
    CString text;
    GetDlgItemText(kTextControl, text);
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(!text.IsEmpty());
}
