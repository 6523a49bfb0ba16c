// Property tables of a generated design: written by the export, edited as a spreadsheet or a
// script would, and read back by the import, through the project document as the converters' host.
#include "connect/instance_item.h"
#include "converters/keyword/kw_table_import.h"
#include "converters/tab_text/tab_format.h"
#include "converters/tab_text/tab_import.h"
#include "converters/tab_text/tab_strings.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dialogs/converter_settings_dialogs.h"
#include "documents/design/design_doc.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "export/tab_export/tab_export.h"
#include "foundation/error_report.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "tests/app/editor_fixture.h"
#include "tests/documents/converter_files.h"
#include "tests/documents/design_tree_fixture.h"
#include "tests/generator/hierarchy_generator.h"
#include "tests/generator/project_generator.h"
#include "tests/support/when_idle.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// The text with its first occurrence of the part replaced; the test fails when it is missing.
std::string Replaced(std::string text, const std::string& part, const std::string& by) {
    const size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    if (at != std::string::npos)
        text.replace(at, part.size(), by);
    return text;
}

// A project opened from a file of a test, its tables written and read through the project
// document as the converters' host, with message boxes off.
class TableProjectTest : public EditorTest {
protected:
    void Open() {
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(m_path.c_str()));
        ASSERT_NE(m_project, nullptr);
        m_boxesOff = std::make_unique<CMessageBoxesOff>();
    }
    void TearDown() override {
        m_boxesOff.reset();
        EditorTest::TearDown();
    }
    std::string Export(BOOL bPins) {
        CTabExportOptions options;
        options.path = TempPath("out.tab").c_str();
        options.bPins = bPins;
        EXPECT_TRUE(ExportTabTable(*m_project, options));
        return ReadConverterFile(TempPath("out.tab"));
    }
    CTabImportResult Import(const std::string& text) {
        WriteConverterFile(TempPath("in.tab"), text);
        return RunTabTextImport(*m_project, TempPath("in.tab").c_str());
    }
    bool Modified() const { return m_project->IsModified() || m_project->GetDesignDocument()->IsModified(); }

    std::string m_path;
    CDesignDoc* m_project = nullptr;
    std::unique_ptr<CMessageBoxesOff> m_boxesOff;
};

class ConverterTablesTest : public TableProjectTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        m_path = TempPath("tables.dsn");
        {
            CModelEngine engine;
            wd_gen::CGeneratedHierarchy hierarchy(engine, Shape(), m_path.c_str());
            ASSERT_NE(hierarchy.Document(), nullptr);
            ASSERT_EQ(engine.SaveAltFormatDocument(hierarchy.Document()), 0);
        }
        Open();
        ASSERT_NE(m_project, nullptr);
        CTypedEnumerator pages(m_project, 3);
        while (CModelObject* pObject = pages.Next()) {
            if (auto* pPage = dynamic_cast<CDrawingPage*>(pObject))
                m_pages.push_back(pPage);
        }
        ASSERT_FALSE(m_pages.empty());
    }

    virtual wd_gen::CHierarchyShape Shape() const {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 2;
        shape.nInstances = 7;
        return shape;
    }
    std::vector<CKind13Element*> Parts(CDrawingPage* pPage) const {
        std::vector<CKind13Element*> parts;
        CStatus status;
        std::unique_ptr<CDbIterator> pIter(pPage->CreatePageListIterator(29, 0, status));
        while (CModelObject* pObject = pIter->Next(status)) {
            if (auto* pPart = dynamic_cast<CKind13Element*>(pObject))
                parts.push_back(pPart);
        }
        return parts;
    }
    // Values given to the parts of the first page (and to the first part's first pin), the
    // design then taken as saved.
    void GiveValues() {
        CStatus status;
        int n = 0;
        for (CKind13Element* pPart : Parts(m_pages[0])) {
            pPart->AddUserProperty("Value", ("1" + std::to_string(n++) + "k").c_str(), status);
            ASSERT_EQ(status.GetCode(), 0u);
        }
        CChildIter pins(Parts(m_pages[0]).at(0), FALSE);
        CPin* pPin = pins.NextPin(status);
        ASSERT_NE(pPin, nullptr);
        pPin->AddUserProperty("Swap", "A", status);
        m_project->GetAltDocument()->SetModifiedFlag(FALSE);
        m_project->SetModifiedFlag(FALSE);
    }
    std::vector<CDrawingPage*> m_pages;
};

TEST_F(ConverterTablesTest, PageTableRoundTripsUnchangedAndAppliesEdits) {
    GiveValues();
    const std::string table = Export(TRUE);
    EXPECT_EQ(table.rfind("DESIGN\t" + m_path + "\tPAGES\n", 0), 0u) << table;
    EXPECT_NE(table.find("COLUMNS\tNAMES\tQualified name\tTitle\tValue\tSwap\n"), std::string::npos) << table;
    EXPECT_NE(table.find("\nPIN\t"), std::string::npos);
    EXPECT_EQ(Export(FALSE).find("\nPIN\t"), std::string::npos);
    EXPECT_EQ(Export(TRUE), table) << "the same design gives the same bytes";

    const CTabImportResult same = Import(table);
    EXPECT_EQ(same.nMessage, 0u);
    EXPECT_EQ(same.nChanged, 0);
    EXPECT_FALSE(Modified());
    const CTabImportResult unterminated = Import(table.substr(0, table.size() - 1));
    EXPECT_EQ(unterminated.nMessage, 0u) << "a last line without its line feed reads whole";
    EXPECT_EQ(unterminated.nChanged, 0);

    // A value, a name and a pin's value changed; CR LF line ends as a spreadsheet saves them.
    std::string edited = Replaced(table, "\t11k\t\n", "\t47k\t\n");
    CKind13Element* pFirst = Parts(m_pages[0]).at(0);
    CStatus status;
    const std::string name = pFirst->GetName(status).GetString();
    const std::string qualified = pFirst->GetPropertyText("Qualified name", status).GetString();
    edited = Replaced(edited, "\t" + qualified + "\t", "\tR99\t");
    edited = Replaced(edited, "\tA\n", "\tB\n");
    std::string crlf;
    for (char c : edited)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const CTabImportResult applied = Import(crlf);
    EXPECT_EQ(applied.nMessage, 0u) << applied.nLine;
    EXPECT_EQ(applied.nChanged, 3);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Parts(m_pages[0]).at(1)->GetPropertyText("Value", status), "47k");
    EXPECT_EQ(Parts(m_pages[0]).at(2)->GetPropertyText("Value", status), "12k");
    EXPECT_EQ(pFirst->GetName(status), "R99");
    CChildIter pins(pFirst, FALSE);
    EXPECT_EQ(pins.NextPin(status)->GetPropertyText("Swap", status), "B");
    EXPECT_EQ(Import(Export(TRUE)).nChanged, 0) << "the edited design reads back unchanged";
}

TEST_F(ConverterTablesTest, ValuesWithTabsBlanksAndQuotesRoundTrip) {
    GiveValues();
    CStatus status;
    const std::vector<std::string> values = {"a\tb", "  lead", "trail ", "\"quoted\" x", "say \"hi\""};
    std::vector<CKind13Element*> parts = Parts(m_pages[0]);
    ASSERT_GE(parts.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        parts[i]->SetPropertyText(status, "Value", values[i].c_str());
    m_project->GetAltDocument()->SetModifiedFlag(FALSE);
    const std::string table = Export(TRUE);
    for (size_t i = 0; i < values.size(); ++i)
        parts[i]->SetPropertyText(status, "Value", "x");
    const CTabImportResult result = Import(table);
    EXPECT_EQ(result.nMessage, 0u) << result.nLine;
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(parts[i]->GetPropertyText("Value", status), values[i].c_str());

    // A value no line can carry stops the export, naming the part; nothing is written.
    parts[0]->SetPropertyText(status, "Value", "two\nlines");
    std::remove(TempPath("stopped.tab").c_str());
    CTabExportOptions options;
    options.path = TempPath("stopped.tab").c_str();
    EXPECT_FALSE(ExportTabTable(*m_project, options));
    EXPECT_FALSE(std::ifstream(TempPath("stopped.tab")).good());
}

// The pins of one signal write its texts alike: a rename of the signal between two exports shows
// at every one of them, a pin with a value of its own writes it where the others write the
// signal's, and excluding the signal leaves them all out.
TEST_F(ConverterTablesTest, PinRowsFollowTheirSignalAndTheirOwnValuesBetweenExports) {
    CStatus status;
    std::vector<CKind13Element*> parts = Parts(m_pages[0]);
    ASSERT_GE(parts.size(), 2u);
    CChildIter firstPins(parts[0], FALSE);
    CPin* pFirst = firstPins.NextPin(status);
    ASSERT_NE(pFirst, nullptr);
    auto* pSignal = dynamic_cast<CSignalItem*>(pFirst->GetSignal(status));
    ASSERT_NE(pSignal, nullptr);
    const std::string name = pSignal->GetDisplayName(status).GetString();
    const auto count = [](const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    const std::string before = Export(TRUE);
    const size_t nPins = count(before, ":" + name + ":");
    ASSERT_GE(nPins, 2u) << before;

    // A name with a TAB quotes the identification of every pin of the signal.
    pSignal->SetName(status, "N\tM");
    ASSERT_EQ(status.GetCode(), 0u);
    CChildIter secondPins(parts[1], FALSE);
    CPin* pOwn = secondPins.NextPin(status);
    ASSERT_EQ(pOwn->GetSignal(status), pSignal);
    pOwn->AddUserProperty("Title", "own", status);
    const std::string after = Export(TRUE);
    EXPECT_EQ(count(after, ":" + name + ":"), 0u) << after;
    EXPECT_EQ(count(after, ":N\tM:"), nPins) << after;
    EXPECT_EQ(count(after, "\town\n"), 1u) << after;
    EXPECT_NE(after.find("\nPIN\t\"1:N\tM:"), std::string::npos) << after;
    EXPECT_EQ(Import(after).nChanged, 0) << "the edited design reads back unchanged";

    // An excluded signal's pins are left out, as the element's pin walk leaves them.
    pSignal->SetExcludedFlag(status, 1);
    const std::string excluded = Export(TRUE);
    EXPECT_EQ(count(excluded, ":N\tM:"), 0u) << excluded;
    EXPECT_EQ(count(excluded, "\nPIN\t"), count(after, "\nPIN\t") - nPins) << excluded;
}

// The design's blocks two to a page.
class PagedTablesTest : public ConverterTablesTest {
protected:
    wd_gen::CHierarchyShape Shape() const override {
        wd_gen::CHierarchyShape shape = ConverterTablesTest::Shape();
        shape.nRowLength = 2;
        shape.nRowsPerPage = 1;
        return shape;
    }
};

// Pages of other columns write rows of their own columns: the first page's parts and a pin have
// properties the others lack, and the pins of the same signals on later pages write none of them.
TEST_F(PagedTablesTest, EachPagesRowsHaveAFieldForEveryColumnOfThatPage) {
    GiveValues();
    std::istringstream lines(Export(TRUE));
    std::vector<size_t> columnCounts;
    size_t nPinRows = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = SplitTabFields(line);
        if (fields.at(0) == "COLUMNS") {
            columnCounts.push_back(fields.size());
        } else if (fields[0] == "ROW" || fields[0] == "PIN") {
            ASSERT_FALSE(columnCounts.empty()) << line;
            EXPECT_EQ(fields.size(), columnCounts.back()) << "page " << columnCounts.size() << ": " << line;
            nPinRows += fields[0] == "PIN" ? 1 : 0;
        }
    }
    ASSERT_GE(columnCounts.size(), 3u);
    EXPECT_GT(columnCounts[0], columnCounts[1]);
    EXPECT_EQ(columnCounts[1], columnCounts[2]);
    EXPECT_GT(nPinRows, columnCounts.size());
}

// A design of parts, with the two units of one package on a page: their pins stand for the same
// signals, each numbered by its own unit's entry.
class PackageTablesTest : public ConverterTablesTest {
protected:
    wd_gen::CHierarchyShape Shape() const override {
        wd_gen::CHierarchyShape shape;
        shape.bParts = true;
        return shape;
    }
};

// A pin's number text is its unit's entry's value at its slot: the units of one package write
// their own numbers on one page, and a number changed between two exports shows in the second.
TEST_F(PackageTablesTest, PinRowsFollowTheirUnitsNumbersBetweenExports) {
    CStatus status;
    CKind13Element* pSecond = nullptr;
    for (CKind13Element* pPart : Parts(m_pages.back())) {
        if (pPart->GetEntry() != nullptr && pPart->GetEntry()->GetEntryName() == "B")
            pSecond = pPart;
    }
    ASSERT_NE(pSecond, nullptr);
    const std::string before = Export(TRUE);
    EXPECT_NE(before.find("\nPIN\t1:A:1\t"), std::string::npos) << before;
    EXPECT_NE(before.find("\nPIN\t1:A:4\t"), std::string::npos) << before;

    pSecond->GetEntry()->SetValueAt(status, 0, "4\t0");
    ASSERT_EQ(status.GetCode(), 0u);
    const std::string after = Export(TRUE);
    EXPECT_NE(after.find("\nPIN\t1:A:1\t"), std::string::npos) << after;
    EXPECT_EQ(after.find("\nPIN\t1:A:4\t"), std::string::npos) << after;
    EXPECT_NE(after.find("\nPIN\t\"1:A:4\t0\"\t"), std::string::npos) << after;
    EXPECT_EQ(Import(after).nChanged, 0) << "the edited design reads back unchanged";
}

// The export command writes the file named in its box, with a row per pin only when the box asks.
TEST_F(ConverterTablesTest, TheExportCommandWritesPinRowsOnlyWhenItsBoxAsksForThem) {
    for (const auto& [nButton, bPins] :
         {std::pair{CTabExportDlg::kPinsGroup, false}, std::pair{CTabExportDlg::kPinsGroup + 1, true}}) {
        SCOPED_TRACE(bPins);
        const std::string path = TempPath(bPins ? "pins.tab" : "parts.tab");
        Steps({[&] {
            HWND hBox = ::GetActiveWindow();
            ::SetDlgItemTextA(hBox, CTabExportDlg::kFileField, path.c_str());
            for (UINT nId : {CTabExportDlg::kPinsGroup, CTabExportDlg::kPinsGroup + 1})
                ::CheckDlgButton(hBox, static_cast<int>(nId), nId == nButton ? BST_CHECKED : BST_UNCHECKED);
            ::SendMessageA(hBox, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(hBox, IDOK)));
        }});
        m_project->OnExportTabText();
        const std::string text = ReadConverterFile(path);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find("\nPIN\t") != std::string::npos, bPins) << text;
    }
}

// Keywords are read ignoring case, and a row's key as its element's number in any form "%d"
// reads: each line's keyword is found once by its text, the number without a scan call.
TEST_F(ConverterTablesTest, KeywordsInAnyCaseAndNumbersInAnyFormRead) {
    GiveValues();
    const std::string table = Export(TRUE);
    std::string lower;
    for (size_t nLine = 0; nLine < table.size();) {
        const size_t nTab = table.find('\t', nLine);
        const size_t nEnd = table.find('\n', nLine) + 1;
        for (size_t i = nLine; i < nTab; ++i)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(table[i])));
        lower += table.substr(nTab, nEnd - nTab);
        nLine = nEnd;
    }
    const CTabImportResult same = Import(lower);
    EXPECT_EQ(same.nMessage, 0u) << same.nLine;
    EXPECT_EQ(same.nChanged, 0);

    const size_t nRow = table.find("\nROW\t") + 5;
    const std::string key = table.substr(nRow, table.find('\t', nRow) - nRow);
    const std::string number = key.substr(1);
    struct Case {
        std::string key;
        UINT nMessage;
    };
    const Case cases[] = {
        {"e" + number, 0},
        {"E00" + number, 0},
        {"E" + std::string(12, '0') + number, 0},
        {"E " + number, 0},
        {"E+" + number, 0},
        {"E" + number + "x", 0},
        {"E" + number + "0", WD_IDS_TAB_NO_OBJECT},
        {"E-" + number, WD_IDS_TAB_NO_OBJECT},
        {"E", WD_IDS_TAB_BAD_NUMBER},
        {"Ex" + number, WD_IDS_TAB_BAD_NUMBER},
    };
    for (const Case& c : cases) {
        const std::string text = table.substr(0, nRow) + c.key + table.substr(nRow + key.size());
        const CTabImportResult result = Import(text);
        EXPECT_EQ(result.nMessage, c.nMessage) << c.key;
        EXPECT_EQ(result.nChanged, 0) << c.key;
    }
}

TEST_F(ConverterTablesTest, EveryErrorNamesItsLineAndChangesNothing) {
    GiveValues();
    const std::string table = Export(TRUE);
    const std::string header = table.substr(0, table.find('\n') + 1);
    const std::string page = table.substr(header.size(), table.find('\n', header.size()) + 1 - header.size());
    const std::string rest = table.substr(header.size() + page.size());
    const std::string columns = rest.substr(0, rest.find('\n') + 1);
    const std::string rows = rest.substr(columns.size());
    const std::string firstRow = rows.substr(0, rows.find('\n') + 1);
    const std::string firstPin =
        rows.substr(firstRow.size(), rows.find('\n', firstRow.size()) + 1 - firstRow.size());
    // The first pin's identification cut after its number ("%d:") matches no pin.
    const size_t nIdEnd = firstPin.find('\t', 4);
    const std::string cutPin = firstPin.substr(0, firstPin.find(':', 4) + 1) + firstPin.substr(nIdEnd);
    const std::string edit = "\t10k\t\n"; // the first part's value, edited in every case
    struct Case {
        const char* what;
        std::string text;
        UINT nMessage;
        int nLine;
    };
    const std::string otherPath = Replaced(header, m_path, m_path + "x");
    const std::string upperPath = Replaced(header, "tables.dsn", "TABLES.DSN");
    const Case cases[] = {
        {"empty file", "", WD_IDS_TAB_EMPTY, 1},
        {"no path", "DESIGN\n", WD_IDS_TAB_NO_PATH, 1},
        {"no kind", "DESIGN\t" + m_path + "\n", WD_IDS_TAB_NO_PATH, 1},
        {"other design", otherPath + page + columns + rows, WD_IDS_TAB_OTHER_DESIGN, 1},
        {"path in other case", upperPath + page + columns + rows, WD_IDS_TAB_OTHER_DESIGN, 1},
        {"instance table in mode 1", Replaced(header, "PAGES", "INSTANCES") + rows, WD_IDS_TAB_WRONG_MODE, 1},
        {"no keyword", "NOTHING\tx\n", WD_IDS_TAB_NO_KEYWORD, 1},
        {"unknown row", Replaced(table, edit, "\t99k\t\n") + "WHAT\t1\n", WD_IDS_TAB_NO_KEYWORD, -1},
        {"no such page", header + "PAGE\t7\tnone\n", WD_IDS_TAB_NO_PAGE, 2},
        {"columns outside a page", header + columns, WD_IDS_TAB_MISPLACED_COLUMNS, 2},
        {"second columns", header + page + columns + columns, WD_IDS_TAB_MISPLACED_COLUMNS, 4},
        {"columns not named", header + page + "COLUMNS\tVALUES\tA\n", WD_IDS_TAB_NO_NAMES, 3},
        {"empty column", header + page + "COLUMNS\tNAMES\tA\t\tB\n", WD_IDS_TAB_EMPTY_COLUMN, 3},
        {"no columns", header + page + "COLUMNS\tNAMES\n", WD_IDS_TAB_NO_COLUMNS, 3},
        {"row without columns", header + page + firstRow, WD_IDS_TAB_ROW_WITHOUT_COLUMNS, 3},
        {"bad number", header + page + columns + "ROW\tEx\n", WD_IDS_TAB_BAD_NUMBER, 4},
        {"skipped element", header + page + columns + rows.substr(rows.find("\nROW") + 1),
         WD_IDS_TAB_NO_OBJECT, 4},
        {"pin without element", header + page + columns + "PIN\t1:A:1\n", WD_IDS_TAB_PIN_WITHOUT_OBJECT, 4},
        {"wrong pin", header + page + columns + firstRow + "PIN\t0:none:0\n", WD_IDS_TAB_NO_PIN, 5},
        {"pin identification cut short", header + page + columns + firstRow + cutPin, WD_IDS_TAB_NO_PIN, 5},
        {"line too long", Replaced(table, edit, "\t99k\t\n") + "ROW\t" + std::string(5000, 'x') + "\n",
         WD_IDS_TAB_LINE_TOO_LONG, -1},
    };
    const int nTableLines = static_cast<int>(std::count(table.begin(), table.end(), '\n'));
    for (const Case& c : cases) {
        const CTabImportResult result = Import(c.text);
        EXPECT_EQ(result.nMessage, c.nMessage) << c.what;
        EXPECT_EQ(result.nLine, c.nLine < 0 ? nTableLines + 1 : c.nLine) << c.what;
        EXPECT_EQ(result.nChanged, 0) << c.what;
        EXPECT_FALSE(Modified()) << c.what;
    }
    EXPECT_EQ(Export(TRUE), table) << "no case changed the design";

    // A rename to a name another part has is refused before anything changes.
    CStatus status;
    const std::string taken = Parts(m_pages[0]).at(1)->GetName(status).GetString();
    const std::string qualified =
        Parts(m_pages[0]).at(0)->GetPropertyText("Qualified name", status).GetString();
    std::string clash = Replaced(table, edit, "\t55k\t\n");
    clash = Replaced(clash, "\t" + qualified + "\t", "\t" + taken + "\t");
    const CTabImportResult refused = Import(clash);
    EXPECT_EQ(refused.nMessage, WD_IDS_TAB_REFUSED);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Parts(m_pages[0]).at(0)->GetPropertyText("Value", status), "10k");

    // A typed property refusing its text, after a value of the same row was set: the set value is
    // taken back.
    std::string typed = Replaced(table, "Swap\n", "Swap\tOrientation\n");
    typed = Replaced(typed, edit, "\t55k\t\tsideways\n");
    const CTabImportResult undone = Import(typed);
    EXPECT_EQ(undone.nMessage, WD_IDS_TAB_REFUSED);
    EXPECT_EQ(undone.nLine, 4);
    EXPECT_EQ(Parts(m_pages[0]).at(0)->GetPropertyText("Value", status), "10k");
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Export(TRUE), table);
}

TEST_F(ConverterTablesTest, InstanceTableRoundTripsAndRejectsRepeatedKeys) {
    m_project->SetTreeMode(2);
    m_project->RebuildTree(FALSE);
    m_project->SetModifiedFlag(FALSE);
    m_project->GetAltDocument()->SetModifiedFlag(FALSE);
    const std::string table = Export(TRUE);
    EXPECT_EQ(table.rfind("DESIGN\t" + m_path + "\tINSTANCES\n", 0), 0u) << table;
    const size_t row = table.find("\nROW\tK");
    ASSERT_NE(row, std::string::npos) << table;
    const CTabImportResult same = Import(table);
    EXPECT_EQ(same.nMessage, 0u) << same.nLine;
    EXPECT_EQ(same.nChanged, 0);
    EXPECT_FALSE(Modified());

    const std::string rowLine = table.substr(row + 1, table.find('\n', row + 1) - row);
    const CTabImportResult twice = Import(table + rowLine);
    EXPECT_EQ(twice.nMessage, WD_IDS_TAB_DUPLICATE_ROW);
    EXPECT_EQ(twice.nLine, static_cast<int>(std::count(table.begin(), table.end(), '\n')) + 1);
    const CTabImportResult unknown = Import(table + "ROW\tK7FFFFFFF\n");
    EXPECT_EQ(unknown.nMessage, WD_IDS_TAB_NO_OBJECT);
    EXPECT_FALSE(Modified());

    // A new name in the name column (a unit suffix cut) becomes the instance's name override.
    const size_t nKey = row + 5;
    const std::string key = table.substr(nKey, table.find('\t', nKey) - nKey);
    const size_t nName = table.find('\t', nKey) + 1;
    std::string renamed = table;
    renamed.replace(nName, table.find('\t', nName) - nName, "X7-B");
    const CTabImportResult applied = Import(renamed);
    EXPECT_EQ(applied.nMessage, 0u) << applied.nLine;
    EXPECT_EQ(applied.nChanged, 1);
    CInstanceItem* pRenamed = nullptr;
    CNamedEnumerator instances(m_project, 3);
    while (CModelObject* pObject = instances.Next()) {
        auto* pInstance = dynamic_cast<CInstanceItem*>(pObject);
        if (pInstance != nullptr && FormatInstanceKey(pInstance->GetNumber()) == key.c_str())
            pRenamed = pInstance;
    }
    ASSERT_NE(pRenamed, nullptr) << key;
    EXPECT_EQ(pRenamed->GetNameOverride(), "X7");
}

// The table a csv script (written to the script path) makes of the file when it sets 22k where it
// finds 10k, as a spreadsheet user's tool would, quoting as asked (a field's edge blanks stay only
// in quotes); FALSE when it could not run.
bool CsvEdit(const std::string& script, const std::string& from, const std::string& to,
             const char* pszQuoting = "csv.QUOTE_MINIMAL") {
    WriteConverterFile(script,
                       std::string("import csv, sys\n"
                                   "rows = list(csv.reader(open(sys.argv[1], newline=''), delimiter='\\t'))\n"
                                   "for row in rows:\n"
                                   "    if row[0] == 'ROW' and '10k' in row:\n"
                                   "        row[row.index('10k')] = '22k'\n"
                                   "with open(sys.argv[2], 'w', newline='') as out:\n"
                                   "    csv.writer(out, delimiter='\\t', lineterminator='\\r\\n', quoting=") +
                           pszQuoting + ").writerows(rows)\n");
    return std::system(("python3 " + script + " " + from + " " + to).c_str()) == 0;
}

bool HasPython() {
    return std::system("python3 -c 'import csv' >/dev/null 2>&1") == 0;
}

// The values with TABs, leading blanks and quotes come back as they went, the edited value is
// applied.
TEST_F(ConverterTablesTest, AnEditByAPythonCsvScriptIsApplied) {
    if (!HasPython())
        GTEST_SKIP() << "no python3";
    GiveValues();
    CStatus status;
    std::vector<CKind13Element*> parts = Parts(m_pages[0]);
    parts.at(1)->SetPropertyText(status, "Value", "  a\tb \"q\"");
    m_project->GetAltDocument()->SetModifiedFlag(FALSE);
    Export(TRUE);
    ASSERT_TRUE(CsvEdit(TempPath("edit.py"), TempPath("out.tab"), TempPath("csv.tab")));
    const CTabImportResult result = RunTabTextImport(*m_project, TempPath("csv.tab").c_str());
    EXPECT_EQ(result.nMessage, 0u) << result.nLine;
    EXPECT_EQ(result.nChanged, 1);
    EXPECT_EQ(parts.at(0)->GetPropertyText("Value", status), "22k");
    EXPECT_EQ(parts.at(1)->GetPropertyText("Value", status), "  a\tb \"q\"");
}

// The table through two spreadsheets and back with every column taken as text, ssconvert
// (gnumeric) and soffice (LibreOffice Calc): each result reads back changing nothing, and a csv
// script's edit of it (every field quoted) is applied. ssconvert's reader trims the blanks at a field's ends,
// so its values have TABs and quotes alone. Each tool starts once, under a time limit.
TEST_F(ConverterTablesTest, ATableRoundTripsThroughSpreadsheets) {
    if (!HasPython() || std::system("command -v ssconvert >/dev/null && command -v soffice >/dev/null") != 0)
        GTEST_SKIP() << "no python3, ssconvert or soffice";
    GiveValues();
    CStatus status;
    std::vector<CKind13Element*> parts = Parts(m_pages[0]);
    struct Tool {
        const char* what;
        std::vector<std::string> values;
        std::string command; // from out.tab to back.tab
    };
    const std::string in = TempPath("out.tab");
    const std::string back = TempPath("back.tab");
    const std::string folder = TempPath("so");
    const Tool tools[] = {
        {"ssconvert",
         {"a\tb", "say \"hi\"", "\"quoted\" x"},
         "timeout 120 ssconvert --import-type=Gnumeric_stf:stf_csvtab " + in + " " + TempPath("t.gnumeric") +
             " && timeout 120 ssconvert --export-type=Gnumeric_stf:stf_assistant -O 'separator=\"\t\" "
             "eol=unix' " +
             TempPath("t.gnumeric") + " " + back},
        {"soffice",
         {"a\tb", "  lead", "trail ", "say \"hi\"", "\"quoted\" x"},
         "timeout 120 soffice -env:UserInstallation=file://" + TempPath("profile") +
             " --headless --infilter='Text - txt - csv (StarCalc):9,34,76,1,1/2/2/2/3/2/4/2/5/2/6/2' "
             "--convert-to 'csv:Text - txt - csv (StarCalc):9,34,76,1' --outdir " +
             folder + " " + in + " && mv " + folder + "/out.csv " + back},
    };
    for (const Tool& tool : tools) {
        ASSERT_GE(parts.size(), tool.values.size() + 1);
        for (size_t i = 0; i < tool.values.size(); ++i)
            parts[i + 1]->SetPropertyText(status, "Value", tool.values[i].c_str());
        m_project->GetAltDocument()->SetModifiedFlag(FALSE);
        m_project->SetModifiedFlag(FALSE);
        Export(TRUE);
        ASSERT_EQ(std::system((tool.command + " >/dev/null 2>&1").c_str()), 0) << tool.command;
        const CTabImportResult same = RunTabTextImport(*m_project, back.c_str());
        EXPECT_EQ(same.nMessage, 0u) << tool.what << ", line " << same.nLine;
        EXPECT_EQ(same.nChanged, 0) << tool.what;
        EXPECT_FALSE(Modified()) << tool.what;

        ASSERT_TRUE(CsvEdit(TempPath("edit.py"), back, TempPath("edited.tab"), "csv.QUOTE_ALL"));
        const CTabImportResult edited = RunTabTextImport(*m_project, TempPath("edited.tab").c_str());
        EXPECT_EQ(edited.nMessage, 0u) << tool.what << ", line " << edited.nLine;
        EXPECT_EQ(edited.nChanged, 1) << tool.what;
        EXPECT_EQ(parts[0]->GetPropertyText("Value", status), "22k") << tool.what;
        for (size_t i = 0; i < tool.values.size(); ++i)
            EXPECT_EQ(parts[i + 1]->GetPropertyText("Value", status), tool.values[i].c_str()) << tool.what;
        parts[0]->SetPropertyText(status, "Value", "10k");
    }
}

// The entry table of a second-family design: the generated lists PARTS and SPARE both place the
// symbol PART (as the parts of a multi-part symbol share one drawing), and NOTE is a design item.
class EntryTableTest : public TableProjectTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        m_path = TempPath("entries.wdd");
        CModelEngine engine;
        wd_gen::CProjectShape shape;
        shape.bSecondFormat = false;
        ASSERT_FALSE(wd_gen::WriteProjectFile(engine, m_path.c_str(), shape).IsFailure());
        Open();
        ASSERT_NE(m_project, nullptr);
        ASSERT_EQ(m_project->GetTreeMode(), 3);
        m_model = m_project->GetModelDoc();
        ASSERT_NE(m_model, nullptr);
        CStatus status;
        auto* pParts = static_cast<CNamedList*>(m_model->LoadNamedList("PARTS", status));
        ASSERT_NE(pParts, nullptr);
        CListEntry* pEntry = pParts->GetItem(0, status);
        ASSERT_NE(pEntry, nullptr);
        CStringListItem* pItems = pEntry->GetTarget(status);
        ASSERT_NE(pItems, nullptr);
        auto* pSpare = static_cast<CNamedList*>(m_model->CreateNamedList(status, "SPARE"));
        pSpare->InsertEntry("X", -1, pItems, status);
        m_model->TouchNamedList(status, pSpare);
        CListEntryIter drawings(pParts);
        m_part = dynamic_cast<CDrawing*>(drawings.Next(status));
        ASSERT_NE(m_part, nullptr);
        m_part->AddUserProperty("Value", "10k", status);
        CDrawingIter pins(m_part, 0);
        m_pin = pins.Next(status);
        ASSERT_NE(m_pin, nullptr);
        m_pin->AddUserProperty("Swap", "A", status);
        m_note = m_model->CreateDrawing(status, WD_KIND_DRAWING34, "NOTE");
        ASSERT_NE(m_note, nullptr);
        m_note->AddUserProperty("Rev", "1", status);
        m_project->RebuildTree(FALSE);
        m_model->SetModifiedFlag(FALSE);
        m_project->SetModifiedFlag(FALSE);
    }
    CString Text(CModelObject* pObject, const char* pszProperty) const {
        CStatus status;
        return pObject->GetPropertyText(pszProperty, status);
    }

    CModelDocument* m_model = nullptr;
    CDrawing* m_part = nullptr;
    CModelObject* m_pin = nullptr;
    CModelObject* m_note = nullptr;
};

TEST_F(EntryTableTest, RoundTripsUnchangedAndAppliesExactlyTheEdits) {
    const std::string table = Export(TRUE);
    EXPECT_EQ(table.rfind("ENTRIES\t" + m_path + "\n", 0), 0u) << table;
    EXPECT_NE(table.find("\nROW\tPARTS/PART\t"), std::string::npos) << table;
    EXPECT_NE(table.find("\nROW\tSPARE/PART\t"), std::string::npos) << table;
    EXPECT_NE(table.find("\nPIN\tA\t"), std::string::npos) << table;
    EXPECT_NE(table.find("\nITEM\tNOTE\t"), std::string::npos) << table;
    EXPECT_EQ(Export(FALSE).find("\nPIN\t"), std::string::npos);

    const CTabImportResult same = Import(table);
    EXPECT_EQ(same.nMessage, 0u) << same.nLine;
    EXPECT_EQ(same.nChanged, 0);
    EXPECT_FALSE(Modified());

    // An entry's value, a design item's value and a pin's value, each edited once.
    std::string edited = Replaced(table, "\t10k", "\t47k");
    edited = Replaced(edited, "\tA\t\n", "\tB\t\n");
    edited = Replaced(edited, "\t1\n", "\t2\n");
    const CTabImportResult applied = Import(edited);
    EXPECT_EQ(applied.nMessage, 0u) << applied.nLine;
    EXPECT_EQ(applied.nChanged, 3);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Text(m_part, "Value"), "47k");
    EXPECT_EQ(Text(m_pin, "Swap"), "B");
    EXPECT_EQ(Text(m_note, "Rev"), "2");
    EXPECT_EQ(Import(Export(TRUE)).nChanged, 0) << "the edited design reads back unchanged";
}

TEST_F(EntryTableTest, ReadsTheOldKeyFormAndNamesEachErrorsLine) {
    const std::string table = Export(TRUE);
    // Keyed by the entry's name alone, as older files are.
    std::string old = Replaced(table, "ROW\tPARTS/PART\t", "ROW\tPART\t");
    const size_t spare = old.find("ROW\tSPARE/PART");
    ASSERT_NE(spare, std::string::npos);
    old.erase(spare, old.find("ITEM\t") - spare);
    const CTabImportResult result = Import(Replaced(old, "\t10k", "\t22k"));
    EXPECT_EQ(result.nMessage, 0u) << result.nLine;
    EXPECT_EQ(Text(m_part, "Value"), "22k");
    m_part->SetPropertyText(g_ignoredStatus, "Value", "10k");
    m_model->SetModifiedFlag(FALSE);
    m_project->SetModifiedFlag(FALSE);

    const std::string header = table.substr(0, table.find('\n') + 1);
    const std::string body = table.substr(header.size());
    const std::string columns = body.substr(0, body.find('\n') + 1);
    const int nLines = static_cast<int>(std::count(table.begin(), table.end(), '\n'));
    const std::string firstRow =
        table.substr(table.find("ROW\t"), table.find('\n', table.find("ROW\t")) - table.find("ROW\t") + 1);
    struct Case {
        const char* what;
        std::string text;
        UINT nMessage;
        int nLine;
    };
    const Case cases[] = {
        {"page table in mode 3", "DESIGN\t" + m_path + "\tPAGES\n", WD_IDS_TAB_WRONG_MODE, 1},
        {"other design", Replaced(header, m_path, m_path + "x") + body, WD_IDS_TAB_OTHER_DESIGN, 1},
        {"row before columns", header + firstRow, WD_IDS_TAB_ROW_BEFORE_COLUMNS, 2},
        {"repeated key", table + firstRow, WD_IDS_TAB_DUPLICATE_ROW, nLines + 1},
        {"no such entry", Replaced(table, "\t10k", "\t5k") + "ROW\tPARTS/NONE\n", WD_IDS_TAB_NO_OBJECT,
         nLines + 1},
        {"wrong child", Replaced(table, "PIN\tA\t", "PIN\tZ\t"), WD_IDS_TAB_NO_PIN, -1},
        {"child without name", Replaced(table, "PIN\tA\t\t\tA\t\n", "PIN\n"), WD_IDS_TAB_NO_PIN, -1},
        // Lines 3 to 5 are the first entry and its two children.
        {"one child too many", Replaced(table, "PIN\tY\t\t\t\t\n", "PIN\tY\t\t\t\t\nPIN\tY\n"),
         WD_IDS_TAB_NO_PIN, 6},
        {"unknown keyword", header + columns + "WHAT\n", WD_IDS_TAB_NO_KEYWORD, 3},
    };
    const std::string pinAt = table.substr(0, table.find("PIN\tA\t"));
    const int nPinLine = static_cast<int>(std::count(pinAt.begin(), pinAt.end(), '\n')) + 1;
    for (const Case& c : cases) {
        const CTabImportResult error = Import(c.text);
        EXPECT_EQ(error.nMessage, c.nMessage) << c.what;
        EXPECT_EQ(error.nLine, c.nLine < 0 ? nPinLine : c.nLine) << c.what;
        EXPECT_EQ(error.nChanged, 0) << c.what;
        EXPECT_FALSE(Modified()) << c.what;
    }
    EXPECT_EQ(Export(TRUE), table) << "no case changed the design";
}

// An accelerator reaches a command without its enabler: without a design each command ends at
// once, before any box.
struct EnableState : CCmdUI {
    void Enable(BOOL bOn = TRUE) override { m_bEnabled = bOn; }
    BOOL m_bEnabled = TRUE;
};

TEST(ConverterCommands, WithoutADesignDoNothing) {
    TreeProject project;
    for (void (CDesignDoc::*pUpdate)(CCmdUI*) :
         {&CDesignDoc::OnUpdateTabText, &CDesignDoc::OnUpdateRecordExport,
          &CDesignDoc::OnUpdateExportDesign}) {
        EnableState state;
        (project.*pUpdate)(&state);
        EXPECT_FALSE(state.m_bEnabled);
    }
    for (void (CDesignDoc::*pCommand)() : {&CDesignDoc::OnExportTabText, &CDesignDoc::OnImportTabText,
                                           &CDesignDoc::OnRecordExport, &CDesignDoc::OnRecordExport2})
        (project.*pCommand)();
    EXPECT_FALSE(project.IsModified());
}

// In mode 3 a keyword table reaches the drawings of every list entry: PART through PARTS and
// SPARE, each counted; a key no entry's drawing has matches nothing and the run fails.
TEST_F(EntryTableTest, AKeywordTableSetsTheValuesOfTheEntriesDrawings) {
    struct Case {
        const char* what;
        const char* table;
        int nResult;
        const char* value; // PART's value afterwards
    };
    const Case cases[] = {
        {"the entry's drawing by name", "\"{Name}\" \"Value\" \"Rev\"\n\"PART\" \"33k\" \"2\"\n", 0, "33k"},
        {"a key of no entry", "\"{Name}\" \"Value\"\n\"NOTE\" \"1M\"\n", 1, "33k"},
    };
    for (const Case& c : cases) {
        WriteConverterFile(TempPath("entries.kwt"), c.table);
        CKwTableOptions options;
        options.path = TempPath("entries.kwt").c_str();
        EXPECT_EQ(RunKeywordImport2(*m_project, options), c.nResult) << c.what;
        EXPECT_EQ(Text(m_part, "Value"), c.value) << c.what;
    }
    EXPECT_EQ(Text(m_part, "Rev"), "2");
    EXPECT_TRUE(Modified());
}

// Convert > Export and Import Property Table are offered in the entry tree too, the export's box
// naming an entry table and the import's open box listing the entry tables first.
TEST_F(EntryTableTest, TheTableCommandsAreEnabledAndTheOpenBoxListsEntryTables) {
    EnableState state;
    state.m_bEnabled = FALSE;
    m_project->OnUpdateTabText(&state);
    EXPECT_TRUE(state.m_bEnabled);
    std::string offered;
    Steps({[&] {
        HWND hBox = ::GetActiveWindow();
        char text[MAX_PATH] = {};
        ::GetDlgItemTextA(hBox, CTabExportDlg::kFileField, text, sizeof text);
        offered = text;
        ::SendMessageA(hBox, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hBox, IDCANCEL)));
    }});
    m_project->OnExportTabText();
    EXPECT_EQ(offered, TempPath("entries.etab"));
    LRESULT nShown = -1;
    char button[32] = {};
    Steps({[&] {
        HWND hOpen = ::GetActiveWindow();
        nShown = ::SendDlgItemMessageA(hOpen, cmb1, CB_GETCURSEL, 0, 0);
        ::GetDlgItemTextA(hOpen, IDOK, button, sizeof button);
        ::SendMessageA(hOpen, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hOpen, IDCANCEL)));
    }});
    m_project->OnImportTabText();
    EXPECT_EQ(nShown, 1) << "the second filter, *.etab";
    EXPECT_STREQ(button, "&Open") << "an open box, not a save box";
    EXPECT_FALSE(Modified());

    // A name typed without an extension opens the entry table of that name.
    WriteConverterFile(TempPath("typed.etab"), Replaced(Export(FALSE), "\t10k", "\t47k"));
    Steps({[&] {
        HWND hOpen = ::GetActiveWindow();
        ::SetDlgItemTextA(hOpen, edt1, TempPath("typed").c_str());
        ::SendMessageA(hOpen, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hOpen, IDOK)));
    }});
    m_project->OnImportTabText();
    EXPECT_EQ(Text(m_part, "Value"), "47k");
}

} // namespace
} // namespace wd::test
