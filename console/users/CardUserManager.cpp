#include "console/users/CardUserManager.h"

CCardUserManager::CCardUserManager(CSockWorker* pSock) : m_pSock(pSock) {}
CCardUserManager::~CCardUserManager() = default;
void CCardUserManager::ClearAll() {}
int CCardUserManager::OnServerNotify(const NETNOTIFY*) {
  return TRUE;
}
