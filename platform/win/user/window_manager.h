// Inside the window manager: the process-wide state behind the user functions. Private to this
// folder; the layers above include the public headers (user.h).
#pragma once

#include "platform/display/display.h"
#include "platform/win/gdi/region.h"
#include "platform/win/user/hook.h"
#include "platform/win/user/input.h"
#include "platform/win/user/menu_bar.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/metrics.h"
#include "platform/win/user/paint.h"
#include "platform/win/user/rect_set.h"
#include "platform/win/user/scroll.h"
#include "platform/win/user/window.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wd::user {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    LPCSTR menuName = nullptr; // an integer resource, or points into menuNameText
    std::string menuNameText;
    std::vector<BYTE> extra;
};

struct ScrollBarState {
    SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
    UINT disabledArrows = 0;
};

struct Wnd {
    Wnd() = default;
    Wnd(const Wnd&) = delete;
    Wnd& operator=(const Wnd&) = delete;

    HWND hwnd = nullptr;
    WindowClass* cls = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT window{};         // in the parent's client coordinates (the screen for top-level windows)
    RECT client{};         // likewise
    Wnd* parent = nullptr; // the desktop for top-level windows
    Wnd* owner = nullptr;
    std::vector<Wnd*> children; // top of the z-order first
    std::string text;
    WNDPROC proc = nullptr;
    UINT_PTR id = 0;      // child windows
    HMENU menu = nullptr; // top-level windows
    HINSTANCE instance = nullptr;
    HICON icon = nullptr; // WM_SETICON
    HICON iconSmall = nullptr;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    std::vector<std::pair<std::string, HANDLE>> props;

    HRGN update = nullptr; // in window coordinates; null when valid
    bool eraseNeeded = false;
    bool ncPaintNeeded = false;
    bool internalPaint = false;
    bool redrawOff = false;       // WM_SETREDRAW FALSE
    bool ncActive = false;        // the caption shows active (WM_NCACTIVATE)
    bool hiddenWithOwner = false; // hidden because the owner was minimised
    bool destroying = false;

    display::DisplayWindowId display = 0; // top-level windows
    ScrollBarState hscroll;
    ScrollBarState vscroll;
    RECT normalRect{}; // the restored rectangle while minimised or maximised
    POINT minPosition{-1, -1};
    POINT maxPosition{-1, -1};
    HWND lastActivePopup = nullptr;
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    uint32_t due;
    TIMERPROC proc;
};

struct DcRecord {
    HWND hwnd;
    display::DisplayWindowId display; // 0: the screen DC
    RECT bounds;                      // what it may have drawn, in surface pixels
};

struct KeyText {
    uint32_t time;
    UINT vk;
    std::string text;
};

// A posted message, with the process that posted it when that is another of ours (its pid, as the
// kernel gave it and the process table confirmed), else 0.
struct Posted {
    MSG msg;
    DWORD sender = 0;
};

struct State {
    std::unordered_map<HWND, std::unique_ptr<Wnd>> windows;
    std::pair<HWND, Wnd*> lastFound{}; // FindWnd's last answer, dropped with its window
    std::vector<std::unique_ptr<WindowClass>> classes;
    std::vector<std::string> userAtoms; // atom 0xC000 + index
    // Window handles: this process's range of them (a range of its own among our processes when
    // there is a channel), numbered on from nextHandle, past the end back to the start.
    uintptr_t handleBase = 0;
    uintptr_t handleLimit = 0;
    uintptr_t nextHandle = 0;
    Wnd* desktop = nullptr;

    Wnd* active = nullptr;
    Wnd* focus = nullptr;
    Wnd* capture = nullptr;
    bool appActive = false;
    Wnd* locked = nullptr; // LockWindowUpdate
    HCURSOR cursor = nullptr;
    int cursorCount = 0;

    std::mutex postedMutex; // PostMessage comes from any thread
    std::deque<Posted> posted;
    Posted taken{};           // the last posted message taken from the queue, for its dispatch
    DWORD dispatchSender = 0; // the sender of the posted message being dispatched
    bool quitPosted = false;
    int quitCode = 0;
    std::deque<display::DisplayEvent> raw; // input from the display, turned into messages one by one
    std::deque<MSG> input;                 // hardware messages ready for the queue
    std::deque<KeyText> keyTexts;
    std::vector<Timer> timers;
    UINT_PTR nextThreadTimer = 1;
    DWORD messageTime = 0;
    POINT messagePos{0, 0};

    BYTE keyState[256] = {};
    BYTE asyncKeyState[256] = {};
    POINT cursorPos{0, 0};
    UINT doubleClickTime = 500;
    // The last button press, for double clicks.
    UINT lastClickMessage = 0;
    HWND lastClickWindow = nullptr;
    uint32_t lastClickTime = 0;
    POINT lastClickPos{0, 0};

    std::unordered_map<HDC, DcRecord> dcs;
    std::unordered_map<display::DisplayWindowId, RECT> dirty; // drawn but not presented
    WdMenuBarHooks menuBar;
};

State& S();
// Calls the hooks of a kind (WH_CBT, WH_MSGFILTER), newest first.
LRESULT CallHook(int kind, int code, WPARAM wParam, LPARAM lParam);
// The thread that made the first window-manager call; the others may only post.
bool IsWindowManagerThread();
display::Display& Disp();

// The user atom table: class atoms and registered messages share it, as in Win32.
ATOM UserAtom(const char* name, bool add);
Wnd* FindWnd(HWND hwnd);
// Tells our other processes which top-level windows this one has (window_channel.h).
void ListTopLevelWindows();
Wnd* TopLevelOf(Wnd* w); // the window itself for a top-level window
bool IsTopLevel(const Wnd* w);
bool IsVisibleAll(const Wnd* w); // visible with every ancestor
LRESULT Send(Wnd* w, UINT message, WPARAM wParam, LPARAM lParam);
POINT ClientOrigin(const Wnd* w); // on the screen
RECT ScreenWindowRect(const Wnd* w);
RECT ScreenClientRect(const Wnd* w);
// Offset of a window's own rectangle within its top-level window's surface.
POINT SurfaceOffset(const Wnd* w);
cairo_surface_t* SurfaceOf(const Wnd* w);
// Windows in skip are passed over (they answered HTTRANSPARENT).
Wnd* ChildFromPoint(Wnd* parent, POINT screen, UINT flags, const std::vector<Wnd*>& skip = {});
Wnd* WindowAtPoint(POINT screen, const std::vector<Wnd*>& skip = {});
void DestroyTimersOf(HWND hwnd);
void UpdateDisplayRect(Wnd* w);
void RaiseTopLevel(Wnd* w);
// Sends WM_SHOWWINDOW with SW_PARENTCLOSING or SW_PARENTOPENING to the owned popups that it concerns.
void NotifyOwnedPopups(Wnd* owner, int reason);

// Painting.
void InvalidateWindow(Wnd* w, HRGN windowRegion, UINT flags); // region null: the whole window
void ValidateWindow(Wnd* w, HRGN windowRegion);
Wnd* FindWindowToPaint(Wnd* root);
void EraseNow(Wnd* w);
void MarkDrawn(Wnd* w, const RECT& surfaceRect);
void PresentDrawn();
RectSet VisibleRects(Wnd* w, bool windowArea, DWORD flags); // surface coordinates
HDC MakeDC(Wnd* w, bool windowArea, DWORD flags, HRGN surfaceClip, bool intersect);
// Parts of the non-client area that change on their own: the frame and caption with the
// activation, the caption with the text or icon, the menu bar with its menu.
enum NcPart : unsigned { kNcFrame = 1, kNcCaption = 2, kNcMenuBar = 4, kNcAll = ~0u };
void DrawNonClient(Wnd* w, HRGN windowRegion, unsigned parts = kNcAll);
// Draws those parts now, unless a WM_NCPAINT is already on its way: that one draws them all,
// with the state of its time, so drawing them now as well would only show them twice.
void RedrawNonClient(Wnd* w, unsigned parts);
void InvalidateMenuBar(Wnd* w);

// Activation and focus.
void ActivateWindow(Wnd* w, bool byMouse);
void ActivateOtherWindow(Wnd* leaving);
void FocusWindow(Wnd* w);
void LoseWindowState(Wnd* w); // a window going away gives up capture and focus

// Input.
void PumpDisplay();
bool TakeInput(MSG& msg, HWND filter, UINT minMsg, UINT maxMsg, bool remove);
std::string KeyTextFor(const MSG& msg);

// The non-client area.
void AdjustRectForStyle(RECT& rect, DWORD style, DWORD exStyle, bool menu); // client to window
void CalcClientRect(Wnd* w, RECT& rect); // window to client, in the same coordinates
LRESULT NcHitTest(Wnd* w, POINT screen);
LRESULT NcButtonDown(Wnd* w, WPARAM hit, POINT screen);
void MoveOrSizeLoop(Wnd* w, WPARAM command, POINT screen);
int MenuBarHeight(Wnd* w);
bool HasMenuBar(const Wnd* w);
RECT ScrollBarRect(Wnd* w, int bar); // window coordinates; empty when the bar is not shown
void DrawScrollBar(Wnd* w, HDC windowDC, int bar);
void TrackScrollBar(Wnd* w, int bar, POINT screen);
HCURSOR CursorForHit(Wnd* w, int hit);
void DrawCaptionButton(Wnd* w, int hit, bool pushed);

display::CursorImage CursorImageOf(HCURSOR cursor);

} // namespace wd::user
