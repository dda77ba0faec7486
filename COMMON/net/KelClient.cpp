#include "COMMON/net/KelClient.h"

#include "COMMON/net/NetUtil.h"
#include "COMMON/net/Packager.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct ReplacingPush {
  std::int32_t code;
  DWORD idOffset;
  DWORD minLength;
};
std::mutex g_replacingLock;
std::vector<ReplacingPush> g_replacing;  // guarded by g_replacingLock

void FreeRecords(NETLINKHEADER* link, NETREPLY* reply) {
  if (reply) {
    FreeReply(reply);
    delete reply;
  }
  delete link;
}

NETREPLY* CopyReply(const NETREPLY* reply) {
  auto* copy = new NETREPLY(*reply);
  copy->data = nullptr;
  if (reply->length && reply->data) {
    copy->data = AllocReplyData(reply->length);
    std::memcpy(copy->data, reply->data, reply->length);
  }
  return copy;
}

}  // namespace

void FreeNetNotify(WPARAM wParam, LPARAM lParam) {
  FreeRecords(reinterpret_cast<NETLINKHEADER*>(wParam), reinterpret_cast<NETREPLY*>(lParam));
}

void RegisterReplacingPush(std::int32_t code, DWORD idOffset, DWORD minLength) {
  std::lock_guard<std::mutex> lock(g_replacingLock);
  for (ReplacingPush& p : g_replacing) {
    if (p.code == code) {
      p = ReplacingPush{code, idOffset, minLength};
      return;
    }
  }
  g_replacing.push_back(ReplacingPush{code, idOffset, minLength});
}

std::uint64_t NetNotifyMergeKey(const MSG& msg) {
  if (msg.message != WM_NETNOTIFY || !msg.wParam || !msg.lParam)
    return 0;
  const auto* reply = reinterpret_cast<const NETREPLY*>(msg.lParam);
  if (reply->code == NETEVENT_CLOSED || reply->code == NETEVENT_ERROR || !reply->data)
    return 0;
  std::lock_guard<std::mutex> lock(g_replacingLock);
  for (const ReplacingPush& p : g_replacing) {
    if (p.code != reply->code)
      continue;
    if (reply->length < p.minLength || reply->length < p.idOffset + 4)
      return 0;
    const std::uint32_t id = ReadLe32(reply->data + p.idOffset);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.code)) << 32) | id;
  }
  return 0;
}

CKelClient::CKelClient(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod, int tryCount,
                       int ackWaitMs)
    : CSyncClient(tryCount, ackWaitMs),
      m_keyBlock(keyBlock),
      m_keyBits(keyBits),
      m_cipherMethod(cipherMethod),
      m_compressionMethod(compressionMethod) {}

CKelClient::~CKelClient() {
  // The receive thread posts the close through this class: stop it while it is whole.
  Stop();
}

BOOL CKelClient::SetPackParams(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod) {
  std::lock_guard<std::mutex> lock(m_paramsLock);
  m_keyBlock = keyBlock;
  m_keyBits = keyBits;
  m_cipherMethod = cipherMethod;
  m_compressionMethod = compressionMethod;
  return TRUE;
}

void CKelClient::SetNotify(HWND window, DWORD thread) {
  m_notifyWindow.store(window);
  m_notifyThread.store(thread);
}

BOOL CKelClient::Open(const char* host, int port, HWND window, DWORD thread) {
  SetNotify(window, thread);
  return IsStarted() ? TRUE : Start(host, port);
}

int CKelClient::OnConnect() {
  m_linkSocket.store(GetSocket());
  m_linkUp.store(1);
  return CSyncClient::OnConnect();
}

void CKelClient::Post(NETLINKHEADER* link, NETREPLY* reply) {
  const HWND window = m_notifyWindow.load();
  const DWORD thread = m_notifyThread.load();
  NETLINKHEADER* threadLink = nullptr;
  NETREPLY* threadReply = nullptr;
  if (window && thread) {
    threadLink = new NETLINKHEADER(*link);
    threadReply = CopyReply(reply);
  } else if (thread) {
    threadLink = link;
    threadReply = reply;
    link = nullptr;
    reply = nullptr;
  }
  if (window) {
    if (!PostMessage(window, WM_NETNOTIFY, reinterpret_cast<WPARAM>(link), reinterpret_cast<LPARAM>(reply)))
      FreeRecords(link, reply);
  } else {
    FreeRecords(link, reply);
  }
  if (threadLink && !PostThreadMessage(thread, WM_NETNOTIFY, reinterpret_cast<WPARAM>(threadLink),
                                       reinterpret_cast<LPARAM>(threadReply)))
    FreeRecords(threadLink, threadReply);
}

void CKelClient::PostLinkEvent(std::int32_t code, const BYTE* data, DWORD length) {
  if (!m_notifyWindow.load() && !m_notifyThread.load())
    return;
  auto* link = new NETLINKHEADER{static_cast<std::int32_t>(m_linkSocket.load()), 0, 0};
  auto* reply = new NETREPLY{0, code, length, nullptr};
  if (length) {
    reply->data = AllocReplyData(length);
    std::memcpy(reply->data, data, length);
  }
  Post(link, reply);
}

int CKelClient::OnClose() {
  MarkLinkLost();
  if (m_linkUp.exchange(0))
    PostLinkEvent(NETEVENT_CLOSED, nullptr, 0);
  return CSyncClient::OnClose();
}

int CKelClient::OnError(int code) {
  m_linkUp.store(0);  // the error reports the loss; no close follows it
  MarkLinkLost();
  BYTE data[4];
  WriteLe32(data, static_cast<std::uint32_t>(code));
  PostLinkEvent(NETEVENT_ERROR, data, sizeof data);
  return CSyncClient::OnError(code);
}

BOOL CKelClient::OnServerMessage(BYTE* message, DWORD length) {
  if (!m_notifyWindow.load() && !m_notifyThread.load()) {
    delete[] message;
    return TRUE;
  }
  NETLINKHEADER* link = nullptr;
  NETREPLY* reply = nullptr;
  BOOL ok;
  {
    std::lock_guard<std::mutex> lock(m_paramsLock);
    ok = UnpackMessage(message, static_cast<int>(length), &link, &reply, m_keyBlock, m_keyBits, m_cipherMethod,
                       m_compressionMethod);
  }
  delete[] message;
  if (ok)
    Post(link, reply);  // a push that does not unpack is dropped
  return TRUE;
}
