#pragma once
// Texts and colours of the rooms area: the state texts of rooms and machines,
// the row texts of the room and machine lists, the captions over them, the
// attendance kinds and the list colours. Pure functions of the records and the
// counts they are given; CMachine passes its cache's counts and status flags.

#include "COMMON/records/RoomRecords.h"
#include "console/rooms/AttendanceRecords.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whether a user is logged on at the machine.
bool MachineHasUser(const ROOKMACHINE& machine);
// An address (host order) as "a.b.c.d".
std::string DottedIpText(std::uint32_t ip);

// A machine's state text of a kind: 2 state, 8 lock, 16 devices, 0x1000 /
// 0x10000 / 0x20000 options; stopped: the checker found the client off.
std::string MachineStateText(const ROOKMACHINE& machine, int kind, bool stopped);
std::string RoomStateText(DWORD state);

// A room row: name, number, state, the room's machine counts of the kinds 0,
// 1, 2, 4 and 5 of CMachine::CountRoomMachines, and the description.
std::vector<std::string> RoomRowTextsOf(const WRENPCROOM& room, const int counts[5]);
// A machine row, layout 5: 13 columns.
std::vector<std::string> MachineRowTextsOf(const ROOKMACHINE& machine, bool stopped);

std::string RoomsCaptionText(int rooms, int machines, int used, int free, int out);
std::string RoomMachinesCaptionText(const std::string& nodeName, int all, int used, int free, int out);

// The text colours of the lists (0x00BBGGRR).
DWORD RoomStateColourOf(const std::string& stateText);
DWORD MachineStateColourOf(const std::string& stateText);

// The attendance counter a record's flags fall in: 0 present, 1 absent, 2 late,
// 3 left early, 4 on leave.
int AttendanceKindOf(DWORD flags);
std::string AttendanceTextOf(DWORD flags);
// "%.2d:%.2d" of minutes after midnight.
std::string LessonMinutesText(int minutes);
// The caption of the attendance list and the header of its print-out.
std::string AttendanceCaptionOf(const CURCLASSREC& c);
std::string AttendanceHeaderOf(const CURCLASSREC& c, const std::string& today);
