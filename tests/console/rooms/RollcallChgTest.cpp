// The attendance-kind dialog headless: the students listed, "出席" chosen at
// first, "请假" returns 16, and OK without a kind keeps the dialog open.
#include "console/rooms/RollcallChg.h"

#include "platform/afx/AfxTest.h"

#include <gtest/gtest.h>

TEST(RollcallChgTest, KindBitsOfTheChosenEntry) {
  CAfxTestSeams seams;
  CRollcallChg dlg({"s2301001 黄磊", "s2301002 郭敏"});
  ASSERT_TRUE(dlg.Create(IDD_ROLLCALL_CHANGE));
  EXPECT_EQ(static_cast<CListBox*>(dlg.GetDlgItem(1014))->GetCount(), 2);
  auto* kinds = static_cast<CComboBox*>(dlg.GetDlgItem(1002));
  ASSERT_EQ(kinds->GetCount(), 5);
  EXPECT_EQ(kinds->GetCurSel(), 0);
  kinds->SetCurSel(-1);
  dlg.OnOK();
  EXPECT_EQ(seams.LastMessageBoxText(), "未选择考勤类别");
  EXPECT_EQ(dlg.m_kind, 0u);
  kinds->SetCurSel(4);
  dlg.OnOK();
  EXPECT_EQ(dlg.m_kind, 16u);
  dlg.DestroyWindow();
}
