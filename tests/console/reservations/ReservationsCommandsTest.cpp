// The area's rows of the command table: every command of the reservations,
// courses and homework directories, with its text, popups, right and the
// selection that allows it, and the manager its handler runs.
#include "console/reservations/ReservationsCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the command rows that the reservations, courses and homework directories add to a shared
// table. A fixture fills the table with handlers that only note which manager ran and with which
// id, so a row's wiring can be tested without any manager. The tests compare each row with an
// expected list, then the order of the popups, then which selections and rights enable a command.
// The last one fills a table with a single handler and expects the rows of that manager alone.
struct Expected {
  UINT id;
  const char* text;
  std::vector<int> popups;
  int rightGroup;
  const char* manager;
};

// A right group of -1 marks a command that asks no right. The popups are compared as an ordered
// list, so their order here counts.
const Expected kRows[] = {
    {34201, "新建预约", {16, 17}, 261, "reservations"},
    {34207, "周安排表", {16}, 261, "reservations"},
    {34208, "从文件导入预约", {16}, 261, "reservations"},
    {34203, "修改", {17}, 261, "reservations"},
    {34204, "删除", {17}, 261, "reservations"},
    {35701, "新建课程", {19, 20}, -1, "courses"},
    {35702, "修改", {20}, -1, "courses"},
    {35703, "删除", {20}, -1, "courses"},
    {33101, "新建作业目录", {36, 37, 38}, -1, "homework"},
    {33102, "删除作业目录", {36, 38}, -1, "homework"},
    {33103, "刷新", {36}, -1, "homework"},
    {33104, "刷新", {37, 38}, -1, "homework"},
};

class ReservationsCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ReservationsCommandHandlers h;
    // The handlers keep a pointer to the fixture, which also owns the table, so they cannot be
    // called after it is gone.
    h.reservations = [this](UINT id) { return Ran("reservations", id); };
    h.courses = [this](UINT id) { return Ran("courses", id); };
    h.homework = [this](UINT id) { return Ran("homework", id); };
    AddReservationsCommands(table, h);
  }
  BOOL Ran(const char* manager, UINT id) {
    ran.push_back(std::string(manager) + " " + std::to_string(id));
    return TRUE;
  }
  CCommandTable table;
  std::vector<std::string> ran;
};

TEST_F(ReservationsCommands, EveryCommandHasItsRow) {
  // The equal count, together with a hit for each of these distinct ids, leaves no room for an
  // extra or doubled row.
  ASSERT_EQ(table.Rows().size(), std::size(kRows));
  for (const Expected& e : kRows) {
    const CommandRow* row = table.Find(e.id);
    ASSERT_NE(row, nullptr) << e.id;
    EXPECT_EQ(row->text, e.text) << e.id;
    EXPECT_EQ(row->popups, e.popups) << e.id;
    EXPECT_EQ(row->right.group, e.rightGroup) << e.id;
    if (e.rightGroup >= 0) {
      EXPECT_EQ(row->right.bit, 2) << e.id;
    }
    EXPECT_TRUE(row->mainMenu.empty()) << e.id;
    EXPECT_FALSE(row->area.empty());
    // The log is emptied for each row, so the comparison shows that the handler ran exactly one
    // manager, once, and passed on its own id.
    ran.clear();
    EXPECT_TRUE(row->handler(e.id, CommandContext{}));
    EXPECT_EQ(ran, std::vector<std::string>{std::string(e.manager) + " " + std::to_string(e.id)});
  }
}

TEST_F(ReservationsCommands, PopupsInTheirOrderWithGroups) {
  auto ids = [this](int popup) {
    std::vector<std::pair<UINT, int>> out;
    for (const CommandRow* r : table.PopupRows(popup))
      out.emplace_back(r->id, r->group);
    return out;
  };
  using V = std::vector<std::pair<UINT, int>>;
  // Each pair is a command id and its group. A row keeps its one group in each popup that shows
  // it: 34201 is in group 0 of both 16 and 17.
  EXPECT_EQ(ids(16), (V{{34201, 0}, {34207, 0}, {34208, 1}}));
  EXPECT_EQ(ids(17), (V{{34201, 0}, {34203, 1}, {34204, 1}}));
  EXPECT_EQ(ids(20), (V{{35701, 0}, {35702, 1}, {35703, 1}}));
  EXPECT_EQ(ids(38), (V{{33101, 0}, {33102, 0}, {33104, 1}}));
}

// The selection rules: a change takes one row, a delete at least one; the
// directories are deleted from a teacher's list only.
TEST_F(ReservationsCommands, SelectionRules) {
  // The homework commands look at the tree node as well as the rows: kind 142 allows them and 141
  // refuses them, even with a row selected.
  TREENODEREC teacher{};
  teacher.NodeKind = 142;
  TREENODEREC root{};
  root.NodeKind = 141;
  struct Case {
    UINT id;
    const TREENODEREC* node;
    int rows;
    bool enabled;
  } cases[] = {
      {34203, nullptr, 0, false}, {34203, nullptr, 1, true},  {34203, nullptr, 2, false}, {34204, nullptr, 0, false},
      {34204, nullptr, 3, true},  {34201, nullptr, 0, true},  {35702, nullptr, 1, true},  {35702, nullptr, 2, false},
      {35703, nullptr, 2, true},  {33102, &teacher, 1, true}, {33102, &root, 1, false},   {33102, &teacher, 0, false},
      {33104, &teacher, 0, true}, {33104, &root, 1, false},
  };
  auto granted = [](int, int, int) { return true; };
  auto refused = [](int, int, int) { return false; };
  for (const Case& c : cases) {
    CommandContext ctx;
    ctx.node = c.node;
    ctx.selectedRows = c.rows;
    // A case with rows counts as a selection made in the list, one without rows as made elsewhere.
    ctx.fromList = c.rows > 0;
    const CommandRow* row = table.Find(c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(CCommandTable::Enabled(*row, ctx, granted), c.enabled) << c.id << " " << c.rows;
    // Without the reservation right every reservation command is greyed.
    if (c.id / 100 == 342) {
      // Dividing by 100 picks the reservation ids: 34203 gives 342, while 35702 gives 357 and asks
      // no right.
      EXPECT_FALSE(CCommandTable::Enabled(*row, ctx, refused)) << c.id;
    }
  }
}

TEST(ReservationsCommandsMissing, AManagerNotBuiltAddsNoRows) {
  CCommandTable table;
  ReservationsCommandHandlers h;
  h.courses = [](UINT) { return TRUE; };
  AddReservationsCommands(table, h);
  // The two handlers left empty add nothing; the three rows are those of 35701 to 35703.
  ASSERT_EQ(table.Rows().size(), 3u);
  EXPECT_EQ(table.Find(34201), nullptr);
  EXPECT_EQ(table.Find(33101), nullptr);
}

}  // namespace
