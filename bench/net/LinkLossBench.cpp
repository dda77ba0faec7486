// How soon a lost link ends the request waiting for its reply. The peer (the
// tests' scripted peer) greets, takes the request and closes the connection;
// the time runs from that close to the moment the request fails on the
// console's side. Goal: well under the acknowledgement time-out (500 ms), and
// never the reply time-out (60 s) the request was sent with. Counter
// next_request_us: how soon the request after it fails (it sends nothing).
//
// Measured (Release, loopback, 20 drops): 0.18 ms from the close to the
// failure (NETERR_LINK_LOST), the next request refused in about 1 us. Before
// the waiting request was woken by the loss it failed at its 60 s time-out.

#include "COMMON/net/Connection.h"
#include "COMMON/net/NetRecords.h"
#include "tests/COMMON/net/LinkPeer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace linktest;

namespace {

using Clock = std::chrono::steady_clock;

void BM_LinkDropToWaitingRequestFailure(benchmark::State& state) {
  double nextUs = 0;
  int lost = 0;
  for (auto _ : state) {
    LinkPeer peer;
    std::atomic<Clock::rep> closedAt{0};
    std::thread server([&] {
      Frame request;
      if (!peer.Accept() || !peer.SendHello() || !peer.ReadFrame(&request))
        return;
      closedAt.store(Clock::now().time_since_epoch().count());
      peer.CloseConnection();
    });
    CKelConnect link(nullptr, 0, 0, 0, 3, 500);
    if (!link.Connect("127.0.0.1", peer.port(), nullptr, 0, 5)) {
      server.join();
      state.SkipWithError("no connection");
      return;
    }
    const NETLINKHEADER header{link.GetSocket(), 0, 1};
    const NETREPLY message{0, kEcho, 4, const_cast<BYTE*>(reinterpret_cast<const BYTE*>("ping"))};
    NETREPLY reply{};
    const BOOL ok = link.SendRequest(&header, &message, &reply, 60000, 1, FALSE);
    const auto failedAt = Clock::now();
    const DWORD error = GetLastError();
    server.join();
    if (ok || error != NETERR_LINK_LOST) {
      state.SkipWithError("the request did not fail with the link's own error");
      return;
    }
    ++lost;
    state.SetIterationTime(
        std::chrono::duration<double>(failedAt.time_since_epoch() - Clock::duration(closedAt.load())).count());
    const auto before = Clock::now();
    link.SendRequest(&header, &message, &reply, 60000, 1, FALSE);
    nextUs += std::chrono::duration<double, std::micro>(Clock::now() - before).count();
    link.Close();
  }
  state.counters["next_request_us"] = lost ? nextUs / lost : 0;
}
BENCHMARK(BM_LinkDropToWaitingRequestFailure)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
