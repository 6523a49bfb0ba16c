// The in-memory display: a surface per window, input injected by tests, fixed metrics and a clock
// that moves only when told (a wait passes its time at once), so that runs are reproducible.
#pragma once

#include "platform/display/display.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace wd::display {

class HeadlessDisplay final : public Display {
public:
    static constexpr SIZE kScreenSize{1920, 1200};
    static constexpr uint32_t kStartTimeMs = 1000;

    HeadlessDisplay();
    ~HeadlessDisplay() override;

    const char* Name() const override { return "headless"; }
    SIZE ScreenSize() const override { return kScreenSize; }
    DisplayWindowId NewWindow(const RECT& screenRect, const std::string& title) override;
    void RemoveWindow(DisplayWindowId window) override;
    void Show(DisplayWindowId window, bool show) override;
    void Place(DisplayWindowId window, const RECT& screenRect) override;
    void Raise(DisplayWindowId window) override;
    void SetTitle(DisplayWindowId window, const std::string& title) override;
    void Focus(DisplayWindowId window) override;
    cairo_surface_t* Surface(DisplayWindowId window) override;
    void Present(DisplayWindowId window, const RECT& rect) override;
    void ShowCursorImage(DisplayWindowId window, const CursorImage& cursor) override;
    POINT PointerPos() const override;
    void WarpPointer(POINT screen) override;
    void Beep() override { ++m_beeps; }
    bool PollEvent(DisplayEvent& event) override;
    void WaitEvent(int timeoutMs) override;
    void Wake() override;
    uint32_t TimeMs() const override;

    // Input, in screen pixels; each event is stamped with the current clock.
    void MoveMouse(POINT screen);
    void PressButton(POINT screen, MouseButton button);
    void ReleaseButton(POINT screen, MouseButton button);
    void Wheel(POINT screen, int delta);
    // A key of the fixed US layout; a press carries the characters it types with the current
    // shift and control state.
    void Key(unsigned keyCode, bool down);
    void TypeKey(unsigned keyCode) {
        Key(keyCode, true);
        Key(keyCode, false);
    }
    void TypeText(const std::string& utf8);
    void RequestClose(DisplayWindowId window);
    // Files dragged from another program and dropped at a screen point.
    void DropFiles(POINT screen, std::vector<std::string> paths);
    // What the desktop does to a window from outside: Iconified, Deiconified, FocusGained, ...
    void DesktopEvent(DisplayWindowId window, DisplayEventKind kind);
    void AdvanceClock(uint32_t ms);

    // What a test inspects.
    bool SavePng(DisplayWindowId window, const std::string& path);
    bool IsShown(DisplayWindowId window) const;
    RECT WindowRect(DisplayWindowId window) const;
    std::string Title(DisplayWindowId window) const;
    DisplayWindowId FocusedWindow() const { return m_focus; }
    StandardCursor LastCursor() const { return m_cursor; }
    int BeepCount() const { return m_beeps; }
    int PresentCount(DisplayWindowId window) const;
    std::vector<DisplayWindowId> Windows() const { return m_zOrder; }
    // The topmost shown window under a screen point, 0 if none.
    DisplayWindowId WindowAt(POINT screen) const;

private:
    struct Window {
        RECT rect{};
        std::string title;
        bool shown = false;
        cairo_surface_t* surface = nullptr;
        int presents = 0;
    };
    void Queue(DisplayEvent event);
    DisplayEvent PointerEvent(DisplayEventKind kind, POINT screen);
    uint32_t Modifiers() const;

    std::map<DisplayWindowId, Window> m_windows;
    std::vector<DisplayWindowId> m_zOrder; // top first
    DisplayWindowId m_nextId = 1;
    DisplayWindowId m_focus = 0;
    POINT m_pointer{0, 0};
    uint32_t m_buttons = 0;
    bool m_keys[256] = {};
    StandardCursor m_cursor = StandardCursor::Arrow;
    int m_beeps = 0;
    uint32_t m_clock = kStartTimeMs;

    // Ends a wait that polls the watched descriptor; m_mutex held.
    void WakePoll();

    mutable std::mutex m_mutex; // guards m_events, m_woken and m_wakeFd (Wake comes from any thread)
    std::condition_variable m_wakeup;
    std::deque<DisplayEvent> m_events;
    bool m_woken = false;
    int m_wakeFd = -1;      // made for the first wait that polls
    bool m_polling = false; // a wait polls: Wake writes to m_wakeFd
};

// The process's display when it is the headless one (tests script their input through it), else null.
HeadlessDisplay* CurrentHeadlessDisplay();

} // namespace wd::display
