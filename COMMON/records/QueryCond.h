#pragma once
// The condition of the query families: which query produced a result, its
// condition texts, title and period. Held in memory only; texts GBK.

#include <cstddef>
#include <cstdint>

struct QUERYCOND {
  std::int32_t kind;      // selects list fill and print routine
  std::int32_t selector;  // a family's own id chosen in its dialog; 0 when none
  char text1[32];
  char text2[32];
  char title[100];     // caption, print header, CSV first line and file name
  std::int32_t begin;  // seconds since 1970; 0 = no period
  std::int32_t end;
};
static_assert(sizeof(QUERYCOND) == 180);
static_assert(offsetof(QUERYCOND, title) == 72 && offsetof(QUERYCOND, begin) == 172 && offsetof(QUERYCOND, end) == 176);
