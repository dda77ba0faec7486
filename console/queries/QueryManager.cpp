#include "console/queries/QueryManager.h"

CQueryManager::CQueryManager(CSockWorker* pSock) : m_pSock(pSock) {}
CQueryManager::~CQueryManager() = default;
void CQueryManager::ClearAll() {}
