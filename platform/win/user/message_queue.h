// The message queue: sending and posting, the message loop, timers, registered messages.
//
// Messages come out of the queue in Win32's order: posted messages, input, WM_QUIT (once nothing
// is posted), WM_PAINT for a window with an update region, WM_TIMER for a timer that is due.
#pragma once

#include "platform/win/user/messages.h"

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY)
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
#define QS_ALLINPUT (QS_ALLEVENTS | QS_SENDMESSAGE)

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Posting is safe from any thread; the loop wakes up for it. HWND_BROADCAST posts to every
// top-level window of the process and, for a registered message, of our other processes; only
// registered messages go to another process's window (window_channel.h).
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL SendNotifyMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// GetMessage waits; it answers 0 for WM_QUIT, -1 for a bad window filter, else nonzero.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
BOOL WaitMessage();
DWORD GetQueueStatus(UINT flags);
BOOL GetInputState();
LONG GetMessageTime();
DWORD GetMessagePos();
BOOL InSendMessage();
// While a window procedure handles a message that another of our processes posted (dispatched by
// DispatchMessage), that process's id, as the kernel gave it and the process table confirmed; 0
// for a message of this process and outside a dispatch. A receiver that trusts only some windows'
// posts compares it with GetWindowThreadProcessId of each.
DWORD WdGetMessageSenderProcessId();

// Registered messages are numbers from 0xC000 up, one per name (case ignored), the same in all
// our processes that share a segment (kernel/shared_segment.h).
UINT RegisterWindowMessageA(LPCSTR name);

// A timer of a window (id chosen by the caller) or, with no window, of the thread (the id is the
// answer). WM_TIMER comes from the queue; a TIMERPROC is called by DispatchMessage.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
#define USER_TIMER_MINIMUM 0x0000000A

#define SendMessage SendMessageA
#define PostMessage PostMessageA
#define PostThreadMessage PostThreadMessageA
#define SendNotifyMessage SendNotifyMessageA
#define GetMessage GetMessageA
#define PeekMessage PeekMessageA
#define DispatchMessage DispatchMessageA
#define RegisterWindowMessage RegisterWindowMessageA
