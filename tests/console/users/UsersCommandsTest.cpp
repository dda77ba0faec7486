// The user commands as rows of the console's command table: every command of
// the manager has a row on a popup or in the main menu with its right, the
// selection rules grey what the selection does not allow, the right is asked
// for the class the command acts on, and the handler runs the row's operation.
#include "console/core/CommandTable.h"
#include "console/users/RookUser.h"
#include "console/users/UsersCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

struct PartRight {
  UINT id;
  int group;
  int bit;
  int bit2;
};

// The manager's commands with their rights (group, bit, second bit); the
// card desk's, the look-ups' and the swipe mode's as the main menu asks them.
const PartRight kPartRights[] = {
    {32901, 259, 2, -1},  {32902, 259, 16, -1}, {32903, 259, 3, -1},  {32904, 259, 12, -1}, {32906, 259, 7, -1},
    {32907, 258, 0, -1},  {32909, 259, 13, -1}, {32910, 259, 8, -1},  {32911, 259, 10, -1}, {32912, 258, 3, 4},
    {32913, 259, 11, -1}, {32915, 258, 2, 1},   {32916, 259, 9, -1},  {32918, 259, 15, -1}, {32919, 258, 1, 2},
    {32921, 258, 5, -1},  {32922, 259, 14, -1}, {32923, 258, 5, -1},  {32924, 258, 6, -1},  {32925, 259, 2, -1},
    {32926, 258, 3, 4},   {32976, 259, 16, -1}, {32927, 259, 6, -1},  {32928, 259, 6, -1},  {32929, 259, 19, -1},
    {32930, 259, 19, -1}, {32931, 259, 7, -1},  {32932, 258, 0, -1},  {32933, 259, 8, -1},  {32934, 258, 3, 4},
    {32935, 259, 10, -1}, {32936, 259, 11, -1}, {32937, 259, 2, -1},  {32938, 259, 16, -1}, {32939, 259, 3, -1},
    {32940, 259, 17, -1}, {32941, 259, 5, -1},  {32942, 259, 8, -1},  {32947, 259, 17, -1}, {32948, 259, 17, -1},
    {32949, 259, 1, -1},  {32951, 259, 17, -1}, {32971, 259, 2, -1},  {32972, 259, 16, -1}, {32973, 259, 3, -1},
    {32975, 259, 4, -1},  {32978, 259, 9, -1},  {32979, 259, 16, -1}, {32980, 259, 6, -1},  {32981, 259, 4, -1},
    {32982, 258, 1, -1},  {32984, 258, 3, 4},   {32985, 258, 3, 4},   {32987, 259, 18, -1}, {32988, 259, 18, -1},
    {32989, 259, 6, -1},  {32990, 258, 3, 4},   {32991, 259, 3, -1},  {32992, 258, 3, 4},   {32993, 259, 19, -1},
    {32994, 259, 19, -1}, {32996, 259, 16, -1}, {32997, 259, 16, -1}, {32998, 259, 19, -1}, {32999, 258, 3, 4},
    {33000, 259, 17, -1}, {33001, 259, 17, -1}, {33002, 259, 17, -1}, {33003, 259, 4, -1},  {33004, 258, 3, -1},
    {33005, 258, 3, -1},  {33006, 258, 3, -1},  {33007, 258, 3, -1},  {33008, 258, 3, -1},  {33009, 258, 3, 4},
    {33010, 258, 3, -1},  {33011, 259, 6, -1},
};

// The popups of menu 207 whose node kinds belong to the users area.
const std::set<int> kUserPopups = {3, 4, 5, 6, 31, 32, 33, 34, 61, 62};

class UsersCommandRows : public ::testing::Test {
 protected:
  void SetUp() override {
    AddUserCommandRows(
        m_table, &m_user,
        [this](const UserCommandSpec& spec, UINT id, const CommandContext&) {
          m_ran.push_back({id, spec.op});
          return TRUE;
        },
        "用户与帐户");
  }
  CommandContext Context(int kind, int rows, bool fromList) {
    m_node = TREENODEREC{};
    m_node.NodeKind = kind;
    CommandContext ctx;
    ctx.node = &m_node;
    ctx.selectedRows = rows;
    ctx.fromList = fromList;
    return ctx;
  }

  CCommandTable m_table;
  CRookUser m_user{nullptr};
  TREENODEREC m_node{};
  std::vector<std::pair<UINT, RookUserOp>> m_ran;
};

TEST_F(UsersCommandRows, EveryCommandHasItsRowRightAndPlace) {
  EXPECT_EQ(std::size(kPartRights), 77u);
  for (const PartRight& p : kPartRights) {
    const CommandRow* row = m_table.Find(p.id);
    ASSERT_NE(row, nullptr) << p.id;
    EXPECT_EQ(row->right.group, p.group) << p.id;
    EXPECT_EQ(row->right.bit, p.bit) << p.id;
    EXPECT_EQ(row->right.bit2, p.bit2) << p.id;
    EXPECT_FALSE(row->text.empty()) << p.id;
    EXPECT_TRUE(!row->popups.empty() || !row->mainMenu.empty()) << p.id << " is on no menu";
    for (int popup : row->popups)
      EXPECT_TRUE(kUserPopups.count(popup)) << p.id << " on popup " << popup;
  }
  // Beyond the manager's commands, only the main menu's export entry, under the main menu's right.
  const CommandRow* exportEntry = m_table.Find(32920);
  ASSERT_NE(exportEntry, nullptr);
  EXPECT_EQ(exportEntry->right.group, 258);
  EXPECT_EQ(exportEntry->right.bit, 0);
  EXPECT_EQ(m_table.Rows().size(), std::size(kPartRights) + 1) << "no row beyond the manager's commands";
}

TEST_F(UsersCommandRows, PopupsAndTheAccountMenu) {
  // 用户: the user commands, in groups.
  std::vector<UINT> ids;
  for (const CommandRow* r : m_table.PopupRows(6))
    ids.push_back(r->id);
  EXPECT_EQ(ids.front(), 32902u);
  EXPECT_NE(std::find(ids.begin(), ids.end(), 32987u), ids.end()) << "毕业销户 of the selected users";
  EXPECT_NE(std::find(ids.begin(), ids.end(), 32922u), ids.end()) << "违纪记录";
  // 课程班: the course-class commands with their members' time and quota.
  ids.clear();
  for (const CommandRow* r : m_table.PopupRows(33))
    ids.push_back(r->id);
  EXPECT_EQ(ids, (std::vector<UINT>{32951, 32939, 32992, 33008, 32998, 32949, 32938}));
  // 账户(&A): the order keys of the main menu, the export under its text.
  ids.clear();
  std::vector<std::string> texts;
  for (const CommandRow* r : m_table.MainMenuRows("账户(&A)")) {
    ids.push_back(r->id);
    texts.push_back(r->text);
  }
  EXPECT_EQ(ids,
            (std::vector<UINT>{32915, 32919, 32923, 32924, 32926, 32990, 33009, 33010, 32920, 32981, 33003, 32982}));
  EXPECT_EQ(texts[8], "导出帐户到文件");
  EXPECT_EQ(m_table.Find(32920)->mainMenu.at(0).order / 100, 3);
  // The main menu's entry runs the export of the popup's 32941.
  EXPECT_EQ(m_table.Find(32941)->popups, std::vector<int>{3});
}

TEST_F(UsersCommandRows, SelectionRules) {
  const auto allowed = [this](UINT id, const CommandContext& ctx) {
    return CCommandTable::Enabled(*m_table.Find(id), ctx, [](int, int, int) { return true; });
  };
  const struct {
    UINT id;
    int kind;
    int rows;
    bool enabled;
  } cases[] = {
      {32903, 13, 2, true},                           // deleting users of a class
      {32903, 13, 0, false},                          // from the tree: no user chosen
      {32903, 11, 1, false},                          // rows of class groups are no users
      {32902, 13, 1, true},                           // change of card: one user
      {32902, 13, 2, false},  {32918, 123, 1, true},  // a member of a course class
      {32991, 123, 3, true},                          // deleting members
      {32991, 123, 0, false}, {32939, 13, 0, true},   // the class itself
      {33001, 125, 1, true},                          // one teaching class changed
      {33001, 125, 2, false}, {33002, 125, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(allowed(c.id, Context(c.kind, c.rows, c.rows > 0)), c.enabled)
        << c.id << " kind " << c.kind << " rows " << c.rows;
}

TEST_F(UsersCommandRows, RightIsAskedForTheCurrentClassAndTheHandlerRunsTheOperation) {
  m_user.SetCurrentNode(13, 7);
  std::vector<int> objects;
  const auto right = [&objects](int object, int, int) {
    objects.push_back(object);
    return true;
  };
  const CommandContext ctx = Context(13, 1, true);
  EXPECT_TRUE(CCommandTable::RightGranted(*m_table.Find(32907), ctx, right));  // 存退款 of selected users
  EXPECT_TRUE(CCommandTable::RightGranted(*m_table.Find(32939), ctx, right));  // 删除班级
  EXPECT_TRUE(CCommandTable::RightGranted(*m_table.Find(32975), ctx, right));  // an import: no class
  EXPECT_EQ(objects, (std::vector<int>{7, 7, 0}));
  EXPECT_TRUE(m_table.Find(32903)->handler(32903, ctx));
  EXPECT_TRUE(m_table.Find(32941)->handler(32941, ctx));
  EXPECT_EQ(m_ran, (std::vector<std::pair<UINT, RookUserOp>>{{32903, RookUserOp::DeleteUser},
                                                             {32941, RookUserOp::UserInformation}}));
}

TEST(UsersCommandExtraRows, FeeClassesAndTimeKinds) {
  CCommandTable table;
  std::vector<UINT> ran;
  const auto run = [&ran](UINT id) {
    ran.push_back(id);
    return TRUE;
  };
  AddFeeCommandRows(table, run, "用户与帐户");
  AddTimeKindCommandRows(table, run, "用户与帐户");
  for (UINT id : {34001u, 34002u, 34003u}) {
    const CommandRow* row = table.Find(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->right.group, 257) << id;
    EXPECT_EQ(row->right.bit, 6) << id;
    EXPECT_NE(std::find(row->popups.begin(), row->popups.end(), 10), row->popups.end())
        << id << ": the fee rows' popup";
  }
  EXPECT_EQ(table.Find(34001)->text, "新建收费类别");
  EXPECT_EQ(table.Find(34003)->text, "删除收费类别");
  EXPECT_EQ(table.Find(41005)->text, "新建机时类别");
  EXPECT_TRUE(table.Find(34002)->handler(34002, CommandContext{}));
  EXPECT_EQ(ran, std::vector<UINT>{34002});
}

}  // namespace
