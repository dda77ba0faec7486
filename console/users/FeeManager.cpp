#include "console/users/FeeManager.h"

CFeeManager::CFeeManager(CSockWorker* pSock) : m_pSock(pSock) {}
CFeeManager::~CFeeManager() = default;
void CFeeManager::ClearAll() {}
int CFeeManager::OnServerNotice(const NETNOTIFY*) {
  return 0;
}
int CFeeManager::Load() {
  return 0;
}
