// The real wiredraw program on a virtual X server of its own, as a user meets it: started on a
// design with a profile folder of its own, driven with xdotool, watched through screenshots and
// the names of its X windows.
#pragma once

#include "tests/display/xvfb.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace wd::test {

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
};

// A screenshot, pixels as 0xRRGGBB.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    bool Load(const std::string& png);
    uint32_t At(int x, int y) const;
    // How many pixels of the region have the colour (or, with bNot, any other colour).
    int Count(const ScreenRect& r, uint32_t colour, bool bNot = false) const;
    // Where the image (its pixels, those of its corner colour left out, all but the tolerated
    // share of them exact) first shows within the region; left = -1 when it does not.
    ScreenRect Find(const Screen& image, const ScreenRect& r, double tolerance = 0) const;
};

// A 24-bit Windows bitmap file, as the resources keep their tool bar images.
bool LoadBitmapFile(const std::string& path, Screen& image);

struct XWindowInfo {
    std::string id;
    std::string name;
    ScreenRect rect;
};

class RoadSession {
public:
    RoadSession();
    ~RoadSession();
    RoadSession(const RoadSession&) = delete;
    RoadSession& operator=(const RoadSession&) = delete;

    bool ServerRunning() const { return m_server.Running(); }
    const std::string& Folder() const { return m_folder; }

    // Starts the program on the file; a second start waits for the first to end.
    bool Start(const std::string& file);
    bool Running();
    // Waits for the program to end by itself; kills it after the time.
    bool WaitForExit(std::chrono::milliseconds time);
    void Kill();

    // Sends xdotool the words (keys, clicks, moves); answers whether it ran.
    bool Xdotool(const std::string& words) const;
    void Key(const std::string& keys) const;
    void Click(int x, int y, int nButton = 1) const;
    void DoubleClick(int x, int y) const;
    void Drag(int x0, int y0, int x1, int y1) const;
    void Type(const std::string& text) const;
    // Where the pointer is on the screen; false when xdotool does not answer.
    bool Pointer(int& x, int& y) const;

    // The program's visible top-level windows.
    std::vector<XWindowInfo> Windows() const;
    // Waits until a visible window's name holds the text; the window (id empty when none came).
    XWindowInfo WaitForWindow(const std::string& text, std::chrono::milliseconds time) const;
    bool WaitGone(const std::string& text, std::chrono::milliseconds time) const;

    // A screenshot kept as NAME.png in the screenshot folder.
    Screen Shot(const std::string& name) const;
    // Waits (pumping nothing: the program runs on its own) for the condition over screenshots.
    bool WaitForScreen(const std::function<bool(const Screen&)>& done, std::chrono::milliseconds time,
                       Screen* pLast = nullptr) const;

private:
    Xvfb m_server;
    std::string m_folder;
    pid_t m_pid = -1;
};

void Pause(std::chrono::milliseconds time);

} // namespace wd::test
