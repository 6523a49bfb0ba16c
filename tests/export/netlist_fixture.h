// What the walker and netlist tests share: a generated design with its instance tree built, the
// message log collected with message boxes off, and a fresh folder per test.
#pragma once

#include "connect/instance_item.h"
#include "dbcore/alt_format_document.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "tests/generator/hierarchy_generator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace wd_netlist_test {

inline std::vector<std::string>& LoggedLines() {
    static std::vector<std::string> s_lines;
    return s_lines;
}

inline void CollectLog(const CString& text) {
    LoggedLines().emplace_back(text.GetString());
}

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class NetlistTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("wd_netlist_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        LoggedLines().clear();
        m_pOldSink = SetLogSink(&CollectLog);
    }
    void TearDown() override {
        SetLogSink(m_pOldSink);
        std::filesystem::remove_all(m_dir);
    }

    // The design of that shape, its hierarchy built; its top instance.
    CInstanceItem* Generate(const wd_gen::CHierarchyShape& shape, const std::string& name = "design") {
        m_pDesign =
            std::make_unique<wd_gen::CGeneratedHierarchy>(m_engine, shape, PathOf(name + ".wdp").c_str());
        EXPECT_NE(m_pDesign->Document(), nullptr) << std::hex << m_pDesign->Status().GetCode();
        if (m_pDesign->Document() == nullptr)
            return nullptr;
        CStatus status;
        m_pDesign->Document()->BuildHierarchy(status);
        EXPECT_FALSE(status.IsFailure()) << std::hex << status.GetCode();
        return static_cast<CInstanceItem*>(m_pDesign->Document()->GetTopInstance());
    }
    static wd_gen::CHierarchyShape PartsShape(int nLevels, int nInstances) {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = nLevels;
        shape.nInstances = nInstances;
        shape.bParts = true;
        shape.nExtraPins = 1;
        return shape;
    }
    static wd_gen::CHierarchyShape FlatShape() {
        wd_gen::CHierarchyShape shape;
        shape.bParts = true;
        shape.bFlat = true;
        return shape;
    }

    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    bool Logged(const std::string& part) const {
        for (const std::string& line : LoggedLines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::filesystem::path m_dir;
    CMessageBoxesOff m_boxesOff;
    LogSinkProc m_pOldSink = nullptr;
    CModelEngine m_engine;
    std::unique_ptr<wd_gen::CGeneratedHierarchy> m_pDesign;
};

} // namespace wd_netlist_test
