#pragma once
// Messages from client users (family 0x120000, commands 35601-35700).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;
struct NETNOTIFY;

class CClientMsgManager {
 public:
  explicit CClientMsgManager(CSockWorker* pSock);
  virtual ~CClientMsgManager();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);

 protected:
  CSockWorker* m_pSock;
};
