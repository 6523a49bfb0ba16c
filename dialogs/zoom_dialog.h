// The zoom dialog of the page views: preset percents and a custom one typed in the field.
#pragma once

#include "platform/afx/dialogs/dialog.h"

class CZoomDialog : public CDialog {
    DECLARE_DYNAMIC(CZoomDialog)
public:
    static constexpr UINT kTemplate = 2014;
    static constexpr UINT kCustomButton = 2211;
    static constexpr UINT kPercentField = 2216;

    explicit CZoomDialog(CWnd* pParentWnd);

    // The button of a preset percent, or the custom one.
    static UINT ButtonForPercent(int nPercent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPreset(UINT nID);
    void OnCustom();
    void OnPercentChanged();

    int m_nZoom = 100;
    UINT m_nSelected = 2210;

    DECLARE_MESSAGE_MAP()

private:
    void MarkButton(UINT nID);
    BOOL m_bSettingText = FALSE;
};
