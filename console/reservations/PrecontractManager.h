#pragma once
// Reservations (request family 0x270000, commands 34201-34299).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;
struct NETNOTIFY;

class CPrecontractManager {
 public:
  explicit CPrecontractManager(CSockWorker* pSock);
  virtual ~CPrecontractManager();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);

 protected:
  CSockWorker* m_pSock;
};
