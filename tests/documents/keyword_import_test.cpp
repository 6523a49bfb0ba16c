// Keyword files applied to generated designs through the project document: renames, exchanges,
// pin swaps and reassignments, sections with their header checks, the report of what was not
// applied, and runs that stop leaving the design as it was.
#include "converters/common/converter_host.h"
#include "converters/common/converter_utils.h"
#include "converters/common/property_text.h"
#include "converters/keyword/kw_import.h"
#include "converters/keyword/kw_table_import.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/attribute.h"
#include "dialogs/converter_settings_dialogs.h"
#include "documents/design/design_doc.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/editor_fixture.h"
#include "tests/converters/keyword_writer.h"
#include "tests/documents/converter_files.h"
#include "tests/generator/hierarchy_generator.h"
#include "tests/support/when_idle.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace wd::test {
namespace {

std::vector<std::string> s_log;

void KeepLogLine(const CString& text) {
    s_log.emplace_back(text.GetString());
}

std::string PropertyOf(CModelObject* pObject, UINT nNameId) {
    CStatus status;
    return GetPropertyTextById(pObject, nNameId, status).GetString();
}

// What a comparison of two states of the design looks at: per placed item its name texts, per
// pin its signal name, number and user properties, in the design's order.
using CDesignState = std::vector<std::string>;

class KeywordImportTest : public EditorTest {
protected:
    void Open(const wd_gen::CHierarchyShape& shape) {
        m_design = TempPath("keywords.dsn");
        {
            CModelEngine engine;
            wd_gen::CGeneratedHierarchy hierarchy(engine, shape, m_design.c_str());
            ASSERT_NE(hierarchy.Document(), nullptr);
            ASSERT_EQ(engine.SaveAltFormatDocument(hierarchy.Document()), 0);
        }
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(m_design.c_str()));
        ASSERT_NE(m_project, nullptr);
        m_pOldSink = SetLogSink(&KeepLogLine);
        m_boxesOff = std::make_unique<CMessageBoxesOff>();
        m_unitBase = UnitBase();
        ASSERT_FALSE(m_unitBase.empty());
    }
    void TearDown() override {
        m_boxesOff.reset();
        SetLogSink(m_pOldSink);
        EditorTest::TearDown();
    }
    void Walk(const std::function<void(CElementItem*)>& visit) {
        CTypedEnumerator pages(m_project, 3);
        while (CModelObject* pObject = pages.Next()) {
            CStatus status;
            auto pItems = CreateArrayIterator(pObject, status);
            while (CModelObject* pItem = pItems->Next(status)) {
                if (auto* pElement = dynamic_cast<CElementItem*>(pItem))
                    visit(pElement);
            }
        }
    }
    CDesignState State() {
        CDesignState state;
        Walk([&](CElementItem* pItem) {
            state.push_back(PropertyOf(pItem, 3600) + " " + PropertyOf(pItem, 3401) + " " +
                            PropertyOf(pItem, 3829));
            CChildIter pins(pItem, FALSE);
            CStatus status;
            while (CPin* pPin = pins.NextPin(status)) {
                std::string pin = "  " + PropertyOf(pPin, 3495) + " " + PropertyOf(pPin, 3496);
                for (CAttribute* p = pPin->GetUserPropertyChain(); p != nullptr; p = p->GetNext()) {
                    CStatus valueStatus;
                    const std::string name = p->GetNameText().GetString();
                    if (name != "Signal name" && name != "Pin number")
                        pin += " " + name + "=" + p->GetValue(valueStatus).GetString();
                }
                state.push_back(pin);
            }
        });
        return state;
    }
    int Import(const std::string& text, int nMode = 0) {
        WriteConverterFile(TempPath("in.kw"), text);
        s_log.clear();
        return KwImportDesign(*m_project, TempPath("in.kw").c_str(), nMode, CString());
    }
    // The base name of the design's package of two units (the texts of the cases name it IC1).
    std::string UnitBase() {
        std::string base;
        Walk([&](CElementItem* pItem) {
            if (base.empty() && !PropertyOf(pItem, 3829).empty())
                base = PropertyOf(pItem, 3401);
        });
        return base;
    }
    std::string Named(std::string text) {
        for (size_t at = text.find("IC1"); at != std::string::npos;
             at = text.find("IC1", at + m_unitBase.size())) {
            text.replace(at, 3, m_unitBase);
        }
        return text;
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : s_log) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::string m_design;
    std::string m_unitBase;
    CDesignDoc* m_project = nullptr;
    std::unique_ptr<CMessageBoxesOff> m_boxesOff;
    LogSinkProc m_pOldSink = nullptr;
};

wd_gen::CHierarchyShape PartsShape() {
    wd_gen::CHierarchyShape shape;
    shape.nLevels = 1;
    shape.nInstances = 1;
    shape.bParts = true;
    shape.bFlat = true;
    return shape;
}

TEST_F(KeywordImportTest, RenamesAndSwapsThenTheirInverseGiveTheDesignBack) {
    Open(PartsShape());
    const CDesignState before = State();
    const std::vector<wd_kw_test::CItemPins> items = wd_kw_test::CollectItems(*m_project);
    ASSERT_GE(items.size(), 5u);

    EXPECT_EQ(Import(wd_kw_test::WriteRenamesAndSwaps(items, false)), 0) << ::testing::PrintToString(s_log);
    const CDesignState after = State();
    EXPECT_NE(after, before);
    EXPECT_EQ(after[0].substr(0, 6), "NV1 NV") << after[0];
    // R1's pins 1 and 2 changed places: the first pin now carries the second's name and number.
    bool bSawR1 = false;
    for (size_t i = 0; i + 2 < after.size(); ++i) {
        if (after[i].rfind("NR1 NR1", 0) == 0) {
            EXPECT_EQ(after[i + 1], "  2 2");
            EXPECT_EQ(after[i + 2], "  1 1");
            bSawR1 = true;
        }
    }
    EXPECT_TRUE(bSawR1) << ::testing::PrintToString(after);
    EXPECT_TRUE(m_project->IsModified() || m_project->GetAltDocument()->IsModified());

    EXPECT_EQ(Import(wd_kw_test::WriteRenamesAndSwaps(items, true)), 0) << ::testing::PrintToString(s_log);
    EXPECT_EQ(State(), before);
}

TEST_F(KeywordImportTest, AppliesEachKindOfRecordAsItsCaseSays) {
    Open(PartsShape());
    struct Case {
        const char* what;
        const char* file;
        int nResult;
        std::vector<std::string> changed; // lines of the state that must be there afterwards
        const char* logged;               // part of a logged message, or null
        const char* undo;                 // the file that gives the design back
    };
    const Case cases[] = {
        {"exchange of two names", "EXCHANGE R1 R2\n", 0, {"R2 R2 ", "R1 R1 "}, nullptr, "EXCHANGE R1 R2\n"},
        {"a unit renamed by its base keeps its suffix",
         "IC1 IC12\n",
         0,
         {"IC12A IC12 A", "IC12B IC12 B"},
         nullptr,
         "IC12 IC1\n"},
        {"the same suffix only renames",
         "IC1A IC2A\n",
         0,
         {"IC2A IC2 A", "IC1B IC1 B"},
         nullptr,
         "IC2A IC1A\n"},
        {"a unit the part refuses", "IC1B IC1C\n", 1, {"IC1B IC1 B"}, "IC1B cannot become IC1C", ""},
        {"a swap by signal names",
         "SWAP IC1A 'A' 'Y'\n",
         0,
         {"  Y 3", "  A 1"},
         nullptr,
         "SWAP IC1A 'A' 'Y'\n"},
        {"swap of the full name, then rename of the base",
         "SWAP IC1A 1 3\nIC1 IC7\n",
         0,
         {"IC7A IC7 A", "  Y 3"},
         nullptr,
         "SWAP IC7A 1 3\nIC7 IC1\n"},
        {"one pin missing",
         "SWAP R1 1 9\n",
         1,
         {"R1 R1 ", "  1 1"},
         "Only one of 1 and 9 is a pin of R1",
         ""},
        {"no such pins", "SWAP R1 7 9\n", 1, {"  1 1"}, "The swap of 7 and 9: R1 has no such pins", ""},
        {"no such item", "RENAME Q5 Q6\nSWAP Q7 1 2\n", 1, {}, "Q5 was not renamed to Q6", ""},
        {"a reassignment to no slot",
         "ASSIGN R1 1 8\n",
         1,
         {"  1 1"},
         "The reassignment of 1 to 8: R1 has no",
         ""},
        {"a percent in a name is text", "RENAME %1%2%s9 Q1\n", 1, {}, "%1%2%s9 was not renamed to Q1", ""},
    };
    const CDesignState before = State();
    for (const Case& c : cases) {
        EXPECT_EQ(Import(Named(c.file)), c.nResult) << c.what << ::testing::PrintToString(s_log);
        const CDesignState after = State();
        for (const std::string& line : c.changed)
            EXPECT_NE(std::find(after.begin(), after.end(), Named(line)), after.end())
                << c.what << ": " << line;
        if (c.logged != nullptr) {
            EXPECT_TRUE(Logged(c.logged)) << c.what << ::testing::PrintToString(s_log);
        }
        if (*c.undo != 0) {
            EXPECT_EQ(Import(Named(c.undo)), 0) << c.what << ::testing::PrintToString(s_log);
        }
        EXPECT_EQ(State(), before) << c.what;
    }
}

// A unit change moves the pins that swaps left in other slots with them: each keeps the slot's
// signal name and takes the new unit's number for it (7400 units A, C, D: pins A B Y are 1 2 3,
// 9 10 8, 12 13 11). The inverse file gives the design back.
TEST_F(KeywordImportTest, AUnitChangeKeepsSwappedPinsInTheirSlots) {
    wd_gen::CHierarchyShape shape = PartsShape();
    shape.bChangeableUnits = true;
    Open(shape);
    struct Case {
        const char* what;
        const char* file;
        const char* item;
        std::vector<std::string> pins; // the item's pins in order afterwards
        const char* undo;
    };
    const Case cases[] = {
        {"pins in their own slots",
         "IC1A IC1D\n",
         "IC1D IC1 D",
         {"  A 12", "  B 13", "  Y 11"},
         "IC1D IC1A\n"},
        {"a swap of two",
         "SWAP IC1A 'A' 'B'\nIC1A IC1C\n",
         "IC1C IC1 C",
         {"  B 10", "  A 9", "  Y 8"},
         "SWAP IC1C 'A' 'B'\nIC1C IC1A\n"},
        {"a cycle of three",
         "SWAP IC1A 'A' 'B'\nSWAP IC1A 'A' 'Y'\nIC1A IC1C\n",
         "IC1C IC1 C",
         {"  B 10", "  Y 8", "  A 9"},
         "SWAP IC1C 'A' 'Y'\nSWAP IC1C 'A' 'B'\nIC1C IC1A\n"},
        {"a cycle by pin numbers",
         "SWAP IC1A 1 2\nSWAP IC1A 1 3\nIC1A IC1D\n",
         "IC1D IC1 D",
         {"  B 13", "  Y 11", "  A 12"},
         "SWAP IC1D 12 11\nSWAP IC1D 12 13\nIC1D IC1A\n"},
    };
    const CDesignState before = State();
    for (const Case& c : cases) {
        EXPECT_EQ(Import(Named(c.file)), 0) << c.what << ::testing::PrintToString(s_log);
        const CDesignState after = State();
        const auto item = std::find(after.begin(), after.end(), Named(c.item));
        ASSERT_NE(item, after.end()) << c.what << ::testing::PrintToString(after);
        EXPECT_EQ(std::vector<std::string>(item + 1, item + 1 + static_cast<std::ptrdiff_t>(c.pins.size())),
                  c.pins)
            << c.what;
        EXPECT_EQ(Import(Named(c.undo)), 0) << c.what << ::testing::PrintToString(s_log);
        EXPECT_EQ(State(), before) << c.what;
    }
}

TEST_F(KeywordImportTest, AStoppingErrorOrABrokenFileChangesNothing) {
    Open(PartsShape());
    m_project->GetAltDocument()->SetModifiedFlag(FALSE);
    const CDesignState before = State();
    struct Case {
        const char* what;
        const char* file;
        const char* logged;
    };
    const Case cases[] = {
        {"a unit the part has not, after renames that would work", "R1 R5\nSWAP R2 1 2\nIC1A IC1E\n",
         "IC1A cannot become IC1E: the part of IC1 has no unit E"},
        {"a broken line after good ones", "R1 R5\nSWAP R2 1 2\nSWAP R2 'a' b\n", "Line 3 needs two values"},
        {"a second new name", "R1 R5\nR1 R6\n", "R1 is given a second new name in line 2"},
        {"a file that is not there", nullptr, "cannot be opened"},
    };
    for (const Case& c : cases) {
        int nResult = 0;
        if (c.file != nullptr) {
            nResult = Import(Named(c.file));
        } else {
            s_log.clear();
            nResult = KwImportDesign(*m_project, TempPath("none.kw").c_str(), 0, CString());
        }
        EXPECT_EQ(nResult, 1) << c.what;
        EXPECT_EQ(State(), before) << c.what;
        EXPECT_TRUE(Logged(Named(c.logged))) << c.what << ::testing::PrintToString(s_log);
        EXPECT_FALSE(m_project->GetAltDocument()->IsModified()) << c.what;
    }
}

TEST_F(KeywordImportTest, SectionsRunTheirHeaderChecksFirst) {
    Open(PartsShape());
    const CDesignState before = State();
    const std::string records = ".NAMES RECORDS\nRENAME R1 R5\n.END\n";
    const std::string table = ".VALUES TABLE DESIGN\n\"{Own name}\" \"Value\"\n\"C1\" \"220n\"\n.END\n";
    const auto check = [&](const std::string& lines) { return ".HEAD CHECK\n" + lines + ".END\n"; };

    // A check that fails stops the import although the record section comes first in the file.
    EXPECT_EQ(Import(records + check("MODE = INSTANCES\n")), 0);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(Logged("made for the mode INSTANCES"));

    // Another design: the error, then the question; Cancel applies nothing, OK goes on.
    WdScriptMessageBoxAnswers({IDCANCEL});
    EXPECT_EQ(Import(records + check("MODE = pages\nFILE = /elsewhere/other.dsn\n")), 0);
    EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(Logged("The file is made for /elsewhere/other.dsn, not for " + m_design));

    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_EQ(Import(records + check("FILE = /elsewhere/other.dsn\n") + table + ".EMPTY RECORDS\n.END\n"), 0);
    const CDesignState after = State();
    EXPECT_NE(std::find(after.begin(), after.end(), "R5 R5 "), after.end());
    bool bValue = false;
    CStatus status;
    Walk([&](CElementItem* pItem) {
        if (PropertyOf(pItem, 3401) == "C1")
            bValue = pItem->GetPropertyText("Value", status) == "220n";
    });
    EXPECT_TRUE(bValue);

    // The design's own path passes without a question, also written another way; the same path
    // in other letter case names another file.
    const std::string folder = m_design.substr(0, m_design.rfind('/'));
    const std::string name = m_design.substr(m_design.rfind('/') + 1);
    EXPECT_EQ(Import(check("FILE = " + folder + "/./" + name + "\n") + ".N RECORDS\nR5 R1\n.END\n"), 0);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u);
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    WdScriptMessageBoxAnswers({IDCANCEL});
    EXPECT_EQ(Import(records + check("FILE = " + folder + "/" + upper + "\n")), 0);
    EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(State(), before);
    // A table section without its mode option is refused before anything runs.
    EXPECT_EQ(Import(".T TABLE KEEP\n\"{Own name}\" \"Value\"\n\"C1\" \"1u\"\n.END\n" + records), 0);
    EXPECT_TRUE(Logged("The table section of line 1 names neither DESIGN nor ITEMS"));
    EXPECT_EQ(State(), before);
}

TEST_F(KeywordImportTest, TableImportSetsValuesKeepsOrOverwritesAndReportsAsItLogs) {
    Open(PartsShape());
    WriteConverterFile(TempPath("values.kwt"),
                       "\"{Own name}\" \"Value\" \"Footprint\"\n\"R1\" \"10k\" \"0603\"\n"
                       "\"C1\" \"\" \"0805\"\n\"Q9\" \"1\" \"2\"\n");
    CKwTableOptions options;
    options.path = TempPath("values.kwt").c_str();
    options.bReport = true;
    options.reportPath = TempPath("values.rpt").c_str();
    options.bOverwrite = false;
    s_log.clear();
    EXPECT_EQ(RunKeywordImport2(*m_project, options), 0);
    CStatus status;
    std::map<std::string, std::string> values;
    Walk([&](CElementItem* pItem) {
        values[PropertyOf(pItem, 3401)] = std::string(pItem->GetPropertyText("Value", status).GetString()) +
                                          "/" + pItem->GetPropertyText("Footprint", status).GetString();
    });
    // R1 had a value: kept. Its footprint was new: set. C1's empty value is passed over.
    EXPECT_EQ(values["R1"], "1k/0603");
    EXPECT_EQ(values["C1"], "100n/0805");
    // Every property line of the report is a line of the log.
    const std::string report = ReadConverterFile(TempPath("values.rpt"));
    std::istringstream lines(report);
    std::string line;
    int nPropertyLines = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("  ", 0) != 0)
            continue;
        ++nPropertyLines;
        EXPECT_TRUE(Logged(line)) << line;
    }
    EXPECT_EQ(nPropertyLines, 3) << report;
    EXPECT_TRUE(Logged("R1 / Value = 10k: kept, it has a value"));

    options.bOverwrite = true;
    options.bReport = false;
    EXPECT_EQ(RunKeywordImport2(*m_project, options), 0);
    Walk([&](CElementItem* pItem) {
        if (PropertyOf(pItem, 3401) == "R1") {
            EXPECT_EQ(pItem->GetPropertyText("Value", status), "10k");
        }
    });
    // Upper-cased design keys never meet lower-case keys of the file.
    WriteConverterFile(TempPath("lower.kwt"), "\"{Own name}\" \"Value\"\n\"r1\" \"1\"\n");
    options.path = TempPath("lower.kwt").c_str();
    options.bUpperDesign = true;
    EXPECT_EQ(RunKeywordImport2(*m_project, options), 1);
    EXPECT_TRUE(Logged("No object of the design matched"));
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// The commands of the Convert menu: the dialog's OK with a file runs the import, an empty file is
// refused in the log alone, Cancel does nothing.
class KeywordCommandsTest : public KeywordImportTest {
protected:
    // Runs the command with the file typed into the dialog's field, ending the dialog with the
    // button; what the dialog showed in the field first comes back.
    std::string RunCommand(void (CDesignDoc::*pfnCommand)(), UINT nField, const std::string& file,
                           UINT nEnd) {
        // The step holds what it needs by value: it may run from a loop that outlives this frame.
        auto shown = std::make_shared<std::string>();
        Steps({[shown, nField, file, nEnd] {
            HWND hDialog = ::GetActiveWindow();
            char text[512] = "";
            ::GetDlgItemTextA(hDialog, static_cast<int>(nField), text, sizeof text);
            *shown = text;
            ::SetDlgItemTextA(hDialog, static_cast<int>(nField), file.c_str());
            ::PostMessageA(hDialog, WM_COMMAND, nEnd, 0);
        }});
        s_log.clear();
        CDesignDoc* pProject = m_project;
        (pProject->*pfnCommand)();
        return *shown;
    }
    bool Enabled(void (CDesignDoc::*pfnUpdate)(CCmdUI*)) {
        struct CProbe : CCmdUI {
            void Enable(BOOL bOn) override { bEnabled = bOn; }
            BOOL bEnabled = FALSE;
        } probe;
        (m_project->*pfnUpdate)(&probe);
        return probe.bEnabled != FALSE;
    }
};

TEST_F(KeywordCommandsTest, DialogsRunTheImportsOrRefuseAnEmptyFile) {
    Open(PartsShape());
    const CDesignState before = State();
    EXPECT_TRUE(Enabled(&CDesignDoc::OnUpdateKeywordImport));
    EXPECT_TRUE(Enabled(&CDesignDoc::OnUpdateKeywordImportDirect));
    WriteConverterFile(TempPath("names.kw"), "RENAME R1 R5\n");

    // The default file is the design's name with the keyword extension.
    const std::string stem = m_design.substr(0, m_design.size() - 4);
    EXPECT_EQ(RunCommand(&CDesignDoc::OnKeywordImport, CKeywordImportDlg::kFileField, TempPath("names.kw"),
                         IDCANCEL),
              stem + ".kw");
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(s_log.empty());

    RunCommand(&CDesignDoc::OnKeywordImport, CKeywordImportDlg::kFileField, "", IDOK);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(Logged("No keyword file was given"));
    EXPECT_FALSE(Logged("Keyword import started"));
    EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u);

    RunCommand(&CDesignDoc::OnKeywordImport, CKeywordImportDlg::kFileField, TempPath("names.kw"), IDOK);
    const CDesignState renamed = State();
    EXPECT_NE(std::find(renamed.begin(), renamed.end(), "R5 R5 "), renamed.end());

    WriteConverterFile(TempPath("values.kwt"), "\"{Own name}\" \"Value\"\n\"C1\" \"47n\"\n");
    // With boxes on: the missing table is written to the log only.
    m_boxesOff.reset();
    EXPECT_EQ(RunCommand(&CDesignDoc::OnKeywordImportDirect, CFormatSettingsDlg::kFileField, "", IDOK),
              stem + ".kwt");
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    m_boxesOff = std::make_unique<CMessageBoxesOff>();
    EXPECT_TRUE(Logged("No table file was given"));
    EXPECT_FALSE(Logged("Keyword table import started"));
    RunCommand(&CDesignDoc::OnKeywordImportDirect, CFormatSettingsDlg::kFileField, TempPath("values.kwt"),
               IDOK);
    EXPECT_FALSE(std::filesystem::exists(stem + ".rpt")) << "the report box starts clear";
    CStatus status;
    Walk([&](CElementItem* pItem) {
        if (PropertyOf(pItem, 3401) == "C1") {
            EXPECT_EQ(pItem->GetPropertyText("Value", status), "47n");
        }
    });
    // The dialog's defaults keep the case of both sides: a lower-case key and value meet as given.
    WriteConverterFile(TempPath("revisions.kwt"), "\"{Value}\" \"Rev\"\n\"47n\" \"b\"\n");
    RunCommand(&CDesignDoc::OnKeywordImportDirect, CFormatSettingsDlg::kFileField, TempPath("revisions.kwt"),
               IDOK);
    Walk([&](CElementItem* pItem) {
        if (PropertyOf(pItem, 3401) == "C1") {
            EXPECT_EQ(pItem->GetPropertyText("Rev", status), "b");
        }
    });
    // The dialog offers the values last confirmed for this design.
    EXPECT_EQ(RunCommand(&CDesignDoc::OnKeywordImport, CKeywordImportDlg::kFileField, "", IDCANCEL),
              TempPath("names.kw"));
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// In the instance tree a block's pins are swapped in its instance's mirrors: the masters on the
// definition's sheets stay as they are.
TEST_F(KeywordImportTest, InTheInstanceTreeSwapsReachTheInstancesNotTheirMasters) {
    wd_gen::CHierarchyShape shape;
    shape.nLevels = 2;
    shape.nInstances = 3;
    Open(shape);
    ASSERT_TRUE(m_project->SwitchTreeMode(2));
    const CDesignState masters = State();
    EXPECT_EQ(Import("SWAP U1BLOCK 'A' 'Y'\n", 0), 0) << ::testing::PrintToString(s_log);
    EXPECT_FALSE(Logged("Not applied"));
    EXPECT_EQ(State(), masters);
}

// The table and list exports of the same menu: Cancel runs nothing, OK runs the export (which
// logs its run; the generated parts carry no values, so the lists end in errors).
TEST_F(KeywordCommandsTest, TheExportsRunOnOKAndNotOnCancel) {
    Open(PartsShape());
    struct Case {
        const char* what;
        void (CDesignDoc::*pfnCommand)();
        UINT nField;
        const char* started;
    };
    const Case cases[] = {
        {"table", &CDesignDoc::OnExportTabText, CTabExportDlg::kFileField, "The property table was written"},
        {"parts", &CDesignDoc::OnRecordExport, CRecordExportDlg::kFileField, "Writing the parts list"},
        {"positions", &CDesignDoc::OnRecordExport2, CRecordExport2Dlg::kFileField,
         "Writing the parts list with positions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = TempPath(std::string(c.what) + ".txt");
        RunCommand(c.pfnCommand, c.nField, file, IDCANCEL);
        EXPECT_TRUE(s_log.empty()) << ::testing::PrintToString(s_log);
        EXPECT_FALSE(std::filesystem::exists(file));
        RunCommand(c.pfnCommand, c.nField, file, IDOK);
        EXPECT_TRUE(Logged(c.started)) << ::testing::PrintToString(s_log);
    }
    EXPECT_TRUE(std::filesystem::exists(TempPath("table.txt")));
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

} // namespace
} // namespace wd::test
