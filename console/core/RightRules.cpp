#include "console/core/RightRules.h"

#include <initializer_list>

namespace {

constexpr int kAnyBit = -1;

struct Row {
  int group;
  std::initializer_list<int> bits;  // kAnyBit: every bit not named by an earlier row
  std::int32_t kind;
  int rightNo;
  bool perObject;
  std::int32_t alsoKind;
};

// First matching row wins.
const Row kRows[] = {
    // User accounts, class-wide operations: changing passwords is its own
    // function right; viewing and managing go by the class rows.
    {259, {8}, RIGHT_KIND_PASSWORD, 1, false, 0},
    {259, {1}, RIGHT_KIND_CLASS, 1, true, 0},
    {259, {kAnyBit}, RIGHT_KIND_CLASS, 2, true, 0},
    // Money and the card desk: 存退款 of the class.
    {258, {kAnyBit}, RIGHT_KIND_CLASS, 3, true, 0},
    // Reservations and term settings; courses (bit 3) have their own box.
    {261, {3}, RIGHT_KIND_RESERVATION, 2, false, 0},
    {261, {kAnyBit}, RIGHT_KIND_RESERVATION, 1, false, 0},
    // Rooms: seeing a room, remote commands to its machines, managing it.
    {1027, {0, 1}, RIGHT_KIND_ROOM, 1, true, 0},
    {1027, {2, 5, 6, 7, 8}, RIGHT_KIND_ROOM, 2, true, RIGHT_KIND_CLIENTS},
    {1027, {kAnyBit}, RIGHT_KIND_ROOM, 2, true, 0},
    // Queries.
    {1028, {kAnyBit}, RIGHT_KIND_QUERY, 1, false, 0},
};

int RightOf(const POPEDOMREC& row, int rightNo) {
  switch (rightNo) {
    case 1:
      return row.right1;
    case 2:
      return row.right2;
    case 3:
      return row.right3;
    default:
      return 0;
  }
}

bool HasRow(const std::vector<POPEDOMREC>& rows, std::int32_t adminId, std::int32_t kind, int rightNo, bool perObject,
            int objectId) {
  for (const POPEDOMREC& r : rows) {
    if (r.adminId != adminId || r.kind != kind || !RightOf(r, rightNo))
      continue;
    if (!perObject) {
      if (r.objectId == 0)
        return true;
      continue;
    }
    if (objectId == 0 || r.objectId == objectId)
      return true;
  }
  return false;
}

}  // namespace

RightNeed FindRightNeed(int objectId, int group, int right) {
  RightNeed need;
  // An administrator picked for a list or a condition: a plain administrator
  // sees himself only.
  if (group == 1028 && right == 3 && objectId != 0) {
    need.superOnly = false;
    need.ownAdminOnly = true;
    return need;
  }
  for (const Row& r : kRows) {
    if (r.group != group)
      continue;
    bool match = false;
    for (int bit : r.bits)
      match = match || bit == kAnyBit || bit == right;
    if (!match)
      continue;
    need.superOnly = false;
    need.kind = r.kind;
    need.rightNo = r.rightNo;
    need.perObject = r.perObject;
    need.alsoKind = r.alsoKind;
    return need;
  }
  return need;
}

bool IsSuperLevel(std::int32_t level) {
  return level == ADMIN_LEVEL_SUPER;
}

bool HoldsRight(const RightHolder& who, const std::vector<POPEDOMREC>& rows, int objectId, int group, int right) {
  if (!who.known)
    return false;
  if (IsSuperLevel(who.level))
    return true;
  const RightNeed need = FindRightNeed(objectId, group, right);
  if (need.superOnly)
    return false;
  if (need.ownAdminOnly)
    return objectId == who.id;
  if (!HasRow(rows, who.id, need.kind, need.rightNo, need.perObject, objectId))
    return false;
  return need.alsoKind == 0 || HasRow(rows, who.id, need.alsoKind, 1, false, 0);
}
