#pragma once
// The operations of this area in the manager binding table.

class CMgrBindings;
class CAdmin;
class CSysParamManager;
class CCardTermManager;
class CDoorRuleManager;

// Binds what the area answers and marks the rest as waiting for it.
void BindAdminArea(CMgrBindings& bindings, CAdmin* pAdmin, CSysParamManager* pSysParam, CCardTermManager* pCardTerm,
                   CDoorRuleManager* pDoorRule);
