// The hook through which the menu code draws and tracks the menu bar of a top-level window in its
// non-client area. Without hooks a window with a menu shows an empty bar of SM_CYMENU.
#pragma once

#include "platform/win/types.h"

struct WdMenuBarHooks {
    // The bar's height for a window of the given width (0: SM_CYMENU).
    int (*height)(HWND hwnd, HMENU menu, int width) = nullptr;
    // Draws the bar into a window DC; bar is in window coordinates.
    void (*draw)(HWND hwnd, HMENU menu, HDC windowDC, const RECT& bar) = nullptr;
    // A press on the bar (WM_NCLBUTTONDOWN with HTMENU) or SC_KEYMENU (screen point -1, -1).
    void (*track)(HWND hwnd, HMENU menu, POINT screen) = nullptr;
};

void WdSetMenuBarHooks(const WdMenuBarHooks& hooks);
