#pragma once
// The commands of client control, the information push and the users'
// messages as rows of the command table. The handlers come from the area's
// bindings, so that the rows can be checked without windows.

#include "console/core/CommandTable.h"

#include <functional>

struct ControlCommandHooks {
  std::function<BOOL(UINT id)> library;   // the URL and software libraries
  std::function<BOOL(UINT id)> news;      // the information columns and items
  std::function<BOOL(UINT id)> messages;  // the users' messages
};

// The right that the client-control and information-push commands ask: the
// management of client machines (group 1027, bit 2: a room's management and
// the 管理客户机 function right), asked for object 0.
inline constexpr int kControlRightGroup = 1027;
inline constexpr int kControlRightBit = 2;

void AddControlCommands(CCommandTable& table, const ControlCommandHooks& hooks);
