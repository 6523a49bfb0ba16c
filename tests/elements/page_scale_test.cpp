// The page's rounded scale: the units per inch to two decimals, rounded half up.
#include "elements/pages/drawing_page.h"
#include "page_test_fixture.h"

#include <gtest/gtest.h>

TEST(PageScale, RoundsToTwoDecimals) {
    wd_test::CTestOwner owner;
    CDrawingPage page(&owner, "Sheet 1");
    struct Case {
        uint32_t nMetric, nUnitLength;
        double expected;
    } cases[] = {
        {1, 3, 846.67}, // 846.666... rounds up
        {0, 3, 33.33},  // 33.333... rounds down
        {1, 7, 362.86}, // 362.857...
        {0, 8, 12.5},   // exact
        {0, 1, 100.0},
    };
    for (const Case& c : cases) {
        page.GetRecord().metric = c.nMetric;
        page.GetRecord().unitLength = c.nUnitLength;
        EXPECT_NEAR(page.GetRoundedScale(), c.expected, 1e-9) << c.nMetric << " " << c.nUnitLength;
    }
}
