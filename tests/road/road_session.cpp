/*
 * Runs the program as a child process on an X server of its own and drives it from outside with
 * xdotool commands. What the program does is seen only through window names and screenshots, which
 * the waiting methods poll until a condition holds or the time is up. A positive m_pid means a
 * child that has not been reaped yet; starting, polling and killing all keep to that. Screenshots
 * and bitmap files both become 0xRRGGBB pixels, so a tool bar image can be searched for directly
 * on the screen.
 */
#include "tests/road/road_session.h"

#include "tests/support/printed_pages.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace wd::test {

void Pause(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

bool Screen::Load(const std::string& png) {
    // Cairo returns a surface object even when loading fails, so the status tells success and the
    // surface is destroyed either way.
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    bool bOk = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
    if (bOk) {
        width = cairo_image_surface_get_width(image);
        height = cairo_image_surface_get_height(image);
        const int stride = cairo_image_surface_get_stride(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        pixels.resize(static_cast<size_t>(width) * height);
        // Rows are stride bytes apart, which may be more than width * 4. The mask drops the top
        // byte, so pixels compare equal to plain 0xRRGGBB constants.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] =
                    *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
    }
    cairo_surface_destroy(image);
    return bOk;
}

// Outside the picture the answer has its top byte set, which no loaded pixel has, so it matches no
// colour and callers may probe past the edges.
uint32_t Screen::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0xFFFFFFFFu;
    return pixels[static_cast<size_t>(y) * width + x];
}

// The region is clipped to the picture, so pixels outside it count neither as the colour nor, with
// bNot, as another one.
int Screen::Count(const ScreenRect& r, uint32_t colour, bool bNot) const {
    int n = 0;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x)
            if ((At(x, y) == colour) != bNot)
                ++n;
    return n;
}

// Tries every position where the image fits wholly inside the region, from the top down and left
// to right, so the topmost match wins. Pixels of the image's top left colour are ignored, whatever
// lies under them.
ScreenRect Screen::Find(const Screen& image, const ScreenRect& r, double tolerance) const {
    const uint32_t background = image.At(0, 0);
    int nShown = 0;
    for (uint32_t pixel : image.pixels)
        nShown += pixel != background;
    // Rounded down: with 101 shown pixels and a tolerance of 0.3, 30 may differ. Tolerance 0 asks
    // for an exact match.
    const int nAllowed = static_cast<int>(nShown * tolerance);
    for (int y = std::max(r.top, 0); y + image.height <= std::min(r.bottom, height); ++y)
        for (int x = std::max(r.left, 0); x + image.width <= std::min(r.right, width); ++x) {
            int nMissed = 0;
            // Both loops stop once the misses exceed the allowance, so a wrong position is not
            // compared to its end.
            for (int j = 0; nMissed <= nAllowed && j < image.height; ++j)
                for (int i = 0; nMissed <= nAllowed && i < image.width; ++i) {
                    const uint32_t want = image.At(i, j);
                    nMissed += want != background && At(x + i, y + j) != want;
                }
            if (nMissed <= nAllowed)
                return ScreenRect{x, y, x + image.width, y + image.height};
        }
    return ScreenRect{-1, -1, -1, -1};
}

// The image is written only after all checks pass; on false it keeps what it held.
bool LoadBitmapFile(const std::string& path, Screen& image) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads four bytes, lowest first, and gives 0 past the end of the file.
    auto word = [&](size_t at) {
        return at + 4 <= bytes.size()
                   ? bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24
                   : 0;
    };
    // 54 bytes are the file header and the basic info header together. The bit depth at 28 is a
    // two-byte field, hence the mask.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || (word(28) & 0xFFFF) != 24)
        return false;
    const int nWidth = static_cast<int>(word(18));
    const int nHeight = static_cast<int>(word(22));
    const size_t offset = word(10);
    // Bitmap rows are padded to a multiple of four bytes: 18 pixels take 54 bytes, stored as 56.
    const size_t stride = (static_cast<size_t>(nWidth) * 3 + 3) & ~size_t(3);
    if (nWidth <= 0 || nHeight <= 0 || offset + stride * nHeight > bytes.size())
        return false;
    image.width = nWidth;
    image.height = nHeight;
    image.pixels.resize(static_cast<size_t>(nWidth) * nHeight);
    for (int y = 0; y < nHeight; ++y) {
        // Rows are stored bottom up, so the top row y = 0 is read from the end. Each pixel is
        // stored blue, green, red. Files with a negative height, stored top down, were refused
        // above.
        const unsigned char* row = bytes.data() + offset + stride * (nHeight - 1 - y);
        for (int x = 0; x < nWidth; ++x)
            image.pixels[static_cast<size_t>(y) * nWidth + x] =
                row[x * 3] | row[x * 3 + 1] << 8 | row[x * 3 + 2] << 16;
    }
    return true;
}

// The process id keeps test processes running side by side apart, and leftovers under the same id
// are removed first. The profile folder is made here and not in Start, so settings saved by one
// run are there for the next.
RoadSession::RoadSession() : m_server("1280x1024x24") {
    const char* tmp = std::getenv("TMPDIR");
    m_folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/wiredraw-road-" + std::to_string(getpid());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder + "/config");
}

RoadSession::~RoadSession() {
    // The program must be dead before its folder is removed, or it could still write there.
    Kill();
    std::filesystem::remove_all(m_folder);
}

bool RoadSession::Start(const std::string& file) {
    // WaitForExit kills a program that outlasts the five seconds; this start then fails, but a
    // later one finds no child and goes ahead.
    if (m_pid > 0 && !WaitForExit(std::chrono::seconds(5)))
        return false;
    const std::string config = m_folder + "/config";
    const std::string log = m_folder + "/program.log";
    pid_t pid = fork();
    if (pid == 0) {
        // From here to the exec only the child's environment changes. Both profile paths point
        // into the session's folder, away from the user's own settings.
        setenv("DISPLAY", m_server.Name().c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("HOME", m_folder.c_str(), 1);
        unsetenv("WIREDRAW_DISPLAY");
        // Opened for appending, so a second start keeps the first run's output; the dup2 sends
        // stderr to the same log.
        if (FILE* out = std::freopen(log.c_str(), "a", stdout))
            (void)out;
        dup2(1, 2);
        execl(WD_ROAD_PROGRAM, WD_ROAD_PROGRAM, file.c_str(), static_cast<char*>(nullptr));
        // Reached only when the exec failed. _exit skips the exit handlers and buffers copied from
        // the test process. Start still returns true then, as it reports only the fork; the
        // failure shows as a program that has ended.
        _exit(127);
    }
    m_pid = pid;
    return pid > 0;
}

bool RoadSession::Running() {
    if (m_pid <= 0)
        return false;
    int status = 0;
    // waitpid gives 0 while the child runs. Once it returns the id the child is reaped and the
    // system may reuse that id, so it is forgotten at once and Kill cannot hit another process.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

// With no child it returns true at once. After false the program is already killed and reaped, so
// a new start is possible.
bool RoadSession::WaitForExit(std::chrono::milliseconds time) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (Running())
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            return false;
        } else {
            Pause(std::chrono::milliseconds(50));
        }
    return true;
}

void RoadSession::Kill() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    // SIGKILL cannot be caught, so this wait ends; it also keeps the child from staying behind as
    // a zombie.
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

bool RoadSession::Xdotool(const std::string& words) const {
    return m_server.Run("xdotool " + words) == 0;
}

// A failed command is not reported here or in the other input methods; callers notice it when the
// expected window or picture does not come. The pause only gives the program a moment to react.
void RoadSession::Key(const std::string& keys) const {
    Xdotool("key --delay 60 " + keys);
    Pause(std::chrono::milliseconds(150));
}

void RoadSession::Click(int x, int y, int nButton) const {
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.05 click " +
            std::to_string(nButton));
    Pause(std::chrono::milliseconds(150));
}

void RoadSession::DoubleClick(int x, int y) const {
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) +
            " sleep 0.05 click --repeat 2 --delay 80 1");
    Pause(std::chrono::milliseconds(200));
}

void RoadSession::Drag(int x0, int y0, int x1, int y1) const {
    std::ostringstream words;
    words << "mousemove " << x0 << ' ' << y0 << " sleep 0.1 mousedown 1 sleep 0.1";
    // Eight moves let the program see motion while the button is down. Multiplying before dividing
    // makes the last step land exactly on the end: from 100 to 130 gives 103, 107, and finally
    // 130.
    for (int i = 1; i <= 8; ++i)
        words << " mousemove " << x0 + (x1 - x0) * i / 8 << ' ' << y0 + (y1 - y0) * i / 8 << " sleep 0.03";
    words << " sleep 0.1 mouseup 1";
    Xdotool(words.str());
    Pause(std::chrono::milliseconds(200));
}

void RoadSession::Type(const std::string& text) const {
    // The text goes through a shell in single quotes. A quote inside it closes the string, adds an
    // escaped quote and opens it again.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    Xdotool("type --delay 40 " + quoted + "'");
    Pause(std::chrono::milliseconds(150));
}

bool RoadSession::Pointer(int& x, int& y) const {
    const std::string shell =
        RunCommand("DISPLAY=" + m_server.Name() + " xdotool getmouselocation --shell 2>/dev/null");
    return std::sscanf(shell.c_str(), "X=%d\nY=%d", &x, &y) == 2;
}

std::vector<XWindowInfo> RoadSession::Windows() const {
    std::vector<XWindowInfo> windows;
    const std::string ids =
        RunCommand("DISPLAY=" + m_server.Name() + " xdotool search --onlyvisible --name '' 2>/dev/null");
    std::istringstream lines(ids);
    std::string id;
    while (std::getline(lines, id)) {
        const std::string prefix = "DISPLAY=" + m_server.Name() + " xdotool ";
        XWindowInfo info;
        info.id = id;
        info.name = RunCommand(prefix + "getwindowname " + id + " 2>/dev/null");
        while (!info.name.empty() && info.name.back() == '\n')
            info.name.pop_back();
        std::istringstream geometry(RunCommand(prefix + "getwindowgeometry --shell " + id + " 2>/dev/null"));
        std::string line;
        int x = 0, y = 0, w = 0, h = 0;
        // Each format matches only the line with its own key; the others leave their variable as
        // it was.
        while (std::getline(geometry, line)) {
            std::sscanf(line.c_str(), "X=%d", &x);
            std::sscanf(line.c_str(), "Y=%d", &y);
            std::sscanf(line.c_str(), "WIDTH=%d", &w);
            std::sscanf(line.c_str(), "HEIGHT=%d", &h);
        }
        info.rect = ScreenRect{x, y, x + w, y + h};
        // A nameless window as wide as the 1280 pixel screen is left out, while narrow nameless
        // ones such as the tool palette stay in.
        if (!info.name.empty() || w < 1280)
            windows.push_back(info);
    }
    return windows;
}

// Looks at least once, so a time of zero is a single check. The text may be any part of a name,
// and the first match in xdotool's order is returned.
XWindowInfo RoadSession::WaitForWindow(const std::string& text, std::chrono::milliseconds time) const {
    const auto deadline = std::chrono::steady_clock::now() + time;
    do {
        for (const XWindowInfo& window : Windows())
            if (window.name.find(text) != std::string::npos)
                return window;
        Pause(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return XWindowInfo{};
}

// Any window whose name contains the text keeps this waiting: "Name" is also found in "Connection
// Name".
bool RoadSession::WaitGone(const std::string& text, std::chrono::milliseconds time) const {
    const auto deadline = std::chrono::steady_clock::now() + time;
    do {
        const std::vector<XWindowInfo> windows = Windows();
        if (std::none_of(windows.begin(), windows.end(),
                         [&](const XWindowInfo& w) { return w.name.find(text) != std::string::npos; }))
            return true;
        Pause(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

// When the screenshot or its loading fails the result is an empty Screen, in which Count finds
// nothing.
Screen RoadSession::Shot(const std::string& name) const {
    Screen screen;
    const std::string path = std::string(WD_ROAD_SHOTS) + "/" + name + ".png";
    if (!m_server.Screenshot(path).empty())
        screen.Load(path);
    return screen;
}

// Takes at least one screenshot, even when the time is zero or negative. pLast receives the latest
// one that loaded, also on a timeout, so the caller can examine what was shown.
bool RoadSession::WaitForScreen(const std::function<bool(const Screen&)>& done,
                                std::chrono::milliseconds time, Screen* pLast) const {
    const auto deadline = std::chrono::steady_clock::now() + time;
    const std::string path = m_folder + "/wait.png";
    do {
        Screen screen;
        if (!m_server.Screenshot(path).empty() && screen.Load(path)) {
            // The condition must be evaluated before the move below, which takes the pixels out of
            // screen.
            const bool bDone = done(screen);
            if (pLast)
                *pLast = std::move(screen);
            if (bDone)
                return true;
        }
        Pause(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

} // namespace wd::test
