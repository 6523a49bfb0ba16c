// The ground of the settings sheets' tests: the headless display, a profile folder of the test's
// own (XDG_CONFIG_HOME) whose file the test reads back, scripted message boxes (none unexpected),
// and the user's click on a page's or a sheet's button.
#pragma once

#include "platform/afx/dialogs/property_sheet.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/profile/profile.h"
#include "tests/app/frame_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace wd::test {

class SheetTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        char pattern[] = "/tmp/wd-sheets-XXXXXX";
        m_dir = mkdtemp(pattern);
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_old = old, m_hadOld = true;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        WdResetMessageBoxScript();
    }
    void TearDown() override {
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        WdResetMessageBoxScript();
        FrameTest::TearDown();
        if (m_hadOld)
            setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    static std::string ProfileText() {
        std::ifstream file(WdProfilePath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static void Press(HWND hWnd) { Click(hWnd, 3, 3); }
    static void PressOk(CPropertySheet& sheet) { Press(::GetDlgItem(sheet.m_hWnd, IDOK)); }
    static void PressCancel(CPropertySheet& sheet) { Press(::GetDlgItem(sheet.m_hWnd, IDCANCEL)); }

private:
    std::string m_dir;
    std::string m_old;
    bool m_hadOld = false;
};

} // namespace wd::test
