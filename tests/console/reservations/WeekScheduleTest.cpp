// The weekly room schedule: the grid from records, its room and cell texts, the
// menu rules and the CSV, then the commands against the simulator (history
// cells, paste with its deadline minute, copy to the next week twice, rights).
// Dates run in Asia/Shanghai on an injected clock.
#include "console/reservations/WeekSchedule.h"

#include "console/reservations/CourseManager.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PrecontractManager.h"
#include "tests/console/reservations/DemoZone.h"
#include "tests/console/reservations/ReservationsFakes.h"
#include "tests/console/reservations/ReservationsSim.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

PRECONTRACTREC Rec(int id, int date, const char* series, int begin = 480, int end = 580, int classId = 2) {
  PRECONTRACTREC r;
  std::memset(&r, 0, sizeof r);
  r.id = id;
  r.classId = classId;
  r.date = date;
  r.begin = begin;
  r.end = end;
  r.kind = PRECONTRACT_KIND_CLASS;
  std::strncpy(r.machines, series, sizeof r.machines - 1);
  return r;
}

class QuotedContext : public FakeContext {
 public:
  std::string ClassName(int id) override { return id == 9 ? "计算机\"23\"班" : FakeContext::ClassName(id); }
};

class WeekModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kZone);
    SetFrameHost(&host);
    mgr.SetContext(&ctx);
    mgr.SetUi(&ui);
    mgr.SetClock([this] { return now; });
    week.Open();  // no server: the term's weeks, nothing loaded
  }
  void TearDown() override { SetFrameHost(nullptr); }

  RightsHost host;
  QuotedContext ctx;
  FakeUi ui;
  CPrecontractManager mgr{nullptr};
  CWeekSchedule week{mgr};
  std::time_t now = DemoTime(20241015, 12, 0);
};

TEST_F(WeekModelTest, DaysFillTheirOwnRowsAndTwoSpareRowsFollow) {
  EXPECT_EQ(week.WeekIndex(), 6);
  // Tuesday first, then three Mondays: the Mondays still fill rows 0 to 2.
  week.SetRecords({Rec(0, 20241015, "101"), Rec(5, 20241014, "101:1-10"), Rec(6, 20241014, "999;102"),
                   Rec(7, 20241014, "101;102:3-4", 600, 645, 3)});
  ASSERT_EQ(week.RowCount(), 5);
  EXPECT_EQ(week.CellText(0, 1), "计算机2301\n电子阅览室一\n【08:00-09:40】");
  EXPECT_EQ(week.CellText(0, 0), "计算机2301\n电子阅览室一(1-10)\n【08:00-09:40】");
  EXPECT_EQ(week.CellText(1, 0), "计算机2301\n电子阅览室二\n【08:00-09:40】");  // the unknown room is left out
  EXPECT_EQ(week.CellText(2, 0), "计算机2302\n电子阅览室一电子阅览室二(3-4)\n【10:00-10:45】");
  EXPECT_EQ(week.CellText(1, 1), "");
  EXPECT_EQ(week.GetCellReservation(0, 1), 0);  // a lesson held: drawn red, not changeable
  EXPECT_EQ(week.GetCellReservation(2, 0), 7);
  EXPECT_FALSE(week.CanModify(0, 1));
  EXPECT_TRUE(week.CanModify(0, 0));
  EXPECT_FALSE(week.CanModify(3, 0));
  EXPECT_FALSE(week.CanPaste());
  EXPECT_TRUE(week.OnCopy(0, 0));
  EXPECT_TRUE(week.CanPaste());
  EXPECT_FALSE(week.OnCopy(4, 6));  // an empty cell copies nothing
  EXPECT_TRUE(week.CanPaste());
  week.SetRecords({});
  EXPECT_EQ(week.RowCount(), 2);
  EXPECT_FALSE(week.CanPaste());
}

TEST_F(WeekModelTest, CsvQuotesEveryCellAndDoublesQuotesInside) {
  week.SetRecords({});
  const std::string empty = week.CsvText();
  EXPECT_EQ(empty,
            ",,,第7周机房安排表,,,\n,,,(10/14-10/20),,,\n\n星期一,星期二,星期三,星期四,星期五,星期六,星期天\n"
            "\"\",\"\",\"\",\"\",\"\",\"\",\"\"\n\"\",\"\",\"\",\"\",\"\",\"\",\"\"\n");
  week.SetRecords({Rec(3, 20241016, "102", 480, 525, 9)});
  const std::string csv = week.CsvText();
  EXPECT_NE(csv.find("\"\",\"\",\"计算机\"\"23\"\"班\n电子阅览室二\n【08:00-08:45】\",\"\""), std::string::npos) << csv;
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "week-export.csv";
  ASSERT_TRUE(week.ExportTo(file.string()));
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str().substr(0, 3), ",,,");
  EXPECT_NE(bytes.str().find("\xb5\xda"
                             "7\xd6\xdc"),
            std::string::npos);  // "第7周" in GBK
  std::filesystem::remove(file);
  EXPECT_FALSE(week.ExportTo((file / "no-such-dir" / "x.csv").string()));
  EXPECT_EQ(ui.messages.back(), "保存文件出错!");
}

class WeekServerTest : public ReservationsSimTest {
 protected:
  void SetUp() override {
    ReservationsSimTest::SetUp();
    if (HasFatalFailure())
      return;
    week.SetLeadMinutes([this] { return lead; });
    week.Open();
  }

  CWeekSchedule week{mgr};
  int lead = 0;
};

TEST_F(WeekServerTest, WeekShowsHistoryFirstAndAHistoryCellIsNotDeleted) {
  ASSERT_EQ(week.WeekIndex(), 6);
  ASSERT_GT(week.Records().size(), 2u);
  EXPECT_EQ(week.Records()[0].id, 0);  // Monday's lesson, held
  EXPECT_EQ(week.Records()[0].date, 20241014);
  const WEEKCELL* held = week.CellAt(0, 0);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->id, 0);
  const int deletes = Count("0x270004");
  EXPECT_FALSE(week.OnDelete(0, 0));
  EXPECT_EQ(Count("0x270004"), deletes);  // nothing is sent for a lesson held
  EXPECT_EQ(ui.messages.back(), "本预约已过期，不能删除");
  EXPECT_FALSE(week.OnModify(0, 0));
  EXPECT_EQ(ui.messages.back(), "本预约已过期，不能修改");
}

TEST_F(WeekServerTest, PasteKeepsItsLeadTimeToTheMinute) {
  // A lesson of Saturday at 08:00 copied onto Thursday 20241017, 08:00.
  PRECONTRACTREC sat = Rec(0, 20241019, "102:1-4", 480, 525);
  ASSERT_EQ(mgr.CreateReservation(&sat), 0);
  week.Load();
  int row = -1;
  for (const WEEKCELL& c : week.Cells())
    if (c.id == sat.id)
      row = c.row;
  ASSERT_GE(row, 0);
  now = DemoTime(20241017, 7, 50);
  lead = 10;  // the deadline is 07:50 exactly
  ASSERT_TRUE(week.OnCopy(row, 5));
  const int creates = Count("0x270003");
  EXPECT_FALSE(week.OnPaste(0, 3));
  EXPECT_EQ(ui.messages.back(), "必须提前预约");
  EXPECT_EQ(Count("0x270003"), creates);
  EXPECT_FALSE(week.CanPaste());  // the paste used the clipboard up
  lead = 9;
  ASSERT_TRUE(week.OnCopy(row, 5));
  EXPECT_TRUE(week.OnPaste(0, 3)) << (ui.messages.empty() ? "" : ui.messages.back());
  EXPECT_EQ(Count("0x270003"), creates + 1);
  bool thursday = false;
  for (const PRECONTRACTREC& r : week.Records())
    thursday = thursday || (r.date == 20241017 && r.begin == 480 && std::strcmp(r.machines, "102:1-4") == 0);
  EXPECT_TRUE(thursday);
}

TEST_F(WeekServerTest, CopyToNextWeekTwiceCreatesOnlyOnce) {
  PRECONTRACTREC sat = Rec(0, 20241019, "102:5-8", 900, 960);
  ASSERT_EQ(mgr.CreateReservation(&sat), 0);
  week.Load();
  std::vector<PRECONTRACTREC> before;
  mgr.LoadRecords(CPrecontractManager::RangeCondition(20241021, 20241027), &before);
  ui.answers = {TRUE, TRUE};
  const int first = week.CopyToNextWeek();
  EXPECT_GE(first, 1);  // the new Saturday booking (the weekly lessons are there already)
  EXPECT_EQ(ui.questions.front(), "是否将本周(第7周)预约复制到下周(第8周)?");
  std::vector<PRECONTRACTREC> after;
  mgr.LoadRecords(CPrecontractManager::RangeCondition(20241021, 20241027), &after);
  EXPECT_EQ(after.size(), before.size() + static_cast<std::size_t>(first));
  bool copied = false;
  for (const PRECONTRACTREC& r : after)
    copied = copied || (r.date == 20241026 && r.begin == 900 && r.id != sat.id);
  EXPECT_TRUE(copied);
  EXPECT_EQ(week.CopyToNextWeek(), 0);  // pressed again: nothing new
  std::vector<PRECONTRACTREC> again;
  mgr.LoadRecords(CPrecontractManager::RangeCondition(20241021, 20241027), &again);
  EXPECT_EQ(again.size(), after.size());
  EXPECT_EQ(ui.messages.back(), "复制结束,共成功复制0条");
}

TEST_F(WeekServerTest, CreatingCommandsAskTheReservationRight) {
  host.grant = false;
  ASSERT_TRUE(week.OnCopy(1, 0) || week.OnCopy(0, 1));
  const int creates = Count("0x270003");
  EXPECT_FALSE(week.OnPaste(0, 3));
  EXPECT_FALSE(week.OnNew(0, 3));
  EXPECT_EQ(week.CopyToNextWeek(), -1);
  EXPECT_EQ(ui.messages, std::vector<std::string>(3, "当前管理员不能进行本操作！"));
  EXPECT_TRUE(ui.newDates.empty());
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(Count("0x270003"), creates);
  host.grant = true;
  EXPECT_TRUE(week.OnNew(0, 3));
  EXPECT_EQ(ui.newDates, std::vector<int>{20241017});
}

// The schedule asks the lessons held over the whole week in its own words,
// also for a week that starts after today (the server may hold lessons the
// console's clock has not reached).
TEST_F(WeekServerTest, HistoryOfTheWholeWeekInTheScheduleText) {
  EXPECT_EQ(CPrecontractManager::WeekHistoryText(20241014, 20241020),
            "SELECT ClassName,CourseName,PreDate,BeginTime,EndTime,BeginSec,EndSec,TotalFee,Kind"
            " ,NoLogon,AdminName,PCNo,Memo,TeacherTrueName,RoomName FROM tblClassUsed WHERE (Kind & 1)=1 "
            " AND PreDate >= 20241014 AND PreDate <= 20241020 ORDER BY PreDate,BeginTime");
  now = DemoTime(20241008, 12, 0);
  const int before = Count("0x290003");
  ASSERT_TRUE(week.SelectWeek(6));
  EXPECT_EQ(Count("0x290003"), before + 1);
  ASSERT_FALSE(week.Records().empty());
  EXPECT_EQ(week.Records()[0].id, 0);
  EXPECT_EQ(week.Records()[0].date, 20241014);
}

// The schedule's change names itself as the owner, so that a reservation of
// a week the main list does not hold is changed too.
TEST_F(WeekServerTest, ChangeIsOwnedByTheSchedule) {
  int row = -1, column = -1;
  for (const WEEKCELL& c : week.Cells())
    if (c.id != 0) {
      row = c.row;
      column = c.column;
      break;
    }
  ASSERT_GE(row, 0);
  ASSERT_TRUE(week.OnModify(row, column));
  EXPECT_EQ(ui.changeOwners, std::vector<BOOL>{TRUE});
}

}  // namespace
