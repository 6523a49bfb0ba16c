// The design check's options sheet and its matrix set, driven as a user drives them: the set's
// rows as the profile holds them (brought to 16 state characters), a fresh profile's symmetric
// default shown in the grid, Defaults, Cancel that leaves the application's set and the profile
// byte for byte, OK that copies the edited matrix and keeps it, a sheet closed before its matrix
// page was shown, set H's values kept per design, and the run choice that disables the page's
// controls.
#include "converters/common/converter_host.h"
#include "dialogs/cell_grid_wnd.h"
#include "params/items/prop_item.h"
#include "params/sets/matrix_param_set.h"
#include "params/sets/param_set.h"
#include "params/sheets/options_sheet.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/profile/profile.h"
#include "tests/params/sheet_fixture.h"
#include "tests/support/when_idle.h"

#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Drives the sheet through queued steps that run while its modal loop is up, then compares what
// the steps recorded with the set, the options and the profile. Steps are queued before DoModal or
// RunDesignCheckOptionsSheet, because those calls return only once a step has closed the sheet.
// Matrices are compared as text, one line of kN state characters for each row, so a failure shows
// the cells. The sheet edits a working copy; the application's set changes on OK.
constexpr int kN = CMatrixParamSet::kCount;

std::string Rows(const CMatrixParamSet& set) {
    std::string text;
    for (int r = 0; r < kN; ++r)
        text += std::string(set.GetRow(r)) + "\n";
    return text;
}

// Built from the static default alone, so neither a set nor the profile can influence the expected
// text.
std::string DefaultRows() {
    std::string text;
    for (int r = 0; r < kN; ++r) {
        for (int c = 0; c < kN; ++c)
            text += CMatrixParamSet::GetDefaultCell(r, c);
        text += "\n";
    }
    return text;
}

std::string PageMatrix(const COptionsMatrixPage& page) {
    std::string text;
    // The page holds its cells row after row without terminators, hence the explicit length kN for
    // each piece.
    for (int r = 0; r < kN; ++r)
        text += std::string(page.GetMatrix() + r * kN, kN) + "\n";
    return text;
}

// Adds the application's matrix set to the sheet fixture; each test starts with a newly built one.
class OptionsSheet : public SheetTest {
protected:
    void SetUp() override {
        // The base comes first because the set reads its rows from the profile as it is
        // constructed.
        SheetTest::SetUp();
        m_pAppSet = std::make_unique<CMatrixParamSet>();
    }
    void TearDown() override {
        // The set goes before the base fixture is taken down, since a set that goes may still keep
        // its rows in the profile.
        m_pAppSet.reset();
        SheetTest::TearDown();
    }
    static CPoint CellCentre(const CCellGridWnd& grid, int nRow, int nColumn) {
        // The offset moves from the cell's corner to a point inside it, in the grid's own
        // coordinates, which is what a click on the grid's window needs.
        const CPoint origin = grid.GetCellOrigin(nRow, nColumn);
        return CPoint(origin.x + 10, origin.y + 7);
    }

    // A control of the sheet the modal loop shows.
    static HWND Control(int nId) {
        // RunDesignCheckOptionsSheet builds its sheet itself, so a test has no object to ask and
        // goes through the active window. The search covers nested windows because the controls
        // belong to a page inside the sheet. It works only while the sheet is the active window; a
        // number not found gives null.
        CWnd* pControl = CWnd::FromHandle(::GetActiveWindow())->GetDescendantWindow(nId);
        return pControl != nullptr ? pControl->m_hWnd : nullptr;
    }

    // Stands for the set the application holds for its whole run; the sheets get a plain pointer
    // to it and do not own it.
    std::unique_ptr<CMatrixParamSet> m_pAppSet;
};

TEST_F(OptionsSheet, AFreshProfileHoldsTheSymmetricDefault) {
    EXPECT_EQ(Rows(*m_pAppSet), DefaultRows());
    for (int r = 0; r < kN; ++r) {
        EXPECT_EQ(m_pAppSet->GetRowName(r), GetDefaultCheckRuleName(r));
        // A connection has no direction, so cell (r, c) and cell (c, r) must hold the same state.
        for (int c = 0; c < kN; ++c)
            EXPECT_EQ(m_pAppSet->GetCell(r, c), m_pAppSet->GetCell(c, r)) << r << " " << c;
    }
    // The default follows the pin classes: an output on an output is an error, an input left open
    // too, a passive pin on anything is nothing.
    EXPECT_EQ(m_pAppSet->GetCell(2, 2), 'E');
    EXPECT_EQ(m_pAppSet->GetCell(1, 15), 'E');
    EXPECT_EQ(m_pAppSet->GetCell(4, 2), '-');
    // Row 16 and column -1 lie outside the matrix and answer '-' instead of reading beyond a row.
    EXPECT_EQ(m_pAppSet->GetCell(16, 0), '-');
    EXPECT_EQ(m_pAppSet->GetCell(0, -1), '-');
    // Filled again (Defaults), the set holds its sixteen rows of sixteen characters and no more.
    m_pAppSet->Fill();
    // Filling replaces the rows; if it appended them the count would be 32.
    EXPECT_EQ(m_pAppSet->GetCount(), kN);
    for (int r = 0; r < kN; ++r)
        EXPECT_EQ(FindSetItem<CPropItem>(*m_pAppSet, static_cast<DWORD>(r))->GetValueText().GetLength(), kN)
            << r;
}

TEST_F(OptionsSheet, StoredRowsAreBroughtToSixteenStateCharacters) {
    struct Case {
        const char* stored;
        const char* read;
    };
    // A short row is padded with '-', and the twenty characters of the second are cut to 16. In
    // the third only the capitals E and W survive, at positions 7 and 9; lower-case letters, the
    // tab and the signs all become '-'.
    const Case cases[] = {
        {"WE", "WE--------------"},
        {"EEEEEEEEEEEEEEEEWWWW", "EEEEEEEEEEEEEEEE"},
        {"xwe%1=;E\tW -", "-------E-W--"
                          "----"},
        {"", "----------------"},
    };
    // The name of row 3 is also its key in the profile section, so the stored text lands in that
    // row.
    const std::string name(GetDefaultCheckRuleName(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ::WriteProfileStringA(CMatrixParamSet::s_szName, name.c_str(), c.stored);
        CMatrixParamSet set;
        EXPECT_EQ(std::string(set.GetRow(3)), c.read);
        set.SetCell(3, 20, 'E');
        // An unknown state is stored as '-' rather than ignored: in the first case the cell held
        // 'W' before this call.
        set.SetCell(3, 0, 'Q');
        EXPECT_EQ(set.GetCell(3, 0), '-');
    }
}

TEST_F(OptionsSheet, TheGridShowsTheDefaultAndDefaultsRestoresIt) {
    COptionsSheet sheet(m_pAppSet.get(), "", nullptr);
    std::string shown, edited, restored;
    COLORREF nGridBackground = 0;
    bool bFocusOnPage = false;
    // The page is activated in a step of its own, so that its window and grid exist when the next
    // step reads them.
    Steps({[&] { sheet.SetActivePage(1); },
           [&] {
               bFocusOnPage = ::IsChild(sheet.GetMatrixPage().m_hWnd, ::GetFocus()) != FALSE;
               shown = PageMatrix(sheet.GetMatrixPage());
               CCellGridWnd* pGrid = sheet.GetMatrixPage().GetGrid();
               LOGBRUSH brush{};
               // Asks the page for the grid's background as a static control does when it paints:
               // the reply is a brush, and its colour is read from the brush object.
               const auto hBrush =
                   reinterpret_cast<HBRUSH>(::SendMessageA(sheet.GetMatrixPage().m_hWnd, WM_CTLCOLORSTATIC, 0,
                                                           reinterpret_cast<LPARAM>(pGrid->m_hWnd)));
               if (hBrush != nullptr && ::GetObjectA(hBrush, sizeof brush, &brush) == sizeof brush)
                   nGridBackground = brush.lbColor;
               // The click selects cell (4, 2) and also cycles it from '-' to 'W'; the typed
               // letter then sets it to 'E' directly.
               const CPoint at = CellCentre(*pGrid, 4, 2);
               Click(pGrid->m_hWnd, at.x, at.y);
               Display().TypeKey('E');
           },
           [&] {
               // Brings the grid's cells into the page's matrix, which is what PageMatrix reads.
               sheet.GetMatrixPage().UpdateData(TRUE);
               edited = PageMatrix(sheet.GetMatrixPage());
               Press(::GetDlgItem(sheet.GetMatrixPage().m_hWnd, COptionsMatrixPage::kDefaultsButton));
           },
           [&] {
               restored = PageMatrix(sheet.GetMatrixPage());
               PressCancel(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, DefaultRows());
    EXPECT_TRUE(bFocusOnPage) << "the page opens with the focus on its first control";
    EXPECT_EQ(nGridBackground, RGB(192, 192, 192)) << "the grid is drawn on grey";
    std::string expected = DefaultRows();
    // A line is kN + 1 = 17 characters long with its line break, so cell (4, 2) is at 4 * 17 + 2 =
    // 70 and its mirror (2, 4) at 2 * 17 + 4 = 38. One edit must change both.
    expected[4 * (kN + 1) + 2] = 'E';
    expected[2 * (kN + 1) + 4] = 'E';
    EXPECT_EQ(edited, expected);
    EXPECT_EQ(restored, DefaultRows());
}

TEST_F(OptionsSheet, CancelLeavesTheSetAndTheProfileByteForByte) {
    // A profile that already holds the matrix, as after an earlier exit.
    m_pAppSet->NotifyAllAttach(FALSE);
    const std::string before = ProfileText();
    // Without the matrix already in the profile, the comparison at the end would say little about
    // its rows.
    ASSERT_NE(before.find(CMatrixParamSet::s_szName), std::string::npos);
    {
        // The inner block destroys the sheet before the profile is compared, so anything written
        // on its way out would show up too.
        COptionsSheet sheet(m_pAppSet.get(), "/tmp/design.wdp", nullptr);
        Steps({[&] { sheet.SetActivePage(1); },
               [&] {
                   CCellGridWnd* pGrid = sheet.GetMatrixPage().GetGrid();
                   const CPoint at = CellCentre(*pGrid, 9, 9);
                   Click(pGrid->m_hWnd, at.x, at.y);
                   Display().TypeKey('W');
                   Display().TypeKey(VK_LEFT);
                   Display().TypeKey('E');
                   // Leaving a property page hands over its data, so by now the edits have gone
                   // beyond the grid and Cancel has something to discard.
                   sheet.SetActivePage(0);
               },
               [&] { PressCancel(sheet); }});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(Rows(*m_pAppSet), DefaultRows());
    EXPECT_EQ(ProfileText(), before);
    // What a second program reads now is the same.
    CMatrixParamSet fresh;
    EXPECT_EQ(Rows(fresh), DefaultRows());
}

// The collections whose keeping the application was told of.
std::vector<std::string> s_attached;

TEST_F(OptionsSheet, OkCopiesTheEditedMatrixAndKeepsIt) {
    // The list is shared by the tests of this file, because a handler without captures can only
    // reach something outside the test.
    s_attached.clear();
    const CollectionAttachedProc pfnOld =
        SetCollectionAttachedHandler([](LPCSTR lpszName) { s_attached.push_back(lpszName); });
    {
        COptionsSheet sheet(m_pAppSet.get(), "", nullptr);
        Steps({[&] { sheet.SetActivePage(1); },
               [&] {
                   // A click cycles (1, 0) from '-' to 'W'; the key route reaches the grid.
                   CCellGridWnd* pGrid = sheet.GetMatrixPage().GetGrid();
                   // Cell (1, 0) becomes 'W' by the click, the arrow moves to (2, 0), and the
                   // letter sets that one to 'E'. The expectations below look for both cells and
                   // their mirrors.
                   const CPoint at = CellCentre(*pGrid, 1, 0);
                   Click(pGrid->m_hWnd, at.x, at.y);
                   Display().TypeKey(VK_DOWN);
                   Display().TypeKey('E');
               },
               [&] { PressOk(sheet); }});
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    // The handler is global, so the old one goes back before the checks; otherwise later tests
    // would go on adding to the list.
    SetCollectionAttachedHandler(pfnOld);
    EXPECT_EQ(m_pAppSet->GetCell(1, 0), 'W');
    EXPECT_EQ(m_pAppSet->GetCell(0, 1), 'W');
    EXPECT_EQ(m_pAppSet->GetCell(2, 0), 'E');
    EXPECT_EQ(m_pAppSet->GetCell(0, 2), 'E');
    // Kept at once, not only when the application's set goes, and its own set: nothing new for
    // the application to hear of.
    CMatrixParamSet fresh;
    // The application's set is still alive here, so the new set can only have found these rows
    // because OK wrote them.
    EXPECT_EQ(Rows(fresh), Rows(*m_pAppSet));
    // The message is evaluated only when the expectation fails, that is, when the list has a first
    // element.
    EXPECT_TRUE(s_attached.empty()) << s_attached.front();
}

TEST_F(OptionsSheet, ASheetClosedBeforeItsMatrixPageWasShownKeepsTheMatrix) {
    m_pAppSet->SetCell(7, 7, 'E');
    const std::string rows = Rows(*m_pAppSet);
    {
        COptionsSheet sheet(m_pAppSet.get(), "", nullptr);
        // Its exchange with no grid leaves the working copy as it was.
        CDataExchange dx(&sheet.GetMatrixPage(), TRUE);
        // Calls the exchange in the saving direction before the page has a window, the state it is
        // in when its tab was never opened.
        sheet.GetMatrixPage().DoDataExchange(&dx);
        EXPECT_EQ(Rows(sheet.GetWorkingSet()), rows);
        // OK is pressed on the first page, so the matrix copied back is the untouched working
        // copy.
        Steps({[&] { PressOk(sheet); }});
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    EXPECT_EQ(Rows(*m_pAppSet), rows);
}

TEST_F(OptionsSheet, TheGeneralPageOffersTheValuesKeptForTheSameDesignOnly) {
    const CString design = "/tmp/check/Board.wdp";
    {
        // Every switch turned over and the report chosen with the browse button: each reaches
        // its option.
        CDesignCheckOptions options;
        // The path is the key under which the page's values are kept; the second half of the test
        // asks for them with the same and with other paths.
        options.designPath = design;
        options.outputPath = "/tmp/check/Board.chk";
        CString title;
        // The twelve presses turn over the eleven switches and change the scope. The browse
        // command is posted, not sent, because the file dialog runs its own modal loop and a sent
        // message would hold this step until the dialog closed.
        Steps({[&] {
                   for (int nId : {5274, 5273, 5276, 5630, 5631, 5275, 5269, 5278, 5277, 5279, 5741, 5398})
                       Press(Control(nId));
                   ::PostMessageA(::GetParent(Control(COptionsGeneralPage::kBrowseButton)), WM_COMMAND,
                                  MAKEWPARAM(COptionsGeneralPage::kBrowseButton, BN_CLICKED), 0);
               },
               [&] {
                   // The file dialog is the active window now; after its OK the sheet is active
                   // again for the last step.
                   HWND hOpen = ::GetActiveWindow();
                   char text[64] = "";
                   ::GetWindowTextA(hOpen, text, sizeof text);
                   title = text;
                   ::SetDlgItemTextA(hOpen, edt1, "/tmp/check/kept.chk");
                   ::SendMessageA(hOpen, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(::GetDlgItem(hOpen, IDOK)));
               },
               [&] { Press(::GetDlgItem(::GetActiveWindow(), IDOK)); }});
        // Taken before the run, so that each switch is compared with its own start value and the
        // test need not know the defaults.
        const CDesignCheckOptions given = options;
        ASSERT_TRUE(RunDesignCheckOptionsSheet(m_pAppSet.get(), options, nullptr));
        EXPECT_EQ(title, "Choose a File");
        EXPECT_EQ(std::string(options.outputPath), "/tmp/check/kept.chk");
        const std::pair<BOOL, BOOL> switches[] = {
            {options.bUnusedNames, given.bUnusedNames},
            {options.bDefinitionPins, given.bDefinitionPins},
            {options.bSymbolRules, given.bSymbolRules},
            {options.bDuplicateRefs, given.bDuplicateRefs},
            {options.bReferenceNames, given.bReferenceNames},
            {options.bConnections, given.bConnections},
            {options.bMarkWarnings, given.bMarkWarnings},
            {options.bAliases, given.bAliases},
            {options.bOffGrid, given.bOffGrid},
            {options.bIndex, given.bIndex},
            {options.bOpenAfterwards, given.bOpenAfterwards},
        };
        for (size_t i = 0; i < std::size(switches); ++i)
            EXPECT_NE(switches[i].first, switches[i].second) << i;
        EXPECT_EQ(options.nScope, 1);
        EXPECT_EQ(std::string(options.ruleRows[2]), std::string(m_pAppSet->GetRow(2)));
    }
    struct Case {
        const char* design;
        const char* file;
        BOOL bIndex;
        int nScope;
    };
    // The first row finds what was kept above, which wins over the file given below. Another
    // design and an empty path get the given file and the plain defaults.
    const Case cases[] = {
        {"/tmp/check/Board.wdp", "/tmp/check/kept.chk", TRUE, 1},
        {"/tmp/check/Other.wdp", "/tmp/check/Other.chk", FALSE, 0},
        {"", "/tmp/check/Other.chk", FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        CDesignCheckOptions options;
        options.designPath = c.design;
        // Given in each case, so "kept.chk" can only come from the values kept for the design.
        options.outputPath = "/tmp/check/Other.chk";
        Steps({[&] { Press(::GetDlgItem(::GetActiveWindow(), IDOK)); }});
        ASSERT_TRUE(RunDesignCheckOptionsSheet(m_pAppSet.get(), options, nullptr));
        EXPECT_EQ(std::string(options.outputPath), c.file);
        EXPECT_EQ(options.bIndex, c.bIndex);
        EXPECT_EQ(options.nScope, c.nScope);
    }
    // Cancel answers FALSE and keeps nothing.
    CDesignCheckOptions options;
    options.designPath = design;
    Steps({[&] { Press(::GetDlgItem(::GetActiveWindow(), IDCANCEL)); }});
    EXPECT_FALSE(RunDesignCheckOptionsSheet(m_pAppSet.get(), options, nullptr));
}

// Without the application's matrix the rules asked for are the defaults; confirming the options
// keeps them for the design without a collection the application hears of.
TEST_F(OptionsSheet, WithoutTheApplicationsMatrixTheRulesAreTheDefaultsAndNothingIsAnnounced) {
    s_attached.clear();
    const CollectionAttachedProc pfnOld =
        SetCollectionAttachedHandler([](LPCSTR lpszName) { s_attached.push_back(lpszName); });
    CDesignCheckOptions options;
    options.designPath = "/tmp/check/Board.wdp";
    Steps({[&] { Press(::GetDlgItem(::GetActiveWindow(), IDOK)); }});
    // The result is held back because a failing ASSERT leaves the test at once, and the handler
    // has to be restored first.
    const BOOL bOk = RunDesignCheckOptionsSheet(nullptr, options, nullptr);
    SetCollectionAttachedHandler(pfnOld);
    ASSERT_TRUE(bOk);
    std::string rows;
    for (int r = 0; r < kN; ++r)
        rows += std::string(options.ruleRows[r]) + "\n";
    // With no set to read from, the rows in the options still have to be filled completely.
    EXPECT_EQ(rows, DefaultRows());
    EXPECT_TRUE(s_attached.empty()) << s_attached.front();
}

// The run choice comes back as the options' remove-only, given or chosen on the page.
TEST_F(OptionsSheet, TheRunChoiceIsTheOptionsRemoveOnly) {
    // A design path, the remove-only value handed in, the button pressed and the value expected
    // back.
    struct Case {
        const char* design;
        int nGiven;
        int nPressed; // 0: nothing pressed
        int nRemoveOnly;
    };
    // The design's kept choice (the third case keeps remove-only for it) gives way to the given one.
    const Case cases[] = {{"", 0, 0, 0},
                          {"", 1, 0, 1},
                          {"/tmp/check/Run.wdp", 0, COptionsGeneralPage::kRemoveButton, 1},
                          {"/tmp/check/Run.wdp", 0, 0, 0},
                          {"", 1, COptionsGeneralPage::kRunGroup, 0}};
    // The cases share one profile and depend on their order: the third keeps 1 for its design, and
    // the fourth, given 0 for the same design, must still come back with 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.design) + " " + std::to_string(c.nPressed));
        CDesignCheckOptions options;
        options.designPath = c.design;
        options.nRemoveOnly = c.nGiven;
        Steps({[&] {
                   if (c.nPressed != 0)
                       Press(Control(c.nPressed));
               },
               [&] { Press(::GetDlgItem(::GetActiveWindow(), IDOK)); }});
        ASSERT_TRUE(RunDesignCheckOptionsSheet(m_pAppSet.get(), options, nullptr));
        EXPECT_EQ(options.nRemoveOnly, c.nRemoveOnly);
    }
}

TEST_F(OptionsSheet, RemovingTheMarkersOnlyDisablesTheCheckControls) {
    // The fifteen controls that matter only to a check; the run choice's own buttons are not among
    // them.
    const int anControls[] = {5397, 5398, 5275, 5274, 5273, 5631, 5630, 5276,
                              5277, 5278, 5279, 5269, 5401, 5402, 5741};
    // Gives one digit for each control, in the order of the list, so a failed comparison shows
    // which control is in the wrong state.
    auto enabled = [&](const COptionsGeneralPage& page) {
        std::string states;
        for (int nId : anControls)
            states += ::IsWindowEnabled(::GetDlgItem(page.m_hWnd, nId)) ? '1' : '0';
        return states;
    };
    const std::string all(std::size(anControls), '1');
    const std::string none(std::size(anControls), '0');
    COptionsSheet sheet(m_pAppSet.get(), "", nullptr);
    COptionsGeneralPage& page = sheet.GetGeneralPage();
    // Set before the page has a window, so the sheet opens with remove-only chosen and the
    // controls must be disabled from the start, not just after a click.
    page.m_nPresetChoice2 = 1;
    std::string atStart, afterCheck, afterRemove;
    int nChoice = -1;
    Steps({[&] {
               // Each step reads the state left by the step before it and then presses, so the
               // page has handled the press by the time it is read.
               atStart = enabled(page);
               Press(::GetDlgItem(page.m_hWnd, COptionsGeneralPage::kRunGroup));
           },
           [&] {
               afterCheck = enabled(page);
               Press(::GetDlgItem(page.m_hWnd, COptionsGeneralPage::kRemoveButton));
           },
           [&] {
               afterRemove = enabled(page);
               // The run choice itself stays enabled, or there would be no way back to a check.
               EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, COptionsGeneralPage::kRunGroup)));
               PressOk(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The page object outlives its window, so the choice taken over by OK can be read after the
    // modal call.
    nChoice = page.m_nChoice2;
    EXPECT_EQ(atStart, none);
    EXPECT_EQ(afterCheck, all);
    EXPECT_EQ(afterRemove, none);
    EXPECT_EQ(nChoice, 1);
}

} // namespace
} // namespace wd::test
