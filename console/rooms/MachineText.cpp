#include "console/rooms/MachineText.h"

#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

std::string TeacherText(const CURCLASSREC& c) {
  return c.teacherName[0] ? GbkFieldToUtf8(c.teacherName) : GbkFieldToUtf8(c.teacher);
}

}  // namespace

bool MachineHasUser(const ROOKMACHINE& m) {
  return m.logonName[0] != '\0';
}

std::string DottedIpText(std::uint32_t ip) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", ip >> 24, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF, ip & 0xFF);
  return buf;
}

std::string MachineStateText(const ROOKMACHINE& m, int kind, bool stopped) {
  const DWORD f = m.flags;
  switch (kind) {
    case 2: {
      if (f & MACHINE_TEACHING)
        return "授课中";
      if (f & MACHINE_LOCKED)
        return "已锁定";
      if (MachineHasUser(m))
        return "已登录";
      if (f & MACHINE_RUNNING)
        return "运行中";
      return stopped ? "已停止" : "已关闭";
    }
    case 8:
      return f & MACHINE_LOCKED ? "锁" : "";
    case 16: {
      std::string t;
      if (f & MACHINE_CD_DISABLED)
        t += "光驱";
      if (f & MACHINE_FLOPPY_DISABLED)
        t += "软驱";
      if (f & MACHINE_USB_DISABLED)
        t += "优盘";
      return t;
    }
    case 0x1000:
      return f & MACHINE_NO_LOGON ? "免登录" : "";
    case 0x10000:
      return f & MACHINE_TIME_DISABLED ? "禁机时" : "";
    case 0x20000:
      return f & MACHINE_NO_SWIPE ? "免刷卡" : "";
    default:
      return "";
  }
}

std::string RoomStateText(DWORD state) {
  std::string t = state & ROOMSTATE_CLOSED ? "已关闭" : "开放中";
  if (state & ROOMSTATE_DOOR_LOST)
    t += "|门禁失控";
  else if (state & ROOMSTATE_DOOR_OPEN)
    t += "|门开";
  else if (state & ROOMSTATE_DOOR_CLOSED)
    t += "|门关";
  return t;
}

std::vector<std::string> RoomRowTextsOf(const WRENPCROOM& room, const int counts[5]) {
  std::vector<std::string> t;
  t.push_back(GbkFieldToUtf8(room.name));
  t.push_back(std::to_string(room.number));
  t.push_back(RoomStateText(room.state));
  for (int i = 0; i < 5; ++i)
    t.push_back(std::to_string(counts[i]));
  t.push_back(GbkFieldToUtf8(room.description));
  return t;
}

std::vector<std::string> MachineRowTextsOf(const ROOKMACHINE& m, bool stopped) {
  std::vector<std::string> t(13);
  t[0] = GbkFieldToUtf8(m.name);
  t[1] = std::to_string(m.number);
  t[2] = MachineStateText(m, 2, stopped);
  if (MachineHasUser(m)) {
    t[3] = GbkFieldToUtf8(m.logonName);
    t[4] = GbkFieldToUtf8(m.trueName);
    t[5] = m.identity == 512 ? "成年人" : m.identity == 256 ? "未成年人" : "";
    t[6] = m.sex == 1 ? "男" : m.sex == 2 ? "女" : "未知";
    t[7] = m.age == 0 ? "未知" : std::to_string(m.age);
    const std::time_t when = m.logonTime;
    std::tm tm{};
    char buf[16] = "";
    if (localtime_r(&when, &tm))
      std::strftime(buf, sizeof buf, "%H:%M", &tm);
    t[8] = buf;
  }
  t[9] = MachineStateText(m, 16, stopped);
  t[10] = MachineStateText(m, 0x1000, stopped) + MachineStateText(m, 0x10000, stopped) +
          MachineStateText(m, 0x20000, stopped);
  t[11] = GbkFieldToUtf8(m.mac);
  if (m.ip != 0)
    t[12] = DottedIpText(m.ip);
  return t;
}

std::string RoomsCaptionText(int rooms, int machines, int used, int free, int out) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "机器管理 机房总数:%d 机器总数:%d 使用机器:%d 空余机器:%d 损坏机器:%d", rooms,
                machines, used, free, out);
  return buf;
}

std::string RoomMachinesCaptionText(const std::string& nodeName, int all, int used, int free, int out) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "  机器总数:%d 使用机器:%d 空余机器:%d 损坏机器:%d", all, used, free, out);
  return "机房:" + nodeName + buf;
}

DWORD RoomStateColourOf(const std::string& stateText) {
  const auto bar = stateText.find('|');
  if (bar == std::string::npos)
    return 0;
  const std::string door = stateText.substr(bar + 1);
  if (door == "门开")
    return 0x00E100;
  if (door == "门关")
    return 0xFF0000;
  if (door == "门禁失控")
    return 0x0000FF;
  return 0;
}

DWORD MachineStateColourOf(const std::string& s) {
  if (s == "已锁定")
    return 0x0000FF;
  if (s == "运行中")
    return 0xFF0000;
  if (s == "已停止")
    return 0x00FF00;
  if (s == "底层登录" || s == "已登录")
    return 0xFF3232;
  return 0;
}

int AttendanceKindOf(DWORD f) {
  if (f & 0x4)
    return 2;
  if (f & 0x8)
    return 3;
  if (f & 0x1)
    return 0;
  if (f & 0x30)
    return 4;
  if (f & 0x2)
    return 1;
  return 0;
}

std::string AttendanceTextOf(DWORD f) {
  if (f & 0x4)
    return "迟到";
  if (f & 0x8)
    return "早退";
  if (f & 0x1)
    return "出席";
  if (f & 0x10)
    return "请假";
  if (f & 0x20)
    return "事假";
  if (f & 0x2)
    return "旷课";
  return "";
}

std::string LessonMinutesText(int minutes) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2d:%.2d", minutes / 60, minutes % 60);
  return buf;
}

std::string AttendanceCaptionOf(const CURCLASSREC& c) {
  std::string t = "上课考勤 班级:" + GbkFieldToUtf8(c.className) + ", ";
  if (c.course[0])
    t += "课程:" + GbkFieldToUtf8(c.course) + ", ";
  if (c.teacher[0])
    t += "教师:" + TeacherText(c);
  return t;
}

std::string AttendanceHeaderOf(const CURCLASSREC& c, const std::string& today) {
  std::string t = "上课考勤\n日期：" + today + "\n班级:" + GbkFieldToUtf8(c.className) + "\n";
  if (c.course[0])
    t += "课程:" + GbkFieldToUtf8(c.course) + "\n";
  if (c.teacher[0])
    t += "教师:" + TeacherText(c) + "\n";
  return t;
}
