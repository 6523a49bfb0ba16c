// A frame test with a profile of its own: the dialogs that keep their values find none kept.
#pragma once

#include "tests/app/frame_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace wd::test {

class OwnProfileTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        char pattern[] = "/tmp/wd-profile-XXXXXX";
        m_dir = mkdtemp(pattern);
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_old = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override {
        if (m_old)
            setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        FrameTest::TearDown();
    }

private:
    std::string m_dir;
    std::optional<std::string> m_old;
};

} // namespace wd::test
