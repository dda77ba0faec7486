#include "console/admin/DoorRuleManager.h"

CDoorRuleManager::CDoorRuleManager(CSockWorker* pSock) : m_pSock(pSock) {}
CDoorRuleManager::~CDoorRuleManager() = default;
