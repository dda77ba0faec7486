#include "COMMON/net/NetUtil.h"

#include "platform/win/Sockets.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

LONG ReadRegString(HKEY key, LPCSTR valueName, LPSTR buffer, DWORD size, LPCSTR defaultText) {
  if (!buffer || size == 0)
    return 0;
  DWORD type = 0;
  DWORD length = size;
  if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &length) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // A stored value need not carry its terminator.
    buffer[length < size ? length : size - 1] = '\0';
    return 0;
  }
  std::snprintf(buffer, size, "%s", defaultText ? defaultText : "");
  return 0;
}

HRESULT WriteRegString(HKEY key, LPCSTR valueName, LPCSTR text) {
  if (!text)
    text = "";
  const DWORD size = static_cast<DWORD>(std::strlen(text) + 1);
  return RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) == ERROR_SUCCESS ? S_OK
                                                                                                               : E_FAIL;
}

BOOL RandomBytes(BYTE* buffer, DWORD n) {
  if (!buffer && n)
    return FALSE;
  DWORD done = 0;
  while (done < n) {
    const ssize_t got = getrandom(buffer + done, n - done, 0);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      return FALSE;
    }
    done += static_cast<DWORD>(got);
  }
  return TRUE;
}

void BytesToHex(const BYTE* bytes, DWORD n, std::string& text) {
  static const char kDigits[] = "0123456789abcdef";
  text.reserve(text.size() + 2 * static_cast<std::size_t>(n));
  for (DWORD i = 0; i < n; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
}

BOOL EnsureRandomId(char* text) {
  if (!text || text[0] != '\0')
    return FALSE;
  BYTE bytes[32];
  // An id made from a buffer that was not filled would be the same everywhere.
  if (!RandomBytes(bytes, sizeof bytes))
    return FALSE;
  std::string hex;
  BytesToHex(bytes, sizeof bytes, hex);
  std::snprintf(text, 31, "%.30s", hex.c_str());
  return TRUE;
}

BOOL CreateDirectoryTree(LPCSTR path) {
  if (!path || !*path)
    return FALSE;
  if (PathIsDirectory(path) || CreateDirectoryA(path, nullptr))
    return TRUE;
  const std::string text(path);
  const std::size_t cut = text.find_last_of("\\/");
  if (cut == std::string::npos || cut == 0)
    return FALSE;
  const std::string parent = text.substr(0, cut);
  if (!CreateDirectoryTree(parent.c_str()))
    return FALSE;
  return CreateDirectoryA(path, nullptr) || PathIsDirectory(path);
}

BOOL GetModuleDir(char* out) {
  if (!out)
    return FALSE;
  const std::string dir = GetProgramDirectory();
  if (dir.size() >= MAX_PATH) {
    out[0] = '\0';
    return FALSE;
  }
  std::memcpy(out, dir.c_str(), dir.size() + 1);
  return TRUE;
}

BOOL FileExists(LPCSTR name, WIN32_FIND_DATAA* findData) {
  if (!name || !*name)
    return FALSE;
  WIN32_FIND_DATAA local;
  HANDLE find = FindFirstFileA(name, findData ? findData : &local);
  if (find == INVALID_HANDLE_VALUE)
    return FALSE;
  FindClose(find);
  return TRUE;
}

namespace {
BOOL FormatBounded(char* out, std::size_t size, const char* format, va_list args) {
  if (!out)
    return FALSE;
  const int n = std::vsnprintf(out, size, format, args);
  return n >= 0 && static_cast<std::size_t>(n) < size;
}
}  // namespace

BOOL FormatHexByte(char* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const BOOL fit = FormatBounded(out, 3, format, args);
  va_end(args);
  return fit;
}

BOOL FormatPath(char* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const BOOL fit = FormatBounded(out, MAX_PATH, format, args);
  va_end(args);
  return fit;
}

BOOL InitWinsock() {
  WSADATA data;
  return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

BYTE* AllocReplyData(DWORD n) {
  return new BYTE[n ? n : 1];
}

void FreeReply(NETREPLY* reply) {
  if (!reply)
    return;
  delete[] reply->data;
  reply->data = nullptr;
}
