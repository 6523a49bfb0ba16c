/*
 * Shows several dialog pages under one tab control with shared buttons. The sheet's window comes
 * from a template computed in memory, and its WM_INITDIALOG builds the tabs, the buttons and the
 * start page; another page gets its window when it is first shown. ShowPage does the switching but
 * does not validate, so the user's ways of leaving a page call its OnKillActive first. Sheet and
 * pages point at each other without owning each other, so each destructor clears the link on the
 * other side.
 */
#include "platform/afx/dialogs/property_sheet.h"

#include "platform/afx/windows/wnd_message_map.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// The standard buttons, left to right, with the texts of resources/strings_afx_dialogs.cpp.
struct StandardButton {
    int id;
    UINT text;
};
// BuildSheet creates the buttons in this order, so it sets their tab order as well as their
// places.
constexpr StandardButton kButtons[] = {
    {IDOK, 0xF122}, {IDCANCEL, 0xF123}, {ID_APPLY_NOW, 0xF124}, {IDHELP, 0xF125}};

// Dialog units of the sheet (its font is its pages') to pixels.
CRect Units(HWND hWndSheet, int cx, int cy) {
    // The rectangle starts at 0,0, so the width and height of the result are the two distances in
    // pixels. With base units of 8 by 16 pixels, 50 by 14 units become 100 by 28.
    CRect r(0, 0, cx, cy);
    ::MapDialogRect(hWndSheet, &r);
    return r;
}

} // namespace

// CPropertyPage

CPropertyPage::CPropertyPage() = default;

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) {
    Construct(nIDTemplate, nIDCaption);
}

// The base constructor has already taken the template and its help number, which leaves the
// caption.
CPropertyPage::CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName) {
    if (nIDCaption)
        m_strCaption.LoadString(nIDCaption);
}

// Pages are often locals declared after their sheet, so they go first.
CPropertyPage::~CPropertyPage() {
    if (m_pSheet)
        m_pSheet->ForgetPage(this);
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption) {
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    if (nIDCaption)
        m_strCaption.LoadString(nIDCaption);
}

CString CPropertyPage::GetCaption() const {
    // A caption loaded from a string wins over the template's title; with neither, the tab has no
    // text.
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    LPCDLGTEMPLATE t = FindTemplate();
    return t && t->title ? CString(t->title) : CString();
}

BOOL CPropertyPage::OnSetActive() {
    // Later activations reload the controls from the members, so values changed meanwhile by other
    // code show up. MakePage sets the flag again for each new window.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE; // OnInitDialog has just filled the controls
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    // FALSE means a field was refused, and the sheet then stays on this page: a tab change, OK and
    // Apply all stop here.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

// Replaces CDialog::OnOK, which would end the page as if it were a dialog of its own. The fields
// were already saved by OnKillActive, and the sheet closes itself.
void CPropertyPage::OnOK() {}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

// Empty for the same reason as OnOK: the base version would call EndDialog on the page.
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged) {
    m_bModified = bChanged;
    if (m_pSheet)
        m_pSheet->UpdateApplyButton();
}

// The sheet handles the keys for its pages. With the CDialog version Tab would go round inside the
// page and not reach the sheet's buttons.
BOOL CPropertyPage::PreTranslateMessage(MSG*) {
    return FALSE;
}

// CPropertySheet

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
ON_COMMAND(IDHELP, OnHelp)
ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, OnTabChanging)
ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, OnTabChanged)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
    Construct(pszCaption, pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
    m_psh.strCaption.LoadString(nIDCaption);
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::Construct(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
    m_psh.strCaption = pszCaption ? pszCaption : "";
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::~CPropertySheet() {
    if (m_hWnd)
        DestroyWindow();
    // The pages belong to the caller and may outlive the sheet; with the link cleared, their
    // destructors do not call ForgetPage on a dead object.
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->m_pSheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
    pPage->m_pSheet = this;
    m_pages.Add(pPage);
    // Before the window exists the page just waits in the array, and BuildSheet makes its tab
    // later.
    if (m_tabs.m_hWnd) {
        m_tabs.InsertItem(GetPageCount() - 1, pPage->GetCaption());
        // Removing the last remaining page leaves m_nActive at -1, so a page added after that is
        // shown at once.
        if (m_nActive < 0)
            ShowPage(0);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
    int index = GetPageIndex(pPage);
    if (index >= 0)
        RemovePage(index);
}

void CPropertySheet::RemovePage(int nPage) {
    CPropertyPage* pPage = GetPage(nPage);
    if (!pPage)
        return;
    if (m_tabs.m_hWnd) {
        if (nPage == m_nActive) {
            // Another page takes its place first.
            int next = nPage + 1 < GetPageCount() ? nPage + 1 : nPage - 1;
            // The switch does not call OnKillActive, so what was typed in the removed page is
            // neither checked nor saved. With a single page next is -1 and nothing replaces it.
            if (next >= 0)
                ShowPage(next);
        }
        m_tabs.DeleteItem(nPage);
    }
    if (pPage->m_hWnd)
        pPage->DestroyWindow();
    pPage->m_pSheet = nullptr;
    m_pages.RemoveAt(nPage);
    // Keeps the index on the same page after the array closes up. Removing active page 1 of 0, 1,
    // 2 first shows page 2, so m_nActive is 2; it then drops to 1, where that page now is.
    if (m_nActive > nPage || m_nActive >= GetPageCount())
        --m_nActive;
}

// Called from the page's destructor. The page's window is left alone here because ~CDialog, which
// runs next, destroys it.
void CPropertySheet::ForgetPage(CPropertyPage* pPage) {
    const int nPage = GetPageIndex(pPage);
    if (nPage < 0)
        return;
    if (m_tabs.m_hWnd)
        m_tabs.DeleteItem(nPage);
    m_pages.RemoveAt(nPage);
    if (m_nActive > nPage || m_nActive >= GetPageCount())
        --m_nActive;
}

int CPropertySheet::GetPageCount() const {
    return static_cast<int>(m_pages.GetSize());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    // An index out of range, -1 included, gives null, so callers can pass m_nActive when no page
    // is active and test the result.
    if (nPage < 0 || nPage >= GetPageCount())
        return nullptr;
    return static_cast<CPropertyPage*>(m_pages.GetAt(nPage));
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == pPage)
            return i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    // Until the tabs exist, the start page stands for the active one.
    return GetPage(m_tabs.m_hWnd ? m_nActive : static_cast<int>(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const {
    return m_tabs.m_hWnd ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

BOOL CPropertySheet::SetActivePage(int nPage) {
    // This also refuses the -1 that GetPageIndex gives for a null page or one of another sheet.
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (!m_tabs.m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    if (nPage == m_nActive)
        return TRUE;
    // ShowPage moves the tab with SetCurSel, which sends no TCN_SELCHANGING, so OnTabChanging does
    // not run and the check has to be made here.
    if (CPropertyPage* active = GetPage(m_nActive); active && !active->OnKillActive())
        return FALSE;
    ShowPage(nPage);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT) {
    m_psh.strCaption = lpszText ? lpszText : "";
    if (m_hWnd)
        SetWindowText(m_psh.strCaption);
}

CTabCtrl* CPropertySheet::GetTabControl() const {
    return const_cast<CTabCtrl*>(&m_tabs);
}

BOOL CPropertySheet::CreateSheetWindow(HWND hWndOwner, DWORD style) {
    // The sheet takes its pages' font and is sized for the largest of them once it is built.
    short cx = 0, cy = 0;
    const char* fontName = "MS Sans Serif";
    WORD pointSize = 8;
    for (int i = 0; i < GetPageCount(); ++i) {
        // Each dimension takes its own maximum: pages of 200 by 100 and 180 by 120 give 200 by
        // 120. The font is that of the first page, because dialog units are measured in it.
        if (LPCDLGTEMPLATE t = GetPage(i)->FindTemplate()) {
            cx = std::max(cx, t->cx);
            cy = std::max(cy, t->cy);
            if (i == 0) {
                fontName = t->fontName;
                pointSize = t->pointSize;
            }
        }
    }
    // This size is provisional; BuildSheet sets the final one in pixels once the tabs and buttons
    // are placed.
    m_template = WdDialogTemplate{style,
                                  0,
                                  0,
                                  static_cast<short>(cx + 14),
                                  static_cast<short>(cy + 50),
                                  m_psh.strCaption,
                                  nullptr,
                                  0,
                                  fontName,
                                  pointSize};
    return AfxCreateDialogWindow(this, &m_template, hWndOwner);
}

int CPropertySheet::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) {
    Default();
    BuildSheet();
    // The first field of the page shown has the focus.
    if (CPropertyPage* active = GetPage(m_nActive); active && active->m_hWnd) {
        if (HWND first = ::GetNextDlgTabItem(active->m_hWnd, nullptr, FALSE))
            ::SetFocus(first);
        else
            ::SetFocus(m_tabs.m_hWnd);
    }
    // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose a
    // control itself.
    return FALSE;
}

void CPropertySheet::BuildSheet() {
    // Controls made by hand do not get the dialog's font as those of a template do, so it is
    // passed on to the tabs and each button.
    auto font = static_cast<WPARAM>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    short cx = 0, cy = 0;
    for (int i = 0; i < GetPageCount(); ++i)
        if (LPCDLGTEMPLATE t = GetPage(i)->FindTemplate()) {
            cx = std::max(cx, t->cx);
            cy = std::max(cy, t->cy);
        }
    CRect margin = Units(m_hWnd, 7, 7);
    CRect button = Units(m_hWnd, 50, 14);
    CRect gap = Units(m_hWnd, 4, 4);

    m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, CRect(0, 0, 10, 10), this,
                  AFX_IDC_TAB_CONTROL);
    m_tabs.SendMessage(WM_SETFONT, font, FALSE);
    CRect tab = Units(m_hWnd, cx, cy);
    // Grows the page area to the whole tab window, then moves its corner to the margin. A page of
    // 300 by 200 pixels might become (-4, -24, 304, 204); with margins of 10 it moves by 14 and 34
    // to (10, 10, 318, 238).
    m_tabs.AdjustRect(TRUE, &tab);
    tab.OffsetRect(margin.Width() - tab.left, margin.Height() - tab.top);
    m_tabs.MoveWindow(&tab);
    // A tab has the same index as its page, and OnTabChanged relies on this when it takes the
    // selection as a page number. Adding and removing pages must change both lists alike.
    for (int i = 0; i < GetPageCount(); ++i)
        m_tabs.InsertItem(i, GetPage(i)->GetCaption());

    // The buttons the sheet shows, right-aligned under the tabs.
    std::vector<const StandardButton*> shown;
    for (const StandardButton& b : kButtons) {
        if ((b.id == ID_APPLY_NOW && (m_psh.dwFlags & PSH_NOAPPLYNOW)) ||
            (b.id == IDHELP && !(m_psh.dwFlags & PSH_HASHELP)))
            continue;
        shown.push_back(&b);
    }
    int top = tab.bottom + margin.Height();
    // Subtracts n buttons and n - 1 gaps from the right edge. Three buttons of 100 with gaps of 8
    // and a right edge of 400 start at 84, and the last one ends at 400. The empty case is tested
    // because size() - 1 is unsigned and would wrap.
    int x = tab.right - static_cast<int>(shown.size()) * button.Width() -
            static_cast<int>(shown.empty() ? 0 : shown.size() - 1) * gap.Width();
    for (const StandardButton* b : shown) {
        CString text;
        text.LoadString(b->text);
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (b->id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND hWndButton =
            ::CreateWindowExA(0, "Button", text, style, x, top, button.Width(), button.Height(), m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(b->id)), nullptr, nullptr);
        ::SendMessageA(hWndButton, WM_SETFONT, font, FALSE);
        if (b->id == ID_APPLY_NOW)
            ::EnableWindow(hWndButton, FALSE); // until a page is changed
        x += button.Width() + gap.Width();
    }
    ::SendMessageA(m_hWnd, DM_SETDEFID, IDOK, 0);
    // The tab order is the page's fields, the buttons, then the tabs; the page lies above the tabs.
    ::SetWindowPos(m_tabs.m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // The client area ends one margin beyond the tabs and the buttons; the frame and caption are
    // added to it before the window is resized.
    CRect client(0, 0, tab.right + margin.Width(),
                 top + (shown.empty() ? 0 : button.Height()) + margin.Height());
    ::AdjustWindowRectEx(&client, GetStyle(), FALSE, GetExStyle());
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, client.Width(), client.Height(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Centring has to follow the resize, or it would use the provisional size.
    CenterWindow();

    int start = static_cast<int>(m_psh.nStartPage);
    // A start page out of range falls back to the first one.
    if (start < 0 || start >= GetPageCount())
        start = 0;
    if (GetPageCount() > 0)
        ShowPage(start);
}

BOOL CPropertySheet::MakePage(CPropertyPage* pPage) {
    LPCDLGTEMPLATE t = pPage->FindTemplate();
    if (!t)
        return FALSE;
    // A page is a child dialog whatever its template says.
    WdDialogTemplate child = *t;
    // Without its own frame and caption the page sits flat in the sheet, and DS_CONTROL lets Tab
    // move between its fields and the sheet's buttons. WS_VISIBLE is removed so that the page
    // stays hidden until ShowPage has activated it.
    child.style =
        (t->style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE)) |
        WS_CHILD | DS_CONTROL;
    pPage->m_bFirstSetActive = TRUE;
    pPage->m_pSheet = this;
    // OnInitDialog calls EndDialog when filling the controls fails, so the handle is checked as
    // well as the result.
    if (!AfxCreateDialogWindow(pPage, &child, m_hWnd) || !pPage->m_hWnd)
        return FALSE;
    CRect area;
    // The page is a child of the sheet and not of the tabs, so the rectangle goes from screen to
    // sheet coordinates before it is cut down to the display area. Tabs at (10, 10, 318, 238) with
    // the borders of the example in BuildSheet leave (14, 34, 314, 234), again 300 by 200.
    m_tabs.GetWindowRect(&area);
    ScreenToClient(&area);
    m_tabs.AdjustRect(FALSE, &area);
    // First in the tab order, above the tabs.
    ::SetWindowPos(pPage->m_hWnd, HWND_TOP, area.left, area.top, area.Width(), area.Height(), SWP_NOACTIVATE);
    return TRUE;
}

void CPropertySheet::ShowPage(int nPage) {
    CPropertyPage* pPage = GetPage(nPage);
    // When the page's window cannot be made, nothing has changed yet and the old page stays active
    // and visible.
    if (!pPage || (!pPage->m_hWnd && !MakePage(pPage)))
        return;
    CPropertyPage* old = GetPage(m_nActive);
    m_nActive = nPage;
    m_tabs.SetCurSel(nPage);
    // Runs while a newly made page is still hidden, so its controls are up to date before it
    // appears.
    pPage->OnSetActive();
    if (old && old != pPage && old->m_hWnd)
        old->ShowWindow(SW_HIDE);
    pPage->ShowWindow(SW_SHOW);
}

void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* pResult) {
    CPropertyPage* active = GetPage(m_nActive);
    *pResult = active && !active->OnKillActive(); // nonzero keeps the tab
}

void CPropertySheet::OnTabChanged(NMHDR*, LRESULT* pResult) {
    // The control has already moved its selection, while m_nActive still names the page being
    // left.
    ShowPage(m_tabs.GetCurSel());
    *pResult = 0;
}

BOOL CPropertySheet::ApplyAll() {
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = GetPage(i);
        if (!pPage->m_hWnd)
            continue; // a page never shown has nothing to apply
        // The first refusal stops the round and brings that page to the front. Pages before it
        // have already been applied and are no longer marked as modified.
        if (!pPage->OnApply()) {
            if (i != m_nActive)
                ShowPage(i);
            return FALSE;
        }
        // Set directly and not through SetModified, so the button is updated once after the loop.
        pPage->m_bModified = FALSE;
    }
    UpdateApplyButton();
    return TRUE;
}

void CPropertySheet::UpdateApplyButton() {
    if (!m_hWnd)
        return;
    BOOL modified = FALSE;
    for (int i = 0; i < GetPageCount(); ++i)
        modified |= GetPage(i)->m_bModified;
    // The button does not exist when PSH_NOAPPLYNOW is set.
    if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW))
        ::EnableWindow(apply, modified);
}

void CPropertySheet::OnOK() {
    // ApplyAll does not validate, so the fields of the active page are checked and saved first. A
    // page left by a tab change passed the same check then.
    if (CPropertyPage* active = GetPage(m_nActive); active && !active->OnKillActive())
        return;
    if (ApplyAll())
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
    // All the pages are asked before the first one is reset, so a refusal leaves every page as it
    // was.
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i)->m_hWnd && !GetPage(i)->OnQueryCancel())
            return;
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i)->m_hWnd)
            GetPage(i)->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow() {
    if (CPropertyPage* active = GetPage(m_nActive); active && !active->OnKillActive())
        return;
    ApplyAll();
}

void CPropertySheet::OnHelp() {
    if (CPropertyPage* active = GetPage(m_nActive); active && active->m_nIDHelp)
        WinHelp(HID_BASE_RESOURCE + active->m_nIDHelp, HELP_CONTEXT);
}

INT_PTR CPropertySheet::DoModal() {
    // EndDialog reads this flag to choose how to close, so it is set before the window exists.
    m_bModeless = false;
    return RunModalWindow(m_pParentWnd, [this](HWND hWndOwner) {
        return CreateSheetWindow(hWndOwner,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK);
    });
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD) {
    m_bModeless = true;
    // A style of -1 asks for the standard frame, shown at once.
    if (dwStyle == static_cast<DWORD>(-1))
        dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK | WS_VISIBLE;
    m_pParentWnd = pParentWnd ? pParentWnd : AfxGetMainWnd();
    // The window is created hidden and shown afterwards, so the user does not see it being built,
    // resized and centred.
    if (!CreateSheetWindow(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, dwStyle & ~WS_VISIBLE))
        return FALSE;
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CPropertySheet::EndDialog(int nEndID) {
    if (m_bModeless) {
        // The result is stored before the window goes, so code that runs during its destruction
        // can read it; no member is used afterwards.
        m_nModalResult = nEndID;
        DestroyWindow();
        return;
    }
    EndModalWindow(nEndID);
}

BOOL CPropertySheet::PressButton(int nButton) {
    static constexpr int kIds[] = {0, IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
    if (nButton < PSBTN_OK || nButton > PSBTN_HELP)
        return FALSE;
    HWND hWndButton = ::GetDlgItem(m_hWnd, kIds[nButton]);
    if (hWndButton && !::IsWindowEnabled(hWndButton))
        return FALSE;
    // Posted and not sent, so the caller returns before the command runs and perhaps closes the
    // sheet.
    PostMessage(WM_COMMAND, MAKEWPARAM(kIds[nButton], BN_CLICKED), reinterpret_cast<LPARAM>(hWndButton));
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    if (!m_hWnd || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    // Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or Page Up to the one before.
    if (pMsg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000) && GetPageCount() > 1 &&
        (pMsg->wParam == VK_TAB || pMsg->wParam == VK_NEXT || pMsg->wParam == VK_PRIOR)) {
        bool back =
            pMsg->wParam == VK_PRIOR || (pMsg->wParam == VK_TAB && (::GetKeyState(VK_SHIFT) & 0x8000));
        int count = GetPageCount();
        // Adding count - 1 steps back without a negative remainder. With four pages, going back
        // from 0 gives 3 % 4 = 3, and going on from 3 gives 4 % 4 = 0.
        int next = (m_nActive + (back ? count - 1 : 1)) % count;
        if (SetActivePage(next)) {
            if (CPropertyPage* active = GetPage(m_nActive); active && active->m_hWnd)
                if (HWND first = ::GetNextDlgTabItem(active->m_hWnd, nullptr, FALSE))
                    ::SetFocus(first);
        }
        // The key is used up even when the active page refuses to be left, so it does not reach
        // the control as well.
        return TRUE;
    }
    bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                 (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    // Messages other than keys and mouse answer FALSE and go on to their normal dispatch.
    return input && ::IsDialogMessageA(m_hWnd, pMsg);
}
