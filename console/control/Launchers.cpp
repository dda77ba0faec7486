#include "console/control/Launchers.h"

#include "platform/win/Process.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::mutex g_lock;
Spawner g_spawner;
std::string g_browser = "xdg-open";

int Spawn(const std::vector<std::string>& argv) {
  Spawner spawner;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    spawner = g_spawner;
  }
  return spawner ? spawner(argv) : SpawnDetached(argv);
}

// Characters a URL may hold (RFC 3986 unreserved, reserved and '%').
bool UrlChar(unsigned char c) {
  return std::isalnum(c) || std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  if (s.size() < n)
    return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
      return false;
  return true;
}

}  // namespace

void SetSpawnerForTest(Spawner spawner) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_spawner = std::move(spawner);
}

void SetBrowserProgram(const std::string& program) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_browser = program.empty() ? "xdg-open" : program;
}

bool BrowserUrl(const std::string& text, std::string* url, std::string* why) {
  const std::size_t first = text.find_first_not_of(" \t");
  const std::size_t last = text.find_last_not_of(" \t");
  if (first == std::string::npos) {
    *why = "网址为空";
    return false;
  }
  const std::string t = text.substr(first, last - first + 1);
  for (unsigned char c : t) {
    if (!UrlChar(c)) {
      *why = "网址中有不允许的字符";
      return false;
    }
  }
  std::string full;
  std::size_t hostAt = 0;
  if (StartsWithNoCase(t, "http://")) {
    full = t;
    hostAt = 7;
  } else if (StartsWithNoCase(t, "https://")) {
    full = t;
    hostAt = 8;
  } else {
    const std::size_t colon = t.find(':');
    const std::size_t slash = t.find('/');
    // "name:" before any '/' that is no port is a scheme; only http and https open.
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
      const std::string after = t.substr(colon + 1);
      const bool port = !after.empty() && std::isdigit(static_cast<unsigned char>(after[0]));
      if (!port) {
        *why = "只能打开 http 和 https 网址";
        return false;
      }
    }
    full = "http://" + t;
    hostAt = 7;
  }
  if (full.size() <= hostAt || full[hostAt] == '-' || full[hostAt] == '/' || full[hostAt] == ':') {
    *why = "网址的主机名不正确";
    return false;
  }
  *url = full;
  return true;
}

bool OpenInBrowser(const std::string& text, std::string* why) {
  std::string url;
  if (!BrowserUrl(text, &url, why))
    return false;
  std::string program;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    program = g_browser;
  }
  // "--" would be passed on to the browser by some openers; the URL always
  // begins with its scheme, so it is never read as an option.
  const int rc = Spawn({program, url});
  if (rc != 0) {
    *why = "无法启动浏览器：" + std::string(std::strerror(rc));
    return false;
  }
  return true;
}

std::string ViewerPath(const std::string& exeDir) {
  std::string dir = exeDir;
  if (!dir.empty() && dir.back() != '/')
    dir += '/';
  return dir + "Dovrel/Dovrel";
}

std::string ViewerArgument(const std::string& serverIp, int port, int column) {
  char text[160];
  std::snprintf(text, sizeof text, "KEL:\\Client?IP=%s&PORT=%d&TAB=%d", serverIp.c_str(), port, column);
  return text;
}

bool StartViewer(const std::string& exeDir, const std::string& serverIp, int port, int column) {
  const std::string path = ViewerPath(exeDir);
  bool fake = false;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    fake = static_cast<bool>(g_spawner);
  }
  if (!fake && access(path.c_str(), X_OK) != 0)
    return false;
  return Spawn({path, ViewerArgument(serverIp, port, column)}) == 0;
}
