// What the window-manager tests share: a headless display, a message log written by the test
// windows' procedure, and expected message sequences as tables.
#pragma once

#include "platform/display/headless/headless_display.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/user/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace wd::test {

struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One expected message: which window (by the name the test gave it), which message, and the
// wParam when it matters.
struct Expect {
    const char* window;
    UINT message;
    bool checkWParam = false;
    WPARAM wParam = 0;
};
inline Expect E(const char* window, UINT message) {
    return Expect{window, message};
}
inline Expect E(const char* window, UINT message, WPARAM wParam) {
    return Expect{window, message, true, wParam};
}

class UserTest : public ::testing::Test {
protected:
    static constexpr const char* kClass = "WdTestWindow";
    static constexpr const char* kDblClass = "WdTestDblWindow";

    void SetUp() override;
    void TearDown() override;

    display::HeadlessDisplay& Display();
    HWND CreateTop(const char* name, int x = 100, int y = 100, int cx = 400, int cy = 300,
                   DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, const char* cls = kClass);
    HWND CreateChild(const char* name, HWND parent, int x, int y, int cx, int cy, DWORD style = WS_VISIBLE,
                     const char* cls = kClass, int id = 1);
    // Dispatches everything that is waiting (paint included), as a message loop would.
    void Pump();
    void ClearLog() { s_log.clear(); }
    // The log as "window message" lines, for readable failures.
    std::vector<std::string> Describe(const std::vector<Logged>& log) const;
    std::vector<std::string> Describe(const std::vector<Expect>& expected) const;
    // The logged messages, without those the test does not follow.
    std::vector<Logged> Log() const;
    void ExpectSequence(const std::vector<Expect>& expected, const char* what);
    POINT ClientPoint(HWND hwnd, int x, int y) const;
    COLORREF SurfacePixel(HWND top, int x, int y);

    std::map<HWND, std::string> m_names;

public:
    static std::vector<Logged> s_log;
    // Called for each message before the default handling; answer true with a result to handle it.
    static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> s_hook;
    static LRESULT CALLBACK LogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

std::string MessageName(UINT message);

} // namespace wd::test
