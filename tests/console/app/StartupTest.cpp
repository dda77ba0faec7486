// Start-up and exit in their order, the ini file, the notification router, the
// reconnect and the small services of the application object.
#include "COMMON/net/KelClient.h"
#include "COMMON/records/NetNotify.h"
#include "COMMON/trace/Trace.h"
#include "console/app/SysLogonDlg.h"
#include "platform/win/Diagnostics.h"
#include "platform/win/Files.h"
#include "platform/win/Registry.h"
#include "tests/console/support/AppTestSupport.h"
#include "tests/support/SimServerProcess.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex g_diagLock;
std::vector<std::string> g_diagnostics;
void CaptureDiagnostic(const char*, int, const char* message) {
  std::lock_guard<std::mutex> lock(g_diagLock);
  g_diagnostics.emplace_back(message);
}

class StartupTest : public ConsoleAppTest {
 protected:
  void SetUp() override {
    ConsoleAppTest::SetUp();
    m_app->SetStepObserver([this](const std::string& s) { m_steps.push_back(s); });
  }
  void TearDown() override {
    CAdmin::SetClockSetter(nullptr);
    if (m_app && m_app->m_pMainWnd) {
      m_app->m_pMainWnd->DestroyWindow();
      m_app->m_pMainWnd = nullptr;
    }
    ConsoleAppTest::TearDown();
  }
  std::vector<std::string> StepsFrom(const std::string& first) const {
    std::vector<std::string> out;
    bool on = false;
    for (const std::string& s : m_steps) {
      on = on || s == first;
      if (on)
        out.push_back(s);
    }
    return out;
  }
  BOOL LogOn() {
    CAfxTestSeams seams;
    seams.DriveModal(IDD_SYS_LOGON, [](CDialog& dlg) {
      AfxTestType(dlg.GetDlgItem(IDC_LOGON_NAME), "admin");
      AfxTestType(dlg.GetDlgItem(IDC_LOGON_PASSWORD), "rook");
      AfxTestClick(&dlg, IDOK);
    });
    return m_app->RunLogonDialog();
  }
  std::vector<std::string> m_steps;
};

// A top-level window standing in for the main frame.
class PlainMain : public CWnd {
 public:
  BOOL Make() { return Create(nullptr, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0); }
  ~PlainMain() override {
    if (CRookManagerApp* app = AfxGetRookApp(); app && app->m_pMainWnd == this)
      app->m_pMainWnd = nullptr;
    AfxTestProcessEvents();
    if (m_hWnd)
      DestroyWindow();
    AfxTestProcessEvents();
  }

 protected:
  // The link events of the channel arrive here; what they carry is ours to free.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NETNOTIFY) {
      FreeNetNotify(wParam, lParam);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

const std::vector<std::string> kCreateOrder = {"create CAdmin",
                                               "create CMachine",
                                               "create CRookUser",
                                               "create CFeeManager",
                                               "create CSysParamManager",
                                               "create CQueryManager",
                                               "create CDepositQuery",
                                               "create CCardUserManager",
                                               "create CPrecontractManager",
                                               "create CClientMsgManager",
                                               "create CCourseManager",
                                               "create CDoorRuleManager",
                                               "create CCardTermManager",
                                               "create CFtpGroup",
                                               "create CComputerInfo",
                                               "create CKindManager",
                                               "create CNewsManager",
                                               "create CSiteManager",
                                               "create CCtrlLibManager"};

const std::vector<std::string> kDestroyOrder = {
    "destroy CMachine",          "destroy CRookUser",        "destroy CAdmin",
    "destroy CFeeManager",       "destroy CQueryManager",    "destroy CDepositQuery",
    "destroy CSysParamManager",  "destroy CCardUserManager", "destroy CPrecontractManager",
    "destroy CClientMsgManager", "destroy CCourseManager",   "destroy CCardTermManager",
    "destroy CFtpGroup",         "destroy CComputerInfo",    "destroy CKindManager",
    "destroy CNewsManager",      "destroy CSiteManager",     "destroy CCtrlLibManager",
    "destroy CDoorRuleManager"};

}  // namespace

TEST_F(StartupTest, StartAndExitInTheirOrder) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  WriteIni("[SERVER]\nIP=127.0.0.1\nPORT=" + std::to_string(sim.port()) + "\n");
  CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });

  ASSERT_TRUE(m_app->InitInstance());
  ASSERT_NE(m_app->m_pMainWnd, nullptr);
  // The frame's first-activation logon is not this test's business.
  m_app->m_pMainWnd->KillTimer(1000);

  std::vector<std::string> expected = {"com",         "activex",       "registry key", "ini path",
                                       "sockets",     "status thread", "trace log",    "recent files",
                                       "main window", "menu",          "title"};
  expected.insert(expected.end(), kCreateOrder.begin(), kCreateOrder.end());
  expected.push_back("logon buttons");
  expected.push_back("show");
  EXPECT_EQ(m_steps, expected);
  EXPECT_EQ(m_app->m_strRegistryKey, "Marrowby");
  EXPECT_EQ(m_app->m_nMaxMRU, 4u);
  EXPECT_EQ(m_app->GetIniPath(), m_dir.file("RookManager.ini"));
  EXPECT_TRUE(m_app->m_pMainWnd->IsWindowVisible());
  EXPECT_TRUE(TraceIsOpen());
  EXPECT_TRUE(PathIsDirectory(m_dir.file("Log")));
  EXPECT_NE(m_app->GetWaitThreadId(), 0u);
  // Nothing answered yet: the title is the two empty title texts.
  EXPECT_EQ(m_app->m_pMainWnd->GetWindowText(), " ");

  ASSERT_TRUE(LogOn());
  ASSERT_TRUE(m_app->GetSockWorker()->IsConnected());

  m_steps.clear();
  m_app->ExitInstance();
  expected = {"logout", "channel closed", "status thread stopped"};
  expected.insert(expected.end(), kDestroyOrder.begin(), kDestroyOrder.end());
  EXPECT_EQ(m_steps, expected);
  EXPECT_EQ(sim.Result("count 0x240002"), "1");
  EXPECT_EQ(sim.Command("wait_closed last 5000").substr(0, 2), "ok");
  EXPECT_FALSE(m_app->GetSockWorker()->IsConnected());
  EXPECT_EQ(m_app->GetAdmin(), nullptr);
  EXPECT_EQ(m_app->GetCtrlLibManager(), nullptr);
  EXPECT_FALSE(TraceIsOpen());

  // The trace log of the run lies in Log/ beside the program.
  std::string trace;
  for (const char* name : {"RookManager"}) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char file[64];
    std::snprintf(file, sizeof(file), "Log/%s%04d%02d%02d.txt", name, now.wYear, now.wMonth, now.wDay);
    trace = ReadFileBytes(m_dir.file(file));
  }
  EXPECT_NE(trace.find("Now login to server Name:admin"), std::string::npos) << trace;
}

TEST_F(StartupTest, LogoutSendsEmptiesAndClosesInOrder) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  WriteIni("[SERVER]\nIP=127.0.0.1\nPORT=" + std::to_string(sim.port()) + "\n");
  StartServices();
  CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  ASSERT_TRUE(LogOn());
  m_steps.clear();
  m_app->Logout();
  EXPECT_EQ(m_steps, (std::vector<std::string>{"managers reset"}));
  EXPECT_FALSE(m_app->IsLoggedOn());
  EXPECT_EQ(m_app->GetAdminText(), "未登录");
  EXPECT_EQ(sim.Result("count 0x240002"), "1");
  EXPECT_FALSE(m_app->GetSockWorker()->IsConnected());
  // The managers survive a logout.
  EXPECT_NE(m_app->GetAdmin(), nullptr);
}

TEST_F(StartupTest, LoadAfterLogonReadsTheModeWords) {
  // The loads it checks (rooms, administrators) need the logged-on link.
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  const std::string server = "[SERVER]\nIP=127.0.0.1\nPORT=" + std::to_string(sim.port()) + "\n";
  WriteIni(server + "[OPTION]\n人工指定机器=1\n刷卡模式=2\n认证模式=1\n");
  StartServices();
  CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  ASSERT_TRUE(LogOn());
  EXPECT_EQ(m_app->LoadAfterLogon(), 1);
  EXPECT_EQ(m_app->GetManualAssignMode(), 1);
  EXPECT_EQ(m_app->GetSwipeMode(), 2);
  EXPECT_EQ(m_app->GetAuthMode(), 1);
  WriteIni(server);
  EXPECT_EQ(m_app->LoadAfterLogon(), 1);
  EXPECT_EQ(m_app->GetManualAssignMode() + m_app->GetSwipeMode() + m_app->GetAuthMode(), 0);
}

TEST_F(StartupTest, IniReadsAndWrites) {
  WriteIni("[SERVER]\nIP=127.0.0.9\n[OPTION]\nMAXMONEY=5000\n");
  char buf[8] = "dflt";
  EXPECT_TRUE(m_app->ReadIniString("SERVER", "MISSING", buf, sizeof(buf)));
  EXPECT_STREQ(buf, "dflt");  // the old content is the default
  EXPECT_TRUE(m_app->ReadIniString("SERVER", "IP", buf, sizeof(buf)));
  EXPECT_STREQ(buf, "127.0.0");  // cut to the buffer
  EXPECT_EQ(m_app->ReadIniInt("OPTION", "MAXMONEY", 10000), 5000);
  EXPECT_EQ(m_app->ReadIniInt("OPTION", "MINMONEY", 0), 0);
  EXPECT_TRUE(m_app->WriteIniString("COMMON", "LatestUser", "管理员"));
  EXPECT_EQ(m_app->ReadIniText("COMMON", "LatestUser", ""), "管理员");
  EXPECT_EQ(m_app->ReadIniText("SERVER", "IP", ""), "127.0.0.9");
}

TEST_F(StartupTest, DigestSettingFromTheIniFile) {
  WriteIni("[SERVER]\nDIGESTINIT=01234567,89ABCDEF,FEDCBA98,76543210\n");
  m_app->LoadDigestSetting();
  EXPECT_EQ(GetDigestInitWords(), (DigestInitWords{0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u}));
  WriteIni("[SERVER]\nDIGESTINIT=not words\n");
  m_app->LoadDigestSetting();
  EXPECT_EQ(GetDigestInitWords(), kMd5StandardInitWords);
  WriteIni("");
  m_app->LoadDigestSetting();
  EXPECT_EQ(GetDigestInitWords(), kMd5StandardInitWords);
}

TEST_F(StartupTest, RouteNotificationByFamily) {
  StartServices();
  struct Case {
    std::int32_t code;
    int result;
  } cases[] = {
      {0x120005, TRUE}, {0x2E0001, TRUE}, {0x2F1001, TRUE},  // accepted without effect
      {0x240003, 0},    {0x2F0001, 0},    {0x7E0001, 0},     // administrators; unknown families
      {0x221001, 0},                                         // 0x221000 is not the machines' family
  };
  for (const Case& c : cases) {
    NETNOTIFY n{};
    n.code = c.code;
    EXPECT_EQ(m_app->RouteNotification(&n), c.result) << std::hex << c.code;
  }
  EXPECT_EQ(m_app->RouteNotification(nullptr), 0);
}

TEST_F(StartupTest, LinkEventWhileLoggedOffDoesNothing) {
  StartServices();
  PlainMain main;
  ASSERT_TRUE(main.Make());
  m_app->m_pMainWnd = &main;
  NETNOTIFY n{};
  n.code = NETNOTIFY_CLOSED;
  EXPECT_EQ(m_app->RouteNotification(&n), 0);
  EXPECT_EQ(AfxTestTimerElapse(&main, kReconnectTimer), 0u);
  m_app->m_pMainWnd = nullptr;
}

TEST_F(StartupTest, LinkEventWithTheServerUpReconnectsAtOnce) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  WriteIni("[SERVER]\nIP=127.0.0.1\nPORT=" + std::to_string(sim.port()) + "\n");
  StartServices();
  CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  PlainMain main;
  ASSERT_TRUE(main.Make());
  m_app->m_pMainWnd = &main;
  ASSERT_TRUE(LogOn());

  // The link is still up: the keep-alive answers for it.
  NETNOTIFY n{};
  n.code = NETNOTIFY_ERROR;
  EXPECT_EQ(m_app->RouteNotification(&n), 0);
  // The simulator may count the keep-alive just after acknowledging it.
  EXPECT_TRUE(PumpUntil([&] { return sim.Result("keepalives last") == "1"; }, 200));
  EXPECT_EQ(AfxTestTimerElapse(&main, kReconnectTimer), 0u);

  // The server dropped the link: a new connect and a re-logon, no timer.
  ASSERT_EQ(sim.Command("close last").substr(0, 2), "ok");
  PumpUntil([] { return false; }, 50);
  n.code = NETNOTIFY_CLOSED;
  EXPECT_EQ(m_app->RouteNotification(&n), 0);
  EXPECT_EQ(AfxTestTimerElapse(&main, kReconnectTimer), 0u);
  EXPECT_TRUE(m_app->GetSockWorker()->IsConnected());
  EXPECT_EQ(sim.Result("count 0x240001"), "2");
  m_app->m_pMainWnd = nullptr;
}

TEST_F(StartupTest, LinkEventWithTheServerGoneStartsTheReconnectTimer) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  WriteIni("[SERVER]\nIP=127.0.0.1\nPORT=" + std::to_string(sim.port()) + "\n");
  StartServices();
  CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  PlainMain main;
  ASSERT_TRUE(main.Make());
  m_app->m_pMainWnd = &main;
  ASSERT_TRUE(LogOn());
  // The ini file now names a port where nobody listens.
  WriteIni("[SERVER]\nIP=127.0.0.1\nPORT=" + std::to_string(ClosedLoopbackPort()) + "\n");
  ASSERT_EQ(sim.Command("close last").substr(0, 2), "ok");
  PumpUntil([] { return false; }, 50);
  NETNOTIFY n{};
  n.code = NETNOTIFY_CLOSED;
  EXPECT_EQ(m_app->RouteNotification(&n), 0);
  EXPECT_EQ(AfxTestTimerElapse(&main, kReconnectTimer), kReconnectPeriodMs);
  main.KillTimer(kReconnectTimer);
  m_app->m_pMainWnd = nullptr;
}

TEST_F(StartupTest, ReconnectWithoutServerKeysUsesTheBuiltInDefault) {
  StartServices();
  {
    std::lock_guard<std::mutex> lock(g_diagLock);
    g_diagnostics.clear();
  }
  SetDiagnosticSink(&CaptureDiagnostic);
  // The sandbox refuses the address before anything leaves this machine.
  EXPECT_EQ(m_app->Reconnect(), 0);
  SetDiagnosticSink(nullptr);
  std::lock_guard<std::mutex> lock(g_diagLock);
  bool named = false;
  for (const std::string& d : g_diagnostics)
    named = named || d.find("192.168.0.1:10403") != std::string::npos;
  EXPECT_TRUE(named);
}

// The reconnect reads SERVER/PORT by the logon's rule: a text that is no port
// dials 10403, where a simulator listens for this test.
TEST_F(StartupTest, ReconnectDialsThePortOfTheLogonRule) {
  SimServerProcess sim({"--demo", "--port", "10403"});
  if (!sim.ok())
    GTEST_SKIP() << "127.0.0.1:10403 is in use here: " << sim.error();
  StartServices();
  const struct {
    const char* text;
    bool dialled;  // to 10403
  } cases[] = {{"", true}, {"abc", true}, {"10403", true}, {"70000", true}, {"10404", false}};
  int sessions = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteIni(std::string("[SERVER]\nIP=127.0.0.1\nPORT=") + c.text + "\n");
    m_app->GetSockWorker()->Close();
    // Nobody is logged on, so the re-logon after the connect fails.
    EXPECT_EQ(m_app->Reconnect(), 0);
    EXPECT_EQ(m_app->GetSockWorker()->IsConnected(), c.dialled);
    if (c.dialled) {
      ++sessions;
      EXPECT_EQ(sim.Command("wait_session " + std::to_string(sessions) + " 5000").rfind("ok", 0), 0u);
    }
  }
  m_app->GetSockWorker()->Close();
  EXPECT_EQ(sim.Result("count 0x240001"), "0");
}

// Ending the program leaves nothing behind that a later start would trip over:
// once the main window of an ended run is gone (the program's end destroys it),
// the next dialog still runs its loop until its driver closes it.
TEST_F(StartupTest, ADialogAfterAnEndedRunStillRuns) {
  ASSERT_TRUE(m_app->InitInstance());
  m_app->m_pMainWnd->KillTimer(1000);
  m_app->ExitInstance();
  ASSERT_NE(m_app->m_pMainWnd, nullptr);
  m_app->m_pMainWnd->DestroyWindow();
  AfxTestProcessEvents();
  EXPECT_EQ(m_app->m_pMainWnd, nullptr);

  CAfxTestSeams seams;
  seams.DriveModal(IDD_SYS_LOGON, [](CDialog& dlg) { AfxTestClick(&dlg, IDCANCEL); });
  CSysLogonDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(seams.ModalDialogs().size(), 1u);
  EXPECT_TRUE(seams.Problems().empty()) << seams.Problems().front();
}

TEST(ConsoleServices, FormatMinutes) {
  struct Case {
    int minutes;
    const char* text;
  } cases[] = {{-5, "0时0分"}, {0, "0时0分"}, {59, "0时59分"}, {61, "1时1分"}, {1440, "24时0分"}, {1441, "无限制"}};
  for (const Case& c : cases)
    EXPECT_EQ(CRookManagerApp::FormatMinutes(c.minutes), c.text) << c.minutes;
}

TEST_F(StartupTest, SmallServices) {
  StartServices();
  // No ActiveX controls to install: nothing is copied or registered.
  EXPECT_TRUE(m_app->InstallControl("MSCHRT20.OCX"));
  EXPECT_TRUE(m_app->InstallControl("MSFLXGRD.OCX"));
  std::uint8_t config[96];
  std::memset(config, 0xAB, sizeof(config));
  EXPECT_EQ(m_app->GetSystemConfig(config), 1);
  EXPECT_EQ(config[0], 0);
  EXPECT_EQ(config[95], 0);

  SetRegistryStoreDirectory(m_dir.file("registry"));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, ".htm", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char value[] = "htmlfile";
  ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof(value)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  char buf[260] = {};
  EXPECT_EQ(m_app->ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", buf), ERROR_SUCCESS);
  EXPECT_STREQ(buf, "htmlfile");
  EXPECT_EQ(m_app->ReadRegistryDefault(HKEY_CLASSES_ROOT, ".nothing", buf), ERROR_FILE_NOT_FOUND);
  SetRegistryStoreDirectory("");
}
