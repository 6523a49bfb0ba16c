/*
 * Keeps the window hooks in one static list, newest first, and treats the entries of a kind as a
 * chain. CallHook runs only the first hook of its kind; older ones run when that procedure calls
 * CallNextHookEx, which resumes the search just behind the entry of the handle it is given.
 */
#include "platform/win/user/hook.h"

#include "platform/win/user/window_manager.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace wd::user {
namespace {

// The address of the embedded handle serves as the HHOOK. The list holds pointers, so inserting or
// erasing entries does not move a Hook and the handles given out stay valid.
struct Hook {
    HHOOK__ handle{};
    int kind;
    HOOKPROC proc;
};

// Newest first.
std::vector<std::unique_ptr<Hook>>& Hooks() {
    static std::vector<std::unique_ptr<Hook>> s_hooks;
    return s_hooks;
}

LRESULT CallFrom(size_t start, int kind, int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = Hooks();
    for (size_t i = start; i < hooks.size(); ++i)
        if (hooks[i]->kind == kind)
            return hooks[i]->proc(code, wParam, lParam);
    // The end of the chain answers 0, which CBT callers take as leave to go on.
    return 0;
}

} // namespace

LRESULT CallHook(int kind, int code, WPARAM wParam, LPARAM lParam) {
    return CallFrom(0, kind, code, wParam, lParam);
}

} // namespace wd::user

using namespace wd::user;

HHOOK SetWindowsHookExA(int kind, HOOKPROC proc, HINSTANCE, DWORD) {
    if (!proc || (kind != WH_CBT && kind != WH_MSGFILTER))
        return nullptr;
    auto hook = std::make_unique<Hook>();
    hook->kind = kind;
    hook->proc = proc;
    HHOOK handle = &hook->handle;
    Hooks().insert(Hooks().begin(), std::move(hook));
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK handle) {
    auto& hooks = Hooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const auto& h) { return &h->handle == handle; });
    if (it == hooks.end())
        return FALSE;
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK handle, int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = Hooks();
    for (size_t i = 0; i < hooks.size(); ++i)
        if (&hooks[i]->handle == handle)
            return CallFrom(i + 1, hooks[i]->kind, code, wParam, lParam);
    return 0;
}

BOOL CallMsgFilterA(LPMSG msg, int code) {
    return msg && CallHook(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}
