#pragma once
// The command rows of this area (administrators, card terminals, system
// parameters, door rules) in the console's command table.

#include "platform/win/WinTypes.h"

#include <functional>

class CCommandTable;
class CRookManListView;

// Runs one command of a manager on the list view shown (may be null).
using AdminAreaRunner = std::function<void(UINT id, CRookManListView* view)>;

struct AdminAreaRunners {
  AdminAreaRunner admin;     // 33021 … 33026
  AdminAreaRunner cardTerm;  // 35801 … 35803
  AdminAreaRunner sysParam;  // 35401 … 35414
  AdminAreaRunner doorRule;  // 37001 … 37003
};

// Adds one row per command of the managers that are there (an empty runner
// adds none of its rows).
void AddAdminCommandRows(CCommandTable& table, const AdminAreaRunners& run);
