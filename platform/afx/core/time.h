// CTime and CTimeSpan: seconds since 1970 (UTC) held in 64 bits. Calendar fields and Format are in
// local time, as the class library's are. Records that store 32-bit C times convert explicitly
// with FromTime32/GetTime32.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <compare>
#include <cstdint>
#include <ctime>

class CTimeSpan {
public:
    constexpr CTimeSpan() = default;
    constexpr CTimeSpan(int64_t time) : m_timeSpan(time) {}
    constexpr CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + int64_t{24} * lDays))) {}

    constexpr int64_t GetDays() const { return m_timeSpan / (24 * 3600); }
    constexpr int64_t GetTotalHours() const { return m_timeSpan / 3600; }
    constexpr int GetHours() const { return static_cast<int>(GetTotalHours() - GetDays() * 24); }
    constexpr int64_t GetTotalMinutes() const { return m_timeSpan / 60; }
    constexpr int GetMinutes() const { return static_cast<int>(GetTotalMinutes() - GetTotalHours() * 60); }
    constexpr int64_t GetTotalSeconds() const { return m_timeSpan; }
    constexpr int GetSeconds() const { return static_cast<int>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    constexpr int64_t GetTimeSpan() const { return m_timeSpan; }

    constexpr CTimeSpan operator+(CTimeSpan span) const { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    constexpr CTimeSpan operator-(CTimeSpan span) const { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    constexpr CTimeSpan& operator+=(CTimeSpan span) {
        m_timeSpan += span.m_timeSpan;
        return *this;
    }
    constexpr CTimeSpan& operator-=(CTimeSpan span) {
        m_timeSpan -= span.m_timeSpan;
        return *this;
    }
    constexpr bool operator==(const CTimeSpan&) const = default;
    constexpr auto operator<=>(const CTimeSpan&) const = default;

private:
    int64_t m_timeSpan = 0;
};

class CTime {
public:
    constexpr CTime() = default;
    constexpr CTime(int64_t time) : m_time(time) {}
    // Local calendar time; nDST < 0 lets the C library decide daylight saving. A date the C
    // library cannot represent gives the time -1.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(WORD wDosDate, WORD wDosTime, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);
    // A file time is an instant (UTC); it is taken as such.
    CTime(const FILETIME& ft, int nDST = -1);

    // The system clock's second, or the time source's while one is set.
    static CTime GetCurrentTime();
    // Tests hold the clock still with a source of their own (null: the system clock again);
    // answers the previous source.
    using TimeSource = int64_t (*)();
    static TimeSource SetTimeSource(TimeSource pfnSource);
    // The 32-bit form of stored records: read as signed seconds; written clamped to its range.
    static constexpr CTime FromTime32(int32_t time) { return CTime(static_cast<int64_t>(time)); }
    int32_t GetTime32() const;

    constexpr int64_t GetTime() const { return m_time; }
    struct tm* GetLocalTm(struct tm* ptm) const;
    struct tm* GetGmtTm(struct tm* ptm) const;
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    // strftime of the local (Format) or UTC (FormatGmt) time.
    CString Format(LPCSTR pFormat) const;
    CString FormatGmt(LPCSTR pFormat) const;

    constexpr CTimeSpan operator-(CTime time) const { return CTimeSpan(m_time - time.m_time); }
    constexpr CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    constexpr CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    constexpr CTime& operator+=(CTimeSpan span) {
        m_time += span.GetTimeSpan();
        return *this;
    }
    constexpr CTime& operator-=(CTimeSpan span) {
        m_time -= span.GetTimeSpan();
        return *this;
    }
    constexpr bool operator==(const CTime&) const = default;
    constexpr auto operator<=>(const CTime&) const = default;

private:
    int64_t m_time = 0;
};
