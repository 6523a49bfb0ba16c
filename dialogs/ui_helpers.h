// Small drawing and geometry helpers that the bars, buttons and list views share: the program's
// default font description, the 3-D border painter, a point moved between device resolutions and
// the rectangle a mouse drag must leave, and the one-colour pen and brush of a filled shape.
#pragma once

#include "platform/afx/gdi/dc.h"
#include "platform/afx/gdi/gdi_object.h"

// The default font: 8 by 6 pixels, normal weight, the default face; every other field 0.
void InitDefaultLogFont(LOGFONTA* pLogFont);
// Draws a border of nWidth pixel lines just inside lpRect: light top and left edges and dark bottom
// and right edges when bRaised, the reverse when sunken.
void Draw3dBorder(CDC* pDC, const RECT* lpRect, int nWidth, BOOL bRaised);
// Scales a point (a size) from one device's resolution to another's; unchanged when either
// device gives no resolution.
void RescalePointBetweenDCs(POINT* pPoint, CDC* pFrom, CDC* pTo);
// The rectangle around (x, y) that a drag starts by leaving: twice the window frame's size each way.
void MakeDragRect(int x, int y, RECT* lpRect);

// For its lifetime, a solid brush and a one-pixel solid pen of the colour are selected into the
// DC (the brush first), so that a filled shape is drawn in that colour alone; the previous pen and
// brush come back when it ends.
class CSolidColorScope {
public:
    CSolidColorScope(CDC* pDC, COLORREF color);
    ~CSolidColorScope();
    CSolidColorScope(const CSolidColorScope&) = delete;
    CSolidColorScope& operator=(const CSolidColorScope&) = delete;

private:
    CDC* m_pDC;
    CBrush m_brush;
    CPen m_pen;
    CBrush* m_pOldBrush = nullptr;
    CPen* m_pOldPen = nullptr;
};
