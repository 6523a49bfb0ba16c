// The grid window: columns from fields, rows and cells through messages and the entry points,
// the selection by mouse and keys, and cell edits in the columns' editors.
#include "platform/grid/grid.h"
#include "tests/win/controls/controls_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace wd::test {
namespace {

constexpr int kLine = 20;
constexpr int kNameWidth = 120;
constexpr int kCountWidth = 80;

class GridWindow : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        GridInit();
        m_grid = Create(kGridClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 400, 200);
        SendMessageA(m_grid, GRM_SETLINEHEIGHT, kLine, 0);
        SendMessageA(m_grid, GRM_SETHEADERHEIGHT, kLine, 1);
    }

    static HGRIDFIELD Field(const char* name, BYTE l1, BYTE l2, int width, int dataWidth, BYTE editor,
                            WORD flags = 0, const char* format = "") {
        return GridCreateField(name, flags, width, 160, l1, l2, 0, 0, dataWidth, editor, 128, format);
    }
    void AddField(HGRIDFIELD field) {
        ASSERT_EQ(SendMessageA(m_grid, GRM_ADDFIELD, 0, reinterpret_cast<LPARAM>(field)), 1);
    }
    // Name (text, 16 bytes), Count (integer), Flag (byte, read-only).
    void AddThreeColumns() {
        AddField(Field("Name", 's', 's', kNameWidth, 16, 'e'));
        AddField(Field("Count", 'n', 'l', kCountWidth, 4, 'e'));
        AddField(Field("Flag", 'b', 'i', 60, 4, 'k', GRID_FIELD_READONLY, "No|Yes"));
    }
    // A row of the grid's row size: the three columns' 24 bytes, and zeros for the columns after them.
    void AddRow(const char* name, int32_t count, int32_t flag, size_t nRowSize = 24) {
        std::vector<BYTE> row(nRowSize, 0);
        std::strncpy(reinterpret_cast<char*>(row.data()), name, 15);
        std::memcpy(row.data() + 16, &count, 4);
        std::memcpy(row.data() + 20, &flag, 4);
        SendMessageA(m_grid, GRM_ADDROW, 0, reinterpret_cast<LPARAM>(row.data()));
    }
    std::string NameAt(int row) const {
        char text[16] = {};
        EXPECT_TRUE(GridGetCell(m_grid, 0, static_cast<WORD>(row), text));
        return text;
    }
    int32_t CountAt(int row) const {
        int32_t count = 0;
        EXPECT_TRUE(GridGetCell(m_grid, 1, static_cast<WORD>(row), &count));
        return count;
    }
    // The middle of a cell in the grid's client area (row -1: the title).
    static POINT CellPoint(int position, int row) {
        const int x = position == 0   ? kNameWidth / 2
                      : position == 1 ? kNameWidth + kCountWidth / 2
                                      : kNameWidth + kCountWidth + 30;
        return POINT{x, kLine + row * kLine + kLine / 2};
    }
    void ClickCell(int position, int row, bool doubleClick = false) {
        const POINT pt = CellPoint(position, row);
        Click(m_grid, pt.x, pt.y);
        if (doubleClick)
            Click(m_grid, pt.x, pt.y, true);
        Pump();
    }
    LRESULT Start() const { return SendMessageA(m_grid, GRM_GETSELSTART, 0, 0); }
    LRESULT End() const { return SendMessageA(m_grid, GRM_GETSELEND, 0, 0); }
    // The pixels along the middle of the vertical or the horizontal scroll bar, drawn afresh.
    std::vector<COLORREF> BarPixels(int bar) const {
        UpdateWindow(m_parent);
        RECT window{};
        GetWindowRect(m_grid, &window);
        const int width = window.right - window.left;
        const int height = window.bottom - window.top;
        HDC dc = GetWindowDC(m_grid);
        std::vector<COLORREF> pixels;
        if (bar == SB_VERT) {
            for (int y = 0; y < height; ++y)
                pixels.push_back(GetPixel(dc, width - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2, y));
        } else {
            for (int x = 0; x < width; ++x)
                pixels.push_back(GetPixel(dc, x, height - 1 - GetSystemMetrics(SM_CYHSCROLL) / 2));
        }
        ReleaseDC(m_grid, dc);
        return pixels;
    }
    HWND Editor(int index) const {
        return reinterpret_cast<HWND>(SendMessageA(m_grid, GRM_GETEDITOR, index, 0));
    }

    HWND m_grid = nullptr;
};

TEST_F(GridWindow, FieldsAreRefusedWithoutANameRoomForTheirValueOrAKnownEditor) {
    EXPECT_EQ(GridCreateField(nullptr, 0, 50, 0, 's', 's', 0, 0, 16, 'e', 0, ""), nullptr);
    EXPECT_EQ(GridCreateField("A", 0, 50, 0, 's', 's', 0, 0, 0, 'e', 0, ""), nullptr);
    EXPECT_EQ(GridCreateField("A", 0, 50, 0, 's', 's', 0, 0, kGridMaxDataWidth + 1, 'e', 0, ""), nullptr);
    EXPECT_EQ(GridCreateField("A", 0, 50, 0, 'n', 'd', 0, 0, 4, 'e', 0, ""), nullptr);
    EXPECT_EQ(GridCreateField("A", 0, 50, 0, 's', 's', 0, 0, 16, 'z', 0, ""), nullptr);
    EXPECT_NE(GridCreateField("A", 0, 50, 0, 's', 's', 0, 0, kGridMaxDataWidth, 'e', 0, ""), nullptr);
    EXPECT_NE(GridCreateField("A", 0, 50, 0, 's', 's', 0, 0, 1, 'e', 0, ""), nullptr) << "one byte of text";
    // Anything that is no field the library made is no column.
    int forged[16] = {};
    EXPECT_EQ(SendMessageA(m_grid, GRM_ADDFIELD, 0, reinterpret_cast<LPARAM>(forged)), 0);
    EXPECT_EQ(SendMessageA(m_grid, GRM_POSITIONTOINDEX, 0, 0), -1);
}

TEST_F(GridWindow, RowsAndCellsGoInAndOutWithinTheGridOnly) {
    AddThreeColumns();
    AddRow("R1", 10, 0);
    AddRow("R2", 20, 1);
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETROWCOUNT, 0, 0), 2);
    EXPECT_EQ(NameAt(1), "R2");
    EXPECT_EQ(CountAt(0), 10);

    const int32_t count = 99;
    EXPECT_TRUE(GridSetCell(m_grid, 1, 1, &count));
    EXPECT_EQ(CountAt(1), 99);
    std::vector<BYTE> row(24);
    ASSERT_EQ(SendMessageA(m_grid, GRM_GETROW, 1, reinterpret_cast<LPARAM>(row.data())), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(row.data()), "R2");
    std::strcpy(reinterpret_cast<char*>(row.data()), "New");
    ASSERT_EQ(SendMessageA(m_grid, GRM_SETROW, 0, reinterpret_cast<LPARAM>(row.data())), 1);
    EXPECT_EQ(NameAt(0), "New");
    EXPECT_EQ(CountAt(0), 99);

    EXPECT_EQ(SendMessageA(m_grid, GRM_GETROW, 2, reinterpret_cast<LPARAM>(row.data())), 0);
    EXPECT_EQ(SendMessageA(m_grid, GRM_SETROW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(row.data())),
              0);
    EXPECT_FALSE(GridGetCell(m_grid, 3, 0, row.data()));
    EXPECT_FALSE(GridGetCell(m_grid, 0, 2, row.data()));
    EXPECT_FALSE(GridSetCell(m_grid, 0, 2, row.data()));
    EXPECT_FALSE(GridSetCell(m_grid, 3, 0, row.data())) << "one column past the last";
    EXPECT_FALSE(GridGetCell(m_parent, 0, 0, row.data())) << "a window that is no grid";
}

// A new column takes a cell's edit in first and starts at zero; a deleted one takes its bytes and
// its editor along.
TEST_F(GridWindow, ANewColumnStartsAtZeroAndADeletedOneTakesItsBytesAndEditorAlong) {
    AddField(Field("Name", 's', 's', kNameWidth, 16, 'e'));
    AddRow("R0", 0, 0);
    ClickCell(0, 0, true);
    ASSERT_TRUE(IsWindowVisible(Editor(0)));
    SetWindowTextA(Editor(0), "R1");
    AddField(Field("Count", 'n', 'l', kCountWidth, 4, 'e'));
    EXPECT_FALSE(IsWindowVisible(Editor(0)));
    EXPECT_EQ(NameAt(0), "R1") << "the edit taken in";
    AddField(Field("Other", 'n', 'l', kCountWidth, 4, 'e'));
    EXPECT_EQ(CountAt(0), 0);
    const int32_t values[2] = {5, 6};
    GridSetCell(m_grid, 1, 0, &values[0]);
    GridSetCell(m_grid, 2, 0, &values[1]);
    HWND countEditor = Editor(1);
    ASSERT_TRUE(IsWindow(countEditor));
    SendMessageA(m_grid, GRM_DELETECOLUMN, 1, 0);
    EXPECT_FALSE(IsWindow(countEditor));
    EXPECT_EQ(CountAt(0), 6) << "the later column moved into its place";
    EXPECT_EQ(NameAt(0), "R1");
    std::vector<BYTE> row(20);
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETROW, 0, reinterpret_cast<LPARAM>(row.data())), 1);
}

// Deleting the first column moves the others up; where a deleted last column was, a click selects
// nothing; with every column gone no cell is current until a column and a row come again.
TEST_F(GridWindow, DeletedColumnsLeaveNoCellsBehind) {
    AddThreeColumns();
    AddRow("R0", 5, 1);
    SendMessageA(m_grid, GRM_DELETECOLUMN, 0, 0);
    int32_t count = 0;
    ASSERT_TRUE(GridGetCell(m_grid, 0, 0, &count));
    EXPECT_EQ(count, 5) << "the second column is first";
    SendMessageA(m_grid, GRM_DELETECOLUMN, 1, 0);
    ClickCell(0, 0);
    Click(m_grid, kCountWidth + 30, kLine + kLine / 2);
    Pump();
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(0, 0));

    // A column deleted under its edit takes the edit along: typing starts one in another cell.
    AddField(Field("Other", 'n', 'l', kCountWidth, 4, 'e'));
    Click(m_grid, kCountWidth + 30, kLine + kLine / 2);
    Click(m_grid, kCountWidth + 30, kLine + kLine / 2, true);
    Pump();
    ASSERT_TRUE(IsWindowVisible(Editor(1)));
    SetWindowTextA(Editor(1), "5x");
    SendMessageA(m_grid, GRM_DELETECOLUMN, 1, 0);
    ClickCell(0, 0);
    Type("7");
    Pump();
    EXPECT_TRUE(IsWindowVisible(Editor(0)));

    SendMessageA(m_grid, GRM_DELETECOLUMN, 0, 0);
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(-1, -1));
    EXPECT_EQ(Start(), GridPackCell(-1, -1));
    AddField(Field("Name", 's', 's', kNameWidth, 16, 'e'));
    AddRow("R1", 0, 0);
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(0, 0));
    EXPECT_EQ(NameAt(0), "") << "the row kept, with the new column's zeros";
    EXPECT_EQ(NameAt(1), "R1");
}

// Rows given before any column make no current cell; the first row after a column makes its
// first cell current.
TEST_F(GridWindow, RowsBeforeAnyColumnMakeNoCurrentCell) {
    AddRow("", 0, 0);
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(-1, -1));
    AddField(Field("Name", 's', 's', kNameWidth, 16, 'e'));
    EXPECT_NE(Pixel(m_grid, 2, kLine + 2), GetSysColor(COLOR_HIGHLIGHT)) << "no cell is selected";
    AddRow("R1", 0, 0);
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(0, 0));
}

// Each cell is closed by a straight line at its right edge, from its top to its bottom.
TEST_F(GridWindow, EveryCellHasAStraightRightEdge) {
    AddThreeColumns();
    AddRow("R1", 1, 0);
    AddRow("R2", 2, 0);
    UpdateWindow(m_grid);
    HDC dc = GetDC(m_grid);
    const COLORREF background = GetPixel(dc, kNameWidth / 2, 2 * kLine + 3);
    for (int y = kLine; y < 3 * kLine; ++y)
        EXPECT_NE(GetPixel(dc, kNameWidth - 1, y), background) << "y " << y;
    ReleaseDC(m_grid, dc);
}

TEST_F(GridWindow, TheScrollBarsSpanTheRowsAndTheColumnsWidth) {
    AddThreeColumns();
    for (int i = 0; i < 12; ++i)
        AddRow("R", i, 0);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(m_grid, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 11) << "one step a row";
    ASSERT_GT(info.nPage, 0u);
    ASSERT_LT(info.nPage, 12u);
    // Scrolled to the bottom, the last row is the last one shown: a page of rows ends with it.
    SendMessageA(m_grid, WM_VSCROLL, SB_BOTTOM, 0);
    ASSERT_TRUE(GetScrollInfo(m_grid, SB_VERT, &info));
    EXPECT_EQ(info.nPos, 12 - static_cast<int>(info.nPage));
    ASSERT_TRUE(GetScrollInfo(m_grid, SB_HORZ, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, kNameWidth + kCountWidth + 60 - 1) << "one step a pixel";
}

// The focus is drawn just inside the current cell, in no other cell of its column, and only while
// the grid has the focus.
TEST_F(GridWindow, OnlyTheCurrentCellShowsTheFocus) {
    AddThreeColumns();
    AddRow("", 1, 0);
    AddRow("", 2, 0);
    ClickCell(1, 0);
    ASSERT_EQ(GetFocus(), m_grid);
    UpdateWindow(m_grid);
    auto marked = [&](int position, int row) {
        const int left = position == 0 ? 0 : kNameWidth;
        const int top = kLine + row * kLine;
        const COLORREF fill = Pixel(m_grid, left + 8, top + 5);
        int count = 0;
        for (int x = left + 2; x < left + 30; ++x)
            count += Pixel(m_grid, x, top + 1) != fill ? 1 : 0;
        return count;
    };
    EXPECT_GT(marked(1, 0), 0) << "the current cell";
    EXPECT_EQ(marked(1, 1), 0) << "the cell below it";

    ClickCell(0, 1);
    UpdateWindow(m_grid);
    EXPECT_GT(marked(0, 1), 0) << "a current cell in the first column";
    SetFocus(m_parent);
    Pump();
    UpdateWindow(m_grid);
    EXPECT_EQ(marked(0, 1), 0) << "the focus gone";
}

TEST_F(GridWindow, ClicksSelectCellsRangesAndWholeColumns) {
    AddThreeColumns();
    for (int i = 0; i < 4; ++i)
        AddRow("R", i, 0);
    ClickCell(1, 2);
    EXPECT_EQ(Start(), GridPackCell(1, 2));
    EXPECT_EQ(End(), GridPackCell(1, 2));
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(1, 2));

    Key(VK_UP, true);
    Pump();
    EXPECT_EQ(Start(), GridPackCell(1, 1)) << "shift extends from the anchor";
    EXPECT_EQ(End(), GridPackCell(1, 2));
    Key(VK_RIGHT);
    Pump();
    EXPECT_EQ(Start(), GridPackCell(2, 1));
    EXPECT_EQ(End(), GridPackCell(2, 1));

    Click(m_grid, kNameWidth, kLine + kLine / 2);
    Pump();
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(1, 0))
        << "a column begins at its left edge";

    // The title ends above its bottom line: that line is the first row's.
    Click(m_grid, kNameWidth / 2, kLine);
    Pump();
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(0, 0));

    ClickCell(0, -1);
    EXPECT_EQ(Start(), GridPackCell(0, -1));
    EXPECT_EQ(End(), GridPackCell(0, -1));
    EXPECT_EQ(GridCellRow(Start()), -1) << "a title selects its whole column";

    // Another title alone selects only its column; with shift it extends a column selection, and
    // after a cell selection it starts afresh at its own column.
    auto shiftClick = [&](int position, int row) {
        Display().Key(VK_SHIFT, true);
        ClickCell(position, row);
        Display().Key(VK_SHIFT, false);
        Pump();
    };
    ClickCell(2, -1);
    EXPECT_EQ(Start(), GridPackCell(2, -1));
    EXPECT_EQ(End(), GridPackCell(2, -1));
    shiftClick(1, -1);
    EXPECT_EQ(Start(), GridPackCell(1, -1));
    EXPECT_EQ(End(), GridPackCell(2, -1));
    ClickCell(0, 1);
    shiftClick(2, -1);
    EXPECT_EQ(Start(), GridPackCell(2, -1));
    EXPECT_EQ(End(), GridPackCell(2, -1));
}

// Moving the current cell keeps it in view, as the bottom row going down, and back up to the
// first row.
TEST_F(GridWindow, KeysScrollTheCurrentCellIntoViewDownAndBackToTheFirstRow) {
    AddThreeColumns();
    for (int i = 0; i < 30; ++i)
        AddRow("R", i, 0);
    RECT client{};
    GetClientRect(m_grid, &client);
    const int visible = (client.bottom - kLine) / kLine; // whole rows below the title
    ASSERT_GT(visible, 1);
    ASSERT_LT(visible, 20);
    ClickCell(0, 0);
    for (int i = 0; i < 20; ++i)
        Key(VK_DOWN);
    Pump();
    ASSERT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(0, 20));
    ClickCell(0, visible - 1);
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(0, 20)) << "the last whole row";
    ClickCell(0, 0);
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(0, 21 - visible))
        << "scrolled down";
    for (int i = 0; i < 30; ++i)
        Key(VK_UP);
    Pump();
    ClickCell(0, 0);
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(0, 0)) << "the first row on top";
    for (int i = 0; i < 40; ++i)
        Key(VK_DOWN);
    Pump();
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(0, 29)) << "the last row";
}

// Moving the current cell keeps its column in view too, and the horizontal bar follows: right to a
// column past the window's edge, and back left to the first column.
TEST_F(GridWindow, KeysScrollTheCurrentColumnIntoViewAndBackToTheFirst) {
    AddThreeColumns();
    AddField(Field("Note", 's', 's', 300, 16, 'e'));
    AddRow("R", 1, 0, 40);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    auto left = [&]() {
        EXPECT_TRUE(GetScrollInfo(m_grid, SB_HORZ, &info));
        return info.nPos;
    };
    ClickCell(0, 0);
    const std::vector<COLORREF> bar = BarPixels(SB_HORZ);
    for (int i = 0; i < 3; ++i)
        Key(VK_RIGHT);
    ASSERT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(3, 0));
    EXPECT_GT(left(), 0) << "scrolled to the last column";
    EXPECT_NE(BarPixels(SB_HORZ), bar) << "the bar drawn again";
    for (int i = 0; i < 3; ++i)
        Key(VK_LEFT);
    ASSERT_EQ(SendMessageA(m_grid, GRM_GETCURRENTCELL, 0, 0), GridPackCell(0, 0));
    EXPECT_EQ(left(), 0) << "the first column in view again";
}

// The vertical bar is drawn again as the rows scroll: its thumb leaves the top.
TEST_F(GridWindow, TheVerticalBarIsRedrawnAsTheRowsScroll) {
    AddThreeColumns();
    for (int i = 0; i < 30; ++i)
        AddRow("R", i, 0);
    ClickCell(0, 0);
    const std::vector<COLORREF> top = BarPixels(SB_VERT);
    for (int i = 0; i < 20; ++i)
        Key(VK_DOWN);
    Pump();
    EXPECT_NE(BarPixels(SB_VERT), top);
}

// A drag selects from the pressed cell to the one under the mouse, along a row as well as down a
// column, and only the selected cells are painted as selected.
TEST_F(GridWindow, ADragSelectsTheCellsItCrossesAndOnlyThoseShowSelected) {
    AddThreeColumns();
    for (int i = 0; i < 3; ++i)
        AddRow("R", i, 0);
    const POINT from = CellPoint(0, 0);
    MoveTo(m_grid, from.x, from.y);
    Press(m_grid, from.x, from.y);
    const POINT along = CellPoint(1, 0);
    MoveTo(m_grid, along.x, along.y);
    EXPECT_EQ(End(), GridPackCell(1, 0)) << "the next column of the same row";
    const POINT down = CellPoint(1, 1);
    MoveTo(m_grid, down.x, down.y);
    Release(m_grid, down.x, down.y);
    EXPECT_EQ(Start(), GridPackCell(0, 0));
    EXPECT_EQ(End(), GridPackCell(1, 1));

    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    auto cellPixel = [&](int position, int row) {
        const int left = position == 0 ? 0 : position == 1 ? kNameWidth : kNameWidth + kCountWidth;
        return Pixel(m_grid, left + 2, kLine + row * kLine + 2);
    };
    EXPECT_EQ(cellPixel(0, 0), highlight);
    EXPECT_EQ(cellPixel(1, 1), highlight);
    EXPECT_NE(cellPixel(1, 2), highlight) << "a row below the selection";
    EXPECT_NE(cellPixel(2, 0), highlight) << "a column beside the selection";

    // Back to the first column and up to the first row.
    const POINT second = CellPoint(1, 1);
    Press(m_grid, second.x, second.y);
    const POINT first = CellPoint(0, 0);
    MoveTo(m_grid, first.x, first.y);
    Release(m_grid, first.x, first.y);
    EXPECT_EQ(Start(), GridPackCell(0, 0));
    EXPECT_EQ(End(), GridPackCell(1, 1));
}

TEST_F(GridWindow, AnEditTakesItsTextOnEnterKeepsGoingOnABadValueAndDropsItOnEscape) {
    AddThreeColumns();
    AddRow("R1", 1, 0);
    ClickCell(1, 0, true);
    HWND editor = Editor(1);
    ASSERT_TRUE(IsWindowVisible(editor));
    EXPECT_EQ(GetFocus(), editor);
    SetWindowTextA(editor, "12x");
    Key(VK_RETURN);
    Pump();
    EXPECT_TRUE(IsWindowVisible(editor)) << "a text that is no number keeps the edit open";
    EXPECT_EQ(CountAt(0), 1);
    SetWindowTextA(editor, "12");
    Key(VK_RETURN);
    Pump();
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(CountAt(0), 12);
    EXPECT_EQ(GetFocus(), m_grid) << "the focus goes back to the grid";
    ClickCell(1, 0, true);
    SetWindowTextA(editor, "21");
    Key(VK_TAB);
    Pump();
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(CountAt(0), 21) << "Tab ends the edit and keeps its text";
    ClickCell(1, 0, true);
    SetWindowTextA(editor, "22");
    SendMessageA(m_grid, WM_VSCROLL, SB_TOP, 0);
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(CountAt(0), 22) << "scrolling ends the edit and keeps its text";
    ClickCell(1, 0, true);
    SetWindowTextA(editor, "23");
    ClickCell(0, 0);
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(CountAt(0), 23) << "a click on another cell ends the edit and keeps its text";

    ClickCell(0, 0);
    Type("Z");
    Pump();
    ASSERT_TRUE(IsWindowVisible(Editor(0))) << "typing starts an edit with the typed text";
    Type("Q");
    Pump();
    EXPECT_TRUE(IsWindowVisible(Editor(0))) << "the keys of the text go on into the editor";
    char typed[16] = {};
    GetWindowTextA(Editor(0), typed, sizeof typed);
    EXPECT_STREQ(typed, "ZQ");
    Key(VK_ESCAPE);
    Pump();
    EXPECT_EQ(NameAt(0), "R1");

    // Reading the edited row takes the edit in first; setting it drops the edit.
    ClickCell(1, 0, true);
    SetWindowTextA(Editor(1), "34");
    std::vector<BYTE> row(24);
    ASSERT_EQ(SendMessageA(m_grid, GRM_GETROW, 0, reinterpret_cast<LPARAM>(row.data())), 1);
    EXPECT_EQ(CountAt(0), 34);
    EXPECT_FALSE(IsWindowVisible(Editor(1)));
    ClickCell(1, 0, true);
    SetWindowTextA(Editor(1), "56");
    const int32_t given = 7;
    std::memcpy(row.data() + 16, &given, 4);
    ASSERT_EQ(SendMessageA(m_grid, GRM_SETROW, 0, reinterpret_cast<LPARAM>(row.data())), 1);
    EXPECT_FALSE(IsWindowVisible(Editor(1)));
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(CountAt(0), 7) << "the dropped edit writes nothing over the row given";
    ClickCell(1, 0, true);
    SetWindowTextA(Editor(1), "5x");
    ASSERT_EQ(SendMessageA(m_grid, GRM_SETROW, 0, reinterpret_cast<LPARAM>(row.data())), 1);
    EXPECT_FALSE(IsWindowVisible(Editor(1))) << "a text the cell could not take is dropped too";

    // Setting the edited cell drops the edit; setting another cell of its row leaves it open.
    ClickCell(1, 0, true);
    SetWindowTextA(Editor(1), "56");
    const char renamed[16] = "Other";
    ASSERT_TRUE(GridSetCell(m_grid, 0, 0, renamed));
    EXPECT_TRUE(IsWindowVisible(Editor(1)));
    const int32_t set = 8;
    ASSERT_TRUE(GridSetCell(m_grid, 1, 0, &set));
    EXPECT_FALSE(IsWindowVisible(Editor(1)));
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(CountAt(0), 8);
    EXPECT_EQ(NameAt(0), "Other");
    ClickCell(1, 0, true);
    SetWindowTextA(Editor(1), "5x");
    ASSERT_TRUE(GridSetCell(m_grid, 1, 0, &set));
    EXPECT_FALSE(IsWindowVisible(Editor(1))) << "a text the edited cell could not take is dropped too";

    // The grid itself ends an edit on Enter (what a dialog's OK sends it).
    ClickCell(0, 0, true);
    SetWindowTextA(Editor(0), "Renamed");
    SendMessageA(m_grid, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(NameAt(0), "Renamed");

    // An edit ended by a refresh while another control has the focus leaves the focus there.
    HWND other = Create("EDIT", "", WS_CHILD | WS_VISIBLE, 10, 250, 100, 20, 101);
    ClickCell(0, 0, true);
    ASSERT_TRUE(IsWindowVisible(Editor(0)));
    SetFocus(other);
    Pump();
    SendMessageA(m_grid, GRM_REFRESH, 1, 0);
    EXPECT_FALSE(IsWindowVisible(Editor(0)));
    EXPECT_EQ(GetFocus(), other);
    // With the focus nowhere, the grid takes it.
    ClickCell(0, 0, true);
    ASSERT_TRUE(IsWindowVisible(Editor(0)));
    SetWindowTextA(Editor(0), "Refreshed");
    SetFocus(nullptr);
    SendMessageA(m_grid, GRM_REFRESH, 1, 0);
    EXPECT_FALSE(IsWindowVisible(Editor(0)));
    EXPECT_EQ(GetFocus(), m_grid);
    EXPECT_EQ(NameAt(0), "Refreshed") << "the refresh kept the edit's text";
}

TEST_F(GridWindow, AReadOnlyColumnOpensNoEditorAndAChoiceListStoresTheChosenText) {
    AddThreeColumns();
    AddField(Field("Kind", 's', 's', 80, 16, 'd'));
    AddRow("R1", 1, 1, 24 + 16);
    ClickCell(2, 0, true);
    EXPECT_FALSE(IsWindowVisible(Editor(2)));

    HWND drop = Editor(3);
    EXPECT_EQ(SendMessageA(m_grid, GRM_GETEDITORKIND, 3, 0), 'd');
    SendMessageA(drop, GRM_ADDCHOICE, 0, reinterpret_cast<LPARAM>("Input"));
    SendMessageA(drop, GRM_ADDCHOICE, 0, reinterpret_cast<LPARAM>("Output"));
    SendMessageA(m_grid, GRM_SETROW, 0, 0); // no row: refused
    auto openKind = [&] {
        Click(m_grid, kNameWidth + kCountWidth + 60 + 40, kLine + kLine / 2);
        Click(m_grid, kNameWidth + kCountWidth + 60 + 40, kLine + kLine / 2, true);
        Pump();
    };
    char text[16] = "Other";
    ASSERT_TRUE(GridSetCell(m_grid, 3, 0, text));
    openKind();
    ASSERT_TRUE(IsWindowVisible(drop));
    Key(VK_RETURN);
    Pump();
    EXPECT_FALSE(IsWindowVisible(drop));
    ASSERT_TRUE(GridGetCell(m_grid, 3, 0, text));
    EXPECT_STREQ(text, "Other") << "with nothing chosen the cell keeps its text";
    openKind();
    ASSERT_TRUE(IsWindowVisible(drop));
    SendMessageA(drop, CB_SETCURSEL, 1, 0);
    Key(VK_RETURN);
    Pump();
    ASSERT_TRUE(GridGetCell(m_grid, 3, 0, text));
    EXPECT_STREQ(text, "Output");

    // A choice made in the opened list ends the edit with it.
    openKind();
    ASSERT_TRUE(IsWindowVisible(drop));
    Key(VK_F4);
    Key(VK_UP);
    Key(VK_F4);
    Pump();
    EXPECT_FALSE(IsWindowVisible(drop));
    ASSERT_TRUE(GridGetCell(m_grid, 3, 0, text));
    EXPECT_STREQ(text, "Input");
}

TEST_F(GridWindow, TheBackgroundBrushAnswersTheOneItReplaces) {
    HBRUSH first = CreateSolidBrush(RGB(255, 255, 255));
    EXPECT_EQ(SendMessageA(m_grid, GRM_SETBKBRUSH, reinterpret_cast<WPARAM>(first), 1), 0);
    EXPECT_EQ(SendMessageA(m_grid, GRM_SETBKBRUSH, 0, 1), reinterpret_cast<LRESULT>(first));
    DeleteObject(first);
}

} // namespace
} // namespace wd::test
