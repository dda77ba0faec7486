#pragma once
// Which stored rights rows answer which right the managers ask of
// CAdmin::CheckRight (object, group, right). The rights dialog stores rows of
// six kinds; the managers ask by group and right number. A super administrator
// holds everything; the groups no stored kind stands for (0, 257, 262, 266 and
// any other) are for super administrators only.

#include "console/core/AdminRecords.h"

#include <cstddef>
#include <vector>

// What a plain administrator needs for a right: a row of `kind` with right
// number `rightNo` set (per object for the class and room kinds), and, when
// alsoKind is not 0, a function row of alsoKind too. ownAdminOnly: the right
// is held for the administrator's own id only.
struct RightNeed {
  bool superOnly = true;
  bool ownAdminOnly = false;
  std::int32_t kind = 0;
  int rightNo = 0;
  bool perObject = false;
  std::int32_t alsoKind = 0;
};

RightNeed FindRightNeed(int objectId, int group, int right);

// The logged-on administrator as the rights rule sees him.
struct RightHolder {
  bool known = false;  // his record came from the server; until then nothing is held
  std::int32_t id = 0;
  std::int32_t level = ADMIN_LEVEL_SITE;
};

bool IsSuperLevel(std::int32_t level);
bool HoldsRight(const RightHolder& who, const std::vector<POPEDOMREC>& rows, int objectId, int group, int right);
