// Where pixels and input come from. The window manager keeps one display window per top-level
// window; the display owns that window's backing image surface, shows what was drawn into it
// when told (Present) and turns the user's input into DisplayEvents. Below the window manager:
// nothing here knows windows, messages or GDI.
#pragma once

#include "platform/win/types.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wd::display {

using DisplayWindowId = uint32_t;

enum class DisplayEventKind {
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,         // characters typed without a key of their own (input methods, tests)
    Configure,    // the window was moved or sized from outside
    FocusGained,  // the display gave keyboard focus to the window
    FocusLost,    // the display took it away
    CloseRequest, // the user asked to close the window
    Iconified,    // the desktop minimised the window (its task bar)
    Deiconified,  // the desktop brought a minimised window back
    FileDrop,     // files were dropped at the pointer (files)
};

// Virtual-key numbers the backends produce (the same numbers as the window manager's VK_ names);
// letters and digits are their upper-case ASCII codes.
namespace key {
constexpr unsigned Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
                   Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22,
                   End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D,
                   Delete = 0x2E, Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D,
                   Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, OemSemicolon = 0xBA, OemPlus = 0xBB,
                   OemComma = 0xBC, OemMinus = 0xBD, OemPeriod = 0xBE, Oem2 = 0xBF, Oem3 = 0xC0, Oem4 = 0xDB,
                   Oem5 = 0xDC, Oem6 = 0xDD, Oem7 = 0xDE;
} // namespace key

enum class MouseButton { None, Left, Middle, Right };

// Modifier and button state at the time of an event.
enum : uint32_t {
    kModShift = 1,
    kModControl = 2,
    kModAlt = 4,
    kModLeftButton = 8,
    kModMiddleButton = 16,
    kModRightButton = 32,
};

struct DisplayEvent {
    DisplayEventKind kind = DisplayEventKind::MouseMove;
    DisplayWindowId window = 0; // 0: not over one of our windows
    POINT screen{0, 0};         // pointer in screen pixels
    MouseButton button = MouseButton::None;
    int wheelDelta = 0;   // multiples of 120, positive away from the user
    unsigned keyCode = 0; // virtual-key number of the key
    bool keyRepeat = false;
    std::string text; // UTF-8 characters the key produced in the keyboard layout
    uint32_t modifiers = 0;
    uint32_t timeMs = 0;            // the display's clock
    RECT rect{0, 0, 0, 0};          // Configure: new window rectangle on the screen
    std::vector<std::string> files; // FileDrop: the dropped files' paths
};

// A cursor image: premultiplied ARGB32 pixels (width*height), hot spot inside, or a standard
// shape the display may draw natively.
enum class StandardCursor {
    None,
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
    AppStarting,
    Help
};
struct CursorImage {
    StandardCursor standard = StandardCursor::None;
    int width = 0;
    int height = 0;
    POINT hotSpot{0, 0};
    const uint32_t* pixels = nullptr;
};

class Display {
public:
    virtual ~Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    virtual const char* Name() const = 0;
    virtual SIZE ScreenSize() const = 0;
    virtual int ScreenDpi() const { return 96; }

    // A window with a backing surface of the rectangle's size, hidden until Show.
    virtual DisplayWindowId NewWindow(const RECT& screenRect, const std::string& title) = 0;
    virtual void RemoveWindow(DisplayWindowId window) = 0;
    virtual void Show(DisplayWindowId window, bool show) = 0;
    // Minimises the window to the desktop's task bar where there is one; Show(true) brings it back.
    virtual void Iconify(DisplayWindowId window) { Show(window, false); }
    // A new size replaces the surface with a fresh one (white); the caller repaints it.
    virtual void Place(DisplayWindowId window, const RECT& screenRect) = 0;
    virtual void Raise(DisplayWindowId window) = 0;
    // An owned window stays above its owner (dialogs, floating palettes).
    virtual void SetOwner(DisplayWindowId, DisplayWindowId) {}
    virtual void SetTitle(DisplayWindowId window, const std::string& title) = 0;
    virtual void Focus(DisplayWindowId window) = 0;
    // The backing image surface (CAIRO_FORMAT_RGB24), owned by the display.
    virtual cairo_surface_t* Surface(DisplayWindowId window) = 0;
    // Shows a part of the backing surface that was drawn into (rect in surface pixels).
    virtual void Present(DisplayWindowId window, const RECT& rect) = 0;

    virtual void ShowCursorImage(DisplayWindowId window, const CursorImage& cursor) = 0;
    virtual POINT PointerPos() const = 0;
    virtual void WarpPointer(POINT screen) = 0;
    // While a window has the mouse capture the pointer's events come to the program wherever the
    // pointer is (0: let go).
    virtual void GrabPointer(DisplayWindowId) {}
    virtual void Beep() {}

    // The next event, if one is waiting.
    virtual bool PollEvent(DisplayEvent& event) = 0;
    // Blocks until an event waits, Wake is called, the watched descriptor has input or timeoutMs
    // passes (-1: no limit).
    virtual void WaitEvent(int timeoutMs) = 0;
    // A descriptor whose input ends WaitEvent too (the socket our other processes post to; the
    // caller reads it), -1 for none.
    void WatchInput(int fd) { m_watched = fd; }
    // Ends a WaitEvent early; callable from any thread.
    virtual void Wake() = 0;
    // The display's clock in milliseconds (event times use it).
    virtual uint32_t TimeMs() const = 0;

    // --- The system clipboard, for text (the clipboard code of the window manager uses it) ---
    // Where the text of the system clipboard is: nowhere (a display without one, like headless),
    // with us (we claimed it last), with another program, or with nobody.
    enum class ClipboardHolder { Unsupported, Us, Other, Nobody };
    // A format of the program's own (a registered clipboard format) by its name, with its bytes:
    // offered beside the text under a private target name, so that other running copies of the
    // program can paste it.
    struct ClipboardFormat {
        std::string name;
        std::string bytes;
    };
    virtual bool HasClipboard() const { return false; }
    // Claims the system clipboard for this process, offering utf8 as text when hasText, and the
    // private formats.
    virtual void OfferClipboard(const std::string& utf8, bool hasText,
                                const std::vector<ClipboardFormat>& formats = {}) {
        (void)utf8;
        (void)hasText;
        (void)formats;
    }
    // Who holds the system clipboard; for Other, text receives its text ("" when it has none) and
    // formatNames (when given) the names of the private formats it offers.
    virtual ClipboardHolder QueryClipboard(std::string& text,
                                           std::vector<std::string>* formatNames = nullptr) {
        text.clear();
        if (formatNames)
            formatNames->clear();
        return ClipboardHolder::Unsupported;
    }
    // The bytes of a private format that another program offers; false when it has none of it.
    virtual bool ReadClipboardFormat(const std::string& name, std::string& bytes) {
        (void)name;
        bytes.clear();
        return false;
    }

protected:
    Display() = default;
    int m_watched = -1;
};

// The characters a key types on the US keyboard layout with the given shift and control state
// (what the headless display types, and what a synthetic key message translates to).
std::string UsKeyboardText(unsigned keyCode, bool shift, bool control);

// The process's display: chosen on first use from WIREDRAW_DISPLAY (headless or x11), else x11
// when DISPLAY is set and the server answers, else headless.
Display& GetDisplay();
// Replaces the process's display (tests, or a program that chose itself); returns the old one.
std::unique_ptr<Display> SetDisplay(std::unique_ptr<Display> display);
// Whether a display was chosen already (the window manager asks before it tears down).
bool HasDisplay();

} // namespace wd::display
