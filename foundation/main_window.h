// The application's main window as the foundation sees it: the owner of reported boxes that have
// no owner of their own and the window dialogs are centred over. The application installs the
// provider at start-up; without one there is no main window.
#pragma once

#include "platform/win/types.h"

using MainWindowProc = HWND (*)();

// Installs the provider and returns the one it replaces (null for none).
MainWindowProc SetMainWindowProvider(MainWindowProc pfnProvider);
// The main window, or null.
HWND GetMainWindowHandle();
