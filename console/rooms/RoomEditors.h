#pragma once
// The checks and names of the room and machine editors (新建机器, 新建机房,
// the 常规 pages of a room and a machine), kept apart from their dialogs so
// that they run without a window. Each check returns an empty text when the
// input is accepted, else the message the dialog shows.

#include "COMMON/records/RoomRecords.h"
#include "COMMON/records/UserRecords.h"

#include <string>
#include <utility>
#include <vector>

// One range for the room number, on the new-room dialog and on the room's page.
inline constexpr long long kRoomNumberMax = 99999999;
inline constexpr int kMachineNumberMax = 1023;

// The framework's range message of a number edit.
std::string RangeText(long long lo, long long hi);

// ---- 新建机器 (CMachineCreate) ----
struct MachineCreateInput {
  bool fixedLength = true;  // 后缀长度固定(*)
  std::string description;  // at most 31 GBK bytes
  std::string prefix;       // at most 15 GBK bytes
  long long count = 1;      // 新建个数(*)
  long long suffixLength = 0;
  long long firstSuffix = 0;
  long long firstNumber = 0;  // 计算机起始编号, 0 to 1023
};
// Which control a refusal puts the focus on.
enum class MachineCreateField { None, Prefix, Description, Number };
// The ten checks in their order; empty when the batch may be created.
std::string CheckMachineCreate(const MachineCreateInput& in, MachineCreateField* focus = nullptr);
// The suffix width: the fixed length, else the digits of first + count (at least 1).
int SuffixWidth(const MachineCreateInput& in);
// The names of the batch, in creation order (checked input).
std::vector<std::string> MachineCreateNames(const MachineCreateInput& in);
// The records of the batch: name, description, number, room, fee 100.
std::vector<ROOKMACHINE> MachineCreateRecords(const MachineCreateInput& in, int roomId);

// ---- 常规 page of a machine (CMachineProp) ----
struct MachinePropInput {
  std::string name;         // at most 15
  std::string description;  // at most 31
  long long number = 0;     // 0 to 1023
  std::uint32_t ip = 0;
};
std::string CheckMachineProp(const MachinePropInput& in);
// The stored record with the page's fields put in.
ROOKMACHINE ApplyMachineProp(const ROOKMACHINE& stored, const MachinePropInput& in);

// ---- 新建机房 (CPCRoomCreate) ----
struct RoomCreateInput {
  std::string name;         // at most 31
  std::string description;  // at most 31
  long long number = 1;     // 0 to 99999999
  std::string doorController;
  int doorMode = 0;
  int roomType = 1;
  long long machineCount = 0;  // 机器数; negative means none
};
// maxSiteNumber: the highest machine number of the site; the new machines
// continue from it and must stay within 0..1023.
std::string CheckRoomCreate(const RoomCreateInput& in, int maxSiteNumber);
WRENPCROOM RoomCreateRecord(const RoomCreateInput& in);
// "Y%03d" of the site id modulo 1000.
std::string SitePrefix(int siteId);
// The machines of a new room: "<prefix>_%02d" numbered after maxSiteNumber.
std::vector<ROOKMACHINE> RoomMachineRecords(int siteId, int roomId, int maxSiteNumber, long long count);
// The room's console terminal: "<prefix>_GL0%d" of the room number.
std::string RoomTerminalName(int siteId, int roomNumber);

// ---- 常规 page of a room (CPCRoomProp) ----
struct RoomPropInput {
  std::string name, description, doorController;
  long long number = 0;  // 0 to 99999999, as at creation
  long long hour = 22;   // 0 to 23
  long long minute = 0;  // 0 to 59
  long long posNumber = 0;
  int doorMode = 0;
  int roomType = 1;
};
RoomPropInput RoomPropFromRecord(const WRENPCROOM& room);
std::string CheckRoomProp(const RoomPropInput& in);
WRENPCROOM ApplyRoomProp(const WRENPCROOM& stored, const RoomPropInput& in);

// ---- 使用对象设置 (CPermitClassDlg) ----
// The class-group combo: "无限制" (0), then the groups with any of the kind
// bits (3 administrative and course classes, 2 course classes only).
std::vector<std::pair<std::string, int>> PermitGroupItems(const std::vector<USERCLASS>& classes, int kindBits);
// The class combo of a group: "无限制" (0) for group 0, else its classes with the bits.
std::vector<std::pair<std::string, int>> PermitClassItems(const std::vector<USERCLASS>& classes, int groupId,
                                                          int kindBits);

// ---- the combos of the editors ----
// "电子阅览室" 1, "普通阅览室" 2: the index of the type, 0 for any other value.
int RoomTypeIndex(int roomType);
const char* RoomTypeText(int index);
