#pragma once
// The operations of this area in the manager binding table.

#include <string>

class CMgrBindings;
class CPrecontractManager;
class CCourseManager;
class CFtpGroup;
class CRookManListView;

// Binds what the area answers and marks the rest as waiting for it.
void BindReservationsArea(CMgrBindings& bindings, CPrecontractManager* pPrecontract, CCourseManager* pCourse,
                          CFtpGroup* pFtpGroup);

class IHolidayStore;
// Where the holiday types' editor keeps them (the system parameters).
void SetHolidayStore(IHolidayStore* store);

// The reservation list on screen (tests and the demo tour drive it).
CRookManListView* ReservationsListView();
// Where the day chart's picture is written.
std::string ChartBitmapPath();
