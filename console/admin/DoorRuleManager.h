#pragma once
// Door-access rules (commands 37000-37100).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;

class CDoorRuleManager {
 public:
  explicit CDoorRuleManager(CSockWorker* pSock);
  virtual ~CDoorRuleManager();

 protected:
  CSockWorker* m_pSock;
};
