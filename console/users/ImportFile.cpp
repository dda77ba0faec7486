#include "console/users/ImportFile.h"

#include "COMMON/net/NetUtil.h"
#include "platform/win/CodePage.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>

ImportText ReadImportBytes(std::string_view bytes) {
  ImportText out;
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
    bytes.remove_prefix(3);
  out.utf8 = IsValidUtf8(bytes);
  int number = 0;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos)
      end = bytes.size();
    std::string_view raw = bytes.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r')
      raw.remove_suffix(1);
    if (raw.empty())
      continue;
    ImportLine line;
    line.number = number;
    line.text = out.utf8 ? std::string(raw) : GbkToUtf8(raw);
    line.tooLong = (out.utf8 ? GbkLength(line.text) : raw.size()) > kImportLineLimit;
    out.lines.push_back(std::move(line));
  }
  return out;
}

bool ReadImportFile(const std::string& path, ImportText* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad())
    return false;
  *out = ReadImportBytes(ss.str());
  return true;
}

std::vector<std::string> SplitImportFields(const std::string& line, std::size_t maxFields) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  while (fields.size() + 1 < maxFields) {
    const std::size_t comma = line.find(',', pos);
    if (comma == std::string::npos)
      break;
    fields.push_back(line.substr(pos, comma - pos));
    pos = comma + 1;
  }
  fields.push_back(line.substr(pos));
  return fields;
}

std::string RefusalText(const std::vector<ImportRefusal>& refusals) {
  std::string text;
  for (const ImportRefusal& r : refusals) {
    char head[32];
    std::snprintf(head, sizeof head, "第%d行: ", r.line);
    text += head + r.reason + "\r\n";
  }
  return text;
}

bool CheckImportField(const std::string& value, const ImportFieldRule& rule, bool noStop, std::string* reason) {
  if (rule.notPublic && GbkCompareNoCase(Utf8ToGbk(value), "public") == 0) {
    *reason = "班级名和学号不能使用public";
    return false;
  }
  if (value.empty()) {
    if (!rule.emptyText)
      return true;
    *reason = rule.emptyText;
    return false;
  }
  if (GbkLength(value) > rule.limit) {
    char buf[600];
    std::snprintf(buf, sizeof buf, rule.tooLongFormat, value.c_str(), static_cast<int>(rule.limit));
    *reason = buf;
    if (noStop && !reason->empty() && reason->back() == '.')
      reason->pop_back();
    return false;
  }
  return true;
}

bool ParseImportInt(const std::string& text, long long* value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    negative = text[i++] == '-';
  if (i == text.size() || text.size() - i > 10)
    return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9')
      return false;
    v = v * 10 + (text[i] - '0');
  }
  v = negative ? -v : v;
  if (v < INT_MIN || v > INT_MAX)
    return false;
  *value = v;
  return true;
}

std::string RandomDigitPassword() {
  // Rejection keeps every one of the 10^8 passwords equally likely.
  std::uint32_t v = 0;
  do {
    if (!RandomBytes(reinterpret_cast<BYTE*>(&v), sizeof v))
      return std::string();
  } while (v >= 4000000000u);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08u", v % 100000000u);
  return buf;
}
