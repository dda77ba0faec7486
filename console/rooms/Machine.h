#pragma once
// Rooms and machines (request family 0x220000, commands 32800-32900).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;
struct NETNOTIFY;

class CMachine {
 public:
  explicit CMachine(CSockWorker* pSock);
  virtual ~CMachine();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);
  // Rooms and machines after logon; 0 when loaded.
  int LoadAll();

 protected:
  CSockWorker* m_pSock;
};
