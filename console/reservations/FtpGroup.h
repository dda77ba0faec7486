#pragma once
// Homework directories (request family 0x2F1000, commands 33101-33200).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;
struct NETNOTIFY;

class CFtpGroup {
 public:
  explicit CFtpGroup(CSockWorker* pSock);
  virtual ~CFtpGroup();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);

 protected:
  CSockWorker* m_pSock;
};
