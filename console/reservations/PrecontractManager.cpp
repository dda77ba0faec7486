#include "console/reservations/PrecontractManager.h"

CPrecontractManager::CPrecontractManager(CSockWorker* pSock) : m_pSock(pSock) {}
CPrecontractManager::~CPrecontractManager() = default;
void CPrecontractManager::ClearAll() {}
int CPrecontractManager::OnServerNotify(const NETNOTIFY*) {
  return 0;
}
