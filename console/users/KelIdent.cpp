#include "console/users/KelIdent.h"

#include "COMMON/trace/Trace.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<IdentEntry> Defaults() {
  return {{1, 0x100, "学生"}, {1, 0x200, "教师"}, {1, 0, "未知"}};
}

bool ParseInt(const std::string& text, int base, int* out) {
  if (text.empty()) {
    *out = 0;
    return true;
  }
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, base);
  if (*end != '\0' || v < 0 || v > 0x7FFFFFFF)
    return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

CKelIdent::CKelIdent() : m_entries(Defaults()) {}
CKelIdent::~CKelIdent() = default;

CKelIdent& CKelIdent::Instance() {
  static CKelIdent table;
  return table;
}

void CKelIdent::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    m_entries = Defaults();
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string bytes = ss.str();
  m_gbk = !IsValidUtf8(bytes);
  const std::string text = m_gbk ? GbkToUtf8(bytes) : bytes;
  std::vector<IdentEntry> entries;
  bool header = true;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty())
      continue;
    if (header) {
      header = false;
      continue;
    }
    const std::size_t c1 = line.find(',');
    const std::size_t c2 = c1 == std::string::npos ? std::string::npos : line.find(',', c1 + 1);
    IdentEntry e;
    const std::string enabled = line.substr(0, c1);
    const std::string id = c1 == std::string::npos ? "" : line.substr(c1 + 1, c2 - c1 - 1);
    if (!ParseInt(enabled, 10, &e.enabled) || !ParseInt(id, 16, &e.id)) {
      TraceMessage("KelIdent.cfg line %d cannot be read: %s", lineNo, line.c_str());
      continue;
    }
    if (c2 != std::string::npos)
      e.name = CutToGbkLength(line.substr(c2 + 1), 127);
    entries.push_back(e);
  }
  m_entries = entries.empty() ? Defaults() : entries;
}

bool CKelIdent::Save(const std::string& path) const {
  std::string text = "enabled,id,name\r\n";
  for (const IdentEntry& e : m_entries) {
    char head[32];
    std::snprintf(head, sizeof head, "%d,%x,", e.enabled, static_cast<unsigned>(e.id));
    text += head + e.name + "\r\n";
  }
  return ReplaceFileContents(path, m_gbk ? Utf8ToGbk(text) : text);
}

std::vector<std::pair<std::string, int>> CKelIdent::ComboItems(bool filter, int id, int* selected) const {
  std::vector<std::pair<std::string, int>> items;
  int sel = -1;
  for (const IdentEntry& e : m_entries) {
    if (!e.enabled)
      continue;
    if (sel < 0 && e.id == id && (filter || id != 0))
      sel = static_cast<int>(items.size());
    items.emplace_back(filter && e.id == 0 ? std::string("无限制") : e.name, e.id);
  }
  if (selected)
    *selected = sel < 0 ? 0 : sel;
  return items;
}

std::string CKelIdent::IdentityName(int id) const {
  const int key = id == 0 ? 0xFFFF : id;
  std::string name = "未知";
  for (const IdentEntry& e : m_entries)
    if (e.enabled && e.id == key)
      name = e.name;
  return name;
}
