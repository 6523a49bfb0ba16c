/*
 * Shared drawing and geometry helpers made of plain GDI calls. The free functions hold no state
 * between calls and write their results through the caller's pointers or into the caller's DC.
 * Whatever is selected into a DC here is put back before the local or member pens and brushes are
 * destroyed, because GDI cannot delete an object that is still selected.
 */
#include "dialogs/ui_helpers.h"

#include "platform/afx/gdi/gdi_object.h"
#include "platform/win/kernel/crt.h"
#include "platform/win/kernel/text.h"
#include "platform/win/user/metrics.h"
#include "platform/win/user/window.h"

#include <cstring>

namespace {

constexpr char kDefaultFaceName[] = "DejaVu Sans";

} // namespace

void InitDefaultLogFont(LOGFONTA* pLogFont) {
    // Clearing first gives every field not set below a defined value; a zero lfCharSet, for
    // instance, is ANSI_CHARSET.
    std::memset(pLogFont, 0, sizeof *pLogFont);
    // A positive height asks the font mapper for a cell height; a negative one would ask for a
    // character height.
    pLogFont->lfHeight = 8;
    pLogFont->lfWidth = 6;
    pLogFont->lfWeight = 400;
    pLogFont->lfOutPrecision = OUT_TT_ONLY_PRECIS;
    // The copy is cut to LF_FACESIZE with its terminator, so a face name may have at most 31
    // characters.
    lstrcpynA(pLogFont->lfFaceName, kDefaultFaceName, LF_FACESIZE);
}

void Draw3dBorder(CDC* pDC, const RECT* lpRect, int nWidth, BOOL bRaised) {
    CPen light, dark;
    light.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    dark.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen* pFirst = bRaised ? &light : &dark;
    CPen* pSecond = bRaised ? &dark : &light;
    const RECT& r = *lpRect;
    CPen* pOld = pDC->SelectObject(pFirst);
    // Each pass draws one ring, one pixel further in: for a rectangle 0, 0, 10, 10 the second ring
    // runs along 1 and 9. A width of 0 or less draws nothing.
    for (int i = 0; i < nWidth; ++i) {
        // The previous pass ended with the second pen selected, so the first has to be selected
        // again.
        pDC->SelectObject(pFirst);
        pDC->MoveTo(r.left + i, r.bottom - i);
        pDC->LineTo(r.left + i, r.top + i);
        pDC->LineTo(r.right - i, r.top + i);
        pDC->SelectObject(pSecond);
        // Starting from the same corner as the first pen, the second one paints over the bottom
        // left pixel.
        pDC->MoveTo(r.left + i, r.bottom - i);
        pDC->LineTo(r.right - i, r.bottom - i);
        pDC->LineTo(r.right - i, r.top + i);
    }
    pDC->SelectObject(pOld);
}

void RescalePointBetweenDCs(POINT* pPoint, CDC* pFrom, CDC* pTo) {
    const int fromX = pFrom->GetDeviceCaps(LOGPIXELSX), fromY = pFrom->GetDeviceCaps(LOGPIXELSY);
    const int toX = pTo->GetDeviceCaps(LOGPIXELSX), toY = pTo->GetDeviceCaps(LOGPIXELSY);
    // A division by no resolution would give -1 and lose the point.
    if (fromX <= 0 || fromY <= 0 || toX <= 0 || toY <= 0)
        return;
    // MulDiv keeps a 64-bit product and rounds to the nearest whole number: 10 at 96 dpi becomes
    // 31 at 300 dpi (31.25).
    pPoint->x = ::MulDiv(pPoint->x, toX, fromX);
    pPoint->y = ::MulDiv(pPoint->y, toY, fromY);
}

void MakeDragRect(int x, int y, RECT* lpRect) {
    // With a frame 4 pixels wide and high, cx and cy are 8, and the point (100, 50) gives the
    // rectangle 92, 42, 108, 58.
    int cx = 2 * ::GetSystemMetrics(SM_CXFRAME);
    int cy = 2 * ::GetSystemMetrics(SM_CYFRAME);
    ::SetRect(lpRect, x - cx, y - cy, x + cx, y + cy);
}

CSolidColorScope::CSolidColorScope(CDC* pDC, COLORREF color) : m_pDC(pDC) {
    m_brush.CreateSolidBrush(color);
    m_pen.CreatePen(PS_SOLID, 1, color);
    m_pOldBrush = m_pDC->SelectObject(&m_brush);
    m_pOldPen = m_pDC->SelectObject(&m_pen);
}

// The body runs before the members are destroyed, so both objects are out of the DC when they are
// deleted. The DC must outlive this scope.
CSolidColorScope::~CSolidColorScope() {
    m_pDC->SelectObject(m_pOldPen);
    m_pDC->SelectObject(m_pOldBrush);
}
