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
// and its value, an X line per hierarchical instance with its definition, then each definition
// below once as a .SUBCKT of its pins, and ".END" last; the package's units that are not placed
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

// In two-file mode nets are numbered by their items (the name table gives the names); the
// generated numbers stop, with their message and no file left, before they would take a number
// an item takes: exactly as many as fit above the item counter are given.
TEST_F(KeywordNetlistTest, GeneratedNumbersNeverReachTheNumbersOfTheDesignsItems) {
    ASSERT_NE(Generate(PartsShape(3, 5), "board"), nullptr);
    ASSERT_TRUE(Export(m_pDesign->Document(), "board", 0)) << m_error;
    const std::string deck = ReadWhole(PathOf("board.cir"));
    const std::string table = ReadWhole(PathOf("board.tab"));
    // R1 between IN and OUT by the numbers of their nets; the package's units not placed are NC.
    std::smatch match;
    ASSERT_TRUE(std::regex_search(deck, match, std::regex("\nR1 ([0-9]+) ([0-9]+) 1k\n"))) << deck;
    EXPECT_NE(table.find("\n" + match[1].str() + " IN\n"), std::string::npos) << table;
    EXPECT_NE(table.find("\n" + match[2].str() + " OUT\n"), std::string::npos) << table;
    EXPECT_NE(deck.find(" NC NC "), std::string::npos) << deck;
    int nGenerated = 0;
    for (int n = CExportJobE::kFirstGeneratedNumber; deck.find(" " + std::to_string(n)) != std::string::npos;
         --n)
        ++nGenerated;
    ASSERT_GT(nGenerated, 2);

    m_pDesign->Document()->SetItemCounter(CExportJobE::kFirstGeneratedNumber - nGenerated);
    EXPECT_TRUE(Export(m_pDesign->Document(), "fits", 0)) << m_error;
    m_pDesign->Document()->SetItemCounter(CExportJobE::kFirstGeneratedNumber - nGenerated + 1);
    EXPECT_FALSE(Export(m_pDesign->Document(), "full", 0));
    EXPECT_NE(m_error.find("generated numbers of unconnected pins reached"), std::string::npos) << m_error;
    EXPECT_FALSE(std::filesystem::exists(PathOf("full.cir")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("full.tab")));
}

// In two-file mode a subcircuit's pins are the numbers of the nets inside that their ports join,
// the numbers its own lines use and the name table names.
TEST_F(KeywordNetlistTest, ASubcircuitsPinsAreTheNumbersOfItsNetsInside) {
    ASSERT_NE(Generate(PartsShape(3, 5), "board"), nullptr);
    ASSERT_TRUE(Export(m_pDesign->Document(), "board", 0)) << m_error;
    const std::string deck = ReadWhole(PathOf("board.cir"));
    const std::string table = ReadWhole(PathOf("board.tab"));
    std::smatch match;
    ASSERT_TRUE(std::regex_search(deck, match, std::regex("\\n\\.SUBCKT DEF1 ([0-9]+) ([0-9]+) "))) << deck;
    EXPECT_NE(table.find("\n" + match[1].str() + " A\n"), std::string::npos) << match[1] << "\n" << table;
    EXPECT_NE(table.find("\n" + match[2].str() + " Y\n"), std::string::npos) << match[2] << "\n" << table;
    // DEF1's first block takes the port A's net at its pin A.
    const size_t nSubcircuit = deck.find(".SUBCKT DEF1");
    EXPECT_NE(deck.find("\nXU1 " + match[1].str() + " ", nSubcircuit), std::string::npos) << deck;
}

// In single-file mode nets are named; a net whose name is a number keeps the generated numbers
// above it.
TEST_F(KeywordNetlistTest, GeneratedNumbersStayAboveANetNamedByANumber) {
    ASSERT_NE(Generate(FlatShape(), "board"), nullptr);
    RenameNet("NY", "32767");
    EXPECT_FALSE(Export(m_pDesign->Document(), "board"));
    EXPECT_NE(m_error.find("generated numbers of unconnected pins reached"), std::string::npos) << m_error;
    RenameNet("32767", "32766");
    EXPECT_TRUE(Export(m_pDesign->Document(), "board")) << m_error;
    EXPECT_NE(ReadWhole(PathOf("board.cir")).find("IC1 IN OUT 32766 32766 32768 32767 NC"), std::string::npos)
        << ReadWhole(PathOf("board.cir"));
}

// A note that starts with ".SPICE" carries cards for the simulator: its lines after a "|" go into
// the deck without it, its other lines and other notes stay out.
TEST_F(KeywordNetlistTest, ANoteMarkedForTheSimulatorGivesItsCardsToTheDeck) {
    ASSERT_NE(Generate(FlatShape(), "board"), nullptr);
    CStatus status;
    CDrawingPage* pPage = m_pDesign->Definition(0)->LoadItem(0, status);
    ASSERT_NE(pPage, nullptr);
    const int32_t box[] = {200, 10, 260, 24, 200, 10};
    ASSERT_NE(
        pPage->AddBlockElementOfKind(status, 61, box, 6, 200, 10, 0, ".SPICE\r\n|.op\r\nplain\r\n|.print"),
        nullptr);
    ASSERT_NE(pPage->AddBlockElementOfKind(status, 61, box, 6, 300, 10, 0, "|.tran 1n 1u"), nullptr);
    ASSERT_TRUE(Export(m_pDesign->Document(), "board")) << m_error;
    const std::string deck = ReadWhole(PathOf("board.cir"));
    EXPECT_NE(deck.find("\n.op\n.print\n"), std::string::npos) << deck;
    EXPECT_EQ(deck.find("plain"), std::string::npos) << deck;
    EXPECT_EQ(deck.find(".tran"), std::string::npos) << deck;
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
