#include "console/reservations/CourseManager.h"

CCourseManager::CCourseManager(CSockWorker* pSock) : m_pSock(pSock) {}
CCourseManager::~CCourseManager() = default;
void CCourseManager::ClearCourses() {}
int CCourseManager::OnServerNotify(const NETNOTIFY*) {
  return 0;
}
