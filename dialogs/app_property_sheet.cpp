#include "dialogs/app_property_sheet.h"

#include "platform/afx/windows/wnd_message_map.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CAppPropertySheet, CPropertySheet)

namespace {

// The sheet's standard buttons in order: the first two are laid out, the others hidden.
constexpr int kStandardButtons[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};

// The class library's button size, gap between buttons and tab margin, in dialog units.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kTabMargin = 7;

} // namespace

BEGIN_MESSAGE_MAP(CAppPropertySheet, CPropertySheet)
ON_WM_CREATE()
ON_MESSAGE(WM_INITDIALOG, OnInitSheet)
END_MESSAGE_MAP()

CAppPropertySheet::CAppPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {}

CAppPropertySheet::CAppPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}

int CAppPropertySheet::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    int nResult = CPropertySheet::OnCreate(lpCreateStruct);
    if (nResult == -1)
        return -1;
    if (!IsModeless())
        m_bLayOutButtons = TRUE;
    return nResult;
}

LRESULT CAppPropertySheet::OnInitSheet(WPARAM wParam, LPARAM lParam) {
    LRESULT result = HandleInitDialog(wParam, lParam);
    if (m_bLayOutButtons) {
        m_bLayOutButtons = FALSE;
        LayOutButtons();
    }
    return result;
}

void CAppPropertySheet::LayOutButtons() {
    CPropertyPage* pPage = GetActivePage();
    CTabCtrl* pTabs = GetTabControl();
    if (pPage == nullptr || pPage->m_hWnd == nullptr || pTabs == nullptr || pTabs->m_hWnd == nullptr)
        return;
    CRect page;
    pPage->GetWindowRect(&page);
    CRect tabRow(0, 0, 0, 0);
    pTabs->GetItemRect(0, &tabRow);

    CRect button(0, 0, kButtonWidth, kButtonHeight);
    CRect margin(0, 0, kTabMargin, kTabMargin);
    CRect spacing(0, 0, kButtonGap, 0);
    ::MapDialogRect(m_hWnd, &button);
    ::MapDialogRect(m_hWnd, &margin);
    ::MapDialogRect(m_hWnd, &spacing);
    const int cx = button.Width(), cy = button.Height();
    const int gap = spacing.Width();
    const int left = std::max(page.Width() / 2 - gap / 2 - cx, margin.Width());
    const int top = tabRow.Height() + page.Height() + 2 * margin.Height() + 4;

    for (int i = 0; i < 4; ++i) {
        HWND hWndButton = ::GetDlgItem(m_hWnd, kStandardButtons[i]);
        if (hWndButton == nullptr)
            continue;
        if (i < 2)
            ::MoveWindow(hWndButton, left + i * (cx + gap), top, cx, cy, FALSE);
        else
            ::ShowWindow(hWndButton, SW_HIDE);
    }
}

BOOL CAppPropertySheet::ActivePageAccepts() {
    CPropertyPage* pActive = GetActivePage();
    return pActive == nullptr || pActive->OnKillActive();
}
