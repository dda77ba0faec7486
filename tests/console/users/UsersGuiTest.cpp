// The user branch of the tree, the class-group, class and user lists, and the
// area's dialogs, in the real frame with the area's bindings and managers
// talking to the simulator's demo school. Dialogs are filled and closed by the
// modal-dialog driver. Set ROOK_SHOT_DIR to keep pictures of the lists.
#include "console/core/CourseList.h"
#include "console/core/MgrBindings.h"
#include "console/core/ObjectNameList.h"
#include "console/core/RoomsCalls.h"
#include "console/users/FeeManager.h"
#include "console/users/ImportDialogs.h"
#include "console/users/KindManager.h"
#include "console/users/LClassAddUser.h"
#include "console/users/RookUser.h"
#include "console/users/TeachGpChange.h"
#include "console/users/TeachGroupModel.h"
#include "console/users/UsersBindings.h"
#include "console/users/UsersDialogs.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CSerialPort.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/CodePage.h"
#include "tests/console/support/FrameTestSupport.h"
#include "tests/console/users/UsersCoreSupport.h"
#include "tests/support/TempDir.h"

#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

namespace {

// Fixture that joins three managers to the simulated school and routes the frame's manager calls
// to m_bindings. A test selects tree nodes with Select, picks rows with SelectRow or SelectRows,
// queues dialog drivers on seams, and then starts an operation through UserOp, Command or a
// command row's handler. Results are read back from the managers' caches, the list and the
// simulator's request counts.
class UsersGuiTest : public FrameFixture {
 protected:
  // The order matters: the base creates the frame, the managers get their exchange before they
  // load, and bindings and host.onCall stand before LogOn. A fatal failure here makes gtest skip
  // the test body. All rights are granted by default, so tests about rights take them away
  // themselves. m_kind gets an exchange but is not loaded here.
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
    // The lambda holds this, not a copy of the bindings, so an operation that a test binds or
    // rebinds later is answered by the new handler.
    host.onCall = [this](MgrCall& call) { return m_bindings.Call(call); };
    LogOn();
  }

  // A null item records a fatal failure but returns from this helper only; the calling test runs
  // on. Pump comes after the selection so that callers read the list once pending messages have
  // been handled.
  void Select(HTREEITEM item) {
    ASSERT_NE(item, nullptr);
    tree->GetTreeCtrl().SelectItem(item);
    Pump();
  }
  // A node without children gives null, which the caller must check or pass to Select, where it is
  // reported.
  HTREEITEM FirstChild(HTREEITEM item) const { return tree->GetTreeCtrl().GetChildItem(item); }
  // An empty variable counts as unset, and then nothing is written. The directory is used as given
  // and is not created here.
  void Shot(const char* name) {
    const char* dir = std::getenv("ROOK_SHOT_DIR");
    if (dir && *dir)
      AfxTestGrab(frame, std::string(dir) + "/" + name);
  }
  // Opens the first class of the first group and selects the list's first row.
  void OpenFirstClass() {
    // Each step selects a node before the next one asks for its child, walking from branch to
    // group to class. Callers that need a certain user pick the row afterwards with SelectRow.
    Select(Find("用户管理"));
    Select(FirstChild(Find("用户管理")));
    Select(FirstChild(tree->GetTreeCtrl().GetSelectedItem()));
    // Callers read the item data of fixed rows right after this, so an empty list is reported here
    // first.
    ASSERT_GT(list->GetListCtrl().GetItemCount(), 0);
  }
  // Every row is written, selected or not, so an earlier selection cannot leak into the operation.
  // With {5, 6}, rows 5 and 6 end up selected and all others cleared; an index past the end has no
  // effect.
  void SelectRows(const std::vector<int>& rows) {
    CListCtrl& ctrl = list->GetListCtrl();
    for (int i = 0; i < ctrl.GetItemCount(); ++i)
      ctrl.SetItemState(i, std::find(rows.begin(), rows.end(), i) != rows.end() ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
  // Clears every other row as well, so exactly one user is selected. An index outside the list
  // leaves nothing selected.
  void SelectRow(int row) {
    CListCtrl& ctrl = list->GetListCtrl();
    for (int i = 0; i < ctrl.GetItemCount(); ++i)
      ctrl.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
  // Addresses a manager by its id and passes the list as the view, while UserOp names neither
  // manager nor view and carries the operation in arg.
  BOOL Command(RookManagerId manager, UINT id) {
    MgrCall call;
    call.op = MgrOp::Command;
    call.manager = manager;
    call.command = id;
    call.view = list;
    return m_bindings.Call(call);
  }
  // The courses' and system parameters' answers the teaching classes ask for.
  void BindCoursesAndTerm(std::vector<CourseNameList::Entry> courses, int termKey) {
    // The courses are captured by value because the handler is called long after this helper has
    // returned. Each call replaces the entries of the caller's list, so asking twice does not
    // double them.
    m_bindings.Bind(MgrOp::CourseGetCourseList, [courses](MgrCall& call) {
      call.Data<CourseNameList>()->entries = courses;
      return TRUE;
    });
    // The key goes back in call.answer; TRUE only says that the call was handled. A key of 0
    // stands for no current term, which the teaching class test uses.
    m_bindings.Bind(MgrOp::SysParamGetTermKey, [termKey](MgrCall& call) {
      call.answer = termKey;
      return TRUE;
    });
  }
  // The operation travels in arg and its variant in arg2, with the menu command beside them.
  // Dialogs run inside this call, so their drivers must be queued before it.
  BOOL UserOp(RookUserOp op, int arg, UINT command) {
    MgrCall call;
    call.op = MgrOp::UserOperation;
    call.arg = static_cast<int>(op);
    call.arg2 = arg;
    call.command = command;
    return m_bindings.Call(call);
  }

  // Declared before the managers, so it is destroyed after them: they keep the exchange it hands
  // out in SetUp.
  SimConsole m_sim;
  CRookUser m_user{nullptr};
  CFeeManager m_fee{nullptr};
  CKindManager m_kind{nullptr};
  CMgrBindings m_bindings;
};

// Walks one path down the administrative branch and checks at each level both the node kind (11,
// 12, 13) and what the list shows for it.
TEST_F(UsersGuiTest, TreeBranchShowsGroupsClassesAndUsers) {
  HTREEITEM branch = Find("用户管理");
  ASSERT_NE(branch, nullptr);
  Select(branch);
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 11);
  const std::vector<std::string> groups = ListColumn(0);
  ASSERT_EQ(groups.size(), 2u);
  HTREEITEM group = FirstChild(branch);
  ASSERT_NE(group, nullptr);
  // Tree and list must agree on the order: the branch's first child is the group in row 0.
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
  // The course branch has node kinds of its own: 121 here, where the administrative branch has 11.
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 121);
  EXPECT_EQ(ListColumn(0).size(), 1u);
}

// Checks headings against the cells below them for two option words, since a column that is added
// or moved for the headings but not for the cells would shift the values.
TEST_F(UsersGuiTest, UserListHeadingsStandOverTheirCells) {
  // The option is set before the class is opened, and OpenFirstClass starts again from the branch,
  // so the second pass fills the list anew under option 4.
  for (DWORD option : {0u, 4u}) {
    host.optionWord = option;
    OpenFirstClass();
    CListCtrl& ctrl = list->GetListCtrl();
    const USERACCOUNT* u = m_user.FindUser(static_cast<int>(ctrl.GetItemData(0)));
    ASSERT_NE(u, nullptr);
    // Option 4 turns the money column from the balance into the unsettled amount, and its heading
    // changes with it. The expected value comes from the cached record, not from a fixed number.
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
    // Columns are looked up by heading and the cell is read at the found index, so the test
    // follows a changed column order as long as heading and cell move together.
    const std::vector<std::string> captions = Captions();
    for (const auto& c : cases) {
      const auto at = std::find(captions.begin(), captions.end(), c.heading);
      ASSERT_NE(at, captions.end()) << c.heading;
      const int column = static_cast<int>(at - captions.begin());
      EXPECT_EQ(ctrl.GetItemText(0, column), c.cell) << c.heading;
      // A hidden column is one of width 0. It still has its heading and its text, which is why the
      // cell is compared for the hidden fee class too.
      EXPECT_EQ(ctrl.GetColumnWidth(column) > 0, c.visible) << c.heading;
    }
    // No visible heading without cells under it.
    for (int column = 13; column < static_cast<int>(captions.size()); ++column)
      EXPECT_EQ(ctrl.GetColumnWidth(column), 0) << captions[static_cast<std::size_t>(column)];
  }
}

// Runs a refused and an accepted amount in one dialog and checks that only the second reaches the
// balance.
TEST_F(UsersGuiTest, DepositDialogRefusesThenPosts) {
  OpenFirstClass();
  SelectRow(0);
  const int id = static_cast<int>(list->GetListCtrl().GetItemData(0));
  // The number is copied now because the same record is looked up again after the posting.
  const int before = m_user.FindUser(id)->balance;
  // The driver is queued first because the modal dialog opens and closes inside UserOp. It runs
  // once the dialog with this id is up.
  seams->DriveModal(IDD_BALANCE, [](CDialog& dlg) {
    EXPECT_EQ(static_cast<CListBox*>(dlg.GetDlgItem(IDC_TARGETS))->GetCount(), 1);
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_RADIO_1));
    // One fen above the limit of 100.00, the smallest amount that must be refused.
    AfxTestType(dlg.GetDlgItem(IDC_AMOUNT), "100.01");
    AfxTestClick(&dlg, IDOK);  // above MAXMONEY: refused, stays open
    // Typing adds to what the field holds, and the refused text is still there. Six backspaces
    // remove the six characters of 100.01 before 12.5 is typed.
    AfxTestType(dlg.GetDlgItem(IDC_AMOUNT), "\b\b\b\b\b\b12.5");
    AfxTestClick(&dlg, IDOK);
  });
  UserOp(RookUserOp::OnDeposit, 0, 32907);
  EXPECT_TRUE(seams->Problems().empty());
  ASSERT_FALSE(seams->MessageBoxes().empty());
  EXPECT_EQ(seams->MessageBoxes().front().text, "金额不能大于100.00元");
  // Balances are kept in fen: 12.5 yuan add 1250. Had the refused amount been posted too, the
  // difference would be larger.
  EXPECT_EQ(m_user.FindUser(id)->balance, before + 1250);
}

// Covers the road from a name shared by several users through the selection dialog to a list with
// one row, and then the refusals of the find dialog.
TEST_F(UsersGuiTest, FindByTrueNameChoosesAndShowsOneUser) {
  int rows = 0;
  seams->DriveModal(IDD_USER_FIND, [](CDialog& dlg) {
    // This command opens the dialog with the third entry preselected, so the driver types a name
    // without touching the combo.
    EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COMBO))->GetCurSel(), 2);
    AfxTestType(dlg.GetDlgItem(IDC_FIND_KEY), "张伟");
    AfxTestClick(&dlg, IDOK);
  });
  std::vector<std::string> heads, second;
  // The second driver is for the dialog that follows when the name matches more than one user. The
  // locals are captured by reference, which holds because UserOp returns only after both dialogs
  // have closed.
  seams->DriveModal(IDD_USER_SELECT, [&rows, &heads, &second](CDialog& dlg) {
    auto* box = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_TARGETS));
    rows = box->GetItemCount();
    for (int c = 0; c < 6; ++c) {
      char caption[64] = {};
      LVCOLUMN col{};
      col.mask = LVCF_TEXT;
      col.pszText = caption;
      // One less than the buffer, which leaves room for the terminating zero.
      col.cchTextMax = 63;
      box->GetColumn(c, &col);
      heads.push_back(caption);
      second.push_back(box->GetItemText(1, c));
    }
    // Row 0 is cleared and row 1 chosen, so that a result taken from the first match would show up
    // as the wrong user.
    box->SetItemState(0, 0, LVIS_SELECTED);
    box->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    AfxTestClick(&dlg, IDOK);
  });
  UserOp(RookUserOp::OnFindUser, 1, 32979);
  EXPECT_TRUE(seams->Problems().empty());
  EXPECT_GE(rows, 3);
  EXPECT_EQ(heads, (std::vector<std::string>{" 学    院", " 班    级", "学    号", "姓    名", "性  别", "身  份"}));
  ASSERT_EQ(second.size(), 6u);
  EXPECT_EQ(second[3], "张伟");
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 13);
  ASSERT_EQ(list->GetListCtrl().GetItemCount(), 1);
  // The third column of the selection dialog holds the same text as the first column of the user
  // list, which makes it the key for comparing the two.
  EXPECT_EQ(list->GetListCtrl().GetItemText(0, 0), second[2]) << "the chosen second row is shown";

  // An empty key and an unknown name are refused in the dialog.
  seams->DriveModal(IDD_USER_FIND, [](CDialog& dlg) {
    // Neither refusal closes the dialog, so the driver goes on in the same one and has to end it
    // with Cancel.
    AfxTestClick(&dlg, IDOK);
    AfxTestType(dlg.GetDlgItem(IDC_FIND_KEY), "nobody-here");
    AfxTestClick(&dlg, IDOK);
    AfxTestClick(&dlg, IDCANCEL);
  });
  UserOp(RookUserOp::OnFindUser, 0, 32926);
  ASSERT_GE(seams->MessageBoxes().size(), 2u);
  const auto& boxes = seams->MessageBoxes();
  // Counted from the end because earlier boxes stay recorded: the last but one belongs to the
  // empty key, the last to the unknown name.
  EXPECT_EQ(boxes[boxes.size() - 2].text, "请输入用户名");
  EXPECT_EQ(boxes.back().text, "该用户不存在");
}

// A user of a class the administrator may not see is not found.
TEST_F(UsersGuiTest, FindKeepsUsersOfHiddenClassesOut) {
  // The search is made twice with the same logon name, and only the pair {259, 1} is added in
  // between, so that right alone decides the outcome. The first answer is the one for a missing
  // user and does not reveal that the account exists.
  host.allRights = false;
  host.rights = {{259, 16}};
  seams->DriveModal(IDD_USER_FIND, [](CDialog& dlg) {
    AfxTestType(dlg.GetDlgItem(IDC_FIND_KEY), "s2301001");
    AfxTestClick(&dlg, IDOK);
    AfxTestClick(&dlg, IDCANCEL);
  });
  UserOp(RookUserOp::OnFindUser, 0, 32976);
  EXPECT_EQ(seams->LastMessageBoxText(), "该用户不存在");
  // Rights are looked up afresh by the next search; no new logon or reload is needed for the added
  // pair to count.
  host.rights.insert({259, 1});
  seams->DriveModal(IDD_USER_FIND, [](CDialog& dlg) {
    AfxTestType(dlg.GetDlgItem(IDC_FIND_KEY), "s2301001");
    AfxTestClick(&dlg, IDOK);
  });
  UserOp(RookUserOp::OnFindUser, 0, 32976);
  ASSERT_EQ(list->GetListCtrl().GetItemCount(), 1);
  host.allRights = true;
}

TEST_F(UsersGuiTest, FeeClassCreatedAndListed) {
  // The node is used if the tree has it and inserted otherwise, so the test works with both kinds
  // of tree.
  Select(Find("上机规则") ? Find("上机规则") : tree->GetTreeCtrl().InsertItem("上机规则", 9, 9));
  // The count of rows is later compared with the manager's number of fee classes as well, which
  // relies on the list showing one row per class.
  const std::size_t before = ListColumn(0).size();
  seams->DriveModal(IDD_FEE_ADD, [](CDialog& dlg) {
    AfxTestType(dlg.GetDlgItem(IDC_TEXT_1157), "夜间");
    // Two decimals are refused. The single backspace below removes the 5, and the remaining 1.2 is
    // accepted without typing the rate again.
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
  // The manager's cache and the visible list are checked separately: the refused attempt must add
  // nothing, and the accepted one must also refresh the list.
  EXPECT_EQ(m_fee.Classes().size(), before + 1);
  EXPECT_EQ(ListColumn(0).size(), before + 1);
}

// Calls the handlers stored in the command table instead of the bindings, so it covers the link
// from a command id to its dialog.
TEST_F(UsersGuiTest, RowsOfTheCommandTableOpenTheirDialogs) {
  const struct {
    UINT id;
    UINT dialog;
  } cases[] = {{34001, IDD_FEE_ADD}, {32926, IDD_USER_FIND}, {32979, IDD_USER_FIND}, {41005, IDD_FT_KIND}};
  for (const auto& c : cases) {
    const CommandRow* row = m_bindings.Commands().Find(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    // Set by the driver only, so a handler that returns TRUE without opening its dialog still
    // fails. It starts at false for each row.
    bool shown = false;
    seams->DriveModal(c.dialog, [&shown](CDialog& dlg) {
      shown = true;
      AfxTestClick(&dlg, IDCANCEL);
    });
    EXPECT_TRUE(row->handler(c.id, CommandContext{})) << c.id;
    EXPECT_TRUE(shown) << c.id;
  }
  EXPECT_TRUE(seams->Problems().empty());
  // The account menu's 导出帐户到文件 is 32920, which runs the export (32941's operation).
  const std::vector<const CommandRow*> account = m_bindings.Commands().MainMenuRows("账户(&A)");
  // Id and text are tested on the same row; finding them on two different rows would not be
  // enough.
  EXPECT_TRUE(std::any_of(account.begin(), account.end(),
                          [](const CommandRow* r) { return r->id == 32920 && r->text == "导出帐户到文件"; }));
}

// The machine commands of this area: the fee coefficient over the machines
// the rooms name, and the search for a logged-on user.
TEST_F(UsersGuiTest, FeeCoefficientAndLoggedOnUserRows) {
  std::vector<std::string> sent;
  // Stands in for the machine area and answers with two targets, which is where the two lines in
  // the dialog's list come from.
  m_bindings.Bind(MgrOp::MachineGetCommandTargets, [](MgrCall& call) {
    TargetChoice* t = call.Data<TargetChoice>();
    t->ids = {7, 8};
    t->names = {"PC07", "PC08"};
    return TRUE;
  });
  // Records what would be sent to the machines, so the value can be checked without a machine
  // manager.
  m_bindings.Bind(MgrOp::MachineSetFeeCoefficient, [&sent](MgrCall& call) {
    sent.push_back(call.Data<TargetChoice>()->text);
    return TRUE;
  });
  std::string asked;
  m_bindings.Bind(MgrOp::MachineShowUserMachine, [&asked](MgrCall& call) {
    asked = *call.Data<std::string>();
    // 0 says that no machine was found for the user. The operation then has to tell the
    // administrator so with a message.
    call.answer = 0;
    return TRUE;
  });
  const CommandRow* coef = m_bindings.Commands().Find(32867);
  ASSERT_NE(coef, nullptr);
  EXPECT_EQ(coef->text, "收费系数");
  EXPECT_EQ(coef->right.group, 1027);
  EXPECT_EQ(coef->right.bit, 5);
  int listed = 0;
  seams->DriveModal(IDD_FEE_COEF, [&listed](CDialog& dlg) {
    listed = static_cast<CListBox*>(dlg.GetDlgItem(IDC_TARGETS))->GetCount();
    dlg.SetDlgItemText(IDC_COEF, "1.5");
    AfxTestClick(&dlg, IDOK);
  });
  EXPECT_TRUE(coef->handler(32867, CommandContext{}));
  EXPECT_EQ(listed, 2);
  // The coefficient leaves the dialog in hundredths as text: 1.5 becomes 150. A single entry also
  // shows that both machines are covered by one call, not by one call each.
  EXPECT_EQ(sent, std::vector<std::string>{"150"});

  const CommandRow* find = m_bindings.Commands().Find(32820);
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->popups, std::vector<int>{0});
  seams->DriveModal(IDD_CUR_USER_FIND, [](CDialog& dlg) {
    AfxTestType(dlg.GetDlgItem(IDC_FIND_KEY), "s2301001");
    AfxTestClick(&dlg, IDOK);
  });
  EXPECT_TRUE(find->handler(32820, CommandContext{}));
  EXPECT_EQ(asked, "s2301001");
  EXPECT_EQ(seams->LastMessageBoxText(), "该用户没有登录");
}

// A double-click, Enter or 属性 reaches the dialogs through the operations of
// the commands, which ask the commands' rights.
TEST_F(UsersGuiTest, PropertyRoadsAskTheirCommandsRights) {
  OpenFirstClass();
  SelectRow(0);
  host.allRights = false;
  // Leaves a right of the same group but not the {259, 16} that both operations ask for. No dialog
  // driver is queued, because the refusal has to come before a dialog opens.
  host.rights = {{259, 1}};
  const struct {
    MgrOp op;
    std::pair<int, int> right;
  } roads[] = {{MgrOp::UserOnChangeCard, {259, 16}}, {MgrOp::UserOnClassProperties, {259, 16}}};
  for (const auto& r : roads) {
    // Emptied for each road, so that the right found below was asked for by this operation and not
    // by the one before.
    host.rightsAsked.clear();
    MgrCall call;
    call.op = r.op;
    call.view = list;
    m_bindings.Call(call);
    EXPECT_EQ(seams->LastMessageBoxText(), "当前管理员不能进行本操作！") << MgrOpName(r.op);
    EXPECT_NE(std::find(host.rightsAsked.begin(), host.rightsAsked.end(), r.right), host.rightsAsked.end())
        << MgrOpName(r.op);
  }
  EXPECT_TRUE(seams->Problems().empty());
  host.allRights = true;
}

TEST_F(UsersGuiTest, TimeKindsAreNumberedOneAfterAnother) {
  seams->DriveModal(IDD_FT_KIND, [](CDialog& dlg) {
    // The number is given once. Each accepted name takes it and moves it on: 71 for the first, 72
    // for the second, and 73 is left waiting in the field.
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
  // The second kind carries the advanced number, so the step reached the stored record and not
  // just the field.
  EXPECT_EQ(m_kind.TimeKinds()[1].number, 72);
}

TEST_F(UsersGuiTest, IdentityDiskAndPersonalTimeDialogsReturnTheirValues) {
  // The drivers are kept in a table and queued together; their order is the order in which the two
  // dialogs are opened below.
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
         // One above the upper limit. The refusal leaves the dialog open, so the driver can put in
         // a valid number and confirm again.
         dlg.SetDlgItemText(IDC_TEXT_1157, "100001");
         AfxTestClick(&dlg, IDOK);  // beyond the range: stays open
         dlg.SetDlgItemText(IDC_TEXT_1157, "200");
         AfxTestClick(&dlg, IDOK);
       }},
  };
  for (const auto& c : cases)
    seams->DriveModal(c.id, c.drive);
  int identity = 0, mb = 0, id2 = 0;
  // The dialogs are run directly on the screen object, without commands or rights, so the returned
  // values can be seen before anything is done with them.
  CUsersScreen screen(&m_user, list, &m_kind);
  EXPECT_TRUE(screen.RunIdentity("全体", 0x100, &identity));
  EXPECT_TRUE(screen.RunDiskSpace("修改磁盘空间-所有用户", "全体", 0x100, true, 0, &id2, &mb));
  EXPECT_TRUE(seams->Problems().empty());
  EXPECT_NE(identity, 0);
  // The id passed in comes back unchanged when the dialog is confirmed without choosing another
  // target.
  EXPECT_EQ(id2, 0x100);
  EXPECT_EQ(mb, 200);
  EXPECT_EQ(seams->LastMessageBoxText(), "请输入一个介于 0 和 100000 之间的整数。");

  // Personal time: 90 minutes and no hours give 90; subtracting keeps the validity.
  TIMEKIND kind{};
  // This kind supplies the dialog's starting values: 30 days of validity, and 120 minutes shown as
  // 2 hours.
  kind.number = 77;
  kind.roomKind = 1;
  kind.days = 30;
  kind.minutes = 120;
  CopyToGbkField(kind.name, "周末");
  // 0 means success here, unlike the Load calls, which return 1.
  ASSERT_EQ(m_kind.AddTimeKind(&kind), 0u);
  seams->DriveModal(IDD_FREE_TIME, [](CDialog& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(IDC_VALIDITY), "30");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_HOURS), "2");
    // Switches to subtracting. The validity field is disabled then but keeps its 30, which is why
    // the result still reports 30 days.
    AfxTestClick(&dlg, IDC_RADIO_2);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_VALIDITY)->IsWindowEnabled());
    // Hours and minutes are added up, so 0 hours and 90 minutes are a valid 90. Subtracting turns
    // the result into -90.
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

namespace {

// Every list the user branch fills, per node kind: the rows' item data are the
// ids of exactly the records the node stands for, whichever node came before.
TEST_F(UsersGuiTest, ListFillsPerNodeKindHoldTheNodesRecords) {
  // Collected as a set, so the comparison does not depend on the list's sort order.
  auto rowIds = [this] {
    std::set<int> ids;
    CListCtrl& ctrl = list->GetListCtrl();
    for (int i = 0; i < ctrl.GetItemCount(); ++i)
      ids.insert(static_cast<int>(ctrl.GetItemData(i)));
    return ids;
  };
  // Computes the wanted ids from the class cache independently of the list code. A kindBit of 0
  // accepts every kind, and a negative parent would accept every parent.
  auto expected = [this](int type, int kindBit, int parent) {
    std::set<int> ids;
    for (const USERCLASS& c : m_user.Classes())
      if (c.type == type && (kindBit == 0 || (c.kind & kindBit)) && (parent < 0 || c.parentId == parent))
        ids.insert(c.id);
    return ids;
  };
  // A group of both branches is listed under both.
  USERCLASS both{};
  // With both bits set the record passes the kind filter of either branch.
  both.kind = CLASSKIND_ADMINISTRATIVE | CLASSKIND_COURSE;
  both.type = USERCLASS_GROUP;
  CopyToGbkField(both.name, "公共班级组");
  // CreateClass also writes the new id into the record, which the check below and the loop depend
  // on.
  ASSERT_EQ(m_user.CreateClass(&both), 0u);
  ASSERT_GT(both.id, 0);
  // The course branch first, so that the administrative list must not keep its branch.
  for (const char* top : {"课程班管理", "用户管理", "课程班管理"}) {
    const bool course = std::string(top) == "课程班管理";
    const int bit = course ? CLASSKIND_COURSE : CLASSKIND_ADMINISTRATIVE;
    HTREEITEM branch = Find(top);
    Select(branch);
    EXPECT_EQ(doc->GetCurrentNode()->NodeKind, course ? 121 : 11);
    // Groups have parent 0. Comparing whole sets catches rows left over from the branch shown
    // before as well as missing ones.
    EXPECT_EQ(rowIds(), expected(USERCLASS_GROUP, bit, 0)) << top;
    EXPECT_EQ(rowIds().count(both.id), 1u) << top;
    HTREEITEM group = FirstChild(branch);
    ASSERT_NE(group, nullptr) << top;
    Select(group);
    const int groupId = static_cast<int>(tree->GetTreeCtrl().GetItemData(group));
    EXPECT_EQ(doc->GetCurrentNode()->NodeKind, course ? 122 : 12);
    // Classes are matched by their parent alone, with no kind filter, since the group already
    // settles the branch.
    EXPECT_EQ(rowIds(), expected(USERCLASS_CLASS, 0, groupId)) << top;
    // The group created above has no classes, so this step needs the branch's first child to be
    // one of the school's own groups.
    HTREEITEM cls = FirstChild(group);
    ASSERT_NE(cls, nullptr) << top;
    Select(cls);
    const int classId = static_cast<int>(tree->GetTreeCtrl().GetItemData(cls));
    if (course) {
      EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 123);
      // The members are loaded afresh, so the rows are compared with what the server holds for the
      // course class.
      std::vector<CLASSMEMBER> members;
      ASSERT_EQ(m_user.LoadCourseMembers(classId, &members), 1);
      std::set<int> data;
      // A member row packs kind and id into one number. Kind 1 with id 7 gives 29, from which 29 %
      // 4 and 29 / 4 give both back, provided that the kind stays below 4.
      for (const CLASSMEMBER& m : members)
        data.insert(m.kind + 4 * m.id);
      EXPECT_EQ(rowIds(), data);
    } else {
      EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 13);
      std::set<int> users;
      for (const USERACCOUNT* u : m_user.UsersOfClass(classId))
        users.insert(u->id);
      EXPECT_EQ(users.size(), 50u);
      EXPECT_EQ(rowIds(), users);
    }
  }
}

}  // namespace

namespace {

// The account import as a person runs it: the file chosen with the browse
// button, the refused line listed at once, OK, the error list saved, and the
// new class group under the tree's user branch.
TEST_F(UsersGuiTest, AccountImportFromTheDialog) {
  TempDir dir;
  // One line for each outcome: the first can be imported, the second lacks the user field and is
  // refused while reading, the third names an account that already exists and fails at creation.
  // The file is written in GBK.
  WriteFileBytes(dir.file("accounts.csv"), Utf8ToGbk("导入组,导入班,gui001,张明\r\n导入组,导入班\r\n"
                                                     "导入组,导入班,s2301001,重复\r\n"));
  // One hook serves both file dialogs and tells them apart by their direction. It refers to dir,
  // so it has to be removed before dir goes out of scope.
  AfxSetFileDialogHook([&dir](const CFileDialog& dlg) {
    return dlg.IsOpenDialog() ? dir.file("accounts.csv") : dir.file("usererr.csv");
  });
  Select(Find("用户管理"));
  std::string refusedList, errorList;
  int rows = 0;
  // Queued in the order of opening. The browse click itself brings up the first error dialog, so
  // that driver runs while this one is still inside the click.
  seams->DriveModal(IDD_ACC_FROM_FILE, [&](CDialog& dlg) {
    AfxTestClick(&dlg, IDC_IMPORT_BROWSE);
    rows = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_IMPORT_LIST))->GetItemCount();
    EXPECT_FALSE(dlg.GetDlgItem(IDC_PW_FILE)->IsWindowEnabled());  // no password in the file
    Shot("users-import.png");
    AfxTestClick(&dlg, IDOK);
  });
  seams->DriveModal(IDD_USER_ERR_INFO, [&](CDialog& dlg) {
    refusedList = dlg.GetDlgItemText(IDC_ERR_TEXT);
    AfxTestClick(&dlg, IDCANCEL);
  });
  seams->AnswerMessageBox(IDOK);  // 确定开始导入列表中的所有帐户吗？
  seams->DriveModal(IDD_USER_ERR_INFO, [&](CDialog& dlg) {
    errorList = dlg.GetDlgItemText(IDC_ERR_TEXT);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ERR_TITLE), "导入以下帐户时出错:");
    Shot("users-import-errors.png");
    // Saving does not close the error dialog; the separate Cancel does.
    AfxTestClick(&dlg, IDOK);  // 保存
    AfxTestClick(&dlg, IDCANCEL);
  });
  UserOp(RookUserOp::OnImportAccounts, 0, 32975);
  AfxSetFileDialogHook(nullptr);
  EXPECT_TRUE(seams->Problems().empty()) << seams->Problems().front();
  // The refused second line gets no row. The line with the existing account does, because it only
  // fails once the server is asked.
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(refusedList, "第2行: 学号不能为空\r\n");
  // The final list keeps the refusals from reading in front of the failures from creating, so the
  // administrator finds both in one place.
  EXPECT_EQ(errorList, "第2行: 学号不能为空\r\n创建用户s2301001失败,原因:已存在！\r\n");
  // The saved file holds exactly the displayed text, converted to GBK.
  EXPECT_EQ(ReadFileBytes(dir.file("usererr.csv")), Utf8ToGbk(errorList));
  HTREEITEM branch = Find("用户管理");
  bool listed = false;
  for (HTREEITEM g = FirstChild(branch); g; g = tree->GetTreeCtrl().GetNextSiblingItem(g))
    listed = listed || tree->GetTreeCtrl().GetItemText(g) == "导入组";
  EXPECT_TRUE(listed);
  const std::vector<std::string> groups = ListColumn(0);
  EXPECT_NE(std::find(groups.begin(), groups.end(), "导入组"), groups.end());
}

}  // namespace

namespace {

// Three user operations in one frame, each on rows of its own (2, then 3, then 5 and 6), so they
// do not work on the same account.
TEST_F(UsersGuiTest, ViolationCardNumberAndClosingDialogs) {
  OpenFirstClass();
  CListCtrl& rows = list->GetListCtrl();
  SelectRow(2);
  const int id = static_cast<int>(rows.GetItemData(2));
  const std::string logon = GbkFieldToUtf8(m_user.FindUser(id)->logonName);
  int listed = -1;
  seams->DriveModal(IDD_VIOLATIONS, [&](CDialog& dlg) {
    auto* violations = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_VIOLATION_LIST));
    // The user may already have violations, so the driver counts the difference instead of
    // expecting one row.
    const int before = violations->GetItemCount();
    AfxTestType(dlg.GetDlgItem(IDC_TEXT_1157), "上机玩游戏");
    AfxTestClick(&dlg, IDC_VIOLATION_ADD);
    listed = violations->GetItemCount() - before;
    EXPECT_EQ(dlg.GetDlgItemText(IDC_TEXT_1157), "");
    Shot("users-violations.png");
    AfxTestClick(&dlg, IDCANCEL);
  });
  seams->AnswerMessageBox(IDYES);  // 要禁止该用户上机吗?
  UserOp(RookUserOp::OnViolations, 0, 32922);
  EXPECT_EQ(listed, 1);
  USERACCOUNT fresh{};
  // Asks for the account by logon name instead of reading the cached record, so the ban is shown
  // to have been stored. Masking the status leaves its other bits out of the comparison.
  ASSERT_EQ(m_user.GetUserByLogonName(logon, &fresh), 1u);
  EXPECT_EQ(fresh.status & STATUS_LOCAL_DISABLED, STATUS_LOCAL_DISABLED);

  // The card number: empty refused, another user's refused as taken, a new one stored.
  SelectRow(3);
  const int cardUser = static_cast<int>(rows.GetItemData(3));
  // Taken from the next row's user, so the number is certain to belong to somebody else.
  const std::string taken = GbkFieldToUtf8(m_user.FindUser(static_cast<int>(rows.GetItemData(4)))->cardNo);
  // Three attempts in one dialog: the two refusals leave it open and the third closes it, so no
  // Cancel is needed.
  seams->DriveModal(IDD_CARD_NO, [&](CDialog& dlg) {
    dlg.SetDlgItemText(IDC_CARD_NUMBER, "");
    AfxTestClick(&dlg, IDOK);
    dlg.SetDlgItemText(IDC_CARD_NUMBER, taken);
    AfxTestClick(&dlg, IDOK);
    dlg.SetDlgItemText(IDC_CARD_NUMBER, "NEW-CARD-1");
    AfxTestClick(&dlg, IDOK);
  });
  // The violation part has already recorded boxes, so the two refusals are indexed from this
  // count.
  const std::size_t boxes = seams->MessageBoxes().size();
  UserOp(RookUserOp::OnSetCardNo, 0, 32918);
  ASSERT_EQ(seams->MessageBoxes().size(), boxes + 2);
  EXPECT_EQ(seams->MessageBoxes()[boxes].text, "卡号不能为空");
  EXPECT_EQ(seams->MessageBoxes()[boxes + 1].text, "卡号已存在");
  EXPECT_EQ(GbkFieldToUtf8(m_user.FindUser(cardUser)->cardNo), "NEW-CARD-1");

  // Closing two accounts lists them with their totals, and saves the list.
  TempDir dir;
  AfxSetFileDialogHook([&dir](const CFileDialog&) { return dir.file("closed.csv"); });
  SelectRows({5, 6});
  int noteRows = 0;
  // This overload takes no id and drives the next dialog whatever it is; it must therefore stay
  // ahead of the driver for the result list.
  seams->DriveModal([](CDialog& dlg) { AfxTestClick(&dlg, IDOK); });  // the confirmation
  seams->DriveModal(IDD_DESTROY_INFO, [&](CDialog& dlg) {
    noteRows = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_DESTROY_LIST))->GetItemCount();
    Shot("users-closed.png");
    // Confirming writes the file through the hook and leaves the dialog open, so a Cancel has to
    // follow.
    AfxTestClick(&dlg, IDOK);
    AfxTestClick(&dlg, IDCANCEL);
  });
  UserOp(RookUserOp::OnCloseAccounts, 0, 32987);
  AfxSetFileDialogHook(nullptr);
  EXPECT_TRUE(seams->Problems().empty()) << seams->Problems().front();
  // Two accounts make four rows, so the list carries two more rows than there are accounts.
  EXPECT_EQ(noteRows, 4);
  const std::string csv = GbkToUtf8(ReadFileBytes(dir.file("closed.csv")));
  // Everything before the first line feed must equal the heading, spaces included, so a carriage
  // return at the end of that line would fail too.
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "班 级 组 , 班 级(原始班), 学    号,  姓    名, 卡  号, 余   额, 机  时");
  EXPECT_NE(csv.find("\n合计:"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(UsersGuiTest, NewGroupAndClassAppearInTheTreeAndRename) {
  Select(Find("用户管理"));
  // The first click is refused and the dialog stays open. After the successful creation the button
  // is disabled, so the same click cannot create a second group.
  seams->DriveModal(IDD_GROUP_CREATE, [](CDialog& dlg) {
    AfxTestClick(&dlg, IDC_CLASS_CREATE);                  // an empty name
    AfxTestType(dlg.GetDlgItem(IDC_TEXT_1157), "public");  // a group may be called so
    AfxTestClick(&dlg, IDC_CLASS_CREATE);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_CLASS_CREATE)->IsWindowEnabled());
    AfxTestClick(&dlg, IDCANCEL);
  });
  UserOp(RookUserOp::OnNewClassGroup, 1, 32971);
  ASSERT_FALSE(seams->MessageBoxes().empty());
  EXPECT_EQ(seams->MessageBoxes().front().text, "班级组名称不能为空");
  HTREEITEM group = nullptr;
  for (HTREEITEM g = FirstChild(Find("用户管理")); g; g = tree->GetTreeCtrl().GetNextSiblingItem(g))
    if (tree->GetTreeCtrl().GetItemText(g) == "public")
      group = g;
  ASSERT_NE(group, nullptr);
  // The new class goes into the group whose node is current, so the group must be selected before
  // the operation starts.
  Select(group);
  seams->DriveModal(IDD_CLASS_CREATE, [](CDialog& dlg) {
    EXPECT_FALSE(dlg.GetDlgItem(IDC_CLASS_CREATE)->IsWindowEnabled());
    // Written in capitals to show that the reserved name is refused whatever its case.
    AfxTestType(dlg.GetDlgItem(IDC_CLASS_NAME_NEW), "PUBLIC");
    AfxTestClick(&dlg, IDC_CLASS_CREATE);  // a class may not
    // The refused name stays in the field, and typing would only add to it, so the field is
    // emptied first.
    dlg.SetDlgItemText(IDC_CLASS_NAME_NEW, "");
    AfxTestType(dlg.GetDlgItem(IDC_CLASS_NAME_NEW), "新班");
    AfxTestClick(&dlg, IDC_CLASS_CREATE);
    AfxTestClick(&dlg, IDCANCEL);
  });
  UserOp(RookUserOp::OnNewClass, 1, 32937);
  EXPECT_EQ(seams->LastMessageBoxText(), "班级名不能使用public");
  HTREEITEM cls = FirstChild(group);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(tree->GetTreeCtrl().GetItemText(cls), "新班");
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"新班"}));
  // The class's properties from its node: renamed in the cache.
  Select(cls);
  seams->DriveModal(IDD_CLASS_PROP, [](CDialog& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CLASS_GROUP_NAME), "public");
    dlg.SetDlgItemText(IDC_TEXT_1157, "改名班");
    AfxTestClick(&dlg, IDOK);
  });
  UserOp(RookUserOp::OnClassProperties, 0, 32938);
  EXPECT_TRUE(seams->Problems().empty()) << seams->Problems().front();
  // Searched by name inside the group whose id the tree item carries, since the same class name
  // may exist in another group.
  const USERCLASS* renamed =
      m_user.FindClassByNameInGroup("改名班", static_cast<int>(tree->GetTreeCtrl().GetItemData(group)));
  EXPECT_NE(renamed, nullptr);
}

}  // namespace

namespace {

TEST_F(UsersGuiTest, ClassRenamedToATakenNameIsRefusedWithItsText) {
  Select(Find("用户管理"));
  HTREEITEM group = FirstChild(Find("用户管理"));
  Select(group);
  HTREEITEM first = FirstChild(group);
  ASSERT_NE(first, nullptr);
  HTREEITEM second = tree->GetTreeCtrl().GetNextSiblingItem(first);
  ASSERT_NE(second, nullptr);
  // The name of a sibling in the same group, which the rename must collide with.
  const std::string taken = tree->GetTreeCtrl().GetItemText(second);
  Select(first);
  bool stayed = false;
  seams->DriveModal(IDD_CLASS_PROP, [&taken, &stayed](CDialog& dlg) {
    dlg.SetDlgItemText(IDC_TEXT_1157, taken);
    AfxTestClick(&dlg, IDOK);
    // A dialog that has ended has no window any more, so a live handle after OK shows that the
    // refusal kept it open.
    stayed = dlg.GetSafeHwnd() != nullptr;
    AfxTestClick(&dlg, IDCANCEL);
  });
  UserOp(RookUserOp::OnClassProperties, 0, 32938);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(seams->LastMessageBoxText(), "该用户信息已存在，修改失败！");
}

TEST_F(UsersGuiTest, BatchCreationAddsNumberedUsersToTheClass) {
  OpenFirstClass();
  const int before = list->GetListCtrl().GetItemCount();
  seams->DriveModal(IDD_USER_CREATE, [this](CDialog& dlg) {
    // The button waits for a name. The class cannot be changed either, since the dialog was opened
    // from a class.
    EXPECT_FALSE(dlg.GetDlgItem(IDC_CREATE_GO)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_CREATE_CLASS)->IsWindowEnabled());
    // Prefix, start 1, two digits and count 2 make gx01 and gx02. The checks below look for two
    // more rows and for gx02, which proves both padding and counting.
    AfxTestType(dlg.GetDlgItem(IDC_CREATE_NAME), "gx");
    dlg.SetDlgItemText(IDC_CREATE_START, "1");
    dlg.SetDlgItemText(IDC_CREATE_DIGITS, "2");
    dlg.SetDlgItemText(IDC_CREATE_COUNT, "2");
    Shot("users-create.png");
    AfxTestClick(&dlg, IDC_CREATE_GO);
    // The name field is emptied after a successful run, and the dialog stays open until Cancel.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CREATE_NAME), "");
    AfxTestClick(&dlg, IDCANCEL);
  });
  UserOp(RookUserOp::OnBatchCreateUsers, 0, 32901);
  EXPECT_TRUE(seams->Problems().empty()) << seams->Problems().front();
  EXPECT_EQ(list->GetListCtrl().GetItemCount(), before + 2);
  const std::vector<std::string> names = ListColumn(0);
  EXPECT_NE(std::find(names.begin(), names.end(), "gx02"), names.end());
}

}  // namespace

namespace {

// A serial card reader on a pty: the number with CR and LF is entered once;
// characters of another port are ignored.
TEST_F(UsersGuiTest, CardNumberFromASerialReader) {
  // The pseudo-terminal plays the reader: the test writes to the master end, and the console opens
  // the slave end by the path stored in ROOK_COM5. The setting SCPORT/PORT selects port 5, and
  // both have to be in place before the dialog opens.
  int master = -1, slave = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  setenv("ROOK_COM5", name, 1);
  host.ini["SCPORT/PORT"] = "5";
  OpenFirstClass();
  SelectRow(6);
  const int id = static_cast<int>(list->GetListCtrl().GetItemData(6));
  // Taken before the dialog, so that exactly one further request can be demanded at the end.
  const int modifiesBefore = m_sim.Count(REQ_MODIFY_USER);
  bool entered = false;
  seams->DriveModal(IDD_CARD_NO, [&](CDialog& dlg) {
    // These characters claim to come from port 9 while port 5 is configured. Even with the closing
    // CR they must change neither the field nor the card.
    for (char c : std::string("FOREIGN\r"))
      dlg.SendMessage(WM_COMM_RXCHAR, static_cast<WPARAM>(c), 9);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CARD_NUMBER), GbkFieldToUtf8(m_user.FindUser(id)->cardNo));
    // Ten characters plus CR and LF make the 12 bytes.
    ASSERT_EQ(write(master, "PTY-CARD-9\r\n", 12), 12);
    // The bytes arrive through the event loop, so the driver keeps processing events until the
    // cached user has the new number. It gives up after 500 turns of 10 ms, about five seconds. No
    // OK is clicked: the CR alone has to enter the number.
    for (int turn = 0; turn < 500 && !entered; ++turn) {
      AfxTestProcessEvents();
      entered = GbkFieldToUtf8(m_user.FindUser(id)->cardNo) == "PTY-CARD-9";
      if (!entered)
        usleep(10000);
    }
    // The LF after the CR finds an empty buffer: nothing more is sent.
    for (int turn = 0; turn < 20; ++turn)
      AfxTestProcessEvents();
  });
  UserOp(RookUserOp::OnSetCardNo, 0, 32918);
  // The variable belongs to the whole process and would point later tests at a terminal that is
  // about to be closed.
  unsetenv("ROOK_COM5");
  close(master);
  close(slave);
  EXPECT_TRUE(entered);
  EXPECT_EQ(m_sim.Count(REQ_MODIFY_USER), modifiesBefore + 1);
}

}  // namespace

namespace {

TEST_F(UsersGuiTest, DisabledMachinesAreCheckedAndClearedByAnEmptySeries) {
  OpenFirstClass();
  SelectRow(8);
  const int id = static_cast<int>(list->GetListCtrl().GetItemData(8));
  seams->DriveModal(IDD_SET_DISABLED_PC, [](CDialog& dlg) {
    AfxTestClick(&dlg, IDC_SET_SERIES_HELP);
    // A range that runs backwards is refused; the help click before it must be recorded without
    // closing the dialog.
    AfxTestType(dlg.GetDlgItem(IDC_SET_SERIES), "1:5-3");
    AfxTestClick(&dlg, IDOK);  // refused, stays open
    dlg.SetDlgItemText(IDC_SET_SERIES, "1:1-5;");
    AfxTestClick(&dlg, IDOK);
  });
  UserOp(RookUserOp::OnSetDisabledMachines, 0, 32913);
  EXPECT_EQ(seams->LastMessageBoxText(), "设置的禁用机器系列不正确");
  EXPECT_EQ(host.helpPages, (std::vector<HelpPage>{HelpPage::MachineSeries}));
  // The series is stored as typed, including its final semicolon.
  EXPECT_EQ(GbkFieldToUtf8(m_user.FindUser(id)->disabledMachines), "1:1-5;");
  SelectRow(8);  // the list was refilled
  seams->DriveModal(IDD_SET_DISABLED_PC, [](CDialog& dlg) {
    // An empty series is a valid entry that removes the restriction, whereas an empty card number
    // is refused.
    dlg.SetDlgItemText(IDC_SET_SERIES, "");
    AfxTestClick(&dlg, IDOK);
  });
  UserOp(RookUserOp::OnSetDisabledMachines, 0, 32913);
  EXPECT_TRUE(seams->Problems().empty()) << seams->Problems().front();
  EXPECT_EQ(GbkFieldToUtf8(m_user.FindUser(id)->disabledMachines), "");
}

}  // namespace

namespace {

// The value and course-member imports through their dialogs, and joining a
// course class from the list.
TEST_F(UsersGuiTest, ValueAndCourseImportsAndJoiningAnotherClass) {
  TempDir dir;
  // One positive and one negative amount. Both must become account changes, so the import is
  // expected to send two requests.
  WriteFileBytes(dir.file("time.txt"), Utf8ToGbk("s2301001,一,30\r\ns2301002,二,-10\r\n"));
  WriteFileBytes(dir.file("course.txt"), Utf8ToGbk("选修组,图像处理,s2301001\r\n选修组,图像处理,s2301002\r\n"));
  std::string chosen = dir.file("time.txt");
  // The hook refers to the variable, not to its value, so assigning another path later redirects
  // the next file dialog without a new hook.
  AfxSetFileDialogHook([&chosen](const CFileDialog&) { return chosen; });
  Select(Find("用户管理"));
  int rows = 0;
  seams->DriveModal(IDD_USER_JS_FROM_FILE, [&](CDialog& dlg) {
    EXPECT_EQ(dlg.GetWindowText(), "从文件导入机时");
    AfxTestClick(&dlg, IDC_IMPORT_BROWSE);
    rows = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_IMPORT_LIST))->GetItemCount();
    AfxTestClick(&dlg, IDOK);
  });
  // The two questions come one after the other, and each takes one queued answer.
  seams->AnswerMessageBox(IDOK);  // 确定要使用学号导入机时吗？
  seams->AnswerMessageBox(IDOK);  // 确定开始导入列表中的所有机时吗？
  const int changes = m_sim.Count(REQ_ACCOUNT_CHANGE);
  UserOp(RookUserOp::OnImportFromFile, 0, 32989);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(m_sim.Count(REQ_ACCOUNT_CHANGE), changes + 2);
  EXPECT_EQ(seams->LastMessageBoxText(), "处理机时成功");

  chosen = dir.file("course.txt");
  seams->DriveModal(IDD_EXPORT_LOGIC, [&](CDialog& dlg) {
    AfxTestClick(&dlg, IDC_IMPORT_BROWSE);
    AfxTestClick(&dlg, IDOK);
  });
  UserOp(RookUserOp::OnImportCourseClass, 0, 32940);
  AfxSetFileDialogHook(nullptr);
  EXPECT_EQ(seams->LastMessageBoxText(), "导入帐户成功");
  // An absolute count is enough here because nothing earlier in this test adds members; joining
  // from the list raises it to 3 later.
  EXPECT_EQ(m_sim.Count(REQ_ADD_TO_CLASS), 2);
  const USERCLASS* group = m_user.FindGroupByName("选修组", CLASSKIND_COURSE);
  ASSERT_NE(group, nullptr);
  const USERCLASS* course = m_user.FindClassByNameInGroup("图像处理", group->id);
  ASSERT_NE(course, nullptr);
  // The course branch of the tree shows the new group.
  bool listed = false;
  for (HTREEITEM g = FirstChild(Find("课程班管理")); g; g = tree->GetTreeCtrl().GetNextSiblingItem(g))
    listed = listed || tree->GetTreeCtrl().GetItemText(g) == "选修组";
  EXPECT_TRUE(listed);

  // Joining that course class from a class list.
  OpenFirstClass();
  SelectRow(10);
  seams->DriveModal(IDD_ADD_TO_OTHER, [&](CDialog& dlg) {
    // The entry is found by the group id in its item data, so its position does not matter.
    auto* groups = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_SET_GROUP));
    for (int i = 0; i < groups->GetCount(); ++i)
      if (static_cast<int>(groups->GetItemData(i)) == group->id)
        groups->SetCurSel(i);
    // SetCurSel does not notify the parent, so the change message is sent by hand. Without it the
    // class combo would not be refilled for the chosen group.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SET_GROUP, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_SET_GROUP)->GetSafeHwnd()));
    EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_SET_CLASS))->GetCount(), 1);
    AfxTestClick(&dlg, IDOK);
  });
  UserOp(RookUserOp::OnAddToOtherClass, 0, 32904);
  EXPECT_TRUE(seams->Problems().empty()) << seams->Problems().front();
  EXPECT_EQ(m_sim.Count(REQ_ADD_TO_CLASS), 3);
}

}  // namespace

TEST_F(UsersGuiTest, CourseMembersDialogAddsCheckedStudents) {
  USERCLASS group{};
  group.kind = CLASSKIND_COURSE;
  group.type = USERCLASS_GROUP;
  CopyToGbkField(group.name, "选课组");
  ASSERT_EQ(m_user.CreateClass(&group), 0u);
  USERCLASS course{};
  // The group has to be created first, because its id is filled in by CreateClass and serves as
  // the parent here.
  course.parentId = group.id;
  course.kind = CLASSKIND_COURSE;
  course.type = USERCLASS_CLASS;
  CopyToGbkField(course.name, "数据库_计算机2301()");
  ASSERT_EQ(m_user.CreateClass(&course), 0u);
  int listed = -1, afterSwitch = -1;
  seams->DriveModal(IDD_LCLASS_ADD_USER, [&](CDialog& dlg) {
    // Gives access to the dialog's own list and handler. A dialog of another class would yield
    // null and stop the driver.
    auto* add = dynamic_cast<CLClassAddUser*>(&dlg);
    ASSERT_NE(add, nullptr);
    static_cast<CComboBox*>(dlg.GetDlgItem(1188))->SetCurSel(1);  // 选课学生
    // Setting the selection in code sends no notification, so the handler is called directly to
    // fill the list.
    add->OnClassOrKind();
    listed = add->List().GetItemCount();
    // Rows 1 and 2 are checked and row 0 is left out, so the two stored members come from the
    // check marks.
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
  // Reloaded after the dialog, so the count is what was stored and not what the dialog remembered.
  ASSERT_EQ(m_user.LoadCourseMembers(course.id, &members), 1);
  EXPECT_EQ(members.size(), 2u);
}

TEST_F(UsersGuiTest, TeachingClassCreatedWithTheTermKeyAndChangedWithItsCopy) {
  // Supplies the two things the user area gets from other managers. The second course, with 48
  // lessons, lets the test tell a fresh proposal from the first one.
  BindCoursesAndTerm({{1, "C01", "C语言程序设计", 64}, {2, "D01", "数据库原理", 48}}, 70801);
  std::string proposed, afterCourse, lessons;
  seams->DriveModal(IDD_TEACH_GROUP, [&](CDialog& dlg) {
    auto* edit = dynamic_cast<CTeachGpChange*>(&dlg);
    ASSERT_NE(edit, nullptr);
    proposed = dlg.GetDlgItemText(1194);
    static_cast<CComboBox*>(dlg.GetDlgItem(1192))->SetCurSel(1);
    edit->Propose();  // a new course proposes the name and lessons again
    afterCourse = dlg.GetDlgItemText(1194);
    lessons = dlg.GetDlgItemText(1195);
    // 40 characters exceed the limit of 31, so the first OK is refused and the shorter note
    // follows in the same dialog.
    dlg.SetDlgItemText(1003, std::string(40, 'n'));
    AfxTestClick(&dlg, IDOK);  // the note is too long: stays open
    dlg.SetDlgItemText(1003, "周三上机");
    AfxTestClick(&dlg, IDOK);
  });
  EXPECT_TRUE(UserOp(RookUserOp::OnEditTeachGroup, 1, 33000));
  EXPECT_TRUE(seams->Problems().empty());
  // The dialog is expected to start with the first teacher of the first college, so the proposed
  // names are built from that record: true name, underscore, course name.
  const USERACCOUNT& teacher = *TeachGroupModel::TeachersOf(m_user, TeachGroupModel::Colleges(m_user)[0]->id)[0];
  EXPECT_EQ(proposed, GbkFieldToUtf8(teacher.trueName) + "_C语言程序设计");
  EXPECT_EQ(afterCourse, GbkFieldToUtf8(teacher.trueName) + "_数据库原理");
  EXPECT_EQ(lessons, "48");
  EXPECT_EQ(seams->MessageBoxes().front().text, "说明不能超过31个字符");
  ASSERT_EQ(m_user.TeachGroups().size(), 1u);
  // A copy, because the reload below refills the manager's list while the record is still needed
  // for the change and for the comparisons.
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
  // With a record the dialog edits instead of creating: afterwards there is still one class, with
  // the same id and the new name.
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

// The demo term's teaching classes under their node, filtered by the top bar.
TEST_F(UsersGuiTest, TeachingClassListFollowsTheTopBarFilters) {
  BindCoursesAndTerm({{1, "CS101", "C语言程序设计", 64}, {4, "CS120", "数据库原理", 48}}, 242501);
  CTreeCtrl& ctrl = tree->GetTreeCtrl();
  // The test adds the node itself; selecting it gives node kind 125. It is deleted again at the
  // end.
  HTREEITEM node = ctrl.InsertItem("教学班管理", 72, 72);
  Select(node);
  ASSERT_EQ(doc->GetCurrentNode()->NodeKind, 125);
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // These combos belong to the frame, not to a dialog, so they keep their choice between refills.
  auto* terms = dynamic_cast<CComboBox*>(frame->GetDlgItem(1192));
  auto* teachers = dynamic_cast<CComboBox*>(frame->GetDlgItem(1194));
  auto* courses = dynamic_cast<CComboBox*>(frame->GetDlgItem(1195));
  ASSERT_TRUE(terms && teachers && courses);
  ASSERT_EQ(terms->GetCount(), 1);
  EXPECT_EQ(terms->GetItemData(terms->GetCurSel()), 242501u);
  EXPECT_EQ(teachers->GetCount(), 7);  // 无限制 and the six teachers
  // The unrestricted entry and the two courses bound above.
  EXPECT_EQ(courses->GetCount(), 3);
  Shot("teaching-classes.png");

  // Selects by item data and sends no notification, so each use is followed by a call that refills
  // the list. Data 0 is the unrestricted entry.
  auto choose = [](CComboBox* combo, DWORD_PTR data) {
    for (int i = 0; i < combo->GetCount(); ++i)
      if (combo->GetItemData(i) == data)
        combo->SetCurSel(i);
  };
  choose(teachers, 1);
  CallManager(MgrOp::UserShowTeachClasses, list);
  EXPECT_EQ(ListColumn(4), (std::vector<std::string>{"计算机2301", "计算机2302"}));
  // The filters combine: teacher 1 has two classes, and adding course 4 leaves the one that meets
  // both.
  choose(courses, 4);
  const int lists = m_sim.Count(REQ_LIST_TEACH);
  CallManager(MgrOp::UserShowTeachClasses, list);
  EXPECT_EQ(ListColumn(4), (std::vector<std::string>{"计算机2302"}));
  EXPECT_EQ(m_sim.Count(REQ_LIST_TEACH), lists);  // refilled from the cache
  CallManager(MgrOp::UserReloadTeachClasses, list);
  // Reloading asks the server exactly once and keeps both filters, so the row shown stays the
  // same.
  EXPECT_EQ(m_sim.Count(REQ_LIST_TEACH), lists + 1);
  EXPECT_EQ(ListColumn(4), (std::vector<std::string>{"计算机2302"}));

  // Delete from the list: the confirmed rows leave it.
  choose(teachers, 0);
  choose(courses, 0);
  CallManager(MgrOp::UserShowTeachClasses, list);
  // The first and last of the five rows. The remaining ones are numbered 1 to 3 again, so the
  // class names in column 4 have to tell which rows are left.
  SelectRows({0, 4});
  seams->DriveModal([](CDialog& dlg) { AfxTestClick(&dlg, IDOK); });  // the confirmation
  EXPECT_TRUE(UserOp(RookUserOp::OnDeleteTeachGroups, 0, 33002));
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(ListColumn(4), (std::vector<std::string>{"计算机2302", "计算机2302", "软件2301"}));
  ctrl.DeleteItem(node);
}

namespace {

// Another area asks for a class's users: they are loaded from the server
// first when asked, then handed over as the cache holds them.
TEST_F(UsersGuiTest, ClassUsersAreHandedOverAfterTheirLoad) {
  const auto cls = std::find_if(m_user.Classes().begin(), m_user.Classes().end(),
                                [](const USERCLASS& c) { return c.type == USERCLASS_CLASS; });
  ASSERT_NE(cls, m_user.Classes().end());
  // Hides the fixture's list view of the same name inside this test.
  ClassUserList list;
  // The fourth argument asks for the load. The cache is checked as well as the answer, since the
  // load has to leave the class marked as loaded.
  ASSERT_TRUE(CallManager(MgrOp::UserGetClassUsers, nullptr, cls->id, 1, &list));
  EXPECT_TRUE(list.loaded);
  EXPECT_TRUE(m_user.IsClassLoaded(cls->id));
  const std::vector<const USERACCOUNT*> cached = m_user.UsersOfClass(cls->id);
  ASSERT_FALSE(cached.empty());
  ASSERT_EQ(list.users.size(), cached.size());
  // The cache holds GBK fields, while the list handed over carries UTF-8 text, so the fields are
  // converted for the comparison.
  EXPECT_EQ(list.users[0].logonName, GbkFieldToUtf8(cached[0]->logonName));
  EXPECT_EQ(list.users[0].trueName, GbkFieldToUtf8(cached[0]->trueName));
  EXPECT_EQ(list.users[0].balance, cached[0]->balance);
  EXPECT_EQ(list.users[0].machineTime, cached[0]->machineTime);
  // Without the load: the cache as it is, no request.
  ClassUserList again;
  ASSERT_TRUE(CallManager(MgrOp::UserGetClassUsers, nullptr, cls->id, 0, &again));
  EXPECT_EQ(again.users.size(), cached.size());
  // Without a list the call reports FALSE instead of loading for nobody.
  EXPECT_FALSE(CallManager(MgrOp::UserGetClassUsers, nullptr, cls->id, 1)) << "no list to fill";
}

// The queries' machine-time category combos list the kinds the kind manager keeps.
TEST_F(UsersGuiTest, TimeKindsAreHandedToOtherAreas) {
  TIMEKIND kind{};
  kind.number = 78;
  kind.roomKind = 1;
  kind.days = 30;
  kind.minutes = 120;
  CopyToGbkField(kind.name, "周末机时");
  ASSERT_EQ(m_kind.AddTimeKind(&kind), 0u);
  ObjectNameList kinds;
  ASSERT_TRUE(CallManager(MgrOp::KindGetTimeKinds, nullptr, 0, 0, &kinds));
  // The kind's number serves as the entry's id for the other areas.
  const auto it = std::find_if(kinds.entries.begin(), kinds.entries.end(),
                               [&](const ObjectNameList::Entry& e) { return e.id == kind.number; });
  ASSERT_NE(it, kinds.entries.end());
  EXPECT_EQ(it->name, "周末机时");
  // Equal sizes show that the list holds no entries beyond the manager's kinds.
  EXPECT_EQ(kinds.entries.size(), m_kind.TimeKinds().size());
}

}  // namespace
