// System time, file times (100 ns steps since 1601-01-01 UTC), DOS dates and C time values.
#pragma once

#include "platform/win/types.h"

#include <ctime>

void GetSystemTime(LPSYSTEMTIME time);
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(LPFILETIME time);
// Fails (ERROR_INVALID_PARAMETER) for a field out of range; wDayOfWeek is ignored.
BOOL SystemTimeToFileTime(const SYSTEMTIME* system, LPFILETIME file);
// Fails for a time at or above 2^63; fills wDayOfWeek.
BOOL FileTimeToSystemTime(const FILETIME* file, LPSYSTEMTIME system);
// As Win32 does, both use the time zone's current bias (daylight saving as it is now).
BOOL FileTimeToLocalFileTime(const FILETIME* file, LPFILETIME local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME file);
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);
// DOS dates cover 1980..2107 in two-second steps; no time-zone conversion happens here.
BOOL FileTimeToDosDateTime(const FILETIME* file, LPWORD dosDate, LPWORD dosTime);
BOOL DosDateTimeToFileTime(WORD dosDate, WORD dosTime, LPFILETIME file);

// Between C time values (seconds since 1970 UTC) and file times; sub-second parts are dropped.
FILETIME WdTimeToFileTime(time_t t);
time_t WdFileTimeToTime(const FILETIME& file);
ULONGLONG WdFileTimeToQuad(const FILETIME& file);
FILETIME WdQuadToFileTime(ULONGLONG value);
