// The multiple-document interface: the MDI client window class ("MDICLIENT") with its WM_MDI*
// messages, and the default procedures of MDI frames and MDI children.
#pragma once

#include "platform/win/user/messages.h"

struct CLIENTCREATESTRUCT {
    HANDLE hWindowMenu;
    UINT idFirstChild;
};

struct MDICREATESTRUCTA {
    LPCSTR szClass;
    LPCSTR szTitle;
    HANDLE hOwner;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam;
};
using MDICREATESTRUCT = MDICREATESTRUCTA;

#define MDIS_ALLCHILDSTYLES 0x0001
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002

// The frame's procedure passes what it does not handle here, with its MDI client.
LRESULT DefFrameProcA(HWND frame, HWND mdiClient, UINT message, WPARAM wParam, LPARAM lParam);
// An MDI child's procedure passes what it does not handle here.
LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
// Ctrl+F4 closes the active child, Ctrl+F6 and Ctrl+Tab go to the next one.
BOOL TranslateMDISysAccel(HWND mdiClient, LPMSG msg);

// Registers "MDICLIENT"; the window manager does it the first time a class is looked for.
void WdRegisterMdiClientClass();

#define DefFrameProc DefFrameProcA
#define DefMDIChildProc DefMDIChildProcA
