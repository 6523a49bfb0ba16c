#include "platform/win/gdi/surface_dc.h"

// Filled in by the device-context code; until then a surface DC cannot be made.
HDC WdCreateSurfaceDC(cairo_surface_t*, POINT, HRGN, HWND) {
    return nullptr;
}
void WdReleaseSurfaceDC(HDC) {}
HWND WindowFromDC(HDC) {
    return nullptr;
}
