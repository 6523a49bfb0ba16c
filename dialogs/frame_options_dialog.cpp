#include "dialogs/frame_options_dialog.h"

#include "dialogs/color_font_buttons.h"
#include "foundation/window_utils.h"
#include "graphics/shapes/zone_frame.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFrameOptionsDlg, CDialog)

BEGIN_MESSAGE_MAP(CFrameOptionsDlg, CDialog)
ON_BN_CLICKED(CFrameOptionsDlg::kLineColorButton, OnChooseLineColor)
ON_BN_CLICKED(CFrameOptionsDlg::kTextColorButton, OnChooseTextColor)
ON_BN_CLICKED(CFrameOptionsDlg::kFontButton, OnChooseFont)
END_MESSAGE_MAP()

namespace {

BOOL SameFont(const LOGFONT& a, const LOGFONT& b) {
    return std::strcmp(a.lfFaceName, b.lfFaceName) == 0 && a.lfHeight == b.lfHeight &&
           a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut;
}

} // namespace

CFrameOptionsDlg::CFrameOptionsDlg(CWnd* pParentWnd) : CDialog(kTemplate, pParentWnd) {}

CFrameOptionsDlg::~CFrameOptionsDlg() = default;

BOOL CFrameOptionsDlg::OnInitDialog() {
    m_pLineButton = std::make_unique<CColorButton>();
    m_pLineButton->SubclassDlgControl(kLineColorButton, this);
    m_pTextButton = std::make_unique<CColorButton>();
    m_pTextButton->SubclassDlgControl(kTextColorButton, this);
    CDialog::OnInitDialog();
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CFrameOptionsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kColumnCount, m_nColumns);
    DDV_MinMaxInt(pDX, m_nColumns, 1, 9);
    DDX_Radio(pDX, kColumnLetters, m_nColumnLetters);
    DDX_Radio(pDX, kColumnsAscending, m_nColumnsAscending);
    DDX_Text(pDX, kColumnLineWidth, m_nColumnLineWidth);
    DDX_Text(pDX, kColumnLineStyle, m_nColumnLineStyle);
    DDX_Check(pDX, kColumnLines, m_bColumnLines);
    DDX_Text(pDX, kRowCount, m_nRows);
    DDV_MinMaxInt(pDX, m_nRows, 1, 9);
    DDX_Radio(pDX, kRowLetters, m_nRowLetters);
    DDX_Radio(pDX, kRowsAscending, m_nRowsAscending);
    DDX_Text(pDX, kRowLineWidth, m_nRowLineWidth);
    DDX_Text(pDX, kRowLineStyle, m_nRowLineStyle);
    DDX_Check(pDX, kRowLines, m_bRowLines);
    DDX_Check(pDX, kInnerShown, m_bInnerShown);
    DDX_Text(pDX, kInnerLeft, m_nInnerLeft);
    DDX_Text(pDX, kInnerTop, m_nInnerTop);
    DDX_Text(pDX, kInnerStyle, m_nInnerStyle);
    DDX_Text(pDX, kInnerWidth, m_nInnerWidth);
    DDX_Check(pDX, kOuterShown, m_bOuterShown);
    DDX_Text(pDX, kOuterLeft, m_nOuterLeft);
    DDX_Text(pDX, kOuterTop, m_nOuterTop);
    DDX_Text(pDX, kOuterStyle, m_nOuterStyle);
    DDX_Text(pDX, kOuterWidth, m_nOuterWidth);
    // The colour buttons are made before the first exchange.
    if (pDX->m_bSaveAndValidate) {
        m_lineColor = m_pLineButton->m_color;
        m_textColor = m_pTextButton->m_color;
    } else {
        m_pLineButton->SetColor(m_lineColor);
        m_pTextButton->SetColor(m_textColor);
    }
}

void CFrameOptionsDlg::OnChooseLineColor() {
    if (m_pLineButton)
        m_pLineButton->ChooseColor(nullptr);
}

void CFrameOptionsDlg::OnChooseTextColor() {
    if (m_pTextButton)
        m_pTextButton->ChooseColor(nullptr);
}

void CFrameOptionsDlg::OnChooseFont() {
    CFontDialog dialog(nullptr, CF_SCREENFONTS | CF_EFFECTS, nullptr, nullptr);
    if (m_labelFont.lfHeight != 0) {
        dialog.m_lf = m_labelFont;
        dialog.m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
        if (m_pTextButton)
            dialog.m_cf.rgbColors = m_pTextButton->m_color;
    }
    if (dialog.DoModal() != IDOK)
        return;
    LOGFONT chosen;
    dialog.GetCurrentFont(&chosen);
    if (!SameFont(chosen, m_labelFont))
        m_labelFont = chosen;
    if (m_pTextButton)
        m_pTextButton->SetColor(dialog.GetColor());
}

void CFrameOptionsDlg::SetValues(const CZoneFrameDlgData& d) {
    m_labelFont = d.labelFont;
    m_lineColor = d.lineColor;
    m_textColor = d.labelColor;
    m_nColumns = d.nColumns;
    m_nColumnLetters = d.nColumnLetters;
    m_nColumnsAscending = d.nColumnsAscending;
    m_nColumnLineWidth = d.columnPen.nWidth;
    m_nColumnLineStyle = d.columnPen.nStyle;
    m_bColumnLines = d.bColumnLines;
    m_nRows = d.nRows;
    m_nRowLetters = d.nRowLetters;
    m_nRowsAscending = d.nRowsAscending;
    m_nRowLineWidth = d.rowPen.nWidth;
    m_nRowLineStyle = d.rowPen.nStyle;
    m_bRowLines = d.bRowLines;
    m_bInnerShown = d.bInnerShown;
    m_nInnerLeft = d.innerMargin.x;
    m_nInnerTop = d.innerMargin.y;
    m_nInnerStyle = d.innerPen.nStyle;
    m_nInnerWidth = d.innerPen.nWidth;
    m_bOuterShown = d.bOuterShown;
    m_nOuterLeft = d.outerMargin.x;
    m_nOuterTop = d.outerMargin.y;
    m_nOuterStyle = d.outerPen.nStyle;
    m_nOuterWidth = d.outerPen.nWidth;
}

void CFrameOptionsDlg::GetValues(CZoneFrameDlgData& d) const {
    d.labelFont = m_labelFont;
    d.lineColor = m_lineColor;
    d.labelColor = m_textColor;
    d.nColumns = m_nColumns;
    d.nColumnLetters = m_nColumnLetters == 0 ? 0 : 1;
    d.nColumnsAscending = m_nColumnsAscending == 0 ? 0 : 1;
    d.columnPen = CZonePen{m_nColumnLineWidth, m_nColumnLineStyle};
    d.bColumnLines = m_bColumnLines;
    d.nRows = m_nRows;
    d.nRowLetters = m_nRowLetters == 0 ? 0 : 1;
    d.nRowsAscending = m_nRowsAscending == 0 ? 0 : 1;
    d.rowPen = CZonePen{m_nRowLineWidth, m_nRowLineStyle};
    d.bRowLines = m_bRowLines;
    d.bInnerShown = m_bInnerShown;
    d.innerMargin = CPoint(m_nInnerLeft, m_nInnerTop);
    d.innerPen = CZonePen{m_nInnerWidth, m_nInnerStyle};
    d.bOuterShown = m_bOuterShown;
    d.outerMargin = CPoint(m_nOuterLeft, m_nOuterTop);
    d.outerPen = CZonePen{m_nOuterWidth, m_nOuterStyle};
}

BOOL EditZoneFrameOptions(CZoneFrameDlgData& data) {
    CFrameOptionsDlg dialog(nullptr);
    dialog.SetValues(data);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetValues(data);
    return TRUE;
}
