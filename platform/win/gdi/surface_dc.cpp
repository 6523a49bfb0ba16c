/*
 * Opens and closes device contexts that draw on a Cairo image surface, and holds a surface
 * reference from creation to release.
 */
#include "platform/win/gdi/surface_dc.h"

#include "platform/win/gdi/dc_data.h"

using namespace wd::gdi;

HDC WdCreateSurfaceDC(cairo_surface_t* surface, POINT origin, HRGN visibleRegion, HWND hwnd) {
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return nullptr;
    auto dc = std::make_unique<DC>(DcKind::Surface, *WdFindDevice("DISPLAY"));
    dc->m_surface = cairo_surface_reference(surface);
    dc->m_origin = origin;
    dc->m_hwnd = hwnd;
    if (RegionData* visible = FindRegion(visibleRegion)) {
        RegionData copy = *visible;
        // Moves the copy from surface pixels to pixels relative to the origin: with origin.x = 10,
        // a span 10-50 becomes 0-40. The caller's region stays put.
        copy.Offset(-origin.x, -origin.y);
        dc->m_visible = copy;
    }
    return AddDC(std::move(dc));
}

void WdReleaseSurfaceDC(HDC handle) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || dc->m_kind != DcKind::Surface)
        return;
    // Read before DestroyObject, after which dc must not be touched.
    cairo_surface_t* surface = dc->m_surface;
    DestroyObject(handle);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

HWND WindowFromDC(HDC handle) {
    DC* dc = FindDC(handle);
    return dc == nullptr ? nullptr : dc->m_hwnd;
}
