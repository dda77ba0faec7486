// The real logon dialog against the central-server simulator: connect, version
// exchange, logon with the password digest, and every way it can fail.
#include "COMMON/KelError.h"
#include "console/app/SysInfoDlg.h"
#include "console/app/SysLogonDlg.h"
#include "tests/console/support/AppTestSupport.h"
#include "tests/support/SimServerProcess.h"

#include <string>

namespace {

class LogonTest : public ConsoleAppTest {
 protected:
  void WriteServerIni(int port, const std::string& more = "") {
    WriteIni("[SERVER]\nIP=127.0.0.1\nPORT=" + std::to_string(port) + "\n" + more);
  }
  void TearDown() override {
    CAdmin::SetClockSetter(nullptr);
    CAdmin::SetReplyTimeout(60000);
    SetDigestInitWords(kMd5StandardInitWords);
    ConsoleAppTest::TearDown();
  }
  static void Fill(CDialog& dlg, const std::string& name, const std::string& password) {
    dlg.SetDlgItemText(IDC_LOGON_NAME, "");
    AfxTestType(dlg.GetDlgItem(IDC_LOGON_NAME), name);
    dlg.SetDlgItemText(IDC_LOGON_PASSWORD, "");
    AfxTestType(dlg.GetDlgItem(IDC_LOGON_PASSWORD), password);
  }
};

}  // namespace

TEST_F(LogonTest, DemoAdministratorLogsOn) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  WriteServerIni(sim.port());
  StartServices();
  int clockCalls = 0;
  SYSTEMTIME serverTime{};
  CAdmin::SetClockSetter([&](const SYSTEMTIME& st) {
    ++clockCalls;
    serverTime = st;
    return TRUE;
  });

  CAfxTestSeams seams;
  bool checkedStart = false;
  seams.DriveModal(IDD_SYS_LOGON, [&](CDialog& dlg) {
    auto& logon = static_cast<CSysLogonDlg&>(dlg);
    // Filled from the ini file; the server row hidden; no name yet, so the focus is on it.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LOGON_SERVER), "127.0.0.1");
    EXPECT_FALSE(logon.IsServerRowShown());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_LOGON_SERVER)->IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_LOGON_NAME));
    checkedStart = true;
    // Blanks around the name are removed before the check and before sending.
    Fill(dlg, "  admin ", "rook");
    AfxTestClick(&dlg, IDOK);
  });
  ASSERT_TRUE(m_app->RunLogonDialog());
  EXPECT_TRUE(checkedStart);
  EXPECT_TRUE(seams.Problems().empty()) << seams.Problems().front();
  EXPECT_TRUE(seams.MessageBoxes().empty());

  EXPECT_TRUE(m_app->IsLoggedOn());
  EXPECT_EQ(m_app->GetAdminText(), "admin");
  EXPECT_EQ(m_app->GetAdmin()->GetAdminId(), 1);
  EXPECT_EQ(m_app->GetAdminRecord().id, 1);
  EXPECT_STREQ(m_app->GetAdminRecord().logonName, "admin");
  EXPECT_STREQ(m_app->GetAdmin()->GetDigest(), "dc281d39f6e0b7");
  EXPECT_EQ(clockCalls, 1);
  EXPECT_GE(serverTime.wYear, 2024);
  // The console's block became the server's, its own build date kept.
  EXPECT_EQ(m_app->GetSystemTitle(), "RookManager 演示机房");
  EXPECT_EQ(m_app->GetConsoleVersion().buildDate, 20120711);
  EXPECT_EQ(m_app->GetServerVersion().buildDate, 20121001);
  EXPECT_EQ(sim.Result("count 0x240001"), "1");
  // The address and the name are kept for next time.
  const std::string ini = ReadIni();
  EXPECT_NE(ini.find("LatestUser=admin"), std::string::npos) << ini;
  EXPECT_NE(ini.find("IP=127.0.0.1"), std::string::npos) << ini;

  // The wait window told of the connect and is hidden again.
  CSysInfoDlg* wait = m_app->GetWaitWindow();
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return wait->GetText() == " 正在连接服务器[127.0.0.1]，请稍候......"; }));
  // The hide comes through the status thread after the text: wait for it.
  EXPECT_TRUE(PumpUntil([&] { return !wait->IsWindowVisible(); }));

  m_app->Logout();
  EXPECT_FALSE(m_app->IsLoggedOn());
  EXPECT_EQ(m_app->GetAdminText(), "未登录");
  EXPECT_FALSE(m_app->GetSockWorker()->IsConnected());
  EXPECT_EQ(sim.Result("count 0x240002"), "1");
  // The administrator is forgotten: a re-logon on a new link has nobody to send.
  EXPECT_EQ(m_app->GetAdmin()->GetName(), "");
  EXPECT_STREQ(m_app->GetAdmin()->GetDigest(), "");
  EXPECT_EQ(m_app->GetAdmin()->GetAdminId(), 0);
  EXPECT_EQ(m_app->GetAdminRecord().id, 0);
  EXPECT_STREQ(m_app->GetAdminRecord().logonName, "");
  ASSERT_NE(m_app->ConnectServer("127.0.0.1", sim.port()), nullptr);
  EXPECT_FALSE(m_app->GetAdmin()->Relogon());
  EXPECT_EQ(sim.Result("count 0x240001"), "1");
}

TEST_F(LogonTest, RefusedLogonEmptiesThePasswordAndKeepsTheDialog) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  WriteServerIni(sim.port(), "[COMMON]\nLatestUser=admin\n");
  StartServices();
  CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  CAfxTestSeams seams;
  seams.DriveModal(IDD_SYS_LOGON, [&](CDialog& dlg) {
    // A known name puts the focus on the password.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LOGON_NAME), "admin");
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_LOGON_PASSWORD));
    AfxTestType(dlg.GetDlgItem(IDC_LOGON_PASSWORD), "wrong");
    AfxTestClick(&dlg, IDOK);
    ASSERT_EQ(seams.MessageBoxes().size(), 1u);
    EXPECT_EQ(seams.MessageBoxes()[0].text, "用户名或口令不正确");
    EXPECT_EQ(seams.MessageBoxes()[0].type & 0xF0, MB_ICONINFORMATION);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LOGON_PASSWORD), "");
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_LOGON_PASSWORD));
    EXPECT_FALSE(AfxGetRookApp()->IsLoggedOn());
    // Still open: the right password now logs on.
    AfxTestType(dlg.GetDlgItem(IDC_LOGON_PASSWORD), "rook");
    AfxTestClick(&dlg, IDOK);
  });
  EXPECT_TRUE(m_app->RunLogonDialog());
  EXPECT_TRUE(seams.Problems().empty());
  EXPECT_TRUE(m_app->IsLoggedOn());
  EXPECT_EQ(sim.Result("count 0x240001"), "2");
}

TEST_F(LogonTest, LogonWithoutReplyShowsTheRequestFailure) {
  ScopedEnv silent("ROOK_SIM_LOGON_SILENT", "1");
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  WriteServerIni(sim.port());
  StartServices();
  CAdmin::SetReplyTimeout(800);
  CAfxTestSeams seams;
  seams.DriveModal(IDD_SYS_LOGON, [&](CDialog& dlg) {
    Fill(dlg, "admin", "rook");
    AfxTestClick(&dlg, IDOK);
    ASSERT_EQ(seams.MessageBoxes().size(), 1u);
    // Not "用户名或口令不正确": the server never answered.
    EXPECT_EQ(seams.MessageBoxes()[0].text, GetErrorText(KELERR_NO_REPLY));
    EXPECT_EQ(seams.MessageBoxes()[0].text, "未收到服务端的响应，本操作失败!");
    AfxTestClick(&dlg, IDCANCEL);
  });
  EXPECT_FALSE(m_app->RunLogonDialog());
  EXPECT_FALSE(m_app->IsLoggedOn());
  EXPECT_EQ(sim.Result("count 0x240001"), "1");
}

TEST_F(LogonTest, VersionMismatchShowsTheServersVersion) {
  ScopedEnv version("ROOK_SIM_VERSION", "5.2");
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  WriteServerIni(sim.port());
  StartServices();
  CAfxTestSeams seams;
  seams.DriveModal(IDD_SYS_LOGON, [&](CDialog& dlg) {
    Fill(dlg, "admin", "rook");
    AfxTestClick(&dlg, IDOK);
    ASSERT_EQ(seams.MessageBoxes().size(), 1u);
    EXPECT_EQ(seams.MessageBoxes()[0].text, "服务器版本号:5.2\n\r无法和服务器进行通信,版本不匹配！");
    EXPECT_EQ(seams.MessageBoxes()[0].type & 0xF0, MB_ICONINFORMATION);
    AfxTestClick(&dlg, IDCANCEL);
  });
  EXPECT_FALSE(m_app->RunLogonDialog());
  // No logon was tried; the console's own block is unchanged.
  EXPECT_EQ(sim.Result("count 0x240001"), "0");
  EXPECT_EQ(m_app->GetConsoleVersion().major, 6);
  EXPECT_EQ(m_app->GetServerVersion().major, 5);
}

TEST_F(LogonTest, NoServerKeepsTheDialogWithItsMessage) {
  WriteServerIni(ClosedLoopbackPort());
  StartServices();
  CAfxTestSeams seams;
  seams.DriveModal(IDD_SYS_LOGON, [&](CDialog& dlg) {
    Fill(dlg, "admin", "rook");
    AfxTestClick(&dlg, IDOK);
    ASSERT_EQ(seams.MessageBoxes().size(), 1u);
    EXPECT_EQ(seams.MessageBoxes()[0].text, "无法与服务器建立连接 ,请检查服务器IP地址是否正确。");
    AfxTestClick(&dlg, IDCANCEL);
  });
  EXPECT_FALSE(m_app->RunLogonDialog());
  // The address is written only after a connect.
  EXPECT_EQ(ReadIni().find("LatestUser"), std::string::npos);
}

TEST_F(LogonTest, NameChecks) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"admin", true},
      {"123456789012345", true},    // 15 characters
      {"1234567890123456", false},  // 16
      {"管理员一二三四", true},     // 14 GBK bytes
      {"管理员一二三四五", false},  // 16 GBK bytes
      {"", false},
      {"a%b", false},
      {"a*b", false},
      {"a\"b", false},
      {"a\\b", false},
      {"a/b", false},
      {"a'b", false},
      {"a b", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CSysLogonDlg::IsValidAdminName(c.name) != FALSE, c.valid) << c.name;
  EXPECT_EQ(CSysLogonDlg::TrimBlanks("  ad min \t"), "ad min");
  EXPECT_EQ(CSysLogonDlg::TrimBlanks("   "), "");
}

TEST_F(LogonTest, InvalidNameIsRefusedBeforeConnecting) {
  WriteServerIni(ClosedLoopbackPort());
  StartServices();
  CAfxTestSeams seams;
  seams.DriveModal(IDD_SYS_LOGON, [&](CDialog& dlg) {
    for (const char* name : {"1234567890123456", "   ", "ad'min"}) {
      Fill(dlg, name, "x");
      AfxTestClick(&dlg, IDOK);
      ASSERT_FALSE(seams.MessageBoxes().empty());
      EXPECT_EQ(seams.MessageBoxes().back().text,
                "无效的名字。有可能名字过长或为空，或含有下列字符\r\n%  *  \"  \\  /  '")
          << name;
      EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_LOGON_NAME)) << name;
    }
    EXPECT_EQ(seams.MessageBoxes().size(), 3u);
    AfxTestClick(&dlg, IDCANCEL);
  });
  EXPECT_FALSE(m_app->RunLogonDialog());
}

TEST_F(LogonTest, ServerButtonShowsAndHidesTheServerRow) {
  StartServices();
  CAfxTestSeams seams;
  seams.DriveModal(IDD_SYS_LOGON, [&](CDialog& dlg) {
    auto& logon = static_cast<CSysLogonDlg&>(dlg);
    RECT hidden;
    dlg.GetWindowRect(&hidden);
    AfxTestClick(&dlg, IDC_LOGON_SERVER_BUTTON);
    EXPECT_TRUE(logon.IsServerRowShown());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_LOGON_SERVER)->IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_LOGON_SERVER));
    RECT shown;
    dlg.GetWindowRect(&shown);
    // The row's 46 pixels, or what the layout needs for it with this font.
    EXPECT_GE((shown.bottom - shown.top) - (hidden.bottom - hidden.top), CSysLogonDlg::kServerRowHeight);
    AfxTestClick(&dlg, IDC_LOGON_SERVER_BUTTON);
    RECT again;
    dlg.GetWindowRect(&again);
    EXPECT_EQ(again.bottom - again.top, hidden.bottom - hidden.top);
    EXPECT_FALSE(logon.IsServerRowShown());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_LOGON_SERVER)->IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_LOGON_PASSWORD));
    AfxTestClick(&dlg, IDCANCEL);
  });
  // Without SERVER keys the dialog offers the built-in default address.
  seams.DriveModal(IDD_SYS_LOGON, [&](CDialog& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LOGON_SERVER), "192.168.0.1");
    AfxTestClick(&dlg, IDCANCEL);
  });
  EXPECT_FALSE(m_app->RunLogonDialog());
  EXPECT_FALSE(m_app->RunLogonDialog());
  EXPECT_TRUE(seams.Problems().empty());
}

TEST_F(LogonTest, InstallationDigestWordsAreTheSimulatorsToo) {
  ScopedEnv words("ROOK_DIGEST_INIT", "01234567,89ABCDEF,FEDCBA98,76543210");
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  WriteServerIni(sim.port(), "DIGESTINIT=01234567,89ABCDEF,FEDCBA98,76543210\n");
  StartServices();
  CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  CAfxTestSeams seams;
  seams.DriveModal(IDD_SYS_LOGON, [&](CDialog& dlg) {
    Fill(dlg, "admin", "rook");
    AfxTestClick(&dlg, IDOK);
  });
  EXPECT_TRUE(m_app->RunLogonDialog());
  EXPECT_TRUE(seams.MessageBoxes().empty());
  EXPECT_STREQ(m_app->GetAdmin()->GetDigest(), "7a2bce379ed5b2");
}
