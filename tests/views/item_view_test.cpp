// The item view: cells of a client point, the row hints, the drawn selection between two ends,
// and the pages its rows print on.
#include "app/doc_base.h"
#include "app/text_line_doc.h"
#include "graphics/text/text_item.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/win/gdi/device_caps.h"
#include "tests/app/frame_fixture.h"
#include "tests/graphics/graphics_fixture.h"
#include "views/item_view.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wd::test {
namespace {

// A document whose selection kinds the test chooses.
class CItemTestDoc : public CDocBase2 {
public:
    void AllowKinds(int nKinds) { m_nKindsAllowed = nKinds; }
    void OnActivateCell(int nLine, int nPosition) override { m_activated.emplace_back(nPosition, nLine); }
    void OnEndSelectCell(int nLine, int nPosition) override {
        m_ended.emplace_back(nPosition, nLine);
        CDocBase2::OnEndSelectCell(nLine, nPosition);
    }
    std::vector<CPoint> m_activated;
    std::vector<CPoint> m_ended;
};

class ItemView : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_doc = std::make_unique<CItemTestDoc>();
        m_doc->m_bAutoDelete = FALSE;
        m_frame = std::make_unique<CFrameWnd>();
        ASSERT_TRUE(
            m_frame->Create(nullptr, "Items", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
        CCreateContext context;
        context.m_pCurrentDoc = m_doc.get();
        context.m_pNewViewClass = RUNTIME_CLASS(CItemView);
        m_view = static_cast<CItemView*>(m_frame->CreateView(&context));
        ASSERT_NE(m_view, nullptr);
        m_frame->RecalcLayout();
    }
    void TearDown() override {
        m_frame.reset();
        m_doc.reset();
        FrameTest::TearDown();
    }
    void AddLines(int nCount, LPCSTR lpszText = "            ") {
        for (int i = 0; i < nCount; ++i)
            m_doc->AppendObject(new CStringTextItem(lpszText), FALSE, FALSE);
        m_view->RecalcScrollInfo();
    }
    POINT ScreenOf(CPoint client) const {
        POINT point{client.x, client.y};
        ::ClientToScreen(m_view->m_hWnd, &point);
        return point;
    }
    // The pointer moved to the client point and the left button pressed there.
    POINT PressAt(CPoint client) {
        const POINT point = ScreenOf(client);
        Display().MoveMouse(point);
        Display().PressButton(point, display::MouseButton::Left);
        Pump();
        return point;
    }
    CSize CellSize() {
        CClientDC dc(m_view);
        m_view->BeginDraw(&dc);
        CSize size = m_view->GetCellSize(&dc);
        m_view->EndDraw(&dc);
        return size;
    }

    std::unique_ptr<CItemTestDoc> m_doc;
    std::unique_ptr<CFrameWnd> m_frame;
    CItemView* m_view = nullptr;
};

TEST_F(ItemView, RowsPrintOnAsManyPagesAsTheirLinesNeed) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    m_view->BeginDraw(&dc);
    const int lines = m_view->LinesPerPage(&dc, FALSE);
    const int whole = m_view->LinesPerPage(&dc, TRUE);
    m_view->EndDraw(&dc);
    ASSERT_GT(lines, 10);
    EXPECT_GE(whole, lines);
    EXPECT_LE(whole, lines + 1);
    struct Case {
        int items;
        UINT pages;
    };
    int added = 0;
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{lines, 1}, Case{lines + 1, 2}, Case{2 * lines + 10, 3}}) {
        AddLines(c.items - added);
        added = c.items;
        CPrintInfo info;
        m_view->OnBeginPrinting(&dc, &info);
        EXPECT_EQ(info.GetMaxPage(), c.pages) << c.items << " items, " << lines << " lines a page";
        EXPECT_EQ(info.m_nCurPage, 1u);
    }
}

// The window shows the selection over the rows; a printed page shows the rows alone.
TEST_F(ItemView, APrintedPageLeavesTheSelectionOut) {
    AddLines(5);
    m_doc->SetAnchor(0, 0, 0, 0);
    CClientDC window(m_view);
    m_view->SetSelectionEnd(&window, CPoint(5, 2));
    for (const BOOL bPrinting : {FALSE, TRUE}) {
        MemoryCanvas page(300, 200);
        const std::vector<COLORREF> blank = page.Pixels();
        page.m_dc.m_bPrinting = bPrinting;
        m_view->OnDraw(&page.m_dc);
        EXPECT_EQ(page.Pixels() != blank, !bPrinting) << (bPrinting ? "printed" : "on the screen");
    }
}

// A printed page shows the rows that fall on it: one row is on the first page, and the second
// is blank.
TEST_F(ItemView, APrintedPageShowsOnlyTheRowsThatFallOnIt) {
    AddLines(1, "WWWW");
    for (const UINT nPage : {1u, 2u}) {
        MemoryCanvas page(300, 200);
        const std::vector<COLORREF> blank = page.Pixels();
        page.m_dc.m_bPrinting = TRUE;
        CPrintInfo info;
        info.m_nCurPage = nPage;
        m_view->OnPrint(&page.m_dc, &info);
        page.m_dc.SetViewportOrg(0, 0); // the pixels read back at the paper's corner
        EXPECT_EQ(page.Pixels() != blank, nPage == 1) << "page " << nPage;
    }
}

// The cells are measured in the document's font: a font three times as high gives rows at least
// twice as high.
TEST_F(ItemView, TheCellsTakeTheDocumentsFont) {
    LOGFONT font{};
    m_doc->GetFont(font);
    font.lfHeight = -12;
    m_doc->SetFont(font);
    const CSize small = CellSize();
    font.lfHeight = -36;
    m_doc->SetFont(font);
    const CSize large = CellSize();
    EXPECT_GE(large.cy, 2 * small.cy);
}

TEST_F(ItemView, APressOnTheTopPixelRowIsAboveTheFirstRow) {
    AddLines(200);
    CSize cell = CellSize();
    CClientDC dc(m_view);
    m_view->BeginDraw(&dc);
    EXPECT_EQ(m_view->HitTestCell(&dc, CPoint(3, 0)), CPoint(0, -1));
    EXPECT_EQ(m_view->HitTestCell(&dc, CPoint(3, 1)), CPoint(0, 0));
    EXPECT_EQ(m_view->HitTestCell(&dc, CPoint(2 * cell.cx + 1, cell.cy)), CPoint(2, 1));
    m_view->OnScroll(0x03FF, 0); // a page down
    int v = m_view->GetScrollPos(SB_VERT);
    ASSERT_GT(v, 0);
    EXPECT_EQ(m_view->HitTestCell(&dc, CPoint(3, cell.cy + 1)).y, v + 1);
    m_view->EndDraw(&dc);
}

TEST_F(ItemView, ARowHintRepaintsOnlyItsRowsInTheWindow) {
    AddLines(200);
    m_view->OnScroll(0x03FF, 0);
    int v = m_view->GetScrollPos(SB_VERT);
    ASSERT_GT(v, 3);
    auto hintRows = [&](int first, int last) {
        m_view->UpdateWindow();
        CDWordArray rows;
        rows.Add(static_cast<DWORD>(first));
        if (last != first)
            rows.Add(static_cast<DWORD>(last));
        m_doc->UpdateAllViews(nullptr, CItemView::kHintRows, &rows);
        CRect update;
        m_view->GetUpdateRect(&update);
        return update;
    };
    EXPECT_TRUE(hintRows(0, v - 1).IsRectEmpty());
    CRect band = hintRows(v - 2, v + 1);
    CSize cell = CellSize();
    EXPECT_EQ(band.top, 0);
    EXPECT_EQ(band.bottom, 2 * cell.cy) << "from the first visible row to the last hinted one";
    band = hintRows(0, v);
    EXPECT_EQ(band.top, 0);
    EXPECT_EQ(band.bottom, cell.cy) << "rows that end on the first visible row repaint that row";
    band = hintRows(v + 1, v + 1);
    EXPECT_EQ(band.top, cell.cy) << "a hint of one row repaints that row";
    EXPECT_EQ(band.bottom, 2 * cell.cy);
    // Rows to the end, however far: from the first of them to the window's bottom.
    CRect client;
    m_view->GetClientRect(&client);
    band = hintRows(v + 1, INT_MAX);
    EXPECT_EQ(band.top, cell.cy);
    EXPECT_EQ(band.bottom, client.bottom);
}

// A plain update and a hint of the rows repaint them from the background: rows the document no
// longer has go.
TEST_F(ItemView, AnUpdateAfterLinesWentAwayLeavesTheirPlaceBlank) {
    CClientDC dc(m_view);
    const CSize cell = CellSize();
    const auto inked = [&] {
        int nInked = 0;
        for (int y = 0; y < 3 * cell.cy; ++y)
            for (int x = 0; x < cell.cx; ++x)
                nInked += dc.GetPixel(x, y) != RGB(255, 255, 255);
        return nInked;
    };
    for (const bool bRowHint : {false, true}) {
        SCOPED_TRACE(bRowHint);
        AddLines(3, "MMMMMMMMMMMM");
        m_doc->UpdateAllViews(nullptr, 0, nullptr);
        m_view->UpdateWindow();
        ASSERT_GT(inked(), 0);
        m_doc->DeleteAllObjects();
        m_view->ValidateRect(nullptr); // only the update repaints
        CDWordArray rows;
        rows.Add(0);
        rows.Add(2);
        m_doc->UpdateAllViews(nullptr, bRowHint ? CItemView::kHintRows : 0, bRowHint ? &rows : nullptr);
        m_view->UpdateWindow();
        EXPECT_EQ(inked(), 0);
    }
}

TEST_F(ItemView, MovingTheSelectionEndInvertsOnlyTheCellsBetweenTheTwoEnds) {
    AddLines(5);
    m_doc->SetAnchor(0, 0, 0, 0);
    ASSERT_EQ(m_doc->GetAnchorLine(), 0);
    ASSERT_NE(m_doc->GetSelectionMode() & ~1, 0) << "character ranges";
    CSize cell = CellSize();
    CClientDC window(m_view);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&window));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&window, 400, 200));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, 400, 200, WHITENESS);
    m_view->BeginDraw(&dc);
    // The middle of a character of the row (the rows are blanks).
    const CString blanks("            ");
    auto inverted = [&](int column, int row) {
        int left = dc.GetTextExtent(blanks, column).cx;
        int right = dc.GetTextExtent(blanks, column + 1).cx;
        COLORREF pixel = dc.GetPixel((left + right) / 2, row * cell.cy + cell.cy / 2);
        return pixel != RGB(255, 255, 255);
    };
    m_view->DrawSelection(&dc, CPoint(5, 2), CPoint(8, 2));
    EXPECT_FALSE(inverted(5, 2));
    EXPECT_TRUE(inverted(6, 2));
    EXPECT_TRUE(inverted(8, 2));
    EXPECT_FALSE(inverted(9, 2));
    EXPECT_FALSE(inverted(7, 1));
    m_view->DrawSelection(&dc, CPoint(8, 2), CPoint(5, 2));
    for (int column = 4; column < 10; ++column)
        EXPECT_FALSE(inverted(column, 2)) << "moved back, the same cells again: column " << column;
    // From the anchor to row 2, column 3: the anchor row to its end, row 1 whole, row 2 up to 3.
    m_view->DrawSelection(&dc, CPoint(-1, -1), CPoint(3, 2));
    EXPECT_TRUE(inverted(0, 0));
    EXPECT_TRUE(inverted(11, 0));
    EXPECT_TRUE(inverted(5, 1));
    EXPECT_TRUE(inverted(3, 2));
    EXPECT_FALSE(inverted(4, 2));
    EXPECT_FALSE(inverted(0, 3));
    m_view->EndDraw(&dc);
    dc.SelectObject(pOld);
}

// Each step of a drag inverts only the change, so that what the window shows after the steps is a
// fresh paint of the selection from the anchor (row 2, column 6) to the last end: also where the
// drag crosses the anchor or comes back onto it, in character ranges and in whole rows.
TEST_F(ItemView, ADragShowsWhatAFreshPaintOfItsSelectionShows) {
    AddLines(5);
    const CSize cell = CellSize();
    CClientDC window(m_view);
    const CString blanks("            ");
    // Which cells of the five rows are inverted after the ends are drawn one after the other.
    auto draw = [&](const std::vector<CPoint>& ends) {
        CDC dc;
        dc.CreateCompatibleDC(&window);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&window, 400, 200);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, 400, 200, WHITENESS);
        m_view->BeginDraw(&dc);
        CPoint last(-1, -1);
        for (const CPoint end : ends) {
            m_view->DrawSelection(&dc, last, end);
            last = end;
        }
        std::vector<bool> inverted;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < blanks.GetLength(); ++column) {
                const int x =
                    (dc.GetTextExtent(blanks, column).cx + dc.GetTextExtent(blanks, column + 1).cx) / 2;
                inverted.push_back(dc.GetPixel(x, row * cell.cy + cell.cy / 2) != RGB(255, 255, 255));
            }
        m_view->EndDraw(&dc);
        dc.SelectObject(pOld);
        return inverted;
    };
    struct Case {
        const char* lpszName;
        std::vector<CPoint> ends;
    } const cases[] = {
        {"after it in its row, out and back", {{9, 2}, {11, 2}, {8, 2}}},
        {"before it in its row, out and back", {{4, 2}, {1, 2}, {3, 2}}},
        {"over the rows below", {{3, 3}, {5, 4}, {2, 3}}},
        {"over the rows above", {{3, 1}, {5, 0}, {8, 1}}},
        {"across it in its row", {{3, 2}, {9, 2}}},
        {"across it over rows", {{3, 1}, {3, 3}}},
        {"back onto it from after", {{9, 2}, {6, 2}}},
        {"back onto it from before", {{3, 2}, {6, 2}}},
        {"back onto its row from below", {{3, 4}, {2, 2}}},
        {"back onto its row from above", {{3, 0}, {9, 2}}},
    };
    for (const int nKinds : {kSelectRange, kSelectLine}) {
        m_doc->AllowKinds(nKinds);
        m_doc->SetAnchor(2, 6, 0, 0);
        ASSERT_EQ(m_doc->GetSelectionMode(), nKinds);
        for (const Case& c : cases)
            EXPECT_EQ(draw(c.ends), draw({c.ends.back()})) << c.lpszName << ", kinds " << nKinds;
    }
}

// A double click activates the cell under it; one outside the window (while another window has
// the mouse) activates nothing.
TEST_F(ItemView, ADoubleClickActivatesTheCellUnderItOnlyInsideTheWindow) {
    AddLines(5);
    const CSize cell = CellSize();
    CRect client;
    m_view->GetClientRect(&client);
    for (const CPoint outside :
         {CPoint(-4, cell.cy + 2), CPoint(4, client.bottom + 3), CPoint(client.right + 3, 4)})
        m_view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(outside.x, outside.y));
    EXPECT_TRUE(m_doc->m_activated.empty());
    m_view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2 * cell.cx + 1, cell.cy + cell.cy / 2));
    EXPECT_EQ(m_doc->m_activated, std::vector<CPoint>{CPoint(2, 1)});
}

TEST_F(ItemView, DraggingSelectsFromThePressToTheReleaseAndShiftPressesAreIgnored) {
    AddLines(20, "some text in a row");
    CSize cell = CellSize();
    auto at = [&](int column, int row) { return CPoint(column * cell.cx + 1, row * cell.cy + cell.cy / 2); };
    CPoint down = at(2, 1), up = at(5, 3);
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(down.x, down.y));
    EXPECT_EQ(m_doc->GetAnchorLine(), -1) << "a press with Shift starts nothing";
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    EXPECT_EQ(m_doc->GetAnchorLine(), 1);
    EXPECT_EQ(CWnd::GetCapture(), m_view);
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(up.x, up.y));
    EXPECT_EQ(m_view->GetLastCell(), CPoint(5, 3));
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(m_view->GetLastCell(), CPoint(-1, -1)) << "the release takes the drawn end away";
    int first = -1, last = -1;
    ASSERT_TRUE(m_doc->GetSelectedRange(first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    // A release without a press of this view does nothing.
    const size_t nEnded = m_doc->m_ended.size();
    const CPoint below = at(5, 7);
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(below.x, below.y));
    EXPECT_EQ(m_doc->m_ended.size(), nEnded) << "the document hears no end";
    ASSERT_TRUE(m_doc->GetSelectedRange(first, last));
    EXPECT_EQ(last, 3);
}

// The selection end another view of the document hints at is drawn here too; the hint of the
// drag's end (row -1) takes it away.
TEST_F(ItemView, TheSelectionEndOfAnotherViewsDragIsFollowed) {
    AddLines(5);
    m_doc->SetAnchor(1, 2, 0, 0);
    auto hintEnd = [&](int row, int column) {
        CDWordArray values;
        values.Add(static_cast<DWORD>(row));
        values.Add(static_cast<DWORD>(column));
        m_doc->UpdateAllViews(nullptr, CItemView::kHintSelectionEnd, &values);
    };
    hintEnd(3, 4);
    EXPECT_EQ(m_view->GetLastCell(), CPoint(4, 3));
    hintEnd(2, 6);
    EXPECT_EQ(m_view->GetLastCell(), CPoint(6, 2));
    hintEnd(-1, 0);
    EXPECT_EQ(m_view->GetLastCell(), CPoint(-1, -1));
}

// A release past the document's cells ends the selection on the nearest cell shown, each axis on
// its own: a document one column wide or one row high still ends on the row or column released
// on, and rows without text end on their first column.
TEST_F(ItemView, AReleasePastTheCellsEndsOnTheNearestCellOfEachAxis) {
    struct Case {
        const char* lpszName;
        int nLines;
        LPCSTR lpszText;
        CPoint press, release, end;
    } const cases[] = {
        {"one column", 5, "x", {0, 1}, {6, 3}, {0, 3}},
        {"one row", 1, "some text", {1, 0}, {5, 2}, {5, 0}},
        {"rows without text", 5, "", {0, 1}, {4, 3}, {0, 3}},
    };
    for (const Case& c : cases) {
        m_doc->DeleteAllObjects();
        m_doc->m_ended.clear();
        AddLines(c.nLines, c.lpszText);
        const CSize cell = CellSize();
        auto at = [&](CPoint p) { return MAKELPARAM(p.x * cell.cx + 1, p.y * cell.cy + cell.cy / 2); };
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(c.press));
        ASSERT_EQ(m_doc->GetAnchorLine(), c.press.y) << c.lpszName;
        m_view->SendMessage(WM_LBUTTONUP, 0, at(c.release));
        EXPECT_EQ(m_doc->m_ended, std::vector<CPoint>{c.end}) << c.lpszName;
    }
}

// Past the window's right or bottom edge a release ends on the last column or row shown whole: in
// a window just ten cells wide and ten rows high, the tenth.
TEST_F(ItemView, AReleasePastTheRightOrBottomEdgeEndsOnTheLastColumnOrRowShown) {
    AddLines(20, "a row of text much wider than the ten cells that the window shows of it");
    const CSize cell = CellSize();
    CRect window, client;
    for (int i = 0; i < 2; ++i) { // again once the scroll bars the smaller window needs are there
        m_view->GetWindowRect(&window);
        m_view->GetClientRect(&client);
        m_view->MoveWindow(0, 0, 10 * cell.cx + window.Width() - client.Width(),
                           10 * cell.cy + window.Height() - client.Height(), FALSE);
    }
    m_view->GetClientRect(&client);
    ASSERT_EQ(client.Size(), CSize(10 * cell.cx, 10 * cell.cy));
    const struct {
        CPoint release;
        CPoint end;
    } cases[] = {{CPoint(client.right + 3 * cell.cx, cell.cy + cell.cy / 2), CPoint(9, 1)},
                 {CPoint(2 * cell.cx + 1, client.bottom + 3 * cell.cy), CPoint(2, 9)}};
    for (const auto& c : cases) {
        m_doc->m_ended.clear();
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.cx + 1, cell.cy / 2));
        ASSERT_EQ(m_doc->GetAnchorLine(), 0);
        m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.release.x, c.release.y));
        EXPECT_EQ(m_doc->m_ended, std::vector<CPoint>{c.end});
    }
}

TEST_F(ItemView, AHundredAndTwentyOneRowsPrintOnThreePagesOfSixtyLines) {
    // Papers that hold sixty rows and a part of one, and exactly sixty (at the screen's
    // resolution): only the first shows a sixty-first row, in part.
    const int row = CellSize().cy;
    DeviceDescription printer;
    printer.name = "Screen Printer";
    printer.technology = DT_RASPRINTER;
    WdSetDevice(printer);
    AddLines(121); // one row more than two pages hold: the part row at a page's foot holds none
    for (const auto& [height, whole] : {std::pair{60 * row + row / 2, 61}, std::pair{60 * row, 60}}) {
        SCOPED_TRACE(height);
        DEVMODEA paper{};
        paper.dmSize = sizeof paper;
        paper.dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH;
        paper.dmPaperWidth = 2100;
        paper.dmPaperLength = static_cast<short>(std::lround(height * 254 / 96.0));
        CDC dc;
        ASSERT_TRUE(dc.CreateDC("WINSPOOL", "Screen Printer", nullptr, &paper));
        ASSERT_EQ(dc.GetDeviceCaps(VERTRES), height);
        m_view->BeginDraw(&dc);
        ASSERT_EQ(m_view->LinesPerPage(&dc, FALSE), 60);
        EXPECT_EQ(m_view->LinesPerPage(&dc, TRUE), whole) << "rows shown whole or in part";
        m_view->EndDraw(&dc);
        CPrintInfo info;
        m_view->OnBeginPrinting(&dc, &info);
        EXPECT_EQ(info.GetMaxPage(), 3u);
    }
}

TEST_F(ItemView, DraggingBelowTheWindowScrollsARowEveryFiftyMilliseconds) {
    AddLines(200, "some text in a row");
    CSize cell = CellSize();
    CRect client;
    m_view->GetClientRect(&client);
    const POINT press = PressAt(CPoint(cell.cx * 2, cell.cy / 2 + cell.cy));
    ASSERT_EQ(CWnd::GetCapture(), m_view);
    POINT below{press.x, press.y + client.Height() + 20};
    Display().MoveMouse(below);
    Pump();
    const int start = m_view->GetScrollPos(SB_VERT);
    EXPECT_EQ(start, 1) << "the move outside steps one row at once";
    for (int tick = 1; tick <= 4; ++tick) {
        Display().AdvanceClock(49);
        Pump();
        EXPECT_EQ(m_view->GetScrollPos(SB_VERT), start + tick - 1) << "not before 50 ms";
        Display().AdvanceClock(1);
        Pump();
        EXPECT_EQ(m_view->GetScrollPos(SB_VERT), start + tick) << "one row at tick " << tick;
    }
    Display().ReleaseButton(below, display::MouseButton::Left);
    Pump();
    Display().AdvanceClock(200);
    Pump();
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), start + 4) << "the release ends the scrolling";
}

// Back inside on the top pixel row after the drag left the window, the rows stay: only a pointer
// above the window scrolls up.
TEST_F(ItemView, ADragBackOnTheTopRowOfTheWindowScrollsNoRow) {
    AddLines(200, "some text in a row");
    const CSize cell = CellSize();
    m_view->OnScroll(0x03FF, 0); // a page down
    const int start = m_view->GetScrollPos(SB_VERT);
    ASSERT_GT(start, 0);
    PressAt(CPoint(cell.cx * 2, cell.cy / 2 + cell.cy));
    ASSERT_EQ(CWnd::GetCapture(), m_view);
    Display().MoveMouse(ScreenOf(CPoint(-10, cell.cy / 2 + cell.cy)));
    Pump();
    const POINT top = ScreenOf(CPoint(cell.cx * 2, 0));
    Display().MoveMouse(top);
    Pump();
    Display().AdvanceClock(200);
    Pump();
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), start);
    Display().ReleaseButton(top, display::MouseButton::Left);
    Pump();
}

// The first pixel row under the window is below it: the drag goes on scrolling down there.
TEST_F(ItemView, ADragOnThePixelRowJustBelowTheWindowKeepsScrolling) {
    AddLines(200, "some text in a row");
    const CSize cell = CellSize();
    CRect client;
    m_view->GetClientRect(&client);
    PressAt(CPoint(cell.cx * 2, cell.cy / 2 + cell.cy));
    ASSERT_EQ(CWnd::GetCapture(), m_view);
    const POINT below = ScreenOf(CPoint(cell.cx * 2, client.bottom));
    Display().MoveMouse(below);
    Pump();
    const int start = m_view->GetScrollPos(SB_VERT);
    Display().AdvanceClock(200);
    Pump();
    EXPECT_GT(m_view->GetScrollPos(SB_VERT), start);
    Display().ReleaseButton(below, display::MouseButton::Left);
    Pump();
}

// Dragging out past the left edge on the last row shown scrolls no row: the pointer is not below.
TEST_F(ItemView, DraggingLeftOutOfTheWindowOnItsLastRowScrollsNoRow) {
    AddLines(200, "some text in a row");
    const CSize cell = CellSize();
    CRect client;
    m_view->GetClientRect(&client);
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.cx * 2, cell.cy / 2));
    ASSERT_EQ(CWnd::GetCapture(), m_view);
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-10, client.bottom - 1));
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 0);
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-10, client.bottom - 1));
}

// Dragging out just past the left edge of a window scrolled to the right scrolls a column back,
// though the pointer is still over the column before the window's first one.
TEST_F(ItemView, DraggingJustLeftOfAWindowScrolledRightScrollsAColumnBack) {
    AddLines(200, std::string(400, 'x').c_str());
    const CSize cell = CellSize();
    for (int i = 0; i < 10; ++i)
        m_view->OnScroll(0xFF01, 0); // a column right
    const int h = m_view->GetScrollPos(SB_HORZ);
    ASSERT_EQ(h, 10 * cell.cx);
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.cx * 2, cell.cy / 2));
    ASSERT_EQ(CWnd::GetCapture(), m_view);
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-2, cell.cy / 2));
    EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), h - cell.cx);
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-2, cell.cy / 2));
}

// Dragging out below the window on its left or right pixel column scrolls down, but no column:
// the pointer is not beside the window.
TEST_F(ItemView, DraggingBelowTheWindowOnItsEdgeColumnsScrollsNoColumn) {
    // Rows that run on past the right edge of the window for several window widths.
    AddLines(200, std::string(400, 'x').c_str());
    const CSize cell = CellSize();
    CRect client;
    m_view->GetClientRect(&client);
    for (int i = 0; i < 10; ++i)
        m_view->OnScroll(0xFF01, 0); // a column right
    const int h = m_view->GetScrollPos(SB_HORZ);
    ASSERT_EQ(h, 10 * cell.cx);
    for (const int x : {0, static_cast<int>(client.right) - 1}) {
        SCOPED_TRACE(x);
        m_view->OnScroll(0x06FF, 0); // back to the top
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.cx * 2, cell.cy / 2));
        ASSERT_EQ(CWnd::GetCapture(), m_view);
        m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, client.bottom + 5));
        EXPECT_GT(m_view->GetScrollPos(SB_VERT), 0);
        EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), h);
        m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, client.bottom + 5));
    }
}

// A line found by Find is brought into the window: a hit on a row in sight leaves the rows where
// they are, down to the last row the window shows; a hit below them scrolls it to the top.
using LineDocumentView = FrameTest;

TEST_F(LineDocumentView, AFoundLineBelowTheWindowIsScrolledToTheTopAndOneInSightStays) {
    CDocBase3 doc;
    doc.m_bAutoDelete = FALSE;
    for (int i = 0; i < 100; ++i)
        doc.AppendObject(new CStringTextItem("miss"), FALSE, FALSE);
    auto frame = std::make_unique<CFrameWnd>();
    ASSERT_TRUE(frame->Create(nullptr, "Lines", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CItemView);
    auto* pView = static_cast<CItemView*>(frame->CreateView(&context));
    ASSERT_NE(pView, nullptr);
    frame->RecalcLayout();
    pView->RecalcScrollInfo();
    CRect visible;
    {
        CClientDC dc(pView);
        pView->BeginDraw(&dc);
        visible = pView->GetVisibleCells(&dc);
        pView->EndDraw(&dc);
    }
    ASSERT_EQ(visible.top, 0);
    ASSERT_GT(visible.bottom, 10);
    ASSERT_LT(visible.bottom, 90);
    // The last row in sight and the first one below it hold the text searched for.
    for (const int nLine : {visible.bottom, visible.bottom + 1})
        static_cast<CStringTextItem*>(doc.GetLine(nLine))->m_strText = "hit";
    doc.OnFind();
    doc.FindNext("hit", TRUE, TRUE);
    EXPECT_EQ(doc.GetHitLine(), visible.bottom);
    EXPECT_EQ(pView->GetScrollPos(SB_VERT), 0) << "the hit is in sight";
    doc.FindNext("hit", TRUE, TRUE);
    EXPECT_EQ(doc.GetHitLine(), visible.bottom + 1);
    EXPECT_EQ(pView->GetScrollPos(SB_VERT), visible.bottom + 1);
    frame.reset();
}

} // namespace
} // namespace wd::test
