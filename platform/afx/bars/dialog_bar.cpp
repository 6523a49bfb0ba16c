/*
 * Turns a dialog template into a bar of the frame: Create makes the dialog window, subclasses it
 * and records its size, and CalcFixedLayout later answers the frame's layout from that size.
 */
#include "platform/afx/bars/dialog_bar.h"

#include "platform/afx/core/win_app.h"
#include "platform/afx/frames/frame_wnd.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

INT_PTR CALLBACK BarDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    // FALSE leaves the message to the default dialog handling and, for WM_INITDIALOG, keeps
    // Windows from setting the focus.
    return message == WM_INITDIALOG ? FALSE : FALSE;
}

} // namespace

CDialogBar::CDialogBar() {
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    m_dwStyle = nStyle & CBRS_ALL;
    HWND hWnd = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDTemplate),
                                     pParentWnd ? pParentWnd->m_hWnd : nullptr, BarDialogProc, 0);
    if (!hWnd)
        return FALSE;
    // The template makes a child; the bar's object takes it over and it becomes a bar of the frame.
    ::SetWindowLongPtrA(hWnd, GWL_STYLE,
                        (::GetWindowLongPtrA(hWnd, GWL_STYLE) | WS_CHILD | WS_CLIPCHILDREN) & ~WS_POPUP);
    ::SetWindowLongPtrA(hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
    if (!SubclassWindow(hWnd)) {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    CRect rect;
    // Measured before the bar joins the frame, so this is still the template's size and not one
    // given by a layout.
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    AttachToFrame();
    if (nStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    if (!bStretch)
        return m_sizeDefault;
    // Only the length along the frame stretches: a template of 200 by 40 in a client area 800 wide
    // gives 800 by 40.
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    if (bHorz)
        size.cy = m_sizeDefault.cy;
    else
        size.cx = m_sizeDefault.cx;
    return size;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
