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
  DWORD error = 0;  // without reply: the channel's error (0 when it is not known)
};

// Without reply: whether the request may still have reached the server, so
// that its outcome must be read back before anything is said or done again.
// Only a request the channel never sent (no link, or nothing packed) is known
// not to have been done.
bool MayHaveReachedServer(const UserReply& r);

// Brings the link back when it was lost: the console's own reconnect (a new
// connection and the administrator logged on again) through the frame host,
// tried kRecoverTries times with the pauses of kRecoverPausesMs between them.
// A wait on the user-interface thread keeps the screen painted. TRUE when the
// link is up again.
inline constexpr int kRecoverTries = 4;
inline constexpr DWORD kRecoverPausesMs[kRecoverTries - 1] = {1000, 2000, 4000};
using LinkRecovery = std::function<BOOL()>;
LinkRecovery HostLinkRecovery();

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
