// The main window on a real link to the central-server simulator: the
// simulator pushes a notification of each routed family and the frame hands
// each to the router; the application's reconnect brings a lost link back and
// logs on again once the simulator is back; and a picture of the logged-on
// main window (set ROOK_SCREENSHOT_DIR to keep it).
#include "COMMON/SockWorker.h"
#include "COMMON/net/KelClient.h"
#include "console/app/RookManagerApp.h"
#include "console/app/res/AppResource.h"
#include "console/core/Admin.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/res/FrameResources.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "platform/afx/AfxTest.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "tests/console/support/AppTestSupport.h"
#include "tests/console/support/FrameTestSupport.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <QFontDatabase>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    AfxTestProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char b[3];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof(b), "%02x", c);
    out += b;
  }
  return out;
}

using Link = FrameFixture;

TEST_F(Link, EveryPushedFamilyReachesTheRouterAndTheLossIsReported) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  CSockWorker sock;
  ASSERT_TRUE(sock.Connect("127.0.0.1", sim.port(), frame->GetSafeHwnd(), 0, 1, 5));
  ASSERT_EQ(sim.Command("wait_session 1 5000").rfind("ok", 0), 0u);
  const std::pair<std::int32_t, std::string> pushes[] = {{0x120001, "消息"},
                                                         {0x220003, "机器状态"},
                                                         {0x240005, ""},
                                                         {0x250001, "费用"},
                                                         {0x270002, "预约"},
                                                         {0x280001, "课程"},
                                                         {0x2B0002, std::string(96, '\x01')},
                                                         {0x2E0001, "刷卡"},
                                                         {0x2F1001, "作业"},
                                                         {0x221003, "同一模块的另一族"}};
  for (const auto& [code, data] : pushes) {
    char line[256];
    std::snprintf(line, sizeof(line), "push last 0x%X", code);
    std::string cmd = line;
    if (!data.empty())
      cmd += " data=" + Hex(Utf8ToGbk(data));
    ASSERT_EQ(sim.Command(cmd).rfind("ok", 0), 0u) << cmd;
  }
  ASSERT_TRUE(WaitFor([&] { return host.routed.size() >= std::size(pushes); }));
  for (size_t i = 0; i < std::size(pushes); ++i) {
    EXPECT_EQ(host.routed[i].code, pushes[i].first) << i;
    EXPECT_EQ(host.routed[i].data, Utf8ToGbk(pushes[i].second)) << i;
    EXPECT_EQ(host.routed[i].socket, sock.GetSocket());
  }
  // The simulator closes the link: code 1 reaches the router as well.
  ASSERT_EQ(sim.Command("close last").rfind("ok", 0), 0u);
  ASSERT_TRUE(WaitFor([&] { return host.routed.size() > std::size(pushes); }));
  EXPECT_EQ(host.routed.back().code, NETNOTIFY_CLOSED);
  sock.Close();
}

// The application itself, started as the program starts, logged on to the simulator.
class AppLink : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramDirectory(m_dir.path());
    RegisterAppResources();
    CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
    m_app = std::make_unique<CRookManagerApp>();
  }
  void TearDown() override { EndTestApp(m_app, true); }
  void Start(int port) {
    WriteFileBytes(m_dir.file("RookManager.ini"), "[SERVER]\nIP=127.0.0.1\nPORT=" + std::to_string(port) + "\n");
    ASSERT_TRUE(m_app->InitInstance());
    frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    m_seams.DriveModal(IDD_SYS_LOGON, [](CDialog& dlg) {
      AfxTestType(dlg.GetDlgItem(IDC_LOGON_NAME), "admin");
      AfxTestType(dlg.GetDlgItem(IDC_LOGON_PASSWORD), "rook");
      AfxTestClick(&dlg, IDOK);
    });
    // The logon comes from the first activation's timer.
    ASSERT_EQ(AfxTestTimerElapse(frame, kTimerFirstLogon), 100u);
    AfxTestFireTimer(frame, kTimerFirstLogon);
    AfxTestProcessEvents();
    ASSERT_TRUE(m_app->IsLoggedOn());
  }
  // Logs out while the simulator still answers (the exit would wait for a dead one).
  void LogOut() {
    frame->SendMessage(WM_COMMAND, ID_LOGOUT, 0);
    EXPECT_FALSE(m_app->IsLoggedOn());
  }
  TempDir m_dir;
  std::unique_ptr<CRookManagerApp> m_app;
  CAfxTestSeams m_seams;
  CMainFrame* frame = nullptr;
};

TEST_F(AppLink, ALostLinkIsRetriedAndLoggedOnAgainWhenTheServerIsBack) {
  auto sim = std::make_unique<SimServerProcess>(std::vector<std::string>{"--demo"});
  ASSERT_TRUE(sim->ok()) << sim->error();
  const int port = sim->port();
  Start(port);
  EXPECT_EQ(frame->GetStatusBar().GetPaneText(1), "admin");
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerRoomRefresh), 5000u);
  ASSERT_NE(frame->GetTreeView()->GetTreeCtrl().GetRootItem(), nullptr);

  // The server goes away: the loss arrives as message 2025, the immediate
  // reconnect fails and the reconnect timer starts.
  sim.reset();
  ASSERT_TRUE(WaitFor([&] { return AfxTestTimerElapse(frame, kTimerReconnect) == 30000u; }, 15000));
  AfxTestFireTimer(frame, kTimerReconnect);
  EXPECT_EQ(frame->GetReconnectFailures(), 1);

  // Back on the same port: the next tick connects and logs on again.
  sim = std::make_unique<SimServerProcess>(std::vector<std::string>{"--demo", "--port", std::to_string(port)});
  ASSERT_TRUE(sim->ok()) << sim->error();
  AfxTestFireTimer(frame, kTimerReconnect);
  EXPECT_EQ(frame->GetReconnectFailures(), 0);
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerReconnect), 0u);
  EXPECT_TRUE(m_app->IsLoggedOn());
  EXPECT_EQ(sim->Result("count 0x240001"), "1");
  EXPECT_TRUE(m_seams.Problems().empty());
  // Pushes on the new link reach the window again.
  ASSERT_EQ(sim->Command("push last 0x220003 data=00").rfind("ok", 0), 0u);
  EXPECT_TRUE(m_app->GetSockWorker()->IsConnected());
  ASSERT_FALSE(frame->GetHistory().empty());
  LogOut();
  // Logged off, the tree and its history are empty and the logon button is back.
  EXPECT_EQ(frame->GetTreeView()->GetTreeCtrl().GetCount(), 0u);
  EXPECT_TRUE(frame->GetHistory().empty());
  EXPECT_FALSE(frame->GetLogonToolBar().GetToolBarCtrl().IsButtonHidden(ID_LOGON));
}

// The link drops, the administrator logs out, the server comes back: nothing
// of the session goes on, and nobody is logged on behind the console's back.
TEST_F(AppLink, LogoutAfterALostLinkEndsTheReconnectAndTheSessionTimers) {
  auto sim = std::make_unique<SimServerProcess>(std::vector<std::string>{"--demo"});
  ASSERT_TRUE(sim->ok()) << sim->error();
  const int port = sim->port();
  Start(port);
  ASSERT_EQ(AfxTestTimerElapse(frame, kTimerRoomRefresh), 5000u);
  sim.reset();
  ASSERT_TRUE(WaitFor([&] { return AfxTestTimerElapse(frame, kTimerReconnect) == 30000u; }, 15000));
  AfxTestFireTimer(frame, kTimerReconnect);
  ASSERT_EQ(frame->GetReconnectFailures(), 1);
  const size_t boxes = m_seams.MessageBoxes().size();

  LogOut();
  for (UINT_PTR id : {kTimerReconnect, kTimerRoomRefresh, kTimerCardPoll})
    EXPECT_EQ(AfxTestTimerElapse(frame, id), 0u) << id;
  EXPECT_EQ(frame->GetReconnectFailures(), 0);
  EXPECT_EQ(frame->GetStatusBar().GetPaneText(1), "未登录");

  // Ticks already queued while the server is still down: the fourth failure's
  // message and second logout never come.
  for (int i = 0; i < 6; ++i)
    frame->SendMessage(WM_TIMER, kTimerReconnect, 0);
  EXPECT_EQ(m_seams.MessageBoxes().size(), boxes);
  EXPECT_EQ(frame->GetReconnectFailures(), 0);

  // The server back on the same port: no reconnect, no logon with the old name.
  sim = std::make_unique<SimServerProcess>(std::vector<std::string>{"--demo", "--port", std::to_string(port)});
  ASSERT_TRUE(sim->ok()) << sim->error();
  frame->SendMessage(WM_TIMER, kTimerReconnect, 0);
  frame->SendMessage(WM_TIMER, kTimerRoomRefresh, 0);
  EXPECT_EQ(sim->Result("count 0x240001"), "0");
  EXPECT_EQ(sim->Result("sessions"), "");
  EXPECT_FALSE(m_app->GetSockWorker()->IsConnected());
  EXPECT_FALSE(m_app->IsLoggedOn());
  // The room refresh does not start itself again either.
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerRoomRefresh), 0u);
  EXPECT_EQ(AfxTestTimerElapse(frame, kTimerReconnect), 0u);
  EXPECT_EQ(m_seams.MessageBoxes().size(), boxes);
  EXPECT_TRUE(m_seams.Problems().empty()) << m_seams.Problems().front();
}

TEST_F(AppLink, MainWindowScreenshotLoggedOn) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  Start(sim.port());
  frame->MoveWindow(0, 0, 1000, 640);
  AfxTestProcessEvents();
  // The tree on the left, the root's folders on the right, all in Chinese.
  CRookManListView* list = frame->GetListView();
  EXPECT_GT(list->GetListCtrl().GetItemCount(), 0);
  EXPECT_EQ(list->GetListCtrl().GetItemText(0, 0), "支服务器管理");
  EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
  const std::string path = m_dir.file("main-window.png");
  ASSERT_TRUE(AfxTestGrab(frame, path));
  const QImage shot(QString::fromStdString(path));
  ASSERT_FALSE(shot.isNull());
  EXPECT_GE(shot.width(), 1000);
  if (const char* keep = std::getenv("ROOK_SCREENSHOT_DIR"); keep && *keep) {
    CreateDirectoryWithParents(keep);
    const std::string target = std::string(keep) + "/main-window.png";
    ASSERT_TRUE(CopyFileA(path.c_str(), target.c_str(), FALSE));
    std::printf("screenshot: %s\n", target.c_str());
  }
  LogOut();
}

}  // namespace

namespace {

// A tree item by the texts of its path ("*": any), opened as a user clicks
// through the tree (a node's children come when it is selected).
HTREEITEM FindTreeItem(CTreeCtrl& t, HTREEITEM first, const std::vector<std::string>& path, std::size_t at = 0) {
  for (HTREEITEM h = first; h; h = t.GetNextItem(h, TVGN_NEXT)) {
    if (path[at] != "*" && t.GetItemText(h) != path[at])
      continue;
    if (at + 1 == path.size())
      return h;
    t.SelectItem(h);
    t.Expand(h, TVE_EXPAND);
    AfxTestProcessEvents();
    if (HTREEITEM found = FindTreeItem(t, t.GetChildItem(h), path, at + 1))
      return found;
  }
  return nullptr;
}

// The cells of the list row that holds `needle`, joined ("" without one).
std::string RowWith(CListCtrl& list, const std::string& needle) {
  for (int r = 0; r < list.GetItemCount(); ++r) {
    std::string row;
    for (int c = 0; c < 12; ++c)
      row += list.GetItemText(r, c) + "|";
    if (row.find(needle) != std::string::npos)
      return row;
  }
  return {};
}

}  // namespace

// The link is lost and comes back by itself: the list on screen is read again,
// so a balance changed on the server meanwhile shows without Refresh.
TEST_F(AppLink, AfterAReconnectTheListOnScreenIsReadAgain) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  Start(sim.port());
  const std::string appSession = sim.Result("sessions");
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  HTREEITEM cls = FindTreeItem(tree, tree.GetRootItem(), {"*", "用户管理", "*", "计算机2301"});
  ASSERT_NE(cls, nullptr);
  tree.SelectItem(cls);
  AfxTestProcessEvents();
  CListCtrl& list = frame->GetListView()->GetListCtrl();
  const std::string before = RowWith(list, "s2301020");
  ASSERT_FALSE(before.empty());

  // Another console deposits 100.00 to the user while this one's link is down.
  CSockWorker other;
  CAdmin admin(&other);
  ASSERT_TRUE(LogOnToSim(other, admin, sim.port()));
  CRookUser users(&other);
  USERACCOUNT u{};
  ASSERT_EQ(users.GetUserByLogonName("s2301020", &u), 1u);
  ACCOUNTCHANGE change{};
  change.amount = 10000;
  change.flags = OP_DEPOSIT;
  change.userId = u.id;
  CopyToGbkField(change.logonName, "s2301020");
  ASSERT_EQ(sim.Command("close " + appSession), "ok");
  ASSERT_EQ(users.PostAccountChange(change), 0u);

  // The loss reaches the frame, the application reconnects and the list is read again.
  const std::string shown = FenToYuanText(u.balance + 10000);
  ASSERT_TRUE(WaitFor([&] { return RowWith(list, "s2301020").find(shown) != std::string::npos; }))
      << before << " / " << RowWith(list, "s2301020");
  EXPECT_TRUE(m_app->IsLoggedOn());
  other.Close();
  LogOut();
}
