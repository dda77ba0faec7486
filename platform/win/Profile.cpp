#include "platform/win/Profile.h"

#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Sync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

namespace {

// Every profile read and read-modify-write of this process runs under one lock,
// so that two threads writing different keys of one file never lose a change.
std::mutex g_profileMutex;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Names are UTF-8 here; UTF-8 never puts an ASCII byte inside a character, so
// folding ASCII bytes alone is exact.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i]))
      return false;
  return true;
}

enum class Encoding { Utf8, Gbk };

struct Line {
  std::string raw;   // the bytes as they stand in the file, without the line end
  std::string text;  // UTF-8
  std::string eol;   // "\r\n", "\n", or "" for a last line without one
  bool changed = false;
};

struct Document {
  bool exists = false;
  Encoding encoding = Encoding::Utf8;
  bool bom = false;
  std::string eol = "\n";  // used for lines we add
  std::vector<Line> lines;
};

enum class LineKind { Blank, Comment, Section, Entry, Other };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key name
  std::string_view value;  // trimmed value of an entry
  std::size_t valuePos = 0;
};

ParsedLine ParseLine(std::string_view text) {
  ParsedLine p;
  std::string_view t = Trim(text);
  if (t.empty()) {
    p.kind = LineKind::Blank;
  } else if (t.front() == ';') {
    p.kind = LineKind::Comment;
  } else if (t.front() == '[' && t.find(']') != std::string_view::npos) {
    p.kind = LineKind::Section;
    std::size_t close = t.rfind(']');
    p.name = Trim(t.substr(1, close - 1));
  } else if (std::size_t eq = text.find('='); eq != std::string_view::npos) {
    std::string_view key = Trim(text.substr(0, eq));
    if (key.empty())
      return p;
    p.kind = LineKind::Entry;
    p.name = key;
    std::size_t v = eq + 1;
    while (v < text.size() && IsBlank(text[v]))
      ++v;
    p.valuePos = v;
    p.value = Trim(text.substr(v));
  }
  return p;
}

// A value in matching quotes is read without them, as Windows does.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

enum class LoadResult { Ok, Missing, Failed };

LoadResult ReadWholeFile(const std::string& path, std::string& bytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? LoadResult::Missing : LoadResult::Failed;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return LoadResult::Failed;
  }
  bytes.clear();
  char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      close(fd);
      return LoadResult::Failed;
    }
    if (n == 0)
      break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return LoadResult::Ok;
}

LoadResult Load(const std::string& path, Document& doc) {
  doc = Document();
  std::string bytes;
  LoadResult r = ReadWholeFile(path, bytes);
  if (r != LoadResult::Ok)
    return r;
  doc.exists = true;
  std::string_view content = bytes;
  if (content.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    doc.bom = true;
    content.remove_prefix(kUtf8Bom.size());
  }
  doc.encoding = IsValidUtf8(content) ? Encoding::Utf8 : Encoding::Gbk;
  // '\n' and '\r' are never the second byte of a GBK character, so lines split the same in both encodings.
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t nl = content.find('\n', pos);
    Line line;
    std::string_view body;
    if (nl == std::string_view::npos) {
      body = content.substr(pos);
      pos = content.size();
    } else {
      body = content.substr(pos, nl - pos);
      line.eol = "\n";
      if (!body.empty() && body.back() == '\r') {
        body.remove_suffix(1);
        line.eol = "\r\n";
      }
      pos = nl + 1;
    }
    line.raw.assign(body);
    line.text = doc.encoding == Encoding::Utf8 ? line.raw : GbkToUtf8(line.raw);
    doc.lines.push_back(std::move(line));
  }
  if (!doc.lines.empty() && !doc.lines.front().eol.empty())
    doc.eol = doc.lines.front().eol;
  return LoadResult::Ok;
}

std::string Serialize(const Document& doc) {
  std::string out;
  if (doc.bom)
    out += kUtf8Bom;
  for (const Line& line : doc.lines) {
    if (!line.changed)
      out += line.raw;
    else if (doc.encoding == Encoding::Gbk)
      out += Utf8ToGbk(line.text);  // checked to be exact before the change was made
    else
      out += line.text;
    out += line.eol;
  }
  return out;
}

// Indices of the header lines of every section with this name.
std::vector<std::size_t> FindSections(const Document& doc, std::string_view name) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    ParsedLine p = ParseLine(doc.lines[i].text);
    if (p.kind == LineKind::Section && SameName(p.name, name))
      found.push_back(i);
  }
  return found;
}

// One past the last line of the section whose header is at `header`.
std::size_t SectionEnd(const Document& doc, std::size_t header) {
  std::size_t i = header + 1;
  while (i < doc.lines.size() && ParseLine(doc.lines[i].text).kind != LineKind::Section)
    ++i;
  return i;
}

// Line index of the first entry `key` of the named section(s), or npos.
std::size_t FindEntry(const Document& doc, std::string_view section, std::string_view key) {
  for (std::size_t header : FindSections(doc, section)) {
    std::size_t end = SectionEnd(doc, header);
    for (std::size_t i = header + 1; i < end; ++i) {
      ParsedLine p = ParseLine(doc.lines[i].text);
      if (p.kind == LineKind::Entry && SameName(p.name, key))
        return i;
    }
  }
  return std::string::npos;
}

std::vector<std::string> SectionNames(const Document& doc) {
  std::vector<std::string> names;
  for (const Line& line : doc.lines) {
    ParsedLine p = ParseLine(line.text);
    if (p.kind != LineKind::Section)
      continue;
    bool seen = false;
    for (const std::string& n : names)
      seen = seen || SameName(n, p.name);
    if (!seen)
      names.emplace_back(p.name);
  }
  return names;
}

std::vector<std::string> KeyNames(const Document& doc, std::string_view section) {
  std::vector<std::string> names;
  for (std::size_t header : FindSections(doc, section)) {
    std::size_t end = SectionEnd(doc, header);
    for (std::size_t i = header + 1; i < end; ++i) {
      ParsedLine p = ParseLine(doc.lines[i].text);
      if (p.kind != LineKind::Entry)
        continue;
      bool seen = false;
      for (const std::string& n : names)
        seen = seen || SameName(n, p.name);
      if (!seen)
        names.emplace_back(p.name);
    }
  }
  return names;
}

// Copies a text cut to fit (never inside a UTF-8 character); the count without the NUL.
DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
  std::size_t n = Utf8CutLength(text, size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

// Copies names as a double-NUL list. When they do not all fit, the last one that
// starts is cut, the list still ends in two NULs and the result is size - 2.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::size_t pos = 0;
  for (const std::string& name : names) {
    if (pos + name.size() + 2 <= size) {
      std::memcpy(buffer + pos, name.data(), name.size());
      pos += name.size();
      buffer[pos++] = '\0';
      continue;
    }
    std::size_t n = Utf8CutLength(name, size - 2 - pos);
    std::memcpy(buffer + pos, name.data(), n);
    std::memset(buffer + pos + n, 0, size - pos - n);
    return size - 2;
  }
  buffer[pos] = '\0';
  if (pos == 0 && size >= 2)
    buffer[1] = '\0';
  return static_cast<DWORD>(pos);
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

// Texts that the file could not give back as written are refused: a line break
// would start a new key or section, a text that is not UTF-8 would turn a UTF-8
// file into one read as GBK, and a character without a GBK form would become '?'.
bool Representable(const Document& doc, std::string_view text) {
  if (!IsValidUtf8(text) || HasLineBreak(text))
    return false;
  std::string gbk;
  return doc.encoding == Encoding::Utf8 || TryUtf8ToGbk(text, gbk);
}

bool ValidKeyName(std::string_view key) {
  std::string_view k = Trim(key);
  return !k.empty() && k.find('=') == std::string_view::npos && k.front() != ';' && k.front() != '[';
}

void AppendLine(Document& doc, std::size_t at, std::string text) {
  // The line before a new last line needs its own line end first.
  if (at == doc.lines.size() && !doc.lines.empty() && doc.lines.back().eol.empty())
    doc.lines.back().eol = doc.eol;
  Line line;
  line.text = std::move(text);
  line.eol = doc.eol;
  line.changed = true;
  doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

bool DeleteSection(Document& doc, std::string_view section) {
  std::vector<std::size_t> headers = FindSections(doc, section);
  for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
    std::size_t end = SectionEnd(doc, *it);
    doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(*it),
                    doc.lines.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return !headers.empty();
}

bool DeleteKey(Document& doc, std::string_view section, std::string_view key) {
  bool changed = false;
  for (std::size_t i; (i = FindEntry(doc, section, key)) != std::string::npos;) {
    doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(i));
    changed = true;
  }
  return changed;
}

bool SetKey(Document& doc, std::string_view section, std::string_view key, std::string_view value) {
  if (std::size_t i = FindEntry(doc, section, key); i != std::string::npos) {
    Line& line = doc.lines[i];
    ParsedLine p = ParseLine(line.text);
    if (p.value == value)
      return false;
    // Keep the key as spelled in the file and the blanks around '='.
    line.text = line.text.substr(0, p.valuePos) + std::string(value);
    line.changed = true;
    return true;
  }
  std::string entry = std::string(Trim(key)) + "=" + std::string(value);
  std::vector<std::size_t> headers = FindSections(doc, section);
  if (!headers.empty()) {
    // After the section's last non-blank line, so the blank line before the next section stays.
    std::size_t at = headers.front() + 1;
    std::size_t end = SectionEnd(doc, headers.front());
    for (std::size_t i = at; i < end; ++i)
      if (ParseLine(doc.lines[i].text).kind != LineKind::Blank)
        at = i + 1;
    AppendLine(doc, at, std::move(entry));
    return true;
  }
  if (!doc.lines.empty() && ParseLine(doc.lines.back().text).kind != LineKind::Blank)
    AppendLine(doc, doc.lines.size(), std::string());
  AppendLine(doc, doc.lines.size(), "[" + std::string(section) + "]");
  AppendLine(doc, doc.lines.size(), std::move(entry));
  return true;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
  // Write through a link to the file it names, not over the link.
  std::string target = path;
  if (char* real = realpath(path.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  struct stat old;
  bool hadFile = stat(target.c_str(), &old) == 0;

  static std::atomic<unsigned> counter{0};
  std::string dir = DirectoryOf(target);
  std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = dir + "/." + base + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
    // 0666 and the umask give a new file the usual mode.
    fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST)
      break;
  }
  if (fd < 0)
    return false;
  bool ok = (!hadFile || fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok)
    ok = rename(tmp.c_str(), target.c_str()) == 0;
  if (!ok) {
    int saved = errno;
    unlink(tmp.c_str());
    errno = saved;
    return false;
  }
  int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size,
                               LPCSTR fileName) {
  if (!buffer || size == 0)
    return 0;
  Document doc;
  LoadResult loaded = LoadResult::Missing;
  if (fileName) {
    std::lock_guard<std::mutex> lock(g_profileMutex);
    loaded = Load(ToNativePath(fileName), doc);
  }
  if (!section) {
    SetLastError(loaded == LoadResult::Ok ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    return CopyList(SectionNames(doc), buffer, size);
  }
  if (!key) {
    SetLastError(loaded == LoadResult::Ok ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    return CopyList(KeyNames(doc, section), buffer, size);
  }
  if (std::size_t i = FindEntry(doc, section, key); i != std::string::npos) {
    SetLastError(ERROR_SUCCESS);
    return CopyText(Unquote(ParseLine(doc.lines[i].text).value), buffer, size);
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  // Windows drops trailing blanks of the default.
  std::string_view def = defaultText ? defaultText : "";
  while (!def.empty() && def.back() == ' ')
    def.remove_suffix(1);
  return CopyText(def, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  char text[64];
  if (!section || !key || GetPrivateProfileStringA(section, key, "", text, sizeof text, fileName) == 0)
    return static_cast<UINT>(defaultValue);
  const char* p = text;
  while (IsBlank(*p))
    ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+')
    ++p;
  // Digits up to the first non-digit; a value beyond the range of INT stops at its limit.
  long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > static_cast<long long>(INT_MAX) + 1)
      v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative)
    v = -v;
  if (v > INT_MAX)
    v = INT_MAX;
  return static_cast<UINT>(static_cast<INT>(v));
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!section && !key && !value)
    return TRUE;  // asks to flush a cache; there is none
  if (!section || !fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string_view sec = section;
  if (Trim(sec).empty() || (key && !ValidKeyName(key))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string path = ToNativePath(fileName);
  std::lock_guard<std::mutex> lock(g_profileMutex);
  Document doc;
  LoadResult loaded = Load(path, doc);
  if (loaded == LoadResult::Failed) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  bool changed;
  if (!key) {
    changed = DeleteSection(doc, sec);
  } else if (!value) {
    changed = DeleteKey(doc, sec, key);
  } else {
    if (!Representable(doc, sec) || !Representable(doc, key) || !Representable(doc, value)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    changed = SetKey(doc, sec, key, value);
  }
  if (!changed) {
    SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  if (!ReplaceFileContents(path, Serialize(doc))) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

std::string ReadProfileText(const std::string& file, const std::string& section, const std::string& key,
                            const std::string& defaultText) {
  Document doc;
  {
    std::lock_guard<std::mutex> lock(g_profileMutex);
    Load(ToNativePath(file), doc);
  }
  std::size_t i = FindEntry(doc, section, key);
  if (i == std::string::npos)
    return defaultText;
  return std::string(Unquote(ParseLine(doc.lines[i].text).value));
}

int ReadProfileInt(const std::string& file, const std::string& section, const std::string& key, int defaultValue) {
  return static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), defaultValue, file.c_str()));
}

std::vector<std::string> ReadProfileSections(const std::string& file) {
  Document doc;
  {
    std::lock_guard<std::mutex> lock(g_profileMutex);
    Load(ToNativePath(file), doc);
  }
  return SectionNames(doc);
}
