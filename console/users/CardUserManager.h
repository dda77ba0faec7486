#pragma once
// Users swiped in at the console's card desk (family 0x2E0000, commands 35500-35550).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;
struct NETNOTIFY;

class CCardUserManager {
 public:
  explicit CCardUserManager(CSockWorker* pSock);
  virtual ~CCardUserManager();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);

 protected:
  CSockWorker* m_pSock;
};
