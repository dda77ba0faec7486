#pragma once
// The commands of the rooms-and-machines area as rows of the command table:
// the room and machine commands, the room and machine-time kinds, and the
// sites. The handlers come from the area's bindings, so that the rows can be
// checked without windows.

#include "console/core/CommandTable.h"

#include <functional>

struct RoomsCommandHooks {
  std::function<BOOL(UINT id)> machine;  // CMachine::OnCommand
  std::function<BOOL(UINT id)> kind;     // the categories manager
  std::function<BOOL(UINT id)> site;     // the sites
  // The room a room command asks its right for (0: any room).
  std::function<int(const CommandContext&)> room;
  // Whether the door of the one selected room row can be opened.
  std::function<bool(const CommandContext&)> doorOpenable;
};

// The popups of menu 207 that this area fills.
inline constexpr int kPopupRooms = 0, kPopupRoom = 1, kPopupMachines = 2, kPopupAttendance = 35, kPopupRoomDoors = 66,
                     kPopupRoomKinds = 67, kPopupRoomKind = 68, kPopupTimeKinds = 69, kPopupTimeKind = 70,
                     kPopupBranchServers = 79, kPopupSites = 80, kPopupNetRoom = 81, kPopupNetMachines = 82,
                     kPopupSoftRoom = 87, kPopupSoftMachines = 88, kPopupReadingRooms = 90;

void AddRoomsCommands(CCommandTable& table, const RoomsCommandHooks& hooks);
