// The EDIF netlist over generated designs: its files against golden copies, and an independent
// reader (read_edif.py) that checks its structure and finds the design's own nets in it.
#include "export/jobs/structured_export_job.h"
#include "netlist_fixture.h"

#include <regex>

namespace wd_netlist_test {
namespace {

class StructuredExportTest : public NetlistTest {
protected:
    // The file of an export of the target with the options; the job's state after it.
    std::string Export(CModelObject* pTarget, const std::string& name,
                       const CExportJobF::COptions& options = CExportJobF::COptions(),
                       bool* pAlive = nullptr) {
        CExportJobF job(pTarget, PathOf(name).c_str(), "{List}", "", options, 0);
        if (pAlive != nullptr)
            *pAlive = job.IsAlive() != FALSE;
        return ReadWhole(PathOf(name));
    }
    // The reader's answer for the file: the flattened nets, "#", the rename entries.
    std::string Read(const std::string& name) const {
        const std::string script = std::string(WD_SOURCE_DIR) + "/tests/export/read_edif.py";
        EXPECT_EQ(Run("python3 '" + script + "' '" + name + "'", name + ".read"), 0)
            << ReadWhole(PathOf(name + ".read"));
        return ReadWhole(PathOf(name + ".read"));
    }
};

// What differs from run to run: the time of the export, the page's time in the header (the date
// text) and the folder (field 1 falls back on the design's path).
std::string Masked(const std::string& file, const std::filesystem::path& dir) {
    std::string masked = std::regex_replace(file, std::regex("\\(timeStamp [0-9 ]+\\)"), "(timeStamp TIME)");
    masked = std::regex_replace(masked, std::regex("HeaderDate \\(string \"[^\"]*\""),
                                "HeaderDate (string \"DATE\"");
    for (size_t i = masked.find(dir.string()); i != std::string::npos; i = masked.find(dir.string()))
        masked.replace(i, dir.string().size(), "DIR");
    return masked;
}

// The golden files were made once by this job (WD_UPDATE_GOLDEN=1) and read by eye: the head
// with the header's fields, the part cells with their ports, then the blocks DEF2, DEF1 and the
// design's own, each once, and the net 0, which starts with a digit, written after "&".
TEST_F(StructuredExportTest, AFlatDesignAThreeLevelOneAndOneInstanceMatchTheirGoldenFilesTwice) {
    ForEachGoldenDesign(".edif", [&](CModelObject* pTarget, const std::string& golden) {
        bool bAlive = false;
        const std::string first = Masked(Export(pTarget, "first.edif", {}, &bAlive), m_dir);
        EXPECT_TRUE(bAlive) << golden;
        EXPECT_EQ(first, Masked(Export(pTarget, "second.edif"), m_dir));
        const auto path = std::filesystem::path(WD_SOURCE_DIR) / "tests/export/golden" / golden;
        if (std::getenv("WD_UPDATE_GOLDEN") != nullptr)
            std::ofstream(path, std::ios::binary) << first;
        EXPECT_EQ(first, ReadWhole(path)) << golden;
        // Nothing but the two outputs is left in the folder: the second stream went into the file.
        int nFiles = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            nFiles += entry.path().extension() == ".edif";
        EXPECT_EQ(nFiles, 2) << golden;
    });
}

// The reader finds every cell, instance and port a reference names, each name once in its scope;
// flattened, its nets are the design's own, and the rename entries give back the names as they
// were ("V-OUT", and "0", which starts with a digit, written as "&0").
TEST_F(StructuredExportTest, TheReaderFindsTheDesignsOwnNetsAndNamesInTheFile) {
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    wd_gen::CHierarchyShape shape = PartsShape(3, 5);
    shape.bPackage = false;
    ASSERT_NE(Generate(shape, "board"), nullptr);
    RenameNet("OUT", "V-OUT");
    bool bAlive = false;
    const std::string file = Export(m_pDesign->Document(), "board.edif", {}, &bAlive);
    ASSERT_TRUE(bAlive);
    const std::string read = Read("board.edif");
    const std::string expected = DesignNetPairs();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(read.substr(0, read.find("#")), expected) << file;
    EXPECT_NE(read.find("\nV_MINUS_OUT V-OUT\n"), std::string::npos) << read;
    EXPECT_NE(file.find("(net &0\n"), std::string::npos) << file;
}

// A rewritten name declares its alias and logs one line where it is declared; kept names are
// written as they are and log nothing. A name starting with a digit, or rewritten to start with
// "_", gets "&" in each form.
TEST_F(StructuredExportTest, NamesAreRewrittenWithAnAliasOrKeptAsTheOptionSays) {
    struct Case {
        const char* pszNet;
        int nKeepNames;
        const char* pszDeclared;
        const char* pszLogged; // null: nothing logged
    } const cases[] = {
        {"V-OUT", 0, "(net (rename V_MINUS_OUT \"V-OUT\")\n", "The name V-OUT is written as V_MINUS_OUT."},
        {"V-OUT", 1, "(net V-OUT\n", nullptr},
        {"1+A/B", 0, "(net (rename &1_PLUS_A_SL_B \"1+A/B\")\n",
         "The name 1+A/B is written as 1_PLUS_A_SL_B."},
        {"A\\B.C", 0, "(net (rename A_BSL_B_C \"A\\B.C\")\n", "The name A\\B.C is written as A_BSL_B_C."},
        {"\xC3\x89T\xC3\x89", 0, "(net (rename &_T_ \"\xC3\x89T\xC3\x89\")\n",
         "The name \xC3\x89T\xC3\x89 is written as _T_."},
        {"2OUT", 0, "(net &2OUT\n", nullptr},
        {"2OUT", 1, "(net &2OUT\n", nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = "board" + std::to_string(&c - cases);
        ASSERT_NE(Generate(FlatShape(), name), nullptr);
        RenameNet("OUT", c.pszNet);
        LoggedLines().clear();
        CExportJobF::COptions options;
        options.nKeepNames = c.nKeepNames;
        const std::string file = Export(m_pDesign->Document(), name + ".edif", options);
        EXPECT_NE(file.find(c.pszDeclared), std::string::npos) << c.pszNet << "\n" << file;
        std::vector<std::string> renamed;
        for (const std::string& line : LoggedLines())
            if (line.find(std::string("The name ") + c.pszNet + " is written as") != std::string::npos)
                renamed.push_back(line);
        EXPECT_EQ(renamed.size(), c.pszLogged != nullptr ? 1u : 0u) << c.pszNet;
        if (c.pszLogged != nullptr && !renamed.empty()) {
            EXPECT_NE(renamed[0].find(c.pszLogged), std::string::npos) << renamed[0];
        }
        m_pDesign.reset();
    }
}

// Two names that are written alike ("V-OUT" and a net named as V-OUT is written) stay two nets:
// the later takes a number, with a warning naming both, and each rename entry stands for one.
TEST_F(StructuredExportTest, TwoNamesThatRewriteAlikeStayTwoNets) {
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    wd_gen::CHierarchyShape shape = FlatShape();
    shape.bPackage = false;
    ASSERT_NE(Generate(shape, "board"), nullptr);
    RenameNet("OUT", "V-OUT");
    RenameNet("IN", "V_MINUS_OUT");
    const std::string file = Export(m_pDesign->Document(), "board.edif");
    const std::string read = Read("board.edif");
    EXPECT_EQ(read.substr(0, read.find("#")), DesignNetPairs()) << file;
    EXPECT_NE(file.find("(net V_MINUS_OUT\n"), std::string::npos) << file;
    EXPECT_NE(read.find("\nV_MINUS_OUT_2 V-OUT\n"), std::string::npos) << read;
    EXPECT_TRUE(
        Logged("The names V-OUT and V_MINUS_OUT would be written alike: V-OUT is written as V_MINUS_OUT_2."))
        << ::testing::PrintToString(LoggedLines());
}

// Property values are EDIF strings: a quote or "%" in one is written as a character code, so
// the file still reads; the excluded properties (3401 the own name) are never listed.
TEST_F(StructuredExportTest, PropertyValuesKeepTheFileReadableAndExcludedOnesStayOut) {
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    ASSERT_NE(Generate(FlatShape(), "board"), nullptr);
    CStatus status;
    CInstanceItem* pPart = Top()->GetChild(0);
    pPart->AddUserProperty("Note", "say \"hi\" (100%)", status);
    ASSERT_FALSE(status.IsFailure());
    const std::string file = Export(m_pDesign->Document(), "board.edif");
    EXPECT_NE(file.find("(property Note (string \"say %34%hi%34% (100%37%)\"))"), std::string::npos) << file;
    EXPECT_EQ(file.find("Own"), std::string::npos) << file;
    Read("board.edif");
}

// Without definitions the library of parts is left out, with the long part head each part is
// marked, and with the nets' properties each net lists them after its pins.
TEST_F(StructuredExportTest, TheOptionsLeaveOutOrAddTheirTexts) {
    ASSERT_NE(Generate(FlatShape(), "board"), nullptr);
    CExportJobF::COptions options;
    options.nNoDefinitions = 1;
    options.nShortPartHead = 0;
    options.nSubInstanceProperties = 1;
    const std::string file = Export(m_pDesign->Document(), "board.edif", options);
    EXPECT_EQ(file.find("(library PARTS"), std::string::npos) << file;
    EXPECT_NE(file.find("(portRef A_A (instanceRef IC1)))\n            (property Name (string \"IN\")))"),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("(libraryRef PARTS))) (property Part (boolean (true)))"), std::string::npos) << file;
}

// With child properties each placed pin of a part (the package's units too) is listed under the
// name of its cell's port, by name or by number, with its own properties but those its port and
// nets say already.
TEST_F(StructuredExportTest, ChildPropertiesListThePinsUnderTheirPortsNames) {
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    ASSERT_NE(Generate(FlatShape(), "board"), nullptr);
    for (int nUsePinText : {1, 0}) {
        CExportJobF::COptions options;
        options.nChildProperties = 1;
        options.nUsePinText = nUsePinText;
        const std::string name = "board" + std::to_string(nUsePinText) + ".edif";
        const std::string file = Export(m_pDesign->Document(), name, options);
        EXPECT_NE(file.find(nUsePinText ? "(portInstance Y_B\n" : "(portInstance &6\n"), std::string::npos)
            << file;
        EXPECT_NE(file.find("(property (rename Signal_type \"Signal type\") (string \"Input\"))"),
                  std::string::npos);
        for (const char* pszSkipped : {"Signal_name", "Pin_number", "Signal_number", "Connection"})
            EXPECT_EQ(file.find(pszSkipped), std::string::npos) << pszSkipped;
        EXPECT_EQ(Read(name).find("FAULT"), std::string::npos);
    }
}

// A design whose file is named as one of its definitions: the design's own cell takes a number,
// and the definition's cell, with the levels below it, is still written.
TEST_F(StructuredExportTest, ADesignNamedAsItsDefinitionKeepsEveryLevel) {
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    wd_gen::CHierarchyShape shape = PartsShape(3, 2);
    shape.bPackage = false;
    ASSERT_NE(Generate(shape, "DEF2"), nullptr);
    for (int nKeepNames : {0, 1}) {
        CExportJobF::COptions options;
        options.nKeepNames = nKeepNames;
        const std::string name = "DEF2_" + std::to_string(nKeepNames) + ".edif";
        const std::string file = Export(m_pDesign->Document(), name, options);
        const std::string read = Read(name);
        EXPECT_EQ(read.substr(0, read.find("#")), DesignNetPairs()) << file;
        EXPECT_NE(file.find("(cell (rename DEF2_2 \"DEF2\")"), std::string::npos) << file;
        EXPECT_NE(file.find("(design DEF2 (cellRef DEF2_2 (libraryRef DESIGNS))))"), std::string::npos)
            << file;
    }
}

} // namespace
} // namespace wd_netlist_test
