#include "COMMON/net/DayLog.h"

#include "COMMON/net/NetUtil.h"
#include "platform/win/Files.h"
#include "platform/win/Sync.h"
#include "platform/win/Time.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

constexpr std::size_t kBufferSize = 9216;
constexpr std::size_t kBaseMax = 255;

struct DayLog {
  CRITICAL_SECTION lock;
  char base[kBaseMax + 1] = "logfile";
  DWORD flags = 0;
  char message[kBufferSize];
  char line[kBufferSize];
};

DayLog g_log;
std::once_flag g_lockOnce;
bool g_open = false;  // under g_log.lock

// The lock is made once and kept for the life of the process, so a write that
// races with LogExit finds the log closed instead of a deleted lock.
void EnsureLock() {
  std::call_once(g_lockOnce, [] { InitializeCriticalSection(&g_log.lock); });
}

}  // namespace

void LogInit(LPCSTR base, DWORD flags) {
  EnsureLock();
  EnterCriticalSection(&g_log.lock);
  if (base)
    std::snprintf(g_log.base, sizeof g_log.base, "%s", base);
  g_log.flags = flags;
  g_open = true;
  LeaveCriticalSection(&g_log.lock);
}

void LogExit() {
  EnsureLock();
  EnterCriticalSection(&g_log.lock);
  g_open = false;
  LeaveCriticalSection(&g_log.lock);
}

void LogWrite(const char* format, ...) {
  if (!format)
    return;
  EnsureLock();
  EnterCriticalSection(&g_log.lock);
  if (!g_open) {
    LeaveCriticalSection(&g_log.lock);
    return;
  }
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_log.message, kBufferSize, format, args);
  va_end(args);

  SYSTEMTIME now;
  GetLocalTime(&now);
  // Room for CR LF stays free, so a long message is cut rather than the line end.
  int n = std::snprintf(g_log.line, kBufferSize - 2, "%04d/%02d/%02d  %02d:%02d:%02d  %s", now.wYear, now.wMonth,
                        now.wDay, now.wHour, now.wMinute, now.wSecond, g_log.message);
  std::size_t length = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), kBufferSize - 3);
  if (g_log.flags & LOG_CRLF) {
    g_log.line[length++] = '\r';
    g_log.line[length++] = '\n';
    g_log.line[length] = '\0';
  }

  if (g_log.flags & LOG_TO_FILE) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
    std::string name = std::string(g_log.base) + date + ".log";
    if (!std::strpbrk(g_log.base, "\\/")) {
      char dir[MAX_PATH];
      if (GetModuleDir(dir))
        name = dir + name;
    }
    if (FILE* file = std::fopen(ToNativePath(name).c_str(), "ab")) {
      std::fwrite(g_log.line, 1, length, file);
      std::fclose(file);
    }
  }
  LeaveCriticalSection(&g_log.lock);
}
