#include "platform/Trf32/CardScript.h"

#include "platform/win/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>

namespace {

constexpr const char* kIdFields[ID_TEXTS] = {"name",    "sex",    "nation",     "birth",
                                             "address", "number", "department", "expire"};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Splits off the first word; the rest keeps its inner blanks.
std::string_view NextWord(std::string_view& s) {
  s = Trim(s);
  std::size_t n = 0;
  while (n < s.size() && !IsBlank(s[n]))
    ++n;
  std::string_view word = s.substr(0, n);
  s = Trim(s.substr(n));
  return word;
}

std::optional<std::int64_t> ParseDecimal(std::string_view s, std::int64_t max) {
  if (s.empty() || s.size() > 18)
    return std::nullopt;
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9')
      return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > max)
    return std::nullopt;
  return v;
}

std::optional<std::uint32_t> ParseSerial(std::string_view s) {
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    s.remove_prefix(2);
  if (s.empty() || s.size() > 8)
    return std::nullopt;
  std::uint32_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  return v;
}

bool ValidCardName(std::string_view s) {
  if (s.empty() || s.size() > 64)
    return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-'))
      return false;
  return s != "all";
}

class Parser {
 public:
  bool Run(std::string_view text, CardScript& out, std::string& error) {
    if (text.size() > kMaxScriptBytes)
      return Fail(error, 0, "the script is larger than 1 MiB");
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
      text.remove_prefix(3);
    std::string utf8 = IsValidUtf8(text) ? std::string(text) : GbkToUtf8(text);
    std::string_view rest = utf8;
    int lineNo = 0;
    while (!rest.empty() || lineNo == 0) {
      std::size_t nl = rest.find('\n');
      std::string_view line = rest.substr(0, nl);
      rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
      ++lineNo;
      if (!Line(Trim(line), lineNo))
        return Fail(error, m_errorLine, m_error);
      if (rest.empty())
        break;
    }
    if (m_block >= 0)
      return Fail(error, m_blockLine,
                  "id card \"" + m_script.cards[static_cast<std::size_t>(m_block)].name + "\" has no \"end\"");
    if (m_script.loop > 0)
      for (const ScriptEvent& e : m_script.events)
        if (e.at >= m_script.loop)
          return Fail(error, e.line, "the event lies at or after the loop's end");
    out = std::move(m_script);
    return true;
  }

 private:
  bool Fail(std::string& error, int line, const std::string& why) {
    error = line > 0 ? "line " + std::to_string(line) + ": " + why : why;
    return false;
  }

  bool Err(int line, std::string why) {
    m_errorLine = line;
    m_error = std::move(why);
    return false;
  }

  int FindCard(std::string_view name) const {
    for (std::size_t i = 0; i < m_script.cards.size(); ++i)
      if (m_script.cards[i].name == name)
        return static_cast<int>(i);
    return -1;
  }

  bool Once(const char* key, int line) {
    std::string k(key);
    if (std::find(m_seen.begin(), m_seen.end(), k) != m_seen.end())
      return Err(line, "\"" + k + "\" is given twice");
    m_seen.push_back(k);
    return true;
  }

  bool ToGbk(std::string_view utf8, std::string& gbk, int line) {
    if (!TryUtf8ToGbk(utf8, gbk))
      return Err(line, "the text has a character that code page 936 cannot hold");
    return true;
  }

  bool Line(std::string_view line, int n) {
    if (line.empty() || line.front() == '#')
      return true;
    std::string_view rest = line;
    std::string_view word = NextWord(rest);
    if (m_block >= 0)
      return BlockLine(word, rest, n);
    if (word == "port") {
      auto v = ParseDecimal(rest, 32767);
      if (!v)
        return Err(n, "the port must be a number from 0 to 32767");
      m_script.port = static_cast<int>(*v);
      return Once("port", n);
    }
    if (word == "baud") {
      auto v = ParseDecimal(rest, std::numeric_limits<int>::max());
      if (!v || *v == 0)
        return Err(n, "the speed must be a positive number");
      m_script.baud = static_cast<int>(*v);
      return Once("baud", n);
    }
    if (word == "version") {
      std::string gbk;
      if (!ToGbk(rest, gbk, n))
        return false;
      if (gbk.empty() || gbk.size() > 31)
        return Err(n, "the version text must have 1 to 31 bytes");
      m_script.version = gbk;
      return Once("version", n);
    }
    if (word == "fail") {
      if (rest == "init")
        m_script.failInit = true;
      else if (rest == "getver")
        m_script.failGetver = true;
      else if (rest == "config")
        m_script.failConfig = true;
      else
        return Err(n, "\"fail\" takes init, getver or config");
      return true;
    }
    if (word == "loop") {
      auto v = ParseDecimal(rest, kMaxTime);
      if (!v || *v == 0)
        return Err(n, "the loop must be a positive number of milliseconds");
      m_script.loop = *v;
      return Once("loop", n);
    }
    if (word == "ic" || word == "id") {
      std::string_view name = NextWord(rest);
      if (!ValidCardName(name))
        return Err(n, "a card name is made of letters, digits, '_' and '-' (and is not \"all\")");
      if (FindCard(name) >= 0)
        return Err(n, "the card \"" + std::string(name) + "\" is defined twice");
      ScriptCard card;
      card.name = std::string(name);
      if (word == "ic") {
        auto serial = ParseSerial(rest);
        if (!serial)
          return Err(n, "the serial number must be 1 to 8 hexadecimal digits");
        card.serial = *serial;
      } else {
        if (!rest.empty())
          return Err(n, "the fields of an id card follow on their own lines");
        card.isIdCard = true;
        m_block = static_cast<int>(m_script.cards.size());
        m_blockLine = n;
        m_fieldsSeen = 0;
      }
      m_script.cards.push_back(std::move(card));
      return true;
    }
    if (word == "at")
      return Event(rest, n);
    return Err(n, "unknown keyword \"" + std::string(word) + "\"");
  }

  bool BlockLine(std::string_view word, std::string_view value, int n) {
    ScriptCard& card = m_script.cards[static_cast<std::size_t>(m_block)];
    if (word == "end") {
      if (!value.empty())
        return Err(n, "\"end\" stands alone");
      m_block = -1;
      return true;
    }
    for (int i = 0; i < ID_TEXTS; ++i) {
      if (word != kIdFields[i])
        continue;
      if (m_fieldsSeen & (1u << i))
        return Err(n, "the field \"" + std::string(word) + "\" is given twice");
      m_fieldsSeen |= 1u << i;
      return ToGbk(value, card.texts[static_cast<std::size_t>(i)], n);
    }
    return Err(n, "unknown id card field \"" + std::string(word) +
                      "\" (name, sex, nation, birth, address, number, department, expire or end)");
  }

  bool Event(std::string_view rest, int n) {
    auto at = ParseDecimal(NextWord(rest), kMaxTime);
    if (!at)
      return Err(n, "\"at\" needs a time in milliseconds");
    if (!m_script.events.empty() && *at < m_script.events.back().at)
      return Err(n, "the time goes back");
    std::string_view action = NextWord(rest);
    std::string_view name = NextWord(rest);
    if (!rest.empty() || name.empty())
      return Err(n, "an event is \"at MS put NAME\", \"at MS take NAME\" or \"at MS take all\"");
    ScriptEvent e;
    e.at = *at;
    e.line = n;
    if (action == "put") {
      e.put = true;
    } else if (action != "take") {
      return Err(n, "an event puts a card on or takes it off (put, take)");
    }
    if (!e.put && name == "all") {
      e.card = -1;
    } else {
      e.card = FindCard(name);
      if (e.card < 0)
        return Err(n, "no card is named \"" + std::string(name) + "\"");
    }
    m_script.events.push_back(e);
    return true;
  }

  static constexpr std::int64_t kMaxTime = 1'000'000'000'000LL;  // about 31 years

  CardScript m_script;
  std::vector<std::string> m_seen;
  int m_block = -1;  // card whose fields are being read
  int m_blockLine = 0;
  unsigned m_fieldsSeen = 0;
  int m_errorLine = 0;
  std::string m_error;
};

}  // namespace

std::vector<int> CardScript::CardsAt(std::int64_t ms) const {
  if (ms < 0)
    ms = 0;
  if (loop > 0)
    ms %= loop;
  std::vector<int> on;
  for (const ScriptEvent& e : events) {
    if (e.at > ms)
      break;
    if (e.put) {
      if (std::find(on.begin(), on.end(), e.card) == on.end())
        on.push_back(e.card);
    } else if (e.card < 0) {
      on.clear();
    } else {
      on.erase(std::remove(on.begin(), on.end(), e.card), on.end());
    }
  }
  return on;
}

bool ParseCardScript(std::string_view text, CardScript& out, std::string& error) {
  return Parser().Run(text, out, error);
}

bool LoadCardScript(const std::string& path, CardScript& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::string bytes;
  char buf[65536];
  while (in.read(buf, sizeof(buf)) || in.gcount() > 0) {
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxScriptBytes) {
      error = path + ": the script is larger than 1 MiB";
      return false;
    }
  }
  if (in.bad()) {
    error = path + ": read error";
    return false;
  }
  if (!ParseCardScript(bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}
