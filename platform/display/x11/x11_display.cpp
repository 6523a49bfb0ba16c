/*
 * Drives a Display over one Xlib connection. The program draws into an image surface per window
 * and Present copies a rectangle of it to the X window, while Expose is served from the same image
 * without asking the program. PollEvent passes X events through Translate, which updates the
 * window's state and queues what the program should hear in m_events. Place and Focus note their
 * requests, so that the server's echoes can be told from changes made outside. The clipboard and
 * file drops share one hidden window and ConvertSelection, which waits a limited time for another
 * program's answer.
 */
#include "platform/display/x11/x11_display.h"

#include "platform/display/uri_list.h"

#include <cairo-xlib.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <clocale>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Xlib's None would swallow our enumerators of that name.
#undef None
static constexpr unsigned long kXNone = 0;
// Caps both XWin::requested and m_focusAsked: a request that is never answered would otherwise
// stay, and the lists could grow without end. At the cap the oldest is dropped.
static constexpr size_t kMaxRequested = 16;

namespace wd::display {
namespace {

// The record of one top-level window. rect is the place last asked for or last told from outside,
// in root coordinates, and both cairo surfaces follow its size. MakeSurfaces creates the pair;
// Place, Translate and RemoveWindow destroy it.
struct XWin {
    Window xwindow = 0;
    RECT rect{};
    cairo_surface_t* image = nullptr; // the backing surface the window manager draws into
    cairo_surface_t* xsurface = nullptr;
    // Null without an input method; LookupText then falls back to XLookupString.
    XIC ic = nullptr;
    bool shown = false;     // what the program asked for
    bool iconified = false; // minimised to the task bar
    // Placements asked of the server and not yet answered, oldest first: their ConfigureNotify
    // echoes our own request and is not news to the program.
    std::deque<RECT> requested;
    bool reparented = false; // inside a window manager's frame
};

// X key symbols to virtual-key numbers; letters and digits are mapped by range below.
struct KeyMap {
    KeySym sym;
    unsigned vk;
};
constexpr KeyMap kKeyMap[] = {
    {XK_BackSpace, key::Back},
    {XK_Tab, key::Tab},
    {XK_ISO_Left_Tab, key::Tab},
    {XK_Return, key::Return},
    {XK_KP_Enter, key::Return},
    {XK_Shift_L, key::Shift},
    {XK_Shift_R, key::Shift},
    {XK_Control_L, key::Control},
    {XK_Control_R, key::Control},
    {XK_Alt_L, key::Menu},
    {XK_Alt_R, key::Menu},
    {XK_Meta_L, key::Menu},
    {XK_Pause, key::Pause},
    {XK_Caps_Lock, key::Capital},
    {XK_Escape, key::Escape},
    {XK_space, key::Space},
    {XK_Prior, key::Prior},
    {XK_Next, key::Next},
    {XK_End, key::End},
    {XK_Home, key::Home},
    {XK_Left, key::Left},
    {XK_Up, key::Up},
    {XK_Right, key::Right},
    {XK_Down, key::Down},
    {XK_Insert, key::Insert},
    {XK_Delete, key::Delete},
    {XK_KP_Prior, key::Prior},
    {XK_KP_Next, key::Next},
    {XK_KP_End, key::End},
    {XK_KP_Home, key::Home},
    {XK_KP_Left, key::Left},
    {XK_KP_Up, key::Up},
    {XK_KP_Right, key::Right},
    {XK_KP_Down, key::Down},
    {XK_KP_Insert, key::Insert},
    {XK_KP_Delete, key::Delete},
    {XK_KP_Multiply, key::Multiply},
    {XK_KP_Add, key::Add},
    {XK_KP_Subtract, key::Subtract},
    {XK_KP_Decimal, key::Decimal},
    {XK_KP_Divide, key::Divide},
    {XK_semicolon, key::OemSemicolon},
    {XK_equal, key::OemPlus},
    {XK_comma, key::OemComma},
    {XK_minus, key::OemMinus},
    {XK_period, key::OemPeriod},
    {XK_slash, key::Oem2},
    {XK_grave, key::Oem3},
    {XK_bracketleft, key::Oem4},
    {XK_backslash, key::Oem5},
    {XK_bracketright, key::Oem6},
    {XK_apostrophe, key::Oem7},
};

// Ranges go by offset: XK_c lies 2 past XK_a and gives 'A' + 2 = 'C', and XK_F5 gives key::F1 + 4.
// The table is searched after them. 0 means that the key has no number, and Translate then reports
// only its text.
unsigned VirtualKey(KeySym sym) {
    if (sym >= XK_a && sym <= XK_z)
        return static_cast<unsigned>(sym - XK_a + 'A');
    if (sym >= XK_A && sym <= XK_Z)
        return static_cast<unsigned>(sym - XK_A + 'A');
    if (sym >= XK_0 && sym <= XK_9)
        return static_cast<unsigned>(sym - XK_0 + '0');
    if (sym >= XK_KP_0 && sym <= XK_KP_9)
        return static_cast<unsigned>(sym - XK_KP_0 + key::Numpad0);
    if (sym >= XK_F1 && sym <= XK_F24)
        return static_cast<unsigned>(sym - XK_F1 + key::F1);
    for (const KeyMap& entry : kKeyMap)
        if (entry.sym == sym)
            return entry.vk;
    return 0;
}

// X gives the state as it was just before the event, so a left ButtonPress does not yet carry
// kModLeftButton while its release still does. Mod1 is taken as Alt; bits outside the table are
// dropped.
uint32_t Modifiers(unsigned state) {
    static constexpr struct {
        unsigned mask;
        uint32_t mod;
    } kMods[] = {
        {ShiftMask, kModShift},        {ControlMask, kModControl},      {Mod1Mask, kModAlt},
        {Button1Mask, kModLeftButton}, {Button2Mask, kModMiddleButton}, {Button3Mask, kModRightButton},
    };
    uint32_t mods = 0;
    for (const auto& entry : kMods)
        if (state & entry.mask)
            mods |= entry.mod;
    return mods;
}

unsigned FontCursorShape(StandardCursor shape) {
    switch (shape) {
    case StandardCursor::IBeam:
        return XC_xterm;
    case StandardCursor::Wait:
    case StandardCursor::AppStarting:
        return XC_watch;
    case StandardCursor::Cross:
        return XC_crosshair;
    case StandardCursor::UpArrow:
        return XC_sb_up_arrow;
    case StandardCursor::SizeNWSE:
        return XC_bottom_right_corner;
    case StandardCursor::SizeNESW:
        return XC_bottom_left_corner;
    case StandardCursor::SizeWE:
        return XC_sb_h_double_arrow;
    case StandardCursor::SizeNS:
        return XC_sb_v_double_arrow;
    case StandardCursor::SizeAll:
        return XC_fleur;
    case StandardCursor::No:
        return XC_X_cursor;
    case StandardCursor::Hand:
        return XC_hand2;
    case StandardCursor::Help:
        return XC_question_arrow;
    default:
        return XC_left_ptr;
    }
}

// A request the server refuses (focus on a window a window manager has not mapped yet, a window
// already gone) must not end the program, as Xlib's default handler would.
int IgnoreXError(::Display*, XErrorEvent*) {
    return 0;
}

// Two queues stand behind PollEvent: Xlib's own, and m_events with the events already translated.
// m_windows leads from the program's ids to the window records and m_byXWindow from X window
// numbers back to ids; NewWindow and RemoveWindow change the two maps together.
class X11Display final : public Display {
public:
    X11Display(::Display* display) : m_display(display) {
        // Set before the requests below, and for the whole process: Xlib keeps one error handler,
        // not one per connection.
        XSetErrorHandler(IgnoreXError);
        m_screen = DefaultScreen(m_display);
        m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
        m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
        m_motifHints = XInternAtom(m_display, "_MOTIF_WM_HINTS", False);
        Bool supported = False;
        // With detectable repeat a held key sends press after press with no releases in between,
        // which lets m_keysDown tell a repeat from a new stroke.
        XkbSetDetectableAutoRepeat(m_display, True, &supported);
        if (std::setlocale(LC_CTYPE, nullptr))
            XSetLocaleModifiers("");
        // Null when no input method can be opened; windows then get no input context.
        m_im = XOpenIM(m_display, nullptr, nullptr, nullptr);
        if (pipe(m_wakePipe) == 0) {
            // The read end must not block, or the loop in WaitEvent that empties the pipe would
            // hang on its last read; the write end must not, or Wake could stall on a full pipe.
            fcntl(m_wakePipe[0], F_SETFL, O_NONBLOCK);
            fcntl(m_wakePipe[1], F_SETFL, O_NONBLOCK);
        }
        m_start = std::chrono::steady_clock::now();
        InitClipboard();
        InitDrop();
    }

    ~X11Display() override {
        // RemoveWindow erases the entry it is given, so taking the first one each time ends with
        // an empty map. It also destroys the input contexts, which has to come before XCloseIM.
        while (!m_windows.empty())
            RemoveWindow(m_windows.begin()->first);
        for (auto& [shape, cursor] : m_fontCursors)
            XFreeCursor(m_display, cursor);
        if (m_customCursor)
            XFreeCursor(m_display, m_customCursor);
        if (m_blankCursor)
            XFreeCursor(m_display, m_blankCursor);
        if (m_im)
            XCloseIM(m_im);
        XDestroyWindow(m_display, m_clipWindow);
        XCloseDisplay(m_display);
        close(m_wakePipe[0]);
        close(m_wakePipe[1]);
    }

    const char* Name() const override { return "x11"; }

    SIZE ScreenSize() const override {
        return {DisplayWidth(m_display, m_screen), DisplayHeight(m_display, m_screen)};
    }

    DisplayWindowId NewWindow(const RECT& rect, const std::string& title) override {
        // The server refuses a window of zero width or height, so an empty rect still gets one
        // pixel; win.rect keeps the rect as given.
        int width = std::max<LONG>(1, rect.right - rect.left);
        int height = std::max<LONG>(1, rect.bottom - rect.top);
        XSetWindowAttributes attributes{};
        attributes.background_pixel = WhitePixel(m_display, m_screen);
        // Keeps the old pixels at the top left when the size changes; by default the server would
        // discard them and paint the whole window white first.
        attributes.bit_gravity = NorthWestGravity;
        attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask;
        Window xwindow =
            XCreateWindow(m_display, RootWindow(m_display, m_screen), rect.left, rect.top,
                          static_cast<unsigned>(width), static_cast<unsigned>(height), 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWBackPixel | CWBitGravity | CWEventMask, &attributes);
        XSetWMProtocols(m_display, xwindow, &m_deleteWindow, 1);
        // Drag sources look for this property before they send XDND messages to a window. Data of
        // format 32 is passed to Xlib as an array of long, even where a long has 64 bits.
        long xdndVersion = 5;
        XChangeProperty(m_display, xwindow, m_xdndAware, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&xdndVersion), 1);
        // The window manager draws its own frame; ask the X window manager for none.
        long hints[5] = {2, 0, 0, 0, 0};
        XChangeProperty(m_display, xwindow, m_motifHints, m_motifHints, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(hints), 5);
        XSizeHints sizeHints{};
        sizeHints.flags = USPosition | USSize;
        sizeHints.x = rect.left;
        sizeHints.y = rect.top;
        sizeHints.width = width;
        sizeHints.height = height;
        XSetWMNormalHints(m_display, xwindow, &sizeHints);

        // Ids count up from 1, which leaves 0 free to mean "no window" in IdOf.
        DisplayWindowId id = m_nextId++;
        XWin& win = m_windows[id];
        win.xwindow = xwindow;
        win.rect = rect;
        MakeSurfaces(win);
        if (m_im)
            win.ic = XCreateIC(m_im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                               xwindow, XNFocusWindow, xwindow, nullptr);
        m_byXWindow[xwindow] = id;
        SetTitle(id, title);
        return id;
    }

    // An unknown id is ignored. Once the number is out of m_byXWindow, X events still on their way
    // for this window find no id in Translate and are dropped.
    void RemoveWindow(DisplayWindowId id) override {
        auto it = m_windows.find(id);
        if (it == m_windows.end())
            return;
        XWin& win = it->second;
        if (win.ic)
            XDestroyIC(win.ic);
        // The Xlib surface draws on the window, so it has to go before XDestroyWindow.
        cairo_surface_destroy(win.xsurface);
        cairo_surface_destroy(win.image);
        m_byXWindow.erase(win.xwindow);
        XDestroyWindow(m_display, win.xwindow);
        XFlush(m_display);
        m_windows.erase(it);
    }

    void Iconify(DisplayWindowId id) override {
        XWin* win = Find(id);
        if (!win || !win->shown || win->iconified)
            return;
        if (!WindowManagerRunning()) {
            Show(id, false); // nothing would keep an icon
            return;
        }
        // Set before the request, so that the UnmapNotify it causes is taken as our own and not
        // told to the program as Iconified.
        win->iconified = true;
        XIconifyWindow(m_display, win->xwindow, m_screen);
        XFlush(m_display);
    }

    void Show(DisplayWindowId id, bool show) override {
        XWin* win = Find(id);
        if (!win)
            return;
        if (show && win->iconified) {
            // Cleared first, so that the MapNotify that follows is not reported as Deiconified;
            // that event is kept for windows brought back from outside.
            win->iconified = false;
            XMapRaised(m_display, win->xwindow);
            XFlush(m_display);
            return;
        }
        if (win->shown == show)
            return;
        // Must change before the unmap: an UnmapNotify on a window still marked shown is read as
        // minimised from the task bar.
        win->shown = show;
        if (show)
            XMapRaised(m_display, win->xwindow);
        else
            XUnmapWindow(m_display, win->xwindow);
        XFlush(m_display);
    }

    // Stores the new rect at once, without waiting for the server. When the size changes, both
    // surfaces are made anew and white: the old drawing is gone, and a pointer got earlier from
    // Surface is no longer the window's. A pure move keeps them.
    void Place(DisplayWindowId id, const RECT& rect) override {
        XWin* win = Find(id);
        // Already there, or already asked for: a change told from outside comes back through
        // SetWindowPos, and asking again would start the echo over.
        if (!win || std::memcmp(&rect, &win->rect, sizeof rect) == 0)
            return;
        bool resized = rect.right - rect.left != win->rect.right - win->rect.left ||
                       rect.bottom - rect.top != win->rect.bottom - win->rect.top;
        win->rect = rect;
        if (win->requested.size() == kMaxRequested)
            win->requested.pop_front();
        win->requested.push_back(rect);
        XMoveResizeWindow(m_display, win->xwindow, rect.left, rect.top,
                          static_cast<unsigned>(std::max<LONG>(1, rect.right - rect.left)),
                          static_cast<unsigned>(std::max<LONG>(1, rect.bottom - rect.top)));
        if (resized) {
            cairo_surface_destroy(win->xsurface);
            cairo_surface_destroy(win->image);
            MakeSurfaces(*win);
        }
        XFlush(m_display);
    }

    void SetOwner(DisplayWindowId id, DisplayWindowId owner) override {
        XWin* win = Find(id);
        XWin* ownerWin = Find(owner);
        if (win && ownerWin)
            XSetTransientForHint(m_display, win->xwindow, ownerWin->xwindow);
    }

    void Raise(DisplayWindowId id) override {
        if (XWin* win = Find(id)) {
            XRaiseWindow(m_display, win->xwindow);
            XFlush(m_display);
        }
    }

    // Sets the title twice: _NET_WM_NAME holds UTF-8 for window managers that know it, XStoreName
    // the older WM_NAME for the others.
    void SetTitle(DisplayWindowId id, const std::string& title) override {
        XWin* win = Find(id);
        if (!win)
            return;
        Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
        XChangeProperty(m_display, win->xwindow, netName, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
        XStoreName(m_display, win->xwindow, title.c_str());
    }

    // Notes the request before it is sent; the FocusIn on that window then counts as its answer
    // and is not reported. A hidden window is passed over, as the server gives the focus only to a
    // viewable one.
    void Focus(DisplayWindowId id) override {
        XWin* win = Find(id);
        if (!win || !win->shown)
            return;
        if (m_focusAsked.size() == kMaxRequested)
            m_focusAsked.pop_front();
        m_focusAsked.push_back(id);
        XSetInputFocus(m_display, win->xwindow, RevertToParent, CurrentTime);
        XFlush(m_display);
    }

    // The display keeps ownership of the image. What is drawn on it reaches the screen through
    // Present or an Expose.
    cairo_surface_t* Surface(DisplayWindowId id) override {
        XWin* win = Find(id);
        return win ? win->image : nullptr;
    }

    void Present(DisplayWindowId id, const RECT& rect) override {
        XWin* win = Find(id);
        if (!win)
            return;
        Copy(*win, rect);
        XFlush(m_display);
    }

    void ShowCursorImage(DisplayWindowId id, const CursorImage& image) override {
        XWin* win = Find(id);
        if (!win)
            return;
        Cursor cursor;
        if (image.pixels && image.width > 0 && image.height > 0) {
            cursor = MakePixmapCursor(*win, image);
        } else if (image.standard == StandardCursor::None) {
            cursor = BlankCursor(*win);
        } else {
            // Each shape is created once and kept until the destructor; the entry goes in as
            // kXNone, and added tells whether a cursor still has to be made.
            auto [it, added] = m_fontCursors.try_emplace(image.standard, kXNone);
            if (added)
                it->second = XCreateFontCursor(m_display, FontCursorShape(image.standard));
            cursor = it->second;
        }
        XDefineCursor(m_display, win->xwindow, cursor);
        XFlush(m_display);
    }

    POINT PointerPos() const override {
        Window root, child;
        int rootX = 0, rootY = 0, x, y;
        unsigned mask;
        XQueryPointer(m_display, RootWindow(m_display, m_screen), &root, &child, &rootX, &rootY, &x, &y,
                      &mask);
        return {rootX, rootY};
    }

    void WarpPointer(POINT screen) override {
        XWarpPointer(m_display, kXNone, RootWindow(m_display, m_screen), 0, 0, 0, 0, screen.x, screen.y);
        XFlush(m_display);
    }

    // An id without a shown window releases the grab, 0 included, since no window has that id.
    // During a grab, pointer events outside the program's windows go to this one; those over its
    // other windows are still reported there, because owner_events is True.
    void GrabPointer(DisplayWindowId id) override {
        XWin* win = Find(id);
        if (win && win->shown)
            XGrabPointer(m_display, win->xwindow, True,
                         ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                         GrabModeAsync, kXNone, kXNone, CurrentTime);
        else
            XUngrabPointer(m_display, CurrentTime);
        XFlush(m_display);
    }

    void Beep() override { XBell(m_display, 0); }

    // Pointer grabs and moves between a window and its own children say nothing about which
    // top-level window has the keyboard.
    static bool IgnoredFocusChange(const XFocusChangeEvent& e) {
        return e.mode == NotifyGrab || e.mode == NotifyUngrab || e.detail == NotifyInferior ||
               e.detail == NotifyPointer;
    }

    // Reads X events only while m_events is empty, one at a time, until one of them yields
    // something for the program. False means that neither queue has anything left to give.
    bool PollEvent(DisplayEvent& event) override {
        while (m_events.empty() && XPending(m_display)) {
            XEvent xevent;
            XNextEvent(m_display, &xevent);
            Translate(xevent);
        }
        if (m_events.empty())
            return false;
        event = std::move(m_events.front());
        m_events.pop_front();
        return true;
    }

    void WaitEvent(int timeoutMs) override {
        // Xlib may already have read events off the socket, where poll does not see them; without
        // this check the wait could sleep on top of them. XPending also sends the requests still
        // buffered.
        if (!m_events.empty() || XPending(m_display))
            return;
        pollfd fds[3] = {
            {ConnectionNumber(m_display), POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}, {m_watched, POLLIN, 0}};
        // The watched descriptor takes part only when it is not negative; a negative timeout waits
        // without limit.
        poll(fds, m_watched >= 0 ? 3 : 2, timeoutMs);
        char buffer[64];
        // Bytes left in the pipe would end the next wait at once. Several calls of Wake can thus
        // end a single wait.
        while (read(m_wakePipe[0], buffer, sizeof buffer) > 0) {
        }
    }

    // Touches only the pipe and makes no Xlib call, so it can run while another thread sits in
    // WaitEvent. A write refused by a full pipe loses nothing: the bytes already there end the
    // wait.
    void Wake() override {
        char byte = 1;
        [[maybe_unused]] ssize_t written = write(m_wakePipe[1], &byte, 1);
    }

    // Milliseconds since construction plus 1000, from a clock that changes of the wall time do not
    // move. The 32-bit count wraps after about 49.7 days, so times are to be compared by their
    // difference.
    uint32_t TimeMs() const override {
        auto elapsed = std::chrono::steady_clock::now() - m_start;
        return 1000 +
               static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }

    // Replaces the whole offer. The data is stored before the selection is claimed, and
    // AnswerSelectionRequest serves later pastes from these copies.
    void OfferClipboard(const std::string& utf8, bool hasText,
                        const std::vector<ClipboardFormat>& formats) override {
        m_clipText = utf8;
        m_clipHasText = hasText;
        m_clipFormats.clear();
        for (const ClipboardFormat& format : formats)
            m_clipFormats.push_back({FormatAtom(format.name), format.bytes});
        XSetSelectionOwner(m_display, m_clipAtom, m_clipWindow, CurrentTime);
        // XSetSelectionOwner reports no failure, so the server is asked who holds the selection
        // now.
        m_clipOwned = XGetSelectionOwner(m_display, m_clipAtom) == m_clipWindow;
        XFlush(m_display);
    }

    bool HasClipboard() const override { return true; }
    ClipboardHolder QueryClipboard(std::string& text, std::vector<std::string>* formatNames) override;
    bool ReadClipboardFormat(const std::string& name, std::string& bytes) override;

private:
    // --- The CLIPBOARD selection (a small part of its own: an unmapped window owns it) ---
    void InitClipboard() {
        // Never mapped, and absent from m_byXWindow, which is why Translate calls
        // HandleSelectionEvent before it looks for an id. This window owns our offer and also
        // receives other programs' answers.
        m_clipWindow = XCreateSimpleWindow(m_display, RootWindow(m_display, m_screen), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(m_display, m_clipWindow, PropertyChangeMask);
        InternAtoms({{&m_clipAtom, "CLIPBOARD"},
                     {&m_targetsAtom, "TARGETS"},
                     {&m_utf8Atom, "UTF8_STRING"},
                     {&m_textAtom, "TEXT"},
                     {&m_incrAtom, "INCR"},
                     {&m_transferAtom, "WD_CLIPBOARD_TRANSFER"}});
    }
    // Each atom of its name, in the order given.
    void InternAtoms(std::initializer_list<std::pair<Atom*, const char*>> atoms) {
        for (const auto& [pAtom, name] : atoms)
            *pAtom = XInternAtom(m_display, name, False);
    }
    bool HandleSelectionEvent(XEvent& xevent);
    // Asks the selection's owner for target; false when it did not answer in time. type is None
    // when it refused the target.
    bool ConvertSelection(Atom selection, Atom target, Atom& type, std::string& bytes);
    // The private target name of a registered format.
    Atom FormatAtom(const std::string& name) {
        // The prefix keeps registered formats apart from other targets, and QueryClipboard picks
        // them out by it.
        return XInternAtom(m_display, (kFormatPrefix + name).c_str(), False);
    }
    static constexpr const char* kFormatPrefix = "WIREDRAW_FORMAT:";
    // --- Files dropped from other programs (the XDND protocol, as a target only) ---
    void InitDrop() {
        InternAtoms({{&m_xdndAware, "XdndAware"},
                     {&m_xdndEnter, "XdndEnter"},
                     {&m_xdndPosition, "XdndPosition"},
                     {&m_xdndStatus, "XdndStatus"},
                     {&m_xdndLeave, "XdndLeave"},
                     {&m_xdndDrop, "XdndDrop"},
                     {&m_xdndFinished, "XdndFinished"},
                     {&m_xdndSelection, "XdndSelection"},
                     {&m_xdndActionCopy, "XdndActionCopy"},
                     {&m_uriList, "text/uri-list"}});
    }
    bool HandleDropMessage(const XClientMessageEvent& message, DisplayWindowId id);
    void SendDropMessage(Window to, Window from, Atom type, long l1, long l2, long l3, long l4);
    void AnswerSelectionRequest(const XSelectionRequestEvent& request);
    bool WaitForClipboardEvent(int type, XEvent& out);

    // Null for an unknown id. The pointer stays good until that window is removed, since other
    // entries coming or going do not move a map's nodes.
    XWin* Find(DisplayWindowId id) {
        auto it = m_windows.find(id);
        return it == m_windows.end() ? nullptr : &it->second;
    }

    // Only creates: a caller whose window already has surfaces destroys them first, or they leak.
    // The image starts white like the window's background, so an Expose before the first drawing
    // shows a plain window.
    void MakeSurfaces(XWin& win) {
        int width = std::max<LONG>(1, win.rect.right - win.rect.left);
        int height = std::max<LONG>(1, win.rect.bottom - win.rect.top);
        win.image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(win.image);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        win.xsurface = cairo_xlib_surface_create(m_display, win.xwindow, DefaultVisual(m_display, m_screen),
                                                 width, height);
    }

    void Copy(XWin& win, const RECT& rect) {
        // Drawing done on the image must be finished before it is read as a source.
        cairo_surface_flush(win.image);
        cairo_t* cr = cairo_create(win.xsurface);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, win.image, 0, 0);
        cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(win.xsurface);
    }

    Cursor MakePixmapCursor(XWin& win, const CursorImage& image) {
        // Two-colour X cursors: opaque pixels are shown, dark ones black and light ones white.
        int bytesPerRow = (image.width + 7) / 8;
        // Rows are padded to whole bytes: a width of 20 takes (20 + 7) / 8 = 3 bytes a row. The
        // bits start at 0, so a pixel skipped below is transparent.
        std::string source(static_cast<size_t>(bytesPerRow * image.height), '\0');
        std::string mask(source.size(), '\0');
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                uint32_t pixel = image.pixels[y * image.width + x];
                // Alpha is the top byte; less than half opaque counts as transparent.
                if ((pixel >> 24) < 128)
                    continue;
                // The sum runs from 0 to 765. Grey 127 gives 381 and turns black, grey 128 gives
                // 384 and turns white.
                unsigned lum = ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff);
                size_t index = static_cast<size_t>(y * bytesPerRow + x / 8);
                // Lowest bit first, as XCreateBitmapFromData reads it: x = 10 sets bit 2 of byte 1
                // in its row.
                mask[index] = static_cast<char>(mask[index] | (1 << (x % 8)));
                if (lum < 384)
                    source[index] = static_cast<char>(source[index] | (1 << (x % 8)));
            }
        Pixmap sourcePixmap =
            XCreateBitmapFromData(m_display, win.xwindow, source.data(), static_cast<unsigned>(image.width),
                                  static_cast<unsigned>(image.height));
        Pixmap maskPixmap =
            XCreateBitmapFromData(m_display, win.xwindow, mask.data(), static_cast<unsigned>(image.width),
                                  static_cast<unsigned>(image.height));
        XColor black{}, white{};
        white.red = white.green = white.blue = 0xffff;
        // The server keeps a freed cursor's picture while a window still uses it, so the previous
        // custom cursor can go before the new one is defined.
        if (m_customCursor)
            XFreeCursor(m_display, m_customCursor);
        if (m_blankCursor)
            XFreeCursor(m_display, m_blankCursor);
        // A set source bit takes the first colour, black, and a clear one the second, white. The
        // hot spot must lie inside the image, or the server refuses the cursor.
        m_customCursor = XCreatePixmapCursor(m_display, sourcePixmap, maskPixmap, &black, &white,
                                             static_cast<unsigned>(image.hotSpot.x),
                                             static_cast<unsigned>(image.hotSpot.y));
        XFreePixmap(m_display, sourcePixmap);
        XFreePixmap(m_display, maskPixmap);
        return m_customCursor;
    }

    // No cursor at all (ShowCursor(FALSE), SetCursor(NULL)): a cursor with nothing in its mask.
    Cursor BlankCursor(XWin& win) {
        if (!m_blankCursor) {
            char empty = 0;
            Pixmap pixmap = XCreateBitmapFromData(m_display, win.xwindow, &empty, 1, 1);
            XColor black{};
            m_blankCursor = XCreatePixmapCursor(m_display, pixmap, pixmap, &black, &black, 0, 0);
            XFreePixmap(m_display, pixmap);
        }
        return m_blankCursor;
    }

    bool WindowManagerRunning() {
        // Only looks the name up: if no client ever created this atom, no window manager has
        // announced itself and there is no property to read.
        Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", True);
        if (!check)
            return false;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        // Read afresh on each call, so a window manager started or stopped since the last one is
        // noticed.
        bool running = XGetWindowProperty(m_display, RootWindow(m_display, m_screen), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                       count == 1;
        if (data)
            XFree(data);
        return running;
    }

    DisplayWindowId IdOf(Window xwindow) const {
        auto it = m_byXWindow.find(xwindow);
        return it == m_byXWindow.end() ? 0 : it->second;
    }

    // Turns one X event into at most one DisplayEvent. A case that breaks reaches the push at the
    // end; one that returns has been dealt with here or holds no news for the program.
    void Translate(XEvent& xevent) {
        // The input method sees the event first; one that it takes, such as a key inside a compose
        // sequence, must go no further, or the key would be typed as well.
        if (XFilterEvent(&xevent, kXNone))
            return;
        if (xevent.type == MappingNotify) {
            // The keyboard's layout changed (setxkbmap, a tool that types a key it lacks).
            XRefreshKeyboardMapping(&xevent.xmapping);
            return;
        }
        if (HandleSelectionEvent(xevent))
            return;
        DisplayWindowId id = IdOf(xevent.xany.window);
        if (!id)
            return;
        XWin& win = m_windows[id];
        DisplayEvent event;
        event.window = id;
        event.timeMs = TimeMs();
        switch (xevent.type) {
        case Expose: {
            const XExposeEvent& e = xevent.xexpose;
            Copy(win, RECT{e.x, e.y, e.x + e.width, e.y + e.height});
            // count tells how many more Expose events of this run follow; one flush at the last is
            // enough.
            if (e.count == 0)
                XFlush(m_display);
            return;
        }
        case ConfigureNotify: {
            const XConfigureEvent& e = xevent.xconfigure;
            // A real event inside a window manager's frame is relative to the frame: ask the server
            // where that is. Otherwise (on the root, or the manager's synthetic notice) the event
            // itself says where the window was then, which a later request may have changed since.
            int x = e.x, y = e.y;
            if (win.reparented && !e.send_event) {
                Window child;
                XTranslateCoordinates(m_display, win.xwindow, RootWindow(m_display, m_screen), 0, 0, &x, &y,
                                      &child);
            }
            RECT rect{x, y, x + e.width, y + e.height};
            // The answer to one of our requests settles it and every older one; anything else
            // (a window manager, a user's tool) is a change from outside, told once.
            auto answered = std::find_if(win.requested.begin(), win.requested.end(), [&](const RECT& r) {
                return std::memcmp(&r, &rect, sizeof rect) == 0;
            });
            if (answered != win.requested.end()) {
                // With A, B and C requested and B arriving, A and B go and C stays: its own notice
                // is still to come.
                win.requested.erase(win.requested.begin(), answered + 1);
                return;
            }
            // A change from outside voids what was asked before it; a later event that equals an
            // old request is then told as news.
            win.requested.clear();
            // The same place told again, for instance after a restack, is no news.
            if (std::memcmp(&rect, &win.rect, sizeof rect) == 0)
                return;
            bool resized =
                e.width != win.rect.right - win.rect.left || e.height != win.rect.bottom - win.rect.top;
            win.rect = rect;
            // The new image is white until the program draws again, which the Configure event
            // gives it occasion to do.
            if (resized) {
                cairo_surface_destroy(win.xsurface);
                cairo_surface_destroy(win.image);
                MakeSurfaces(win);
            }
            event.kind = DisplayEventKind::Configure;
            event.rect = rect;
            break;
        }
        case ReparentNotify:
            // A window manager puts the window into a frame, or back on the root. ConfigureNotify
            // needs this to know what its coordinates are relative to.
            win.reparented = xevent.xreparent.parent != RootWindow(m_display, m_screen);
            return;
        case MapNotify:
            // Show clears iconified before it maps, so only a return from outside gets past this.
            if (!win.iconified)
                return;
            win.iconified = false; // the task bar gave it back
            event.kind = DisplayEventKind::Deiconified;
            break;
        case UnmapNotify:
            // Hiding through Show has already cleared shown, and Iconify has set iconified. What
            // is left is an unmap from outside, which means minimising only when a window manager
            // runs.
            if (!win.shown || win.iconified || !WindowManagerRunning())
                return;
            win.iconified = true; // minimised from the task bar
            event.kind = DisplayEventKind::Iconified;
            break;
        case MotionNotify:
            event.kind = DisplayEventKind::MouseMove;
            event.screen = {xevent.xmotion.x_root, xevent.xmotion.y_root};
            event.modifiers = Modifiers(xevent.xmotion.state);
            break;
        case ButtonPress:
        case ButtonRelease: {
            const XButtonEvent& e = xevent.xbutton;
            event.screen = {e.x_root, e.y_root};
            event.modifiers = Modifiers(e.state);
            bool press = xevent.type == ButtonPress;
            // X reports a wheel notch as a press and a release of button 4 or 5. Only the press
            // counts, so one notch gives one event, 120 for button 4 and -120 for button 5.
            if (e.button == Button4 || e.button == Button5) {
                if (!press)
                    return;
                event.kind = DisplayEventKind::Wheel;
                event.wheelDelta = e.button == Button4 ? 120 : -120;
                break;
            }
            if (e.button == Button1)
                event.button = MouseButton::Left;
            else if (e.button == Button2)
                event.button = MouseButton::Middle;
            else if (e.button == Button3)
                event.button = MouseButton::Right;
            else
                return;
            event.kind = press ? DisplayEventKind::ButtonDown : DisplayEventKind::ButtonUp;
            break;
        }
        case KeyPress:
        case KeyRelease: {
            XKeyEvent& e = xevent.xkey;
            event.screen = {e.x_root, e.y_root};
            event.modifiers = Modifiers(e.state);
            // Index 0 gives the key without Shift, so Shift+1 on a US keyboard still maps to '1':
            // the number stands for the key, and the typed '!' comes from LookupText.
            KeySym sym = XLookupKeysym(&e, 0);
            event.keyCode = VirtualKey(sym);
            bool press = xevent.type == KeyPress;
            if (!event.keyCode) {
                // A key with no virtual-key number (a letter of another layout, a dead key's
                // result) still types its characters.
                if (!press)
                    return;
                event.kind = DisplayEventKind::Text;
                event.text = LookupText(win, e);
                if (event.text.empty())
                    return;
                break;
            }
            event.kind = press ? DisplayEventKind::KeyDown : DisplayEventKind::KeyUp;
            // Needs the state from before this press, so it is read ahead of the next line, which
            // overwrites it. The mask keeps the index inside the 256 entries.
            event.keyRepeat = press && m_keysDown[event.keyCode & 0xff];
            m_keysDown[event.keyCode & 0xff] = press;
            // Delete types nothing on the program's platform (X gives it DEL).
            if (press && event.keyCode != key::Delete)
                event.text = LookupText(win, e);
            break;
        }
        case FocusIn: {
            // Comes before the early returns, so the input context follows the X focus even for
            // changes the program is not told about.
            if (win.ic)
                XSetICFocus(win.ic);
            if (IgnoredFocusChange(xevent.xfocus))
                return;
            // Focus that arrives where we sent it answers our own request (and every older one);
            // the program already made that window active.
            auto answered = std::find(m_focusAsked.begin(), m_focusAsked.end(), id);
            if (answered != m_focusAsked.end()) {
                // Requests up to this one are settled; a later one still waits and keeps FocusOut
                // quiet.
                m_focusAsked.erase(m_focusAsked.begin(), answered + 1);
                return;
            }
            // The focus landed where it was not asked for, so outstanding requests are forgotten;
            // if kept, they would go on silencing FocusOut.
            m_focusAsked.clear();
            event.kind = DisplayEventKind::FocusGained;
            break;
        }
        case FocusOut:
            if (win.ic)
                XUnsetICFocus(win.ic);
            // Focus leaving for a window we asked for is our own doing, not a loss.
            if (IgnoredFocusChange(xevent.xfocus) || !m_focusAsked.empty())
                return;
            event.kind = DisplayEventKind::FocusLost;
            break;
        case ClientMessage:
            // Drops arrive as client messages too; false means that it was none of theirs and may
            // still be a close request.
            if (HandleDropMessage(xevent.xclient, id))
                return;
            // The first item says which protocol is meant. Closing is only requested: the window
            // stays until the program calls RemoveWindow.
            if (xevent.xclient.message_type != m_protocols ||
                static_cast<Atom>(xevent.xclient.data.l[0]) != m_deleteWindow)
                return;
            event.kind = DisplayEventKind::CloseRequest;
            break;
        default:
            return;
        }
        m_events.push_back(std::move(event));
    }

    // Gives the UTF-8 text of a key press, empty if it types nothing. Xutf8LookupString is
    // undefined for releases, so both calls in Translate are made for presses only.
    std::string LookupText(XWin& win, XKeyEvent& e) {
        char buffer[64];
        KeySym sym = 0;
        if (win.ic) {
            Status status;
            int length = Xutf8LookupString(win.ic, &e, buffer, sizeof buffer, &sym, &status);
            if (status == XLookupChars || status == XLookupBoth)
                return std::string(buffer, static_cast<size_t>(std::max(0, length)));
            // An input method of a locale that cannot spell the character gives only the keysym.
            return status == XLookupKeySym ? KeySymText(sym) : std::string();
        }
        int length = XLookupString(&e, buffer, sizeof buffer, &sym, nullptr);
        // Return has keysym 0xFF0D, which is no printable character, so its text comes from the
        // byte 0x0D in the buffer below.
        std::string text = KeySymText(sym);
        if (!text.empty())
            return text;
        // Control characters and the like come as Latin-1 bytes.
        for (int i = 0; i < length; ++i)
            AppendUtf8(text, static_cast<unsigned char>(buffer[i]));
        return text;
    }

    // Picks the number of bytes by range: 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. Values
    // from 0x110000 up add nothing.
    static void AppendUtf8(std::string& text, uint32_t c) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // The printable character of a keysym: Latin-1 keysyms are their code points, Unicode
    // keysyms carry theirs.
    static std::string KeySymText(KeySym sym) {
        std::string text;
        // The euro sign's keysym 0x010020AC less 0x01000000 is 0x20AC. Function and cursor keys
        // fall in neither range and give an empty string.
        if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF))
            AppendUtf8(text, static_cast<uint32_t>(sym));
        else if (sym >= 0x01000100 && sym <= 0x0110FFFF)
            AppendUtf8(text, static_cast<uint32_t>(sym - 0x01000000));
        return text;
    }

    ::Display* m_display;
    int m_screen = 0;
    Atom m_deleteWindow = 0;
    Atom m_protocols = 0;
    Atom m_motifHints = 0;
    XIM m_im = nullptr;
    // WaitEvent reads from [0], Wake writes to [1].
    int m_wakePipe[2] = {-1, -1};
    std::chrono::steady_clock::time_point m_start;
    std::map<DisplayWindowId, XWin> m_windows;
    std::map<Window, DisplayWindowId> m_byXWindow;
    std::map<StandardCursor, Cursor> m_fontCursors;
    Cursor m_customCursor = 0;
    Cursor m_blankCursor = 0;
    Window m_clipWindow = 0;
    Atom m_clipAtom = 0, m_targetsAtom = 0, m_utf8Atom = 0, m_textAtom = 0, m_incrAtom = 0,
         m_transferAtom = 0;
    // The offer stays stored after another program takes the selection; m_clipOwned then keeps it
    // from being handed out.
    std::string m_clipText;
    bool m_clipHasText = false;
    struct OfferedFormat {
        Atom target;
        std::string bytes;
    };
    std::vector<OfferedFormat> m_clipFormats;
    Atom m_xdndAware = 0, m_xdndEnter = 0, m_xdndPosition = 0, m_xdndStatus = 0, m_xdndLeave = 0,
         m_xdndDrop = 0, m_xdndFinished = 0, m_xdndSelection = 0, m_xdndActionCopy = 0, m_uriList = 0;
    Window m_dropSource = 0; // the window dragging over us, between XdndEnter and XdndLeave/XdndDrop
    // Root coordinates from the last XdndPosition, kept because the drop itself brings none.
    POINT m_dropPoint{0, 0};
    bool m_clipOwned = false;
    std::deque<DisplayEvent> m_events;
    std::deque<DisplayWindowId> m_focusAsked; // focus requests not yet answered, oldest first
    bool m_keysDown[256] = {};
    DisplayWindowId m_nextId = 1;
};

// Uses up everything addressed to the hidden window, also a SelectionNotify that arrives after
// ConvertSelection has given up.
bool X11Display::HandleSelectionEvent(XEvent& xevent) {
    if (xevent.xany.window != m_clipWindow)
        return false;
    if (xevent.type == SelectionRequest)
        AnswerSelectionRequest(xevent.xselectionrequest);
    else if (xevent.type == SelectionClear && xevent.xselectionclear.selection == m_clipAtom)
        m_clipOwned = XGetSelectionOwner(m_display, m_clipAtom) == m_clipWindow; // it may be ours again
    return true;
}

// Writes the data into a property of the requestor's window and only then sends the notice, since
// the requestor reads the property as soon as it is told.
void X11Display::AnswerSelectionRequest(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // None means refused, and stays so unless a branch below has stored the data. A reply goes out
    // either way, or the requestor would wait in vain.
    reply.property = kXNone;
    // Obsolete clients name no property: the target names it.
    Atom property = request.property != kXNone ? request.property : request.target;
    // Text beyond one request would need the incremental protocol; such a paste is refused.
    size_t limit = static_cast<size_t>(XExtendedMaxRequestSize(m_display) ? XExtendedMaxRequestSize(m_display)
                                                                          : XMaxRequestSize(m_display)) *
                       4 -
                   64;
    if (request.selection == m_clipAtom && m_clipOwned) {
        auto format = std::find_if(m_clipFormats.begin(), m_clipFormats.end(),
                                   [&](const OfferedFormat& f) { return f.target == request.target; });
        if (request.target == m_targetsAtom) {
            std::vector<Atom> targets{m_targetsAtom};
            if (m_clipHasText)
                targets.insert(targets.end(), {m_utf8Atom, XA_STRING, m_textAtom});
            for (const OfferedFormat& f : m_clipFormats)
                targets.push_back(f.target);
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(targets.data()),
                            static_cast<int>(targets.size()));
            reply.property = property;
        } else if (format != m_clipFormats.end()) {
            // The server counts its limit in units of 4 bytes: 4096 units allow 4096 * 4 - 64 =
            // 16320 bytes, the 64 leaving room for the request itself.
            if (format->bytes.size() <= limit) {
                XChangeProperty(m_display, request.requestor, property, format->target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(format->bytes.data()),
                                static_cast<int>(format->bytes.size()));
                reply.property = property;
            }
        } else if (m_clipHasText && m_clipText.size() <= limit &&
                   (request.target == m_utf8Atom || request.target == m_textAtom)) {
            // TEXT leaves the encoding to the owner, so the property's type says UTF8_STRING for
            // both targets.
            XChangeProperty(m_display, request.requestor, property, m_utf8Atom, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_clipText.data()),
                            static_cast<int>(m_clipText.size()));
            reply.property = property;
        } else if (m_clipHasText && m_clipText.size() <= limit && request.target == XA_STRING) {
            // STRING is Latin-1: characters beyond it become '?'.
            std::string latin1;
            for (size_t i = 0; i < m_clipText.size();) {
                unsigned char c = static_cast<unsigned char>(m_clipText[i]);
                if (c < 0x80) {
                    latin1 += static_cast<char>(c);
                    ++i;
                    continue;
                }
                // The lead byte gives the length, so a character becomes one '?' however many
                // bytes it has: E2 82 AC is skipped whole.
                size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
                // Only the leads C2 and C3 encode U+0080 to U+00FF: C3 A9 gives (3 << 6) | 0x29 =
                // 0xE9.
                if (c >= 0xC2 && c <= 0xC3 && i + 1 < m_clipText.size())
                    latin1 += static_cast<char>(((c & 0x1F) << 6) | (m_clipText[i + 1] & 0x3F));
                else
                    latin1 += '?';
                i += length;
            }
            XChangeProperty(m_display, request.requestor, property, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(latin1.data()),
                            static_cast<int>(latin1.size()));
            reply.property = property;
        }
    }
    XSendEvent(m_display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
    XFlush(m_display);
}

bool X11Display::WaitForClipboardEvent(int type, XEvent& out) {
    // Other events stay queued for PollEvent; requests for our own selection are answered meanwhile.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    for (;;) {
        if (XCheckTypedWindowEvent(m_display, m_clipWindow, type, &out))
            return true;
        XEvent request;
        // If the other program is waiting for our data at the same moment, neither would get its
        // answer without this.
        while (XCheckTypedWindowEvent(m_display, m_clipWindow, SelectionRequest, &request))
            AnswerSelectionRequest(request.xselectionrequest);
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        // Sleeps at most 50 ms at a time, because the check for requests above may have read the
        // awaited event into Xlib's queue, where poll does not see it.
        poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    }
}

// Blocks the caller for up to a second. The owner writes into m_transferAtom on the hidden window
// and sends its notice afterwards, so the property can be read as soon as the notice is here.
bool X11Display::ConvertSelection(Atom selection, Atom target, Atom& type, std::string& bytes) {
    type = kXNone;
    bytes.clear();
    // Clears what an earlier transfer may have left, which could otherwise be read as this answer.
    XDeleteProperty(m_display, m_clipWindow, m_transferAtom);
    XConvertSelection(m_display, selection, target, m_transferAtom, m_clipWindow, CurrentTime);
    XFlush(m_display);
    XEvent notify;
    if (!WaitForClipboardEvent(SelectionNotify, notify))
        return false;
    if (notify.xselection.property == kXNone)
        return true;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is in 4-byte units, so up to 0x1000000 * 4 bytes = 64 MiB are read; True deletes
    // the property once it has been read whole.
    if (XGetWindowProperty(m_display, m_clipWindow, m_transferAtom, 0, 0x1000000, True, AnyPropertyType,
                           &type, &format, &count, &after, &data) != Success) {
        type = kXNone;
        return true;
    }
    if (data && type != m_incrAtom) {
        // 32-bit items arrive as longs, whatever their size on the wire.
        size_t itemSize = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
        // Three items of format 32 with 8-byte longs give 3 * 8 = 24 bytes; QueryClipboard steps
        // through them by sizeof(long).
        bytes.assign(reinterpret_cast<char*>(data), count * itemSize);
    }
    if (data)
        XFree(data);
    if (type == m_incrAtom)
        type = kXNone; // the incremental protocol is not spoken: nothing
    return true;
}

// Fills text and names only when another program holds the clipboard; for Nobody and Us they come
// back empty. Each conversion may wait a second, and a null formatNames saves one.
Display::ClipboardHolder X11Display::QueryClipboard(std::string& text,
                                                    std::vector<std::string>* formatNames) {
    text.clear();
    if (formatNames)
        formatNames->clear();
    Window owner = XGetSelectionOwner(m_display, m_clipAtom);
    if (owner == kXNone)
        return ClipboardHolder::Nobody;
    if (owner == m_clipWindow && m_clipOwned)
        return ClipboardHolder::Us;
    Atom type;
    std::string bytes;
    if (formatNames) {
        // An owner that leaves this question unanswered is not asked for text too, which could
        // cost another second.
        if (!ConvertSelection(m_clipAtom, m_targetsAtom, type, bytes))
            return ClipboardHolder::Other;
        if (type == XA_ATOM) {
            size_t prefix = std::strlen(kFormatPrefix);
            for (size_t at = 0; at + sizeof(long) <= bytes.size(); at += sizeof(long)) {
                long atom;
                std::memcpy(&atom, bytes.data() + at, sizeof atom);
                char* name = XGetAtomName(m_display, static_cast<Atom>(atom));
                if (!name)
                    continue;
                // Keeps only targets with the private prefix and something after it, and hands
                // them on without it.
                if (std::strncmp(name, kFormatPrefix, prefix) == 0 && name[prefix] != '\0')
                    formatNames->emplace_back(name + prefix);
                XFree(name);
            }
        }
    }
    // UTF-8 comes first because STRING holds only Latin-1; that one is the fallback for owners
    // that refuse UTF8_STRING.
    for (Atom target : {m_utf8Atom, static_cast<Atom>(XA_STRING)}) {
        if (!ConvertSelection(m_clipAtom, target, type, bytes))
            return ClipboardHolder::Other; // the owner did not answer: no text
        if (type == kXNone)
            continue;
        if (target == m_utf8Atom) {
            text = std::move(bytes);
        } else {
            for (unsigned char c : bytes) {
                if (c < 0x80) {
                    text += static_cast<char>(c);
                } else {
                    text += static_cast<char>(0xC0 | (c >> 6));
                    text += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
        }
        return ClipboardHolder::Other;
    }
    return ClipboardHolder::Other;
}

bool X11Display::ReadClipboardFormat(const std::string& name, std::string& bytes) {
    bytes.clear();
    Window owner = XGetSelectionOwner(m_display, m_clipAtom);
    if (owner == kXNone || (owner == m_clipWindow && m_clipOwned))
        return false;
    Atom target = FormatAtom(name);
    Atom type;
    // The answer must carry the type asked for, as AnswerSelectionRequest sends it; bytes counts
    // only when this is true.
    return ConvertSelection(m_clipAtom, target, type, bytes) && type == target;
}

// The first item names our window, by which the source knows who answers; the meaning of l1 to l4
// depends on the type.
void X11Display::SendDropMessage(Window to, Window from, Atom type, long l1, long l2, long l3, long l4) {
    XClientMessageEvent message{};
    message.type = ClientMessage;
    message.display = m_display;
    message.window = to;
    message.message_type = type;
    message.format = 32;
    message.data.l[0] = static_cast<long>(from);
    message.data.l[1] = l1;
    message.data.l[2] = l2;
    message.data.l[3] = l3;
    message.data.l[4] = l4;
    XSendEvent(m_display, to, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
    XFlush(m_display);
}

// True means an XDND message that is used up, even one ignored because it came from a window other
// than m_dropSource. A drag runs from Enter through Position messages to Leave or Drop. id must be
// a known window, since the lookup below would add a missing one.
bool X11Display::HandleDropMessage(const XClientMessageEvent& message, DisplayWindowId id) {
    Atom type = message.message_type;
    Window source = static_cast<Window>(message.data.l[0]);
    XWin& win = m_windows[id];
    if (type == m_xdndEnter) {
        m_dropSource = source;
    } else if (type == m_xdndPosition) {
        if (source != m_dropSource)
            return true;
        // One item packs both root coordinates, x high and y low: 0x01F400C8 gives x = 0x01F4 =
        // 500 and y = 0x00C8 = 200.
        m_dropPoint = {static_cast<LONG>((message.data.l[2] >> 16) & 0xFFFF),
                       static_cast<LONG>(message.data.l[2] & 0xFFFF)};
        // Accept anywhere; the window under the pointer decides at the drop (WM_DROPFILES).
        SendDropMessage(source, win.xwindow, m_xdndStatus, 1, 0, 0, static_cast<long>(m_xdndActionCopy));
    } else if (type == m_xdndLeave) {
        if (source == m_dropSource)
            m_dropSource = 0;
    } else if (type == m_xdndDrop) {
        if (source != m_dropSource)
            return true;
        m_dropSource = 0;
        Atom got;
        std::string list;
        DisplayEvent event;
        // The list comes through the drag's own selection, not the clipboard's, with the same wait
        // of up to a second.
        if (ConvertSelection(m_xdndSelection, m_uriList, got, list) && got != kXNone)
            event.files = FilePathsOfUriList(list);
        // Sent after the data has been read, since the source may let go of it on this notice, and
        // also when nothing usable came, so that the source is not left waiting.
        SendDropMessage(source, win.xwindow, m_xdndFinished, event.files.empty() ? 0 : 1,
                        event.files.empty() ? 0 : static_cast<long>(m_xdndActionCopy), 0, 0);
        if (!event.files.empty()) {
            event.kind = DisplayEventKind::FileDrop;
            event.window = id;
            event.screen = m_dropPoint;
            event.timeMs = TimeMs();
            // Queued here because Translate pushes no event of its own for a message that was used
            // up.
            m_events.push_back(std::move(event));
        }
    } else {
        return false;
    }
    return true;
}

} // namespace

// A null name lets Xlib take the DISPLAY variable. Returns null when no connection can be made;
// otherwise the object owns the connection and closes it in its destructor.
std::unique_ptr<Display> OpenX11Display(const char* name) {
    ::Display* display = XOpenDisplay(name);
    if (!display)
        return nullptr;
    return std::make_unique<X11Display>(display);
}

} // namespace wd::display
