#include "console/rooms/SiteManager.h"

CSiteManager::CSiteManager(CSockWorker* pSock) : m_pSock(pSock) {}
CSiteManager::~CSiteManager() = default;
int CSiteManager::LoadSites() {
  return 0;
}
