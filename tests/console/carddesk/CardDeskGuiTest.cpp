// The card desk's dialogs and the swiped-in users' list in the real frame,
// with the area's bindings, the user manager and the simulator's demo school.
// The T10 reader is the scripted one; the purse reader of the transfer is a
// test's. Set ROOK_SHOT_DIR to keep pictures of the list and the dialogs.
#include "console/carddesk/CardDeskBindings.h"
#include "console/carddesk/CardDeskDialogs.h"
#include "console/carddesk/CardUserManager.h"
#include "console/carddesk/res/CardDeskResource.h"
#include "console/core/MgrBindings.h"
#include "console/core/ObjectNameList.h"
#include "console/users/RookUser.h"
#include "console/users/UsersBindings.h"
#include "console/users/res/UsersResource.h"
#include "platform/Trf32/Trf32.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "tests/console/support/FrameTestSupport.h"
#include "tests/console/users/UsersCoreSupport.h"
#include "tests/support/ScriptedReader.h"

#include <pty.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// Frame calls and the tests' direct calls end in the same m_bindings, and both managers share the
// simulator's exchange. A test can therefore drive a dialog and afterwards count the requests that
// reached the simulator or look the account up again.
class CardDeskGuiTest : public FrameFixture {
 protected:
  // The base fixture comes first because host is filled in afterwards. The areas are bound and
  // host.onCall is set before LogOn, so calls made by the frame from then on find their handlers.
  void SetUp() override {
    FrameFixture::SetUp();
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    // The card desk registers under this name. TheDeskClosesWhenTheConsoleIsNoTerminal replaces it
    // with an unknown one and gets the registration error.
    setenv("ROOK_COMPUTER_NAME", "ENTRANCE-A", 1);
    host.loggedIn = TRUE;
    host.allRights = true;
    m_user.SetExchange(m_sim.Exchange());
    m_cardUser.SetExchange(m_sim.Exchange());
    ASSERT_EQ(m_user.Load(), 1);
    BindUsersArea(m_bindings, &m_user, nullptr, nullptr, nullptr);
    BindCardDeskArea(m_bindings, &m_cardUser, &m_user);
    // What the rooms and admin areas answer in the console.
    m_bindings.Bind(MgrOp::MachineGetRoomList, [](MgrCall& call) {
      call.Data<ObjectNameList>()->entries = {{1, "电子阅览室一"}, {2, "电子阅览室二"}, {3, "多媒体教室"}};
      return TRUE;
    });
    // Passes the CARDUSER on to the simulator as a real terminal login would. It returns TRUE even
    // for a refusal, since that only says the call was handled; the outcome travels in
    // call.answer.
    m_bindings.Bind(MgrOp::CardTermSwipeLogin, [this](MgrCall& call) {
      CARDUSER* card = call.Data<CARDUSER>();
      const UserReply r = m_sim.Exchange()(REQ_CARD_SWIPE, card, sizeof *card, 60000);
      // Only a reply of exactly one CARDUSER is copied back. A refused or shorter reply leaves the
      // caller's card untouched and keeps memcpy within the received data.
      if (r.ok && r.data.size() == sizeof *card)
        std::memcpy(card, r.data.data(), sizeof *card);
      call.answer = static_cast<LRESULT>(StatusOf(r));
      return TRUE;
    });
    host.managers = {RookManagerId::User, RookManagerId::CardUser};
    host.onCall = [this](MgrCall& call) { return m_bindings.Call(call); };
    m_reader.Start();
    LogOn();
  }
  // The reader factory and the environment variable are not members of the fixture and would carry
  // over into the next test, so both are reset here. The base fixture is torn down last, mirroring
  // SetUp.
  void TearDown() override {
    SetCardReaderFactory(nullptr);
    m_reader.Stop();
    unsetenv("ROOK_COMPUTER_NAME");
    FrameFixture::TearDown();
  }
  void Shot(CWnd* wnd, const char* name) {
    const char* dir = std::getenv("ROOK_SHOT_DIR");
    if (dir && *dir)
      AfxTestGrab(wnd, std::string(dir) + "/" + name);
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void Script(const std::string& text) { ASSERT_TRUE(m_reader.Script(m_dir.file("cards.txt"), text)); }
  // Goes straight to the bindings instead of through host.onCall. For CardDeskOpen, arg is the
  // desk's mode; the swiped-in users' list is passed as the view.
  BOOL Call(MgrOp op, int arg = 0) {
    MgrCall call;
    call.op = op;
    call.arg = arg;
    call.view = list;
    return m_bindings.Call(call);
  }
  BOOL Command(UINT id) {
    MgrCall call;
    call.op = MgrOp::Command;
    call.manager = RookManagerId::CardUser;
    call.command = id;
    call.view = list;
    return m_bindings.Call(call);
  }
  // Adds the node by hand and selects it, as the selection is what fills the list. Pump lets the
  // pending messages run, so callers can count rows as soon as this returns.
  void ShowSwipedInUsers() {
    CTreeCtrl& t = tree->GetTreeCtrl();
    HTREEITEM node = t.InsertItem("刷卡用户", 22, 22);
    t.SelectItem(node);
    Pump();
  }

  // Declared before the managers and therefore destroyed after them, because their exchange comes
  // from it.
  SimConsole m_sim;
  CMgrBindings m_bindings;
  // Both managers are built on a null pointer and work only through the exchange that SetUp gives
  // them, which has to happen before the first Load.
  CRookUser m_user{nullptr};
  CCardUserManager m_cardUser{nullptr};
  ScriptedReader m_reader;
};

// The rows shrink step by step: five swiped-in users, two after the room filter, one after the
// selected user is forced off.
TEST_F(CardDeskGuiTest, SwipedInUsersListRoomFilterAndForceOff) {
  ShowSwipedInUsers();
  CListCtrl& ctrl = list->GetListCtrl();
  ASSERT_EQ(ctrl.GetItemCount(), 5);
  EXPECT_EQ(ctrl.GetItemText(0, 1), "学生证");
  Shot(frame, "swiped-in-users.png");

  // The driver is registered before the command because the dialog is modal: Command does not
  // return until the dialog has been closed.
  seams->DriveModal(IDD_CARD_SEL_ROOM, [](CDialog& dlg) {
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_ROOM_COMBO));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 4) << "全部机房 and the three demo rooms";
    combo->SetCurSel(2);
    AfxTestClick(&dlg, IDOK);
  });
  EXPECT_TRUE(Command(35504));
  EXPECT_EQ(ctrl.GetItemCount(), 2);

  // Force-off works on the selected rows. One row is selected here, which is why exactly one
  // REQ_CARDUSER_OFF is expected below.
  ctrl.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  seams->DriveModal([](CDialog& dlg) { AfxTestClick(&dlg, IDOK); });  // the confirmation
  EXPECT_TRUE(Command(35506));
  EXPECT_EQ(ctrl.GetItemCount(), 1);
  EXPECT_EQ(m_sim.Count(REQ_CARDUSER_OFF), 1);
  EXPECT_TRUE(seams->Problems().empty());
}

// The swiped-in users' commands are rows of the command table on the node's
// popup (24) and its rows' (15); the row's handler runs the command.
TEST_F(CardDeskGuiTest, SwipedInUsersCommandsAreRows) {
  for (UINT id : {35501u, 35502u, 35503u, 35504u, 35506u, 35507u}) {
    const CommandRow* row = m_bindings.Commands().Find(id);
    ASSERT_NE(row, nullptr) << id;
    // Checked separately, since the loop over the popups would pass without testing anything if
    // the set were empty.
    EXPECT_FALSE(row->popups.empty()) << id;
    for (int popup : row->popups)
      EXPECT_TRUE(popup == 15 || popup == 24) << id;
    // 35502 is the exception with group -1; the other five commands carry group 262.
    EXPECT_EQ(row->right.group, id == 35502 ? -1 : 262) << id;
  }
  ShowSwipedInUsers();
  seams->DriveModal(IDD_CARD_SEL_ROOM, [](CDialog& dlg) {
    static_cast<CComboBox*>(dlg.GetDlgItem(IDC_ROOM_COMBO))->SetCurSel(2);
    AfxTestClick(&dlg, IDOK);
  });
  // Runs the row's own handler with a default context, so no view is handed over as Command does.
  // The filter must still reach the visible list and leave the same two rows as in the test
  // before.
  EXPECT_TRUE(m_bindings.Commands().Find(35504)->handler(35504, CommandContext{}));
  EXPECT_EQ(list->GetListCtrl().GetItemCount(), 2);
  EXPECT_TRUE(seams->Problems().empty());
}

TEST_F(CardDeskGuiTest, SwipeLoginThenTheDeskReadsTheNextCard) {
  // The identity card lies on the reader from 0 and is swapped for the IC card at 1000. The
  // simulated clock decides which of them a poll sees.
  Script(
      "id zhang\n  name 张三\n  sex 男\n  birth 19900101\n  address 北京市海淀区学院路1号\n"
      "  number 110108199001011234\n  department 北京市公安局海淀分局\nend\n"
      "ic blue 2AF\nat 0 put zhang\nat 1000 take zhang\nat 1000 put blue\n");
  host.ini["SCPORT/SPECIALCARD"] = "1";
  host.ini["SCPORT/PORT"] = "1";
  std::vector<std::string> names, kinds, messages;
  // Serves both login dialogs. The first arrives with the name from the identity card; the second
  // has an empty name and takes the branch that types one, along with a birth date.
  auto login = [&](CDialog& dlg) {
    names.push_back(dlg.GetDlgItemText(IDC_TRUE_NAME));
    kinds.push_back(dlg.GetDlgItemText(IDC_CARD_KIND));
    if (names.size() == 1)
      Shot(&dlg, "swipe-login.png");
    if (names.back().empty()) {
      // An IC card brings no identity: the administrator types it.
      AfxTestType(dlg.GetDlgItem(IDC_TRUE_NAME), "访客");
      AfxTestType(dlg.GetDlgItem(IDC_YEAR), "2000");
      AfxTestType(dlg.GetDlgItem(IDC_MONTH), "1");
      AfxTestType(dlg.GetDlgItem(IDC_DAY), "1");
    }
    // The demo's terminal refuses a card it has no account for: the dialog stays open.
    seams->AnswerMessageBox(IDOK);
    // The refusal box opens inside this click, so its answer had to be queued first. As the dialog
    // survives the refusal, a separate Cancel is needed to get back to the desk.
    AfxTestClick(&dlg, IDOK);
    AfxTestClick(&dlg, IDCANCEL);
  };
  seams->DriveModal(IDD_CARD_USER_DEP, [&](CDialog& dlg) {
    EXPECT_EQ(dlg.GetWindowText(), "刷卡上机");
    // The desk polls the reader on timer 1 every 200 ms. The test checks the interval but fires
    // the timer itself, so it never waits for real time.
    EXPECT_EQ(AfxTestTimerElapse(&dlg, 1), 200u);
    // Registered from inside the desk's driver and before the timer fires, because the poll that
    // finds a card opens the login dialog on top of the desk.
    seams->DriveModal(IDD_CARD_USER_LOGIN, login);
    AfxTestFireTimer(&dlg, 1);
    // 1500 lies past both events at 1000, so the next poll finds the IC card instead of the
    // identity card.
    Trf32SimSetTime(1500);
    seams->DriveModal(IDD_CARD_USER_LOGIN, login);
    AfxTestFireTimer(&dlg, 1);
    AfxTestClick(&dlg, IDCANCEL);
  });
  EXPECT_TRUE(Call(MgrOp::CardDeskOpen, 65));
  EXPECT_EQ(names, (std::vector<std::string>{"张三", ""}));
  EXPECT_EQ(kinds, (std::vector<std::string>{"二代身份证", "二代身份证"}));
  // Each dialog's OK sent one swipe request and both were refused, which gives the two equal
  // messages below.
  EXPECT_EQ(m_sim.Count(REQ_CARD_SWIPE), 2);
  for (const AfxMessageBoxCall& box : seams->MessageBoxes())
    messages.push_back(box.text);
  EXPECT_EQ(messages, (std::vector<std::string>{"开通上机失败，请检查该用户状态", "开通上机失败，请检查该用户状态"}));
  EXPECT_TRUE(seams->Problems().empty());
}

TEST_F(CardDeskGuiTest, EnterConfirmsATypedNumber) {
  USERACCOUNT user{};
  ASSERT_EQ(m_user.GetUserByCardNo("80000002", &user), 1u);
  std::string name;
  seams->DriveModal(IDD_CARD_USER_DEP, [&](CDialog& dlg) {
    seams->DriveModal(IDD_CARD_USER_LOGIN, [&](CDialog& login) {
      name = login.GetDlgItemText(IDC_TRUE_NAME);
      AfxTestClick(&login, IDCANCEL);
    });
    dlg.SetForegroundWindow();
    AfxTestProcessEvents();
    AfxTestType(dlg.GetDlgItem(IDC_DESK_NUMBER), "80000002");
    // Enter has to look up the typed number and open the login dialog rather than close the desk,
    // which is still there to be read on the next line.
    AfxTestKey(dlg.GetDlgItem(IDC_DESK_NUMBER), VK_RETURN);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DESK_NUMBER), "") << "a card number is not kept";
    AfxTestClick(&dlg, IDCANCEL);
  });
  EXPECT_TRUE(Call(MgrOp::CardDeskOpen, 65));
  // Account fields hold GBK bytes while dialog texts are UTF-8, so the name is converted before
  // the comparison.
  EXPECT_EQ(name, GbkFieldToUtf8(user.trueName));
  EXPECT_TRUE(seams->Problems().empty());
}

TEST_F(CardDeskGuiTest, ASerialReaderDeliversTheNumber) {
  int master = -1, slave = -1;
  char name[256] = {};
  // A pseudo-terminal stands in for the serial line: the test writes to the master end, and
  // ROOK_COM9 makes port 9 open the slave end.
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  setenv("ROOK_COM9", name, 1);
  host.ini["SCPORT/PORT"] = "9";
  std::vector<int> found;
  // Replaces the action normally run for a found account, so the test records the account's id and
  // no operation dialog opens.
  m_bindings.Bind(MgrOp::UserCardDeskAction, [&](MgrCall& call) {
    found.push_back(call.Data<USERACCOUNT>()->id);
    return TRUE;
  });
  USERACCOUNT user{};
  ASSERT_EQ(m_user.GetUserByCardNo("80000003", &user), 1u);
  seams->DriveModal(IDD_CARD_USER_DEP, [&](CDialog& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DESK_LABEL), "请输入用户卡号：");
    // Eight digits plus CR and LF make the 10 bytes. Only one account may be found, so the LF
    // after the CR must not count as a second confirmation.
    ASSERT_EQ(write(master, "80000003\r\n", 10), 10);
    // The characters arrive asynchronously. The loop pumps messages until the account is found and
    // gives up after 2500 rounds of 2 ms, about five seconds.
    for (int i = 0; i < 2500 && found.empty(); ++i) {
      usleep(2000);
      AfxTestProcessEvents();
    }
    // Characters of another port are not taken.
    dlg.SendMessage(WM_COMM_RXCHAR, 'Z', 3);
    dlg.SendMessage(WM_COMM_RXCHAR, 13, 3);
    AfxTestClick(&dlg, IDCANCEL);
  });
  EXPECT_TRUE(Call(MgrOp::CardDeskOpen, 3));
  EXPECT_EQ(found, (std::vector<int>{user.id}));
  unsetenv("ROOK_COM9");
  close(master);
  close(slave);
}

TEST_F(CardDeskGuiTest, TheDeskClosesWhenTheConsoleIsNoTerminal) {
  setenv("ROOK_COMPUTER_NAME", "NOT-A-TERMINAL", 1);
  seams->AnswerMessageBox(IDOK);
  // The driver clicks nothing, because the desk must close by itself once the registration has
  // failed.
  seams->DriveModal(IDD_CARD_USER_DEP, [](CDialog&) {});
  // The call still returns TRUE: it was handled, and the failure is told only by the message box.
  EXPECT_TRUE(Call(MgrOp::CardDeskOpen, 3));
  ASSERT_EQ(seams->MessageBoxes().size(), 1u);
  EXPECT_EQ(seams->MessageBoxes()[0].text, "刷卡端注册失败");
}

// The desk in a mode without the reader: a typed logon name and Enter.
void TypeAndConfirm(CDialog& desk, const std::string& text) {
  // The window must be in front and its events processed before the keys are sent, or the typed
  // text might not reach the number field.
  desk.SetForegroundWindow();
  AfxTestProcessEvents();
  AfxTestType(desk.GetDlgItem(IDC_DESK_NUMBER), text);
  AfxTestKey(desk.GetDlgItem(IDC_DESK_NUMBER), VK_RETURN);
}

TEST_F(CardDeskGuiTest, EachModeOpensItsDialogForTheFoundAccount) {
  USERACCOUNT user{};
  ASSERT_EQ(m_user.GetUserByCardNo("80000002", &user), 1u);
  const std::string logon = GbkFieldToUtf8(user.logonName);
  const struct {
    int mode;
    UINT dialog;
  } cases[] = {
      {2, IDD_BALANCE}, {4, IDD_CONSUME}, {8, IDD_SET_TIME}, {16, IDD_FREE_TIME}, {32, IDD_SET_PASSWORD},
  };
  for (const auto& c : cases) {
    std::vector<std::string> targets;
    seams->DriveModal(IDD_CARD_USER_DEP, [&](CDialog& dlg) {
      seams->DriveModal(c.dialog, [&](CDialog& op) {
        auto* box = static_cast<CListBox*>(op.GetDlgItem(IDC_TARGETS));
        ASSERT_NE(box, nullptr);
        for (int i = 0; i < box->GetCount(); ++i)
          targets.push_back(box->GetText(i));
        AfxTestClick(&op, IDCANCEL);
      });
      TypeAndConfirm(dlg, logon);
      TypeAndConfirm(dlg, "nobody-here");  // nobody found: nothing opens
      AfxTestClick(&dlg, IDCANCEL);
    });
    EXPECT_TRUE(Call(MgrOp::CardDeskOpen, c.mode));
    // Holds for both entries: the first must pass exactly the found account to the dialog, and a
    // dialog opened for the unknown name would have added to the list.
    EXPECT_EQ(targets, std::vector<std::string>{logon}) << c.mode;
    EXPECT_TRUE(seams->Problems().empty()) << c.mode;
  }
  EXPECT_EQ(m_sim.Count(0x230007), 0) << "every dialog was cancelled";
}

TEST_F(CardDeskGuiTest, ACardOnTheReaderIsCreditedOnce) {
  Script("ic u 80000002\nat 0 put u\n");
  host.ini["SCPORT/SPECIALCARD"] = "1";
  host.ini["SCPORT/PORT"] = "1";
  USERACCOUNT before{};
  ASSERT_EQ(m_user.GetUserByCardNo("80000002", &before), 1u);
  int deposits = 0;
  seams->DriveModal(IDD_CARD_USER_DEP, [&](CDialog& dlg) {
    seams->DriveModal(IDD_BALANCE, [&](CDialog& op) {
      ++deposits;
      Shot(&op, "card-desk-deposit.png");
      AfxTestType(op.GetDlgItem(IDC_AMOUNT), "12.5");
      AfxTestClick(&op, IDOK);
    });
    // Two polls see the card that was put down at 0 and never taken away. Only the first may open
    // the deposit dialog, otherwise one card would be credited twice.
    AfxTestFireTimer(&dlg, 1);
    AfxTestFireTimer(&dlg, 1);  // the same card still lies there
    AfxTestClick(&dlg, IDCANCEL);
  });
  EXPECT_TRUE(Call(MgrOp::CardDeskOpen, 3));
  EXPECT_EQ(deposits, 1);
  USERACCOUNT after{};
  ASSERT_EQ(m_user.GetUserByCardNo("80000002", &after), 1u);
  // Balances are kept in hundredths: the typed 12.5 becomes 1250.
  EXPECT_EQ(after.balance, before.balance + 1250);
  EXPECT_TRUE(seams->Problems().empty());
}

TEST_F(CardDeskGuiTest, TheOperationAsksItsRightAgain) {
  USERACCOUNT user{};
  ASSERT_EQ(m_user.GetUserByCardNo("80000002", &user), 1u);
  const struct {
    int mode;
    std::set<std::pair<int, int>> rights;
  } cases[] = {
      {2, {}}, {32, {{258, 1}}},  // the desk's own right, but not the password's
  };
  host.allRights = false;
  for (const auto& c : cases) {
    host.rights = c.rights;
    // Message boxes add up over the cases, so each case compares with the count taken before it.
    const std::size_t boxes = seams->MessageBoxes().size();
    seams->DriveModal(IDD_CARD_USER_DEP, [&](CDialog& dlg) {
      TypeAndConfirm(dlg, GbkFieldToUtf8(user.logonName));
      AfxTestClick(&dlg, IDCANCEL);
    });
    EXPECT_TRUE(Call(MgrOp::CardDeskOpen, c.mode));
    ASSERT_EQ(seams->MessageBoxes().size(), boxes + 1) << c.mode;
    EXPECT_EQ(seams->LastMessageBoxText(), "当前管理员不能进行本操作！") << c.mode;
    // The desk itself opened and found the account, even with an empty rights set. It is still the
    // last modal dialog, so the refusal came before the operation's dialog was shown.
    EXPECT_EQ(seams->ModalDialogs().back(), IDD_CARD_USER_DEP) << c.mode;
  }
  EXPECT_TRUE(seams->Problems().empty());
}

// A purse reader whose card write fails.
class FailingPurse : public CICCard {
 public:
  int Initialize(HWND, int) override { return 1; }
  int Exit() override { return 1; }
  int ReadInfoFromCard(ICCARDINFO* info) override {
    *info = ICCARDINFO{};
    info->nMoney = 5000;
    std::snprintf(info->CardNo, sizeof info->CardNo, "%s", "80000002");
    return 1;
  }
  int WriteUsedMoneyToCard(const char*, std::int32_t) override { return 0; }
};

TEST_F(CardDeskGuiTest, TransferWithAFailingCardWriteLeavesTheBalance) {
  USERACCOUNT before{};
  ASSERT_EQ(m_user.GetUserByCardNo("80000002", &before), 1u);
  // Must be set before the dialog opens and asks for its reader; TearDown removes it again.
  SetCardReaderFactory([] { return std::make_unique<FailingPurse>(); });
  seams->DriveModal(IDD_IC_TRANSFER, [&](CDialog& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(IDC_TRANSFER_STATUS), "等待用户刷卡");
    // One poll reads the purse and moves the dialog from waiting for a card to asking for the
    // amount, with the card's money and its owner filled in.
    AfxTestFireTimer(&dlg, 1);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_TRANSFER_STATUS), "请输入转帐金额");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CARD_AMOUNT), "50.00");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_TRUE_NAME), GbkFieldToUtf8(before.trueName));
    AfxTestType(dlg.GetDlgItem(IDC_TRANSFER_AMOUNT), "20");
    Shot(&dlg, "ic-transfer.png");
    seams->AnswerMessageBox(IDOK);
    AfxTestClick(&dlg, IDOK);
    AfxTestClick(&dlg, IDCANCEL);
  });
  EXPECT_TRUE(Call(MgrOp::CardDeskTransfer));
  ASSERT_EQ(seams->MessageBoxes().size(), 1u);
  EXPECT_EQ(seams->MessageBoxes()[0].text, "转帐失败：写卡失败，已从帐户冲回20.00元");
  // One request takes the 20.00 from the account and the second puts it back after the failed
  // write. That is why the balance below is unchanged although the simulator was asked twice.
  EXPECT_EQ(m_sim.Count(0x230007), 2);
  USERACCOUNT after{};
  ASSERT_EQ(m_user.GetUserByCardNo("80000002", &after), 1u);
  EXPECT_EQ(after.balance, before.balance);
}

}  // namespace
