// The binary parts and nets job and the separated netlist job over generated designs: their
// outputs against golden files, read back by an independent reader, and what a stopped job
// leaves behind.
#include "export/framework/export_strings.h"
#include "export/framework/job.h"
#include "export/jobs/parts_nets_job.h"
#include "export/jobs/separated_netlist_job.h"
#include "netlist_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>

namespace {

using namespace wd_netlist_test;
namespace fs = std::filesystem;

const fs::path kSourceDir = fs::path(__FILE__).parent_path();

// The files of a folder, by name.
std::map<std::string, std::string> FilesOf(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() != ".wdp")
            files[entry.path().filename().string()] = ReadWhole(entry.path());
    }
    return files;
}

// What the independent reader (read_exports.py) makes of the files; empty when python3 is missing.
std::string ReadBack(const std::string& parts, const std::string& nets, const std::string& netlist) {
    const std::string command = "python3 '" + (kSourceDir / "read_exports.py").string() + "' '" + parts +
                                "' '" + nets + "'" + (netlist.empty() ? "" : " '" + netlist + "'") + " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        if (::pclose(pipe) != 0)
            ADD_FAILURE() << "the reader refused the files:\n" << out;
    }
    return out;
}

bool HavePython() {
    return std::system("python3 -c 'import struct, shlex, json' >/dev/null 2>&1") == 0;
}

class ExportJobsTest : public NetlistTest {
protected:
    // Both jobs over the target into the folder; the separated netlist at <name>.snl.
    void ExportBoth(CModelObject* pTarget, const fs::path& dir, const std::string& name) {
        {
            CExportJobA job(pTarget, "{Value}", "{Value}", 1);
            m_partsBase = job.GetBaseName().GetString();
        }
        CExportJobB job(pTarget, (dir / (name + ".snl")).string().c_str(), "{Value}", "{Value}", 0);
        EXPECT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
    }

    // The readable form kept as a golden file: the reader's view of the binary files, then every
    // text file with the design's folder and the date (which change from run to run) masked.
    std::string Readable() {
        std::string out;
        const fs::path parts = m_dir / (m_partsBase + "_parts.bin");
        if (fs::exists(parts))
            out += "== parts and nets ==\n" +
                   ReadBack(parts.string(), (m_dir / (m_partsBase + "_nets.bin")).string(), "") + "\n";
        else
            out += "== parts and nets: not written ==\n";
        for (const auto& [file, bytes] : FilesOf(m_dir)) {
            if (file.ends_with(".bin"))
                continue;
            std::string text = std::regex_replace(bytes, std::regex(m_dir.string()), "<dir>");
            text = std::regex_replace(text, std::regex(R"("(\d\d-\w{3}-\d{4}|\d{4}-\d\d-\d\d) \d\d:\d\d")"),
                                      "\"<date>\"");
            out += "== " + file + " ==\n" + text;
        }
        return out;
    }

    std::string m_partsBase;
};

// The golden files (tests/export/golden/*.txt) were made once by running this test with
// WD_UPDATE_GOLDEN=1 and read by eye: the parts V1, R1, R2, C1 and the two-unit package IC1 of
// the generator's parts page with their values and pins, the nets IN, OUT, 0 and NY as the
// generator's table says, and for the hierarchy one netlist file per block instance. A parts
// file of the whole hierarchy is refused: the parts pages of every level repeat the references.
struct GoldenCase {
    const char* name;
    bool bFlat;
    // 0: the whole design; n: the instance n levels down (each level's first child) alone.
    int nDepth;
};

class ExportGoldenTest : public ExportJobsTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ExportGoldenTest, OutputsMatchTheGoldenFileAndRepeatByteForByte) {
    if (!HavePython())
        GTEST_SKIP() << "python3 is missing: the reader of the binary files cannot run";
    const GoldenCase& param = GetParam();
    CInstanceItem* pTop = Generate(param.bFlat ? FlatShape() : PartsShape(3, 4));
    ASSERT_NE(pTop, nullptr);
    CModelObject* pTarget = m_pDesign->Document();
    for (int i = 0; i < param.nDepth; ++i) {
        CStatus status;
        std::unique_ptr<CDbIterator> pChildren(pTop->CreateTypedIterator(19, status));
        ASSERT_NE(pChildren, nullptr);
        pTop = dynamic_cast<CInstanceItem*>(pChildren->Next(status));
        ASSERT_NE(pTop, nullptr);
        pTarget = pTop;
    }
    ExportBoth(pTarget, m_dir, "design");
    const std::string readable = Readable();

    const fs::path golden = kSourceDir / "golden" / (std::string(param.name) + ".txt");
    if (std::getenv("WD_UPDATE_GOLDEN") != nullptr) {
        fs::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << readable;
    }
    EXPECT_EQ(readable, ReadWhole(golden)) << "golden file " << golden;

    // A second export of the same design gives the same bytes.
    const auto first = FilesOf(m_dir);
    const fs::path again = m_dir / "again";
    fs::create_directories(again);
    for (const auto& [file, bytes] : first)
        fs::rename(m_dir / file, again / file);
    ExportBoth(pTarget, m_dir, "design");
    const auto second = FilesOf(m_dir);
    EXPECT_EQ(first.size(), second.size());
    for (const auto& [file, bytes] : first)
        EXPECT_EQ(second.count(file) ? second.at(file) : std::string("<missing>"), bytes) << file;
}

INSTANTIATE_TEST_SUITE_P(Designs, ExportGoldenTest,
                         ::testing::Values(GoldenCase{"flat", true, 0}, GoldenCase{"hierarchy", false, 0},
                                           GoldenCase{"instance", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reader takes the files apart on their layout alone (struct), so a count, length or
// record it cannot account for fails here; its parts, pins and nets must be the generator's.
TEST_F(ExportJobsTest, TheIndependentReaderFindsTheDesignsPartsPinsAndNets) {
    if (!HavePython())
        GTEST_SKIP() << "python3 is missing: the reader of the binary files cannot run";
    ASSERT_NE(Generate(FlatShape()), nullptr);
    ExportBoth(m_pDesign->Document(), m_dir, "design");
    const std::string json =
        ReadBack(PathOf("design_parts.bin"), PathOf("design_nets.bin"), PathOf("design.snl"));
    auto compact = [](std::string text) {
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
                   text.end());
        return text;
    };
    // The generator's table: IN = V1.P R1.1 IC1.A(1); OUT = R1.2 R2.1 C1.1 IC1.B(2); 0 = V1.N
    // R2.2 C1.2; NY = IC1.Y(3) IC1.A of unit B (4). IC1's units C and D are listed unplaced.
    const std::string nets = R"([["C1/1","IC1/2","R1/2","R2/1"],["C1/2","R2/2","V1/2"],)"
                             R"(["IC1/1","R1/1","V1/1"],["IC1/3","IC1/4"]])";
    const std::string text = compact(json);
    EXPECT_NE(text.find("\"nets\":" + nets), std::string::npos) << json;
    EXPECT_NE(text.find("\"netlist_nets\":" + nets), std::string::npos) << json;
    EXPECT_NE(text.find(R"("values":{"C1":"100n","IC1":"74HC00","R1":"1k","R2":"2k","V1":"DC6"})"),
              std::string::npos)
        << json;
    for (const char* parts : {R"("parts":{"C1":["1","2"],)", R"("netlist_parts":{"C1":["1","2"],)"}) {
        EXPECT_NE(text.find(parts), std::string::npos) << parts << json;
    }
    EXPECT_NE(text.find(R"("V1":["N","P"])"), std::string::npos) << json;
}

// A stopped job leaves the names as they were: no partial file, no temporary file, earlier
// outputs whole; the user is told which files were not written. A finished job replaces them.
TEST_F(ExportJobsTest, AStoppedJobLeavesEarlierFilesAndAFinishedOneReplacesThem) {
    ASSERT_NE(Generate(PartsShape(2, 2)), nullptr);
    for (const char* name : {"design_parts.bin", "design_nets.bin", "design_notes.txt"})
        std::ofstream(PathOf(name)) << "earlier";
    {
        // The parts pages of the levels repeat their references: the walk refuses the design.
        CExportJobA job(m_pDesign->Document(), "{Value}", "{Value}", 1);
        EXPECT_FALSE(job.IsAlive());
        EXPECT_EQ(job.GetErrorText(), CJob::LoadText(IDS_EXPORT_WALK_FAILED));
    }
    for (const char* name : {"design_parts.bin", "design_nets.bin", "design_notes.txt"}) {
        EXPECT_EQ(ReadWhole(m_dir / name), "earlier") << name;
        EXPECT_FALSE(fs::exists(m_dir / (std::string(name) + ".part"))) << name;
        EXPECT_TRUE(Logged(std::string(name) + " was not written")) << name;
    }
    // One block instance alone has each reference once.
    CStatus status;
    auto* pTop = static_cast<CInstanceItem*>(m_pDesign->Document()->GetTopInstance());
    std::unique_ptr<CDbIterator> pChildren(pTop->CreateTypedIterator(19, status));
    auto* pBlock = dynamic_cast<CInstanceItem*>(pChildren->Next(status));
    ASSERT_NE(pBlock, nullptr);
    const std::string base = pBlock->GetName(status).GetString();
    std::ofstream(PathOf(base + "_parts.bin")) << "earlier";
    CExportJobA job(pBlock, "{Value}", "{Value}", 1);
    EXPECT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
    EXPECT_NE(ReadWhole(m_dir / (base + "_parts.bin")), "earlier");
    EXPECT_FALSE(fs::exists(m_dir / (base + "_parts.bin.part")));
}

// A file that cannot be written (its temporary name, or its own name, taken by a folder) stops
// the job: none of its files is renamed into place, none is left half-way, and the user is told.
TEST_F(ExportJobsTest, AFileThatCannotBeWrittenLeavesNoneOfTheJobsFiles) {
    ASSERT_NE(Generate(FlatShape()), nullptr);
    for (const char* blocked : {"design_parts.bin.part", "design_nets.bin"}) {
        fs::remove_all(m_dir / "design_parts.bin.part");
        fs::remove_all(m_dir / "design_nets.bin");
        fs::create_directories(m_dir / blocked / "inside");
        std::ofstream(PathOf("design_notes.txt")) << "earlier";
        LoggedLines().clear();
        CExportJobA job(m_pDesign->Document(), "{Value}", "{Value}", 1);
        EXPECT_FALSE(job.IsAlive()) << blocked;
        EXPECT_EQ(job.GetErrorText(), CJob::LoadText(IDS_EXPORT_CANNOT_WRITE)) << blocked;
        EXPECT_TRUE(Logged("cannot be written")) << blocked;
        EXPECT_EQ(ReadWhole(m_dir / "design_notes.txt"), "earlier") << blocked;
        EXPECT_FALSE(fs::is_regular_file(m_dir / "design_parts.bin")) << blocked;
        for (const auto& entry : fs::directory_iterator(m_dir))
            EXPECT_TRUE(entry.path().extension() != ".part" || entry.is_directory()) << entry.path();
    }
}

// A name from the design never leads outside the job's folder: it is reduced to a plain file
// title, and the user is told.
TEST_F(ExportJobsTest, AnInstanceNameWithSeparatorsOrControlCharactersNamesAFileInTheFolder) {
    ASSERT_NE(Generate(PartsShape(2, 2)), nullptr);
    CStatus status;
    auto* pTop = static_cast<CInstanceItem*>(m_pDesign->Document()->GetTopInstance());
    std::unique_ptr<CDbIterator> pChildren(pTop->CreateTypedIterator(19, status));
    auto* pBlock = dynamic_cast<CInstanceItem*>(pChildren->Next(status));
    ASSERT_NE(pBlock, nullptr);
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"../../escape", ".._.._escape"},
                 {"a/b\\c:d", "a_b_c_d"},
                 {"bad\x01name", "bad_name"},
                 {"..", "_.."}};
    for (const auto& c : cases) {
        pBlock->SetNameOverride(status, c.name);
        LoggedLines().clear();
        CExportJobA job(pBlock, "{Value}", "{Value}", 1);
        EXPECT_TRUE(job.IsAlive()) << c.name << ": " << job.GetErrorText().GetString();
        EXPECT_EQ(job.GetBaseName(), CString(c.file));
        EXPECT_TRUE(fs::exists(m_dir / (std::string(c.file) + "_parts.bin"))) << c.file;
        EXPECT_TRUE(Logged("cannot name a file")) << c.name;
    }
    EXPECT_FALSE(fs::exists(m_dir.parent_path().parent_path() / "escape_parts.bin"));
}

// The cursors: each starts a new sweep after it returned 0, a net's pins come once each, and its
// global labels once each.
TEST_F(ExportJobsTest, CursorsStartAgainAfterTheirEndAndListEachPinAndLabelOnce) {
    ASSERT_NE(Generate(PartsShape(2, 3)), nullptr);
    CJob job(m_pDesign->Document(), "", "", CJob::kAlive);
    ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
    auto sweep = [&] {
        std::vector<std::string> nets;
        while (job.NextNet()) {
            std::string net = job.GetNetName().GetString();
            std::set<std::string> pins;
            while (job.NextNetPin()) {
                // One shared text: each getter's result is taken before the next call.
                std::string key = job.GetPinInstanceName().GetString();
                key += ".";
                key += job.GetPinNumber().GetString();
                EXPECT_TRUE(pins.insert(key).second) << key << " twice on " << net;
            }
            for (const std::string& pin : pins)
                net += " " + pin;
            while (job.NextNetLabel())
                net += " label:" + std::string(job.GetListedName().GetString());
            nets.push_back(net);
        }
        return nets;
    };
    const std::vector<std::string> first = sweep();
    EXPECT_EQ(sweep(), first);
    ASSERT_FALSE(first.empty());
    int nGlobal = 0;
    for (const std::string& net : first) {
        if (net.find("label:VCC") != std::string::npos) {
            ++nGlobal;
            EXPECT_EQ(net.find("label:VCC"), net.rfind("label:VCC")) << net;
        }
    }
    EXPECT_EQ(nGlobal, 1);
    int nChildren = 0;
    while (job.NextChild())
        ++nChildren;
    int nAgain = 0;
    while (job.NextChild())
        ++nAgain;
    EXPECT_EQ(nAgain, nChildren);
}

// Option 0x04 writes the design's pending changes to its file before the export reads it (without
// it the file is left alone); a design that cannot be written stops the job with 2840.
TEST_F(ExportJobsTest, TheFlushOptionWritesTheDesignToItsFileFirst) {
    ASSERT_NE(Generate(FlatShape(), "board"), nullptr);
    CStatus status;
    ASSERT_TRUE(m_pDesign->Document()->HasUnsavedChanges(status));
    {
        CJob job(m_pDesign->Document(), "", "", CJob::kAlive);
        ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
        EXPECT_FALSE(fs::exists(PathOf("board.wdp")));
    }
    {
        CJob job(m_pDesign->Document(), "", "", CJob::kAlive | CJob::kFromDesign);
        ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
        EXPECT_TRUE(fs::exists(PathOf("board.wdp")));
        EXPECT_FALSE(m_pDesign->Document()->HasUnsavedChanges(status));
    }
    // A folder where the file would be written.
    ASSERT_NE(Generate(FlatShape(), "folder"), nullptr);
    fs::create_directory(PathOf("folder.wdp"));
    CJob job(m_pDesign->Document(), "", "", CJob::kAlive | CJob::kFromDesign);
    EXPECT_FALSE(job.IsAlive());
    EXPECT_EQ(job.GetErrorText(), CJob::LoadText(IDS_EXPORT_FLUSH_FAILED));
}

// The notes' text records: lines split and keyed, sorted across blocks by both keys, a line past
// 255 bytes cut at a character boundary, and a record buffer that cannot grow stops the job.
TEST_F(ExportJobsTest, TextRecordsAreKeyedSortedAndTheirBufferIsChecked) {
    ASSERT_NE(Generate(FlatShape()), nullptr);
    {
        CJob job(m_pDesign->Document(), "", "", CJob::kAlive);
        ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
        const uint32_t nBefore = job.GetLineCount();
        EXPECT_TRUE(job.AddTextRecords(10, 1, "late"));
        EXPECT_TRUE(job.AddTextRecords(5, 7, "A\r\nB"));
        EXPECT_TRUE(job.AddTextRecords(-3, 0, "first"));
        std::string longLine(254, 'x');
        longLine += "\xc3\xa9tail"; // the two-byte letter straddles byte 255
        EXPECT_TRUE(job.AddTextRecords(5, 100, longLine.c_str()));
        job.SortTextRecords();
        ASSERT_EQ(job.GetLineCount(), nBefore + 5);
        const struct {
            int16_t nFirst, nSecond;
            const char* text;
        } expected[] = {{-3, 0, "first"}, {5, 7, "A"}, {5, 8, "B"}, {5, 100, nullptr}, {10, 1, "late"}};
        for (uint32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(job.GetLineFirstKey(i), expected[i].nFirst) << i;
            EXPECT_EQ(job.GetLineSecondKey(i), expected[i].nSecond) << i;
            if (expected[i].text != nullptr) {
                EXPECT_EQ(job.GetLineText(i), CString(expected[i].text)) << i;
            }
        }
        EXPECT_EQ(job.GetLineText(3), CString(std::string(254, 'x').c_str()));
        // The notes' runs: "|x" starts one, its key's lines that start with '|' belong to it, and a
        // run whose first line is "| x" is none.
        job.FreeBuffers();
        job.AddTextRecords(2, 0, "|a\nb\n|c");
        job.AddTextRecords(3, 0, "| not a run\nplain");
        job.AddTextRecords(4, 0, "|e");
        job.SortTextRecords();
        std::string notes;
        job.ForEachNoteRun([&] { notes += "#"; }, [&](const CString& text) { notes += text.GetString(); });
        EXPECT_EQ(notes, "#|a|c#|e");
        job.FreeBuffers();
        job.FreeBuffers(); // safe twice
        EXPECT_EQ(job.GetLineCount(), 0u);
    }
    CJob::SetBufferLimit(200000);
    CJob job(m_pDesign->Document(), "", "", CJob::kAlive);
    ASSERT_TRUE(job.IsAlive());
    const std::string line(200, 'n');
    uint32_t nAdded = 0;
    while (job.AddTextRecords(1, static_cast<int16_t>(nAdded), line.c_str()) && nAdded < 10000)
        ++nAdded;
    CJob::SetBufferLimit(uint64_t(1) << 32);
    EXPECT_FALSE(job.IsAlive());
    EXPECT_LT(nAdded, 10000u);
    EXPECT_EQ(job.GetLineCount(), nAdded);
    EXPECT_EQ(job.GetErrorText(), CJob::LoadText(IDS_EXPORT_BUFFER_FULL));
    EXPECT_TRUE(Logged("the record area cannot grow"));
}

} // namespace
