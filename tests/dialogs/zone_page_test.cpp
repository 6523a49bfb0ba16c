// The go-to sheet's zone page names no position while its column or its row is blank, nor without a
// sheet to find the zone on.
#include "dialogs/goto_position_sheet.h"

#include <gtest/gtest.h>

namespace wd::test {
namespace {

TEST(ZonePage, AZoneWithoutAColumnARowOrASheetNamesNoPosition) {
    struct Case {
        const char* lpszColumn;
        const char* lpszRow;
    };
    for (const Case c : {Case{"", " 1"}, Case{" A", "   "}, Case{"  ", ""}, Case{" A", " 1"}}) {
        SCOPED_TRACE(std::string("[") + c.lpszColumn + "][" + c.lpszRow + "]");
        CZonePage page(nullptr);
        page.m_strColumn = c.lpszColumn;
        page.m_strRow = c.lpszRow;
        CPoint point(7, 9);
        EXPECT_FALSE(page.GetPosition(point));
        EXPECT_EQ(point, CPoint(7, 9));
    }
}

} // namespace
} // namespace wd::test
