#include "console/rooms/RoomEditors.h"

#include "platform/win/CodePage.h"

#include <strings.h>
#include <cstdio>
#include <cstring>

namespace {

bool IsPublic(const std::string& name) {
  return strcasecmp(name.c_str(), "public") == 0;
}

bool AllDigits(const std::string& text) {
  if (text.empty())
    return false;
  for (char c : text)
    if (c < '0' || c > '9')
      return false;
  return true;
}

long long PowerOfTen(long long n) {
  long long v = 1;
  for (long long i = 0; i < n && i < 18; ++i)
    v *= 10;
  return v;
}

int Digits(long long v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

std::string Printf(const char* format, const std::string& text, long long v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, text.c_str(), v);
  return buf;
}

}  // namespace

namespace {

// The fields both room editors share, with one range for the number.
std::string CheckRoomFields(const std::string& name, const std::string& description, const std::string& door,
                            long long number) {
  if (GbkLength(name) > 31)
    return "机房名最长只能为31个字符";
  if (GbkLength(description) > 31)
    return "描述最长只能为31个字符";
  if (GbkLength(door) > 31)
    return "门禁控制器编号最长只能为31个字符";
  if (number < 0 || number > kRoomNumberMax)
    return RangeText(0, kRoomNumberMax);
  return {};
}

}  // namespace

std::string RangeText(long long lo, long long hi) {
  return "请输入一个介于 " + std::to_string(lo) + " 和 " + std::to_string(hi) + " 之间的整数。";
}

// ---- 新建机器 ----

int SuffixWidth(const MachineCreateInput& in) {
  if (in.fixedLength)
    return static_cast<int>(in.suffixLength);
  return Digits(in.firstSuffix + in.count);
}

std::string CheckMachineCreate(const MachineCreateInput& in, MachineCreateField* focus) {
  MachineCreateField dummy;
  MachineCreateField& f = focus ? *focus : dummy;
  f = MachineCreateField::None;
  // 1. data exchange: lengths and the number range.
  if (GbkLength(in.description) > 31) {
    f = MachineCreateField::Description;
    return "描述最长只能为31个字符";
  }
  if (GbkLength(in.prefix) > 15) {
    f = MachineCreateField::Prefix;
    return "机器名最长只能为15位";
  }
  if (in.firstNumber < 0 || in.firstNumber > kMachineNumberMax || in.count < 0 || in.suffixLength < 0 ||
      in.firstSuffix < 0) {
    f = MachineCreateField::Number;
    return RangeText(0, kMachineNumberMax);
  }
  // 2.
  if (IsPublic(in.prefix)) {
    f = MachineCreateField::Prefix;
    return "机器名不能使用public";
  }
  // 3. the suffix width (the count and values are bounded below, so the sum cannot overflow).
  const long long width = in.fixedLength ? in.suffixLength : Digits(in.firstSuffix + in.count);
  // 4.
  if (in.prefix.empty()) {
    f = MachineCreateField::Prefix;
    return "机器名不能为空";
  }
  // 5.
  if (static_cast<long long>(GbkLength(in.prefix)) + width > 15) {
    f = MachineCreateField::Prefix;
    return "机器名最长只能为15位";
  }
  // 6.
  if (AllDigits(in.prefix)) {
    f = MachineCreateField::Prefix;
    return "机器名不能完全由数字组成";
  }
  // 7.
  if (in.fixedLength && in.firstSuffix + in.count > PowerOfTen(in.suffixLength))
    return "机器名不合法(生成的后缀长度超过指定的位数)";
  // 8.
  if (in.suffixLength > 6)
    return "可变位数最多只能为6位";
  // 9.
  if (in.count > 200)
    return "一次最多只能创建200台机器";
  // 10.
  if (in.firstNumber + in.count > kMachineNumberMax) {
    f = MachineCreateField::Number;
    return "机器编号不能大于1023";
  }
  return {};
}

std::vector<std::string> MachineCreateNames(const MachineCreateInput& in) {
  std::vector<std::string> names;
  for (long long i = in.firstSuffix; i < in.firstSuffix + in.count; ++i) {
    char suffix[32];
    if (in.fixedLength)
      std::snprintf(suffix, sizeof suffix, "%.*lld", static_cast<int>(in.suffixLength), i);
    else
      std::snprintf(suffix, sizeof suffix, "%lld", i);
    names.push_back(in.prefix + suffix);
  }
  return names;
}

std::vector<ROOKMACHINE> MachineCreateRecords(const MachineCreateInput& in, int roomId) {
  std::vector<ROOKMACHINE> out;
  int index = 0;
  for (const std::string& name : MachineCreateNames(in)) {
    ROOKMACHINE m{};
    m.roomId = roomId;
    CopyToGbkField(m.name, name);
    CopyToGbkField(m.description, in.description);
    m.feeCoefficient = 100;
    m.number = static_cast<std::int32_t>(in.firstNumber + index++);
    out.push_back(m);
  }
  return out;
}

// ---- 常规 page of a machine ----

std::string CheckMachineProp(const MachinePropInput& in) {
  if (GbkLength(in.name) > 15)
    return "机器名最长只能为15位";
  if (GbkLength(in.description) > 31)
    return "描述最长只能为31个字符";
  if (in.number < 0)
    return RangeText(0, kMachineNumberMax);
  if (in.number > kMachineNumberMax)
    return "机器编号不能大于1023";
  return {};
}

ROOKMACHINE ApplyMachineProp(const ROOKMACHINE& stored, const MachinePropInput& in) {
  ROOKMACHINE m = stored;
  CopyToGbkField(m.name, in.name);
  CopyToGbkField(m.description, in.description);
  m.number = static_cast<std::int32_t>(in.number);
  m.ip = in.ip;
  return m;
}

// ---- 新建机房 ----

std::string CheckRoomCreate(const RoomCreateInput& in, int maxSiteNumber) {
  std::string refused = CheckRoomFields(in.name, in.description, in.doorController, in.number);
  if (!refused.empty())
    return refused;
  if (IsPublic(in.name))
    return "机房名不能使用public";
  // The new machines are numbered after the site's highest number and must
  // stay within the machine numbers, before anything is sent.
  if (in.machineCount > 0 && maxSiteNumber + in.machineCount > kMachineNumberMax)
    return "机器编号不能大于1023";
  return {};
}

WRENPCROOM RoomCreateRecord(const RoomCreateInput& in) {
  WRENPCROOM r{};
  CopyToGbkField(r.name, in.name);
  CopyToGbkField(r.description, in.description);
  r.number = static_cast<std::int32_t>(in.number);
  r.closingTime = 1320;
  CopyToGbkField(r.doorController, in.doorController);
  r.doorMode = in.doorMode;
  r.roomType = in.roomType;
  return r;
}

std::string SitePrefix(int siteId) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "Y%03d", ((siteId % 1000) + 1000) % 1000);
  return buf;
}

std::vector<ROOKMACHINE> RoomMachineRecords(int siteId, int roomId, int maxSiteNumber, long long count) {
  std::vector<ROOKMACHINE> out;
  const std::string prefix = SitePrefix(siteId);
  for (long long i = 0; i < count; ++i) {
    const long long number = maxSiteNumber + 1 + i;
    const std::string name = Printf("%s_%02lld", prefix, number);
    ROOKMACHINE m{};
    CopyToGbkField(m.name, name);
    CopyToGbkField(m.description, name);
    m.number = static_cast<std::int32_t>(number);
    m.roomId = roomId;
    m.feeCoefficient = 100;
    out.push_back(m);
  }
  return out;
}

std::string RoomTerminalName(int siteId, int roomNumber) {
  return Printf("%s_GL0%lld", SitePrefix(siteId), roomNumber);
}

// ---- 常规 page of a room ----

RoomPropInput RoomPropFromRecord(const WRENPCROOM& room) {
  RoomPropInput in;
  in.name = GbkFieldToUtf8(room.name);
  in.description = GbkFieldToUtf8(room.description);
  in.doorController = GbkFieldToUtf8(room.doorController);
  in.number = room.number;
  in.hour = room.closingTime / 60;
  in.minute = room.closingTime % 60;
  in.posNumber = room.posNumber;
  in.doorMode = room.doorMode;
  in.roomType = room.roomType;
  return in;
}

std::string CheckRoomProp(const RoomPropInput& in) {
  std::string refused = CheckRoomFields(in.name, in.description, in.doorController, in.number);
  if (!refused.empty())
    return refused;
  if (in.hour < 0 || in.hour > 23)
    return RangeText(0, 23);
  if (in.minute < 0 || in.minute > 59)
    return RangeText(0, 59);
  if (in.posNumber < 0 || in.posNumber > 99999999)
    return RangeText(0, 99999999);
  return {};
}

WRENPCROOM ApplyRoomProp(const WRENPCROOM& stored, const RoomPropInput& in) {
  WRENPCROOM r = stored;
  CopyToGbkField(r.name, in.name);
  CopyToGbkField(r.description, in.description);
  CopyToGbkField(r.doorController, in.doorController);
  r.doorMode = in.doorMode;
  r.roomType = in.roomType;
  r.number = static_cast<std::int32_t>(in.number);
  r.closingTime = static_cast<std::int32_t>(in.hour * 60 + in.minute);
  r.posNumber = static_cast<std::int32_t>(in.posNumber);
  return r;
}

std::vector<std::pair<std::string, int>> PermitGroupItems(const std::vector<USERCLASS>& classes, int kindBits) {
  std::vector<std::pair<std::string, int>> out = {{"无限制", 0}};
  for (const USERCLASS& c : classes)
    if (c.type == USERCLASS_GROUP && (c.kind & kindBits) != 0)
      out.emplace_back(GbkFieldToUtf8(c.name), c.id);
  return out;
}

std::vector<std::pair<std::string, int>> PermitClassItems(const std::vector<USERCLASS>& classes, int groupId,
                                                          int kindBits) {
  if (groupId == 0)
    return {{"无限制", 0}};
  std::vector<std::pair<std::string, int>> out;
  for (const USERCLASS& c : classes)
    if (c.type == USERCLASS_CLASS && c.parentId == groupId && (c.kind & kindBits) != 0)
      out.emplace_back(GbkFieldToUtf8(c.name), c.id);
  return out;
}

int RoomTypeIndex(int roomType) {
  return roomType == 2 ? 1 : 0;
}

const char* RoomTypeText(int index) {
  return index == 1 ? "普通阅览室" : "电子阅览室";
}
