#pragma once
// A request channel logged on to the simulator as one of its demo
// administrators, for the area's tests below the UI.

#include "COMMON/SockWorker.h"
#include "console/core/Admin.h"
#include "console/core/LogonSequence.h"
#include "platform/win/Sockets.h"

#include <string>

class SimLogon {
 public:
  SimLogon() {
    WSADATA data;
    WSAStartup(0x0202, &data);
    CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  }
  ~SimLogon() {
    m_sock.Close();
    CAdmin::SetClockSetter(nullptr);
  }
  // Connect, version exchange and logon; then the administrator list and rights.
  bool LogOn(int port, const std::string& name, const std::string& password = "rook", bool load = true) {
    LogonSteps steps;
    steps.connect = [this](const std::string& server, int p) -> BOOL {
      return m_sock.Connect(server.c_str(), p, nullptr, 0, 1, 5);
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
    if (RunLogonSequence(steps, admin, name, password, "127.0.0.1", port) != LogonResult::Done)
      return false;
    if (!load)
      return true;
    return admin.LoadOwnRights() == 1 && admin.LoadAdminList() == 0;
  }
  CSockWorker& Sock() { return m_sock; }

 private:
  CSockWorker m_sock;

 public:
  CAdmin admin{&m_sock};
};
