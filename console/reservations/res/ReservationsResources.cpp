// This area's dialog templates and strings.
#include "console/reservations/res/ReservationsResource.h"

void RegisterReservationsResources() {}
