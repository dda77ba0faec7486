// System parameters against the simulator (configuration and its push, the
// categories, the term, the lesson periods, the super password), and the term
// weeks and lesson-period rules on their own.
#include "COMMON/records/NetNotify.h"
#include "COMMON/trace/Trace.h"
#include "console/admin/LessonPeriodEdit.h"
#include "console/admin/SysParamManager.h"
#include "console/admin/TermInit.h"
#include "platform/win/CodePage.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Tests the system parameter manager against a simulator, and its date, lesson-period and options
// rules on plain values. Loading the configuration also fills the categories and the term; the
// lesson periods have a load of their own. Writes go to the server first and reach the cache when
// accepted, while a pushed configuration goes straight into the cache. Edits of one period pass
// through ApplyPeriodEdit, which checks locally, moves the later periods and sends the whole table
// in one request.
LESSONPERIOD Period(const char* name, int start, int end) {
  LESSONPERIOD p{};
  CopyToGbkField(p.name, name);
  p.start = start;
  p.end = end;
  return p;
}

class SysParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok()) << sim.error();
    ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
    params.SetAdmin(&s.admin);
    params.SetNoticeSink([this](const std::string& t, UINT) { notices.push_back(t); });
    // A fixed day inside the demo term, so results do not depend on the clock of the machine.
    params.SetToday([] { return 20241001; });
  }
  // The manager keeps the address of the socket in s, so s is declared before it and destroyed
  // after it.
  SimServerProcess sim{{"--demo"}};
  SimLogon s;
  CSysParamManager params{&s.Sock()};
  std::vector<std::string> notices;
};

TEST_F(SysParamTest, LoadAfterLogonFillsEveryCache) {
  EXPECT_EQ(params.LoadConfig(), 1);
  EXPECT_TRUE(notices.empty());
  const SYSCONFIG c = params.GetConfigRecord();
  EXPECT_EQ(c.modeWord, 2);
  EXPECT_EQ(c.allocation, 2);
  EXPECT_EQ(c.syncMinutes, 150);
  // No separate load was made for the categories or the term below; LoadConfig has brought them.
  EXPECT_EQ(params.GetCategories(kConsumeTypes).size(), 3u);
  EXPECT_EQ(params.GetCategories(kHolidayTypes).size(), 3u);
  EXPECT_EQ(params.GetCategories(kDamageTypes).size(), 3u);
  EXPECT_FALSE(params.GetConsumeTypeName(params.GetCategories(kConsumeTypes)[0].Id()).empty());
  ASSERT_TRUE(params.HasTerm());
  EXPECT_EQ(params.GetTerm().firstDay, 20240902);
  EXPECT_EQ(params.GetTermWeekCount(), 20);
  EXPECT_EQ(params.GetTermWeek(0).firstDay, 20240902);
  // Weeks count from 0, so 19 is the last of 20. It ends 20 x 7 - 1 = 139 days after the first
  // Monday.
  EXPECT_EQ(params.GetTermWeek(19).lastDay, 20250119);
  EXPECT_EQ(params.LoadLessonPeriods(), 6);
  EXPECT_EQ(params.GetLessonPeriodCount(), 6);
  EXPECT_EQ(params.GetLessonPeriodName(0), "第1节");
  // The table has 24 slots, 0 to 23. Index 24 gives an empty name and a null pointer instead of
  // reading past the end.
  EXPECT_EQ(params.GetLessonPeriodName(24), "");
  EXPECT_EQ(params.GetLessonPeriod(24), nullptr);
}

TEST_F(SysParamTest, ConfigurationWriteAndThePush) {
  ASSERT_EQ(params.LoadConfig(), 1);
  SYSCONFIG c = params.GetConfigRecord();
  c.lowBalanceMinutes = 30;
  ASSERT_EQ(params.SetConfig(c), 0);
  EXPECT_EQ(params.GetConfigRecord().lowBalanceMinutes, 30);
  // Taken before the refused write, to compare with the cache afterwards.
  const int remind = params.GetConfigRecord().remindMinutes;
  c.remindMinutes = 31;  // out of range
  EXPECT_EQ(params.SetConfig(c), 0x1000002);
  EXPECT_EQ(params.GetConfigRecord().remindMinutes, remind);
  // Only the refusal is reported; the accepted write before it showed nothing.
  ASSERT_EQ(notices.size(), 1u);

  // Copied from c, which still holds the refused 31, so the field is set anew before the push.
  SYSCONFIG pushed = c;
  pushed.remindMinutes = 5;
  NETNOTIFY n{};
  n.code = 0x2B0002;
  n.length = 96;
  n.data = reinterpret_cast<std::uint8_t*>(&pushed);
  EXPECT_EQ(params.OnServerNotify(&n), 1);
  EXPECT_EQ(params.GetConfigRecord().remindMinutes, 5);
  // One byte short of the 96-byte record. The notification still points at pushed, so a value of 9
  // in the cache would show that the short record had been taken.
  n.length = 95;
  pushed.remindMinutes = 9;
  EXPECT_EQ(params.OnServerNotify(&n), 0);
  EXPECT_EQ(params.GetConfigRecord().remindMinutes, 5);
}

TEST_F(SysParamTest, PeriodCountChangeIsStoredOnlyWhenTheServerTakesIt) {
  ASSERT_EQ(params.LoadLessonPeriods(), 6);
  const std::vector<LESSONPERIOD> before = params.GetLessonTable();
  ASSERT_EQ(params.SetLessonPeriodCount(8), 0);
  EXPECT_EQ(params.GetLessonPeriodCount(), 8);
  // The added slots get generated names, numbered one above their index.
  EXPECT_EQ(params.GetLessonPeriodName(6), "第7节");
  EXPECT_EQ(params.GetLessonPeriodName(7), "第8节");
  EXPECT_EQ(params.LoadLessonPeriods(), 8);
  // A table the server refuses (a period running past midnight) changes nothing.
  LESSONPERIOD late = *params.GetLessonPeriod(7);
  // A day has 1440 minutes, so 1441 is the first end past midnight.
  late.end = 1441;
  EXPECT_NE(params.SetLessonPeriod(7, late), 0);
  // The single-period lookup and the whole table must agree after the refusal; a half-done write
  // would leave them different.
  EXPECT_EQ(params.GetLessonPeriod(7)->end, params.GetLessonTable()[7].end);
  EXPECT_NE(params.GetLessonPeriod(7)->end, 1441);
  EXPECT_EQ(notices.size(), 1u);
  ASSERT_EQ(params.SetLessonPeriodCount(6), 0);
  EXPECT_EQ(params.GetLessonPeriodCount(), 6);
}

TEST_F(SysParamTest, PeriodEditRefusesBadPeriodsAndMovesTheLaterOnesOnlyWhenStored) {
  ASSERT_EQ(params.LoadLessonPeriods(), 6);
  const std::vector<LESSONPERIOD> before = params.GetLessonTable();
  // Asks the simulator how many requests with this code it has received, which tells a local
  // refusal from one made by the server.
  const auto sends = [&] { return std::stoi(sim.Result("count 0x2B012E")); };
  const int sent = sends();
  // Period 0 renamed, so that a name in other letter case can be tried.
  LessonPeriodFields first = PeriodFieldsOf(before[0]);
  first.name = "Am1";
  LESSONPERIOD record = before[0];
  ASSERT_TRUE(ApplyPeriodEdit(params, 0, first, &record).stored);
  EXPECT_EQ(GbkFieldToUtf8(record.name), "Am1");

  const LessonPeriodFields second = PeriodFieldsOf(before[1]);
  struct Case {
    const char* what;
    LessonPeriodFields fields;
    const char* message;
  };
  std::vector<Case> cases;
  // Each case starts from the valid fields of period 1 and breaks one thing, so the message can be
  // tied to that fault.
  cases.push_back({"start equals end", second, "开始时间必须小于结束时间"});
  cases.back().fields.startHour = cases.back().fields.endHour = 8;
  cases.back().fields.startMinute = cases.back().fields.endMinute = 0;
  cases.push_back({"name of another slot in other case", second, "输入数据不正确"});
  cases.back().fields.name = "AM1";
  cases.push_back({"starts before the one before ends", second, "输入数据不正确"});
  // Starts one minute before period 0 ends. If that ended at minute 525, the new start would be
  // 8:44.
  cases.back().fields.startHour = before[0].end / 60;
  cases.back().fields.startMinute = before[0].end % 60 - 1;
  cases.push_back({"sixteen bytes of name", second, "节次名不能超过15个字节"});
  // Eight characters of two bytes each in GBK make 16 bytes, one over the limit, though it is only
  // eight characters long.
  cases.back().fields.name = "一二三四五六七八";
  for (const Case& c : cases) {
    LESSONPERIOD out = before[1];
    const PeriodEditResult r = ApplyPeriodEdit(params, 1, c.fields, &out);
    EXPECT_FALSE(r.stored) << c.what;
    EXPECT_EQ(r.message, c.message) << c.what;
    // The output record was filled with the old period, so equal bytes prove that a refused edit
    // writes nothing to it.
    EXPECT_EQ(std::memcmp(&out, &before[1], sizeof out), 0) << c.what;
  }
  // The one extra request is the renaming of period 0; the four bad edits were stopped before
  // sending.
  EXPECT_EQ(sends(), sent + 1) << "nothing refused reaches the server";

  // Period 2 ten minutes longer: every later period moves, in one table.
  LessonPeriodFields longer = second;
  longer.endMinute += 10;
  // Carries into the hour, so that the minute field stays below 60.
  if (longer.endMinute >= 60) {
    longer.endMinute -= 60;
    ++longer.endHour;
  }
  ASSERT_TRUE(ApplyPeriodEdit(params, 1, longer, &record).stored);
  EXPECT_EQ(sends(), sent + 2);
  ASSERT_EQ(params.LoadLessonPeriods(), 6);
  EXPECT_EQ(params.GetLessonPeriod(1)->end, before[1].end + 10);
  // Start and end both move by the ten minutes, so each later period keeps its length and its
  // break.
  for (int i = 2; i < 6; ++i) {
    EXPECT_EQ(params.GetLessonPeriod(i)->start, before[static_cast<std::size_t>(i)].start + 10) << i;
    EXPECT_EQ(params.GetLessonPeriod(i)->end, before[static_cast<std::size_t>(i)].end + 10) << i;
  }

  // A move that the server refuses (the last period past midnight) leaves the
  // table as it was, the moves included.
  const std::vector<LESSONPERIOD> stored = params.GetLessonTable();
  LessonPeriodFields far = PeriodFieldsOf(stored[0]);
  // 14 hours are 840 minutes. The edited period itself is valid, but the later ones move along and
  // the last runs past midnight, which is left to the server to refuse.
  far.endHour += 14;
  // Drops earlier notices, so the count below belongs to this edit alone.
  notices.clear();
  EXPECT_FALSE(ApplyPeriodEdit(params, 0, far, &record).stored);
  EXPECT_EQ(notices.size(), 1u) << "the server's error text is shown";
  EXPECT_EQ(std::memcmp(params.GetLessonTable().data(), stored.data(), stored.size() * sizeof(LESSONPERIOD)), 0);
}

TEST_F(SysParamTest, TermWriteAndSuperPassword) {
  TERMREC t{};
  CopyToGbkField(t.name, "2025春");
  t.firstDay = 20250217;
  t.lastDay = 20250630;
  // 20250217 is a Monday, so the first week has 7 days. Up to 20250630 there are 134 days, 19 full
  // weeks and one day, which counts as 20 weeks.
  t.weekDays = CSysParamManager::FirstWeekDays(t.firstDay);
  t.weeks = CSysParamManager::TermWeekCount(t.firstDay, t.lastDay);
  params.SetToday([] { return 20250301; });
  ASSERT_EQ(params.WriteTerm(t), 0);
  EXPECT_EQ(params.GetTermWeek(0).firstDay, 20250217);
  // Week 0 is 17 to 23 February and week 1 is 24 February to 2 March, so 1 March gives index 1.
  EXPECT_EQ(params.FindTermWeek(20250301, nullptr), 1);
  TERMREC bad = t;
  // The week count no longer fits the two dates; the write is refused and the cached term keeps
  // its own count.
  bad.weeks += 1;
  EXPECT_NE(params.WriteTerm(bad), 0);
  EXPECT_EQ(params.GetTerm().weeks, t.weeks);

  ASSERT_EQ(params.ReadSuperPassword(), 0);
  EXPECT_EQ(CSysParamManager::SuperPasswordText(params.GetSuperPassword()), "当前种子：20240901    当前密码：00005678");
  EXPECT_EQ(CSysParamManager::SuperPasswordHistory(params.GetSuperPassword()).size(), 2u);
  const int oldSeed = params.GetSuperPassword().seed;
  ASSERT_EQ(params.RenewSuperPassword(), 0);
  // Renewing moves the former pair to the front of the history.
  EXPECT_EQ(params.GetSuperPassword().history[0].seed, oldSeed);
}

TEST_F(SysParamTest, SuperPasswordsNeverReachTheTraceLog) {
  TempDir dir;
  TraceInit("RookManager", TRACE_FILE | TRACE_CRLF, nullptr, dir.path().c_str());
  ASSERT_EQ(params.ReadSuperPassword(), 0);
  ASSERT_EQ(params.RenewSuperPassword(), 0);
  // Ends the trace before its files are read, so that they hold what was logged.
  TraceExit();
  char seed[16], password[16];
  std::snprintf(seed, sizeof(seed), "%08d", params.GetSuperPassword().seed);
  std::snprintf(password, sizeof(password), "%08d", params.GetSuperPassword().password);
  std::string log;
  for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    log += text.str();
  }
  // Shows that the two calls did leave something in the log. Without this an empty log would pass
  // the search below.
  EXPECT_NE(log.find("super password"), std::string::npos) << log;
  // Looks for the new seed and password, the former password, and the seed without leading zeros,
  // since a number may be logged without padding.
  for (const std::string& secret : {std::string(seed), std::string(password), std::string("00005678"),
                                    std::to_string(params.GetSuperPassword().seed)})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(SysParamTest, PlainAdministratorWithTheReservationRightWritesPeriodsOnly) {
  SimLogon t;
  ASSERT_TRUE(t.LogOn(sim.port(), "teacher"));
  CSysParamManager plain(&t.Sock());
  plain.SetAdmin(&t.admin);
  plain.SetNoticeSink([](const std::string&, UINT) {});
  ASSERT_EQ(plain.LoadLessonPeriods(), 6);
  // His reservation right covers the lesson periods, but not the configuration or the super
  // password, which the server refuses with 0x1000009.
  EXPECT_EQ(plain.SetLessonPeriodCount(7), 0);
  EXPECT_EQ(plain.SetConfig(plain.GetConfigRecord()), 0x1000009);
  EXPECT_EQ(plain.ReadSuperPassword(), 0x1000009);
}

TEST(TermWeeks, TableAndLookups) {
  TERMREC t{};
  t.firstDay = 20240904;  // a Wednesday
  t.weekDays = CSysParamManager::FirstWeekDays(t.firstDay);
  // Wednesday to Sunday, both included.
  EXPECT_EQ(t.weekDays, 5);
  t.weeks = 60;
  const auto weeks = CSysParamManager::ComputeTermWeeks(t);
  // 60 weeks are asked for, but the table stops at 56.
  ASSERT_EQ(weeks.size(), 56u);
  // Week 0 reaches back to the Monday before the first day, so each row runs from Monday to
  // Sunday.
  EXPECT_EQ(weeks[0].firstDay, 20240902);
  EXPECT_EQ(weeks[0].lastDay, 20240908);
  EXPECT_EQ(weeks[17].firstDay, 20241230);
  EXPECT_EQ(weeks[17].lastDay, 20250105);

  // Counts the calendar weeks touched: Monday to Sunday is one, and a single day more, 20240909,
  // makes two.
  const struct {
    int first, last, weeks;
  } counts[] = {{20240902, 20250117, 20},
                {20240902, 20240908, 1},
                {20240902, 20240909, 2},
                {20240904, 20240908, 1},
                {20240904, 20240906, 1}};
  for (const auto& c : counts)
    EXPECT_EQ(CSysParamManager::TermWeekCount(c.first, c.last), c.weeks) << c.first << "-" << c.last;
  // Monday is 0, so this Sunday is 6.
  EXPECT_EQ(CSysParamManager::Weekday(20241006), 6);
  EXPECT_EQ(CSysParamManager::AddDays(20240228, 2), 20240301);
  EXPECT_FALSE(CSysParamManager::IsCalendarDate(20230229));
  EXPECT_TRUE(CSysParamManager::IsCalendarDate(20240229));
}

TEST(LessonPeriods, TableForCountAndTexts) {
  std::vector<LESSONPERIOD> table(24);
  table[0] = Period("第1节", 480, 525);
  table[1] = Period("第2节", 535, 580);
  table[2] = Period("第3节", 600, 645);
  table[3] = Period("第4节", 655, 700);
  const auto six = CSysParamManager::LessonTableForCount(table, 6);
  EXPECT_EQ(GbkFieldToUtf8(six[4].name), "第5节");
  // A new period starts 10 minutes after the last one ends and lasts 40: 700 + 10 = 710, then 750,
  // and the next starts at 760.
  EXPECT_EQ(six[4].start, 710);
  EXPECT_EQ(six[4].end, 750);
  EXPECT_EQ(GbkFieldToUtf8(six[5].name), "第6节");
  EXPECT_EQ(six[5].start, 760);
  EXPECT_EQ(six[6].start, 0);
  const auto two = CSysParamManager::LessonTableForCount(table, 2);
  // Shrinking clears the slots past the count and leaves the remaining ones as they were.
  EXPECT_EQ(two[2].start, 0);
  EXPECT_EQ(two[1].start, 535);
  // 485 minutes are 8 hours and 5 minutes, both padded to two digits here.
  EXPECT_EQ(CSysParamManager::PeriodTimeText(485), "08:05");
  EXPECT_EQ(CSysParamManager::PeriodCaption(6), "作息时间表      节次总数:6");
}

TEST(TermInit, RecordFromTheFieldsAndTheTermKey) {
  // An empty message means success. The last field of the input adds 0xFF00 to the days of the
  // first week, so the Wednesday case gives 5 + 0xFF00. An impossible date such as 20240231 gets
  // the same message as dates in the wrong order, and 128 bytes of name are one too many.
  const struct {
    const char* what;
    TermInitFields fields;
    const char* message;
    int weekDays, weeks;
  } cases[] = {
      {"Monday to the Sunday 139 days later", {"2024秋", 20240902, 20250119, false}, "", 7, 20},
      {"Wednesday to the Sunday 137 days later", {"2024秋", 20240904, 20250119, true}, "", 5 + 0xFF00, 20},
      {"ends within its first week", {"短学期", 20240904, 20240906, false}, "", 5, 1},
      {"no name", {"", 20240902, 20250119, false}, "请输入学期名称！", 0, 0},
      {"last day not after the first", {"x", 20240902, 20240902, false}, "结束日期必须大于开始日期！", 0, 0},
      {"not a day", {"x", 20240231, 20240302, false}, "结束日期必须大于开始日期！", 0, 0},
      {"name over 127 bytes", {std::string(128, 'a'), 20240902, 20250119, false}, "学期名称不能超过127个字节", 0, 0},
  };
  for (const auto& c : cases) {
    TERMREC t{};
    EXPECT_EQ(BuildTermRecord(c.fields, &t), c.message) << c.what;
    // After a refusal only the message counts; the record is not looked at.
    if (*c.message)
      continue;
    EXPECT_EQ(GbkFieldToUtf8(t.name), c.fields.name) << c.what;
    EXPECT_EQ(t.firstDay, c.fields.firstDay);
    EXPECT_EQ(t.lastDay, c.fields.lastDay);
    EXPECT_EQ(t.weekDays, c.weekDays) << c.what;
    EXPECT_EQ(t.weeks, c.weeks) << c.what;
  }
  EXPECT_EQ(TermInitQuestion(false), "是否决定进行学期初始化操作？");
  EXPECT_NE(TermInitQuestion(true).find("请在学期初始化操作前对数据库中的数据进行备份！"), std::string::npos);

  // The key joins the two-digit years of the first and last day and a two-digit number, 01 for the
  // terms that run over New Year and 02 for those within one year. 2007 to 2008 gives 07 08 01, so
  // 70801, and 2100 gives 00 00 02, so 2. Without a first day the key is 0.
  const struct {
    int first, last, key;
  } keys[] = {{20070903, 20080118, 70801},
              {20080218, 20080711, 80802},
              {20990901, 21000115, 990001},
              {21000215, 21000710, 2},
              {0, 20080711, 0}};
  for (const auto& k : keys) {
    TERMREC t{};
    t.firstDay = k.first;
    t.lastDay = k.last;
    EXPECT_EQ(TermKeyOf(t), k.key) << k.first << "-" << k.last;
  }
}

TEST(SystemOptions, LoadAndStoreMapping) {
  // Minutes of the day: 75 is 1:15. Values outside 0 to 1439, such as 1440 and -5, become 0:00.
  const struct {
    int stored, hour, minute;
  } times[] = {{1439, 23, 59}, {75, 1, 15}, {0, 0, 0}, {1440, 0, 0}, {-5, 0, 0}};
  for (const auto& t : times) {
    // Starting at -1 shows that both outputs are written, even where the result is zero.
    int h = -1, m = -1;
    SyncTimeParts(t.stored, &h, &m);
    EXPECT_EQ(h, t.hour) << t.stored;
    EXPECT_EQ(m, t.minute) << t.stored;
  }
  // Field 52: 1, 2, 4 are entries 0, 1, 2; a stored 3 selects none and goes back as 1.
  const struct { int stored, entry, back; } allocations[] = {{1, 0, 1}, {2, 1, 2}, {4, 2, 4}, {3, -1, 1}, {0, -1, 1}};
  for (const auto& a : allocations) {
    EXPECT_EQ(AllocationIndex(a.stored), a.entry) << a.stored;
    EXPECT_EQ(AllocationValue(AllocationIndex(a.stored)), a.back) << a.stored;
  }
  EXPECT_EQ(CheckReaderPort(0, 9600), "");
  // The port may be 0 to 10, so 11 is just past the end. The second number is checked against its
  // own range, with its own message.
  EXPECT_EQ(CheckReaderPort(11, 9600), "请输入一个介于0和10之间的整数。");
  EXPECT_EQ(CheckReaderPort(1, -1), "请输入一个介于0和10000000之间的整数。");
}

}  // namespace
