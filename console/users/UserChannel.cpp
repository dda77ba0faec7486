/*
 * Wraps the socket channel and the host's reconnect into callable objects, so that managers depend
 * on neither directly.
 */
#include "console/users/UserChannel.h"

#include "COMMON/SockWorker.h"
#include "COMMON/net/NetRecords.h"
#include "console/core/FrameHost.h"
#include "platform/win/Sync.h"

UserExchange SockExchange(CSockWorker* pSock) {
  // Only the pointer is captured, so the worker must outlive the returned function.
  return [pSock](DWORD code, const void* body, DWORD length, DWORD timeoutMs) {
    UserReply r;
    if (!pSock) {
      r.error = NETERR_NOT_CONNECTED;
      return r;
    }
    if (!pSock->SendRequest(code, body, length, 0, 1, 1, timeoutMs, FALSE)) {
      r.error = GetLastError();
      return r;
    }
    // The data belongs to the channel, so it is copied out before ReleaseReply.
    const NETREPLY& reply = pSock->GetReply();
    r.ok = TRUE;
    r.status = static_cast<DWORD>(reply.code);
    if (reply.data && reply.length)
      r.data.assign(reply.data, reply.data + reply.length);
    pSock->ReleaseReply();
    return r;
  };
}

bool MayHaveReachedServer(const UserReply& r) {
  return !r.ok && r.error != NETERR_NOT_CONNECTED && r.error != NETERR_PACK_FAILED;
}

LinkRecovery HostLinkRecovery() {
  return [] {
    CFrameHost* host = GetFrameHost();
    if (!host || !host->IsLoggedIn())
      return FALSE;
    for (int i = 0; i < kRecoverTries; ++i) {
      if (i > 0) {
        // Paint goes on while we wait; input is held, as in any request.
        HANDLE never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        // Nobody signals this event, so the wait runs its full time: 1, 2 and 4 seconds before
        // tries two, three and four.
        WaitForSingleObject(never, kRecoverPausesMs[i - 1]);
        CloseHandle(never);
      }
      if (host->Reconnect())
        return TRUE;
    }
    return FALSE;
  };
}
