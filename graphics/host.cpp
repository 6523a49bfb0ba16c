/*
 * Holds the one host pointer through which graphics code reaches the application's services. The
 * host is not owned here: SetGraphicsHost hands the old one back without deleting it.
 */
#include "graphics/host.h"

#include <utility>

namespace {

CGraphicsHost* g_pHost = nullptr;

} // namespace

CGraphicsHost* SetGraphicsHost(CGraphicsHost* pHost) {
    return std::exchange(g_pHost, pHost);
}

CGraphicsHost* GetGraphicsHost() {
    return g_pHost;
}

CGdiCache* GetAppGdiCache() {
    return g_pHost != nullptr ? g_pHost->GetGdiCache() : nullptr;
}

BOOL GetFontMetrics(const LOGFONT& logFont, TEXTMETRIC* pMetrics) {
    if (g_pHost != nullptr)
        return g_pHost->GetFontMetrics(logFont, pMetrics);
    HFONT hFont = CreateFontIndirectA(&logFont);
    if (hFont == nullptr)
        return FALSE;
    HDC hDC = CreateDCA(nullptr, "DISPLAY", nullptr, nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hFont);
    const BOOL bOk = GetTextMetricsA(hDC, pMetrics);
    // The font has to leave the device context before DeleteObject can free it.
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteObject(hFont);
    return bOk;
}
