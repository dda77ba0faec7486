// The weekly schedule's dialog headless: the grid written from the model, the
// cells without a reservation drawn red through the dialog's cell values, and
// the cell menu with its greyed items, answered through the popup seam.
#include "console/reservations/WeekPreDlg.h"

#include "console/reservations/PrecontractManager.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CMenu.h"
#include "tests/console/reservations/DemoZone.h"
#include "tests/console/reservations/ReservationsFakes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

PRECONTRACTREC Rec(int id, int date) {
  PRECONTRACTREC r;
  std::memset(&r, 0, sizeof r);
  r.id = id;
  r.classId = 2;
  r.date = date;
  r.begin = 480;
  r.end = 580;
  std::strcpy(r.machines, "101");
  return r;
}

TEST(WeekPreDlgTest, GridCellsAndTheCellMenu) {
  ASSERT_TRUE(kZone);
  RightsHost host;
  SetFrameHost(&host);
  FakeContext ctx;
  FakeUi ui;
  CPrecontractManager mgr(nullptr);
  mgr.SetContext(&ctx);
  mgr.SetUi(&ui);
  mgr.SetClock([] { return DemoTime(20241015, 12, 0); });
  CWeekPreDlg dlg(&mgr);
  ASSERT_TRUE(dlg.Create(IDD_WEEK_PRE));
  EXPECT_EQ(dlg.Model().WeekIndex(), 6);
  dlg.Model().SetRecords({Rec(0, 20241014), Rec(9, 20241015)});
  dlg.WriteGrid();
  EXPECT_EQ(dlg.Grid().GetItemCount(), 3);  // one row of lessons and two spare rows
  EXPECT_EQ(dlg.Grid().GetItemText(0, 1), "计算机2301\n电子阅览室一\n【08:00-09:40】");
  EXPECT_EQ(dlg.Grid().GetHeaderCtrl()->GetItemCount(), 7);

  std::vector<std::pair<UINT, UINT>> states;  // (modify, paste) states of each popup
  const AfxPopupMenuHook hook = [&](CMenu& menu, int, int, CWnd*) {
    states.push_back({menu.GetMenuState(33075, MF_BYCOMMAND), menu.GetMenuState(33078, MF_BYCOMMAND)});
    return 0u;
  };
  AfxSetPopupMenuHook(hook);
  dlg.ShowCellMenu(CPoint(0, 0));
  AfxSetPopupMenuHook(nullptr);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_TRUE(states[0].first & MF_GRAYED);   // the context cell (0, 0) holds a lesson held
  EXPECT_TRUE(states[0].second & MF_GRAYED);  // nothing copied
  EXPECT_EQ(dlg.GetSpCellValue(0, 0), 0);     // drawn red
  EXPECT_EQ(dlg.GetSpCellValue(0, 1), 9);
  dlg.OnMenuCommand(33077);  // 复制 of the context cell
  AfxSetPopupMenuHook(hook);
  dlg.ShowCellMenu(CPoint(0, 0));
  AfxSetPopupMenuHook(nullptr);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_FALSE(states[1].second & MF_GRAYED);  // a copied lesson can be pasted
  dlg.DestroyWindow();
  SetFrameHost(nullptr);
}

}  // namespace
