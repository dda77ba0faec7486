#pragma once
// Queries and statistics (commands 35000-35100).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;

class CQueryManager {
 public:
  explicit CQueryManager(CSockWorker* pSock);
  virtual ~CQueryManager();
  void ClearAll();

 protected:
  CSockWorker* m_pSock;
};
