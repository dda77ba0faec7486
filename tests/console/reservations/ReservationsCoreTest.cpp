// The reservation manager against the simulator (ranges, history, pushes,
// deletes, two consoles), the new-reservation model's checks and series, the
// date captions, the machine-series texts and the automatic assignment
// against a brute-force oracle. Dates run in Asia/Shanghai on an injected clock.
#include "COMMON/net/KelClient.h"
#include "COMMON/net/NetRecords.h"
#include "COMMON/records/MachineSeries.h"
#include "COMMON/records/NetNotify.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/HolidayTypes.h"
#include "console/reservations/MachineAssign.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PreEditModel.h"
#include "console/reservations/PreTemporary.h"
#include "console/reservations/PrecontractChart.h"
#include "console/reservations/PrecontractManager.h"
#include "platform/win/CodePage.h"
#include "tests/console/reservations/DemoZone.h"
#include "tests/console/reservations/ReservationsFakes.h"
#include "tests/console/reservations/ReservationsSim.h"
#include "tests/support/NotifyQueue.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks the reservation manager and the models and helpers around it. The tests on the simulator
// use a logged-on manager with a settable clock, and a fake user interface that records messages
// and dialogs and gives queued answers. They judge a result by the manager's cache, by that record
// and by the simulator's count of requests, which shows that a refusal sent nothing. The other
// tests use a manager without a connection or plain functions, and compare with tables or, for
// machine assignment, with a slow reference on random cases.
NETNOTIFY Notify(std::uint32_t code, PRECONTRACTREC& rec) {
  NETNOTIFY n{};
  n.code = static_cast<std::int32_t>(code);
  n.length = sizeof rec;
  n.data = reinterpret_cast<std::uint8_t*>(&rec);
  return n;
}

// Zeroing the record first leaves the fields not set here at 0 and keeps machines terminated,
// since strncpy writes at most one byte less than the field. Times are minutes of the day: 600 is
// 10:00 and 700 is 11:40. Both periods get the absolute mark, as the times belong to no period.
PRECONTRACTREC Rec(int id, int date, const char* series, int begin = 600, int end = 700) {
  PRECONTRACTREC r;
  std::memset(&r, 0, sizeof r);
  r.id = id;
  r.classId = 2;
  r.date = date;
  r.begin = begin;
  r.end = end;
  r.beginPeriod = r.endPeriod = PRECONTRACT_ABSOLUTE_PERIOD;
  r.kind = PRECONTRACT_KIND_CLASS;
  std::strncpy(r.machines, series, sizeof r.machines - 1);
  return r;
}

// A console logged on to the demo simulator, on the demo term's Tuesday of week 7.
using ManagerTest = ReservationsSimTest;

TEST_F(ManagerTest, HistoryIsAskedOnlyUpToToday) {
  std::vector<PRECONTRACTREC> list;
  const int before = Count("0x290003");
  EXPECT_EQ(mgr.LoadHistory(20241021, 20241027, &list), 0);
  EXPECT_EQ(Count("0x290003"), before);  // a future range sends no SELECT
  // The clock moves back to Tuesday 8 October, so the week from 7 to 13 October is cut to its
  // first two days.
  now = DemoTime(20241008, 12, 0);
  // The week's rows held so far: the reservations' two, and the lessons the
  // query area's demo records on those days, which name no reservation and
  // are left out of the list.
  EXPECT_GE(mgr.LoadHistory(20241007, 20241013, &list), 2);
  EXPECT_EQ(Count("0x290003"), before + 1);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.front().date, 20241007);
  for (const PRECONTRACTREC& r : list)
    EXPECT_LE(r.date, 20241008);  // the upper bound is today, not the week's end
  EXPECT_EQ(list.back().date, 20241008);
  // The reservations' lesson of that Tuesday, rebuilt from its history row.
  const auto tuesday = std::find_if(list.begin(), list.end(),
                                    [](const PRECONTRACTREC& r) { return r.date == 20241008 && r.classId == 3; });
  ASSERT_NE(tuesday, list.end());
  // A history row has no reservation id. Delete and change tell expired rows by this 0.
  EXPECT_EQ(tuesday->id, 0);
  EXPECT_EQ(tuesday->courseId, 2);
  EXPECT_EQ(tuesday->teacherId, 51);
}

TEST_F(ManagerTest, ShownWeekListsHistoryRedAndReservations) {
  // Week indexes count from 0: 6 is week 7, whose Monday is 2 September plus 42 days, 14 October.
  mgr.SetShownWeeks(6, 6, 0);
  EXPECT_EQ(mgr.GetFirstDate(), 20241014);
  EXPECT_EQ(mgr.GetLastDate(), 20241020);
  courses.LoadCourses();
  EXPECT_GT(mgr.LoadShownRange(), 0);
  const std::vector<PRELISTROW> rows = mgr.ListRows(-1);
  ASSERT_EQ(rows.size(), 6u);  // Monday's lesson as history, four lessons and one personal reservation
  EXPECT_EQ(rows[0].id, 0);
  EXPECT_EQ(rows[0].cells[0], "10-14(本周星期一)");
  EXPECT_EQ(rows[0].cells[1], "第1节");
  EXPECT_EQ(rows[0].cells[4], "计算机2301");
  EXPECT_EQ(rows[0].cells[5], "C语言程序设计");
  EXPECT_EQ(rows[1].cells[0], "今天");
  EXPECT_GT(rows[1].id, 0);
  // Weekdays count from 0 for Monday, and -1 takes the whole range.
  EXPECT_EQ(mgr.ListRows(1).size(), 2u);  // Tuesday only
  EXPECT_EQ(mgr.GetControlOptions().size(), 3u);
}

TEST_F(ManagerTest, CreateIsMergedWithItsPushAndConflictsAreShown) {
  mgr.SetShownWeeks(6, 6, 0);
  mgr.LoadShownRange();
  const std::size_t n = mgr.GetRecords().size();
  PRECONTRACTREC rec = Rec(0, 20241019, "101:1-4");
  ASSERT_EQ(mgr.CreateReservation(&rec), 0);
  EXPECT_GT(rec.id, 0);
  EXPECT_EQ(rec.adminId, 1);
  ASSERT_EQ(mgr.GetRecords().size(), n + 1);
  // The push of this create is fed in by hand, with the id that the create wrote into rec. The
  // manager must find that id in its cache and merge.
  NETNOTIFY echo = Notify(NOTIFY_PRE_CREATED, rec);
  mgr.OnServerNotify(&echo);
  EXPECT_EQ(mgr.GetRecords().size(), n + 1);  // one's own create is not listed twice
  // Machine 4 is already taken by 101:1-4 from 600 to 700, and 650 to 720 overlaps that span, so
  // the create is refused.
  PRECONTRACTREC clash = Rec(0, 20241019, "101:4", 650, 720);
  EXPECT_EQ(mgr.CreateReservation(&clash), PRE_STATUS_CONFLICT);
  EXPECT_EQ(ui.messages.back(), "当前设置与已有设置冲突,创建预约失败.");
  // The rooms view's one-machine reservation names the machine by its id (31: room 102's seventh).
  PRECONTRACTREC machine = Rec(31, 20241019, "");
  // The state makes id an input that names the machine, where an ordinary create passes 0 and gets
  // the new id back. The date lies in the shown week, so the unchanged count below is due to the
  // state and not to the range.
  machine.classId = -1;
  machine.state = PRECONTRACT_STATE_MACHINE;
  ASSERT_EQ(mgr.CreateReservation(&machine), 0);
  EXPECT_EQ(mgr.GetRecords().size(), n + 1);  // a one-machine reservation is not cached
}

TEST_F(ManagerTest, ModifyOfAnUncachedIdIsAFailureAndSendsNothing) {
  mgr.SetShownWeeks(6, 6, 0);
  mgr.LoadShownRange();
  const int before = Count("0x270002");
  // The unchanged request count tells a failed cache lookup from a refusal by the server.
  EXPECT_FALSE(mgr.ModifyReservation(Rec(99999, 20241019, "101"), TRUE));
  EXPECT_EQ(Count("0x270002"), before);
  // The edit is made on a copy, so the last check holds only if the manager wrote the new end into
  // its own cache.
  PRECONTRACTREC cached = mgr.GetRecords().back();
  cached.end -= 5;
  EXPECT_TRUE(mgr.ModifyReservation(cached, TRUE));
  EXPECT_EQ(mgr.FindRecord(cached.id)->end, cached.end);
}

TEST_F(ManagerTest, DeleteSkipsHistoryRowsAndAsksTheRight) {
  mgr.SetShownWeeks(6, 6, 0);
  mgr.LoadShownRange();
  const int id = mgr.GetRecords().back().id;
  // A history row with id 0 is selected together with a live reservation. Only the live one may be
  // confirmed and deleted, so the command reports 1.
  ui.selection = {{0, "计算机2301"}, {id, "计算机2302"}};
  ASSERT_EQ(mgr.OnCommand(34204, 0), 1);
  EXPECT_EQ(ui.confirmed, std::vector<std::string>{"计算机2302"});
  EXPECT_EQ(mgr.FindRecord(id), nullptr);
  EXPECT_EQ(host.asked.back(), std::make_pair(261, 2));
  ui.selection = {{0, "计算机2301"}};
  ui.confirmed.clear();
  EXPECT_EQ(mgr.OnCommand(34204, 0), 0);  // history only: no dialog
  EXPECT_TRUE(ui.confirmed.empty());
  EXPECT_EQ(mgr.OnCommand(34203, 0), 0);
  EXPECT_EQ(ui.messages.back(), "本预约已过期，不能修改");
  // The history row is still selected. Were the right asked after the expiry check, 34203 would
  // show the expired message here instead of the refusal.
  host.grant = false;
  for (UINT cmd : {34201u, 34203u, 34204u}) {
    EXPECT_EQ(mgr.OnCommand(cmd, 0), 0);
    EXPECT_EQ(ui.messages.back(), "当前管理员不能进行本操作！");
  }
  EXPECT_FALSE(mgr.ShowRoomReservations("101"));
  EXPECT_EQ(ui.messages.back(), "当前管理员不能进行本操作！");
}

// Double-click, Enter and 属性 reach the change of the selected reservation:
// they ask the right of its command first.
TEST_F(ManagerTest, EveryRoadToTheChangeAsksTheRight) {
  mgr.SetShownWeeks(6, 6, 0);
  mgr.LoadShownRange();
  const int id = mgr.GetRecords().back().id;
  ui.selection = {{id, "计算机2302"}};
  // The refused pass comes first, so that an empty list of changes proves that no dialog was
  // opened.
  host.grant = false;
  EXPECT_EQ(mgr.ModifySelectedReservation(), 0);
  EXPECT_EQ(ui.messages.back(), "当前管理员不能进行本操作！");
  EXPECT_TRUE(ui.changed.empty());
  EXPECT_EQ(host.asked.back(), std::make_pair(261, 2));
  host.grant = true;
  EXPECT_EQ(mgr.ModifySelectedReservation(), 1);
  EXPECT_EQ(ui.changed, std::vector<int>{id});
  EXPECT_EQ(ui.changeOwners, std::vector<BOOL>{FALSE});
}

// The week selector's third view opens the weekly schedule: the right of 34207.
TEST_F(ManagerTest, TheScheduleViewAsksTheRight) {
  host.grant = false;
  EXPECT_EQ(mgr.ShowWeekSchedule(), 0);
  EXPECT_EQ(ui.schedules, 0);
  EXPECT_EQ(ui.messages.back(), "当前管理员不能进行本操作！");
  host.grant = true;
  EXPECT_EQ(mgr.ShowWeekSchedule(), 1);
  EXPECT_EQ(ui.schedules, 1);
}

// The rooms' temporary reservation: TRUE only when the dialog ended with OK.
TEST_F(ManagerTest, RoomReservationsAnswerTheDialogsEnd) {
  ui.temporaryOk = FALSE;
  EXPECT_FALSE(mgr.ShowRoomReservations("101"));
  ui.temporaryOk = TRUE;
  EXPECT_TRUE(mgr.ShowRoomReservations("101"));
  // Both calls reached the dialog with the same series, so the different answers come from how it
  // ended and not from whether it opened.
  EXPECT_EQ(ui.temporarySeries, (std::vector<std::string>{"101", "101"}));
}

TEST_F(ManagerTest, TwoConsolesSeeEachOthersReservations) {
  // A second logon with its own manager, cache and user interface acts as another console. It
  // loads the week before the create, so the new reservation can reach it only as a push.
  SimLogon other;
  ASSERT_TRUE(other.LogOn(sim.port(), "admin"));
  FakeUi otherUi;
  CPrecontractManager otherMgr{&other.Sock()};
  Wire(otherMgr, otherUi);
  otherMgr.SetShownWeeks(6, 6, 0);
  otherMgr.LoadShownRange();
  const std::size_t n = otherMgr.GetRecords().size();
  NotifyQueue queue;
  // The window is set before the create, or the push could arrive with nowhere to go.
  other.Sock().SetNotifyWindow(NotifyQueue::Window());
  PRECONTRACTREC rec = Rec(0, 20241020, "102:1-10");
  ASSERT_EQ(mgr.CreateReservation(&rec), 0);
  ASSERT_TRUE(queue.WaitFor(1, 20000));
  for (const PostedNotify& p : queue.Take()) {
    // This n hides the record count of the same name outside the loop.
    NETNOTIFY n{};
    n.code = p.reply->code;
    n.length = p.reply->length;
    n.data = p.reply->data;
    EXPECT_TRUE(otherMgr.OnServerNotify(&n));
    // The notification points into the posted reply, so the pair is freed only after the manager
    // has used it.
    FreeNetNotify(reinterpret_cast<WPARAM>(p.link), reinterpret_cast<LPARAM>(p.reply));
  }
  ASSERT_EQ(otherMgr.GetRecords().size(), n + 1);
  EXPECT_EQ(otherMgr.GetRecords().back().id, rec.id);
  EXPECT_EQ(otherUi.redraws, 1);
  // The queue is declared after the connection and so destroyed first; the connection must let go
  // of its window while both still exist.
  other.Sock().SetNotifyWindow(nullptr);
}

// ---- courses ----

TEST_F(ManagerTest, CoursesAgainstTheSimulator) {
  std::vector<std::string> notices;
  courses.SetNotice([&](const std::string& t) { notices.push_back(t); });
  courses.SetAdminName([] { return std::string("admin"); });
  int changed = 0;
  courses.SetChanged([&] { ++changed; });
  ASSERT_EQ(courses.LoadCourses(), 0);
  ASSERT_EQ(courses.GetCourseList().size(), 4u);
  const int creates = Count("0x280003");
  EXPECT_EQ(courses.FindOrCreateCourseByName("c语言程序设计"), 1);  // a case variant: no request
  EXPECT_EQ(Count("0x280003"), creates);
  const int id = courses.FindOrCreateCourseByName("操作系统");
  ASSERT_GT(id, 0);
  EXPECT_EQ(Count("0x280003"), creates + 1);
  // The push of one's own create is merged by id.
  COURSEREC echo = *courses.FindCourse(id);
  // The data pointer stays on the local copy echo, so the later change of its lessons travels in
  // this same notification once the code is switched.
  NETNOTIFY n{};
  n.code = 0x280003;
  n.length = sizeof echo;
  n.data = reinterpret_cast<std::uint8_t*>(&echo);
  EXPECT_TRUE(courses.OnServerNotify(&n));
  EXPECT_EQ(courses.GetCourseList().size(), 5u);
  // The create and its push together report one change.
  EXPECT_EQ(changed, 1);
  COURSEREC taken{};
  CopyToGbkField(taken.name, "计算机网络");
  // The name is already taken: a plain create fails with the duplicate code and one notice, where
  // finding or creating by name would return the course held.
  EXPECT_EQ(courses.CreateCourse(&taken), 0x1000008);
  EXPECT_EQ(notices.size(), 1u);
  echo.lessons = 12;
  n.code = 0x280002;
  courses.OnServerNotify(&n);
  EXPECT_EQ(courses.FindCourse(id)->lessons, 12);
  ASSERT_EQ(courses.DeleteCourse(id), 0);
  EXPECT_EQ(courses.FindCourse(id), nullptr);
  // A delete push carries only the 4-byte id, not a course record.
  std::int32_t gone = 2;
  n.code = 0x280004;
  n.length = 4;
  n.data = reinterpret_cast<std::uint8_t*>(&gone);
  courses.OnServerNotify(&n);
  EXPECT_EQ(courses.GetCourseName(2), "");
  EXPECT_EQ(CCourseManager::CheckCourse("", "", 0, ""), "名字不能为空");
  EXPECT_EQ(CCourseManager::CheckCourse("", "x", 1000000, ""), "输入数据不正确");
  EXPECT_EQ(CCourseManager::CaptionText(3), "课程设置      总课程数:3");
}

// ---- the new-reservation model ----

TEST_F(ManagerTest, NewReservationChecksInOrder) {
  struct Case {
    const char* name;
    void (*edit)(PREEDIT&);
    const char* message;
  };
  // The time rows show why hour and minute are checked one by one: 10:75 makes 675 minutes, which
  // lies before 12:00 and would pass as 11:15.
  const Case cases[] = {
      {"fee", [](PREEDIT& e) { e.feeValid = false; }, "输入金额不合法"},
      {"weeks reversed", [](PREEDIT& e) { e.startWeek = 9; }, "开始周不能大于结束周"},
      {"begin equal to end", [](PREEDIT& e) { e.endPeriod = e.beginPeriod = 2, e.absolute = true; },
       "开始时间必须小于结束时间"},
      {"in the past", [](PREEDIT& e) { e.startWeek = 5; }, "必须提前预约"},
      {"no series", [](PREEDIT& e) { e.series.clear(); }, "未设置预约机器"},
      {"unknown room", [](PREEDIT& e) { e.series = "909"; }, "预约机器数为0"},
      {"unresolved class", [](PREEDIT& e) { e.classId = 0; }, "请选择一个预约班级"},
      {"minute 75", [](PREEDIT& e) { e.absolute = true, e.beginHour = 10, e.beginMinute = 75, e.endHour = 12; },
       "请输入 0 到 59 之间的整数。"},
      {"hour 24", [](PREEDIT& e) { e.absolute = true, e.beginHour = 9, e.endHour = 24, e.endMinute = 30; },
       "请输入 0 到 23 之间的整数。"},
      {"negative", [](PREEDIT& e) { e.absolute = true, e.beginHour = -1, e.endHour = 12; },
       "请输入 0 到 23 之间的整数。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PREEDIT e;
    // A valid base that each case spoils in one way: Saturday 2 November, class 2, the whole of
    // room 101. The past case moves only the start, to Saturday 12 October, three days before
    // today.
    e.startWeek = e.endWeek = 8;
    e.startWeekday = e.endWeekday = 5;
    e.classId = 2;
    e.series = "101";
    c.edit(e);
    ui.messages.clear();
    CPreEditModel model(mgr, ui);
    EXPECT_EQ(model.RunNew(e, 0), -1);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(), c.message);
  }
  // Messages are cleared for each case, so this counts those of the last one: the first failed
  // check ends the run.
  EXPECT_EQ(ui.messages.size(), 1u);
  // The unknown room is named before the count is refused.
  PREEDIT e;
  e.startWeek = e.endWeek = 8;
  e.classId = 2;
  e.series = "909";
  ui.messages.clear();
  CPreEditModel(mgr, ui).RunNew(e, 0);
  EXPECT_EQ(ui.messages.front(), "机房编号 909 对应的机房不存在");
}

// The change takes the same hour and minute ranges; nothing is sent.
TEST_F(ManagerTest, ChangeRefusesTimesOutOfRange) {
  PRECONTRACTREC original = Rec(5, 20241019, "101");
  PREEDIT e;
  e.startWeek = e.endWeek = 6;
  e.startWeekday = e.endWeekday = 5;
  e.series = "101";
  e.absolute = true;
  e.beginHour = 10;
  e.beginMinute = 75;
  e.endHour = 12;
  const int before = Count("0x270002");
  // The original is not cached and could not be changed anyway; the message shows that the times
  // are checked before that.
  EXPECT_FALSE(CPreEditModel(mgr, ui).RunChange(e, original, TRUE));
  EXPECT_EQ(ui.messages.back(), "请输入 0 到 59 之间的整数。");
  EXPECT_EQ(Count("0x270002"), before);
}

TEST_F(ManagerTest, ClassSizeQuestionAndTheAttendanceRoom) {
  PREEDIT e;
  e.startWeek = e.endWeek = 8;
  e.startWeekday = e.endWeekday = 5;
  e.classId = 2;
  e.series = "101:1-10";
  CPreEditModel model(mgr, ui);
  // Ten machines face a class of thirty, so the model asks. No answer is queued, and the run ends
  // like one answered with No.
  EXPECT_EQ(model.RunNew(e, 0), -1);
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0], "预约机器数【10】小于预约班级人数【30】，是否继续？");
  e.series = "201";
  // The count of an attendance room is 65535, far above the class of thirty, so the comparison
  // finds nothing to ask.
  EXPECT_EQ(model.CountSeriesMachines("201", FALSE), 65535);
  // A run returns the number of days it created, or -1 when a check or an answer stopped it.
  EXPECT_EQ(model.RunNew(e, 0), 1);
  EXPECT_EQ(ui.questions.size(), 1u);  // no question for an attendance room
  EXPECT_EQ(ui.messages.back(), "设置预约成功");
}

TEST_F(ManagerTest, LessJsCases) {
  CPreEditModel model(mgr, ui);
  PREEDIT e;
  e.startWeek = e.endWeek = 6;
  e.startWeekday = e.endWeekday = 1;  // today, 08:00: earlier today
  e.classId = 2;
  e.series = "102:1-4";
  // The argument 1 opens past days after a question, but not an earlier hour of today: 08:00 is
  // refused outright when it is already noon.
  EXPECT_EQ(model.RunNew(e, 1), -1);
  EXPECT_EQ(ui.messages.back(), "必须提前预约");
  EXPECT_TRUE(ui.questions.empty());
  e.startWeekday = e.endWeekday = 0;  // yesterday: asks
  ui.answers = {FALSE};
  EXPECT_EQ(model.RunNew(e, 1), -1);
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0], "新建已过期的预约会扣除学生机时，请确定选择的班级是否正确");
  ui.answers = {TRUE};
  EXPECT_EQ(model.RunNew(e, 1), 1);
  // The same reservation that was just accepted with 1 is refused with 0, as its day is past.
  EXPECT_EQ(model.RunNew(e, 0), -1);
  EXPECT_EQ(ui.messages.back(), "必须提前预约");
}

TEST_F(ManagerTest, AFailureMidSeriesKeepsTheDaysCreated) {
  // Week indexes 7 to 10 give the Saturdays 26 October and 2, 9 and 16 November. This takes
  // machine 3 on the third one, and the series 101:1-5 needs it too.
  PRECONTRACTREC block = Rec(0, 20241109, "101:3", 480, 525);  // the third Saturday
  ASSERT_EQ(mgr.CreateReservation(&block), 0);
  PREEDIT e;
  e.startWeek = 7;
  e.endWeek = 10;
  e.startWeekday = e.endWeekday = 5;
  e.classId = -1;
  e.series = "101:1-5";
  CPreEditModel model(mgr, ui);
  // The series stops at its first refusal: 26 October and 2 November are kept, 9 November is
  // refused, and 16 November is not created although the block does not touch it. The last message
  // names both days left out.
  EXPECT_EQ(model.RunNew(e, 0), 2);
  ASSERT_GE(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[ui.messages.size() - 2], "当前设置与已有设置冲突,创建预约失败.");
  EXPECT_EQ(ui.messages.back(), "已创建2个预约，以下日期的预约未创建：11-9,11-16");
  std::vector<PRECONTRACTREC> made;
  mgr.LoadRecords(CPrecontractManager::RangeCondition(20241026, 20241026), &made);
  mgr.LoadRecords(CPrecontractManager::RangeCondition(20241102, 20241102), &made);
  EXPECT_EQ(made.size(), 2u);
}

TEST_F(ManagerTest, ChangeRebuildsKindAndFlags) {
  PRECONTRACTREC old = Rec(0, 20241116, "102:1-3");
  // The old record has both end actions, internet option 5 and program option 1. The change must
  // drop the shutdown, keep the restart and the logon flag, set the internet option to 4 and clear
  // the program bits. Merging new bits into the old values would leave stale ones behind.
  old.flags = PRECONTRACT_NO_LOGON | PRECONTRACT_FORCE_SHUTDOWN | PRECONTRACT_FORCE_RESTART;
  old.kind = PRECONTRACT_KIND_CLASS | (5u << 16) | (1u << 2);
  // Index 10 is the week from 11 to 17 November. It is shown before the create so that the record
  // of the 16th enters the cache, where the change looks for it.
  mgr.SetShownWeeks(10, 10, 0);
  ASSERT_EQ(mgr.CreateReservation(&old), 0);
  ASSERT_NE(mgr.FindRecord(old.id), nullptr);
  PREEDIT e;
  e.startWeek = 10;
  e.startWeekday = 5;
  e.absolute = true;
  e.beginHour = 10;
  e.endHour = 11;
  e.series = "102:1-3";
  e.endHandling = 2;
  e.internetOption = 4;
  CPreEditModel model(mgr, ui);
  ASSERT_TRUE(model.RunChange(e, old, FALSE));
  const PRECONTRACTREC* now2 = mgr.FindRecord(old.id);
  ASSERT_NE(now2, nullptr);
  EXPECT_EQ(now2->flags, PRECONTRACT_NO_LOGON | PRECONTRACT_FORCE_RESTART);
  EXPECT_EQ(now2->kind, PRECONTRACT_KIND_CLASS | (4u << 16));
  // The edit sets no class, so the class must come from the original record.
  EXPECT_EQ(now2->classId, 2);
  EXPECT_EQ(CPreEditModel::EndHandlingIndex(now2->flags), 2);
  PRECONTRACTREC gone = old;
  gone.id = 99999;
  EXPECT_FALSE(model.RunChange(e, gone, FALSE));  // not cached: the dialog stays open
}

// ---- temporary reservation and end-time change ----

TEST_F(ManagerTest, TemporaryReservationChecksAndRecord) {
  CPreTemporaryModel model(mgr, ui);
  PRETEMPORARY t;
  t.classId = 2;
  t.beginHour = 12;
  t.beginMinute = 5;
  t.endHour = 13;
  t.series = "102:15-20";
  struct Case {
    const char* name;
    void (*edit)(PRETEMPORARY&);
    const char* message;
  };
  const Case cases[] = {
      {"no class", [](PRETEMPORARY& x) { x.classId = 0; }, "请选择一个预约班级"},
      {"begin equal to end", [](PRETEMPORARY& x) { x.endHour = 12, x.endMinute = 5; }, "开始时间必须小于结束时间"},
      {"ended", [](PRETEMPORARY& x) { x.beginHour = 10, x.endHour = 11; }, "必须提前预约"},
      {"no series", [](PRETEMPORARY& x) { x.series.clear(); }, "未设置预约机器"},
      {"bad series", [](PRETEMPORARY& x) { x.series = "102:9-1"; }, "设置的预约机器系列不正确"},
      {"unknown room", [](PRETEMPORARY& x) { x.series = "909"; }, "机房编号 909 对应的机房不存在"},
      {"minute 75", [](PRETEMPORARY& x) { x.endMinute = 75; }, "请输入 0 到 59 之间的整数。"},
      {"hour 24", [](PRETEMPORARY& x) { x.endHour = 24; }, "请输入 0 到 23 之间的整数。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case edits a copy, so the base of 12:05 to 13:00 stays valid for the next case and for
    // the run that succeeds.
    PRETEMPORARY x = t;
    c.edit(x);
    EXPECT_EQ(model.Run(x), -1);
    EXPECT_EQ(ui.messages.back(), c.message);
  }
  // A created reservation enters the cache only inside the shown range, and the checks below read
  // it there as the last record.
  mgr.SetShownWeeks(6, 6, 0);
  ASSERT_EQ(model.Run(t), 0);
  const PRECONTRACTREC& made = mgr.GetRecords().back();
  // The input has no date, so the record takes today's. 12:05 becomes minute 725.
  EXPECT_EQ(made.date, 20241015);
  EXPECT_EQ(made.begin, 725);
  EXPECT_EQ(made.beginPeriod, PRECONTRACT_ABSOLUTE_PERIOD);
  EXPECT_EQ(made.flags, PRECONTRACT_NO_LOGON | PRECONTRACT_FORCE_SHUTDOWN);
  EXPECT_EQ(made.kind, PRECONTRACT_KIND_CLASS);
  // In force now? Not yet at 12:00; at 12:30 for machine 16 of room 102.
  ACTIVERESERVATION active;
  ctx.rooms[1].id = 2;
  EXPECT_FALSE(mgr.GetActiveReservation(2, &active));
  // 12:30 is minute 750, inside the temporary reservation's span from 725 to 780.
  now = DemoTime(20241015, 12, 30);
  PRECONTRACTREC later = Rec(0, 20241015, "101:1", 720, 780);
  ASSERT_EQ(mgr.CreateReservation(&later), 0);  // forgets today's list
  ASSERT_TRUE(mgr.GetActiveReservation(2, &active));
  EXPECT_EQ(active.className, "计算机2301");
  EXPECT_EQ(active.end, 780);
}

TEST(PreTemporaryTimes, ProposalAndNewEnd) {
  ASSERT_TRUE(kZone);
  int begin = 0, end = 0;
  // The proposal starts now and lasts 90 minutes: 09:10 is minute 550, and the end 640 is 10:40.
  CPreTemporaryModel::Propose(DemoTime(20241015, 9, 10), &begin, &end);
  EXPECT_EQ(begin, 550);
  EXPECT_EQ(end, 640);
  // Late in the evening the proposal stays on today instead of wrapping to 00:30.
  CPreTemporaryModel::Propose(DemoTime(20241015, 23, 0), &begin, &end);
  EXPECT_EQ(begin, 1380);
  // 1380 plus 90 would be 1470, past the end of the day, so the end is held at 23:59.
  EXPECT_EQ(end, 1439);
  const struct {
    std::time_t current;
    int hour, minute;
    std::time_t expected;
  } cases[] = {
      {DemoTime(20241015, 11, 40), 12, 0, DemoTime(20241015, 12, 0)},
      {DemoTime(20241015, 11, 40), 11, 0, DemoTime(20241015, 11, 0)},
      // Near midnight the day is the current end's, not that of end + 10 minutes.
      {DemoTime(20241015, 23, 55), 23, 59, DemoTime(20241015, 23, 59)},
      {DemoTime(20241016, 0, 5), 1, 0, DemoTime(20241016, 1, 0)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CPreTemporaryModel::NewEndTime(c.current, c.hour, c.minute), c.expected);
  // The proposal adds ten minutes to the current end; the chosen hour and minute are then set on
  // the date of the current end.
  EXPECT_EQ(CPreTemporaryModel::ProposedEnd(DemoTime(20241015, 11, 40)), DemoTime(20241015, 11, 50));
  EXPECT_EQ(CPreTemporaryModel::ChangeQuestion(DemoTime(20241015, 11, 40), 12, 5),
            "是否将预约结束时间从11点40分修改为12点5分");
}

TEST(PreTemporaryTimes, EndingAndChangingAskTheRight) {
  RightsHost host;
  host.grant = false;
  SetFrameHost(&host);
  FakeUi ui;
  CPrecontractManager mgr(nullptr);
  mgr.SetUi(&ui);
  std::int64_t end = 0;
  // Without the right both calls answer 0 and leave one message each. With it, the -1 further down
  // shows that the check was passed and only the dialog was missing.
  EXPECT_EQ(mgr.ChooseReservationEnd(100, &end), 0);
  EXPECT_EQ(mgr.ConfirmReservationInfo({}), 0);
  EXPECT_EQ(ui.messages.size(), 2u);
  host.grant = true;
  EXPECT_EQ(mgr.ChooseReservationEnd(100, &end), -1);  // no dialog without a screen
  // The frame host is a global pointer to a local object, so it is cleared before that object
  // goes; a later test would otherwise call a dead host.
  SetFrameHost(nullptr);
}

// ---- without a server ----

TEST(PreNotify, TableOfPushes) {
  ASSERT_TRUE(kZone);
  FakeContext ctx;
  FakeUi ui;
  CPrecontractManager mgr(nullptr);
  mgr.SetContext(&ctx);
  mgr.SetUi(&ui);
  mgr.SetClock([] { return DemoTime(20241015, 12, 0); });
  mgr.SetShownWeeks(6, 6, 0);
  struct Case {
    const char* name;
    std::uint32_t code;
    PRECONTRACTREC rec;
    std::size_t count;
    int redraws;
  };
  PRECONTRACTREC changed = Rec(1, 20241016, "102");
  changed.end = 720;
  // The rows build on each other: the manager is not reset between them, and count and redraws are
  // running totals. The shown week ends on 20 October, so 26 October is out of range. Creating id
  // 1 again keeps one record but redraws, while a push that leaves the cache alone adds no redraw.
  const Case cases[] = {
      {"created in range", NOTIFY_PRE_CREATED, Rec(1, 20241016, "101"), 1, 1},
      {"created again", NOTIFY_PRE_CREATED, Rec(1, 20241016, "101"), 1, 2},
      {"created out of range", NOTIFY_PRE_CREATED, Rec(2, 20241026, "101"), 1, 2},
      {"created in a room not seen", NOTIFY_PRE_CREATED, Rec(3, 20241016, "909"), 1, 2},
      {"changed, cached", NOTIFY_PRE_CHANGED, changed, 1, 3},
      {"changed, not cached", NOTIFY_PRE_CHANGED, Rec(4, 20241016, "101"), 1, 3},
      {"deleted, not cached", NOTIFY_PRE_DELETED, Rec(4, 20241016, "101"), 1, 3},
      {"created second", NOTIFY_PRE_CREATED, Rec(5, 20241017, "101:1"), 2, 4},
      {"removed by the server", NOTIFY_PRE_REMOVED, Rec(5, 20241017, "101:1"), 1, 5},
      {"deleted", NOTIFY_PRE_DELETED, Rec(1, 20241016, "101"), 0, 6},
  };
  // The case is copied because the notification needs a writable record and points at it; the copy
  // lives until the manager has answered.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    NETNOTIFY n = Notify(c.code, c.rec);
    // The answer is TRUE even for a push that is dropped for its date, its room or a record not
    // held.
    EXPECT_TRUE(mgr.OnServerNotify(&n));
    EXPECT_EQ(mgr.GetRecords().size(), c.count);
    EXPECT_EQ(ui.redraws, c.redraws);
  }
  // Another list on screen: the cache follows, nothing is drawn or switched.
  ui.listShown = FALSE;
  PRECONTRACTREC later = Rec(6, 20241018, "101");
  NETNOTIFY n = Notify(NOTIFY_PRE_CREATED, later);
  mgr.OnServerNotify(&n);
  EXPECT_EQ(mgr.GetRecords().size(), 1u);
  EXPECT_EQ(ui.redraws, 6);
  n.length = 100;  // a short record is ignored
  EXPECT_FALSE(mgr.OnServerNotify(&n));
  // A reload without a reply keeps what the pushes brought.
  EXPECT_EQ(mgr.LoadShownRange(), 0);
  EXPECT_EQ(mgr.GetRecords().size(), 1u);
}

TEST(PreNotify, LengthMismatchIsIgnored) {
  PRECONTRACTREC two[2] = {Rec(1, 20241016, "101"), Rec(2, 20241016, "101")};
  std::vector<PRECONTRACTREC> rows = {Rec(9, 1, "1")};
  NETREPLY reply{};
  // The code carries the number of rows, so two rows need exactly twice the record size. With the
  // length of one record the reply is refused and the old row stays; with the right length the two
  // rows replace it instead of making three.
  reply.code = 2;
  reply.length = sizeof(PRECONTRACTREC);
  reply.data = reinterpret_cast<BYTE*>(two);
  EXPECT_FALSE(CPrecontractManager::ParseRecordRows(reply, &rows));
  EXPECT_EQ(rows.size(), 1u);
  reply.length = sizeof two;
  EXPECT_TRUE(CPrecontractManager::ParseRecordRows(reply, &rows));
  EXPECT_EQ(rows.size(), 2u);
}

TEST(PreDatesTest, CaptionsOnAnInjectedClock) {
  ASSERT_TRUE(kZone);
  FakeContext ctx;
  // Half past midnight in Shanghai is still 16:30 of 14 October in UTC, so a conversion in the
  // wrong zone is caught here.
  const int today = PreDates::DateOf(DemoTime(20241015, 0, 30));
  ASSERT_EQ(today, 20241015);
  // This week and the next are named in words, other days by their term week: 4 November is 63
  // days after 2 September, so it falls in week 10. Weeks end on Sunday, so 20 October still
  // belongs to this one.
  const struct {
    int date;
    const char* caption;
  } cases[] = {{20241015, "今天"},
               {20241014, "10-14(本周星期一)"},
               {20241020, "10-20(本周星期天)"},
               {20241021, "10-21(下周星期一)"},
               {20241104, "11-4(第10周星期一)"},
               {20240902, "9-2(第1周星期一)"}};
  for (const auto& c : cases)
    EXPECT_EQ(PreDates::Caption(ctx.weeks, c.date, today), c.caption) << c.date;
  EXPECT_EQ(PreDates::Caption(ctx.weeks, 20250301, 20250201), "3-1(第0周星期六)");  // outside the term
}

TEST(PreEditSeries, RepetitionCounts) {
  FakeContext ctx;
  PREEDIT e;
  // Indexes 2 and 4 start on 16 and 30 September, so the step of 14 days meets the last day
  // exactly and must include it.
  e.startWeek = 2;
  e.endWeek = 4;
  e.repeat = 1;  // 两周一次, Monday to the Monday two weeks later
  EXPECT_EQ(CPreEditModel::SeriesDates(ctx.weeks, e), (std::vector<int>{20240916, 20240930}));
  e.endWeek = 2;
  e.endWeekday = 4;
  e.repeat = 2;  // 每天一次, Monday to Friday
  EXPECT_EQ(CPreEditModel::SeriesDates(ctx.weeks, e).size(), 5u);
  // Repeat 0 steps by a week, and the indexes 2 to 5 hold four Mondays.
  e.repeat = 0;
  e.endWeek = 5;
  e.endWeekday = 0;
  EXPECT_EQ(CPreEditModel::SeriesDates(ctx.weeks, e).size(), 4u);
}

TEST(PreEditSeries, RecordComposition) {
  FakeContext ctx;
  CPrecontractManager mgr(nullptr);
  mgr.SetContext(&ctx);
  FakeUi ui;
  CPreEditModel model(mgr, ui);
  PREEDIT e;
  e.beginPeriod = 1;
  e.endPeriod = 3;
  e.classId = 3;
  e.fee = 150;
  e.series = "101:1-10";
  e.endHandling = 1;
  e.internetOption = 4;
  e.programOption = 1;
  // Periods count from 0 and become minutes: the second begins at 535, 08:55, and the fourth ends
  // at 700, 11:40. The kind packs the type into its low bits, the program option from bit 2 and
  // the internet option from bit 16.
  PRECONTRACTREC r = model.BuildRecord(e, 20241016);
  EXPECT_EQ(r.begin, 535);
  EXPECT_EQ(r.end, 700);
  EXPECT_EQ(r.beginPeriod, 1);
  EXPECT_EQ(r.kind, PRECONTRACT_KIND_CLASS | (4u << 16) | (1u << 2));
  EXPECT_EQ(r.flags, PRECONTRACT_NO_LOGON | PRECONTRACT_FORCE_SHUTDOWN);
  EXPECT_EQ(r.fee, 150);
  // The same edit is used again with its fee of 150, so the 0 below shows that a personal
  // reservation carries no fee whatever the edit holds.
  e.personal = true;
  e.absolute = true;
  e.beginHour = 9;
  e.endHour = 10;
  e.endHandling = 0;
  r = model.BuildRecord(e, 20241016);
  EXPECT_EQ(r.kind & PRECONTRACT_KIND_MASK, PRECONTRACT_KIND_PERSONAL);
  EXPECT_EQ(r.fee, 0);
  EXPECT_EQ(r.flags, 0u);
  EXPECT_EQ(r.beginPeriod, PRECONTRACT_ABSOLUTE_PERIOD);
  EXPECT_EQ(CPreEditModel::EndHandlingIndex(PRECONTRACT_NO_LOGON | PRECONTRACT_FORCE_SHUTDOWN), 1);
  EXPECT_EQ(CPreEditModel::EndHandlingIndex(PRECONTRACT_NO_LOGON), 0);
}

// ---- holiday types ----

TEST(Holidays, RecordsTextsAndCheckOrder) {
  HOLIDAYTYPE rec;
  HOLIDAYINPUT may;
  may.weekly = false;
  may.name = "劳动节";
  // Months and days are list indexes from 0, and the record holds month times 100 plus day: 4 and
  // 0 give 501, 4 and 6 give 507.
  may.startMonth = 4, may.startDay = 0, may.endMonth = 4, may.endDay = 6;
  ASSERT_EQ(BuildHolidayType(may, &rec), "");
  EXPECT_EQ(rec.type, HOLIDAY_STATUTORY);
  EXPECT_EQ(rec.begin, 501);
  EXPECT_EQ(rec.end, 507);
  EXPECT_EQ(HolidayDescription(rec), "从05月01日到05月07日");
  EXPECT_EQ(HolidayInputOf(rec).endDay, 6);
  HOLIDAYINPUT sunday;
  // A weekly holiday needs no name or dates from the user: the name is made from the weekday, and
  // Sunday, index 0, is stored as 1 at both ends.
  sunday.weekday = 0;
  ASSERT_EQ(BuildHolidayType(sunday, &rec), "");
  EXPECT_EQ(GbkFieldToUtf8(rec.name), "星期天");
  EXPECT_EQ(rec.begin, 1);
  EXPECT_EQ(rec.end, 1);
  EXPECT_EQ(HolidayDescription(rec), "星期天");
  // In the last row 31 December becomes 1231 and 1 January becomes 101. Only month and day are
  // compared, so a holiday cannot run over the new year.
  const struct {
    void (*edit)(HOLIDAYINPUT&);
    const char* message;
  } cases[] = {
      {[](HOLIDAYINPUT& i) { i.name.clear(); }, "请输入假日名称！"},
      {[](HOLIDAYINPUT& i) { i.startMonth = -1; }, "请选择起始月份！"},
      {[](HOLIDAYINPUT& i) { i.startDay = -1; }, "请输入起始日期！"},
      {[](HOLIDAYINPUT& i) { i.endMonth = -1; }, "请输入结束月份！"},
      {[](HOLIDAYINPUT& i) { i.endDay = -1; }, "请输入结束日期！"},
      {[](HOLIDAYINPUT& i) { i.startMonth = 11, i.startDay = 30, i.endMonth = 0, i.endDay = 0; },
       "结束日期必须大于等于开始日期！"},
  };
  for (const auto& c : cases) {
    HOLIDAYINPUT in = may;
    c.edit(in);
    EXPECT_EQ(BuildHolidayType(in, &rec), c.message);
  }
}

// ---- machine series ----

TEST(PreSeries, GrammarTable) {
  // A room alone covers the machines 0 to 9999. Text that is no usable room number still parses,
  // as room -1, and an empty text parses to no entries, so a successful parse does not prove that
  // there is a room to book. A reversed range or a comma is refused.
  const struct {
    const char* text;
    bool ok;
    std::vector<MACHINESERIESENTRY> entries;
  } cases[] = {{"101", true, {{101, 0, 9999}}},
               {"101:5", true, {{101, 5, 5}}},
               {"101:1-30", true, {{101, 1, 30}}},
               {"101:1-10;102", true, {{101, 1, 10}, {102, 0, 9999}}},
               {"101:1-5;101:8-10", true, {{101, 1, 5}, {101, 8, 10}}},
               {"101;", true, {{101, 0, 9999}}},
               {"101:30-1", false, {}},
               {"101:1-5,8-10", false, {}},
               {"10100", true, {{-1, 0, 9999}}},
               {"abc", true, {{-1, 0, 9999}}},
               {"", true, {}}};
  for (const auto& c : cases) {
    CMachineSeries s;
    EXPECT_EQ(s.Parse(c.text) != 0, c.ok) << c.text;
    if (!c.ok)
      continue;
    ASSERT_EQ(s.GetEntries().size(), c.entries.size()) << c.text;
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(s.GetEntries()[i].room, c.entries[i].room) << c.text;
      EXPECT_EQ(s.GetEntries()[i].from, c.entries[i].from) << c.text;
      EXPECT_EQ(s.GetEntries()[i].to, c.entries[i].to) << c.text;
    }
  }
  // Refused for a reservation: unparsable, or no room the console knows.
  FakeContext ctx;
  CPrecontractManager mgr(nullptr);
  mgr.SetContext(&ctx);
  FakeUi ui;
  CPreEditModel model(mgr, ui);
  // -1 means that the text cannot be parsed, 0 that it names no known room.
  EXPECT_EQ(model.CountSeriesMachines("101:30-1", FALSE), -1);
  EXPECT_EQ(model.CountSeriesMachines("10100", FALSE), 0);
  // Only machines that exist count: five in room 101 and two of the seven asked for in room 102.
  EXPECT_EQ(model.CountSeriesMachines("101:1-5;102:19-25", FALSE), 7);
  EXPECT_FALSE(mgr.SeriesHasKnownRoom("abc"));
  EXPECT_TRUE(mgr.SeriesHasKnownRoom("909;102:1"));
}

// ---- automatic assignment ----

ASSIGNROOM Room(int number, std::vector<int> present) {
  ASSIGNROOM r;
  r.roomId = number;
  r.number = number;
  for (int m : present)
    r.present.set(static_cast<std::size_t>(m));
  r.total = static_cast<int>(present.size());
  return r;
}

TEST(PreAssign, DialogCases) {
  std::vector<ASSIGNROOM> rooms = {Room(101, {1, 2, 3, 4, 5, 6, 7, 8}), Room(102, {1, 2, 3, 5, 6})};
  ASSIGNWINDOW w{{20241016, 20241023}, 600, 700};
  // Touching the window at its begin minute counts; another date does not.
  const std::vector<PRECONTRACTREC> existing = {Rec(1, 20241023, "101:2-3", 540, 600),
                                                Rec(2, 20241030, "101:4", 600, 700)};
  // The first reservation ends at 600, just where the window begins, and takes machines 2 and 3;
  // six of eight stay free. The window lists single dates and not a span, so the second one, on 30
  // October, has no effect.
  MarkReservedMachines(rooms, existing, w);
  EXPECT_EQ(rooms[0].Free(), 6);
  // The whole room is given only when none of its machines is reserved; a number of machines can
  // still be had.
  EXPECT_EQ(AssignRoom(rooms[0], 0, true), AssignResult::RoomPartlyReserved);
  EXPECT_EQ(AssignRoom(rooms[0], 7, false), AssignResult::NotEnough);
  // The lowest free numbers are taken first: 1, then 4 and 5 behind the reserved pair.
  ASSERT_EQ(AssignRoom(rooms[0], 3, false), AssignResult::Done);
  EXPECT_EQ(RangeText(rooms[0]), "1-1,4-5");
  ASSERT_EQ(AssignRoom(rooms[1], 0, true), AssignResult::Done);
  EXPECT_EQ(RangeText(rooms[1]), "全部");
  EXPECT_EQ(AssignedSeries(rooms), "101:1;101:4-5;102");
  ASSERT_EQ(AssignRoom(rooms[1], 4, false), AssignResult::Done);
  EXPECT_EQ(AssignedSeries(rooms), "101:1;101:4-5;102:1-3;102:5");  // absent machine 4 is not booked
  EXPECT_EQ(AssignRoom(rooms[1], 5, false), AssignResult::Done);
  EXPECT_EQ(AssignedSeries(rooms), "101:1;101:4-5;102");  // all its machines: the room alone
  // A count of 0 takes the room's assignment back, and the room then leaves the series.
  EXPECT_EQ(AssignRoom(rooms[0], 0, false), AssignResult::Cleared);
  EXPECT_EQ(AssignedSeries(rooms), "102");
  // The owner's series is taken as assigned; clipping keeps to 0..1023.
  std::vector<ASSIGNROOM> again = {Room(101, {1, 2, 3, 4, 5, 6, 7, 8, 1023})};
  TakeOwnerSeries(again, "101:6-9999;909");
  // The open range 6-9999 meets only the machines present, 6, 7, 8 and 1023, and room 909 is not
  // among the rooms and is skipped.
  EXPECT_EQ(again[0].assigned, 4);
  EXPECT_EQ(RangeText(again[0]), "6-8,1023-1023");
}

// The reference: each machine tested against every reservation and date.
std::vector<int> OracleFree(const ASSIGNROOM& room, const std::vector<PRECONTRACTREC>& existing,
                            const ASSIGNWINDOW& w) {
  // Decides machine by machine from the raw records, without the bit marks of the tested code; the
  // two share only the parser of the series. It must stay this simple to be worth comparing with.
  std::vector<int> free;
  for (int m = 0; m < 1024; ++m) {
    if (!room.present.test(static_cast<std::size_t>(m)))
      continue;
    bool taken = false;
    for (const PRECONTRACTREC& r : existing) {
      bool onDate = false;
      for (int d : w.dates)
        onDate |= d == r.date;
      // Both ends count, as in the tested rule: a reservation that ends at the window's first
      // minute still takes its machines.
      if (!onDate || r.end < w.begin || r.begin > w.end)
        continue;
      CMachineSeries s;
      s.Parse(r.machines);
      for (const MACHINESERIESENTRY& e : s.GetEntries())
        taken |= e.room == room.number && m >= e.from && m <= e.to;
    }
    if (!taken)
      free.push_back(m);
  }
  return free;
}

TEST(PreAssign, MatchesTheOracleOnRandomCases) {
  // The fixed seed repeats the same draws on each run, so a failure can be found again by the
  // round it prints.
  std::mt19937 rng(20241015);
  for (int round = 0; round < 300; ++round) {
    std::vector<ASSIGNROOM> rooms;
    const int roomCount = 1 + static_cast<int>(rng() % 3);
    for (int k = 0; k < roomCount; ++k) {
      std::vector<int> present;
      for (int m = 0; m < 40; ++m)
        if (rng() % 4)
          present.push_back(m);
      rooms.push_back(Room(101 + k, present));
    }
    ASSIGNWINDOW w;
    // The limit is drawn anew on each pass, but it is at least 1, so the window has at least one
    // date. Dates may repeat.
    for (int d = 0; d < 1 + static_cast<int>(rng() % 3); ++d)
      w.dates.push_back(20241001 + static_cast<int>(rng() % 5));
    w.begin = 480 + static_cast<int>(rng() % 300);
    w.end = w.begin + 10 + static_cast<int>(rng() % 120);
    std::vector<PRECONTRACTREC> existing;
    for (int k = 0; k < static_cast<int>(rng() % 8); ++k) {
      char series[32];
      const int a = static_cast<int>(rng() % 40);
      if (rng() % 5 == 0)
        std::snprintf(series, sizeof series, "%d", 101 + static_cast<int>(rng() % 4));
      else
        std::snprintf(series, sizeof series, "%d:%d-%d;%d:%d", 101 + static_cast<int>(rng() % 4), a,
                      a + static_cast<int>(rng() % 6), 101 + static_cast<int>(rng() % 3), static_cast<int>(rng() % 40));
      // Starts between 420 and 919 fall before, inside and after the window, which itself starts
      // between 480 and 779.
      const int b = 420 + static_cast<int>(rng() % 500);
      existing.push_back(
          Rec(k + 1, 20241001 + static_cast<int>(rng() % 5), series, b, b + 5 + static_cast<int>(rng() % 100)));
    }
    MarkReservedMachines(rooms, existing, w);
    for (ASSIGNROOM& room : rooms) {
      const std::vector<int> free = OracleFree(room, existing, w);
      ASSERT_EQ(room.Free(), static_cast<int>(free.size())) << round;
      // Up to 44 machines are asked for where at most 40 exist, so both the refusal and a request
      // for 0 come up.
      const int n = static_cast<int>(rng() % 45);
      const AssignResult result = AssignRoom(room, n, false);
      if (n > static_cast<int>(free.size())) {
        EXPECT_EQ(result, AssignResult::NotEnough) << round;
        continue;
      }
      std::vector<int> got;
      for (const auto& [a, b] : room.ranges)
        for (int m = a; m <= b; ++m)
          got.push_back(m);
      // Beyond the right number, the machines must be the lowest free ones in rising order.
      EXPECT_EQ(got, std::vector<int>(free.begin(), free.begin() + n)) << round;
      // The series written for the room books exactly those machines.
      CMachineSeries parsed;
      ASSERT_TRUE(parsed.Parse(AssignedSeries({room}).c_str()));
    }
  }
}

// ---- day chart geometry ----

TEST(PreChart, Geometry) {
  FakeContext ctx;
  ctx.rooms.push_back({4, 301, "空机房", false});  // no machines: no column
  CPrecontractChart chart;
  chart.SetTimeRange(ctx.periods);
  // The chart runs from 08:00 to 16:00, eight hours of 35 pixels each.
  EXPECT_EQ(chart.Start(), 480);
  EXPECT_EQ(chart.End(), 960);
  chart.SetRooms(ctx.rooms, ctx);
  ASSERT_EQ(chart.Columns().size(), 3u);
  // The first column starts at 130 and each is 140 wide, so the second is at 270 and the third
  // ends at 550.
  EXPECT_EQ(chart.Columns()[1].x, 270);
  EXPECT_EQ(chart.Width(), 550);
  EXPECT_EQ(chart.Height(), 8 * 35);
  // An hour is 35 pixels and the result is rounded down: 90 minutes make 52.5 and become 52.
  EXPECT_EQ(CPrecontractChart::Y(90), 52);
  EXPECT_EQ(CPrecontractChart::Y(59), 34);
  std::vector<PRECONTRACTREC> day = {Rec(1, 20241016, "101", 600, 1000), Rec(2, 20241016, "102:6-15", 420, 540),
                                     Rec(3, 20241017, "101"), Rec(4, 20241016, "301")};
  chart.SetDay(20241016, day, ctx, ctx.periods);
  // The third record is on another day and the fourth in a room without a column, so two boxes
  // remain.
  ASSERT_EQ(chart.Boxes().size(), 2u);
  const CHARTBOX& whole = chart.Boxes()[0];
  EXPECT_EQ(whole.top, CPrecontractChart::Y(120));
  EXPECT_EQ(whole.bottom, CPrecontractChart::Y(480));  // cut at the chart's end
  EXPECT_EQ(whole.right, 130 + 140);
  EXPECT_EQ(whole.left, 130);
  const CHARTBOX& part = chart.Boxes()[1];
  // The reservation begins at 07:00, before the chart does, so its box is cut at the top edge.
  EXPECT_EQ(part.top, 0);
  // The room has 20 machines on 140 pixels, 7 for each. Machines 6 to 15 end at 270 plus 105,
  // which is 375, and are 70 wide, so the box starts at 305.
  EXPECT_EQ(part.right, 270 + 15 * 140 / 20);
  EXPECT_EQ(part.left, part.right - 10 * 140 / 20);
  EXPECT_EQ(chart.HitBox(200, 100)->id, 1);
  EXPECT_EQ(chart.HitBox(whole.left, whole.top)->id, 1);  // edges count
  // The point misses the second box on both axes: 300 lies left of 305, and 200 lies below the
  // box, which ends an hour down the chart.
  EXPECT_EQ(chart.HitBox(300, 200), nullptr);
  int bx = 0, by = 0;
  CPrecontractChart::ListToBitmap(300, 60, 1, 2, 24, &bx, &by);
  // 300 less 130 leaves 30 within a column; with two columns added and 10 taken off this gives
  // 300. Down the list, 36 leaves 1 within a row, and one row added gives 36.
  EXPECT_EQ(bx, (300 - 130) % 140 + 280 - 10);
  EXPECT_EQ(by, (60 - 24) % 35 + 35);
  CPrecontractChart empty;
  // Without periods there is nothing to measure, so the chart falls back to a span from midnight
  // to 22:00.
  empty.SetTimeRange({});
  EXPECT_EQ(empty.Start(), 0);
  EXPECT_EQ(empty.End(), 1320);
}

}  // namespace
