#pragma once
// The messages the room-kind editor and its commands share.

#include "console/rooms/RoomKinds.h"
#include "platform/afx/CDialog.h"

class CRookManListView;
class IMachineUi;

namespace room_kind_dialogs {

void Say(const std::string& text);

void SayStatus(int status);

}  // namespace room_kind_dialogs
