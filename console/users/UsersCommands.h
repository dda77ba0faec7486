#pragma once
// The commands of the user-account manager as data: the menu text, the popups
// of context menu 207 and the main-menu places that offer each, the right it
// asks, what it acts on, and the CRookUser operation that runs it. The rows of
// the console's command table are built from this table, and the manager's
// own check before an operation asks the same right, so a menu, a key or a
// double-click cannot reach an operation with another right than its command.

#include "console/core/CommandTable.h"
#include "console/core/UserCalls.h"

#include <vector>

class CRookUser;

// What a command acts on; it decides the object its right is asked for.
enum class UserTarget {
  Global,       // no class: imports, look-ups, synchronisation (object 0)
  AllUsers,     // every class (the right is needed for each of them)
  ClassGroup,   // the classes of the current class group (each of them)
  Class,        // the current class (its id)
  Users,        // the selected users of the current class (the class's id)
  CourseClass,  // the current course class (its id)
};

// What the selection must hold for the command.
enum class UserSelection {
  Any,
  Rows,    // one row or more
  OneRow,  // exactly one row
};

struct UserCommandSpec {
  UINT id;
  const char* text;
  std::vector<int> popups;
  std::vector<MainMenuPlace> mainMenu;
  int group;  // < 0: no right of its own
  int bit;
  int bit2;  // -1: none
  RookUserOp op;
  int arg;
  int menuGroup;  // a separator stands where it changes within a popup
  UserTarget target;
  UserSelection selection;
};

// Every command of the manager, in the order its popups show them.
const std::vector<UserCommandSpec>& UserCommandSpecs();
// The command's row of the table; nullptr for an id the manager does not handle.
const UserCommandSpec* FindUserCommandSpec(UINT id);

// Whether the selection of a popup allows the command (cheap: counts only).
bool UserSelectionAllows(UserSelection rule, const CommandContext& ctx);

// The rows of the user commands for the console's command table: the right
// asked for the class the command acts on (`user` gives the current class),
// and `run` as the handler of each.
using UserCommandRunner = std::function<BOOL(const UserCommandSpec& spec, UINT id, const CommandContext& ctx)>;
void AddUserCommandRows(CCommandTable& table, const CRookUser* user, const UserCommandRunner& run, const char* area);

// The fee-class commands 34001-34003 (right 257/6) and the machine-time kind
// commands 41005-41007, each run by `run` with its id.
void AddFeeCommandRows(CCommandTable& table, const std::function<BOOL(UINT)>& run, const char* area);
void AddTimeKindCommandRows(CCommandTable& table, const std::function<BOOL(UINT)>& run, const char* area);
