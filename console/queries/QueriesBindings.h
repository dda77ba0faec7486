#pragma once
// The operations of this area in the manager binding table.

class CMgrBindings;
class CQueryManager;
class CDepositQuery;

// Binds what the area answers and marks the rest as waiting for it.
void BindQueriesArea(CMgrBindings& bindings, CQueryManager* pQuery, CDepositQuery* pDepositQuery);
