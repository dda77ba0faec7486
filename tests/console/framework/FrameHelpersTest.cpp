// Tables and pure functions of the main window: money, minutes, weekdays,
// paths, counted copies, the list layouts, the node kinds, sort keys, the
// document's command tables, the card desk's decoding and the sort arrow.
#include "console/framework/Formatting.h"
#include "console/framework/HeaderCtrlEx.h"
#include "console/framework/ListLayouts.h"
#include "console/framework/ListSort.h"
#include "console/framework/MainFrm.h"
#include "console/framework/NodeKinds.h"
#include "console/framework/PathHelpers.h"
#include "console/framework/RookManagerDoc.h"
#include "platform/afx/AfxResources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(MoneyTest, IsMoneyText) {
  const struct {
    const char* text;
    int decimals;
    BOOL ok;
  } cases[] = {
      {"12.345", 2, FALSE},
      {"45.67", 2, TRUE},
      {"1.2.3", 2, FALSE},
      {"12345678901", 2, FALSE},
      {"-5", 2, FALSE},
      {"", 2, TRUE},
      {".", 2, TRUE},
      {"12.", 2, TRUE},
      {"12.5", 0, FALSE},
      {"1 2", 2, FALSE},
      // Ten characters that make more fen than 32 bits hold are refused.
      {"1234567890", 2, FALSE},
      {"21474836.5", 2, FALSE},
      {"21474837", 2, FALSE},
      {"21474836.4", 2, TRUE},
      {"2147483.64", 2, TRUE},
      {"21474836", 2, TRUE},
      {"21474836.47", 2, FALSE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsMoneyText(c.text, c.decimals), c.ok) << c.text;
}

TEST(MoneyTest, CentsAndFormatting) {
  EXPECT_EQ(MoneyTextToCents("12"), 1200);
  EXPECT_EQ(MoneyTextToCents("12.5"), 1250);
  EXPECT_EQ(MoneyTextToCents("45.67"), 4567);
  EXPECT_EQ(MoneyTextToCents("12."), 1200);
  EXPECT_EQ(MoneyTextToCents(""), 0);
  // Never a wrapped amount.
  EXPECT_EQ(MoneyTextToCents("9999999999"), 2147483647);
  EXPECT_EQ(FormatMoney(150, 2), "1.50");
  EXPECT_EQ(FormatMoney(-5, 2), "-0.05");
  EXPECT_EQ(FormatMoney(0, 2), "0.00");
  EXPECT_EQ(FormatMoney(123456789, 1), "1234567.9");
  EXPECT_EQ(FormatMoney(100, 0), "1");
}

TEST(MinutesTest, FormatMinutes) {
  EXPECT_EQ(FormatMinutes(65), "1:5");
  EXPECT_EQ(FormatMinutes(-65), "-1:5");
  EXPECT_EQ(FormatMinutes(0), "0:0");
  EXPECT_EQ(FormatMinutes(1440), "24:0");
}

TEST(WeekdayTest, WeekdaysByTheLocalCalendar) {
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  EXPECT_EQ(WeekdayOfDate(20240101), 0);  // a Monday
  EXPECT_EQ(WeekdayOfDate(20240107), 6);  // a Sunday
  EXPECT_EQ(WeekdayOfDate(20240106), 5);
  EXPECT_EQ(WeekdayOfDate(20230230), WeekdayOfDate(20230302));  // normalised into March
  EXPECT_EQ(WeekdayOfDate(18991231), 0);
  EXPECT_EQ(WeekdayOfDate(0), 0);
  EXPECT_EQ(WeekdayOfDate(20241301), -1);
  EXPECT_EQ(WeekdayOfDate(20240100), -1);
  EXPECT_EQ(WeekdayName(0), "星期一");
  EXPECT_EQ(WeekdayName(6), "星期天");
  EXPECT_EQ(WeekdayName(7), "");
  EXPECT_EQ(WeekdayName(-1), "");
  EXPECT_EQ(SubmitStateText(0), "已提交");
  EXPECT_EQ(SubmitStateText(2), "未卡扣费");
  EXPECT_EQ(SubmitStateText(1), "未提交");
  EXPECT_EQ(SubmitStateText(9), "未提交");
  AfxRegisterStrings({{40230, "用户名或口令不正确"}});
  EXPECT_EQ(LoadResString(40230), "用户名或口令不正确");
  EXPECT_EQ(LoadResString(1), "");
}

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

TEST(LayoutTest, SelectedLayoutsAndTheirColumns) {
  const ListLayout* users = GetListLayout(3);
  ASSERT_NE(users, nullptr);
  EXPECT_EQ(users->defined, 14);
  EXPECT_STREQ(users->columns[0].pszText, "证件号");
  EXPECT_EQ(users->columns[0].cx, 180);
  EXPECT_EQ(users->columns[0].mask, 14u);
  EXPECT_EQ(users->columns[5].mask, 15u);  // "余额", right-aligned and hidden
  EXPECT_EQ(users->columns[5].fmt, LVCFMT_RIGHT);
  EXPECT_EQ(users->columns[5].cx, 0);
  EXPECT_EQ(users->columns[13].iSubItem, 13);
  // Layout 84 defines 9 columns; its callers insert 11, the last two all zero.
  const ListLayout* grants = GetListLayout(84);
  EXPECT_EQ(grants->defined, 9);
  EXPECT_EQ(grants->columns[9].mask, 0u);
  EXPECT_EQ(grants->columns[10].pszText, nullptr);
  // Layout 75's eleventh entry has no caption and no width.
  const ListLayout* rules = GetListLayout(75);
  EXPECT_EQ(rules->defined, 11);
  EXPECT_STREQ(rules->columns[10].pszText, "");
  EXPECT_EQ(rules->columns[10].cx, 0);
  EXPECT_EQ(GetListLayout(70)->defined, 0);
  EXPECT_EQ(GetListLayout(86)->defined, 0);
  EXPECT_EQ(GetListLayout(-1), nullptr);
  EXPECT_EQ(GetListLayout(102), nullptr);
  const struct {
    int layout;
    int defined;
    const char* first;
    const char* last;
  } table[] = {{0, 2, "名称", "说明"},
               {4, 9, "机房名", "说明"},
               {5, 13, "机器名", "IP地址"},
               {20, 11, "证件号", "登录机器"},
               {22, 4, "规则名称", "适用用户身份"},
               {23, 4, "管理员", "说明"},
               {31, 3, "节  次", "结束时间"},
               {88, 12, "编号", "说明"},
               {100, 16, "编号", "软件监控"},
               {101, 11, "编号", "访问端口"}};
  for (const auto& t : table) {
    const ListLayout* l = GetListLayout(t.layout);
    EXPECT_EQ(l->defined, t.defined) << t.layout;
    EXPECT_STREQ(l->columns[0].pszText, t.first) << t.layout;
    EXPECT_STREQ(l->columns[t.defined - 1].pszText, t.last) << t.layout;
  }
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

TEST(SortKeyTest, NumbersTimesAHundredTruncated) {
  const struct {
    const char* text;
    std::int32_t key;
  } cases[] = {{"12.5", 1250},  {"-0.5", -50}, {"abc", 0},    {"3.001", 300}, {"3", 300},
               {"12.49", 1249}, {" 7元", 700}, {"+2.5", 250}, {"", 0},        {"1e3", 100000}};
  for (const auto& c : cases)
    EXPECT_EQ(SortKeyOf(c.text), c.key) << c.text;
  EXPECT_EQ(SortKeyOf("99999999999"), 2147483647);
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
      {32915, 0, 0, -1, RookUserOp::None, 0, FALSE},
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

TEST(CardDeskTest, IdNumberDecodingAndLoginMessages) {
  EXPECT_EQ(BirthDateOfIdNumber("110105199003071234"), 19900307);
  EXPECT_EQ(SexOfIdNumber("110105199003071234"), 1);
  EXPECT_EQ(SexOfIdNumber("110105199003071244"), 2);
  // A short or odd text is not read out of range.
  EXPECT_EQ(BirthDateOfIdNumber("12345"), 0);
  EXPECT_EQ(SexOfIdNumber("1101051990030712"), 0);
  EXPECT_EQ(BirthDateOfIdNumber("110105ABCD03071234"), 0);
  EXPECT_EQ(SexOfIdNumber("11010519900307123X"), 1);
  EXPECT_EQ(SwipeLoginMessage(TRUE, 0, "", 0), "开通上机成功");
  EXPECT_EQ(SwipeLoginMessage(TRUE, 0, "欢迎", 0), "欢迎");
  EXPECT_EQ(SwipeLoginMessage(TRUE, 2, "x", 0), "刷卡下机成功！");
  EXPECT_EQ(SwipeLoginMessage(TRUE, 1, "x", 0), "");
  EXPECT_EQ(SwipeLoginMessage(FALSE, 0, "", 0), "开通上机失败，请检查该用户状态");
  EXPECT_EQ(SwipeLoginMessage(FALSE, 0, "没有空闲机器", 1), "开通用户成功");
  EXPECT_EQ(SwipeLoginMessage(FALSE, 0, "没有空闲机器", 0), "没有空闲机器");
}

TEST(SortArrowTest, VerticesOfBothDirections) {
  // An item whose right edge is 100 and bottom 20, a blank 4 pixels wide.
  const HeaderArrow up = HeaderArrowLines(100, 20, 4, TRUE);
  ASSERT_EQ(up.highlightCount, 3);
  EXPECT_EQ(up.highlight[0].x, 84);
  EXPECT_EQ(up.highlight[0].y, 7);
  EXPECT_EQ(up.highlight[1].x, 88);
  EXPECT_EQ(up.highlight[1].y, 12);
  EXPECT_EQ(up.highlight[2].x, 78);
  EXPECT_EQ(up.highlight[2].y, 12);
  ASSERT_EQ(up.shadowCount, 2);
  EXPECT_EQ(up.shadow[0].x, 79);
  EXPECT_EQ(up.shadow[0].y, 11);
  EXPECT_EQ(up.shadow[1].x, 84);
  EXPECT_EQ(up.shadow[1].y, 6);
  const HeaderArrow down = HeaderArrowLines(100, 20, 4, FALSE);
  ASSERT_EQ(down.highlightCount, 2);
  EXPECT_EQ(down.highlight[0].x, 88);
  EXPECT_EQ(down.highlight[1].x, 83);
  EXPECT_EQ(down.highlight[1].y, 13);
  ASSERT_EQ(down.shadowCount, 3);
  EXPECT_EQ(down.shadow[1].x, 79);
  EXPECT_EQ(down.shadow[2].x, 88);
  EXPECT_EQ(down.shadow[2].y, 7);
}

}  // namespace
