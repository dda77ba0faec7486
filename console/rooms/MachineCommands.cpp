#include "console/rooms/Machine.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "COMMON/net/KelClient.h"
#include "COMMON/trace/Trace.h"
#include "console/core/FrameHost.h"
#include "console/core/MgrBindings.h"
#include "console/rooms/CtrlDialogModels.h"
#include "console/rooms/MachineProbe.h"
#include "console/rooms/MachineRequests.h"
#include "console/rooms/MachineText.h"
#include "console/rooms/WakeOnLan.h"
#include "platform/win/CodePage.h"
#include "platform/win/Sync.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace machine_requests;

namespace {

// The rights of the commands: group 1027 and this bit unless the row says otherwise.
struct CommandRight {
  UINT ids[4];
  int group;
  int bit;
  bool roomZero;  // checked for room id 0 (function rights)
};
const CommandRight kRights[] = {
    {{32801, 32852, 32872}, kRightGroup, 2, false},
    {{32802, 32854, 32880}, kRightGroup, 3, false},
    {{32814, 32867}, kRightGroup, 5, false},
    {{32817, 32860}, kRightGroup, 6, false},
    {{32818, 32866}, kRightGroup, 7, false},
    {{32809, 32832, 32859}, kRightGroup, 8, false},
    {{32828, 32876, 32886, 32887}, kRightGroup, 10, false},
    {{32819, 32837, 32839}, kFunctionGroup, 2, true},
    {{32878}, kFunctionGroup, 7, true},
};

void RightOf(UINT nID, int* group, int* bit, bool* roomZero) {
  for (const auto& r : kRights) {
    for (UINT id : r.ids) {
      if (id != 0 && id == nID) {
        *group = r.group;
        *bit = r.bit;
        *roomZero = r.roomZero;
        return;
      }
    }
  }
  *group = kRightGroup;
  *bit = 4;
  *roomZero = false;
}

// Remote-command codes of the room popups and of the machine popups.
struct CodeOfCommand {
  UINT id;
  int code;
};
const CodeOfCommand kRoomCodes[] = {
    {32807, 33}, {32808, 5}, {32811, 6},  {32813, 2},  {32816, 32}, {32817, 7},  {32818, 97}, {32821, 12},
    {32822, 13}, {32829, 0}, {32833, 17}, {32834, 18}, {32835, 19}, {32836, 20}, {32826, 14}, {32827, 15},
};
const CodeOfCommand kMachineCodes[] = {
    {32857, 33}, {32858, 5},  {32862, 6},  {32864, 2},  {32868, 32}, {32860, 7},  {32866, 97}, {32870, 12}, {32871, 13},
    {32877, 0},  {32882, 17}, {32883, 18}, {32884, 19}, {32885, 20}, {32888, 22}, {32874, 14}, {32875, 15},
};

// Commands whose dialogs belong to another area (the fee coefficients and the
// logged-on user's search are the users area's rows); reached here, they are
// not available.
struct PendingCommand {
  UINT id;
  const char* what;
};
const PendingCommand kPending[] = {
    {32814, "收费系数"},
    {32820, "查找当前登录用户"},
    {32867, "收费系数"},
};

// Commands whose editors the screen opens.
const PendingCommand kEditors[] = {
    {32801, "新建机房"},     {32804, "机房属性"}, {32825, "生成客户机信息文件"},
    {32851, "属性"},         {32852, "新建机器"}, {32863, "机房设置"},
    {32872, "自动新建机器"}, {32886, "使用对象"}, {32887, "使用对象"},
};

bool IsMachineCommand(UINT nID) {
  return nID >= 32850 && nID != 32889 && nID != 32891 && nID != 32893;
}

// The machines whose wake-up packet was not sent, by reason.
struct WakeFailures {
  std::string badAddress, notSent;
  void Note(int result, const ROOKMACHINE& m) {
    std::string& names = result == -2 ? badAddress : notSent;
    if (result == -2 || result == -3)
      names += (names.empty() ? "" : " ") + GbkFieldToUtf8(m.name);
  }
  void Report(IMachineUi& ui) const {
    if (!badAddress.empty())
      ui.Message("以下机器的网卡地址不正确，未发送开机包：" + badAddress);
    if (!notSent.empty())
      ui.Message("以下机器的开机包未能发出：" + notSent);
  }
};

}  // namespace

// ---- commands ----

std::vector<ROOKMACHINE*> CMachine::SelectedMachines() const {
  std::vector<ROOKMACHINE*> out;
  for (DWORD id : m_ui->GetSelectedRows())
    if (ROOKMACHINE* m = FindMachineById(static_cast<int>(id)))
      out.push_back(m);
  return out;
}

BOOL CMachine::RoomCommandAllowed(UINT nID, int roomId) const {
  int group = 0, bit = 0;
  bool roomZero = false;
  RightOf(nID, &group, &bit, &roomZero);
  return CheckRight(roomZero ? 0 : roomId, group, bit);
}

const WRENPCROOM* CMachine::GetCurrentRoom() const {
  TREENODEREC node{};
  if (!m_ui->GetCurrentNode(&node))
    return nullptr;
  if (node.NodeKind == 2 || node.NodeKind == 508 || node.NodeKind == 610)
    return FindRoomById(static_cast<int>(node.ItemData));
  if ((node.NodeKind == 1 || node.NodeKind == 509 || node.NodeKind == 611) && node.Origin == NODE_ORIGIN_LIST) {
    const std::vector<DWORD> rows = m_ui->GetSelectedRows();
    return rows.size() == 1 ? FindRoomById(static_cast<int>(rows[0])) : nullptr;
  }
  return nullptr;
}

void CMachine::CommandRightOf(UINT nID, int* group, int* bit, bool* roomZero) {
  RightOf(nID, group, bit, roomZero);
}

int CMachine::OnCommand(UINT nID) {
  if (nID < 32801 || nID > 32894)
    return 0;
  TREENODEREC node{};
  m_ui->GetCurrentNode(&node);
  const bool roomNode = node.NodeKind == 2 || node.NodeKind == 508 || node.NodeKind == 610;
  if (roomNode)
    m_currentRoom = static_cast<int>(node.ItemData);
  else if (const WRENPCROOM* row = GetCurrentRoom())
    m_currentRoom = row->id;  // a room row of the room list stands for its room
  // Every room the command touches must allow it.
  std::vector<int> rooms;
  if (nID == 32832) {
    for (const auto& r : m_cache.Rooms())
      rooms.push_back(r->id);
  } else if (nID == 32878) {
    rooms.push_back(0);  // attendance rows are records of a lesson, not of a room
  } else if (IsMachineCommand(nID) && nID != 32852 && nID != 32872 && nID != 32856) {
    for (auto* m : SelectedMachines())
      rooms.push_back(m->roomId);
    if (rooms.empty())
      rooms.push_back(m_currentRoom);
  } else if (nID == 32802 && node.Origin == NODE_ORIGIN_LIST) {
    // Several rooms: each one's right is asked as it is deleted.
  } else if (!roomNode && node.Origin == NODE_ORIGIN_LIST) {
    const auto rows = m_ui->GetSelectedRows();
    rooms.push_back(rows.size() == 1 ? static_cast<int>(rows[0]) : m_currentRoom);
  } else {
    rooms.push_back(m_currentRoom);
  }
  for (int room : rooms) {
    if (!RoomCommandAllowed(nID, room)) {
      m_ui->Message("当前管理员不能进行本操作！");
      return 0;
    }
  }
  const int room = rooms.empty() ? m_currentRoom : rooms.front();

  for (const auto& c : kRoomCodes)
    if (c.id == nID)
      return OnRoomCommand(c.code);
  for (const auto& c : kMachineCodes)
    if (c.id == nID)
      return OnMachineCommand(c.code);
  // Messages and formatting come before the table of commands still to come.
  if (ControlCommand(nID) || TempMonitorCommand(nID))
    return 1;
  if (const LogonOption option = LogonOptionOf(nID); option.bit != 0)
    return LogonSettings(nID, option.bit, nID == 32828 || nID == 32830 || nID == 32838);
  for (const auto& e : kEditors) {
    if (e.id == nID) {
      if (m_ui->OpenEditor(nID))
        return 1;
      m_ui->NotAvailable(e.what);
      return 0;
    }
  }
  for (const auto& p : kPending) {
    if (p.id == nID) {
      m_ui->NotAvailable(p.what);
      return 0;
    }
  }
  switch (nID) {
    case 32802:
      return DeleteRooms();
    case 32854:
      return DeleteMachine();
    case 32806:
      return RefreshRooms() == 0;
    case 32856:
      return RefreshRoomMachines(m_currentRoom) == 0;
    case 32823:
    case 32824: {
      const int close = nID == 32824;
      if (!m_ui->Ask(close ? "您将关闭机房,按确认继续!" : "您将开放机房,按确认继续!"))
        return 0;
      m_ui->ShowWait("处理中...");
      const int r = SetRoomOpen(room, close);
      m_ui->HideWait();
      return r == 0;
    }
    case 32819:
      return TemporaryReservation(room);
    case 32837:
      return ChangeReservationEnd(room);
    case 32839:
      return CancelActiveReservation(room);
    case 32865:
      return ShowReservationInfo();
    case 32878:
      return ChangeAttendance();
    case 32873:
      return ReRegister();
    case 32880:
      return ViewScreen();
    case 32889: {
      const auto rows = m_ui->GetSelectedRows();
      if (rows.size() != 1)
        return 0;
      BYTE body[68] = {};
      const std::int32_t id = static_cast<std::int32_t>(rows[0]);
      std::memcpy(body, &id, sizeof id);
      const int status = WaitedRequest(kOpenDoor, body, sizeof body, nullptr);
      // The controller reports the open door a moment later.
      if (m_sleeper)
        m_sleeper(200);
      else
        Sleep(200);
      if (status == 0)
        ReloadRooms();
      return 1;
    }
    default:
      return 0;
  }
}

int CMachine::OnRoomCommand(int code) {
  if (code == 14 || code == 15) {
    // The server has no request for the client's upgrade setting: refused
    // rather than confirmed and dropped.
    m_ui->NotAvailable(code == 14 ? "允许升级" : "禁止升级");
    return 0;
  }
  TREENODEREC node{};
  m_ui->GetCurrentNode(&node);
  const std::string target = GbkFieldToUtf8(node.Name);
  int damage = 0;
  const int chosen =
      code == 0 || code == 1 ? m_ui->ChooseMachineState(target, &damage) : m_ui->ConfirmCommand(target, code);
  if (chosen == 0)
    return 0;
  m_ui->ShowWait("处理中...");
  SendRoomCommand(m_currentRoom, chosen, damage);
  m_ui->HideWait();
  return 1;
}

int CMachine::OnMachineCommand(int code) {
  if (code == 14 || code == 15) {
    m_ui->NotAvailable(code == 14 ? "允许客户端自动升级" : "禁止客户端自动升级");
    return 0;
  }
  std::vector<ROOKMACHINE*> machines = SelectedMachines();
  if (machines.empty())
    return 0;
  const std::string target = machines.size() == 1 ? GbkFieldToUtf8(machines[0]->name) : "计算机";
  int damage = 0;
  const int chosen =
      code == 0 || code == 1 ? m_ui->ChooseMachineState(target, &damage) : m_ui->ConfirmCommand(target, code);
  if (chosen == 0)
    return 0;
  std::vector<int> ids;
  for (auto* m : machines)
    ids.push_back(m->id);
  m_ui->ShowWait("处理中.");
  WakeFailures failures;
  for (int id : ids) {
    ROOKMACHINE* m = FindMachineById(id);
    if (!m)
      continue;
    const ROOKMACHINE before = *m;
    failures.Note(SendMachineCode(before, chosen, TRUE, damage), before);
  }
  m_ui->HideWait();
  failures.Report(*m_ui);
  return 1;
}

int CMachine::SendRoomCommand(int roomId, int code, int damageType, const std::string& text) {
  std::vector<ROOKMACHINE> machines;
  for (const auto& m : m_cache.Machines())
    if (m->roomId == roomId)
      machines.push_back(*m);
  WakeFailures failures;
  int sent = 0;
  for (const auto& m : machines) {
    const int r = SendMachineCode(m, code, FALSE, damageType, text);
    if (r < 0)
      failures.Note(r, m);
    else if (r > 0)
      ++sent;
  }
  failures.Report(*m_ui);
  return sent;
}

// Returns the number of requests sent, or -2 when a wake-up packet could not be
// built from the machine's card address, -3 when it could not be sent (the
// request itself went).
int CMachine::SendMachineCode(const ROOKMACHINE& m, int code, BOOL selectedForm, int damageType,
                              const std::string& text) {
  const DWORD f = m.flags;
  auto isSet = [f](DWORD bit) { return (f & bit) != 0; };
  auto send = [&](int c) { return SendMachineCommand(m.id, c, text) == 0 ? 1 : 0; };
  auto storeDamage = [&](int type) {
    if (ROOKMACHINE* cached = FindMachineById(m.id)) {
      ROOKMACHINE copy = *cached;
      copy.damageTypeId = type;
      ModifyMachine(&copy);
    }
  };
  // -2: no packet can be built from the card address; -3: it could not be sent.
  auto wake = [&]() -> int {
    if (!m.mac[0])
      return 0;
    BYTE packet[CWakeOnLan::kPacketSize];
    if (!CWakeOnLan::BuildPacket(std::string(m.mac, strnlen(m.mac, sizeof m.mac)), packet))
      return -2;
    return WakeMachine(m) ? 0 : -3;
  };
  switch (code) {
    case 1:
      if (!isSet(MACHINE_OUT_OF_USE))
        return 0;
      SetMachineFlags(m.id, -2);
      if (selectedForm)
        storeDamage(0);
      return 1;
    case 2: {
      if (isSet(MACHINE_RUNNING))
        return 0;
      const int n = send(2);
      const int w = wake();
      return w < 0 ? w : n;
    }
    case 5:
      return send(5);
    case 6:
      return isSet(MACHINE_LOCKED) ? send(6) : 0;
    case 7: {
      if (!MachineHasUser(m))
        return 0;
      const std::int32_t id = m.id;
      return Send(kLogOff, &id, sizeof id, FALSE, 2000, TRUE, nullptr) ? 1 : 0;
    }
    case 12:
      return isSet(MACHINE_CD_DISABLED) ? 0 : send(12);
    case 13:
      return isSet(MACHINE_CD_DISABLED) ? send(13) : 0;
    case 17:
      return isSet(MACHINE_FLOPPY_DISABLED) ? 0 : send(17);
    case 18:
      return isSet(MACHINE_FLOPPY_DISABLED) ? send(18) : 0;
    case 19:
      return isSet(MACHINE_USB_DISABLED) ? 0 : send(19);
    case 20:
      return isSet(MACHINE_USB_DISABLED) ? send(20) : 0;
    case 22:
      return selectedForm && isSet(MACHINE_TEACHING) ? send(22) : 0;
    case 32:
    case 33:
    case 97:
      return isSet(MACHINE_RUNNING) ? send(code) : 0;
    case 8193:
      SetMachineFlags(m.id, 8193);
      if (selectedForm)
        storeDamage(damageType);
      return 1;
    case 16385: {
      SetMachineFlags(m.id, 16385);
      if (selectedForm)
        storeDamage(damageType);
      if (isSet(MACHINE_RUNNING))
        return 1;
      send(16385);
      const int w = wake();
      return w < 0 ? w : 2;
    }
    case 2048:
      return selectedForm || isSet(MACHINE_RUNNING) ? send(2048) : 0;
    default:
      return 0;
  }
}

int CMachine::SendMachineCommand(int machineId, int code, const std::string& text) {
  struct {
    std::int32_t id;
    std::int32_t code;
    char name[32];
  } body{};
  static_assert(sizeof body == 40);
  body.id = machineId;
  body.code = code;
  if (code == 2048)
    CopyToGbkField(body.name, sizeof body.name, text);
  else
    FillAdminName(body.name);
  return Send(kRemoteCommand, &body, sizeof body, FALSE, 2000, TRUE, nullptr) ? 0 : MACHINE_NO_REPLY;
}

void CMachine::ApplyFlagChange(std::uint32_t* flags, int value) {
  if (value < 0)
    *flags &= static_cast<std::uint32_t>(value);
  else
    *flags |= static_cast<std::uint32_t>(value);
}

int CMachine::SetMachineFlags(int machineId, int value) {
  const std::int32_t body[2] = {machineId, value};
  const int status = WaitedRequest(kSetFlags, body, sizeof body, nullptr);
  if (status != 0) {
    m_ui->Message(ErrorText(status));
    return status;
  }
  if (ROOKMACHINE* m = FindMachineById(machineId)) {
    ApplyFlagChange(&m->flags, value);
    InvalidateCounts();
    UpdateStatusRecord(*m);
    m_ui->MachineChanged(*m);
  }
  return 0;
}

int CMachine::WakeMachine(const ROOKMACHINE& machine) {
  if (machine.mac[0] == '\0')
    return 0;
  const std::string mac(machine.mac, strnlen(machine.mac, sizeof machine.mac));
  if (m_waker)
    return m_waker(mac, machine.ip);
  CWakeOnLan wol;
  wol.SetTarget(GetFrameHost()->ReadIniString("WAKEONLAN", "BROADCAST", "255.255.255.255", 64),
                GetFrameHost()->ReadIniInt("WAKEONLAN", "PORT", CWakeOnLan::kDefaultPort));
  return wol.Wake(mac, machine.ip);
}

int CMachine::SetRoomOpen(int roomId, int value) {
  WRENPCROOM* room = FindRoomById(roomId);
  if (!room || room->state == static_cast<DWORD>(value))
    return 0;
  struct {
    std::int32_t id;
    std::int32_t value;
    char name[32];
  } body{};
  body.id = roomId;
  body.value = value;
  FillAdminName(body.name);
  const int status = WaitedRequest(kOpenRoom, &body, sizeof body, nullptr);
  if (status == 0) {
    room->state = static_cast<DWORD>(value);
    m_ui->RoomsChanged();
  }
  return status;
}

int CMachine::ReRegister() {
  std::vector<ROOKMACHINE*> machines = SelectedMachines();
  if (machines.empty())
    return 0;
  const std::vector<std::string> names = MachineNames(machines);
  if (!m_ui->ConfirmRows("    选择的计算机必须正在运行，且该管理端要运行在该机房内，重登记才能成功。"
                         "(此功能只在Windows2000以上操作系统上才支持)",
                         names))
    return 0;
  std::vector<int> ids;
  for (auto* m : machines)
    ids.push_back(m->id);
  m_ui->ShowWait("处理中...");
  for (int id : ids) {
    ROOKMACHINE* m = FindMachineById(id);
    // Asked at the address the console knows, never through name resolution.
    if (!m || m->ip == 0)
      continue;
    m_ui->ShowWait(FormatText("正在重登记机器%s", GbkFieldToUtf8(m->name)));
    DWORD ip = 0;
    char name[64] = {};
    char mac[32] = {};
    if (!LookupMachineInfo(DottedIpText(m->ip), &ip, name, mac))
      continue;
    ROOKMACHINE copy = *m;
    copy.ip = ntohl(ip);
    CopyToGbkField(copy.mac, sizeof copy.mac, std::string(mac, strnlen(mac, sizeof mac)));
    ModifyMachine(&copy);
  }
  m_ui->HideWait();
  return 1;
}

int CMachine::ViewScreen() {
  std::vector<ROOKMACHINE*> machines = SelectedMachines();
  if (machines.size() != 1 || machines[0]->ip == 0)
    return 0;
  const std::string portText = GetFrameHost()->ReadIniString("OPTION", "PORT", "10405", 32);
  int port = 10405;
  if (std::sscanf(portText.c_str(), "%d", &port) != 1)
    port = 10405;
  const std::string ip = DottedIpText(machines[0]->ip);
  if (m_ui->StartDesktopView(ip, port) == 0) {
    m_ui->Message(FormatText("无法连接到%s", ip));
    return 0;
  }
  return 1;
}

// ---- reservations ----

int CMachine::GetActiveReservation(int roomId) const {
  ACTIVERESERVATION r;
  return m_reservations->GetActiveReservation(roomId, &r) ? r.id : 0;
}

int CMachine::NotifyReservedMachine(int machineId) {
  const std::int32_t id = machineId;
  return Send(kReservedMachine, &id, sizeof id, FALSE, 2000, TRUE, nullptr) ? 0 : MACHINE_NO_REPLY;
}

int CMachine::FillReservationInfo(std::vector<RESERVATIONROW>* rows) const {
  int n = 0;
  for (ROOKMACHINE* m : SelectedMachines()) {
    ACTIVERESERVATION r;
    if (!m_reservations->GetMachineReservation(m->id, &r))
      continue;
    rows->push_back({m->id, GbkFieldToUtf8(m->name), r.className, MinutesText(r.begin), MinutesText(r.end),
                     GbkFieldToUtf8(m->logonName)});
    ++n;
  }
  return n;
}

int CMachine::ReserveMachine(const ROOKMACHINE& machine, int minutes) {
  PRECONTRACTREC rec;
  std::memset(&rec, 0, sizeof rec);
  const std::time_t now = m_clock();
  std::tm local{};
  localtime_r(&now, &local);
  const int nowMinutes = local.tm_hour * 60 + local.tm_min;
  rec.id = machine.id;
  rec.classId = -1;
  rec.date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  rec.begin = nowMinutes;
  rec.end = nowMinutes + minutes;
  rec.beginPeriod = PRECONTRACT_ABSOLUTE_PERIOD;
  rec.endPeriod = PRECONTRACT_ABSOLUTE_PERIOD;
  rec.state = PRECONTRACT_STATE_MACHINE;
  rec.kind = PRECONTRACT_KIND_CLASS;
  rec.flags = PRECONTRACT_NO_LOGON | PRECONTRACT_FORCE_SHUTDOWN;
  return m_reservations->CreateReservation(&rec);
}

int CMachine::TemporaryReservation(int roomId) {
  const WRENPCROOM* room = FindRoomById(roomId);
  if (!room)
    return 0;
  if (GetActiveReservation(roomId) != 0 && !m_ui->Ask("本机房有机器当前正被预约，详细请查询预约状态，是否继续？"))
    return 0;
  if (m_reservations == &m_noReservations) {
    m_ui->NotAvailable("临时预约");
    return 0;
  }
  // 1 when the temporary reservation was made; a cancel or a refusal is 0.
  return m_reservations->ShowRoomReservations(std::to_string(room->number)) ? 1 : 0;
}

int CMachine::ChangeReservationEnd(int roomId) {
  ACTIVERESERVATION r;
  if (!m_reservations->GetActiveReservation(roomId, &r) || r.id == 0) {
    m_ui->Message("本机房当前没有生效的预约");
    return 0;
  }
  std::int64_t newEnd = 0;
  if (!m_ui->ChooseReservationEnd(r.endTime, &newEnd))
    return 0;
  const std::int32_t body[3] = {roomId, r.id, static_cast<std::int32_t>(newEnd)};
  if (WaitedRequest(kChangeReservationEnd, body, sizeof body, nullptr) != 0) {
    m_ui->Message("修改预约结束时间失败");
    return 0;
  }
  RefreshRoomMachines(roomId);
  return 1;
}

int CMachine::CancelActiveReservation(int roomId) {
  if (GetActiveReservation(roomId) == 0) {
    m_ui->Message("本机房当前没有生效的预约");
    return 0;
  }
  if (!m_ui->Ask("确实要取消当前的预约吗?"))
    return 0;
  const std::int32_t id = roomId;
  if (!Send(kCancelReservation, &id, sizeof id, FALSE, 2000, TRUE, nullptr)) {
    TRACE("MSREQ_ROOK_ROOM_CANCELPRE 发送失败");
    return 0;
  }
  return 1;
}

int CMachine::ShowReservationInfo() {
  std::vector<RESERVATIONROW> rows;
  if (FillReservationInfo(&rows) == 0) {
    m_ui->Message("选择的机器不在预约时间内");
    return 0;
  }
  if (!m_ui->ConfirmReservationInfo(rows))
    return 0;
  // A machine someone is logged on to keeps its reservation.
  for (const auto& row : rows)
    if (row.user.empty())
      NotifyReservedMachine(row.machineId);
  m_ui->RoomMachinesChanged();
  return 1;
}

// ---- attendance changes ----

int CMachine::ChangeAttendance() {
  const std::vector<ROLLCALLREC*> chosen = m_classes.CurrentClassRecords(m_ui->GetSelectedRows());
  if (chosen.empty())
    return 0;
  std::vector<std::string> names;
  for (const ROLLCALLREC* rec : chosen)
    names.push_back(GbkFieldToUtf8(rec->studentNo) + " " + GbkFieldToUtf8(rec->studentName));
  const DWORD flags = m_ui->ChooseAttendanceKind(names);
  if (flags == 0)
    return 0;
  m_ui->ShowWait("处理中.");
  int failure = 0;
  for (ROLLCALLREC* rec : chosen) {
    ROLLCALLREC copy = *rec;
    copy.flags = flags;
    const int status = ModifyAttendance(&copy);
    if (status == 0)
      *rec = copy;
    else if (failure == 0)
      failure = status;
  }
  m_ui->HideWait();
  // The class's counters follow the changed kinds.
  m_classes.Recount(m_classes.Current().classId);
  if (failure != 0)
    m_ui->Message(ErrorText(failure));
  m_ui->AttendanceChanged();
  return 1;
}

// ---- logon options ----

int CMachine::LogonSettings(UINT nID, DWORD bit, BOOL roomForm) {
  std::vector<int> ids;
  std::vector<std::string> names;
  if (roomForm) {
    for (const auto& m : m_cache.Machines())
      if (m->roomId == m_currentRoom)
        ids.push_back(m->id);
    names.push_back(GetRoomName(m_currentRoom));
  } else {
    for (ROOKMACHINE* m : SelectedMachines()) {
      ids.push_back(m->id);
      names.push_back(GbkFieldToUtf8(m->name));
    }
  }
  if (ids.empty() && !roomForm)
    return 0;
  int withBit = 0;
  for (int id : ids)
    if (const ROOKMACHINE* m = FindMachineById(id); m && (m->flags & bit))
      ++withBit;
  std::int32_t value = 0;
  if (!m_ui->ChooseLogonOption(names, roomForm, LogonOptionState(withBit, static_cast<int>(ids.size())), nID, &value))
    return 0;
  // The dialog's time limit stays hidden, so the choice is always a flag change.
  m_ui->ShowWait(roomForm ? "处理中..." : "处理中.");
  for (int id : ids)
    if (FindMachineById(id))
      SetMachineFlags(id, value);
  m_ui->HideWait();
  return 1;
}
