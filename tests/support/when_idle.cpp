/*
 * Queues test callbacks and runs them from timers on a hidden window, so whichever message loop is
 * pumping, including a modal one, executes them. WhenIdle pairs each queued callback with one
 * timer, and IdleProc takes one callback from the front per expiry. Steps chains through WhenIdle,
 * queuing the remainder only after a step returns.
 */
#include "tests/support/when_idle.h"

#include "platform/win/user/user.h"

#include <deque>
#include <memory>

namespace wd::test {

namespace {

constexpr const char* kIdleClass = "WdTestIdle";

// Work queued by WhenIdle. A timer runs it: timers come after every other message, and the headless
// clock moves to them only when the loop has nothing else to do.
std::deque<std::function<void()>> g_idleWork;
HWND g_idleWindow = nullptr;
UINT_PTR g_nextTimer = 1;

LRESULT CALLBACK IdleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The timer is killed and the entry popped before the call, because fn may queue more work or
    // enter a nested loop, where a live timer would fire again.
    if (message == WM_TIMER) {
        KillTimer(hwnd, wParam);
        if (!g_idleWork.empty()) {
            auto fn = std::move(g_idleWork.front());
            g_idleWork.pop_front();
            fn();
        }
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND IdleWindow() {
    if (g_idleWindow && IsWindow(g_idleWindow))
        return g_idleWindow;
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, kIdleClass, &wc)) {
        wc.lpfnWndProc = IdleProc;
        wc.lpszClassName = kIdleClass;
        RegisterClassA(&wc);
    }
    g_idleWindow =
        CreateWindowExA(0, kIdleClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    return g_idleWindow;
}

} // namespace

void WhenIdle(std::function<void()> fn) {
    HWND window = IdleWindow();
    g_idleWork.push_back(std::move(fn));
    // A fresh id keeps SetTimer from replacing a pending timer; two callbacks queued together wait
    // 10 and 20 ms.
    SetTimer(window, g_nextTimer++, 10 * static_cast<UINT>(g_idleWork.size()), nullptr);
}

void Steps(std::vector<std::function<void()>> steps) {
    if (steps.empty())
        return;
    // Shared because std::function copies its target.
    auto rest = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
    WhenIdle([rest] {
        auto first = std::move(rest->front());
        rest->erase(rest->begin());
        first();
        Steps(std::move(*rest));
    });
}

void ResetIdleWork() {
    g_idleWork.clear();
    if (g_idleWindow && IsWindow(g_idleWindow))
        DestroyWindow(g_idleWindow);
    g_idleWindow = nullptr;
}

} // namespace wd::test
