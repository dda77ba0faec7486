// This area's dialog templates and strings.
#include "console/rooms/res/RoomsResource.h"

#include "console/rooms/RoomDialogs.h"
#include "console/rooms/RoomKindDialogs.h"
#include "console/rooms/SiteViews.h"

void RegisterRoomsResources() {
  RegisterRoomDialogTemplates();
  RegisterRoomKindTemplates();
  RegisterSiteTemplates();
}
