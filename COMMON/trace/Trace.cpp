#include "COMMON/trace/Trace.h"

#include "platform/win/Diagnostics.h"
#include "platform/win/Files.h"
#include "platform/win/Time.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// Longer messages are cut to this many bytes.
constexpr std::size_t kMessageLimit = 16384;

struct TraceState {
  std::recursive_mutex lock;
  std::atomic<bool> initialised{false};
  std::string baseName = "trace";
  int flags = 0;
  std::string viewerTitle = "TraceWin";
  std::string folder;
  std::FILE* file = nullptr;
  int fileDate = 0;
  std::string position;
};

TraceState& State() {
  static TraceState* state = new TraceState;  // never destroyed: tracing may run during exit
  return *state;
}

// Whether this thread holds the lock taken by TracePosition.
thread_local bool t_holding = false;

int Today(const SYSTEMTIME& st) {
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

// Opens the file of the given day, closing the one of another day.
void SwitchDayFile(TraceState& s, int date) {
  if (s.file && s.fileDate == date)
    return;
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  std::string name = s.folder + s.baseName + std::to_string(date) + ".txt";
  s.file = std::fopen(name.c_str(), "ab");
  s.fileDate = date;
}

const char* ShortName(const char* path) {
  const char* p = path;
  for (const char* c = path; *c; ++c)
    if (*c == '/' || *c == '\\')
      p = c + 1;
  return p;
}

void DiagnosticToTrace(const char* file, int line, const char* message) {
  TracePosition(file, line);
  TraceMessage("%s", message);
}

std::string FormatV(const char* format, va_list args) {
  char small[1024];
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof(small), format, copy);
  va_end(copy);
  if (n < 0)
    return std::string();
  if (static_cast<std::size_t>(n) < sizeof(small))
    return std::string(small, static_cast<std::size_t>(n));
  std::string out(std::min<std::size_t>(static_cast<std::size_t>(n), kMessageLimit) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.pop_back();
  return out;
}

}  // namespace

void TraceInit(const char* baseName, int flags, const char* viewerTitle, const char* folder) {
  TraceState& s = State();
  std::lock_guard<std::recursive_mutex> lock(s.lock);
  if (s.initialised)
    return;
  s.baseName = baseName && *baseName ? std::string(baseName).substr(0, 255) : "trace";
  s.flags = flags;
  if ((flags & TRACE_VIEWER) && viewerTitle && *viewerTitle)
    s.viewerTitle = std::string(viewerTitle).substr(0, 255);
  s.folder = ToNativePath(folder ? folder : GetProgramDirectory());
  if (!s.folder.empty() && s.folder.back() != '/')
    s.folder += '/';
  if (flags & TRACE_FILE) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    SwitchDayFile(s, Today(st));
  }
  s.initialised = true;
  ReplaceDiagnosticSink(nullptr, DiagnosticToTrace);
}

void TracePosition(const char* file, int line) {
  TraceState& s = State();
  if (!s.initialised)
    return;
  if (!t_holding) {
    s.lock.lock();
    t_holding = true;
  }
  if (!s.initialised) {  // closed while we waited for the lock
    t_holding = false;
    s.lock.unlock();
    return;
  }
  char buf[512];
  const char* name = file ? file : "";
  if (s.flags & TRACE_SHORTNAME)
    std::snprintf(buf, sizeof(buf), "%-18s%5d:  ", ShortName(name), line);
  else
    std::snprintf(buf, sizeof(buf), "%-49s%5d:  ", name, line);
  s.position = buf;
}

void TraceMessage(const char* format, ...) {
  TraceState& s = State();
  if (!s.initialised && !t_holding)
    return;
  if (!t_holding) {
    // A message without its position still forms one whole line.
    s.lock.lock();
    t_holding = true;
    s.position.clear();
  }
  struct Release {
    TraceState& s;
    ~Release() {
      s.position.clear();
      t_holding = false;
      s.lock.unlock();
    }
  } release{s};
  if (!s.initialised)
    return;

  va_list args;
  va_start(args, format);
  std::string message = FormatV(format ? format : "", args);
  va_end(args);

  SYSTEMTIME st;
  GetLocalTime(&st);
  std::string line;
  if (s.flags & TRACE_TIME) {
    char t[32];
    std::snprintf(t, sizeof(t), "%02d:%02d:%02d  ", st.wHour, st.wMinute, st.wSecond);
    line += t;
  }
  if (s.flags & TRACE_BASENAME) {
    char b[300];
    std::snprintf(b, sizeof(b), "%-16s:  ", s.baseName.c_str());
    line += b;
  }
  if (s.flags & TRACE_POSITION)
    line += s.position;
  line += message;
  if (s.flags & TRACE_CRLF)
    line += "\r\n";

  // The debugger of the original is standard error here.
  if (s.flags & TRACE_DEBUGGER) {
    std::string bare = message + "\r\n";
    std::fwrite(bare.data(), 1, bare.size(), stderr);
  }
  if (s.flags & TRACE_STDOUT) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
  }
  // TRACE_VIEWER: there is no viewer window to send to; skipped silently.
  if (s.flags & TRACE_FILE) {
    SwitchDayFile(s, Today(st));
    if (s.file) {
      std::fwrite(line.data(), 1, line.size(), s.file);
      std::fflush(s.file);
    }
  }
}

void TraceExit() {
  TraceState& s = State();
  std::lock_guard<std::recursive_mutex> lock(s.lock);
  if (!s.initialised)
    return;
  s.initialised = false;
  ReplaceDiagnosticSink(DiagnosticToTrace, nullptr);
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  s.fileDate = 0;
}

BOOL TraceIsOpen() {
  return State().initialised ? TRUE : FALSE;
}
