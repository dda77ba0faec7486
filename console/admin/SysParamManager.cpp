#include "console/admin/SysParamManager.h"

CSysParamManager::CSysParamManager(CSockWorker* pSock) : m_pSock(pSock) {}
CSysParamManager::~CSysParamManager() = default;
void CSysParamManager::ClearAll() {}
int CSysParamManager::OnServerNotify(const NETNOTIFY*) {
  return 0;
}
int CSysParamManager::LoadConfig() {
  return 0;
}
int CSysParamManager::LoadLessonPeriods() {
  return 0;
}
