#pragma once
// Resource ids of this area's own dialogs, menus and strings.

#include "platform/win/WinTypes.h"

// Registers the area's dialog templates and strings (start-up).
void RegisterReservationsResources();
