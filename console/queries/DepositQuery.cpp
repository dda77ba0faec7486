#include "console/queries/DepositQuery.h"

CDepositQuery::CDepositQuery(CSockWorker* pSock) : m_pSock(pSock) {}
CDepositQuery::~CDepositQuery() = default;
void CDepositQuery::ClearAll() {}
