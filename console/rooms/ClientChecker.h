#pragma once
// CClientChecker: the reachability thread. Every 10 s it probes the check port
// of the machines the status table holds as not running and marks those that
// stayed unanswered past 300 s of the first answer as stopped.

#include "console/rooms/ClientStatusTable.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class CClientChecker {
 public:
  // The check port probe: true when the machine accepted a TCP connection.
  using Prober = std::function<bool(std::uint32_t ip, int port)>;
  using Clock = std::function<std::uint32_t()>;

  explicit CClientChecker(CClientStatusTable& table);
  ~CClientChecker();
  CClientChecker(const CClientChecker&) = delete;
  CClientChecker& operator=(const CClientChecker&) = delete;

  void SetProber(Prober prober) { m_prober = std::move(prober); }
  void SetClock(Clock clock) { m_clock = std::move(clock); }

  // One pass over the table's copies.
  void Pass(int port);
  // Starts the thread (once); Stop wakes and joins it.
  void Start(int port);
  void Stop();
  bool IsRunning() const { return m_thread.joinable(); }

 private:
  void Run(int port);

  CClientStatusTable& m_table;
  Prober m_prober;
  Clock m_clock;
  std::thread m_thread;
  std::mutex m_stopLock;
  std::condition_variable m_stopWake;
  bool m_stop = false;
};
