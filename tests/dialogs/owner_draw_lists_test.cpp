// The owner-drawn lists: columns cut from tab-separated rows, rows ordered by their sort column,
// the focus rectangle toggled in exclusive-or mode (never in a combo's selection field), solid
// wide pen samples, cut column texts, the choice lists bound to colour, pen and fill items, and
// the named-item rows with their samples (colour values, colour choices, pens).
#include "dialogs/owner_draw_lists.h"
#include "foundation/named_collection.h"
#include "params/items/enum_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/list_prop_item.h"
#include "params/items/number_prop_item.h"
#include "platform/afx/windows/wnd.h"
#include "platform/win/gdi/gdi.h"
#include "tests/app/frame_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A memory DC over a white colour bitmap, for drawing entries directly.
class Canvas {
public:
    // The bitmap has 32 bits a pixel, so colours read back exactly as they were drawn and the
    // tests can compare them for equality.
    Canvas(int cx, int cy)
        : m_hDC(::CreateCompatibleDC(nullptr)), m_hBitmap(::CreateBitmap(cx, cy, 1, 32, nullptr)) {
        // The bitmap that was selected before is remembered, since the destructor has to put it
        // back.
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        const RECT all{0, 0, cx, cy};
        // A new bitmap has no defined content, so it is painted white first; InkBetween counts
        // whatever differs from that white.
        HBRUSH hWhite = ::CreateSolidBrush(kWhite);
        ::FillRect(m_hDC, &all, hWhite);
        ::DeleteObject(hWhite);
        ::SetTextColor(m_hDC, RGB(0, 0, 0));
        ::SetBkMode(m_hDC, TRANSPARENT);
    }
    // The old bitmap goes back first: a bitmap cannot be deleted while it is selected into a DC.
    ~Canvas() {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    HDC Dc() const { return m_hDC; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // Takes the pixels row by row from the upper left corner, so two snapshots of the same size
    // can be compared position by position.
    std::vector<COLORREF> Pixels(int cx, int cy) const {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    }
    // Pixels of the row y from x0 to x1 that are not white.
    int InkBetween(int x0, int x1, int y0, int y1) const {
        // Both ranges leave out their end: x1 and y1 are not looked at. A cell from 0 to 100 is
        // therefore asked for with exactly these numbers.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(x, y) != kWhite;
        return n;
    }

private:
    // The canvas owns the DC and the bitmap and frees them once, so it is passed by reference and
    // not copied.
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

// Builds the structure a control would get from the system, so that drawing can be tested without
// a paint message. Fields not set here stay zero; an nItem of -1 becomes the largest unsigned
// number, which stands for no entry.
DRAWITEMSTRUCT Entry(HDC hDC, int nItem, UINT nAction, UINT nState, RECT rect) {
    DRAWITEMSTRUCT dis{};
    dis.itemID = static_cast<UINT>(nItem);
    dis.itemAction = nAction;
    dis.itemState = nState;
    dis.hDC = hDC;
    dis.rcItem = rect;
    return dis;
}

// A dialog window whose item collection the named-item list reads.
class ItemOwner : public CWnd, public CNamedItemOwner {
public:
    // The list reads its items through this call, so a test declares its owner before the list and
    // the owner outlives it.
    CNamedCollection* GetItemCollection() override { return &m_items; }
    CNamedCollection m_items{"items"};
};

class OwnerDrawLists : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_parent = std::make_unique<CWnd>();
        ASSERT_TRUE(m_parent->CreateEx(0, "Static", "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200),
                                       nullptr, 0));
    }
    void TearDown() override {
        // The child controls are released while their parent window still exists; the parent
        // follows, and the frame of the base class goes last.
        m_columns.reset();
        m_combo.reset();
        m_parent->DestroyWindow();
        m_parent.reset();
        FrameTest::TearDown();
    }
    // Each call replaces the list, so a reference from an earlier call must not be used
    // afterwards. The style has no LBS_SORT: rows keep the order in which they are added, and the
    // tests rely on their numbers.
    CColumnListBox& Columns(int nColumns, int nSort) {
        m_columns = std::make_unique<CColumnListBox>(nColumns, nSort);
        EXPECT_TRUE(m_columns->Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                                      CRect(0, 0, 280, 150), m_parent.get(), 100));
        return *m_columns;
    }
    // Replaces the combo of an earlier call, whose reference is then dead.
    COwnerDrawList& Combo(CPropItem* pItem) {
        m_combo = std::make_unique<COwnerDrawList>();
        EXPECT_TRUE(
            m_combo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                            CRect(0, 0, 120, 150), m_parent.get(), 101));
        // The item is set before FillFromItem, which takes the entries and the current choice from
        // it. Null is allowed and gives a list without samples.
        m_combo->m_pItem = pItem;
        m_combo->FillFromItem();
        return *m_combo;
    }

    std::unique_ptr<CWnd> m_parent;
    std::unique_ptr<CColumnListBox> m_columns;
    std::unique_ptr<COwnerDrawList> m_combo;
};

TEST_F(OwnerDrawLists, AColumnIsCutBetweenTabsAndTheLastKeepsTheSurplus) {
    CColumnListBox& list = Columns(3, 0);
    list.AddString("name\tvalue\ttype");
    list.AddString("one");
    list.AddString("a\tb\tc\td\te");
    struct Case {
        int nRow, nColumn;
        const char* expected;
    };
    // In the row of five fields only the first two tabs cut, so column 2 is "c\td\te" with its
    // tabs. A column the row does not have, and row -1, give an empty text.
    for (const Case c : {Case{0, 0, "name"}, Case{0, 1, "value"}, Case{0, 2, "type"}, Case{1, 0, "one"},
                         Case{1, 1, ""}, Case{2, 1, "b"}, Case{2, 2, "c\td\te"}, Case{-1, 0, ""}}) {
        CString text;
        list.GetColumnText(c.nRow, c.nColumn, text);
        EXPECT_EQ(std::string(text), c.expected) << c.nRow << "," << c.nColumn;
    }
    CString line;
    // The text grows in place over the calls: the two together leave one tab between the columns
    // and none at the end.
    CColumnListBox::AppendColumn("x", FALSE, line);
    CColumnListBox::AppendColumn("y", TRUE, line);
    EXPECT_EQ(std::string(line), "x\ty");
}

TEST_F(OwnerDrawLists, RowsCompareByTheirSortColumnOnly) {
    CColumnListBox& list = Columns(2, 1);
    list.AddString("b\t1");
    list.AddString("a\t2");
    list.AddString("c\t1");
    // Asks the list directly, with nothing but the two row numbers filled in; the texts are
    // fetched by the list itself.
    auto compare = [&](int a, int b) {
        COMPAREITEMSTRUCT cis{};
        cis.itemID1 = static_cast<UINT>(a);
        cis.itemID2 = static_cast<UINT>(b);
        return list.CompareItem(&cis);
    };
    // The first column would order these rows the other way, "b" after "a"; -1 comes from
    // comparing "1" with "2" in column 1.
    EXPECT_EQ(compare(0, 1), -1);
    EXPECT_EQ(compare(1, 0), 1);
    EXPECT_EQ(compare(0, 2), 0) << "equal in the sort column, whatever the rest";
    EXPECT_EQ(compare(-1, 0), -1) << "a negative row is the empty text";
}

TEST_F(OwnerDrawLists, TheFocusRectangleTogglesAndAComboSelectionFieldNeverGetsOne) {
    CColumnListBox& list = Columns(1, 0);
    // The row's text is empty, so whatever ink appears on the canvas is the focus rectangle.
    list.AddString("");
    Canvas canvas(120, 40);
    const RECT row{0, 10, 100, 26};
    DRAWITEMSTRUCT dis = Entry(canvas.Dc(), 0, ODA_SELECT, ODS_SELECTED, row);
    list.DrawItem(&dis);
    const int nDrawn = canvas.InkBetween(0, 120, 0, 40);
    EXPECT_GT(nDrawn, 0) << "selected: a focus rectangle";
    // The same canvas is used on purpose: drawing the rectangle a second time in exclusive-or mode
    // turns its pixels back to white. On a fresh canvas it would appear instead.
    dis = Entry(canvas.Dc(), 0, ODA_SELECT, 0, row);
    list.DrawItem(&dis);
    EXPECT_EQ(canvas.InkBetween(0, 120, 0, 40), 0) << "deselected: drawn again, gone";
    dis = Entry(canvas.Dc(), -1, ODA_DRAWENTIRE, ODS_SELECTED, row);
    list.DrawItem(&dis);
    EXPECT_EQ(canvas.InkBetween(0, 120, 0, 40), 0) << "an empty control draws nothing";

    // The one choice has an empty text, for the same reason as the row above: only a focus
    // rectangle could leave ink.
    CChoicePropItem plain("choice", 0, 1);
    plain.AddChoice("", 0);
    COwnerDrawList& combo = Combo(&plain);
    // This rectangle differs from the row above only in its left edge, 4 instead of 0. The combo
    // takes the indented one for its selection field and the one at 0 for an entry of the
    // drop-down list.
    const RECT field{4, 10, 100, 26};
    dis = Entry(canvas.Dc(), 0, ODA_SELECT, ODS_SELECTED, field);
    combo.DrawItem(&dis);
    EXPECT_EQ(canvas.InkBetween(0, 120, 0, 40), 0);
    dis = Entry(canvas.Dc(), 0, ODA_SELECT, ODS_SELECTED, row);
    combo.DrawItem(&dis);
    EXPECT_GT(canvas.InkBetween(0, 120, 0, 40), 0) << "an entry of the drop-down list";
}

TEST_F(OwnerDrawLists, AWidePenSampleIsSolidWhateverStyleWasAsked) {
    CColumnListBox& list = Columns(1, 0);
    struct Case {
        int nWidth, nStyle;
        bool bSolid;
    };
    // Dots show only at width 1. The third case makes sure that a solid line of that width has no
    // gaps, so those of the first come from the style.
    for (const Case c : {Case{1, PS_DOT, false}, Case{2, PS_DOT, true}, Case{1, PS_SOLID, true}}) {
        // Each case has its own canvas, or the line of the case before would fill the gaps.
        Canvas canvas(120, 40);
        DRAWITEMSTRUCT dis = Entry(canvas.Dc(), 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 100, 16});
        CDC* pDC = CDC::FromHandle(canvas.Dc());
        list.DrawLineCell(pDC, &dis, 0, 100, c.nWidth, c.nStyle);
        int nGaps = 0;
        // The scan runs from 10 to 79, inside both ends of the sample, so a white pixel is a gap
        // in the line and not the margin. The line is looked for at 8, the middle of a row 16
        // high.
        for (int x = 10; x < 80; ++x)
            nGaps += canvas.At(x, 8) == kWhite;
        EXPECT_EQ(nGaps == 0, c.bSolid) << c.nWidth << " " << c.nStyle;
    }
    // A cell from 0 to 59 is 60 pixels wide: the sample stops a sixth of them, 10, short of 59.
    Canvas canvas(120, 40);
    DRAWITEMSTRUCT dis = Entry(canvas.Dc(), 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 100, 16});
    list.DrawLineCell(CDC::FromHandle(canvas.Dc()), &dis, 0, 59, 1, PS_SOLID);
    // 59 - 10 = 49 is where the line ends, and the end point itself is not drawn: 48 is the last
    // pixel with ink.
    EXPECT_NE(canvas.At(48, 8), kWhite);
    EXPECT_EQ(canvas.At(49, 8), kWhite);
    // It starts an eighth of the row's height in, rounded up from seven eighths: 2 for a row 15 high.
    Canvas low(120, 40);
    dis = Entry(low.Dc(), 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 100, 15});
    list.DrawLineCell(CDC::FromHandle(low.Dc()), &dis, 0, 59, 1, PS_SOLID);
    // In whole numbers 15 * 7 / 8 is 13, and 15 - 13 = 2. A plain 15 / 8 would give 1, so this row
    // height tells the two ways of rounding apart. The middle of the row is now at 7.
    EXPECT_EQ(low.At(1, 7), kWhite);
    EXPECT_NE(low.At(2, 7), kWhite);
}

TEST_F(OwnerDrawLists, AColumnTextThatDoesNotFitIsCutToItsCell) {
    CColumnListBox& list = Columns(2, 0);
    // Text is measured in a DC set up like the one it is drawn in, so the widths hold for whatever
    // default font is in use.
    Canvas probe(10, 10);
    // The first is the width of a text that fits, the second that of five letters and the dots,
    // far less than the sixteen letters of the long text need.
    SIZE three{}, cut{};
    ::GetTextExtentPoint32A(probe.Dc(), "WWW", 3, &three);
    ::GetTextExtentPoint32A(probe.Dc(), "WWWWW...", 8, &cut);
    struct Case {
        const char* text;
        int nStop; // column 0 ends 3 pixels before it
    };
    // The long text gets a cell of exactly the width of "WWWWW..."; the short one gets 3 pixels
    // more than it needs, since 6 are added and the cell ends 3 before the stop.
    for (const Case c : {Case{"WWWWWWWWWWWWWWWW\tx", static_cast<int>(cut.cx) + 3},
                         Case{"WWW\tx", static_cast<int>(three.cx) + 6}}) {
        const int stops[] = {c.nStop};
        list.SetTabStops(stops, 1);
        // The list is used again for the second case; emptying it makes the new text row 0, the
        // row drawn below.
        list.ResetContent();
        list.AddString(c.text);
        Canvas canvas(400, 20);
        DRAWITEMSTRUCT dis = Entry(canvas.Dc(), 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 400, 16});
        list.DrawItem(&dis);
        // The 3 pixels before the stop must stay white. The check after it makes sure that they
        // are not white merely because nothing was drawn.
        EXPECT_EQ(canvas.InkBetween(c.nStop - 3, c.nStop, 0, 16), 0) << c.text;
        EXPECT_GT(canvas.InkBetween(0, c.nStop - 3, 0, 16), 0) << c.text;
    }
}

// A text exactly as wide as its cell fits: it is drawn whole, not cut.
TEST_F(OwnerDrawLists, AColumnTextAsWideAsItsCellIsDrawnWhole) {
    // The expected picture comes from DrawText in a cell of the text's exact width. If the list
    // cut the text at equal width, dots would replace letters and the amount of ink would differ.
    CColumnListBox& list = Columns(2, 0);
    Canvas whole(400, 20);
    SIZE four{};
    ::GetTextExtentPoint32A(whole.Dc(), "WWWW", 4, &four);
    RECT cell{0, 0, static_cast<int>(four.cx), 16};
    ::DrawTextA(whole.Dc(), "WWWW", 4, &cell, DT_SINGLELINE | DT_VCENTER);
    const int stops[] = {static_cast<int>(four.cx) + 3}; // column 0 ends 3 pixels before it
    list.SetTabStops(stops, 1);
    list.AddString("WWWW\tx");
    Canvas canvas(400, 20);
    DRAWITEMSTRUCT dis = Entry(canvas.Dc(), 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 400, 16});
    list.DrawItem(&dis);
    // Only the first cell is counted, so the "x" of the second column does not enter the
    // comparison.
    EXPECT_EQ(canvas.InkBetween(0, cell.right, 0, 16), whole.InkBetween(0, cell.right, 0, 16));
}

// A text of more fields than the list has columns shows the rest in its last column and draws
// nothing past the entry's right edge.
TEST_F(OwnerDrawLists, FieldsPastTheLastColumnStayInsideTheEntry) {
    CColumnListBox& list = Columns(2, 0);
    // One stop is enough for two columns: the first ends at 100 and the last takes the rest, here
    // up to 280.
    const int stops[] = {100};
    list.SetTabStops(stops, 1);
    list.AddString("a\tb\tWWWW");
    // The canvas is wider than the entry, so that ink past the right edge at 280 would land on it
    // and be counted.
    Canvas canvas(400, 20);
    DRAWITEMSTRUCT dis = Entry(canvas.Dc(), 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 280, 16});
    list.DrawItem(&dis);
    EXPECT_GT(canvas.InkBetween(100, 280, 0, 16), 0) << "the last column";
    EXPECT_EQ(canvas.InkBetween(280, 400, 0, 16), 0);
}

TEST_F(OwnerDrawLists, AColourListShowsOnlyTheCurrentChoicesTextAndHandsTheSelectionBack) {
    CColorPropItem color("Colour", 3, 6219);
    // Entry 4 is used below as the one that is not current, so it has to exist.
    ASSERT_GT(color.GetChoiceCount(), 4);
    COwnerDrawList& combo = Combo(&color);
    EXPECT_TRUE(combo.IsColorList());
    EXPECT_FALSE(combo.IsLineList());
    EXPECT_EQ(combo.GetCount(), color.GetChoiceCount());
    // Filling the list also selects the item's present value.
    EXPECT_EQ(combo.GetCurSel(), 3);
    CString shown;
    combo.GetItemText(3, shown);
    EXPECT_EQ(shown, color.GetValueText());
    combo.GetItemText(4, shown);
    EXPECT_TRUE(shown.IsEmpty()) << "other entries show their swatch only";
    COLORREF entry = 0;
    EXPECT_TRUE(combo.GetEntryColor(4, &entry));
    CString fourth;
    color.GetChoiceText(4, fourth);
    // The entry's swatch must agree with the colour the item itself makes from the text of that
    // choice.
    EXPECT_EQ(entry, color.ColorFromText(fourth));
    // Drawn, the current choice writes its text over its swatch; another entry is swatch only.
    for (const int nEntry : {3, 4}) {
        COLORREF swatch = 0;
        ASSERT_TRUE(combo.GetEntryColor(nEntry, &swatch));
        Canvas canvas(110, 20);
        DRAWITEMSTRUCT dis = Entry(canvas.Dc(), nEntry, ODA_DRAWENTIRE, 0, RECT{0, 0, 100, 16});
        combo.DrawItem(&dis);
        int nInk = 0;
        // The outermost pixels of the entry, 100 by 16, are left out of the scan, so an edge
        // around the swatch is not taken for text.
        for (int y = 1; y < 15; ++y)
            for (int x = 1; x < 99; ++x)
                nInk += canvas.At(x, y) != swatch;
        EXPECT_EQ(nInk > 0, nEntry == 3) << nEntry;
    }
    // Selecting and handing back are two calls: ApplySelection is the one that carries the combo's
    // selection into the item.
    combo.SetCurSel(4);
    combo.ApplySelection();
    EXPECT_EQ(color.GetValue(), 4);
    // -1 clears the selection. The item keeps the 4 it was given before and is not set to -1.
    combo.SetCurSel(-1);
    combo.ApplySelection();
    EXPECT_EQ(color.GetValue(), 4) << "no selection changes nothing";
}

TEST_F(OwnerDrawLists, PenAndFillListsDrawTheirSamplesAndAFillOtherThanHatchedIsPlainText) {
    CListPropItemA pens("Pen", 0, 6221);
    COwnerDrawList& penList = Combo(&pens);
    int nWidth = 0, nStyle = 0;
    // An entry's sample is drawn with the width class and pen style the entry stands for.
    struct Pen {
        int nEntry, nWidth, nStyle;
    };
    // The two entries differ in both answers: entry 1 is a dashed line of width 0, entry 6 a solid
    // one of width 2.
    for (const Pen p : {Pen{1, 0, PS_DASH}, Pen{6, 2, PS_SOLID}}) {
        ASSERT_TRUE(penList.GetEntryLine(p.nEntry, &nWidth, &nStyle));
        EXPECT_EQ(nWidth, p.nWidth) << p.nEntry;
        EXPECT_EQ(nStyle, p.nStyle) << p.nEntry;
    }
    // Over a cell from 0 to 59, 60 pixels, the sample keeps a sixth of them, 10, clear at each end.
    Canvas canvas(120, 20);
    DRAWITEMSTRUCT dis = Entry(canvas.Dc(), 1, ODA_DRAWENTIRE, 0, RECT{0, 0, 100, 16});
    penList.DrawLineCell(CDC::FromHandle(canvas.Dc()), &dis, 0, 59, 1, PS_SOLID);
    // The background is read at 55, past the end of the sample, and not assumed to be white,
    // because the combo may paint its entry in a colour of its own.
    const COLORREF back = canvas.At(55, 8);
    // The combo's sample starts at 10, while the column list starts its sample at 2 in a row of
    // the same height. The right end is the same in both: 48 is drawn, 49 is clear.
    EXPECT_EQ(canvas.At(9, 8), back);
    EXPECT_NE(canvas.At(10, 8), back);
    EXPECT_NE(canvas.At(48, 8), back);
    EXPECT_EQ(canvas.At(49, 8), back);
    CString shown;
    // Entry 0 is the current choice and still has no text, unlike in the colour list, where the
    // current choice shows its own.
    penList.GetItemText(0, shown);
    EXPECT_TRUE(shown.IsEmpty()) << "a pen entry is only its line";

    CListPropItemB fills("Fill", 0, 6222);
    COwnerDrawList& fillList = Combo(&fills);
    EXPECT_TRUE(fillList.IsHatchList());
    for (int i = 0; i < fillList.GetCount(); ++i) {
        int nFill = 0, nHatch = 0;
        // Every fill entry answers, hatched or not; the fill kind tells them apart. Only kind 2
        // has an empty text, since its sample takes the text's place.
        ASSERT_TRUE(fillList.GetEntryHatch(i, &nFill, &nHatch));
        fillList.GetItemText(i, shown);
        EXPECT_EQ(shown.IsEmpty(), nFill == 2) << i;
    }
    // Without an item: plain text and no samples.
    COwnerDrawList& bare = Combo(nullptr);
    COLORREF color = 0;
    EXPECT_FALSE(bare.GetEntryColor(0, &color));
    EXPECT_FALSE(bare.GetEntryLine(0, &nWidth, &nStyle));
}

TEST_F(OwnerDrawLists, ColumnsAreAsWideAsTheirStopsAndTheLastRunsToTheRight) {
    CColumnListBox& list = Columns(3, 0);
    // No DC is needed: the widths follow from the entry's rectangle and the tab stops alone.
    DRAWITEMSTRUCT dis = Entry(nullptr, 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 200, 16});
    EXPECT_EQ(list.GetColumnWidth(&dis, 0), 200) << "without stops a column is the whole entry";
    EXPECT_EQ(list.GetColumnWidth(&dis, 2), 200);
    const int stops[] = {40, 90};
    ASSERT_EQ(list.SetTabStops(stops, 2), 2);
    // With stops at 40 and 90 in an entry 200 wide, the columns take 40, 90 - 40 = 50 and 200 - 90
    // = 110.
    EXPECT_EQ(list.GetColumnWidth(&dis, 0), 40);
    EXPECT_EQ(list.GetColumnWidth(&dis, 1), 50);
    EXPECT_EQ(list.GetColumnWidth(&dis, 2), 110);
    // A text that fits is drawn whole, as DrawText draws it.
    list.AddString("WWWWWW\tx\ty");
    const int wide[] = {120, 150};
    list.SetTabStops(wide, 2);
    Canvas drawn(300, 20), expected(300, 20);
    dis = Entry(drawn.Dc(), 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 300, 16});
    list.DrawItem(&dis);
    // The first stop is at 120 and the text ends 3 pixels before it, so the cell to compare is 117
    // wide.
    RECT cell{0, 0, 117, 16};
    ::DrawTextA(expected.Dc(), "WWWWWW", 6, &cell, DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(drawn.InkBetween(0, 117, 0, 16), expected.InkBetween(0, 117, 0, 16));
}

TEST_F(OwnerDrawLists, ANamedItemRowShowsItsMembersSampleAndAnUnknownNameIsPlainText) {
    ItemOwner owner;
    owner.m_items.AddItem(new CListPropItemA("Pen", 2, 6221), FALSE);
    owner.m_items.AddItem(new CColorPropItem("Colour", 3, 6219), FALSE);
    owner.m_items.AddItem(new CRgbTextPropItem("Fill", RGB(200, 30, 40), 105), FALSE);
    owner.m_items.AddItem(new CComposedPropItem("Font", nullptr, 115), FALSE);
    CNamedItemListBox list(&owner);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            CRect(0, 0, 280, 150), m_parent.get(), 102));
    // The first field of a row is the name under which its item is looked up in the owner's
    // collection; the other fields are only text.
    list.AddString("Pen\tSolid\tA\tB");
    list.AddString("Colour\tRed\tC\tD");
    list.AddString("Missing\tx\ty\tz");
    list.AddString("Fill\tRGB(200,30,40)\tE\tF");
    list.AddString("Font\tArial\tG\tH");
    struct Case {
        int nRow;
        bool bItem, bSample, bColor, bLine, bFont;
    };
    // A colour choice has a colour but is no sample row, while a colour value is both. Row 2 names
    // no item, and row 5 lies past the last of the five rows; both answer no to everything.
    for (const Case c :
         {Case{0, true, true, false, true, false}, Case{1, true, false, true, false, false},
          Case{2, false, false, false, false, false}, Case{3, true, true, true, false, false},
          Case{4, true, true, false, false, true}, Case{5, false, false, false, false, false}}) {
        SCOPED_TRACE(c.nRow);
        EXPECT_EQ(list.GetRowItem(c.nRow) != nullptr, c.bItem);
        EXPECT_EQ(list.IsSampleRow(c.nRow) != FALSE, c.bSample);
        COLORREF color = 0;
        int nWidth = 0, nStyle = 0;
        LOGFONT font{};
        EXPECT_EQ(list.GetRowColor(c.nRow, &color) != FALSE, c.bColor);
        EXPECT_EQ(list.GetRowLine(c.nRow, &nWidth, &nStyle) != FALSE, c.bLine);
        EXPECT_EQ(list.GetRowFont(c.nRow, &font) != FALSE, c.bFont);
    }
    COLORREF value = 0;
    list.GetRowColor(3, &value);
    EXPECT_EQ(value, RGB(200, 30, 40)) << "a colour value's own colour";
    CString text;
    list.GetItemText(0, text);
    // The placeholder is a single space in place of "Solid", so the stored text is not written
    // where the sample is drawn. The other columns keep their texts.
    EXPECT_EQ(std::string(text), "Pen\t \tA\tB") << "a sample row's column 1 is the placeholder";
    list.GetItemText(1, text);
    EXPECT_EQ(std::string(text), "Colour\tRed\tC\tD");
    list.GetItemText(3, text);
    EXPECT_EQ(std::string(text), "Fill\t \tE\tF") << "a colour value is a sample row";
    // The tab stops follow the row's width: half of it less 20, twice that, and 13 more.
    DRAWITEMSTRUCT dis = Entry(nullptr, 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 240, 16});
    // For a row 240 wide the first stop is 240 / 2 - 20 = 100, the second 200 and the third 213.
    // They are set when a row is prepared, so they follow its present width.
    list.PrepareItem(&dis);
    ASSERT_EQ(list.GetTabStopCount(), 3);
    EXPECT_EQ(list.GetTabStops()[0], 100);
    EXPECT_EQ(list.GetTabStops()[1], 200);
    EXPECT_EQ(list.GetTabStops()[2], 213);
    // The colour row's swatch fills column 1 up to 10 pixels before its end.
    Canvas canvas(260, 20);
    dis = Entry(canvas.Dc(), 1, ODA_DRAWENTIRE, 0, RECT{0, 0, 240, 16});
    list.DrawItem(&dis);
    COLORREF expected = 0;
    list.GetRowColor(1, &expected);
    // Column 1 runs from 100 to 200 and its swatch ends at 190: 150 lies in the swatch, 195 in the
    // gap after it.
    EXPECT_EQ(canvas.At(150, 8), expected);
    EXPECT_EQ(canvas.At(195, 8), kWhite);
    // The list is a local, so its window is destroyed here, while the list, its owner and the
    // parent window still exist.
    list.DestroyWindow();
}

TEST_F(OwnerDrawLists, AFillEntryIsHatchedOnlyForTheHatchedFillAndAMissingControlAttachesNothing) {
    CListPropItemB fills("Fill", 0, 6222);
    COwnerDrawList& combo = Combo(&fills);
    for (int i = 0; i < combo.GetCount(); ++i) {
        int nFill = 0, nHatch = 0;
        combo.GetEntryHatch(i, &nFill, &nHatch);
        Canvas canvas(120, 20);
        DRAWITEMSTRUCT dis = Entry(canvas.Dc(), i, ODA_DRAWENTIRE, 0, RECT{0, 0, 100, 16});
        combo.DrawItem(&dis);
        // The entry covers 0 to 99 by 0 to 15, so this is its lower right pixel. Text does not
        // reach it; only the frame around a hatched sample does.
        EXPECT_EQ(canvas.At(99, 15) != kWhite, nFill == 2) << i << ": the sample's frame corner";
    }
    COwnerDrawList other;
    // There is no control 999 in the parent. In the next call the number exists, but the parent is
    // null. Both are refused with a plain FALSE.
    EXPECT_FALSE(other.GetSubclassedDlgItem(999, m_parent.get()));
    EXPECT_FALSE(other.GetSubclassedDlgItem(101, nullptr));
}

TEST_F(OwnerDrawLists, AColourValueRowShowsTheItemsOwnColourAndItsFocusRectangleComesAndGoes) {
    ItemOwner owner;
    // The pointer is kept because the test changes the item's colour after the row was drawn once.
    auto* pFill = new CRgbTextPropItem("Fill", RGB(200, 30, 40), 105);
    owner.m_items.AddItem(pFill, FALSE);
    CNamedItemListBox list(&owner);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            CRect(0, 0, 280, 150), m_parent.get(), 102));
    list.AddString("Fill\tRGB(200,30,40)\tE\tF");
    const RECT row{0, 0, 240, 16}; // column 1 runs from 100 to 200, its swatch to 190
    // Draws onto the canvas it is given without clearing it, so several calls in a row build on
    // each other as they do on the screen.
    auto draw = [&](Canvas& canvas, UINT nAction, UINT nState) {
        DRAWITEMSTRUCT dis = Entry(canvas.Dc(), 0, nAction, nState, row);
        list.DrawItem(&dis);
    };
    Canvas canvas(260, 20);
    draw(canvas, ODA_DRAWENTIRE, 0);
    // Filled in the colour, framed in its complement; the stored text is not written over it.
    int nOther = 0;
    // The frame stands at 100 and 189 and is left out; all inside it must have the one colour,
    // which also rules out text.
    for (int y = 1; y < 15; ++y)
        for (int x = 101; x < 189; ++x)
            nOther += canvas.At(x, y) != RGB(200, 30, 40);
    EXPECT_EQ(nOther, 0);
    // Each channel of the frame is 255 less that of the fill: 255 - 200 = 55, 255 - 30 = 225, 255
    // - 40 = 215.
    EXPECT_EQ(canvas.At(100, 8), RGB(55, 225, 215));
    EXPECT_EQ(canvas.At(189, 8), RGB(55, 225, 215));
    EXPECT_EQ(canvas.At(192, 8), kWhite);

    // Chosen and unchosen: the focus rectangle shows, then the row is as it was.
    const std::vector<COLORREF> plain = canvas.Pixels(260, 20);
    draw(canvas, ODA_SELECT, ODS_SELECTED);
    EXPECT_NE(canvas.Pixels(260, 20), plain);
    EXPECT_EQ(canvas.At(150, 8), RGB(200, 30, 40)) << "the swatch stays";
    draw(canvas, ODA_SELECT, 0);
    EXPECT_EQ(canvas.Pixels(260, 20), plain);

    // The colour is read from the item each time it is drawn.
    pFill->SetColor(RGB(0, 0, 255));
    // Neither the row's text, which still names the old colour, nor the list was touched: the blue
    // can only come from the item.
    Canvas again(260, 20);
    draw(again, ODA_DRAWENTIRE, 0);
    EXPECT_EQ(again.At(150, 8), RGB(0, 0, 255));
    list.DestroyWindow();
}

// A colour choice set to a colour of its own writes its stored value over the swatch, in white or
// black by channel so that it shows, three pixels in and one down so that it stays off the frame; a
// palette colour writes nothing there.
TEST_F(OwnerDrawLists, AColourChoiceOfItsOwnColourWritesItsValueInsideTheSwatch) {
    ItemOwner owner;
    auto* pOwn = new CColorPropItem("Own", CColorPropItem::kCustomColor, 6219);
    // The item's own colour is set separately; the custom value passed above only says that it has
    // one.
    pOwn->SetColor(RGB(200, 30, 40));
    owner.m_items.AddItem(pOwn, FALSE);
    owner.m_items.AddItem(new CColorPropItem("Palette", 3, 6219), FALSE);
    CNamedItemListBox list(&owner);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            CRect(0, 0, 280, 150), m_parent.get(), 102));
    list.AddString("Own\tMMMM\tC\tD");
    list.AddString("Palette\tMMMM\tC\tD");
    // Where each colour stands in column 1 (from 100, its swatch to 190).
    auto cell = [](const Canvas& canvas, COLORREF color) {
        std::vector<bool> at;
        for (int y = 0; y < 16; ++y)
            for (int x = 100; x < 190; ++x)
                at.push_back(canvas.At(x, y) == color);
        return at;
    };
    // The fill is 200, 30, 40: the bright 200 turns to 0 and the dark 30 and 40 turn to 255, so
    // every channel differs clearly from the swatch.
    const COLORREF text = RGB(0, 255, 255); // red is bright, green and blue are dark
    Canvas own(260, 20);
    DRAWITEMSTRUCT dis = Entry(own.Dc(), 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 240, 16});
    list.DrawItem(&dis);
    // The expected text is drawn on plain white at 103 and 1, which is the cell's corner at 100
    // and 0 moved three in and one down.
    Canvas expected(260, 20);
    ::SetTextColor(expected.Dc(), text);
    ::TextOutA(expected.Dc(), 103, 1, "MMMM", 4);
    // Without any ink the comparison below would hold between two empty patterns and prove
    // nothing.
    EXPECT_GT(expected.InkBetween(100, 190, 0, 16), 0);
    EXPECT_EQ(cell(own, text), cell(expected, text));
    // The text begins one line lower, so the line at 0 still shows the frame's colour, the
    // complement of the fill.
    EXPECT_EQ(own.At(150, 0), RGB(55, 225, 215)) << "the frame's top line";

    Canvas palette(260, 20);
    dis = Entry(palette.Dc(), 1, ODA_DRAWENTIRE, 0, RECT{0, 0, 240, 16});
    list.DrawItem(&dis);
    COLORREF color = 0;
    ASSERT_TRUE(list.GetRowColor(1, &color));
    int nOther = 0;
    for (int y = 1; y < 15; ++y)
        for (int x = 101; x < 189; ++x)
            nOther += palette.At(x, y) != color;
    // This row has the same stored text as the other, but its item is a palette colour, so the
    // inside of the swatch is the plain colour.
    EXPECT_EQ(nOther, 0);
    list.DestroyWindow();
}

TEST_F(OwnerDrawLists, AFontRowGrowsToItsFontOnlyWhenTheFontIsTallerThanARow) {
    ItemOwner owner;
    // Both fonts start from the default one and differ only in height, so the height alone can
    // make their rows differ.
    LOGFONT small = CComposedPropItem::GetDefaultFont();
    // A negative height asks for the size of the characters themselves, without the leading above
    // them: 8 units here, 40 for the large font.
    small.lfHeight = -8;
    LOGFONT large = small;
    large.lfHeight = -40;
    owner.m_items.AddItem(new CComposedPropItem("Small", &small, 115), FALSE);
    owner.m_items.AddItem(new CComposedPropItem("Large", &large, 116), FALSE);
    CNamedItemListBox list(&owner);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            CRect(0, 0, 280, 150), m_parent.get(), 102));
    list.AddString("Small\tx");
    list.AddString("Large\tx");
    list.AddString("Missing\tx");
    UINT heights[3] = {};
    for (int nRow = 0; nRow < 3; ++nRow) {
        // The list is asked directly, row by row, because a list of the fixed owner-drawn style
        // does not ask for each row's height itself.
        MEASUREITEMSTRUCT mis{};
        mis.itemID = static_cast<UINT>(nRow);
        list.MeasureItem(&mis);
        heights[nRow] = mis.itemHeight;
    }
    // 16 is the least height: the small font does not make its row lower, and a name without an
    // item gets the same 16.
    EXPECT_EQ(heights[0], 16u);
    // Only a lower bound is checked, since the exact height depends on the font that the system
    // supplies.
    EXPECT_GT(heights[1], 30u);
    EXPECT_EQ(heights[2], 16u);
    list.DestroyWindow();
}

} // namespace
} // namespace wd::test
