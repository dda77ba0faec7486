#include "console/users/RookUser.h"

CRookUser::CRookUser(CSockWorker* pSock) : m_pSock(pSock) {}
CRookUser::~CRookUser() = default;
void CRookUser::ClearAll() {}
int CRookUser::Load() {
  return 1;
}
