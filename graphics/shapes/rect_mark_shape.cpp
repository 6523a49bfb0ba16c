/*
 * Draws the marker's frame scaled to the zoom, in the selection colour and with handles when it is
 * drawn as selected.
 */
#include "graphics/shapes/rect_mark_shape.h"

#include "graphics/cache/gdi_cache.h"

CRectMarkShape::CRectMarkShape(CPoint corner, CPoint opposite)
    : CDrawRectObj(corner, opposite, kRectMarkDefaultColor, 0, 2, BS_NULL, 4) {}

int CRectMarkShape::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    CBkModeScope bk(pDC, TRANSPARENT);
    const BOOL bSelected = DrawsSelected(pDC, *this);
    const int nColor = bSelected ? kColorSelection : m_nColor;
    CSelectScope pen(pDC, pCache->GetPen(nColor, m_nWidth, m_nPenStyle, FALSE));
    CSelectScope brush(pDC, pCache->GetBrush(nColor, m_nHatch, m_nBrushStyle, FALSE));
    CRect r = m_rect;
    ScaleRectPercent(r, nZoom);
    // GDI leaves out the right and bottom edges, hence the added 1: with r.right at 100 the frame
    // reaches column 100, not 99.
    pDC->Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
    if (bSelected)
        DrawHandles(pDC, pCache, nZoom);
    return 1;
}
