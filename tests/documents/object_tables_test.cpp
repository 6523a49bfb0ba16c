// The object tables and the tree's printing in the running editor, on a generated project: the
// tables of the sheets reached from the selected container, a filter that keeps all, one or no
// rows, a sort by a clicked title, the go-to that opens the element's sheet and selects it, and
// two selected sheets printed into one PDF (read back with pdfinfo) and shown in the preview.
#include "app/design_app.h"
#include "app/main_frame.h"
#include "connect/definition_container.h"
#include "connect/instance_item.h"
#include "connect/item_iterators.h"
#include "connect/word_index.h"
#include "dbcore/model_engine.h"
#include "dialogs/item_list_dialog.h"
#include "dialogs/item_table.h"
#include "documents/design/design_doc.h"
#include "documents/object_list/object_list_view.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/design_tree_view.h"
#include "documents/tree/tree_node.h"
#include "documents/tree/tree_print.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "params/sets/design_settings.h"
#include "platform/afx/printing/print_info.h"
#include "platform/grid/grid.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/gdi/device_caps.h"
#include "resources/list_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/documents/converter_files.h"
#include "tests/generator/hierarchy_generator.h"
#include "tests/generator/project_generator.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/support/when_idle.h"
#include "views/page_view.h"
#include "views/print_dialog_ex.h"
#include "views/print_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wd::test {
namespace {

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

class ObjectTablesTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        const std::string path = TempPath("tables.wdp");
        CModelEngine engine;
        wd_gen::CProjectShape shape;
        ASSERT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), shape).IsFailure());
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
        ASSERT_NE(m_project, nullptr);
        m_list = dynamic_cast<CObjectListView*>(m_project->GetObjectListView());
        ASSERT_NE(m_list, nullptr) << "the project's right pane";
        g_tableFilterPattern = g_szDefaultTablePattern;
        g_tableFilterActive = 0;
        g_tableMatchCase = 0;
    }
    int Line(const char* text) const {
        for (int i = 0; i < m_project->GetCount(); ++i)
            if (m_project->GetNode(i)->GetText() == text)
                return i;
        return -1;
    }
    void SelectLines(std::initializer_list<const char*> texts) {
        m_project->ClearSelection();
        for (const char* text : texts) {
            const int nLine = Line(text);
            ASSERT_GE(nLine, 0) << text;
            m_project->SelectRange(nLine, -3, -2);
        }
    }
    void ExpandCore() {
        const int nCore = Line("CORE");
        ASSERT_GE(nCore, 0);
        m_project->ExpandLine(m_project->GetNode(nCore), nCore, nullptr);
    }
    // The first sheet of the core, CORE_S1, as table 0 lists it: the page of its first row.
    CDrawingPage* CoreSheetPage() {
        ExpandCore();
        SelectLines({"CORE_S1"});
        Show(0);
        EXPECT_GE(m_list->GetRowCount(), 1);
        return m_list->GetRowCount() > 0 ? m_list->GetRow(0)->m_pPage : nullptr;
    }
    void Show(int nTable) {
        g_currentTable = nTable;
        m_list->RefillTable();
    }
    // The input queued so far, handled as the program's loop handles it.
    void Pump() {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            m_app->PumpMessage();
    }
    CDesignTreeView* TreeView() const {
        for (POSITION pos = m_project->GetFirstViewPosition(); pos != nullptr;)
            if (auto* pView = dynamic_cast<CDesignTreeView*>(m_project->GetNextView(pos)))
                return pView;
        return nullptr;
    }

    // A hierarchy of DEF0 over two instances of DEF1 (with a page of parts in each definition
    // when asked), saved, opened as the project and shown as the instance tree.
    void OpenHierarchy(bool bParts) {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 2;
        shape.nInstances = 3;
        shape.bParts = bParts;
        const std::string path = TempPath(bParts ? "parts.dsn" : "hier.dsn");
        {
            CModelEngine engine;
            wd_gen::CGeneratedHierarchy hierarchy(engine, shape, path.c_str());
            ASSERT_NE(hierarchy.Document(), nullptr);
            ASSERT_EQ(engine.SaveAltFormatDocument(hierarchy.Document()), 0);
        }
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
        ASSERT_NE(m_project, nullptr);
        m_list = dynamic_cast<CObjectListView*>(m_project->GetObjectListView());
        m_project->SetTreeMode(2);
        m_project->RebuildTree(FALSE);
    }

    // The table's rows as their four texts, kind and extra text ("member|connection|sheet|path|
    // kind|extra" in table 1), sorted.
    std::vector<std::string> ConnectionRows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < m_list->GetRowCount(); ++i) {
            const CGridColumns* pRow = m_list->GetRow(i);
            std::string text;
            for (int c = 0; c < 4; ++c)
                text += std::string(pRow->m_cells[c].GetString()) + '|';
            rows.push_back(text + std::to_string(pRow->m_nKind) + '|' + pRow->m_extraText.GetString());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    CDesignDoc* m_project = nullptr;
    CObjectListView* m_list = nullptr;
};

// The named connections: a wire's label texts give member rows (two alike give one), and so does
// a port on it; a connection without texts or members gets one row of its own name; the ports and
// globals of a container reached through two instances are listed for each, with the instance's
// path.
TEST_F(ObjectTablesTest, NamedConnectionsListTheirMembersOncePerInstance) {
    CDrawingPage* pPage = CoreSheetPage();
    ASSERT_NE(pPage, nullptr);
    CConnectionItemIter items(pPage, 2);
    CStatus status;
    auto* pItem = dynamic_cast<CGraphicItem*>(items.Next(status));
    ASSERT_NE(pItem, nullptr);
    ASSERT_GE(pItem->GetWires().GetSize(), 1);
    auto* pWire = static_cast<CPolylineElement*>(static_cast<CModelObject*>(pItem->GetWires()[0]));
    for (int x : {150, 250})
        ASSERT_NE(pWire->AddLabel(status, "CLK", x, 100, nullptr, 0, 0), nullptr);
    Show(1);
    EXPECT_EQ(ConnectionRows(),
              (std::vector<std::string>{"CLK|N1|CORE_S1|CORE|52|", "N3|N3|CORE_S1|CORE|53|"}))
        << "the labels give one row; the bus without texts its own name";
    // A pattern while the filter is off hides no row.
    g_tableFilterPattern = "NO SUCH*";
    Show(1);
    EXPECT_EQ(ConnectionRows().size(), 2u);
    g_tableFilterPattern = g_szDefaultTablePattern;
    // A port on the wire is a member of its connection, which takes the port's name.
    const POINT end = pWire->GetPoint(0);
    ASSERT_NE(pPage->AddKind23Element(status, "P", nullptr, end.x, end.y, 0, 0), nullptr);
    CPageConnectivity::Get().Rebuild(pPage, TRUE, status);
    Show(1);
    EXPECT_EQ(ConnectionRows(), (std::vector<std::string>{"CLK|P|CORE_S1|CORE|52|", "N3|N3|CORE_S1|CORE|53|",
                                                          "P|P|CORE_S1|CORE|23|"}));

    ASSERT_NO_FATAL_FAILURE(OpenHierarchy(false));
    m_project->ExpandLine(m_project->GetNode(0), 0, nullptr);
    // DEF0, its sheet, and the two blocks of DEF1.
    ASSERT_EQ(m_project->GetCount(), 4);
    m_project->ClearSelection();
    m_project->SelectRange(2, -3, -2);
    m_project->SelectRange(3, -3, -2);
    Show(1);
    std::vector<std::string> expected;
    for (const char* path : {"U1", "U2"}) {
        for (const char* port : {"A", "Y", "D0", "D1", "D2", "D3", "D[0:3]"}) {
            const std::string member = port[0] == 'D' ? "D[0:3]" : port;
            expected.push_back(member + "|" + port + "|Sheet 1|" + path + "|23|");
        }
        expected.push_back(std::string("VCC|VCC|Sheet 1|") + path + "|37|");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ConnectionRows(), expected);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// A connection that gives a row of its own name lists none of the pins of the parts wired to it:
// on the sample's first sheet, wired from pin end to pin end, each connection gives one row.
TEST_F(ObjectTablesTest, AConnectionWithARowOfItsOwnNameListsNoPinsOfItsParts) {
    ASSERT_TRUE(WriteSampleProject(TempPath("sample.wdp"), TempPath("parts.wdd")));
    m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(TempPath("sample.wdp").c_str()));
    ASSERT_NE(m_project, nullptr);
    m_list = dynamic_cast<CObjectListView*>(m_project->GetObjectListView());
    ExpandCore();
    SelectLines({"CORE_S1"});
    Show(1);
    std::vector<std::string> expected;
    for (int n : {13, 14, 15, 16, 18, 19, 21, 22, 23, 24}) {
        const std::string net = "N" + std::to_string(n);
        expected.push_back(net + "|" + net + "|CORE_S1|CORE|52|");
    }
    EXPECT_EQ(ConnectionRows(), expected);
}

// Filling the connections of a definition whose nets were built anew keeps the earlier build's
// nets, which the instance tree still mirrors.
TEST_F(ObjectTablesTest, TheConnectionsOfAChangedDefinitionKeepTheNetsTheInstancesMirror) {
    ASSERT_NO_FATAL_FAILURE(OpenHierarchy(false));
    m_project->ExpandLine(m_project->GetNode(0), 0, nullptr);
    ASSERT_EQ(m_project->GetCount(), 4);
    auto* pInstance = dynamic_cast<CInstanceItem*>(m_project->GetNode(2)->GetCachedObject());
    ASSERT_NE(pInstance, nullptr);
    CStatus status;
    CDefinitionContainer* pDefinition = CDefinitionContainer::From(pInstance->GetDefinition(status));
    ASSERT_NE(pDefinition, nullptr);
    m_project->ClearSelection();
    m_project->SelectRange(2, -3, -2);
    Show(1);
    const std::vector<std::string> rows = ConnectionRows();
    ASSERT_FALSE(rows.empty());
    const int nOld = pDefinition->GetWordIndex().GetOldGenerationCount();
    pDefinition->GetContainerObject()->NotifyChanged(status);
    Show(1);
    EXPECT_EQ(ConnectionRows(), rows);
    EXPECT_GT(pDefinition->GetWordIndex().GetOldGenerationCount(), nOld);
}

// A part on a sheet seen through an instance shows under the name it has in that instance.
TEST_F(ObjectTablesTest, APartSeenThroughAnInstanceShowsTheNameItHasThere) {
    ASSERT_NO_FATAL_FAILURE(OpenHierarchy(true));
    // DEF0, then the first instance of DEF1 with its two sheets, the second the parts page.
    m_project->ExpandLine(m_project->GetNode(1), 1, nullptr);
    ASSERT_GE(m_project->GetCount(), 4);
    auto* pInstance = dynamic_cast<CInstanceItem*>(m_project->GetNode(1)->GetCachedObject());
    ASSERT_NE(pInstance, nullptr);
    m_project->ClearSelection();
    m_project->SelectRange(2, -3, -2);
    m_project->SelectRange(3, -3, -2);
    Show(0);
    CModelObject* pPart = nullptr;
    for (int i = 0; i < m_list->GetRowCount() && pPart == nullptr; ++i) {
        const CShortPtrArray& parts = m_list->GetRow(i)->m_pPage->GetList(CDrawingPage::kInstances);
        for (int n = 0; n < parts.GetSize() && pPart == nullptr; ++n) {
            auto* pElement = static_cast<CModelObject*>(parts[n]);
            CStatus status;
            if (pElement != nullptr && pElement->GetName(status) == "R1")
                pPart = pElement;
        }
    }
    ASSERT_NE(pPart, nullptr);
    CStatus status;
    CInstanceItem* pMirror = pInstance->FindInMapByMaster(pPart, status);
    ASSERT_NE(pMirror, nullptr);
    pMirror->SetNameOverride(status, "R7");
    ASSERT_FALSE(status.IsFailure());
    Show(0);
    EXPECT_EQ(ConnectionRows(),
              (std::vector<std::string>{"C1|C1||C1|13|", "IC1A|IC1||IC1A|13|", "IC1B|IC1||IC1B|13|",
                                        "R2|R2||R2|13|", "R7|R1||R1|13|", "V1|V1||V1|13|"}));
}

// A connection of several wires lists the label texts of each of them under its own name.
TEST_F(ObjectTablesTest, AConnectionsRowsNameTheLabelsOfEveryWire) {
    ExpandCore();
    SelectLines({"CORE_S1"});
    Show(0);
    ASSERT_GE(m_list->GetRowCount(), 1);
    CConnectionItemIter items(m_list->GetRow(0)->m_pPage, 0);
    CStatus status;
    std::vector<CGraphicItem*> connections;
    while (CModelObject* pObject = items.Next(status))
        if (auto* pItem = dynamic_cast<CGraphicItem*>(pObject);
            pItem != nullptr && !pItem->GetWires().IsEmpty())
            connections.push_back(pItem);
    ASSERT_GE(connections.size(), 2u);
    // The first connection takes the second's wire as its own second one.
    CGraphicItem* pItem = connections[0];
    ASSERT_TRUE(pItem->AddWire(static_cast<CModelObject*>(connections[1]->GetWires()[0])));
    const CShortPtrArray& wires = pItem->GetWires();
    ASSERT_EQ(wires.GetSize(), 2);
    // A bus takes only a range name.
    std::string texts[2];
    for (int w : {0, 1}) {
        auto* pWire = static_cast<CPolylineElement*>(static_cast<CModelObject*>(wires[w]));
        texts[w] = dynamic_cast<CBusElement*>(pWire) != nullptr ? (w == 0 ? "C[0:1]" : "R[0:1]")
                                                                : (w == 0 ? "CLK" : "RST");
        ASSERT_NE(pWire->AddLabel(status, texts[w].c_str(), 150, 100, nullptr, 0, 0), nullptr) << texts[w];
    }
    Show(1);
    const std::vector<std::string> rows = ConnectionRows();
    const auto first = std::find_if(
        rows.begin(), rows.end(), [&](const std::string& row) { return row.rfind(texts[0] + "|", 0) == 0; });
    ASSERT_NE(first, rows.end());
    const size_t nStart = texts[0].size() + 1;
    const std::string net = first->substr(nStart, first->find('|', nStart) - nStart);
    EXPECT_NE(
        std::find_if(rows.begin(), rows.end(),
                     [&](const std::string& row) { return row.rfind(texts[1] + "|" + net + "|", 0) == 0; }),
        rows.end())
        << net;
    pItem->RemoveWire(static_cast<CModelObject*>(wires[1]));
}

TEST_F(ObjectTablesTest, TheTablesFillFromTheSelectedContainerFilterAndSortByAClickedTitle) {
    ExpandCore();
    SelectLines({"CORE"});
    ASSERT_TRUE(m_list->CanShowTable());
    const int kColumns[] = {6, 4, 3, 4, 3, 5, 3};
    for (int nTable = 0; nTable < CObjectListView::kTableCount; ++nTable) {
        Show(nTable);
        EXPECT_EQ(m_list->GetTableNumber(), nTable);
        ASSERT_NE(m_list->GetHeader(), nullptr);
        EXPECT_EQ(m_list->GetHeader()->GetButtonCount(), kColumns[nTable]);
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");

    // Every connection of the container has a row.
    Show(1);
    EXPECT_GT(m_list->GetRowCount(), 0);

    // The parts of both sheets of CORE, each with its sheet and container.
    Show(0);
    const int nParts = m_list->GetRowCount();
    ASSERT_GE(nParts, 2) << "a part on each sheet";
    std::vector<std::string> sheets;
    for (int i = 0; i < nParts; ++i) {
        const CGridColumns* pRow = m_list->GetRow(i);
        sheets.emplace_back(pRow->m_cells[4].GetString());
        EXPECT_EQ(pRow->m_cells[5], CString("CORE")) << "reached directly: the container";
        EXPECT_EQ(pRow->m_nKind, 13);
    }
    EXPECT_NE(std::find(sheets.begin(), sheets.end(), "CORE_S1"), sheets.end());
    EXPECT_NE(std::find(sheets.begin(), sheets.end(), "CORE_S2"), sheets.end());

    // A click on the sheet title sorts by sheet.
    ::SendMessageA(m_list->GetHeader()->GetButton(4)->m_hWnd, BM_CLICK, 0, 0);
    EXPECT_EQ(m_list->GetSortColumn(), 4);
    for (int i = 1; i < m_list->GetRowCount(); ++i)
        EXPECT_LE(m_list->GetRow(i - 1)->m_cells[4].CompareNoCase(m_list->GetRow(i)->m_cells[4]), 0);

    // A pattern that matches nothing empties the table but keeps its titles; one that names a
    // part keeps its rows.
    const CString name = m_list->GetRow(0)->m_cells[0];
    g_tableFilterActive = 1;
    g_tableFilterPattern = "NO SUCH*";
    Show(0);
    EXPECT_EQ(m_list->GetRowCount(), 0);
    ASSERT_NE(m_list->GetHeader(), nullptr);
    g_tableFilterPattern = name;
    Show(0);
    EXPECT_GE(m_list->GetRowCount(), 1);
    EXPECT_LT(m_list->GetRowCount(), nParts);
    for (int i = 0; i < m_list->GetRowCount(); ++i)
        EXPECT_EQ(m_list->GetRow(i)->m_cells[0], name);
}

// Following the tree's selection fills the table once per selection; after a hint that emptied
// the rows or made the lines anew, the same selection fills it again.
TEST_F(ObjectTablesTest, TheSameSelectionFillsTheTableAgainAfterAHintThatEmptiedIt) {
    ExpandCore();
    SelectLines({"CORE"});
    g_currentTable = 0;
    m_list->FollowTreeSelection();
    const int nRows = m_list->GetRowCount();
    ASSERT_GE(nRows, 2);
    for (LPARAM hint : {LPARAM{0x10}, LPARAM{0x80}, LPARAM{0x100}, LPARAM{kHintTreeRebuilt}}) {
        SCOPED_TRACE(hint);
        m_list->DeleteAllRows();
        m_list->FollowTreeSelection();
        EXPECT_EQ(m_list->GetRowCount(), 0) << "the selection followed already";
        m_list->OnUpdate(nullptr, hint, nullptr);
        m_list->FollowTreeSelection();
        EXPECT_EQ(m_list->GetRowCount(), nRows);
    }
}

// A fill and a sort by a clicked title put their rows into the list with its redrawing off, so
// that it draws once at the end, and turn it back on.
TEST_F(ObjectTablesTest, AFillAndASortInsertTheRowsWithTheListsRedrawingOff) {
    ExpandCore();
    SelectLines({"CORE"});
    HWND hList = ::GetDlgItem(m_list->m_hWnd, CObjectListView::kListId);
    ASSERT_NE(hList, nullptr);
    static WNDPROC s_listProc = nullptr;
    static bool s_bRedrawOff = false;
    static int s_nInserted = 0;
    static int s_nInsertedDrawing = 0;
    s_bRedrawOff = false;
    s_nInserted = s_nInsertedDrawing = 0;
    s_listProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hList, GWLP_WNDPROC));
    ::SetWindowLongPtrA(
        hList, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_SETREDRAW)
                s_bRedrawOff = wParam == FALSE;
            if (message == LB_INSERTSTRING || message == LB_ADDSTRING) {
                ++s_nInserted;
                s_nInsertedDrawing += s_bRedrawOff ? 0 : 1;
            }
            return ::CallWindowProcA(s_listProc, hWnd, message, wParam, lParam);
        }));
    Show(0);
    const int nFilled = s_nInserted;
    const bool bOffAfterFill = s_bRedrawOff;
    ::SendMessageA(m_list->GetHeader()->GetButton(4)->m_hWnd, BM_CLICK, 0, 0);
    ::SetWindowLongPtrA(hList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_listProc));
    ASSERT_GE(nFilled, 2);
    EXPECT_EQ(s_nInserted, 2 * nFilled) << "the sort puts every row in again";
    EXPECT_EQ(s_nInsertedDrawing, 0);
    EXPECT_FALSE(bOffAfterFill);
    EXPECT_FALSE(s_bRedrawOff);
}

// A part of kind 12 has no definition list: its row leaves the definition and value cells empty,
// where a kind-13 part's row shows them.
TEST_F(ObjectTablesTest, APartWithoutADefinitionListLeavesItsDefinitionCellsEmpty) {
    CDrawingPage* pPage = CoreSheetPage();
    ASSERT_NE(pPage, nullptr);
    CStatus status;
    CEditScope scope(pPage);
    ASSERT_NE(pPage->AddKind12Element(status, "U99"), nullptr);
    scope.End();
    Show(0);
    int nKind12Rows = 0;
    for (int i = 0; i < m_list->GetRowCount(); ++i) {
        const CGridColumns* pRow = m_list->GetRow(i);
        if (pRow->m_nKind == 12) {
            ++nKind12Rows;
            EXPECT_EQ(pRow->m_cells[0], CString("U99"));
            EXPECT_EQ(pRow->m_cells[2], CString());
            EXPECT_EQ(pRow->m_cells[3], CString());
        } else {
            EXPECT_NE(pRow->m_cells[3], CString()) << pRow->m_cells[0].GetString();
        }
    }
    EXPECT_EQ(nKind12Rows, 1);
}

// A row of the three-text symbols' table shows the symbol's three texts in their order, then its
// sheet and where the sheet was reached from.
TEST_F(ObjectTablesTest, AThreeTextSymbolsRowShowsItsTextsThenItsSheet) {
    CDrawingPage* pPage = CoreSheetPage();
    ASSERT_NE(pPage, nullptr);
    CStatus status;
    CEditScope scope(pPage);
    ASSERT_NE(pPage->AddKind77Element(status, "T1", "R1", "10k", "0805", nullptr, 0, 0, 0, 0), nullptr);
    scope.End();
    Show(5);
    ASSERT_EQ(m_list->GetRowCount(), 1);
    const CGridColumns* pRow = m_list->GetRow(0);
    std::vector<std::string> cells;
    for (int c = 0; c < pRow->m_cells.GetSize(); ++c)
        cells.emplace_back(pRow->m_cells[c].GetString());
    EXPECT_EQ(cells, (std::vector<std::string>{"R1", "10k", "0805", "CORE_S1", "CORE"}));
    EXPECT_EQ(pRow->m_nKind, 77);
}
// The texts table shows each text block's text and matches the pattern against it, whether the
// filter is on or not.
TEST_F(ObjectTablesTest, TheTextsTableShowsAndFiltersByTheBlocksText) {
    ExpandCore();
    SelectLines({"CORE"});
    Show(6);
    ASSERT_GE(m_list->GetRowCount(), 2) << "a text on each sheet";
    for (int i = 0; i < m_list->GetRowCount(); ++i)
        EXPECT_NE(m_list->GetRow(i)->m_cells[2], CString()) << i;
    const struct {
        const char* pszPattern;
        int nMatchCase;
        bool bRows;
    } cases[] = {
        {"GENERATED*", 0, true}, {"GENERATED*", 1, false}, {"Gen*sheet", 1, true}, {"NO SUCH*", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszPattern);
        g_tableFilterPattern = c.pszPattern;
        g_tableMatchCase = c.nMatchCase;
        Show(6);
        EXPECT_EQ(m_list->GetRowCount() > 0, c.bRows);
        for (int i = 0; i < m_list->GetRowCount(); ++i)
            EXPECT_EQ(m_list->GetRow(i)->m_cells[2], CString("Generated sheet"));
    }
}

// A click on the object list makes it the active view when it shows rows; an empty list takes no
// clicks and leaves the tree active, with the focus.
TEST_F(ObjectTablesTest, AClickActivatesTheListOnlyWhenItHasRows) {
    CFrameWnd* pFrame = m_list->GetParentFrame();
    CDesignTreeView* pTree = TreeView();
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pTree, nullptr);
    CRect client;
    m_list->GetClientRect(&client);
    const CPoint inside = client.CenterPoint();
    m_project->ClearSelection();
    Show(0);
    ASSERT_EQ(m_list->GetRowCount(), 0);
    pFrame->SetActiveView(pTree);
    Click(m_list->m_hWnd, inside.x, inside.y);
    Pump();
    EXPECT_EQ(pFrame->GetActiveView(), pTree);
    EXPECT_EQ(::GetFocus(), pTree->m_hWnd);
    ExpandCore();
    SelectLines({"CORE_S1"});
    Show(0);
    ASSERT_GE(m_list->GetRowCount(), 1);
    Click(m_list->m_hWnd, inside.x, inside.y);
    Pump();
    EXPECT_EQ(pFrame->GetActiveView(), m_list);
}

TEST_F(ObjectTablesTest, GoToOpensTheRowsSheetAndSelectsItsElement) {
    ExpandCore();
    SelectLines({"CORE_S2"});
    Show(0);
    ASSERT_GE(m_list->GetRowCount(), 1);
    m_list->GetList()->SetCaretIndex(0);
    const CGridColumns* pRow = m_list->GetRow(0);
    EXPECT_EQ(m_project->GetSheetDocumentCount(), 0);
    m_list->GoToRow();
    ASSERT_EQ(m_project->GetSheetDocumentCount(), 1);
    auto* pSheet = dynamic_cast<CSheetDoc*>(m_project->GetSheetDocument(0));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetPage(), pRow->m_pPage);
    EXPECT_EQ(pSheet->GetSelectionCount(), 1) << "the part is selected there";
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// Going to another element of a sheet already shown repaints the element it selects there and the
// one it deselects: here the part first, then the sheet's text block.
TEST_F(ObjectTablesTest, GoToAnotherElementOfAShownSheetRepaintsIt) {
    ExpandCore();
    SelectLines({"CORE_S2"});
    Show(0);
    ASSERT_GE(m_list->GetRowCount(), 1);
    m_list->GetList()->SetCaretIndex(0);
    m_list->GoToRow();
    auto* pSheet = dynamic_cast<CSheetDoc*>(m_project->GetSheetDocument(0));
    ASSERT_NE(pSheet, nullptr);
    POSITION position = pSheet->GetFirstViewPosition();
    auto* pView = position != nullptr ? dynamic_cast<CPageView*>(pSheet->GetNextView(position)) : nullptr;
    ASSERT_NE(pView, nullptr);
    pView->SetZoom(10, TRUE); // the whole page in view: a go-to has nothing to scroll
    Pump();
    ASSERT_FALSE(::GetUpdateRect(pView->m_hWnd, nullptr, FALSE)) << "the sheet is painted";
    const CPoint scrolled = pView->GetScrollPosition();
    CDrawObj* pPart = pSheet->GetSingle(FALSE);
    ASSERT_NE(pPart, nullptr);

    Show(6);
    ASSERT_GE(m_list->GetRowCount(), 1);
    m_list->GetList()->SetCaretIndex(0);
    m_list->GoToRow();
    ASSERT_EQ(pSheet->GetSelectionCount(), 1);
    ASSERT_EQ(pView->GetScrollPosition(), scrolled) << "no scroll repainted the view";
    const CGridColumns* pRow = m_list->GetRow(0);
    CStatus status;
    CDrawObj* pShape = pSheet->FindElementShape(
        pRow->m_pPage->FindElementByIdAndKind(pRow->m_nElementId, pRow->m_nKind, status));
    ASSERT_NE(pShape, nullptr);
    HRGN hUpdate = ::CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(pView->m_hWnd, hUpdate, FALSE);
    const auto waitsForRepaint = [&](CDrawObj* pObj) {
        CRect rect;
        pObj->GetInvalidRect(&rect);
        CPoint center = rect.CenterPoint();
        pView->DocToClient(center);
        return ::PtInRegion(hUpdate, center.x, center.y) != FALSE;
    };
    EXPECT_TRUE(waitsForRepaint(pShape)) << "the text block";
    EXPECT_TRUE(waitsForRepaint(pPart)) << "the part, its selection gone";
    ::DeleteObject(hUpdate);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(ObjectTablesTest, TwoSelectedSheetsPrintIntoOnePdfAndShowInThePreview) {
    const std::string folder = m_folder + "/printed";
    std::filesystem::create_directories(folder);
    WdSetPrintFolder(folder.c_str());
    ExpandCore();
    // A sheet open before printing stays open; the other one is opened for printing only.
    m_project->ActivateLine(0, Line("CORE_S1"), 0);
    ASSERT_EQ(m_project->GetSheetDocumentCount(), 1);
    CObject* pOpenSheet = m_project->GetSheetDocument(0);
    SelectLines({"CORE_S1", "CORE_S2"});
    m_app->GetPrintSettings()->SetInt(CPrintSettings::kScaleMode, 0);
    CDesignTreeView* pTree = TreeView();
    ASSERT_NE(pTree, nullptr);
    pTree->SendMessage(WM_COMMAND, ID_TREE_PRINT_DIRECT, 0);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            files.push_back(entry.path().string());
    ASSERT_EQ(files.size(), 1u);
    const std::string info = Output("pdfinfo '" + files[0] + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << "a page for each sheet: " << info;
    ASSERT_EQ(m_project->GetSheetDocumentCount(), 1) << "the sheet opened for printing is closed again";
    EXPECT_EQ(m_project->GetSheetDocument(0), pOpenSheet);
    // Each page shows its sheet: something is drawn on both.
    Output("pdftoppm -r 20 -gray '" + files[0] + "' '" + folder + "/page'");
    for (const char* page : {"/page-1.pgm", "/page-2.pgm"}) {
        std::ifstream in(folder + page, std::ios::binary);
        std::string magic;
        int width = 0, height = 0, maxValue = 0;
        ASSERT_TRUE(in >> magic >> width >> height >> maxValue) << page;
        in.get();
        std::string pixels(static_cast<size_t>(width) * height, '\0');
        in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 160; }))
            << page << " is blank";
    }
    Screenshot(MainFrame()->m_hWnd, "project-tree.png");

    pTree->SendMessage(WM_COMMAND, ID_TREE_PRINT_PREVIEW, 0);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    Screenshot(MainFrame()->m_hWnd, "project-tree-preview.png");
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    WdSetPrintFolder("");
}

// A print job of the tree's selection, laid out (BeginPrinting) on a memory context.
struct LaidOutJob {
    LaidOutJob(CDesignTreeView* pTree, CDesignDoc* pProject) : printer(pTree, pProject) {
        dc.CreateCompatibleDC(nullptr);
        printer.BeginPrinting(&dc, &info);
    }
    void Print(UINT nPage) {
        info.m_nCurPage = nPage;
        printer.PrintPage(&dc, &info);
    }
    CTreePrinter printer;
    CPrintInfo info;
    CDC dc;
};

// A page laid out for a sheet that is no longer selected when it comes to be printed opens
// nothing, and the job's end closes what the layout opened.
TEST_F(ObjectTablesTest, APageOfASheetNoLongerSelectedPrintsNothing) {
    ExpandCore();
    SelectLines({"CORE_S1", "CORE_S2"});
    m_app->GetPrintSettings()->SetInt(CPrintSettings::kScaleMode, 0); // a page for each sheet
    LaidOutJob job(TreeView(), m_project);
    ASSERT_EQ(job.info.GetMaxPage(), 2u);
    const int nOpen = m_project->GetSheetDocumentCount(); // the layout's, until the job ends
    SelectLines({"CORE_S1"});
    job.Print(2);
    EXPECT_EQ(m_project->GetSheetDocumentCount(), nOpen);
    job.printer.EndPrinting();
    EXPECT_EQ(m_project->GetSheetDocumentCount(), 0);
}

// A symbol opened only for printing opens out of sight, and the job's end closes it.
TEST_F(ObjectTablesTest, ASymbolOpenedForPrintingStaysHidden) {
    // The parts library of the sample design: its symbols are lines of its own.
    ASSERT_TRUE(WriteSampleProject(TempPath("sample.wdp"), TempPath("parts.wdd")));
    m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(TempPath("parts.wdd").c_str()));
    ASSERT_NE(m_project, nullptr);
    SelectLines({"RES"});
    LaidOutJob job(TreeView(), m_project);
    ASSERT_EQ(m_project->GetSheetDocumentCount(), 1);
    auto* pSymbol = dynamic_cast<CDocument*>(m_project->GetSheetDocument(0));
    ASSERT_NE(pSymbol, nullptr);
    for (POSITION pos = pSymbol->GetFirstViewPosition(); pos != nullptr;) {
        CFrameWnd* pFrame = pSymbol->GetNextView(pos)->GetParentFrame();
        EXPECT_FALSE(pFrame != nullptr && pFrame->IsWindowVisible());
    }
    job.printer.EndPrinting();
    EXPECT_EQ(m_project->GetSheetDocumentCount(), 0);
}

// A sheet that a page opens itself (the selection changed after the layout) is closed again by the
// job's end.
TEST_F(ObjectTablesTest, ASheetAPageOpensItselfClosesWithTheJob) {
    ExpandCore();
    SelectLines({"CORE_S1"});
    m_app->GetPrintSettings()->SetInt(CPrintSettings::kScaleMode, 0); // a page for each sheet
    LaidOutJob job(TreeView(), m_project);
    ASSERT_EQ(job.info.GetMaxPage(), 1u);
    const int nLaidOut = m_project->GetSheetDocumentCount();
    SelectLines({"CORE_S2"});
    job.Print(1);
    EXPECT_EQ(m_project->GetSheetDocumentCount(), nLaidOut + 1) << "the page opened CORE_S2";
    job.printer.EndPrinting();
    EXPECT_EQ(m_project->GetSheetDocumentCount(), 0);
}

// A sheet's first page prints the sheet from the paper's top left, where its frame starts, and
// leaves the paper beyond it white: the tree numbers the view's pages from one, as the view's own
// print job does.
TEST_F(ObjectTablesTest, TheFirstPageOfASheetPrintsItFromThePapersTopLeft) {
    ExpandCore();
    SelectLines({"CORE_S1"});
    m_app->GetPrintSettings()->SetInt(CPrintSettings::kScaleMode, 0); // a page for each sheet
    LaidOutJob job(TreeView(), m_project);
    ASSERT_EQ(job.info.GetMaxPage(), 1u);
    MemoryCanvas paper(400, 400);
    job.info.m_nCurPage = 1;
    job.printer.PrintPage(&paper.m_dc, &job.info);
    job.printer.EndPrinting();
    // Pixels are read in the bitmap's own coordinates, whatever mapping the page left.
    paper.m_dc.SetMapMode(MM_TEXT);
    paper.m_dc.SetViewportOrg(0, 0);
    paper.m_dc.SetWindowOrg(0, 0);
    bool bCorner = false;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            bCorner |= paper.m_dc.GetPixel(x, y) != RGB(255, 255, 255);
    EXPECT_TRUE(bCorner) << paper.Picture(40, 40);
    EXPECT_EQ(paper.m_dc.GetPixel(399, 399), RGB(255, 255, 255)) << "the sheet ends well before";
}

// A sheet the user has open stays open after the job, also when a drawing of its page first found
// its line no longer selected and a later drawing of that page (as the preview redraws) printed it.
TEST_F(ObjectTablesTest, ASheetOpenBeforeTheJobStaysOpenAfterAPageThatFoundNothing) {
    ExpandCore();
    m_project->ActivateLine(0, Line("CORE_S1"), 0);
    ASSERT_EQ(m_project->GetSheetDocumentCount(), 1);
    CObject* pOpenSheet = m_project->GetSheetDocument(0);
    SelectLines({"CORE_S1"});
    LaidOutJob job(TreeView(), m_project);
    ASSERT_EQ(job.info.GetMaxPage(), 1u);
    m_project->ClearSelection();
    job.Print(1); // nothing selected: nothing to print
    SelectLines({"CORE_S1"});
    job.Print(1);
    job.printer.EndPrinting();
    ASSERT_EQ(m_project->GetSheetDocumentCount(), 1);
    EXPECT_EQ(m_project->GetSheetDocument(0), pOpenSheet);
}

// The sheet sizes of the print settings are read in millimetres while the metric switch is on: the
// largest size covers fewer pages than in inches.
TEST_F(ObjectTablesTest, TheMetricSwitchReadsTheSheetSizesInMillimetres) {
    ExpandCore();
    SelectLines({"CORE_S1"});
    CDesignSettings* pSettings = GetDesignApp()->GetDesignSettings();
    ASSERT_NE(pSettings, nullptr);
    const int nWasMetric = pSettings->GetBoolSetting6712();
    UINT pages[2] = {};
    for (int nMetric : {0, 1}) {
        pSettings->SetBoolSetting6712(static_cast<BYTE>(nMetric));
        CTreePrinter printer(TreeView(), m_project);
        CPrintInfo info;
        SetupPrintDialog(&info);
        auto* pDialog = dynamic_cast<CPrintDialogEx*>(info.m_pPD);
        ASSERT_NE(pDialog, nullptr);
        pDialog->m_nScaleMode = 1;
        pDialog->m_nSizeIndex = 4;
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        printer.BeginPrinting(&dc, &info);
        pages[nMetric] = info.GetMaxPage();
        printer.EndPrinting();
    }
    pSettings->SetBoolSetting6712(static_cast<BYTE>(nWasMetric));
    EXPECT_LT(pages[1], pages[0]);
}

// The selected rows' objects in the item list dialog: a value edited there reaches the part and
// marks the project modified; after Cancel nothing changed.
TEST_F(ObjectTablesTest, TheSelectedRowsPropertiesAreEditedInTheItemListAndWrittenBackOnOk) {
    ExpandCore();
    SelectLines({"CORE_S2"});
    Show(0);
    ASSERT_GE(m_list->GetRowCount(), 1);
    m_list->GetList()->SetSel(0, TRUE);
    ASSERT_TRUE(m_list->HasSelectedRows());
    const int32_t nElementId = m_list->GetRow(0)->m_nElementId;
    CDrawingPage* pPage = m_list->GetRow(0)->m_pPage;
    m_project->SetModifiedFlag(FALSE);

    // Runs the dialog once: reads the first writable text column's cell, sets it to the text.
    BOOL bNewOffered = FALSE;
    auto edit = [&](const char* text, int nEnd, CString& shown) {
        Steps({[&] {
            HWND hDialog = ::GetActiveWindow();
            bNewOffered = ::IsWindowEnabled(::GetDlgItem(hDialog, CItemListDialog::kNewButton));
            auto* pTable = dynamic_cast<CItemTable*>(CWnd::FromHandlePermanent(::GetDlgItem(hDialog, 2501)));
            ASSERT_NE(pTable, nullptr);
            int nPosition = -1;
            const auto& columns = pTable->GetColumns();
            for (size_t i = 0; i < columns.size() && nPosition < 0; ++i)
                if (columns[i]->m_types[0] == 's' && !(columns[i]->m_nFlags & GRID_FIELD_READONLY))
                    nPosition = static_cast<int>(i);
            ASSERT_GE(nPosition, 0) << "a writable text property";
            char cell[256] = {};
            GridGetCell(pTable->m_hWnd, static_cast<WORD>(nPosition), 0, cell);
            shown = cell;
            char value[256] = {}; // the grid copies the column's whole width
            std::strncpy(value, text, sizeof value - 1);
            GridSetCell(pTable->m_hWnd, static_cast<WORD>(nPosition), 0, value);
            ::PostMessageA(hDialog, WM_COMMAND, static_cast<WPARAM>(nEnd), 0);
        }});
        m_list->EditSelectedRows();
    };
    CString before, after;
    edit("EDITED", IDCANCEL, before);
    EXPECT_FALSE(m_project->IsModified());
    EXPECT_TRUE(bNewOffered) << "the first table's dialog offers New";
    edit("EDITED", IDOK, after);
    EXPECT_EQ(after, before) << "the cancelled edit left the object as it was";
    EXPECT_TRUE(m_project->IsModified());
    // The refilled table may sort the edited row elsewhere: the same element's row is selected.
    for (int i = 0; i < m_list->GetRowCount(); ++i)
        m_list->GetList()->SetSel(i, m_list->GetRow(i)->m_nElementId == nElementId &&
                                         m_list->GetRow(i)->m_pPage == pPage);
    CString edited;
    edit("", IDCANCEL, edited);
    EXPECT_EQ(edited, CString("EDITED"));
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

} // namespace
} // namespace wd::test
