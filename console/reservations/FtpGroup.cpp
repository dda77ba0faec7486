#include "console/reservations/FtpGroup.h"

CFtpGroup::CFtpGroup(CSockWorker* pSock) : m_pSock(pSock) {}
CFtpGroup::~CFtpGroup() = default;
void CFtpGroup::ClearAll() {}
int CFtpGroup::OnServerNotify(const NETNOTIFY*) {
  return TRUE;
}
