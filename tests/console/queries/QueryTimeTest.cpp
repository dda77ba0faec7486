// The machine-time family, and the period check of every condition dialog.
#include "console/queries/DepositDialogs.h"
#include "console/queries/QueryMoneyDialogs.h"
#include "console/queries/QueryPreDialogs.h"
#include "console/queries/QueryRows.h"
#include "console/queries/QuerySiteStats.h"
#include "console/queries/QueryTimeDialogs.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/FakeSites.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The same January period that RunDialog sets, for dialogs tested without the manager: 31 × 86400
// - 1 seconds separate its two ends.
constexpr std::time_t kJan1 = 1767196800;      // 2026-01-01 00:00 +08
constexpr std::time_t kJan31End = 1769875199;  // 2026-01-31 23:59:59 +08

// The room name contains an apostrophe, so the expected statements show whether it is doubled.
// Course classes exist only for group 9, so a class appears only when the dialog passes on the id
// of the chosen group and not its list position.
QueryLookups Lookups() {
  QueryLookups l;
  l.classGroups = [] { return std::vector<QueryComboItem>{{"计算机学院", 1}}; };
  l.classes = [](DWORD) { return std::vector<QueryComboItem>{{"计算机2301", 2}}; };
  l.rooms = [] { return std::vector<QueryComboItem>{{"O'Hara室", 7}}; };
  l.admins = [] { return std::vector<QueryComboItem>{{"admin", 1}}; };
  l.courseGroups = [] { return std::vector<QueryComboItem>{{"公共选修", 9}}; };
  l.courseClasses = [](DWORD g) {
    return g == 9 ? std::vector<QueryComboItem>{{"计算机基础选修", 10}} : std::vector<QueryComboItem>{};
  };
  l.colleges = [] { return std::vector<QueryComboItem>{{"计算机学院", 1}}; };
  l.collegeTeachers = [](DWORD) { return std::vector<QueryComboItem>{{"黄磊", 1}}; };
  return l;
}

void Period(CQueryDialogModel& m) {
  m.times[IDC_Q_BEGIN] = kJan1;
  m.times[IDC_Q_END] = kJan31End;
}

// Compares whole statements, so doubled blanks and the order of the conditions count. Each dialog
// runs first with its default choices, and the two grouped ones again with filters added between
// the same head and tail.
TEST(TimeDialogs, GoldenTexts) {
  PinTz();
  QUERYCOND cond{};
  {
    CQPerJSDlg dlg(&cond);
    Period(dlg);
    dlg.edits[IDC_Q_TEXT] = "O'Brien";
    ASSERT_TRUE(dlg.OnOK());
    // The period reaches the statement as calendar days, so the last second of January becomes
    // 20260131. The apostrophe in the user name is doubled inside the quoted text.
    EXPECT_EQ(dlg.Sql(),
              "SELECT LogonName,TrueName,RoomName,UseDate,BeginTime,EndTime,UseJS,JSType,CourseName,TeacherName FROM "
              "tblJSLog WHERE  LogonName='O''Brien' AND  UseDate >= 20260101 AND UseDate <= 20260131 ORDER BY "
              "BeginTime");
  }
  {
    CQGetDepSum dlg(&cond, Lookups());
    Period(dlg);
    ASSERT_TRUE(dlg.OnOK());
    const std::string head =
        "SELECT d.DepName,a.RoomName,SUM(a.UseJS) AS SumJS,a.JSType FROM tblJSLog a,tblUser b,tblDepartment "
        "c,tblDepartment d WHERE a.LogonName=b.LogonName AND b.ClassID=c.depId AND c.ParentID=d.depId AND  UseDate >= "
        "20260101 AND UseDate <= 20260131";
    const std::string tail = " GROUP BY d.DepName, a.JSType, a.RoomName ORDER BY d.DepName, a.RoomName";
    // The first entry of both lists stands for no restriction and adds no condition.
    EXPECT_EQ(dlg.Sql(), head + tail);
    EXPECT_EQ(GbkFieldToUtf8(cond.text1), "全部学院");
    // The college is filtered by its id, a plain number, but the room by its name, which is why
    // the room needs quoting.
    dlg.combos[IDC_Q_KIND].sel = 1;
    dlg.combos[IDC_Q_ROOMNAME].sel = 1;
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.Sql(), head + " AND d.DepID=1 AND a.RoomName='O''Hara室'" + tail);
  }
  {
    CQueryJSByLogic dlg(&cond, Lookups());
    Period(dlg);
    const std::string head =
        "SELECT c.DepName,a.RoomName,SUM(a.UseJS) AS SumJS,a.JSType  FROM tblJSLog a,tblUser b,tblDepartment "
        "c,tblLogicClass d WHERE ((a.LogonName=b.LogonName AND d.Kind=2 AND b.ClassID=d.UserID AND d.ClassID=c.depID) "
        "OR  (a.LogonName=b.LogonName AND d.Kind=1 AND  b.UserID=d.UserID AND d.ClassID=c.depID ))  AND  UseDate >= "
        "20260101 AND UseDate <= 20260131";
    const std::string tail = " GROUP BY c.DepName, a.JSType, a.RoomName ORDER BY c.DepName, a.RoomName";
    ASSERT_TRUE(dlg.OnOK());  // "全体用户" and "所有机房"
    EXPECT_EQ(dlg.Sql(), head + tail);
    dlg.combos[IDC_Q_COURSEGROUP].sel = 1;
    // Setting sel only changes the model. This call stands for the list's change notice, on which
    // the dialog fills the course classes of group 9 and selects the first.
    dlg.OnComboChanged(IDC_Q_COURSEGROUP);
    ASSERT_EQ(dlg.combos[IDC_Q_COURSECLASS].Text(), "计算机基础选修");
    dlg.combos[IDC_Q_ROOMNAME].sel = 1;
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.Sql(), head + " AND d.ClassID=10 AND a.RoomName='O''Hara室'" + tail);
    EXPECT_EQ(GbkFieldToUtf8(cond.text1), "计算机基础选修");
    // No selection at all is different from the entry for all rooms: the dialog refuses and gives
    // a reason instead of querying without a filter.
    dlg.combos[IDC_Q_ROOMNAME].sel = -1;
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_FALSE(dlg.message.empty());
  }
}

// Each dialog compares what it compares: full moments, or calendar days.
TEST(AllDialogs, PeriodCheckTable) {
  // The day comparison depends on the zone, since the moments around noon must fall on the
  // intended local dates.
  PinTz();
  QUERYCOND cond{};
  PRESTATCOND pair{};
  const QueryLookups l = Lookups();
  struct Case {
    const char* name;
    // A factory rather than a dialog, so each case starts with a fresh model. The lambdas hold
    // cond, pair and l by reference, so those must live as long as the table.
    std::function<std::unique_ptr<CQueryDialogModel>()> make;
    bool days;            // compares yyyymmdd
    const char* message;  // nullptr: no check at all
  } cases[] = {
      {"usage totals", [&] { return std::make_unique<CGroupAll>(&cond, 0); }, false, kPeriodText},
      {"class sums", [&] { return std::make_unique<CQueryClassPerAll>(&cond, l); }, false, kPeriodText},
      {"room sums", [&] { return std::make_unique<CQueryPerAll>(&cond, l); }, false, kPeriodMustText},
      {"system log", [&] { return std::make_unique<CQAdminDlg>(&cond, l); }, false, kPeriodText},
      {"temporary fees",
       [&] {
         auto m = std::make_unique<CQueryTmp>(&cond, l, kTmpFeeByAdmin);
         return std::unique_ptr<CQueryDialogModel>(std::move(m));
       },
       false, kPeriodMustText},
      {"print jobs", [&] { return std::make_unique<CQPrintRecDlg>(&cond); }, false, kPeriodText},
      {"free print", [&] { return std::make_unique<CQFreePrintDepDlg>(&cond, l); }, false, kPeriodText},
      {"report", [&] { return std::make_unique<CQReportDlg>(&cond); }, false, kPeriodText},
      {"closed accounts", [&] { return std::make_unique<CDesUserQureyDlg>(&cond); }, false, nullptr},
      {"deposit details", [&] { return std::make_unique<CDepNameDlg>(&cond, l); }, false, kPeriodText},
      {"deposit sums of a class", [&] { return std::make_unique<CDepPerAll>(&cond, l); }, false, kPeriodText},
      {"deposit sums of all classes", [&] { return std::make_unique<CDepClassAll>(&cond, l); }, false, kPeriodText},
      {"deposit statements", [&] { return std::make_unique<CDepAdminAll>(&cond, 1); }, false, kPeriodText},
      {"machine-time details", [&] { return std::make_unique<CQPerJSDlg>(&cond); }, true, kPeriodDaysText},
      {"machine time by college", [&] { return std::make_unique<CQGetDepSum>(&cond, l); }, true, kPeriodDaysText},
      {"machine time by course class", [&] { return std::make_unique<CQueryJSByLogic>(&cond, l); }, true,
       kPeriodDaysText},
      {"reading-room statistics",
       [&] {
         QueryLookups rooms;
         UseFlatRooms(rooms, {{"阅览室", 1001}});
         return std::make_unique<CQUserStatDlg>(&cond, rooms, 0);
       },
       false, kPeriodText},
      {"reservation details", [&] { return std::make_unique<CQPreDetail>(&cond, kPreDetails, l); }, false,
       kPeriodMustText},
      {"reservation sums", [&] { return std::make_unique<CQPreDetail>(&cond, kPreClassSums, l); }, false,
       kPeriodMustText},
      {"teacher table", [&] { return std::make_unique<CQPreTeacher>(&cond, l); }, false, kPeriodMustText},
      {"reserved machine time", [&] { return std::make_unique<CQPreStat>(&pair, &cond); }, false, nullptr},
  };
  // Noon leaves room on both sides: one hour earlier is still the same day, 86400 seconds earlier
  // is the day before.
  const std::time_t noon = kJan1 + 12 * 3600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    // An hour earlier on the same day, then a day earlier, then equal moments.
    const std::pair<std::time_t, bool> ends[] = {
        {noon - 3600, c.days || !c.message}, {noon - 86400, !c.message}, {noon, true}};
    // An end at 11:00 passes where days are compared and fails where moments are. An end on the
    // previous day fails wherever there is a check. Equal moments pass everywhere, so a period of
    // zero length is allowed.
    for (const auto& [end, passes] : ends) {
      // The same model serves all three rounds, so both times are set again and the old message is
      // cleared; otherwise a message from an earlier refusal could pass for a new one.
      m->times[IDC_Q_BEGIN] = noon;
      m->times[IDC_Q_END] = end;
      m->message.clear();
      if (auto* admin = &m->combos[IDC_Q_ADMIN])
        admin->text = "admin";
      EXPECT_EQ(m->OnOK(), passes ? TRUE : FALSE) << end - noon;
      if (!passes) {
        EXPECT_EQ(m->message, c.message);
      }
    }
  }
}

// One grouped row of the reply. Type 0 is machine time within lessons and type 1 outside them, as
// the detail and statistics tests show by their labels.
JSSUMROW Js(const char* name, const char* room, int minutes, int type) {
  JSSUMROW r{};
  CopyToGbkField(r.name, name);
  CopyToGbkField(r.roomName, room);
  r.sumJS = minutes, r.jsType = type;
  return r;
}

// Times are minutes since midnight: a start of 485 is 08:05, and 65 minutes later, 550, is 09:10.
JSDETAILROW Use(const char* logon, int begin, int minutes, int type) {
  JSDETAILROW r{};
  CopyToGbkField(r.logonName, logon);
  CopyToGbkField(r.roomName, "一室");
  r.useDate = 20260105, r.beginTime = begin, r.endTime = begin + minutes, r.useJS = minutes, r.jsType = type;
  return r;
}

struct TimeFixture : PrintingFixture {
  void SetUp() override {
    PrintingFixture::SetUp();
    mgr.SetLookups(Lookups());
  }
};

// Five reply rows become two displayed rows, one per college, while the caption counts three, one
// per pair of college and room.
TEST_F(TimeFixture, GroupedSumsOverRoomsAndKinds) {
  // One college over two rooms and both kinds: one row; 135 minutes are 3 lessons, 136 are 4.
  Answer(5, RowBytes({Js("计算机学院", "一室", 60, 0), Js("计算机学院", "二室", 40, 0), Js("计算机学院", "一室", 35, 1),
                      Js("外国语学院", "一室", 136, 1), Js("计算机学院", "二室", 0, 1)}));
  ASSERT_TRUE(mgr.OnCommand(35040));
  EXPECT_EQ(codes, std::vector<DWORD>{0x290402});
  EXPECT_EQ(ui.layout, 57);
  EXPECT_EQ(ui.Cell(0, 2), "计算机学院");
  EXPECT_EQ(ui.Cell(0, 3), "所有机房");
  // Type 0 over both rooms: 60 + 40 = 100 minutes. Type 1 gives 35 + 0, and together they make
  // 135, or 2:15.
  EXPECT_EQ(ui.Cell(0, 4), " 1:40");
  EXPECT_EQ(ui.Cell(0, 5), " 0:35");
  EXPECT_EQ(ui.Cell(0, 6), " 2:15");
  // A lesson is 45 minutes and a started one counts in full: 135 / 45 is exactly 3, while 136
  // gives 4.
  EXPECT_EQ(ui.Cell(0, 7), "3");
  EXPECT_EQ(ui.Cell(1, 7), "4");
  // Row 2 stays unwritten between the two colleges and the total in row 3.
  EXPECT_EQ(ui.Cell(2, 2), "<none>");
  EXPECT_EQ(ui.Cell(3, 1), "总计");
  // 135 + 136 = 271 minutes.
  EXPECT_EQ(ui.Cell(3, 6), " 4:31");
  EXPECT_EQ(ui.Cell(3, 7), "7");
  // Three (name, room) entries.
  EXPECT_EQ(ui.caption, "部门机时统计查询 记录数:3 条件 全部学院 所有机房  2026/01/01-2026/01/31");
  EXPECT_EQ(ui.copied.kind, 23);
}

TEST_F(TimeFixture, DetailsAndStatistics) {
  ui.prepare = [](CQueryDialogModel& m) { m.edits[IDC_Q_TEXT] = "s1"; };
  Answer(2, RowBytes({Use("s1", 8 * 60 + 5, 65, 0), Use("s1", 14 * 60, 600, 1)}));
  ASSERT_TRUE(mgr.OnCommand(35039));
  EXPECT_EQ(codes, std::vector<DWORD>{0x290401});
  EXPECT_EQ(ui.Cell(0, 5), "2026-01-05");
  EXPECT_EQ(ui.Cell(0, 6), "08:05");
  EXPECT_EQ(ui.Cell(0, 7), "09:10");
  EXPECT_EQ(ui.Cell(0, 8), " 1:05");
  EXPECT_EQ(ui.Cell(0, 9), "课内机时");
  EXPECT_EQ(ui.Cell(1, 9), "课外机时");
  // Two records and an unused row put the total in row 3: 65 + 600 = 665 minutes.
  EXPECT_EQ(ui.Cell(3, 8), "11:05");
  EXPECT_EQ(ui.caption, "机时明细查询 记录数:2 用户名:s1  2026/01/01-2026/01/31");
  // Removed so that the search text s1 is not written into the next dialog.
  ui.prepare = nullptr;
  Answer(1, RowBytes({Js("计算机学院", "一室", 60, 1)}));
  ASSERT_TRUE(mgr.OnCommand(35041));
  EXPECT_EQ(ui.layout, 56);
  EXPECT_EQ((std::vector<std::string>{ui.Cell(0, 2), ui.Cell(0, 3), ui.Cell(0, 4), ui.Cell(0, 5)}),
            (std::vector<std::string>{"计算机学院", "课外机时", " 1:00", "一室"}));
  // With the cells gone, the value below can only come from ShowResult drawing the kept result
  // again. One record puts its total in row 2.
  ui.cells.clear();
  EXPECT_TRUE(mgr.ShowResult(49));
  EXPECT_EQ(ui.Cell(2, 4), " 1:00");
}

}  // namespace
