// NBT_GetMacAddress and NBT_GetMachineInfo: node-status queries over one UDP
// socket, paced one per millisecond, ended by one quiet second after the last.

#include "pellcomm/NbtPacket.h"
#include "pellcomm/PellComm.h"
#include "platform/win/CodePage.h"
#include "platform/win/Sockets.h"
#include "platform/win/Sync.h"

#include <netdb.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using pellcomm::NodeStatusAnswer;

constexpr auto kQueryGap = std::chrono::milliseconds(1);
constexpr int kQuietEndMs = 1000;
constexpr std::size_t kReceiveSize = 1024;

std::atomic<WORD> g_queryPort{0};

WORD QueryPort() {
  if (WORD port = g_queryPort.load())
    return port;
  if (const char* env = std::getenv("ROOK_NBT_PORT"); env && *env) {
    char* end = nullptr;
    long v = std::strtol(env, &end, 10);
    if (end && *end == '\0' && v > 0 && v <= 65535)
      return static_cast<WORD>(v);
  }
  return pellcomm::kNbtNameServicePort;
}

// Version 2.2 or nothing: a library that offers less is released again.
class SocketLibrary {
 public:
  bool Start() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
      return false;
    if (LOBYTE(data.wVersion) != 2 || HIBYTE(data.wVersion) != 2) {
      WSACleanup();
      return false;
    }
    m_started = true;
    return true;
  }
  ~SocketLibrary() {
    if (m_started)
      WSACleanup();
  }

 private:
  bool m_started = false;
};

class QuerySocket {
 public:
  QuerySocket() {
    m_socket = socket(AF_INET, SOCK_DGRAM, 0);
    if (m_socket == INVALID_SOCKET)
      return;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = 0;
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&any), sizeof(any)) != 0) {
      closesocket(m_socket);
      m_socket = INVALID_SOCKET;
    }
  }
  ~QuerySocket() {
    if (m_socket != INVALID_SOCKET)
      closesocket(m_socket);
  }
  QuerySocket(const QuerySocket&) = delete;
  QuerySocket& operator=(const QuerySocket&) = delete;
  bool IsOpen() const { return m_socket != INVALID_SOCKET; }
  SOCKET Handle() const { return m_socket; }

 private:
  SOCKET m_socket = INVALID_SOCKET;
};

// Transaction ids count the milliseconds from the start of the second in which
// the call began; the answers are not matched by them.
class TransactionIds {
 public:
  TransactionIds() : m_base(GetTickCount() / 1000 * 1000) {}
  WORD Next() const { return static_cast<WORD>(GetTickCount() - m_base); }

 private:
  DWORD m_base;
};

// Waits for the socket to be readable, or writable when the next query is due
// (more than one gap after the last). While queries remain the gap is timed
// without ending anything; once sending is over one quiet second ends the loop
// (false), as does a failing wait.
bool WaitForSocket(SOCKET s, bool sending, Clock::time_point lastSend, bool* readable, bool* writable) {
  for (;;) {
    *readable = false;
    *writable = false;
    const auto now = Clock::now();
    const bool due = sending && now - lastSend > kQueryGap;
    pollfd p{};
    p.fd = s;
    p.events = static_cast<short>(POLLIN | (due ? POLLOUT : 0));
    // The gap is timed to the microsecond: a millisecond poll would round every
    // gap up to two.
    std::chrono::microseconds wait = std::chrono::milliseconds(kQuietEndMs);
    if (sending && !due)
      wait = std::chrono::duration_cast<std::chrono::microseconds>(lastSend + kQueryGap - now) +
             std::chrono::microseconds(1);
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(wait.count() / 1000000);
    timeout.tv_nsec = static_cast<long>(wait.count() % 1000000) * 1000;
    const int n = ppoll(&p, 1, &timeout, nullptr);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (n == 0) {
      if (sending)
        continue;
      return false;
    }
    if (p.revents & POLLNVAL)
      return false;
    if (p.revents & POLLERR) {
      // A queued error (an unreachable port, say) concerns one query only.
      int error = 0;
      socklen_t len = sizeof(error);
      getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &len);
    }
    *readable = (p.revents & POLLIN) != 0;
    *writable = due && (p.revents & POLLOUT) != 0;
    if (*readable || *writable)
      return true;
  }
}

void SendQuery(SOCKET s, DWORD hostOrderIp, WORD port, WORD transactionId) {
  BYTE query[pellcomm::kNodeStatusQuerySize];
  pellcomm::BuildNodeStatusQuery(transactionId, query);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(hostOrderIp);
  // A failing send (or one the sandbox refuses) only means no answer from there.
  RookSendTo(s, query, sizeof(query), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
}

// One datagram; false when nothing parsable was read.
bool ReceiveAnswer(SOCKET s, sockaddr_in* from, NodeStatusAnswer* answer) {
  BYTE buffer[kReceiveSize];
  socklen_t fromLen = sizeof(*from);
  std::memset(from, 0, sizeof(*from));
  const ssize_t got = recvfrom(s, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(from), &fromLen);
  if (got <= 0 || from->sin_family != AF_INET)
    return false;
  return pellcomm::ParseNodeStatusAnswer(buffer, static_cast<std::size_t>(got), answer);
}

// A missing name or missing statistics give empty texts, never a value left over
// from an earlier machine.
void AnswerTexts(const NodeStatusAnswer& answer, const char** name, char (&mac)[pellcomm::kMacTextSize]) {
  *name = answer.hasName ? answer.name : "";
  if (answer.hasMac)
    pellcomm::FormatMacText(answer.mac, mac);
  else
    mac[0] = '\0';
}

bool ResolveHost(const char* host, in_addr* address) {
  if (inet_aton(host, address) != 0)
    return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
    return false;
  *address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

}  // namespace

extern "C" {

WORD NBT_SetQueryPort(WORD port) {
  const WORD before = QueryPort();
  g_queryPort.store(port);
  return before;
}

int NBT_GetMacAddress(DWORD startIP, DWORD endIP, NBTLOOKUPCALLBACK callback, void* user) {
  // At most 255 addresses: x.y.z.1 to x.y.(z+1).0 is refused, x.y.z.1 to x.y.z.255
  // is scanned.
  if (endIP < startIP || endIP - startIP >= 255)
    return static_cast<int>(endIP);
  SocketLibrary library;
  if (!library.Start())
    return 0;
  QuerySocket sock;
  if (!sock.IsOpen())
    return -1;
  const SOCKET s = sock.Handle();
  const WORD port = QueryPort();
  const TransactionIds ids;

  std::vector<DWORD> answered;  // host byte order, sorted
  auto hasAnswered = [&answered](DWORD ip) { return std::binary_search(answered.begin(), answered.end(), ip); };
  std::uint64_t next = startIP;  // 64 bits: the range may end at 255.255.255.255
  bool sending = true;
  auto lastSend = Clock::now();
  bool goOn = true;

  while (goOn) {
    bool readable = false;
    bool writable = false;
    if (!WaitForSocket(s, sending, lastSend, &readable, &writable))
      break;
    if (readable) {
      sockaddr_in from;
      NodeStatusAnswer answer;
      if (ReceiveAnswer(s, &from, &answer)) {
        const DWORD ip = ntohl(from.sin_addr.s_addr);
        if (!hasAnswered(ip)) {
          answered.insert(std::upper_bound(answered.begin(), answered.end(), ip), ip);
          const char* name;
          char mac[pellcomm::kMacTextSize] = {};
          AnswerTexts(answer, &name, mac);
          char dotted[INET_ADDRSTRLEN] = "";
          inet_ntop(AF_INET, &from.sin_addr, dotted, sizeof(dotted));
          std::printf("%s  %s  %s\n", dotted, GbkToUtf8(name).c_str(), mac);
          if (callback)
            goOn = callback(user, from.sin_addr.s_addr, name, mac) != 0;
        }
      }
    }
    // A callback that said stop ends the scan at once, before another query.
    if (goOn && writable) {
      if (next > endIP) {
        sending = false;
        continue;
      }
      const DWORD ip = static_cast<DWORD>(next++);
      if (!hasAnswered(ip)) {
        SendQuery(s, ip, port, ids.Next());
        lastSend = Clock::now();
        if (callback)
          goOn = callback(nullptr, htonl(ip), nullptr, nullptr) != 0;
      }
    }
  }
  return 0;
}

BOOL NBT_GetMachineInfo(const char* host, DWORD* outIP, char* outName, char* outMac) {
  DWORD scratch = 0;
  DWORD* ipOut = outIP ? outIP : &scratch;
  if (!host)
    return FALSE;
  SocketLibrary library;
  if (!library.Start())
    return FALSE;
  in_addr target{};
  if (!ResolveHost(host, &target))
    return FALSE;
  *ipOut = ntohl(target.s_addr);
  QuerySocket sock;
  if (!sock.IsOpen())
    return FALSE;
  const SOCKET s = sock.Handle();
  const WORD port = QueryPort();
  const TransactionIds ids;

  bool sending = true;
  bool sent = false;
  auto lastSend = Clock::now();
  for (;;) {
    bool readable = false;
    bool writable = false;
    if (!WaitForSocket(s, sending, lastSend, &readable, &writable))
      return FALSE;
    if (readable) {
      sockaddr_in from;
      NodeStatusAnswer answer;
      if (ReceiveAnswer(s, &from, &answer) && from.sin_addr.s_addr == target.s_addr) {
        const char* name;
        char mac[pellcomm::kMacTextSize] = {};
        AnswerTexts(answer, &name, mac);
        *ipOut = from.sin_addr.s_addr;
        if (outName) {
          std::memset(outName, 0, pellcomm::kNetBiosNameLength + 1);
          std::memcpy(outName, name, std::strlen(name));
        }
        if (outMac)
          std::memcpy(outMac, mac, sizeof(mac));
        return TRUE;
      }
    }
    if (writable) {
      if (sent) {
        sending = false;
      } else {
        SendQuery(s, ntohl(target.s_addr), port, ids.Next());
        sent = true;
        lastSend = Clock::now();
      }
    }
  }
}

}  // extern "C"
