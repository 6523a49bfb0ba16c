// What the window tests of the class library share: the headless display, input in client
// coordinates, and a clean desktop (no windows, no temporary objects) between tests.
#pragma once

#include "platform/afx/windows/wnd_message_map.h"
#include "platform/display/headless/headless_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wd::test {

class AfxWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static display::HeadlessDisplay& Display();
    static void Pump();
    static void Click(HWND hwnd, int x, int y);
    static void Key(unsigned vk) { Display().TypeKey(vk); }
    static void Type(const std::string& text) { Display().TypeText(text); }
    // The pixels of a window as it shows them (frame and bars too), along a row (vertical false)
    // or column at the given offset from its left or top edge; a negative offset counts from the
    // right or bottom edge.
    static std::vector<COLORREF> WindowPixels(HWND hwnd, bool vertical, int offset);
    // Where the test's files go (inside the build tree).
    static std::string OutputPath(const std::string& name);
};

// A window of class Wnd that counts the messages of one kind it is given.
template <class Wnd, UINT kMessage>
class CMessageCounter : public Wnd {
public:
    int m_nCounted = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kMessage)
            ++m_nCounted;
        return Wnd::WindowProc(message, wParam, lParam);
    }
};

// A window test with a frame of class Frame, 600 x 400, made before each test and destroyed after.
template <class Frame>
class AfxFrameTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        m_pFrame = new Frame; // the frame and its children delete themselves with their windows
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
    }
    void TearDown() override {
        m_pFrame->DestroyWindow();
        AfxWindowTest::TearDown();
    }
    Frame* m_pFrame = nullptr;
};

} // namespace wd::test
