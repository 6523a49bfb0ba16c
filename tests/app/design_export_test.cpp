// The project's export command on the sample design, headless: each built kind writes its
// files, old outputs are moved aside, a read-only one is asked about, the current folder comes
// back on every way out, outside modules load only by plain name and only with their entry
// point, and the companion program gets its argument vector as it was built.
#include "app/design_export.h"
#include "app/log_doc.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/doc_enumerator.h"
#include "documents/design/design_doc.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "graphics/text/text_item.h"
#include "params/sheets/converter_pages.h"
#include "params/sheets/converter_sheet.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/editor_fixture.h"
#include "tests/documents/converter_files.h"
#include "tests/support/when_idle.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace wd::test {
namespace {

namespace fs = std::filesystem;

// The boxes the export showed, and the answers it gets (Yes unless told).
std::vector<std::string>& ShownBoxes() {
    // A function's static outlives each test, so SetUp empties the list, and tests with several
    // exports empty it again between them.
    static std::vector<std::string> s_boxes;
    return s_boxes;
}
// Handed out by reference so that a test can assign the next answer; it stays in force until it is
// changed or SetUp puts Yes back.
int& NextAnswer() {
    static int s_answer = IDYES;
    return s_answer;
}
// Stands in for the real box so that nothing waits for a user. The low four bits of the type hold
// the button set: MB_YESNO with a question icon is 0x24, which leaves 4 and gets NextAnswer, while
// MB_OK with an error icon is 0x10, which leaves 0 and gets IDOK. A null text is stored as an
// empty string, since std::string cannot be built from null.
int RecordBox(HWND, LPCSTR text, LPCSTR, UINT type) {
    ShownBoxes().emplace_back(text != nullptr ? text : "");
    return (type & 0x0F) == MB_OK ? IDOK : NextAnswer();
}

// current_path throws when the current folder no longer exists, so a test that removes it must go
// back to a real folder before calling this.
std::string CurrentFolder() {
    return fs::current_path().string();
}

// Each test gets its own written sample project, opened in a started program, and an empty folder
// for modules. Boxes go to RecordBox for as long as the test runs.
class DesignExportTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        m_design = TempPath("design");
        fs::create_directories(m_design);
        m_modules = TempPath("converters");
        fs::create_directories(m_modules);
        ASSERT_TRUE(WriteSampleProject(m_design + "/sample.wdp", TempPath("parts.wdd")));
        ASSERT_TRUE(Start());
        m_project = OpenInstanceTree(m_design + "/sample.wdp");
        ASSERT_NE(m_project, nullptr);
        ASSERT_NE(m_project->GetAltDocument(), nullptr);
        // The list is cleared and the handler set after the project is open, so that the recorded
        // boxes are those of the test itself.
        ShownBoxes().clear();
        NextAnswer() = IDYES;
        m_oldHandler = WdSetMessageBoxHandler(RecordBox);
        m_startFolder = CurrentFolder();
    }
    void TearDown() override {
        WdSetMessageBoxHandler(m_oldHandler);
        // A test may have ended inside a folder of its own, so the start folder is put back before
        // the base class cleans up.
        fs::current_path(m_startFolder);
        EditorTest::TearDown();
    }

    // A second path switches the second output on and an empty one leaves it off; a test that
    // wants a path named but not written resets bSecondEnabled itself. The module folder is filled
    // in for all kinds, so a module test has just the module's name and options to add.
    CExportTarget Target(int nKind, const std::string& first, const std::string& second = "") const {
        CExportTarget target;
        target.nKind = nKind;
        target.firstPath = first.c_str();
        target.secondPath = second.c_str();
        target.bSecondEnabled = !second.empty();
        target.moduleFolder = m_modules.c_str();
        return target;
    }
    // Adds the check that the current folder is back where the test started, whatever the outcome.
    // Tests that start the export from another folder call RunDesignExport directly, because this
    // comparison would not hold there.
    ExportOutcome Export(const CExportTarget& target) {
        const ExportOutcome outcome = RunDesignExport(*m_project, target);
        EXPECT_EQ(CurrentFolder(), m_startFolder) << "the current folder is restored";
        return outcome;
    }
    // Looks for a part of the text, so a test does not depend on the full wording or on the order
    // of the boxes.
    bool Shown(const std::string& part) const {
        for (const std::string& box : ShownBoxes())
            if (box.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Searches all the lines the log holds at the time of the call, those of earlier exports in
    // the same test included. Without a log document the answer is false.
    bool Logged(const std::string& part) const {
        CLogDoc* pLog = GetLogDocument();
        for (int i = 0; pLog != nullptr && i < pLog->GetCount(); ++i)
            if (std::string(pLog->GetLine(i)->GetText().GetString()).find(part) != std::string::npos)
                return true;
        return false;
    }
    // Copies a module made by the build into the folder the targets name, under the name the test
    // wants to load it by.
    void InstallModule(const char* pszBuilt, const std::string& name) const {
        fs::copy_file(pszBuilt, m_modules + "/" + name, fs::copy_options::overwrite_existing);
    }

    std::string m_design, m_modules, m_startFolder;
    CDesignDoc* m_project = nullptr;
    WdMessageBoxHandler m_oldHandler = nullptr;
};

// An empty pszSecond means that the kind is exported to one file; an empty pszFirstStart accepts
// any beginning.
struct KindCase {
    int nKind;
    const char* pszFirst;
    const char* pszSecond;
    const char* pszFirstStart; // what the first output begins with
};

// Kind 1 is listed twice, with and without its second file, because both ways must give a deck
// that starts with an asterisk.
const KindCase s_kinds[] = {
    {0, "sample.edn", "", "(edif"},         {1, "sample.cir", "sample.map", "*"}, {1, "sample.cir", "", "*"},
    {2, "sample.vhd", "", "library ieee;"}, {3, "sample.v", "", "module"},        {4, "sample.net", "", ""},
};

TEST_F(DesignExportTest, EachBuiltKindWritesItsFilesAndLogsTheDesign) {
    for (const KindCase& c : s_kinds) {
        SCOPED_TRACE(c.nKind);
        const std::string first = m_design + "/" + c.pszFirst;
        const std::string second = *c.pszSecond != '\0' ? m_design + "/" + c.pszSecond : "";
        // Outputs of an earlier row are removed first: the second row of kind 1 writes sample.cir
        // again, and the file read below must come from this pass.
        fs::remove(first);
        if (!second.empty())
            fs::remove(second);
        CExportTarget target = Target(c.nKind, first, second);
        // The three texts are set for all rows although they are the VHDL netlist's options; the
        // header is why kind 2 is expected to begin with "library ieee;".
        target.headerText = "library ieee;\r\nuse ieee.std_logic_1164.all;";
        target.suffixText = "std_logic";
        target.nEscapeMode = 1; // the sample's net IN is a reserved word of VHDL
        EXPECT_EQ(Export(target), ExportOutcome::kDone);
        const std::string text = ReadConverterFile(first);
        EXPECT_FALSE(text.empty());
        // rfind with position 0 can match at the very start alone, which makes it a prefix test.
        // For kind 4 the empty prefix matches at 0, so there the check that the text is not empty
        // carries the weight.
        EXPECT_EQ(text.rfind(c.pszFirstStart, 0), 0u) << text.substr(0, 80);
        if (!second.empty()) {
            EXPECT_TRUE(fs::is_regular_file(second));
        }
        EXPECT_TRUE(Logged("Design: " + m_design + "/sample.wdp"));
        // The written VHDL is given to ghdl for a syntax check where that tool is installed;
        // elsewhere the step is skipped and the test still passes. The command changes folder
        // inside its own shell, so the test's current folder stays as it is.
        if (c.nKind == 2 && std::system("command -v ghdl >/dev/null 2>&1") == 0) {
            const std::string command = "cd '" + m_design + "' && ghdl -s --std=08 sample.vhd >ghdl.txt 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0) << ReadConverterFile(m_design + "/ghdl.txt") << text;
        }
    }
    // The text after << is evaluated when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ShownBoxes().empty()) << ShownBoxes().front();
}

TEST_F(DesignExportTest, ARelativeOutputNameIsTheDesignFolders) {
    // The old file lies in the design folder, not in the current one. Its backup shows that the
    // relative name was resolved before the old output was looked for, and the last check shows
    // that nothing was written beside the test.
    WriteConverterFile(m_design + "/relative.v", "old netlist");
    EXPECT_EQ(Export(Target(3, "relative.v")), ExportOutcome::kDone);
    EXPECT_EQ(ReadConverterFile(m_design + "/relative.v.bak"), "old netlist") << "the old one moved aside";
    EXPECT_NE(ReadConverterFile(m_design + "/relative.v"), "old netlist");
    EXPECT_FALSE(fs::exists(m_startFolder + "/relative.v"));
}

TEST_F(DesignExportTest, OldOutputsAreMovedAsideAsBackups) {
    const std::string first = m_design + "/sample.cir";
    const std::string second = m_design + "/sample.map";
    WriteConverterFile(first, "old deck");
    WriteConverterFile(second, "old table");
    // A backup from before is already there: it must be replaced by "old deck", so one generation
    // is kept and "older deck" is lost.
    WriteConverterFile(first + ".bak", "older deck");
    EXPECT_EQ(Export(Target(1, first, second)), ExportOutcome::kDone);
    EXPECT_EQ(ReadConverterFile(first + ".bak"), "old deck");
    EXPECT_EQ(ReadConverterFile(second + ".bak"), "old table");
    EXPECT_NE(ReadConverterFile(first), "old deck");
    EXPECT_NE(ReadConverterFile(second), "old table");
}

TEST_F(DesignExportTest, ASingleFileExportLeavesTheOldSecondFileAlone) {
    const std::string second = m_design + "/sample.map";
    WriteConverterFile(second, "old table");
    CExportTarget target = Target(1, m_design + "/sample.cir", second);
    // The path stays named while the output is switched off. The flag decides, so the old file is
    // neither rewritten nor moved to a backup.
    target.bSecondEnabled = FALSE;
    EXPECT_EQ(Export(target), ExportOutcome::kDone);
    EXPECT_EQ(ReadConverterFile(second), "old table");
    EXPECT_FALSE(fs::exists(second + ".bak"));
}

TEST_F(DesignExportTest, AnOldOutputThatCannotBeMovedAsideStaysAndStopsTheExport) {
    const std::string first = m_design + "/sample.v";
    WriteConverterFile(first, "old netlist");
    // A folder that is not empty takes the backup's name. A file cannot be renamed over it and it
    // cannot simply be removed, so the move fails, and the old output must still be in its place
    // afterwards.
    fs::create_directories(first + ".bak/kept");
    EXPECT_EQ(Export(Target(3, first)), ExportOutcome::kCancelled);
    EXPECT_TRUE(Shown("cannot be moved aside"));
    EXPECT_EQ(ReadConverterFile(first), "old netlist");
    EXPECT_TRUE(fs::is_directory(first + ".bak/kept"));
}

// The output is written, but one the shell refuses to open (a program's name) fails the export
// with a message that names it.
TEST_F(DesignExportTest, AnOutputThatCannotBeOpenedFailsTheExportAndSaysSo) {
    const std::string first = m_design + "/netlist.sh";
    CExportTarget target = Target(4, first);
    // Asking for the output to be opened is what brings the shell in; the export itself succeeds,
    // which is why the file exists although the outcome is kFailed.
    target.bOpenFirst = TRUE;
    EXPECT_EQ(Export(target), ExportOutcome::kFailed);
    EXPECT_TRUE(fs::is_regular_file(first));
    ASSERT_EQ(ShownBoxes().size(), 2u) << "the refusal, then the offer of the log";
    EXPECT_NE(ShownBoxes()[0].find(first + " could not be opened"), std::string::npos) << ShownBoxes()[0];
    fs::remove(first);
}

// The instance tree's mode chooses the texts: in mode 1 a hierarchical instance is written through
// its master (the file of its definition), in mode 2 by its own name.
TEST_F(DesignExportTest, TheTreeModeChoosesWhetherAnInstanceIsWrittenThroughItsMaster) {
    const std::string first = m_design + "/sample.net";
    for (const auto& [nMode, item] : {std::pair{1, "ITEM HIER \"IO.wdd\" OF \"IO1\""},
                                      std::pair{2, "ITEM HIER \"IO1.wdd\" OF \"IO1\""}}) {
        SCOPED_TRACE(nMode);
        m_project->SetTreeMode(nMode);
        // The tree is built anew after the mode changes, so that the instances are those of the
        // new mode. Both passes write the same sample.net, so each text is read before the next
        // pass replaces it.
        m_project->RebuildTree(FALSE);
        EXPECT_EQ(Export(Target(4, first)), ExportOutcome::kDone);
        const std::string text = ReadConverterFile(first);
        EXPECT_NE(text.find(item), std::string::npos) << text;
    }
}

TEST_F(DesignExportTest, OnlyADesignOfTheSecondFormatIsExported) {
    // Mode 3 stands for a design the export does not take; the refusal counts as cancelled, not as
    // failed, and leaves no file.
    m_project->SetTreeMode(3);
    const std::string first = m_design + "/sample.v";
    EXPECT_EQ(Export(Target(3, first)), ExportOutcome::kCancelled);
    EXPECT_TRUE(Shown("Only a design of the second format"));
    EXPECT_FALSE(fs::exists(first));
    // The command refuses it before it asks for a target.
    ShownBoxes().clear();
    // A guard against hanging: should the command open its dialog after all, the idle work cancels
    // the active window. If no dialog comes up the work is still waiting, so ResetIdleWork drops
    // it before it can reach a later window.
    WhenIdle([] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    OnDesignExportCommand(*m_project);
    ResetIdleWork();
    EXPECT_TRUE(Shown("Only a design of the second format"));
    m_project->SetTreeMode(2);
}

TEST_F(DesignExportTest, AReadOnlyOldOutputIsAskedAbout) {
    // No comes before Yes on purpose. Both refusals run while no export has written to the log
    // yet, and the check that "Keyword netlist" is absent depends on that.
    for (const bool bYes : {false, true}) {
        SCOPED_TRACE(bYes);
        for (const bool bSecond : {false, true}) {
            const std::string first = m_design + "/sample.cir";
            const std::string second = m_design + "/sample.map";
            const std::string guarded = bSecond ? second : first;
            // Backups of the pass before are removed, so that a .bak found below was made by this
            // one.
            fs::remove(first + ".bak");
            fs::remove(second + ".bak");
            WriteConverterFile(first, "old deck");
            WriteConverterFile(second, "old table");
            // One of the two files is made read-only in each pass, the other stays writable, so
            // the question can be matched to the output it is about.
            ASSERT_EQ(chmod(guarded.c_str(), 0444), 0);
            ShownBoxes().clear();
            NextAnswer() = bYes ? IDYES : IDNO;
            const ExportOutcome outcome = Export(Target(1, first, second));
            EXPECT_TRUE(Shown(bSecond ? "second output" : "old output")) << ShownBoxes().size();
            EXPECT_TRUE(Shown(guarded));
            if (bYes) {
                EXPECT_EQ(outcome, ExportOutcome::kDone);
                // After Yes the read-only file is moved, not overwritten: its old text is found
                // whole in the backup.
                EXPECT_EQ(ReadConverterFile(guarded + ".bak"), bSecond ? "old table" : "old deck");
            } else {
                EXPECT_EQ(outcome, ExportOutcome::kCancelled);
                EXPECT_EQ(ReadConverterFile(guarded), bSecond ? "old table" : "old deck");
                EXPECT_FALSE(fs::exists(guarded + ".bak"));
                EXPECT_FALSE(Logged("Keyword netlist")) << "nothing was exported";
            }
            // Made writable again, or the next pass could not write its old text into the file.
            chmod(guarded.c_str(), 0644);
        }
    }
}

TEST_F(DesignExportTest, NoOutputNameStopsBeforeAnything) {
    // A missing name gives kCancelled with a message; kFailed is for an export that was under way.
    EXPECT_EQ(Export(Target(3, "")), ExportOutcome::kCancelled);
    EXPECT_TRUE(Shown("No output file is named"));
}

TEST_F(DesignExportTest, ModulesRunInTheDesignFolderWithWhatTheTargetNames) {
    InstallModule(WD_EXPORT_MODULE, "test_module.so");
    const std::string first = m_design + "/module.out";
    // A relative second name is the design folder's, joined with one separator.
    CExportTarget target = Target(5, first, "module.second");
    target.moduleName = "test_module.so";
    // The blank at the end belongs to the value: the line the module writes must show "/a /c "
    // with it, so the export may not trim.
    target.moduleValue = "/a /c ";
    EXPECT_EQ(Export(target), ExportOutcome::kDone);
    // The module writes down what it was handed, divided by bars. For kind 5 these are the
    // design's name, the full second path, the value, and after the 1 the design folder.
    EXPECT_EQ(ReadConverterFile(first), "sample|" + m_design + "/module.second|/a /c |1|" + m_design + "\n");
    EXPECT_TRUE(Logged("module: parts exported"));
    EXPECT_TRUE(Logged("Export module: test_module.so"));
    EXPECT_TRUE(fs::is_regular_file(m_design + "/sample_parts.bin"))
        << "the parts and nets files for the module";
    EXPECT_TRUE(Shown("The export module finished.")) << "7100";

    // The same target goes on as kind 6, which takes its word from secondOption where kind 5 took
    // moduleValue. The line now begins with the project's full path and the first output is
    // replaced.
    target.nKind = 6;
    target.secondOption = "plain";
    EXPECT_EQ(Export(target), ExportOutcome::kDone);
    EXPECT_EQ(ReadConverterFile(first), m_design + "/sample.wdp|plain|handle|1|" + m_design + "\n");
    EXPECT_TRUE(Logged("The export module finished."));

    ShownBoxes().clear();
    // The word "fail" makes the test module report an error, which the export must pass on as
    // kFailed, in the log and in a box. The boxes are cleared before it, as the earlier runs have
    // left theirs.
    target.secondOption = "fail";
    EXPECT_EQ(Export(target), ExportOutcome::kFailed);
    EXPECT_TRUE(Logged("The export module failed."));
    EXPECT_TRUE(Shown("reported an error"));

    // The parts module's error is shown the same way.
    ShownBoxes().clear();
    target.nKind = 5;
    target.moduleValue = "fail";
    EXPECT_EQ(Export(target), ExportOutcome::kFailed);
    EXPECT_TRUE(Shown("reported an error"));
}

// A current folder that is gone cannot be come back to: the export stops, says so, and has no
// folder to go back to.
TEST_F(DesignExportTest, ACurrentFolderThatIsGoneStopsTheExportWithOneMessage) {
    const std::string gone = TempPath("gone");
    fs::create_directories(gone);
    fs::current_path(gone);
    // Removing the folder while the process is in it leaves a current folder without a path, so
    // asking for it fails.
    fs::remove(gone);
    // Called directly, because Export would ask for the current folder afterwards and expects the
    // start folder there. The way back is taken before the checks, so a failed check cannot leave
    // the process in the removed folder.
    const ExportOutcome outcome = RunDesignExport(*m_project, Target(3, m_design + "/gone.v"));
    fs::current_path(m_startFolder);
    EXPECT_EQ(outcome, ExportOutcome::kFailed);
    EXPECT_TRUE(Shown("The current folder cannot be read."));
    EXPECT_FALSE(Shown("current folder again")) << "no folder was left";
    EXPECT_FALSE(fs::exists(m_design + "/gone.v"));
}

// A folder that went while the export ran cannot be come back to: that is said once.
TEST_F(DesignExportTest, AStartFolderRemovedDuringTheExportIsReportedOnce) {
    InstallModule(WD_EXPORT_MODULE, "test_module.so");
    const std::string leaving = TempPath("leaving");
    fs::create_directories(leaving);
    fs::current_path(leaving);
    CExportTarget target = Target(6, m_design + "/module.out");
    target.moduleName = "test_module.so";
    // The option "rm:" with a path has the module remove that folder while it runs. Here the
    // export can still read its start folder at the beginning and misses it at the end, unlike the
    // test before.
    target.secondOption = ("rm:" + leaving).c_str();
    RunDesignExport(*m_project, target);
    fs::current_path(m_startFolder);
    // Confirms that the module really removed the folder; otherwise the count below would say
    // nothing about a lost one.
    ASSERT_FALSE(fs::exists(leaving));
    // Counted rather than looked up with Shown, because a second message would be as wrong as
    // none.
    int nShown = 0;
    for (const std::string& box : ShownBoxes())
        nShown += box.find("current folder again") != std::string::npos ? 1 : 0;
    EXPECT_EQ(nShown, 1);
}

// The parts and nets files are what the module reads: when their job stops, the module is not
// called.
TEST_F(DesignExportTest, AModuleIsNotCalledWhenThePartsJobStops) {
    // The module is in place and could run, so a missing module cannot be the reason for the
    // failure below.
    InstallModule(WD_EXPORT_MODULE, "test_module.so");
    // A part whose reference still waits for its number stops the parts job.
    CTypedEnumerator pages(m_project, 3);
    CModelObject* pPart = nullptr;
    // Looks through the pages for the first part. Objects that are not drawing pages give no
    // iterator and are passed over, and once pPart is set the inner loop ends at once on the pages
    // that remain.
    while (CModelObject* pObject = pages.Next()) {
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        CStatus status;
        std::unique_ptr<CDbIterator> pParts(pPage != nullptr ? pPage->CreatePageListIterator(29, 0, status)
                                                             : nullptr);
        // The step expression calls pParts without a test: it is reached when p was not null, and
        // p can come from nowhere but an existing iterator.
        for (CModelObject* p = pParts ? pParts->Next(status) : nullptr; p != nullptr && pPart == nullptr;
             p = pParts->Next(status))
            if (dynamic_cast<CKind13Element*>(p) != nullptr)
                pPart = p;
    }
    ASSERT_NE(pPart, nullptr);
    CStatus status;
    static_cast<CElementItem*>(pPart)->SetText(status, "R?");
    // The tree is rebuilt so that the instances take over the changed reference before the export
    // reads them.
    ASSERT_TRUE(m_project->RebuildTree(FALSE));
    const std::string first = m_design + "/module.out";
    CExportTarget target = Target(5, first);
    target.moduleName = "test_module.so";
    EXPECT_EQ(Export(target), ExportOutcome::kFailed);
    EXPECT_TRUE(Shown("did not finish")) << "2816";
    EXPECT_FALSE(fs::exists(first)) << "the module never ran";
    EXPECT_FALSE(Logged("module: parts exported"));
}

TEST_F(DesignExportTest, AModuleLoadsOnlyByPlainNameFromItsFolderAndAsARegularFile) {
    // A module beside the converters folder, which a path in the name would reach.
    fs::copy_file(WD_EXPORT_MODULE, TempPath("outside.so"));
    // A folder with a module's name: the name is plain and exists, so it has to be the kind of
    // file that is refused.
    fs::create_directories(m_modules + "/folder.so");
    // The link leads to a module that would load, which shows that the refusal is about the link
    // and not about what it points to.
    fs::create_symlink(TempPath("outside.so"), m_modules + "/link.so");
    const std::string first = m_design + "/module.out";
    // The first five are refused for the name itself: separators of either style, the parent
    // folder and an empty name. The last three are plain names, refused for what lies under them
    // in the folder: a directory, a link and nothing at all.
    for (const char* pszName : {"../outside.so", "sub/outside.so", "..\\outside.so", "..", "", "folder.so",
                                "link.so", "missing.so"}) {
        SCOPED_TRACE(pszName);
        // Kinds 5 and 6 both load a module, so each name is tried with both, and each must end
        // with the same message and the offer of the log.
        for (const int nKind : {5, 6}) {
            ShownBoxes().clear();
            CExportTarget target = Target(nKind, first);
            target.moduleName = pszName;
            EXPECT_EQ(Export(target), ExportOutcome::kFailed);
            EXPECT_TRUE(Shown("cannot be opened")) << "6520";
            EXPECT_TRUE(Shown("message log")) << "the log is offered";
            EXPECT_FALSE(fs::exists(first)) << "the module never ran";
        }
    }
}

TEST_F(DesignExportTest, AModuleWithoutItsEntryPointIsRefused) {
    InstallModule(WD_NO_ENTRY_MODULE, "other.so");
    // Two different failures: other.so loads but has no entry point to call, while text.so is a
    // regular file with a plain name that the loader cannot read as a library.
    WriteConverterFile(m_modules + "/text.so", "not a library");
    for (const char* pszName : {"other.so", "text.so"}) {
        for (const int nKind : {5, 6}) {
            SCOPED_TRACE(nKind);
            ShownBoxes().clear();
            CExportTarget target = Target(nKind, m_design + "/module.out");
            target.moduleName = pszName;
            EXPECT_EQ(Export(target), ExportOutcome::kFailed);
            // The comparison goes through std::string because two char pointers would be compared
            // by address, not by their letters.
            EXPECT_TRUE(Shown(pszName == std::string("other.so") ? "lacks an entry" : "cannot be opened"));
            EXPECT_TRUE(Shown("message log"));
        }
    }
}

TEST_F(DesignExportTest, ACompanionProgramGetsItsArgumentVectorUnchanged) {
    // The blank in the folder's name is part of the test: a start through a command line without
    // quotes would break the path there.
    const std::string folder = TempPath("program folder");
    fs::create_directories(folder);
    const std::string program = folder + "/" + kCompanionProgramName;
    const std::string record = TempPath("argv.txt");
    WriteConverterFile(program, "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                    record + ".part'\nmv '" + record + ".part' '" + record + "'\n");
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    // The blanks and the semicolon would split the switch or start a second command in a shell. It
    // must arrive as one argument, which means one line in the record.
    const char* pszSwitch = "/p:my profile; rm -rf x";
    ASSERT_TRUE(StartCompanionProgram(folder.c_str(), pszSwitch));
    // The program runs on its own after the start returns, so the test polls for the record: 500
    // rounds of 10 ms, about five seconds at most.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        usleep(10000);
    EXPECT_EQ(ReadConverterFile(record), program + "\n" + pszSwitch + "\n");
    EXPECT_TRUE(ShownBoxes().empty());

    // The first record must go, or the second wait would end at once and read the old lines.
    fs::remove(record);
    ASSERT_TRUE(StartCompanionProgram(folder.c_str(), ""));
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        usleep(10000);
    // An empty switch must not become an empty argument, which would show up as an extra blank
    // line.
    EXPECT_EQ(ReadConverterFile(record), program + "\n") << "no switch, no argument";
}

TEST_F(DesignExportTest, AMissingOrBrokenCompanionProgramGives6291) {
    const std::string folder = TempPath("bin");
    fs::create_directories(folder);
    // The folder exists but holds no program yet, so this is the plain case of a missing file.
    EXPECT_FALSE(StartCompanionProgram(folder.c_str(), ""));
    EXPECT_TRUE(Shown("companion program cannot be started"));

    ShownBoxes().clear();
    const std::string program = folder + "/" + kCompanionProgramName;
    // The literal is split because E is a hex digit: written in one piece, \x7fE would be read as
    // a single escape. The bytes look like the start of a binary with nothing usable behind it.
    WriteConverterFile(program, "\x7f"
                                "ELF broken");
    // Made executable, so that the start fails on the content and not on the permission.
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    EXPECT_FALSE(StartCompanionProgram(folder.c_str(), ""));
    EXPECT_TRUE(Shown("companion program cannot be started"));

    ShownBoxes().clear();
    // The program file itself is given as the folder, so the path runs through something that is
    // not a directory.
    EXPECT_FALSE(StartCompanionProgram((folder + "/" + kCompanionProgramName).c_str(), ""));
    EXPECT_TRUE(Shown("companion program cannot be started")) << "a path through a file";
}

// What the export reads of the sheet's pages: the two-file page's single file leaves the name
// table out, the check page's six switches are the structured export's options, the text block
// page gives the VHDL netlist's header, suffix and escape mode, the design module page whether the
// written file is announced.
TEST_F(DesignExportTest, ThePagesGiveTheirOutputsAndOptions) {
    CConverterSheet sheet((m_design + "/sample.net").c_str(), (m_design + "/sample.wdp").c_str(), nullptr);
    // The pages asked for by number, 0 to 2, yield targets whose kind is that same number. The
    // cast is checked, so a changed page order fails here and not in the fields below.
    auto* pTwoFile = dynamic_cast<CTwoFileOptionsPage*>(sheet.GetConverterPage(1));
    ASSERT_NE(pTwoFile, nullptr);
    pTwoFile->m_strFileName = "deck.cir";
    pTwoFile->m_strSecondFile = "deck.map";
    pTwoFile->m_nSwitchA = 1;
    // With the single-file switch at 1 the second path is still passed on, but disabled; this is
    // the target that leaves an old second file alone.
    for (const int nSingle : {0, 1}) {
        pTwoFile->m_nSwitchB = nSingle;
        const CExportTarget target = CExportTarget::FromPage(*pTwoFile);
        EXPECT_EQ(target.nKind, 1);
        EXPECT_EQ(target.firstPath, CString("deck.cir"));
        EXPECT_EQ(target.secondPath, CString("deck.map"));
        EXPECT_EQ(target.bSecondEnabled, nSingle == 0 ? TRUE : FALSE) << nSingle;
        EXPECT_EQ(target.furtherOptions[0], 1) << "numbering";
    }
    // The page's two switches have the first and the second output opened when the export is done.
    pTwoFile->m_nSwitch2State = 1;
    // One switch is on at a time, so an exchange of the first and the second output would be
    // noticed.
    for (const auto& [nFirst, nSecond] : {std::pair{1, 0}, std::pair{0, 1}}) {
        pTwoFile->m_nSwitch1 = nFirst;
        pTwoFile->m_nSwitch2 = nSecond;
        const CExportTarget target = CExportTarget::FromPage(*pTwoFile);
        EXPECT_EQ(target.bOpenFirst, nFirst != 0 ? TRUE : FALSE) << nFirst;
        EXPECT_EQ(target.bOpenSecond, nSecond != 0 ? TRUE : FALSE) << nSecond;
    }
    auto* pCheck = dynamic_cast<CCheckOptionsPage*>(sheet.GetConverterPage(0));
    ASSERT_NE(pCheck, nullptr);
    // The alternating values 0, 1, 0, 1, 0, 1 show that the switches keep their order: shifting
    // them by one place gives a different array.
    for (int i = 0; i < 6; ++i)
        pCheck->m_anSwitches[i] = i % 2;
    const CExportTarget check = CExportTarget::FromPage(*pCheck);
    EXPECT_EQ(check.nKind, 0);
    EXPECT_EQ(check.furtherOptions, (std::array<int, 6>{0, 1, 0, 1, 0, 1}));
    // The text block page's defaults make a VHDL file that analyses: the IEEE library's clauses
    // head each block, std_logic types each port and signal; "Framed" escapes the names.
    const CExportTarget block = CExportTarget::FromPage(*sheet.GetConverterPage(2));
    EXPECT_EQ(block.nKind, 2);
    EXPECT_EQ(block.headerText, CString("library ieee;\r\nuse ieee.std_logic_1164.all;"));
    EXPECT_EQ(block.suffixText, CString("std_logic"));
    EXPECT_EQ(block.nEscapeMode, 1);
    // Only the design module page's switch has the written file announced to the other programs.
    CFlagOptionsPage* pFlag = nullptr;
    // This page is searched for by its type, so the test does not depend on where it stands in the
    // sheet; the loop ends at the first match.
    for (int i = 0; pFlag == nullptr && i < sheet.GetPageCount(); ++i)
        pFlag = dynamic_cast<CFlagOptionsPage*>(sheet.GetConverterPage(i));
    ASSERT_NE(pFlag, nullptr);
    for (const int nSwitch : {0, 1}) {
        pFlag->m_nSwitch = nSwitch;
        const CExportTarget flag = CExportTarget::FromPage(*pFlag);
        EXPECT_EQ(flag.nKind, 6);
        EXPECT_EQ(flag.bBroadcast, nSwitch != 0 ? TRUE : FALSE) << nSwitch;
    }
    // The two-file page's extra number must not be taken for the announcing switch, which belongs
    // to another page.
    pTwoFile->m_nExtraNumber = 1;
    EXPECT_FALSE(CExportTarget::FromPage(*pTwoFile).bBroadcast);
}

TEST_F(DesignExportTest, PlainModuleNames) {
    // Dots and blanks inside a name are allowed: "..so" and "x..y" contain two dots but do not
    // name the parent folder.
    for (const char* pszName : {"module.so", "a b.so", "..so", "x..y"})
        EXPECT_TRUE(IsPlainModuleName(pszName)) << pszName;
    // Refused are the empty name, the two folder names, separators of either style, a colon as in
    // a drive letter, and a control character such as the tab. The check looks at the text alone,
    // so no file needs to exist for it.
    for (const char* pszName : {"", ".", "..", "a/b", "a\\b", "c:x", "/abs.so", "tab\tname"})
        EXPECT_FALSE(IsPlainModuleName(pszName)) << pszName;
}

} // namespace
} // namespace wd::test
