#include "console/rooms/Machine.h"

CMachine::CMachine(CSockWorker* pSock) : m_pSock(pSock) {}
CMachine::~CMachine() = default;
void CMachine::ClearAll() {}
int CMachine::OnServerNotify(const NETNOTIFY*) {
  return 0;
}
int CMachine::LoadAll() {
  return 0;
}
