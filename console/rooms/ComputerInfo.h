#pragma once
// Machine inventory.
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;

class CComputerInfo {
 public:
  explicit CComputerInfo(CSockWorker* pSock);
  virtual ~CComputerInfo();
  void ClearAll();

 protected:
  CSockWorker* m_pSock;
};
