#pragma once
// Card terminals (commands 35801-35900).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;

class CCardTermManager {
 public:
  explicit CCardTermManager(CSockWorker* pSock);
  virtual ~CCardTermManager();
  void ClearAll();
  int Load();

 protected:
  CSockWorker* m_pSock;
};
