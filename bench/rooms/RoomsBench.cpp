// The rooms manager with many machines: checking and caching a list reply of
// 5,000 machines, one pushed machine found by its id among 5,000, and one
// reachability pass over 1,000 loopback machines of which 100 refuse.
#include "COMMON/records/NetNotify.h"
#include "console/rooms/Machine.h"
#include "console/rooms/MachineProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include <cstring>
#include <vector>

namespace {

std::vector<ROOKMACHINE> Machines(int n) {
  std::vector<ROOKMACHINE> out(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    ROOKMACHINE& m = out[static_cast<std::size_t>(i)];
    std::memset(&m, 0, sizeof m);
    m.id = i + 1;
    m.number = i % 1024;
    m.roomId = 1 + i / 100;
    m.ip = 0x7F000000u | static_cast<std::uint32_t>(i + 1);
    std::snprintf(m.name, sizeof m.name, "PC%05d", i + 1);
  }
  return out;
}

void BM_StoreMachines5000(benchmark::State& state) {
  const auto machines = Machines(5000);
  CMachine machine(nullptr);
  for (auto _ : state) {
    const BOOL ok = machine.StoreMachines(5000, reinterpret_cast<const BYTE*>(machines.data()),
                                          static_cast<DWORD>(machines.size() * sizeof(ROOKMACHINE)), -1);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_StoreMachines5000)->Unit(benchmark::kMillisecond);

void BM_PushOneOf5000(benchmark::State& state) {
  auto machines = Machines(5000);
  CMachine machine(nullptr);
  machine.StoreMachines(5000, reinterpret_cast<const BYTE*>(machines.data()),
                        static_cast<DWORD>(machines.size() * sizeof(ROOKMACHINE)), -1);
  ROOKMACHINE pushed = machines[4321];
  NETNOTIFY n{};
  n.code = 0x22000A;
  n.length = sizeof pushed;
  n.data = reinterpret_cast<std::uint8_t*>(&pushed);
  for (auto _ : state) {
    pushed.flags ^= MACHINE_LOCKED;
    machine.OnServerNotify(&n);
  }
}
BENCHMARK(BM_PushOneOf5000)->Unit(benchmark::kMicrosecond);

void BM_ScanOf1000With100Refusing(benchmark::State& state) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_ANY);
  bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at);
  listen(listener, 1024);
  socklen_t len = sizeof at;
  getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len);
  const int port = ntohs(at.sin_port);
  // The answering machines: every connection is taken and closed at once.
  std::atomic<bool> done{false};
  std::thread acceptor([listener, &done] {
    while (!done) {
      pollfd p{listener, POLLIN, 0};
      if (poll(&p, 1, 50) == 1) {
        const int c = accept(listener, nullptr, nullptr);
        if (c >= 0)
          close(c);
      }
    }
  });
  auto machines = Machines(1000);
  CMachine machine(nullptr);
  // Every tenth machine refuses: the probe sees a closed port there.
  machine.SetProber(
      [port](std::uint32_t ip, int) { return ProbeCheckPort(ip, (ip & 0xFF) % 10 == 0 ? port + 1 : port, 1000); });
  for (auto _ : state) {
    state.PauseTiming();
    machine.StoreMachines(1000, reinterpret_cast<const BYTE*>(machines.data()),
                          static_cast<DWORD>(machines.size() * sizeof(ROOKMACHINE)), -1);
    state.ResumeTiming();
    machine.CheckClientsPass(port);
    state.PauseTiming();
    machine.ClearStatusRecords();
    state.ResumeTiming();
  }
  done = true;
  acceptor.join();
  close(listener);
}
BENCHMARK(BM_ScanOf1000With100Refusing)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
