#include "console/tour/DemoTourQueries.h"

#include "console/tour/DemoTourMenus.h"

#include "console/framework/MainFrm.h"
#include "console/framework/RookManTreeView.h"
#include "console/queries/QueryDialogs.h"
#include "console/queries/QueryFormat.h"
#include "console/tour/DemoTour.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/Time.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Days of the demo term: one with the simulator's known rows, one of the
// seeded term.
constexpr std::time_t kKnownDay = 1727755200;  // 2024-10-01 12:00 +08
constexpr std::time_t kTermDay = 1728964800;   // 2024-10-15 12:00 +08
// A Friday after the reservations' history ends: lessons held and pending.
constexpr std::time_t kPendingDay = 1729828800;  // 2024-10-25 12:00 +08

struct TourStep {
  const char* picture;
  unsigned command;
  unsigned dialog;  // 0: the command opens none
  std::time_t day;
  unsigned print = 0;                   // the print command, or 0
  const char* pdf = nullptr;            // the printout's file
  int admin = -1;                       // the administrator chosen in the dialog's combo, or -1
  const char* dialogPicture = nullptr;  // the dialog as filled, before OK
  int daysBack = 0;                     // the start picker this many days before the day
};

const TourStep kSteps[] = {
    {"上机记录--所有班级合计", 35004, 253, kTermDay, 35015, "usage-sums.pdf"},
    {"临时收费--管理员合计", 35011, 255, kTermDay},
    {"打印收费明细", 35043, 1049, kKnownDay},
    {"班级余额合计", 35016, 0, kKnownDay},
    {"综合报表(一)", 35035, 421, kTermDay},
    {"机时统计--部门", 35040, 1046, kTermDay},
    {"机器使用率统计", 35026, 393, kTermDay},
    {"机器状态统计", 35029, 0, kTermDay},
    {"刷卡上机统计", 35032, 398, kTermDay},
    {"消费提交统计", 35048, 1052, kTermDay},
    {"加减个性化机时明细", 35058, 1060, kKnownDay},
    {"门禁刷卡明细", 35052, 1056, kKnownDay},
    {"存退款管理员合计", 35207, 264, kTermDay},
    {"存退款明细", 35200, 192, kKnownDay},
    {"存退款明细--管理员teacher", 35200, 192, kKnownDay, 0, nullptr, 1, "存退款明细--选择管理员"},
    {"存退款班内个人合计", 35201, 250, kTermDay},
    {"存退款所有班级合计", 35203, 251, kTermDay},
    {"销户查询", 35208, 426, kKnownDay},
    {"机房上机汇总表", 35022, 148, kKnownDay},
    {"班级上机统计", 35021, 145, kKnownDay, 35023, "attendance.pdf"},
    {"预约查询--班级合计", 35008, 254, kKnownDay},
    {"预约查询明细", 35007, 254, kKnownDay},
    {"教师预约表", 35028, 396, kPendingDay},
    {"预约机时统计表", 35037, 1044, kTermDay},
    // The reading rooms' records are of today (0: the clock of the day).
    {"上机记录明细", 35002, 1375, 0, 35015, "site-usage.pdf", -1, "上机记录明细条件"},
    {"上网日志查询", 35061, 1375, 0},
    {"上机统计", 35027, 392, 0, 35033, "site-stats.pdf", -1, "上机统计条件", 6},
    {"班内个人余额", 35025, 323, kKnownDay, 35017, "class-balances.pdf"},
};

HTREEITEM FindNode(CTreeCtrl& tree, HTREEITEM item, const std::string& text) {
  for (; item; item = tree.GetNextSiblingItem(item)) {
    if (tree.GetItemText(item) == text)
      return item;
    if (HTREEITEM found = FindNode(tree, tree.GetChildItem(item), text))
      return found;
  }
  return nullptr;
}

// Moves the start picker of a condition dialog to 00:00 of a day before the clock's.
void SetStartDaysBack(CDialog& dlg, int days) {
  auto* picker = static_cast<CDateTimeCtrl*>(dlg.GetDlgItem(IDC_Q_BEGIN));
  if (!picker)
    return;
  SYSTEMTIME st{};
  TimeToSystemTime(QueryDayStart(CQueryDialogModel::Now() - days * 86400), &st);
  picker->SetTime(&st);
}

}  // namespace

void TourQueries(CMainFrame* frame, const std::string& folder, int* visited, int* saved) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  // The query node gives the query managers their list view.
  HTREEITEM node = FindNode(tree, tree.GetRootItem(), "上机记录查询");
  if (!node)
    return;
  tree.SelectItem(node);
  tree.EnsureVisible(node);
  AfxTestProcessEvents();
  for (const TourStep& step : kSteps) {
    const std::time_t day = step.day;
    if (day)
      CQueryDialogModel::SetClock([day] { return day; });
    else
      CQueryDialogModel::SetClock(nullptr);
    CAfxTestSeams seams;
    if (step.dialog)
      seams.DriveModal(step.dialog, [&](CDialog& dlg) {
        auto* admins = dynamic_cast<CComboBox*>(dlg.GetDlgItem(IDC_Q_ADMIN));
        if (step.admin >= 0 && admins)
          admins->SetCurSel(step.admin);
        if (step.daysBack > 0)
          SetStartDaysBack(dlg, step.daysBack);
        AfxTestProcessEvents();
        if (step.dialogPicture && AfxTestGrab(&dlg, folder + "/" + TourFileName(++*visited, step.dialogPicture)))
          ++*saved;
        AfxTestClick(&dlg, IDOK);
      });
    // Each query through the popup that offers it (its node's right-click).
    ChooseThroughMenu(frame, step.command);
    AfxTestProcessEvents();
    ++*visited;
    if (AfxTestGrab(frame, folder + "/" + TourFileName(*visited, step.picture)))
      ++*saved;
    if (step.print) {
      const std::string pdf = folder + "/" + step.pdf;
      setenv("ROOK_PRINT_PDF", pdf.c_str(), 1);
      ChooseThroughMenu(frame, step.print);
      unsetenv("ROOK_PRINT_PDF");
    }
    for (const std::string& problem : seams.Problems())
      std::fprintf(stderr, "tour: %s: %s\n", step.picture, problem.c_str());
    for (const AfxMessageBoxCall& box : seams.MessageBoxes())
      std::fprintf(stderr, "tour: %s: message %s\n", step.picture, box.text.c_str());
  }
  TourRoomUseChart(frame, folder, visited, saved);
  CQueryDialogModel::SetClock(nullptr);
}
