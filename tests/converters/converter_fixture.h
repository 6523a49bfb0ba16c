// What the converter tests share: a fresh folder per test, the message log collected, message
// boxes off, and small file helpers.
#pragma once

#include "foundation/error_report.h"
#include "foundation/message_log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wd_conv_test {

// The log sink is a plain function with no object to write to, so the lines live in one list for
// the whole process. It is created on first use and emptied by each test's SetUp.
inline std::vector<std::string>& LoggedLines() {
    static std::vector<std::string> s_lines;
    return s_lines;
}

inline void CollectLog(const CString& text) {
    LoggedLines().emplace_back(text.GetString());
}

// A file that cannot be opened gives an empty string, just like an empty file. Tests for absence
// must ask the file system instead.
inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces existing content, and the stream closes on return, so the bytes can be read back at
// once. The folder must already exist.
inline void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class ConverterTest : public ::testing::Test {
protected:
    // Process id and test name keep parallel runs apart. A folder left by an earlier run is
    // removed first, so that every test starts empty.
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("wd_conv_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        LoggedLines().clear();
        m_pOldSink = SetLogSink(&CollectLog);
    }
    void TearDown() override {
        // The old sink is put back first, so messages after this point no longer reach the shared
        // list.
        SetLogSink(m_pOldSink);
        std::filesystem::remove_all(m_dir);
    }
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    bool Logged(const std::string& part) const {
        for (const std::string& line : LoggedLines()) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::filesystem::path m_dir;
    CMessageBoxesOff m_boxesOff;
    LogSinkProc m_pOldSink = nullptr;
};

} // namespace wd_conv_test
