// What the control tests share: a headless display, a parent window that records what its
// controls tell it (WM_COMMAND and the owner-draw messages) and can choose their colours, and
// input helpers in client coordinates.
#pragma once

#include "platform/display/headless/headless_display.h"
#include "platform/win/clipboard/clipboard.h"
#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/global_memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wd::test {

struct Command {
    int id;
    int code;
    HWND control;
    bool operator==(const Command&) const = default;
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    display::HeadlessDisplay& Display();
    // A child control of the test's parent window.
    HWND Create(const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy, int id = 100,
                DWORD exStyle = 0);
    void Pump();
    void Click(HWND hwnd, int x, int y, bool doubleClick = false);
    void Press(HWND hwnd, int x, int y);
    void Release(HWND hwnd, int x, int y);
    void MoveTo(HWND hwnd, int x, int y);
    void Key(unsigned vk, bool shift = false, bool control = false);
    void Type(const std::string& text);
    std::string TextOf(HWND hwnd);
    // The WM_COMMAND codes the parent got from one control, in order.
    std::vector<int> CodesFrom(HWND hwnd) const;
    COLORREF Pixel(HWND hwnd, int x, int y);

    HWND m_parent = nullptr;

public:
    static std::vector<Command> s_commands;
    static std::vector<UINT> s_ownerMessages; // WM_DRAWITEM, WM_MEASUREITEM, ... in order
    static std::vector<DRAWITEMSTRUCT> s_drawn;
    static std::vector<DELETEITEMSTRUCT> s_deleted;
    // Answers the parent's messages first when set; true with a result to handle one.
    static std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> s_hook;
    static LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

} // namespace wd::test
