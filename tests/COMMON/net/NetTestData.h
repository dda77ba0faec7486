#pragma once
// Deterministic test inputs for the packing tests.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

enum class DataKind { Text, Spaces, Zeros, Random };

inline const char* DataKindName(DataKind kind) {
  switch (kind) {
    case DataKind::Text:
      return "text";
    case DataKind::Spaces:
      return "spaces";
    case DataKind::Zeros:
      return "zeros";
    case DataKind::Random:
      return "random";
  }
  return "?";
}

inline std::vector<BYTE> MakeData(DataKind kind, std::size_t n, std::uint32_t seed = 1) {
  std::vector<BYTE> out;
  out.reserve(n);
  std::uint32_t x = seed * 2654435761u + 12345;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  static const char* const kWords[] = {"room ",  "machine ",    "user ",
                                       "card ",  "balance ",    "reservation ",
                                       "class ", "teacher ",    "\xbb\xfa\xb7\xbf ",
                                       "12345 ", "2024-03-09 ", "SELECT * FROM tblUser WHERE ",
                                       ", ",     ".\r\n"};
  while (out.size() < n) {
    switch (kind) {
      case DataKind::Text: {
        const char* w = kWords[next() % (sizeof kWords / sizeof kWords[0])];
        for (const char* p = w; *p && out.size() < n; ++p)
          out.push_back(static_cast<BYTE>(*p));
        break;
      }
      case DataKind::Spaces:
        out.push_back(' ');
        break;
      case DataKind::Zeros:
        out.push_back(0);
        break;
      case DataKind::Random:
        out.push_back(static_cast<BYTE>(next() >> 11));
        break;
    }
  }
  return out;
}
