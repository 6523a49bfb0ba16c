/*
 * Converts between seconds since 1970 (UTC) and calendar fields, packed DOS dates, Windows time
 * records and text. Fields given in local time go through mktime, and local readings come back
 * through localtime_r, so both directions depend on the process's time zone. The single-field
 * getters and Format each break the stored second down again, since nothing is cached in the
 * object. The current time comes from a replaceable source that all callers share.
 */
#include "platform/afx/core/time.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

// struct tm counts years from 1900 and months from 0, so March 2024 goes in as 124 and 2. mktime
// normalizes fields that are out of range: month 13 of 2024 becomes January 2025 and is not
// rejected.
int64_t FromLocal(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
    struct tm t = {};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST;
    return static_cast<int64_t>(std::mktime(&t));
}

struct tm LocalFields(int64_t time) {
    struct tm t = {};
    const time_t value = static_cast<time_t>(time);
    localtime_r(&value, &t);
    return t;
}

CString FormatTm(LPCSTR pFormat, const struct tm& t) {
    if (pFormat == nullptr || *pFormat == '\0')
        return CString();
    // strftime gives 0 both for "too small" and for an empty result; stop growing at some point.
    std::string buffer(128, '\0');
    // The buffer doubles from 128 up to 65536 bytes, ten tries in all. A format whose result
    // really is empty runs through them all and ends as an empty string.
    for (; buffer.size() <= 65536; buffer.resize(buffer.size() * 2)) {
        const size_t n = std::strftime(buffer.data(), buffer.size(), pFormat, &t);
        if (n > 0) {
            buffer.resize(n);
            return CString(std::move(buffer));
        }
    }
    return CString();
}

} // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(FromLocal(nYear, nMonth, nDay, nHour, nMin, nSec, nDST)) {}

// The date packs the year since 1980, month and day in 7, 4 and 5 bits: 0x5821 gives 44, 1 and 1,
// which is 1 January 2024. Seconds are stored halved in five bits, hence the doubling.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : m_time(FromLocal((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0x0F, wDosDate & 0x1F, wDosTime >> 11,
                       (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2, nDST)) {}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_time(FromLocal(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)) {}

CTime::CTime(const FILETIME& ft, int) {
    // 100-nanosecond intervals since 1601-01-01 (UTC).
    const uint64_t ticks = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    constexpr int64_t kTicksTo1970 = 116444736000000000;
    // Ten million ticks make a second; the division drops the fraction.
    m_time = (static_cast<int64_t>(ticks) - kTicksTo1970) / 10000000;
}

namespace {
CTime::TimeSource s_pfnTimeSource = nullptr;
}

CTime CTime::GetCurrentTime() {
    return CTime(s_pfnTimeSource != nullptr ? s_pfnTimeSource() : static_cast<int64_t>(std::time(nullptr)));
}

// Handing back the previous source lets a caller restore it afterwards.
CTime::TimeSource CTime::SetTimeSource(TimeSource pfnSource) {
    const TimeSource previous = s_pfnTimeSource;
    s_pfnTimeSource = pfnSource;
    return previous;
}

int32_t CTime::GetTime32() const {
    return static_cast<int32_t>(std::clamp<int64_t>(m_time, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
    const time_t value = static_cast<time_t>(m_time);
    return ptm != nullptr ? localtime_r(&value, ptm) : nullptr;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
    const time_t value = static_cast<time_t>(m_time);
    return ptm != nullptr ? gmtime_r(&value, ptm) : nullptr;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    struct tm t = {};
    // These are the years a SYSTEMTIME can hold. The check comes before the first assignment, so
    // st is untouched when the answer is FALSE.
    if (GetLocalTm(&t) == nullptr || t.tm_year + 1900 < 1601 || t.tm_year + 1900 > 30827)
        return FALSE;
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec);
    st.wMilliseconds = 0;
    return TRUE;
}

int CTime::GetYear() const {
    return LocalFields(m_time).tm_year + 1900;
}

int CTime::GetMonth() const {
    return LocalFields(m_time).tm_mon + 1;
}

int CTime::GetDay() const {
    return LocalFields(m_time).tm_mday;
}

int CTime::GetHour() const {
    return LocalFields(m_time).tm_hour;
}

int CTime::GetMinute() const {
    return LocalFields(m_time).tm_min;
}

int CTime::GetSecond() const {
    return LocalFields(m_time).tm_sec;
}

int CTime::GetDayOfWeek() const {
    return LocalFields(m_time).tm_wday + 1;
}

CString CTime::Format(LPCSTR pFormat) const {
    return FormatTm(pFormat, LocalFields(m_time));
}

CString CTime::FormatGmt(LPCSTR pFormat) const {
    struct tm t = {};
    GetGmtTm(&t);
    return FormatTm(pFormat, t);
}
