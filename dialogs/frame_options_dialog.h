// CFrameOptionsDlg: the zone frame's settings (template 4052): the counts, labels and division
// lines of its columns and rows, its inner and outer borders, the label font and the line and
// text colours. The frame's edit fills the members, runs the dialog and takes them back on OK.
#pragma once

#include "platform/afx/dialogs/dialog.h"
#include "platform/win/gdi_types.h"

#include <memory>

class CColorButton;
struct CZoneFrameDlgData;

class CFrameOptionsDlg : public CDialog {
    DECLARE_DYNAMIC(CFrameOptionsDlg)
public:
    static constexpr UINT kTemplate = 4052;
    static constexpr UINT kColumnCount = 5082;
    static constexpr UINT kColumnLetters = 5040;
    static constexpr UINT kColumnsAscending = 5071;
    static constexpr UINT kColumnLineWidth = 5084;
    static constexpr UINT kColumnLineStyle = 5083;
    static constexpr UINT kColumnLines = 5089;
    static constexpr UINT kRowCount = 5085;
    static constexpr UINT kRowLetters = 5091;
    static constexpr UINT kRowsAscending = 5094;
    static constexpr UINT kRowLineWidth = 5038;
    static constexpr UINT kRowLineStyle = 5087;
    static constexpr UINT kRowLines = 5049;
    static constexpr UINT kInnerShown = 5095;
    static constexpr UINT kInnerLeft = 5079;
    static constexpr UINT kInnerTop = 5053;
    static constexpr UINT kInnerStyle = 5080;
    static constexpr UINT kInnerWidth = 5081;
    static constexpr UINT kOuterShown = 5051;
    static constexpr UINT kOuterLeft = 5027;
    static constexpr UINT kOuterTop = 5039;
    static constexpr UINT kOuterStyle = 5028;
    static constexpr UINT kOuterWidth = 5029;
    static constexpr UINT kLineColorButton = 5057;
    static constexpr UINT kTextColorButton = 5056;
    static constexpr UINT kFontButton = 5090;

    explicit CFrameOptionsDlg(CWnd* pParentWnd = nullptr);
    ~CFrameOptionsDlg() override;
    CFrameOptionsDlg(const CFrameOptionsDlg&) = delete;
    CFrameOptionsDlg& operator=(const CFrameOptionsDlg&) = delete;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChooseLineColor();
    void OnChooseTextColor();
    void OnChooseFont();

    // The frame's values in and out (radio indexes 0 for letters and ascending).
    void SetValues(const CZoneFrameDlgData& data);
    void GetValues(CZoneFrameDlgData& data) const;

    int m_nColumns = 0;
    int m_nColumnLetters = -1;
    int m_nColumnsAscending = -1;
    int m_nColumnLineWidth = 0;
    int m_nColumnLineStyle = 0;
    int m_bColumnLines = 0;
    int m_nRows = 0;
    int m_nRowLetters = -1;
    int m_nRowsAscending = -1;
    int m_nRowLineWidth = 0;
    int m_nRowLineStyle = 0;
    int m_bRowLines = 0;
    int m_bInnerShown = 0;
    int m_nInnerLeft = 0;
    int m_nInnerTop = 0;
    int m_nInnerStyle = 0;
    int m_nInnerWidth = 0;
    int m_bOuterShown = 0;
    int m_nOuterLeft = 0;
    int m_nOuterTop = 0;
    int m_nOuterStyle = 0;
    int m_nOuterWidth = 0;
    // A zero height: no font chosen yet.
    LOGFONT m_labelFont{};
    COLORREF m_lineColor = 0;
    COLORREF m_textColor = 0;
    std::unique_ptr<CColorButton> m_pLineButton;
    std::unique_ptr<CColorButton> m_pTextButton;

    DECLARE_MESSAGE_MAP()
};

// The zone frame's dialog (installed with SetZoneFrameDialog): TRUE on OK, the values taken back.
BOOL EditZoneFrameOptions(CZoneFrameDlgData& data);
