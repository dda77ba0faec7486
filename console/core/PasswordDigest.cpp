#include "console/core/PasswordDigest.h"

#include "platform/win/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

std::mutex g_wordsLock;
DigestInitWords g_words = kMd5StandardInitWords;  // guarded by g_wordsLock

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kShift[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                            14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                            4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

std::uint32_t Rotl(std::uint32_t x, int n) {
  return (x << n) | (x >> (32 - n));
}

void Block(std::uint32_t state[4], const std::uint8_t* p) {
  std::uint32_t m[16];
  for (int i = 0; i < 16; ++i)
    m[i] = std::uint32_t(p[i * 4]) | std::uint32_t(p[i * 4 + 1]) << 8 | std::uint32_t(p[i * 4 + 2]) << 16 |
           std::uint32_t(p[i * 4 + 3]) << 24;
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    const std::uint32_t t = d;
    d = c;
    c = b;
    b = b + Rotl(a + f + kSine[i] + m[g], kShift[i]);
    a = t;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

// The GBK bytes of a UTF-8 text, as the server sees the password.
std::string GbkBytes(const char* text) {
  return Utf8ToGbk(text ? std::string_view(text) : std::string_view());
}

void Digest7(const std::string& gbk, std::size_t cut, const DigestInitWords& words, std::uint8_t out[16]) {
  ComputeDigest(gbk.data(), std::min(gbk.size(), cut), words, out);
}

}  // namespace

BOOL ParseDigestInitWords(const std::string& text, DigestInitWords* out) {
  std::vector<std::uint32_t> values;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    while (i < n && (text[i] == ',' || std::isspace(static_cast<unsigned char>(text[i]))))
      ++i;
    if (i >= n)
      break;
    if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
      i += 2;
    std::uint64_t v = 0;
    int digits = 0;
    while (i < n && std::isxdigit(static_cast<unsigned char>(text[i]))) {
      const char c = text[i];
      const int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
      v = v * 16 + static_cast<std::uint64_t>(d);
      if (++digits > 8)
        return FALSE;
      ++i;
    }
    if (digits == 0)
      return FALSE;
    if (i < n && text[i] != ',' && !std::isspace(static_cast<unsigned char>(text[i])))
      return FALSE;
    values.push_back(static_cast<std::uint32_t>(v));
  }
  if (values.size() != 4)
    return FALSE;
  if (out)
    *out = DigestInitWords{values[0], values[1], values[2], values[3]};
  return TRUE;
}

std::string FormatDigestInitWords(const DigestInitWords& w) {
  char buf[40];
  std::snprintf(buf, sizeof(buf), "%08X,%08X,%08X,%08X", w.a, w.b, w.c, w.d);
  return buf;
}

void SetDigestInitWords(const DigestInitWords& words) {
  std::lock_guard<std::mutex> lock(g_wordsLock);
  g_words = words;
}

DigestInitWords GetDigestInitWords() {
  std::lock_guard<std::mutex> lock(g_wordsLock);
  return g_words;
}

void ComputeDigest(const void* data, std::size_t length, const DigestInitWords& words, std::uint8_t out[16]) {
  std::uint32_t state[4] = {words.a, words.b, words.c, words.d};
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::size_t left = length;
  while (left >= 64) {
    Block(state, p);
    p += 64;
    left -= 64;
  }
  // Padding: 0x80, zeros, then the message length in bits (little-endian).
  std::uint8_t tail[128] = {};
  if (left)
    std::memcpy(tail, p, left);
  tail[left] = 0x80;
  const std::size_t tailLen = left < 56 ? 64 : 128;
  const std::uint64_t bits = static_cast<std::uint64_t>(length) * 8;
  for (int i = 0; i < 8; ++i)
    tail[tailLen - 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  Block(state, tail);
  if (tailLen == 128)
    Block(state, tail + 64);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      out[i * 4 + j] = static_cast<std::uint8_t>(state[i] >> (8 * j));
}

std::string HashPasswordText(const std::string& password, const DigestInitWords& words) {
  std::uint8_t d[16];
  Digest7(GbkBytes(password.c_str()), 14, words, d);
  char hex[15];
  for (int i = 0; i < 7; ++i)
    std::snprintf(hex + i * 2, 3, "%02x", d[i]);
  return std::string(hex, 14);
}

std::string MakeDigitPasswordText(const std::string& text, const DigestInitWords& words) {
  std::uint8_t d[16];
  Digest7(GbkBytes(text.c_str()), 8, words, d);
  std::string digits(8, '0');
  for (int i = 0; i < 8; ++i)
    digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + ((i + 1) * d[i]) % 10);
  return digits;
}

void HashPassword(char* text) {
  if (!text)
    return;
  const std::string hex = HashPasswordText(text, GetDigestInitWords());
  std::memcpy(text, hex.c_str(), hex.size() + 1);
}

void MakeDigitPassword(char* text) {
  if (!text)
    return;
  const std::string digits = MakeDigitPasswordText(text, GetDigestInitWords());
  std::memcpy(text, digits.c_str(), digits.size() + 1);
}
