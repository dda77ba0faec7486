// BeginPellLog / PellLogFile / EndPellLog: one text file beside the program,
// appended to line by line under one lock.

#include "pellcomm/PellComm.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Time.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kTextLimit = 255;
constexpr std::size_t kBufferSize = 9216;

// The lock lives as long as the library, so a line logged before BeginPellLog or
// after EndPellLog finds logging off instead of a lock that is not there.
std::mutex g_lock;
bool g_begun = false;
std::string g_tag;
std::string g_name;

std::string Cut(const char* text, std::size_t limit) {
  std::string_view v = text ? std::string_view(text) : std::string_view();
  return std::string(v.substr(0, Utf8CutLength(v, limit)));
}

}  // namespace

extern "C" {

int BeginPellLog(const char* tag, const char* name) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_tag = Cut(tag, kTextLimit);
  g_name = Cut(name, kTextLimit);
  g_begun = true;
  return 0;
}

void PellLogFile(const char* format, ...) {
  if (!format)
    return;
  std::lock_guard<std::mutex> lock(g_lock);
  if (!g_begun || g_name.empty())
    return;

  char message[kBufferSize];
  va_list args;
  va_start(args, format);
  const int formatted = std::vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  if (formatted < 0)
    return;

  const std::tm now = RookLocalTime(RookTime());
  char stamp[64];
  std::snprintf(stamp, sizeof(stamp), "%04d/%02d/%02d  %02d:%02d:%02d  ", now.tm_year + 1900, now.tm_mon + 1,
                now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
  const std::string tail = "[" + g_tag + "]\r\n";

  // The whole line, its NUL included, stays within the line buffer: the message
  // gives way, never the stamp, the tag or the line end.
  std::string_view text(message);
  const std::string_view stampText(stamp);
  const std::size_t room = kBufferSize - 1 - stampText.size() - tail.size();
  text = text.substr(0, Utf8CutLength(text, room));

  std::string line;
  line.reserve(stampText.size() + text.size() + tail.size());
  line.append(stampText).append(text).append(tail);

  const std::string path = GetProgramDirectory() + g_name + ".log";
  std::FILE* file = std::fopen(ToNativePath(path).c_str(), "ab");
  if (!file)
    return;
  std::fwrite(line.data(), 1, line.size(), file);
  std::fclose(file);
}

void EndPellLog() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_begun = false;
  g_tag.clear();
  g_name.clear();
}

}  // extern "C"
