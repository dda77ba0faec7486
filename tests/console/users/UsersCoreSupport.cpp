/*
 * Starts a simulator process, logs the console's socket on to it and wraps the socket's exchange,
 * so that a request is recorded before it goes out and its reply can be altered on the way back.
 */
#include "tests/console/users/UsersCoreSupport.h"

#include "tests/support/SimLogon.h"

SimConsole::SimConsole() {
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
  CAdmin admin(&m_sock);
  return LogOnToSim(m_sock, admin, m_sim->port());
}

SimConsole::~SimConsole() {
  m_sock.Close();
}

UserExchange SimConsole::Exchange() {
  UserExchange real = SockExchange(&m_sock);
  return [this, real](DWORD code, const void* body, DWORD length, DWORD timeoutMs) {
    const BYTE* p = static_cast<const BYTE*>(body);
    sent.push_back({code, std::vector<BYTE>(p, p + length)});
    UserReply r = real(code, body, length, timeoutMs);
    // The real exchange has already run here, so dropping the reply does not undo the request.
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
