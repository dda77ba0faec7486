// The Qt-free rules of the console: node kinds, paths, the command tables and
// the list rules.
#include "console/core/CommandRules.h"
#include "console/core/ListRules.h"
#include "console/core/NodeKinds.h"
#include "console/core/PathHelpers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

TEST(PathTest, PartsOfAPath) {
  char out[260];
  const struct {
    const char* path;
    int parts;
    const char* want;
  } cases[] = {
      {"C:\\a\\b\\file.txt", PATH_FNAME | PATH_EXT, "file.txt"},
      {"C:\\a\\b\\file.txt", PATH_DRIVE | PATH_DIR, "C:\\a\\b\\"},
      {"C:\\a\\b\\file.txt", PATH_DRIVE, "C:"},
      {"C:\\a\\b\\file.txt", PATH_EXT, ".txt"},
      {"/opt/rook/RookManager", PATH_DRIVE | PATH_DIR, "/opt/rook/"},
      {"name.tar.gz", PATH_FNAME, "name.tar"},
      {"noext", PATH_EXT, ""},
      {"", PATH_DRIVE | PATH_DIR | PATH_FNAME | PATH_EXT, ""},
  };
  for (const auto& c : cases) {
    GetPathParts(c.path, c.parts, out);
    EXPECT_STREQ(out, c.want) << c.path << " " << c.parts;
  }
  // The output may be the path's own buffer.
  std::strcpy(out, "C:\\x\\y.ico");
  GetPathParts(out, PATH_FNAME, out);
  EXPECT_STREQ(out, "y");
}

TEST(PathTest, PathExistsTellsFoldersFromFiles) {
  TempDir dir;
  WriteFileBytes(dir.file("f.txt"), "x");
  EXPECT_TRUE(PathExists(dir.path().c_str(), TRUE));
  EXPECT_FALSE(PathExists(dir.path().c_str(), FALSE));
  EXPECT_TRUE(PathExists(dir.file("f.txt").c_str(), FALSE));
  EXPECT_FALSE(PathExists(dir.file("f.txt").c_str(), TRUE));
  EXPECT_FALSE(PathExists(dir.file("none").c_str(), FALSE));
  EXPECT_FALSE(PathExists(nullptr, FALSE));
}

TEST(StringTest, CopyStringN) {
  char buf[8];
  std::memset(buf, 'x', sizeof(buf));
  EXPECT_EQ(CopyStringN(nullptr, "a", 3), nullptr);
  EXPECT_EQ(CopyStringN(buf, nullptr, 3), nullptr);
  EXPECT_EQ(CopyStringN(buf, "abc", -1), buf + 4);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(CopyStringN(buf, "zz", 0), buf);
  EXPECT_EQ(buf[0], 'a');
  std::memset(buf, 'x', sizeof(buf));
  EXPECT_EQ(CopyStringN(buf, "ab", 5), buf);
  EXPECT_EQ(std::memcmp(buf, "ab\0\0\0xxx", 8), 0);
  EXPECT_EQ(CopyStringN(buf, "abcdef", 3), buf);
  EXPECT_EQ(std::memcmp(buf, "abc\0\0xxx", 8), 0);  // no terminator added
}

TEST(StringTest, AnsiToWide) {
  char16_t wide[8];
  AnsiToWide(wide, "机房A", -1);
  EXPECT_EQ(std::u16string(wide), u"机房A");
  std::fill(std::begin(wide), std::end(wide), u'x');
  AnsiToWide(wide, "abcdef", 4);
  EXPECT_EQ(std::u16string(wide), u"abc");
  AnsiToWideIfSet(nullptr, "a", 2);
  AnsiToWideIfSet(wide, nullptr, 2);
  EXPECT_EQ(std::u16string(wide), u"abc");
}

TEST(NodeKindTest, ImagesToKindsAndPopups) {
  const struct {
    int image;
    int kind;
    int popup;
  } cases[] = {{0, 0, -1},     {1, 1, 0},     {2, 2, 1},      {9, 31, -1},    {22, 51, 24},
               {34, 4, -1},    {85, 450, 79}, {105, 452, -1}, {106, 453, 91}, {107, 454, 90},
               {108, 455, 45}, {109, -1, -1}, {-1, -1, -1},   {500, -1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(NodeKindOfImage(c.image), c.kind) << c.image;
    EXPECT_EQ(NodeMenuOfImage(c.image), c.popup) << c.image;
  }
  EXPECT_EQ(NodeIconId(0), 140u);
  EXPECT_EQ(NodeIconId(2), 140u);  // the same icon at two indices
  EXPECT_EQ(NodeIconId(9), 172u);
  EXPECT_EQ(NodeIconId(109), 0u);
  EXPECT_STREQ(ContextPopupName(0), "机器管理");
  EXPECT_STREQ(ContextPopupName(66), "机房门禁");
  EXPECT_STREQ(ContextPopupName(91), "联机查询");
  EXPECT_STREQ(ContextPopupName(92), "");
}

TEST(CommandTableTest, RangesOwnersAndGaps) {
  const struct {
    UINT id;
    BOOL found;
    RookManagerId owner;
    BOOL ignored;
  } cases[] = {
      {32800, TRUE, RookManagerId::Machine, FALSE}, {32900, TRUE, RookManagerId::Machine, FALSE},
      {32901, TRUE, RookManagerId::User, FALSE},    {33020, TRUE, RookManagerId::User, FALSE},
      {33021, TRUE, RookManagerId::Admin, FALSE},   {33200, TRUE, RookManagerId::FtpGroup, FALSE},
      {33201, FALSE, RookManagerId::Admin, FALSE},  {35951, TRUE, RookManagerId::Admin, TRUE},
      {36040, TRUE, RookManagerId::Admin, TRUE},    {35901, FALSE, RookManagerId::Admin, FALSE},
      {44150, FALSE, RookManagerId::Admin, FALSE},  {44299, TRUE, RookManagerId::CtrlLib, FALSE},
      {43100, TRUE, RookManagerId::Site, FALSE},    {37100, TRUE, RookManagerId::DoorRule, FALSE},
  };
  for (const auto& c : cases) {
    RookManagerId owner = RookManagerId::Admin;
    BOOL ignored = FALSE;
    EXPECT_EQ(FindCommandOwner(c.id, &owner, &ignored), c.found) << c.id;
    if (c.found) {
      EXPECT_EQ(owner, c.owner) << c.id;
      EXPECT_EQ(ignored, c.ignored) << c.id;
    }
  }
}

TEST(CommandTableTest, UserCommandRights) {
  const struct {
    UINT id;
    int group;
    int bit;
    int bit2;
    RookUserOp op;
    int arg;
    BOOL checked;
  } cases[] = {
      {32901, 259, 2, -1, RookUserOp::OnBatchCreateUsers, 0, TRUE},
      {32937, 259, 2, -1, RookUserOp::OnNewClass, 1, TRUE},
      {32903, 259, 3, -1, RookUserOp::DeleteUser, 0, TRUE},
      {32991, 259, 3, -1, RookUserOp::DeleteUser, 1, TRUE},
      {32907, 258, 0, -1, RookUserOp::OnDeposit, 0, TRUE},
      {32912, 258, 3, 4, RookUserOp::OnAdjustUserTime, 0, TRUE},
      {32999, 258, 3, 4, RookUserOp::OnImportFromFile, 1, TRUE},
      {32986, 259, 6, -1, RookUserOp::None, 0, TRUE},
      {32948, 259, 17, -1, RookUserOp::OnNewClass, 2, TRUE},
      {33008, 258, 3, -1, RookUserOp::OnAdjustCourseClassTime, 1, TRUE},
      {32982, 258, 1, -1, RookUserOp::OnReconcileOneCard, 0, TRUE},
      {32949, 259, 1, -1, RookUserOp::DiskQuota, 32949, TRUE},
      {32950, 259, 1, -1, RookUserOp::None, 0, TRUE},
      {32919, 0, 0, -1, RookUserOp::OnCardDesk, 32, FALSE},
      {33010, 0, 0, -1, RookUserOp::OnCardDesk, 17, FALSE},
      {32979, 0, 0, -1, RookUserOp::OnFindUser, 1, FALSE},
      {32915, 258, 1, 2, RookUserOp::None, 0, TRUE},
  };
  for (const auto& c : cases) {
    const UserCommandRule r = FindUserCommandRule(c.id);
    EXPECT_EQ(r.group, c.group) << c.id;
    EXPECT_EQ(r.bit, c.bit) << c.id;
    EXPECT_EQ(r.bit2, c.bit2) << c.id;
    EXPECT_EQ(r.op, c.op) << c.id;
    EXPECT_EQ(r.arg, c.arg) << c.id;
    EXPECT_EQ(r.checked, c.checked) << c.id;
  }
}

TEST(CommandTableTest, GatedCommandsAskTheirRightsAndMode) {
  // The rights held: (258, 3) and (257, 1) only.
  auto held = [](int group, int bit) { return (group == 258 && bit == 3) || (group == 257 && bit == 1); };
  const struct {
    UINT id;
    DWORD mode;
    bool enabled;
  } cases[] = {
      {33007, 0, true},
      {33010, 0, true},
      {33007, 0x200, false},
      {33010, 0x200, false},
      {32926, 0, true},
      {32926, 0x200, false},
      {35401, 0, true},
      {35404, 0x200, true},
      {32920, 0x2, false},
      {35405, 0, false},
      {32982, 0, false},
      // 33009 has no row of its own: it needs right (0, 0), whatever the mode.
      {33009, 0, false},
      {33009, 0x200, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsGatedCommandEnabled(c.id, c.mode, held), c.enabled) << c.id << " mode " << c.mode;
  auto all = [](int, int) { return true; };
  EXPECT_TRUE(IsGatedCommandEnabled(33009, 0x200, all));
  EXPECT_FALSE(IsGatedCommandEnabled(33007, 0x200, all));
  EXPECT_TRUE(IsGatedCommandEnabled(32920, 0, all));
  EXPECT_TRUE(IsGatedCommandEnabled(32920, 0x3, all));
  EXPECT_FALSE(IsGatedCommandEnabled(32982, 0, all));
  EXPECT_TRUE(IsGatedCommandEnabled(32982, 0x2, all));
  EXPECT_FALSE(IsGatedCommandEnabled(32982, 0x12, all));
}

TEST(ListRulesTest, FillsMenusAndDoubleClicksOfKinds) {
  ListFill f;
  ASSERT_TRUE(ListFillOfKind(2, &f));
  EXPECT_EQ(f.layout, 5);
  EXPECT_EQ(f.count, 13);
  EXPECT_EQ(f.op, MgrOp::MachineShowRoomMachines);
  EXPECT_EQ(f.arg, 2);
  // Kinds whose fill takes the kind itself.
  ASSERT_TRUE(ListFillOfKind(413, &f));
  EXPECT_EQ(f.op, MgrOp::QueryShowResult);
  EXPECT_EQ(f.arg, 413);
  EXPECT_EQ(f.layout, -1);
  ASSERT_TRUE(ListFillOfKind(410, &f));
  EXPECT_FALSE(f.call);
  EXPECT_FALSE(ListFillOfKind(0, &f));
  EXPECT_FALSE(ListFillOfKind(4, &f));
  EXPECT_FALSE(ListFillOfKind(9999, &f));

  EXPECT_EQ(ListMenuOfKind(48, 13), 60);
  EXPECT_EQ(ListMenuOfKind(48, 34), 30);
  EXPECT_EQ(ListMenuOfKind(48, -1), 40);
  EXPECT_EQ(ListMenuOfKind(43, 13), 40);
  EXPECT_EQ(ListMenuOfKind(450, 0), 80);
  EXPECT_EQ(ListMenuOfKind(454, 0), 80);
  EXPECT_EQ(ListMenuOfKind(0, 0), -1);

  MgrOp op = MgrOp::Command;
  EXPECT_TRUE(ListDoubleClickOfKind(62, &op));
  EXPECT_EQ(op, MgrOp::PrecontractModifySelectedReservation);
  EXPECT_FALSE(ListDoubleClickOfKind(1, &op));
}

// Swipe mode is refused exactly when its menu item is disabled: the check of
// the command and the enable rule of the item ask the same rights.
TEST(CommandTableTest, SwipeModeAsksTheRightsThatEnableItsItem) {
  const UserCommandRule rule = FindUserCommandRule(32915);
  ASSERT_TRUE(rule.checked);
  const std::set<std::pair<int, int>> cases[] = {
      {}, {{258, 1}}, {{258, 2}}, {{258, 1}, {258, 2}}, {{258, 3}, {258, 4}, {258, 5}}, {{259, 1}, {259, 2}},
  };
  for (const auto& held : cases) {
    auto right = [&held](int group, int bit) { return held.count({group, bit}) != 0; };
    const bool granted = right(rule.group, rule.bit) || (rule.bit2 >= 0 && right(rule.group, rule.bit2));
    EXPECT_EQ(granted, IsGatedCommandEnabled(32915, 0, right)) << held.size();
    EXPECT_EQ(granted, held.count({258, 1}) || held.count({258, 2})) << held.size();
  }
}

}  // namespace
