// Classes, the window tree, creation and destruction, state and window words.
#include "platform/win/user/window_manager.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/sync.h"
#include "platform/win/kernel/text.h"
#include "platform/win/menus/menu.h"
#include "platform/win/user/mdi.h"
#include "platform/win/user/window_channel.h"

#include "platform/win/controls/controls.h"

#include <algorithm>
#include <cstring>

namespace wd::user {

// Holds the window classes, the handle table and the window tree, and carries windows from
// creation to destruction along with their words, properties, text, menus and coordinates. All of
// it hangs on the one State that S returns: the handle map owns the windows, while parents, owners
// and child lists are plain pointers into it. Classes must be registered before windows are made
// from them. Messages are direct calls into window procedures, which may destroy any window, so
// code here keeps the handle across a Send and looks it up again. The child lists run from the
// topmost window to the lowest.
State& S() {
    static State s_state;
    // Run for its effect: the first use of the state calls IsWindowManagerThread once, and the
    // result is not read.
    [[maybe_unused]] static bool s_ownerKnown = IsWindowManagerThread();
    return s_state;
}

display::Display& Disp() {
    return display::GetDisplay();
}

// Gives null for a null, unknown or freed handle and leaves the last error alone; Require is the
// form that sets it. The last hit is remembered as a raw pointer, so FreeWindow has to clear it
// before the window goes. Misses are not remembered.
Wnd* FindWnd(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    State& s = S();
    // A message's way to its window asks for the same handle several times.
    if (hwnd == s.lastFound.first)
        return s.lastFound.second;
    auto it = s.windows.find(hwnd);
    if (it == s.windows.end())
        return nullptr;
    s.lastFound = {hwnd, it->second.get()};
    return it->second.get();
}

static Wnd* Require(HWND hwnd) {
    Wnd* w = FindWnd(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// The desktop has no parent and so does not count as top-level itself.
bool IsTopLevel(const Wnd* w) {
    return w && w->parent && w->parent == S().desktop;
}

// Climbs until the parent is the desktop. A top-level window gives itself; null and the desktop
// give null.
Wnd* TopLevelOf(Wnd* w) {
    while (w && w->parent && w->parent != S().desktop)
        w = w->parent;
    return w == S().desktop ? nullptr : w;
}

// A window shows only if it and all its ancestors have WS_VISIBLE. Null, or a chain that ends
// before reaching the desktop, counts as hidden.
bool IsVisibleAll(const Wnd* w) {
    for (; w && w != S().desktop; w = w->parent)
        if (!(w->style & WS_VISIBLE))
            return false;
    return w != nullptr;
}

// Calls the procedure directly, without the queue. The window may be gone on return, so the caller
// must not touch w again before checking the handle. A window whose procedure has been cleared
// answers 0.
LRESULT Send(Wnd* w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!w || !w->proc)
        return 0;
    return w->proc(w->hwnd, message, wParam, lParam);
}

// Each client rectangle is relative to the parent's client area, so the sum up the tree is the
// screen position: a child at (10, 20) in a client area at (104, 130) gives (114, 150).
POINT ClientOrigin(const Wnd* w) {
    POINT p{0, 0};
    for (; w && w != S().desktop; w = w->parent) {
        p.x += w->client.left;
        p.y += w->client.top;
    }
    return p;
}

// A rectangle in a window's parent's client coordinates, on the screen.
static RECT InScreen(RECT r, const Wnd* w) {
    // A top-level window's rectangles are already in screen coordinates, since the desktop starts
    // at (0, 0).
    if (w->parent && w->parent != S().desktop) {
        POINT o = ClientOrigin(w->parent);
        OffsetRect(&r, o.x, o.y);
    }
    return r;
}

RECT ScreenWindowRect(const Wnd* w) {
    return InScreen(w->window, w);
}

RECT ScreenClientRect(const Wnd* w) {
    return InScreen(w->client, w);
}

// Child windows draw on the surface of their top-level window, so this is how far in their corner
// lies: a child at (110, 140) on the screen in a window at (100, 100) gives (10, 40).
POINT SurfaceOffset(const Wnd* w) {
    Wnd* top = TopLevelOf(const_cast<Wnd*>(w));
    if (!top)
        return {0, 0};
    RECT mine = ScreenWindowRect(w);
    return {mine.left - top->window.left, mine.top - top->window.top};
}

// Null for the desktop and for a window whose top-level window has no display window.
cairo_surface_t* SurfaceOf(const Wnd* w) {
    Wnd* top = TopLevelOf(const_cast<Wnd*>(w));
    return top && top->display ? Disp().Surface(top->display) : nullptr;
}

// Owned windows (floating palettes, dialogs) stay above their owner: raising a window raises them
// over it, in their own order.
void RaiseTopLevel(Wnd* w) {
    // The front of this list is the top of the stacking order.
    auto& list = S().desktop->children;
    std::vector<Wnd*> owned;
    // Collected before anything moves, because the calls below reorder the list being walked.
    for (Wnd* c : list)
        if (c != w && c->owner == w)
            owned.push_back(c);
    std::erase(list, w);
    list.insert(list.begin(), w);
    if (w->display)
        Disp().Raise(w->display);
    // Goes from the lowest to the highest, since each one raised lands on top: with A above B, B
    // is raised first and then A, which leaves A, B, w.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        RaiseTopLevel(*it);
}

// Child windows have no display window of their own, so for them this does nothing.
void UpdateDisplayRect(Wnd* w) {
    if (w->display)
        Disp().Place(w->display, w->window);
}

// --- The user atom table: class atoms and registered messages share it, as in Win32. ---

ATOM UserAtom(const char* name, bool add) {
    State& s = S();
    // An atom is 0xC000 plus the entry's index, so entries must never be removed or reordered.
    // Names compare without regard to case, and a known name gives its old atom again.
    for (size_t i = 0; i < s.userAtoms.size(); ++i)
        if (lstrcmpiA(s.userAtoms[i].c_str(), name) == 0)
            return static_cast<ATOM>(0xC000 + i);
    // The limit keeps the highest atom at 0xC000 + 0x3FFE = 0xFFFE, within 16 bits. A full table
    // gives 0, as does an unknown name when add is false.
    if (!add || s.userAtoms.size() >= 0x3FFF)
        return 0;
    s.userAtoms.emplace_back(name);
    return static_cast<ATOM>(0xC000 + s.userAtoms.size() - 1);
}

static WindowClass* FindRegisteredClass(LPCSTR name) {
    State& s = S();
    // A class may be named by its atom, carried in the low word of the pointer; such a value must
    // not be read as a string.
    if (IS_INTRESOURCE(name)) {
        ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (auto& c : s.classes)
            if (c->atom == atom)
                return c.get();
        return nullptr;
    }
    for (auto& c : s.classes)
        if (lstrcmpiA(c->name.c_str(), name) == 0)
            return c.get();
    return nullptr;
}

static WindowClass* FindClass(LPCSTR name) {
    if (!name)
        return nullptr;
    // The quick way for classes already known. Only a miss runs the registrations below and
    // searches a second time.
    if (WindowClass* cls = FindRegisteredClass(name))
        return cls;
    // The standard controls are classes from the start, as in Win32: registered on first need.
    WdRegisterControlClasses();
    WdRegisterMdiClientClass();
    return FindRegisteredClass(name);
}

static LRESULT DesktopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Reports both messages as handled without painting, so nothing is drawn for the desktop.
    if (message == WM_ERASEBKGND || message == WM_NCPAINT)
        return 1;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The next free handle of the process's range: below 2^32, and unique among our processes.
static HWND NewHandle() {
    State& s = S();
    // A limit of zero means that the range has not been fetched yet. Without a channel the process
    // has the whole range up to 2^32 to itself.
    if (s.handleLimit == 0) {
        WindowChannel* channel = WindowChannel::Get();
        s.handleBase = channel != nullptr ? channel->HandleBase() : WdProcessTable::kFirstHandle;
        s.handleLimit = channel != nullptr ? channel->HandleLimit() : 0x100000000ull;
        s.nextHandle = s.handleBase;
    }
    // Handles go up in steps of 4 and start over at the base after the limit, skipping those in
    // use. A freed handle is therefore not given out again until the count comes round, which
    // helps stale handles to fail.
    for (;;) {
        if (s.nextHandle >= s.handleLimit)
            s.nextHandle = s.handleBase;
        auto hwnd = reinterpret_cast<HWND>(s.nextHandle);
        s.nextHandle += 4;
        if (!s.windows.contains(hwnd))
            return hwnd;
    }
}

// Sends the whole list of top-level handles, topmost first, and is called after a window joins or
// leaves it. It does nothing without a channel or before the desktop exists.
void ListTopLevelWindows() {
    WindowChannel* channel = WindowChannel::Get();
    State& s = S();
    if (channel == nullptr || !s.desktop)
        return;
    std::vector<uint32_t> handles;
    for (Wnd* c : s.desktop->children)
        handles.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c->hwnd)));
    channel->ListWindows(handles);
}

// Makes a window that can be found by its handle but is not yet in the tree. The map owns it, and
// the pointer returned holds until FreeWindow.
static Wnd* NewWnd(WindowClass* cls) {
    State& s = S();
    auto w = std::make_unique<Wnd>();
    w->hwnd = NewHandle();
    w->cls = cls;
    // Copied from the class, so that a window can be subclassed alone and a later change to the
    // class leaves it as it is.
    w->proc = cls ? cls->proc : nullptr;
    if (cls)
        w->extra.assign(static_cast<size_t>(std::max(0, cls->cbWndExtra)), 0);
    Wnd* raw = w.get();
    s.windows.emplace(raw->hwnd, std::move(w));
    return raw;
}

static Wnd* Desktop() {
    State& s = S();
    // Made on first need. It is put straight into the map, so it gets no creation messages and no
    // display window.
    if (!s.desktop) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DesktopProc;
        wc.lpszClassName = "#32769";
        // A class background may be a system colour plus one, which leaves zero free to mean no
        // brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BACKGROUND + 1));
        RegisterClassA(&wc);
        Wnd* d = NewWnd(FindClass("#32769"));
        SIZE screen = Disp().ScreenSize();
        d->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        d->window = d->client = RECT{0, 0, screen.cx, screen.cy};
        s.desktop = d;
    }
    return s.desktop;
}

} // namespace wd::user

using namespace wd::user;

// --- Classes ---

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The lookup also brings in the standard controls, so their names count as taken, whatever
    // their case.
    if (FindClass(wc->lpszClassName)) {
        SetLastError(1410); // ERROR_CLASS_ALREADY_EXISTS
        return 0;
    }
    auto cls = std::make_unique<WindowClass>();
    // A class registered by atom keeps an empty name and is found by the atom alone.
    if (IS_INTRESOURCE(wc->lpszClassName)) {
        cls->atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(wc->lpszClassName));
    } else {
        cls->name = wc->lpszClassName;
        cls->atom = UserAtom(wc->lpszClassName, true);
    }
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->cbClsExtra = wc->cbClsExtra;
    cls->cbWndExtra = wc->cbWndExtra;
    cls->instance = wc->hInstance;
    cls->icon = wc->hIcon;
    cls->iconSmall = wc->hIconSm;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    // A menu name given as text is copied, since the caller's buffer need not outlive this call. A
    // resource number stays packed in the pointer.
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
        cls->menuNameText = wc->lpszMenuName;
        cls->menuName = nullptr;
    } else {
        cls->menuName = wc->lpszMenuName;
    }
    cls->extra.assign(static_cast<size_t>(std::max(0, wc->cbClsExtra)), 0);
    ATOM atom = cls->atom;
    S().classes.push_back(std::move(cls));
    WindowClass* added = S().classes.back().get();
    // Points at the class's own copy. The class sits behind a unique_ptr, so the pointer still
    // holds when the list grows.
    if (!added->menuNameText.empty())
        added->menuName = added->menuNameText.c_str();
    return atom;
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc)
        return 0;
    // Filled in by position, so the order must follow WNDCLASSEXA; the last member, the small
    // icon, is null.
    WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                   wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                   wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    WindowClass* cls = FindClass(className);
    if (!cls)
        return FALSE;
    // Windows keep a plain pointer to their class, so it may not be removed while one of them
    // still exists.
    for (auto& [hwnd, w] : S().windows)
        if (w->cls == cls) {
            SetLastError(1412); // ERROR_CLASS_HAS_WINDOWS
            return FALSE;
        }
    std::erase_if(S().classes, [cls](const auto& c) { return c.get() == cls; });
    return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* wc) {
    WindowClass* cls = FindClass(className);
    if (!cls || !wc) {
        SetLastError(1411); // ERROR_CLASS_DOES_NOT_EXIST
        return FALSE;
    }
    wc->style = cls->style;
    wc->lpfnWndProc = cls->proc;
    wc->cbClsExtra = cls->cbClsExtra;
    wc->cbWndExtra = cls->cbWndExtra;
    wc->hInstance = cls->instance;
    wc->hIcon = cls->icon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    // This and the class name point into the class itself, so the caller must not free them or use
    // them after the class is unregistered.
    wc->lpszMenuName = cls->menuName;
    wc->lpszClassName = cls->name.empty() ? MAKEINTATOM(cls->atom) : cls->name.c_str();
    wc->hIconSm = cls->iconSmall;
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wc) {
    WNDCLASSEXA ex{};
    if (!wc || !GetClassInfoExA(instance, className, &ex))
        return FALSE;
    *wc = WNDCLASSA{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                    ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

// The size given includes the terminator, and the result is the number of bytes before it. With a
// size of 3, the bytes 61 C3 A9 would be cut in the middle of the second character, so only 61 is
// copied and 1 is returned.
static int CopyText(const std::string& text, LPSTR buffer, int max) {
    if (!buffer || max <= 0)
        return 0;
    size_t n = std::min(text.size(), static_cast<size_t>(max - 1));
    // Never end inside a UTF-8 sequence.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int max) {
    Wnd* w = Require(hwnd);
    // A class registered by atom has no name, so the result for it is an empty string and 0.
    if (!w || !w->cls)
        return 0;
    return CopyText(w->cls->name, buffer, max);
}

// From zero up, the index is a byte offset into the class's extra bytes; negative values name a
// field.
ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
    Wnd* w = Require(hwnd);
    if (!w || !w->cls)
        return 0;
    WindowClass* c = w->cls;
    if (index >= 0) {
        // The whole value must fit: 16 extra bytes with an 8-byte LONG_PTR allow offsets up to 8.
        if (index + sizeof(LONG_PTR) > c->extra.size())
            return 0;
        LONG_PTR v;
        // Copied bytewise, as the offset need not be aligned for a LONG_PTR.
        std::memcpy(&v, c->extra.data() + index, sizeof v);
        return static_cast<ULONG_PTR>(v);
    }
    switch (index) {
    case GCLP_MENUNAME:
        return reinterpret_cast<ULONG_PTR>(c->menuName);
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(c->iconSmall);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(c->cbWndExtra);
    case GCL_CBCLSEXTRA:
        return static_cast<ULONG_PTR>(c->cbClsExtra);
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE:
        return c->style;
    case GCW_ATOM:
        return c->atom;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

DWORD GetClassLongA(HWND hwnd, int index) {
    return static_cast<DWORD>(GetClassLongPtrA(hwnd, index));
}

// The class is shared, so a new brush, cursor, icon or style counts for all its windows at once. A
// new procedure reaches only windows created later, because each one took its copy at creation.
ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Wnd* w = Require(hwnd);
    if (!w || !w->cls)
        return 0;
    WindowClass* c = w->cls;
    // Read before anything is written, since the old value is the result.
    ULONG_PTR old = GetClassLongPtrA(hwnd, index);
    if (index >= 0) {
        if (index + sizeof(LONG_PTR) <= c->extra.size())
            std::memcpy(c->extra.data() + index, &value, sizeof value);
        return old;
    }
    switch (index) {
    case GCLP_HBRBACKGROUND:
        c->background = reinterpret_cast<HBRUSH>(value);
        break;
    case GCLP_HCURSOR:
        c->cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HICON:
        c->icon = reinterpret_cast<HICON>(value);
        break;
    case GCLP_HICONSM:
        c->iconSmall = reinterpret_cast<HICON>(value);
        break;
    case GCLP_WNDPROC:
        c->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GCL_STYLE:
        c->style = static_cast<UINT>(value);
        break;
    default:
        break;
    }
    return old;
}

// --- Creation ---

static void DefaultPosition(int& x, int& y, int& cx, int& cy, DWORD style) {
    // There is no cascade for children: a default position becomes (0, 0) and a default size
    // becomes empty.
    if (style & WS_CHILD) {
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (cx == CW_USEDEFAULT)
            cx = cy = 0;
        return;
    }
    static int s_cascade = 0;
    SIZE screen = Disp().ScreenSize();
    if (x == CW_USEDEFAULT) {
        int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        // Each new window goes one caption and frame further right and down and starts over after
        // eight: a step of 24 gives 0, 24 and so on to 168, then 0 again. The y passed in is
        // ignored here.
        x = y = step * (s_cascade++ % 8);
    }
    if (cx == CW_USEDEFAULT) {
        // The size reaches to three quarters of the screen: at 48 on a screen of 1920 by 1080 it
        // is 1392 by 762.
        cx = screen.cx * 3 / 4 - x;
        cy = screen.cy * 3 / 4 - y;
        // A window placed far to the right or bottom would come out tiny or negative, so it takes
        // the full three quarters instead: x of 1400 leaves 40, and the width becomes 1440.
        if (cx < 100 || cy < 100) {
            cx = screen.cx * 3 / 4;
            cy = screen.cy * 3 / 4;
        }
    }
}

// Takes the window off its parent's list but leaves the parent pointer set, so the caller must
// change that or free the window.
static void Unlink(Wnd* w) {
    if (w->parent)
        std::erase(w->parent->children, w);
}

static void LinkAt(Wnd* w, Wnd* parent, HWND after) {
    auto& list = parent->children;
    // Removed first, so the same call serves to add a window and to restack it. It clears this
    // parent's list only; a window that comes from another parent needs Unlink beforehand.
    std::erase(list, w);
    if (after == HWND_BOTTOM) {
        list.push_back(w);
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(list.begin(), w);
    } else {
        // A handle that is unknown or is not a sibling puts the window on top.
        Wnd* a = FindWnd(after);
        auto it = std::find(list.begin(), list.end(), a);
        list.insert(it == list.end() ? list.begin() : it + 1, w);
    }
}

static void MinMaxInfo(Wnd* w, MINMAXINFO& info) {
    SIZE screen = Disp().ScreenSize();
    int frameX = GetSystemMetrics((w->style & WS_THICKFRAME) ? SM_CXFRAME : SM_CXBORDER);
    int frameY = GetSystemMetrics((w->style & WS_THICKFRAME) ? SM_CYFRAME : SM_CYBORDER);
    info.ptReserved = {w->window.left, w->window.top};
    // A maximized window is larger than the screen by its frame on each side, so the frame falls
    // outside: 1920 wide with a frame of 4 gives 1928, placed at -4.
    info.ptMaxSize = {screen.cx + 2 * frameX, screen.cy + 2 * frameY};
    info.ptMaxPosition = {-frameX, -frameY};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    // The defaults are filled in first, so that the window needs to change only what it wants
    // different.
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
}

static void SendParentNotify(Wnd* w, UINT event) {
    if (!(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY))
        return;
    // The notice goes up from parent to parent and ends after the first one that is not a child
    // itself or that has WS_EX_NOPARENTNOTIFY.
    for (Wnd* p = w->parent; p && p != S().desktop; p = p->parent) {
        Send(p, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<unsigned>(w->id)),
             reinterpret_cast<LPARAM>(w->hwnd));
        if (!(p->style & WS_CHILD) || (p->exStyle & WS_EX_NOPARENTNOTIFY))
            break;
    }
}

static void FreeWindow(Wnd* w);

// The order seen by the program is the WH_CBT hook, WM_GETMINMAXINFO for sizable or overlapped
// windows, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, the notice to the parent and
// then showing. If the window is destroyed on the way, the result is null.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parentHandle, HMENU menu, HINSTANCE instance, LPVOID param) {
    Wnd* desktop = Desktop();
    WindowClass* cls = FindClass(className);
    if (!cls) {
        SetLastError(1407); // ERROR_CANNOT_FIND_WND_CLASS
        return nullptr;
    }
    Wnd* parent = desktop;
    Wnd* owner = nullptr;
    // HWND_MESSAGE is handled like no parent at all, so such a window goes below the desktop.
    if (parentHandle && parentHandle != HWND_MESSAGE) {
        Wnd* given = Require(parentHandle);
        if (!given)
            return nullptr;
        // Only a WS_CHILD window goes below the one given. For the others it names the owner, and
        // a child given as owner stands for its top-level window.
        if (style & WS_CHILD)
            parent = given;
        else
            owner = TopLevelOf(given);
    } else if (style & WS_CHILD) {
        SetLastError(1406); // ERROR_TLW_WITH_WSCHILD
        return nullptr;
    }

    if (!(style & (WS_CHILD | WS_POPUP))) {
        // Overlapped windows always have a caption and clip their siblings.
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
        exStyle |= WS_EX_WINDOWEDGE;
    }
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so a plain test for non-zero would
    // take a bordered window for one with a caption.
    if ((style & WS_CAPTION) == WS_CAPTION || (exStyle & WS_EX_DLGMODALFRAME) || (style & WS_THICKFRAME))
        exStyle |= WS_EX_WINDOWEDGE;
    DefaultPosition(x, y, width, height, style);

    Wnd* w = NewWnd(cls);
    HWND hwnd = w->hwnd;
    // The window counts as hidden while it is being created; ShowWindow sets the bit near the end.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->parent = parent;
    w->owner = owner;
    w->instance = instance;
    // For a child the menu argument carries its control number, which GetDlgItem looks for.
    if (style & WS_CHILD)
        w->id = reinterpret_cast<UINT_PTR>(menu);
    else
        w->menu = menu;
    w->window = RECT{x, y, x + width, y + height};
    // The client area is the whole window until WM_NCCALCSIZE has taken the frame off.
    w->client = w->window;
    w->normalRect = w->window;
    w->lastActivePopup = w->hwnd;

    // Filled in by position: the structure has the height before the width and y before x.
    CREATESTRUCTA cs{
        param,      instance,  menu,   parentHandle, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    CBT_CREATEWNDA cbt{&cs, parent == desktop ? HWND_TOP : HWND_BOTTOM};
    // The hook can refuse the window. It has had no messages and is in no list yet, so freeing it
    // is enough.
    if (CallHook(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(w->hwnd), reinterpret_cast<LPARAM>(&cbt))) {
        FreeWindow(w);
        return nullptr;
    }
    if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
        MINMAXINFO info{};
        MinMaxInfo(w, info);
        // Held within the limits the window gave: a width of 50 with a minimum of 112 becomes 112.
        // The inner max keeps the bounds in order when the window reports a maximum below its
        // minimum.
        cs.cx = std::clamp<int>(cs.cx, info.ptMinTrackSize.x,
                                std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
        cs.cy = std::clamp<int>(cs.cy, info.ptMinTrackSize.y,
                                std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
        // The window procedure may have destroyed the window in any of these messages.
        if (!FindWnd(hwnd))
            return nullptr;
        // The size goes into the window as well as into cs, so WM_NCCREATE and WM_CREATE report
        // the same size as the window has.
        w->window.right = w->window.left + cs.cx;
        w->window.bottom = w->window.top + cs.cy;
        w->client = w->window;
    }
    if (parent == desktop) {
        // Only top-level windows get a display window, and they get it before WM_NCCREATE. A name
        // that is a resource number cannot be shown as a title, so it is left empty.
        w->display = Disp().NewWindow(w->window, windowName && !IS_INTRESOURCE(windowName) ? windowName : "");
        if (owner && owner->display)
            Disp().SetOwner(w->display, owner->display);
    }

    // A window that refuses WM_NCCREATE gets WM_NCDESTROY but no WM_DESTROY. The handle is checked
    // around that message, as the window may have removed itself.
    if (!Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (FindWnd(hwnd)) {
            Send(w, WM_NCDESTROY, 0, 0);
            if (FindWnd(hwnd))
                FreeWindow(w);
        }
        return nullptr;
    }
    if (!FindWnd(hwnd))
        return nullptr;
    // Children join their siblings at the bottom (creation order is tab order); top-level
    // windows come first.
    LinkAt(w, parent, parent == desktop ? HWND_TOP : HWND_BOTTOM);
    // Listed only once the window is in the tree, since the list is read from the desktop's
    // children.
    if (parent == desktop)
        ListTopLevelWindows();

    // The message gets the window's rectangle in the parent's coordinates and turns it into the
    // client rectangle in place.
    RECT client = w->window;
    Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    if (!FindWnd(hwnd))
        return nullptr;
    w->client = client;
    // By now the window is linked and may have children, so a refusal takes the full way through
    // DestroyWindow.
    if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!FindWnd(hwnd))
        return nullptr;
    Send(w, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(static_cast<unsigned>(w->client.right - w->client.left),
                    static_cast<unsigned>(w->client.bottom - w->client.top)));
    if (!FindWnd(hwnd))
        return nullptr;
    Send(w, WM_MOVE, 0,
         MAKELPARAM(static_cast<unsigned>(w->client.left), static_cast<unsigned>(w->client.top)));
    if (!FindWnd(hwnd))
        return nullptr;
    // The bits are taken off first, so that ShowWindow starts from a normal window. If both were
    // asked for, minimizing wins.
    if (style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        int cmd = (style & WS_MINIMIZE) ? SW_MINIMIZE : SW_MAXIMIZE;
        if (!(style & WS_VISIBLE)) {
            // Take the state without showing: ShowWindow would show.
            w->style |= (style & (WS_MINIMIZE | WS_MAXIMIZE));
        } else {
            ShowWindow(hwnd, cmd);
        }
    }
    if (!FindWnd(hwnd))
        return nullptr;
    SendParentNotify(w, WM_CREATE);
    if (!FindWnd(hwnd))
        return nullptr;
    // Skipped when the step above or the window's own code has shown it already.
    if ((style & WS_VISIBLE) && !(w->style & WS_VISIBLE))
        ShowWindow(hwnd, SW_SHOW);
    return FindWnd(hwnd) ? hwnd : nullptr;
}

BOOL IsWindow(HWND hwnd) {
    // A window stops counting once FinishDestroy has cleared its procedure, so it is still valid
    // while it handles WM_DESTROY.
    if (Wnd* w = FindWnd(hwnd))
        return !(w->destroying && !w->proc);
    // A top-level window of another of our processes, while that process runs.
    WindowChannel* channel = WindowChannel::Get();
    auto handle = reinterpret_cast<uintptr_t>(hwnd);
    return channel != nullptr && !channel->IsOwn(handle) && channel->OwnerOf(handle) != 0;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    DWORD process = 0, thread = 0;
    if (FindWnd(hwnd)) {
        process = GetCurrentProcessId();
        thread = GetCurrentProcessId(); // the window manager's thread is the process's first
    } else if (WindowChannel* channel = WindowChannel::Get();
               channel != nullptr && !channel->IsOwn(reinterpret_cast<uintptr_t>(hwnd))) {
        // The owner's process number stands for its thread as well, just as for windows of this
        // process.
        process = thread = channel->OwnerOf(reinterpret_cast<uintptr_t>(hwnd));
    }
    if (process == 0)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    if (processId != nullptr)
        *processId = process;
    return thread;
}

// --- Destruction ---

static void SendDestroyMessages(Wnd* w) {
    State& s = S();
    // Activation moves on before WM_DESTROY, so the window is no longer the active one when its
    // handler runs.
    if (s.active == w)
        ActivateOtherWindow(w);
    LoseWindowState(w);
    HWND hwnd = w->hwnd;
    Send(w, WM_DESTROY, 0, 0);
    if (!FindWnd(hwnd))
        return;
    // Handles are copied rather than pointers, because a handler may destroy siblings while the
    // list is worked through. The parent hears WM_DESTROY before its children.
    std::vector<HWND> children;
    for (Wnd* c : w->children)
        children.push_back(c->hwnd);
    for (HWND c : children)
        if (Wnd* cw = FindWnd(c))
            SendDestroyMessages(cw);
}

// Sends no messages to the window; it removes what still refers to it and then frees it. The
// pointer is dead on return.
static void FreeWindow(Wnd* w) {
    State& s = S();
    DestroyTimersOf(w->hwnd);
    if (w->update)
        DeleteObject(w->update);
    if (w->display) {
        Disp().RemoveWindow(w->display);
        s.dirty.erase(w->display);
    }
    bool topLevel = IsTopLevel(w);
    Unlink(w);
    // Comes after Unlink, so that the list sent no longer names this window.
    if (topLevel)
        ListTopLevelWindows();
    if (s.locked == w)
        s.locked = nullptr;
    // Owners are plain pointers, so windows owned by this one must let go of it here.
    for (auto& [hwnd, other] : s.windows)
        if (other->owner == w)
            other->owner = nullptr;
    // Without this, FindWnd would go on handing out the freed window for its old handle.
    if (s.lastFound.first == w->hwnd)
        s.lastFound = {};
    s.windows.erase(w->hwnd);
}

static void FinishDestroy(Wnd* w) {
    std::vector<HWND> children;
    for (Wnd* c : w->children)
        children.push_back(c->hwnd);
    // Children are finished first, so WM_NCDESTROY runs from the bottom up, the reverse of
    // WM_DESTROY.
    for (HWND c : children)
        if (Wnd* cw = FindWnd(c))
            FinishDestroy(cw);
    Send(w, WM_NCDESTROY, 0, 0);
    // From here on Send answers 0 for this window and IsWindow says no, even while its menu is
    // being destroyed.
    w->proc = nullptr;
    // A top-level window takes its menu with it; one taken back with SetMenu(NULL) stays.
    if (!(w->style & WS_CHILD) && w->menu && IsMenu(w->menu))
        DestroyMenu(w->menu);
    FreeWindow(w);
}

// Marks the whole subtree before any message goes out, so a handler that calls DestroyWindow on a
// part of it gets FALSE instead of starting a second round.
static void MarkDestroying(Wnd* w) {
    w->destroying = true;
    for (Wnd* c : w->children)
        MarkDestroying(c);
}

// Works in phases: the hook may refuse, the parent is told, the window is hidden, owned windows
// go, then WM_DESTROY runs down the tree and WM_NCDESTROY up it. If the window vanishes during an
// early phase, that counts as success.
BOOL DestroyWindow(HWND hwnd) {
    Wnd* w = Require(hwnd);
    if (!w || w == S().desktop || w->destroying)
        return FALSE;
    if (CallHook(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0))
        return FALSE;
    if (!(w = FindWnd(hwnd)))
        return TRUE;
    SendParentNotify(w, WM_DESTROY);
    if (!FindWnd(hwnd))
        return TRUE;
    if (w->style & WS_VISIBLE) {
        // Only child windows receive WM_SHOWWINDOW here.
        if (w->style & WS_CHILD)
            ShowWindow(hwnd, SW_HIDE);
        else
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    if (!FindWnd(hwnd))
        return TRUE;
    if (!(w->style & WS_CHILD)) {
        // Owned windows go first.
        for (;;) {
            HWND owned = nullptr;
            for (auto& [h, other] : S().windows)
                if (other->owner == w && !other->destroying) {
                    owned = h;
                    // The walk is left before the window is destroyed, because freeing it erases
                    // from this same map and would spoil the iterator.
                    break;
                }
            if (!owned)
                break;
            DestroyWindow(owned);
        }
    }
    MarkDestroying(w);
    SendDestroyMessages(w);
    // A WM_DESTROY handler may have run code that freed the window, so only one that is still
    // there is finished.
    if (Wnd* still = FindWnd(hwnd))
        FinishDestroy(still);
    return TRUE;
}

// --- The tree ---

HWND GetDesktopWindow() {
    return Desktop()->hwnd;
}

// A child gives its parent and a popup its owner. An overlapped window gives null even when it has
// an owner; GetWindow with GW_OWNER tells that.
HWND GetParent(HWND hwnd) {
    Wnd* w = Require(hwnd);
    if (!w)
        return nullptr;
    if (w->style & WS_CHILD)
        return w->parent && w->parent != S().desktop ? w->parent->hwnd : nullptr;
    if ((w->style & WS_POPUP) && w->owner)
        return w->owner->hwnd;
    return nullptr;
}

HWND SetParent(HWND hwnd, HWND newParent) {
    Wnd* w = Require(hwnd);
    if (!w || w == S().desktop)
        return nullptr;
    Wnd* np = newParent ? Require(newParent) : Desktop();
    if (!np)
        return nullptr;
    for (Wnd* p = np; p; p = p->parent)
        if (p == w)
            return nullptr; // a window cannot go below itself
    Wnd* old = w->parent;
    bool visible = w->style & WS_VISIBLE;
    // Hidden under the old parent and shown again under the new one, without activation, so the
    // change of place is painted on both sides.
    if (visible)
        ShowWindow(hwnd, SW_HIDE);
    RECT screen = ScreenWindowRect(w);
    RECT client = ScreenClientRect(w);
    // The window keeps its place on the screen: at (300, 200), below a parent whose client area
    // starts at (250, 150), its new position is (50, 50).
    POINT origin = np == S().desktop ? POINT{0, 0} : ClientOrigin(np);
    OffsetRect(&screen, -origin.x, -origin.y);
    OffsetRect(&client, -origin.x, -origin.y);
    // A window that becomes a child gives up its display window and draws on its new top-level
    // window. The other way round, one is made for it further down.
    if (IsTopLevel(w) && w->display && np != S().desktop) {
        Disp().RemoveWindow(w->display);
        S().dirty.erase(w->display);
        w->display = 0;
    }
    // Has to come before the parent pointer changes, as it uses that to find the old list.
    Unlink(w);
    LinkAt(w, np, HWND_TOP);
    w->parent = np;
    w->window = screen;
    w->client = client;
    if (np == S().desktop && !w->display)
        w->display = Disp().NewWindow(w->window, w->text);
    // The list of top-level windows changes only when the window crosses between the desktop and
    // another parent.
    if ((old == S().desktop) != (np == S().desktop))
        ListTopLevelWindows();
    if (visible)
        ShowWindow(hwnd, SW_SHOWNA);
    return old && old != S().desktop ? old->hwnd : Desktop()->hwnd;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Wnd* w = Require(hwnd);
    if (!w || w == S().desktop)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->parent ? w->parent->hwnd : nullptr;
    case GA_ROOT:
        return TopLevelOf(w)->hwnd;
    case GA_ROOTOWNER: {
        Wnd* r = TopLevelOf(w);
        // Follows owners to the last one. These are top-level already, since an owner is stored
        // only after TopLevelOf.
        while (r->owner)
            r = r->owner;
        return r->hwnd;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Wnd* w = Require(hwnd);
    if (!w)
        return nullptr;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front()->hwnd;
    if (cmd == GW_OWNER)
        return w->owner ? w->owner->hwnd : nullptr;
    if (cmd == GW_ENABLEDPOPUP)
        return nullptr;
    // The requests below are about siblings, which the desktop does not have.
    if (!w->parent)
        return nullptr;
    auto& list = w->parent->children;
    auto it = std::find(list.begin(), list.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST:
        return list.front()->hwnd;
    case GW_HWNDLAST:
        return list.back()->hwnd;
    case GW_HWNDNEXT:
        // The next window is the one below in the stacking order, the previous one the one above;
        // past either end the result is null.
        return it + 1 < list.end() ? (*(it + 1))->hwnd : nullptr;
    case GW_HWNDPREV:
        return it > list.begin() ? (*(it - 1))->hwnd : nullptr;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    // Null stands for the desktop, which gives the topmost top-level window.
    return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT cmd) {
    return GetWindow(hwnd, cmd);
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Wnd* w = FindWnd(hwnd);
    Wnd* p = FindWnd(parent);
    if (!w || !p)
        return FALSE;
    // Climbs only through WS_CHILD windows, so a popup is not a child of its owner, nor is a
    // window a child of itself.
    for (Wnd* a = w; a && (a->style & WS_CHILD); a = a->parent)
        if (a->parent == p)
            return TRUE;
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    Wnd* w = Require(dialog);
    if (!w)
        return nullptr;
    // Looks at direct children only; with a repeated number, the sibling nearer the front of the
    // list is found.
    for (Wnd* c : w->children)
        if (c->id == static_cast<UINT_PTR>(static_cast<unsigned>(id)))
            return c->hwnd;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Wnd* w = Require(hwnd);
    return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

// Works on a copy of the handles, as the callback may create or destroy windows. Each child is
// reported before its own children, and a false from the callback ends the whole walk.
static bool EnumChildren(Wnd* parent, WNDENUMPROC proc, LPARAM lParam) {
    std::vector<HWND> list;
    for (Wnd* c : parent->children)
        list.push_back(c->hwnd);
    for (HWND h : list) {
        Wnd* c = FindWnd(h);
        if (!c)
            continue;
        if (!proc(h, lParam))
            return false;
        if ((c = FindWnd(h)) && !EnumChildren(c, proc, lParam))
            return false;
    }
    return true;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Wnd* p = parent ? Require(parent) : Desktop();
    if (!p || !proc)
        return FALSE;
    // The result is dropped: a walk that the callback stopped early still counts as success.
    EnumChildren(p, proc, lParam);
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    std::vector<HWND> list;
    for (Wnd* c : Desktop()->children)
        list.push_back(c->hwnd);
    for (HWND h : list)
        if (FindWnd(h) && !proc(h, lParam))
            break;
    return TRUE;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    WindowClass* cls = className ? FindClass(className) : nullptr;
    if (className && !cls)
        return nullptr;
    for (Wnd* c : Desktop()->children) {
        if (cls && c->cls != cls)
            continue;
        // The title must match exactly, case included. It is read from the stored text without a
        // message to the window; a null title or class matches everything.
        if (windowName && c->text != windowName)
            continue;
        return c->hwnd;
    }
    return nullptr;
}

HWND GetLastActivePopup(HWND hwnd) {
    Wnd* w = Require(hwnd);
    if (!w)
        return nullptr;
    Wnd* popup = FindWnd(w->lastActivePopup);
    // Falls back to the window asked about when the popup is gone, hidden or disabled.
    return popup && (popup->style & WS_VISIBLE) && !(popup->style & WS_DISABLED) ? popup->hwnd : hwnd;
}

// --- State ---

BOOL IsWindowVisible(HWND hwnd) {
    Wnd* w = FindWnd(hwnd);
    return w && IsVisibleAll(w);
}

BOOL IsIconic(HWND hwnd) {
    Wnd* w = FindWnd(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
    Wnd* w = FindWnd(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

// Returns whether the window was disabled before. A call that changes nothing sends no message.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Wnd* w = Require(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        Send(w, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // Sent while the window is still enabled, so that it can end a drag or other mode before
        // input stops.
        Send(w, WM_CANCELMODE, 0, 0);
        w->style |= WS_DISABLED;
        State& s = S();
        // The focus must not stay on a disabled window or on anything inside it, where keys would
        // still reach it.
        if (s.focus && (s.focus == w || IsChild(hwnd, s.focus->hwnd)))
            SetFocus(nullptr);
        if (s.capture == w)
            ReleaseCapture();
        Send(w, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Wnd* w = FindWnd(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    Wnd* w = Require(hwnd);
    if (!w)
        return FALSE;
    // Goes through the window procedure, so that a control can keep its text in its own way;
    // DefTextMessage is the default.
    return Send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int max) {
    Wnd* w = Require(hwnd);
    if (!w || !buffer || max <= 0)
        return 0;
    // A window that ignores the message still leaves the caller with a valid, empty string.
    buffer[0] = '\0';
    return static_cast<int>(Send(w, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    Wnd* w = Require(hwnd);
    return w ? static_cast<int>(Send(w, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

namespace wd::user {
// DefWindowProc's part of the text messages.
LRESULT DefTextMessage(Wnd* w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        if (w->display)
            Disp().SetTitle(w->display, w->text);
        // The caption shows the new text at once; the client area is left alone.
        if ((w->style & WS_CAPTION) == WS_CAPTION)
            RedrawNonClient(w, kNcCaption);
        return TRUE;
    case WM_GETTEXT:
        return CopyText(w->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        // Counts bytes, so text with UTF-8 sequences is longer here than its number of characters.
        return static_cast<LRESULT>(w->text.size());
    default:
        return 0;
    }
}
} // namespace wd::user

// The pointer flag sets how many extra bytes are read and so the highest offset: 8 extra bytes
// allow a LONG at 0 to 4. Negative indexes name fields and ignore the flag.
static LONG_PTR GetLong(Wnd* w, int index, bool pointer) {
    if (index >= 0) {
        size_t size = pointer ? sizeof(LONG_PTR) : sizeof(LONG);
        if (index + size > w->extra.size()) {
            SetLastError(1413); // ERROR_INVALID_INDEX
            return 0;
        }
        if (pointer) {
            LONG_PTR v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        LONG v;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWL_ID:
        return static_cast<LONG_PTR>(w->id);
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: {
        HWND p = GetParent(w->hwnd);
        return reinterpret_cast<LONG_PTR>(p);
    }
    default:
        SetLastError(1413);
        return 0;
    }
}

static LONG_PTR SetLong(Wnd* w, int index, LONG_PTR value, bool pointer) {
    // Read first because it is the result. For an offset outside the extra bytes it has also set
    // the last error, so the check below just returns.
    LONG_PTR old = GetLong(w, index, pointer);
    if (index >= 0) {
        size_t size = pointer ? sizeof(LONG_PTR) : sizeof(LONG);
        if (index + size > w->extra.size())
            return 0;
        if (pointer) {
            std::memcpy(w->extra.data() + index, &value, sizeof value);
        } else {
            LONG v = static_cast<LONG>(value);
            std::memcpy(w->extra.data() + index, &v, sizeof v);
        }
        return old;
    }
    switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        struct {
            DWORD oldStyle, newStyle;
        } change{static_cast<DWORD>(old), static_cast<DWORD>(value)};
        WPARAM which = static_cast<WPARAM>(index);
        // The window may alter newStyle in this message, so the new style is taken from the
        // structure afterwards.
        Send(w, WM_STYLECHANGING, which, reinterpret_cast<LPARAM>(&change));
        if (index == GWL_STYLE) {
            DWORD visible = w->style & WS_VISIBLE; // visibility changes only through ShowWindow
            w->style = (change.newStyle & ~WS_VISIBLE) | visible;
            if ((static_cast<DWORD>(value) & WS_VISIBLE) && !visible)
                w->style |= WS_VISIBLE;
        } else {
            w->exStyle = change.newStyle;
        }
        Send(w, WM_STYLECHANGED, which, reinterpret_cast<LPARAM>(&change));
        break;
    }
    case GWL_ID:
        w->id = static_cast<UINT_PTR>(value);
        break;
    case GWLP_USERDATA:
        w->userData = value;
        break;
    case GWLP_WNDPROC:
        // The old procedure is returned, which lets a subclassing one pass on what it does not
        // handle.
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_HWNDPARENT:
        // Changes the owner in spite of the name; the parent is changed by SetParent. Null leaves
        // the window without an owner.
        w->owner = TopLevelOf(FindWnd(reinterpret_cast<HWND>(value)));
        break;
    default:
        break;
    }
    return old;
}

LONG GetWindowLongA(HWND hwnd, int index) {
    Wnd* w = Require(hwnd);
    // Cuts pointer-sized values such as the procedure to a LONG; the LongPtr form returns them
    // whole.
    return w ? static_cast<LONG>(GetLong(w, index, false)) : 0;
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    Wnd* w = Require(hwnd);
    return w ? static_cast<LONG>(SetLong(w, index, value, false)) : 0;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    Wnd* w = Require(hwnd);
    return w ? GetLong(w, index, true) : 0;
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Wnd* w = Require(hwnd);
    return w ? SetLong(w, index, value, true) : 0;
}

WORD GetWindowWord(HWND hwnd, int index) {
    Wnd* w = Require(hwnd);
    // Reads extra bytes only, so the negative field indexes give 0 here.
    if (!w || index < 0 || index + sizeof(WORD) > w->extra.size())
        return 0;
    WORD v;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

static std::string PropKey(LPCSTR name) {
    // A numeric name becomes text, so atom 123 and the string "#123" mean the same property.
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return name;
}

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
    Wnd* w = Require(hwnd);
    if (!w || !name)
        return FALSE;
    std::string key = PropKey(name);
    // An existing name, whatever its case, has its value replaced, so each name occurs at most
    // once.
    for (auto& [k, v] : w->props)
        if (lstrcmpiA(k.c_str(), key.c_str()) == 0) {
            v = data;
            return TRUE;
        }
    w->props.emplace_back(key, data);
    return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name) {
    Wnd* w = FindWnd(hwnd);
    if (!w || !name)
        return nullptr;
    std::string key = PropKey(name);
    for (auto& [k, v] : w->props)
        if (lstrcmpiA(k.c_str(), key.c_str()) == 0)
            return v;
    return nullptr;
}

HANDLE RemovePropA(HWND hwnd, LPCSTR name) {
    Wnd* w = FindWnd(hwnd);
    if (!w || !name)
        return nullptr;
    std::string key = PropKey(name);
    for (auto it = w->props.begin(); it != w->props.end(); ++it)
        if (lstrcmpiA(it->first.c_str(), key.c_str()) == 0) {
            // The value goes back to the caller. The window never frees it, neither here nor when
            // it is destroyed.
            HANDLE v = it->second;
            w->props.erase(it);
            return v;
        }
    return nullptr;
}

HMENU GetMenu(HWND hwnd) {
    Wnd* w = FindWnd(hwnd);
    return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    Wnd* w = Require(hwnd);
    if (!w || (w->style & WS_CHILD))
        return FALSE;
    // A menu in place of one whose bar has the same height leaves the client where it was: the
    // frame is worked out again as ever, but only the bar is painted again.
    const int oldHeight = w->menu && HasMenuBar(w) ? MenuBarHeight(w) : -1;
    w->menu = menu;
    // Needs a bar both before and after; -1 marks that there was none before, which rules out the
    // short way.
    const bool barOnly = oldHeight >= 0 && HasMenuBar(w) && MenuBarHeight(w) == oldHeight && IsVisibleAll(w);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                     (barOnly ? SWP_NOREDRAW : 0));
    // SetWindowPos was told not to repaint in this case, so the bar is marked here. The window is
    // looked up again, as its code may have run in between.
    if (barOnly && (w = FindWnd(hwnd)))
        InvalidateMenuBar(w);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
    Wnd* w = Require(hwnd);
    if (!w)
        return FALSE;
    if (HasMenuBar(w))
        RedrawNonClient(w, kNcMenuBar);
    return TRUE;
}

// --- Rectangles ---

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    Wnd* w = Require(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = ScreenWindowRect(w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    Wnd* w = Require(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    Wnd* w = Require(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = ClientOrigin(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    Wnd* w = Require(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = ClientOrigin(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// Null on either side means the screen. From an origin of (100, 50) to one of (30, 80), each point
// moves by (70, -30), and the result packs the two shifts as words, x in the low one.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    Wnd* f = from ? Require(from) : Desktop();
    Wnd* t = to ? Require(to) : Desktop();
    if (!f || !t)
        return 0;
    POINT a = f == S().desktop ? POINT{0, 0} : ClientOrigin(f);
    POINT b = t == S().desktop ? POINT{0, 0} : ClientOrigin(t);
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<unsigned>(static_cast<WORD>(dx)),
                    static_cast<unsigned>(static_cast<WORD>(dy)));
}

namespace wd::user {
// Takes a screen point and looks at direct children only. The list runs from the top, so where
// siblings overlap the upper one wins.
Wnd* ChildFromPoint(Wnd* parent, POINT screen, UINT flags, const std::vector<Wnd*>& skip) {
    for (Wnd* c : parent->children) {
        if (std::find(skip.begin(), skip.end(), c) != skip.end())
            continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT))
            continue;
        RECT r = ScreenWindowRect(c);
        if (PtInRect(&r, screen))
            return c;
    }
    return nullptr;
}

// The deepest visible window under a point, as the mouse finds it: into a child only through its
// parent's client area.
Wnd* WindowAtPoint(POINT screen, const std::vector<Wnd*>& skip) {
    Wnd* w = ChildFromPoint(Desktop(), screen, CWP_SKIPINVISIBLE, skip);
    if (!w)
        return nullptr;
    for (;;) {
        // A minimized window takes the point itself; its children are not searched.
        if (w->style & WS_MINIMIZE)
            return w;
        RECT client = ScreenClientRect(w);
        // A point on the frame, caption or bars belongs to the window itself.
        if (!PtInRect(&client, screen))
            return w;
        Wnd* c = ChildFromPoint(w, screen, CWP_SKIPINVISIBLE, skip);
        if (!c)
            return w;
        // The mouse over a disabled child goes to its parent, not to a sibling that may lie
        // beneath the child.
        if (c->style & WS_DISABLED)
            return w;
        w = c;
    }
}
} // namespace wd::user

HWND WindowFromPoint(POINT point) {
    Wnd* w = WindowAtPoint(point);
    return w ? w->hwnd : nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
    Wnd* p = Require(parent);
    if (!p)
        return nullptr;
    // The point is in the parent's client coordinates. Outside that area the result is null;
    // inside it but on no child, it is the parent.
    RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (!PtInRect(&client, point))
        return nullptr;
    POINT screen = point;
    ClientToScreen(parent, &screen);
    Wnd* c = ChildFromPoint(p, screen, flags);
    return c ? c->hwnd : parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

// --- Rectangle helpers ---

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT dest, const RECT* source) {
    if (!dest || !source)
        return FALSE;
    *dest = *source;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* r) {
    // Null and inverted rectangles count as empty, as do those without width or height.
    return !r || r->left >= r->right || r->top >= r->bottom;
}

BOOL PtInRect(const RECT* r, POINT p) {
    // The right and bottom edges lie outside: a rectangle from 0 to 10 holds 9 but not 10, so
    // neighbours that share an edge never both claim a point.
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL OffsetRect(LPRECT r, int dx, int dy) {
    if (!r)
        return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}

// Grows each side by the amount, so the width changes by twice dx. Negative amounts shrink it and
// can turn a small rectangle inside out.
BOOL InflateRect(LPRECT r, int dx, int dy) {
    if (!r)
        return FALSE;
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b)
        return FALSE;
    // Worked out in a local, so dest may be one of the sources. Rectangles that merely touch give
    // an empty result and FALSE.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    *dest = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b)
        return FALSE;
    // An empty rectangle is left out, else one at (0, 0) would stretch the union to the origin.
    if (IsRectEmpty(a)) {
        if (IsRectEmpty(b)) {
            SetRectEmpty(dest);
            return FALSE;
        }
        *dest = *b;
        return TRUE;
    }
    if (IsRectEmpty(b)) {
        *dest = *a;
        return TRUE;
    }
    *dest = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                 std::max(a->bottom, b->bottom)};
    return TRUE;
}

// Cuts only where a rectangle remains, that is where b covers the full height or width of a and
// reaches one of its sides. From (0, 0, 100, 50), b of (60, 0, 200, 50) leaves (0, 0, 60, 50),
// while a hole of (20, 20, 30, 30) leaves a unchanged.
BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b)
        return FALSE;
    RECT r = *a;
    RECT i;
    if (IntersectRect(&i, a, b)) {
        if (i.top == r.top && i.bottom == r.bottom) {
            if (i.left == r.left)
                r.left = i.right;
            else if (i.right == r.right)
                r.right = i.left;
        } else if (i.left == r.left && i.right == r.right) {
            if (i.top == r.top)
                r.top = i.bottom;
            else if (i.bottom == r.bottom)
                r.bottom = i.top;
        }
    }
    *dest = r;
    // Reached with an empty result when b covers all of a or when a was empty to begin with.
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    // A null pointer equals nothing, not even another null.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

void WdSetMenuBarHooks(const WdMenuBarHooks& hooks) {
    // Replaces the whole set of hooks, so a later call overrides an earlier one.
    S().menuBar = hooks;
}
