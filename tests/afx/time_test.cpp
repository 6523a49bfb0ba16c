/*
 * Checks CTime and CTimeSpan, including the conversions with FILETIME, SYSTEMTIME, DOS date words
 * and 32-bit seconds. A time is read as whole seconds since 1970 UTC, while its fields are local.
 * Tests of fields therefore build and read a time through the same local conversion, so that they
 * do not depend on the machine's time zone.
 */
#include "platform/afx/afx.h"

#include <gtest/gtest.h>

TEST(CTime, FileTimeIsAnInstant) {
    // 2001-09-09 01:46:40 UTC is 1000000000 seconds after 1970.
    const uint64_t ticks = 116444736000000000ull + 1000000000ull * 10000000ull + 9999999ull;
    // The last 9999999 ticks stop one short of a full second and are dropped, not rounded up.
    const FILETIME ft{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const CTime t(ft);
    EXPECT_EQ(t.GetTime(), 1000000000);
    EXPECT_STREQ(t.FormatGmt("%Y-%m-%d %H:%M:%S"), "2001-09-09 01:46:40");
}

TEST(CTime, LocalFieldsRoundTrip) {
    const CTime t(2024, 2, 29, 13, 5, 59);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 59);
    EXPECT_EQ(t.GetDayOfWeek(), 5); // a Thursday; Sunday is 1
    EXPECT_STREQ(t.Format("%d.%m.%Y"), "29.02.2024");

    SYSTEMTIME st{};
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 2024);
    // SYSTEMTIME counts Sunday as 0, so the same Thursday is 4 here.
    EXPECT_EQ(st.wDayOfWeek, 4);
    EXPECT_EQ(CTime(st), t);

    // DOS date 2024-02-29, time 13:05:58 (seconds are kept in two-second steps).
    const WORD dosDate = static_cast<WORD>(((2024 - 1980) << 9) | (2 << 5) | 29);
    const WORD dosTime = static_cast<WORD>((13 << 11) | (5 << 5) | (58 / 2));
    EXPECT_EQ(CTime(dosDate, dosTime), t - CTimeSpan(1));
}

TEST(CTime, SystemTimesCoverTheYears1601To30827) {
    struct Case {
        int year;
        BOOL fits;
    };
    for (const Case& c : {Case{1600, FALSE}, Case{1601, TRUE}, Case{30827, TRUE}, Case{30828, FALSE}}) {
        SYSTEMTIME st{};
        // Noon on 1 June is far from the turn of the year, so a time zone offset cannot move the
        // year across a limit.
        EXPECT_EQ(CTime(c.year, 6, 1, 12, 0, 0).GetAsSystemTime(st), c.fits) << c.year;
        if (c.fits) {
            EXPECT_EQ(st.wYear, c.year);
        }
    }
}

TEST(CTime, FormatsLongAndMissingPatterns) {
    const CTime t(2024, 2, 29, 13, 5, 59);
    CString pattern, expected;
    for (int i = 0; i < 40; ++i) {
        pattern += "%Y-";
        expected += "2024-";
    }
    EXPECT_STREQ(t.Format(pattern), expected) << "a text longer than the first buffer";
    EXPECT_STREQ(t.Format(static_cast<LPCSTR>(nullptr)), "");
    EXPECT_STREQ(t.Format(""), "");
}

TEST(CTime, SpansAndThirtyTwoBitForm) {
    const CTimeSpan span(3, 4, 5, 6);
    EXPECT_EQ(span.GetTotalSeconds(), ((3 * 24 + 4) * 60 + 5) * 60 + 6);
    EXPECT_EQ(span.GetDays(), 3);
    EXPECT_EQ(span.GetHours(), 4);
    EXPECT_EQ(span.GetMinutes(), 5);
    EXPECT_EQ(span.GetSeconds(), 6);
    // The total counts the days too, 3 * 24 + 4, whereas GetHours gives only the 4 left over.
    EXPECT_EQ(span.GetTotalHours(), 76);

    const CTime a(1000);
    const CTime b = a + span;
    EXPECT_EQ(b - a, span);
    EXPECT_LT(a, b);
    CTime c = b;
    c -= span;
    EXPECT_EQ(c, a);

    EXPECT_EQ(CTime::FromTime32(-1).GetTime(), -1);
    // Values out of range stop at the limit; plain truncation would give 0, as the low 32 bits of
    // 2 to the 40th are all zero.
    EXPECT_EQ(CTime(int64_t{1} << 40).GetTime32(), INT32_MAX);
    EXPECT_EQ(CTime(-(int64_t{1} << 40)).GetTime32(), INT32_MIN);
    EXPECT_EQ(CTime(123456).GetTime32(), 123456);
    EXPECT_GT(CTime::GetCurrentTime().GetTime(), 1600000000);
}
