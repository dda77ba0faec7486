#include "console/rooms/ComputerInfo.h"

CComputerInfo::CComputerInfo(CSockWorker* pSock) : m_pSock(pSock) {}
CComputerInfo::~CComputerInfo() = default;
void CComputerInfo::ClearAll() {}
