#include "foundation/main_window.h"

#include <utility>

namespace {
MainWindowProc s_pfnProvider = nullptr;
}

MainWindowProc SetMainWindowProvider(MainWindowProc pfnProvider) {
    return std::exchange(s_pfnProvider, pfnProvider);
}

HWND GetMainWindowHandle() {
    return s_pfnProvider != nullptr ? s_pfnProvider() : nullptr;
}
