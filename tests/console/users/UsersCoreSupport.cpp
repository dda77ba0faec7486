#include "tests/console/users/UsersCoreSupport.h"

#include "COMMON/records/VersionBlock.h"
#include "console/core/LogonSequence.h"
#include "platform/win/Sockets.h"

SimConsole::SimConsole() {
  WSADATA data;
  WSAStartup(0x0202, &data);
  CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  m_sim = std::make_unique<SimServerProcess>(std::vector<std::string>{"--demo"});
  if (!m_sim->ok()) {
    m_error = m_sim->error();
    return;
  }
  m_ok = Logon();
  if (!m_ok)
    m_error = "logon failed";
}

bool SimConsole::Logon() {
  LogonSteps steps;
  steps.connect = [this](const std::string& server, int port) -> BOOL {
    return m_sock.Connect(server.c_str(), port, nullptr, 0, 1, 5);
  };
  steps.exchangeVersion = [this] {
    VERSIONBLOCK local{};
    local.major = 6;
    VERSIONBLOCK server{};
    std::string mismatch;
    return ExchangeVersionBlocks(m_sock, local, &server, &mismatch);
  };
  steps.showWait = [](const std::string&) {};
  steps.hideWait = [] {};
  CAdmin admin(&m_sock);
  return RunLogonSequence(steps, admin, "admin", "rook", "127.0.0.1", m_sim->port()) == LogonResult::Done;
}

SimConsole::~SimConsole() {
  m_sock.Close();
  CAdmin::SetClockSetter(nullptr);
}

UserExchange SimConsole::Exchange() {
  UserExchange real = SockExchange(&m_sock);
  return [this, real](DWORD code, const void* body, DWORD length, DWORD timeoutMs) {
    const BYTE* p = static_cast<const BYTE*>(body);
    sent.push_back({code, std::vector<BYTE>(p, p + length)});
    UserReply r = real(code, body, length, timeoutMs);
    if (spoil)
      spoil(code, r);
    return r;
  };
}

int SimConsole::Count(DWORD code) const {
  int n = 0;
  for (const SentRequest& s : sent)
    n += s.code == code;
  return n;
}
