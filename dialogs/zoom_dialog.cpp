/*
 * Keeps a zoom percent, its edit field and a row of radio buttons in step. A preset button writes
 * its percent into the field, while typing in the field moves the mark to the custom button. Both
 * paths meet in MarkButton, and m_bSettingText tells the dialog's own writes to the field from the
 * user's.
 */
#include "dialogs/zoom_dialog.h"

#include "foundation/window_utils.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/controls/edit.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CZoomDialog, CDialog)

namespace {

struct Preset {
    UINT nID;
    int nPercent;
};
// The button ids do not follow the order of the percents, so both directions of the lookup go
// through this table.
constexpr Preset kPresets[] = {{2212, 25}, {2208, 50}, {2210, 100}, {2209, 200}, {2214, 300}, {2207, 400}};

} // namespace

// The range also takes in the custom button, 2211, which OnPreset passes on, and 2213, which has
// no table entry and so does nothing.
BEGIN_MESSAGE_MAP(CZoomDialog, CDialog)
ON_COMMAND_RANGE(2207, 2214, OnPreset)
ON_EN_CHANGE(2216, OnPercentChanged)
END_MESSAGE_MAP()

CZoomDialog::CZoomDialog(CWnd* pParentWnd) : CDialog(kTemplate, pParentWnd) {}

// The match is exact: 100 gives 2210, while 75 gives the custom button 2211.
UINT CZoomDialog::ButtonForPercent(int nPercent) {
    for (const Preset& preset : kPresets)
        if (preset.nPercent == nPercent)
            return preset.nID;
    return kCustomButton;
}

// The buttons are checked by hand, so the old mark has to be cleared before m_nSelected is
// overwritten; otherwise two buttons could stay checked.
void CZoomDialog::MarkButton(UINT nID) {
    if (m_nSelected != nID)
        CheckDlgButton(static_cast<int>(m_nSelected), BST_UNCHECKED);
    m_nSelected = nID;
    CheckDlgButton(static_cast<int>(nID), BST_CHECKED);
}

BOOL CZoomDialog::OnInitDialog() {
    m_nSelected = ButtonForPercent(m_nZoom);
    // The base's OnInitDialog writes the percent into the field, which sends EN_CHANGE at once.
    // Without the flag OnPercentChanged would move the mark to the custom button.
    m_bSettingText = TRUE;
    BOOL bResult = CDialog::OnInitDialog();
    m_bSettingText = FALSE;
    CheckDlgButton(static_cast<int>(m_nSelected), BST_CHECKED);
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CZoomDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // A typed percent reaches m_nZoom only here, when the data is saved; OnPercentChanged changes
    // just the mark.
    DDX_Text(pDX, kPercentField, m_nZoom);
}

void CZoomDialog::OnPreset(UINT nID) {
    if (nID == kCustomButton) {
        OnCustom();
        return;
    }
    for (const Preset& preset : kPresets) {
        if (preset.nID != nID)
            continue;
        m_nZoom = preset.nPercent;
        MarkButton(nID);
        // SetDlgItemInt sends EN_CHANGE before it returns, so the flag needs to cover just this
        // call.
        m_bSettingText = TRUE;
        SetDlgItemInt(kPercentField, static_cast<UINT>(m_nZoom), TRUE);
        m_bSettingText = FALSE;
        return;
    }
}

void CZoomDialog::OnCustom() {
    CWnd* pField = GetDlgItem(kPercentField);
    MarkButton(kCustomButton);
    if (!pField)
        return;
    pField->SetFocus();
    // From 0 to -1 selects the whole text, so that the next key typed replaces the old percent.
    pField->SendMessage(EM_SETSEL, 0, -1);
    pField->SendMessage(EM_SCROLLCARET, 0, 0);
}

void CZoomDialog::OnPercentChanged() {
    // A percent typed by the user is a custom one; one the dialog writes is not.
    if (!m_bSettingText)
        MarkButton(kCustomButton);
}
