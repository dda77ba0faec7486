/*
 * Builds a console application around a program directory held by the fixture, logs it on through
 * its real dialog and takes it down again. Program directory and clock setter are process-wide, so
 * EndTestApp resets both for the next test. The free helpers pump window events, find a port
 * nobody listens on and override an environment variable for a scope.
 */
#include "tests/console/support/AppTestSupport.h"

#include "console/core/Admin.h"
#include "platform/win/Files.h"
#include "platform/win/Sockets.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

void ConsoleAppTest::SetUp() {
  SetProgramDirectory(m_dir.path());
  RegisterAppResources();
  m_app = std::make_unique<CRookManagerApp>();
  m_app->InitIniPath();
}

// Safe to repeat: after a test has ended the application itself, TearDown finds app null and only
// resets the shared state.
void EndTestApp(std::unique_ptr<CRookManagerApp>& app, bool exitInstance) {
  CAdmin::SetClockSetter(nullptr);
  if (app && app->m_pMainWnd) {
    CWnd* main = app->m_pMainWnd;
    // Cleared first, so code run by the destruction no longer finds the window through the
    // application.
    app->m_pMainWnd = nullptr;
    main->DestroyWindow();
  }
  if (app && exitInstance)
    app->ExitInstance();
  // Handles events still queued while the application exists; the second round takes what its
  // destruction leaves.
  AfxTestProcessEvents();
  app.reset();
  AfxTestProcessEvents();
  SetProgramDirectory("");
}

void ConsoleAppTest::TearDown() {
  // The tests that start the application end it themselves.
  EndTestApp(m_app, false);
}

void ConsoleAppTest::WriteIni(const std::string& text) {
  WriteFileBytes(m_dir.file("RookManager.ini"), text);
}

std::string ConsoleAppTest::ReadIni() const {
  return ReadFileBytes(m_dir.file("RookManager.ini"));
}

void ConsoleAppTest::StartServices() {
  ASSERT_TRUE(m_app->StartWaitWindowThread());
  m_app->CreateManagers();
}

void ConsoleAppTest::LogOnThroughDialog(int port, const std::string& name) {
  WriteIni("[SERVER]\nIP=127.0.0.1\nPORT=" + std::to_string(port) + "\n");
  StartServices();
  // Reports success without touching the machine's clock.
  CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  CAfxTestSeams seams;
  // Must be registered before RunLogonDialog opens the dialog.
  seams.DriveModal(IDD_SYS_LOGON, [&](CDialog& dlg) {
    dlg.SetDlgItemText(IDC_LOGON_NAME, name);
    dlg.SetDlgItemText(IDC_LOGON_PASSWORD, "rook");
    AfxTestClick(&dlg, IDOK);
  });
  ASSERT_TRUE(m_app->RunLogonDialog());
  ASSERT_NE(m_app->LoadAfterLogon(), 0);
}

bool PumpUntil(const std::function<bool()>& pred, int turns) {
  for (int i = 0; i < turns; ++i) {
    if (pred())
      return true;
    AfxTestProcessEvents();
    // The status-window thread posts from its own thread: give it a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A last look after the final turn; with turns 0 it is the only one.
  return pred();
}

int ClosedLoopbackPort() {
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one, which getsockname then reads back.
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  socklen_t len = sizeof(a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  const int port = ntohs(a.sin_port);
  closesocket(s);
  return port;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
  if (const char* old = std::getenv(name)) {
    m_had = true;
    // Copied, because setenv may invalidate the pointer from getenv.
    m_old = old;
  }
  setenv(name, value, 1);
}

ScopedEnv::~ScopedEnv() {
  if (m_had)
    setenv(m_name.c_str(), m_old.c_str(), 1);
  else
    unsetenv(m_name.c_str());
}
