#include "console/core/PathHelpers.h"

#include "platform/win/Files.h"

#include <cstring>
#include <string>

void GetPathParts(const char* path, int parts, char* output) {
  if (!output)
    return;
  const std::string p = path ? std::string(path).substr(0, kMaxPathChars) : std::string();
  std::string drive, dir, name, ext;
  size_t at = 0;
  if (p.size() >= 2 && p[1] == ':') {
    drive = p.substr(0, 2);
    at = 2;
  }
  const size_t lastSep = p.find_last_of("\\/");
  if (lastSep != std::string::npos && lastSep >= at) {
    dir = p.substr(at, lastSep - at + 1);
    at = lastSep + 1;
  }
  const std::string rest = p.substr(at);
  const size_t dot = rest.rfind('.');
  if (dot == std::string::npos) {
    name = rest;
  } else {
    name = rest.substr(0, dot);
    ext = rest.substr(dot);
  }
  std::string out;
  if (parts & PATH_DRIVE)
    out += drive;
  if (parts & PATH_DIR)
    out += dir;
  if (parts & PATH_FNAME)
    out += name;
  if (parts & PATH_EXT)
    out += ext;
  out.resize(std::min<size_t>(out.size(), kMaxPathChars));
  std::memcpy(output, out.c_str(), out.size() + 1);
}

BOOL PathExists(const char* path, BOOL wantDirectory) {
  if (!path)
    return FALSE;
  const DWORD attr = GetFileAttributesA(path);
  if (attr == INVALID_FILE_ATTRIBUTES)
    return FALSE;
  const bool isDir = (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return isDir == (wantDirectory != FALSE) ? TRUE : FALSE;
}

char* CopyStringN(char* destination, const char* source, int count) {
  if (!destination || !source)
    return nullptr;
  if (count == -1) {
    const size_t n = std::strlen(source) + 1;
    std::memmove(destination, source, n);
    return destination + n;
  }
  if (count <= 0)
    return destination;
  int i = 0;
  for (; i < count && source[i] != '\0'; ++i)
    destination[i] = source[i];
  for (; i < count; ++i)
    destination[i] = '\0';
  return destination;
}

namespace {

// UTF-8 to UTF-16 units; a malformed byte becomes U+FFFD.
std::u16string Utf16Of(const char* s) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    char32_t cp = 0xFFFD;
    int extra = 0;
    if (p[0] < 0x80) {
      cp = p[0];
    } else if ((p[0] & 0xE0) == 0xC0) {
      cp = p[0] & 0x1F;
      extra = 1;
    } else if ((p[0] & 0xF0) == 0xE0) {
      cp = p[0] & 0x0F;
      extra = 2;
    } else if ((p[0] & 0xF8) == 0xF0) {
      cp = p[0] & 0x07;
      extra = 3;
    }
    int used = 1;
    for (int k = 1; k <= extra; ++k) {
      if ((p[k] & 0xC0) != 0x80) {
        cp = 0xFFFD;
        extra = 0;
        break;
      }
      cp = cp << 6 | (p[k] & 0x3F);
      used = k + 1;
    }
    p += used;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace

void AnsiToWide(char16_t* wide, const char* ansi, int length) {
  if (!wide || !ansi)
    return;
  if (length == -1)
    length = static_cast<int>(std::strlen(ansi)) + 1;
  if (length <= 0)
    return;
  const std::u16string w = Utf16Of(ansi);
  const size_t n = std::min<size_t>(w.size(), static_cast<size_t>(length - 1));
  std::memcpy(wide, w.data(), n * sizeof(char16_t));
  wide[n] = u'\0';
  wide[length - 1] = u'\0';
}

void AnsiToWideIfSet(char16_t* wide, const char* ansi, int length) {
  if (wide && ansi)
    AnsiToWide(wide, ansi, length);
}
