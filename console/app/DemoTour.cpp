#include "console/app/DemoTour.h"

#include "console/core/FrameHost.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/queries/QueryDialogs.h"
#include "console/reservations/PreFromFileDlg.h"
#include "console/reservations/PrecontractManager.h"
#include "console/reservations/ReservationsBindings.h"
#include "console/reservations/WeekPreDlg.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/Files.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

constexpr int kMaxNodes = 400;
constexpr int kMaxWaitTicks = 600;  // half-second ticks: five minutes for the logon

// The next node in tree order. Children that a node's selection inserts (the
// class groups and classes of the user branch) are found because the walk
// reads the tree as it is after each selection.
HTREEITEM NextNode(CTreeCtrl& tree, HTREEITEM item) {
  if (HTREEITEM child = tree.GetChildItem(item)) {
    tree.Expand(item, TVE_EXPAND);
    return child;
  }
  for (; item; item = tree.GetParentItem(item))
    if (HTREEITEM next = tree.GetNextSiblingItem(item))
      return next;
  return nullptr;
}

HTREEITEM FindNode(CTreeCtrl& tree, HTREEITEM item, const std::string& text) {
  for (; item; item = tree.GetNextSiblingItem(item)) {
    if (tree.GetItemText(item) == text)
      return item;
    if (HTREEITEM found = FindNode(tree, tree.GetChildItem(item), text))
      return found;
  }
  return nullptr;
}

// A day of the demo term, so that the usage sums have rows to show.
constexpr std::time_t kTourQueryDay = 1728964800;  // 2024-10-15 12:00 +08

// One query result as a person gets it: the usage totals of all classes, the
// condition dialog confirmed as it opens (on the tour's day), the list saved as
// a picture and its printout as usage-sums.pdf beside the pictures.
void TourUsageSums(CMainFrame* frame, const std::string& folder, int* visited, int* saved) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  HTREEITEM node = FindNode(tree, tree.GetRootItem(), "上机记录查询");
  if (!node)
    return;
  tree.SelectItem(node);
  tree.EnsureVisible(node);
  AfxTestProcessEvents();
  CQueryDialogModel::SetClock([] { return kTourQueryDay; });
  {
    CAfxTestSeams seams;
    seams.DriveModal(253, [](CDialog& dlg) { AfxTestClick(&dlg, IDOK); });
    frame->SendMessage(WM_COMMAND, 35004, 0);
    AfxTestProcessEvents();
    ++*visited;
    if (AfxTestGrab(frame, folder + "/" + TourFileName(*visited, "上机记录--所有班级合计")))
      ++*saved;
    const std::string pdf = folder + "/usage-sums.pdf";
    setenv("ROOK_PRINT_PDF", pdf.c_str(), 1);
    frame->SendMessage(WM_COMMAND, 35015, 0);
    unsetenv("ROOK_PRINT_PDF");
    for (const std::string& problem : seams.Problems())
      std::fprintf(stderr, "tour: usage sums: %s\n", problem.c_str());
    for (const AfxMessageBoxCall& box : seams.MessageBoxes())
      std::fprintf(stderr, "tour: usage sums: message %s\n", box.text.c_str());
  }
  CQueryDialogModel::SetClock(nullptr);
}

// The reservations on the tour's day: the list of this week (visited with
// the tree), the new-reservation dialog as it opens, and the day chart.
void TourReservations(CMainFrame* frame, const std::string& folder, int* visited, int* saved) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  // The demo's tree holds no reservation node: one is added for the pictures.
  HTREEITEM node = tree.InsertItem("预约管理", 20, 20);
  tree.SelectItem(node);
  tree.EnsureVisible(node);
  AfxTestProcessEvents();
  if (AfxTestGrab(frame, folder + "/" + TourFileName(++*visited, "预约管理--本周预约")))
    ++*saved;
  CAfxTestSeams seams;
  const std::string dialogPath = folder + "/" + TourFileName(++*visited, "预约管理--新建预约");
  seams.DriveModal(287, [&](CDialog& dlg) {
    AfxTestProcessEvents();
    if (AfxTestGrab(&dlg, dialogPath))
      ++*saved;
    AfxTestClick(&dlg, IDCANCEL);
  });
  frame->SendMessage(WM_COMMAND, 34201, 0);
  AfxTestProcessEvents();
  if (auto* mode = dynamic_cast<CComboBox*>(frame->GetDlgItem(1317))) {
    mode->SetCurSel(1);
    CallManager(MgrOp::PrecontractShowSelectedWeek, frame->GetListView());
    AfxTestProcessEvents();
    if (AfxTestGrab(frame, folder + "/" + TourFileName(++*visited, "预约管理--日图表")))
      ++*saved;
    mode->SetCurSel(0);
    CallManager(MgrOp::PrecontractShowSelectedWeek, frame->GetListView());
  }
  tree.DeleteItem(node);
  for (const std::string& problem : seams.Problems())
    std::fprintf(stderr, "tour: reservations: %s\n", problem.c_str());
  for (const AfxMessageBoxCall& box : seams.MessageBoxes())
    std::fprintf(stderr, "tour: reservations: message %s\n", box.text.c_str());
}

// What a tour step's dialogs left unanswered or said, on the tour's log.
void ReportSeams(const CAfxTestSeams& seams, const char* what) {
  for (const std::string& problem : seams.Problems())
    std::fprintf(stderr, "tour: %s: %s\n", what, problem.c_str());
  for (const AfxMessageBoxCall& box : seams.MessageBoxes())
    std::fprintf(stderr, "tour: %s: message %s\n", what, box.text.c_str());
}

// The weekly schedule of the tour's week with a reservation's cell picked by a
// press, as the administrator sees it before opening the cell's menu.
void TourWeekSchedule(CMainFrame* frame, const std::string& folder, int* visited, int* saved) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  HTREEITEM node = tree.InsertItem("预约管理", 20, 20);
  tree.SelectItem(node);
  AfxTestProcessEvents();
  CAfxTestSeams seams;
  const std::string path = folder + "/" + TourFileName(++*visited, "预约管理--周预约表");
  seams.DriveModal(IDD_WEEK_PRE, [&](CDialog& dlg) {
    AfxTestProcessEvents();
    auto* week = dynamic_cast<CWeekPreDlg*>(&dlg);
    auto* view = week ? qobject_cast<QAbstractItemView*>(week->Grid().GetWidget()) : nullptr;
    if (view) {
      for (const WEEKCELL& cell : week->Model().Cells()) {
        if (cell.id == 0)
          continue;
        const QPoint at = view->visualRect(view->model()->index(cell.row, cell.column)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        break;
      }
    }
    AfxTestProcessEvents();
    if (AfxTestGrab(&dlg, path))
      ++*saved;
    AfxTestClick(&dlg, IDCANCEL);
  });
  frame->SendMessage(WM_COMMAND, 34207, 0);
  AfxTestProcessEvents();
  tree.DeleteItem(node);
  ReportSeams(seams, "week schedule");
}

// The reservation import with a teaching plan of the demo school read and
// checked (every name known, so no chooser opens); nothing is imported.
void TourReservationImport(CMainFrame* frame, const std::string& folder, int* visited, int* saved) {
  std::error_code ec;
  const std::filesystem::path plan = std::filesystem::temp_directory_path(ec) / "rook-tour-plan.csv";
  {
    std::ofstream out(plan, std::ios::binary);
    out << "课程班,C语言程序设计,计算机2301;计算机2302,10,6,8,7,0,1,电子阅览室一,黄磊\r\n"
           "课程班,大学英语,英语2301,10,7,4,7,2,3,多媒体教室,郭敏\r\n";
  }
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  HTREEITEM node = tree.InsertItem("预约管理", 20, 20);
  tree.SelectItem(node);
  AfxTestProcessEvents();
  CAfxTestSeams seams;
  const std::string path = folder + "/" + TourFileName(++*visited, "预约管理--从文件导入预约");
  seams.DriveModal(IDD_PRE_FROM_FILE, [&](CDialog& dlg) {
    if (auto* import = dynamic_cast<CPreFromFileDlg*>(&dlg)) {
      import->ReadPath(plan.string());
      import->OnCheck();
    }
    AfxTestProcessEvents();
    if (AfxTestGrab(&dlg, path))
      ++*saved;
    AfxTestClick(&dlg, IDCANCEL);
  });
  frame->SendMessage(WM_COMMAND, 34208, 0);
  AfxTestProcessEvents();
  tree.DeleteItem(node);
  std::filesystem::remove(plan, ec);
  ReportSeams(seams, "reservation import");
}

void RunTour(CMainFrame* frame, const std::string& folder) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  CPrecontractManager::SetDefaultClock([] { return kTourQueryDay; });
  int saved = 0;
  int visited = 0;
  for (HTREEITEM item = tree.GetRootItem(); item && visited < kMaxNodes; item = NextNode(tree, item)) {
    ++visited;
    tree.SelectItem(item);
    tree.EnsureVisible(item);
    AfxTestProcessEvents();
    const std::string path = folder + "/" + TourFileName(visited, tree.GetItemText(item));
    if (AfxTestGrab(frame, path))
      ++saved;
  }
  // Lists that the demo's central server shows under no node of its tree (the
  // card terminals of a branch server's 管理端组, the lesson periods, the door
  // rules): each is visited as a node added for the picture and removed again.
  // The rooms' nodes (机器管理, 上课考勤, 机器信息) are shown only to a branch
  // server's administrator; they come with their children (rooms, classes).
  const std::pair<const char*, int> extraNodes[] = {{"管理端组", 32}, {"作息时间", 37}, {"门禁规则管理", 73},
                                                    {"机器管理", 1},  {"上课考勤", 42}, {"机器信息", 52},
                                                    {"课程管理", 11}};
  for (const auto& [text, image] : extraNodes) {
    HTREEITEM extra = tree.InsertItem(text, image, image);
    ++visited;
    tree.SelectItem(extra);
    tree.EnsureVisible(extra);
    AfxTestProcessEvents();
    if (AfxTestGrab(frame, folder + "/" + TourFileName(visited, text)))
      ++saved;
    for (HTREEITEM child = tree.GetChildItem(extra); child; child = tree.GetNextSiblingItem(child)) {
      ++visited;
      tree.SelectItem(child);
      tree.EnsureVisible(child);
      AfxTestProcessEvents();
      if (AfxTestGrab(frame, folder + "/" + TourFileName(visited, tree.GetItemText(child))))
        ++saved;
    }
    tree.DeleteItem(extra);
  }
  TourUsageSums(frame, folder, &visited, &saved);
  TourReservations(frame, folder, &visited, &saved);
  TourWeekSchedule(frame, folder, &visited, &saved);
  TourReservationImport(frame, folder, &visited, &saved);
  CPrecontractManager::SetDefaultClock(nullptr);
  std::fprintf(stderr, "tour: %d of %d nodes saved in %s\n", saved, visited, folder.c_str());
  frame->PostMessage(WM_CLOSE, 0, 0);
}

void Watch(CMainFrame* frame, std::string folder, int ticks) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  if (tree.GetRootItem()) {
    // Let the load after logon and the first paint settle.
    QTimer::singleShot(1000, [frame, folder] { RunTour(frame, folder); });
    return;
  }
  if (ticks >= kMaxWaitTicks) {
    std::fprintf(stderr, "tour: nobody logged on; no pictures taken\n");
    frame->PostMessage(WM_CLOSE, 0, 0);
    return;
  }
  QTimer::singleShot(500, [frame, folder, ticks] { Watch(frame, folder, ticks + 1); });
}

}  // namespace

std::string TourFileName(int index, const std::string& nodeText) {
  char number[16];
  std::snprintf(number, sizeof(number), "%03d-", index);
  std::string name = number;
  for (char c : nodeText) {
    const auto u = static_cast<unsigned char>(c);
    name += (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
             c == '>' || c == '|')
                ? '_'
                : c;
  }
  if (nodeText.empty())
    name += "node";
  return name + ".png";
}

bool StartDemoTour(CMainFrame* frame) {
  const char* dir = std::getenv("ROOK_TOUR_DIR");
  if (!frame || !dir || !*dir)
    return false;
  std::string folder = dir;
  CreateDirectoryWithParents(folder.c_str());
  QTimer::singleShot(500, [frame, folder] { Watch(frame, folder, 0); });
  return true;
}
