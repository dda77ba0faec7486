#include "COMMON/SockWorker.h"

#include "COMMON/net/Connection.h"
#include "COMMON/net/NetUtil.h"
#include "COMMON/trace/Trace.h"
#include "platform/win/Sync.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace {

// What a connect worker needs and leaves. Each Connect has a block of its own, so
// channels may connect at the same time; the worker and the caller share it, and
// whichever finishes last frees it.
struct ConnectBlock {
  std::mutex lock;
  std::string host;
  int port = 0;
  HWND window = nullptr;
  DWORD thread = 0;
  int timeoutSeconds = 0;
  HANDLE done = nullptr;   // set by the worker when it has finished
  bool abandoned = false;  // the caller stopped waiting: the worker cleans up alone
  CKelConnect* connection = nullptr;
  BOOL connected = FALSE;

  ~ConnectBlock() {
    if (done)
      CloseHandle(done);
  }
};

DWORD ConnectWorker(LPVOID param) {
  auto* holder = static_cast<std::shared_ptr<ConnectBlock>*>(param);
  std::shared_ptr<ConnectBlock> block = std::move(*holder);
  delete holder;

  // The server link: no key, no cipher, no compression, 3 tries, 500 ms per ack.
  auto* connection = new CKelConnect(nullptr, 0, 0, 0, 3, 500);
  BOOL ok = connection->Connect(block->host.c_str(), block->port, block->window, block->thread, block->timeoutSeconds);

  std::unique_lock<std::mutex> guard(block->lock);
  if (block->abandoned) {
    guard.unlock();
    connection->SetNotify(nullptr, 0);  // nobody waits for this link: its close is no news
    connection->Close();
    delete connection;
    return 0;
  }
  block->connection = connection;
  block->connected = ok;
  SetEvent(block->done);
  return 0;
}

}  // namespace

CSockWorker::CSockWorker() = default;

CSockWorker::~CSockWorker() {
  Close();
  ReleaseReply();
}

BOOL CSockWorker::Connect(const char* host, int port, HWND notifyWindow, DWORD notifyThread, int retries,
                          int timeoutSeconds) {
  m_connected = FALSE;
  Close();
  m_retries = std::max(retries, 1);

  auto block = std::make_shared<ConnectBlock>();
  block->host = host ? host : "";
  block->port = port;
  block->window = notifyWindow;
  block->thread = notifyThread;
  // The worker's own deadline lies inside the bound of this wait.
  int boundSeconds = static_cast<int>(std::max<DWORD>(m_connectBoundMs / 1000, 1));
  block->timeoutSeconds = timeoutSeconds > 0 ? std::min(timeoutSeconds, boundSeconds) : boundSeconds;
  if (m_workerSeconds > 0)
    block->timeoutSeconds = m_workerSeconds;
  block->done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  if (!block->done)
    return FALSE;

  auto* holder = new std::shared_ptr<ConnectBlock>(block);
  HANDLE worker = CreateThread(nullptr, 64 * 1024, ConnectWorker, holder, 0, nullptr);
  if (!worker) {
    delete holder;
    return FALSE;
  }
  CloseHandle(worker);

  DWORD wait = WaitForSingleObject(block->done, m_connectBoundMs);
  std::lock_guard<std::mutex> guard(block->lock);
  if (wait != WAIT_OBJECT_0 && !block->connection) {
    // Left to finish by itself; it closes what it made.
    block->abandoned = true;
    return FALSE;
  }
  m_connection = block->connection;
  m_connected = block->connected;
  return m_connected;
}

void CSockWorker::SetNotifyWindow(HWND window) {
  if (m_connection)
    m_connection->SetNotify(window, 0);
}

BOOL CSockWorker::Close() {
  if (m_connection) {
    m_connection->Close();
    delete m_connection;
    m_connection = nullptr;
  }
  m_connected = FALSE;
  return TRUE;
}

BOOL CSockWorker::IsConnected() const {
  return m_connection && m_connected && !m_connection->LinkLost();
}

int CSockWorker::GetSocket() const {
  return m_connection ? m_connection->GetSocket() : 0;
}

BOOL CSockWorker::SendRequest(DWORD code, const void* data, DWORD length, int param, int mode, int waitReply,
                              DWORD timeoutMs, BOOL ack) {
  if (!m_connection || !m_connected || m_connection->LinkLost()) {
    // A channel whose link went is marked so: nothing is sent until a new Connect.
    m_connected = FALSE;
    SetLastError(NETERR_NOT_CONNECTED);
    return FALSE;
  }
  NETLINKHEADER header{GetSocket(), param, waitReply};
  NETREPLY message{0, static_cast<std::int32_t>(code), length, static_cast<BYTE*>(const_cast<void*>(data))};
  DWORD error = 0;
  for (int i = 0; i < m_retries; ++i) {
    NETREPLY reply{};
    if (m_connection->SendRequest(&header, &message, &reply, timeoutMs, mode, ack)) {
      if (waitReply) {
        // The new reply replaces the last one; its data is not left behind.
        ReleaseReply();
        m_reply = reply;
      }
      return TRUE;
    }
    error = GetLastError();
    // The link is gone (lost while waiting, or a send error closed it): no try
    // is repeated on it, and the channel counts as unconnected from now.
    if (error == NETERR_LINK_LOST || error == NETERR_NOT_CONNECTED || error == NETERR_SEND_FAILED ||
        m_connection->LinkLost()) {
      m_connected = FALSE;
      break;
    }
  }
  TRACE("send data failed");
  SetLastError(error);
  return FALSE;
}

void CSockWorker::ReleaseReply() {
  FreeReply(&m_reply);
}

BOOL IsValidListReply(const NETREPLY& reply, std::size_t rowSize) {
  if (rowSize == 0 || reply.code < 0)
    return FALSE;
  if (static_cast<std::uint64_t>(reply.code) * rowSize != reply.length)
    return FALSE;
  return reply.length == 0 || reply.data != nullptr;
}
