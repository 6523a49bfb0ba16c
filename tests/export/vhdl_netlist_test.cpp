// The block netlist as structural VHDL over generated designs: its name rule in both modes, its
// files against golden copies, what ghdl makes of them, and the nets read back out of them.
#include "export/framework/export_strings.h"
#include "export/framework/model_walker.h"
#include "export/jobs/vhdl_netlist_job.h"
#include "netlist_fixture.h"

namespace wd_netlist_test {
namespace {

constexpr char kHeader[] = "library ieee;\r\nuse ieee.std_logic_1164.all;\r\n";
constexpr char kSuffix[] = "std_logic";

class VhdlNetlistTest : public NetlistTest {
protected:
    bool Export(const std::string& name, bool bEscape, CModelObject* pTarget = nullptr) {
        CExportJobD job(pTarget != nullptr ? pTarget : m_pDesign->Document(), PathOf(name).c_str(), "{List}",
                        "", bEscape, kHeader, kSuffix, 0);
        m_error = job.GetErrorText().GetString();
        return job.IsAlive() != FALSE;
    }
    // ghdl analyses the file and elaborates its top entity.
    void ExpectGhdlElaborates(const std::string& name, const std::string& top) {
        EXPECT_EQ(Run("rm -f work-obj08.cf && ghdl -a --std=08 " + name + " && ghdl -e --std=08 " + top,
                      "ghdl.txt"),
                  0)
            << ReadWhole(PathOf("ghdl.txt")) << ReadWhole(PathOf(name));
    }
    // The nets the reader finds in the file, then its names after "#".
    std::string ReadNets(const std::string& name, const std::string& top) {
        const std::string script = std::string(WD_SOURCE_DIR) + "/tests/export/vhdl_nets.py";
        EXPECT_EQ(Run("python3 '" + script + "' " + name + " " + top, "nets.txt"), 0)
            << ReadWhole(PathOf("nets.txt"));
        return ReadWhole(PathOf("nets.txt"));
    }
    // Nets that the rewriting mode cannot write: VHDL reserves IN and OUT.
    void RenameReservedNets() {
        RenameNet("IN", "VIN");
        RenameNet("OUT", "VOUT");
    }

    std::string m_error;
};

TEST_F(VhdlNetlistTest, TheNameRuleRewritesOrEscapesWhatVhdlCannotName) {
    using R = CExportJobD::ERuleResult;
    struct Case {
        bool bEscape;
        const char* pszName;
        const char* pszWritten;
        R result;
    } const cases[] = {
        {false, "Zz9", "Zz9", R::kPlain},
        {false, "A_B", "A_B", R::kPlain},
        {false, "A+B", "AplusB", R::kPlain},
        {false, "V-OUT", "VminusOUT", R::kPlain},
        {false, "a\\b", "a_bslash_b", R::kPlain},
        {false, "A#B", "A_35_B", R::kPlain},
        {false, "A_#B", "A_35_B", R::kPlain},
        {false, "D[0:3]", "D_91_0_58_3_93", R::kPlain},
        // VHDL's names hold no "__", no "_" at the end and no minus sign of a negative code.
        {false, "A__B", "A_95_B", R::kPlain},
        {false, "AB_", "AB_95", R::kPlain},
        {false, "a\xC3\xA9", "a_195_169", R::kPlain},
        {false, "1abc", "1abc", R::kPrefix},
        {false, "_x", "_x", R::kPrefix},
        {false, "0", "0", R::kPrefix},
        {false, "signal", "signal", R::kReserved},
        {false, "In", "In", R::kReserved},
        {false, "", "", R::kEmpty},
        {true, "A_B", "A_B", R::kPlain},
        {true, "Zz9", "Zz9", R::kPlain},
        {true, "A-B", "\\A-B\\", R::kPlain},
        {true, "A+B", "\\A+B\\", R::kPlain},
        {true, "a\\b", "\\a\\\\b\\", R::kPlain},
        {true, "A__B", "\\A__B\\", R::kPlain},
        {true, "AB_", "\\AB_\\", R::kPlain},
        {true, "A#B", "\\A#B\\", R::kPlain},
        {true, "_AB", "\\_AB\\", R::kPrefix},
        {true, "1abc", "\\1abc\\", R::kPrefix},
        {true, "signal", "\\signal\\", R::kPlain},
        {true, "IN", "\\IN\\", R::kPlain},
        {true, "", "", R::kEmpty},
    };
    for (const Case& c : cases) {
        CString name = c.pszName;
        EXPECT_EQ(CExportJobD::ApplyNameRule(name, c.bEscape), c.result) << c.pszName << " " << c.bEscape;
        EXPECT_STREQ(name, c.pszWritten) << c.bEscape;
    }
}

// Every reserved word of VHDL-2008 in any case, those whose hashes share a slot among them.
TEST_F(VhdlNetlistTest, EveryReservedWordOfVhdlIsKnown) {
    for (const char* pszWord : {"abs", "ARCHITECTURE", "Entity", "bus", "sll", "group", "report", "inertial",
                                "sra", "others", "postponed", "xor", "vunit", "restrict_guarantee", "units"})
        EXPECT_TRUE(CExportJobD::IsReservedWord(pszWord)) << pszWord;
    for (const char* pszWord : {"std_logic", "busy", "bu", "ieee", "VIN", "N7", "entit"})
        EXPECT_FALSE(CExportJobD::IsReservedWord(pszWord)) << pszWord;
}

// The golden files under tests/export/golden were made once by this job and read by eye: the
// header on every block, the entities of DEF2, DEF1 and the top in that order, each architecture
// declaring the components of the part types and definitions it places and its nets, and the
// extended identifiers of escape mode for the names that start with a digit or are reserved.
// The header's carriage returns are gone.
TEST_F(VhdlNetlistTest, AFlatDesignAThreeLevelOneAndOneInstanceMatchTheirGoldenFilesTwice) {
    ForEachGoldenDesign(".vhd", [&](CModelObject* pTarget, const std::string& golden) {
        EXPECT_TRUE(Export("first.vhd", true, pTarget)) << m_error;
        EXPECT_TRUE(Export("second.vhd", true, pTarget)) << m_error;
        const std::string first = ReadWhole(PathOf("first.vhd"));
        EXPECT_EQ(first, ReadWhole(PathOf("second.vhd"))) << golden;
        EXPECT_EQ(first.find('\r'), std::string::npos) << golden;
        EXPECT_EQ(first, ReadWhole(std::filesystem::path(WD_SOURCE_DIR) / "tests/export/golden" / golden))
            << golden;
    });
}

// Rewriting mode gives plain names only, and a reserved word among them stops the job and leaves
// no file; escape mode writes the same net as an extended identifier.
TEST_F(VhdlNetlistTest, AReservedNetNameStopsTheRewritingJobAndIsEscapedInEscapeMode) {
    ASSERT_NE(Generate(FlatShape(), "board"), nullptr);
    EXPECT_FALSE(Export("board.vhd", false));
    EXPECT_NE(m_error.find("The name IN is a reserved word"), std::string::npos) << m_error;
    EXPECT_FALSE(std::filesystem::exists(PathOf("board.vhd")));
    EXPECT_TRUE(Export("board.vhd", true)) << m_error;
    EXPECT_NE(ReadWhole(PathOf("board.vhd")).find("  signal \\IN\\ : std_logic;\n"), std::string::npos);
}

// A header whose last line has no line end (a text block typed so) still ends before the entity:
// a comment there would take the entity's first line in.
TEST_F(VhdlNetlistTest, AHeaderWithoutALineEndEndsBeforeTheBlock) {
    ASSERT_NE(Generate(FlatShape(), "board"), nullptr);
    CExportJobD job(m_pDesign->Document(), PathOf("board.vhd").c_str(), "{List}", "", 1,
                    "library ieee;\r\nuse ieee.std_logic_1164.all; -- by hand", kSuffix, 0);
    ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
    EXPECT_EQ(ReadWhole(PathOf("board.vhd"))
                  .rfind("library ieee;\nuse ieee.std_logic_1164.all; -- by hand\nentity ", 0),
              0u);
    if (HasTool("ghdl"))
        ExpectGhdlElaborates("board.vhd", "board");
}

// ghdl analyses and elaborates both modes' files of the three-level design with its package, its
// unconnected pins and units that are not placed.
TEST_F(VhdlNetlistTest, GhdlAnalysesAndElaboratesBothModes) {
    if (!HasTool("ghdl"))
        GTEST_SKIP() << "ghdl is not installed (make deps installs it)";
    wd_gen::CHierarchyShape shape = PartsShape(3, 4);
    shape.nExtraPins = 3;
    ASSERT_NE(Generate(shape, "board"), nullptr);
    ASSERT_TRUE(Export("escaped.vhd", true)) << m_error;
    ExpectGhdlElaborates("escaped.vhd", "board");
    RenameReservedNets();
    ASSERT_TRUE(Export("rewritten.vhd", false)) << m_error;
    ExpectGhdlElaborates("rewritten.vhd", "board");
    const std::string file = ReadWhole(PathOf("rewritten.vhd"));
    EXPECT_EQ(file.find('\\'), std::string::npos) << file;
    EXPECT_NE(file.find("  signal N0 : std_logic;\n"), std::string::npos) << file;
}

// Read back out of the file, the nets hold per net the same (instance, pin) pairs as the design's
// own nets, and the names survive: in escape mode as they were (a "-", a leading digit, a reserved
// word), in rewriting mode as plain names, two nets that would be written alike kept apart with a
// warning naming both.
TEST_F(VhdlNetlistTest, TheNetsReadBackAreTheDesignsAndTheirNamesStayApart) {
    if (!HasTool("ghdl") || !HasTool("python3"))
        GTEST_SKIP() << "ghdl or python3 is not installed (make deps installs them)";
    wd_gen::CHierarchyShape shape = PartsShape(3, 5);
    shape.bPackage = false;
    ASSERT_NE(Generate(shape, "board"), nullptr);
    RenameNet("OUT", "V-OUT");
    const std::string expected = DesignNetPairs();
    ASSERT_FALSE(expected.empty());

    ASSERT_TRUE(Export("escaped.vhd", true)) << m_error;
    ExpectGhdlElaborates("escaped.vhd", "board");
    const std::string escaped = ReadNets("escaped.vhd", "board");
    EXPECT_EQ(escaped.substr(0, escaped.find('#')), expected);
    for (const char* pszName : {"#V-OUT\n", "#0\n", "#IN\n"})
        EXPECT_NE(escaped.find(pszName), std::string::npos) << pszName << escaped;

    // Two nets that the rewriting makes alike: V-OUT and VminusOUT.
    RenameNet("IN", "VminusOUT");
    LoggedLines().clear();
    ASSERT_TRUE(Export("rewritten.vhd", false)) << m_error;
    ExpectGhdlElaborates("rewritten.vhd", "board");
    // The design keeps its nets' names in capitals: VMINUSOUT, which VHDL reads as VminusOUT.
    EXPECT_TRUE(Logged("The names VMINUSOUT and V-OUT would be written alike") ||
                Logged("The names V-OUT and VMINUSOUT would be written alike"));
    const std::string rewritten = ReadNets("rewritten.vhd", "board");
    // The pins' names are rewritten too: "1" is written P1.
    std::string renamed = expected;
    for (const char* pszPin : {"1", "2"}) {
        for (size_t i = 0; (i = renamed.find(std::string("/") + pszPin, i)) != std::string::npos; i += 3)
            renamed.replace(i, 2, std::string("/P") + pszPin);
    }
    EXPECT_EQ(rewritten.substr(0, rewritten.find('#')), renamed);
    EXPECT_TRUE((rewritten.find("#VminusOUT\n") != std::string::npos &&
                 rewritten.find("#VMINUSOUT_2\n") != std::string::npos) ||
                (rewritten.find("#VminusOUT_2\n") != std::string::npos &&
                 rewritten.find("#VMINUSOUT\n") != std::string::npos))
        << rewritten;
    for (const char* pszName : {"#N0\n", "#VCC\n"})
        EXPECT_NE(rewritten.find(pszName), std::string::npos) << pszName << rewritten;
}

// A design whose file is named as one of its definitions: its own entity takes a number, and the
// definition's entity, with the levels below it, is still written.
TEST_F(VhdlNetlistTest, ADesignNamedAsItsDefinitionKeepsEveryEntity) {
    if (!HasTool("ghdl") || !HasTool("python3"))
        GTEST_SKIP() << "ghdl or python3 is not installed (make deps installs them)";
    ASSERT_NE(GenerateWithoutPackage(3, 2, "DEF2"), nullptr);
    ASSERT_TRUE(Export("DEF2.vhd", true)) << m_error;
    ExpectGhdlElaborates("DEF2.vhd", "DEF2_2");
    const std::string nets = ReadNets("DEF2.vhd", "DEF2_2");
    EXPECT_EQ(nets.substr(0, nets.find('#')), DesignNetPairs()) << ReadWhole(PathOf("DEF2.vhd"));
}

// The framework's pin and child numbers: the net at a part pin or a hierarchical instance's pin,
// named and numbered by its mirror in the instance that holds the pin; a pin of a unit that is not
// placed, or that no net holds, gives an empty name and -1, as does a dead job.
TEST_F(VhdlNetlistTest, TheJobNamesAndNumbersTheNetsAtTheWalkersPins) {
    ASSERT_NE(Generate(PartsShape(2, 3), "board"), nullptr);
    CJob job(m_pDesign->Document(), "", "", CJob::kAlive);
    ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
    job.StartModelWalk();
    CModelWalkJob& walker = *job.GetWalker();
    // The net mirrors of the target by name: what the numbers must name.
    std::map<std::string, int64_t> numbers;
    while (job.NextSubInstance()) {
        const std::string name = job.GetSubInstanceName().GetString();
        numbers[name] = CJob::IdentityWord(job.GetCurrentSubInstance());
    }
    std::map<std::string, std::string> pins;
    while (walker.NextGroup())
        while (walker.Run(1)) {
            const std::string net = job.GetWalkPinName().GetString();
            const int64_t nNumber = job.GetWalkPinNumber();
            pins[std::string(walker.GetCurrentReference().GetString()) + "/" +
                 walker.GetPinName().GetString()] = net;
            EXPECT_EQ(nNumber, net.empty() ? -1 : numbers.at(net)) << net;
        }
    EXPECT_EQ(pins.at("R1/1"), "IN");
    EXPECT_EQ(pins.at("R1/2"), "OUT");
    // IC1's units C and D are not placed; B's output no net holds.
    EXPECT_EQ(pins.at("IC1/A_C"), "");
    EXPECT_EQ(pins.at("IC1/Y_B"), "");
    int nConnectionPins = 0;
    while (walker.NextConnection())
        while (walker.NextConnectionPin()) {
            const std::string net = job.GetConnectionPinName().GetString();

            EXPECT_EQ(job.GetConnectionPinNumber(), net.empty() ? -1 : numbers.at(net)) << net;
            nConnectionPins += net.empty() ? 0 : 1;
        }
    EXPECT_GT(nConnectionPins, 6);
    // A child's number is the target's mirror of the net its port joins.
    int nChildren = 0;
    while (job.NextChild()) {
        const std::string name = job.GetChildName().GetString();
        const int64_t nNumber = job.GetChildNumber();
        if (numbers.count(name) != 0) {
            EXPECT_EQ(nNumber, numbers.at(name)) << name;
            ++nChildren;
        }
    }
    EXPECT_GT(nChildren, 3);
    job.Stop(IDS_EXPORT_CANCELLED);
    walker.NextGroup();
    walker.Run(1);
    EXPECT_STREQ(job.GetWalkPinName(), "");
    EXPECT_EQ(job.GetWalkPinNumber(), -1);
    EXPECT_EQ(job.GetChildNumber(), -1);
}

} // namespace
} // namespace wd_netlist_test
