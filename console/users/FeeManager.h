#pragma once
// Fee classes (request family 0x250000, commands 34001-34100).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;
struct NETNOTIFY;

class CFeeManager {
 public:
  explicit CFeeManager(CSockWorker* pSock);
  virtual ~CFeeManager();
  void ClearAll();
  int OnServerNotice(const NETNOTIFY* pNotify);
  int Load();

 protected:
  CSockWorker* m_pSock;
};
