// The create dialog of the homework directories in the logged-on application:
// its choices from the users' caches and the directory it creates.
#include "console/app/Managers.h"
#include "console/app/RookManagerApp.h"
#include "console/core/MgrBindings.h"
#include "console/res/FrameResources.h"
#include "console/reservations/FtpGroupDialogs.h"
#include "platform/afx/AfxTest.h"
#include "platform/win/CodePage.h"
#include "tests/console/support/AppTestSupport.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

namespace {

// Drives the create dialog of the homework directories inside the logged-on application, against a
// demo simulator process. The test notes the directory count, registers a callback for the
// dialog's template and then sends the menu command through the manager bindings. The callback
// picks a teacher and closes the dialog while that command is still running, so the checks after
// it see the finished result. Callback and checks share one teacher string, which stays empty when
// no teacher was free.
class FtpGroupAppTest : public ConsoleAppTest {
 protected:
  BOOL Command(UINT id) {
    MgrCall call;
    call.op = MgrOp::Command;
    call.manager = RookManagerId::FtpGroup;
    call.command = id;
    return m_app->GetBindings().Call(call);
  }
};

TEST_F(FtpGroupAppTest, CreateDialogOffersTheCachedTeachersAndCreates) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  LogOnThroughDialog(sim.port());
  CFtpGroup* group = m_app->GetFtpGroup();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetFtpGroup(), 0);
  const std::size_t before = group->Directories().size();
  // The demo's directories belong to its first two teachers; the third gets one.
  ASSERT_GE(m_app->GetUserManager()->LoadTeachers(), 0);
  CAfxTestSeams seams;
  std::string teacher;
  seams.DriveModal(IDD_FTPGROUP_CREATE, [&](CDialog& dlg) {
    auto* colleges = dynamic_cast<CComboBox*>(dlg.GetDlgItem(1191));
    auto* teachers = dynamic_cast<CComboBox*>(dlg.GetDlgItem(1192));
    auto* classes = dynamic_cast<CComboBox*>(dlg.GetDlgItem(1194));
    // A failed ASSERT leaves only this callback, not the test; the teacher string then stays
    // empty, and the check after the command stops the test.
    ASSERT_TRUE(colleges && teachers && classes);
    EXPECT_GE(colleges->GetCount(), 1);
    ASSERT_GE(teachers->GetCount(), 1);
    EXPECT_EQ(classes->GetLBText(classes->GetCurSel()), "计算机基础选修");
    dlg.SetDlgItemText(1157, "程序设计作业");
    for (int c = 0; c < colleges->GetCount(); ++c) {
      colleges->SetCurSel(c);
      // SetCurSel sends no CBN_SELCHANGE by itself, so the notification is sent by hand to let the
      // dialog refill the teachers of the chosen college.
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1191, CBN_SELCHANGE), 0);
      for (int t = 0; t < teachers->GetCount(); ++t) {
        const int id = static_cast<int>(teachers->GetItemData(t));
        // A teacher who already has a directory for the chosen class would be refused as a
        // duplicate.
        if (!group->FindDirectory(id, static_cast<int>(classes->GetItemData(classes->GetCurSel())))) {
          teachers->SetCurSel(t);
          teacher = teachers->GetLBText(t);
          AfxTestClick(&dlg, IDOK);
          return;
        }
      }
    }
    AfxTestClick(&dlg, IDCANCEL);
  });
  EXPECT_TRUE(Command(33101));
  ASSERT_FALSE(teacher.empty()) << "a teacher without a directory";
  EXPECT_TRUE(seams.MessageBoxes().empty()) << seams.LastMessageBoxText();
  EXPECT_EQ(group->Directories().size(), before + 1);
  EXPECT_EQ(GbkFieldToUtf8(group->Directories().back().name), "程序设计作业");
}

}  // namespace
