// The sheet's go-to sheet (pages 4134 to 4136): coordinates in user units within the page,
// absolute or from the point it was opened at, a value past the page refused with the page kept;
// a zone by its ruler labels (leading spaces and case ignored), none on a page without zones; a
// part by its name; and the command that moves the cursor to the point the active page names.
#include "dialogs/goto_position_sheet.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "graphics/shapes/zone_frame.h"
#include "platform/afx/dialogs/property_sheet.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/view_ids.h"
#include "tests/support/when_idle.h"
#include "tests/views/sheet_view_fixture.h"
#include "views/ruler_wnd.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// The running go-to sheet shows its page as a tab click does.
void ShowPage(int nPage) {
    // The permanent map holds the C++ object already attached to the handle, so the cast sees its
    // real class. If the active window is not a property sheet the result is null and nothing
    // happens.
    if (auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow())))
        pSheet->SetActivePage(nPage);
}

// Null when no property sheet is active or it has no active page. The handle belongs to the page
// shown at the time of the call, so a step that changes the page must ask again.
HWND ActivePage() {
    auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    CPropertyPage* pPage = pSheet != nullptr ? pSheet->GetActivePage() : nullptr;
    return pPage != nullptr ? pPage->m_hWnd : nullptr;
}

// Two ways lead into the sheet. Run builds it directly and answers its result and point; the
// command tests queue Steps and send the view its command, then read the mouse cursor.
class GotoPositionSheet : public SheetViewTest {
protected:
    void SetUp() override {
        SheetViewTest::SetUp();
        UseZonedPaper();
        CStatus status;
        // Letters for the columns and digits for the rows, both counted from the page origin: the
        // zone at the origin is A/1, which is what the zone tests compute their centres from.
        Page().SetZoneColumnsLettered(status, 1);
        Page().SetZoneColumnsFromOrigin(status, 1);
        Page().SetZoneRowsLettered(status, 0);
        Page().SetZoneRowsFromOrigin(status, 1);
        m_pPart = Design().PlacePart(status, 300, 400);
        // A failure here leaves SetUp before the sheet is opened, and the test body is then
        // skipped.
        ASSERT_NE(m_pPart, nullptr);
        CStatus named;
        m_pPart->SetName(named, "U77");
        OpenSheet();
    }
    void TearDown() override {
        // The message box script lives outside the fixture, so answers left over from one test
        // would otherwise be there for the next.
        WdResetMessageBoxScript();
        SheetViewTest::TearDown();
    }
    // Runs the sheet opened at the document point on the page: the steps, each given the page.
    // The result and the point it names.
    struct Result {
        INT_PTR nResult;
        BOOL bPosition;
        CPoint point;
    };
    // The sheet takes its reference as a screen point, so the document point goes through client
    // coordinates first. The view must therefore be open and at its final zoom and scroll position
    // before the call.
    Result Run(CPoint docPoint, int nPage, std::vector<std::function<void(HWND)>> steps) {
        CPoint client = ClientOf(docPoint);
        POINT screen = Screen(client);
        CGotoPositionSheet sheet(m_view, &screen);
        sheet.SetActivePage(nPage);
        std::vector<std::function<void()>> run;
        // The page is looked up when the step runs, not here, because its window belongs to the
        // running dialog. The sheet is captured by reference, which holds since DoModal returns
        // before Run does.
        for (auto& step : steps)
            run.emplace_back([&sheet, step] { step(sheet.GetActivePage()->m_hWnd); });
        // The steps are queued before DoModal, which blocks until one of them closes the sheet. A
        // list of steps without a final OK or Cancel would leave the test waiting.
        Steps(run);
        Result r{sheet.DoModal(), FALSE, CPoint(-1, -1)};
        // The position is asked for after OK alone; after Cancel bPosition stays FALSE and the
        // point stays (-1, -1).
        r.bPosition = r.nResult == IDOK && sheet.GetPosition(r.point);
        return r;
    }
    // Posted rather than sent, so the step returns before the sheet acts on the button, and a
    // message box raised by OK does not run inside the step.
    static std::function<void(HWND)> Ok() {
        return [](HWND) { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); };
    }
    // The lambda copies the pointer, not the text, so the string must outlive Run. Callers pass
    // literals or strings held in named variables.
    static std::function<void(HWND)> Set(UINT nID, const char* lpszText) {
        return [=](HWND hPage) { ::SetDlgItemTextA(hPage, static_cast<int>(nID), lpszText); };
    }
    // CheckDlgButton changes one button and leaves the rest of its group alone, so both radio
    // buttons are set by hand.
    static std::function<void(HWND)> Relative() {
        return [](HWND hPage) {
            ::CheckDlgButton(hPage, CCoordinatePage::kAbsoluteRadio, BST_UNCHECKED);
            ::CheckDlgButton(hPage, CCoordinatePage::kRelativeRadio, BST_CHECKED);
        };
    }
    // Document units to one user unit: a document length divided by it is what the user types, and
    // a typed value times it is a document length again.
    double Factor() { return Page().GetUnitsFactor(); }

    CKind13Element* m_pPart = nullptr;
};

// Fifteen significant digits keep the typed value far closer than one document unit to the
// computed one; fewer could push the page's edge visibly off.
std::string Text(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

TEST_F(GotoPositionSheet, CoordinatesNameAPointOfThePageAbsoluteOrFromTheReference) {
    const SIZE area = Page().GetPrintableArea(false);
    const double f = Factor();
    const std::string right = Text(area.cx / f), bottom = Text(area.cy / f);
    Result r = Run(CPoint(500, 300), 0,
                   {[&](HWND hPage) {
                        Set(CCoordinatePage::kXField, right.c_str())(hPage);
                        Set(CCoordinatePage::kYField, bottom.c_str())(hPage);
                    },
                    Ok()});
    ASSERT_EQ(r.nResult, IDOK);
    EXPECT_TRUE(r.bPosition);
    EXPECT_NEAR(r.point.x, area.cx, 1) << "the page's right edge is accepted";
    EXPECT_NEAR(r.point.y, area.cy, 1);

    // From the reference point: -rx / factor is the page's left edge.
    const std::string left = Text(-500 / f), up = Text(-300 / f);
    r = Run(CPoint(500, 300), 0,
            {Relative(), Set(CCoordinatePage::kXField, left.c_str()),
             Set(CCoordinatePage::kYField, up.c_str()), Ok()});
    ASSERT_EQ(r.nResult, IDOK);
    EXPECT_EQ(r.point, CPoint(0, 0));
    r = Run(CPoint(500, 300), 0,
            {Relative(), Set(CCoordinatePage::kXField, "1"), Set(CCoordinatePage::kYField, "2"), Ok()});
    // The cast comes after the multiplication. With a factor of 2.5, for example, the typed 1 and
    // 2 would give offsets of 2 and 5, not 2 and 4.
    EXPECT_EQ(r.point, CPoint(500 + static_cast<int>(f), 300 + static_cast<int>(2 * f)));
}

TEST_F(GotoPositionSheet, AValuePastThePageIsRefusedAndTheSheetStays) {
    const SIZE area = Page().GetPrintableArea(false);
    const double f = Factor();
    // One value lies a whole user unit past the right edge, the other left of the page. The sheet
    // is opened at (0, 0), where absolute and relative coordinates mean the same, so the chosen
    // radio button does not matter.
    for (const std::string& x : {Text(area.cx / f + 1), std::string("-1")}) {
        SCOPED_TRACE(x);
        WdResetMessageBoxScript();
        // Answers the range message that OK brings up. The reset before it makes the count of
        // shown boxes below start afresh for both values.
        WdScriptMessageBoxAnswers({IDOK});
        BOOL bStayed = FALSE;
        std::string kept;
        // The third step runs after the refused OK and ends the sheet with Cancel. Had OK closed
        // the sheet, the result would be IDOK instead of the IDCANCEL expected below.
        Result r =
            Run(CPoint(0, 0), 0, {Set(CCoordinatePage::kXField, x.c_str()), Ok(), [&](HWND hPage) {
                                      char text[64] = "";
                                      ::GetDlgItemTextA(hPage, CCoordinatePage::kXField, text, sizeof text);
                                      kept = text;
                                      bStayed = ::IsWindowVisible(hPage);
                                      ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
                                  }});
        EXPECT_EQ(r.nResult, IDCANCEL);
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << "the range message";
        EXPECT_TRUE(bStayed);
        EXPECT_EQ(kept, x);
    }
}

TEST_F(GotoPositionSheet, AZoneIsNamedByItsRulerLabelsAtItsCentre) {
    std::vector<std::string> columns, rows;
    auto look = [&](HWND hPage) {
        for (auto [nID, pList] :
             {std::pair{CZonePage::kColumnCombo, &columns}, std::pair{CZonePage::kRowCombo, &rows}}) {
            HWND hCombo = ::GetDlgItem(hPage, static_cast<int>(nID));
            const int n = static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                // CB_GETLBTEXT takes no buffer size, so the array must be longer than any label;
                // those expected here have two characters.
                char text[16] = "";
                ::SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                pList->emplace_back(text);
            }
        }
    };
    const ZoneGeometry g = m_view->GetZoneGeometry();
    const CSize area = g.Area();
    struct Case {
        const char* column;
        const char* row;
        int nColumn, nRow;
    };
    // The paper has four columns and three rows. The cases type a label as listed, with more
    // spaces and in lower case, and without its space.
    for (const Case& c : {Case{" A", " 1", 0, 0}, Case{"  c", "3", 2, 2}, Case{"D", " 2", 3, 1}}) {
        SCOPED_TRACE(std::string(c.column) + "/" + c.row);
        // The look step appends, so without clearing the lists would grow with each case. After
        // the loop they hold the labels read in the last one.
        columns.clear();
        rows.clear();
        Result r =
            Run(CPoint(0, 0), 1,
                {look, Set(CZonePage::kColumnCombo, c.column), Set(CZonePage::kRowCombo, c.row), Ok()});
        ASSERT_TRUE(r.bPosition);
        // The centre of column n of four lies at (2n + 1) / 8 of the width: column C is n = 2,
        // hence 5/8. Rows use sixths in the same way. Multiplying before dividing keeps the
        // integer arithmetic from losing the fraction.
        EXPECT_EQ(r.point.x, g.hMargin + area.cx * (2 * c.nColumn + 1) / 8);
        EXPECT_EQ(r.point.y, g.vMargin + area.cy * (2 * c.nRow + 1) / 6);
    }
    EXPECT_EQ(columns, (std::vector<std::string>{" A", " B", " C", " D"}));
    EXPECT_EQ(rows, (std::vector<std::string>{" 1", " 2", " 3"}));
    // A label the page does not have names nothing.
    EXPECT_FALSE(Run(CPoint(0, 0), 1, {Set(CZonePage::kColumnCombo, "E"), Ok()}).bPosition);
}

TEST_F(GotoPositionSheet, TheCommandMovesTheCursorToTheZoneChosenOnItsTab) {
    Steps({[] { ShowPage(1); },
           [] {
               ::SetDlgItemTextA(ActivePage(), CZonePage::kColumnCombo, "B");
               ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
           }});
    // SendMessage returns once the modal sheet has closed, so the steps must be queued before it
    // and the cursor can be read right after it.
    m_view->SendMessage(WM_COMMAND, ID_SHEET_DIALOG_CURSOR, 0);
    const ZoneGeometry g = m_view->GetZoneGeometry();
    // B is the second of four columns, so its centre is at 3/8. The row is left as the sheet opens
    // it, which is expected to be the first of three, with its centre at 1/6.
    const CPoint centre(g.hMargin + g.Area().cx * 3 / 8, g.vMargin + g.Area().cy / 6);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const POINT expected = Screen(ClientOf(centre));
    EXPECT_NEAR(cursor.x, expected.x, 1);
    EXPECT_NEAR(cursor.y, expected.y, 1);
}

TEST_F(GotoPositionSheet, OnASheetWithAZoneFrameTheFramesZonesAreNamed) {
    LOGFONT font{};
    CZoneFrame* pFrame = CZoneFrame::CreateDefault(m_doc->GetZoneFrameSheet(), font, 0, CZonePen{});
    // Three columns and two rows differ from the page's four and three, so an answer taken from
    // the page's own zones would fail the checks below.
    pFrame->m_nColumns = 3;
    pFrame->m_nRows = 2; // digits, counted from the bottom
    // SetDrawingLayer answers the layer that was current, which is put back once the frame has
    // been added to the second one.
    const int nLayer = m_doc->SetDrawingLayer(kLayerSecond);
    m_doc->AddObject(pFrame, FALSE, FALSE, FALSE);
    m_doc->SetDrawingLayer(nLayer);
    std::vector<std::string> rows;
    Result r =
        Run(CPoint(0, 0), 1,
            {[&](HWND hPage) {
                 HWND hCombo = ::GetDlgItem(hPage, CZonePage::kRowCombo);
                 for (int i = 0; i < static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0)); ++i) {
                     char text[16] = "";
                     ::SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                     rows.emplace_back(text);
                 }
             },
             Set(CZonePage::kColumnCombo, "C"), Set(CZonePage::kRowCombo, "1"), Ok()});
    ASSERT_TRUE(r.bPosition);
    // The list runs from top to bottom while the numbers count from the bottom, so 2 comes first.
    EXPECT_EQ(rows, (std::vector<std::string>{" 2", " 1"}));
    const CRect inner = pFrame->GetInnerRect();
    // C is the last of three columns, centred at 5/6, and row 1 is the lower of two, centred at
    // 3/4. An inner rectangle of 600 by 400 would give an offset of (500, 300).
    EXPECT_EQ(r.point, CPoint(inner.left + inner.Width() * 5 / 6, inner.top + inner.Height() * 3 / 4));
}

TEST_F(GotoPositionSheet, APageWithoutZonesNamesNoPointAndTheCursorStays) {
    CStatus status;
    // Zero columns are enough to leave the page without zones; the rows are not touched.
    Page().SetZoneColumns(status, 0);
    // A known place for the cursor, so that any move by the command shows in the comparison at the
    // end.
    const POINT before{5, 5};
    ::SetCursorPos(before.x, before.y);
    Steps({[] { ShowPage(1); }, [] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); }});
    m_view->SendMessage(WM_COMMAND, ID_SHEET_DIALOG_CURSOR, 0);
    POINT after{};
    ::GetCursorPos(&after);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

TEST_F(GotoPositionSheet, APartIsNamedByItsNameAndTheCommandMovesTheCursorOntoIt) {
    std::vector<std::string> names;
    Steps({[] { ShowPage(2); },
           [&] {
               HWND hSheet = ::GetActiveWindow();
               HWND hPage = ActivePage();
               HWND hCombo = ::GetDlgItem(hPage, CNamedPointPage::kNameCombo);
               // All names are collected before one is selected. CB_SELECTSTRING matches the
               // beginning of an entry, so the search for the exact name further down is what
               // proves that U77 itself is listed.
               const int n = static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
               for (int i = 0; i < n; ++i) {
                   char text[32] = "";
                   ::SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                   names.emplace_back(text);
               }
               ::SendMessageA(hCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>("U77"));
               ::PostMessageA(hSheet, WM_COMMAND, IDOK, 0);
           }});
    m_view->SendMessage(WM_COMMAND, ID_SHEET_DIALOG_CURSOR, 0);
    EXPECT_NE(std::find(names.begin(), names.end(), "U77"), names.end());
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // The point at which SetUp placed the part, turned into screen coordinates; one pixel is
    // allowed for rounding.
    const POINT expected = Screen(ClientOf(CPoint(300, 400)));
    EXPECT_NEAR(cursor.x, expected.x, 1);
    EXPECT_NEAR(cursor.y, expected.y, 1);

    // Cancel moves nothing.
    ::SetCursorPos(3, 3);
    // Queued before the command for the same reason as the steps above; no page needs to be
    // chosen, since Cancel goes to the sheet itself.
    WhenIdle([] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    m_view->SendMessage(WM_COMMAND, ID_SHEET_DIALOG_CURSOR, 0);
    ::GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 3);
    EXPECT_EQ(cursor.y, 3);
}

} // namespace
} // namespace wd::test
