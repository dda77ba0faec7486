// Tables and pure functions of the main window: money, minutes, weekdays,
// paths, counted copies, the list layouts, the node kinds, sort keys, the
// document's command tables, the card desk's decoding and the sort arrow.
#include "console/core/NodeKinds.h"
#include "console/core/PathHelpers.h"
#include "console/framework/Formatting.h"
#include "console/framework/HeaderCtrlEx.h"
#include "console/framework/ListLayouts.h"
#include "console/framework/ListSort.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManagerDoc.h"
#include "platform/afx/AfxResources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The second column is the number of decimals allowed, so "12.5" fails with 0. Unfinished input
// such as "", "." and "12." passes. The last row is 2147483647 fen, which still fits 32 bits; it
// has eleven characters, one more than the longest text accepted here.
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
  // The second argument is the number of decimals shown; the amount is in fen, whatever that
  // number is.
  EXPECT_EQ(FormatMoney(150, 2), "1.50");
  // The sign has to be handled apart from the whole part: -5 / 100 is 0 in integers and would lose
  // the minus.
  EXPECT_EQ(FormatMoney(-5, 2), "-0.05");
  EXPECT_EQ(FormatMoney(0, 2), "0.00");
  // 1234567.89 shown with one decimal is rounded up to .9, not cut to .8.
  EXPECT_EQ(FormatMoney(123456789, 1), "1234567.9");
  EXPECT_EQ(FormatMoney(100, 0), "1");
}

// Hours and minutes without padding, so 65 is "1:5". A negative value carries one sign in front;
// dividing and taking the remainder of -65 directly would give -1 and -5. A full day does not wrap
// to zero.
TEST(MinutesTest, FormatMinutes) {
  EXPECT_EQ(FormatMinutes(65), "1:5");
  EXPECT_EQ(FormatMinutes(-65), "-1:5");
  EXPECT_EQ(FormatMinutes(0), "0:0");
  EXPECT_EQ(FormatMinutes(1440), "24:0");
}

// Monday counts as 0 and Sunday as 6. The zone is fixed first so that the result does not depend
// on the machine's own setting.
TEST(WeekdayTest, WeekdaysByTheLocalCalendar) {
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  EXPECT_EQ(WeekdayOfDate(20240101), 0);  // a Monday
  EXPECT_EQ(WeekdayOfDate(20240107), 6);  // a Sunday
  EXPECT_EQ(WeekdayOfDate(20240106), 5);
  // February 2023 has 28 days, so its 30th is counted on to 2 March.
  EXPECT_EQ(WeekdayOfDate(20230230), WeekdayOfDate(20230302));  // normalised into March
  // This day was a Sunday, which would be 6, so the 0 is a fallback answer. A caller can't tell it
  // from a real Monday.
  EXPECT_EQ(WeekdayOfDate(18991231), 0);
  EXPECT_EQ(WeekdayOfDate(0), 0);
  // Month 13 and day 0 give -1, for which WeekdayName returns an empty text.
  EXPECT_EQ(WeekdayOfDate(20241301), -1);
  EXPECT_EQ(WeekdayOfDate(20240100), -1);
  EXPECT_EQ(WeekdayName(0), "星期一");
  EXPECT_EQ(WeekdayName(6), "星期天");
  EXPECT_EQ(WeekdayName(7), "");
  EXPECT_EQ(WeekdayName(-1), "");
  EXPECT_EQ(SubmitStateText(0), "已提交");
  EXPECT_EQ(SubmitStateText(2), "未卡扣费");
  // 1 and the unknown 9 share a text: whatever is neither 0 nor 2 counts as not submitted.
  EXPECT_EQ(SubmitStateText(1), "未提交");
  EXPECT_EQ(SubmitStateText(9), "未提交");
  AfxRegisterStrings({{40230, "用户名或口令不正确"}});
  EXPECT_EQ(LoadResString(40230), "用户名或口令不正确");
  EXPECT_EQ(LoadResString(1), "");
}

// Mask 14 is width, text and subitem (2 + 4 + 8); mask 15 adds the format bit, without which the
// list would ignore the right alignment. A hidden column keeps its place with width 0, so the
// subitem numbers after it do not shift.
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
  // A number inside the table without columns still gives a layout, with defined 0. Just outside,
  // at -1 and 102, the answer is null.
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
  // Reading the caption at defined - 1 ties the count to the content: a column added or dropped
  // without changing the count shows up here.
  for (const auto& t : table) {
    const ListLayout* l = GetListLayout(t.layout);
    EXPECT_EQ(l->defined, t.defined) << t.layout;
    EXPECT_STREQ(l->columns[0].pszText, t.first) << t.layout;
    EXPECT_STREQ(l->columns[t.defined - 1].pszText, t.last) << t.layout;
  }
}

// The key is the leading number times 100, cut toward zero: "12.49" gives 1249 and "1.005" gives
// 100. As a double, 0.29 * 100 is just under 29, so plain truncation would give 28. Text after the
// number is ignored, and an exponent without digits as well, so "1e" is 1 and gives 100.
TEST(SortKeyTest, NumbersTimesAHundredTruncated) {
  // From 0.29 on: money that a double times 100 puts just below the cent.
  const struct {
    const char* text;
    std::int32_t key;
  } cases[] = {{"12.5", 1250}, {"-0.5", -50},         {"abc", 0},    {"3.001", 300},  {"3", 300},     {"12.49", 1249},
               {" 7元", 700},  {"+2.5", 250},         {"", 0},       {"1e3", 100000}, {"0.29", 29},   {"0.28", 28},
               {"1.15", 115},  {"1.14", 114},         {"4.35", 435}, {"4.34", 434},   {"-0.29", -29}, {"19.99", 1999},
               {"0.57", 57},   {"1.005", 100},        {".5", 50},    {"5.", 500},     {"0.0029", 0},  {"2.5e-1", 25},
               {"1e", 100},    {"1e400", 2147483647}, {"1e-400", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(SortKeyOf(c.text), c.key) << c.text;
  EXPECT_EQ(SortKeyOf("99999999999"), 2147483647);
  // Exactly the largest 32-bit value; one cent more in the next line is held at the same limit
  // instead of wrapping to a negative key.
  EXPECT_EQ(SortKeyOf("21474836.47"), 2147483647);
  EXPECT_EQ(SortKeyOf("21474836.48"), 2147483647);
  // The minimum is written as a subtraction because 2147483648 does not fit an int.
  EXPECT_EQ(SortKeyOf("-21474836.48"), -2147483647 - 1);
  EXPECT_EQ(SortKeyOf("-99999999999"), -2147483647 - 1);
}

// Characters 7 to 14 of the 18 are the birth date, and the 17th gives the sex: odd is 1, even is
// 2. In the first number it is a 3, in the third line's a 4. The last character is a check
// character and may be X, which does not disturb the sex.
TEST(CardDeskTest, IdNumberDecodingAndLoginMessages) {
  EXPECT_EQ(BirthDateOfIdNumber("110105199003071234"), 19900307);
  EXPECT_EQ(SexOfIdNumber("110105199003071234"), 1);
  EXPECT_EQ(SexOfIdNumber("110105199003071244"), 2);
  // A short or odd text is not read out of range.
  EXPECT_EQ(BirthDateOfIdNumber("12345"), 0);
  EXPECT_EQ(SexOfIdNumber("1101051990030712"), 0);
  EXPECT_EQ(BirthDateOfIdNumber("110105ABCD03071234"), 0);
  EXPECT_EQ(SexOfIdNumber("11010519900307123X"), 1);
  // On success a result of 0 shows the server's text or, if that is empty, a default one. Result 2
  // has a fixed text and 1 has none, and both ignore what the server sent.
  EXPECT_EQ(SwipeLoginMessage(TRUE, 0, "", 0), "开通上机成功");
  EXPECT_EQ(SwipeLoginMessage(TRUE, 0, "欢迎", 0), "欢迎");
  EXPECT_EQ(SwipeLoginMessage(TRUE, 2, "x", 0), "刷卡下机成功！");
  EXPECT_EQ(SwipeLoginMessage(TRUE, 1, "x", 0), "");
  EXPECT_EQ(SwipeLoginMessage(FALSE, 0, "", 0), "开通上机失败，请检查该用户状态");
  // The last argument outranks the server's text on a failure: the same refusal reads as a success
  // with 1 and is passed through with 0.
  EXPECT_EQ(SwipeLoginMessage(FALSE, 0, "没有空闲机器", 1), "开通用户成功");
  EXPECT_EQ(SwipeLoginMessage(FALSE, 0, "没有空闲机器", 0), "没有空闲机器");
}

// The up arrow has its tip at y 7 and its base at y 12. The highlight runs down the right side and
// along the base, and the shadow draws the left side. For the down arrow the counts swap, with the
// shadow taking the flat edge on top.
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
