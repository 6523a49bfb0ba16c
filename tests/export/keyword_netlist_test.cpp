// The keyword netlist (a SPICE deck) over generated designs: its files against golden copies, the
// generated numbers of unconnected pins, and ngspice running the deck.
#include "export/jobs/keyword_netlist_job.h"
#include "netlist_fixture.h"

#include <regex>

namespace wd_netlist_test {
namespace {

class KeywordNetlistTest : public NetlistTest {
protected:
    // The deck (and with two files the name table) of the target; whether the job finished.
    bool Export(CModelObject* pTarget, const std::string& name, int nSingleFile = 1) {
        CExportJobE job(pTarget, PathOf(name + ".cir").c_str(), PathOf(name + ".tab").c_str(), "{Value}", "",
                        1, nSingleFile, 0);
        m_error = job.GetErrorText().GetString();
        return job.IsAlive() != FALSE;
    }
    // The deck with the header's date and its fields of the design's path masked: what the
    // golden files hold.
    std::string Deck(const std::string& name) const {
        const std::string text = ReadWhole(PathOf(name + ".cir"));
        return std::regex_replace(std::regex_replace(text, std::regex("Date: [^\n]*"), "Date: DATE"),
                                  std::regex("\n\\* [^\n]* Rev: [^\n]*"), "\n* FIELD1 Rev: FIELD2");
    }
    static wd_gen::CHierarchyShape Simulated(wd_gen::CHierarchyShape shape) {
        shape.bPackage = false;
        return shape;
    }

    std::string m_error;
};

// The golden files under tests/export/golden were made once by this job and read by eye: the
// header comments, the nets as comments, one element line per part with its nets in pin order
// and its value, an X line per hierarchical instance with its definition, ".END", then each
// definition below once as a .SUBCKT of its pins; the package's units that are not placed
// write NC, pins that no net holds a number counting down from 32768 over the whole file.
TEST_F(KeywordNetlistTest, AFlatDesignAThreeLevelOneAndOneInstanceMatchTheirGoldenFilesTwice) {
    struct Case {
        wd_gen::CHierarchyShape shape;
        bool bInstance;
        const char* pszGolden;
    } const cases[] = {
        {FlatShape(), false, "flat"},
        {PartsShape(3, 5), false, "hierarchy"},
        {PartsShape(3, 5), true, "instance"},
    };
    for (const Case& c : cases) {
        CInstanceItem* pTop = Generate(c.shape, std::string("board_") + c.pszGolden);
        ASSERT_NE(pTop, nullptr);
        CModelObject* pTarget =
            c.bInstance ? static_cast<CModelObject*>(pTop->GetChild(0)) : m_pDesign->Document();
        EXPECT_TRUE(Export(pTarget, "first")) << m_error;
        EXPECT_TRUE(Export(pTarget, "second")) << m_error;
        EXPECT_EQ(ReadWhole(PathOf("first.cir")), ReadWhole(PathOf("second.cir"))) << c.pszGolden;
        const std::string golden = std::string(c.pszGolden) + ".cir";
        EXPECT_EQ(Deck("first"),
                  ReadWhole(std::filesystem::path(WD_SOURCE_DIR) / "tests/export/golden" / golden))
            << c.pszGolden;
        m_pDesign.reset();
    }
}

// The numbers of unconnected pins count down from 32768 across the nested blocks, each once.
TEST_F(KeywordNetlistTest, GeneratedNumbersCountDownOnceAcrossTheWholeDeck) {
    ASSERT_NE(Generate(PartsShape(3, 13), "board"), nullptr);
    ASSERT_TRUE(Export(m_pDesign->Document(), "board")) << m_error;
    const std::string deck = ReadWhole(PathOf("board.cir"));
    std::vector<int> numbers;
    const std::regex number(" (3276[0-9]|327[0-5][0-9])(?=[ \n])");
    for (auto it = std::sregex_iterator(deck.begin(), deck.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stoi((*it)[1]));
    ASSERT_GT(numbers.size(), 3u) << deck;
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], CExportJobE::kFirstGeneratedNumber - static_cast<int>(i)) << deck;
}

// In two-file mode nets are numbered by their items; the generated numbers stop, with their
// message and no file left, before they would reach a number an item takes.
TEST_F(KeywordNetlistTest, GeneratedNumbersNeverReachTheNumbersOfTheDesignsItems) {
    ASSERT_NE(Generate(PartsShape(3, 5), "board"), nullptr);
    ASSERT_TRUE(Export(m_pDesign->Document(), "board", 0)) << m_error;
    EXPECT_NE(ReadWhole(PathOf("board.tab")).find(" IN\n"), std::string::npos);
    EXPECT_NE(ReadWhole(PathOf("board.cir")).find(" 32768"), std::string::npos);

    m_pDesign->Document()->SetItemCounter(CExportJobE::kFirstGeneratedNumber - 2);
    std::filesystem::remove(PathOf("board.cir"));
    std::filesystem::remove(PathOf("board.tab"));
    EXPECT_FALSE(Export(m_pDesign->Document(), "board", 0));
    EXPECT_NE(m_error.find("generated numbers of unconnected pins reached"), std::string::npos) << m_error;
    EXPECT_FALSE(std::filesystem::exists(PathOf("board.cir")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("board.tab")));
}

// A source and two resistors: ngspice's operating point puts OUT at 6 V * 2k / (1k + 2k).
TEST_F(KeywordNetlistTest, NgspiceRunsTheDividerAndAnswersTheNodeVoltage) {
    if (!HasTool("ngspice"))
        GTEST_SKIP() << "ngspice is not installed (make deps installs it)";
    ASSERT_NE(Generate(Simulated(FlatShape()), "divider"), nullptr);
    ASSERT_TRUE(Export(m_pDesign->Document(), "divider")) << m_error;
    std::string deck = ReadWhole(PathOf("divider.cir"));
    ASSERT_NE(deck.find("R1 IN OUT 1k\n"), std::string::npos) << deck;
    deck.insert(deck.find(".END\n"), ".op\n");
    std::ofstream(PathOf("run.cir")) << deck;
    ASSERT_EQ(Run("ngspice -b run.cir", "ngspice.txt"), 0) << ReadWhole(PathOf("ngspice.txt"));
    const std::string output = ReadWhole(PathOf("ngspice.txt"));
    std::smatch match;
    ASSERT_TRUE(std::regex_search(output, match, std::regex("\\bout\\s+([-+0-9.e]+)"))) << output;
    EXPECT_NEAR(std::stod(match[1]), 4.0, 1e-6) << output;
}

// The three-level design, with its subcircuits and generated numbers, reads without an error.
TEST_F(KeywordNetlistTest, NgspiceReadsALargerHierarchicalDeckWithoutAnError) {
    if (!HasTool("ngspice"))
        GTEST_SKIP() << "ngspice is not installed (make deps installs it)";
    ASSERT_NE(Generate(Simulated(PartsShape(3, 13)), "board"), nullptr);
    ASSERT_TRUE(Export(m_pDesign->Document(), "board")) << m_error;
    Run("ngspice -b board.cir", "ngspice.txt");
    const std::string output = ReadWhole(PathOf("ngspice.txt"));
    EXPECT_FALSE(std::regex_search(output, std::regex("[Ee]rror"))) << output;
    EXPECT_NE(output.find("Circuit:"), std::string::npos) << output;
}

} // namespace
} // namespace wd_netlist_test
