// The item table and its dialogs: columns from what every record holds, values through the rows
// and back, paste and copy of one value, a property added to or deleted from all records, the
// write-back's failures, and the small item dialogs.
#include "dialogs/item_dialogs.h"
#include "dialogs/item_list_dialog.h"
#include "dialogs/item_table.h"
#include "dialogs/table_controls.h"
#include "foundation/message_log.h"
#include "foundation/resource_text.h"
#include "params/items/enum_prop_item.h"
#include "params/items/item_link.h"
#include "params/items/number_prop_item.h"
#include "params/items/text_prop_item.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/grid/grid.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/dialogs/refusing_set.h"
#include "tests/support/when_idle.h"

#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Both the header and each row are set to this height in Fill, so a cell's vertical place can be
// worked out from its row number instead of being asked from the grid.
constexpr int kLine = 20;

// A record: a property set of one object.
std::unique_ptr<CNamedCollection> Record(const char* name, int32_t nCount, BYTE nShown) {
    // Each record starts with the same three members in the same order, so a table filled from
    // plain records has Name at position 0, Count at 1 and Shown at 2. Several tests lean on that
    // order, for instance when a new property is expected at position 3.
    auto pRecord = std::make_unique<CNamedCollection>("Record");
    pRecord->AddItem(new CTextPropItem("Name", name, -1), FALSE);
    pRecord->AddItem(new CNumberPropItem("Count", nCount, "", -1), FALSE);
    pRecord->AddItem(new CBoolPropItem("Shown", nShown, -1), FALSE);
    return pRecord;
}

// Gives nullptr both when the name is missing and when the member is of another kind, because the
// cast is a dynamic one. The tests dereference the result directly, so ask only for a member the
// record is known to hold as a T.
template <class T>
T* Member(const CNamedCollection& record, const char* name) {
    return dynamic_cast<T*>(record.LookupByName(name));
}

// The fixture owns the records and lends them to the table through an array of plain pointers. A
// test adds its records first, changes them as it needs, then calls Fill, which creates the grid.
// From then on the tests drive the grid with real clicks and keys and look at both the cells and
// the records. The dialog tests use the same records but leave Fill out and let the dialog make
// its own table.
class ItemTable : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        GridInit();
        WdResetMessageBoxScript();
    }
    // The order matters: the table goes first, while its host window and the records it was given
    // still exist. The host is null in tests that never called Fill, hence the check. The base
    // fixture is taken down last, as it was set up first.
    void TearDown() override {
        m_pTable.reset();
        if (m_hHost)
            ::DestroyWindow(m_hHost);
        m_records.clear();
        FrameTest::TearDown();
    }

    void AddRecord(std::unique_ptr<CNamedCollection> pRecord) {
        // The plain pointer is stored before the unique_ptr is moved from. The record itself does
        // not move when ownership does, nor when the vector grows, so the pointer in the array
        // stays good until m_records is cleared.
        m_array.Add(pRecord.get());
        m_records.push_back(std::move(pRecord));
    }
    // The table on a grid of its own, filled from the records.
    void Fill(const CStringList* pOrder = nullptr) {
        m_hHost = ::CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr,
                                    nullptr, nullptr);
        // A null order leaves the columns in the order the table finds by itself; otherwise the
        // list names those wanted in front. The records are handed over before the window is
        // created, so the grid comes up with its columns and rows.
        m_pTable = std::make_unique<CItemTable>();
        m_pTable->SetRecords(m_array, pOrder);
        // A failed ASSERT leaves only this helper and not the test that called it, so a test goes
        // on after a failed creation and its later lines may then fail for that reason alone.
        ASSERT_TRUE(m_pTable->Create("", WS_VISIBLE | WS_BORDER, CRect(0, 0, 600, 300),
                                     CWnd::FromHandle(m_hHost), 2501));
        // Fixed heights replace whatever the grid would derive from its font, since ClickCell and
        // ClickTitle compute their points from kLine. Without these two messages the clicks could
        // land on another row.
        m_pTable->GridMessage(GRM_SETLINEHEIGHT, kLine, 0);
        m_pTable->GridMessage(GRM_SETHEADERHEIGHT, kLine, 1);
        Pump();
    }
    std::vector<std::string> ColumnNames() const {
        std::vector<std::string> names;
        for (const auto& pColumn : m_pTable->GetColumns())
            names.emplace_back(static_cast<LPCSTR>(pColumn->GetName()));
        return names;
    }
    // The position in the column list is used directly as the grid's field number, so the two
    // orders must agree. A missing name gives -1, which becomes 65535 once cast to WORD for a cell
    // call, a field no test table has.
    int PositionOf(const char* name) const {
        const auto& columns = m_pTable->GetColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->GetName() == name)
                return static_cast<int>(i);
        return -1;
    }
    // Adds up the widths of the columns to the left and goes 10 pixels into the wanted one. With
    // widths of 80 and 60 in front, position 2 gives 80 + 60 + 10 = 150. This holds while the grid
    // is not scrolled sideways and the column is wider than 10 pixels.
    int XOf(int position) const {
        int x = 0;
        for (int i = 0; i < position; ++i)
            x += m_pTable->GetColumns()[static_cast<size_t>(i)]->m_nDisplayWidth;
        return x + 10;
    }
    // Skips the header and aims at the middle of the row: row 0 is hit at y = 20 + 0 + 10 = 30 and
    // row 1 at y = 20 + 20 + 10 = 50. One click selects the cell, and a second one on the same
    // cell opens its editor.
    void ClickCell(int position, int row) {
        Click(m_pTable->m_hWnd, XOf(position), kLine + row * kLine + kLine / 2);
        Pump();
    }
    // The point at y = 10 lies inside the header, so the click selects the whole column and not a
    // cell. Pasting onto all rows and deleting a column both start from this kind of selection.
    void ClickTitle(int position) {
        Click(m_pTable->m_hWnd, XOf(position), kLine / 2);
        Pump();
    }
    // The clipboard has to be open before it can be emptied. If it cannot be opened, the old
    // content stays and nothing is reported here.
    static void ClearClipboard() {
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }
    // Ctrl goes down before the key and up after it, so that a key typed later counts as a plain
    // one again. Pump then lets the windows handle the input before the test looks at the result.
    static void CtrlKey(unsigned key) {
        Display().Key(VK_CONTROL, true);
        Display().TypeKey(key);
        Display().Key(VK_CONTROL, false);
        Pump();
    }
    // For columns whose cells travel as text, which includes a choice column, where the text is
    // the choice's label. The buffer is larger than the 128 bytes a text field takes in a row.
    std::string CellText(int position, int row) const {
        char text[256] = {};
        EXPECT_TRUE(GridGetCell(m_pTable->m_hWnd, static_cast<WORD>(position), static_cast<WORD>(row), text));
        return text;
    }
    // For columns whose cells travel as a 32-bit integer, which are the number and the yes/no
    // properties. A real property needs a double as its buffer, so it is read with GridGetCell
    // directly. If the call fails, the test is marked as failed and 0 is returned.
    int32_t CellNumber(int position, int row) const {
        int32_t value = 0;
        EXPECT_TRUE(
            GridGetCell(m_pTable->m_hWnd, static_cast<WORD>(position), static_cast<WORD>(row), &value));
        return value;
    }

    // The owner of the records. They must outlive the table, which works on them through m_array.
    std::vector<std::unique_ptr<CNamedCollection>> m_records;
    // Holds the same records in the same order as m_records but owns nothing; row i of the table
    // stands for m_records[i].
    CObArray m_array;
    HWND m_hHost = nullptr;
    std::unique_ptr<CItemTable> m_pTable;
};

// Of the first record's four members, Note is missing from the second and Count is of another kind
// there, which leaves Name and Shown. The order list then puts Shown in front of Name.
TEST_F(ItemTable, ColumnsAreWhatEveryRecordHoldsInAKindTheFirstTakesOrderedAsAsked) {
    AddRecord(Record("U1", 1, 0));
    AddRecord(Record("U2", 2, 1));
    m_records[0]->AddItem(new CTextPropItem("Note", "only here", -1), FALSE);
    // The second record holds Count as a text: no column takes both.
    m_records[1]->DeleteByName("Count");
    m_records[1]->AddItem(new CTextPropItem("Count", "2", -1), FALSE);
    CStringList order(10);
    for (const char* name : {"Shown", "Missing", "Name", "Shown"})
        order.AddTail(name);
    Fill(&order);
    EXPECT_EQ(ColumnNames(), (std::vector<std::string>{"Shown", "Name"}))
        << "a name that matches nothing is skipped, one named twice moves once";
    // Four bytes for Shown, which travels as a 32-bit integer, and 128 for the text of Name. A
    // column too many would show up here as a larger row.
    EXPECT_EQ(m_pTable->GetRowSize(), 4 + 128);
    EXPECT_EQ(m_pTable->GridMessage(GRM_GETROWCOUNT), 2);
}

// Two ways to the same rule: Ref is added to its record after Name, Count and Shown and still
// becomes the first column, and AddColumn puts a fixed property before a plain one already in the
// list.
TEST_F(ItemTable, FixedPropertiesComeFirstAndReadOnlyOnesMarkTheirColumn) {
    AddRecord(Record("U1", 1, 0));
    auto* pFixed = new CTextPropItem("Ref", "R1", -1);
    pFixed->SetFixed(TRUE);
    m_records[0]->AddItem(pFixed, FALSE);
    CItemColumnList list;
    CTextPropItem plain("Plain", "", -1);
    CTextPropItem fixed("Fixed", "", -1);
    fixed.SetFixed(TRUE);
    // This table never gets a window; AddColumn works on the list passed to it, so the ordering
    // can be checked without a grid.
    CItemTable table;
    table.AddColumn(&plain, list);
    table.AddColumn(&fixed, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetName(), CString("Fixed"))
        << "a fixed property arriving late goes before the others";

    // Set before Fill, because the flags are read from the columns that Fill builds.
    Member<CNumberPropItem>(*m_records[0], "Count")->SetReadOnly(TRUE);
    Fill();
    EXPECT_EQ(ColumnNames().front(), "Ref");
    EXPECT_TRUE(m_pTable->GetColumns()[static_cast<size_t>(PositionOf("Count"))]->m_nFlags &
                GRID_FIELD_READONLY);
}

// The three names meet the end of the text field in different ways: plain letters are cut at 126
// bytes, two-byte characters one byte earlier, and a text made of continuation bytes alone down to
// nothing.
TEST_F(ItemTable, ValuesTravelThroughTheRowsAndBackCutWhereTheFieldEnds) {
    AddRecord(Record(std::string(130, 'x').c_str(), 7, 0xFF));
    // One letter and 70 characters of two bytes make 141 bytes. The leading letter shifts the
    // characters to odd offsets, so one of them sits at bytes 125 and 126. A cut at 126 bytes
    // would keep half of it, so the cut moves back to 125: the letter and 62 whole characters.
    std::string accented = "x";
    for (int i = 0; i < 70; ++i)
        accented += "\xC3\xA9";
    AddRecord(Record(accented.c_str(), 0, 0));
    AddRecord(Record(std::string(130, '\x80').c_str(), 0, 0));
    for (const auto& pRecord : m_records)
        pRecord->AddItem(new CRealPropItem("Scale", 2.5, "", -1), FALSE);
    Fill();
    const int name = PositionOf("Name");
    EXPECT_EQ(CellText(name, 0), std::string(126, 'x'));
    EXPECT_EQ(CellText(name, 1), accented.substr(0, 125)) << "cut before a character it would split";
    EXPECT_EQ(CellText(name, 2), "") << "stray continuation bytes leave nothing to cut on";
    // Shown holds the byte 0xFF. Read as a signed byte it is -1, and as a 32-bit integer it stays
    // -1. On the way back the low byte is taken, which gives 0xFF again, as checked after
    // ApplyRows below.
    EXPECT_EQ(CellNumber(PositionOf("Shown"), 0), -1) << "the byte travels sign-extended";
    EXPECT_EQ(CellNumber(PositionOf("Count"), 0), 7);
    double shownScale = 0;
    EXPECT_TRUE(GridGetCell(m_pTable->m_hWnd, static_cast<WORD>(PositionOf("Scale")), 0, &shownScale));
    EXPECT_DOUBLE_EQ(shownScale, 2.5);

    const int32_t count = 12;
    ASSERT_TRUE(GridSetCell(m_pTable->m_hWnd, static_cast<WORD>(PositionOf("Count")), 0, &count));
    const double scale = 4.25;
    ASSERT_TRUE(GridSetCell(m_pTable->m_hWnd, static_cast<WORD>(PositionOf("Scale")), 0, &scale));
    // The write-back takes every cell and not just the edited ones. The name of the first record
    // therefore comes back with 126 of its 130 letters, although nobody touched that cell.
    m_pTable->ApplyRows();
    const CNamedCollection& record = *m_records[0];
    EXPECT_EQ(Member<CTextPropItem>(record, "Name")->GetValueText(), CString(std::string(126, 'x').c_str()));
    EXPECT_EQ(Member<CNumberPropItem>(record, "Count")->GetValue(), 12);
    EXPECT_EQ(Member<CBoolPropItem>(record, "Shown")->GetValue(), 0xFF);
    EXPECT_DOUBLE_EQ(Member<CRealPropItem>(record, "Scale")->GetValue(), 4.25);
}

// Rows are written one after the other and nothing is rolled back: with the second row withheld,
// the first record already has its 50 while the second keeps its 2.
TEST_F(ItemTable, AWriteBackStopsAtARowTheGridDoesNotDeliverWithTheRowsBeforeItTaken) {
    AddRecord(Record("A", 1, 0));
    AddRecord(Record("B", 2, 0));
    Fill();
    const int32_t count = 50;
    GridSetCell(m_pTable->m_hWnd, static_cast<WORD>(PositionOf("Count")), 0, &count);
    GridSetCell(m_pTable->m_hWnd, static_cast<WORD>(PositionOf("Count")), 1, &count);
    // A grid that does not deliver its second row.
    static WNDPROC s_gridProc = nullptr;
    // The replaced procedure is kept in a static, because the lambda below must be free of
    // captures to turn into a plain window procedure. It has to be stored before the new procedure
    // is set, since the lambda passes every other message on to it.
    s_gridProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_pTable->m_hWnd, GWLP_WNDPROC));
    ::SetWindowLongPtrA(
        m_pTable->m_hWnd, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // Row numbers start at 0, so this withholds the second row and lets the first through.
            if (message == GRM_GETROW && wParam == 1)
                return 0;
            return ::CallWindowProcA(s_gridProc, hWnd, message, wParam, lParam);
        }));
    int nCode = 0;
    try {
        m_pTable->ApplyRows();
    } catch (CTableException* pException) {
        // The exception is thrown as a pointer that the catcher must release with Delete, so the
        // code is read first.
        nCode = pException->GetCode();
        pException->Delete();
    }
    ::SetWindowLongPtrA(m_pTable->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_gridProc));
    // The grid's own procedure is back in place before this point, so the second ApplyRows below
    // gets all its rows and stops for another reason.
    EXPECT_EQ(nCode, WD_TABLE_NO_ROW);
    EXPECT_EQ(Member<CNumberPropItem>(*m_records[0], "Count")->GetValue(), 50);
    EXPECT_EQ(Member<CNumberPropItem>(*m_records[1], "Count")->GetValue(), 2);

    // A record that lost a member of a column stops it with code 2.
    m_records[0]->DeleteByName("Count");
    // Cleared so that a call that throws nothing shows up as 0 and not as the code left from the
    // first attempt.
    nCode = 0;
    try {
        m_pTable->ApplyRows();
    } catch (CTableException* pException) {
        nCode = pException->GetCode();
        pException->Delete();
    }
    EXPECT_EQ(nCode, WD_TABLE_NO_MEMBER);
}

// A reported table failure logs its code's own message after the report; a code outside one to
// seven adds none.
TEST_F(ItemTable, AReportedFailureLogsTheMessageOfItsCode) {
    // Static because the log sink is a plain function and its lambda can capture nothing. The old
    // sink is put back at the end; the checks between are EXPECTs, which do not leave the test
    // early and skip that step.
    static std::vector<std::string> s_lines;
    const LogSinkProc pfnOld = SetLogSink([](const CString& text) { s_lines.emplace_back(text); });
    const auto report = [](int nCode) {
        // Emptied on each call, so that the line count afterwards belongs to this one report.
        s_lines.clear();
        CTableException failure(nCode);
        failure.Report("The table", FALSE, nullptr);
    };
    // Code 0 has no message of its own, so its line count is the measure for a bare report. A code
    // from 1 to 7 must log exactly one line more, and 8 again the same number.
    report(0);
    const size_t nReportLines = s_lines.size();
    struct Case {
        int nCode;
        UINT nMessage; // 0: none
    };
    for (const Case c :
         {Case{WD_TABLE_NO_FIELD, 2349}, Case{WD_TABLE_NO_MEMBER, 2352}, Case{WD_TABLE_NO_ROW, 2353},
          Case{WD_TABLE_ROW_REFUSED, 2355}, Case{WD_TABLE_NO_CELL, 2358}, Case{WD_TABLE_CELL_REFUSED, 2359},
          Case{7, 2361}, Case{8, 0}}) {
        report(c.nCode);
        EXPECT_EQ(s_lines.size(), nReportLines + (c.nMessage != 0 ? 1 : 0)) << c.nCode;
        if (c.nMessage != 0 && !s_lines.empty()) {
            EXPECT_NE(s_lines.back().find(LoadText(c.nMessage).GetString()), std::string::npos)
                << s_lines.back();
        }
    }
    SetLogSink(pfnOld);
}

TEST_F(ItemTable, ACopiedValuePastesOntoAWholeColumnAndNowhereItDoesNotFit) {
    AddRecord(Record("A", 1, 0));
    AddRecord(Record("B", 2, 0));
    AddRecord(Record("C", 3, 0));
    Fill();
    const int count = PositionOf("Count");
    ClickCell(count, 1);
    ASSERT_TRUE(m_pTable->IsSingleCell());
    m_pTable->Copy();
    // GetClipboardItem hands out an item the caller must delete, so every test wraps the result at
    // once. It is null when the clipboard holds no property.
    std::unique_ptr<CPropItem> pClip(m_pTable->GetClipboardItem());
    ASSERT_NE(pClip, nullptr);
    EXPECT_EQ(pClip->GetValueText(), CString("2"));

    // Not onto cells of two columns.
    ClickCell(count, 0);
    Display().Key(VK_SHIFT, true);
    Display().TypeKey(VK_RIGHT);
    Display().Key(VK_SHIFT, false);
    Pump();
    // Makes sure the selection really spans Count and Shown. If Shift+Right had not extended it,
    // the refusal below would prove nothing about two columns.
    ASSERT_NE(GridCellPosition(m_pTable->GridMessage(GRM_GETSELSTART)),
              GridCellPosition(m_pTable->GridMessage(GRM_GETSELEND)));
    EXPECT_FALSE(m_pTable->CanPaste());
    m_pTable->Paste();
    EXPECT_EQ(CellNumber(count, 0), 1) << "the first cell of the two keeps its value";

    // The value 2 copied from the second row is still on the clipboard. With the whole column
    // selected, one paste turns 1, 2, 3 into 2, 2, 2.
    ClickTitle(count);
    EXPECT_FALSE(m_pTable->IsSingleCell());
    EXPECT_TRUE(m_pTable->CanPaste());
    m_pTable->Paste();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(CellNumber(count, row), 2) << row;

    // The copied number does not go onto the text column.
    ClickTitle(PositionOf("Name"));
    EXPECT_FALSE(m_pTable->CanPaste());
    // Paste is called although CanPaste has just said no, to show that it makes the check itself
    // and does not rely on its caller.
    m_pTable->Paste();
    EXPECT_EQ(CellText(PositionOf("Name"), 0), "A");
}

TEST_F(ItemTable, ACellEditorTypesPlainKeysAndHandsTheClipboardKeysToTheTable) {
    AddRecord(Record("A", 1, 0));
    Fill();
    ClearClipboard();
    ClickCell(PositionOf("Name"), 0);
    EXPECT_FALSE(m_pTable->CanPaste()) << "nothing on the clipboard";
    m_pTable->Paste();
    EXPECT_EQ(CellText(PositionOf("Name"), 0), "A");

    ClickCell(PositionOf("Name"), 0); // the second click of a double click opens the editor
    HWND hEditor = m_pTable->GetColumnEditor(PositionOf("Name"));
    ASSERT_TRUE(::IsWindowVisible(hEditor));
    // Ctrl as at start: an earlier press may have left its toggle bit set.
    if ((::GetKeyState(VK_CONTROL) & 1) != 0)
        Display().TypeKey(VK_CONTROL);
    // The editor opens with the cell's text selected, so the typed letter replaces the A;
    // otherwise the field would read Ac or cA.
    Display().TypeKey('C');
    Pump();
    char text[32] = "";
    ::GetWindowTextA(hEditor, text, sizeof text);
    EXPECT_STREQ(text, "c") << "a plain C key is typed";
    EXPECT_EQ(std::unique_ptr<CPropItem>(m_pTable->GetClipboardItem()), nullptr) << "and copies nothing";
    // The editor shows c by now, but the cell still holds A, and it is the cell's value that
    // reaches the clipboard. This tells the table's copy from the copy an edit field would make of
    // its own text.
    CtrlKey('C');
    std::unique_ptr<CPropItem> pClip(m_pTable->GetClipboardItem());
    ASSERT_NE(pClip, nullptr) << "Ctrl+C in the editor copies the table's cell";
    EXPECT_EQ(pClip->GetValueText(), CString("A"));
    // Another Ctrl key stays the editor's own: Ctrl+Home takes the caret to the start.
    CtrlKey(VK_HOME);
    // With the caret at the start the letter goes in front, giving xc. Had the table swallowed
    // Ctrl+Home, the caret would still be behind the c and the text would be cx.
    Display().TypeKey('X');
    Pump();
    ::GetWindowTextA(hEditor, text, sizeof text);
    EXPECT_STREQ(text, "xc");
}

// A number opens in its editor as the decimal number it is.
TEST_F(ItemTable, ANumberCellOpensInItsEditorAsADecimalNumber) {
    AddRecord(Record("A", 255, 0));
    m_records[0]->AddItem(new CRealPropItem("Scale", 2.5, "", -1), FALSE);
    Fill();
    // The first click selects the cell and the second opens the editor. 255 is a value whose
    // decimal digits differ from its hexadecimal ones, and 2.5 must appear without trailing zeros.
    for (const auto& [column, shown] : {std::pair{"Count", "255"}, std::pair{"Scale", "2.5"}}) {
        SCOPED_TRACE(column);
        ClickCell(PositionOf(column), 0);
        ClickCell(PositionOf(column), 0);
        HWND hEditor = m_pTable->GetColumnEditor(PositionOf(column));
        ASSERT_TRUE(::IsWindowVisible(hEditor));
        char text[32] = "";
        ::GetWindowTextA(hEditor, text, sizeof text);
        EXPECT_STREQ(text, shown);
    }
}

// On the table itself, with no cell editor open, only Ctrl+C copies: a plain C copies nothing.
TEST_F(ItemTable, OnTheTableOnlyCtrlCCopiesTheCell) {
    AddRecord(Record("A", 1, 0));
    Fill();
    ClearClipboard();
    ClickCell(PositionOf("Name"), 0);
    // With the focus on the grid itself no cell editor is there to take the keys, so what follows
    // tests the table's own key handling.
    ASSERT_EQ(::GetFocus(), m_pTable->m_hWnd);
    // Ctrl as at start: an earlier press may have left its toggle bit set.
    if ((::GetKeyState(VK_CONTROL) & 1) != 0)
        Display().TypeKey(VK_CONTROL);
    Display().TypeKey('C');
    Pump();
    EXPECT_EQ(std::unique_ptr<CPropItem>(m_pTable->GetClipboardItem()), nullptr);
    CtrlKey('C');
    std::unique_ptr<CPropItem> pClip(m_pTable->GetClipboardItem());
    ASSERT_NE(pClip, nullptr);
    EXPECT_EQ(pClip->GetValueText(), CString("A"));
}

// Both choice properties offer the same labels and values and differ just in their names, so the
// refusal of the first paste can come from nothing but the name.
TEST_F(ItemTable, AChoiceValuePastesOnlyUnderItsOwnName) {
    // Returns a new item the caller must take over: a record takes one through AddItem, and the
    // ones for the clipboard are held by a unique_ptr.
    auto pChoice = [](const char* name, BYTE nValue) {
        auto* pItem = new CChoicePropItem(name, nValue, -1);
        pItem->AddChoice("Left", 0);
        pItem->AddChoice("Right", 1);
        return pItem;
    };
    auto putOnClipboard = [](const CPropItem& item) {
        auto pSource = std::make_unique<COleDataSource>();
        item.RenderToDataSource(pSource.get());
        // Once set, the data source belongs to the clipboard, which releases it later. Hence
        // release() and not get(), which would have it deleted here a second time.
        pSource.release()->SetClipboard();
    };
    AddRecord(Record("A", 1, 0));
    m_records[0]->AddItem(pChoice("Side", 0), FALSE);
    Fill();
    ClickTitle(PositionOf("Side"));
    putOnClipboard(*std::unique_ptr<CPropItem>(pChoice("Edge", 1)));
    m_pTable->Paste();
    EXPECT_EQ(CellText(PositionOf("Side"), 0), "Left") << "another choice's value does not fit";
    putOnClipboard(*std::unique_ptr<CPropItem>(pChoice("Side", 1)));
    m_pTable->Paste();
    EXPECT_EQ(CellText(PositionOf("Side"), 0), "Right");
}

// A choice column's drop-down editor offers the property's choices.
TEST_F(ItemTable, AChoiceColumnsEditorOffersItsChoices) {
    auto* pItem = new CChoicePropItem("Side", 0, -1);
    pItem->AddChoice("Left", 0);
    pItem->AddChoice("Right", 1);
    AddRecord(Record("A", 1, 0));
    m_records[0]->AddItem(pItem, FALSE);
    Fill();
    HWND hEditor = m_pTable->GetColumnEditor(PositionOf("Side"));
    ASSERT_NE(hEditor, nullptr);
    std::vector<std::string> offered;
    // If the editor were no combo box or the call failed, the count would be 0 or -1, the loop
    // would not run and the comparison below would fail on an empty list.
    for (LRESULT i = 0; i < ::SendMessageA(hEditor, CB_GETCOUNT, 0, 0); ++i) {
        char text[32] = "";
        ::SendMessageA(hEditor, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        offered.emplace_back(text);
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"Left", "Right"}));
}

// Deleting needs a whole column selected and a property that is not fixed. DeleteColumn checks
// this itself: called on the fixed Name column, it leaves all three columns in place.
TEST_F(ItemTable, OnlyOneWholeColumnOfAPropertyThatIsNotFixedIsDeletedFromEveryRecord) {
    AddRecord(Record("A", 1, 0));
    AddRecord(Record("B", 2, 0));
    for (const auto& pRecord : m_records)
        Member<CTextPropItem>(*pRecord, "Name")->SetFixed(TRUE);
    Fill();
    ClickCell(PositionOf("Count"), 0);
    EXPECT_FALSE(m_pTable->CanDeleteColumn()) << "a cell is no column";
    ClickTitle(PositionOf("Name"));
    EXPECT_FALSE(m_pTable->CanDeleteColumn()) << "a fixed property stays";
    m_pTable->DeleteColumn();
    EXPECT_EQ(ColumnNames().size(), 3u);

    ClickTitle(PositionOf("Count"));
    ASSERT_TRUE(m_pTable->CanDeleteColumn());
    m_pTable->DeleteColumn();
    EXPECT_EQ(ColumnNames(), (std::vector<std::string>{"Name", "Shown"}));
    for (const auto& pRecord : m_records)
        EXPECT_EQ(pRecord->LookupByName("Count"), nullptr);
    // The rows are laid out anew without Count, and the remaining values must still stand under
    // their own columns.
    EXPECT_EQ(CellText(PositionOf("Name"), 1), "B");
    // Columns and records must agree again after the deletion. If the table still had a column for
    // Count, this would throw, as no record has that member any more.
    m_pTable->ApplyRows();
}

TEST_F(ItemTable, ANewPropertyGoesIntoEveryRecordAndEveryRow) {
    AddRecord(Record("A", 1, 0));
    AddRecord(Record("B", 2, 0));
    Fill();
    CTextPropItem item("Value", "10k", -1);
    m_pTable->AddPropertyColumn(&item);
    const int value = PositionOf("Value");
    // Behind Name, Count and Shown. The assertion is fatal because the cell checks that follow use
    // the position as a field number.
    ASSERT_EQ(value, 3);
    EXPECT_EQ(CellText(value, 0), "10k");
    EXPECT_EQ(CellText(value, 1), "10k");
    EXPECT_EQ(CellText(PositionOf("Name"), 1), "B") << "the old values stay";
    for (const auto& pRecord : m_records)
        EXPECT_EQ(Member<CTextPropItem>(*pRecord, "Value")->GetValueText(), CString("10k"));
    // Its cells edit as the others do: Ctrl+C in the new column's cell editor, just opened with
    // its text selected, copies the cell (and the field's own copy of the text does not replace it).
    ClearClipboard();
    ClickCell(value, 1);
    ClickCell(value, 1);
    ASSERT_TRUE(::IsWindowVisible(m_pTable->GetColumnEditor(value)));
    CtrlKey('C');
    std::unique_ptr<CPropItem> pClip(m_pTable->GetClipboardItem());
    ASSERT_NE(pClip, nullptr);
    EXPECT_EQ(pClip->GetValueText(), CString("10k"));

    // A new property of a name the records hold takes the place of their member.
    CTextPropItem renamed("Name", "R", -1);
    m_pTable->AddPropertyColumn(&renamed);
    const int last = static_cast<int>(m_pTable->GetColumns().size()) - 1;
    EXPECT_EQ(m_pTable->GetColumns()[static_cast<size_t>(last)]->GetName(), CString("Name"));
    EXPECT_EQ(CellText(last, 1), "R");
    for (const auto& pRecord : m_records)
        EXPECT_EQ(Member<CTextPropItem>(*pRecord, "Name")->GetValueText(), CString("R"));

    // A fixed one added late goes last as well, where the grid appends its field.
    CTextPropItem fixed("Ref", "R1", -1);
    fixed.SetFixed(TRUE);
    m_pTable->AddPropertyColumn(&fixed);
    EXPECT_EQ(ColumnNames().back(), "Ref");
    EXPECT_EQ(CellText(static_cast<int>(m_pTable->GetColumns().size()) - 1, 0), "R1");
}

// ---- The dialogs ----

HWND Dialog() {
    return ::GetActiveWindow();
}

TEST_F(ItemTable, TheListDialogWritesTheTableBackOnOkAndOffersNewPropertiesOnlyWhenAllowed) {
    AddRecord(Record("A", 1, 0));
    AddRecord(Record("B", 2, 0));
    for (const BOOL bNewAllowed : {TRUE, FALSE}) {
        CItemListDialog dialog(&m_array, nullptr, bNewAllowed, nullptr);
        BOOL bNewEnabled = FALSE;
        // The step is handed over before DoModal, which does not return until the dialog ends. It
        // runs while the dialog is up, so it may use the locals by reference, and it must itself
        // post the command that closes the dialog.
        Steps({[&] {
            bNewEnabled = ::IsWindowEnabled(::GetDlgItem(Dialog(), CItemListDialog::kNewButton));
            HWND hTable = ::GetDlgItem(Dialog(), CItemListDialog::kTable);
            const int32_t count = 40;
            int position = -1;
            const auto& columns = dialog.GetTable().GetColumns();
            for (size_t i = 0; i < columns.size(); ++i)
                if (columns[i]->GetName() == "Count")
                    position = static_cast<int>(i);
            // Written straight into the grid of the dialog. The record sees the 40 only through
            // the write-back that OK triggers, which is checked after the loop.
            GridSetCell(hTable, static_cast<WORD>(position), 1, &count);
            ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(bNewEnabled, bNewAllowed);
    }
    EXPECT_EQ(Member<CNumberPropItem>(*m_records[1], "Count")->GetValue(), 40);
}

// In the list dialog the table has the clipboard keys itself: Ctrl+C copies the cell and Ctrl+V
// pastes it onto a whole column.
TEST_F(ItemTable, InTheListDialogCtrlCCopiesACellAndCtrlVPastesItOntoAColumn) {
    AddRecord(Record("A", 1, 0));
    AddRecord(Record("B", 2, 0));
    ClearClipboard();
    CItemListDialog dialog(&m_array, nullptr, FALSE, nullptr);
    // Unlike CtrlKey, this does not pump. Each key stroke is a step of its own, and the dialog's
    // message loop handles it before the next step runs.
    auto ctrl = [](unsigned key) {
        Display().Key(VK_CONTROL, true);
        Display().TypeKey(key);
        Display().Key(VK_CONTROL, false);
    };
    // Filled by the first step and used again by the later ones. The position starts at -1 because
    // it is raised before each comparison; with Name, Count, Shown it stops at 1, and x is then
    // the width of Name plus 10.
    int position = -1, x = 10;
    std::string copied;
    int32_t beforePaste = 0;
    Steps({[&] {
               CItemTable& table = dialog.GetTable();
               table.GridMessage(GRM_SETLINEHEIGHT, kLine, 0);
               table.GridMessage(GRM_SETHEADERHEIGHT, kLine, 1);
               for (const auto& pColumn : table.GetColumns()) {
                   ++position;
                   if (pColumn->GetName() == "Count")
                       break;
                   x += pColumn->m_nDisplayWidth;
               }
               Click(table.m_hWnd, x, kLine + kLine / 2); // row 0
           },
           [&] { ctrl('C'); },
           [&] {
               std::unique_ptr<CPropItem> pClip(dialog.GetTable().GetClipboardItem());
               copied = pClip != nullptr ? pClip->GetValueText().GetString() : "<none>";
               Click(dialog.GetTable().m_hWnd, x, kLine / 2); // the column's title
           },
           [&] { ctrl('Z'); }, // another key with Ctrl pastes nothing
           [&] {
               // Read just before the paste: the second row still holding 2 shows that Ctrl+Z did
               // not paste. After Ctrl+V and OK both records hold the 1 copied from the first row.
               GridGetCell(dialog.GetTable().m_hWnd, static_cast<WORD>(position), 1, &beforePaste);
               ctrl('V');
           },
           [&] { ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0); }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(copied, "1");
    EXPECT_EQ(beforePaste, 2);
    for (const auto& pRecord : m_records)
        EXPECT_EQ(Member<CNumberPropItem>(*pRecord, "Count")->GetValue(), 1);
}

// First the New button opens the name dialog and that is cancelled, then a member is taken away
// behind the table's back so that OK fails. The failure is shown in one message box, the dialog
// stays, and Cancel ends it.
TEST_F(ItemTable, AFailedWriteBackKeepsTheListDialogOpenAndACancelledNameAddsNothing) {
    AddRecord(Record("A", 1, 0));
    CItemListDialog dialog(&m_array, nullptr, nullptr);
    WdScriptMessageBoxAnswers({IDOK});
    BOOL bStillOpen = FALSE;
    HWND hDialog = nullptr;
    Steps({[&] {
               // Remembered here, because in the next step the active window is the name dialog
               // and not this one.
               hDialog = Dialog();
               ::PostMessageA(hDialog, WM_COMMAND, CItemListDialog::kNewButton, 0);
           },
           [&] { ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0); }, // the text pair dialog
           [&] {
               // The table still has its Count column, so the write-back finds a record without
               // the member it needs and stops.
               m_records[0]->DeleteByName("Count");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               bStillOpen = ::IsWindow(hDialog);
               ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
           }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(dialog.GetTable().GetColumns().size(), 3u);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u) << "the write-back's failure";
    // Name and Shown are left: Count was deleted by the step above, and the cancelled name dialog
    // has added nothing.
    EXPECT_EQ(m_records[0]->GetCount(), 2);
}

TEST_F(ItemTable, TheTextPairDialogNeedsAName) {
    CTextPairDialog dialog(nullptr);
    BOOL bStillOpen = FALSE;
    HWND hDialog = nullptr;
    Steps({[&] {
               hDialog = Dialog();
               ::SetDlgItemTextA(hDialog, CTextPairDialog::kNameField, "");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               // The refused OK must leave the dialog open and also put the focus on the empty
               // name, so that the user can type at once. The second OK then goes through with
               // both fields filled.
               bStillOpen =
                   ::IsWindow(hDialog) && ::GetFocus() == ::GetDlgItem(hDialog, CTextPairDialog::kNameField);
               ::SetDlgItemTextA(hDialog, CTextPairDialog::kNameField, "Value");
               ::SetDlgItemTextA(hDialog, CTextPairDialog::kValueField, "4k7");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(bStillOpen);
    // The texts are read after DoModal has returned, so the dialog must have copied them out of
    // its controls on OK.
    EXPECT_EQ(dialog.m_strFirst, CString("Value"));
    EXPECT_EQ(dialog.m_strSecond, CString("4k7"));
}

// The dialog works on copies of the members it has a control for. OK checks the texts and stores
// them in those copies, and CommitEdit then carries them into the set.
TEST_F(ItemTable, TheItemPropertyDialogEditsTheMembersItsTemplateHasControlsFor) {
    // The text pair template's controls 2237 and 2238 stand for members of those ids.
    CNamedCollection set("Set");
    set.AddItem(new CTextPropItem("Label", "old", CTextPairDialog::kNameField), FALSE);
    set.AddItem(new CNumberPropItem("Count", 3, "", CTextPairDialog::kValueField), FALSE);
    set.AddItem(new CTextPropItem("Elsewhere", "kept", 999), FALSE);
    // The labels' id, as the template holds it (-1 in a word), binds no member.
    set.AddItem(new CTextPropItem("Loose", "free", 0xFFFF), FALSE);
    CItemRefLink owner(&set);
    CItemPropDialog dialog(&owner, CTextPairDialog::kTemplate, nullptr);
    WdScriptMessageBoxAnswers({IDOK});
    HWND hDialog = nullptr;
    BOOL bStillOpen = FALSE;
    CString shown;
    Steps({[&] {
               hDialog = Dialog();
               char text[64] = "";
               ::GetDlgItemTextA(hDialog, CTextPairDialog::kNameField, text, sizeof text);
               shown = text;
               ::SetDlgItemTextA(hDialog, CTextPairDialog::kNameField, "new");
               ::SetDlgItemTextA(hDialog, CTextPairDialog::kValueField, "many");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               bStillOpen =
                   ::IsWindow(hDialog) && ::GetFocus() == ::GetDlgItem(hDialog, CTextPairDialog::kValueField);
               ::SetDlgItemTextA(hDialog, CTextPairDialog::kValueField, "5");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, CString("old"));
    EXPECT_TRUE(bStillOpen) << "a value its type refuses keeps the dialog open on that control";
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("The value of Count is not a valid"), std::string::npos)
        << WdShownMessageBoxes()[0].text;
    // Label and Count have controls in the template; Elsewhere and Loose have none and so get no
    // working copy.
    EXPECT_EQ(dialog.GetWorkingList().GetCount(), 2);
    // The first argument asks for the edit to be applied to the set and the second for the working
    // copies to be dropped afterwards.
    ASSERT_TRUE(dialog.CommitEdit(TRUE, FALSE));
    EXPECT_EQ(Member<CTextPropItem>(set, "Label")->GetValueText(), CString("new"));
    EXPECT_EQ(Member<CNumberPropItem>(set, "Count")->GetValue(), 5);
    EXPECT_EQ(Member<CTextPropItem>(set, "Elsewhere")->GetValueText(), CString("kept"));
    EXPECT_EQ(Member<CTextPropItem>(set, "Loose")->GetValueText(), CString("free"));
}

// After OK the edit is the caller's to commit: only an apply the set takes writes it (and a reset
// then drops the working copies); without a set only a commit that applies nothing succeeds.
TEST_F(ItemTable, TheItemPropertyDialogCommitsOnlyAnApplyItsSetTakes) {
    RefusingSet set("Set");
    set.AddItem(new CTextPropItem("Label", "old", CTextPairDialog::kNameField), FALSE);
    CItemRefLink owner(&set);
    CItemPropDialog dialog(&owner, CTextPairDialog::kTemplate, nullptr);
    Steps({[] {
        ::SetDlgItemTextA(Dialog(), CTextPairDialog::kNameField, "new");
        ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // A set is there but nothing is to be applied, and this counts as a failure. Below, the dialog
    // without a set answers the same two questions the other way round.
    EXPECT_FALSE(dialog.CommitEdit(FALSE, TRUE)) << "nothing applied";
    EXPECT_EQ(dialog.GetWorkingList().GetCount(), 1) << "a commit that fails resets nothing";
    // A number other than 0 makes the set refuse the apply. The refusal is shown in a message box,
    // the label keeps its old text, and the working copy stays, so the same edit can be committed
    // once the refusal is lifted.
    set.m_nRefusal = 2323; // any text the set names
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(dialog.CommitEdit(TRUE, TRUE));
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(Member<CTextPropItem>(set, "Label")->GetValueText(), CString("old"));
    EXPECT_EQ(dialog.GetWorkingList().GetCount(), 1);
    set.m_nRefusal = 0;
    EXPECT_TRUE(dialog.CommitEdit(TRUE, TRUE));
    EXPECT_EQ(Member<CTextPropItem>(set, "Label")->GetValueText(), CString("new"));
    EXPECT_EQ(dialog.GetWorkingList().GetCount(), 0);

    CItemPropDialog unbound(nullptr, CTextPairDialog::kTemplate, nullptr);
    Steps({[] { ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0); }});
    ASSERT_EQ(unbound.DoModal(), IDOK);
    EXPECT_FALSE(unbound.CommitEdit(TRUE, FALSE));
    EXPECT_TRUE(unbound.CommitEdit(FALSE, FALSE));
}

// A value field takes over a control its parent has; it types what its item accepts, and a refused
// character is told to the parent, and beeps unless the parent answers -1.
LRESULT s_nRefusalAnswer = 0;
// Kept outside the test because the window procedure is a plain function with no access to the
// test's locals. Each case sets the answer and the count anew.
int s_nRefusalsHeard = 0;

LRESULT CALLBACK RefusalHost(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Counts as a refusal when bit 31 of lParam is set; a command without it goes to the default
    // procedure and is not counted.
    if (message == WM_COMMAND && (HIWORD(lParam) & 0x8000) != 0) {
        ++s_nRefusalsHeard;
        return s_nRefusalAnswer;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

TEST_F(ItemTable, AValueFieldTypesWhatItsItemAcceptsAndBeepsAtARefusalItsParentDoesNotTake) {
    WNDCLASSA host{};
    host.lpfnWndProc = RefusalHost;
    host.lpszClassName = "WdTestRefusalHost";
    ::RegisterClassA(&host);
    HWND hHost = ::CreateWindowExA(0, host.lpszClassName, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    ::CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 80, 20, hHost,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(9)), nullptr, nullptr);
    CNumberPropItem count("Count", 0, "", 9);
    CValueEdit field;
    CWnd* pHost = CWnd::FromHandle(hHost);
    EXPECT_FALSE(field.SubclassDlgItem(10, pHost)) << "the parent has no such control";
    ASSERT_TRUE(field.SubclassDlgItem(9, pHost));
    field.SetItem(&count);
    struct Case {
        char ch;
        LRESULT nAnswer;
        int nHeard, nBeeps;
    };
    // The digit is typed and nobody is told. The letter is refused both times and the parent hears
    // of it once: with the answer 0 one beep follows, with -1 none.
    for (const Case c : {Case{'5', 0, 0, 0}, Case{'q', 0, 1, 1}, Case{'q', -1, 1, 0}}) {
        SCOPED_TRACE(c.ch);
        s_nRefusalAnswer = c.nAnswer;
        s_nRefusalsHeard = 0;
        // Also sets the beep count back to 0, without which the beep of the second case would be
        // counted in the third.
        WdResetMessageBoxScript();
        ::SetWindowTextA(field.m_hWnd, "");
        // Sent and not posted, so the field has handled the character and told its parent by the
        // time the text and counts are read.
        field.SendMessage(WM_CHAR, static_cast<WPARAM>(c.ch), 0);
        char text[8] = "";
        ::GetWindowTextA(field.m_hWnd, text, sizeof text);
        EXPECT_EQ(std::string(text), c.nHeard == 0 ? std::string(1, c.ch) : std::string());
        EXPECT_EQ(s_nRefusalsHeard, c.nHeard);
        EXPECT_EQ(WdMessageBeepCount(), c.nBeeps);
    }
    // The window gets its own procedure back while it still exists, so destroying the host no
    // longer runs through the field object.
    field.UnsubclassWindow();
    ::DestroyWindow(hHost);
}

TEST_F(ItemTable, ABorrowedGridIsLetGoAsTakenAndDestroyedWithItsWrapper) {
    HWND hHost =
        ::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND hGrid = ::CreateWindowExA(0, kGridClassName, "", WS_CHILD, 0, 0, 50, 50, hHost,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), nullptr, nullptr);
    {
        CTableGridCtrl wrapper;
        EXPECT_TRUE(wrapper.BorrowDlgItem(hHost, 7));
        EXPECT_EQ(CWnd::FromHandlePermanent(hGrid), nullptr) << "held without the handle map";
        EXPECT_TRUE(wrapper.IsBorrowed());
        // Letting go hands back the handle and ends the borrowing, so the wrapper's end leaves the
        // grid alone. The second block keeps its grid, and there the window is destroyed with the
        // wrapper.
        EXPECT_EQ(wrapper.Detach(), hGrid);
        EXPECT_FALSE(wrapper.IsBorrowed());
        EXPECT_TRUE(::IsWindow(hGrid));
        EXPECT_EQ(CTableGridCtrl::GetHwnd(&wrapper), nullptr);
        EXPECT_EQ(CTableGridCtrl::GetHwnd(nullptr), nullptr);
    }
    EXPECT_TRUE(::IsWindow(hGrid));
    {
        CTableGridCtrl wrapper;
        // The result is no sign that the control exists; a caller has to look at m_hWnd, which is
        // null here. The same wrapper can then still borrow another window.
        EXPECT_TRUE(wrapper.BorrowDlgItem(hHost, 8)) << "no such control: still taken";
        EXPECT_EQ(wrapper.m_hWnd, nullptr);
        wrapper.Borrow(hGrid);
    }
    EXPECT_FALSE(::IsWindow(hGrid)) << "a borrowed window goes with its wrapper";
    ::DestroyWindow(hHost);
}

// An attached grid is in the handle map until it is let go; the grid and edit wrappers call on
// the procedures of the classes they stand for.
TEST_F(ItemTable, AnAttachedGridLeavesTheHandleMapWhenLetGoAndTheWrappersKnowTheirClassesProcedures) {
    HWND hHost =
        ::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND hGrid = ::CreateWindowExA(0, kGridClassName, "", WS_CHILD, 0, 0, 50, 50, hHost,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), nullptr, nullptr);
    {
        CTableGridCtrl wrapper;
        EXPECT_TRUE(wrapper.AttachDlgItem(hHost, 7));
        EXPECT_FALSE(wrapper.IsBorrowed());
        // This is the difference from borrowing: an attached wrapper is what a lookup by handle
        // finds, while for a borrowed grid the lookup gives null.
        EXPECT_EQ(CWnd::FromHandlePermanent(hGrid), &wrapper);
        EXPECT_EQ(wrapper.Detach(), hGrid);
        EXPECT_EQ(CWnd::FromHandlePermanent(hGrid), nullptr);

        WNDCLASSA grid{}, edit{};
        // The grid's class is looked up under the program's module, where it is registered, and
        // the edit class under a null instance, as it is one of the system's own.
        ASSERT_TRUE(::GetClassInfoA(AfxGetResourceHandle(), kGridClassName, &grid));
        ASSERT_TRUE(::GetClassInfoA(nullptr, CTableEditCtrl::s_systemClassName, &edit));
        // The wrapper answers with the address of the stored procedure, hence the dereference. It
        // knows the procedure although its grid has been let go, and the edit wrapper below knows
        // its own without ever having had a window.
        EXPECT_EQ(*wrapper.GetSuperWndProcAddr(), grid.lpfnWndProc);
        CTableEditCtrl editWrapper;
        EXPECT_EQ(*editWrapper.GetSuperWndProcAddr(), edit.lpfnWndProc);
    }
    EXPECT_TRUE(::IsWindow(hGrid)) << "a grid let go stays";
    ::DestroyWindow(hHost);
}

} // namespace
} // namespace wd::test
