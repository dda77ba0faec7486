#pragma once
// Deposit and refund statistics (commands 35200-35300, node kind 42).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;

class CDepositQuery {
 public:
  explicit CDepositQuery(CSockWorker* pSock);
  virtual ~CDepositQuery();
  void ClearAll();

 protected:
  CSockWorker* m_pSock;
};
