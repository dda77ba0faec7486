/*
 * Runs the console's logon sequence against loopback without a user interface: the connect and
 * version steps work on the caller's channel, the wait display does nothing. LogOn can go on to
 * load the rights and the list.
 */
#include "tests/support/SimLogon.h"

#include "COMMON/records/VersionBlock.h"
#include "console/core/LogonSequence.h"
#include "platform/win/Sockets.h"

bool LogOnToSim(CSockWorker& sock, CAdmin& admin, int port, const std::string& name, const std::string& password) {
  LogonSteps steps;
  steps.connect = [&sock](const std::string& server, int p) -> BOOL {
    return sock.Connect(server.c_str(), p, nullptr, 0, 1, 5);
  };
  steps.exchangeVersion = [&sock] {
    VERSIONBLOCK local{};
    local.major = 6;
    VERSIONBLOCK server{};
    std::string mismatch;
    return ExchangeVersionBlocks(sock, local, &server, &mismatch);
  };
  steps.showWait = [](const std::string&) {};
  steps.hideWait = [] {};
  return RunLogonSequence(steps, admin, name, password, "127.0.0.1", port) == LogonResult::Done;
}

SimClockGuard::SimClockGuard() {
  WSADATA data;
  WSAStartup(0x0202, &data);
  // Reports success but leaves the machine's clock alone.
  CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
}

SimClockGuard::~SimClockGuard() {
  CAdmin::SetClockSetter(nullptr);
}

bool SimLogon::LogOn(int port, const std::string& name, const std::string& password, bool load) {
  if (!LogOnToSim(m_sock, admin, port, name, password))
    return false;
  if (!load)
    return true;
  // The two loads signal success differently, 1 against 0, and the list is not asked for when the
  // rights fail.
  return admin.LoadOwnRights() == 1 && admin.LoadAdminList() == 0;
}
