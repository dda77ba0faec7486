#pragma once
// The room-kind list (tree node 411, layout 78), its editor 新建机房类别 /
// 修改机房类别 and the commands 41002-41004.

#include "console/rooms/RoomKinds.h"
#include "platform/afx/CDialog.h"

class CRookManListView;
class IMachineUi;

inline constexpr UINT IDD_ROOM_KIND = 1058;
inline constexpr UINT IDD_DAMAGE_TYPES = 394;

void RegisterRoomKindTemplates();

// Writes the kinds into the list when it shows layout 78.
BOOL FillRoomKindList(CRookManListView* list, const CRoomKinds& kinds);
// 41002 new, 41003 change (one row), 41004 delete; TRUE when the command is one of them.
BOOL RunRoomKindCommand(CRoomKinds& kinds, CRookManListView* list, IMachineUi& ui, UINT command);
