// What the walker and netlist tests share: a generated design with its instance tree built, the
// message log collected with message boxes off, and a fresh folder per test.
#pragma once

#include "connect/definition_access.h"
#include "connect/definition_container.h"
#include "connect/design_nets.h"
#include "connect/instance_item.h"
#include "connect/word_index.h"
#include "dbcore/document/alt_format_document.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_connectivity.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "storage/stored_item_container.h"
#include "tests/generator/hierarchy_generator.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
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

// (instance path, pin) pairs in the canonical form the script prints: one line per net, its pairs
// sorted, the lines sorted; a net of one pair only is left out on both sides.
inline std::string Canonical(const std::map<const void*, std::set<std::string>>& nets) {
    std::set<std::string> lines;
    for (const auto& [pNet, pairs] : nets) {
        if (pairs.size() < 2)
            continue;
        std::string line;
        for (const std::string& pair : pairs)
            line += (line.empty() ? "" : " ") + pair;
        lines.insert(line);
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The design nets over the whole tree, as the parts' pins meet them: each part pin's definition
// net, its mirror in the part's instance, and the design net that mirror belongs to.
inline void CollectPins(CInstanceItem* pInstance, const std::string& path,
                        std::map<const void*, std::set<std::string>>& nets) {
    for (int i = 0; i < pInstance->GetChildCount(); ++i) {
        CInstanceItem* pChild = pInstance->GetChild(i);
        CStatus status;
        const std::string name = pChild->GetName(status).GetString();
        if (!pChild->IsUnresolved(status)) {
            CollectPins(pChild, path + name + ".", nets);
            continue;
        }
        CChildIter pins(pChild->GetMaster(), FALSE);
        while (CPin* pPin = pins.NextPin(status)) {
            auto* pContainer =
                dynamic_cast<CDefinitionContainer*>(wd_definition::ContainerOfPage(pPin->GetPage()));
            CNameValueItem* pNet = pContainer->GetWordIndex().FindNetOfPin(pPin, status);
            CMirroredValue* pMirror =
                pNet != nullptr ? pInstance->FindInArrayByMaster(pNet, status) : nullptr;
            if (pMirror != nullptr && pMirror->GetDesignNet() != nullptr)
                nets[pMirror->GetDesignNet()].insert(path + name + "/" +
                                                     pPin->GetPinName(status).GetString());
        }
    }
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
    // Parts without the gate package, which the tools' net comparisons find no part for.
    CInstanceItem* GenerateWithoutPackage(int nLevels, int nInstances, const std::string& name) {
        wd_gen::CHierarchyShape shape = PartsShape(nLevels, nInstances);
        shape.bPackage = false;
        return Generate(shape, name);
    }
    static wd_gen::CHierarchyShape PartsShape(int nLevels, int nInstances) {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = nLevels;
        shape.nInstances = nInstances;
        shape.bParts = true;
        shape.nExtraPins = 1;
        return shape;
    }
    // Every local name (or net element of the list) of the old name on the definitions' pages takes
    // the new one, and the
    // pages' nets and the hierarchy are built again.
    void RenameNet(const char* pszOld, const char* pszNew,
                   CDrawingPage::EList nList = CDrawingPage::kKind38List) {
        for (int l = 0; l < m_pDesign->GetLevels(); ++l) {
            CStoredItemContainer* pDefinition = m_pDesign->Definition(l);
            CStatus status;
            for (int i = 0; i < pDefinition->GetPageCount(); ++i) {
                CDrawingPage* pPage = pDefinition->LoadItem(i, status);
                if (pPage == nullptr)
                    continue;
                const CShortPtrArray& labels = pPage->GetList(nList);
                for (int j = 0; j < labels.GetSize(); ++j) {
                    auto* pLabel = static_cast<CModelObject*>(labels.GetAt(j));
                    if (pLabel->GetName(status) == pszOld)
                        static_cast<CNetElement*>(pLabel)->SetName(status, pszNew);
                }
                CPageConnectivity::Get().Rebuild(pPage, TRUE, status);
                pDefinition->CommitItem(status, pPage);
            }
        }
        CStatus status;
        m_pDesign->Document()->BuildHierarchy(status);
        EXPECT_FALSE(status.IsFailure()) << std::hex << status.GetCode();
    }
    // The design's own nets over the whole tree in the canonical form of Canonical.
    std::string DesignNetPairs() {
        CDesignNets nets(m_pDesign->Document());
        CStatus status;
        nets.Build(status, Top());
        std::map<const void*, std::set<std::string>> pins;
        CollectPins(Top(), "", pins);
        return Canonical(pins);
    }
    CInstanceItem* Top() const {
        return static_cast<CInstanceItem*>(m_pDesign->Document()->GetTopInstance());
    }

    static wd_gen::CHierarchyShape FlatShape() {
        wd_gen::CHierarchyShape shape;
        shape.bParts = true;
        shape.bFlat = true;
        return shape;
    }

    // The three designs of the golden files in turn (flat, three levels, and the first instance of
    // the three-level one alone): the test gets the target and the golden file's name.
    void ForEachGoldenDesign(const std::string& ending,
                             const std::function<void(CModelObject*, const std::string&)>& test) {
        struct Case {
            wd_gen::CHierarchyShape shape;
            bool bInstance;
            const char* pszName;
        } const cases[] = {
            {FlatShape(), false, "flat"},
            {PartsShape(3, 5), false, "hierarchy"},
            {PartsShape(3, 5), true, "instance"},
        };
        for (const Case& c : cases) {
            CInstanceItem* pTop = Generate(c.shape, std::string("board_") + c.pszName);
            ASSERT_NE(pTop, nullptr);
            test(c.bInstance ? static_cast<CModelObject*>(pTop->GetChild(0)) : m_pDesign->Document(),
                 c.pszName + ending);
            m_pDesign.reset();
        }
    }

    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    // Whether a tool the test feeds its output to is installed (after `make deps` it is).
    static bool HasTool(const char* pszTool) {
        return std::system((std::string("command -v ") + pszTool + " >/dev/null 2>&1").c_str()) == 0;
    }
    // Runs the command in the test's folder, its output (both streams) into the file; its exit code.
    int Run(const std::string& command, const std::string& outputName) const {
        const std::string line =
            "cd '" + m_dir.string() + "' && " + command + " >'" + PathOf(outputName) + "' 2>&1";
        const int nStatus = std::system(line.c_str());
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    }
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
