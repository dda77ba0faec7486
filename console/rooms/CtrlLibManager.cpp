/*
 * Stores the socket worker for the client-control libraries; the loaders return 0 at once, without
 * sending a request or changing any state.
 */
#include "console/rooms/CtrlLibManager.h"

CCtrlLibManager::CCtrlLibManager(CSockWorker* pSock) : m_pSock(pSock) {}
CCtrlLibManager::~CCtrlLibManager() = default;
int CCtrlLibManager::LoadUrlLibraries() {
  return 0;
}
int CCtrlLibManager::LoadUrls(int) {
  return 0;
}
int CCtrlLibManager::LoadSoftwareLibraries() {
  return 0;
}
int CCtrlLibManager::LoadSoftware() {
  return 0;
}
int CCtrlLibManager::LoadPrograms() {
  return 0;
}
int CCtrlLibManager::LoadLibraryMembers() {
  return 0;
}
