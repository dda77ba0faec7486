// The rules of the user area that need no server: texts of the codes, money
// in fen, the dialogs' checks, and the identity file.
#include "console/users/AccountChecks.h"
#include "console/users/FeeManager.h"
#include "console/users/KelIdent.h"
#include "console/users/KindManager.h"
#include "console/users/UserSettings.h"
#include "console/users/UserUi.h"
#include "console/users/UsersText.h"
#include "platform/win/CodePage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

// The category values sit on both sides of a range: 0x20000 to 0x200FF give one text, while the
// neighbours 0x100FF and 0x20100 give the other. A change to the masks or comparisons should
// therefore break at least one of these lines.
TEST(UserTexts, CodeBoundaries) {
  EXPECT_STREQ(CategoryText(0x100FF), "预收费用户");
  EXPECT_STREQ(CategoryText(0x20000), "免刷卡用户");
  EXPECT_STREQ(CategoryText(0x200FF), "免刷卡用户");
  EXPECT_STREQ(CategoryText(0x20100), "预收费用户");
  EXPECT_STREQ(StatusText(0x10000), "");
  EXPECT_STREQ(StatusText(0x20000), "本地禁用");
  EXPECT_STREQ(StatusText(0x10002), "一卡通挂失");
  EXPECT_STREQ(IdentityText(512), "成年人");
  EXPECT_STREQ(IdentityText(0), "未成年人");
  EXPECT_STREQ(SexText(3), "未知");
  // Hours and minutes are not zero-padded, so 125 is 2:5, and the sign is shown once, before the
  // hours. INT32_MIN is the hard case, since its magnitude 2147483648 does not fit a 32-bit int;
  // 35791394 * 60 + 8 gives exactly that.
  EXPECT_EQ(MinutesText(125), "2:5");
  EXPECT_EQ(MinutesText(-61), "-1:1");
  EXPECT_EQ(MinutesText(INT32_MIN), "-35791394:8");
}

// The second column is the most decimals allowed: 1.25 is refused with one and 100.01 passes with
// two. The result is always in fen, so 1.5 becomes 150. The upper bound is exact: 21474836.47 is
// INT32_MAX fen and one fen more is refused.
TEST(UserTexts, MoneyIsParsedInFen) {
  const struct {
    const char* text;
    int decimals;
    bool ok;
    int fen;
  } cases[] = {
      {"100", 2, true, 10000},
      {"100.01", 2, true, 10001},
      {"0.1", 2, true, 10},
      {"1.5", 1, true, 150},
      {"1.25", 1, false, 0},
      {"1.005", 2, false, 0},
      {"", 2, false, 0},
      {".5", 2, true, 50},  // the money text of the shared rule: digits and one point
      {"5.", 2, true, 500},
      {".", 2, false, 0},
      {".123", 2, false, 0},
      {"-1", 2, false, 0},
      {"1e3", 2, false, 0},
      {"21474836.47", 2, true, INT32_MAX},
      {"21474836.48", 2, false, 0},
      {"1234567890", 2, false, 0},
      {"90444444444444444444440101003", 2, false, 0},  // a fuzzer's: no overflow on the way
      {" 1", 2, false, 0},
  };
  for (const auto& c : cases) {
    // -7 is a value no accepted case expects, so a parse that returns true without writing its
    // output still fails the test. After a refusal the output is not looked at, and the 0 in those
    // rows is only filler.
    std::int32_t fen = -7;
    EXPECT_EQ(ParseMoneyText(c.text, c.decimals, &fen), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(fen, c.fen) << c.text;
    }
  }
  EXPECT_EQ(FenToYuanText(10000), "100.00");
  // The whole-yuan part of -5 fen is 0, which has no sign of its own, so the minus must be written
  // separately.
  EXPECT_EQ(FenToYuanText(-5), "-0.05");
  int h = 0;
  // Coefficients come back in hundredths but take one decimal at most: 1.5 is 150, and 1.25 is
  // refused although 125 could hold it.
  EXPECT_TRUE(ParseCoefficientText("1.5", &h));
  EXPECT_EQ(h, 150);
  EXPECT_TRUE(ParseCoefficientText("2", &h));
  EXPECT_EQ(h, 200);
  EXPECT_FALSE(ParseCoefficientText("1.25", &h));
  EXPECT_FALSE(ParseCoefficientText("1234567", &h));
  // A field is quoted only when it needs it, for a comma or a quote, and an inner quote is
  // doubled.
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(CsvField("ab"), "ab");
}

TEST(FeeAddDialog, Checks) {
  // Each case starts from a default input with a valid name and changes only what it tests, so a
  // refusal can be traced to that change.
  auto with = [](auto change) {
    FeeAddInput in;
    in.name = "普通";
    change(in);
    return CheckFeeAddInput(in);
  };
  // The checks run while this table is being built; the loop below only compares. Fifteen Chinese
  // characters pass and sixteen fail a limit of 31, which fits two bytes each (30 and 32), as in
  // GBK; counted in UTF-8, fifteen would already be 45 bytes. Periods may touch, as 8-12 and 12-14
  // do, but not overlap.
  const struct {
    const char* name;
    FeeAddCheck check;
    const char* text;
  } cases[] = {
      {"defaults", with([](FeeAddInput&) {}), ""},
      {"empty name", with([](FeeAddInput& i) { i.name = ""; }), "收费类别不能为空"},
      {"15 characters", with([](FeeAddInput& i) { i.name = "一二三四五六七八九十一二三四五"; }), ""},
      {"16 characters", with([](FeeAddInput& i) { i.name = "一二三四五六七八九十一二三四五六"; }),
       "收费类别名不能超过31个字符"},
      {"rate 1.55", with([](FeeAddInput& i) { i.rate = "1.55"; }), "输入金额不合法"},
      {"daily 1.555", with([](FeeAddInput& i) { i.dailyMoney = "1.555"; }), "输入金额不合法"},
      {"period rate 1.25", with([](FeeAddInput& i) { i.p1Rate = "1.25"; }), "输入费率不合法"},
      {"overdraft x", with([](FeeAddInput& i) { i.overdraft = "x"; }), "输入金额不合法"},
      {"end before start", with([](FeeAddInput& i) { i.p1StartH = 10, i.p1EndH = 9; }), "结束时间必须大于开始时间！"},
      {"touching", with([](FeeAddInput& i) { i.p1StartH = 8, i.p1EndH = 12, i.p2StartH = 12, i.p2EndH = 14; }), ""},
      {"overlap", with([](FeeAddInput& i) { i.p1StartH = 8, i.p1EndH = 12, i.p2StartH = 11, i.p2EndH = 14; }),
       "多费率时间段不能交叉！"},
  };
  for (const auto& c : cases) {
    // An empty text stands for acceptance, so the flag and the message must agree in each case.
    EXPECT_EQ(c.check.ok, std::string(c.text).empty()) << c.name;
    EXPECT_EQ(c.check.text, c.text) << c.name;
  }
  // Overdraft is typed in yuan and stored in fen, 20.5 becoming 2050, while minCharge is a number
  // that passes through unchanged.
  const FeeAddCheck ok = with([](FeeAddInput& i) {
    i.overdraft = "20.5";
    i.minCharge = 5;
  });
  EXPECT_EQ(ok.rec.p1Rate, 0) << "an empty period rate is 0";
  EXPECT_EQ(ok.rec.overdraft, 2050);
  EXPECT_EQ(ok.rec.minCharge, 5);
  EXPECT_EQ(ok.rec.rate, 100);
}

// The total is hours * 60 + minutes, and minutes may exceed 59. 35791394 * 60 + 7 is exactly
// INT32_MAX, so 7 passes and 8 is refused. The table uses long long because 99999999 hours are
// 5999999940 minutes, beyond 32 bits.
TEST(FreeTimeDialog, TotalsAndTheOverflowGuard) {
  const struct {
    long long hours, minutes;
    bool subtract;
    bool ok;
    int total;
  } cases[] = {
      {0, 90, false, true, 90},
      {2, 5, true, true, -125},
      {35791394, 7, false, true, INT32_MAX},
      {35791394, 8, false, false, 0},
      {99999999, 99999999, false, false, 0},
      {100000000, 0, false, false, 0},
      {-1, 0, false, false, 0},
  };
  for (const auto& c : cases) {
    FreeTimeInput in;
    in.hours = c.hours;
    in.minutes = c.minutes;
    in.subtract = c.subtract;
    in.days = 15;
    in.kindId = 3;
    FreeTimeResult r;
    std::string text;
    EXPECT_EQ(BuildFreeTime(in, &r, &text), c.ok) << c.hours << ":" << c.minutes;
    if (c.ok) {
      EXPECT_EQ(r.minutes, c.total);
      // The direction is stored twice, as the last digit of the flags and as the sign of the
      // minutes; the two must stay in step.
      EXPECT_EQ(r.flags, c.subtract ? 0x2002 : 0x2001);
      EXPECT_EQ(r.days, 15);
    }
  }
  TimeKindInput kind;
  kind.name = "k";
  kind.hours = 99999999;
  TIMEKIND rec;
  std::string text;
  EXPECT_FALSE(BuildTimeKind(kind, &rec, &text)) << "99999999 hours do not fit the record";
  kind.hours = 10;
  kind.minutes = 30;
  ASSERT_TRUE(BuildTimeKind(kind, &rec, &text));
  EXPECT_EQ(rec.minutes, 630);
}

// The kind selects the flag, 0x1001 plus the kind, and the sign: 0 stays positive, 1 and 2 become
// negative. The 10000 fen ceiling is inclusive. The minimum stops 50 fen for kind 0 but not for
// kind 1.
TEST(BalanceDialog, Checks) {
  const struct {
    const char* amount;
    int kind;
    int minFen;
    const char* text;
    int flags, value;
  } cases[] = {
      {"100", 0, 0, "", 0x1001, 10000},
      {"100.01", 0, 0, "金额不能大于100.00元", 0, 0},
      {"1.001", 0, 0, "输入金额不合法", 0, 0},
      {"0", 0, 0, "金额不能为零", 0, 0},
      {"0.5", 0, 100, "金额不能小于1.00元", 0, 0},
      {"0.5", 1, 100, "", 0x1002, -50},
      {"3", 2, 0, "", 0x1003, -300},
  };
  for (const auto& c : cases) {
    BalanceResult r;
    std::string text;
    EXPECT_EQ(BuildBalance(c.amount, c.kind, 10000, c.minFen, &r, &text), std::string(c.text).empty()) << c.amount;
    EXPECT_EQ(text, c.text) << c.amount;
    if (text.empty()) {
      EXPECT_EQ(r.flags, c.flags);
      EXPECT_EQ(r.amount, c.value);
    }
  }
}

TEST(ConsumeDialog, Checks) {
  ConsumeResult r;
  std::string text;
  // The consume type is added to 0x4000 and the amount is negated: 1000 yuan is stored as -100000
  // fen, the largest accepted. Type 0 means that nothing was chosen.
  EXPECT_TRUE(BuildConsume(4, "1000", &r, &text));
  EXPECT_EQ(r.flags, 0x4004);
  EXPECT_EQ(r.amount, -100000);
  EXPECT_FALSE(BuildConsume(4, "1000.01", &r, &text));
  EXPECT_EQ(text, "金额不能大于1000元");
  EXPECT_FALSE(BuildConsume(4, "0", &r, &text));
  EXPECT_EQ(text, "金额不能为零");
  EXPECT_FALSE(BuildConsume(0, "1", &r, &text));
  EXPECT_EQ(text, "未选择消费类别");
  EXPECT_EQ(CheckConsumeTypeName(std::string(31, 'a'), {}), "");
  EXPECT_EQ(CheckConsumeTypeName(std::string(32, 'a'), {}), "类别最长不能超过31个字符");
  // Duplicate names are found without regard to case, so Paper clashes with paper.
  EXPECT_EQ(CheckConsumeTypeName("Paper", {"打印", "paper"}), "已存在");
}

// googletest builds a new fixture for each test, so each has its own directory. Within one test,
// Write always replaces the same file.
class KelIdentTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    const std::string path = m_dir.path() + "/KelIdent.cfg";
    // Binary mode keeps the line ends and GBK bytes exactly as given. The temporary stream closes
    // at the end of this statement, so the file is complete before a caller loads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  TempDir m_dir;
};

TEST_F(KelIdentTest, DefaultsAndNames) {
  CKelIdent ident;
  // A file with only a header line yields three default entries, and so does a missing file below.
  ident.Load(Write("身份表\r\n"));
  ASSERT_EQ(ident.Entries().size(), 3u);
  EXPECT_EQ(ident.IdentityName(0x200), "教师");
  ident.Load(m_dir.path() + "/missing.cfg");
  EXPECT_EQ(ident.Entries().size(), 3u);

  // After the header, a line holds an enabled flag, a hexadecimal id and a name: 100 is looked up
  // as 0x100.
  ident.Load(Write("header\n1,100,学生\n0,200,教师\n1,0,访客,临时\n1,100,本科生\n"));
  EXPECT_EQ(ident.IdentityName(0x200), "未知") << "disabled";
  EXPECT_EQ(ident.IdentityName(0x100), "本科生") << "the later name wins";
  int sel = -1;
  auto items = ident.ComboItems(true, 0, &sel);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].first, "无限制");
  EXPECT_EQ(sel, 1);
  // With the same 0 passed in, the flag changes both the label at index 1 and the selection. sel
  // still holds 1 from the previous call, so this call has to overwrite it.
  items = ident.ComboItems(false, 0, &sel);
  EXPECT_EQ(items[1].first, "访客,临时") << "the name runs to the end of the line";
  EXPECT_EQ(sel, 0);
}

TEST_F(KelIdentTest, BrokenLinesAndRoundTripInGbk) {
  // Two of the four lines are broken, one by the flag x and one by the id zz, which is not
  // hexadecimal. The valid line after them must still be read.
  const std::string gbk = Utf8ToGbk("头\r\n1,100,学生\r\nx,200,教师\r\n1,zz,坏\r\n1,300,访客\r\n");
  const std::string path = Write(gbk);
  CKelIdent ident;
  ident.Load(path);
  ASSERT_EQ(ident.Entries().size(), 2u) << "the broken lines are skipped";
  EXPECT_EQ(ident.Entries()[1].id, 0x300);
  EXPECT_EQ(ident.Entries()[1].name, "访客");
  // This is a copy; the new entry reaches ident only through SetEntries.
  auto entries = ident.Entries();
  entries.push_back({1, 0x400, "进修生"});
  ident.SetEntries(entries);
  ASSERT_TRUE(ident.Save(path));
  const std::string written = Read(path);
  EXPECT_FALSE(IsValidUtf8(written)) << "kept in GBK";
  // A fresh object proves that the entries come from the saved file and not from memory.
  CKelIdent again;
  again.Load(path);
  ASSERT_EQ(again.Entries().size(), 3u);
  EXPECT_EQ(again.IdentityName(0x400), "进修生");
}

}  // namespace

namespace {

// Noon keeps the date clear of shifts of an hour around midnight, and tm_isdst = -1 leaves
// daylight saving for mktime to work out.
std::time_t LocalNoon(int y, int m, int d) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

TEST(AccountChecks, SerialNumberReconcileDateAndClosingCsv) {
  // CR and LF after a number enter it once.
  CCardNoInput input;
  std::vector<std::string> entered;
  // Feed returns an empty string until a line end completes a number. It must also drop the
  // finished number, or the second result would be C123D4.
  for (char c : std::string("C123\r\nD4\n\r")) {
    const std::string n = input.Feed(c);
    if (!n.empty())
      entered.push_back(n);
  }
  EXPECT_EQ(entered, (std::vector<std::string>{"C123", "D4"}));

  EXPECT_EQ(YesterdayOf(LocalNoon(2024, 3, 1)), 20240229);
  EXPECT_EQ(YesterdayOf(LocalNoon(2023, 3, 1)), 20230228);
  // Today is fixed at 1 March 2024, so 29 February is the latest date accepted. The day range in
  // the message follows the month and year: up to 29 in February 2024, 28 in 2023. An accepted
  // date is packed as 20240229.
  const struct {
    int y, m, d;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {2024, 2, 29, nullptr},
      {2024, 3, 1, "只能对昨天以前的帐!"},
      {2024, 2, 30, "请输入一个介于 1 和 29 之间的整数。"},
      {2023, 2, 29, "请输入一个介于 1 和 28 之间的整数。"},
      {2024, 13, 1, "请输入一个介于 1 和 12 之间的整数。"},
      {1998, 1, 1, "请输入一个介于 1999 和 2037 之间的整数。"},
  };
  for (const auto& c : cases) {
    int date = 0;
    std::string message;
    EXPECT_EQ(CheckReconcileDate(c.y, c.m, c.d, LocalNoon(2024, 3, 1), &date, &message), c.message == nullptr)
        << c.y << "-" << c.m << "-" << c.d;
    if (c.message)
      EXPECT_EQ(message, c.message);
    else
      EXPECT_EQ(date, c.y * 10000 + c.m * 100 + c.d);
  }

  std::vector<CLOSINGNOTE> notes(2);
  // Zeroing makes the text fields not set below empty strings and the numbers zero, which the
  // expected empty columns rely on.
  std::memset(notes.data(), 0, notes.size() * sizeof(CLOSINGNOTE));
  CopyToGbkField(notes[0].groupName, "一组");
  CopyToGbkField(notes[0].className, "一班");
  CopyToGbkField(notes[0].logonName, "s1");
  CopyToGbkField(notes[0].trueName, "张,三");
  notes[0].balance = 1250;
  notes[0].minutes = 90;
  CopyToGbkField(notes[1].logonName, "s2");
  notes[1].balance = 5;
  notes[1].minutes = 5;
  // The last row sums both columns: 1250 + 5 fen is 12.55, and 90 + 5 minutes is 1:35. The name
  // with a comma is quoted so that it stays one column.
  EXPECT_EQ(ClosingNotesCsv(notes),
            "班 级 组 , 班 级(原始班), 学    号,  姓    名, 卡  号, 余   额, 机  时\n"
            "一组,一班,s1,\"张,三\",,12.50,1:30\n"
            ",,s2,,,0.05,0:5\n"
            ",,,,,,\n"
            "合计:,,,,,12.55,1:35\n");
  // With no notes there are no rows at all, not even the blank and total rows.
  EXPECT_EQ(ClosingNoteRows({}).size(), 0u);
}

}  // namespace

namespace {

// The subsidy flag decides which inputs count: money when true, hours and minutes when false. Zero
// time is accepted, but zero money is refused, with its own message rather than the one for the
// minimum.
TEST(UserSettings, TimePasswordAndSeriesChecks) {
  const struct {
    bool subsidy, add;
    const char *hours, *minutes, *money;
    const char* message;  // nullptr: accepted
    std::int32_t flags, amount;
  } cases[] = {
      {false, true, "1", "30", "", nullptr, 0x2001, 90},
      {false, false, "0", "5", "", nullptr, 0x2002, -5},
      {false, true, "0", "0", "", nullptr, 0x2001, 0},
      {false, true, "1001", "0", "", "请输入一个介于 0 和 1000 之间的整数。", 0, 0},
      {false, true, "1", "60", "", "请输入一个介于 0 和 59 之间的整数。", 0, 0},
      {true, true, "", "", "100.01", "金额不能大于100.00元", 0, 0},
      {true, true, "", "", "100", nullptr, 0x8001, 10000},
      {true, false, "", "", "0.5", nullptr, 0x8002, -50},
      {true, true, "", "", "0.5", "金额不能小于1.00元", 0, 0},  // MINMONEY holds when adding only
      {true, true, "", "", "1.234", "输入金额不合法", 0, 0},
      {true, true, "", "", "0", "金额不能为零", 0, 0},
  };
  for (const auto& c : cases) {
    UserSetting r;
    std::string message;
    // 10000 and 100 are the money ceiling and minimum in fen. Taking away 0.5 passes as -50
    // although adding 0.5 is refused.
    EXPECT_EQ(BuildTimeSetting(c.subsidy, c.add, c.hours, c.minutes, c.money, 10000, 100, &r, &message),
              c.message == nullptr)
        << c.hours << c.minutes << c.money;
    if (c.message) {
      EXPECT_EQ(message, c.message);
    } else {
      EXPECT_EQ(r.flags, c.flags);
      EXPECT_EQ(r.amount, c.amount);
    }
  }
  std::string message;
  EXPECT_TRUE(CheckPasswordSetting(std::string(14, 'p'), std::string(14, 'p'), &message));
  EXPECT_FALSE(CheckPasswordSetting(std::string(15, 'p'), std::string(15, 'p'), &message));
  // The two entries match here, so the refusal comes from their being empty.
  EXPECT_FALSE(CheckPasswordSetting("", "", &message));
  EXPECT_EQ(message, "口令不能为空");
  EXPECT_FALSE(CheckPasswordSetting("a", "b", &message));
  EXPECT_EQ(message, "口令不一致");
  EXPECT_TRUE(CheckDisabledMachines("", &message));
  // An empty list and a trailing semicolon are both accepted; a range that runs backwards, 5-3, is
  // not.
  EXPECT_TRUE(CheckDisabledMachines("1:1-5;", &message));
  EXPECT_FALSE(CheckDisabledMachines("1:5-3", &message));
  EXPECT_EQ(message, "设置的禁用机器系列不正确");
}

}  // namespace
