// The rights question every command asks: each gated command of the menus and
// toolbars, and each user command of the document, is refused to a plain
// administrator without the right, allowed with the rows that grant it, and
// allowed to a super administrator.
#include "console/core/CommandRules.h"
#include "console/core/RightRules.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Checks the rights rules without a server. The command tables are flattened into a list of group
// and bit pairs, and each pair is put to HoldsRight for a plain and a super administrator.
// FindRightNeed says which stored row a pair calls for, RowsFor builds that row, and the same
// question must then be granted. Further tests fix single answers by hand, so that an error shared
// by the need table and the generated rows would still show.
constexpr std::int32_t kId = 2;

// The leading true says that the own record is known; without it the holder has no rights at all.
RightHolder Plain() {
  return RightHolder{true, kId, ADMIN_LEVEL_SYSTEM};
}
RightHolder Super() {
  return RightHolder{true, 1, ADMIN_LEVEL_SUPER};
}

// The rows a plain administrator needs for the right, on class or room 5.
std::vector<POPEDOMREC> RowsFor(const RightNeed& need) {
  // Sets just the one right column the need names, so a rule reading another column fails. A
  // per-object need on right 2 of kind 260 with extra kind 14 would give {2, 5, 260, 0, 1, 0} and
  // {2, 0, 14, 1, 0, 0}.
  std::vector<POPEDOMREC> rows;
  POPEDOMREC r{kId, need.perObject ? 5 : 0, need.kind, 0, 0, 0};
  (need.rightNo == 1 ? r.right1 : need.rightNo == 2 ? r.right2 : r.right3) = 1;
  rows.push_back(r);
  if (need.alsoKind)
    rows.push_back(POPEDOMREC{kId, 0, need.alsoKind, 1, 0, 0});
  return rows;
}

// The groups no stored kind stands for.
const std::set<int> kSuperOnly = {0, 257, 262, 266};

// One command with the bits it may ask for; each bit is tested by itself.
struct Asked {
  UINT id;
  int group;
  std::vector<int> bits;
};

std::vector<Asked> EveryCommandRight() {
  std::vector<Asked> out;
  for (const GatedCommandRight& g : GatedCommandRights())
    out.push_back({g.id, g.group, g.bits});
  for (UINT id = 32901; id <= 33020; ++id) {
    const UserCommandRule r = FindUserCommandRule(id);
    // Ids in the range without a checked rule ask for no right and are left out.
    if (!r.checked)
      continue;
    std::vector<int> bits{r.bit};
    // A negative bit2 means that the command has no second right.
    if (r.bit2 >= 0)
      bits.push_back(r.bit2);
    out.push_back({id, r.group, bits});
  }
  // The managers' own commands: card terminals, door rules, system initialisation.
  for (UINT id : {35801u, 35802u, 35803u})
    out.push_back({id, 262, {1}});
  for (UINT id : {37001u, 37002u, 37003u})
    out.push_back({id, 266, {2}});
  out.push_back({35408, 0, {0}});
  return out;
}

TEST(RightsTable, EveryCommandAsksOneRuleOfTheRows) {
  const std::vector<POPEDOMREC> none;
  int grantable = 0;
  for (const Asked& a : EveryCommandRight()) {
    for (int bit : a.bits) {
      SCOPED_TRACE(testing::Message() << "command " << a.id << " right (" << a.group << ", " << bit << ")");
      EXPECT_FALSE(HoldsRight(Plain(), none, 0, a.group, bit));
      // The super administrator is granted the right with an empty row list, so his level alone
      // decides.
      EXPECT_TRUE(HoldsRight(Super(), none, 0, a.group, bit));
      const RightNeed need = FindRightNeed(0, a.group, bit);
      // No row can grant such a right, so the rest of the loop has nothing to build. The group
      // must be one of the known ones, so a pair that loses its stored kind by mistake is noticed.
      if (need.superOnly) {
        EXPECT_TRUE(kSuperOnly.count(a.group)) << "group without a stored kind";
        continue;
      }
      ++grantable;
      const std::vector<POPEDOMREC> rows = RowsFor(need);
      // The row may be on object 5 while the question names object 0, which accepts a row on any
      // object.
      EXPECT_TRUE(HoldsRight(Plain(), rows, 0, a.group, bit));
      // Another administrator's rows grant nothing.
      std::vector<POPEDOMREC> others = rows;
      for (POPEDOMREC& r : others)
        r.adminId = kId + 1;
      EXPECT_FALSE(HoldsRight(Plain(), others, 0, a.group, bit));
    }
  }
  // Guards against a loop that passes because nearly every pair was skipped as super-only.
  EXPECT_GT(grantable, 50);
}

TEST(RightsTable, GatedCommandsFollowTheHolder) {
  // What the main frame asks, with the holder's answer.
  std::vector<POPEDOMREC> rows = {{kId, 0, RIGHT_KIND_RESERVATION, 1, 0, 0}};
  const auto ask = [&](const RightHolder& who) {
    // The holder is copied, because the argument is a temporary; the rows are held by reference
    // and have to outlive the returned function.
    return [&rows, who](int group, int bit) { return HoldsRight(who, rows, 0, group, bit); };
  };
  const struct {
    UINT id;
    bool plain;
  } cases[] = {{35409, true},  {35407, true},  {35414, true}, {35401, false},
               {35410, false}, {35405, false}, {35408, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsGatedCommandEnabled(c.id, 0, ask(Plain())), c.plain) << c.id;
    EXPECT_TRUE(IsGatedCommandEnabled(c.id, 0, ask(Super()))) << c.id;
  }
}

TEST(RightsTable, StoredKindsAnswerTheirGroups) {
  // Each case has a single row. For classes (259) the three columns are view, manage and deposit,
  // and money (group 258) is answered from the third. Object 0 in the question matches a row on
  // any class, while 6 does not match a row on 5. Function kinds such as 12 count only in a row on
  // object 0.
  const struct {
    const char* what;
    POPEDOMREC row;
    int objectId;
    int group;
    int right;
    bool held;
  } cases[] = {
      {"class manage: class-wide operation on it", {kId, 5, 259, 1, 1, 0}, 5, 259, 2, true},
      {"class manage: any class when no object", {kId, 5, 259, 1, 1, 0}, 0, 259, 3, true},
      {"class manage: not another class", {kId, 5, 259, 1, 1, 0}, 6, 259, 2, false},
      {"class view only: no manage", {kId, 5, 259, 1, 0, 0}, 5, 259, 2, false},
      {"class view: view", {kId, 5, 259, 1, 0, 0}, 5, 259, 1, true},
      {"deposit of the class: money", {kId, 5, 259, 1, 0, 1}, 0, 258, 0, true},
      {"no deposit: no money", {kId, 5, 259, 1, 1, 0}, 0, 258, 0, false},
      {"passwords: its own kind", {kId, 0, 13, 1, 0, 0}, 0, 259, 8, true},
      {"class manage is not passwords", {kId, 5, 259, 1, 1, 1}, 0, 259, 8, false},
      {"reservations: term", {kId, 0, 261, 1, 0, 0}, 0, 261, 5, true},
      {"reservations: not courses", {kId, 0, 261, 1, 0, 0}, 0, 261, 3, false},
      {"course box: courses", {kId, 0, 261, 0, 1, 0}, 0, 261, 3, true},
      {"room view: the room shows", {kId, 7, 260, 1, 0, 0}, 7, 1027, 1, true},
      {"room view: not another room", {kId, 7, 260, 1, 0, 0}, 8, 1027, 1, false},
      {"room view: no remote command", {kId, 7, 260, 1, 0, 0}, 7, 1027, 4, false},
      {"room manage without clients: no shut-down", {kId, 7, 260, 1, 1, 0}, 7, 1027, 5, false},
      {"room manage: logon settings", {kId, 7, 260, 1, 1, 0}, 7, 1027, 10, true},
      {"queries", {kId, 0, 12, 1, 0, 0}, 0, 1028, 1, true},
      {"a function row on an object grants nothing", {kId, 3, 12, 1, 0, 0}, 0, 1028, 1, false},
      {"queries are not card terminals", {kId, 0, 12, 1, 0, 0}, 0, 262, 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HoldsRight(Plain(), {c.row}, c.objectId, c.group, c.right), c.held) << c.what;

  // Shutting down clients takes two rows, manage on room 7 and the separate kind 14. The first
  // alone was refused in the table above.
  const std::vector<POPEDOMREC> clients = {{kId, 7, 260, 1, 1, 0}, {kId, 0, 14, 1, 0, 0}};
  EXPECT_TRUE(HoldsRight(Plain(), clients, 7, 1027, 5));
}

TEST(RightsTable, AdministratorsInPickersAndUnknownHolders) {
  const std::vector<POPEDOMREC> none;
  // Here the object is an administrator's id: his own is granted without rows, another's only to a
  // super administrator.
  EXPECT_TRUE(HoldsRight(Plain(), none, kId, 1028, 3));
  EXPECT_FALSE(HoldsRight(Plain(), none, kId + 1, 1028, 3));
  EXPECT_TRUE(HoldsRight(Super(), none, kId + 1, 1028, 3));
  // Before the own record came from the server even level 0 holds nothing.
  RightHolder unknown;
  unknown.level = ADMIN_LEVEL_SUPER;
  EXPECT_FALSE(HoldsRight(unknown, none, 0, 257, 1));
  // A site administrator is no super administrator.
  EXPECT_FALSE(HoldsRight(RightHolder{true, kId, ADMIN_LEVEL_SITE}, none, 0, 257, 1));
}

}  // namespace
