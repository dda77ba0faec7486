#pragma once
// Class groups, classes and users (commands 32901-33020).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;

class CRookUser {
 public:
  explicit CRookUser(CSockWorker* pSock);
  virtual ~CRookUser();
  void ClearAll();
  int Load();

 protected:
  CSockWorker* m_pSock;
};
