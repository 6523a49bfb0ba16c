#include "foundation/main_window.h"

namespace {
MainWindowProc s_pfnProvider = nullptr;
}

MainWindowProc SetMainWindowProvider(MainWindowProc pfnProvider) {
    MainWindowProc pfnOld = s_pfnProvider;
    s_pfnProvider = pfnProvider;
    return pfnOld;
}

HWND GetMainWindowHandle() {
    return s_pfnProvider != nullptr ? s_pfnProvider() : nullptr;
}
