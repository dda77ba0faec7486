#pragma once
// How the area's managers send a request and read its reply: one call that
// copies the reply out of the request channel and releases it, so that no path
// forgets the release. Tests put a wrapper around it to lose or spoil replies.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <functional>
#include <vector>

class CSockWorker;

struct UserReply {
  BOOL ok = FALSE;   // FALSE: no reply (counts as 0x1000001)
  DWORD status = 0;  // the row count of a list reply
  std::vector<BYTE> data;
};

using UserExchange = std::function<UserReply(DWORD code, const void* body, DWORD length, DWORD timeoutMs)>;

// Sends through the channel (mode 1, waiting for the reply).
UserExchange SockExchange(CSockWorker* pSock);

inline constexpr DWORD kUserReplyMs = 60000;
inline constexpr DWORD kSyncReplyMs = 1200000;  // synchronisation and reconciliation

// The status a caller reports: the reply's, or 0x1000001 without one.
inline DWORD StatusOf(const UserReply& r) {
  return r.ok ? r.status : 0x1000001;
}
// A list reply: exactly status rows of rowSize bytes.
inline bool IsListOf(const UserReply& r, std::size_t rowSize) {
  return r.ok && static_cast<std::size_t>(r.status) * rowSize == r.data.size() && r.status <= 0x7FFFFFFF;
}
