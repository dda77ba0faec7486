#include "platform/win/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// One conversion descriptor per thread and direction: iconv_t keeps shift state
// and must not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1))
      iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return m_cd; }

 private:
  iconv_t m_cd;
};

Converter& GbkDecoder() {
  thread_local Converter c("UTF-8", "GBK");
  return c;
}

Converter& GbkEncoder() {
  thread_local Converter c("GBK", "UTF-8");
  return c;
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80)
      return false;
  return true;
}

bool IsGbkTrailByte(unsigned char c) {
  return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// Length of the well-formed UTF-8 sequence at the start of s, 0 when it is not one
// (overlong forms, surrogates and code points above U+10FFFF are not).
std::size_t Utf8SequenceLength(const unsigned char* s, std::size_t left) {
  if (left == 0)
    return 0;
  unsigned char c = s[0];
  if (c < 0x80)
    return 1;
  std::size_t n;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0)
      lo = 0xA0;
    else if (c == 0xED)
      hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0)
      lo = 0x90;
    else if (c == 0xF4)
      hi = 0x8F;
  } else {
    return 0;
  }
  if (left < n || s[1] < lo || s[1] > hi)
    return 0;
  for (std::size_t i = 2; i < n; ++i)
    if ((s[i] & 0xC0) != 0x80)
      return 0;
  return n;
}

// How many input bytes one '?' stands for when the converter refuses the input at p.
using SkipFn = std::size_t (*)(const unsigned char* p, std::size_t left);

std::size_t SkipGbk(const unsigned char* p, std::size_t left) {
  return left >= 2 && IsGbkLeadByte(p[0]) && IsGbkTrailByte(p[1]) ? 2 : 1;
}

std::size_t SkipUtf8(const unsigned char* p, std::size_t left) {
  std::size_t n = Utf8SequenceLength(p, left);
  return n ? n : 1;
}

// Converts the whole input; a character the converter refuses becomes '?'.
// Returns false when any character was replaced.
bool Convert(Converter& conv, std::string_view in, SkipFn skip, std::string& out) {
  out.clear();
  if (!conv.ok()) {
    // No converter at all: keep ASCII, mark the rest.
    for (unsigned char c : in)
      out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return IsAscii(in);
  }
  out.reserve(in.size() * 3 / 2 + 4);
  bool exact = true;
  iconv_t cd = conv.get();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char buf[1024];
  while (inLeft > 0) {
    char* outPtr = buf;
    std::size_t outLeft = sizeof buf;
    std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buf, static_cast<std::size_t>(outPtr - buf));
    if (r != static_cast<std::size_t>(-1))
      continue;
    if (errno == E2BIG)
      continue;
    // EILSEQ (no such character) or EINVAL (cut off at the end).
    std::size_t n = skip(reinterpret_cast<const unsigned char*>(inPtr), inLeft);
    out.push_back('?');
    inPtr += n;
    inLeft -= n;
    exact = false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return exact;
}

char FoldLower(unsigned char c) {
  return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}
char FoldUpper(unsigned char c) {
  return static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
}

// Length of the GBK character at i: a lead byte takes the byte after it unless the
// text ends there (or a NUL follows, which no character contains).
std::size_t GbkCharLength(std::string_view s, std::size_t i) {
  if (IsGbkLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() && s[i + 1] != '\0')
    return 2;
  return 1;
}

template <typename Fold>
std::string FoldGbk(std::string_view gbk, Fold fold) {
  std::string out(gbk);
  for (std::size_t i = 0; i < out.size();) {
    std::size_t n = GbkCharLength(out, i);
    if (n == 1)
      out[i] = fold(static_cast<unsigned char>(out[i]));
    i += n;
  }
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  if (IsAscii(gbk))
    return std::string(gbk);
  std::string out;
  Convert(GbkDecoder(), gbk, SkipGbk, out);
  return out;
}

std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  TryUtf8ToGbk(utf8, out);
  return out;
}

bool TryUtf8ToGbk(std::string_view utf8, std::string& gbk) {
  if (IsAscii(utf8)) {
    gbk.assign(utf8);
    return true;
  }
  return Convert(GbkEncoder(), utf8, SkipUtf8, gbk);
}

bool IsValidUtf8(std::string_view text) {
  auto p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t left = text.size();
  while (left > 0) {
    std::size_t n = Utf8SequenceLength(p, left);
    if (n == 0)
      return false;
    p += n;
    left -= n;
  }
  return true;
}

std::size_t Utf8CutLength(std::string_view utf8, std::size_t maxBytes) {
  if (utf8.size() <= maxBytes)
    return utf8.size();
  std::size_t n = maxBytes;
  // Back off over continuation bytes to the start of the character that does not fit.
  while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
    --n;
  return n;
}

std::size_t GbkLength(std::string_view utf8) {
  if (IsAscii(utf8))
    return utf8.size();
  return Utf8ToGbk(utf8).size();
}

std::size_t GbkCutLength(std::string_view gbk, std::size_t maxBytes) {
  std::size_t i = 0;
  while (i < gbk.size()) {
    std::size_t n = GbkCharLength(gbk, i);
    // A lead byte with nothing after it is half a character: never end on it.
    if (n == 1 && IsGbkLeadByte(static_cast<unsigned char>(gbk[i])))
      break;
    if (i + n > maxBytes)
      break;
    i += n;
  }
  return i;
}

std::string CutToGbkLength(std::string_view utf8, std::size_t maxBytes) {
  if (GbkLength(utf8) <= maxBytes)
    return std::string(utf8);
  auto p = reinterpret_cast<const unsigned char*>(utf8.data());
  std::size_t pos = 0, gbkBytes = 0;
  while (pos < utf8.size()) {
    std::size_t n = SkipUtf8(p + pos, utf8.size() - pos);
    std::size_t w = (n == 1) ? 1 : GbkLength(utf8.substr(pos, n));
    if (gbkBytes + w > maxBytes)
      break;
    gbkBytes += w;
    pos += n;
  }
  return std::string(utf8.substr(0, pos));
}

void CopyToGbkField(char* field, std::size_t size, std::string_view utf8) {
  if (!field || size == 0)
    return;
  std::string gbk = Utf8ToGbk(utf8);
  std::size_t n = GbkCutLength(gbk, size - 1);
  std::memcpy(field, gbk.data(), n);
  std::memset(field + n, 0, size - n);
}

std::string GbkFieldToUtf8(const char* field, std::size_t size) {
  if (!field)
    return std::string();
  return GbkToUtf8(std::string_view(field, strnlen(field, size)));
}

std::string GbkToLowerAscii(std::string_view gbk) {
  return FoldGbk(gbk, FoldLower);
}

std::string GbkToUpperAscii(std::string_view gbk) {
  return FoldGbk(gbk, FoldUpper);
}

int GbkCompareNoCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // Compare whole characters: a double-byte character's value is lead * 256 + trail.
    std::size_t na = GbkCharLength(a, i), nb = GbkCharLength(b, j);
    unsigned ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    ca = na == 2 ? ca << 8 | static_cast<unsigned char>(a[i + 1]) : static_cast<unsigned char>(FoldLower(ca));
    cb = nb == 2 ? cb << 8 | static_cast<unsigned char>(b[j + 1]) : static_cast<unsigned char>(FoldLower(cb));
    if (ca != cb)
      return ca < cb ? -1 : 1;
    i += na;
    j += nb;
  }
  if (i < a.size())
    return 1;
  if (j < b.size())
    return -1;
  return 0;
}
