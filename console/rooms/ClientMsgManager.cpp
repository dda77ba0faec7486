#include "console/rooms/ClientMsgManager.h"

CClientMsgManager::CClientMsgManager(CSockWorker* pSock) : m_pSock(pSock) {}
CClientMsgManager::~CClientMsgManager() = default;
void CClientMsgManager::ClearAll() {}
int CClientMsgManager::OnServerNotify(const NETNOTIFY*) {
  return TRUE;
}
