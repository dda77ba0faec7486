#include "console/rooms/RoomsCommands.h"

#include "console/rooms/Machine.h"

#include <initializer_list>

namespace {

const char kArea[] = "机房与机器";

// What the selection must hold for a command.
enum class Needs {
  Nothing,
  Rows,     // at least one selected row
  OneRow,   // exactly one selected row
  Door,     // one room row whose door can be opened
  Branch,   // the branch-server list, or anywhere but the site popup
  Reading,  // the e-reading-room list, or anywhere but the site popup
};

// Groups: neighbours of different groups are parted by a separator.
enum Group { kPower, kMessages, kDrives, kState, kReservations, kSettings, kMonitor, kCreate, kManage, kProperties };

struct Entry {
  UINT id;
  const char* text;
  std::initializer_list<int> popups;
  int group;
  Needs needs;
};

// The room and machine commands. The commands on a room node act on the
// room's machines, those on the machine list on its selected rows. The client
// upgrade switches (32826, 32827, 32874, 32875) have no request on the server
// and are offered nowhere.
const Entry kMachineRows[] = {
    // The room form of the remote commands.
    {32813, "开机", {kPopupRoom}, kPower, Needs::Nothing},
    {32816, "关机", {kPopupRoom}, kPower, Needs::Nothing},
    {32807, "重启", {kPopupRoom}, kPower, Needs::Nothing},
    {32808, "锁定", {kPopupRoom}, kPower, Needs::Nothing},
    {32811, "解锁", {kPopupRoom}, kPower, Needs::Nothing},
    {32817, "集体下机", {kPopupRoom}, kPower, Needs::Nothing},
    // The selected machines.
    {32864, "开机", {kPopupMachines}, kPower, Needs::Rows},
    {32868, "关机", {kPopupMachines}, kPower, Needs::Rows},
    {32857, "重启", {kPopupMachines}, kPower, Needs::Rows},
    {32858, "锁定", {kPopupMachines}, kPower, Needs::Rows},
    {32862, "解锁", {kPopupMachines}, kPower, Needs::Rows},
    {32860, "用户下机", {kPopupMachines}, kPower, Needs::Rows},
    {32888, "停止授课(屏幕广播)", {kPopupMachines}, kPower, Needs::Rows},
    // Messages, the screen, formatting, the client itself.
    {32832, "发送消息", {kPopupRooms, kPopupRoomDoors}, kMessages, Needs::Nothing},
    {32809, "发送消息", {kPopupRoom, kPopupNetRoom, kPopupSoftRoom}, kMessages, Needs::Nothing},
    {32859, "发送消息", {kPopupMachines, kPopupNetMachines, kPopupSoftMachines}, kMessages, Needs::Rows},
    {32880, "查看屏幕", {kPopupMachines, kPopupNetMachines, kPopupSoftMachines}, kMessages, Needs::OneRow},
    {32831, "格式化磁盘", {kPopupRoom}, kMessages, Needs::Nothing},
    {32881, "格式化磁盘", {kPopupMachines}, kMessages, Needs::Rows},
    {32818, "卸载客户端", {kPopupRoom}, kMessages, Needs::Nothing},
    {32866, "卸载客户端", {kPopupMachines}, kMessages, Needs::Rows},
    {32873, "重登记", {kPopupMachines}, kMessages, Needs::Rows},
    // Drives.
    {32821, "禁用光驱", {kPopupRoom}, kDrives, Needs::Nothing},
    {32822, "解禁光驱", {kPopupRoom}, kDrives, Needs::Nothing},
    {32833, "禁用软驱", {kPopupRoom}, kDrives, Needs::Nothing},
    {32834, "解禁软驱", {kPopupRoom}, kDrives, Needs::Nothing},
    {32835, "禁用优盘", {kPopupRoom}, kDrives, Needs::Nothing},
    {32836, "解禁优盘", {kPopupRoom}, kDrives, Needs::Nothing},
    {32870, "禁用光驱", {kPopupMachines}, kDrives, Needs::Rows},
    {32871, "解禁光驱", {kPopupMachines}, kDrives, Needs::Rows},
    {32882, "禁用软驱", {kPopupMachines}, kDrives, Needs::Rows},
    {32883, "解禁软驱", {kPopupMachines}, kDrives, Needs::Rows},
    {32884, "禁用优盘", {kPopupMachines}, kDrives, Needs::Rows},
    {32885, "解禁优盘", {kPopupMachines}, kDrives, Needs::Rows},
    // The room's and the machines' state.
    {32823, "开放机房", {kPopupRoom, kPopupRoomDoors}, kState, Needs::Nothing},
    {32824, "关闭机房", {kPopupRoom, kPopupRoomDoors}, kState, Needs::Nothing},
    {32889, "远程开门", {kPopupRoomDoors}, kState, Needs::Door},
    {32829, "机器状态设置", {kPopupRoom}, kState, Needs::Nothing},
    {32877, "机器状态设置", {kPopupMachines}, kState, Needs::Rows},
    {32878, "设置考勤类别", {kPopupAttendance}, kState, Needs::Rows},
    // Reservations.
    {32819, "临时预约", {kPopupRoom}, kReservations, Needs::Nothing},
    {32837, "修改预约结束时间", {kPopupRoom}, kReservations, Needs::Nothing},
    {32839, "取消已生效预约", {kPopupRoom}, kReservations, Needs::Nothing},
    {32865, "预约状态", {kPopupMachines}, kReservations, Needs::Rows},
    // Logon settings, permitted class, moving.
    {32828, "机器登录设置", {kPopupRoom}, kSettings, Needs::Nothing},
    {32830, "使用机时管理", {kPopupRoom}, kSettings, Needs::Nothing},
    {32838, "免刷卡登录", {kPopupRoom}, kSettings, Needs::Nothing},
    {32886, "使用对象", {kPopupRoom}, kSettings, Needs::Nothing},
    {32876, "机器登录设置", {kPopupMachines}, kSettings, Needs::Rows},
    {32879, "使用机时管理", {kPopupMachines}, kSettings, Needs::Rows},
    {32850, "免刷卡管理", {kPopupMachines}, kSettings, Needs::Rows},
    {32887, "使用对象", {kPopupMachines}, kSettings, Needs::Rows},
    {32863, "移动到其它机房", {kPopupMachines}, kSettings, Needs::Rows},
    // Temporary monitor modes and the installed software.
    {32803, "上网监控临时模式", {kPopupRoom, kPopupNetRoom}, kMonitor, Needs::Nothing},
    {32891, "软件临时监控模式", {kPopupRoom, kPopupSoftRoom}, kMonitor, Needs::Nothing},
    {32893, "查看本机房安装程序", {kPopupRoom, kPopupSoftRoom}, kMonitor, Needs::Nothing},
    {32890, "上网临时监控模式", {kPopupMachines, kPopupNetMachines}, kMonitor, Needs::Rows},
    {32892, "软件临时监控模式", {kPopupMachines, kPopupSoftMachines}, kMonitor, Needs::Rows},
    {32894, "查看本机安装程序", {kPopupMachines, kPopupSoftMachines}, kMonitor, Needs::OneRow},
    // New machines (also from a room without machines), the client file.
    {32852, "新建机器", {kPopupRoom, kPopupMachines}, kCreate, Needs::Nothing},
    {32872, "自动新建机器", {kPopupRoom, kPopupMachines}, kCreate, Needs::Nothing},
    {32825, "生成客户机信息文件", {kPopupRoom}, kCreate, Needs::Nothing},
    // Rooms and machines themselves.
    {32801, "新建机房", {kPopupRooms, kPopupRoomDoors, kPopupRoom}, kManage, Needs::Nothing},
    {32802, "删除机房", {kPopupRoom, kPopupRoomDoors}, kManage, Needs::Nothing},
    {32854, "删除机器", {kPopupMachines}, kManage, Needs::Rows},
    {32806, "刷新", {kPopupRooms, kPopupRoomDoors, kPopupRoom}, kManage, Needs::Nothing},
    {32856, "刷新", {kPopupMachines}, kManage, Needs::Nothing},
    {32804, "机房属性", {kPopupRoom, kPopupRoomDoors}, kProperties, Needs::Nothing},
    {32851, "属性", {kPopupMachines}, kProperties, Needs::OneRow},
};

// The kinds of rooms and of machine time (their managers ask no right).
const Entry kKindRows[] = {
    {41002, "新建机房类别", {kPopupRoomKinds, kPopupRoomKind}, 0, Needs::Nothing},
    {41003, "修改机房类别", {kPopupRoomKind}, 0, Needs::OneRow},
    {41004, "删除机房类别", {kPopupRoomKind}, 0, Needs::Rows},
    {41005, "新建机时类别", {kPopupTimeKinds, kPopupTimeKind}, 0, Needs::Nothing},
    {41006, "修改机时类别", {kPopupTimeKind}, 0, Needs::OneRow},
    {41007, "删除机时类别", {kPopupTimeKind}, 0, Needs::Rows},
};

// The sites; new ones also from the main menu.
const Entry kSiteRows[] = {
    {43101, "新建支服务器", {kPopupBranchServers, kPopupSites}, 0, Needs::Branch},
    {43104, "新建电子阅览室", {kPopupReadingRooms, kPopupSites}, 0, Needs::Reading},
    {43103, "修改站点信息", {kPopupSites}, 1, Needs::OneRow},
    {43102, "删除站点", {kPopupSites}, 1, Needs::Rows},
};

int NodeKind(const CommandContext& c) {
  return c.node ? c.node->NodeKind : 0;
}

std::function<bool(const CommandContext&)> RuleOf(Needs needs, const RoomsCommandHooks& hooks) {
  switch (needs) {
    case Needs::Nothing:
      return {};
    case Needs::Rows:
      return [](const CommandContext& c) { return c.selectedRows > 0; };
    case Needs::OneRow:
      return [](const CommandContext& c) { return c.selectedRows == 1; };
    case Needs::Door:
      return [door = hooks.doorOpenable](const CommandContext& c) { return c.selectedRows == 1 && door && door(c); };
    case Needs::Branch:
      return [](const CommandContext& c) { return c.popup != kPopupSites || NodeKind(c) == 450; };
    case Needs::Reading:
      return [](const CommandContext& c) { return c.popup != kPopupSites || NodeKind(c) == 454; };
  }
  return {};
}

CommandRow RowOf(const Entry& e, const RoomsCommandHooks& hooks, const std::function<BOOL(UINT)>& run) {
  CommandRow row;
  row.id = e.id;
  row.text = e.text;
  row.popups.assign(e.popups.begin(), e.popups.end());
  row.group = e.group;
  row.enabled = RuleOf(e.needs, hooks);
  row.handler = [run](UINT id, const CommandContext&) -> BOOL { return run && run(id); };
  row.area = kArea;
  return row;
}

}  // namespace

void AddRoomsCommands(CCommandTable& table, const RoomsCommandHooks& hooks) {
  for (const Entry& e : kMachineRows) {
    CommandRow row = RowOf(e, hooks, hooks.machine);
    bool roomZero = false;
    CMachine::CommandRightOf(e.id, &row.right.group, &row.right.bit, &roomZero);
    // Messages to every room ask for any room; the handler asks each one.
    if (!roomZero && e.id != 32832 && hooks.room)
      row.right.object = hooks.room;
    table.Add(std::move(row));
  }
  for (const Entry& e : kKindRows)
    table.Add(RowOf(e, hooks, hooks.kind));
  for (const Entry& e : kSiteRows) {
    CommandRow row = RowOf(e, hooks, hooks.site);
    if (e.id == 43101)
      row.mainMenu.push_back({"站点(&I)", 100});
    if (e.id == 43104)
      row.mainMenu.push_back({"站点(&I)", 110});
    table.Add(std::move(row));
  }
}
