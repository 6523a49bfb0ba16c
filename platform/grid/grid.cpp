// The grid window: columns made from fields, rows of packed values, a title row, the selection and
// the current cell, scrolling, and one cell edit at a time in the column's editor window.
#include "platform/grid/grid.h"

#include "platform/grid/grid_cells.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/text.h"
#include "platform/win/user/draw.h"
#include "platform/win/user/user.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

// Fields are validated and stored by GridCreateField, and GRM_ADDFIELD copies one into a Column
// that pairs it with its formatter and an optional editor child window. Each row is one block of
// bytes holding the columns' values back to back, so adding or deleting a column rewrites every
// row. GridProc ties a Grid to its window and passes messages to Handle, which drives selection,
// scrolling, editing and row access. An edit runs from BeginEdit to EndEdit, which parses the
// editor's text into the row. GridInit must run first, since it registers the grid and editor
// window classes.
struct GridField {
    std::string name;
    WORD flags = 0;
    // Column width on screen in pixels, at least 1; it is independent of dataWidth, which counts
    // bytes in the row.
    int displayWidth = 0;
    // Longest text the edit field accepts; zero or less sets no limit, and a drop-down ignores it.
    int limit = 0;
    // The first two letters select the CellFormat; GridCreateField refuses a pair that CellFormat
    // does not know for the given data width.
    BYTE letters[4] = {};
    // Bytes this column takes in each packed row, from 1 to kGridMaxDataWidth.
    int dataWidth = 0;
    // 'e' or 'k' gives an edit field, 'd' a drop-down list, and 0 no editor, in which case
    // BeginEdit just beeps.
    BYTE editorKind = 0;
    int editorParam = 0;
    std::string format;
};

namespace {

using wd::grid::CellFormat;

// Fields live for the process; a handle is good only when it is one of these.
std::mutex s_fieldsLock;
// A deque, because appending to it leaves existing elements where they are: the handles given out
// are addresses of these elements and a vector would move them as it grew.
std::deque<GridField> s_fields;
std::unordered_set<const GridField*> s_liveFields;

// Looks the handle up by address without dereferencing it, so a stray LPARAM is answered with
// false instead of being read as a field.
bool IsField(LPARAM handle) {
    std::lock_guard lock(s_fieldsLock);
    return s_liveFields.count(reinterpret_cast<const GridField*>(handle)) != 0;
}

// Sent by an editor to its grid: wParam TRUE takes the edited text, FALSE drops it.
constexpr UINT kEndEditMessage = WM_USER + 0x300;

// The procedures of the standard edit field and combo box, saved by GridInit; the replacement
// procedures forward to them, so they must be set before any editor window is created.
WNDPROC s_editProc = nullptr;
WNDPROC s_comboProc = nullptr;

// Holds its own copy of the field, so one field can serve several columns or grids. The editor is
// a child window of the grid, created once with the column and shown only during an edit; it is
// null when the field has no editor.
struct Column {
    GridField field;
    CellFormat format;
    HWND editor = nullptr;
};

// Lives from WM_NCCREATE to WM_NCDESTROY of its window. Between calls every row holds exactly
// m_rowSize bytes, the sum of the columns' data widths; code that changes the columns must change
// the rows and m_rowSize with them.
class Grid {
public:
    explicit Grid(HWND hwnd) : m_hwnd(hwnd) {}
    // Nothing to release by hand: the editors are child windows and go with the grid window, while
    // the font and background brush remain the property of whoever set them.
    ~Grid() = default;
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);

    bool GetCell(int position, int row, void* buffer) const;
    bool SetCell(int position, int row, const void* buffer);

private:
    // A position of -1 means no cell. A valid position with a row of -1 is what HitTest returns
    // for a column title.
    struct Cell {
        int position = -1;
        int row = -1;
    };

    int RowSize() const { return m_rowSize; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    int Offset(int index) const;
    int LineHeight() const;
    int HeaderHeight() const;
    HFONT Font() const { return m_font ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }
    RECT Client() const;
    // The rectangle of a cell in client coordinates (a row of -1: the title).
    RECT CellRect(int position, int row) const;
    Cell HitTest(POINT pt) const;
    int VisibleRows() const;
    // Asks for a paint of the rectangle (null: the whole client area).
    void Redraw(const RECT* rect = nullptr) const { InvalidateRect(m_hwnd, rect, TRUE); }

    // Takes the new column at the right end; existing rows get zero bytes for it.
    void AddColumn(const GridField& field);
    void DeleteColumn(int index);
    // Copies m_rowSize bytes from the pointer, so the caller's buffer must be laid out for the
    // columns present at that moment.
    void AddRow(const BYTE* row);

    LRESULT SelectionStart() const;
    LRESULT SelectionEnd() const;
    void SelectCell(int position, int row, bool extend);
    void SelectColumn(int position, bool extend);
    void MoveCurrent(int dPosition, int dRow, bool extend);
    void EnsureVisible(int position, int row);
    // Keeps the selection cells within the columns and rows (none when either is gone); the top
    // row needs no keeping: rows are only ever added.
    void ClampSelection();
    void UpdateScrollBars();
    void Scroll(int bar, UINT code);

    void BeginEdit(const char* initial);
    // With keep, text that the column's format refuses leaves the edit running, so callers cannot
    // assume that IsEditing is false afterwards. Without keep the edit always ends.
    void EndEdit(bool keep);
    bool IsEditing() const { return m_editIndex >= 0; }

    LRESULT OnKeyDown(WPARAM key);
    void OnButtonDown(LPARAM lParam, bool doubleClick);

    HWND m_hwnd;
    std::vector<Column> m_columns;
    std::vector<std::vector<BYTE>> m_rows;
    // Running sum of the data widths; it sizes the copies made by AddRow, GRM_GETROW and
    // GRM_SETROW.
    int m_rowSize = 0;
    HBRUSH m_background = nullptr;
    HFONT m_font = nullptr;
    // Zero means the height is worked out from the font; the same holds for the header height,
    // which then follows the line height.
    int m_lineHeight = 0;
    int m_headerHeight = 0;
    // Index of the first row drawn under the title; unlike m_leftX, which counts pixels, it moves
    // by whole rows.
    int m_topRow = 0;
    int m_leftX = 0;
    // The end of the selection that stays put while Shift or a drag extends it; m_active is the
    // end that moves, and may lie before it in either direction.
    Cell m_anchor;
    Cell m_active;
    // When set, whole columns are selected and the rows of m_anchor and m_active are ignored.
    bool m_columnSelection = false;
    Cell m_current;
    // True from a press on a cell until the button is released; the grid holds the mouse capture
    // meanwhile.
    bool m_tracking = false;
    // Cell under edit; both members are -1 when there is none, and EndEdit clears or restores them
    // together.
    int m_editIndex = -1;
    int m_editRow = -1;
};

// Checks the class name before reading the window's extra bytes, since in a window of another
// class that slot would hold something else than a Grid. The compare ignores case, as window class
// names do.
Grid* GridOf(HWND hwnd) {
    char name[32] = "";
    if (!hwnd || !IsWindow(hwnd) || !GetClassNameA(hwnd, name, sizeof name) ||
        lstrcmpiA(name, kGridClassName) != 0)
        return nullptr;
    return reinterpret_cast<Grid*>(GetWindowLongPtrA(hwnd, 0));
}

// Byte offset of a column within a row: with data widths 2, 4 and 8, Offset(2) is 6. Passing
// ColumnCount() gives the end of the row, which AddColumn uses as its insertion point.
int Grid::Offset(int index) const {
    int offset = 0;
    for (int i = 0; i < index; ++i)
        offset += m_columns[static_cast<size_t>(i)].field.dataWidth;
    return offset;
}

int Grid::LineHeight() const {
    if (m_lineHeight > 0)
        return m_lineHeight;
    // Font height plus 4 pixels of room, so a height of 13 gives 17. The floor of 8 keeps the
    // result positive, as VisibleRows and HitTest divide by it.
    return std::max<int>(WdFontMetrics(m_hwnd, Font()).tmHeight + 4, 8);
}

int Grid::HeaderHeight() const {
    return m_headerHeight > 0 ? m_headerHeight : LineHeight();
}

RECT Grid::Client() const {
    RECT rect{};
    GetClientRect(m_hwnd, &rect);
    return rect;
}

// Position may be ColumnCount() at most, which yields an empty width after the last column. With
// m_leftX 20 and widths 60 and 100, column 1 spans x 40 to 140. With a header of 20, lines of 17
// and m_topRow 5, row 7 starts at 20 + 2 * 17 = 54. Cells scrolled out of view get coordinates
// outside the client area, which callers compare against.
RECT Grid::CellRect(int position, int row) const {
    RECT rect{};
    int x = -m_leftX;
    for (int i = 0; i < position; ++i)
        x += m_columns[static_cast<size_t>(i)].field.displayWidth;
    rect.left = x;
    rect.right =
        x + (position < ColumnCount() ? m_columns[static_cast<size_t>(position)].field.displayWidth : 0);
    if (row < 0) {
        rect.top = 0;
        rect.bottom = HeaderHeight();
    } else {
        rect.top = HeaderHeight() + (row - m_topRow) * LineHeight();
        rect.bottom = rect.top + LineHeight();
    }
    return rect;
}

// Counts full rows only: a client height of 205 with a header and lines of 20 gives 185 / 20 = 9.
// At least 1 is returned, so paging still moves in a tiny window.
int Grid::VisibleRows() const {
    const RECT client = Client();
    return std::max(1, (client.bottom - HeaderHeight()) / LineHeight());
}

// Starting at -m_leftX undoes the horizontal scroll: scrolled by 50 with widths 80 and 100, column
// 1 covers x 30 to 129. Points right of the last column or below the last row give no cell, and
// points above the header's lower edge give the title.
Grid::Cell Grid::HitTest(POINT pt) const {
    Cell cell;
    int x = -m_leftX;
    for (int i = 0; i < ColumnCount(); ++i) {
        const int width = m_columns[static_cast<size_t>(i)].field.displayWidth;
        if (pt.x >= x && pt.x < x + width) {
            cell.position = i;
            break;
        }
        x += width;
    }
    if (cell.position < 0)
        return cell;
    if (pt.y < HeaderHeight()) {
        cell.row = -1;
        return cell;
    }
    const int row = m_topRow + (pt.y - HeaderHeight()) / LineHeight();
    if (row >= RowCount())
        return Cell{};
    cell.row = row;
    return cell;
}

void Grid::AddColumn(const GridField& field) {
    // Stores the running edit before the layout changes; if its text is refused it stays open, and
    // its indexes still hold because the new column goes last.
    EndEdit(true);
    Column column{field, CellFormat(field.letters[0], field.letters[1], field.dataWidth, field.format)};
    const int index = ColumnCount();
    const int offset = Offset(index);
    DWORD style = WS_CHILD | WS_BORDER;
    const char* cls = nullptr;
    if (field.editorKind == 'e') {
        cls = kGridEditClassName;
        style |= ES_AUTOHSCROLL;
    } else if (field.editorKind == 'k') {
        cls = kGridByteClassName;
        style |= ES_AUTOHSCROLL;
    } else if (field.editorKind == 'd') {
        cls = kGridDropClassName;
        style |= CBS_DROPDOWNLIST | WS_VSCROLL;
        // The edit fields get a border from the window style; a drop-down list goes without it.
        style &= ~static_cast<DWORD>(WS_BORDER);
    }
    if (cls) {
        column.editor = CreateWindowExA(0, cls, "", style, 0, 0, field.displayWidth, LineHeight(), m_hwnd,
                                        nullptr, nullptr, nullptr);
        if (column.editor) {
            // The editor must show text in the grid's font from the start; later changes reach it
            // through WM_SETFONT.
            SendMessageA(column.editor, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
            if (field.limit > 0 && field.editorKind != 'd')
                SendMessageA(column.editor, EM_LIMITTEXT, static_cast<WPARAM>(field.limit), 0);
        }
    }
    m_columns.push_back(std::move(column));
    // Widens each existing row by zero bytes at its end. Skipping this would leave the rows
    // shorter than m_rowSize and later copies would read past them.
    for (auto& row : m_rows)
        row.insert(row.begin() + offset, static_cast<size_t>(field.dataWidth), BYTE{0});
    m_rowSize += field.dataWidth;
    UpdateScrollBars();
    Redraw();
}

void Grid::DeleteColumn(int index) {
    if (index < 0 || index >= ColumnCount())
        return;
    // Drops the edit while its column index is still valid; the erase below shifts the later
    // columns down by one.
    EndEdit(false);
    const int offset = Offset(index);
    const int width = m_columns[static_cast<size_t>(index)].field.dataWidth;
    // Cuts the column's bytes out of each row. The offset and width were taken beforehand, as both
    // need the column still in the list. With widths 2, 4 and 8, deleting column 1 removes bytes 2
    // to 5 and leaves rows of 10.
    for (auto& row : m_rows)
        row.erase(row.begin() + offset, row.begin() + offset + width);
    m_rowSize -= width;
    HWND editor = m_columns[static_cast<size_t>(index)].editor;
    m_columns.erase(m_columns.begin() + index);
    // Destroyed after the column has left the list, so messages sent to the grid during the
    // destruction meet columns and rows that agree.
    if (editor)
        DestroyWindow(editor);
    ClampSelection();
    UpdateScrollBars();
    Redraw();
}

void Grid::AddRow(const BYTE* row) {
    m_rows.emplace_back(row, row + m_rowSize);
    // The first row gives the keyboard a cell to start from: cell 0, 0 becomes current and
    // selected unless a current cell exists already.
    if (m_current.row < 0 && ColumnCount() > 0) {
        m_current = Cell{0, 0};
        m_anchor = m_active = m_current;
    }
    UpdateScrollBars();
    Redraw();
}

// Copies the column's dataWidth bytes as stored, so buffer needs that much room. An open edit is
// not consulted: the caller gets the value from before it.
bool Grid::GetCell(int position, int row, void* buffer) const {
    if (position < 0 || position >= ColumnCount() || row < 0 || row >= RowCount() || !buffer)
        return false;
    const auto& column = m_columns[static_cast<size_t>(position)];
    std::memcpy(buffer, m_rows[static_cast<size_t>(row)].data() + Offset(position),
                static_cast<size_t>(column.field.dataWidth));
    return true;
}

bool Grid::SetCell(int position, int row, const void* buffer) {
    if (position < 0 || position >= ColumnCount() || row < 0 || row >= RowCount() || !buffer)
        return false;
    // An edit of this very cell is dropped, or its old text would overwrite the new value when the
    // edit ended.
    if (IsEditing() && m_editIndex == position && m_editRow == row)
        EndEdit(false);
    const auto& column = m_columns[static_cast<size_t>(position)];
    std::memcpy(m_rows[static_cast<size_t>(row)].data() + Offset(position), buffer,
                static_cast<size_t>(column.field.dataWidth));
    RECT rect = CellRect(position, row);
    Redraw(&rect);
    return true;
}

// The top left corner of the selection, whichever way it was extended: anchor (3, 5) and active
// (1, 9) give start (1, 5) and end (3, 9). A row of -1 marks whole columns, and a position of -1
// too means nothing is selected.
LRESULT Grid::SelectionStart() const {
    if (m_anchor.position < 0)
        return GridPackCell(-1, -1);
    const int position = std::min(m_anchor.position, m_active.position);
    const int row = m_columnSelection ? -1 : std::min(m_anchor.row, m_active.row);
    return GridPackCell(position, row);
}

LRESULT Grid::SelectionEnd() const {
    if (m_anchor.position < 0)
        return GridPackCell(-1, -1);
    const int position = std::max(m_anchor.position, m_active.position);
    const int row = m_columnSelection ? -1 : std::max(m_anchor.row, m_active.row);
    return GridPackCell(position, row);
}

void Grid::SelectCell(int position, int row, bool extend) {
    m_current = Cell{position, row};
    // A plain move starts a new selection here. Extending keeps the old anchor, except after a
    // column selection, whose anchor row was a mere placeholder.
    if (!extend || m_anchor.position < 0 || m_columnSelection)
        m_anchor = m_current;
    m_active = m_current;
    m_columnSelection = false;
    EnsureVisible(position, row);
    Redraw();
}

void Grid::SelectColumn(int position, bool extend) {
    // Shift extends from the anchor column only when columns are already selected; coming from a
    // cell selection the clicked column starts afresh.
    if (!extend || !m_columnSelection)
        m_anchor = Cell{position, 0};
    m_active = Cell{position, std::max(0, RowCount() - 1)};
    m_columnSelection = true;
    // The current cell moves to the clicked column but keeps its row. With no rows at all this
    // still sets row 0, so BeginEdit checks the row against RowCount.
    m_current = Cell{position, m_current.row >= 0 ? m_current.row : 0};
    Redraw();
}

void Grid::MoveCurrent(int dPosition, int dRow, bool extend) {
    // Also keeps the clamps below valid, since std::clamp needs an upper bound no smaller than the
    // lower one.
    if (ColumnCount() == 0 || RowCount() == 0)
        return;
    // Steps past an edge stop at it, which lets Home and End pass a whole ColumnCount: from
    // position 2 of 4, Home gives -2, clamped to 0, and End gives 6, clamped to 3. A missing
    // current cell counts as 0.
    const int position = std::clamp(std::max(m_current.position, 0) + dPosition, 0, ColumnCount() - 1);
    const int row = std::clamp(std::max(m_current.row, 0) + dRow, 0, RowCount() - 1);
    SelectCell(position, row, extend);
}

void Grid::EnsureVisible(int position, int row) {
    if (row >= 0) {
        // Scrolls by the least amount: a row above the view becomes the top one, a row below it
        // the last full one. With 9 visible rows, row 20 puts m_topRow at 12.
        if (row < m_topRow)
            m_topRow = row;
        else if (row >= m_topRow + VisibleRows())
            m_topRow = row - VisibleRows() + 1;
    }
    if (position >= 0 && position < ColumnCount()) {
        const RECT client = Client();
        const RECT cell = CellRect(position, -1);
        if (cell.left < 0)
            m_leftX += cell.left;
        else if (cell.right > client.right)
            m_leftX += std::min<int>(cell.right - client.right, cell.left);
    }
    UpdateScrollBars();
}

// Called after a column is deleted and on GRM_REFRESH. Positions are capped to the last column,
// not shifted: with the anchor at 3 of four columns, deleting one leaves it at 2.
void Grid::ClampSelection() {
    auto clamp = [&](Cell& cell) {
        if (ColumnCount() == 0 || RowCount() == 0) {
            cell = Cell{};
            return;
        }
        if (cell.position < 0)
            return;
        cell.position = std::min(cell.position, ColumnCount() - 1);
        cell.row = std::clamp(cell.row, 0, RowCount() - 1);
    };
    clamp(m_anchor);
    clamp(m_active);
    clamp(m_current);
    if (m_anchor.position < 0)
        m_columnSelection = false;
}

void Grid::UpdateScrollBars() {
    const RECT client = Client();
    int total = 0;
    for (const auto& column : m_columns)
        total += column.field.displayWidth;
    // Pulls the view back when columns vanish or the window grows: 500 pixels of columns in a
    // window of 300 allow an m_leftX of 200 at most.
    m_leftX = std::clamp(m_leftX, 0, std::max(0, total - static_cast<int>(client.right)));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range counts rows from 0 and a page is the full rows in view; a scroll bar's last
    // position is nMax - nPage + 1, so 100 rows with 10 visible stop at 90.
    info.nMax = std::max(0, RowCount() - 1);
    info.nPage = static_cast<UINT>(VisibleRows());
    info.nPos = m_topRow;
    SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
    // The same structure serves the horizontal bar, now in pixels; the mask, size and minimum
    // carry over.
    info.nMax = std::max(0, total - 1);
    info.nPage = static_cast<UINT>(std::max<LONG>(client.right, 1));
    info.nPos = m_leftX;
    SetScrollInfo(m_hwnd, SB_HORZ, &info, TRUE);
}

void Grid::Scroll(int bar, UINT code) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(m_hwnd, bar, &info);
    // One step is a row vertically and 16 pixels horizontally.
    const int line = bar == SB_VERT ? 1 : 16;
    const int page = std::max<int>(static_cast<int>(info.nPage), 1);
    int pos = info.nPos;
    switch (code) {
    case SB_LINEUP:
        pos -= line;
        break;
    case SB_LINEDOWN:
        pos += line;
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Taken from the scroll info rather than from the message, whose high word holds 16 bits
        // of the position at most.
        pos = info.nTrackPos;
        break;
    case SB_TOP:
        pos = info.nMin;
        break;
    case SB_BOTTOM:
        pos = info.nMax;
        break;
    // Other codes, such as the end of a scroll, move nothing and leave an open edit alone.
    default:
        return;
    }
    // The inner max matters when everything fits: 3 rows with a page of 10 give 2 - 10 + 1 = -7,
    // and the upper bound becomes nMin instead of falling below it.
    pos = std::clamp(pos, info.nMin, std::max(info.nMin, info.nMax - page + 1));
    // The editor window sits at its cell's screen position and does not move with the view, so the
    // edit is ended before scrolling.
    EndEdit(true);
    if (bar == SB_VERT)
        m_topRow = pos;
    else
        m_leftX = pos;
    UpdateScrollBars();
    Redraw();
}

// A null initial opens the stored value with all of it selected, as F2 and a double click do; a
// typed character passed as initial replaces the value and leaves the caret behind it.
void Grid::BeginEdit(const char* initial) {
    if (m_current.position < 0 || m_current.row < 0 || m_current.position >= ColumnCount() ||
        m_current.row >= RowCount())
        return;
    // Ends an edit in another cell first, as the grid has just one pair of edit indexes.
    EndEdit(true);
    const Column& column = m_columns[static_cast<size_t>(m_current.position)];
    if (!column.editor || (column.field.flags & GRID_FIELD_READONLY)) {
        MessageBeep(0);
        return;
    }
    // Must precede CellRect below: scrolling changes the rectangle in which the editor is placed.
    EnsureVisible(m_current.position, m_current.row);
    m_editIndex = m_current.position;
    m_editRow = m_current.row;
    const BYTE* value = m_rows[static_cast<size_t>(m_editRow)].data() + Offset(m_editIndex);
    const std::string text = initial ? std::string(initial) : column.format.Text(value);
    RECT rect = CellRect(m_editIndex, m_editRow);
    if (column.field.editorKind == 'd') {
        // Searches the whole list (-1) for an entry that begins with the cell's text and selects
        // it.
        SendMessageA(column.editor, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(text.c_str()));
        // A combo box's height includes its dropped list, hence eight lines rather than the cell's
        // own height.
        MoveWindow(column.editor, rect.left, rect.top, rect.right - rect.left, LineHeight() * 8, TRUE);
    } else {
        SetWindowTextA(column.editor, text.c_str());
        MoveWindow(column.editor, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
        const int end = static_cast<int>(text.size());
        // For a typed "7" the range is 1 to 1, an empty selection after the character, so the next
        // key appends. For a stored value it is 0 to the end, so the next key replaces it.
        SendMessageA(column.editor, EM_SETSEL, initial ? end : 0, end);
    }
    ShowWindow(column.editor, SW_SHOW);
    SetFocus(column.editor);
}

void Grid::EndEdit(bool keep) {
    // Ending twice does nothing. That matters because an editor losing the focus posts an end
    // message, which may arrive when the edit is already over.
    if (!IsEditing())
        return;
    const int index = m_editIndex;
    const int row = m_editRow;
    m_editIndex = m_editRow = -1; // first: hiding the editor takes its focus away
    Column& column = m_columns[static_cast<size_t>(index)];
    bool accepted = true;
    if (keep && row < RowCount()) {
        std::string text;
        if (column.field.editorKind == 'd') {
            // Negative when no entry is chosen.
            const LRESULT choice = SendMessageA(column.editor, CB_GETCURSEL, 0, 0);
            if (choice >= 0) {
                const LRESULT length =
                    SendMessageA(column.editor, CB_GETLBTEXTLEN, static_cast<WPARAM>(choice), 0);
                // One byte more than the length for the terminator; an error result of -1 counts
                // as 0. The resize after the call drops the terminator and any unused tail.
                text.assign(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
                SendMessageA(column.editor, CB_GETLBTEXT, static_cast<WPARAM>(choice),
                             reinterpret_cast<LPARAM>(text.data()));
                text.resize(std::strlen(text.c_str()));
            } else {
                keep = false; // nothing chosen: the cell keeps its value
            }
        } else {
            const int length = GetWindowTextLengthA(column.editor);
            text.assign(static_cast<size_t>(length) + 1, '\0');
            GetWindowTextA(column.editor, text.data(), length + 1);
            text.resize(std::strlen(text.c_str()));
        }
        if (keep) {
            BYTE* value = m_rows[static_cast<size_t>(row)].data() + Offset(index);
            // Parse writes straight into the row's bytes; its result decides whether the edit
            // closes.
            accepted = column.format.Parse(text, value);
        }
    }
    // Restores the indexes cleared above, so the still visible editor belongs to its cell again,
    // and returns the focus to it for correction.
    if (!accepted) {
        // A text the column cannot hold: the edit goes on.
        m_editIndex = index;
        m_editRow = row;
        MessageBeep(0);
        SetFocus(column.editor);
        return;
    }
    // A focused editor hands the focus to the grid as it hides; with none anywhere the grid takes it.
    ShowWindow(column.editor, SW_HIDE);
    if (GetFocus() == nullptr)
        SetFocus(m_hwnd);
    RECT rect = CellRect(index, row);
    Redraw(&rect);
}

// Reached when the grid itself has the focus; a focused editor handles Enter and Escape in
// EditorMessage and sends the grid its end message.
LRESULT Grid::OnKeyDown(WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_RETURN:
        EndEdit(true);
        return 0;
    case VK_ESCAPE:
        EndEdit(false);
        return 0;
    case VK_F2:
        BeginEdit(nullptr);
        return 0;
    case VK_LEFT:
        MoveCurrent(-1, 0, shift);
        return 0;
    case VK_RIGHT:
        MoveCurrent(1, 0, shift);
        return 0;
    case VK_UP:
        MoveCurrent(0, -1, shift);
        return 0;
    case VK_DOWN:
        MoveCurrent(0, 1, shift);
        return 0;
    case VK_PRIOR:
        MoveCurrent(0, -VisibleRows(), shift);
        return 0;
    case VK_NEXT:
        MoveCurrent(0, VisibleRows(), shift);
        return 0;
    case VK_HOME:
        // Home and End stay within the current row; shift extends the selection.
        MoveCurrent(-ColumnCount(), 0, shift);
        return 0;
    case VK_END:
        MoveCurrent(ColumnCount(), 0, shift);
        return 0;
    default:
        return DefWindowProcA(m_hwnd, WM_KEYDOWN, key, 0);
    }
}

void Grid::OnButtonDown(LPARAM lParam, bool doubleClick) {
    EndEdit(true);
    if (GetFocus() != m_hwnd)
        SetFocus(m_hwnd);
    // The casts keep the sign, as a captured mouse reports points left of or above the window:
    // 0xFFFB is -5, not 65531.
    const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const Cell cell = HitTest(pt);
    if (cell.position < 0)
        return;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (cell.row < 0) {
        SelectColumn(cell.position, shift);
        return;
    }
    SelectCell(cell.position, cell.row, shift);
    // A double click edits the cell and starts no drag, since capturing the mouse would keep it
    // from the editor.
    if (doubleClick) {
        BeginEdit(nullptr);
        return;
    }
    m_tracking = true;
    // Capture brings the moves and the release even outside the window; without it a release
    // elsewhere would leave m_tracking set.
    SetCapture(m_hwnd);
}

// Draws column by column, each with its title and then the rows from m_topRow to the bottom edge.
// It fills the whole client area itself, which is why GridProc suppresses the background erase.
void Grid::Paint(HDC dc) {
    const RECT client = Client();
    HBRUSH background = m_background ? m_background : GetSysColorBrush(COLOR_WINDOW);
    FillRect(dc, &client, background);
    HGDIOBJ oldFont = SelectObject(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    HPEN grid = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, grid);
    const LRESULT start = SelectionStart();
    const LRESULT end = SelectionEnd();
    // Reads the packed corners just as an outside caller would: a start position of -1 selects
    // nothing, and a start row of -1 selects every row of the columns between.
    auto selected = [&](int position, int row) {
        if (GridCellPosition(start) < 0)
            return false;
        if (position < GridCellPosition(start) || position > GridCellPosition(end))
            return false;
        return GridCellRow(start) < 0 || (row >= GridCellRow(start) && row <= GridCellRow(end));
    };
    for (int position = 0; position < ColumnCount(); ++position) {
        const Column& column = m_columns[static_cast<size_t>(position)];
        RECT title = CellRect(position, -1);
        // Columns run left to right, so the first one past the right edge ends the loop, while one
        // scrolled off to the left is merely skipped.
        if (title.left >= client.right)
            break;
        if (title.right <= 0)
            continue;
        FillRect(dc, &title, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &title, EDGE_RAISED, BF_RECT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        RECT text = title;
        InflateRect(&text, -3, 0);
        DrawTextA(dc, column.field.name.c_str(), -1, &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        const int offset = Offset(position);
        for (int row = m_topRow; row < RowCount(); ++row) {
            RECT cell = CellRect(position, row);
            if (cell.top >= client.bottom)
                break;
            const bool on = selected(position, row);
            if (on)
                FillRect(dc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(on                                           ? COLOR_HIGHLIGHTTEXT
                                         : (column.field.flags & GRID_FIELD_READONLY) ? COLOR_GRAYTEXT
                                                                                      : COLOR_WINDOWTEXT));
            const std::string value = column.format.Text(m_rows[static_cast<size_t>(row)].data() + offset);
            RECT inner = cell;
            InflateRect(&inner, -3, 0);
            DrawTextA(dc, value.c_str(), -1, &inner,
                      (column.format.IsNumber() ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE |
                          DT_END_ELLIPSIS);
            MoveToEx(dc, cell.left, cell.bottom - 1, nullptr);
            LineTo(dc, cell.right - 1, cell.bottom - 1);
            // LineTo leaves out its end point, so the line aims one pixel above the cell to reach
            // its top row of pixels.
            LineTo(dc, cell.right - 1, cell.top - 1);
            if (position == m_current.position && row == m_current.row && GetFocus() == m_hwnd) {
                RECT focus = cell;
                InflateRect(&focus, -1, -1);
                DrawFocusRect(dc, &focus);
            }
        }
    }
    // The pen has to leave the device context before it is deleted; the font is put back as the
    // context's owner expects.
    SelectObject(dc, oldPen);
    DeleteObject(grid);
    SelectObject(dc, oldFont);
}

LRESULT Grid::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT:
        // The handle is kept, not copied, so the font must outlive its use here. The editors get
        // the same one.
        m_font = reinterpret_cast<HFONT>(wParam);
        for (const auto& column : m_columns)
            if (column.editor)
                SendMessageA(column.editor, WM_SETFONT, wParam, FALSE);
        if (LOWORD(lParam))
            Redraw();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    // Keeps arrow keys and characters coming to the grid inside a dialog, which would otherwise
    // use them for navigation.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE:
        UpdateScrollBars();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus rectangle is drawn only while the grid has the focus, so the current cell is
        // repainted on either change.
        if (m_current.position >= 0) {
            RECT rect = CellRect(m_current.position, m_current.row);
            Redraw(&rect);
        }
        return 0;
    case WM_KEYDOWN:
        return OnKeyDown(wParam);
    case WM_CHAR:
        // Printable characters open an edit that starts with the typed one; control codes and 0x7F
        // are left out, as Enter, Escape and the like act through WM_KEYDOWN.
        if (wParam >= 0x20 && wParam != 0x7F && !IsEditing()) {
            const char text[2] = {static_cast<char>(wParam), 0};
            BeginEdit(text);
        }
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(lParam, false);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnButtonDown(lParam, true);
        return 0;
    case WM_MOUSEMOVE:
        if (m_tracking) {
            const Cell cell =
                HitTest(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            // The drag moves the active end and leaves the anchor. Points over the title or off
            // the cells change nothing, and the compare avoids a repaint while the mouse stays in
            // one cell.
            if (cell.position >= 0 && cell.row >= 0 &&
                (cell.position != m_active.position || cell.row != m_active.row)) {
                m_active = cell;
                m_current = cell;
                Redraw();
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            m_tracking = false;
            ReleaseCapture();
        }
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        // One row per wheel message, whatever the size of the turn.
        Scroll(SB_VERT, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN);
        return 0;
    case WM_COMMAND:
        // A drop-down editor's choice ends its edit.
        if (HIWORD(wParam) == CBN_SELENDOK && IsEditing() &&
            reinterpret_cast<HWND>(lParam) == m_columns[static_cast<size_t>(m_editIndex)].editor)
            EndEdit(true);
        return 0;
    case kEndEditMessage:
        EndEdit(wParam != 0);
        return 0;

    // Returns the previous brush so that the caller, who owns both, can restore or delete it. A
    // null brush brings back the system window colour.
    case GRM_SETBKBRUSH: {
        HBRUSH previous = m_background;
        m_background = reinterpret_cast<HBRUSH>(wParam);
        if (lParam)
            Redraw();
        return reinterpret_cast<LRESULT>(previous);
    }
    case GRM_REFRESH:
        // A nonzero wParam also stores the open edit and brings the selection back within bounds;
        // zero just updates the bars and repaints.
        if (wParam) {
            EndEdit(true);
            ClampSelection();
        }
        UpdateScrollBars();
        Redraw();
        return 0;
    case GRM_SETHEADERHEIGHT:
        m_headerHeight = static_cast<int>(wParam);
        Redraw();
        return 0;
    case GRM_SETLINEHEIGHT:
        m_lineHeight = static_cast<int>(wParam);
        UpdateScrollBars();
        Redraw();
        return 0;
    case GRM_GETROWCOUNT:
        return RowCount();
    case GRM_GETSELSTART:
        return SelectionStart();
    case GRM_GETSELEND:
        return SelectionEnd();
    case GRM_ADDFIELD:
        // The handle comes from the caller as a bare number, so it is checked against the known
        // fields before being dereferenced.
        if (!IsField(lParam))
            return 0;
        AddColumn(*reinterpret_cast<const GridField*>(lParam));
        return 1;
    case GRM_DELETECOLUMN:
        DeleteColumn(static_cast<int>(wParam));
        return 0;
    case GRM_ADDROW:
        if (!lParam)
            return 0;
        AddRow(reinterpret_cast<const BYTE*>(lParam));
        return 1;
    case GRM_POSITIONTOINDEX: {
        // The cast makes 0xFFFF a -1, which is refused; a valid position is its own index.
        const int position = static_cast<short>(LOWORD(wParam));
        return position >= 0 && position < ColumnCount() ? position : -1;
    }
    case GRM_GETCURRENTCELL:
        return GridPackCell(m_current.position, m_current.row);
    case GRM_GETROW: {
        const auto row = static_cast<int>(wParam);
        if (row < 0 || row >= RowCount() || !lParam)
            return 0;
        // Stores an edit in this row first, so that the copy holds what the user typed. The
        // caller's buffer needs m_rowSize bytes.
        if (IsEditing() && m_editRow == row)
            EndEdit(true);
        std::memcpy(reinterpret_cast<void*>(lParam), m_rows[static_cast<size_t>(row)].data(),
                    static_cast<size_t>(m_rowSize));
        return 1;
    }
    case GRM_SETROW: {
        const auto row = static_cast<int>(wParam);
        if (row < 0 || row >= RowCount() || !lParam)
            return 0;
        // The new row replaces all values, so an edit in it is dropped rather than stored over
        // them later.
        if (IsEditing() && m_editRow == row)
            EndEdit(false);
        const auto* source = reinterpret_cast<const BYTE*>(lParam);
        m_rows[static_cast<size_t>(row)].assign(source, source + m_rowSize);
        Redraw();
        return 1;
    }
    case GRM_GETEDITOR: {
        const auto index = static_cast<int>(wParam);
        return index >= 0 && index < ColumnCount()
                   ? reinterpret_cast<LRESULT>(m_columns[static_cast<size_t>(index)].editor)
                   : 0;
    }
    case GRM_GETEDITORKIND: {
        const auto index = static_cast<int>(wParam);
        // Answers 0 for a column without an editor window, otherwise the letter of its kind.
        if (index < 0 || index >= ColumnCount() || !m_columns[static_cast<size_t>(index)].editor)
            return 0;
        return m_columns[static_cast<size_t>(index)].field.editorKind;
    }
    default:
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

// The Grid pointer lives in the window's extra bytes. Messages arriving before WM_NCCREATE find
// none and take the default handling; WM_NCCREATE creates the object and then goes through Handle
// like the rest.
LRESULT CALLBACK GridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Grid*>(GetWindowLongPtrA(hwnd, 0));
    if (!self) {
        if (message != WM_NCCREATE)
            return DefWindowProcA(hwnd, message, wParam, lParam);
        self = new Grid(hwnd);
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
    }
    switch (message) {
    case WM_ERASEBKGND:
        // Claims the erase as done; Paint covers the background, and erasing first would flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        self->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCDESTROY:
        // Cleared before the delete, so a later message to this window finds no object and goes to
        // the default procedure.
        SetWindowLongPtrA(hwnd, 0, 0);
        delete self;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
        return self->Handle(message, wParam, lParam);
    }
}

// The editors: the standard edit field and drop-down list, which tell their grid when an edit
// ends (Enter, Escape, or the focus leaving them) and take every key while they edit.
LRESULT EditorMessage(WNDPROC base, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // Asks a dialog to leave Enter, Escape and Tab to the editor, where they end the edit.
        return CallWindowProcA(base, hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB) {
            // Sent, so the edit is over or refused before the key returns. Enter and Tab store the
            // text, Escape drops it.
            SendMessageA(GetParent(hwnd), kEndEditMessage, wParam != VK_ESCAPE, 0);
            return 0;
        }
        break;
    case WM_CHAR:
        // The characters belonging to the keys handled above; passed on, they would reach the edit
        // field as input.
        if (wParam == '\r' || wParam == 0x1B || wParam == '\t')
            return 0;
        break;
    case WM_KILLFOCUS:
        // Posted rather than sent, so the grid ends the edit once the focus change is complete. A
        // hidden editor posts nothing, as its edit has already ended.
        if (IsWindowVisible(hwnd))
            PostMessageA(GetParent(hwnd), kEndEditMessage, TRUE, 0);
        break;
    default:
        break;
    }
    return CallWindowProcA(base, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK EditEditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return EditorMessage(s_editProc, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK DropEditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Lets callers add list entries to the drop-down without knowing that it is a combo box;
    // lParam is the string.
    if (message == GRM_ADDCHOICE)
        return CallWindowProcA(s_comboProc, hwnd, CB_ADDSTRING, 0, lParam);
    return EditorMessage(s_comboProc, hwnd, message, wParam, lParam);
}

// The cell window classes nothing edits in: plain edit fields.
LRESULT CALLBACK CellProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(s_editProc, hwnd, message, wParam, lParam);
}

// Registers a copy of a standard class under a new name with another procedure. The copied extra
// bytes and style are what the base procedure relies on. Pass base to save that procedure; if the
// base class is unknown, nothing is registered.
void RegisterLike(const char* baseName, const char* name, WNDPROC proc, WNDPROC* base) {
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, baseName, &wc))
        return;
    if (base)
        *base = wc.lpfnWndProc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    wc.hInstance = nullptr;
    RegisterClassA(&wc);
}

} // namespace

// May be called repeatedly and from several threads: the registration runs once.
BOOL WINAPI GridInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSA wc{};
        // Without this style Windows sends no double click messages and a double click could not
        // start an edit.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = GridProc;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = kGridClassName;
        RegisterClassA(&wc);
        RegisterLike("Edit", kGridEditClassName, EditEditorProc, &s_editProc);
        // Shares its procedure with the class above, which has already saved the base, so null is
        // passed here.
        RegisterLike("Edit", kGridByteClassName, EditEditorProc, nullptr);
        RegisterLike("ComboBox", kGridDropClassName, DropEditorProc, &s_comboProc);
        for (const char* name :
             {kGridCellClassName, kGridCellFClassName, kGridCellGClassName, kGridCellHClassName})
            RegisterLike("Edit", name, CellProc, nullptr);
    });
    return TRUE;
}

HGRIDFIELD WINAPI GridCreateField(LPCSTR name, WORD flags, int displayWidth, int limit, BYTE letter1,
                                  BYTE letter2, BYTE byte3, BYTE byte4, int dataWidth, BYTE editorKind,
                                  int editorParam, LPCSTR format) {
    // Checked here so that later code can rely on it: the width is positive and bounded, and the
    // format knows how to show and parse it. A failed check gives a null handle.
    if (!name || dataWidth < 1 || dataWidth > kGridMaxDataWidth ||
        !CellFormat::Known(letter1, letter2, dataWidth))
        return nullptr;
    if (editorKind != 0 && editorKind != 'e' && editorKind != 'd' && editorKind != 'k')
        return nullptr;
    GridField field;
    field.name = name;
    field.flags = flags;
    field.displayWidth = std::max(displayWidth, 1);
    field.limit = limit;
    field.letters[0] = letter1;
    field.letters[1] = letter2;
    field.letters[2] = byte3;
    field.letters[3] = byte4;
    field.dataWidth = dataWidth;
    field.editorKind = editorKind;
    field.editorParam = editorParam;
    field.format = format ? format : "";
    // Taken after the field is filled in, so the lock covers just the insertion into the two
    // containers, which must agree.
    std::lock_guard lock(s_fieldsLock);
    GridField& stored = s_fields.emplace_back(std::move(field));
    s_liveFields.insert(&stored);
    return &stored;
}

// The casts turn 0xFFFF into -1, which GetCell refuses like any other cell out of range; a window
// that is not a grid also gives FALSE.
BOOL WINAPI GridGetCell(HWND grid, WORD position, WORD row, void* buffer) {
    Grid* self = GridOf(grid);
    return self && self->GetCell(static_cast<short>(position), static_cast<short>(row), buffer);
}

BOOL WINAPI GridSetCell(HWND grid, WORD position, WORD row, const void* buffer) {
    Grid* self = GridOf(grid);
    return self && self->SetCell(static_cast<short>(position), static_cast<short>(row), buffer);
}
