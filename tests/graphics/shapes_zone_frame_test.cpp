// The sheet's zone frame: its labels (letters past Z go on as AA, AB, like the rulers), the zone
// lookups both ways, the handles of its two rectangles and what it draws.
#include "graphics/shapes/zone_frame.h"
#include "graphics_fixture.h"

#include <cstring>
#include <string>

namespace {

class Sheet : public CZoneFrameSheet {
public:
    CSize GetPageSize() override { return m_size; }
    BOOL IsZoneFrameShown(BOOL bPrinting) override { return bPrinting ? m_bPrinted : m_bShown; }
    CSize m_size{1000, 600};
    BOOL m_bShown = TRUE;
    BOOL m_bPrinted = FALSE;
};

LOGFONT LabelFont(int nHeight) {
    LOGFONT font{};
    font.lfHeight = nHeight;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    return font;
}

// A frame with the inner rectangle 50 in from the page edges, the outer one on them.
std::unique_ptr<CZoneFrame> Frame(Sheet& sheet, int nColumns, int nRows, BOOL bOuterShown = FALSE) {
    return std::make_unique<CZoneFrame>(&sheet, LabelFont(-20), 241, 242, CPoint(0, 0), bOuterShown,
                                        CPoint(50, 50), TRUE, CZonePen{}, CZonePen{}, CZonePen{}, TRUE, TRUE,
                                        CZonePen{}, nColumns, TRUE, TRUE, nRows, FALSE, FALSE);
}

} // namespace

using ZoneFrameTest = GraphicsTest;

TEST_F(ZoneFrameTest, LabelsGoOnPastZAsTheRulersDoAndCountDownWhenDescending) {
    Sheet sheet;
    auto frame = Frame(sheet, 28, 12);
    EXPECT_EQ(frame->GetColumnLabel(0), CString("A"));
    EXPECT_EQ(frame->GetColumnLabel(25), CString("Z"));
    EXPECT_EQ(frame->GetColumnLabel(26), CString("AA"));
    EXPECT_EQ(frame->GetColumnLabel(27), CString("AB"));
    // Rows: digits counted from the bottom.
    EXPECT_EQ(frame->GetRowLabel(0), CString("12"));
    EXPECT_EQ(frame->GetRowLabel(2), CString("10"));
    EXPECT_EQ(frame->GetRowLabel(11), CString("1"));
    auto four = Frame(sheet, 2, 4);
    EXPECT_EQ(four->GetRowLabel(0) + four->GetRowLabel(1) + four->GetRowLabel(2) + four->GetRowLabel(3),
              CString("4321"));
}

TEST_F(ZoneFrameTest, ZonesAreFoundByPointAndByLabelsBothWays) {
    Sheet sheet;
    auto frame = Frame(sheet, 28, 5); // inner rectangle (50, 50, 950, 550)
    CString column, row;
    ASSERT_EQ(frame->FindZone(CPoint(949, 50), column, row), 1) << "just left of the right edge";
    EXPECT_EQ(column, CString("AB"));
    EXPECT_EQ(row, CString("5"));
    EXPECT_EQ(frame->FindZone(CPoint(950, 300), column, row), 0) << "the right edge is outside";
    EXPECT_EQ(frame->FindZone(CPoint(300, 550), column, row), 0) << "so is the bottom edge";
    EXPECT_EQ(frame->FindZone(CPoint(49, 300), column, row), 0);

    for (int c = 0; c < 28; ++c)
        for (int r = 0; r < 5; ++r) {
            CPoint centre;
            ASSERT_EQ(frame->GetZoneCentre(frame->GetColumnLabel(c), frame->GetRowLabel(r), centre), 1);
            ASSERT_EQ(frame->FindZone(centre, column, row), 1);
            EXPECT_EQ(column, frame->GetColumnLabel(c));
            EXPECT_EQ(row, frame->GetRowLabel(r));
        }
    CPoint centre;
    ASSERT_EQ(frame->GetZoneCentre("A", "5", centre), 1);
    EXPECT_EQ(centre, CPoint(50 + 900 / 56, 50 + 500 / 10)) << "row 5 is the top one";

    CPoint untouched(7, 7);
    for (const char* bad : {"AC", "a", "", "A1", "?", "00000000001"})
        EXPECT_EQ(frame->GetZoneCentre(bad, "1", untouched), 0) << bad;
    for (const char* bad : {"6", "0", "A", "-1", "", "0000000001"})
        EXPECT_EQ(frame->GetZoneCentre("A", bad, untouched), 0) << bad;
    // Past nine digits a row label is refused; a character below '0' is no digit.
    auto twelve = Frame(sheet, 28, 12);
    EXPECT_EQ(twelve->GetZoneCentre("A", "000000001", centre), 1);
    for (const char* nine : {"9", "19"})
        EXPECT_EQ(Frame(sheet, 28, 20)->GetZoneCentre("A", nine, centre), 1) << nine;
    for (const char* bad : {"1/", "0000000001"})
        EXPECT_EQ(twelve->GetZoneCentre("A", bad, untouched), 0) << bad;
    EXPECT_EQ(untouched, CPoint(7, 7));
    // Six letters are the longest column label; "ZZZZZZ" is the 321272406th column.
    EXPECT_EQ(ParseZoneLabel("ZZZZZZ", 400000000, TRUE, TRUE), 321272405);
    EXPECT_EQ(ParseZoneLabel("AAAAAAA", 400000000, TRUE, TRUE), -1);
    // The bottom row is the last one found; a frame without rows or columns has no zones.
    ASSERT_EQ(frame->FindZone(CPoint(300, 549), column, row), 1);
    EXPECT_EQ(row, CString("1"));
    // A column's left edge (50 + 900 / 28) is in that column, the point before it in the last.
    for (const int x : {81, 82}) {
        ASSERT_EQ(frame->FindZone(CPoint(x, 300), column, row), 1);
        EXPECT_EQ(column, frame->GetColumnLabel(x - 81)) << x;
    }
    for (const CSize zones : {CSize(0, 5), CSize(4, 0)})
        EXPECT_EQ(Frame(sheet, zones.cx, zones.cy)->FindZone(CPoint(300, 300), column, row), 0) << zones.cx;
}

TEST_F(ZoneFrameTest, HandlesAreTheCornersOfAShownRectangleElseTheEndsOfTheDivisionLines) {
    Sheet sheet;
    auto frame = Frame(sheet, 4, 3); // columns at 275, 500, 725; rows at 216, 383
    struct {
        CPoint point;
        int nHidden; // outer rectangle hidden
        int nShown;  // outer rectangle shown
    } cases[] = {
        {{-5, 300}, 0, 0},    {{500, 300}, 1, 1}, {{20, 300}, 2, 2},    {{2, 2}, 2, -3},
        {{997, 2}, 2, -4},    {{2, 597}, 2, -5},  {{997, 597}, 2, -6},  {{500, 1}, -11, 2},
        {{500, 598}, -13, 2}, {{1, 216}, -10, 2}, {{998, 383}, -12, 2}, {{52, 48}, 3, 3},
        {{949, 52}, 4, 4},    {{47, 549}, 5, 5},  {{950, 549}, 6, 6},   {{54, 50}, 3, 3},
        {{50, 54}, 3, 3},                         // 4 right of and below a handle still reach it
        {{945, 50}, 4, 4},    {{945, 549}, 6, 6}, // and 4 left of a right corner's, on the last pixel
        {{950, 1}, 2, 2},                         // the inner rectangle's right edge is no division line
        {{1, 550}, 2, 2},                         // nor is its bottom edge
    };
    for (const auto& c : cases) {
        CPoint point = c.point;
        frame->m_bOuterShown = FALSE;
        EXPECT_EQ(frame->HitTestHandle(point, 100), c.nHidden) << c.point.x << "," << c.point.y;
        frame->m_bOuterShown = TRUE;
        EXPECT_EQ(frame->HitTestHandle(point, 100), c.nShown) << c.point.x << "," << c.point.y;
    }
    frame->m_bInnerShown = FALSE;
    CPoint innerEnd(275, 52);
    EXPECT_EQ(frame->HitTestHandle(innerEnd, 100), 11);
    for (int code : {3, 4, 5, 6, 10, 11, 12, 13})
        EXPECT_TRUE(frame->IsHandleValid(code) && frame->IsHandleValid(-code)) << code;
    EXPECT_FALSE(frame->IsHandleValid(2));
    EXPECT_FALSE(frame->IsHandleValid(-7));
}

TEST_F(ZoneFrameTest, DraggingAHandleMovesItsMarginOnBothSidesAndTheFrameRefits) {
    Sheet sheet;
    auto frame = Frame(sheet, 4, 3);
    frame->MoveHandle(-3, CPoint(10, 5));
    EXPECT_EQ(frame->m_outerMargin, CPoint(10, 5));
    EXPECT_EQ(frame->m_rect, CRect(10, 5, 990, 595));
    frame->MoveHandle(-6, CPoint(10, 5));
    EXPECT_EQ(frame->m_outerMargin, CPoint(0, 0));
    frame->MoveHandle(4, CPoint(-20, 30));
    EXPECT_EQ(frame->m_innerMargin, CPoint(70, 80));
    frame->MoveHandle(12, CPoint(5, 5)); // a row line's right end: x only
    EXPECT_EQ(frame->m_innerMargin, CPoint(65, 80));
    frame->MoveHandle(13, CPoint(5, 5));
    EXPECT_EQ(frame->m_innerMargin, CPoint(65, 75));

    CPoint point;
    EXPECT_EQ(frame->GetHandlePoint(-6, point), 1);
    EXPECT_EQ(point, CPoint(1000, 600));
    EXPECT_EQ(frame->GetHandlePoint(11, point), 1);
    EXPECT_EQ(point, CPoint(0, 75));
    EXPECT_EQ(frame->GetHandlePoint(7, point), 0);
    // Each handle of the inner rectangle: a corner, or an edge with the other coordinate 0.
    const CRect inner = frame->GetInnerRect();
    const struct {
        int nHandle;
        CPoint at;
    } spots[] = {{kHandleTopLeft, CPoint(inner.left, inner.top)},
                 {kHandleTopRight, CPoint(inner.right, inner.top)},
                 {kHandleBottomLeft, CPoint(inner.left, inner.bottom)},
                 {kHandleBottomRight, CPoint(inner.right, inner.bottom)},
                 {kEdgeLeft, CPoint(inner.left, 0)},
                 {kEdgeTop, CPoint(0, inner.top)},
                 {kEdgeRight, CPoint(inner.right, 0)},
                 {kEdgeBottom, CPoint(0, inner.bottom)}};
    for (const auto& spot : spots) {
        EXPECT_EQ(frame->GetHandlePoint(spot.nHandle, point), 1) << spot.nHandle;
        EXPECT_EQ(point, spot.at) << spot.nHandle;
    }

    // Resize feedback leaves margins and page fit as they were.
    MemoryCanvas canvas(100, 100);
    frame->DrawResizeFeedback(&canvas.m_dc, m_pCache.get(), 10, -3, CPoint(40, 40), nullptr, 1);
    EXPECT_EQ(frame->m_outerMargin, CPoint(0, 0));
    EXPECT_EQ(frame->m_innerMargin, CPoint(65, 75));
    EXPECT_EQ(frame->m_rect, CRect(0, 0, 1000, 600));

    sheet.m_size = CSize(2000, 800);
    frame->FitToPage();
    EXPECT_EQ(frame->m_rect, CRect(0, 0, 2000, 800));
}

TEST_F(ZoneFrameTest, DrawsTheInnerRectangleFirstLinesOnlyInTheBandAndTwoLabelsPerZone) {
    Sheet sheet;
    auto frame = Frame(sheet, 1, 3, TRUE);
    RecordingDC rec;
    frame->Draw(&rec.m_dc, m_pCache.get(), 100);
    const auto calls = rec.Calls();
    const auto rects = CallsOf(calls, META_RECTANGLE);
    ASSERT_EQ(rects.size(), 2u);
    // The rectangles are drawn hollow, and the DC's own brush comes back after them.
    MemoryCanvas canvas(20, 20);
    CBrush brush;
    ASSERT_TRUE(brush.CreateSolidBrush(RGB(1, 2, 3)));
    CBrush* pOld = canvas.m_dc.SelectObject(&brush);
    frame->Draw(&canvas.m_dc, m_pCache.get(), 100);
    EXPECT_EQ(canvas.m_dc.GetCurrentBrush(), &brush);
    canvas.m_dc.SelectObject(pOld);
    // Rectangle records hold bottom, right, top, left.
    EXPECT_EQ(rects[0].Param(3), 50) << "the inner rectangle comes first";
    EXPECT_EQ(rects[1].Param(3), 0);
    // One column: no column lines; two row lines, each in both bands.
    EXPECT_EQ(CallsOf(calls, META_LINETO).size(), 4u);
    std::vector<std::string> labels;
    for (const MetaCall& call : CallsOf(calls, META_EXTTEXTOUT))
        labels.push_back(TextOf(call));
    EXPECT_EQ(labels, (std::vector<std::string>{"A", "A", "3", "3", "2", "2", "1", "1"}));
    // A row's labels stand between its lines (at 216 and 383 in the 500 high inner rectangle).
    const auto texts = CallsOf(calls, META_EXTTEXTOUT);
    ASSERT_EQ(texts.size(), 8u);
    const int nRowLines[] = {50, 216, 383, 550};
    for (size_t i = 2; i < texts.size(); ++i) {
        const size_t nRow = (i - 2) / 2;
        EXPECT_GT(texts[i].Param(0), nRowLines[nRow]) << labels[i];
        EXPECT_LT(texts[i].Param(0) + 20, nRowLines[nRow + 1]) << labels[i];
    }

    // Selected: pens and labels in 251.
    frame->m_nSelect = 1;
    RecordingDC selected;
    frame->Draw(&selected.m_dc, m_pCache.get(), 100);
    const auto selectedCalls = selected.Calls();
    const auto pens = CallsOf(selectedCalls, META_CREATEPENINDIRECT);
    ASSERT_FALSE(pens.empty());
    for (const MetaCall& pen : pens)
        EXPECT_TRUE(pen.Dword(3) == m_pCache->GetColor(251) || pen.Dword(3) == RGB(0, 0, 0));
    EXPECT_EQ(CallsOf(selectedCalls, META_SETTEXTCOLOR).at(0).Dword(0), m_pCache->GetColor(251));

    // Two columns or two rows: one division line, in both bands.
    RecordingDC two;
    Frame(sheet, 2, 1, TRUE)->Draw(&two.m_dc, m_pCache.get(), 100);
    const auto twoCalls = two.Calls();
    EXPECT_EQ(CallsOf(twoCalls, META_LINETO).size(), 2u);
    // A column's labels stand between its lines (at 50, 500 and 950).
    const auto columnTexts = CallsOf(twoCalls, META_EXTTEXTOUT);
    ASSERT_EQ(columnTexts.size(), 6u);
    const int nColumnLines[] = {50, 500, 950};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GT(columnTexts[i].Param(1), nColumnLines[i / 2]) << i;
        EXPECT_LT(columnTexts[i].Param(1) + 20, nColumnLines[i / 2 + 1]) << i;
    }
    RecordingDC twoRows;
    Frame(sheet, 1, 2, TRUE)->Draw(&twoRows.m_dc, m_pCache.get(), 100);
    EXPECT_EQ(CallsOf(twoRows.Calls(), META_LINETO).size(), 2u);

    // Column lines switched off: only the row lines.
    auto noColumns = Frame(sheet, 3, 3, TRUE);
    noColumns->m_bColumnLines = FALSE;
    RecordingDC rows;
    noColumns->Draw(&rows.m_dc, m_pCache.get(), 100);
    EXPECT_EQ(CallsOf(rows.Calls(), META_LINETO).size(), 4u);
    // Row lines switched off: only the column lines.
    auto noRows = Frame(sheet, 3, 3, TRUE);
    noRows->m_bRowLines = FALSE;
    RecordingDC columns;
    noRows->Draw(&columns.m_dc, m_pCache.get(), 100);
    EXPECT_EQ(CallsOf(columns.Calls(), META_LINETO).size(), 4u);

    // Handles while selected: the inner corners, and with the outer rectangle hidden a pair at the
    // outer ends of each division line.
    noColumns->m_bOuterShown = FALSE;
    noColumns->m_nSelect = 1;
    RecordingDC handles;
    noColumns->DrawHandles(&handles.m_dc, m_pCache.get(), 100);
    const auto handleCalls = handles.Calls();
    EXPECT_EQ(CallsOf(handleCalls, META_RECTANGLE).size(), 4u + 2 * 2 + 2 * 2);
    // Every handle square is filled, the row lines' ends as much as the corners.
    for (const MetaCall& brush : CallsOf(handleCalls, META_CREATEBRUSHINDIRECT))
        EXPECT_EQ(brush.Param(0), BS_SOLID);

    // Zoomed in, the lines keep their width on the screen.
    RecordingDC zoomed;
    frame->m_nSelect = 0;
    frame->Draw(&zoomed.m_dc, m_pCache.get(), 200);
    const auto zoomedPens = CallsOf(zoomed.Calls(), META_CREATEPENINDIRECT);
    ASSERT_FALSE(zoomedPens.empty());
    for (const MetaCall& pen : zoomedPens)
        EXPECT_LE(pen.Param(1), 1) << "one pixel wide, as at full size";

    // Hidden on the screen: nothing at all.
    sheet.m_bShown = FALSE;
    RecordingDC hidden;
    frame->Draw(&hidden.m_dc, m_pCache.get(), 100);
    EXPECT_TRUE(hidden.Calls().empty());
}

TEST_F(ZoneFrameTest, SmallLabelsBecomeBoxesAndTinyOnesAreLeftOut) {
    Sheet sheet;
    auto frame = Frame(sheet, 2, 2);
    auto count = [&](int nZoom) {
        RecordingDC rec;
        frame->Draw(&rec.m_dc, m_pCache.get(), nZoom);
        const auto calls = rec.Calls();
        return std::make_pair(CallsOf(calls, META_RECTANGLE).size(), CallsOf(calls, META_EXTTEXTOUT).size());
    };
    EXPECT_EQ(count(100), std::make_pair(size_t{1}, size_t{8}));
    EXPECT_EQ(count(20), std::make_pair(size_t{9}, size_t{0})) << "a 4-unit font: eight boxes";
    EXPECT_EQ(count(3), std::make_pair(size_t{1}, size_t{0})) << "under 2 units: none";
}

TEST_F(ZoneFrameTest, TheDefaultsFollowThePageAndTheDialogValuesRoundTrip) {
    Sheet sheet;
    sheet.m_size = CSize(4400, 3400);
    std::unique_ptr<CZoneFrame> frame(CZoneFrame::CreateDefault(&sheet, LabelFont(-30), 241, CZonePen{1, 2}));
    EXPECT_EQ(frame->m_nColumns, 22);
    EXPECT_EQ(frame->m_nRows, 17);
    EXPECT_EQ(frame->m_innerMargin, CPoint(50, 50));
    EXPECT_FALSE(frame->m_bOuterShown);
    // It shows the inner rectangle and both kinds of division line.
    EXPECT_TRUE(frame->m_bInnerShown);
    EXPECT_TRUE(frame->m_bColumnLines);
    EXPECT_TRUE(frame->m_bRowLines);
    EXPECT_EQ(frame->GetColumnLabel(0), CString("A"));
    EXPECT_EQ(frame->GetRowLabel(0), CString("17"));
    EXPECT_EQ(frame->GetType(), 4675);

    CZoneFrameDlgData data;
    frame->FillDialogData(m_pCache.get(), data);
    EXPECT_EQ(data.nColumnLetters, 0);
    EXPECT_EQ(data.nRowLetters, 1);
    EXPECT_EQ(data.outerPen.nWidth, m_pCache->GetPenWidth(1));
    data.nRowLetters = 0;
    data.outerMargin = CPoint(20, 30);
    data.lineColor = m_pCache->GetColor(9);
    // The palette's first colour is taken as any other is.
    data.labelColor = m_pCache->GetColor(0);
    ASSERT_EQ(m_pCache->FindColorIndex(data.labelColor), 0);
    frame->TakeDialogData(m_pCache.get(), data);
    EXPECT_EQ(frame->m_nLabelColor, 0);
    EXPECT_TRUE(frame->m_bRowLetters);
    EXPECT_TRUE(frame->m_bColumnLetters) << "the columns keep their letters";
    EXPECT_EQ(frame->GetColumnLabel(0), CString("A")) << "and their order";
    EXPECT_EQ(frame->GetRowLabel(0), CString("Q")) << "rows still counted from the bottom";
    EXPECT_EQ(frame->m_outerPen.nWidth, 1);
    EXPECT_EQ(frame->m_nColor, m_pCache->FindColorIndex(m_pCache->GetColor(9)));
    EXPECT_EQ(frame->m_rect, CRect(20, 30, 4380, 3370));

    // Selected alone, the frame offers Open, which brings up its dialog.
    EXPECT_TRUE(frame->WantsSelectionNotice(2, nullptr));
    // Without the front end's dialog the edit changes nothing.
    EXPECT_FALSE(frame->EditProperties(0, 0, nullptr));
    // A cancelled dialog takes none of its values.
    const int nColumns = frame->m_nColumns;
    auto* pOld = SetZoneFrameDialog([](CZoneFrameDlgData& d) -> BOOL {
        d.nColumns = 5;
        return FALSE;
    });
    EXPECT_FALSE(frame->EditProperties(0, 0, nullptr));
    EXPECT_EQ(frame->m_nColumns, nColumns);
    SetZoneFrameDialog([](CZoneFrameDlgData& d) -> BOOL {
        d.nColumns = 3;
        return TRUE;
    });
    EXPECT_TRUE(frame->EditProperties(0, 0, nullptr));
    EXPECT_EQ(frame->m_nColumns, 3);
    SetZoneFrameDialog(pOld);

    CZoneFrame copy;
    copy.CopyFrom(frame.get());
    EXPECT_EQ(copy.m_nColumns, 3);
    EXPECT_EQ(copy.m_outerMargin, CPoint(20, 30));
    EXPECT_EQ(copy.m_pSheet, &sheet);
}
