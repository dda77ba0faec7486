// The demo tour's utilisation chart: the community reading room on the demo
// term's known day, whose twenty PCs the simulator keeps busy hour by hour.
#include "console/framework/MainFrm.h"
#include "console/queries/QueryRoomUse.h"
#include "console/queries/QuerySiteUsage.h"
#include "console/tour/DemoTour.h"
#include "console/tour/DemoTourMenus.h"
#include "console/tour/DemoTourQueries.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxTest.h"

#include <cstdio>
#include <ctime>

// The modal handler is registered before the menu command, because the command runs the dialog's
// modal loop and comes back only once the handler has clicked OK.
void TourRoomUseChart(CMainFrame* frame, const std::string& folder, int* visited, int* saved) {
  constexpr std::time_t kKnownDay = 1727755200;  // 2024-10-01 12:00 +08
  constexpr DWORD kCommunityRoom = 1002;
  constexpr DWORD kEastBranch = 3;
  CQueryDialogModel::SetClock([] { return kKnownDay; });
  CAfxTestSeams seams;
  // The picture's number is taken before the dialog opens, so it counts as visited even if the
  // dialog never appears; saved grows only when a grab succeeds.
  const std::string path = folder + "/" + TourFileName(++*visited, kRoomUseTitle);
  seams.DriveModal(IDD_Q_ROOMUSE, [&](CDialog& dlg) {
    if (auto* rooms = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_Q_READROOM)))
      for (int i = 0; i < rooms->GetCount(); ++i)
        if (rooms->GetItemData(i) == kCommunityRoom && rooms->GetCurSel() != i) {
          // SetCurSel does not notify the parent, so CBN_SELCHANGE is sent by hand to make the
          // dialog react as it does to a user's choice. A room already selected is left alone.
          rooms->SetCurSel(i);
          dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_Q_READROOM, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(rooms->GetSafeHwnd()));
        }
    AfxTestProcessEvents();
    if (AfxTestGrab(&dlg, path))
      ++*saved;
    // The branch server on 127.0.0.2 as the server: its own reading rooms.
    if (auto* servers = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_Q_SERVER)))
      for (int i = 0; i < servers->GetCount(); ++i)
        if (servers->GetItemData(i) == kEastBranch) {
          servers->SetCurSel(i);
          dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_Q_SERVER, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(servers->GetSafeHwnd()));
          // Events are processed before the grab so that the picture shows the chosen server. This
          // second picture takes its own number, and it is neither counted nor taken when the
          // server is not in the combo.
          AfxTestProcessEvents();
          if (AfxTestGrab(&dlg, folder + "/" + TourFileName(++*visited, "机器利用率曲线-城东分中心")))
            ++*saved;
        }
    AfxTestClick(&dlg, IDOK);
  });
  ChooseThroughMenu(frame, 35034);
  AfxTestProcessEvents();
  for (const std::string& problem : seams.Problems())
    std::fprintf(stderr, "tour: %s: %s\n", kRoomUseTitle, problem.c_str());
  for (const AfxMessageBoxCall& box : seams.MessageBoxes())
    std::fprintf(stderr, "tour: %s: message %s\n", kRoomUseTitle, box.text.c_str());
  CQueryDialogModel::SetClock(nullptr);
}
