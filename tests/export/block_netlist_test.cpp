// The block netlist (structural Verilog) over generated designs: its name check, its files
// against golden copies, and what the tools that read Verilog make of them.
#include "connect/definition_access.h"
#include "connect/definition_container.h"
#include "connect/word_index.h"
#include "dbcore/named_lists/named_list.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "export/framework/model_walker.h"
#include "export/jobs/block_netlist_job.h"
#include "netlist_fixture.h"

#include <map>
#include <set>

namespace wd_netlist_test {
namespace {

class BlockNetlistTest : public NetlistTest {
protected:
    std::string Export(CModelObject* pTarget, const std::string& name, bool& bAlive) {
        CExportJobC job(pTarget, PathOf(name).c_str(), "{List}", "", 0);
        bAlive = job.IsAlive() != FALSE;
        return ReadWhole(PathOf(name));
    }
};

// The golden files under tests/export/golden were made once by this job and read by eye: the
// part types' modules first, then the definitions' modules depth first (DEF2, DEF1, the top),
// escaped names where a name starts with a digit, and the pins of units not placed, or that no
// net holds, left out of the instances.
std::string Golden(const std::string& name) {
    return ReadWhole(std::filesystem::path(WD_SOURCE_DIR) / "tests/export/golden" / name);
}

TEST_F(BlockNetlistTest, TheNameCheckEscapesWhatVerilogCannotNameAndRefusesReservedAndEmptyNames) {
    struct Case {
        const char* pszName;
        const char* pszWritten; // null: refused
        int nWarnings;
    } const cases[] = {
        {"AB_1$", "AB_1$", 0},
        {"Zz9", "Zz9", 0},
        {"z0Z", "z0Z", 0},
        {"_x", "_x", 0},
        {"A-B", "\\A-B ", 1},
        {"a-b+c", "\\a-b+c ", 2},
        {"1abc", "\\1abc ", 0},
        {"0", "\\0 ", 0},
        {"D[0:3]", "\\D[0:3] ", 3},
        {"a\xC3\xA9", "\\a\xC3\xA9 ", 1},
        {"\xC3\xA9t\xC3\xA9", "\\\xC3\xA9t\xC3\xA9 ", 1},
        {"module", nullptr, 0},
        {"Design", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        LoggedLines().clear();
        CString name = c.pszName, message;
        const bool bPassed = CExportJobC::CheckNameText(name, "R7", message);
        EXPECT_EQ(bPassed, c.pszWritten != nullptr) << c.pszName;
        if (c.pszWritten != nullptr) {
            EXPECT_STREQ(name, c.pszWritten);
            EXPECT_EQ(LoggedLines().size(), static_cast<size_t>(c.nWarnings)) << c.pszName;
        } else {
            const char* pszExpected = *c.pszName != 0 ? "reserved word" : "An empty name of R7";
            EXPECT_TRUE(Logged(pszExpected)) << c.pszName;
            EXPECT_NE(std::string(message.GetString()).find(pszExpected), std::string::npos) << c.pszName;
        }
    }
}

// The hash takes each byte as a signed 8-bit value widened to 16 bits.
TEST_F(BlockNetlistTest, TheReservedWordHashTakesBytesAsSignedValues) {
    const auto hash = [](const std::string& text) {
        unsigned h = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned c = static_cast<uint16_t>(static_cast<signed char>(text[i]));
            const unsigned k = i % 8;
            h = ((h ^ ((c << (k + 8)) & 0xFFFF) ^ ((c << k) & 0xFFFF)) & 0xFFFF) % 535;
        }
        return h;
    };
    for (const char* pszName :
         {"module", "endmodule", "\xC3\xA9t\xC3\xA9", "\xFF\x80\xFF\x80\xFF\x80\xFF\x80\xFF"})
        EXPECT_EQ(CExportJobC::HashName(pszName), hash(pszName)) << pszName;
    EXPECT_TRUE(CExportJobC::IsReservedWord("ENDMODULE"));
    EXPECT_FALSE(CExportJobC::IsReservedWord("\xC3\xA9ndmodule"));
}

TEST_F(BlockNetlistTest, AFlatDesignAThreeLevelOneAndOneInstanceMatchTheirGoldenFilesTwice) {
    ForEachGoldenDesign(".v", [&](CModelObject* pTarget, const std::string& golden) {
        bool bAlive = false;
        const std::string first = Export(pTarget, "first.v", bAlive);
        EXPECT_TRUE(bAlive) << golden;
        EXPECT_EQ(first, Export(pTarget, "second.v", bAlive)) << golden;
        EXPECT_EQ(first, Golden(golden)) << golden;
    });
}

// A net named by a reserved word stops the job with the word in its message, and the file is not
// left behind half written.
TEST_F(BlockNetlistTest, AReservedNetNameStopsTheJobAndLeavesNoFile) {
    ASSERT_NE(Generate(FlatShape(), "board"), nullptr);
    RenameNet("IN", "wire");
    CExportJobC job(m_pDesign->Document(), PathOf("board.v").c_str(), "{List}", "", 0);
    EXPECT_FALSE(job.IsAlive());
    EXPECT_NE(std::string(job.GetErrorText().GetString()).find("The name WIRE is a reserved word"),
              std::string::npos)
        << job.GetErrorText().GetString();
    EXPECT_FALSE(std::filesystem::exists(PathOf("board.v")));
}

// Nets take upper-case names: a port "a" joins the net A inside, and the module joins the two.
TEST_F(BlockNetlistTest, APortWhoseNetIsNamedOtherwiseIsJoinedToIt) {
    if (!HasTool("yosys"))
        GTEST_SKIP() << "yosys is not installed (make deps installs it)";
    ASSERT_NE(Generate(PartsShape(2, 3), "board"), nullptr);
    RenameNet("A", "a", CDrawingPage::kKind23List);
    CExportJobC job(m_pDesign->Document(), PathOf("board.v").c_str(), "{List}", "", 0);
    ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
    const std::string file = ReadWhole(PathOf("board.v"));
    EXPECT_NE(file.find("module board(D0, D1, D2, D3, Y, a);"), std::string::npos) << file;
    EXPECT_NE(file.find("\noutput a;\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\nassign a = A;\n"), std::string::npos) << file;
    EXPECT_NE(file.find("DEF1 U1 (.A(A), "), std::string::npos) << file;
    EXPECT_EQ(Run("yosys -q -p 'read_verilog board.v; hierarchy -check -top board'", "yosys.txt"), 0)
        << ReadWhole(PathOf("yosys.txt")) << file;
    if (HasTool("iverilog")) {
        EXPECT_EQ(Run("iverilog -t null board.v", "iverilog.txt"), 0)
            << ReadWhole(PathOf("iverilog.txt")) << file;
    }
}

// iverilog elaborates it, yosys finds every module (hierarchy -check) and verilator's lint has no
// error, for the three-level design with its package, unconnected pins and a broken pin list.
TEST_F(BlockNetlistTest, TheToolsThatReadVerilogAcceptTheFile) {
    for (const char* pszTool : {"iverilog", "yosys", "verilator"})
        if (!HasTool(pszTool))
            GTEST_SKIP() << pszTool << " is not installed (make deps installs it)";
    // Eight unconnected pins more on each block: its module's pin list breaks past column 60.
    wd_gen::CHierarchyShape shape = PartsShape(3, 13);
    shape.nExtraPins = wd_gen::CGeneratedHierarchy::kMaxExtraPins;
    ASSERT_NE(Generate(shape, "board"), nullptr);
    CExportJobC job(m_pDesign->Document(), PathOf("board.v").c_str(), "{List}", "", 0);
    ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
    EXPECT_NE(ReadWhole(PathOf("board.v"))
                  .find("module DEF2(A, Y, P, D0, D1, D2, D3, E1, E2, E3, E4, E5, E6,\n    E7"),
              std::string::npos)
        << ReadWhole(PathOf("board.v"));
    EXPECT_EQ(Run("iverilog -t null board.v", "iverilog.txt"), 0) << ReadWhole(PathOf("iverilog.txt"));
    EXPECT_EQ(Run("yosys -q -p 'read_verilog board.v; hierarchy -check -top board; stat'", "yosys.txt"), 0)
        << ReadWhole(PathOf("yosys.txt"));
    Run("verilator --lint-only -Wno-fatal --top-module board board.v", "verilator.txt");
    EXPECT_EQ(ReadWhole(PathOf("verilator.txt")).find("%Error"), std::string::npos)
        << ReadWhole(PathOf("verilator.txt"));
}

// yosys reads the file, flattens the hierarchy and writes its netlist as JSON: per net the same
// (instance, pin) pairs as the design's own nets, and the escaped net names (a "-", a leading
// digit) are the names of the design.
TEST_F(BlockNetlistTest, YosysFindsTheDesignsOwnNetsInTheFile) {
    if (!HasTool("yosys") || !HasTool("python3"))
        GTEST_SKIP() << "yosys or python3 is not installed (make deps installs them)";
    wd_gen::CHierarchyShape shape = PartsShape(3, 5);
    shape.bPackage = false;
    ASSERT_NE(Generate(shape, "board"), nullptr);
    RenameNet("OUT", "V-OUT");
    CExportJobC job(m_pDesign->Document(), PathOf("board.v").c_str(), "{List}", "", 0);
    ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
    ASSERT_EQ(
        Run("yosys -q -p 'read_verilog board.v; hierarchy -check -top board; flatten; write_json board.json'",
            "yosys.txt"),
        0)
        << ReadWhole(PathOf("yosys.txt"));
    const std::string script = std::string(WD_SOURCE_DIR) + "/tests/export/yosys_nets.py";
    ASSERT_EQ(Run("python3 '" + script + "' board.json board", "nets.txt"), 0)
        << ReadWhole(PathOf("nets.txt"));
    const std::string fromYosys = ReadWhole(PathOf("nets.txt"));

    const std::string expected = DesignNetPairs();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(fromYosys.substr(0, fromYosys.find("#")), expected);
    // The names the file gave its nets: the escaped ones came back as they were.
    EXPECT_NE(fromYosys.find("#V-OUT\n"), std::string::npos) << fromYosys;
    EXPECT_NE(fromYosys.find("#0\n"), std::string::npos) << fromYosys;
}

// A design whose file is named as one of its definitions, or as a part type: its own module takes
// a number (logged), and the module of that name, with the levels below it, is still written, so
// that yosys finds every part on the design's own nets.
TEST_F(BlockNetlistTest, ADesignNamedAsItsDefinitionOrAPartTypeKeepsEveryModule) {
    if (!HasTool("yosys") || !HasTool("python3"))
        GTEST_SKIP() << "yosys or python3 is not installed (make deps installs them)";
    for (const std::string name : {"DEF2", "RES"}) {
        ASSERT_NE(GenerateWithoutPackage(3, 2, name), nullptr);
        LoggedLines().clear();
        CExportJobC job(m_pDesign->Document(), PathOf(name + ".v").c_str(), "{List}", "", 0);
        ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
        const std::string file = ReadWhole(PathOf(name + ".v"));
        const std::string top = name + "_2";
        EXPECT_NE(file.find("\nmodule " + top + "("), std::string::npos) << file;
        EXPECT_NE(file.find("module DEF2("), std::string::npos) << file;
        EXPECT_NE(file.find("module RES ("), std::string::npos) << file;
        EXPECT_TRUE(Logged("The name " + name + " is written as " + top + "."));
        ASSERT_EQ(Run("yosys -q -p 'read_verilog " + name + ".v; hierarchy -check -top " + top +
                          "; flatten; write_json board.json'",
                      "yosys.txt"),
                  0)
            << ReadWhole(PathOf("yosys.txt")) << file;
        const std::string script = std::string(WD_SOURCE_DIR) + "/tests/export/yosys_nets.py";
        ASSERT_EQ(Run("python3 '" + script + "' board.json " + top, "nets.txt"), 0)
            << ReadWhole(PathOf("nets.txt"));
        const std::string nets = ReadWhole(PathOf("nets.txt"));
        EXPECT_EQ(nets.substr(0, nets.find('#')), DesignNetPairs()) << name << "\n" << file;
        m_pDesign.reset();
    }
}

// A part's bus pin D[0:3] on the bus Q[3:0] joins the bus member by member, each member at its
// offset (D0, the range's first, on Q3): for the job's pin names and the Verilog's pin entries.
TEST_F(BlockNetlistTest, APartsBusPinJoinsTheBusMemberByMember) {
    ASSERT_NE(Generate(FlatShape(), "board"), nullptr);
    CStoredItemContainer* pDefinition = m_pDesign->Definition(0);
    CStatus status;
    CDrawingPage* pPage = pDefinition->LoadItem(0, status);
    ASSERT_NE(pPage, nullptr);
    CModelDocument* pDocument = pPage->GetDocument(status);
    auto* pList = static_cast<CNamedList*>(pDocument->LoadNamedList("BLOCKS", status));
    ASSERT_NE(pList, nullptr);
    // A block symbol placed as a part (left unexpanded), away from the page's other parts.
    auto* pPart = static_cast<CKind13Element*>(
        pPage->AddInstanceElement(status, "X1", "BLOCKS", pDocument->FindTitledDrawing("BLOCK", status),
                                  pList->GetItem(0, status), 4000, 4000, 0, 0, 0));
    ASSERT_NE(pPart, nullptr);
    pPart->SetText(status, "X1");
    CPin* pBusPin = nullptr;
    for (int i = 0; i < pPart->GetPinCount(); ++i)
        if (pPart->GetPin(i)->Kind() == WD_KIND_RANGE_PIN)
            pBusPin = pPart->GetPin(i);
    ASSERT_NE(pBusPin, nullptr);
    const POINT at = pBusPin->GetConnectionPoint(status);
    const POINT end{at.x, at.y + 40};
    ASSERT_NE(pPage->AddNamedBus(status, "Q[3:0]", at, end, 0), nullptr);
    ASSERT_NE(pPage->AddKind38Element(status, "Q[3:0]", pDocument->FindTitledDrawing("PORT", status), end.x,
                                      end.y, 0, 0),
              nullptr);
    CPageConnectivity::Get().Rebuild(pPage, TRUE, status);
    pDefinition->CommitItem(status, pPage);
    m_pDesign->Document()->BuildHierarchy(status);
    ASSERT_FALSE(status.IsFailure()) << std::hex << status.GetCode();

    CJob job(m_pDesign->Document(), "", "", CJob::kAlive);
    job.StartModelWalk();
    ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
    CModelWalkJob& walker = *job.GetWalker();
    std::map<std::string, std::string> pins;
    while (walker.NextGroup())
        while (walker.Run(1))
            if (walker.GetCurrentReference() == "X1" && walker.GetPinName().Left(1) == "D")
                pins[walker.GetPinName().GetString()] = job.GetWalkPinName().GetString();
    EXPECT_EQ(pins,
              (std::map<std::string, std::string>{{"D0", "Q3"}, {"D1", "Q2"}, {"D2", "Q1"}, {"D3", "Q0"}}));

    bool bAlive = false;
    const std::string file = Export(m_pDesign->Document(), "board.v", bAlive);
    ASSERT_TRUE(bAlive);
    EXPECT_NE(file.find(".D0(Q3), .D1(Q2), .D2(Q1), .D3(Q0)"), std::string::npos) << file;
    if (HasTool("iverilog")) {
        EXPECT_EQ(Run("iverilog -t null board.v", "iverilog.txt"), 0)
            << ReadWhole(PathOf("iverilog.txt")) << file;
    }
}

// A net named as a part of its module (Verilog names both in one scope): the part's instance takes
// a number (logged), and yosys finds every part on the design's own nets.
TEST_F(BlockNetlistTest, APartNamedAsANetOfItsModuleIsWrittenApart) {
    if (!HasTool("yosys") || !HasTool("python3"))
        GTEST_SKIP() << "yosys or python3 is not installed (make deps installs them)";
    ASSERT_NE(GenerateWithoutPackage(2, 3, "board"), nullptr);
    RenameNet("OUT", "R1");
    CExportJobC job(m_pDesign->Document(), PathOf("board.v").c_str(), "{List}", "", 0);
    ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
    const std::string file = ReadWhole(PathOf("board.v"));
    EXPECT_NE(file.find("\nRES R1_2(.\\1 (IN), .\\2 (R1)"), std::string::npos) << file;
    EXPECT_TRUE(Logged("The name R1 is written as R1_2."));
    ASSERT_EQ(
        Run("yosys -q -p 'read_verilog board.v; hierarchy -check -top board; flatten; write_json board.json'",
            "yosys.txt"),
        0)
        << ReadWhole(PathOf("yosys.txt")) << file;
    const std::string script = std::string(WD_SOURCE_DIR) + "/tests/export/yosys_nets.py";
    ASSERT_EQ(Run("python3 '" + script + "' board.json board", "nets.txt"), 0)
        << ReadWhole(PathOf("nets.txt"));
    const std::string nets = ReadWhole(PathOf("nets.txt"));
    std::string expected = DesignNetPairs();
    for (size_t i = 0; (i = expected.find("R1/", i)) != std::string::npos; i += 5)
        expected.replace(i, 3, "R1_2/");
    EXPECT_EQ(nets.substr(0, nets.find('#')), expected) << file;
}

} // namespace
} // namespace wd_netlist_test
