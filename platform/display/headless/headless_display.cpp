/*
 * Keeps windows, pointer, keys and a clock in memory, so a program can run and be driven without a
 * screen. The input methods build a DisplayEvent and hand it to Queue, which stamps it and appends
 * it for PollEvent to take out in order. WaitEvent sleeps on a condition variable, or in poll when
 * a descriptor is watched, and Queue and Wake end either kind of sleep. The mutex covers the event
 * queue, the clock and the wake flags; window, pointer, button and key state is used outside it.
 */
#include "platform/display/headless/headless_display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace wd::display {

HeadlessDisplay::HeadlessDisplay() = default;

HeadlessDisplay::~HeadlessDisplay() {
    // A window that was never drawn on still has a null surface, which cairo_surface_destroy
    // ignores.
    for (auto& [id, window] : m_windows)
        cairo_surface_destroy(window.surface);
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

// The pixels of a surface made on memory of ours, freed with the surface.
static const cairo_user_data_key_t s_pixelsKey{};

// Returns a white surface the caller must destroy. An empty or inverted rectangle still gives one
// pixel each way. A width of 10 and height of 5 take a stride of 40 bytes, 200 bytes in all.
static cairo_surface_t* NewSurface(const RECT& rect) {
    int width = std::max<LONG>(1, rect.right - rect.left);
    int height = std::max<LONG>(1, rect.bottom - rect.top);
    // White from the start, in one pass over the pixels: cairo's own surface would be cleared to
    // zero first.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    // Widened before multiplying, so that a large surface does not overflow int.
    const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(height);
    if (stride > 0) {
        if (auto* pixels = static_cast<unsigned char*>(std::malloc(size))) {
            std::memset(pixels, 0xFF, size);
            cairo_surface_t* surface =
                cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride);
            // From here the surface owns the pixels and frees them when its last reference goes.
            // If attaching fails, no destroy callback is registered, so the pixels have to be
            // freed by hand, after the surface that points at them.
            if (cairo_surface_set_user_data(surface, &s_pixelsKey, pixels, std::free) == CAIRO_STATUS_SUCCESS)
                return surface;
            cairo_surface_destroy(surface);
            std::free(pixels);
        }
    }
    // Reached when the stride is invalid, the allocation fails or the pixels could not be
    // attached. Cairo's own surface starts out zeroed, which is black in this format, hence the
    // white paint.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

// The new window goes to the front of the z-order, though WindowAt passes over it until it is
// shown. Its surface stays null until Surface is called.
DisplayWindowId HeadlessDisplay::NewWindow(const RECT& screenRect, const std::string& title) {
    DisplayWindowId id = m_nextId++;
    Window& window = m_windows[id];
    window.rect = screenRect;
    window.title = title;
    m_zOrder.insert(m_zOrder.begin(), id);
    return id;
}

void HeadlessDisplay::RemoveWindow(DisplayWindowId id) {
    auto it = m_windows.find(id);
    if (it == m_windows.end())
        return;
    cairo_surface_destroy(it->second.surface);
    m_windows.erase(it);
    // The z-order must lose the id together with the map, because WindowAt looks up each listed id
    // with at(), which throws for a missing one.
    std::erase(m_zOrder, id);
    if (m_focus == id)
        m_focus = 0;
}

void HeadlessDisplay::Show(DisplayWindowId id, bool show) {
    if (auto it = m_windows.find(id); it != m_windows.end())
        it->second.shown = show;
}

// Moving keeps the pixels, while a new size drops them: from (0,0,100,50) to (20,20,120,70) the
// surface stays, but a width of 120 discards it. A pointer obtained earlier from Surface must not
// be used after a resize; the next Surface call makes a white one.
void HeadlessDisplay::Place(DisplayWindowId id, const RECT& rect) {
    auto it = m_windows.find(id);
    if (it == m_windows.end())
        return;
    Window& window = it->second;
    bool resized = rect.right - rect.left != window.rect.right - window.rect.left ||
                   rect.bottom - rect.top != window.rect.bottom - window.rect.top;
    window.rect = rect;
    if (resized && window.surface) {
        cairo_surface_destroy(window.surface);
        window.surface = nullptr;
    }
}

void HeadlessDisplay::Raise(DisplayWindowId id) {
    // Without this check an unknown id would be inserted into the z-order with no window behind
    // it.
    if (std::find(m_zOrder.begin(), m_zOrder.end(), id) == m_zOrder.end())
        return;
    std::erase(m_zOrder, id);
    m_zOrder.insert(m_zOrder.begin(), id);
}

void HeadlessDisplay::SetTitle(DisplayWindowId id, const std::string& title) {
    if (auto it = m_windows.find(id); it != m_windows.end())
        it->second.title = title;
}

// Changes only where later key and text events go; no FocusGained or FocusLost is queued.
void HeadlessDisplay::Focus(DisplayWindowId id) {
    if (m_windows.count(id))
        m_focus = id;
}

cairo_surface_t* HeadlessDisplay::Surface(DisplayWindowId id) {
    auto it = m_windows.find(id);
    if (it == m_windows.end())
        return nullptr;
    // Made when first asked for: a window placed and sized before it is drawn on clears its
    // pixels once, at the size it is drawn at.
    if (!it->second.surface)
        it->second.surface = NewSurface(it->second.rect);
    return it->second.surface;
}

// Nothing is shown anywhere: the call is counted, even for a window without a surface, so that
// PresentCount can report it.
void HeadlessDisplay::Present(DisplayWindowId id, const RECT&) {
    if (auto it = m_windows.find(id); it != m_windows.end()) {
        if (it->second.surface)
            cairo_surface_flush(it->second.surface);
        ++it->second.presents;
    }
}

void HeadlessDisplay::ShowCursorImage(DisplayWindowId, const CursorImage& cursor) {
    m_cursor = cursor.standard;
}

POINT HeadlessDisplay::PointerPos() const {
    return m_pointer;
}

void HeadlessDisplay::WarpPointer(POINT screen) {
    m_pointer = screen;
}

bool HeadlessDisplay::PollEvent(DisplayEvent& event) {
    std::lock_guard lock(m_mutex);
    if (m_events.empty())
        return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

void HeadlessDisplay::WaitEvent(int timeoutMs) {
    std::unique_lock lock(m_mutex);
    // A Wake that came before the wait is remembered in m_woken and used up here, so it is not
    // lost. The clock does not advance on this path.
    if (!m_events.empty() || m_woken) {
        m_woken = false;
        return;
    }
    // With the clock at 1000, a wait of 50 returns immediately and leaves it at 1050, so timers
    // run without real delay.
    if (timeoutMs >= 0) {
        // Nothing but other threads can bring input here, so a timed wait passes at once.
        m_clock += static_cast<uint32_t>(timeoutMs);
        return;
    }
    if (m_watched < 0) {
        m_wakeup.wait(lock, [this] { return !m_events.empty() || m_woken; });
        m_woken = false;
        return;
    }
    // Input on the watched descriptor ends the wait too: poll it with a descriptor Wake writes to.
    if (m_wakeFd < 0)
        m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    int wakeFd = m_wakeFd;
    // Set under the lock before it is released, so an event queued between the unlock and the poll
    // call writes to the descriptor, and poll then returns at once.
    m_polling = true;
    lock.unlock();
    pollfd fds[2] = {{m_watched, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    poll(fds, wakeFd >= 0 ? 2 : 1, -1);
    // Reading resets the eventfd counter, so several wakes collapse into one and the next poll
    // does not end on an old one. With no eventfd, revents keeps its initial 0 and the read is
    // skipped.
    if (fds[1].revents != 0) {
        uint64_t count;
        [[maybe_unused]] ssize_t n = read(wakeFd, &count, sizeof count);
    }
    lock.lock();
    m_polling = false;
    m_woken = false;
}

void HeadlessDisplay::Wake() {
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
        WakePoll();
    }
    m_wakeup.notify_all();
}

// The caller must hold m_mutex, which guards m_polling. Outside the poll branch the condition
// variable does the waking and nothing is written.
void HeadlessDisplay::WakePoll() {
    if (m_polling) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(m_wakeFd, &one, sizeof one);
    }
}

uint32_t HeadlessDisplay::TimeMs() const {
    std::lock_guard lock(m_mutex);
    return m_clock;
}

void HeadlessDisplay::AdvanceClock(uint32_t ms) {
    std::lock_guard lock(m_mutex);
    m_clock += ms;
}

// Modifiers are taken from the state at this moment, so callers that change a button or key do so
// after queueing. The clock is read under the same lock as the append, which keeps queued times in
// order with the clock.
void HeadlessDisplay::Queue(DisplayEvent event) {
    event.modifiers = Modifiers();
    {
        std::lock_guard lock(m_mutex);
        event.timeMs = m_clock;
        m_events.push_back(std::move(event));
        WakePoll();
    }
    m_wakeup.notify_all();
}

uint32_t HeadlessDisplay::Modifiers() const {
    uint32_t mods = m_buttons;
    if (m_keys[key::Shift])
        mods |= kModShift;
    if (m_keys[key::Control])
        mods |= kModControl;
    if (m_keys[key::Menu])
        mods |= kModAlt;
    return mods;
}

// Walks from the topmost window down and skips hidden ones. Right and bottom edges are exclusive:
// a window from 0 to 100 contains x = 99 but not x = 100. Returns 0 over no window.
DisplayWindowId HeadlessDisplay::WindowAt(POINT p) const {
    for (DisplayWindowId id : m_zOrder) {
        const Window& window = m_windows.at(id);
        const RECT& r = window.rect;
        if (window.shown && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
            return id;
    }
    return 0;
}

static uint32_t ButtonBit(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return kModLeftButton;
    case MouseButton::Middle:
        return kModMiddleButton;
    case MouseButton::Right:
        return kModRightButton;
    case MouseButton::None:
        break;
    }
    return 0;
}

// A pointer event at screen, where the pointer now is, for the window under it.
DisplayEvent HeadlessDisplay::PointerEvent(DisplayEventKind kind, POINT screen) {
    m_pointer = screen;
    DisplayEvent event;
    event.kind = kind;
    event.screen = screen;
    event.window = WindowAt(screen);
    return event;
}

void HeadlessDisplay::MoveMouse(POINT screen) {
    Queue(PointerEvent(DisplayEventKind::MouseMove, screen));
}

void HeadlessDisplay::PressButton(POINT screen, MouseButton button) {
    DisplayEvent event = PointerEvent(DisplayEventKind::ButtonDown, screen);
    event.button = button;
    Queue(std::move(event)); // modifiers are the state before the press, as X reports them
    m_buttons |= ButtonBit(button);
}

void HeadlessDisplay::ReleaseButton(POINT screen, MouseButton button) {
    DisplayEvent event = PointerEvent(DisplayEventKind::ButtonUp, screen);
    event.button = button;
    Queue(std::move(event));
    // The button is cleared only after queueing, so the release event still reports it as held.
    m_buttons &= ~ButtonBit(button);
}

void HeadlessDisplay::Wheel(POINT screen, int delta) {
    DisplayEvent event = PointerEvent(DisplayEventKind::Wheel, screen);
    event.wheelDelta = delta;
    Queue(std::move(event));
}

std::string UsKeyboardText(unsigned code, bool shift, bool control) {
    if (code >= 'A' && code <= 'Z') {
        // Control is tested before shift: Control+C gives 'C' - 'A' + 1 = 3 with or without shift.
        if (control)
            return std::string(1, static_cast<char>(code - 'A' + 1));
        return std::string(1, static_cast<char>(shift ? code : code - 'A' + 'a'));
    }
    if (control)
        return {};
    // The string is indexed by the digit, so shift with '2' picks "@" at index 2.
    if (code >= '0' && code <= '9')
        return std::string(1, static_cast<char>(shift ? ")!@#$%^&*("[code - '0'] : code));
    switch (code) {
    case key::Space:
        return " ";
    case key::Return:
        return "\r";
    case key::Back:
        return "\b";
    case key::Tab:
        return "\t";
    case key::Escape:
        return "\x1b";
    case key::OemMinus:
        return shift ? "_" : "-";
    case key::OemPeriod:
        return shift ? ">" : ".";
    case key::OemComma:
        return shift ? "<" : ",";
    default:
        return {};
    }
}

void HeadlessDisplay::Key(unsigned code, bool down) {
    // Keeps the index into m_keys within 0 to 255.
    code &= 0xff;
    DisplayEvent event;
    event.kind = down ? DisplayEventKind::KeyDown : DisplayEventKind::KeyUp;
    event.keyCode = code;
    // A repeat is a press of a key already down, so this must be read before m_keys is updated
    // below. For the same reason the press of Shift itself does not carry kModShift, while its
    // release does.
    event.keyRepeat = down && m_keys[code];
    event.screen = m_pointer;
    event.window = m_focus;
    if (down)
        event.text = UsKeyboardText(code, m_keys[key::Shift], m_keys[key::Control]);
    Queue(std::move(event));
    m_keys[code] = down;
}

void HeadlessDisplay::TypeText(const std::string& utf8) {
    DisplayEvent event;
    event.kind = DisplayEventKind::Text;
    event.text = utf8;
    event.window = m_focus;
    Queue(std::move(event));
}

void HeadlessDisplay::RequestClose(DisplayWindowId id) {
    DesktopEvent(id, DisplayEventKind::CloseRequest);
}

// Unlike the mouse methods, this leaves the stored pointer position where it was.
void HeadlessDisplay::DropFiles(POINT screen, std::vector<std::string> paths) {
    DisplayEvent event;
    event.kind = DisplayEventKind::FileDrop;
    event.window = WindowAt(screen);
    event.screen = screen;
    event.files = std::move(paths);
    Queue(std::move(event));
}

void HeadlessDisplay::DesktopEvent(DisplayWindowId id, DisplayEventKind kind) {
    DisplayEvent event;
    event.kind = kind;
    event.window = id;
    Queue(std::move(event));
}

// Going through Surface means a window never drawn on is saved as a white image; only an unknown
// id or a failed write gives false.
bool HeadlessDisplay::SavePng(DisplayWindowId id, const std::string& path) {
    cairo_surface_t* surface = Surface(id);
    if (!surface)
        return false;
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool HeadlessDisplay::IsShown(DisplayWindowId id) const {
    auto it = m_windows.find(id);
    return it != m_windows.end() && it->second.shown;
}

RECT HeadlessDisplay::WindowRect(DisplayWindowId id) const {
    auto it = m_windows.find(id);
    return it == m_windows.end() ? RECT{} : it->second.rect;
}

std::string HeadlessDisplay::Title(DisplayWindowId id) const {
    auto it = m_windows.find(id);
    return it == m_windows.end() ? std::string() : it->second.title;
}

int HeadlessDisplay::PresentCount(DisplayWindowId id) const {
    auto it = m_windows.find(id);
    return it == m_windows.end() ? 0 : it->second.presents;
}

} // namespace wd::display
