// The user branch of the tree, the class-group, class and user lists, and the
// area's dialogs, in the real frame with the area's bindings and managers
// talking to the simulator's demo school. Dialogs are filled and closed by the
// modal-dialog driver. Set ROOK_SHOT_DIR to keep pictures of the lists.
#include "console/core/CourseList.h"
#include "console/core/MgrBindings.h"
#include "console/users/FeeManager.h"
#include "console/users/KindManager.h"
#include "console/users/LClassAddUser.h"
#include "console/users/RookUser.h"
#include "console/users/TeachGpChange.h"
#include "console/users/TeachGroupModel.h"
#include "console/users/UsersBindings.h"
#include "console/users/UsersDialogs.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/CodePage.h"
#include "tests/console/support/FrameTestSupport.h"
#include "tests/console/users/UsersCoreSupport.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

class UsersGuiTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    host.loggedIn = TRUE;
    host.allRights = true;
    m_user.SetExchange(m_sim.Exchange());
    m_fee.SetExchange(m_sim.Exchange());
    m_kind.SetExchange(m_sim.Exchange());
    ASSERT_EQ(m_user.Load(), 1);
    ASSERT_EQ(m_fee.Load(), 1);
    BindUsersArea(m_bindings, &m_user, &m_fee, &m_kind, nullptr);
    host.managers = {RookManagerId::User, RookManagerId::Fee, RookManagerId::Kind};
    host.onCall = [this](MgrCall& call) { return m_bindings.Call(call); };
    LogOn();
  }

  void Select(HTREEITEM item) {
    ASSERT_NE(item, nullptr);
    tree->GetTreeCtrl().SelectItem(item);
    Pump();
  }
  HTREEITEM FirstChild(HTREEITEM item) const { return tree->GetTreeCtrl().GetChildItem(item); }
  void Shot(const char* name) {
    const char* dir = std::getenv("ROOK_SHOT_DIR");
    if (dir && *dir)
      AfxTestGrab(frame, std::string(dir) + "/" + name);
  }
  // Opens the first class of the first group and selects the list's first row.
  void OpenFirstClass() {
    Select(Find("用户管理"));
    Select(FirstChild(Find("用户管理")));
    Select(FirstChild(tree->GetTreeCtrl().GetSelectedItem()));
    ASSERT_GT(list->GetListCtrl().GetItemCount(), 0);
  }
  void SelectRow(int row) {
    CListCtrl& ctrl = list->GetListCtrl();
    for (int i = 0; i < ctrl.GetItemCount(); ++i)
      ctrl.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
  BOOL Command(RookManagerId manager, UINT id) {
    MgrCall call;
    call.op = MgrOp::Command;
    call.manager = manager;
    call.command = id;
    call.view = list;
    return m_bindings.Call(call);
  }
  BOOL UserOp(RookUserOp op, int arg, UINT command) {
    MgrCall call;
    call.op = MgrOp::UserOperation;
    call.arg = static_cast<int>(op);
    call.arg2 = arg;
    call.command = command;
    return m_bindings.Call(call);
  }

  SimConsole m_sim;
  CRookUser m_user{nullptr};
  CFeeManager m_fee{nullptr};
  CKindManager m_kind{nullptr};
  CMgrBindings m_bindings;
};

TEST_F(UsersGuiTest, TreeBranchShowsGroupsClassesAndUsers) {
  HTREEITEM branch = Find("用户管理");
  ASSERT_NE(branch, nullptr);
  Select(branch);
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 11);
  const std::vector<std::string> groups = ListColumn(0);
  ASSERT_EQ(groups.size(), 2u);
  HTREEITEM group = FirstChild(branch);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(tree->GetTreeCtrl().GetItemText(group), groups[0]);
  Shot("users-groups.png");

  Select(group);
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 12);
  EXPECT_EQ(ListColumn(0).size(), 3u);
  HTREEITEM cls = FirstChild(group);
  ASSERT_NE(cls, nullptr);
  Select(cls);
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 13);
  const std::vector<std::string> users = ListColumn(0);
  EXPECT_EQ(users.size(), 50u);
  EXPECT_EQ(Captions().size(), 14u);
  Shot("users-class.png");

  // The course branch lists the course classes' group.
  Select(Find("课程班管理"));
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 121);
  EXPECT_EQ(ListColumn(0).size(), 1u);
}

TEST_F(UsersGuiTest, UserListHeadingsStandOverTheirCells) {
  for (DWORD option : {0u, 4u}) {
    host.optionWord = option;
    OpenFirstClass();
    CListCtrl& ctrl = list->GetListCtrl();
    const USERACCOUNT* u = m_user.FindUser(static_cast<int>(ctrl.GetItemData(0)));
    ASSERT_NE(u, nullptr);
    const std::string money = FenToYuanText(option ? u->unsettled : u->balance);
    // heading, what the first row shows under it, and whether it is visible
    const struct {
      const char* heading;
      std::string cell;
      bool visible;
    } cases[] = {
        {"用户名", GbkFieldToUtf8(u->logonName), true},
        {"卡号", GbkFieldToUtf8(u->cardNo), true},
        {option ? "未结算额" : "余额", money, true},
        {"补助", FenToYuanText(u->subsidy), true},
        {"真实姓名", GbkFieldToUtf8(u->trueName), true},
        {"磁盘空间", std::to_string(u->diskQuota) + "M", true},
        {"假日收费类别", m_fee.FeeClassName(u->holidayFeeClassId), false},
    };
    const std::vector<std::string> captions = Captions();
    for (const auto& c : cases) {
      const auto at = std::find(captions.begin(), captions.end(), c.heading);
      ASSERT_NE(at, captions.end()) << c.heading;
      const int column = static_cast<int>(at - captions.begin());
      EXPECT_EQ(ctrl.GetItemText(0, column), c.cell) << c.heading;
      EXPECT_EQ(ctrl.GetColumnWidth(column) > 0, c.visible) << c.heading;
    }
    // No visible heading without cells under it.
    for (int column = 13; column < static_cast<int>(captions.size()); ++column)
      EXPECT_EQ(ctrl.GetColumnWidth(column), 0) << captions[static_cast<std::size_t>(column)];
  }
}

TEST_F(UsersGuiTest, DepositDialogRefusesThenPosts) {
  OpenFirstClass();
  SelectRow(0);
  const int id = static_cast<int>(list->GetListCtrl().GetItemData(0));
  const int before = m_user.FindUser(id)->balance;
  seams->DriveModal(IDD_BALANCE, [](CDialog& dlg) {
    EXPECT_EQ(static_cast<CListBox*>(dlg.GetDlgItem(IDC_TARGETS))->GetCount(), 1);
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_RADIO_1));
    AfxTestType(dlg.GetDlgItem(IDC_AMOUNT), "100.01");
    AfxTestClick(&dlg, IDOK);  // above MAXMONEY: refused, stays open
    AfxTestType(dlg.GetDlgItem(IDC_AMOUNT), "\b\b\b\b\b\b12.5");
    AfxTestClick(&dlg, IDOK);
  });
  UserOp(RookUserOp::OnDeposit, 0, 32907);
  EXPECT_TRUE(seams->Problems().empty());
  ASSERT_FALSE(seams->MessageBoxes().empty());
  EXPECT_EQ(seams->MessageBoxes().front().text, "金额不能大于100.00元");
  EXPECT_EQ(m_user.FindUser(id)->balance, before + 1250);
}

TEST_F(UsersGuiTest, FindByTrueNameChoosesAndShowsOneUser) {
  int rows = 0;
  seams->DriveModal(IDD_USER_FIND, [](CDialog& dlg) {
    EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COMBO))->GetCurSel(), 2);
    AfxTestType(dlg.GetDlgItem(IDC_FIND_KEY), "张伟");
    AfxTestClick(&dlg, IDOK);
  });
  seams->DriveModal(IDD_USER_SELECT, [&rows](CDialog& dlg) {
    auto* box = static_cast<CListBox*>(dlg.GetDlgItem(IDC_TARGETS));
    rows = box->GetCount();
    box->SetCurSel(1);
    AfxTestClick(&dlg, IDOK);
  });
  UserOp(RookUserOp::OnFindUser, 1, 32979);
  EXPECT_TRUE(seams->Problems().empty());
  EXPECT_GE(rows, 3);
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 13);
  ASSERT_EQ(list->GetListCtrl().GetItemCount(), 1);

  // An empty key and an unknown name are refused in the dialog.
  seams->DriveModal(IDD_USER_FIND, [](CDialog& dlg) {
    AfxTestClick(&dlg, IDOK);
    AfxTestType(dlg.GetDlgItem(IDC_FIND_KEY), "nobody-here");
    AfxTestClick(&dlg, IDOK);
    AfxTestClick(&dlg, IDCANCEL);
  });
  UserOp(RookUserOp::OnFindUser, 0, 32926);
  ASSERT_GE(seams->MessageBoxes().size(), 2u);
  const auto& boxes = seams->MessageBoxes();
  EXPECT_EQ(boxes[boxes.size() - 2].text, "请输入用户名");
  EXPECT_EQ(boxes.back().text, "该用户不存在");
}

TEST_F(UsersGuiTest, FeeClassCreatedAndListed) {
  Select(Find("上机规则") ? Find("上机规则") : tree->GetTreeCtrl().InsertItem("上机规则", 9, 9));
  const std::size_t before = ListColumn(0).size();
  seams->DriveModal(IDD_FEE_ADD, [](CDialog& dlg) {
    AfxTestType(dlg.GetDlgItem(IDC_TEXT_1157), "夜间");
    AfxTestType(dlg.GetDlgItem(IDC_FEE_P1_RATE), "1.25");
    AfxTestClick(&dlg, IDOK);  // a period rate with two decimals
    AfxTestType(dlg.GetDlgItem(IDC_FEE_P1_RATE), "\b");
    AfxTestClick(&dlg, IDOK);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_TEXT_1157), "");  // ready for the next class
    AfxTestClick(&dlg, IDCANCEL);
  });
  Command(RookManagerId::Fee, 34001);
  EXPECT_TRUE(seams->Problems().empty());
  ASSERT_FALSE(seams->MessageBoxes().empty());
  EXPECT_EQ(seams->MessageBoxes().front().text, "输入费率不合法");
  EXPECT_EQ(m_fee.Classes().size(), before + 1);
  EXPECT_EQ(ListColumn(0).size(), before + 1);
}

TEST_F(UsersGuiTest, TimeKindsAreNumberedOneAfterAnother) {
  seams->DriveModal(IDD_FT_KIND, [](CDialog& dlg) {
    dlg.SetDlgItemText(IDC_KIND_NUMBER, "71");
    for (const char* name : {"上午", "下午"}) {
      AfxTestType(dlg.GetDlgItem(IDC_KIND_NAME), name);
      AfxTestClick(&dlg, IDOK);
    }
    EXPECT_EQ(dlg.GetDlgItemText(IDC_KIND_NUMBER), "73");
    AfxTestClick(&dlg, IDCANCEL);
  });
  Command(RookManagerId::Kind, 41005);
  EXPECT_TRUE(seams->Problems().empty());
  ASSERT_EQ(m_kind.TimeKinds().size(), 2u);
  EXPECT_EQ(m_kind.TimeKinds()[1].number, 72);
}

TEST_F(UsersGuiTest, IdentityDiskAndPersonalTimeDialogsReturnTheirValues) {
  const struct {
    UINT id;
    std::function<void(CDialog&)> drive;
  } cases[] = {
      {IDD_USER_IDENT,
       [](CDialog& dlg) {
         auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COMBO));
         ASSERT_GE(combo->GetCount(), 2);
         combo->SetCurSel(1);
         AfxTestClick(&dlg, IDOK);
       }},
      {IDD_DISK_SPACE,
       [](CDialog& dlg) {
         dlg.SetDlgItemText(IDC_TEXT_1157, "100001");
         AfxTestClick(&dlg, IDOK);  // beyond the range: stays open
         dlg.SetDlgItemText(IDC_TEXT_1157, "200");
         AfxTestClick(&dlg, IDOK);
       }},
  };
  for (const auto& c : cases)
    seams->DriveModal(c.id, c.drive);
  int identity = 0, mb = 0, id2 = 0;
  CUsersScreen screen(&m_user, list, &m_kind);
  EXPECT_TRUE(screen.RunIdentity("全体", 0x100, &identity));
  EXPECT_TRUE(screen.RunDiskSpace("修改磁盘空间-所有用户", "全体", 0x100, true, 0, &id2, &mb));
  EXPECT_TRUE(seams->Problems().empty());
  EXPECT_NE(identity, 0);
  EXPECT_EQ(id2, 0x100);
  EXPECT_EQ(mb, 200);
  EXPECT_EQ(seams->LastMessageBoxText(), "请输入一个介于 0 和 100000 之间的整数。");

  // Personal time: 90 minutes and no hours give 90; subtracting keeps the validity.
  TIMEKIND kind{};
  kind.number = 77;
  kind.roomKind = 1;
  kind.days = 30;
  kind.minutes = 120;
  CopyToGbkField(kind.name, "周末");
  ASSERT_EQ(m_kind.AddTimeKind(&kind), 0u);
  seams->DriveModal(IDD_FREE_TIME, [](CDialog& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(IDC_VALIDITY), "30");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_HOURS), "2");
    AfxTestClick(&dlg, IDC_RADIO_2);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_VALIDITY)->IsWindowEnabled());
    dlg.SetDlgItemText(IDC_HOURS, "0");
    dlg.SetDlgItemText(IDC_MINUTES, "90");
    AfxTestClick(&dlg, IDOK);
  });
  FreeTimeResult r;
  EXPECT_TRUE(screen.RunFreeTime({"一班"}, &r));
  EXPECT_EQ(r.flags, 0x2002);
  EXPECT_EQ(r.minutes, -90);
  EXPECT_EQ(r.days, 30);
  EXPECT_EQ(r.kindId, kind.number);
}

}  // namespace

TEST_F(UsersGuiTest, CourseMembersDialogAddsCheckedStudents) {
  USERCLASS group{};
  group.kind = CLASSKIND_COURSE;
  group.type = USERCLASS_GROUP;
  CopyToGbkField(group.name, "选课组");
  ASSERT_EQ(m_user.CreateClass(&group), 0u);
  USERCLASS course{};
  course.parentId = group.id;
  course.kind = CLASSKIND_COURSE;
  course.type = USERCLASS_CLASS;
  CopyToGbkField(course.name, "数据库_计算机2301()");
  ASSERT_EQ(m_user.CreateClass(&course), 0u);
  int listed = -1, afterSwitch = -1;
  seams->DriveModal(IDD_LCLASS_ADD_USER, [&](CDialog& dlg) {
    auto* add = dynamic_cast<CLClassAddUser*>(&dlg);
    ASSERT_NE(add, nullptr);
    static_cast<CComboBox*>(dlg.GetDlgItem(1188))->SetCurSel(1);  // 选课学生
    add->OnClassOrKind();
    listed = add->List().GetItemCount();
    add->List().SetCheck(1);
    add->List().SetCheck(2);
    AfxTestClick(&dlg, IDOK);  // 添加: the dialog stays open
    static_cast<CComboBox*>(dlg.GetDlgItem(1188))->SetCurSel(0);
    add->OnClassOrKind();
    afterSwitch = add->List().GetItemCount();
    AfxTestClick(&dlg, IDCANCEL);
  });
  CUsersScreen screen(&m_user, list, &m_kind);
  screen.RunAddCourseMembers(course.id);
  EXPECT_TRUE(seams->Problems().empty());
  EXPECT_EQ(listed, 50);
  EXPECT_EQ(afterSwitch, 0);  // back to whole classes: the student list is emptied
  std::vector<CLASSMEMBER> members;
  ASSERT_EQ(m_user.LoadCourseMembers(course.id, &members), 1);
  EXPECT_EQ(members.size(), 2u);
}

TEST_F(UsersGuiTest, TeachingClassCreatedWithTheTermKeyAndChangedWithItsCopy) {
  m_bindings.Bind(MgrOp::CourseGetCourseList, [](MgrCall& call) {
    call.Data<CourseNameList>()->entries = {{1, "C01", "C语言程序设计", 64}, {2, "D01", "数据库原理", 48}};
    return TRUE;
  });
  m_bindings.Bind(MgrOp::SysParamGetTermKey, [](MgrCall& call) {
    call.answer = 70801;
    return TRUE;
  });
  std::string proposed, afterCourse, lessons;
  seams->DriveModal(IDD_TEACH_GROUP, [&](CDialog& dlg) {
    auto* edit = dynamic_cast<CTeachGpChange*>(&dlg);
    ASSERT_NE(edit, nullptr);
    proposed = dlg.GetDlgItemText(1194);
    static_cast<CComboBox*>(dlg.GetDlgItem(1192))->SetCurSel(1);
    edit->Propose();  // a new course proposes the name and lessons again
    afterCourse = dlg.GetDlgItemText(1194);
    lessons = dlg.GetDlgItemText(1195);
    dlg.SetDlgItemText(1003, std::string(40, 'n'));
    AfxTestClick(&dlg, IDOK);  // the note is too long: stays open
    dlg.SetDlgItemText(1003, "周三上机");
    AfxTestClick(&dlg, IDOK);
  });
  EXPECT_TRUE(UserOp(RookUserOp::OnEditTeachGroup, 1, 33000));
  EXPECT_TRUE(seams->Problems().empty());
  const USERACCOUNT& teacher = *TeachGroupModel::TeachersOf(m_user, TeachGroupModel::Colleges(m_user)[0]->id)[0];
  EXPECT_EQ(proposed, GbkFieldToUtf8(teacher.trueName) + "_C语言程序设计");
  EXPECT_EQ(afterCourse, GbkFieldToUtf8(teacher.trueName) + "_数据库原理");
  EXPECT_EQ(lessons, "48");
  EXPECT_EQ(seams->MessageBoxes().front().text, "说明不能超过31个字符");
  ASSERT_EQ(m_user.TeachGroups().size(), 1u);
  const TEACHGROUP saved = m_user.TeachGroups()[0];
  EXPECT_GT(saved.id, 0);
  EXPECT_EQ(saved.termKey, 70801);
  EXPECT_EQ(GbkFieldToUtf8(saved.courseKey), "D01");
  EXPECT_EQ(GbkFieldToUtf8(saved.note), "周三上机");
  EXPECT_EQ(GbkFieldToUtf8(saved.teacherLogon), GbkFieldToUtf8(teacher.logonName));
  ASSERT_EQ(m_user.LoadTeachGroups(70801), 1);
  ASSERT_EQ(m_user.TeachGroups().size(), 1u);  // stored on the server under the term

  // The change shows the record and keeps its id and term.
  std::string shownName, shownLessons;
  seams->DriveModal(IDD_TEACH_GROUP, [&](CDialog& dlg) {
    shownName = dlg.GetDlgItemText(1194);
    shownLessons = dlg.GetDlgItemText(1195);
    dlg.SetDlgItemText(1194, "数据库一班");
    AfxTestClick(&dlg, IDOK);
  });
  CUsersScreen screen(&m_user, list, &m_kind);
  EXPECT_TRUE(screen.RunTeachGroup(&saved));
  EXPECT_EQ(shownName, GbkFieldToUtf8(saved.name));
  EXPECT_EQ(shownLessons, "48");
  ASSERT_EQ(m_user.LoadTeachGroups(70801), 1);
  ASSERT_EQ(m_user.TeachGroups().size(), 1u);
  EXPECT_EQ(m_user.TeachGroups()[0].id, saved.id);
  EXPECT_EQ(GbkFieldToUtf8(m_user.TeachGroups()[0].name), "数据库一班");

  // Without a current term nothing is created.
  m_bindings.Bind(MgrOp::SysParamGetTermKey, [](MgrCall& call) {
    call.answer = 0;
    return TRUE;
  });
  seams->DriveModal(IDD_TEACH_GROUP, [](CDialog& dlg) {
    AfxTestClick(&dlg, IDOK);
    AfxTestClick(&dlg, IDCANCEL);
  });
  const int saves = m_sim.Count(REQ_SAVE_TEACH);
  UserOp(RookUserOp::OnEditTeachGroup, 1, 33000);
  EXPECT_EQ(seams->LastMessageBoxText(), "没有设置当前学期，不能新建教学班");
  EXPECT_EQ(m_sim.Count(REQ_SAVE_TEACH), saves);
}
