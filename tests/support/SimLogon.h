#pragma once
// The logon to the central-server simulator as the console runs it: connect,
// version exchange and the administrator's logon, for the tests below the UI.
// LogOnToSim logs an administrator on over a channel the test owns; SimLogon
// is a channel of its own, logged on to the simulator as one of its demo
// administrators, with the administrator's rights and list loaded.

#include "COMMON/SockWorker.h"
#include "console/core/Admin.h"

#include <string>

// Connects `sock` to the simulator on loopback and logs `name` on through
// `admin` (whose channel is `sock`); true when the logon is done.
bool LogOnToSim(CSockWorker& sock, CAdmin& admin, int port, const std::string& name = "admin",
                const std::string& password = "rook");

// Starts the sockets and keeps the logon's clock setting from setting the clock
// while it lives (the tests never set the clock).
class SimClockGuard {
 public:
  SimClockGuard();
  ~SimClockGuard();
  SimClockGuard(const SimClockGuard&) = delete;
  SimClockGuard& operator=(const SimClockGuard&) = delete;
};

class SimLogon {
 public:
  SimLogon() = default;
  ~SimLogon() { m_sock.Close(); }
  SimLogon(const SimLogon&) = delete;
  SimLogon& operator=(const SimLogon&) = delete;
  // The logon; then, with `load`, the administrator's rights and list.
  bool LogOn(int port, const std::string& name, const std::string& password = "rook", bool load = true);
  CSockWorker& Sock() { return m_sock; }

 private:
  SimClockGuard m_clock;
  CSockWorker m_sock;

 public:
  CAdmin admin{&m_sock};
};
