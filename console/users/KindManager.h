#pragma once
// Room and machine-time categories (commands 41001-41050).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;

class CKindManager {
 public:
  explicit CKindManager(CSockWorker* pSock);
  virtual ~CKindManager();

 protected:
  CSockWorker* m_pSock;
};
