// System metrics and colours of the classic look at 96 dpi.
#include "platform/win/user/window_manager.h"

#include "platform/win/gdi/gdi.h"

#include <array>

using namespace wd::user;

// The sizes of frame, caption, menu bar, scroll bars and edge given here are also what the
// non-client layout is built from, so changing one moves client areas as well as the answer a
// program gets. The screen size is asked for on each call and not kept. An index without a case
// gives 0.
int GetSystemMetrics(int index) {
    SIZE screen = Disp().ScreenSize();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXMAXIMIZED:
        // The extra 8 is a 4-pixel frame (SM_CXFRAME) hanging over each side of the screen: a
        // screen 1024 wide gives 1032 for SM_CXMAXIMIZED and 1024 for the other three.
        return screen.cx + (index == SM_CXMAXIMIZED ? 8 : 0);
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXIMIZED:
        return screen.cy + (index == SM_CYMAXIMIZED ? 8 : 0);
    case SM_CYFULLSCREEN:
        // What is left below a caption of 19 pixels, so it has to follow SM_CYCAPTION: a screen
        // 768 high gives 749.
        return screen.cy - 19;
    case SM_CXMAXTRACK:
        return screen.cx + 12;
    case SM_CYMAXTRACK:
        return screen.cy + 12;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYCAPTION:
    case SM_CYMENU:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 27;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CXMINSPACING:
    case SM_CXMINIMIZED:
        return 160;
    case SM_CYMINSPACING:
    case SM_CYMINIMIZED:
        return 24;
    case SM_CYSMCAPTION:
        return 15;
    case SM_CXSMSIZE:
        return 12;
    case SM_CYSMSIZE:
        return 15;
    case SM_ARRANGE:
        return 8;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_NETWORK:
        return 3;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    default:
        return 0;
    }
}

namespace {
// The gradient caption colour is index 28, the highest one in the table, so there are 29 entries.
constexpr int kColorCount = COLOR_GRADIENTINACTIVECAPTION + 1;
// The position is the colour index, so the order is fixed and the filler at 25 has to stay to keep
// COLOR_HOTLIGHT at 26. An entry dropped by mistake would still compile: the later colours move up
// one and the last becomes 0, black.
constexpr std::array<COLORREF, kColorCount> kClassicColors = {
    RGB(212, 208, 200), // COLOR_SCROLLBAR
    RGB(58, 110, 165),  // COLOR_BACKGROUND
    RGB(10, 36, 106),   // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(212, 208, 200), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(212, 208, 200), // COLOR_ACTIVEBORDER
    RGB(212, 208, 200), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(10, 36, 106),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(212, 208, 200), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),    // COLOR_3DDKSHADOW
    RGB(212, 208, 200), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(181, 181, 181), // 25, unused
    RGB(0, 0, 128),     // COLOR_HOTLIGHT
    RGB(166, 202, 240), // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192), // COLOR_GRADIENTINACTIVECAPTION
};
} // namespace

// An index outside the table gives 0, the same value as black, so the answer alone does not show a
// bad index.
COLORREF GetSysColor(int index) {
    if (index < 0 || index >= kColorCount)
        return 0;
    return kClassicColors[static_cast<size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
    // One brush per colour, made at its first use and then shared by all callers. A caller must
    // not delete it, because the table would go on handing out the dead handle.
    static std::array<HBRUSH, kColorCount> s_brushes{};
    if (index < 0 || index >= kColorCount)
        return nullptr;
    HBRUSH& brush = s_brushes[static_cast<size_t>(index)];
    // If creating the brush fails, the slot stays null and the next call for this colour tries
    // again.
    if (!brush)
        brush = CreateSolidBrush(kClassicColors[static_cast<size_t>(index)]);
    return brush;
}

// Answers three queries and refuses the rest with FALSE, including any request to change a
// setting. The caller's buffer must have the type that goes with the action: RECT, BOOL or UINT. A
// null buffer gives FALSE.
BOOL SystemParametersInfoA(UINT action, UINT, PVOID data, UINT) {
    switch (action) {
    case SPI_GETWORKAREA: {
        if (!data)
            return FALSE;
        // The work area is the whole screen; nothing is taken off for a taskbar.
        SIZE screen = Disp().ScreenSize();
        *static_cast<RECT*>(data) = RECT{0, 0, screen.cx, screen.cy};
        return TRUE;
    }
    case SPI_GETDRAGFULLWINDOWS:
        if (data)
            *static_cast<BOOL*>(data) = TRUE;
        return data != nullptr;
    case SPI_GETWHEELSCROLLLINES:
        if (data)
            *static_cast<UINT*>(data) = 3;
        return data != nullptr;
    default:
        return FALSE;
    }
}
