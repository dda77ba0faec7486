// The area on screen: the real application logged on to the simulator as the
// plain and the super demo administrator, and the list fills and the delete
// command of the administrator list through the recording frame host.
#include "COMMON/records/RoomRecords.h"
#include "console/admin/AdminBindings.h"
#include "console/admin/AdminDialogs.h"
#include "console/admin/CardTermManager.h"
#include "console/admin/DoorRuleManager.h"
#include "console/admin/SysParamManager.h"
#include "console/admin/res/AdminResource.h"
#include "console/core/CommandRules.h"
#include "console/core/CommandTable.h"
#include "console/core/MgrBindings.h"
#include "console/core/MonitorModeCall.h"
#include "console/framework/ConfirmDlg.h"
#include "console/res/FrameResources.h"
#include "platform/afx/AfxControls.h"
#include "platform/kits/CHyperLink.h"
#include "platform/win/CodePage.h"
#include "tests/console/support/AppTestSupport.h"
#include "tests/console/support/FrameTestSupport.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Picks a row of a combo's list as the mouse would (the selection notifies).
void PickFromList(CComboBox* combo, int row) {
  auto* c = static_cast<QComboBox*>(combo->GetWidget());
  combo->ShowDropDown(TRUE);
  c->view()->setCurrentIndex(c->model()->index(row, 0));
  // Setting the view's index only moves the highlight; Return in the open list commits it, which
  // makes the combo emit its selection. The events are then pumped, so the dialog's handler has
  // run when this returns.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(c->view(), &enter);
  AfxTestProcessEvents();
}

class AdminAppTest : public ConsoleAppTest {
 protected:
  // Sends the command to its manager without a list view or a selection. The result says that the
  // command was handled, not that it was carried out: a refused command gives TRUE as well.
  BOOL Command(RookManagerId manager, UINT id) {
    MgrCall call;
    call.op = MgrOp::Command;
    call.manager = manager;
    call.command = id;
    return m_app->GetBindings().Call(call);
  }
};

TEST_F(AdminAppTest, PlainAdministratorIsRefusedWhatHeHasNoRightTo) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  LogOnThroughDialog(sim.port(), "teacher");
  CAdmin* admin = m_app->GetAdmin();
  EXPECT_FALSE(admin->IsSuper());
  EXPECT_EQ(m_app->GetAdminRecord().level, 1);
  // An administrator who is not super gets a list with a single entry.
  EXPECT_EQ(admin->GetAdminList().size(), 1u);

  // Each command must refuse by itself, as neither road below looks at the enabled state of a menu
  // row first.
  const struct {
    RookManagerId manager;
    UINT id;
  } refused[] = {{RookManagerId::SysParam, 35401},
                 {RookManagerId::SysParam, 35410},
                 {RookManagerId::CardTerm, 35801},
                 {RookManagerId::DoorRule, 37001},
                 {RookManagerId::SysParam, 35408},
                 // The categories' and the damage types' editors live in the users
                 // and the rooms areas but ask the same rights.
                 {RookManagerId::SysParam, 35405},
                 {RookManagerId::SysParam, 35411}};
  const CCommandTable& table = m_app->GetBindings().Commands();
  for (const auto& r : refused) {
    // By the manager's command operation, then by the command's row.
    for (int road = 0; road < 2; ++road) {
      // New seams for each round, so that the counts of message boxes and dialogs start from zero.
      CAfxTestSeams seams;
      if (road == 0) {
        EXPECT_TRUE(Command(r.manager, r.id));
      } else {
        const CommandRow* row = table.Find(r.id);
        ASSERT_NE(row, nullptr) << r.id;
        EXPECT_TRUE(row->handler(r.id, CommandContext{}));
      }
      ASSERT_EQ(seams.MessageBoxes().size(), 1u) << r.id << " road " << road;
      EXPECT_EQ(seams.MessageBoxes()[0].text, "当前管理员不能进行本操作！") << r.id;
      EXPECT_TRUE(seams.ModalDialogs().empty()) << r.id;
    }
  }
  // Creating administrators is for super administrators.
  CAfxTestSeams seams;
  // Refused with its own text, not the general one above.
  Command(RookManagerId::Admin, 33023);
  EXPECT_EQ(seams.LastMessageBoxText(), "只有超级管理员才有创建管理员的权限");
}

TEST_F(AdminAppTest, SuperAdministratorOpensTheDialogs) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  LogOnThroughDialog(sim.port(), "admin");
  EXPECT_TRUE(m_app->GetAdmin()->IsSuper());
  ASSERT_EQ(m_app->GetCardTermManager()->GetTerminals().size(), 4u);
  EXPECT_TRUE(m_app->GetSysParamManager()->IsConfigLoaded());

  // Each command must lead to exactly its own dialog, with no message box on the way.
  const struct {
    RookManagerId manager;
    UINT id;
    UINT dialog;
  } opened[] = {
      {RookManagerId::SysParam, 35401, IDD_SYS_OPTIONS},    {RookManagerId::SysParam, 35402, IDD_CARD_OPTIONS},
      {RookManagerId::SysParam, 35410, IDD_SUPER_PASSWORD}, {RookManagerId::CardTerm, 35801, IDD_CARDTERM_NEW},
      {RookManagerId::DoorRule, 37001, IDD_DOOR_RULE},      {RookManagerId::Admin, 33023, IDD_ADMIN_NEW}};
  for (const auto& o : opened) {
    CAfxTestSeams seams;
    std::string shown;
    std::vector<std::string> history;
    // DriveModal is set before the command because DoModal blocks: the callback runs inside the
    // open dialog and must close it, here with IDCANCEL.
    seams.DriveModal(o.dialog, [&](CDialog& dlg) {
      if (o.dialog == IDD_SUPER_PASSWORD) {
        shown = dlg.GetDlgItemText(1278);
        // The history list as it stands in the dialog, columns and rows.
        auto* list = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(1276));
        if (list) {
          for (int col = 0; col < 2; ++col) {
            char text[32] = {};
            LVCOLUMN c{};
            c.mask = LVCF_TEXT;
            c.pszText = text;
            c.cchTextMax = sizeof text;
            if (list->GetColumn(col, &c))
              history.push_back(text);
          }
          // Each row becomes seed/password/item data. The item data repeats the seed as a number,
          // so the row 20240301 with 24681357 gives 20240301/24681357/20240301.
          for (int i = 0; i < list->GetItemCount(); ++i)
            history.push_back(list->GetItemText(i, 0) + "/" + list->GetItemText(i, 1) + "/" +
                              std::to_string(list->GetItemData(i)));
        }
      }
      AfxTestClick(&dlg, IDCANCEL);
    });
    EXPECT_TRUE(Command(o.manager, o.id));
    EXPECT_TRUE(seams.MessageBoxes().empty()) << o.id << " " << seams.LastMessageBoxText();
    ASSERT_EQ(seams.ModalDialogs().size(), 1u) << o.id;
    if (o.dialog == IDD_SUPER_PASSWORD) {
      EXPECT_EQ(shown, "当前种子：20240901    当前密码：00005678");
      // The two column captions come first, then the rows, newest seed first.
      EXPECT_EQ(history, (std::vector<std::string>{"历史种子", "历史密码", "20240301/24681357/20240301",
                                                   "20240101/13572468/20240101"}));
    }
  }

  // The system options store what they show; a stored 150 opens as 2 and 30.
  CAfxTestSeams seams;
  seams.DriveModal(IDD_SYS_OPTIONS, [&](CDialog& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(1159), "2");
    EXPECT_EQ(dlg.GetDlgItemText(1160), "30");
    dlg.SetDlgItemText(1159, "23");
    dlg.SetDlgItemText(1160, "59");
    AfxTestClick(&dlg, IDOK);
  });
  Command(RookManagerId::SysParam, 35401);
  // 23 hours and 59 minutes are stored as 23 * 60 + 59 = 1439 minutes.
  EXPECT_EQ(m_app->GetSysParamManager()->GetConfigRecord().syncMinutes, 1439);
}

// The options dialogs' remaining controls: the checked hidden fields, the
// monitoring choices from the client-control area, the free minutes after a
// swipe and the help links' colours.
TEST_F(AdminAppTest, OptionsDialogsCheckTheirOtherControls) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  LogOnThroughDialog(sim.port(), "admin");
  // A copy, so that the dialogs cannot change the baseline; it is compared byte by byte at the
  // end.
  const SYSCONFIG before = m_app->GetSysParamManager()->GetConfigRecord();

  CAfxTestSeams seams;
  // Noted inside the callback, while the dialog still exists, and checked after it has closed.
  bool stayedOpen = false;
  seams.DriveModal(IDD_SYS_OPTIONS, [&](CDialog& dlg) {
    // These fields are on the dialog but not visible. 1052 is still checked on OK, as the amounts
    // below show.
    for (int id : {1051, 1052, 1157, 1158})
      EXPECT_FALSE(dlg.GetDlgItem(id)->IsWindowVisible()) << id;
    EXPECT_TRUE(dlg.GetDlgItem(1363) && dlg.GetDlgItem(1364) && dlg.GetDlgItem(1365) && dlg.GetDlgItem(1181));
    EXPECT_EQ(dlg.IsDlgButtonChecked(1363), BST_CHECKED);
    auto* link = dynamic_cast<CHyperLink*>(dlg.GetDlgItem(1238));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetLinkColour(), 0x800000u);
    EXPECT_EQ(link->GetVisitedColour(), 0x800000u);
    EXPECT_EQ(link->GetHoverColour(), 0xFF0000u);
    // An amount with three decimals keeps the dialog open.
    dlg.SetDlgItemText(1052, "1.234");
    AfxTestClick(&dlg, IDOK);
    EXPECT_EQ(seams.LastMessageBoxText(), "输入金额不合法");
    stayedOpen = dlg.IsWindowVisible() != FALSE;
    // The dialog stayed open, so the same callback goes on; with 12.5 OK passes without a second
    // message, which the count of one confirms.
    dlg.SetDlgItemText(1052, "12.5");
    AfxTestClick(&dlg, IDOK);
  });
  EXPECT_TRUE(Command(RookManagerId::SysParam, 35401));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(seams.MessageBoxes().size(), 1u);

  CAfxTestSeams cardSeams;
  std::string rangeText;
  cardSeams.DriveModal(IDD_CARD_OPTIONS, [&](CDialog& dlg) {
    auto* link = dynamic_cast<CHyperLink*>(dlg.GetDlgItem(1239));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetHoverColour(), 0xFF0000u);
    // The upper limit is inclusive: 6001 is refused with a message and 6000 goes through. The
    // message is copied between the two clicks.
    dlg.SetDlgItemText(1214, "6001");
    AfxTestClick(&dlg, IDOK);
    rangeText = cardSeams.LastMessageBoxText();
    dlg.SetDlgItemText(1214, "6000");
    AfxTestClick(&dlg, IDOK);
  });
  EXPECT_TRUE(Command(RookManagerId::SysParam, 35402));
  EXPECT_FALSE(rangeText.empty());
  EXPECT_EQ(cardSeams.MessageBoxes().size(), 1u);
  // Neither dialog changed what the record holds.
  const SYSCONFIG after = m_app->GetSysParamManager()->GetConfigRecord();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(AdminAppTest, PeriodsPerDayDialogKeepsItsRange) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  LogOnThroughDialog(sim.port(), "admin");
  CSysParamManager* params = m_app->GetSysParamManager();
  ASSERT_EQ(params->LoadLessonPeriods(), 6);
  CAfxTestSeams seams;
  std::vector<std::string> refused;
  seams.DriveModal(IDD_PERIOD_COUNT, [&](CDialog& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(1157), "6");
    // The values just outside the range: both are refused and leave the dialog open for the next
    // try, and the 8 that follows is accepted.
    for (const char* bad : {"0", "21"}) {
      dlg.SetDlgItemText(1157, bad);
      AfxTestClick(&dlg, IDOK);
      refused.push_back(bad);
    }
    dlg.SetDlgItemText(1157, "8");
    AfxTestClick(&dlg, IDOK);
  });
  Command(RookManagerId::SysParam, 35414);
  EXPECT_EQ(seams.MessageBoxes().size(), 2u) << "0 and 21 are refused with a message";
  // The manager's own count first, then the value loaded again, so a change that was only kept in
  // memory would show.
  EXPECT_EQ(params->GetLessonPeriodCount(), 8);
  EXPECT_EQ(params->LoadLessonPeriods(), 8);
}

TEST_F(AdminAppTest, TermSetUpAsksThePasswordAndTheQuestionThenWritesTheTerm) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  LogOnThroughDialog(sim.port(), "admin");
  CSysParamManager* params = m_app->GetSysParamManager();
  // A copy, since the term held by the manager is replaced by this test.
  const TERMREC before = params->GetTerm();
  CAfxTestSeams seams;
  // The answers are set up before the command runs, as the steps nest inside one call: button 1274
  // leads to the password dialog and to the question, which gets IDYES.
  seams.DriveModal(IDD_TERM_INIT, [&](CDialog& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(1157), GbkFieldToUtf8(before.name));
    dlg.SetDlgItemText(1157, "2025春季学期");
    auto* first = dynamic_cast<CDateTimeCtrl*>(dlg.GetDlgItem(1161));
    auto* last = dynamic_cast<CDateTimeCtrl*>(dlg.GetDlgItem(1194));
    ASSERT_TRUE(first && last);
    SYSTEMTIME a{}, b{};
    a.wYear = 2025, a.wMonth = 2, a.wDay = 17;  // a Monday
    b.wYear = 2025, b.wMonth = 7, b.wDay = 6;
    first->SetTime(&a);
    last->SetTime(&b);
    AfxTestClick(&dlg, 1274);
  });
  seams.DriveModal(IDD_ADMIN_PASSWORD, [&](CDialog& dlg) {
    dlg.SetDlgItemText(1002, "rook");
    AfxTestClick(&dlg, IDOK);
  });
  seams.AnswerMessageBox(IDYES);
  Command(RookManagerId::SysParam, 35409);
  EXPECT_TRUE(seams.Problems().empty()) << seams.Problems().front();
  ASSERT_EQ(seams.MessageBoxes().size(), 1u) << seams.LastMessageBoxText();
  EXPECT_EQ(seams.MessageBoxes()[0].text, "是否决定进行学期初始化操作？");
  const TERMREC& term = params->GetTerm();
  EXPECT_EQ(GbkFieldToUtf8(term.name), "2025春季学期");
  EXPECT_EQ(term.firstDay, 20250217);
  EXPECT_EQ(term.lastDay, 20250706);
  EXPECT_EQ(term.weekDays, 7);
  // 17 February to 6 July 2025 is 140 days counting both ends, which makes 20 weeks of 7 days.
  EXPECT_EQ(term.weeks, 20);
  params->LoadTerm();  // the server keeps it
  EXPECT_EQ(params->GetTerm().firstDay, 20250217);
}

TEST_F(AdminAppTest, DescriptionEditKeepsTheValidityAndRightsBoxesAreStored) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  LogOnThroughDialog(sim.port(), "admin");
  CAdmin* admin = m_app->GetAdmin();
  // The stored date lies beyond what the date control shows; the test proves that OK does not
  // write the shortened date back.
  ASSERT_EQ(admin->FindAdmin(2)->validDate, 20991231);

  // The general page of teacher: shown cut to 2030, only the description changed.
  CAfxTestSeams seams;
  std::string shownDate;
  seams.DriveModal(IDD_ADMIN_GENERAL, [&](CDialog& dlg) {
    EXPECT_EQ(dlg.GetWindowText(), "teacher 的属性");
    SYSTEMTIME st{};
    static_cast<CDateTimeCtrl*>(dlg.GetDlgItem(1161))->GetTime(&st);
    // Packs the date as year * 10000 + month * 100 + day, so 1 January 2030 becomes 20300101,
    // comparable with validDate.
    shownDate = std::to_string(st.wYear * 10000 + st.wMonth * 100 + st.wDay);
    dlg.SetDlgItemText(1071, "只改说明");
    AfxTestClick(&dlg, IDOK);
  });
  CAdminProp page(admin, *admin->FindAdmin(2));
  EXPECT_EQ(page.DoModal(), IDOK);
  EXPECT_TRUE(seams.MessageBoxes().empty()) << seams.LastMessageBoxText();
  EXPECT_EQ(shownDate, "20300101");
  EXPECT_EQ(admin->FindAdmin(2)->validDate, 20991231);
  EXPECT_EQ(GbkFieldToUtf8(admin->FindAdmin(2)->description), "只改说明");

  // The rights dialog of site1: the course box goes with the reservation kind.
  CAfxTestSeams rightsSeams;
  rightsSeams.DriveModal(IDD_ADMIN_RIGHTS, [&](CDialog& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(1157), "site1");
    EXPECT_EQ(dlg.IsDlgButtonChecked(1075), 0u);
    dlg.CheckDlgButton(1075, BST_CHECKED);
    dlg.CheckDlgButton(1085, BST_CHECKED);
    AfxTestClick(&dlg, IDOK);
  });
  CAdminPopDlg rights(admin, 3, "site1", {}, {});
  EXPECT_EQ(rights.DoModal(), IDOK);
  EXPECT_TRUE(rightsSeams.MessageBoxes().empty()) << rightsSeams.LastMessageBoxText();
  std::vector<POPEDOMREC> rows;
  ASSERT_EQ(admin->QueryRights(3, rows), 0);
  // One row for each ticked box. Their order is left open: the row of kind 261 must have right2
  // set, and the other must be of kind 12.
  ASSERT_EQ(rows.size(), 2u);
  for (const POPEDOMREC& r : rows) {
    if (r.kind == 261)
      EXPECT_EQ(r.right2, 1);
    else
      EXPECT_EQ(r.kind, 12);
  }

  // A new terminal from its dialog: the coefficient only for the second type.
  CAfxTestSeams termSeams;
  termSeams.DriveModal(IDD_CARDTERM_NEW, [&](CDialog& dlg) {
    EXPECT_FALSE(dlg.GetDlgItem(1075)->IsWindowEnabled());
    // OK with no computer name is refused and keeps the dialog open, so the same callback can fill
    // it in and go on.
    AfxTestClick(&dlg, IDOK);
    EXPECT_EQ(termSeams.LastMessageBoxText(), "计算机名不能为空");
    dlg.SetDlgItemText(1157, "DESK-7");
    // Picking through the open list, not by SetCurSel, sends the notification that enables the
    // coefficient field.
    PickFromList(static_cast<CComboBox*>(dlg.GetDlgItem(1191)), 1);
    EXPECT_TRUE(dlg.GetDlgItem(1075)->IsWindowEnabled());
    dlg.SetDlgItemText(1075, "2.5");
    AfxTestClick(&dlg, IDOK);
  });
  EXPECT_TRUE(Command(RookManagerId::CardTerm, 35801));
  CCardTermManager* terms = m_app->GetCardTermManager();
  ASSERT_EQ(terms->GetTerminals().size(), 5u);
  // The typed 2.5 is held in hundredths, as 250. The new terminal is the last of five, after the
  // four of the demo data.
  EXPECT_EQ(terms->GetTerminals().back().coefficient, 250);
  EXPECT_EQ(terms->GetTerminals().back().type, 2);
}

// Runs the area's managers without the application: the frame's host passes each call to the
// bindings, which reach managers working over one logged-on connection to the simulator. SetUp
// binds only the administrator area, so a test that needs another area's answer binds it itself.
class AdminListTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    ASSERT_TRUE(sim.ok()) << sim.error();
    // The order matters: the socket must be logged on before terminals can be loaded over it, and
    // the bindings must be complete before the host forwards calls to them.
    ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
    terms.LoadTerminals();
    BindAdminArea(bindings, &s.admin, &params, &terms, &rules);
    host.onCall = [this](MgrCall& c) { return bindings.Call(c); };
    host.loggedIn = TRUE;
    host.allRights = true;
    LogOn();
  }
  // Members are built in this order and destroyed in reverse: the managers take the address of the
  // logon's socket, and the server process outlives them all.
  SimServerProcess sim{{"--demo"}};
  SimLogon s;
  CSysParamManager params{&s.Sock()};
  CCardTermManager terms{&s.Sock()};
  CDoorRuleManager rules{&s.Sock()};
  CMgrBindings bindings;
};

TEST_F(AdminListTest, AdministratorListEndsWithTheLoggedOnOne) {
  HTREEITEM node = Find("安全机制");
  ASSERT_NE(node, nullptr);
  // Selecting the node makes the console fill the list; the pump lets the notification through
  // before the columns are read.
  tree->GetTreeCtrl().SelectItem(node);
  Pump();
  // The logged-on administrator comes last, although his id is 1.
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"teacher", "site1", "reader", "admin"}));
  EXPECT_EQ(ListColumn(2), (std::vector<std::string>{"系统高级", "站点高级", "超级", "超级"}));
}

// The query dialogs' administrator combos list the administrators he may see.
// One row per command of the area, with its menu places and its right.
TEST_F(AdminListTest, EveryCommandOfTheAreaHasItsRow) {
  const CCommandTable& table = bindings.Commands();
  // popup need only be one of those that offer the command, but a row with -1 must have no popup
  // at all.
  const struct {
    UINT id;
    const char* text;
    int popup;  // one popup that offers it; -1: main menu only
    int group;
    int bit;
  } expected[] = {
      {33021, "属性", 8, -1, 0},
      {33022, "删除管理员", 8, -1, 0},
      {33023, "新建管理员", 7, -1, 0},
      {33024, "口令设置", 8, -1, 0},
      {33026, "权限设置", 8, -1, 0},
      {35801, "新建刷卡端", 21, 262, 1},
      {35802, "设置管理机房", 22, 262, 1},
      {35803, "删除", 22, 262, 1},
      {37001, "新建", 63, 266, 2},
      {37002, "修改", 64, 266, 2},
      {37003, "删除", 63, 266, 2},
      {35407, "作息时间设置", 28, 261, 6},
      {35414, "节次设置", 28, 261, 6},
      {35408, "系统初始化", -1, 0, 0},
      {35411, "损坏类别(&S)...\tCtrl+S", -1, 257, 3},
      {35410, "超级密码设置", -1, 257, 7},
      {35409, "学期设置", -1, 261, 5},
  };
  for (const auto& e : expected) {
    const CommandRow* row = table.Find(e.id);
    ASSERT_NE(row, nullptr) << e.id;
    EXPECT_EQ(row->text, e.text) << e.id;
    EXPECT_EQ(row->right.group, e.group) << e.id;
    EXPECT_EQ(row->right.bit, e.bit) << e.id;
    if (e.popup >= 0) {
      EXPECT_NE(std::find(row->popups.begin(), row->popups.end(), e.popup), row->popups.end()) << e.id;
    } else {
      EXPECT_TRUE(row->popups.empty()) << e.id;
    }
  }
  // The system menu in its order, each row with the right of the menu's rules.
  std::vector<UINT> system;
  for (const CommandRow* r : table.MainMenuRows("系统(&S)"))
    system.push_back(r->id);
  EXPECT_EQ(system, (std::vector<UINT>{35401, 35402, 35403, 35404, 35405, 35406, 35411, 35409, 35410, 35412, 35408}));
  for (const GatedCommandRight& g : GatedCommandRights()) {
    const CommandRow* row = table.Find(g.id);
    // The rules may also cover commands without a row in this area, which are passed over, as is
    // 35413. Where a rule lists several bits, the row carries the first.
    if (!row || g.id == 35413)
      continue;
    EXPECT_EQ(row->right.group, g.group) << g.id;
    EXPECT_EQ(row->right.bit, g.bits.front()) << g.id;
  }
  std::vector<UINT> teaching;
  for (const CommandRow* r : table.MainMenuRows("教学(&T)"))
    teaching.push_back(r->id);
  EXPECT_EQ(teaching, (std::vector<UINT>{35407, 35414}));

  // The selection rules: properties of one selected row, delete of some.
  CommandContext fromTree;
  fromTree.popup = 8;
  CommandContext oneRow = fromTree;
  oneRow.fromList = true;
  oneRow.selectedRows = 1;
  CommandContext twoRows = oneRow;
  twoRows.selectedRows = 2;
  const auto all = [](int, int, int) { return true; };
  EXPECT_FALSE(CCommandTable::Enabled(*table.Find(33021), fromTree, all));
  EXPECT_TRUE(CCommandTable::Enabled(*table.Find(33021), oneRow, all));
  EXPECT_FALSE(CCommandTable::Enabled(*table.Find(33021), twoRows, all));
  EXPECT_TRUE(CCommandTable::Enabled(*table.Find(33022), twoRows, all));
  // Creating needs no selected row, so it is enabled in the first situation as well.
  EXPECT_TRUE(CCommandTable::Enabled(*table.Find(33023), fromTree, all));
  // The right of a row is asked for object 0.
  const auto only2662 = [](int object, int group, int bit) { return object == 0 && group == 266 && bit == 2; };
  // 37001 asks group 266, bit 2 and passes; 35801 asks group 262, bit 1 and fails.
  EXPECT_TRUE(CCommandTable::Enabled(*table.Find(37001), fromTree, only2662));
  EXPECT_FALSE(CCommandTable::Enabled(*table.Find(35801), fromTree, only2662));
}

// The row of a command acts on the rows selected in the console's list.
TEST_F(AdminListTest, ARowRunsItsCommandOnTheSelectedRows) {
  tree->GetTreeCtrl().SelectItem(Find("安全机制"));
  Pump();
  CListCtrl& l = list->GetListCtrl();
  // The handler gets only a count of rows in its context, so which administrator it opens must
  // come from the selection made in the list itself.
  for (int i = 0; i < l.GetItemCount(); ++i) {
    if (l.GetItemText(i, 0) == "teacher")
      l.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
  }
  std::string title;
  seams->DriveModal(IDD_ADMIN_GENERAL, [&](CDialog& dlg) {
    title = dlg.GetWindowText();
    AfxTestClick(&dlg, IDCANCEL);
  });
  const CommandRow* row = bindings.Commands().Find(33021);
  ASSERT_NE(row, nullptr);
  CommandContext ctx;
  ctx.popup = 8;
  ctx.fromList = true;
  ctx.selectedRows = 1;
  EXPECT_TRUE(row->handler(33021, ctx));
  EXPECT_EQ(title, "teacher 的属性");
}

// A door rule names its users by the users area's caches: the dialog offers
// them, stores what was picked, keeps it when the rule is changed, and the
// list shows the names.
TEST_F(AdminListTest, DoorRulesNameTheirUsersFromTheUsersArea) {
  // Makes a group; the two classes below reuse it and then change the type and name their parent:
  // 10 belongs to group 9, and 11 to group 12.
  const auto group = [](int id, int kind, const char* name) {
    USERCLASS c{};
    c.id = id;
    c.kind = kind;
    c.type = USERCLASS_GROUP;
    CopyToGbkField(c.name, name);
    return c;
  };
  USERCLASS course = group(10, CLASSKIND_COURSE, "计算机基础选修");
  course.type = USERCLASS_CLASS;
  course.parentId = 9;
  USERCLASS other = group(11, CLASSKIND_COURSE, "英语选修");
  other.type = USERCLASS_CLASS;
  other.parentId = 12;
  // Two departments, two course groups and one class in each group, which is enough to see the
  // class combo follow the group combo.
  const std::vector<USERCLASS> classes = {
      group(1, CLASSKIND_ADMINISTRATIVE, "计算机学院"), group(5, CLASSKIND_ADMINISTRATIVE, "外国语学院"),
      group(9, CLASSKIND_COURSE, "公共选修"),           course,
      group(12, CLASSKIND_COURSE, "语言选修"),          other};
  // These three answers take the place of the areas that own the users and the time kinds. Each
  // writes into the caller's data and returns FALSE when there is nowhere to write.
  bindings.Bind(MgrOp::UserGetClassRecords, [&](MgrCall& c) -> BOOL {
    auto* out = c.Data<std::vector<USERCLASS>>();
    if (out)
      *out = classes;
    return out != nullptr;
  });
  bindings.Bind(MgrOp::UserGetIdentities, [](MgrCall& c) -> BOOL {
    auto* out = c.Data<ObjectNameList>();
    if (out)
      out->entries = {{0, "无限制"}, {256, "学生"}, {512, "教师"}};
    return out != nullptr;
  });
  bindings.Bind(MgrOp::KindGetTimeKinds, [](MgrCall& c) -> BOOL {
    auto* out = c.Data<ObjectNameList>();
    if (out)
      out->entries = {{2, "晚间机时"}};
    return out != nullptr;
  });
  list->SetLayout(75, 10);
  const auto comboTexts = [](CDialog& dlg, int id) {
    std::vector<std::string> out;
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    // A missing combo gives an empty result, so the comparison fails instead of a null pointer
    // being used.
    for (int i = 0; combo && i < combo->GetCount(); ++i)
      out.push_back(combo->GetLBText(i));
    return out;
  };
  const auto run = [&](UINT id) {
    MgrCall call;
    call.op = MgrOp::Command;
    call.manager = RookManagerId::DoorRule;
    call.command = id;
    // The view is passed this time, because changing a rule acts on its selected row and the
    // columns checked below are read from it.
    call.view = list;
    return bindings.Call(call);
  };

  // A rule for the members of a course class of the second group.
  seams->DriveModal(IDD_DOOR_RULE, [&](CDialog& dlg) {
    EXPECT_EQ(comboTexts(dlg, 1327), (std::vector<std::string>{"无限制", "学生", "教师"}));
    EXPECT_EQ(comboTexts(dlg, 1328), (std::vector<std::string>{"无限制", "计算机学院", "外国语学院"}));
    // The group combo holds only course groups, without the 无限制 entry that heads the two before
    // it, and the class combo opens with the classes of the first group.
    EXPECT_EQ(comboTexts(dlg, 1186), (std::vector<std::string>{"公共选修", "语言选修"}));
    EXPECT_EQ(comboTexts(dlg, 1187), (std::vector<std::string>{"计算机基础选修"}));
    dlg.SetDlgItemText(1331, "41");
    dlg.SetDlgItemText(1326, "英语角");
    AfxTestClick(&dlg, 1181);
    // Picking 语言选修, id 12, must refill the class combo with that group's only class.
    PickFromList(static_cast<CComboBox*>(dlg.GetDlgItem(1186)), 1);
    EXPECT_EQ(comboTexts(dlg, 1187), (std::vector<std::string>{"英语选修"}));
    PickFromList(static_cast<CComboBox*>(dlg.GetDlgItem(1188)), 2);
    AfxTestClick(&dlg, IDOK);
  });
  ASSERT_TRUE(run(37001));
  // One for an identity and a department.
  seams->DriveModal(IDD_DOOR_RULE, [&](CDialog& dlg) {
    dlg.SetDlgItemText(1331, "42");
    dlg.SetDlgItemText(1326, "教师通道");
    // Row 2 is 教师 with id 512 and row 1 is 计算机学院 with id 1; the ids, not the rows, must end up in
    // the rule.
    PickFromList(static_cast<CComboBox*>(dlg.GetDlgItem(1327)), 2);
    PickFromList(static_cast<CComboBox*>(dlg.GetDlgItem(1328)), 1);
    AfxTestClick(&dlg, IDOK);
  });
  ASSERT_TRUE(run(37001));
  const DOORRULE* byClass = rules.FindRule(41);
  const DOORRULE* byIdentity = rules.FindRule(42);
  ASSERT_TRUE(byClass && byIdentity);
  // The class is stored by its id: 英语选修 is 11.
  EXPECT_EQ(byClass->courseClass, 11);
  EXPECT_EQ(byClass->roomKind, 2);
  EXPECT_EQ(byIdentity->identity, 512);
  EXPECT_EQ(byIdentity->department, 1);
  EXPECT_EQ(ListColumn(2), (std::vector<std::string>{"无限制", "教师"}));
  EXPECT_EQ(ListColumn(3), (std::vector<std::string>{"无限制", "计算机学院"}));
  EXPECT_EQ(ListColumn(4), (std::vector<std::string>{"英语选修", "无限制"}));
  EXPECT_EQ(ListColumn(5), (std::vector<std::string>{"晚间机时", "无限制"}));

  // Changing only the description keeps whom each rule admits.
  CListCtrl& l = list->GetListCtrl();
  for (int row = 0; row < 2; ++row) {
    // Sets the wanted row and clears the others in one pass: the mask names LVIS_SELECTED, so a
    // state of 0 removes it. The change then has one row to act on.
    for (int i = 0; i < l.GetItemCount(); ++i)
      l.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
    std::vector<std::string> shown;
    seams->DriveModal(IDD_DOOR_RULE, [&](CDialog& dlg) {
      shown = {dlg.GetDlgItemText(1327), dlg.GetDlgItemText(1328), dlg.GetDlgItemText(1186), dlg.GetDlgItemText(1187)};
      dlg.SetDlgItemText(1003, "改过");
      AfxTestClick(&dlg, IDOK);
    });
    ASSERT_TRUE(run(37002));
    // Row 0 is rule 41, made for a class; row 1 is rule 42, made for an identity and a department.
    // Only the controls that each rule uses are compared.
    if (row == 0) {
      EXPECT_EQ(shown[2], "语言选修");
      EXPECT_EQ(shown[3], "英语选修");
    } else {
      EXPECT_EQ(shown[0], "教师");
      EXPECT_EQ(shown[1], "计算机学院");
    }
  }
  // The dialog showed the stored choices and OK stored them again; a combo that failed to find its
  // entry would lose the id here.
  EXPECT_EQ(rules.FindRule(41)->courseClass, 11);
  EXPECT_EQ(rules.FindRule(42)->identity, 512);
  EXPECT_EQ(rules.FindRule(42)->department, 1);
  EXPECT_EQ(GbkFieldToUtf8(rules.FindRule(42)->description), "改过");
}

// The system options' monitoring combo holds the client-control area's choices.
TEST_F(AdminListTest, SystemOptionsOfferTheInternetLibraries) {
  int asked = 0;
  // Answers for the client-control area and counts the calls, so that the test can require exactly
  // one for the opening.
  bindings.Bind(MgrOp::CtrlLibFillMonitorCombo, [&](MgrCall& c) -> BOOL {
    auto* call = c.Data<MonitorModeCall>();
    if (!call)
      return FALSE;
    ++asked;
    EXPECT_EQ(call->type, 1);
    EXPECT_EQ(call->list, 0);
    call->entries = {{"不限制", 0}, {"只禁止【游戏网站】", 1000000003}};
    return TRUE;
  });
  std::vector<std::string> modes;
  seams->DriveModal(IDD_SYS_OPTIONS, [&](CDialog& dlg) {
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(1161));
    for (int i = 0; combo && i < combo->GetCount(); ++i)
      modes.push_back(combo->GetLBText(i));
    if (combo) {
      EXPECT_EQ(combo->GetCurSel(), 0);
      // The text is only what is shown; the number behind the entry must travel with it as item
      // data.
      EXPECT_EQ(combo->GetItemData(1), 1000000003u);
    }
    AfxTestClick(&dlg, IDCANCEL);
  });
  MgrCall call;
  call.op = MgrOp::Command;
  call.manager = RookManagerId::SysParam;
  call.command = 35401;
  ASSERT_TRUE(bindings.Call(call));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(modes, (std::vector<std::string>{"不限制", "只禁止【游戏网站】"}));
}

TEST_F(AdminListTest, QueryAdministratorsAreTheVisibleOnes) {
  ObjectNameList names;
  MgrCall call;
  call.op = MgrOp::AdminGetQueryAdmins;
  call.SetData(&names);
  ASSERT_TRUE(bindings.Call(call));
  std::vector<std::string> got;
  for (const ObjectNameList::Entry& e : names.entries)
    got.push_back(e.name + "/" + std::to_string(e.id));
  // In order of id, so admin comes first here, while the list on screen puts him last.
  EXPECT_EQ(got, (std::vector<std::string>{"admin/1", "teacher/2", "site1/3", "reader/4"}));
  // A quote inside a name is doubled, as an SQL literal requires. The blanks at both ends let the
  // text follow a column name directly.
  EXPECT_EQ(CAdmin::AdminConditionOf({"admin", "O'Neil"}), " IN ( 'admin','O''Neil' ) ");
}

TEST_F(AdminListTest, TerminalListNamesItsRoomsThroughTheRoomsArea) {
  // Knows room 1 alone; for any other id it returns FALSE and leaves the record as it was.
  bindings.Bind(MgrOp::MachineFindRoomById, [](MgrCall& c) -> BOOL {
    WRENPCROOM* room = c.Data<WRENPCROOM>();
    if (!room || c.arg != 1)
      return FALSE;
    CopyToGbkField(room->name, "一号机房");
    return TRUE;
  });
  list->SetLayout(26, 5);
  MgrCall call;
  call.op = MgrOp::CardTermFillListView;
  call.view = list;
  ASSERT_TRUE(bindings.Call(call));
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"ENTRANCE-A", "ENTRANCE-B", "DOOR-101", "POWER-1"}));
  // Each room name found is followed by a comma, the last one too.
  EXPECT_EQ(ListColumn(4), (std::vector<std::string>{"一号机房,", "", "一号机房,", ""}));
  // Two of the four terminals show a coefficient; the others have an empty cell.
  EXPECT_EQ(ListColumn(3), (std::vector<std::string>{"", "1.5", "", "1.0"}));
  EXPECT_EQ(Captions()[1], "刷卡端IP");
  EXPECT_EQ(frame->GetDlgItemText(1045), "刷卡端管理      总刷卡端数:4");
}

TEST_F(AdminListTest, DeletingASelectionKeepsHimselfAndAdmin) {
  ADMININFO rec{};
  CopyToGbkField(rec.logonName, "temp");
  rec.level = 1;
  ASSERT_EQ(s.admin.CreateAdmin(rec, "x"), 0);
  tree->GetTreeCtrl().SelectItem(Find("安全机制"));
  Pump();
  CListCtrl& l = list->GetListCtrl();
  // The four of the demo data and temp.
  ASSERT_EQ(l.GetItemCount(), 5);
  for (int i = 0; i < l.GetItemCount(); ++i) {
    // One that may go and one that may not, to see that refusing admin does not stop temp's
    // deletion.
    if (l.GetItemText(i, 0) == "temp" || l.GetItemText(i, 0) == "admin")
      l.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
  }
  std::vector<std::string> listed;
  seams->DriveModal(IDD_CONFIRM, [&](CDialog& dlg) {
    auto* box = static_cast<CListBox*>(dlg.GetDlgItem(1072));
    for (int i = 0; box && i < box->GetCount(); ++i)
      listed.push_back(box->GetText(i));
    AfxTestClick(&dlg, IDOK);
  });
  MgrCall call;
  call.op = MgrOp::Command;
  call.manager = RookManagerId::Admin;
  call.command = 33022;
  call.view = list;
  ASSERT_TRUE(bindings.Call(call));
  // The confirmation still names both; admin is refused with a single message, and the command
  // reports TRUE all the same.
  EXPECT_EQ(listed, (std::vector<std::string>{"temp", "admin"}));
  ASSERT_EQ(seams->MessageBoxes().size(), 1u);
  EXPECT_EQ(seams->MessageBoxes()[0].text, "不能删除当前管理员！");
  EXPECT_EQ(s.admin.FindAdmin(rec.id), nullptr);
  EXPECT_NE(s.admin.FindAdmin(1), nullptr);
  // The list was filled again without temp, with nothing else lost.
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"teacher", "site1", "reader", "admin"}));
}

}  // namespace
