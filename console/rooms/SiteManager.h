#pragma once
// Sites and branch servers (commands 43100-43150).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;

class CSiteManager {
 public:
  explicit CSiteManager(CSockWorker* pSock);
  virtual ~CSiteManager();
  int LoadSites();

 protected:
  CSockWorker* m_pSock;
};
