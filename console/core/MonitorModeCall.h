#pragma once
// The temporary monitor modes are set by the rooms area and sent through the
// client-control libraries, which also offer the restriction choices. One call
// carries either a combo fill or one request.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct MonitorModeCall {
  int type = 1;  // 1 internet monitoring, 2 software monitoring
  // The fill: 0 one library (指定库), 1 up to a level (指定级别), 2 a library
  // and its level (多库监控模式); `current` is the item data to preselect.
  int list = 0;
  std::int64_t current = 0;
  // Text (UTF-8) and item data: kind x 1000000000 + value, 0 for 不限制.
  std::vector<std::pair<std::string, std::int64_t>> entries;
  int selected = -1;  // -1: none preselected
  // The request: the 52-byte block and its result (0 done, else the status).
  std::array<std::uint8_t, 52> block{};
  int status = 0;
};
