// What the tests of the test application share: the headless display, a profile and a print
// folder of their own, input injected at windows, and screenshots kept in the build tree.
#pragma once

#include "platform/afx/printing/preview_view.h"
#include "platform/display/headless/headless_display.h"
#include "tests/afx/app/test_app.h"
#include "tests/support/when_idle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace wd::test {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    display::HeadlessDisplay& Display();

public:
    // Clicks at a point of a window's client area (the left button).
    void Click(HWND hwnd, int x, int y);
    void ClickToolButton(UINT nID);

protected:
    void Key(unsigned vk) { Display().TypeKey(vk); }
    void KeyWith(unsigned modifier, unsigned vk);
    void Type(const std::string& text) { Display().TypeText(text); }
    // Posts a command to the main frame, as a menu would (a modal dialog it opens runs in the
    // application's loop, so that the next step reaches it).
    void Command(UINT nID);
    // The active window (a modal dialog while one shows).
    static HWND Current() { return ::GetActiveWindow(); }
    CMainFrame* MainFrame() const { return static_cast<CMainFrame*>(m_app->m_pMainWnd); }
    CNoteDoc* ActiveNote() const;
    int OpenDocuments() const { return m_app->GetOpenDocumentCount(); }
    // Saves a top-level window as a PNG file in the build tree; its path.
    std::string Screenshot(HWND hwnd, const std::string& name);
    std::string TempPath(const std::string& name) const { return m_folder + "/" + name; }
    // Starts the application, runs the steps inside its message loop, and ends it.
    void RunApp(std::vector<std::function<void()>> steps);

    std::string m_folder;
    std::unique_ptr<CTestApp> m_app;
};

} // namespace wd::test
