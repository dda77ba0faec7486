#pragma once
// One blocking TCP socket of the file transfer. Connects and every receive and
// send have a time-out, so a server that stays silent ends the operation instead
// of holding its thread; Shutdown may be called from another thread to wake a
// blocked call (the way a transfer is cancelled).

#include "platform/win/Sockets.h"
#include "platform/win/WinTypes.h"

#include <mutex>

// Default time-outs, in milliseconds.
inline constexpr DWORD kRawConnectTimeoutMs = 5000;
inline constexpr DWORD kRawIoTimeoutMs = 30000;

class CRawSocket {
 public:
  CRawSocket() = default;
  virtual ~CRawSocket();
  CRawSocket(const CRawSocket&) = delete;
  CRawSocket& operator=(const CRawSocket&) = delete;

  // A TCP socket; with a port other than 0 also bound to it (the socket is closed
  // when that fails).
  virtual BOOL Create(int port = 0);
  virtual int Close();
  virtual BOOL Listen(int backlog);
  virtual SOCKET Accept();
  // A dotted IPv4 address or a name (first IPv4 address; an unknown name fails
  // with WSAEINVAL). FALSE at once without a socket. Waits at most the connect
  // time-out (WSAETIMEDOUT).
  virtual BOOL Connect(const char* host, int port);
  // size when every byte arrived, 0 when the peer closed first, -1 on an error or
  // a time-out (WSAETIMEDOUT).
  virtual int ReceiveAll(void* buffer, int size);
  // length when every byte went out, 0 when send accepted nothing, -1 on an error.
  virtual int SendAll(const void* data, int length);
  // One recv: bytes received, 0 when the peer closed, -1 on an error or time-out.
  virtual int Receive(void* buffer, int size);
  virtual int Send(const void* data, int length);
  virtual void Attach(SOCKET s);
  // Binds to any local address, then sets no-linger and keep-alive.
  virtual BOOL Bind(int port);
  BOOL SetOption(int level, int name, int value);

  SOCKET GetHandle() const { return m_socket; }
  // The local port after Bind or Listen (0 when none).
  int GetLocalPort() const;
  void SetTimeouts(DWORD connectMs, DWORD ioMs) {
    m_connectTimeoutMs = connectMs;
    m_ioTimeoutMs = ioMs;
  }
  // Wakes a call blocked on this socket from another thread; the handle stays open.
  void Shutdown();
  // TRUE when the last failed call ran out of time.
  BOOL TimedOut() const { return m_timedOut; }

 protected:
  SOCKET m_socket = INVALID_SOCKET;

 private:
  // Waits until the socket is ready for `events` (poll); false on a time-out or error.
  bool WaitReady(short events, DWORD ms);

  std::mutex m_handleLock;  // Close against Shutdown from another thread
  DWORD m_connectTimeoutMs = kRawConnectTimeoutMs;
  DWORD m_ioTimeoutMs = kRawIoTimeoutMs;
  BOOL m_timedOut = FALSE;
};
