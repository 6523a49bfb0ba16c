/*
 * Draws the two buttons and runs the dialogs that change their values. The choose methods build a
 * caption, open a common dialog on the current value, store a confirmed choice and redraw at once;
 * DrawItem shows whatever value the button holds. The titled dialogs replace the caption after the
 * base's initialisation.
 */
#include "dialogs/color_font_buttons.h"

#include "foundation/window_utils.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/gdi/gdi_object.h"
#include "platform/win/user/paint.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CTitledColorDialog, CColorDialog)
IMPLEMENT_DYNAMIC(CTitledFontDialog, CFontDialog)
IMPLEMENT_DYNAMIC(CColorButton, CButton)
IMPLEMENT_DYNAMIC(CFontButton, CButton)

namespace {

constexpr char kColorCaptionPrefix[] = "Colour: ";
constexpr char kFontCaptionPrefix[] = "Font: ";
constexpr char kNoFontText[] = "(no font)";

BOOL SubclassControl(CWnd* pButton, UINT nID, CWnd* pParent) {
    // A null parent ends in the same FALSE as a missing control.
    HWND hWndControl = pParent != nullptr ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    if (hWndControl == nullptr)
        return FALSE;
    return pButton->SubclassWindow(hWndControl);
}

// Paints before returning instead of waiting for the message queue. Before the button is attached
// there is nothing to redraw, and the new value shows at the first paint.
void RedrawNow(CWnd* pButton) {
    if (pButton->m_hWnd != nullptr)
        ::RedrawWindow(pButton->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// A null title leaves the prefix alone, as in "Font: ".
CString Caption(LPCSTR lpszPrefix, LPCSTR lpszTitle) {
    CString caption(lpszPrefix);
    if (lpszTitle != nullptr)
        caption += lpszTitle;
    return caption;
}

} // namespace

CTitledColorDialog::CTitledColorDialog(LPCSTR lpszCaption, COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : CColorDialog(clrInit, dwFlags, pParentWnd), m_lpszCaption(lpszCaption) {}

BOOL CTitledColorDialog::OnInitDialog() {
    BOOL bResult = CColorDialog::OnInitDialog();
    // The dialog's window exists by now, so its title can be replaced; the pointer is read here
    // and not in the constructor, hence the lifetime rule for the caption.
    if (m_lpszCaption != nullptr)
        SetWindowText(m_lpszCaption);
    return bResult;
}

CTitledFontDialog::CTitledFontDialog(LPCSTR lpszCaption, LPLOGFONTA lplfInitial, DWORD dwFlags,
                                     CDC* pdcPrinter, CWnd* pParentWnd)
    : CFontDialog(lplfInitial, dwFlags, pdcPrinter, pParentWnd), m_lpszCaption(lpszCaption) {}

BOOL CTitledFontDialog::OnInitDialog() {
    BOOL bResult = CFontDialog::OnInitDialog();
    if (m_lpszCaption != nullptr)
        SetWindowText(m_lpszCaption);
    return bResult;
}

// CColorButton

BOOL CColorButton::SubclassDlgControl(UINT nID, CWnd* pParent) {
    return SubclassControl(this, nID, pParent);
}

void CColorButton::SetColor(COLORREF color) {
    m_color = color;
    RedrawNow(this);
}

BOOL CColorButton::ChooseColor(LPCSTR lpszTitle) {
    CString caption = Caption(kColorCaptionPrefix, lpszTitle);
    // The dialog keeps a pointer into this local string, which must therefore be declared before
    // it.
    CTitledColorDialog dialog(caption, m_color, 0, nullptr);
    // Disables the button that opens the custom colour part of the dialog.
    dialog.m_cc.Flags |= CC_PREVENTFULLOPEN;
    // Confirming the colour already held counts as no change, so callers can take TRUE as a reason
    // to update.
    if (dialog.DoModal() != IDOK || dialog.GetColor() == m_color)
        return FALSE;
    SetColor(dialog.GetColor());
    return TRUE;
}

void CColorButton::DrawItem(LPDRAWITEMSTRUCT lpDis) {
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    CBrush brush(m_color);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const RECT& r = lpDis->rcItem;
    pDC->Rectangle(&r);
    if (lpDis->itemState & ODS_FOCUS) {
        CBrush hatch(HS_BDIAGONAL, m_color);
        RECT focus = r;
        ::InflateRect(&focus, -2, -2);
        pDC->FrameRect(&focus, &hatch);
    }
    // The mode and brush go back before the local brush is destroyed.
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldBrush);
}

BOOL ChooseScreenFont(LOGFONT& rFont, CWnd* pParent) {
    // The flag makes the dialog start from rFont, which is also where the result goes.
    CFontDialog dialog(&rFont, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, pParent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetCurrentFont(&rFont);
    return TRUE;
}

// CFontButton

CFontButton::CFontButton() {
    // Zeroing sets lfHeight to 0, the mark for no font that DrawItem tests.
    std::memset(&m_font, 0, sizeof m_font);
}

BOOL CFontButton::SubclassDlgControl(UINT nID, CWnd* pParent) {
    return SubclassControl(this, nID, pParent);
}

BOOL CFontButton::ChooseFont(LPCSTR lpszTitle) {
    CString caption = Caption(kFontCaptionPrefix, lpszTitle);
    CTitledFontDialog dialog(caption, &m_font, CF_SCREENFONTS | CF_PRINTERFONTS, nullptr, nullptr);
    if (dialog.DoModal() == IDOK) {
        // A cancelled dialog skips this and the redraw, yet the method still returns TRUE.
        dialog.GetCurrentFont(&m_font);
        RedrawNow(this);
    }
    return TRUE;
}

void CFontButton::DrawItem(LPDRAWITEMSTRUCT lpDis) {
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    CBrush brush(::GetSysColor(COLOR_BTNFACE));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF oldText = pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    RECT r = lpDis->rcItem;
    pDC->Rectangle(&r);
    CString text;
    // An lfHeight may be negative, which asks for a character height, so the test is for nonzero
    // and not for greater than 0.
    if (m_font.lfHeight != 0)
        DescribeFont(lpDis->hDC, m_font, text);
    else
        text = kNoFontText;
    pDC->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldBrush);
}
