#include "COMMON/net/AsyncClient.h"

#include "COMMON/net/NetRecords.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// A dotted address, or a name. Inside the sandbox only "localhost" is looked up,
// so that no name query leaves the computer.
bool ResolveHost(const char* host, in_addr* out) {
  if (inet_aton(host, out) != 0)
    return true;
  if (RookSandboxActive()) {
    if (std::strcmp(host, "localhost") != 0)
      return false;
    out->s_addr = htonl(INADDR_LOOPBACK);
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &result) != 0 || !result)
    return false;
  *out = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr;
  freeaddrinfo(result);
  return true;
}

void CloseQuietly(SOCKET s) {
  if (s == INVALID_SOCKET)
    return;
  const int saved = errno;
  closesocket(s);
  errno = saved;
}

}  // namespace

CAsyncClient::CAsyncClient() {
  m_sendBuffer.SetGrain(1024);
  m_recvBuffer.SetGrain(kReceiveGrain);
}

CAsyncClient::~CAsyncClient() {
  Stop();
  m_sendBuffer.Clear();
  m_recvBuffer.Clear();
}

int CAsyncClient::OnNetworkEvent(long events) {
  int result = 0;
  if ((events & FD_READ) && (result = OnReceive()) != 0)
    return result;
  if ((events & FD_WRITE) && (result = OnSend()) != 0)
    return result;
  if ((events & FD_CONNECT) && (result = OnConnect()) != 0)
    return result;
  if (events & FD_CLOSE)
    result = OnClose();
  return result;
}

BOOL CAsyncClient::Start(const char* host, int port) {
  if (m_thread)
    return FALSE;
  std::snprintf(m_host, sizeof m_host, "%s", host ? host : "");
  m_port = port;
  m_stopping.store(false);
  m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  m_stopEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_sendReady = CreateEvent(nullptr, FALSE, TRUE, nullptr);
  if (m_wakeFd < 0 || !m_stopEvent || !m_sendReady) {
    Stop();
    return FALSE;
  }
  m_thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &CAsyncClient::ThreadMain, this, 0, &m_threadId));
  if (!m_thread) {
    Stop();
    return FALSE;
  }
  return TRUE;
}

void CAsyncClient::Stop() {
  m_stopping.store(true, std::memory_order_release);
  if (m_stopEvent)
    SetEvent(m_stopEvent);
  Wake();
  if (m_thread) {
    // A handler that stops its own client must not wait for itself.
    if (GetCurrentThreadId() != m_threadId)
      WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
    m_threadId = 0;
  }
  {
    std::lock_guard<std::mutex> lock(m_socketLock);
    CloseRetiredLocked();
    CloseQuietly(m_socket.exchange(INVALID_SOCKET));
    m_armed = false;
    m_connectPending = false;
  }
  if (m_wakeFd >= 0) {
    close(m_wakeFd);
    m_wakeFd = -1;
  }
  for (HANDLE* h : {&m_stopEvent, &m_sendReady}) {
    if (*h) {
      CloseHandle(*h);
      *h = nullptr;
    }
  }
}

BOOL CAsyncClient::StopRequested() const {
  return m_stopping.load(std::memory_order_acquire) ? TRUE : FALSE;
}

void CAsyncClient::Wake() {
  if (m_wakeFd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(m_wakeFd, &one, sizeof one);
  }
}

void CAsyncClient::RetireLocked() {
  const SOCKET s = m_socket.exchange(INVALID_SOCKET);
  if (s != INVALID_SOCKET) {
    shutdown(s, SHUT_RDWR);
    m_retired.push_back(s);
  }
  m_armed = false;
  m_connectPending = false;
}

void CAsyncClient::CloseRetiredLocked() {
  for (SOCKET s : m_retired)
    CloseQuietly(s);
  m_retired.clear();
}

void CAsyncClient::AbandonSocket() {
  {
    std::lock_guard<std::mutex> lock(m_socketLock);
    RetireLocked();
  }
  Wake();
}

BOOL CAsyncClient::Connect(int timeoutSeconds) {
  if (IsConnected())
    return TRUE;
  AbandonSocket();  // a socket left from before
  m_closing.store(false);

  const SOCKET s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  if (s == INVALID_SOCKET)
    return FALSE;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(m_port));
  if (!ResolveHost(m_host, &addr.sin_addr)) {
    CloseQuietly(s);
    WSASetLastError(WSAEINVAL);
    return FALSE;
  }
  // Requests and acknowledgements are small and answered at once.
  const int one = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

  if (RookConnect(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno != EINPROGRESS) {
      CloseQuietly(s);
      return FALSE;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 0);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd p{s, POLLOUT, 0};
      const int r = poll(&p, 1, static_cast<int>(std::max<long long>(0, std::min<long long>(left, kEventWaitMs))));
      if (r > 0)
        break;
      if (r < 0 && errno != EINTR) {
        CloseQuietly(s);
        return FALSE;
      }
      if (left <= 0 || StopRequested()) {
        CloseQuietly(s);
        errno = ETIMEDOUT;
        return FALSE;
      }
    }
    // Writable also means failed: the socket error tells which.
    int error = 0;
    socklen_t len = sizeof error;
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
      CloseQuietly(s);
      errno = error ? error : ECONNREFUSED;
      return FALSE;
    }
  }
  {
    std::lock_guard<std::mutex> lock(m_socketLock);
    m_socket.store(s);
    m_armed = true;
    m_connectPending = true;
  }
  Wake();
  return TRUE;
}

unsigned CAsyncClient::ThreadMain(void* self) {
  static_cast<CAsyncClient*>(self)->ReceiveLoop();
  return 0;
}

void CAsyncClient::ReceiveLoop() {
  SOCKET polled = INVALID_SOCKET;
  for (;;) {
    if (StopRequested()) {
      Disconnect();
      return;
    }
    SOCKET fd = INVALID_SOCKET;
    bool connectNow = false;
    {
      std::lock_guard<std::mutex> lock(m_socketLock);
      CloseRetiredLocked();
      if (m_armed)
        fd = m_socket.load();
      connectNow = std::exchange(m_connectPending, false);
    }
    if (fd != polled) {
      polled = fd;
      m_peerGone = false;
    }
    if (connectNow) {
      if (OnNetworkEvent(FD_CONNECT) != 0)
        return;
      continue;
    }

    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {fd, POLLIN | POLLRDHUP, 0}};
    const nfds_t count = fd != INVALID_SOCKET ? 2 : 1;
    const int r = poll(fds, count, static_cast<int>(kEventWaitMs));
    if (r < 0) {
      if (errno == EINTR)
        continue;
      OnError(WSAGetLastError());
      return;
    }
    if (fds[0].revents & POLLIN) {
      std::uint64_t drained;
      [[maybe_unused]] ssize_t n = read(m_wakeFd, &drained, sizeof drained);
    }
    if (count < 2 || fds[1].revents == 0)
      continue;
    {
      // Abandoned while we polled it: no event for it.
      std::lock_guard<std::mutex> lock(m_socketLock);
      if (!m_armed || m_socket.load() != fd)
        continue;
    }
    if (fds[1].revents & POLLNVAL) {
      OnError(WSAENOTSOCK);
      return;
    }
    long events = FD_READ;
    if (fds[1].revents & (POLLRDHUP | POLLHUP | POLLERR)) {
      events |= FD_CLOSE;
      m_closing.store(true);  // a send stuck on the dead socket gives up (OnClose waits for it)
    }
    int result = OnNetworkEvent(events);
    // The stream ended under the read without a close flag from poll: the close
    // is still reported, once.
    if (result == 0 && m_peerGone && !(events & FD_CLOSE)) {
      events |= FD_CLOSE;
      m_closing.store(true);
      result = OnNetworkEvent(FD_CLOSE);
    }
    if (events & FD_CLOSE) {
      // The peer is gone: the socket is retired, so that the next send fails at
      // once instead of writing into a dead connection and waiting for a reply.
      std::lock_guard<std::mutex> lock(m_socketLock);
      if (m_socket.load() == fd)
        RetireLocked();
    }
    if (result != 0)
      return;
  }
}

int CAsyncClient::OnReceive() {
  if (FramesInPlace())
    return ReceiveInPlace();
  for (;;) {
    const DWORD got = ReceiveAll(kReceiveBatch);
    while (m_recvBuffer.GetLength() > 4) {
      const DWORD length = ReadLe32(m_recvBuffer.Peek(0));
      if (!CheckFrameLength(length))
        return RefuseFrame();
      if (length == 0)
        return 0;
      if (static_cast<std::uint64_t>(m_recvBuffer.GetLength()) < static_cast<std::uint64_t>(length) + 4)
        break;  // the rest comes with a later read
      m_recvBuffer.Skip(4);
      BYTE* data = nullptr;
      DWORD n = 0;
      OnFrame(length, &data, &n);
      delete[] data;
    }
    // A long stream never empties the buffer (a piece of the next frame stays),
    // and appending would grow it by a grain each time it fills: start a fresh
    // block for the rest instead.
    if (m_recvBuffer.GetCapacity() > 2 * kReceiveGrain && m_recvBuffer.GetLength() > 0 &&
        m_recvBuffer.GetLength() <= NET_MAX_FRAME_BYTES)
      m_recvBuffer.Reserve(m_recvBuffer.GetLength());
    if (got < kReceiveBatch)
      return 0;  // drained for now
  }
}

int CAsyncClient::RefuseFrame() {
  // The stream cannot be framed any more: end the link and say why.
  AbandonSocket();
  return OnError(NET_BAD_FRAME_ERROR);
}

int CAsyncClient::ReceiveInPlace() {
  const SOCKET s = m_socket.load();
  if (s == INVALID_SOCKET)
    return 0;
  for (;;) {
    const ssize_t n = recv(s, m_scratch, kReadSize, 0);
    if (n > 0) {
      if (const int result = TakeRead(m_scratch, static_cast<DWORD>(n)))
        return result;
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
      m_peerGone = true;
    return 0;
  }
}

int CAsyncClient::TakeRead(const BYTE* p, DWORD n) {
  DWORD offset = 0;
  // A frame begun by an earlier read is completed in the receive buffer first.
  while (m_recvBuffer.GetLength() > 0 && offset < n) {
    if (m_recvBuffer.GetLength() <= 4) {
      const DWORD k = std::min<DWORD>(5 - m_recvBuffer.GetLength(), n - offset);
      m_recvBuffer.Write(p + offset, k);
      offset += k;
      if (m_recvBuffer.GetLength() <= 4)
        return 0;
    }
    const DWORD length = ReadLe32(m_recvBuffer.Peek(0));
    if (!CheckFrameLength(length))
      return RefuseFrame();
    if (length == 0) {
      m_recvBuffer.Write(p + offset, n - offset);  // the stream stands still here
      return 0;
    }
    const std::uint64_t whole = static_cast<std::uint64_t>(length) + 4;
    const DWORD k = static_cast<DWORD>(std::min<std::uint64_t>(whole - m_recvBuffer.GetLength(), n - offset));
    m_recvBuffer.Write(p + offset, k);
    offset += k;
    if (m_recvBuffer.GetLength() < whole)
      return 0;
    OnFrameInPlace(m_recvBuffer.Peek(4), length);
    m_recvBuffer.Skip(static_cast<DWORD>(whole));
  }
  // Whole frames are handled where they lie in the read block.
  while (n - offset > 4) {
    const DWORD length = ReadLe32(p + offset);
    if (!CheckFrameLength(length))
      return RefuseFrame();
    if (length == 0)
      break;
    if (static_cast<std::uint64_t>(n - offset) < static_cast<std::uint64_t>(length) + 4)
      break;
    OnFrameInPlace(p + offset + 4, length);
    offset += 4 + length;
  }
  if (offset < n)
    m_recvBuffer.Write(p + offset, n - offset);
  return 0;
}

int CAsyncClient::OnSend() {
  return 0;
}

int CAsyncClient::OnConnect() {
  m_connected.store(1);
  return 0;
}

int CAsyncClient::OnClose() {
  m_connected.store(0);
  // The send buffer is the sender's while it holds the send-ready event.
  if (m_sendReady && WaitForSingleObject(m_sendReady, INFINITE) == WAIT_OBJECT_0) {
    m_sendBuffer.Clear();
    SetEvent(m_sendReady);
  }
  m_recvBuffer.Clear();
  return 0;
}

int CAsyncClient::OnError(int code) {
  return 1;
}

int CAsyncClient::Disconnect() {
  OnClose();
  return 1;
}

BOOL CAsyncClient::CheckFrameLength(DWORD length) {
  return TRUE;
}

BOOL CAsyncClient::OnFrame(DWORD length, BYTE** outData, DWORD* outLength) {
  *outData = nullptr;
  *outLength = 0;
  if (m_recvBuffer.GetLength() < length)
    return FALSE;
  BYTE* data = new BYTE[length ? length : 1];
  m_recvBuffer.Read(data, length);
  *outData = data;
  *outLength = length;
  return TRUE;
}

BOOL CAsyncClient::SendBuffer(int* outSent, DWORD pauseMs) {
  m_sent = 0;
  BOOL ok = TRUE;
  const SOCKET s = m_socket.load();
  while (m_sendBuffer.GetLength() > 0) {
    if (s == INVALID_SOCKET || m_socket.load() != s) {
      errno = ENOTSOCK;
      ok = FALSE;
      break;
    }
    const ssize_t n = send(s, m_sendBuffer.Peek(0), m_sendBuffer.GetLength(), MSG_NOSIGNAL);
    if (n > 0) {
      m_sent += static_cast<int>(n);
      m_sendBuffer.Skip(static_cast<DWORD>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      // A stopping client gives up rather than wait for a peer that never reads,
      // and so does one whose peer has gone.
      if (StopRequested() || m_closing.load()) {
        ok = FALSE;
        break;
      }
      pollfd p{s, POLLOUT, 0};
      poll(&p, 1, static_cast<int>(kSendRetryMs));
      continue;
    }
    const int saved = errno;
    AbandonSocket();
    errno = saved;
    m_sent = 0;
    ok = FALSE;
    break;
  }
  // Emptied before the event is given back, so that the next holder starts clean.
  if (!ok)
    m_sendBuffer.Clear();
  if (outSent)
    *outSent = m_sent;
  if (pauseMs)
    Sleep(pauseMs);
  if (m_sendReady)
    SetEvent(m_sendReady);
  return ok;
}

BOOL CAsyncClient::SendRaw(const BYTE* data, DWORD length, int* outSent, DWORD pauseMs) {
  if (!m_sendReady || WaitForSingleObject(m_sendReady, INFINITE) != WAIT_OBJECT_0)
    return FALSE;
  m_sendBuffer.Clear();
  BYTE prefix[4];
  WriteLe32(prefix, length);
  m_sendBuffer.Write(prefix, sizeof prefix);
  if (length)
    m_sendBuffer.Write(data, length);
  return SendBuffer(outSent, pauseMs);
}

DWORD CAsyncClient::ReceiveAll(DWORD limit) {
  DWORD total = 0;
  const SOCKET s = m_socket.load();
  if (s == INVALID_SOCKET)
    return 0;
  while (total < limit) {
    const ssize_t n = recv(s, m_scratch, kReadSize, 0);
    if (n > 0) {
      m_recvBuffer.Write(m_scratch, static_cast<DWORD>(n));
      total += static_cast<DWORD>(n);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
      m_peerGone = true;
    break;
  }
  return total;
}
