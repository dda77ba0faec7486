#include "tests/pellcomm/NbtResponder.h"

#include "platform/win/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
void Put16(std::string& out, unsigned v) {
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
  out.push_back(static_cast<char>(v & 0xFF));
}

sockaddr_in Loopback(const std::string& address, std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  inet_pton(AF_INET, address.c_str(), &a.sin_addr);
  return a;
}
}  // namespace

std::string BuildNodeStatusAnswer(std::uint16_t transactionId, const std::vector<NbtNameEntry>& names,
                                  bool withStatistics, const std::array<std::uint8_t, 6>& mac) {
  std::string out;
  Put16(out, transactionId);
  Put16(out, 0x8400);  // response, authoritative
  Put16(out, 0);
  Put16(out, 1);  // one answer record
  Put16(out, 0);
  Put16(out, 0);
  out.push_back(32);
  out.append("CK");
  out.append(30, 'A');
  out.push_back(0);
  Put16(out, 0x21);
  Put16(out, 0x01);
  out.append(4, '\0');  // TTL
  std::string rdata;
  rdata.push_back(static_cast<char>(names.size()));
  for (const NbtNameEntry& e : names) {
    std::string n = e.name.substr(0, 15);
    n.resize(15, ' ');
    rdata += n;
    rdata.push_back(static_cast<char>(e.suffix));
    Put16(rdata, e.group ? 0x8400 : 0x0400);
  }
  if (withStatistics) {
    rdata.append(reinterpret_cast<const char*>(mac.data()), mac.size());
    rdata.append(40, '\0');  // the rest of the statistics
  }
  Put16(out, static_cast<unsigned>(rdata.size()));
  out += rdata;
  return out;
}

NbtResponderPool::~NbtResponderPool() {
  Stop();
}

std::vector<std::string> NbtResponderPool::Range(int c, int first, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i)
    out.push_back("127.0." + std::to_string(c) + "." + std::to_string(i));
  return out;
}

void NbtResponderPool::CloseAll() {
  for (int fd : m_fds)
    close(fd);
  m_fds.clear();
  m_fdByAddress.clear();
}

bool NbtResponderPool::BindAll(std::uint16_t port) {
  for (const std::string& address : m_addresses) {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      m_error = std::string("socket: ") + std::strerror(errno);
      CloseAll();
      return false;
    }
    // nmbd and friends bind the wildcard address with SO_REUSEADDR; do the same so
    // that neither side locks the other out.
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in a = Loopback(address, port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
      m_error = "bind " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
      close(fd);
      CloseAll();
      return false;
    }
    if (port == 0) {
      socklen_t len = sizeof(a);
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
      port = ntohs(a.sin_port);
    }
    m_fds.push_back(fd);
    m_fdByAddress[address] = fd;
  }
  m_port = port;
  return true;
}

bool NbtResponderPool::Start(const std::vector<std::string>& addresses, std::uint16_t port) {
  m_addresses = addresses;
  bool bound = false;
  // With a picked port another process may hold it on one of the other
  // addresses: pick again.
  for (int attempt = 0; attempt < (port == 0 ? 50 : 1) && !bound; ++attempt)
    bound = BindAll(port);
  if (!bound)
    return false;
  if (pipe2(m_wake, O_CLOEXEC) != 0) {
    m_error = "pipe failed";
    CloseAll();
    return false;
  }
  m_thread = std::thread([this] { Serve(); });
  return true;
}

void NbtResponderPool::Stop() {
  if (m_thread.joinable()) {
    char c = 'x';
    (void)!write(m_wake[1], &c, 1);
    m_thread.join();
  }
  for (int& fd : m_wake) {
    if (fd >= 0)
      close(fd);
    fd = -1;
  }
  CloseAll();
}

void NbtResponderPool::SetBehaviour(const std::string& address, NbtResponderBehaviour behaviour) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_behaviour[address] = std::move(behaviour);
}

int NbtResponderPool::QueriesReceived(const std::string& address) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_queries[address];
}

int NbtResponderPool::WaitForQueries(int count, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_queryArrived.wait_for(lock, limit, [&] { return m_totalQueries >= count; });
  return m_totalQueries;
}

std::string NbtResponderPool::LastQuery(const std::string& address) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lastQuery[address];
}

void NbtResponderPool::Serve() {
  std::vector<pollfd> fds;
  fds.push_back({m_wake[0], POLLIN, 0});
  for (int fd : m_fds)
    fds.push_back({fd, POLLIN, 0});
  std::vector<Pending> pending;

  for (;;) {
    int timeout = -1;
    const auto now = std::chrono::steady_clock::now();
    for (const Pending& p : pending) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(p.due - now).count();
      int t = static_cast<int>(std::max<long long>(0, left));
      timeout = timeout < 0 ? t : std::min(timeout, t);
    }
    for (pollfd& p : fds)
      p.revents = 0;
    int n = poll(fds.data(), fds.size(), timeout);
    if (n < 0 && errno != EINTR)
      return;
    if (fds[0].revents)
      return;

    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN))
        continue;
      // Drain everything queued on this socket: a burst of queries must not wait
      // for another poll round each.
      for (;;) {
        unsigned char buf[2048];
        sockaddr_in from{};
        socklen_t fromLen = sizeof(from);
        ssize_t got = recvfrom(fds[i].fd, buf, sizeof(buf), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (got < 0)
          break;
        const std::string& address = m_addresses[i - 1];
        NbtResponderBehaviour b;
        {
          std::lock_guard<std::mutex> lock(m_mutex);
          ++m_queries[address];
          ++m_totalQueries;
          m_queryArrived.notify_all();
          m_lastQuery[address].assign(reinterpret_cast<char*>(buf), static_cast<std::size_t>(got));
          auto it = m_behaviour.find(address);
          if (it == m_behaviour.end())
            continue;
          b = it->second;
        }
        if (got < 12)
          continue;
        const std::uint16_t tid = static_cast<std::uint16_t>((buf[0] << 8) | buf[1]);
        std::string answer =
            b.rawAnswer.empty() ? BuildNodeStatusAnswer(tid, b.names, b.withStatistics, b.mac) : b.rawAnswer;
        int fd = fds[i].fd;
        if (!b.answerFrom.empty()) {
          auto f = m_fdByAddress.find(b.answerFrom);
          if (f != m_fdByAddress.end())
            fd = f->second;
        }
        std::vector<std::uint8_t> to(sizeof(from));
        std::memcpy(to.data(), &from, sizeof(from));
        for (int k = 0; k < b.answersPerQuery; ++k)
          pending.push_back({std::chrono::steady_clock::now() + b.delay, fd, to, answer});
      }
    }

    const auto sendNow = std::chrono::steady_clock::now();
    for (auto it = pending.begin(); it != pending.end();) {
      if (it->due <= sendNow) {
        RookSendTo(it->fd, it->bytes.data(), it->bytes.size(), 0, reinterpret_cast<const sockaddr*>(it->to.data()),
                   static_cast<socklen_t>(it->to.size()));
        it = pending.erase(it);
      } else {
        ++it;
      }
    }
  }
}
