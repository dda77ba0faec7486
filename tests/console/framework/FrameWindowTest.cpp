// The main window with a recording host: bars and menus, the logon after the
// first activation, the reconnect, room-refresh and card timers, message 2025,
// the card desk, the update rules and menu variants, the document's command
// routing, and the tree.
#include "COMMON/net/KelClient.h"
#include "COMMON/net/NetUtil.h"
#include "COMMON/trace/Trace.h"
#include "console/core/CardDeskCall.h"
#include "console/core/UserCalls.h"
#include "console/res/FrameResources.h"
#include "platform/Trf32/Trf32.h"
#include "platform/afx/CControlBar.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "tests/console/framework/FakeCommandRows.h"
#include "tests/console/support/FrameTestSupport.h"
#include "tests/support/TempDir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenuBar>

#include <pty.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <functional>

namespace {

using Frame = FrameFixture;

// Gives the captions of the direct children in display order; deeper levels are left out, so a
// test compares one level at a time.
std::vector<std::string> Children(CTreeCtrl& t, HTREEITEM parent) {
  std::vector<std::string> out;
  for (HTREEITEM h = t.GetChildItem(parent); h; h = t.GetNextSiblingItem(h))
    out.push_back(t.GetItemText(h));
  return out;
}

// Reads the Qt menu bar itself, not the frame's menu object, so the tests compare what the window
// shows, with menus that were taken out already gone.
std::vector<std::string> TopMenus(CMainFrame* f) {
  std::vector<std::string> out;
  for (QAction* a : f->GetMainWindow()->menuBar()->actions())
    out.push_back(a->text().toStdString());
  return out;
}

// State before any logon: six top menus, the logon button shown in place of the logout button, and
// the caption visible while the week, view, filter and card controls are hidden.
TEST_F(Frame, BarsMenusAndPanesOfTheLoggedOffWindow) {
  CRect r;
  frame->GetWindowRect(&r);
  EXPECT_EQ(frame->GetMainWindow()->width(), 800);
  EXPECT_EQ(frame->GetMainWindow()->height(), 540);
  EXPECT_EQ(tree->GetWidget()->width(), 210);
  EXPECT_EQ(TopMenus(frame),
            (std::vector<std::string>{"系统(&S)", "账户(&A)", "教学(&T)", "站点(&I)", "查看(&V)", "帮助(&H)"}));
  EXPECT_FALSE(frame->GetLogonToolBar().GetToolBarCtrl().IsButtonHidden(ID_LOGON));
  EXPECT_TRUE(frame->GetLogonToolBar().GetToolBarCtrl().IsButtonHidden(ID_LOGOUT));
  // The style is asked by position, so the command id has to be turned into an index first.
  const int find = frame->GetMainToolBar().CommandToIndex(ID_FIND_DROPDOWN);
  EXPECT_NE(frame->GetMainToolBar().GetButtonStyle(find) & TBSTYLE_DROPDOWN, 0u);
  EXPECT_EQ(frame->GetStatusBar().GetPaneText(1), "未登录");
  EXPECT_NE(frame->GetStatusBar().GetStatusBarCtrl().GetIcon(1), nullptr);
  EXPECT_TRUE(frame->GetDlgItem(IDC_CAPTION_TEXT)->IsWindowVisible());
  for (int id : {IDC_WEEK_FROM, IDC_WEEK_TO, IDC_VIEW_MODE, IDC_TEACH_FILTER1, IDC_CARD_INPUT})
    EXPECT_FALSE(frame->GetDlgItem(id)->IsWindowVisible()) << id;
  // The menu's logon item carries its icon.
  EXPECT_NE(frame->GetFrameMenu().GetMenuItemIcon(ID_LOGON), nullptr);
  // Logged off, the list shows the empty root list and the tree is empty.
  EXPECT_EQ(tree->GetTreeCtrl().GetCount(), 0u);
  EXPECT_EQ(list->GetLayout(), 0);
  EXPECT_EQ(list->GetListCtrl().GetItemCount(), 0);
}

// Follows the start from the pending 100 ms timer to the filled window. A logon that succeeds must
// switch the buttons, set the title and the status pane, start the room refresh and build the
// tree.
TEST_F(Frame, LogonRunsOnceAfterTheFirstActivationAndLoads) {
  host.ini["SERVER/IP"] = "127.0.0.1";
  host.ini["COMMON/LatestUser"] = "admin";
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerFirstLogon), 100u);
  LogOn();
  // An elapse of 0 means that the timer is not running: it has served its single logon and is
  // stopped.
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerFirstLogon), 0u);
  // The order matters here: the wait text comes up after the logon is accepted, and is hidden
  // again once the load is over.
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"logon:127.0.0.1,admin", "wait:正在从服务器读取数据...", "load", "hide"}));
  EXPECT_EQ(frame->GetWindowText(), "演示机房");
  EXPECT_EQ(frame->GetStatusBar().GetPaneText(1), "admin");
  EXPECT_TRUE(frame->GetLogonToolBar().GetToolBarCtrl().IsButtonHidden(ID_LOGON));
  EXPECT_FALSE(frame->GetLogonToolBar().GetToolBarCtrl().IsButtonHidden(ID_LOGOUT));
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerRoomRefresh), 5000u);
  // The tree is built and its root selected: the list shows the root's folders.
  ASSERT_NE(tree->GetTreeCtrl().GetRootItem(), nullptr);
  EXPECT_EQ(tree->GetTreeCtrl().GetItemText(tree->GetTreeCtrl().GetRootItem()), "演示机房");
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 0);
  // These rows are not a copy of the tree's children: after the same kind of logon the tree has
  // seven folders under its root, and the list names four.
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"支服务器管理", "电子阅览室管理", "站点联机查看", "安全机制"}));
  // The message pane is left to the managers.
  EXPECT_EQ(frame->GetStatusBar().GetPaneText(0), "");
  // Activating again starts no second logon.
  frame->ActivateFrame();
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerFirstLogon), 0u);
}

// The logon itself is accepted here but the load after it is refused. The window must then stay in
// its logged-off shape: the logon button remains and no room refresh is started, as there is no
// data to refresh.
TEST_F(Frame, AFailedLoadKeepsTheButtonsAndTellsWhy) {
  host.loadAnswer = FALSE;
  LogOn();
  EXPECT_EQ(seams->LastMessageBoxText(), "无法从服务器获取数据,请检查服务器数据!");
  // The type also carries the buttons, so the icon is masked out before it is compared.
  EXPECT_EQ(seams->MessageBoxes().back().type & MB_ICONMASK, MB_ICONINFORMATION);
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerRoomRefresh), 0u);
  EXPECT_FALSE(frame->GetLogonToolBar().GetToolBarCtrl().IsButtonHidden(ID_LOGON));
}

// The one event is the logon request, so neither the wait text nor the load was reached. A cancel
// is the user's choice and brings up no message.
TEST_F(Frame, ACancelledLogonDoesNothing) {
  host.logonAnswer = FALSE;
  LogOn();
  EXPECT_EQ(host.events, (std::vector<std::string>{"logon:192.168.0.1,"}));
  EXPECT_TRUE(seams->MessageBoxes().empty());
}

// Each tick takes one answer from the queue. Failures count up to 3, then the success sets the
// count back to 0 and stops the timer, without a logout or a message. The ticks are fired by hand,
// so the 30 seconds are not waited for.
TEST_F(Frame, ReconnectSucceedsOnTheFourthTry) {
  LogOn();
  host.events.clear();
  host.reconnectAnswers = {FALSE, FALSE, FALSE, TRUE};
  frame->SetTimer(kTimerReconnect, 30000);
  for (int i = 0; i < 3; ++i) {
    AfxTestFireTimer(frame, kTimerReconnect);
    EXPECT_EQ(frame->GetReconnectFailures(), i + 1);
  }
  AfxTestFireTimer(frame, kTimerReconnect);
  EXPECT_EQ(frame->GetReconnectFailures(), 0);
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerReconnect), 0u);
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "logout"), 0);
  EXPECT_TRUE(seams->MessageBoxes().empty());
}

// The limit is noticed one tick late. The fourth failure just raises the count to 4; the fifth
// tick finds it there and logs out without a further try.
TEST_F(Frame, FourFailedReconnectsLogOutOnTheNextTick) {
  LogOn();
  host.events.clear();
  host.reconnectAnswers = {FALSE, FALSE, FALSE, FALSE};
  frame->SetTimer(kTimerReconnect, 30000);
  for (int i = 0; i < 4; ++i)
    AfxTestFireTimer(frame, kTimerReconnect);
  EXPECT_EQ(frame->GetReconnectFailures(), 4);
  EXPECT_TRUE(seams->MessageBoxes().empty());
  AfxTestFireTimer(frame, kTimerReconnect);
  EXPECT_EQ(seams->LastMessageBoxText(), "与服务器断开连接，请检查网络");
  EXPECT_EQ(host.events.back(), "logout");
  // Still four tries after five ticks: the last one went straight to the logout.
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "reconnect"), 4);
  EXPECT_EQ(frame->GetReconnectFailures(), 0);
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerReconnect), 0u);
}

// One tick makes exactly one reload call, and the timer is running at 5 seconds again afterwards.
TEST_F(Frame, RoomRefreshReloadsAndStartsAgain) {
  LogOn();
  host.calls.clear();
  AfxTestFireTimer(frame, kTimerRoomRefresh);
  EXPECT_EQ(host.CallsOf(MgrOp::MachineReloadRooms).size(), 1u);
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerRoomRefresh), 5000u);
}

// Posts a notification the way the window expects it: two heap blocks passed as pointers in the
// message parameters. Once posted they belong to the receiver, and the sender must not touch them
// again. The header's 5, 77 and 1 come back in the test as socket, request id and the wish for a
// reply.
void PostNotify(CWnd* wnd, std::int32_t code, const std::string& data) {
  auto* link = new NETLINKHEADER{5, 77, 1};
  auto* reply = new NETREPLY{};
  reply->code = code;
  reply->length = static_cast<std::uint32_t>(data.size());
  // Without data the pointer stays null and the length 0, as the value-initialised reply left
  // them.
  if (!data.empty()) {
    // The buffer comes from the reply's own allocator, so that whoever frees the reply can release
    // it the matching way.
    reply->data = AllocReplyData(reply->length);
    std::memcpy(reply->data, data.data(), data.size());
  }
  ASSERT_TRUE(
      ::PostMessage(wnd->GetSafeHwnd(), WM_NETNOTIFY, reinterpret_cast<WPARAM>(link), reinterpret_cast<LPARAM>(reply)));
}

// The messages are posted, not sent, so nothing is routed before Pump. Both must arrive in the
// order of posting, the closed notice with no data included.
TEST_F(Frame, Message2025BecomesANotificationAndIsFreed) {
  PostNotify(frame, 0x220003, "机器状态");
  PostNotify(frame, NETNOTIFY_CLOSED, "");
  Pump();
  ASSERT_EQ(host.routed.size(), 2u);
  EXPECT_EQ(host.routed[0].socket, 5);
  EXPECT_EQ(host.routed[0].code, 0x220003);
  EXPECT_EQ(host.routed[0].requestId, 77);
  EXPECT_EQ(host.routed[0].replyWanted, 1);
  EXPECT_EQ(host.routed[0].data, "机器状态");
  EXPECT_EQ(host.routed[1].code, NETNOTIFY_CLOSED);
  // One that finds its window gone is freed all the same (the sanitizer build checks).
  PostNotify(frame, 0x270001, "x");
  // The message is still in the queue when the window goes. Both pointers to the frame are cleared
  // around its end, so that nothing reaches a destroyed window through them.
  m_app->m_pMainWnd = nullptr;
  frame->DestroyWindow();
  frame = nullptr;
  Pump();
  // The count is unchanged: the late message was not routed to the host.
  EXPECT_EQ(host.routed.size(), 2u);
}

// A reader whose cards a test lays on and takes off.
class FakeReader : public CICCard {
 public:
  std::deque<std::string> reads;  // "" for no card
  // The number of the card that has an unfinished operation; an empty text stands for none, and
  // ClearLastFailed sets it back to that.
  std::string failedCard;
  // Runs while a card's operation ends (a poll that comes in then must not read).
  std::function<void()> duringOpOver;
  // Counts of the calls the frame made, which the tests compare to see how often the reader was
  // touched.
  int inits = 0, overs = 0, processed = 0, cleared = 0, polls = 0;
  int Initialize(HWND, int) override {
    ++inits;
    return 1;
  }
  // Every poll uses up one entry of the script, an empty one too, so {"A1", "", "A1"} is a card
  // laid on, taken off and laid on again. When the script has run out the reader reports no card.
  int ReadFullInfoFromCard(ICFULLUSERINFO* info, int size) override {
    ++polls;
    EXPECT_EQ(size, 728);
    std::string card = reads.empty() ? "" : reads.front();
    if (!reads.empty())
      reads.pop_front();
    if (card.empty())
      return 0;
    std::strncpy(info->CardNo, card.c_str(), sizeof(info->CardNo) - 1);
    // The record's name field holds GBK while the source text is UTF-8, so it has to be converted
    // and not just copied.
    CopyToGbkField(info->TrueName, "张三");
    return 1;
  }
  int HaveLastFailed(const char* cardNo) override { return failedCard == cardNo ? 1 : 0; }
  int ProcessLastFailed(const char*) override {
    ++processed;
    return 1;
  }
  int ClearLastFailed(const char*) override {
    ++cleared;
    failedCard.clear();
    return 1;
  }
  int CardOpOver() override {
    ++overs;
    // The callback runs inside this call, while the frame is still busy with the card, which lets
    // a test bring in a second poll at that very moment.
    if (duringOpOver)
      duringOpOver();
    return 1;
  }
};

// The frame must remember which card it has handled, as a reader keeps reporting a card for as
// long as it lies there. The memory ends when a poll finds no card.
TEST_F(Frame, ACardLeftOnTheReaderIsHandledOnce) {
  FakeReader reader;
  frame->SetCardReader(&reader);
  host.ini["SCPORT/SPECIALCARD"] = "1";
  host.ini["SCPORT/PORT"] = "100";
  std::vector<std::string> looked;
  // The host must accept the desk's registration, or swipe mode is not entered. Lookups are noted
  // and answered FALSE.
  host.onCall = [&](MgrCall& c) -> BOOL {
    if (c.op == MgrOp::CardDeskRegister)
      return TRUE;
    if (c.op == MgrOp::UserGetUserByCardNo)
      looked.push_back(c.Data<CardDeskLookup>()->cardNo);
    return FALSE;
  };
  LogOn();
  ASSERT_TRUE(frame->EnterSwipeMode());
  EXPECT_EQ(reader.inits, 1);
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerCardPoll), 200u);
  EXPECT_TRUE(frame->GetDlgItem(IDC_CARD_INPUT)->IsWindowVisible());
  EXPECT_FALSE(frame->GetDlgItem(IDC_CAPTION_TEXT)->IsWindowVisible());
  // Four polls, two lookups: the first A1 is handled, the second is the same card still lying
  // there, the empty entry is its removal, and the last A1 counts as a new card.
  reader.reads = {"A1", "A1", "", "A1"};
  for (int i = 0; i < 4; ++i)
    AfxTestFireTimer(frame, kTimerCardPoll);
  EXPECT_EQ(looked, (std::vector<std::string>{"A1", "A1"}));
  EXPECT_EQ(reader.overs, 2);
  EXPECT_EQ(host.CallsOf(MgrOp::UserOpenCardLogin).size(), 2u);
  EXPECT_EQ(frame->GetDlgItemText(IDC_CARD_INPUT), "");
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerCardPoll), 200u);
  // A card with a pending failed operation: processed and cleared, no new poll timer.
  reader.failedCard = "B2";
  reader.reads = {"B2"};
  // B2 is read but not looked up, since its earlier operation has to be finished first. That is
  // why looked still has two entries below.
  AfxTestFireTimer(frame, kTimerCardPoll);
  EXPECT_EQ(reader.processed, 1);
  EXPECT_EQ(reader.cleared, 1);
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerCardPoll), 0u);
  EXPECT_EQ(looked.size(), 2u);
  // Timer 2 polls as well.
  reader.reads = {"C3"};
  // The card poll timer is off after the failed card, so it is the room refresh tick that finds
  // C3.
  AfxTestFireTimer(frame, kTimerRoomRefresh);
  EXPECT_EQ(looked.back(), "C3");
  // A poll while the card's operation ends does not read the reader again.
  reader.reads = {"D4", "E5"};
  const int before = reader.polls;
  // While D4 is being ended, the callback polls again. The nested poll must return before it
  // touches the reader: one read is counted and E5 stays in the script.
  reader.duringOpOver = [&] { frame->PollCard(); };
  AfxTestFireTimer(frame, kTimerCardPoll);
  EXPECT_EQ(reader.polls, before + 1);
  EXPECT_EQ(reader.reads.size(), 1u);
}

// The console's own trace with the frame's own reader on the scripted T10
// reader: each card left lying there for several polls.
TEST_F(Frame, TheCardPollTracesTheKindOfCardButNeverItsNumber) {
  // The working directory is kept and put back at the end, so that a change made in between does
  // not reach later tests.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  // The simulated reader's state is shared by the whole process, so it is reset before the script
  // is loaded and again after the session.
  Trf32SimReset();
  WriteFileBytes(m_dir.file("cards.txt"),
                 "port 100\n"
                 "ic blue 3A5F0012\n"
                 "id zhang\n"
                 "  name   张三\n"
                 "  birth  19900101\n"
                 "  number 110108199001011234\n"
                 "end\n"
                 "at 0 put zhang\n"
                 "at 1000 take zhang\n"
                 "at 1000 put blue\n");
  char error[512] = {};
  // The script's error text is added to the assertion, so a mistake in the card file is reported
  // as such and not as a missing card.
  ASSERT_EQ(Trf32SimSetScript(m_dir.file("cards.txt").c_str(), error, sizeof(error)), 1) << error;
  Trf32SimSetTime(0);
  const std::string logDir = m_dir.file("Log");
  CreateDirectoryWithParents(logDir);
  TraceInit("RookManager", 0x8001D, nullptr, logDir.c_str());
  host.ini["SCPORT/SPECIALCARD"] = "1";
  host.ini["SCPORT/PORT"] = "100";
  std::vector<std::string> looked;
  host.onCall = [&](MgrCall& c) -> BOOL {
    if (c.op == MgrOp::CardDeskRegister)
      return TRUE;
    if (c.op == MgrOp::UserGetUserByCardNo)
      looked.push_back(c.Data<CardDeskLookup>()->cardNo);
    return FALSE;
  };
  LogOn();
  ASSERT_TRUE(frame->EnterSwipeMode());
  // Ten polls at 0, 200 and so on up to 1800 ms. The first card lies there for the five polls up
  // to 800 and the second for the five from 1000 on, yet each may give one lookup.
  for (long long ms = 0; ms < 2000; ms += 200) {
    Trf32SimSetTime(ms);
    AfxTestFireTimer(frame, kTimerCardPoll);
  }
  // The trace is ended before its file is read back.
  TraceExit();
  // The desk's end closes the reader.
  frame->EndSession();
  Trf32SimReset();
  ASSERT_EQ(chdir(cwd), 0);

  // The desk had both numbers, once each.
  EXPECT_EQ(looked, (std::vector<std::string>{"110108199001011234", "3A5F0012"}));
  SYSTEMTIME now;
  GetLocalTime(&now);
  char name[64];
  // The file name carries the local date, so it is put together from the current day.
  std::snprintf(name, sizeof(name), "/RookManager%04d%02d%02d.txt", now.wYear, now.wMonth, now.wDay);
  const std::string trace = ReadFileBytes(logDir + name);
  // The two kinds of card must be found first. Without that, an empty trace would pass the search
  // for numbers below.
  EXPECT_NE(trace.find("二代身份证"), std::string::npos) << trace;
  EXPECT_NE(trace.find("IC卡"), std::string::npos) << trace;
  // The birth date is looked for as well, as it too belongs to the person and not to the kind of
  // card.
  for (const char* number : {"110108199001011234", "3A5F0012", "19900101"})
    EXPECT_EQ(trace.find(number), std::string::npos) << number << " in\n" << trace;
}

// What the application's logout asks of the frame: the session's timers stop,
// the card desk ends, and a tick that was already queued does nothing.
TEST_F(Frame, TheEndOfTheSessionStopsItsTimersAndTheCardDesk) {
  FakeReader reader;
  frame->SetCardReader(&reader);
  host.ini["SCPORT/SPECIALCARD"] = "1";
  host.ini["SCPORT/PORT"] = "100";
  host.onCall = [](MgrCall& c) -> BOOL { return c.op == MgrOp::CardDeskRegister; };
  LogOn();
  ASSERT_TRUE(frame->EnterSwipeMode());
  host.reconnectAnswers = {FALSE};
  frame->SetTimer(kTimerReconnect, 30000);
  // One failed try leaves the counter at 1, so that its return to 0 after the end of the session
  // proves something.
  AfxTestFireTimer(frame, kTimerReconnect);
  ASSERT_EQ(frame->GetReconnectFailures(), 1);

  // The host counts as logged out before the frame is told to end the session, so the late ticks
  // below meet a host without a session.
  host.loggedIn = FALSE;
  frame->EndSession();
  for (UINT_PTR id : {kTimerReconnect, kTimerRoomRefresh, kTimerCardPoll})
    EXPECT_EQ(AfxTestTimerElapse(frame, id), 0u) << id;
  EXPECT_EQ(frame->GetReconnectFailures(), 0);
  EXPECT_FALSE(frame->IsSwipeMode());
  EXPECT_FALSE(frame->GetDlgItem(IDC_CARD_INPUT)->IsWindowVisible());
  EXPECT_TRUE(frame->GetDlgItem(IDC_CAPTION_TEXT)->IsWindowVisible());

  host.events.clear();
  host.calls.clear();
  reader.reads = {"A1", "A1", "A1", "A1", "A1"};
  for (int i = 0; i < 5; ++i) {
    // The message is sent directly because the timers no longer run; this is how a tick looks that
    // was queued before its timer was stopped. Each of the three must be ignored, not just the
    // first.
    for (UINT_PTR id : {kTimerReconnect, kTimerRoomRefresh, kTimerCardPoll})
      frame->SendMessage(WM_TIMER, id, 0);
  }
  EXPECT_TRUE(host.events.empty()) << host.events.front();
  EXPECT_TRUE(host.calls.empty());
  // All five cards are still in the script, so no late tick reached the reader.
  EXPECT_EQ(reader.reads.size(), 5u);
  EXPECT_TRUE(seams->MessageBoxes().empty());
  // A late tick must not start its timer again either.
  for (UINT_PTR id : {kTimerReconnect, kTimerRoomRefresh, kTimerCardPoll})
    EXPECT_EQ(AfxTestTimerElapse(frame, id), 0u) << id;
}

// A reader is set but swipe mode is not entered, so it was not started. Neither the room refresh
// tick, which polls as well, nor a direct PollCard may then read it.
TEST_F(Frame, NoCardPollWithoutAStartedReader) {
  FakeReader reader;
  frame->SetCardReader(&reader);
  LogOn();
  AfxTestFireTimer(frame, kTimerRoomRefresh);
  frame->PollCard();
  EXPECT_EQ(reader.polls, 0);
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerCardPoll), 0u);
}

// Typing a number into the card field has to fill the whole record: birth date and sex come out of
// the number and the kind of card is set to an identity card. What the user then sees depends on
// two answers, the request's status and the result inside the record.
TEST_F(Frame, CardDeskSwipeLoginBuildsTheRecordFromTheIdNumber) {
  host.ini["OPTION/认证模式"] = "1";
  CARDUSER seen{};
  host.onCall = [&](MgrCall& c) -> BOOL {
    if (c.op == MgrOp::CardTermSwipeLogin) {
      auto* card = c.Data<CARDUSER>();
      // The record is copied before the result is written into it, so seen holds what the frame
      // sent.
      seen = *card;
      card->result = 2;
      c.answer = 0;  // the request's status: done
      return TRUE;
    }
    return FALSE;
  };
  LogOn();
  frame->SetDlgItemText(IDC_CARD_INPUT, "110105199003071234");
  frame->OnCardInput();
  EXPECT_EQ(seen.birthday, 19900307);
  EXPECT_EQ(seen.sex, 1);
  EXPECT_EQ(GbkFieldToUtf8(seen.cardKind), "二代身份证");
  EXPECT_EQ(GbkFieldToUtf8(seen.cardNo), "110105199003071234");
  EXPECT_EQ(seams->LastMessageBoxText(), "刷卡下机成功！");
  // A refusal by the server is shown as one, not as the swipe's success.
  host.onCall = [&](MgrCall& c) -> BOOL {
    if (c.op != MgrOp::CardTermSwipeLogin)
      return FALSE;
    seen = *c.Data<CARDUSER>();
    c.Data<CARDUSER>()->result = 2;
    // The result is 2 as before, and just the status differs. The status has to be looked at
    // first, or a refused swipe would be shown with the text of a successful logout.
    c.answer = 0x100000E;
    return TRUE;
  };
  frame->SetDlgItemText(IDC_CARD_INPUT, "110105199003071234");
  frame->OnCardInput();
  EXPECT_EQ(seams->LastMessageBoxText(), SwipeLoginMessage(FALSE, 2, "", 0));
  EXPECT_NE(seams->LastMessageBoxText(), "刷卡下机成功！");
  // A short number gives no birth date and no sex rather than a read past its end.
  frame->SetDlgItemText(IDC_CARD_INPUT, "12");
  frame->OnCardInput();
  EXPECT_EQ(seen.birthday, 0);
  EXPECT_EQ(seen.sex, 0);
}

// A pseudo terminal plays the serial port: the environment variable gives COM9 the name of the
// slave end, and the test writes to the master as the card reader would. The digits must arrive as
// one card, leading zeros kept, with the line end closing the input.
TEST_F(Frame, SerialReaderCharactersMakeACardInput) {
  int master = -1, slave = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  setenv("ROOK_COM9", name, 1);
  host.ini["SCPORT/PORT"] = "9";
  std::vector<std::string> looked;
  host.onCall = [&](MgrCall& c) -> BOOL {
    if (c.op == MgrOp::CardDeskRegister)
      return TRUE;
    if (c.op == MgrOp::UserGetUserByCardNo)
      looked.push_back(c.Data<CardDeskLookup>()->cardNo);
    return FALSE;
  };
  LogOn();
  ASSERT_TRUE(frame->EnterSwipeMode());
  EXPECT_TRUE(seams->MessageBoxes().empty());
  // Nine bytes: seven digits, a carriage return and a line feed. The pair may close one input, not
  // two.
  ASSERT_EQ(write(master, "0012345\r\n", 9), 9);
  // The bytes come in from outside the message loop, so the test pumps until the lookup has
  // happened, giving up after 500 rounds of 2 ms, about a second.
  for (int i = 0; i < 500 && looked.empty(); ++i) {
    usleep(2000);
    Pump();
  }
  EXPECT_EQ(looked, (std::vector<std::string>{"0012345"}));
  // Characters of another port are not taken.
  frame->SendMessage(WM_COMM_RXCHAR, 'Z', 3);
  frame->SendMessage(WM_COMM_RXCHAR, 13, 3);
  EXPECT_EQ(looked.size(), 1u);
  m_app->m_pMainWnd = nullptr;
  // The window goes first, while both ends of the terminal are still open; they are closed after
  // it.
  frame->DestroyWindow();
  frame = nullptr;
  unsetenv("ROOK_COM9");
  close(master);
  close(slave);
}

// Two different failures: a port that can't be opened is reported by its name, and a refused
// registration keeps the desk from starting at all.
TEST_F(Frame, SerialPortThatIsMissingIsReported) {
  setenv("ROOK_COM4", "/nonexistent/tty", 1);
  host.ini["SCPORT/PORT"] = "4";
  host.onCall = [](MgrCall& c) -> BOOL { return c.op == MgrOp::CardDeskRegister; };
  LogOn();
  frame->EnterSwipeMode();
  EXPECT_EQ(seams->LastMessageBoxText(), "COM4 没有发现，或被其它设备占用,该端口的刷卡数据不能接收");
  unsetenv("ROOK_COM4");
  // With the hook gone nothing accepts the registration any more, so swipe mode is refused with
  // the hint about the configuration.
  host.onCall = nullptr;
  EXPECT_FALSE(frame->EnterSwipeMode());
  EXPECT_EQ(seams->LastMessageBoxText(), "请先配置管理端刷卡，检查本机机器名是否已配置");
}

// Runs the same update a menu or toolbar would ask for. TRUE disables an entry for which no
// handler is found, so such an id comes back as not enabled.
BOOL Enabled(CMainFrame* f, UINT id) {
  CCmdUI ui;
  ui.m_nID = id;
  ui.DoUpdate(f, TRUE);
  return ui.m_bEnabled;
}

TEST_F(Frame, UpdateRulesGateEntriesByRightsAndModes) {
  host.allRights = true;
  EXPECT_FALSE(Enabled(frame, 35401));  // logged off, whatever the rights
  EXPECT_FALSE(Enabled(frame, 32772));
  EXPECT_TRUE(Enabled(frame, ID_APP_ABOUT));
  EXPECT_TRUE(Enabled(frame, ID_LOGON));
  EXPECT_FALSE(Enabled(frame, ID_LOGOUT));
  LogOn();
  // All rights were on to show that being logged off outranks them. From here on a row has just
  // the rights it lists.
  host.allRights = false;
  EXPECT_FALSE(Enabled(frame, ID_LOGON));
  EXPECT_TRUE(Enabled(frame, ID_LOGOUT));
  // Each row gives an entry the rights as pairs of group and bit, together with the mode word. Ids
  // repeat to show one condition at a time. 32920 is off with mode 2 but on with 3, so bit 1 lifts
  // what bit 2 forbids; 32982 needs bit 4 and is off again when 0x10 joins it, as in 0x14.
  const struct {
    UINT id;
    std::vector<std::pair<int, int>> rights;
    DWORD mode;
    BOOL enabled;
  } cases[] = {
      {32915, {{258, 1}}, 0, TRUE},      {32915, {}, 0, FALSE},
      {32920, {{258, 0}}, 0, TRUE},      {32920, {{258, 0}}, 2, FALSE},
      {32920, {{258, 0}}, 3, TRUE},      {32923, {{258, 5}}, 0x20, FALSE},
      {32923, {{258, 5}}, 0, TRUE},      {32924, {{258, 6}}, 0, FALSE},
      {32924, {{258, 6}}, 1, TRUE},      {32926, {{258, 4}}, 0, TRUE},
      {32990, {{258, 3}}, 0x200, FALSE}, {32982, {{258, 1}}, 0, FALSE},
      {32982, {{258, 1}}, 4, TRUE},      {32982, {{258, 1}}, 0x14, FALSE},
      {32981, {{259, 4}}, 0, TRUE},      {33010, {{258, 3}}, 0, TRUE},
      {35401, {{257, 1}}, 0, TRUE},      {35404, {{257, 2}}, 0, FALSE},
      {35405, {{257, 4}}, 0, TRUE},      {35406, {{257, 2}}, 0, TRUE},
      {35407, {{261, 6}}, 0, TRUE},      {35409, {{261, 5}}, 0, TRUE},
      {35410, {{257, 7}}, 0, TRUE},      {35411, {{257, 3}}, 0, TRUE},
      {35413, {{257, 5}}, 0, TRUE},      {32772, {{0, 0}}, 0, TRUE},
      {35408, {{257, 1}}, 0, FALSE},     {35408, {{0, 0}}, 0, TRUE},
  };
  for (const auto& c : cases) {
    // The set would otherwise collect rights from row to row, and a later row could pass with a
    // right it does not list.
    host.rights.clear();
    for (const auto& r : c.rights)
      host.rights.insert(r);
    host.modeWord = c.mode;
    EXPECT_EQ(Enabled(frame, c.id), c.enabled) << c.id << " mode " << c.mode;
  }
}

TEST_F(Frame, MenuVariantsOfTheFlagWordAndTheSite) {
  // The account entries come from these rows, so they have to be there before the menus are looked
  // at.
  AddFakeCommandRows(host);
  LogOn();
  // The card-desk menu: its variant entries go as the menu opens.
  CMenu* desk = frame->GetFrameMenu().GetSubMenu(1);
  ASSERT_NE(desk, nullptr);
  // Opening the menu is what removes the entries, so the update is run by hand before the ids are
  // read.
  AfxUpdateMenuItems(desk, frame, TRUE);
  std::vector<UINT> ids = MenuIds(*desk);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 33009u), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 33010u), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 32926u), 1);
  // The centre's administrator has no third and fourth menus.
  EXPECT_EQ(TopMenus(frame), (std::vector<std::string>{"系统(&S)", "账户(&A)", "查看(&V)", "帮助(&H)"}));

  host.optionWord = 0x10000;
  host.secondWord = 0x100;
  host.siteKnown = true;
  host.siteKind = 2;
  // The host is set to logged out so that the logon command runs once more; the menus are worked
  // out again from the new words and the site's kind.
  host.loggedIn = FALSE;
  frame->SendMessage(WM_COMMAND, ID_LOGON, 0);
  // Kind 2 loses the account menu and keeps the teaching and site menus, the reverse of the centre
  // above.
  EXPECT_EQ(TopMenus(frame), (std::vector<std::string>{"系统(&S)", "教学(&T)", "站点(&I)", "查看(&V)", "帮助(&H)"}));
  host.siteKind = 1;
  host.loggedIn = FALSE;
  frame->SendMessage(WM_COMMAND, ID_LOGON, 0);
  ASSERT_EQ(TopMenus(frame).size(), 6u);
  // The submenu is fetched again, because the menus were rebuilt by the two logons and the earlier
  // pointer may not be used.
  desk = frame->GetFrameMenu().GetSubMenu(1);
  AfxUpdateMenuItems(desk, frame, TRUE);
  ids = MenuIds(*desk);
  // The opposite of the first variant: the plain search and time entries are gone, and 33010,
  // which was removed before, is the one that stays.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 32926u), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 32990u), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 33010u), 1);
}

// Four outcomes of a command: its row's handler runs, its area is named as not yet having the
// function, or nothing happens, either because no area owns the id or because it is taken
// silently. The last part adds a row that declines and a host that is logged off.
TEST_F(Frame, DocumentRunsEachCommandThroughItsRow) {
  AddFakeCommandRows(host);
  LogOn();
  host.allRights = true;
  const struct {
    UINT id;
    bool reached;  // the row's handler ran
    const char* told;
  } cases[] = {
      {32854, true, ""},  // a row: its handler
      {33022, true, ""},
      {32800, false, "“机房与机器”的这项功能尚未提供。"},  // an area's id without a row
      {43150, false, "“站点管理”的这项功能尚未提供。"},
      {44201, false, "“上网与软件监控”的这项功能尚未提供。"},
      {33201, false, ""},  // between two ranges: nobody's
      {35951, false, ""},  // taken and dropped
      {36021, false, ""},
  };
  for (const auto& c : cases) {
    host.calls.clear();
    // The count is taken before each command, so that a row which expects no text also proves that
    // no box came up.
    const size_t boxes = seams->MessageBoxes().size();
    frame->SendMessage(WM_COMMAND, c.id, 0);
    const auto commands = host.CallsOf(MgrOp::Command);
    ASSERT_EQ(commands.size(), c.reached ? 1u : 0u) << c.id;
    if (c.reached) {
      EXPECT_EQ(commands[0].command, c.id);
    }
    const std::string told = c.told;
    ASSERT_EQ(seams->MessageBoxes().size(), boxes + (told.empty() ? 0 : 1)) << c.id;
    if (!told.empty()) {
      EXPECT_EQ(seams->LastMessageBoxText(), told) << c.id;
    }
  }
  // A handler that does not take the command reports it as not available.
  CommandRow declined;
  declined.id = 34201;
  declined.area = "预约管理";
  // FALSE from a handler ends in the same message as an id without a row, with the area's name
  // taken from the row itself.
  declined.handler = [](UINT, const CommandContext&) { return FALSE; };
  host.commands.Add(declined);
  frame->SendMessage(WM_COMMAND, 34201, 0);
  EXPECT_EQ(seams->LastMessageBoxText(), "“预约管理”的这项功能尚未提供。");
  // Logged off, no area command runs.
  host.loggedIn = FALSE;
  host.calls.clear();
  const size_t boxes = seams->MessageBoxes().size();
  frame->SendMessage(WM_COMMAND, 32854, 0);
  EXPECT_TRUE(host.CallsOf(MgrOp::Command).empty());
  // Logged off, the command is dropped in silence: there is no call, and no message about a
  // missing function either.
  EXPECT_EQ(seams->MessageBoxes().size(), boxes);
}

// The right is checked before the handler, so a refusal leaves no trace at the managers. The first
// part uses the table's user commands; the second builds a row to see what is asked, for which
// object, and what the selection rule is given.
TEST_F(Frame, CommandsAskTheirRowsRightFirst) {
  AddFakeCommandRows(host);
  LogOn();
  frame->SendMessage(WM_COMMAND, 32903, 0);
  EXPECT_EQ(seams->LastMessageBoxText(), "当前管理员不能进行本操作！");
  EXPECT_TRUE(host.CallsOf(MgrOp::UserOperation).empty());
  // Two rights for three commands: one lets 32903 through, the other covers 32912 by the second
  // bit of its rule, and 32919 needs none because the main-menu rows have their right cleared.
  host.rights = {{259, 3}, {258, 4}};
  frame->SendMessage(WM_COMMAND, 32903, 0);
  frame->SendMessage(WM_COMMAND, 32912, 0);  // granted by its second bit
  frame->SendMessage(WM_COMMAND, 32919, 0);  // the card desk: no right of its own
  const auto ops = host.CallsOf(MgrOp::UserOperation);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].arg, static_cast<int>(RookUserOp::DeleteUser));
  EXPECT_EQ(ops[0].arg2, 0);
  EXPECT_EQ(ops[1].arg, static_cast<int>(RookUserOp::OnAdjustUserTime));
  EXPECT_EQ(ops[2].arg, static_cast<int>(RookUserOp::OnCardDesk));
  // The number comes from the command's rule, which tells the card desk's commands apart although
  // they share one operation.
  EXPECT_EQ(ops[2].arg2, 32);
  // The one box is from the refusal at the start; the three granted commands showed nothing.
  EXPECT_EQ(seams->MessageBoxes().size(), 1u);
  // The right is asked for the row's object; the selection rule sees the context.
  std::vector<CommandContext> seen;
  CommandRow row;
  row.id = 32851;
  row.popups = {2};
  // Group, bit, second bit and the function that names the object; -1 stands for no second bit.
  // The function answers 77 when a node is selected and 0 otherwise.
  row.right = CommandRight{1027, 4, -1, [](const CommandContext& ctx) { return ctx.node ? 77 : 0; }};
  row.enabled = [&seen](const CommandContext& ctx) {
    seen.push_back(ctx);
    return ctx.selectedRows == 0;
  };
  row.handler = [](UINT, const CommandContext&) { return TRUE; };
  host.commands.Add(row);
  // The logon and the commands before have asked rights too, so the record is emptied to leave
  // just this command's question.
  host.rightsAsked.clear();
  host.rights.insert({1027, 4});
  frame->SendMessage(WM_COMMAND, 32851, 0);
  // The selection rule is asked once per command.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].popup, -1);  // from the main menu's route, no popup
  EXPECT_NE(seen[0].node, nullptr);
  EXPECT_EQ(host.rightsAsked, (std::vector<std::pair<int, int>>{{1027, 4}}));
}

// The menu is costly enough in parts to be kept: asking twice without new rows must give the same
// object, so a caller may compare or reuse the pointer until a row is added.
TEST_F(Frame, ContextMenuIsBuiltOnceWithItsImages) {
  AddFakeCommandRows(host);
  BCMenu* first = doc->GetContextMenu();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(doc->GetContextMenu(), first);
  // 92 submenus, numbered 0 to 91, which is why popup 92 has no rows in the next test. Most
  // positions can be there without a row of this table, as the position itself is the popup's
  // number.
  EXPECT_EQ(first->GetMenuItemCount(), 92u);
  EXPECT_NE(first->GetMenuItemIcon(32901), nullptr);
  EXPECT_NE(first->GetMenuItemIcon(ID_FIND_USER), nullptr);
  // An entry without a picture has a null icon and is still a normal entry.
  EXPECT_EQ(first->GetMenuItemIcon(32903), nullptr);
}

TEST_F(Frame, ContextPopupsComeFromTheRowsWithSeparatorsBetweenGroups) {
  AddFakeCommandRows(host);
  CMenu* users = doc->GetContextMenu()->GetSubMenu(6);
  ASSERT_NE(users, nullptr);
  // MenuIds leaves the separators out, so the list shows the plain order of the rows.
  EXPECT_EQ(MenuIds(*users), (std::vector<UINT>{32903, 32909, 32918, 32907, 32921, 32912, 33007, 32910, 32994}));
  // Positions 0 to 2 are the three items of group 0, so the separator falls on 3; it has the id 0.
  EXPECT_EQ(users->GetMenuItemID(3), 0u);  // the separator between the groups
  EXPECT_EQ(users->GetMenuString(32907, MF_BYCOMMAND), "存退款");
  // A row that arrives later rebuilds the menu: it stands at the end of its popup.
  CommandRow later;
  later.id = 32922;
  later.text = "违规记录";
  later.popups = {6};
  later.group = 1;
  later.handler = [](UINT, const CommandContext&) { return TRUE; };
  host.commands.Add(later);
  // Adding a row makes the next call build a new menu, so the submenu has to be fetched again and
  // the old pointer dropped.
  users = doc->GetContextMenu()->GetSubMenu(6);
  ASSERT_NE(users, nullptr);
  EXPECT_EQ(MenuIds(*users).back(), 32922u);
  // Nine rows from the table and the one just added. Numbers outside the range, on either side,
  // give an empty list.
  EXPECT_EQ(doc->GetPopupRows(6).size(), 10u);
  EXPECT_TRUE(doc->GetPopupRows(-1).empty());
  EXPECT_TRUE(doc->GetPopupRows(92).empty());
}

// Rows are merged into a menu the frame already has entries in, by their order keys and not by the
// order in which they were added.
TEST_F(Frame, MainMenuMergesTheRowsAtTheirOrderKeys) {
  AddFakeCommandRows(host);
  CommandRow desk;
  desk.id = 35401;
  desk.text = "系统选项(&O)...\tCtrl+O";
  desk.mainMenu = {{"系统(&S)", 100}};
  desk.handler = [](UINT, const CommandContext&) { return TRUE; };
  host.commands.Add(desk);
  LogOn();
  CMenu* system = frame->GetFrameMenu().GetSubMenu(0);
  ASSERT_NE(system, nullptr);
  // 登录 10, 注销 20 | 35401 100 | 备份数据库 300 | 退出 900
  std::vector<UINT> all;
  // Read by position, so that the separators show up as 0. Keys 10 and 20 stay in one block, while
  // 100, 300 and 900 each begin a new one.
  for (UINT i = 0; i < system->GetMenuItemCount(); ++i)
    all.push_back(system->GetMenuItemID(static_cast<int>(i)));
  EXPECT_EQ(all, (std::vector<UINT>{ID_LOGON, ID_LOGOUT, 0, 35401, 0, ID_BACKUP_DATABASE, 0, ID_APP_EXIT}));
  CMenu* account = frame->GetFrameMenu().GetSubMenu(1);
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->GetMenuString(32919, MF_BYCOMMAND), "账号存退款(&D)...\tCtrl+D");
}

// The tree is worked out from the host's words, the site's kind and level, and the rights. The
// test loads it three times, as the centre, as a branch of kind 2 and as a branch of kind 1, and
// compares the folders each time.
TEST_F(Frame, TreeOfTheCentreAndOfABranchServer) {
  LogOn();
  CTreeCtrl& t = tree->GetTreeCtrl();
  HTREEITEM root = t.GetRootItem();
  EXPECT_EQ(Children(t, root), (std::vector<std::string>{"支服务器管理", "电子阅览室管理", "站点联机查看", "上网监控",
                                                         "软件监控", "资讯信息管理", "安全机制"}));
  EXPECT_EQ(Children(t, Find("上网监控")), (std::vector<std::string>{"允许库", "禁止库"}));
  EXPECT_EQ(Children(t, Find("软件监控")), (std::vector<std::string>{"允许库", "禁止库", "软件基本库"}));

  host.secondWord = 0x100;
  host.siteKnown = true;
  host.siteName = "第一阅览室";
  host.siteKind = 2;
  host.configByte8 = 2;
  host.rights = {{1027, 0}, {262, 2}, {1028, 0}, {1028, 6}};
  // Reloading throws the old items away, so the root is asked for again before it is used.
  tree->LoadTree();
  root = t.GetRootItem();
  EXPECT_EQ(t.GetItemText(root), "第一阅览室");
  EXPECT_EQ(Children(t, root),
            (std::vector<std::string>{"上机管理", "规则管理", "上网监控", "软件监控", "安全机制", "查询统计"}));
  EXPECT_EQ(Children(t, Find("上机管理")), (std::vector<std::string>{"机器管理", "刷卡用户", "用户消息"}));
  EXPECT_EQ(Children(t, Find("上网监控")), (std::vector<std::string>{"机器管理", "允许库", "禁止库"}));
  EXPECT_EQ(Children(t, Find("查询统计")), (std::vector<std::string>{"机器统计", "上网日志"}));
  // A branch site of level 4 and kind 1: the e-reading rooms and the on-line view.
  host.siteKind = 1;
  host.siteLevel = 4;
  host.secondWord = 0x300;
  tree->LoadTree();
  EXPECT_EQ(Children(t, t.GetRootItem()), (std::vector<std::string>{"电子阅览室管理", "站点联机查看", "上网监控",
                                                                    "软件监控", "安全机制", "查询统计"}));
}

// Selecting an item sets off a chain: the node's record is stored in the document, the manager's
// hook for that node runs, the caption takes the name, and the list changes its layout and is
// filled.
TEST_F(Frame, SelectingANodeStoresItsRecordRunsItsHookAndShowsItsName) {
  LogOn();
  CTreeCtrl& t = tree->GetTreeCtrl();
  host.calls.clear();
  HTREEITEM allowed = t.GetChildItem(Find("上网监控"));
  // The value is put on the item first, to show that the selection carries it over into the node's
  // record.
  t.SetItemData(allowed, 42);
  t.SelectItem(allowed);
  const TREENODEREC* n = doc->GetCurrentNode();
  // The kind is derived from the image number, here 502 from image 80; the caption plays no part,
  // as another folder has a child of the same name.
  EXPECT_EQ(n->NodeKind, 502);
  EXPECT_EQ(n->Image, 80);
  EXPECT_EQ(n->Origin, NODE_ORIGIN_TREE);
  EXPECT_EQ(n->ItemData, 42u);
  EXPECT_EQ(GbkFieldToUtf8(n->Name), "允许库");
  const auto hooks = host.CallsOf(MgrOp::CtrlLibAddTreeNodes);
  // Exactly one hook call for one selection: a second one could add the child nodes twice.
  ASSERT_EQ(hooks.size(), 1u);
  EXPECT_EQ(hooks[0].arg, 1);
  EXPECT_EQ(hooks[0].arg2, 2);
  EXPECT_EQ(hooks[0].view, tree);
  EXPECT_EQ(frame->GetDlgItemText(IDC_CAPTION_TEXT), "允许库");
  // The list follows with the URL libraries' layout and fill.
  EXPECT_EQ(list->GetLayout(), 91);
  EXPECT_EQ(host.CallsOf(MgrOp::CtrlLibShowUrlLibraries).at(0).arg, 2);
  // A long name is cut to 99 bytes; an image beyond the table gives kind -1 and
  // leaves the list as it was.
  const std::string longName(120, 'n');
  // Image 109 lies past the table, so no kind can be found for it. The name is 120 single-byte
  // characters, so the cut to 99 can be read off directly.
  HTREEITEM odd = tree->InsertNode(longName, 109, t.GetRootItem());
  t.SelectItem(odd);
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, -1);
  EXPECT_EQ(std::strlen(doc->GetCurrentNode()->Name), 99u);
  EXPECT_EQ(list->GetLayout(), 91);
}

TEST_F(Frame, RightClickSelectsTheNodeThenShowsItsPreparedPopup) {
  AddFakeCommandRows(host);
  host.managers.insert(RookManagerId::User);
  LogOn();
  CTreeCtrl& t = tree->GetTreeCtrl();
  // A user-management node (image 5, popup 3) under the root.
  HTREEITEM users = tree->InsertNode("用户管理", 5, t.GetRootItem());
  // The item needs a place on the screen before its rectangle can be asked for, so its parent is
  // opened and the layout is allowed to run.
  t.Expand(t.GetRootItem(), TVE_EXPAND);
  Pump();
  CRect r;
  ASSERT_TRUE(t.GetItemRect(users, &r, TRUE));
  POINT at = r.CenterPoint();
  tree->ClientToScreen(&at);
  // The click's event and the cursor position must name the same point, since either may be used
  // to find the item under the mouse.
  AfxTestSetCursorPos(at.x, at.y);
  host.modeWord = 0x40;
  auto* view = static_cast<QAbstractItemView*>(tree->GetWidget());
  const QPoint local = view->viewport()->mapFromGlobal(QPoint(at.x, at.y));
  QContextMenuEvent e(QContextMenuEvent::Mouse, local, QPoint(at.x, at.y));
  QApplication::sendEvent(view->viewport(), &e);
  AfxTestSetCursorPos(-32768, -32768);
  EXPECT_EQ(t.GetSelectedItem(), users);
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 11);
  // Layout 1 belongs to the newly selected node, so the list was brought up to date before the
  // popup was shown.
  EXPECT_EQ(list->GetLayout(), 1);  // the list followed the selection first
  ASSERT_EQ(popups.size(), 1u);     // one popup, not a second one from WM_CONTEXTMENU
  const std::vector<UINT>& ids = popups[0];
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 33004u), 0);  // option bit 0x10000 clear
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 32929u), 0);  // option bit 8 clear
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 32984u), 1);
  // The shared menu itself keeps every item for the next showing.
  EXPECT_NE(doc->GetContextMenu()->GetSubMenu(3)->GetMenuState(33004, MF_BYCOMMAND), kMenuStateNotFound);
}

// A popup closed without a choice leaves no context behind: a command that
// comes later from the toolbar or a key is not taken as chosen from it.
TEST_F(Frame, OnlyACommandChosenFromAPopupSeesThatPopup) {
  std::vector<CommandContext> seen;
  CommandRow row;
  row.id = 32984;
  row.text = "加减机时/补助";
  row.popups = {3};
  row.handler = [&seen](UINT, const CommandContext& ctx) {
    seen.push_back(ctx);
    return TRUE;
  };
  host.commands.Add(row);
  LogOn();
  CTreeCtrl& t = tree->GetTreeCtrl();
  HTREEITEM users = tree->InsertNode("用户管理", 5, t.GetRootItem());
  t.Expand(t.GetRootItem(), TVE_EXPAND);
  Pump();
  t.SelectItem(users);
  Pump();
  // The first round closes the popup without a choice, the second picks the command. The same
  // command is sent again after each, as from a toolbar, which makes three runs in all: one after
  // the cancel and two in the second round.
  for (const UINT answer : {0u, 32984u}) {
    popupAnswer = answer;
    // Both coordinates are -1, which marks a context menu asked for by key, without a mouse
    // position.
    tree->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(0xFFFF, 0xFFFF));  // the menu key
    Pump();
    frame->SendMessage(WM_COMMAND, 32984, 0);  // as from the toolbar
  }
  ASSERT_EQ(popups.size(), 2u);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].popup, -1);  // after the cancelled popup
  EXPECT_EQ(seen[1].popup, 3);   // chosen from the popup
  EXPECT_EQ(seen[2].popup, -1);  // the toolbar again
}

// Each case shows one popup under a mode word, an option word and a configuration byte, and names
// entries that must be greyed, gone or untouched. Popup 23 shows the pattern: its single entry is
// removed with mode 0 and kept with mode 2. For popup 33, option 8 keeps 32998 while 33008 goes.
TEST_F(Frame, PrepareNodeMenuByModeAndOptionWords) {
  AddFakeCommandRows(host);
  LogOn();
  const struct {
    int popup;
    DWORD mode;
    DWORD option;
    BYTE config;
    std::vector<UINT> greyed;
    std::vector<UINT> removed;
    std::vector<UINT> kept;
  } cases[] = {
      {1, 0, 0, 0, {32823, 32824, 32819, 32837, 32839}, {32828}, {}},
      {1, 0, 0, 2, {32819}, {}, {32823}},
      {3, 0x240, 0x10008, 0, {32971, 32975}, {32984, 32989, 32928}, {33004, 32929}},
      {4, 0x40, 0, 0, {32937, 32973, 32972}, {32930, 33005}, {32985}},
      {5, 2, 0x40, 0, {32932}, {32933, 32993, 33006}, {32934}},
      {5, 0x200, 0x10000, 0, {}, {32934, 32980}, {33006}},
      {23, 0, 0, 0, {}, {35038}, {}},
      {23, 2, 0, 0, {}, {}, {35038}},
      {33, 0, 8, 0, {}, {33008}, {32998, 32992}},
  };
  for (const auto& c : cases) {
    host.modeWord = c.mode;
    host.optionWord = c.option;
    host.configByte8 = c.config;
    CMenu shown;
    // A fresh copy for each case, since the preparation deletes entries and the next case needs
    // them all.
    ASSERT_TRUE(shown.CreateCopyOf(*doc->GetContextMenu()->GetSubMenu(c.popup)));
    tree->PrepareNodeMenu(&shown, c.popup);
    for (UINT id : c.greyed)
      EXPECT_NE(shown.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED, 0u) << c.popup << " " << id;
    for (UINT id : c.removed)
      EXPECT_EQ(shown.GetMenuState(id, MF_BYCOMMAND), kMenuStateNotFound) << c.popup << " " << id;
    for (UINT id : c.kept) {
      // An entry counts as kept when it is both found and not greyed, so the two are checked one
      // after the other.
      const UINT state = shown.GetMenuState(id, MF_BYCOMMAND);
      EXPECT_NE(state, kMenuStateNotFound) << c.popup << " " << id;
      EXPECT_EQ(state & MF_GRAYED, 0u) << c.popup << " " << id;
    }
  }
}

// A group's classes exist in the tree only once the group has been selected, so the search has to
// select each group in turn and look at the children that appear. The match ignores case and may
// lie anywhere in the name.
TEST_F(Frame, FindClassSearchesEachGroupsClassesWithoutCase) {
  LogOn();
  CTreeCtrl& t = tree->GetTreeCtrl();
  HTREEITEM users = tree->InsertNode("用户管理", 5, t.GetRootItem());
  HTREEITEM g1 = tree->InsertNode("一组", 6, users);
  HTREEITEM g2 = tree->InsertNode("二组", 6, users);
  // Captured by reference, so changing it below changes what the find dialog answers the second
  // time.
  std::string entered = "ab";
  // The user manager rebuilds a group's classes when the group is selected.
  host.onCall = [&](MgrCall& c) -> BOOL {
    if (c.op == MgrOp::UserShowClassFind) {
      *c.Data<std::string>() = entered;
      return TRUE;
    }
    if (c.op == MgrOp::UserExpandTreeNode && c.arg == 12) {
      HTREEITEM caret = t.GetSelectedItem();
      // The old classes go first; without that, a second visit to the group would list them twice.
      tree->DeleteChildren(caret);
      if (caret == g1) {
        tree->InsertNode("计算机1班", 7, caret);
      } else {
        tree->InsertNode("电子XAB2班", 7, caret);
        tree->InsertNode("AB3班", 7, caret);
      }
      return TRUE;
    }
    return FALSE;
  };
  t.SelectItem(users);
  tree->SendMessage(WM_COMMAND, ID_FIND_CLASS, 0);
  // "ab" is not in the first group's class, so the search moves on to the second. There it meets
  // XAB2 before AB3 and stops at the first match.
  EXPECT_EQ(t.GetItemText(t.GetSelectedItem()), "电子XAB2班");
  EXPECT_EQ(t.GetParentItem(t.GetSelectedItem()), g2);
  t.SelectItem(users);
  entered = "无此班";
  tree->SendMessage(WM_COMMAND, ID_FIND_CLASS, 0);
  EXPECT_EQ(seams->LastMessageBoxText(), "没有找到这个班级");
  EXPECT_EQ(t.GetSelectedItem(), g2);  // the last group stays selected
}

TEST_F(Frame, LoggedOutTheTreeIsEmptiedByAnyUpdate) {
  LogOn();
  ASSERT_GT(tree->GetTreeCtrl().GetCount(), 0u);
  host.loggedIn = FALSE;
  // The list is named as the sender and is therefore left out of the update, while the tree
  // receives it.
  doc->UpdateAllViews(list);
  EXPECT_EQ(tree->GetTreeCtrl().GetCount(), 0u);
}

TEST_F(Frame, HistoryGoesBackAndForwardWithoutGrowing) {
  LogOn();
  CTreeCtrl& t = tree->GetTreeCtrl();
  HTREEITEM a = Find("上网监控");
  HTREEITEM b = Find("软件监控");
  // The logon has selected nodes of its own; clearing makes the two selections below the whole
  // history.
  frame->ClearHistory();
  t.SelectItem(a);
  t.SelectItem(b);
  ASSERT_EQ(frame->GetHistory().size(), 2u);
  frame->SendMessage(WM_COMMAND, ID_GO_BACK, 0);
  EXPECT_EQ(t.GetSelectedItem(), a);
  // Going back moves the place in the history and adds no entry, although it does select a node.
  EXPECT_EQ(frame->GetHistory().size(), 2u);
  frame->SendMessage(WM_COMMAND, ID_GO_BACK, 0);  // at the first entry: stays
  EXPECT_EQ(t.GetSelectedItem(), a);
  frame->SendMessage(WM_COMMAND, ID_GO_FORWARD, 0);
  EXPECT_EQ(t.GetSelectedItem(), b);
  // Going up is a new selection like a click, so it is added after the two entries: first a, then
  // b, then the root.
  frame->SendMessage(WM_COMMAND, ID_GO_UP, 0);
  EXPECT_EQ(t.GetSelectedItem(), t.GetRootItem());
  EXPECT_EQ(frame->GetHistory().size(), 3u);
}

TEST_F(Frame, ToolbarsToggleAndTheFindDropDownOpensMenu350) {
  LogOn();
  EXPECT_TRUE(frame->GetMainToolBar().IsVisible());
  frame->SendMessage(WM_COMMAND, ID_VIEW_COMMONBAR, 0);
  EXPECT_FALSE(frame->GetMainToolBar().IsVisible());
  // The menu's check mark has to follow the bar: hidden means unchecked.
  CCmdUI ui;
  ui.m_nID = ID_VIEW_COMMONBAR;
  ui.DoUpdate(frame, TRUE);
  EXPECT_EQ(ui.m_nCheck, 0);
  frame->SendMessage(WM_COMMAND, ID_VIEW_COMMONBAR, 0);
  EXPECT_TRUE(frame->GetMainToolBar().IsVisible());
  // The arrow of the button opens a popup and runs no command. Its first entry is the user search.
  ASSERT_TRUE(frame->GetMainToolBar().PressDropDown(ID_FIND_DROPDOWN));
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].front(), ID_FIND_USER);
}

}  // namespace
