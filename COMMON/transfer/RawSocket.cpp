#include "COMMON/transfer/RawSocket.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

CRawSocket::~CRawSocket() {
  if (m_socket != INVALID_SOCKET)
    Close();
}

BOOL CRawSocket::Create(int port) {
  const SOCKET s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s == INVALID_SOCKET) {
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> hold(m_handleLock);
    m_socket = s;
  }
  if (port != 0 && !Bind(port)) {
    const int error = errno;
    Close();
    errno = error;
    return FALSE;
  }
  return TRUE;
}

int CRawSocket::Close() {
  std::lock_guard<std::mutex> hold(m_handleLock);
  if (m_socket == INVALID_SOCKET)
    return SOCKET_ERROR;
  const int result = closesocket(m_socket);
  m_socket = INVALID_SOCKET;
  return result;
}

void CRawSocket::Shutdown() {
  std::lock_guard<std::mutex> hold(m_handleLock);
  if (m_socket != INVALID_SOCKET)
    shutdown(m_socket, SHUT_RDWR);
}

BOOL CRawSocket::Listen(int backlog) {
  return m_socket != INVALID_SOCKET && listen(m_socket, backlog) == 0;
}

SOCKET CRawSocket::Accept() {
  if (m_socket == INVALID_SOCKET)
    return INVALID_SOCKET;
  return accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
}

bool CRawSocket::WaitReady(short events, DWORD ms) {
  pollfd p{m_socket, events, 0};
  for (;;) {
    const int n = poll(&p, 1, static_cast<int>(ms));
    if (n > 0)
      return true;
    if (n == 0) {
      m_timedOut = TRUE;
      errno = ETIMEDOUT;
      return false;
    }
    if (errno != EINTR) {
      return false;
    }
  }
}

BOOL CRawSocket::Connect(const char* host, int port) {
  m_timedOut = FALSE;
  if (m_socket == INVALID_SOCKET || !host || port <= 0 || port > 65535) {
    errno = m_socket == INVALID_SOCKET ? ENOTSOCK : EINVAL;
    return FALSE;
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (inet_pton(AF_INET, host, &addr.sin_addr) != 1) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
      errno = EINVAL;
      return FALSE;
    }
    addr.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
  }
  // Non-blocking for the connect only, so that it has a deadline.
  const int flags = fcntl(m_socket, F_GETFL);
  fcntl(m_socket, F_SETFL, flags | O_NONBLOCK);
  BOOL ok = FALSE;
  if (RookConnect(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    ok = TRUE;
  } else if (errno == EINPROGRESS) {
    if (WaitReady(POLLOUT, m_connectTimeoutMs)) {
      int error = 0;
      socklen_t len = sizeof error;
      getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &len);
      if (error == 0)
        ok = TRUE;
      else
        errno = error;
    }
  } else {
  }
  fcntl(m_socket, F_SETFL, flags);
  return ok;
}

int CRawSocket::Receive(void* buffer, int size) {
  m_timedOut = FALSE;
  if (m_socket == INVALID_SOCKET || size < 0) {
    errno = ENOTSOCK;
    return -1;
  }
  // Bytes already there are taken at once; only an empty socket waits, and never
  // longer than the time-out.
  for (;;) {
    const ssize_t n = recv(m_socket, buffer, static_cast<std::size_t>(size), MSG_DONTWAIT);
    if (n >= 0)
      return static_cast<int>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitReady(POLLIN, m_ioTimeoutMs))
        return -1;
      continue;
    }
    if (errno != EINTR)
      return -1;
  }
}

int CRawSocket::Send(const void* data, int length) {
  m_timedOut = FALSE;
  if (m_socket == INVALID_SOCKET || length < 0) {
    errno = ENOTSOCK;
    return -1;
  }
  for (;;) {
    const ssize_t n = send(m_socket, data, static_cast<std::size_t>(length), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0)
      return static_cast<int>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitReady(POLLOUT, m_ioTimeoutMs))
        return -1;
      continue;
    }
    if (errno != EINTR)
      return -1;
  }
}

int CRawSocket::ReceiveAll(void* buffer, int size) {
  auto* p = static_cast<char*>(buffer);
  int done = 0;
  while (done < size) {
    const int n = Receive(p + done, size - done);
    if (n <= 0)
      return n;
    done += n;
  }
  return size;
}

int CRawSocket::SendAll(const void* data, int length) {
  const auto* p = static_cast<const char*>(data);
  int done = 0;
  while (done < length) {
    const int n = Send(p + done, length - done);
    if (n <= 0)
      return n;
    done += n;
  }
  return length;
}

void CRawSocket::Attach(SOCKET s) {
  std::lock_guard<std::mutex> hold(m_handleLock);
  if (m_socket != INVALID_SOCKET && m_socket != s)
    closesocket(m_socket);
  m_socket = s;
}

BOOL CRawSocket::Bind(int port) {
  if (m_socket == INVALID_SOCKET)
    return FALSE;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_ANY);
  if (bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    return FALSE;
  }
  // SO_DONTLINGER: a close returns at once and the system sends what is left.
  linger l{0, 0};
  setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  return SetOption(SOL_SOCKET, SO_KEEPALIVE, 1);
}

BOOL CRawSocket::SetOption(int level, int name, int value) {
  return m_socket != INVALID_SOCKET && setsockopt(m_socket, level, name, &value, sizeof value) == 0;
}

int CRawSocket::GetLocalPort() const {
  if (m_socket == INVALID_SOCKET)
    return 0;
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (getsockname(m_socket, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    return 0;
  return ntohs(addr.sin_port);
}
