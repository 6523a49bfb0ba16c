// Window hooks of the thread: the computer-based-training hook (creation, destruction,
// activation and focus, which the class library uses to attach its objects to windows as they are
// made) and the message filter that modal loops run messages through.
#pragma once

#include "platform/win/user/messages.h"

struct HHOOK__ {
    int unused;
};
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

#define WH_MSGFILTER (-1)
#define WH_CBT 5

#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5
#define HCBT_SETFOCUS 9

#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_SCROLLBAR 5
#define MSGF_NEXTWINDOW 6

struct CBT_CREATEWNDA {
    CREATESTRUCTA* lpcs;
    HWND hwndInsertAfter;
};
using CBT_CREATEWND = CBT_CREATEWNDA;
struct CBTACTIVATESTRUCT {
    BOOL fMouse;
    HWND hWndActive;
};

// The newest hook of a kind is called first and passes on with CallNextHookEx. A CBT hook that
// answers nonzero prevents what it was told about.
HHOOK SetWindowsHookExA(int kind, HOOKPROC proc, HINSTANCE instance, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// Runs a message of a modal loop through the WH_MSGFILTER hooks; TRUE when one of them handled it.
BOOL CallMsgFilterA(LPMSG msg, int code);

#define SetWindowsHookEx SetWindowsHookExA
#define CallMsgFilter CallMsgFilterA
