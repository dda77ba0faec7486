#pragma once
// The operations of client control, the information push and the inbox in
// the manager binding table.

class CMgrBindings;
class CCtrlLibManager;
class CNewsManager;
class CClientMsgManager;

void BindControlArea(CMgrBindings& bindings, CCtrlLibManager* pLib, CNewsManager* pNews, CClientMsgManager* pMsg);
