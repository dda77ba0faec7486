// The administrator dialogs' decisions without windows: the grid's mouse state,
// the rights grid's clicks, the rows the rights dialog sends, the general page
// and the new-administrator checks.
#include "console/admin/AdminDialogModels.h"
#include "platform/kits/FlexGridModel.h"
#include "platform/win/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string V = "√";

TEST(FlexGridModel, PressDragAndShiftSetRowColAndRowSel) {
  CFlexGridModel g;
  g.SetCols(4);
  g.SetRows(7);
  int clicks = 0;
  g.onClick = [&] { ++clicks; };
  const struct {
    const char* what;
    std::vector<std::pair<char, int>> steps;  // d row (col 2), m row, s row (shift), u
    int row, col, rowSel, clicks;
  } cases[] = {
      {"press and release", {{'d', 3}, {'u', 0}}, 3, 2, 3, 1},
      {"drag down", {{'d', 3}, {'m', 4}, {'m', 6}, {'u', 0}}, 3, 2, 6, 1},
      {"shift press keeps the row", {{'d', 2}, {'u', 0}, {'s', 5}, {'u', 0}}, 2, 2, 5, 2},
      {"header press ignored", {{'d', 0}, {'u', 0}}, 1, 0, 1, 0},
      {"outside ignored", {{'d', 9}, {'u', 0}}, 1, 0, 1, 0},
      {"move without press", {{'m', 5}}, 1, 0, 1, 0},
  };
  for (const auto& c : cases) {
    g.SetRows(7);
    clicks = 0;
    for (auto [k, r] : c.steps) {
      if (k == 'd')
        g.MouseDown(r, 2);
      else if (k == 's')
        g.MouseDown(r, 2, true);
      else if (k == 'm')
        g.MouseMove(r);
      else
        g.MouseUp();
    }
    EXPECT_EQ(g.GetRow(), c.row) << c.what;
    EXPECT_EQ(g.GetCol(), c.col) << c.what;
    EXPECT_EQ(g.GetRowSel(), c.rowSel) << c.what;
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
  EXPECT_EQ(g.GetTextMatrix(99, 0), "");
  g.SetTextMatrix(99, 0, "x");  // ignored
  EXPECT_EQ(TwipsToPixels(2100), 140);
}

class RightsGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.SetCols(4);
    g.SetRows(8);
  }
  void Click(int row, int col, int rowSel = -1) {
    g.MouseDown(row, col);
    if (rowSel >= 0)
      g.MouseMove(rowSel);
    g.MouseUp();
    RightsGridClick(g, toggles);
  }
  std::string Row(int r) const {
    std::string s;
    for (int c = 1; c < 4; ++c)
      s += g.GetTextMatrix(r, c) == V ? "x" : ".";
    return s;
  }
  CFlexGridModel g;
  std::vector<int> toggles = std::vector<int>(4, 0);
};

TEST_F(RightsGridTest, SingleClicks) {
  const struct {
    const char* what;
    std::vector<int> cols;
    const char* after;
  } cases[] = {
      {"view", {1}, "x.."},
      {"manage implies view", {2}, "xx."},
      {"third implies view", {3}, "x.x"},
      {"clearing view with manage keeps it", {2, 1}, "xx."},
      {"clearing manage keeps view", {2, 2}, "x.."},
      {"then view clears", {2, 2, 1}, "..."},
      {"column 0 does nothing", {0}, "..."},
  };
  for (const auto& c : cases) {
    SetUp();
    for (int col : c.cols)
      Click(2, col);
    EXPECT_EQ(Row(2), c.after) << c.what;
  }
}

TEST_F(RightsGridTest, RangeClicksToggleTheColumnForEveryRow) {
  Click(3, 2, 6);
  for (int r = 3; r <= 6; ++r)
    EXPECT_EQ(Row(r), "xx.") << r;
  EXPECT_EQ(Row(2), "...");
  Click(3, 2, 6);
  for (int r = 3; r <= 6; ++r)
    EXPECT_EQ(Row(r), "x..") << r;
  // Clearing 查看 over a range keeps it where the third right is marked.
  Click(5, 3);
  Click(3, 1, 6);  // flag 1 set: marks
  Click(3, 1, 6);  // flag 1 clear: clears where allowed
  EXPECT_EQ(Row(3), "...");
  EXPECT_EQ(Row(5), "x.x");
}

TEST(AdminRightsModel, LoadsMarksAndSendsOnlyChangedRows) {
  const std::vector<POPEDOMREC> loaded = {{4, 1, 259, 1, 1, 0}, {4, 2, 259, 1, 0, 0}, {4, 0, 261, 1, 0, 0},
                                          {4, 0, 12, 1, 0, 0},  {4, 7, 260, 1, 0, 0}, {4, 9, 259, 1, 0, 0}};
  CAdminRightsModel m(4, loaded);
  CFlexGridModel classes, rooms;
  m.Setup(classes, {{1, "一班"}, {2, "二班"}, {3, "三班"}}, rooms, {{7, "101机房"}});
  EXPECT_EQ(classes.GetRows(), 4);
  EXPECT_EQ(classes.GetTextMatrix(0, 3), "存退款");
  EXPECT_EQ(rooms.GetTextMatrix(0, 0), "      机  房");
  EXPECT_EQ(classes.GetColWidth(0), 2100);
  EXPECT_EQ(classes.GetColAlignment(2), CFlexGridModel::AlignCenter);
  EXPECT_EQ(classes.GetTextMatrix(1, 2), V);
  EXPECT_EQ(classes.GetTextMatrix(2, 2), "");
  EXPECT_EQ(rooms.GetTextMatrix(1, 1), V);
  EXPECT_TRUE(m.GetBox(1074));
  EXPECT_FALSE(m.GetBox(1075));
  EXPECT_TRUE(m.GetBox(1085));
  EXPECT_TRUE(m.Changes(classes, rooms).empty());

  classes.SetTextMatrix(3, 1, V);   // 三班 view: a new row
  classes.SetTextMatrix(1, 2, "");  // 一班 no longer managed
  m.SetBox(1075, true);             // courses beside reservations
  m.SetBox(1077, true);
  const auto changes = m.Changes(classes, rooms);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].waitText, "正在设置一班班级的权限");
  EXPECT_EQ(changes[0].row.right2, 0);
  EXPECT_EQ(changes[1].row.objectId, 3);
  EXPECT_EQ(changes[2].row.kind, 261);
  EXPECT_EQ(changes[2].row.right1, 1);
  EXPECT_EQ(changes[2].row.right2, 1);
  EXPECT_EQ(changes[3].row.kind, 14);
  // Class 9 is not listed, so its row is neither shown nor sent.
}

TEST(AdminGeneralModel, ValidityIsShownCutButKeptUnlessPicked) {
  const struct {
    int stored;
    int shown;
  } dates[] = {{0, 20300101},        {20991231, 20300101}, {20350101, 20350101}, {20350102, 20300101},
               {18991231, 20300101}, {20241301, 20300101}, {20240100, 20300101}, {20240915, 20240915}};
  for (const auto& d : dates)
    EXPECT_EQ(CAdminGeneralModel::ShownDateOf(d.stored), d.shown) << d.stored;

  ADMININFO rec{};
  rec.id = 2;
  CopyToGbkField(rec.logonName, "teacher");
  rec.level = 1;
  rec.validDate = 20991231;
  rec.maxLogons = 2;
  rec.logonMode = 1;
  CAdminGeneralModel page(rec);
  ADMININFO out{};
  bool send = true;
  EXPECT_EQ(page.Apply(&out, &send), "");
  EXPECT_FALSE(send);  // unchanged: nothing sent

  page.SetDescription("新说明");
  ASSERT_EQ(page.Apply(&out, &send), "");
  ASSERT_TRUE(send);
  EXPECT_EQ(out.validDate, 20991231);
  EXPECT_EQ(out.maxLogons, 2);
  EXPECT_EQ(GbkFieldToUtf8(out.description), "新说明");

  page.SetDate(20270701);
  page.Apply(&out, &send);
  EXPECT_EQ(out.validDate, 20270701);

  page.SetMode(0);
  EXPECT_EQ(page.CountText(), "0");
  EXPECT_FALSE(page.IsCountEnabled());
  page.SetCount("10000");
  EXPECT_EQ(page.Apply(&out, &send), "请输入一个介于0和9999之间的整数。");
  EXPECT_EQ(page.LevelEntries().size(), 2u);
}

TEST(AdminGeneralModel, TheBuiltInAdministratorKeepsHisLevel) {
  for (const char* name : {"admin", "Admin", "ADMIN"}) {
    ADMININFO rec{};
    rec.id = 5;
    CopyToGbkField(rec.logonName, name);
    rec.level = 1;
    CAdminGeneralModel page(rec);
    page.SetLevel(257);
    ADMININFO out{};
    bool send = false;
    EXPECT_EQ(page.Apply(&out, &send), "不能修改admin管理员的操作级别！") << name;
    EXPECT_FALSE(send);
  }
  ADMININFO super{};
  CopyToGbkField(super.logonName, "admin");
  const auto entries = CAdminGeneralModel(super).LevelEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "超级");
}

TEST(NewAdminCheck, InTheDialogsOrder) {
  const struct {
    const char* name;
    const char* pw;
    const char* confirm;
    const char* text;
    int focus;
  } cases[] = {
      {"", "", "x", "登录名不能为空", 1067},
      {"  ", "a", "a", "登录名不能为空", 1067},
      {"a'b", "a", "a", "无效的名字。有可能名字过长或为空，或含有下列字符\r\n%  *  \"  \\  /  '", 1067},
      {"sixteen_letters_", "a", "a", "无效的名字。有可能名字过长或为空，或含有下列字符\r\n%  *  \"  \\  /  '", 1067},
      {"新管理员", "", "", "口令不能为空", 1028},
      {"bob", "a", "b", "口令不一致", 1069},
      {"bob", "a", "a", "", 0},
  };
  for (const auto& c : cases) {
    const NewAdminCheck r = CheckNewAdmin(c.name, c.pw, c.confirm);
    EXPECT_EQ(r.text, c.text) << c.name;
    EXPECT_EQ(r.focusId, c.focus) << c.name;
  }
  EXPECT_EQ(CheckNewPassword("a", "a"), "");
  EXPECT_EQ(CheckNewPassword("a", "b"), "输入的口令不一致");
}

}  // namespace
