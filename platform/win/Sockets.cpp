/*
 * Answers the Winsock start-up, close and error calls with plain BSD sockets, and puts a
 * destination check in front of connect() and sendto(). The last error lives in errno alone:
 * WSAGetLastError translates it on reading and WSASetLastError stores a matching errno, so callers
 * must read it before another library call changes errno. RookConnect and RookSendTo ask
 * RookSandboxAllows first, and a refusal leaves errno at EACCES, so it reads like a failed system
 * call.
 */
#include "platform/win/Sockets.h"

#include "platform/win/Diagnostics.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Echoes the requested version instead of negotiating one. Nothing is counted or allocated, so
// WSACleanup has nothing to undo.
int WSAStartup(WORD version, LPWSADATA data) {
  if (data) {
    std::memset(data, 0, sizeof(*data));
    data->wVersion = version;
    data->wHighVersion = MAKEWORD(2, 2);
    std::snprintf(data->szDescription, sizeof(data->szDescription), "BSD sockets");
    std::snprintf(data->szSystemStatus, sizeof(data->szSystemStatus), "Running");
  }
  return 0;
}

int WSACleanup() {
  return 0;
}

int closesocket(SOCKET s) {
  return close(s);
}

// Several errno values can share one code (EACCES and EPERM, ECONNRESET and EPIPE), so the mapping
// cannot be reversed exactly. An errno without a case becomes WSAEINVAL.
int WSAErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return 0;
    case EINTR:
      return WSAEINTR;
    case EBADF:
      return WSAEBADF;
    case EACCES:
    case EPERM:
      return WSAEACCES;
    case EFAULT:
      return WSAEFAULT;
    case EINVAL:
      return WSAEINVAL;
    case EMFILE:
      return WSAEMFILE;
    case EAGAIN:
      return WSAEWOULDBLOCK;
    case EINPROGRESS:
      return WSAEWOULDBLOCK;  // a non-blocking connect under way, as Winsock reports it
    case EALREADY:
      return WSAEALREADY;
    case ENOTSOCK:
      return WSAENOTSOCK;
    case EMSGSIZE:
      return WSAEMSGSIZE;
    case EADDRINUSE:
      return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
      return WSAEADDRNOTAVAIL;
    case ENETDOWN:
      return WSAENETDOWN;
    case ENETUNREACH:
      return WSAENETUNREACH;
    case ECONNABORTED:
      return WSAECONNABORTED;
    case ECONNRESET:
    case EPIPE:
      return WSAECONNRESET;
    case ENOBUFS:
      return WSAENOBUFS;
    case EISCONN:
      return WSAEISCONN;
    case ENOTCONN:
      return WSAENOTCONN;
    case ESHUTDOWN:
      return WSAESHUTDOWN;
    case ETIMEDOUT:
      return WSAETIMEDOUT;
    case ECONNREFUSED:
      return WSAECONNREFUSED;
    case EHOSTUNREACH:
      return WSAEHOSTUNREACH;
    default:
      return WSAEINVAL;
  }
}

int WSAGetLastError() {
  return WSAErrorFromErrno(errno);
}

// Only the codes listed here survive a round trip through WSAGetLastError. WSAENOBUFS, for
// example, is stored as EINVAL and reads back as WSAEINVAL.
void WSASetLastError(int code) {
  switch (code) {
    case 0:
      errno = 0;
      break;
    case WSAEWOULDBLOCK:
      errno = EAGAIN;
      break;
    case WSAECONNREFUSED:
      errno = ECONNREFUSED;
      break;
    case WSAETIMEDOUT:
      errno = ETIMEDOUT;
      break;
    case WSAEACCES:
      errno = EACCES;
      break;
    case WSAECONNRESET:
      errno = ECONNRESET;
      break;
    case WSAENOTCONN:
      errno = ENOTCONN;
      break;
    default:
      errno = EINVAL;
      break;
  }
}

BOOL RookSandboxActive() {
  // The static is initialised on the first call, so changing the environment later has no effect.
  // Only the exact text "1" turns the sandbox on; "true" or "01" leaves it off.
  static const bool active = [] {
    const char* v = std::getenv("ROOK_SANDBOX");
    return v && std::strcmp(v, "1") == 0;
  }();
  return active ? TRUE : FALSE;
}

BOOL RookSandboxAllows(const sockaddr* addr, socklen_t len) {
  if (!RookSandboxActive())
    return TRUE;
  if (!addr)
    return FALSE;
  if (addr->sa_family == AF_UNIX)
    return TRUE;
  // The length is tested before the cast, so a buffer too short for its family is not read and
  // falls through to the refusal at the end.
  if (addr->sa_family == AF_INET && len >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
    auto* in = reinterpret_cast<const sockaddr_in*>(addr);
    return (ntohl(in->sin_addr.s_addr) >> 24) == 127 ? TRUE : FALSE;
  }
  if (addr->sa_family == AF_INET6 && len >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
    auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
    if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr))
      return TRUE;
    if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr))
      return in6->sin6_addr.s6_addr[12] == 127 ? TRUE : FALSE;
  }
  return FALSE;
}

// IPv6 addresses get brackets to keep the port apart from the colons of the address, as in
// "[::1]:80". A family it does not know, or a length too short for the family, yields the family
// number instead.
std::string FormatSockAddr(const sockaddr* addr, socklen_t len) {
  if (!addr)
    return "(none)";
  char host[INET6_ADDRSTRLEN] = "?";
  if (addr->sa_family == AF_INET && len >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
    auto* in = reinterpret_cast<const sockaddr_in*>(addr);
    inet_ntop(AF_INET, &in->sin_addr, host, sizeof(host));
    return std::string(host) + ":" + std::to_string(ntohs(in->sin_port));
  }
  if (addr->sa_family == AF_INET6 && len >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
    auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
    inet_ntop(AF_INET6, &in6->sin6_addr, host, sizeof(host));
    return "[" + std::string(host) + "]:" + std::to_string(ntohs(in6->sin6_port));
  }
  return "(address family " + std::to_string(addr->sa_family) + ")";
}

static void Refuse(const char* what, const sockaddr* addr, socklen_t len) {
  std::string msg = std::string("sandbox: refused ") + what + " to " + FormatSockAddr(addr, len) +
                    " (ROOK_SANDBOX=1 allows only 127.0.0.0/8)";
  ReportDiagnostic(__FILE__, __LINE__, msg.c_str());
  // Set last, because building and reporting the message may change errno.
  errno = EACCES;
}

int RookConnect(SOCKET s, const sockaddr* addr, socklen_t len) {
  if (!RookSandboxAllows(addr, len)) {
    Refuse("connect", addr, len);
    return SOCKET_ERROR;
  }
  return connect(s, addr, len);
}

ssize_t RookSendTo(SOCKET s, const void* data, std::size_t len, int flags, const sockaddr* addr, socklen_t addrLen) {
  // A null address sends to the peer the socket is already connected to. RookSandboxAllows answers
  // FALSE for null inside the sandbox, so without the first test such sends would all be refused.
  if (addr && !RookSandboxAllows(addr, addrLen)) {
    Refuse("datagram", addr, addrLen);
    return SOCKET_ERROR;
  }
  return sendto(s, data, len, flags, addr, addrLen);
}
