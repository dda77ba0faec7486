#pragma once
// The request channel: the one call through which every manager talks to the
// server. It owns one connection of the network library, connects it from a
// worker thread so that a dead address holds the caller for at most
// kConnectBoundMs, sends a request with retries and keeps the reply of the last
// request until the caller releases it.

#include "COMMON/net/NetRecords.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <memory>

class CKelConnect;

class CSockWorker {
 public:
  // The longest a Connect holds its caller. The worker's own connect ends by this
  // deadline; no thread is ever killed.
  static constexpr DWORD kConnectBoundMs = 5000;

  CSockWorker();
  ~CSockWorker();
  CSockWorker(const CSockWorker&) = delete;
  CSockWorker& operator=(const CSockWorker&) = delete;

  // Closes any old connection and connects anew; nonzero when connected. Each
  // request is then tried up to `retries` times (at least once).
  BOOL Connect(const char* host, int port, HWND notifyWindow, DWORD notifyThread, int retries, int timeoutSeconds);
  // The window that receives message 2025 for server pushes and link events.
  void SetNotifyWindow(HWND window);
  // Closes and deletes the connection; always 1.
  BOOL Close();
  // FALSE once the link was lost, before anything is sent on it again.
  BOOL IsConnected() const;
  // The socket of the current connection, 0 without one.
  int GetSocket() const;

  // Sends one request: param is the request id answered (0 for a new request),
  // mode 1 a new request, waitReply 1 to wait for the reply, ack asks for
  // acknowledged sending. FALSE without a connection (no trace, last error
  // NETERR_NOT_CONNECTED) or when every try failed ("send data failed" in the
  // trace, the transport's error code as the thread's last error). A lost link
  // ends the request at once (NETERR_LINK_LOST: it may have reached the server)
  // and leaves the channel unconnected, so the next request fails at once. A
  // send-only request leaves the last reply untouched.
  BOOL SendRequest(DWORD code, const void* data, DWORD length, int param, int mode, int waitReply, DWORD timeoutMs,
                   BOOL ack);
  // The reply of the last request that waited for one: code = status (the row
  // count of a list reply), length, data (owned by the channel until released).
  const NETREPLY& GetReply() const { return m_reply; }
  void ReleaseReply();

  // Test seams: the bound of the connect wait, and a worker deadline (seconds)
  // that outlasts it, so that a test can see a worker left to end by itself.
  void SetConnectBoundForTest(DWORD ms, int workerSeconds = 0) {
    m_connectBoundMs = ms;
    m_workerSeconds = workerSeconds;
  }

 private:
  CKelConnect* m_connection = nullptr;
  NETREPLY m_reply{};
  BOOL m_connected = FALSE;
  int m_retries = 1;
  DWORD m_connectBoundMs = kConnectBoundMs;
  int m_workerSeconds = 0;
};

// A list reply carries `code` rows of rowSize bytes back to back: its length must
// be exactly count x rowSize. Anything else is refused whole and the caller's
// cache stays as it was.
BOOL IsValidListReply(const NETREPLY& reply, std::size_t rowSize);
template <class Row>
BOOL IsValidListReply(const NETREPLY& reply) {
  return IsValidListReply(reply, sizeof(Row));
}
