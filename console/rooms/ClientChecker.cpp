#include "console/rooms/ClientChecker.h"

#include "console/rooms/MachineProbe.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <vector>

CClientChecker::CClientChecker(CClientStatusTable& table) : m_table(table) {
  m_prober = [](std::uint32_t ip, int port) { return ProbeCheckPort(ip, port, 1000) != 0; };
  m_clock = [] { return static_cast<std::uint32_t>(std::time(nullptr)); };
}

CClientChecker::~CClientChecker() {
  Stop();
}

void CClientChecker::Pass(int port) {
  std::vector<CLIENTSTATUSCOPY> copies;
  m_table.Copy(&copies);
  // Probes of one pass run side by side, each within its own 1 s limit.
  std::vector<std::size_t> toProbe;
  for (std::size_t i = 0; i < copies.size(); ++i)
    if (copies[i].lastProbe == 0 && copies[i].ip != 0)
      toProbe.push_back(i);
  std::vector<char> answered(copies.size(), 0);
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < toProbe.size();)
      answered[toProbe[k]] = m_prober(copies[toProbe[k]].ip, port) ? 1 : 0;
  };
  const std::size_t workers = std::min<std::size_t>(toProbe.size(), 64);
  std::vector<std::thread> pool;
  for (std::size_t w = 1; w < workers; ++w)
    pool.emplace_back(worker);
  if (workers > 0)
    worker();
  for (auto& t : pool)
    t.join();

  for (std::size_t i = 0; i < copies.size(); ++i) {
    CLIENTSTATUSCOPY& c = copies[i];
    const std::uint32_t now = m_clock();
    if (c.lastProbe == 0) {
      if (answered[i])
        c.lastProbe = now;
      else
        c.flags &= ~MACHINE_STOPPED;
    } else if (now - c.lastProbe > 300) {
      c.flags |= MACHINE_STOPPED;
      c.lastProbe = 0;
    }
    m_table.WriteBack(c);
  }
}

void CClientChecker::Start(int port) {
  if (m_thread.joinable())
    return;
  {
    std::lock_guard<std::mutex> lock(m_stopLock);
    m_stop = false;
  }
  m_thread = std::thread([this, port] { Run(port); });
}

void CClientChecker::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_stopLock);
    m_stop = true;
  }
  m_stopWake.notify_all();
  if (m_thread.joinable())
    m_thread.join();
}

void CClientChecker::Run(int port) {
  for (;;) {
    Pass(port);
    std::unique_lock<std::mutex> lock(m_stopLock);
    if (m_stopWake.wait_for(lock, std::chrono::seconds(10), [this] { return m_stop; }))
      return;
  }
}
