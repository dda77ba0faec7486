// This area's dialog templates and strings.
#include "console/rooms/res/RoomsResource.h"

void RegisterRoomsResources() {}
