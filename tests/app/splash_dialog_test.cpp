// The start-up splash of the editor: shown for two seconds or until Escape, in the splash or in
// the main window, and the keys and timer that close it go no further; once it is gone, Escape goes
// on as before.
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/windows/wnd.h"
#include "tests/app/editor_fixture.h"

namespace wd::test {
namespace {

using StartupSplash = EditorTest;

TEST_F(StartupSplash, TheSplashIsGoneAfterTwoSecondsOrOnEscape) {
    struct Case {
        const char* name;
        bool escape;
        bool inSplash; // where the Escape is typed
    };
    for (Case c : {Case{"timer", false, false}, Case{"escape in the splash", true, true},
                   Case{"escape in the main window", true, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Start());
        CWnd* pSplash = m_app->GetSplash();
        ASSERT_NE(pSplash, nullptr);
        ASSERT_TRUE(pSplash->IsWindowVisible());
        HWND hSplash = pSplash->m_hWnd;
        // The splash's thread timer or the key that closes it goes no further.
        int nPassedOn = 0;
        auto pump = [&] {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                if (!m_app->PreTranslateMessage(&msg)) {
                    if ((msg.message == WM_TIMER && msg.hwnd == nullptr) ||
                        (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
                        ++nPassedOn;
                    ::TranslateMessage(&msg);
                    ::DispatchMessageA(&msg);
                }
        };
        Display().AdvanceClock(1900);
        pump();
        EXPECT_NE(m_app->GetSplash(), nullptr) << "still up before 2 seconds";
        if (c.escape) {
            ::SetFocus(c.inSplash ? hSplash : MainFrame()->m_hWnd);
            Key(VK_ESCAPE);
        } else {
            Display().AdvanceClock(200);
        }
        pump();
        EXPECT_EQ(m_app->GetSplash(), nullptr);
        EXPECT_FALSE(::IsWindow(hSplash));
        EXPECT_EQ(nPassedOn, 0);
        // With the splash gone, Escape reaches the windows again.
        ::SetFocus(MainFrame()->m_hWnd);
        Key(VK_ESCAPE);
        pump();
        EXPECT_EQ(nPassedOn, 1);
        Stop();
    }
}

} // namespace
} // namespace wd::test
