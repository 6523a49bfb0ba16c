/*
 * Measures a one-line text in the DC's font, pads it into a frame aligned to an anchor and draws
 * both; the drawing goes through the same measuring, which remembers the widest text.
 */
#include "graphics/shapes/symbol_name_text.h"

#include "graphics/cache/gdi_cache.h"

CSymbolNameText::CSymbolNameText(LPCSTR lpszText, CPoint anchor, CModelDocument* pDoc, int nFont, int nColor,
                                 DWORD nFormat, int nHAlign, int nVAlign)
    : CDrawText(lpszText, anchor, pDoc, nFont, nColor, nFormat), m_nHAlign(nHAlign), m_nVAlign(nVAlign) {}

CRect CSymbolNameText::FrameAt(CDC* pDC, int nZoom) {
    CRect frame(0, 0, 0, 0);
    pDC->DrawText(m_strText, &frame, 0x420); // calculate only, one line, no prefix
    const int nWidth = nZoom != 0 ? frame.Width() * 100 / nZoom : frame.Width();
    // Widths are compared unzoomed: 80 measured at zoom 200 counts as 40, so with m_nWidest at 60
    // the frame is widened.
    if (nWidth < m_nWidest)
        frame.right = frame.left + ScalePercent(m_nWidest, nZoom);
    else
        m_nWidest = nWidth;
    frame.InflateRect(3, 1);
    // Aligned to the anchor, which the zoom moves.
    const CPoint anchor(ScalePercent(m_rect.left, nZoom), ScalePercent(m_rect.top, nZoom));
    const int w = frame.Width();
    const int h = frame.Height();
    const int x = m_nHAlign == 0 ? anchor.x : m_nHAlign == 1 ? anchor.x - w / 2 : anchor.x - w;
    const int y = m_nVAlign == 0 ? anchor.y : m_nVAlign == 1 ? anchor.y - h / 2 : anchor.y - h;
    return CRect(x, y, x + w, y + h);
}

int CSymbolNameText::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    // Selected before FrameAt, because the measured size depends on the DC's font.
    CSelectScope font(pDC, pCache->GetTextFont(m_pFontDoc, m_nFont, m_nAngle, nZoom));
    CRect frame = FrameAt(pDC, nZoom);
    pDC->Rectangle(&frame);
    frame.DeflateRect(3, 1);
    // The measuring bit is cleared for this one layout call and restored after it.
    const DWORD nFormat = m_nFormat;
    m_nFormat &= ~kTextMeasuring;
    LayoutText(pDC, frame, m_nAngle, nZoom, FALSE, TRUE);
    m_nFormat = nFormat;
    return 1;
}
