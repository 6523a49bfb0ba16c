// The ground of the parameter tests: a profile of its own in a temporary XDG_CONFIG_HOME (no
// application object, so the items use the program's profile there), read and written directly.
#pragma once

#include "params/items/prop_item.h"
#include "platform/win/profile/profile.h"
#include "tests/graphics/archive_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

class ParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wd-params-XXXXXX";
        m_dir = mkdtemp(pattern);
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_hadOld = old != nullptr;
        if (m_hadOld)
            m_old = old;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override {
        if (m_hadOld)
            setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    static std::string Read(LPCSTR section, LPCSTR entry) {
        char buffer[512] = {};
        GetProfileStringA(section, entry, "<missing>", buffer, sizeof buffer);
        return buffer;
    }
    static void Write(LPCSTR section, LPCSTR entry, LPCSTR value) {
        WriteProfileStringA(section, entry, value);
    }
    static std::string ProfileText() {
        std::ifstream file(WdProfilePath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The item written to an archive and read back as a new object.
    static std::unique_ptr<CPropItem> RoundTrip(const CPropItem& item) {
        return std::unique_ptr<CPropItem>(
            static_cast<CPropItem*>(LoadObject(StoreObject(&item), RUNTIME_CLASS(CPropItem)).release()));
    }

private:
    std::string m_dir;
    std::string m_old;
    bool m_hadOld = false;
};
