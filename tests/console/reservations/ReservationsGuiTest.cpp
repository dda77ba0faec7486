// The day chart painted headless (the pixels of known boxes and bands, the
// BMP file it leaves), and dialog 287 driven as a person would.
#include "console/reservations/PreDialogs.h"
#include "console/reservations/PrecontractChart.h"
#include "console/reservations/PrecontractChartView.h"
#include "console/reservations/PrecontractManager.h"
#include "console/reservations/ReservationsBindings.h"
#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxTest.h"
#include "platform/win/CodePage.h"
#include "tests/console/reservations/DemoZone.h"
#include "tests/console/reservations/ReservationsFakes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

PRECONTRACTREC Rec(int id, const char* series, int begin, int end) {
  PRECONTRACTREC r;
  std::memset(&r, 0, sizeof r);
  r.id = id;
  r.classId = 2;
  r.date = 20241016;
  r.begin = begin;
  r.end = end;
  std::strncpy(r.machines, series, sizeof r.machines - 1);
  return r;
}

// A manager with no server, the fakes and a clock at noon on 2024-10-15.
void WireOn20241015(CPrecontractManager& mgr, FakeContext& ctx, FakeUi& ui) {
  mgr.SetContext(&ctx);
  mgr.SetUi(&ui);
  mgr.SetClock([] { return DemoTime(20241015, 12, 0); });
}

unsigned Rgb(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFF;
}

TEST(ChartPicture, KnownBoxesBandsAndTheBitmapFile) {
  ASSERT_TRUE(kZone);
  FakeContext ctx;
  CPrecontractChart chart;
  chart.SetTimeRange(ctx.periods);
  chart.SetRooms(ctx.rooms, ctx);
  chart.SetDay(20241016, {Rec(7, "101", 600, 700), Rec(0, "102:1-10", 840, 940)}, ctx, ctx.periods);
  const QImage image = RenderChart(chart);
  ASSERT_EQ(image.width(), chart.Width());
  ASSERT_EQ(image.height(), chart.Height());
  ASSERT_EQ(chart.Boxes().size(), 2u);
  const CHARTBOX& box = chart.Boxes()[0];
  // Away from the class name drawn in its middle.
  EXPECT_EQ(Rgb(image, box.left + 3, box.top + 3), kChartBox);
  EXPECT_EQ(Rgb(image, box.right - 3, box.bottom - 3), kChartBox);
  const CHARTBOX& history = chart.Boxes()[1];
  EXPECT_EQ(history.right, 270 + 10 * 140 / 20);
  EXPECT_EQ(Rgb(image, history.left + 3, history.top + 3), kChartHistory);
  EXPECT_EQ(Rgb(image, history.right + 5, history.top + 3), kChartBand);              // beside it, the period's band
  EXPECT_EQ(Rgb(image, 300, CPrecontractChart::Y(12 * 60 - 480)), kChartBackground);  // noon, no lesson
  TempDir dir;
  const std::string path = dir.path() + "/Preinfo.bmp";
  ASSERT_TRUE(SaveChartBitmap(image, path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 54u);
  auto u32 = [&bytes](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
  };
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(u32(2), bytes.size());
  EXPECT_EQ(u32(14), 40u);  // the information header
  EXPECT_EQ(static_cast<int>(u32(18)), chart.Width());
  EXPECT_EQ(static_cast<int>(u32(22)), chart.Height());
  EXPECT_GE(u32(10), 54u);
}

// The chart's picture lies in a folder made for this run that only this user
// may enter, and a link planted where the picture goes is never followed.
TEST(ChartPicture, PrivateFolderAndNoLinkFollowed) {
  const std::string path = ChartBitmapPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(ChartBitmapPath(), path);  // one folder per run
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  struct stat st {};
  ASSERT_EQ(lstat(dir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, getuid());
  EXPECT_NE(dir.filename().string(), "rook-" + std::to_string(getuid()));

  TempDir tmp;
  WriteFileBytes(tmp.file("victim"), "keep");
  std::filesystem::create_symlink(tmp.file("victim"), tmp.file("Preinfo.bmp"));
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  EXPECT_FALSE(SaveChartBitmap(image, tmp.file("Preinfo.bmp")));
  EXPECT_EQ(ReadFileBytes(tmp.file("victim")), "keep");
  EXPECT_TRUE(SaveChartBitmap(image, path));
  EXPECT_EQ(ReadFileBytes(path).substr(0, 2), "BM");
}

TEST(PreEditDialog, OpensOnTheDayAndRefusesAnEmptySeries) {
  ASSERT_TRUE(kZone);
  FakeContext ctx;
  FakeUi ui;
  CPrecontractManager mgr(nullptr);
  WireOn20241015(mgr, ctx, ui);
  CAfxTestSeams seams;
  PREEDIT seen;
  seams.DriveModal(287, [&](CDialog& dlg) {
    auto& edit = dynamic_cast<CPreEditDlg&>(dlg);
    seen = edit.ReadEdit();
    AfxTestClick(&dlg, IDOK);
    AfxTestClick(&dlg, 1296);
    EXPECT_TRUE(edit.Collapsed());
    AfxTestClick(&dlg, IDCANCEL);
  });
  CPreNew dlg(&mgr, 20241017, 605, nullptr, 0);
  dlg.DoModal();
  EXPECT_EQ(seen.startWeek, 6);
  EXPECT_EQ(seen.startWeekday, 3);
  EXPECT_EQ(seen.beginPeriod, 2);  // 10:05 lies in the third period
  EXPECT_EQ(seen.endPeriod, 3);
  EXPECT_EQ(seen.endHandling, 1);  // PREENDMODE's default
  EXPECT_TRUE(seen.feeValid);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back(), "未设置预约机器");
  EXPECT_EQ(dlg.Created(), 0);
}

// The teaching-class list is chosen first when classes are cached: the group
// combo is fixed, a teaching class fixes its teacher and course, and the class
// it stands for is the one reserved and counted for the assignment.
TEST(PreEditDialog, TeachingClassListGivesItsClassTeacherAndCourse) {
  ASSERT_TRUE(kZone);
  FakeContext ctx;
  ctx.teachers = {{1, "王伟"}, {4, "李娜"}};
  ctx.teachClasses = {{11, "数据结构1班", 2, 4, 0}, {12, "操作系统2班", 3, 0, 0}, {13, "孤立教学班", 0, 0, 0}};
  FakeUi ui;
  CPrecontractManager mgr(nullptr);
  WireOn20241015(mgr, ctx, ui);
  CAfxTestSeams seams;
  struct Seen {
    int classId;
    int teacherId;
    bool groupOn, teacherOn, courseOn;
  };
  std::vector<Seen> seen;
  seams.DriveModal(287, [&](CDialog& dlg) {
    auto& edit = dynamic_cast<CPreEditDlg&>(dlg);
    auto* classes = static_cast<CComboBox*>(dlg.GetDlgItem(1187));
    EXPECT_EQ(static_cast<CButton*>(dlg.GetDlgItem(1324))->GetCheck(), BST_CHECKED);
    EXPECT_EQ(classes->GetCount(), 3);
    auto look = [&] {
      const PREEDIT e = edit.ReadEdit();
      seen.push_back({e.classId, e.teacherId, dlg.GetDlgItem(1186)->IsWindowEnabled() != FALSE,
                      dlg.GetDlgItem(1191)->IsWindowEnabled() != FALSE,
                      dlg.GetDlgItem(1026)->IsWindowEnabled() != FALSE});
    };
    look();
    for (int i : {1, 2}) {
      classes->SetCurSel(i);
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1187, CBN_SELCHANGE), reinterpret_cast<LPARAM>(classes->GetSafeHwnd()));
      look();
    }
    classes->SetCurSel(1);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1187, CBN_SELCHANGE), reinterpret_cast<LPARAM>(classes->GetSafeHwnd()));
    seams.DriveModal(301, [](CDialog& d) { AfxTestClick(&d, IDCANCEL); });
    AfxTestClick(&dlg, 1218);
    AfxTestClick(&dlg, 1325);
    look();
    AfxTestClick(&dlg, IDCANCEL);
  });
  CPreNew dlg(&mgr, 20241017, 605, nullptr, 0);
  dlg.DoModal();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].classId, 2);    // 数据结构1班 teaches class 2 ...
  EXPECT_EQ(seen[0].teacherId, 4);  // ... with 李娜
  EXPECT_EQ(seen[1].classId, 3);
  EXPECT_EQ(seen[1].teacherId, -1);  // teacher not known: the empty entry
  EXPECT_EQ(seen[2].classId, 0);     // no class behind it
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_FALSE(seen[i].groupOn || seen[i].teacherOn || seen[i].courseOn) << i;
  EXPECT_EQ(ctx.countedClass, 3);  // the assignment counts the teaching class's own class
  EXPECT_TRUE(seen[3].groupOn && seen[3].teacherOn && seen[3].courseOn);
  EXPECT_EQ(seen[3].classId, -1);  // the other lists: the fake has no groups, "全体用户"
}

// The preset of a new reservation (the selected reservation, or the users'
// class) is the dialog's own copy: the caller's record may change or go while
// the dialog stays open, and a preset class leaves the class group free.
TEST(PreEditDialog, APresetIsCopiedAndLeavesTheGroupFree) {
  ASSERT_TRUE(kZone);
  FakeContext ctx;
  ctx.groups = {{10, "计算机系"}, {20, "数学系"}};
  ctx.groupClasses[10] = {{2, "计算机2301"}, {3, "计算机2302"}};
  ctx.groupClasses[20] = {{5, "数学2301"}};
  FakeUi ui;
  CPrecontractManager mgr(nullptr);
  WireOn20241015(mgr, ctx, ui);
  struct Seen {
    int classBefore = 0;
    std::string series;
    int classAfter = 0;
    int groupAfter = -1;
  };
  auto drive = [&](CAfxTestSeams& seams, Seen& seen) {
    seams.DriveModal(287, [&](CDialog& dlg) {
      auto& edit = dynamic_cast<CPreEditDlg&>(dlg);
      seen.classBefore = edit.ReadEdit().classId;
      seen.series = dlg.GetDlgItemText(1055);
      auto* groups = static_cast<CComboBox*>(dlg.GetDlgItem(1186));
      groups->SetCurSel(2);
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1186, CBN_SELCHANGE), reinterpret_cast<LPARAM>(groups->GetSafeHwnd()));
      seen.classAfter = edit.ReadEdit().classId;
      seen.groupAfter = groups->GetCurSel();
      AfxTestClick(&dlg, IDCANCEL);
    });
  };
  {
    CAfxTestSeams seams;
    Seen seen;
    drive(seams, seen);
    PRECONTRACTREC selected = Rec(7, "101:1-5", 600, 700);
    selected.classId = 3;
    CPreNew dlg(&mgr, 0, 0, &selected, 0);
    std::memset(&selected, 0xEE, sizeof selected);  // the cache moved on
    dlg.DoModal();
    EXPECT_EQ(seen.classBefore, 3);
    EXPECT_EQ(seen.series, "101:1-5");
    EXPECT_EQ(seen.groupAfter, 2);
    EXPECT_EQ(seen.classAfter, 5);
  }
  {
    CAfxTestSeams seams;
    Seen seen;
    drive(seams, seen);
    CPreNew dlg(&mgr, 0, 0, nullptr, 3);
    dlg.DoModal();
    EXPECT_EQ(seen.classBefore, 3);
    EXPECT_EQ(seen.groupAfter, 2);
    EXPECT_EQ(seen.classAfter, 5);
  }
}

}  // namespace

namespace {

TEST(PreAutoDialog, OpensWithTheRemainingNeedAndWritesTheSeries) {
  FakeContext ctx;
  FakeUi ui;
  CPrecontractManager mgr(nullptr);  // no server: nothing counts as reserved
  mgr.SetContext(&ctx);
  mgr.SetUi(&ui);
  ASSIGNWINDOW window{{20241016}, 600, 700};
  CAfxTestSeams seams;
  std::string number, status;
  seams.DriveModal(301, [&](CDialog& dlg) {
    number = dlg.GetDlgItemText(1157);
    status = dlg.GetDlgItemText(1234);
    auto& autoDlg = dynamic_cast<CPreAutoDlg&>(dlg);
    EXPECT_EQ(autoDlg.Rooms()[0].assigned, 20);
    AssignRoom(autoDlg.Rooms()[1], 10, false);
    AfxTestClick(&dlg, IDOK);
  });
  CPreAutoDlg dlg(&mgr, window, "101:1-20", 30);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(number, "10");
  EXPECT_EQ(status, "本班人数:30 已分配机器:20");
  EXPECT_EQ(dlg.Series(), "101:1-20;102:1-10");
  // The close box leaves the owner's series as it was.
  seams.DriveModal(301, [&](CDialog& d) { AfxTestClick(&d, IDCANCEL); });
  CPreAutoDlg closed(&mgr, window, "101:1-20", 30);
  EXPECT_EQ(closed.DoModal(), IDCANCEL);
  EXPECT_EQ(closed.Series(), "");
}

// The rooms follow the keyboard and the sorted order: the label, the number
// and "添加" act on the row the selection moved to, and the series is written
// in the order the rows are shown.
TEST(PreAutoDialog, KeyboardAndSortedRowsActOnTheRoomShown) {
  FakeContext ctx;
  FakeUi ui;
  CPrecontractManager mgr(nullptr);
  mgr.SetContext(&ctx);
  mgr.SetUi(&ui);
  ASSIGNWINDOW window{{20241016}, 600, 700};
  CAfxTestSeams seams;
  std::vector<std::string> numbers;
  std::string label, assigned;
  seams.DriveModal(301, [&](CDialog& dlg) {
    auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(1079));
    auto* view = static_cast<QTreeView*>(list->GetWidget());
    Q_EMIT view->header()->sectionClicked(1);  // ascending by number
    Q_EMIT view->header()->sectionClicked(1);  // then descending
    for (int row = 0; row < list->GetItemCount(); ++row)
      numbers.push_back(list->GetItemText(row, 1));
    list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(view, &up);
    label = dlg.GetDlgItemText(1233);
    dlg.SetDlgItemText(1157, "5");
    AfxTestClick(&dlg, 1286);
    assigned = list->GetItemText(0, 4);
    AfxTestClick(&dlg, IDOK);
  });
  CPreAutoDlg dlg(&mgr, window, "101:1-20", 30);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(numbers, (std::vector<std::string>{"201", "102", "101"}));
  EXPECT_EQ(label, "多媒体教室");
  EXPECT_EQ(assigned, "5");
  EXPECT_EQ(dlg.Series(), "201:1-5;101:1-20");
}

TEST(PreRoomDialogs, EndTimeChangeAndTemporaryProposal) {
  ASSERT_TRUE(kZone);
  CAfxTestSeams seams;
  seams.AnswerMessageBox(IDYES);
  std::string proposed;
  seams.DriveModal(443, [&](CDialog& dlg) {
    proposed = dlg.GetDlgItemText(1201) + ":" + dlg.GetDlgItemText(1316);
    dlg.SetDlgItemText(1201, "23");
    dlg.SetDlgItemText(1316, "59");
    AfxTestClick(&dlg, IDOK);
  });
  CPCRoomPreChg change(DemoTime(20241015, 23, 55));
  ASSERT_EQ(change.DoModal(), IDOK);
  EXPECT_EQ(proposed, "0:5");
  EXPECT_EQ(change.NewEnd(), DemoTime(20241015, 23, 59));  // the day of the current end
  ASSERT_FALSE(seams.MessageBoxes().empty());
  EXPECT_EQ(seams.MessageBoxes().back().text, "是否将预约结束时间从23点55分修改为23点59分");

  FakeContext ctx;
  FakeUi ui;
  CPrecontractManager mgr(nullptr);
  mgr.SetContext(&ctx);
  mgr.SetUi(&ui);
  mgr.SetClock([] { return DemoTime(20241015, 23, 0); });
  PRETEMPORARY seen;
  seams.DriveModal(256, [&](CDialog& dlg) {
    seen = dynamic_cast<CPCRoomPreDlg&>(dlg).ReadInput();
    AfxTestClick(&dlg, IDOK);  // no class in the fake context
    AfxTestClick(&dlg, IDCANCEL);
  });
  CPCRoomPreDlg temporary(&mgr, "102");
  EXPECT_EQ(temporary.DoModal(), IDCANCEL);
  EXPECT_EQ(seen.series, "102");
  EXPECT_EQ(seen.beginHour, 23);
  EXPECT_EQ(seen.endHour * 60 + seen.endMinute, 23 * 60 + 59);
  EXPECT_EQ(seen.endHandling, 1);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back(), "请选择一个预约班级");
}

class FakeHolidays : public IHolidayStore {
 public:
  std::vector<HOLIDAYTYPE> rows;
  int deleteStatus = 0x1000009;
  std::vector<HOLIDAYTYPE> List() override { return rows; }
  int Delete(int id) override { return deleteStatus; }
};

TEST(HolidayDialog, ListsDescribesAndKeepsARefusedDelete) {
  FakeHolidays store;
  HOLIDAYINPUT in;
  HOLIDAYTYPE rec;
  BuildHolidayType(in, &rec);
  rec.id = 1;
  store.rows.push_back(rec);
  in.weekly = false;
  in.name = "国庆节";
  in.startMonth = in.endMonth = 9;
  in.startDay = 0;
  in.endDay = 6;
  BuildHolidayType(in, &rec);
  rec.id = 3;
  store.rows.push_back(rec);
  CAfxTestSeams seams;
  seams.AnswerMessageBox(IDYES);
  int rows = -1;
  std::string described;
  int after = -1;
  seams.DriveModal(370, [&](CDialog& dlg) {
    auto& set = dynamic_cast<CHolidayTypeSet&>(dlg);
    rows = set.List().GetItemCount();
    set.List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    set.ShowDescription();
    described = dlg.GetDlgItemText(1258);
    AfxTestClick(&dlg, 1233);
    after = set.List().GetItemCount();
    AfxTestClick(&dlg, IDCANCEL);
  });
  CHolidayTypeSet dlg(&store);
  dlg.DoModal();
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(described, "从10月01日到10月07日");
  EXPECT_EQ(after, 2);  // the server refused: the row stays
}

}  // namespace

// ---- the list through the real frame, against the simulator ----

#include "console/core/MgrBindings.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/ReservationsBindings.h"
#include "tests/console/support/FrameTestSupport.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

namespace {

class ReservationListTest : public FrameFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok()) << sim.error();
    FrameFixture::SetUp();
    ASSERT_TRUE(logon.LogOn(sim.port(), "admin"));
    host.allRights = true;
    mgr.SetContext(&ctx);
    mgr.SetCourseManager(&courses);
    mgr.SetClock([] { return DemoTime(20241015, 12, 0); });
    courses.LoadCourses();
    BindReservationsArea(bindings, &mgr, &courses, nullptr);
    host.onCall = [this](MgrCall& call) {
      return bindings.IsBound(call.op) || call.op == MgrOp::Command ? bindings.Call(call) : FALSE;
    };
    LogOn();
  }
  void TearDown() override {
    mgr.SetUi(nullptr);
    FrameFixture::TearDown();
  }
  void ShowReservations() {
    HTREEITEM node = tree->GetTreeCtrl().InsertItem("预约管理", 20, 20);
    tree->GetTreeCtrl().SelectItem(node);
    Pump();
  }

  SimServerProcess sim{{"--demo"}};
  SimLogon logon;
  FakeContext ctx;
  CMgrBindings bindings;
  CCourseManager courses{&logon.Sock()};
  CPrecontractManager mgr{&logon.Sock()};
};

TEST_F(ReservationListTest, ThisWeekWithHistoryAndAPushThatKeepsTheList) {
  ShowReservations();
  ASSERT_EQ(list->GetLayout(), 24);
  const std::vector<std::string> dates = ListColumn(0);
  ASSERT_EQ(dates.size(), 6u);
  EXPECT_EQ(dates[0], "10-14(本周星期一)");
  EXPECT_EQ(dates[1], "今天");
  EXPECT_EQ(list->GetListCtrl().GetItemData(0), 0u);  // history: drawn red
  EXPECT_EQ(ListColumn(5)[0], "C语言程序设计");
  auto* week = dynamic_cast<CComboBox*>(frame->GetDlgItem(996));
  ASSERT_NE(week, nullptr);
  EXPECT_EQ(week->GetCurSel(), 6);
  // A push while the list is shown adds its row; the list stays the reservations'.
  PRECONTRACTREC rec;
  std::memset(&rec, 0, sizeof rec);
  rec.id = 9001;
  rec.classId = -1;
  rec.date = 20241019;
  rec.begin = 600;
  rec.end = 700;
  rec.beginPeriod = rec.endPeriod = PRECONTRACT_ABSOLUTE_PERIOD;
  std::strcpy(rec.machines, "101:1-2");
  NETNOTIFY n{};
  n.code = 0x270003;
  n.length = sizeof rec;
  n.data = reinterpret_cast<std::uint8_t*>(&rec);
  mgr.OnServerNotify(&n);
  EXPECT_EQ(ListColumn(0).size(), 7u);
  EXPECT_EQ(ListColumn(1).back(), "10:00");
  // Mode 1: the day chart behind the list, one column per room with machines.
  auto* mode = dynamic_cast<CComboBox*>(frame->GetDlgItem(1317));
  ASSERT_NE(mode, nullptr);
  mode->SetCurSel(1);
  CallManager(MgrOp::PrecontractShowSelectedWeek, list);
  Pump();
  EXPECT_EQ(list->GetListCtrl().GetHeaderCtrl()->GetItemCount(), 4);
  EXPECT_EQ(ListColumn(0).size(), 8u);  // 08:00 to 16:00
}

// The weekly schedule changes a reservation of a week that the main list does
// not hold: the change dialog sends it as the schedule's own.
TEST_F(ReservationListTest, ScheduleChangesAReservationTheListDoesNotHold) {
  std::vector<PRECONTRACTREC> later;
  ASSERT_GT(mgr.LoadRecords(CPrecontractManager::RangeCondition(20241111, 20241117), &later), 0);
  ShowReservations();
  ASSERT_EQ(mgr.FindRecord(later[0].id), nullptr);
  CAfxTestSeams seams;
  bool closed = false;
  seams.DriveModal(287, [&](CDialog& dlg) {
    dlg.SetDlgItemText(1048, "换到下午");
    AfxTestClick(&dlg, IDOK);
    closed = !dlg.IsWindowVisible();
    if (!closed)
      AfxTestClick(&dlg, IDCANCEL);
  });
  PRECONTRACTREC copy = later[0];
  EXPECT_TRUE(mgr.GetUi()->RunChangeDialog(&copy, TRUE));
  EXPECT_TRUE(closed);
  std::vector<PRECONTRACTREC> again;
  mgr.LoadRecords(CPrecontractManager::RangeCondition(later[0].date, later[0].date), &again);
  bool changed = false;
  for (const PRECONTRACTREC& r : again)
    changed = changed || (r.id == later[0].id && GbkFieldToUtf8(r.note) == "换到下午");
  EXPECT_TRUE(changed);
}

// The area's rows reach its managers, and the reservation rows ask the right.
TEST_F(ReservationListTest, TheAreaRowsRunItsCommands) {
  const CCommandTable& table = bindings.Commands();
  for (UINT id : {34201u, 34203u, 34204u, 34207u, 34208u, 35701u, 35702u, 35703u})
    EXPECT_NE(table.Find(id), nullptr) << id;
  EXPECT_EQ(table.Find(33101), nullptr);  // no homework manager bound here
  ShowReservations();
  host.allRights = false;
  CAfxTestSeams seams;
  const CommandRow* row = table.Find(34201);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->handler(34201, CommandContext{}));
  ASSERT_FALSE(seams.MessageBoxes().empty());
  EXPECT_EQ(seams.MessageBoxes().back().text, "当前管理员不能进行本操作！");
}

// Pushes that arrive within one frame: the first one redraws the list at once,
// the others together once at the next frame, not one redraw each.
TEST_F(ReservationListTest, PushesOfOneFrameRedrawTheListOnce) {
  ShowReservations();
  ASSERT_EQ(ListColumn(0).size(), 6u);
  std::vector<PRECONTRACTREC> recs(3);
  for (int i = 0; i < 3; ++i) {
    PRECONTRACTREC& rec = recs[static_cast<size_t>(i)];
    std::memset(&rec, 0, sizeof rec);
    rec.id = 9101 + i;
    rec.classId = -1;
    rec.date = 20241019;
    rec.begin = 600 + 60 * i;
    rec.end = 650 + 60 * i;
    rec.beginPeriod = rec.endPeriod = PRECONTRACT_ABSOLUTE_PERIOD;
    std::strcpy(rec.machines, "101:1-2");
  }
  auto push = [&](PRECONTRACTREC& rec) {
    NETNOTIFY n{};
    n.code = 0x270003;
    n.length = sizeof rec;
    n.data = reinterpret_cast<std::uint8_t*>(&rec);
    mgr.OnServerNotify(&n);
  };
  push(recs[0]);
  EXPECT_EQ(ListColumn(0).size(), 7u);
  push(recs[1]);
  push(recs[2]);
  EXPECT_EQ(ListColumn(0).size(), 7u);  // cached, drawn at the next frame
  AfxFlushFrame();
  EXPECT_EQ(ListColumn(0).size(), 9u);
  EXPECT_EQ(ListColumn(1).back(), "12:00");
  // The next frame's first push draws at once again.
  AfxFlushFrame();
  recs[0].end = 660;
  NETNOTIFY n{};
  n.code = 0x270002;
  n.length = sizeof recs[0];
  n.data = reinterpret_cast<std::uint8_t*>(&recs[0]);
  mgr.OnServerNotify(&n);
  EXPECT_EQ(ListColumn(2)[6], "11:00");
}

}  // namespace
