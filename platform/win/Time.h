#pragma once
// Local and system time with Windows' SYSTEMTIME, read through one clock that tests
// can replace; the system clock is set only where the process may, never in the
// sandbox.

#include "platform/win/WinTypes.h"

#include <chrono>
#include <ctime>
#include <functional>

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;
static_assert(sizeof(SYSTEMTIME) == 16);

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
static_assert(sizeof(FILETIME) == 8);

using RookClock = std::function<std::chrono::system_clock::time_point()>;
// Replaces the wall clock for this process (tests); an empty function restores it.
void SetClockOverride(RookClock clock);
std::chrono::system_clock::time_point RookNow();
// Seconds since 1970 from the same clock, as time() would give.
std::time_t RookTime();
// Local broken-down time of a moment.
std::tm RookLocalTime(std::time_t t);

void GetLocalTime(LPSYSTEMTIME st);
void GetSystemTime(LPSYSTEMTIME st);
// Sets the system clock to a local time. Refused (FALSE, last error
// ERROR_PRIVILEGE_NOT_HELD or ERROR_ACCESS_DENIED) when ROOK_SANDBOX=1 or when the
// process may not set the clock; the reason is reported as a diagnostic.
BOOL SetLocalTime(const SYSTEMTIME* st);

// SYSTEMTIME <-> time_t in local time; FALSE for a date that does not exist.
BOOL SystemTimeToTime(const SYSTEMTIME& st, std::time_t* out);
void TimeToSystemTime(std::time_t t, SYSTEMTIME* st);

// FILETIME counts 100 ns since 1601-01-01 UTC.
FILETIME UnixTimeToFileTime(std::time_t t, long nanoseconds = 0);
std::time_t FileTimeToUnixTime(const FILETIME& ft);
