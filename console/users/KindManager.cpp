#include "console/users/KindManager.h"

CKindManager::CKindManager(CSockWorker* pSock) : m_pSock(pSock) {}
CKindManager::~CKindManager() = default;
