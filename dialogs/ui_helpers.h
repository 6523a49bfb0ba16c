// Small drawing and geometry helpers that the bars, buttons and list views share: the program's
// default font description, the 3-D border painter, a point moved between device resolutions and
// the rectangle a mouse drag must leave.
#pragma once

#include "platform/afx/gdi/dc.h"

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
