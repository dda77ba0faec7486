#include "console/admin/CardTermManager.h"

CCardTermManager::CCardTermManager(CSockWorker* pSock) : m_pSock(pSock) {}
CCardTermManager::~CCardTermManager() = default;
void CCardTermManager::ClearAll() {}
int CCardTermManager::Load() {
  return 0;
}
