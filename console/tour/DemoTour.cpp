#include "console/tour/DemoTour.h"

#include "console/core/FrameHost.h"
#include "console/tour/DemoTourMenus.h"
#include "console/tour/DemoTourQueries.h"

#include "console/framework/CommandMenus.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/queries/QueryDialogs.h"
#include "console/reservations/PreFromFileDlg.h"
#include "console/reservations/PrecontractManager.h"
#include "console/reservations/ReservationsBindings.h"
#include "console/reservations/WeekPreDlg.h"
#include "console/tour/UsersTour.h"
#include "platform/NoxDesktopView/NoxDesktopView.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/Files.h"
#include "platform/win/Sync.h"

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

// The card desk: the swiped-in users with the room choice and the session
// extension, the desk in swipe-login mode with a demo user's card typed (and
// the swipe-login dialog it opens), and the IC-card transfer waiting for a card.
// The desk needs this computer registered as a card terminal: the tour takes
// the name of the demo's first entrance for it.
void TourCardDesk(CMainFrame* frame, const std::string& folder, int* visited, int* saved) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  auto grab = [&](CWnd* wnd, const std::string& name) {
    ++*visited;
    if (AfxTestGrab(wnd, folder + "/" + TourFileName(*visited, name)))
      ++*saved;
  };
  HTREEITEM node = tree.InsertItem("刷卡用户", 22, 22);
  tree.SelectItem(node);
  tree.EnsureVisible(node);
  AfxTestProcessEvents();
  grab(frame, "刷卡用户");
  {
    CAfxTestSeams seams;
    seams.SetMessageBoxAnswerer([](const AfxMessageBoxCall&) { return IDOK; });
    CListCtrl& rows = frame->GetListView()->GetListCtrl();
    if (rows.GetItemCount() > 0)
      rows.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    seams.DriveModal(413, [&](CDialog& dlg) {
      grab(&dlg, "选择查看机房");
      AfxTestClick(&dlg, IDCANCEL);
    });
    ChooseThroughMenu(frame, 35504);
    seams.DriveModal(1377, [&](CDialog& dlg) {
      grab(&dlg, "上机续时");
      AfxTestClick(&dlg, IDCANCEL);
    });
    ChooseThroughMenu(frame, 35507);
    const char* own = std::getenv("ROOK_COMPUTER_NAME");
    const std::string kept = own ? own : "";
    setenv("ROOK_COMPUTER_NAME", "ENTRANCE-A", 1);
    seams.DriveModal(293, [&](CDialog& dlg) {
      AfxTestProcessEvents();
      grab(&dlg, "刷卡上机");
      seams.DriveModal(432, [&](CDialog& login) {
        AfxTestProcessEvents();
        grab(&login, "账户开通-刷卡上机");
        AfxTestClick(&login, IDCANCEL);
      });
      dlg.SetForegroundWindow();
      AfxTestProcessEvents();
      AfxTestType(dlg.GetDlgItem(1081), "80000002");
      AfxTestKey(dlg.GetDlgItem(1081), VK_RETURN);
      AfxTestClick(&dlg, IDCANCEL);
    });
    CallManager(MgrOp::CardDeskOpen, frame->GetListView(), 65);
    // Deposit at the desk: the card found, the deposit dialog over its account.
    seams.DriveModal(293, [&](CDialog& dlg) {
      seams.DriveModal(178, [&](CDialog& deposit) {
        AfxTestProcessEvents();
        grab(&deposit, "持卡存退款-存退款");
        AfxTestClick(&deposit, IDCANCEL);
      });
      dlg.SetForegroundWindow();
      AfxTestProcessEvents();
      grab(&dlg, "持卡存退款");
      AfxTestType(dlg.GetDlgItem(1081), "80000002");
      AfxTestKey(dlg.GetDlgItem(1081), VK_RETURN);
      AfxTestClick(&dlg, IDCANCEL);
    });
    CallManager(MgrOp::CardDeskOpen, frame->GetListView(), 3);
    if (own)
      setenv("ROOK_COMPUTER_NAME", kept.c_str(), 1);
    else
      unsetenv("ROOK_COMPUTER_NAME");
    seams.DriveModal(406, [&](CDialog& dlg) {
      AfxTestProcessEvents();
      grab(&dlg, "IC卡转帐");
      AfxTestClick(&dlg, IDCANCEL);
    });
    CallManager(MgrOp::CardDeskTransfer, frame->GetListView());
    for (const std::string& problem : seams.Problems())
      std::fprintf(stderr, "tour: card desk: %s\n", problem.c_str());
  }
  tree.DeleteItem(node);
}

// Dialogs opened from a node as a person opens them: the node, the command,
// the dialog's template; each is saved as a picture and closed.
struct TourDialog {
  const char* parent;  // an extra node whose first child is selected, or nullptr
  int image;
  UINT command;
  UINT dialog;
  const char* name;
};
const TourDialog kTourDialogs[] = {
    {"机器管理", 1, 32852, 130, "新建机器"},
    {"机器管理", 1, 32801, 131, "新建机房"},
    {"机器管理", 1, 32872, 306, "自动新建机器"},
    {"机器管理", 1, 32825, 307, "生成客户机信息文件"},
    {"电子阅览室管理", 107, 43104, 1073, "新建电子阅览室"},
    {"机器管理", 1, 35411, 394, "设备损坏类别设置"},
    {"机器管理", 1, 32803, 1070, "上网监控临时模式"},
    {"机器管理", 1, 32891, 1070, "软件临时监控模式"},
};

void TourDialogs(CMainFrame* frame, const std::string& folder, int* visited, int* saved) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  for (const TourDialog& d : kTourDialogs) {
    HTREEITEM extra = tree.InsertItem(d.parent, d.image, d.image);
    tree.SelectItem(extra);
    AfxTestProcessEvents();
    if (HTREEITEM child = tree.GetChildItem(extra))
      tree.SelectItem(child);
    AfxTestProcessEvents();
    ++*visited;
    const std::string path = folder + "/" + TourFileName(*visited, d.name);
    CAfxTestSeams seams;
    seams.DriveModal(d.dialog, [&](CDialog& dlg) {
      AfxTestProcessEvents();
      if (AfxTestGrab(&dlg, path))
        ++*saved;
      AfxTestClick(&dlg, IDCANCEL);
    });
    ChooseThroughMenu(frame, d.command);
    AfxTestProcessEvents();
    for (const std::string& problem : seams.Problems())
      std::fprintf(stderr, "tour: %s: %s\n", d.name, problem.c_str());
    tree.DeleteItem(extra);
  }
}

// The remote screen view of the demo machine whose address scripts/demo gave
// a VNC server (ROOK_TOUR_VNC_IP), opened as a person opens it: the room's
// machine list, that machine's row, 远程桌面.
void TourDesktopView(CMainFrame* frame, const std::string& folder, int* visited, int* saved) {
  const char* ip = std::getenv("ROOK_TOUR_VNC_IP");
  if (!ip || !*ip) {
    std::fprintf(stderr, "tour: 远程桌面 left out: no VNC server was started for the demo machine\n");
    return;
  }
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  HTREEITEM extra = tree.InsertItem("机器管理", 1, 1);
  tree.SelectItem(extra);
  AfxTestProcessEvents();
  CListCtrl& list = frame->GetListView()->GetListCtrl();
  int found = -1;
  for (HTREEITEM room = tree.GetChildItem(extra); room && found < 0; room = tree.GetNextSiblingItem(room)) {
    tree.SelectItem(room);
    AfxTestProcessEvents();
    for (int row = 0; row < list.GetItemCount() && found < 0; ++row)
      for (int column = 0; column < 13 && found < 0; ++column)
        if (list.GetItemText(row, column) == ip)
          found = row;
  }
  if (found >= 0) {
    list.SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    AfxTestProcessEvents();
    // 查看屏幕 from the machine row's popup.
    RightClickListRow(frame, found, 32880, std::string());
    // Let the first screen arrive.
    for (int i = 0; i < 100 && NoxDesktopViewCount() > 0; ++i) {
      unsigned rgb = 0;
      if (NoxDesktopViewPixel(0, 10, 10, &rgb) && rgb != 0)
        break;
      AfxTestProcessEvents();
      Sleep(20);
    }
    ++*visited;
    if (NoxDesktopViewCount() > 0 && NoxDesktopViewSave(0, (folder + "/" + TourFileName(*visited, "远程桌面")).c_str()))
      ++*saved;
    else
      std::fprintf(stderr, "tour: no remote screen view of %s\n", ip);
    NoxDesktopViewCloseAll();
    AfxTestProcessEvents();
  } else {
    std::fprintf(stderr, "tour: no machine with the address %s\n", ip);
  }
  tree.DeleteItem(extra);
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
  // The new reservation from the node's popup, as a user chooses it.
  ChooseThroughMenu(frame, 34201, folder + "/" + TourFileName(++*visited, "预约管理--新建预约--菜单"));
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
  const std::string holidays = folder + "/" + TourFileName(++*visited, "假日类别设置");
  seams.DriveModal(370, [&](CDialog& dlg) {
    AfxTestProcessEvents();
    if (AfxTestGrab(&dlg, holidays))
      ++*saved;
    AfxTestClick(&dlg, IDCANCEL);
  });
  ChooseThroughMenu(frame, 35406);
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
  ChooseThroughMenu(frame, 34207);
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
  ChooseThroughMenu(frame, 34208);
  AfxTestProcessEvents();
  tree.DeleteItem(node);
  std::filesystem::remove(plan, ec);
  ReportSeams(seams, "reservation import");
}

void RunTour(CMainFrame* frame, const std::string& folder) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  // The reservations' "today" is a day of the demo term, so that the week, the
  // day chart and the import have reservations and dates ahead to show.
  CPrecontractManager::SetDefaultClock([] { return kTourQueryDay; });
  int saved = 0;
  int visited = 0;
  for (HTREEITEM item = tree.GetRootItem(); item && visited < kMaxNodes; item = NextTreeNode(tree, item)) {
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
  // rules, the fee classes of a school server): each is visited as a node added for the picture and removed again.
  // The rooms' nodes (机器管理, 上课考勤, 机器信息) are shown only to a branch
  // server's administrator; they come with their children (rooms, classes).
  // The users' messages have their node when the frame opens the inbox; the
  // homework directories' node comes with its teachers.
  const std::pair<const char*, int> extraNodes[] = {
      {"管理端组", 32}, {"作息时间", 37}, {"门禁规则管理", 73}, {"机器管理", 1},  {"上课考勤", 42},   {"机器信息", 52},
      {"上机规则", 9},  {"机房类别", 76}, {"课程管理", 11},     {"用户消息", 23}, {"教学班管理", 72}, {"作业管理", 44}};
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
  TourPopups(frame, folder, &visited, &saved);
  TourMainRoads(frame, folder, &visited, &saved);
  TourQueries(frame, folder, &visited, &saved);
  TourCardDesk(frame, folder, &visited, &saved);
  TourUsersDialogs(frame, [&](CWnd* window, const std::string& name) {
    ++visited;
    if (AfxTestGrab(window, folder + "/" + TourFileName(visited, name)))
      ++saved;
  });
  TourDialogs(frame, folder, &visited, &saved);
  TourDesktopView(frame, folder, &visited, &saved);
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

namespace {

void WatchForMenus(CMainFrame* frame, std::string file, int ticks) {
  if (frame->GetTreeView()->GetTreeCtrl().GetRootItem()) {
    QTimer::singleShot(1000, [frame, file] {
      const std::string text = VisibleMenuText(VisibleMenuItems(frame));
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << text;
      std::fprintf(stderr, "menus: %zu items written to %s\n",
                   static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), file.c_str());
      frame->PostMessage(WM_CLOSE, 0, 0);
    });
    return;
  }
  if (ticks >= kMaxWaitTicks) {
    std::fprintf(stderr, "menus: nobody logged on; nothing written\n");
    frame->PostMessage(WM_CLOSE, 0, 0);
    return;
  }
  QTimer::singleShot(500, [frame, file, ticks] { WatchForMenus(frame, file, ticks + 1); });
}

}  // namespace

bool StartMenuListing(CMainFrame* frame) {
  const char* file = std::getenv("ROOK_MENUS_FILE");
  if (!frame || !file || !*file)
    return false;
  std::string path = file;
  QTimer::singleShot(500, [frame, path] { WatchForMenus(frame, path, 0); });
  return true;
}
