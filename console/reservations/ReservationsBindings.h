#pragma once
// The operations of this area in the manager binding table.

class CMgrBindings;
class CPrecontractManager;
class CCourseManager;
class CFtpGroup;

// Binds what the area answers and marks the rest as waiting for it.
void BindReservationsArea(CMgrBindings& bindings, CPrecontractManager* pPrecontract, CCourseManager* pCourse,
                          CFtpGroup* pFtpGroup);
