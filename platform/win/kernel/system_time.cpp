/*
 * Converts between FILETIME, SYSTEMTIME, DOS date and time words and time_t by way of one 64-bit
 * count of 100 ns ticks since 1601-01-01. ToQuad checks and packs calendar fields and FromQuad
 * unpacks them; both use a pair of day-number functions that count from 1970, with kEpochDays
 * bridging the two starts. Local times use the zone offset in force now, not the one at the date
 * being converted.
 */
#include "platform/win/kernel/system_time.h"

#include "platform/win/kernel/error.h"

namespace {

constexpr ULONGLONG kTicksPerSecond = 10000000ull;
constexpr ULONGLONG kTicksPerDay = kTicksPerSecond * 86400;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr LONGLONG kEpochDifference = 11644473600ll;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Division truncates toward zero; the 399 makes negative years round down instead. An era is
    // 400 years, or 146097 days.
    LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    auto yoe = static_cast<unsigned>(y - era * 400);
    // The fraction gives the days before each month counted from March: 0 for March, 31 for April,
    // 61 for May.
    unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from March 1 of year 0. That date has era 4,
    // yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

void CivilFromDays(LONGLONG z, LONGLONG* year, unsigned* month, unsigned* day) {
    z += 719468;
    LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999, which gives year 399 and not 400.
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month 0 is March. Day 306 gives 10, which is January and so belongs to the next calendar
    // year; the year is raised by one below for months 1 and 2.
    unsigned mp = (5 * doy + 2) / 153;
    *day = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<LONGLONG>(yoe) + era * 400 + (*month <= 2);
}

bool IsLeap(unsigned y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, as it indexes the table.
unsigned DaysInMonth(unsigned y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 1601-01-01 (a Monday) to 1970-01-01.
constexpr LONGLONG kEpochDays = 134774;

bool ToQuad(const SYSTEMTIME& st, ULONGLONG* out) {
    // The month is checked before DaysInMonth uses it. wDayOfWeek is not looked at, so a wrong
    // weekday does not fail.
    if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
        st.wDay > DaysInMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 ||
        st.wMilliseconds > 999)
        return false;
    // Not negative, since years before 1601 were refused; the unsigned cast below depends on that.
    LONGLONG days = DaysFromCivil(st.wYear, st.wMonth, st.wDay) + kEpochDays;
    ULONGLONG seconds =
        static_cast<ULONGLONG>(days) * 86400 + st.wHour * 3600u + st.wMinute * 60u + st.wSecond;
    *out = seconds * kTicksPerSecond + st.wMilliseconds * 10000ull;
    return true;
}

void FromQuad(ULONGLONG value, SYSTEMTIME* st) {
    auto days = static_cast<LONGLONG>(value / kTicksPerDay);
    ULONGLONG rest = value % kTicksPerDay;
    LONGLONG year;
    unsigned month, day;
    CivilFromDays(days - kEpochDays, &year, &month, &day);
    st->wYear = static_cast<WORD>(year);
    st->wMonth = static_cast<WORD>(month);
    st->wDay = static_cast<WORD>(day);
    // Day 0 gives 1, Monday, and day 6 gives 0, Sunday.
    st->wDayOfWeek = static_cast<WORD>((days + 1) % 7); // 1601-01-01 was a Monday (1)
    ULONGLONG seconds = rest / kTicksPerSecond;
    st->wHour = static_cast<WORD>(seconds / 3600);
    st->wMinute = static_cast<WORD>(seconds / 60 % 60);
    st->wSecond = static_cast<WORD>(seconds % 60);
    // Ticks below a millisecond are dropped, so a round trip through SYSTEMTIME can lose up to
    // 9999 ticks.
    st->wMilliseconds = static_cast<WORD>(rest % kTicksPerSecond / 10000);
}

ULONGLONG NowQuad() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<ULONGLONG>(now.tv_sec + kEpochDifference) * kTicksPerSecond +
           static_cast<ULONGLONG>(now.tv_nsec) / 100;
}

// The local time zone's offset from UTC now, in seconds east.
LONGLONG CurrentBiasSeconds() {
    time_t now = time(nullptr);
    tm local;
    localtime_r(&now, &local);
    // Includes daylight saving time when it is in force.
    return local.tm_gmtoff;
}

BOOL Fail() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

} // namespace

ULONGLONG WdFileTimeToQuad(const FILETIME& file) {
    // Widened before the shift, which would otherwise be done in 32 bits.
    return (static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

FILETIME WdQuadToFileTime(ULONGLONG value) {
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

void GetSystemTime(LPSYSTEMTIME time) {
    FromQuad(NowQuad(), time);
}

void GetLocalTime(LPSYSTEMTIME time) {
    // A negative offset becomes a huge unsigned number, and the sum wraps round to the right
    // value: -3600 seconds takes 36000000000 ticks off.
    FromQuad(NowQuad() +
                 static_cast<ULONGLONG>(CurrentBiasSeconds() * static_cast<LONGLONG>(kTicksPerSecond)),
             time);
}

void GetSystemTimeAsFileTime(LPFILETIME time) {
    *time = WdQuadToFileTime(NowQuad());
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* system, LPFILETIME file) {
    ULONGLONG value;
    if (system == nullptr || file == nullptr || !ToQuad(*system, &value))
        return Fail();
    *file = WdQuadToFileTime(value);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* file, LPSYSTEMTIME system) {
    if (file == nullptr || system == nullptr)
        return Fail();
    ULONGLONG value = WdFileTimeToQuad(*file);
    // Values with the top bit set, negative as signed numbers, are refused. This also keeps the
    // year within the WORD that FromQuad writes.
    if (value >= 0x8000000000000000ull)
        return Fail();
    FromQuad(value, system);
    return TRUE;
}

namespace {
BOOL ShiftFileTime(const FILETIME* from, LPFILETIME to, LONGLONG seconds) {
    if (from == nullptr || to == nullptr)
        return Fail();
    LONGLONG ticks = seconds * static_cast<LONGLONG>(kTicksPerSecond);
    ULONGLONG value = WdFileTimeToQuad(*from);
    // Refuses a shift that would pass either end of the range: a file time of 0 moved an hour back
    // fails instead of wrapping to a far future date.
    if ((ticks < 0 && value < static_cast<ULONGLONG>(-ticks)) ||
        (ticks > 0 && value > 0xFFFFFFFFFFFFFFFFull - static_cast<ULONGLONG>(ticks)))
        return Fail();
    *to = WdQuadToFileTime(value + static_cast<ULONGLONG>(ticks));
    return TRUE;
}
} // namespace

BOOL FileTimeToLocalFileTime(const FILETIME* file, LPFILETIME local) {
    return ShiftFileTime(file, local, CurrentBiasSeconds());
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME file) {
    return ShiftFileTime(local, file, -CurrentBiasSeconds());
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
    ULONGLONG va = WdFileTimeToQuad(*a), vb = WdFileTimeToQuad(*b);
    return va < vb ? -1 : (va > vb ? 1 : 0);
}

BOOL FileTimeToDosDateTime(const FILETIME* file, LPWORD dosDate, LPWORD dosTime) {
    SYSTEMTIME st;
    if (dosDate == nullptr || dosTime == nullptr || !FileTimeToSystemTime(file, &st))
        return Fail();
    // The date word has seven bits for the year, so 1980 + 127 = 2107 is the last. 2024-03-05
    // packs as 44 << 9 | 3 << 5 | 5 = 22629. Seconds are stored halved, so 59 comes back as 58.
    if (st.wYear < 1980 || st.wYear > 2107)
        return Fail();
    *dosDate = static_cast<WORD>(((st.wYear - 1980) << 9) | (st.wMonth << 5) | st.wDay);
    *dosTime = static_cast<WORD>((st.wHour << 11) | (st.wMinute << 5) | (st.wSecond / 2));
    return TRUE;
}

// Unpacks without checks of its own: a month of 0 or 15, or 62 seconds from the five-bit field, is
// refused by ToQuad inside SystemTimeToFileTime.
BOOL DosDateTimeToFileTime(WORD dosDate, WORD dosTime, LPFILETIME file) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(1980 + (dosDate >> 9));
    st.wMonth = static_cast<WORD>((dosDate >> 5) & 0x0F);
    st.wDay = static_cast<WORD>(dosDate & 0x1F);
    st.wHour = static_cast<WORD>(dosTime >> 11);
    st.wMinute = static_cast<WORD>((dosTime >> 5) & 0x3F);
    st.wSecond = static_cast<WORD>((dosTime & 0x1F) * 2);
    return SystemTimeToFileTime(&st, file);
}

FILETIME WdTimeToFileTime(time_t t) {
    LONGLONG seconds = static_cast<LONGLONG>(t) + kEpochDifference;
    // Times before 1601 become 0, as a FILETIME cannot hold them.
    return WdQuadToFileTime(seconds < 0 ? 0 : static_cast<ULONGLONG>(seconds) * kTicksPerSecond);
}

// The fraction is dropped before the epoch is subtracted, so times before 1970 also round to the
// earlier second. A file time of 0 gives -11644473600.
time_t WdFileTimeToTime(const FILETIME& file) {
    return static_cast<time_t>(static_cast<LONGLONG>(WdFileTimeToQuad(file) / kTicksPerSecond) -
                               kEpochDifference);
}
