// Speed of the server link against plain TCP on loopback, in one run:
//   - round trip of a 64-byte request with a 64-byte reply through CKelConnect,
//     against a blocking ping-pong of the same wire bytes (target <= 1.5x);
//   - a 16 MiB reply without acknowledgements against a plain 16 MiB transfer of
//     the same wire bytes (target >= 0.5x the throughput), and with one
//     acknowledgement per piece (reported);
//   - how soon Stop ends an idle receive thread;
//   - requests per second over one connection for a minute (ROOK_LINK_SOAK_SECONDS),
//     each reply checked against its request: none may be lost or duplicated.
// The peer is the scripted C++ echo peer of the tests.

#include "COMMON/net/Connection.h"
#include "COMMON/net/NetUtil.h"
#include "tests/COMMON/net/LinkPeer.h"

#include <benchmark/benchmark.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace linktest;

namespace {

constexpr std::size_t kSmall = 64;
constexpr std::uint32_t kLarge = 16u << 20;

// The wire size of a message of n data bytes, both packing methods off.
std::size_t WireBytes(std::size_t n) {
  const std::size_t packed = n + 36;
  const std::size_t pieces = (packed + 2047) / 2048;
  return packed + 36 * pieces;
}

struct Link {
  EchoPeer peer;
  CKelConnect conn{nullptr, 0, 0, 0, 3, 500};
  Link() {
    if (!conn.Connect("127.0.0.1", peer.port(), nullptr, 0, 5)) {
      std::fprintf(stderr, "cannot connect to the echo peer\n");
      std::exit(1);
    }
  }
};

Link& TheLink() {
  static Link link;
  return link;
}

// The reply's data goes to `out` when given; its length always to `outLength`.
bool Call(CConnection& conn, std::int32_t code, const std::string& data, std::string* out, DWORD timeoutMs = 60000,
          std::size_t* outLength = nullptr) {
  NETLINKHEADER header{0, 0, 1};
  NETREPLY message{0, code, static_cast<std::uint32_t>(data.size()),
                   reinterpret_cast<BYTE*>(const_cast<char*>(data.data()))};
  NETREPLY reply{};
  if (!conn.SendRequest(&header, &message, &reply, timeoutMs, NETFRAME_REQUEST, FALSE))
    return false;
  if (out)
    out->assign(reinterpret_cast<char*>(reply.data), reply.length);
  if (outLength)
    *outLength = reply.length;
  FreeReply(&reply);
  return true;
}

// A plain TCP peer: echoes messages of a fixed size, or answers one byte with a
// stream of a fixed size.
class RawPeer {
 public:
  RawPeer(std::size_t echoSize, std::size_t streamSize)
      : m_echo(echoSize), m_stream(streamSize, 'x'), m_thread([this] { Run(); }) {
    while (!m_port.load())
      std::this_thread::yield();
    m_client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(m_port.load()));
    RookConnect(m_client, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    const int one = 1;
    setsockopt(m_client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~RawPeer() {
    shutdown(m_client, SHUT_RDWR);
    close(m_client);
    m_thread.join();
  }
  int client() const { return m_client; }

  static bool SendAll(int fd, const char* p, std::size_t n) {
    while (n) {
      const ssize_t r = send(fd, p, n, MSG_NOSIGNAL);
      if (r <= 0)
        return false;
      p += r;
      n -= static_cast<std::size_t>(r);
    }
    return true;
  }
  static bool RecvAll(int fd, char* p, std::size_t n) {
    while (n) {
      const ssize_t r = recv(fd, p, n, 0);
      if (r <= 0)
        return false;
      p += r;
      n -= static_cast<std::size_t>(r);
    }
    return true;
  }

 private:
  void Run() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener, 1);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port.store(ntohs(addr.sin_port));
    const int conn = accept(listener, nullptr, nullptr);
    close(listener);
    const int one = 1;
    setsockopt(conn, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::vector<char> buf(m_echo ? m_echo : 1);
    for (;;) {
      if (!RecvAll(conn, buf.data(), buf.size()))
        break;
      if (m_echo ? !SendAll(conn, buf.data(), buf.size()) : !SendAll(conn, m_stream.data(), m_stream.size()))
        break;
    }
    close(conn);
  }

  std::size_t m_echo;
  std::string m_stream;
  std::atomic<int> m_port{0};
  int m_client = -1;
  std::thread m_thread;
};

void BM_Link_RoundTrip64(benchmark::State& state) {
  Link& link = TheLink();
  const std::string data = Pattern(kSmall);
  std::string reply;
  for (auto _ : state) {
    if (!Call(link.conn, kEcho, data, &reply) || reply.size() != kSmall)
      state.SkipWithError("request failed");
  }
}

void BM_Raw_PingPong(benchmark::State& state) {
  const std::size_t n = WireBytes(kSmall);
  RawPeer peer(n, 0);
  std::vector<char> buf(n, 'p');
  for (auto _ : state) {
    if (!RawPeer::SendAll(peer.client(), buf.data(), n) || !RawPeer::RecvAll(peer.client(), buf.data(), n))
      state.SkipWithError("raw ping-pong failed");
  }
}

void LargeReply(benchmark::State& state, bool ack) {
  Link& link = TheLink();
  link.peer.SetAckReplies(ack);
  const std::string ask = Le32(kLarge);
  std::size_t length = 0;
  for (auto _ : state) {
    if (!Call(link.conn, kSized, ask, nullptr, 60000, &length) || length != kLarge)
      state.SkipWithError("large reply failed");
  }
  link.peer.SetAckReplies(false);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLarge);
}

void BM_Link_Reply16MiB_AckOff(benchmark::State& state) {
  LargeReply(state, false);
}
void BM_Link_Reply16MiB_AckOn(benchmark::State& state) {
  LargeReply(state, true);
}

// A plain transfer of the same wire bytes into one buffer, with reads of at most
// `readSize` bytes (0: as much as the buffer has room for).
void RawStream(benchmark::State& state, std::size_t readSize) {
  const std::size_t n = WireBytes(kLarge);
  RawPeer peer(0, n);
  std::vector<char> buf(n);
  for (auto _ : state) {
    const char ask = 1;
    if (!RawPeer::SendAll(peer.client(), &ask, 1))
      state.SkipWithError("raw stream failed");
    for (std::size_t done = 0; done < n;) {
      const std::size_t want = readSize ? std::min(readSize, n - done) : n - done;
      const ssize_t r = recv(peer.client(), buf.data() + done, want, 0);
      if (r <= 0) {
        state.SkipWithError("raw stream failed");
        break;
      }
      done += static_cast<std::size_t>(r);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLarge);
}

void BM_Raw_Stream16MiB(benchmark::State& state) {
  RawStream(state, 0);
}
void BM_Raw_Stream16MiB_Reads8096(benchmark::State& state) {
  RawStream(state, 8096);
}

// From Stop's call to its return, on a connected client whose receive thread is idle.
void BM_Client_StopIdle(benchmark::State& state) {
  EchoPeer peer;
  for (auto _ : state) {
    CKelClient client(nullptr, 0, 0, 0, 3, 500);
    client.Start("127.0.0.1", peer.port());
    client.Connect(5);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // into its 100 ms wait
    const auto start = std::chrono::steady_clock::now();
    client.Stop();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

BENCHMARK(BM_Link_RoundTrip64)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Raw_PingPong)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Link_Reply16MiB_AckOff)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Raw_Stream16MiB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Raw_Stream16MiB_Reads8096)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Link_Reply16MiB_AckOn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Client_StopIdle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration)
        m_seconds[r.run_name.function_name] = r.GetAdjustedRealTime() / TimeUnitPerSecond(r.time_unit);
  }
  double Seconds(const char* name) const {
    auto it = m_seconds.find(name);
    return it == m_seconds.end() ? 0.0 : it->second;
  }

 private:
  static double TimeUnitPerSecond(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e9;
      case benchmark::kMicrosecond:
        return 1e6;
      case benchmark::kMillisecond:
        return 1e3;
      default:
        return 1.0;
    }
  }
  std::map<std::string, double> m_seconds;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

struct Paired {
  double link = 0, raw = 0, ratio = 0;  // medians of the batches, and of the per-batch ratios
};

// The link and the plain TCP figure measured in alternating batches, so that the
// load of the machine at a given moment weighs on both alike.
template <class LinkOp, class RawOp>
Paired Interleaved(int batches, int perBatch, LinkOp link, RawOp raw) {
  std::vector<double> l, r, q;
  for (int b = 0; b < batches; ++b) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < perBatch; ++i)
      link();
    auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < perBatch; ++i)
      raw();
    auto t2 = std::chrono::steady_clock::now();
    l.push_back(std::chrono::duration<double>(t1 - t0).count() / perBatch);
    r.push_back(std::chrono::duration<double>(t2 - t1).count() / perBatch);
    q.push_back(l.back() / r.back());
  }
  return Paired{Median(l), Median(r), Median(q)};
}

Paired RoundTrips() {
  Link& link = TheLink();
  const std::size_t n = WireBytes(kSmall);
  RawPeer peer(n, 0);
  const std::string data = Pattern(kSmall);
  std::vector<char> buf(n, 'p');
  std::string reply;
  return Interleaved(
      21, 2000, [&] { Call(link.conn, kEcho, data, &reply); },
      [&] {
        RawPeer::SendAll(peer.client(), buf.data(), n);
        RawPeer::RecvAll(peer.client(), buf.data(), n);
      });
}

Paired LargeTransfers() {
  Link& link = TheLink();
  const std::size_t n = WireBytes(kLarge);
  RawPeer peer(0, n);
  std::vector<char> buf(n);
  const std::string ask = Le32(kLarge);
  std::size_t length = 0;
  return Interleaved(
      15, 3, [&] { Call(link.conn, kSized, ask, nullptr, 60000, &length); },
      [&] {
        const char one = 1;
        RawPeer::SendAll(peer.client(), &one, 1);
        RawPeer::RecvAll(peer.client(), buf.data(), n);
      });
}

struct Soak {
  std::uint64_t ok = 0, failed = 0, wrong = 0;
  double seconds = 0;
};

// Requests on one connection for `seconds`, each with its own number in its data;
// a reply with any other data is a lost, duplicated or misdelivered one.
Soak RunSoak(int seconds) {
  Link& link = TheLink();
  Soak s;
  std::string data = Pattern(kSmall), reply;
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::seconds(seconds);
  for (std::uint64_t n = 1; std::chrono::steady_clock::now() < end; ++n) {
    std::memcpy(data.data(), &n, sizeof n);
    if (!Call(link.conn, kEcho, data, &reply, 5000))
      ++s.failed;
    else if (reply != data)
      ++s.wrong;
    else
      ++s.ok;
  }
  s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const char* env = std::getenv("ROOK_LINK_SOAK_SECONDS");
  const int soakSeconds = env ? std::atoi(env) : 60;
  const Soak soak = soakSeconds > 0 ? RunSoak(soakSeconds) : Soak{};

  const Paired rtt = RoundTrips();
  const Paired large = LargeTransfers();
  const double raw8096 = reporter.Seconds("BM_Raw_Stream16MiB_Reads8096");
  const double on = reporter.Seconds("BM_Link_Reply16MiB_AckOn");
  const double stop = reporter.Seconds("BM_Client_StopIdle");
  auto mbps = [](double s) { return s > 0 ? kLarge / s / 1e6 : 0.0; };
  std::printf("\nSummary (this run; link and plain TCP measured in alternating batches, medians; 1 MB = 10^6 bytes)\n");
  std::printf(
      "  round trip, 64-byte request and reply  %8.1f us  vs raw ping-pong of %zu bytes %8.1f us  "
      "ratio %.2fx  target <= 1.5x: %s\n",
      rtt.link * 1e6, WireBytes(kSmall), rtt.raw * 1e6, rtt.ratio, rtt.ratio <= 1.5 ? "met" : "NOT met");
  const double throughput = large.ratio > 0 ? 1.0 / large.ratio : 0.0;
  std::printf(
      "  16 MiB reply, no acks                  %8.1f MB/s vs raw loopback %8.1f MB/s  ratio %.2fx  "
      "target >= 0.5x: %s\n",
      mbps(large.link), mbps(large.raw), throughput, throughput >= 0.5 ? "met" : "NOT met");
  const double off = large.link;
  const double rttAlone = reporter.Seconds("BM_Link_RoundTrip64"), rawRttAlone = reporter.Seconds("BM_Raw_PingPong");
  const double offAlone = reporter.Seconds("BM_Link_Reply16MiB_AckOff"),
               rawAlone = reporter.Seconds("BM_Raw_Stream16MiB");
  if (rttAlone > 0 && rawRttAlone > 0 && offAlone > 0 && rawAlone > 0)
    std::printf(
        "  (the same, measured one after the other above: round trip %.1f us vs %.1f us, ratio %.2fx; "
        "16 MiB %.1f MB/s vs %.1f MB/s, ratio %.2fx)\n",
        rttAlone * 1e6, rawRttAlone * 1e6, rttAlone / rawRttAlone, mbps(offAlone), mbps(rawAlone), rawAlone / offAlone);
  std::printf(
      "  16 MiB reply, no acks, against raw reads of 8096 bytes (the transport's read size): raw %.1f MB/s, "
      "ratio %.2fx\n",
      mbps(raw8096), raw8096 > 0 && off > 0 ? raw8096 / off : 0.0);
  std::printf("  16 MiB reply, an ack per piece         %8.1f MB/s (%.1f ms; ratio to raw %.3fx)\n", mbps(on), on * 1e3,
              on > 0 ? large.raw / on : 0.0);
  std::printf("  Stop of an idle client                 %8.2f ms (bound: about 100 ms)\n", stop * 1e3);
  if (soakSeconds > 0)
    std::printf(
        "  requests on one connection for %.0f s   %8.0f per second; %llu answered, %llu failed, %llu wrong "
        "(lost or duplicated): %s\n",
        soak.seconds, soak.ok / soak.seconds, static_cast<unsigned long long>(soak.ok),
        static_cast<unsigned long long>(soak.failed), static_cast<unsigned long long>(soak.wrong),
        soak.failed == 0 && soak.wrong == 0 ? "none lost" : "LOST OR DUPLICATED REPLIES");
  return 0;
}
