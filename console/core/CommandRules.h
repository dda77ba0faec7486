#pragma once
// The command rules of the console: which area a command id belongs to (an id
// of an area without a row in the command table is reported as not available),
// the rights rule of each user command, and when a gated command of the main
// menu is enabled.

#include "console/core/MgrOp.h"
#include "console/core/UserCalls.h"

#include <functional>
#include <string>
#include <vector>

// A user command of the document's table.
struct UserCommandRule {
  UINT id;
  int group;
  int bit;
  int bit2;  // -1: none
  RookUserOp op;
  int arg;
  BOOL checked;  // FALSE: runs without the rights check
};

// The rule of a user command id (32901 to 33020); ids the table does not name
// ask bit 1 of group 259 and run nothing.
UserCommandRule FindUserCommandRule(UINT id);
// The manager of a command id of the document's ranges. FALSE for an id of no
// range; *ignored set for the ranges that are taken and dropped.
BOOL FindCommandOwner(UINT id, RookManagerId* owner, BOOL* ignored);
// The area of a command id of the document's ranges, as the users know it
// ("" for an id of no range).
std::string CommandAreaName(UINT id);

// Whether a gated command is enabled for the logged-on administrator: the
// command's rights (any of its bits) and its condition on the system-mode word.
// Ids without a row of their own need right (0, 0).
using RightQuery = std::function<bool(int group, int bit)>;
bool IsGatedCommandEnabled(UINT id, DWORD modeWord, const RightQuery& right);
// Whether an id has a row of its own among the gated commands.
bool IsGatedCommand(UINT id);

// The rights of the gated commands, row by row (tests walk it).
struct GatedCommandRight {
  UINT id;
  int group;
  std::vector<int> bits;
};
std::vector<GatedCommandRight> GatedCommandRights();
