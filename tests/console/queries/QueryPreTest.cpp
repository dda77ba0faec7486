// The reservation family: the texts of its dialogs, the fills of the four
// results, the teacher table's merge, failures and the printouts.
#include "console/print/PrintDevice.h"
#include "console/print/RecordingPrintDevice.h"
#include "console/queries/QueryPreDialogs.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr std::time_t kJan1 = 1767196800;      // 2026-01-01 00:00 +08
constexpr std::time_t kJan31End = 1769875199;  // 2026-01-31 23:59:59 +08

QueryLookups Lookups() {
  QueryLookups l;
  l.classRecords = [](int* current) {
    std::vector<USERCLASS> out;
    auto add = [&out](int id, int parent, int kind, int type, const char* name) {
      USERCLASS c{};
      c.id = id, c.parentId = parent, c.kind = kind, c.type = type;
      CopyToGbkField(c.name, name);
      out.push_back(c);
    };
    add(1, 0, 1, USERCLASS_GROUP, "计算机学院");
    add(2, 1, 1, USERCLASS_CLASS, "O'Brien班");
    add(9, 0, 2, USERCLASS_GROUP, "公共选修");
    add(10, 9, 2, USERCLASS_CLASS, "选修一");
    add(11, 0, 4, USERCLASS_GROUP, "别的");
    *current = 9;
    return out;
  };
  l.courses = [] { return std::vector<QueryComboItem>{{"O'Brien课", 1}, {"计算机网络", 2}}; };
  l.colleges = [] { return std::vector<QueryComboItem>{{"计算机学院", 1}}; };
  l.collegeTeachers = [](DWORD c) {
    return c == 1 ? std::vector<QueryComboItem>{{"郭敏", 51}} : std::vector<QueryComboItem>{};
  };
  l.roomNumbers = [] { return std::vector<QueryComboItem>{{"一室", 101}, {"二室", 102}}; };
  l.classNames = [] { return std::map<DWORD, std::string>{{3, "计算机2302"}}; };
  return l;
}

CLASSUSEDROW Held(const char* cls, int date, int begin, int end, int fee) {
  CLASSUSEDROW r{};
  CopyToGbkField(r.className, cls);
  CopyToGbkField(r.courseName, "计算机网络");
  CopyToGbkField(r.teacherTrueName, "郭敏");
  CopyToGbkField(r.adminName, "admin");
  CopyToGbkField(r.roomName, "一室");
  CopyToGbkField(r.pcNo, "101");
  r.preDate = date, r.beginTime = begin, r.endTime = end, r.totalFee = fee;
  return r;
}

PRESUMROW Sum(const char* name, int count, int minutes, int fee) {
  PRESUMROW r{};
  CopyToGbkField(r.name, name);
  r.count = count, r.minutes = minutes, r.fee = fee;
  return r;
}

PRECONTRACTREC Pending(int cls, int course, int date, const char* series) {
  PRECONTRACTREC r{};
  r.classId = cls, r.courseId = course, r.date = date, r.begin = 600, r.end = 700;
  std::strcpy(r.machines, series);
  return r;
}

const char kSelect[] =
    "SELECT ClassName,CourseName,PreDate,BeginTime,EndTime,BeginSec,EndSec,TotalFee,Kind ,NoLogon,AdminName,PCNo,"
    "Memo,TeacherTrueName,RoomName FROM tblClassUsed WHERE ";

}  // namespace

TEST(PreDialogs, GoldenTextsOfEveryMode) {
  PinTz();
  QUERYCOND cond{};
  const QueryLookups l = Lookups();
  CQPreDetail details(&cond, kPreDetails, l);
  // The current group (course classes) is shown, its classes after six blanks.
  EXPECT_EQ(details.combos[IDC_Q_CLASSGROUP].Text(), "公共选修");
  ASSERT_EQ(details.combos[IDC_Q_CLASSGROUP].items.size(), 2u);
  EXPECT_EQ(details.combos[IDC_Q_CLASS].items[0].text, "      ");
  EXPECT_EQ(details.combos[IDC_Q_PRE_COURSE].items[0].text, "   ");
  details.times[IDC_Q_BEGIN] = kJan1;
  details.times[IDC_Q_END] = kJan31End;
  ASSERT_TRUE(details.OnOK());  // nothing chosen: every lesson of the period
  EXPECT_EQ(details.Sql(),
            std::string(kSelect) + "Kind > 0  AND PreDate >= 20260101 AND PreDate <= 20260131 ORDER BY PreDate");
  details.combos[IDC_Q_CLASSGROUP].sel = 0;
  details.OnComboChanged(IDC_Q_CLASSGROUP);
  details.combos[IDC_Q_CLASS].sel = 1;
  details.combos[IDC_Q_PRE_COURSE].sel = 1;
  ASSERT_TRUE(details.OnOK());
  EXPECT_EQ(details.Sql(), std::string(kSelect) +
                               "Kind > 0  AND ClassName='O''Brien班' AND CourseName='O''Brien课' AND PreDate >= "
                               "20260101 AND PreDate <= 20260131 ORDER BY PreDate");
  EXPECT_EQ(GbkFieldToUtf8(cond.text1), "O'Brien班");
  EXPECT_EQ(GbkFieldToUtf8(cond.text2), "O'Brien课");
  EXPECT_EQ(cond.begin, kJan1);

  CQPreDetail byClass(&cond, kPreClassSums, l);
  EXPECT_FALSE(byClass.combos[IDC_Q_CLASSGROUP].enabled);
  EXPECT_FALSE(byClass.combos[IDC_Q_CLASS].enabled);
  byClass.times = details.times;
  byClass.combos[IDC_Q_PRE_COURSE].sel = 1;
  ASSERT_TRUE(byClass.OnOK());
  EXPECT_EQ(byClass.Sql(),
            "SELECT ClassName,COUNT(*),SUM(EndTime - BeginTime),SUM(TotalFee) \t\tFROM tblClassUsed WHERE Kind>0  AND "
            "CourseName='O''Brien课' AND PreDate >= 20260101 AND PreDate <= 20260131 GROUP BY ClassName ORDER BY "
            "COUNT(*) DESC");
  EXPECT_EQ(GbkFieldToUtf8(cond.text1), "O'Brien课");
  EXPECT_EQ(GbkFieldToUtf8(cond.text2), "");

  CQPreDetail byCourse(&cond, kPreCourseSums, l);
  EXPECT_FALSE(byCourse.combos[IDC_Q_PRE_COURSE].enabled);
  byCourse.times = details.times;
  byCourse.combos[IDC_Q_CLASSGROUP].sel = 0;
  byCourse.OnComboChanged(IDC_Q_CLASSGROUP);
  byCourse.combos[IDC_Q_CLASS].sel = 1;
  ASSERT_TRUE(byCourse.OnOK());
  EXPECT_EQ(byCourse.Sql(),
            "SELECT CourseName,COUNT(*),SUM(EndTime - BeginTime),SUM(TotalFee) \t\tFROM tblClassUsed WHERE Kind>0  AND "
            "ClassName='O''Brien班' AND PreDate >= 20260101 AND PreDate <= 20260131 GROUP BY CourseName ORDER BY "
            "COUNT(*) DESC");
  EXPECT_EQ(GbkFieldToUtf8(cond.text1), "O'Brien班");

  CQPreTeacher teacher(&cond, l);
  teacher.times = details.times;
  ASSERT_TRUE(teacher.OnOK());
  EXPECT_EQ(teacher.Sql(), std::string(kSelect) +
                               "Kind>0  AND TeacherName='51' AND PreDate >= 20260101 AND PreDate <= 20260131 ORDER BY "
                               "PreDate,BeginTime");
  EXPECT_EQ(teacher.ReservationCondition(),
            " TeacherID=51 AND PreDate>=20260101 AND PreDate<=20260131 ORDER BY PreDate,BeginTime");
  EXPECT_EQ(GbkFieldToUtf8(cond.text1), "51");
  QueryLookups none = l;
  none.collegeTeachers = [](DWORD) { return std::vector<QueryComboItem>{}; };
  CQPreTeacher nobody(&cond, none);
  EXPECT_FALSE(nobody.OnOK());
  EXPECT_EQ(nobody.message, kNoTeacherText);
}

TEST(PreDialogs, PresetsOfTheTeacherAndStatisticsDialogs) {
  PinTz();
  CQueryDialogModel::SetClock([] { return kJan31End - 3600; });
  QUERYCOND cond{};
  CQPreTeacher teacher(&cond, Lookups());
  EXPECT_EQ(teacher.times[IDC_Q_BEGIN], kJan1 + 30 * 86400 - 60 * 86400);  // 2025-12-02 00:00
  EXPECT_EQ(teacher.times[IDC_Q_END], kJan31End);
  PRESTATCOND pair{20260101, 20260131};
  CQPreStat stat(&pair, &cond);
  EXPECT_EQ(stat.times[IDC_Q_BEGIN], kJan1);
  EXPECT_EQ(stat.times[IDC_Q_END], kJan31End);
  stat.times[IDC_Q_END] = kJan1 + 3600;
  ASSERT_TRUE(stat.OnOK());
  EXPECT_EQ(pair.lastDay, 20260101);
  ASSERT_EQ(stat.Record().size(), 8u);
  // A term without valid days opens on today.
  PRESTATCOND bad{0, 20261399};
  CQPreStat today(&bad, &cond);
  EXPECT_EQ(today.times[IDC_Q_BEGIN], kJan1 + 30 * 86400);
  CQueryDialogModel::SetClock(nullptr);
}

TEST(PreDialogs, RoomsOfAMachineSeries) {
  const std::map<int, std::string> rooms = {{101, "一室"}, {102, "二室"}};
  const std::pair<const char*, const char*> cases[] = {
      {"101", "一室"}, {"101:1-12;102:1-8", "一室(1-12);二室(1-8)"}, {"102:5", "二室(5-5)"}, {"999;101", "一室"},
      {"", ""},
  };
  for (const auto& [series, text] : cases) {
    char field[32] = {};
    std::strcpy(field, series);
    EXPECT_EQ(PreRoomsText(field, sizeof field, rooms), text) << series;
  }
}

// The printouts pad their cells: a cell holds the text.
struct PreFixture : PrintingFixture {
  bool PrintedCell(const std::string& text) const {
    for (const auto& page : printed)
      for (const auto& op : page.ops)
        if (op.kind == CRecordingPrintDevice::Op::Text && op.text.find(text) != std::string::npos)
          return true;
    return false;
  }
};

TEST_F(PreFixture, DetailsAndSumsFillsWithTheirTotals) {
  mgr.SetLookups(Lookups());
  Answer(2, RowBytes({Held("计算机2302", 20260105, 600, 700, 150), Held("O'Brien班", 20260106, 480, 525, 50)}));
  ASSERT_TRUE(mgr.OnCommand(35007));
  EXPECT_EQ(codes.back(), 0x290003u);
  EXPECT_EQ(ui.layout, 14);
  EXPECT_EQ(ui.Cell(0, 1), "1");
  EXPECT_EQ(ui.Cell(0, 5), "2026-01-05");
  EXPECT_EQ(ui.Cell(0, 6), "10:00");
  EXPECT_EQ(ui.Cell(0, 7), "1:40");
  EXPECT_EQ(ui.Cell(0, 10), "1.50");
  EXPECT_EQ(ui.Cell(2, 1), "<none>");
  EXPECT_EQ(ui.Cell(3, 1), "合计");
  EXPECT_EQ(ui.Cell(3, 7), "2:25");
  EXPECT_EQ(ui.Cell(3, 10), "2.00");
  EXPECT_EQ(ui.caption, "预约查询明细 记录数:2 条件: 2026/01/01-2026/01/31");

  Answer(2, RowBytes({Sum("计算机2302", 3, 300, 450), Sum("O'Brien班", 1, 45, 50)}));
  ui.prepare = [](CQueryDialogModel& m) { m.combos[IDC_Q_PRE_COURSE].sel = 2; };
  ASSERT_TRUE(mgr.OnCommand(35008));
  EXPECT_EQ(codes.back(), 0x290004u);
  EXPECT_EQ(ui.layout, 15);
  EXPECT_EQ(ui.Cell(1, 2), "O'Brien班");
  EXPECT_EQ(ui.Cell(3, 1), "总合计");
  EXPECT_EQ(ui.Cell(3, 3), "4");
  EXPECT_EQ(ui.Cell(3, 4), "5:45");
  EXPECT_EQ(ui.Cell(3, 5), "5.00");
  EXPECT_EQ(ui.caption, "预约查询--班级合计 记录数:2 条件: 课程:计算机网络  2026/01/01-2026/01/31");
  EXPECT_TRUE(mgr.PreDetails().empty());
  // The node's redisplay draws the stored sums again.
  ui.cells.clear();
  ASSERT_TRUE(mgr.ShowResult(44));
  EXPECT_EQ(ui.Cell(0, 2), "计算机2302");
}

TEST_F(PreFixture, AFailedOrMalformedReplyKeepsTheResultWithItsRecord) {
  mgr.SetLookups(Lookups());
  Answer(1, RowBytes({Sum("计算机2302", 3, 300, 450)}));
  ASSERT_TRUE(mgr.OnCommand(35009));
  Answer(1, std::vector<BYTE>(43));
  ASSERT_TRUE(mgr.OnCommand(35007));
  EXPECT_EQ(ui.messages.back(), kBadReplyText);
  Answer(0, {}, FALSE);
  ASSERT_TRUE(mgr.OnCommand(35007));
  EXPECT_NE(ui.messages.back().find(kQueryFailedText), std::string::npos);
  EXPECT_EQ(mgr.PreSums().size(), 1u);
  EXPECT_EQ(mgr.PreCond().kind, kPreCourseSums);
  EXPECT_EQ(GbkFieldToUtf8(mgr.PreCond().title), "预约查询--课程合计");
}

TEST_F(PreFixture, TeacherTableMergesHeldAndPendingAndPrintsEveryRow) {
  mgr.SetLookups(Lookups());
  const std::vector<BYTE> held = RowBytes({Held("计算机2302", 20260105, 600, 700, 0)});
  const std::vector<BYTE> pending =
      RowBytes({Pending(3, 2, 20260112, "101:1-12;102:1-8"), Pending(3, 7, 20260119, "102")});
  answer = [&](CQueryRunner::Reply* r) {
    const bool history = codes.back() == 0x290003u;
    r->status = history ? 1 : 2;
    r->data = history ? held : pending;
    return TRUE;
  };
  ASSERT_TRUE(mgr.OnCommand(35028));
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[1], 0x270001u);
  EXPECT_EQ(sent[1],
            std::string(" TeacherID=51 AND PreDate>=20260101 AND PreDate<=20260131 ORDER BY PreDate,BeginTime") + '\0');
  EXPECT_EQ(ui.layout, 39);
  EXPECT_EQ(ui.Cell(0, 1), "1");
  EXPECT_EQ(ui.Cell(0, 2), "2026/01/05(10:00-11:40)");
  EXPECT_EQ(ui.Cell(0, 3), "一室");
  for (int c = 1; c <= 5; ++c)
    EXPECT_EQ(ui.Cell(1, c), "") << c;  // the separator
  EXPECT_EQ(ui.Cell(2, 1), "2");
  EXPECT_EQ(ui.Cell(2, 3), "一室(1-12);二室(1-8)");
  EXPECT_EQ(ui.Cell(2, 5), "计算机网络");
  EXPECT_EQ(ui.Cell(3, 1), "3");
  EXPECT_EQ(ui.Cell(3, 4), "计算机2302");
  EXPECT_EQ(ui.Cell(3, 5), "");  // an unknown course
  EXPECT_EQ(ui.caption, "教师预约表 记录数:3 条件: 教师:51  2026/01/01-2026/01/31");
  // Printed before any statistics: every row of the table, the separator empty.
  ASSERT_TRUE(mgr.OnCommand(35014));
  EXPECT_TRUE(PrintedCell("2026/01/19(10:00-11:40)"));
  EXPECT_TRUE(PrintedCell("二室(1-8)"));

  // The lessons held are not known: the pending ones are still asked and shown, and said to be alone.
  answer = [&](CQueryRunner::Reply* r) {
    if (codes.back() == 0x290003u)
      return FALSE;
    r->status = 2;
    r->data = pending;
    return TRUE;
  };
  ASSERT_TRUE(mgr.OnCommand(35028));
  EXPECT_EQ(codes.back(), 0x270001u);
  EXPECT_EQ(mgr.PreTeacherRows().size(), 2u);
  EXPECT_EQ(ui.Cell(0, 1), "1");
  EXPECT_EQ(ui.messages.back(), "已上课记录未能取得，表中只有尚未上课的预约。");
  // A pending part that does not fit its count: the lessons held alone, and said so.
  answer = [&](CQueryRunner::Reply* r) {
    const bool history = codes.back() == 0x290003u;
    r->status = history ? 1 : 2;
    r->data = history ? held : std::vector<BYTE>(2 * sizeof(PRECONTRACTREC) - 1);
    return TRUE;
  };
  ui.messages.clear();
  ASSERT_TRUE(mgr.OnCommand(35028));
  EXPECT_EQ(mgr.PreTeacherRows().size(), 1u);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{kBadReplyText, "尚未上课的预约未能取得，表中只有已上课记录。"}));
  // Neither: the table stays.
  Answer(0, {}, FALSE);
  ASSERT_TRUE(mgr.OnCommand(35028));
  EXPECT_EQ(mgr.PreTeacherRows().size(), 1u);
}

TEST_F(PreFixture, StatisticsSendTheirPairAndPrint) {
  mgr.SetLookups(Lookups());
  QueryLookups l = Lookups();
  l.termDays = [](int* a, int* b) {
    *a = 20260101, *b = 20260131;
    return TRUE;
  };
  mgr.SetLookups(l);
  PRESTATROW r{};
  CopyToGbkField(r.className, "计算机2301");
  CopyToGbkField(r.teacherName, "张老师");
  CopyToGbkField(r.courseName, "计算机基础");
  r.count = 3, r.people = 40, r.minutes = 235;
  Answer(1, RowBytes({r}));
  ASSERT_TRUE(mgr.OnCommand(35037));
  EXPECT_EQ(codes.back(), 0x290006u);
  PRESTATCOND sentPair{};
  ASSERT_EQ(sent.back().size(), sizeof sentPair);
  std::memcpy(&sentPair, sent.back().data(), sizeof sentPair);
  EXPECT_EQ(sentPair.firstDay, 20260101);
  EXPECT_EQ(sentPair.lastDay, 20260131);
  EXPECT_EQ(ui.layout, 40);
  EXPECT_EQ(ui.Cell(0, 7), "3:55");
  EXPECT_EQ(ui.Cell(0, 8), "156:40");
  EXPECT_EQ(ui.caption, "预约机时统计表 记录数:1 条件: 2026/01/01-2026/01/31");
  ASSERT_TRUE(mgr.OnCommand(35014));
  EXPECT_TRUE(PrintedCell("156:40"));
  EXPECT_TRUE(PrintedCell("张老师"));
}

// A page of the printout begins with its first row whatever that row's cells
// hold: 34 lessons held fill page 1; the separator and the pending lesson go
// to page 2 and never over page 1; a first row of an unknown class prints too.
TEST_F(PreFixture, TeacherTablePrintsEveryRowOnItsOwnPage) {
  mgr.SetLookups(Lookups());
  std::vector<BYTE> held;
  for (int i = 0; i < 34; ++i) {
    const std::vector<BYTE> one = RowBytes({Held("计算机2302", 20260105, 480 + i, 500 + i, 0)});
    held.insert(held.end(), one.begin(), one.end());
  }
  struct Case {
    const char* name;
    int heldCount;
    int pendingClass;
    std::size_t pages;
  } cases[] = {{"34 held and one pending", 34, 3, 2}, {"one pending of an unknown class", 0, 99, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<BYTE> pending = RowBytes({Pending(c.pendingClass, 2, 20260112, "102")});
    answer = [&](CQueryRunner::Reply* r) {
      const bool history = codes.back() == 0x290003u;
      r->status = history ? c.heldCount : 1;
      r->data = history ? std::vector<BYTE>(held.begin(), held.begin() + c.heldCount * sizeof(CLASSUSEDROW)) : pending;
      return TRUE;
    };
    ASSERT_TRUE(mgr.OnCommand(35028));
    printed.clear();
    ASSERT_TRUE(mgr.OnCommand(35014));
    ASSERT_EQ(printed.size(), c.pages);
    auto onPage = [&](std::size_t page, const std::string& text) {
      for (const auto& op : printed[page].ops)
        if (op.kind == CRecordingPrintDevice::Op::Text && op.text.find(text) != std::string::npos)
          return true;
      return false;
    };
    const std::size_t last = c.pages - 1;
    EXPECT_TRUE(onPage(last, "2026/01/12(10:00-11:40)"));
    EXPECT_TRUE(onPage(last, std::to_string(c.pages) + "/" + std::to_string(c.pages)));
    if (c.pages == 2) {
      EXPECT_FALSE(onPage(0, "2026/01/12(10:00-11:40)"));
      EXPECT_TRUE(onPage(0, "2026/01/05(08:33-08:53)"));
      EXPECT_TRUE(onPage(0, " 34 "));
      EXPECT_TRUE(onPage(1, " 35 "));
    }
  }
}

TEST_F(PreFixture, PrintsOfDetailsAndSums) {
  mgr.SetLookups(Lookups());
  EXPECT_FALSE(mgr.PrintPre());  // nothing yet
  Answer(1, RowBytes({Held("计算机2302", 20260105, 600, 700, 150)}));
  ASSERT_TRUE(mgr.OnCommand(35007));
  ASSERT_TRUE(mgr.PrintPre());
  EXPECT_TRUE(PrintedCell("合计"));
  EXPECT_TRUE(PrintedCell("1:40"));
  EXPECT_TRUE(PrintedCell("101"));
  printed.clear();
  Answer(1, RowBytes({Sum("O'Brien班", 1, 45, 50)}));
  ASSERT_TRUE(mgr.OnCommand(35009));
  ASSERT_TRUE(mgr.PrintPre());
  EXPECT_TRUE(PrintedCell("总合计"));
  EXPECT_TRUE(PrintedCell("O'Brien班"));
}

TEST_F(PreFixture, TheFamilyAsksTheQueryRight) {
  mgr.SetLookups(Lookups());
  host.refused = {{1028, 0}};
  answer = [](CQueryRunner::Reply*) { return TRUE; };
  for (UINT id : {35007u, 35008u, 35009u, 35014u, 35028u, 35037u}) {
    ui.messages.clear();
    EXPECT_FALSE(mgr.OnCommand(id)) << id;
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNoRightText}) << id;
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(CQueryManager::RightOfCommand(35028), 0);
  EXPECT_EQ(CQueryManager::RightOfCommand(35014), 0);
}
