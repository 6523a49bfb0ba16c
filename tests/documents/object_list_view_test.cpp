// The object list view without a design: rows sorted by the sort column (numbers after a common
// prefix by value in the first two columns of tables 0 and 1, ties by the following columns),
// a click on a title that sorts again, the hints that empty the table, a view that was never
// filled, and the filter dialog's choices.
#include "documents/design/design_doc.h"
#include "documents/object_list/object_list_view.h"
#include "foundation/error_report.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/support/when_idle.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace wd::test {
namespace {

class ObjectListTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_doc = std::make_unique<CDesignDoc>();
        m_doc->m_bAutoDelete = FALSE;
        m_frame = std::make_unique<CFrameWnd>();
        ASSERT_TRUE(
            m_frame->Create(nullptr, "Objects", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 400)));
        CCreateContext context;
        context.m_pCurrentDoc = m_doc.get();
        context.m_pNewViewClass = RUNTIME_CLASS(CObjectListView);
        m_view = static_cast<CObjectListView*>(m_frame->CreateView(&context));
        ASSERT_NE(m_view, nullptr);
        m_frame->RecalcLayout();
        g_tableFilterPattern = g_szDefaultTablePattern;
        g_tableFilterActive = 0;
        g_tableMatchCase = 0;
    }
    void TearDown() override {
        m_frame.reset();
        m_doc.reset();
        FrameTest::TearDown();
    }
    void Add(std::initializer_list<const char*> cells) {
        CStringArray texts;
        for (const char* p : cells)
            texts.Add(p);
        ASSERT_GE(m_view->AddRowFromValues(texts, 0, nullptr, nullptr, 13, CString()), 0);
    }
    std::vector<std::string> Column(int nColumn) const {
        std::vector<std::string> texts;
        for (int i = 0; i < m_view->GetRowCount(); ++i)
            texts.emplace_back(m_view->GetRow(i)->m_cells[nColumn].GetString());
        return texts;
    }

    std::unique_ptr<CDesignDoc> m_doc;
    std::unique_ptr<CFrameWnd> m_frame;
    CObjectListView* m_view = nullptr;
};

TEST_F(ObjectListTest, TheListIsDisabledUntilATableFillsItAndAgainOnceItCloses) {
    m_view->OnInitialUpdate();
    ASSERT_NE(m_view->GetList(), nullptr);
    EXPECT_FALSE(m_view->GetList()->IsWindowEnabled());
    m_view->RefillTable();
    EXPECT_TRUE(m_view->GetList()->IsWindowEnabled());
    m_view->CloseTable();
    EXPECT_FALSE(m_view->GetList()->IsWindowEnabled());
}

TEST_F(ObjectListTest, TheFirstColumnsOfTheInstanceTableSortNumbersByValue) {
    m_view->FillTable(0, g_szDefaultTablePattern, FALSE, FALSE);
    ASSERT_EQ(m_view->GetTableNumber(), 0);
    ASSERT_NE(m_view->GetHeader(), nullptr) << "an empty table keeps its titles";
    EXPECT_EQ(m_view->GetHeader()->GetButtonCount(), 6);
    for (const char* name : {"U10", "V1", "U2", "10", "9", "u3", "U02", "U19", "U9", "R9A", "R10A"})
        Add({name, "", "", "", "", ""});
    // U02 and U2 are equal numbers: their texts decide. Digits only have no prefix (by text); a
    // prefix compares case-sensitively, so u3 against U10 goes by text, without case. Letters
    // after the number are skipped to find it.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"10", "9", "R9A", "R10A", "U02", "U2", "U9", "U10", "U19",
                                                   "u3", "V1"}));
    m_view->FillTable(0, g_szDefaultTablePattern, FALSE, FALSE);
    for (const char* name : {"R10", "R9"})
        Add({name, "", "", "", "", ""});
    m_view->ResortRows();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"R9", "R10"})) << "a sort of all rows as well";
    EXPECT_EQ(m_view->GetList()->GetItemHeight(0), m_view->GetItemHeight()) << "rows are as high as measured";

    m_view->FillTable(2, g_szDefaultTablePattern, FALSE, FALSE);
    for (const char* name : {"N10", "N2"})
        Add({name, "", ""});
    EXPECT_EQ(Column(0), (std::vector<std::string>{"N10", "N2"})) << "other tables sort by text";
}

TEST_F(ObjectListTest, AClickedTitleSortsByItsColumnAndTiesByTheFollowingOnes) {
    m_view->FillTable(5, g_szDefaultTablePattern, FALSE, FALSE);
    Add({"b", "x", "K", "1", "S1"});
    Add({"a", "y", "K", "2", "S1"});
    Add({"c", "x", "J", "2", "S2"});
    Add({"a", "x", "K", "1", "S1"});
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "a", "b", "c"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"x", "y", "x", "x"}));
    CGridWnd* pHeader = m_view->GetHeader();
    ASSERT_NE(pHeader, nullptr);
    Click(pHeader->GetButton(2)->m_hWnd, 4, 4);
    EXPECT_EQ(m_view->GetSortColumn(), 2);
    // Column 2, then 3, 4, 0 and 1 for ties.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"J", "K", "K", "K"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"c", "a", "b", "a"}));
    EXPECT_EQ(Column(3), (std::vector<std::string>{"2", "1", "1", "2"}));
}

TEST_F(ObjectListTest, TextsThatAgreeInTheirFirstEightLettersSortByTheRest) {
    m_view->FillTable(2, g_szDefaultTablePattern, FALSE, FALSE);
    Add({"SUPPLY_A_VCC", "1", ""});
    Add({"supply_a_gnd", "2", ""});
    Add({"Supply_A", "3", ""});
    CGridWnd* pHeader = m_view->GetHeader();
    ASSERT_NE(pHeader, nullptr);
    Click(pHeader->GetButton(1)->m_hWnd, 4, 4);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"SUPPLY_A_VCC", "supply_a_gnd", "Supply_A"}));
    Click(pHeader->GetButton(0)->m_hWnd, 4, 4);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Supply_A", "supply_a_gnd", "SUPPLY_A_VCC"}));
}

TEST_F(ObjectListTest, OneSortOfAllRowsGivesTheOrderOfTheListsSortedInsertRowByRow) {
    // Rows added one by one outside a fill go through the list box's own sorted insert (each
    // compare a WM_COMPAREITEM); a re-sort and a fill's end sort them all at once.
    std::mt19937 random(3);
    static const char* const kTexts[] = {
        "U1",  "u1",   "U10", "U2",     "R1",    "10", "9", "", "\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89",
        "ETE", "R10A", "R9A", "AB12CD", "ab3cd", "x"};
    for (int nTable : {0, 1, 3}) {
        for (int nSort : {0, 1, 2}) {
            m_view->FillTable(nTable, g_szDefaultTablePattern, FALSE, FALSE);
            m_view->SetSortColumn(nSort);
            for (int i = 0; i < 300; ++i) {
                CStringArray cells;
                for (int c = 0; c < 3; ++c)
                    cells.Add(kTexts[random() % std::size(kTexts)]);
                ASSERT_GE(m_view->AddRowFromValues(cells, i, nullptr, nullptr, 13, CString()), 0);
            }
            std::vector<const CGridColumns*> inserted;
            for (int i = 0; i < m_view->GetRowCount(); ++i)
                inserted.push_back(m_view->GetRow(i));
            m_view->ResortRows();
            std::vector<const CGridColumns*> sorted;
            for (int i = 0; i < m_view->GetRowCount(); ++i)
                sorted.push_back(m_view->GetRow(i));
            ASSERT_EQ(sorted.size(), inserted.size());
            for (size_t i = 0; i < sorted.size(); ++i)
                EXPECT_EQ(m_view->CompareRows(*sorted[i], *inserted[i]), 0)
                    << "table " << nTable << ", column " << nSort << ", row " << i;
            EXPECT_TRUE(sorted == inserted) << "equal rows keep the order they came in";
        }
    }
}

// A row that is not selected is drawn when the list draws it whole and when it loses the
// selection, on the list's own background; a selected one on the highlight.
TEST_F(ObjectListTest, AnUnselectedRowIsDrawnWholeAndWhenItLosesTheSelection) {
    m_view->FillTable(2, g_szDefaultTablePattern, FALSE, FALSE);
    Add({"WWWW", "", ""});
    ASSERT_EQ(m_view->GetRowCount(), 1);
    struct Case {
        UINT nAction;
        UINT nState;
    };
    for (const Case c : {Case{ODA_DRAWENTIRE, 0}, Case{ODA_SELECT, 0}, Case{ODA_DRAWENTIRE, ODS_SELECTED},
                         Case{ODA_SELECT, ODS_SELECTED}}) {
        SCOPED_TRACE(testing::Message() << c.nAction << " " << c.nState);
        MemoryCanvas canvas(200, 40);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_LISTBOX;
        item.CtlID = CObjectListView::kListId;
        item.itemAction = c.nAction;
        item.itemState = c.nState;
        item.hDC = canvas.m_dc.GetSafeHdc();
        item.rcItem = CRect(0, 0, 200, m_view->GetItemHeight());
        item.itemData = reinterpret_cast<ULONG_PTR>(m_view->GetRow(0));
        m_view->OnDrawItem(static_cast<int>(CObjectListView::kListId), &item);
        const std::vector<COLORREF> pixels = canvas.Pixels();
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](COLORREF p) {
            return p != RGB(255, 255, 255);
        })) << canvas.Picture(60, 20);
        const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), highlight) > 0, c.nState == ODS_SELECTED)
            << canvas.Picture(60, 20);
    }
}

// More rows selected than one edit takes: the user is told so in a box, and no edit opens.
TEST_F(ObjectListTest, TooManySelectedRowsToEditAreToldInABox) {
    m_view->FillTable(2, g_szDefaultTablePattern, FALSE, FALSE);
    for (int i = 0; i < 1024; ++i)
        Add({"N", "", ""});
    ASSERT_EQ(m_view->GetList()->SetSel(-1, TRUE), 0);
    const BOOL bBoxes = g_messageBoxesOn;
    g_messageBoxesOn = TRUE;
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    m_view->EditSelectedRows();
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("Too many rows"), std::string::npos)
        << WdShownMessageBoxes()[0].text;
    WdResetMessageBoxScript();
    g_messageBoxesOn = bBoxes;
}

// A sort column the rows do not have, past their cells or below the first, sorts by the first.
TEST_F(ObjectListTest, ASortColumnTheRowsDoNotHaveSortsByTheFirstColumn) {
    for (int nSort : {-1, 3, 7}) {
        m_view->FillTable(2, g_szDefaultTablePattern, FALSE, FALSE);
        m_view->SetSortColumn(nSort);
        Add({"b", "1", ""});
        Add({"c", "0", ""});
        Add({"a", "2", ""});
        EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"})) << nSort;
    }
}

// A click on a list that shows rows enables it and makes it the frame's active view.
TEST_F(ObjectListTest, AClickOnAListWithRowsEnablesItAndActivatesIt) {
    m_view->OnInitialUpdate();
    m_view->FillTable(2, g_szDefaultTablePattern, FALSE, FALSE);
    Add({"N1", "", ""});
    m_view->GetList()->EnableWindow(FALSE);
    m_frame->SetActiveView(nullptr);
    m_view->OnMouseActivate(m_frame.get(), HTCLIENT, WM_LBUTTONDOWN);
    EXPECT_TRUE(m_view->GetList()->IsWindowEnabled());
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
}

// Rows shorter than the sort's first look keep their order too, whatever row follows them.
TEST_F(ObjectListTest, EqualShortRowsKeepTheirOrderWhenSortedByAnotherColumn) {
    m_view->FillTable(2, g_szDefaultTablePattern, FALSE, FALSE);
    Add({"a", "z", ""});
    Add({"a", "z", ""});
    Add({"b", "a", ""});
    const std::vector<const CGridColumns*> twins{m_view->GetRow(0), m_view->GetRow(1)};
    m_view->SetSortColumn(1);
    m_view->ResortRows();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "z", "z"}));
    EXPECT_EQ((std::vector<const CGridColumns*>{m_view->GetRow(1), m_view->GetRow(2)}), twins);
}

TEST_F(ObjectListTest, HintsOfReleasedOrRebuiltObjectsEmptyTheTableButKeepItsTitles) {
    m_view->FillTable(4, g_szDefaultTablePattern, FALSE, FALSE);
    for (LPARAM hint : {LPARAM{0x10}, LPARAM{0x80}, LPARAM{0x100}}) {
        Add({"L1", "S1", "P"});
        m_view->OnUpdate(nullptr, 0x2, nullptr);
        EXPECT_EQ(m_view->GetRowCount(), 1) << "redrawing lines keeps the rows";
        m_view->OnUpdate(nullptr, hint, nullptr);
        EXPECT_EQ(m_view->GetRowCount(), 0) << hint;
        ASSERT_NE(m_view->GetHeader(), nullptr);
        EXPECT_EQ(m_view->GetHeader()->GetButtonCount(), 3);
    }
}

TEST_F(ObjectListTest, AViewNeverFilledHasNoRowsToEditOrGoToAndAnUnknownTableFillsNothing) {
    EXPECT_FALSE(m_view->HasSelectedRows());
    EXPECT_EQ(m_view->GetHeader(), nullptr);
    m_view->FillTable(7, g_szDefaultTablePattern, FALSE, FALSE);
    EXPECT_EQ(m_view->GetHeader(), nullptr);
    m_view->FillTable(3, g_szDefaultTablePattern, FALSE, FALSE);
    m_view->GoToRow(); // no row: nothing to go to
    Add({"P1", "5V", "S1", "MAIN"});
    m_view->GetList()->SetSel(0, TRUE);
    EXPECT_TRUE(m_view->HasSelectedRows());
    // A row that names no sheet opens none, and has no object whose properties to edit.
    m_view->GetList()->SetCaretIndex(0);
    m_view->GoToRow();
    EXPECT_EQ(m_doc->GetSheetDocumentCount(), 0);
    m_view->EditSelectedRows();
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(ObjectListTest, TheFilterDialogSetsThePatternTheCaseAndTheTable) {
    g_currentTable = 0;
    struct Case {
        const char* pattern;
        UINT nChoice; // the radio button pressed, 0 for none
        int expectedTable;
        int expectedActive;
    };
    for (const Case c : {Case{"U*", 5639, 2, 1}, Case{g_szDefaultTablePattern, 0, 2, 0}}) {
        Steps({[&] {
            HWND hDialog = ::GetActiveWindow();
            ::SetDlgItemTextA(hDialog, 5612, c.pattern);
            ::SendMessageA(::GetDlgItem(hDialog, 5614), BM_CLICK, 0, 0);
            if (c.nChoice)
                ::SendMessageA(::GetDlgItem(hDialog, static_cast<int>(c.nChoice)), BM_CLICK, 0, 0);
            ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
        }});
        const int matchBefore = g_tableMatchCase;
        m_view->OnFilter();
        EXPECT_EQ(g_tableFilterPattern, CString(c.pattern));
        EXPECT_EQ(g_tableFilterActive, c.expectedActive) << c.pattern;
        EXPECT_EQ(g_currentTable, c.expectedTable);
        EXPECT_NE(g_tableMatchCase, matchBefore) << "the match option follows the check box";
        EXPECT_EQ(m_view->GetTableNumber(), c.expectedTable) << "the table is filled";
    }
    Steps({[&] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); }});
    m_view->OnFilter();
    EXPECT_EQ(g_tableFilterPattern, CString(g_szDefaultTablePattern)) << "Cancel changes nothing";
}

} // namespace
} // namespace wd::test
