#pragma once
// What the rooms area and the areas beside it hand each other: a new room's
// terminal, and the machines or room a command goes to.

#include <cstdint>
#include <string>
#include <vector>

// A new room's console terminal: its name and room; the registry's status back.
struct RoomTerminalCall {
  std::string name;  // UTF-8
  int roomId = 0;
  int status = -1;
};

// A choice about target machines or a room, made by another area's dialog.
struct TargetChoice {
  std::vector<std::string> names;  // what the dialog lists
  std::vector<std::int32_t> ids;   // the machines the commands go to
  bool room = false;
  std::string text;  // UTF-8
};
