#include "platform/win/Time.h"

#include "platform/win/Diagnostics.h"
#include "platform/win/Sockets.h"
#include "platform/win/Sync.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

namespace {
std::mutex g_clockMu;
RookClock g_clock;  // guarded by g_clockMu

// 100 ns intervals between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kFileTimeEpochOffset = 116444736000000000LL;

void FillSystemTime(const std::tm& tm, int ms, SYSTEMTIME* st) {
  st->wYear = static_cast<WORD>(tm.tm_year + 1900);
  st->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  st->wDay = static_cast<WORD>(tm.tm_mday);
  st->wHour = static_cast<WORD>(tm.tm_hour);
  st->wMinute = static_cast<WORD>(tm.tm_min);
  st->wSecond = static_cast<WORD>(tm.tm_sec);
  st->wMilliseconds = static_cast<WORD>(ms);
}
}  // namespace

void SetClockOverride(RookClock clock) {
  std::lock_guard<std::mutex> lock(g_clockMu);
  g_clock = std::move(clock);
}

std::chrono::system_clock::time_point RookNow() {
  RookClock clock;
  {
    std::lock_guard<std::mutex> lock(g_clockMu);
    clock = g_clock;
  }
  return clock ? clock() : std::chrono::system_clock::now();
}

std::time_t RookTime() {
  return std::chrono::system_clock::to_time_t(RookNow());
}

std::tm RookLocalTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

static void FromTimePoint(std::chrono::system_clock::time_point now, bool local, SYSTEMTIME* st) {
  using namespace std::chrono;
  std::time_t t = system_clock::to_time_t(now);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  if (ms < 0)
    ms += 1000;
  std::tm tm{};
  if (local)
    localtime_r(&t, &tm);
  else
    gmtime_r(&t, &tm);
  FillSystemTime(tm, static_cast<int>(ms), st);
}

void GetLocalTime(LPSYSTEMTIME st) {
  FromTimePoint(RookNow(), true, st);
}
void GetSystemTime(LPSYSTEMTIME st) {
  FromTimePoint(RookNow(), false, st);
}

BOOL SystemTimeToTime(const SYSTEMTIME& st, std::time_t* out) {
  std::tm tm{};
  tm.tm_year = st.wYear - 1900;
  tm.tm_mon = st.wMonth - 1;
  tm.tm_mday = st.wDay;
  tm.tm_hour = st.wHour;
  tm.tm_min = st.wMinute;
  tm.tm_sec = st.wSecond;
  tm.tm_isdst = -1;
  if (st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 || st.wDay > 31 || st.wHour > 23 || st.wMinute > 59 ||
      st.wSecond > 59)
    return FALSE;
  std::tm check = tm;
  std::time_t t = mktime(&check);
  if (t == static_cast<std::time_t>(-1) || check.tm_mday != st.wDay || check.tm_mon != st.wMonth - 1)
    return FALSE;
  *out = t;
  return TRUE;
}

void TimeToSystemTime(std::time_t t, SYSTEMTIME* st) {
  std::tm tm = RookLocalTime(t);
  FillSystemTime(tm, 0, st);
}

BOOL SetLocalTime(const SYSTEMTIME* st) {
  if (!st) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (RookSandboxActive()) {
    SetLastError(ERROR_ACCESS_DENIED);
    ReportDiagnostic(__FILE__, __LINE__, "SetLocalTime refused: the system clock is never set under ROOK_SANDBOX=1");
    return FALSE;
  }
  std::time_t t = 0;
  if (!SystemTimeToTime(*st, &t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    ReportDiagnostic(__FILE__, __LINE__, "SetLocalTime refused: the time given does not exist");
    return FALSE;
  }
  timespec ts{};
  ts.tv_sec = t;
  ts.tv_nsec = static_cast<long>(st->wMilliseconds) * 1000000L;
  if (clock_settime(CLOCK_REALTIME, &ts) != 0) {
    int err = errno;
    SetLastError(err == EPERM ? ERROR_PRIVILEGE_NOT_HELD : ERROR_ACCESS_DENIED);
    std::string why =
        std::string("SetLocalTime failed: the process may not set the system clock (") + std::strerror(err) + ")";
    ReportDiagnostic(__FILE__, __LINE__, why.c_str());
    return FALSE;
  }
  return TRUE;
}

FILETIME UnixTimeToFileTime(std::time_t t, long nanoseconds) {
  std::int64_t v = static_cast<std::int64_t>(t) * 10000000LL + nanoseconds / 100 + kFileTimeEpochOffset;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu);
  ft.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(v) >> 32);
  return ft;
}

std::time_t FileTimeToUnixTime(const FILETIME& ft) {
  std::int64_t v = static_cast<std::int64_t>((static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
  return static_cast<std::time_t>((v - kFileTimeEpochOffset) / 10000000LL);
}
