#include "console/users/UserChannel.h"

#include "COMMON/SockWorker.h"

UserExchange SockExchange(CSockWorker* pSock) {
  return [pSock](DWORD code, const void* body, DWORD length, DWORD timeoutMs) {
    UserReply r;
    if (!pSock || !pSock->SendRequest(code, body, length, 0, 1, 1, timeoutMs, FALSE))
      return r;
    const NETREPLY& reply = pSock->GetReply();
    r.ok = TRUE;
    r.status = static_cast<DWORD>(reply.code);
    if (reply.data && reply.length)
      r.data.assign(reply.data, reply.data + reply.length);
    pSock->ReleaseReply();
    return r;
  };
}
