#pragma once
// Information-push columns and items (commands 42001-42100).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;

class CNewsManager {
 public:
  explicit CNewsManager(CSockWorker* pSock);
  virtual ~CNewsManager();
  int LoadColumns();
  int LoadItems();

 protected:
  CSockWorker* m_pSock;
};
