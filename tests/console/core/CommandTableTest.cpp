#include "console/core/CommandTable.h"

#include <gtest/gtest.h>

namespace {

CommandRow Row(UINT id, std::vector<int> popups, std::vector<MainMenuPlace> main = {}) {
  CommandRow r;
  r.id = id;
  r.text = "c" + std::to_string(id);
  r.popups = std::move(popups);
  r.mainMenu = std::move(main);
  r.handler = [](UINT, const CommandContext&) -> BOOL { return TRUE; };
  return r;
}

std::vector<UINT> Ids(const std::vector<const CommandRow*>& rows) {
  std::vector<UINT> out;
  for (const CommandRow* r : rows)
    out.push_back(r->id);
  return out;
}

TEST(CommandTable, PopupsAndMainMenuComeFromTheRows) {
  CCommandTable t;
  EXPECT_TRUE(t.Add(Row(1, {3, 5})));
  EXPECT_TRUE(t.Add(Row(2, {5}, {{"账户(&A)", 200}})));
  EXPECT_TRUE(t.Add(Row(3, {}, {{"账户(&A)", 100}, {"系统(&S)", 10}})));
  EXPECT_EQ(Ids(t.PopupRows(5)), (std::vector<UINT>{1, 2}));
  EXPECT_EQ(Ids(t.PopupRows(3)), (std::vector<UINT>{1}));
  EXPECT_TRUE(t.PopupRows(4).empty());
  EXPECT_EQ(Ids(t.MainMenuRows("账户(&A)")), (std::vector<UINT>{3, 2}));

  // A row without handler is refused; a second row of one id replaces the first in place.
  CommandRow bare = Row(9, {5});
  bare.handler = nullptr;
  EXPECT_FALSE(t.Add(bare));
  CommandRow again = Row(1, {7});
  EXPECT_TRUE(t.Add(again));
  EXPECT_EQ(Ids(t.PopupRows(5)), (std::vector<UINT>{2}));
  EXPECT_EQ(t.Rows().front().id, 1u);
  EXPECT_EQ(t.Find(9), nullptr);
}

TEST(CommandTable, RightThenSelection) {
  CommandRow r = Row(1, {6});
  r.right.group = 259;
  r.right.bit = 3;
  r.right.bit2 = 7;
  r.right.object = [](const CommandContext& c) { return c.node ? static_cast<int>(c.node->ItemData) : 0; };
  r.enabled = [](const CommandContext& c) { return c.selectedRows > 0; };
  TREENODEREC node{};
  node.ItemData = 42;
  CommandContext ctx;
  ctx.node = &node;
  ctx.selectedRows = 1;

  struct Case {
    int grantedBit;  // the only bit granted, for object 42 only
    int rows;
    bool enabled;
  } cases[] = {{3, 1, true}, {7, 1, true}, {4, 1, false}, {3, 0, false}};
  for (const Case& c : cases) {
    ctx.selectedRows = c.rows;
    auto right = [&](int object, int group, int bit) { return object == 42 && group == 259 && bit == c.grantedBit; };
    EXPECT_EQ(CCommandTable::Enabled(r, ctx, right), c.enabled) << c.grantedBit << " " << c.rows;
  }
  CommandRow open = Row(2, {6});
  EXPECT_TRUE(CCommandTable::Enabled(open, ctx, nullptr));
  EXPECT_FALSE(CCommandTable::RightGranted(r, ctx, nullptr));
}

}  // namespace
