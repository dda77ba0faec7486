// This area's dialog templates and strings.
#include "console/rooms/res/RoomsResource.h"

#include "console/rooms/RoomDialogs.h"

void RegisterRoomsResources() {
  RegisterRoomDialogTemplates();
}
