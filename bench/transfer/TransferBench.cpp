// Speed of the file transfer, measured in one run:
//  - a 64 MiB download over loopback (file-transfer client against a file server
//    in this process) against raw loopback TCP carrying the same bytes with the
//    same cipher work (AES of the same implementation on both ends), encryption
//    on and off;
//  - a download cut at 50 % and resumed: the file bytes the server sends on the
//    resume, against the missing half;
//  - CRC-32 against zlib's crc32 on the same 64 MiB buffer.
// The summary prints each figure (the median of kRuns runs) and its ratio to
// the reference.

#include "COMMON/net/Encrypter.h"
#include "COMMON/net/NetUtil.h"
#include "COMMON/net/Packager.h"
#include "COMMON/transfer/Crc32.h"
#include "COMMON/transfer/FileTransfer.h"
#include "COMMON/transfer/TransSock.h"
#include "platform/win/Sync.h"

#include <zlib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kFileBytes = 64u << 20;
constexpr std::size_t kSlice = 64u << 10;
constexpr int kRuns = 5;
const BYTE kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
const BYTE kSessionKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}
double MBps(std::size_t bytes, double s) {
  return static_cast<double>(bytes) / 1e6 / s;
}
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::vector<BYTE> Pattern(std::size_t n) {
  std::vector<BYTE> v(n);
  std::uint32_t x = 2463534242u;
  for (auto& b : v) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<BYTE>(x);
  }
  return v;
}

TRANSKEYREC KeyRecord(const BYTE* key, bool cipher) {
  TRANSKEYREC k{};
  std::memcpy(k.keyBlock, key, 16);
  k.keyBits = 128;
  k.cipherMethod = cipher ? static_cast<std::int32_t>(AES_METHOD) : 0;
  return k;
}

int Listen(int* port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(s, 4);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  *port = ntohs(a.sin_port);
  return s;
}

int ConnectTo(int port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return s;
}

bool SendMsg(CTransSock& sock, std::int32_t code, const BYTE* data, std::size_t n) {
  NETREPLY m{0, code, static_cast<std::uint32_t>(n), const_cast<BYTE*>(data)};
  return sock.Transact(&m, nullptr, FALSE);
}

std::int32_t ReadMsg(CTransSock& sock, std::vector<BYTE>* data) {
  NETREPLY r{};
  if (!sock.ReadReply(&r))
    return 0;
  if (data)
    data->assign(r.data, r.data + r.length);
  const std::int32_t code = r.code;
  FreeReply(&r);
  return code;
}

// A file server for one file in memory. cutAt > 0: the next download stops
// inside the block that passes that many bytes.
class BenchServer {
 public:
  // prepacked: the blocks of a whole download are packed before the clock runs,
  // so that the figure is the client's alone.
  BenchServer(const std::vector<BYTE>& file, bool cipher, bool prepacked = false)
      : m_file(file), m_cipher(cipher), m_prepacked(prepacked) {
    m_listen = Listen(&m_port);
    std::uint32_t crc;
    if (file.size() < kFingerprintWhole) {
      crc = Crc32(file.data(), file.size());
    } else {
      std::vector<BYTE> s(file.begin(), file.begin() + 1024);
      s.insert(s.end(), file.begin() + static_cast<std::ptrdiff_t>((file.size() - 1024) / 2),
               file.begin() + static_cast<std::ptrdiff_t>((file.size() - 1024) / 2 + 1024));
      s.insert(s.end(), file.end() - 1024, file.end());
      crc = Crc32(s.data(), s.size());
    }
    std::memset(&m_info, 0, sizeof m_info);
    m_info.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    m_info.ftLastWriteTime = {0x2A3B4C5D, 0x01D00000};
    m_info.nFileSizeHigh = crc;
    m_info.nFileSizeLow = static_cast<DWORD>(file.size());
    std::strcpy(m_info.cFileName, "bench.bin");
    if (m_prepacked)
      Pack(0, 0, &m_stream);
    m_thread = std::thread([this] { Run(); });
  }
  ~BenchServer() {
    shutdown(m_listen, SHUT_RDWR);
    m_thread.join();
    close(m_listen);
  }
  int port() const { return m_port; }
  std::atomic<std::size_t> cutAt{0};
  std::atomic<std::size_t> dataSent{0};

 private:
  void Run() {
    for (;;) {
      pollfd p{m_listen, POLLIN, 0};
      if (poll(&p, 1, -1) <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
        return;
      const int s = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
      if (s < 0)
        return;
      const int one = 1;
      setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      CTransSock sock(kKey, 128, AES_METHOD, 0, s);
      Serve(sock);
    }
  }
  void Serve(CTransSock& sock) {
    std::vector<BYTE> data;
    if (ReadMsg(sock, &data) != FT_GREETING || !SendMsg(sock, FT_GREETING_OK, nullptr, 0))
      return;
    if (ReadMsg(sock, &data) != FT_KEY_EXCHANGE)
      return;
    const TRANSKEYREC session = KeyRecord(kSessionKey, m_cipher);
    std::vector<BYTE> reply(FT_KEY_REPLY_SIZE, 0);
    std::memcpy(reply.data(), &session, sizeof session);
    if (!SendMsg(sock, FT_KEY_OK, reply.data(), reply.size()))
      return;
    sock.SetKey(session.keyBlock, 128, static_cast<DWORD>(session.cipherMethod), 0);
    sock.AllowPlainReplies(TRUE);
    for (;;) {
      const std::int32_t code = ReadMsg(sock, &data);
      if (code == FT_DOWNLOAD_INFO) {
        SendMsg(sock, FT_DOWNLOAD_INFO_OK, reinterpret_cast<const BYTE*>(&m_info), sizeof m_info);
      } else if (code == FT_DOWNLOAD && data.size() >= TRANS_PATH_SIZE + 4) {
        std::size_t pos = ReadLe32(&data[TRANS_PATH_SIZE]);
        SendMsg(sock, FT_DOWNLOAD_OK, &data[TRANS_PATH_SIZE], 4);
        const std::size_t cut = cutAt.exchange(0);
        if (m_prepacked && pos == 0 && cut == 0) {
          for (std::size_t at = 0; at < m_stream.size(); at += kSlice) {
            const int n = static_cast<int>(std::min(kSlice, m_stream.size() - at));
            if (sock.SendAll(m_stream.data() + at, n) != n)
              return;
          }
          dataSent += m_file.size();
          continue;
        }
        // Blocks are packed here and written 64 KiB at a time, as a server that
        // is not the bottleneck would do.
        CPackager packager(kSessionKey, 128, m_cipher ? AES_METHOD : 0, 0);
        const std::size_t blockBound = 4 + CPackager::PackedBound(sizeof(NETMSGHEADER) + 12 + TRANS_BLOCK_SIZE);
        std::vector<BYTE> out(kSlice + blockBound);
        std::size_t used = 0;
        std::size_t sent = 0;
        std::int32_t number = 1;
        BYTE header[24];
        for (;;) {
          const std::size_t n = std::min<std::size_t>(TRANS_BLOCK_SIZE, m_file.size() - pos);
          const bool last = pos + n >= m_file.size();
          if (cut && sent + n > cut) {
            Flush(sock, out.data(), &used);
            shutdown(sock.GetHandle(), SHUT_RDWR);
            return;
          }
          WriteLe32(header, 0);
          WriteLe32(header + 4, FT_BLOCK);
          WriteLe32(header + 8, static_cast<std::uint32_t>(12 + n));
          WriteLe32(header + 12, static_cast<std::uint32_t>(number++));
          WriteLe32(header + 16, last ? 1 : 0);
          WriteLe32(header + 20, static_cast<std::uint32_t>(n));
          // Packed straight behind its length prefix in the send buffer.
          DWORD packed = 0;
          if (!packager.PackMessage(header, sizeof header, m_file.data() + pos, static_cast<DWORD>(n),
                                    out.data() + used + 4, static_cast<DWORD>(out.size() - used - 4), &packed))
            return;
          WriteLe32(out.data() + used, packed);
          used += 4 + packed;
          pos += n;
          sent += n;
          dataSent += n;
          if (used >= kSlice || last) {
            if (!Flush(sock, out.data(), &used))
              return;
          }
          if (last)
            break;
        }
      } else {
        return;
      }
    }
  }

  // The blocks from pos on as they go on the wire, into out.
  void Pack(std::size_t pos, std::size_t, std::vector<BYTE>* out) const {
    CPackager packager(kSessionKey, 128, m_cipher ? AES_METHOD : 0, 0);
    CBuffer buffer;
    BYTE header[24];
    std::int32_t number = 1;
    for (;;) {
      const std::size_t n = std::min<std::size_t>(TRANS_BLOCK_SIZE, m_file.size() - pos);
      const bool last = pos + n >= m_file.size();
      WriteLe32(header, 0);
      WriteLe32(header + 4, FT_BLOCK);
      WriteLe32(header + 8, static_cast<std::uint32_t>(12 + n));
      WriteLe32(header + 12, static_cast<std::uint32_t>(number++));
      WriteLe32(header + 16, last ? 1 : 0);
      WriteLe32(header + 20, static_cast<std::uint32_t>(n));
      buffer.Clear();
      buffer.Write(header, sizeof header);
      buffer.Write(m_file.data() + pos, static_cast<DWORD>(n));
      packager.Process(&buffer, PACK_DIRECTION_PACK);
      BYTE prefix[4];
      WriteLe32(prefix, buffer.GetLength());
      out->insert(out->end(), prefix, prefix + 4);
      out->insert(out->end(), buffer.Peek(0), buffer.Peek(0) + buffer.GetLength());
      pos += n;
      if (last)
        return;
    }
  }

  static bool Flush(CTransSock& sock, const BYTE* out, std::size_t* used) {
    const int n = static_cast<int>(*used);
    const bool ok = n == 0 || sock.SendAll(out, n) == n;
    *used = 0;
    return ok;
  }

  const std::vector<BYTE>& m_file;
  bool m_cipher;
  bool m_prepacked;
  std::vector<BYTE> m_stream;
  TRANSFILEINFO m_info;
  int m_listen = -1;
  int m_port = 0;
  std::thread m_thread;
};

// Raw loopback TCP: the same bytes, AES-encrypted by the sender and decrypted by
// the receiver in 64 KiB slices when cipher is on.
double RawTcp(const std::vector<BYTE>& file, bool cipher) {
  int port = 0;
  const int l = Listen(&port);
  const int client = ConnectTo(port);
  const int server = accept4(l, nullptr, nullptr, SOCK_CLOEXEC);
  close(l);
  const auto start = Clock::now();
  std::thread sender([&] {
    CEncrypter enc;
    std::vector<BYTE> out(kSlice + 32);
    for (std::size_t pos = 0; pos < file.size(); pos += kSlice) {
      const std::size_t n = std::min(kSlice, file.size() - pos);
      const BYTE* p = file.data() + pos;
      DWORD len = static_cast<DWORD>(n);
      if (cipher) {
        len = static_cast<DWORD>(out.size());
        enc.Process(kSessionKey, 128, p, static_cast<DWORD>(n), out.data(), &len, AES_METHOD | AES_ENCRYPT);
        p = out.data();
      }
      for (std::size_t done = 0; done < len;)
        done += static_cast<std::size_t>(send(server, p + done, len - done, MSG_NOSIGNAL));
    }
    shutdown(server, SHUT_WR);
  });
  CEncrypter dec;
  const std::size_t wire = cipher ? kSlice - kSlice % 16 + 16 : kSlice;
  std::vector<BYTE> in(wire), plain(wire);
  std::size_t have = 0, total = 0;
  for (;;) {
    const ssize_t n = recv(client, in.data() + have, in.size() - have, 0);
    if (n <= 0)
      break;
    have += static_cast<std::size_t>(n);
    if (have == in.size()) {
      if (cipher) {
        DWORD len = static_cast<DWORD>(plain.size());
        dec.Process(kSessionKey, 128, in.data(), kSlice, plain.data(), &len, AES_METHOD | AES_DECRYPT,
                    static_cast<DWORD>(in.size()));
      }
      total += have;
      have = 0;
    }
  }
  total += have;
  sender.join();
  const double s = Seconds(start, Clock::now());
  close(client);
  close(server);
  return MBps(file.size(), s);
}

// The folder's own ceiling for a download: the file written in 256 KiB writes
// and synced, as the client writes and syncs it.
double DiskWrite(const std::vector<BYTE>& file, const std::string& path) {
  const auto start = Clock::now();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return 0;
  for (std::size_t pos = 0; pos < file.size(); pos += 256u << 10) {
    const std::size_t n = std::min<std::size_t>(256u << 10, file.size() - pos);
    if (write(fd, file.data() + pos, n) != static_cast<ssize_t>(n))
      break;
  }
  fsync(fd);
  close(fd);
  const double s = Seconds(start, Clock::now());
  unlink(path.c_str());
  return MBps(file.size(), s);
}

struct DownloadResult {
  double mbps = 0;
  double streamMbps = 0;  // from the server's acceptance to the last block
  double finishMs = 0;    // check, sync and rename after the last block
  int state = 0;
};

// State times, from the notify window.
std::atomic<std::int64_t> g_accepted{0}, g_moving{0}, g_done{0};
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}
BOOL StatePoster(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_TRANSFER_STATE)
    return TRUE;
  const int state = static_cast<int>(static_cast<LONG>(wParam));
  if (state == TS_ACCEPTED)
    g_accepted = NowNs();
  else if (state == TS_MOVING)
    g_moving = NowNs();
  else if (state == TS_DONE)
    g_done = NowNs();
  return TRUE;
}

DownloadResult Download(CFileTransfer& client, int port, const std::string& dest) {
  TRANSTARGET t;
  t.host = "127.0.0.1";
  t.port = port;
  TRANSPATHS paths{};
  std::snprintf(paths.destination, sizeof paths.destination, "%s", dest.c_str());
  std::snprintf(paths.source, sizeof paths.source, "%s", "bench.bin");
  std::atomic<int> state{0};
  g_accepted = g_moving = g_done = 0;
  SetWindowPoster(StatePoster);
  const auto start = Clock::now();
  client.Download(t, paths, reinterpret_cast<HWND>(static_cast<std::intptr_t>(1)), 0, TRANSFER_SYNCHRONOUS, &state);
  DownloadResult r;
  r.mbps = MBps(kFileBytes, Seconds(start, Clock::now()));
  SetWindowPoster(nullptr);
  if (g_moving > g_accepted && g_accepted > 0)
    r.streamMbps = static_cast<double>(kFileBytes) / 1e6 / (static_cast<double>(g_moving - g_accepted) / 1e9);
  if (g_done > g_moving && g_moving > 0)
    r.finishMs = static_cast<double>(g_done - g_moving) / 1e6;
  r.state = state.load();
  return r;
}

}  // namespace

// The downloads of one folder, encryption on and off, against raw TCP.
void Downloads(const std::vector<BYTE>& file, const std::string& dir, const TRANSKEYREC& key, TRANSIDENTITY& identity) {
  const std::string temp = dir + "temp/";
  mkdir(temp.c_str(), 0755);
  std::vector<double> disks;
  for (int run = 0; run < kRuns; ++run)
    disks.push_back(DiskWrite(file, dir + "disk.bin"));
  const double disk = Median(disks);
  std::printf("  files in %s: 64 MiB written, then synced, there at %.1f MB/s\n", dir.c_str(), disk);
  for (bool prepacked : {false, true}) {
    if (prepacked)
      std::printf("  the same with a server that packed its blocks before the clock started (the client's figure):\n");
    for (bool cipher : {true, false}) {
      BenchServer server(file, cipher, prepacked);
      CFileTransfer client(nullptr, temp.c_str(), &identity, &key, 4);
      client.SetOptions(TRUE, 5000, 30000);
      // Loopback figures move with the scheduler's placement of the threads: the
      // median of a few runs of each is compared.
      std::vector<double> raws;
      for (int run = 0; run < kRuns; ++run)
        raws.push_back(RawTcp(file, cipher));
      const double raw = Median(raws);
      const std::string dest = dir + "dl.bin";
      std::vector<DownloadResult> runs;
      for (int run = 0; run < kRuns; ++run) {
        unlink(dest.c_str());
        runs.push_back(Download(client, server.port(), dest));
        if (runs.back().state != TS_DONE)
          break;
      }
      DownloadResult r = runs.back();
      if (r.state == TS_DONE) {
        std::sort(runs.begin(), runs.end(),
                  [](const DownloadResult& a, const DownloadResult& b) { return a.mbps < b.mbps; });
        r = runs[runs.size() / 2];
      }
      std::printf(
          "  64 MiB download, encryption %-3s  %8.1f MB/s vs raw TCP %8.1f MB/s  ratio %.3fx  target >= 0.5x: %s"
          "  (state %d)\n",
          cipher ? "on" : "off", r.mbps, raw, r.mbps / raw, r.mbps / raw >= 0.5 ? "met" : "NOT met", r.state);
      std::printf("    of which: blocks streamed at %.1f MB/s (ratio %.3fx), then %.1f ms to check, sync and rename\n",
                  r.streamMbps, r.streamMbps / raw, r.finishMs);
    }
  }
}

int main() {
  // Downloads go to /dev/shm (when there) and to /tmp; ROOK_BENCH_DIR names the
  // one folder to use instead.
  const char* base = std::getenv("ROOK_BENCH_DIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/rook-transfer-bench-XXXXXX";
  std::vector<char> folderName(pattern.begin(), pattern.end());
  folderName.push_back('\0');
  char* folder = folderName.data();
  if (!mkdtemp(folder))
    return 1;
  const std::string dir = std::string(folder) + "/";
  const std::string temp = dir + "temp/";
  mkdir(temp.c_str(), 0755);
  const std::vector<BYTE> file = Pattern(kFileBytes);
  const TRANSKEYREC key = KeyRecord(kKey, true);
  TRANSIDENTITY identity{};

  std::printf("Summary (this run; throughput in MB/s, 1 MB = 10^6 bytes)\n");
  // Files in memory show the protocol's own figure; files on the disk include
  // the disk, since a download syncs before it replaces the destination.
  std::vector<std::string> folders = {dir};
  char shm[] = "/dev/shm/rook-transfer-bench-XXXXXX";
  if (!(base && *base) && mkdtemp(shm))
    folders.insert(folders.begin(), std::string(shm) + "/");
  for (const std::string& f : folders)
    Downloads(file, f, key, identity);
  {
    BenchServer server(file, true);
    CFileTransfer client(nullptr, temp.c_str(), &identity, &key, 4);
    client.SetOptions(TRUE, 5000, 30000);
    const std::string dest = dir + "resume.bin";
    server.cutAt = kFileBytes / 2;
    const DownloadResult cut = Download(client, server.port(), dest);
    const std::size_t before = server.dataSent.load();
    const DownloadResult resumed = Download(client, server.port(), dest);
    const std::size_t onResume = server.dataSent.load() - before;
    struct stat st {};
    stat(dest.c_str(), &st);
    std::printf(
        "  resume after a cut at 50 %%: first state %d, then %d; file bytes sent on the resume %zu of %zu missing"
        " (%.4f of the file)  target: only the missing half: %s\n",
        cut.state, resumed.state, onResume, kFileBytes - before, static_cast<double>(onResume) / kFileBytes,
        onResume == kFileBytes - before && static_cast<std::size_t>(st.st_size) == kFileBytes ? "met" : "NOT met");
  }
  {
    volatile std::uint32_t sink = 0;
    double best = 1e9, bestZ = 1e9;
    for (int i = 0; i < 5; ++i) {
      auto a = Clock::now();
      sink = sink + Crc32(file.data(), file.size());
      auto b = Clock::now();
      sink = sink + static_cast<std::uint32_t>(crc32(0L, file.data(), static_cast<uInt>(file.size())));
      auto c = Clock::now();
      best = std::min(best, Seconds(a, b));
      bestZ = std::min(bestZ, Seconds(b, c));
    }
    const double ours = MBps(file.size(), best), zlib = MBps(file.size(), bestZ);
    std::printf(
        "  CRC-32 of 64 MiB                 %8.1f MB/s vs zlib crc32 %8.1f MB/s  ratio %.3fx  target >= 0.8x: %s\n",
        ours, zlib, ours / zlib, ours / zlib >= 0.8 ? "met" : "NOT met");
    if (Crc32(file.data(), 4096) != static_cast<std::uint32_t>(crc32(0L, file.data(), 4096)))
      std::printf("  CRC-32 differs from zlib!\n");
  }
  int status = 0;
  for (const std::string& f : folders) {
    std::error_code ec;
    std::filesystem::remove_all(f, ec);
    if (ec) {
      std::fprintf(stderr, "cannot remove %s: %s\n", f.c_str(), ec.message().c_str());
      status = 1;
    }
  }
  return status;
}
