#pragma once
// The request codes, statuses, reply time-outs and text helpers CMachine's
// source files share (Machine.cpp sends the loading and editing requests, MachineCommands.cpp
// the commands, reservations and attendance changes).

#include "COMMON/records/RoomRecords.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace machine_requests {

inline constexpr DWORD kGetRooms = 0x220101;
inline constexpr DWORD kCreateRoom = 0x220102;
inline constexpr DWORD kDeleteRoom = 0x220103;
inline constexpr DWORD kChangeRoom = 0x220104;
inline constexpr DWORD kOpenRoom = 0x220105;
inline constexpr DWORD kGetMachines = 0x220002;
inline constexpr DWORD kCreateMachine = 0x220003;
inline constexpr DWORD kDeleteMachine = 0x220004;
inline constexpr DWORD kChangeMachine = 0x220005;
inline constexpr DWORD kRemoteCommand = 0x220006;
inline constexpr DWORD kLogOff = 0x220008;
inline constexpr DWORD kReservedMachine = 0x220009;
inline constexpr DWORD kChangeReservationEnd = 0x220107;
inline constexpr DWORD kCancelReservation = 0x220108;
inline constexpr DWORD kMachineChanged = 0x22000A;
inline constexpr DWORD kMachinesChanged = 0x22000B;
inline constexpr DWORD kSetFlags = 0x22000D;
inline constexpr DWORD kOpenDoor = 0x2D0102;
inline constexpr DWORD kGetAttendance = 0x2F0001;
inline constexpr DWORD kChangeAttendance = 0x2F0004;

inline constexpr int kRightGroup = 1027;
inline constexpr int kFunctionGroup = 261;
inline constexpr int kStatusExists = 0x1000008;
inline constexpr int kStatusRefused = 0x1000009;
// A list reply whose count word is 0 but that carries bytes: not a success.
inline constexpr int kBadReply = -1;

// The reply time-outs (CMachine::SetReplyTimeout shortens them in tests).
inline DWORD g_timeoutMs = 60000;
inline DWORD g_longTimeoutMs = 120000;

// The first "%s" of a format replaced by the text.
std::string FormatText(const char* format, const std::string& text);

// The names of the machines, for the confirmation lists.
std::vector<std::string> MachineNames(const std::vector<ROOKMACHINE*>& machines);

}  // namespace machine_requests
