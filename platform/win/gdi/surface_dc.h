// The seam between the window manager and the GDI: a device context that draws on a window's
// backing image surface. The window manager builds GetDC, GetWindowDC and BeginPaint on it.
#pragma once

#include "platform/win/gdi/region.h"

#include <cairo.h>

// A DC drawing on surface (an image surface the caller keeps alive while the DC lives), its
// device origin at origin in surface pixels, clipped to visibleRegion in surface pixels (copied;
// null: the whole surface). hwnd is what WindowFromDC answers.
HDC WdCreateSurfaceDC(cairo_surface_t* surface, POINT origin, HRGN visibleRegion, HWND hwnd);
// Flushes the drawing to the surface and destroys the DC with its state; objects selected
// into it stay with their owner.
void WdReleaseSurfaceDC(HDC dc);
HWND WindowFromDC(HDC dc);
