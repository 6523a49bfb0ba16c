#include "app/main_tool_bar.h"

#include "app/app_base.h"
#include "app/bar_base.h"
#include "dialogs/ui_helpers.h"
#include "graphics/text/text_item.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/controls/edit.h"

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CEntryEdit, CWnd)

BEGIN_MESSAGE_MAP(CEntryEdit, CWnd)
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CEntryEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN) {
        std::vector<char> line(kMaxEntry + 1, '\0');
        // EM_GETLINE: the first word of the buffer gives its size.
        *reinterpret_cast<WORD*>(line.data()) = static_cast<WORD>(kMaxEntry);
        LRESULT length = SendMessage(EM_GETLINE, 0, reinterpret_cast<LPARAM>(line.data()));
        line[static_cast<size_t>(std::clamp<LRESULT>(length, 0, kMaxEntry))] = '\0';
        auto pItem = std::make_unique<CControlTextItem>(line.data(), nullptr, TRUE, 0, 0);
        if (CAppBase* pApp = GetAppBase())
            pApp->OnTextEntry(pItem.release()); // the application keeps it
        SendMessage(EM_SETSEL, 0, -1);
        SendMessage(EM_SCROLLCARET);
        SetWindowText("");
        SetFocus();
        return;
    }
    if (nChar == VK_ESCAPE) {
        if (::IsWindow(m_hWndPrevFocus))
            ::SetFocus(m_hWndPrevFocus);
        return;
    }
    (void)nRepCnt;
    (void)nFlags;
    Default();
}

void CEntryEdit::OnSetFocus(CWnd* pOldWnd) {
    HWND hOld = pOldWnd ? pOldWnd->m_hWnd : nullptr;
    if (hOld != m_hWnd)
        m_hWndPrevFocus = hOld;
    Default();
}

IMPLEMENT_DYNAMIC(CMainToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CMainToolBar, CControlBar)
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMainToolBar::CMainToolBar() {
    m_cxLeftBorder = 5;
    m_cxRightBorder = 5;
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
}

CMainToolBar::~CMainToolBar() = default;

BOOL CMainToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!RegisterBarWindowClass())
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    if (!CWnd::Create(kBarWindowClass, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS,
                      CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    LOGFONTA logFont;
    InitDefaultLogFont(&logFont);
    m_font.CreateFontIndirect(&logFont);
    // The bar gets its band at the next layout; the field starts in the bar's client area.
    CRect rect = EditRect();
    if (!m_edit.CreateEx(0, "Edit", nullptr,
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_AUTOHSCROLL, rect, this,
                         kEditID))
        return FALSE;
    m_edit.SetFont(&m_font, FALSE);
    return TRUE;
}

CRect CMainToolBar::EditRect() {
    CRect rect;
    GetClientRect(&rect);
    CalcInsideRect(rect, TRUE);
    rect.DeflateRect(kMargin, kMargin);
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    return rect;
}

CSize CMainToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    TEXTMETRICA metrics{};
    CClientDC dc(this);
    CFont* pOld = m_font.m_hObject ? dc.SelectObject(&m_font) : nullptr;
    dc.GetTextMetrics(&metrics);
    if (pOld)
        dc.SelectObject(pOld);
    CRect border(0, 0, 0, 0);
    CalcInsideRect(border, bHorz);
    // The field: the text line, its border and a pixel of room above and below.
    size.cy = metrics.tmHeight + 6 + 2 * kMargin - border.Height();
    return size;
}

void CMainToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CMainToolBar::DoPaint(CDC* pDC) {
    CControlBar::DoPaint(pDC);
    // The well fills the inside of the borders, so it is the bar's only frame.
    CRect well = EditRect();
    well.InflateRect(kMargin, kMargin);
    well.right -= 1;
    well.bottom -= 1;
    Draw3dBorder(pDC, &well, kMargin, FALSE);
}

void CMainToolBar::OnSize(UINT nType, int cx, int cy) {
    if (m_edit.m_hWnd)
        m_edit.MoveWindow(EditRect(), TRUE);
    CControlBar::OnSize(nType, cx, cy);
    Invalidate();
}

void CMainToolBar::OnShowWindow(BOOL bShow, UINT nStatus) {
    CControlBar::OnShowWindow(bShow, nStatus);
    if (bShow && m_edit.m_hWnd)
        m_edit.SetFocus();
}

void CMainToolBar::OnDestroy() {
    // The field goes before the font it shows, so it never draws with a deleted one.
    if (m_edit.m_hWnd)
        m_edit.DestroyWindow();
    m_font.DeleteObject();
    CControlBar::OnDestroy();
}
