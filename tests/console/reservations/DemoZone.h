#pragma once
// The demo term's dates run in Asia/Shanghai: the zone is set once for the
// test binary, before its first test; the tests that count on it assert kZone.

#include <cstdlib>
#include <ctime>

inline const bool kZone = [] {
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  return true;
}();
