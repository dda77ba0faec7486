// A scan of 254 responders on 127.0.0.1-254 with NBT_GetMacAddress, and Debian's
// nbtscan over the same responders in the same run. nbtscan always asks port 137,
// so the comparison needs root; without it only the library's scan runs, on a
// port of its own.

#include "pellcomm/PellComm.h"
#include "tests/pellcomm/ChildProcess.h"
#include "tests/pellcomm/NbtResponder.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

NbtResponderPool* g_pool = nullptr;
bool g_onPort137 = false;
constexpr int kMachines = 254;

DWORD HostOrder(const char* dotted) {
  in_addr a{};
  inet_pton(AF_INET, dotted, &a);
  return ntohl(a.s_addr);
}

int CountAnswers(void* user, DWORD, const char*, const char* mac) {
  if (user && mac && mac[0])
    ++*static_cast<int*>(user);
  return 1;
}

// The library prints one line per answer; keep the bench output readable.
class QuietStdout {
 public:
  QuietStdout() {
    std::fflush(stdout);
    m_saved = dup(1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(m_saved, 1);
    close(m_saved);
  }

 private:
  int m_saved;
};

void BM_PellCommScan254(benchmark::State& state) {
  NBT_SetQueryPort(g_pool->port());
  int answered = 0;
  {
    QuietStdout quiet;
    for (auto _ : state) {
      answered = 0;
      NBT_GetMacAddress(HostOrder("127.0.0.1"), HostOrder("127.0.0.254"), CountAnswers, &answered);
    }
  }
  state.counters["answered"] = answered;
  state.counters["port"] = g_pool->port();
  if (answered != kMachines)
    state.SkipWithError("not every responder was reported");
}

void BM_NbtscanScan254(benchmark::State& state) {
  const std::string nbtscan = FindProgram("nbtscan");
  if (nbtscan.empty()) {
    state.SkipWithError("nbtscan is not installed");
    return;
  }
  if (!g_onPort137) {
    state.SkipWithError("nbtscan asks port 137 only: the responders need root to bind it");
    return;
  }
  int answered = 0;
  for (auto _ : state) {
    std::string out;
    RunProgram({nbtscan, "127.0.0.1-254"}, &out, std::chrono::seconds(30));
    answered = 0;
    std::size_t at = 0;
    while ((at = out.find("\n127.0.0.", at)) != std::string::npos) {
      ++answered;
      ++at;
    }
  }
  state.counters["answered"] = answered;
  if (answered != kMachines)
    state.SkipWithError("nbtscan did not report every responder");
}

// Nothing answers: the scan is the sending time plus one quiet second.
void BM_PellCommScan254Silent(benchmark::State& state) {
  NbtResponderPool silent;
  if (!silent.Start(NbtResponderPool::Range(1, 1, 254))) {
    state.SkipWithError(silent.error().c_str());
    return;
  }
  NBT_SetQueryPort(silent.port());
  for (auto _ : state)
    NBT_GetMacAddress(HostOrder("127.0.1.1"), HostOrder("127.0.1.254"), CountAnswers, nullptr);
}

}  // namespace

BENCHMARK(BM_PellCommScan254)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_NbtscanScan254)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PellCommScan254Silent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  NbtResponderPool pool;
  std::vector<std::string> addresses = NbtResponderPool::Range(0, 1, kMachines);
  g_onPort137 = pool.Start(addresses, 137);
  if (!g_onPort137 && !pool.Start(addresses)) {
    std::fprintf(stderr, "cannot bind the responders: %s\n", pool.error().c_str());
    return 1;
  }
  for (int i = 1; i <= kMachines; ++i) {
    NbtResponderBehaviour b;
    b.names = {{"ROOKLAB", 0x00, true}, {"LAB-PC" + std::to_string(i), 0x00, false}, {"LAB-PC", 0x20, false}};
    b.mac = {0x02, 0x00, 0x5E, 0x10, 0x00, static_cast<std::uint8_t>(i)};
    pool.SetBehaviour(addresses[i - 1], b);
  }
  g_pool = &pool;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  NBT_SetQueryPort(0);
  return 0;
}
