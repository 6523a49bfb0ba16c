// The page layout of the design tree's printing: scale and page counts of a sheet or a symbol by
// scale mode, offsets, zero sizes that divide as one, and finding the item of a page number past
// 65535.
#include "documents/tree/tree_print.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tree_print::FindItemOfPage;
using tree_print::LayoutSheet;
using tree_print::LayoutSymbol;

// A letter page at 300 dpi less an eighth of an inch: 7.875 by 10.375 inches.
constexpr CPrinterArea kPrinter{2362, 3112, 300, 300};

CTreePrintChoices Choices(int nMode, float fScale = 1.0f, float fX = 0.0f, float fY = 0.0f) {
    CTreePrintChoices choices;
    choices.nScaleMode = nMode;
    choices.fScale = fScale;
    choices.fOffsetX = fX;
    choices.fOffsetY = fY;
    choices.sheetSize = CSize(11000, 8500);
    return choices;
}

TEST(TreePrintLayout, SheetsScaleAndTileByTheDialogsChoice) {
    struct Case {
        CTreePrintChoices choices;
        CSize extent;
        int scale;
        int pages;
        BOOL onePreviewPage;
    };
    // 100 units an inch: the page is 787 by 1037 units.
    const Case cases[] = {
        {Choices(0), CSize(1100, 850), 71, 1, TRUE},                   // fit: min(787*100/1100, 1037*100/850)
        {Choices(0, 1.0f, 2.0f, 0.0f), CSize(1100, 850), 71, 2, TRUE}, // a 2-inch offset needs a page across
        {Choices(2, 0.5f), CSize(3000, 1000), 50, 2, FALSE},           // 1500 units across two pages
        {Choices(2, 2.0f), CSize(1000, 1000), 200, 6, FALSE},          // 2000 by 2000: 3 across, 2 down
        {Choices(1), CSize(2200, 1700), 50, 2, TRUE}, // sheet size 1100 by 850: wider than the page
        {Choices(2, 1.0f, -3.0f, -1.0f), CSize(500, 500), 100, 1, FALSE}, // negative offsets count as 0
    };
    for (const Case& c : cases) {
        BOOL bOne = FALSE;
        const CPrintItemRecord record = LayoutSheet(c.choices, kPrinter, 100.0, c.extent, &bOne);
        EXPECT_EQ(record.nScale, c.scale) << c.extent.cx << " mode " << c.choices.nScaleMode;
        EXPECT_EQ(record.nPageCount, c.pages) << c.extent.cx << " mode " << c.choices.nScaleMode;
        EXPECT_EQ(bOne, c.onePreviewPage);
        EXPECT_EQ(record.fOffsetX, c.choices.fOffsetX) << "the offsets go to the sheet view unchanged";
    }
}

TEST(TreePrintLayout, MetricOffsetsAndSheetSizesAreConverted) {
    CTreePrintChoices choices = Choices(1, 1.0f, 25.4f, 0.0f);
    choices.bMetric = TRUE;
    choices.sheetSize = CSize(279400, 215900); // 11 by 8.5 inches in thousandths of a millimetre
    BOOL bOne = FALSE;
    const CPrintItemRecord record = LayoutSheet(choices, kPrinter, 100.0, CSize(1100, 850), &bOne);
    EXPECT_FLOAT_EQ(record.fOffsetX, 1.0f) << "25.4 mm is an inch";
    EXPECT_EQ(record.nScale, 100) << "the sheet size in inches over the sheet's own";
}

TEST(TreePrintLayout, ZeroSizesDivideAsOne) {
    BOOL bOne = FALSE;
    const CPrinterArea none{0, 0, 0, 0};
    for (const CPrinterArea& area : {none, kPrinter}) {
        for (int nMode : {0, 1, 2}) {
            CTreePrintChoices choices = Choices(nMode);
            choices.sheetSize = CSize(0, 0);
            const CPrintItemRecord sheet = LayoutSheet(choices, area, 0.0, CSize(0, 0), &bOne);
            EXPECT_GE(sheet.nPageCount, 1) << "mode " << nMode;
            const CPrintItemRecord symbol = LayoutSymbol(choices, area, CSize(0, 0), &bOne);
            EXPECT_GE(symbol.nPageCount, 1) << "mode " << nMode;
        }
    }
}

TEST(TreePrintLayout, SymbolsPrintAtTheirSizeUnlessFittedOrScaled) {
    BOOL bOne = FALSE;
    // 787 by 1037 symbol units a page.
    EXPECT_EQ(LayoutSymbol(Choices(1), kPrinter, CSize(1000, 500), &bOne).nScale, 100);
    EXPECT_EQ(LayoutSymbol(Choices(1), kPrinter, CSize(1000, 500), &bOne).nPageCount, 2);
    EXPECT_FALSE(bOne);
    EXPECT_EQ(LayoutSymbol(Choices(0), kPrinter, CSize(1000, 500), &bOne).nPageCount, 1);
    EXPECT_TRUE(bOne);
    EXPECT_EQ(LayoutSymbol(Choices(2, 1.0f, 8.0f), kPrinter, CSize(100, 100), &bOne).nPageCount, 2)
        << "an offset of 8 inches starts past the first page";
    EXPECT_EQ(LayoutSymbol(Choices(2, 2.0f), kPrinter, CSize(500, 500), &bOne).nScale, 200);
    EXPECT_EQ(LayoutSymbol(Choices(2, 2.0f), kPrinter, CSize(500, 500), &bOne).nPageCount, 2);
}

TEST(TreePrintLayout, APageBelongsToTheItemWhoseRunningCountReachesIt) {
    const std::vector<CPrintItemRecord> records = {
        {2, 100, 0, 0}, {3, 100, 0, 0}, {0, 100, 0, 0}, {70000, 50, 0, 0}};
    struct Case {
        uint32_t page;
        BOOL found;
        int item;
        int index;
    };
    for (const Case c : {Case{1, TRUE, 0, 0}, Case{2, TRUE, 0, 1}, Case{3, TRUE, 1, 0}, Case{5, TRUE, 1, 2},
                         Case{6, TRUE, 3, 0}, Case{65541, TRUE, 3, 65535}, Case{70005, TRUE, 3, 69999},
                         Case{70006, FALSE, -1, -1}, Case{0, FALSE, -1, -1}}) {
        int nItem = -1, nIndex = -1;
        EXPECT_EQ(FindItemOfPage(records, c.page, nItem, nIndex), c.found) << c.page;
        if (c.found) {
            EXPECT_EQ(nItem, c.item) << c.page;
            EXPECT_EQ(nIndex, c.index) << c.page;
        }
    }
}

} // namespace
