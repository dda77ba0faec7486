#pragma once
// The operations of this area in the manager binding table.

class CMgrBindings;
class CMachine;
class CComputerInfo;
class CSiteManager;
class CClientMsgManager;
class CCtrlLibManager;
class CNewsManager;

// Binds what the area answers and marks the rest as waiting for it.
void BindRoomsArea(CMgrBindings& bindings, CMachine* pMachine, CComputerInfo* pComputerInfo, CSiteManager* pSite,
                   CClientMsgManager* pClientMsg, CCtrlLibManager* pCtrlLib, CNewsManager* pNews);
