#pragma once
// The link with notifications: every server push, the loss of the link and a
// link error are posted as message 2025 (WM_NETNOTIFY) to a notify window
// and/or thread. wParam is a NETLINKHEADER*, lParam a NETREPLY*, both allocated
// here and owned by the receiver once the post succeeded; FreeNetNotify releases
// them. Link events: code 1 (closed; no data) and code 2 (error; the 4-byte
// error code as data). One event is posted per loss of a link.

#include "COMMON/net/NetRecords.h"
#include "COMMON/net/SyncClient.h"

inline constexpr UINT WM_NETNOTIFY = WM_USER + 1001;  // 2025
inline constexpr std::int32_t NETEVENT_CLOSED = 1;
inline constexpr std::int32_t NETEVENT_ERROR = 2;

// Frees the records of one message 2025: the reply's data, the reply, the header.
void FreeNetNotify(WPARAM wParam, LPARAM lParam);

// Pushes that replace each other: a push of this code carries one whole record
// whose 32-bit id lies at idOffset of the data (at least minLength bytes), and
// the last one for a record is all that counts. While several of them wait
// for the GUI thread, the receiver may keep only the last (see
// NetNotifyMergeKey). Each area registers its own pushes; safe from any thread.
void RegisterReplacingPush(std::int32_t code, DWORD idOffset, DWORD minLength);
// The merge key of a message 2025 (wParam the link header, lParam the reply):
// the code and record id of a registered push, 0 for anything else (link
// events, other pushes, a record too short to hold its id).
std::uint64_t NetNotifyMergeKey(const MSG& msg);

class CKelClient : public CSyncClient {
 public:
  CKelClient(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod, int tryCount,
             int ackWaitMs);
  ~CKelClient() override;

  int OnConnect() override;
  int OnClose() override;
  int OnError(int code) override;
  BOOL OnServerMessage(BYTE* message, DWORD length) override;

  BOOL SetPackParams(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod);
  void SetNotify(HWND window, DWORD thread);
  // Stores the notify targets and starts the client.
  BOOL Open(const char* host, int port, HWND window, DWORD thread);

 private:
  // Posts one message 2025 to each target, each with records of its own; takes
  // ownership of `link` and `reply`.
  void Post(NETLINKHEADER* link, NETREPLY* reply);
  void PostLinkEvent(std::int32_t code, const BYTE* data, DWORD length);

  std::atomic<HWND> m_notifyWindow{nullptr};
  std::atomic<DWORD> m_notifyThread{0};
  std::mutex m_paramsLock;  // the pack parameters are read by the receive thread
  const BYTE* m_keyBlock;
  int m_keyBits;
  DWORD m_cipherMethod;
  DWORD m_compressionMethod;
  std::atomic<LONG> m_linkUp{0};  // a connect succeeded and its loss is not yet reported
  std::atomic<SOCKET> m_linkSocket{0};
};
