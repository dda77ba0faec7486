#include "console/rooms/NewsManager.h"

CNewsManager::CNewsManager(CSockWorker* pSock) : m_pSock(pSock) {}
CNewsManager::~CNewsManager() = default;
int CNewsManager::LoadColumns() {
  return 0;
}
int CNewsManager::LoadItems() {
  return 0;
}
