// The machine commands whose dialogs and requests belong to client control:
// a message to the users (32809 every machine of the room, 32832 every
// machine of every room, 32859 the selected machines), formatting a partition (32831, 32881; the room form goes to the
// room's running machines) and the installed software (32893 room, 32894 the
// one selected machine), and the temporary monitor modes, whose requests are
// sent through the client-control libraries. The rights were checked by
// OnCommand.
#include "console/rooms/Machine.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/core/MonitorModeCall.h"
#include "console/core/RoomsCalls.h"
#include "console/rooms/TempMonitorMode.h"
#include "platform/win/CodePage.h"

#include <cstring>

BOOL CMachine::ControlCommand(UINT nID) {
  if (nID == 32893 || nID == 32894) {
    TargetChoice choice;
    choice.room = nID == 32893;
    if (choice.room) {
      const WRENPCROOM* room = FindRoomById(m_currentRoom);
      if (!room)
        return TRUE;
      choice.ids.push_back(room->id);
      choice.names.push_back(GbkFieldToUtf8(room->name));
    } else {
      const auto machines = SelectedMachines();
      if (machines.size() != 1)
        return TRUE;
      choice.ids.push_back(machines[0]->id);
      choice.names.push_back(GbkFieldToUtf8(machines[0]->name));
    }
    if (!CallManager(MgrOp::CtrlLibShowInstalledSoftware, nullptr, 0, 0, &choice))
      m_ui->NotAvailable(choice.room ? "查看本机房安装程序" : "查看本机安装程序");
    return TRUE;
  }
  const bool message = nID == 32809 || nID == 32832 || nID == 32859;
  const bool format = nID == 32831 || nID == 32881;
  if (!message && !format)
    return FALSE;
  const bool roomForm = nID == 32809 || nID == 32831;
  TargetChoice choice;
  choice.room = roomForm || nID == 32832;
  if (nID == 32832) {
    // Every cached machine of every cached room.
    choice.names.push_back("所有登录机器");
    for (const auto& m : m_cache.Machines())
      if (FindRoomById(m->roomId))
        choice.ids.push_back(m->id);
  } else if (roomForm) {
    const WRENPCROOM* room = FindRoomById(m_currentRoom);
    if (!room)
      return TRUE;
    choice.names.push_back(GbkFieldToUtf8(room->name));
    // A message goes to every machine of the room; a format to the running ones.
    for (const auto& m : m_cache.Machines())
      if (m->roomId == m_currentRoom && (message || (m->flags & MACHINE_RUNNING)))
        choice.ids.push_back(m->id);
  } else {
    for (ROOKMACHINE* m : SelectedMachines()) {
      choice.names.push_back(GbkFieldToUtf8(m->name));
      choice.ids.push_back(m->id);
    }
  }
  if (choice.names.empty())
    return TRUE;
  const MgrOp op = message ? MgrOp::ClientMsgSendMessage : MgrOp::ControlFormatDisk;
  if (!GetFrameHost()->HasManager(RookManagerId::ClientMsg)) {
    m_ui->NotAvailable(message ? "发送消息" : "格式化磁盘");
    return TRUE;
  }
  CallManager(op, nullptr, 0, 0, &choice);
  return TRUE;
}

BOOL CMachine::TempMonitorCommand(UINT nID) {
  if (nID != 32803 && nID != 32890 && nID != 32891 && nID != 32892)
    return FALSE;
  const int type = nID == 32803 || nID == 32890 ? 1 : 2;
  TempMonitorTarget target;
  target.room = nID == 32803 || nID == 32891;
  std::int32_t current[3] = {0, 0, 0};
  std::string title;
  if (target.room) {
    const WRENPCROOM* room = FindRoomById(m_currentRoom);
    if (!room)
      return TRUE;
    target.roomId = room->id;
    target.names.push_back(GbkFieldToUtf8(room->name));
    title = target.names[0];
  } else {
    const auto machines = SelectedMachines();
    for (const ROOKMACHINE* m : machines) {
      target.machineIds.push_back(m->id);
      target.names.push_back(GbkFieldToUtf8(m->name));
    }
    if (machines.size() == 1)
      std::memcpy(current, type == 1 ? machines[0]->internetMode : machines[0]->softwareMode, sizeof current);
    title = machines.size() == 1 ? target.names[0] : "计算机";
  }
  // No target: the page would close itself at once.
  if (target.names.empty())
    return TRUE;
  title += type == 1 ? " 上网监控模式" : " 软件监控模式";
  const bool roomForm = target.room;
  CTempMonitorMode page(std::move(target), type, current, static_cast<std::int64_t>(m_clock()));
  page.SetSender(
      [](int t, const MONITORBLOCK& block) {
        MonitorModeCall call;
        call.type = t;
        std::memcpy(call.block.data(), &block, sizeof block);
        if (!CallManager(MgrOp::CtrlLibSendTempMode, nullptr, 0, 0, &call))
          return static_cast<int>(KELERR_NO_REPLY);
        return call.status;
      },
      [this, type](int kind, std::int32_t id, const std::int32_t mode[3]) {
        const int values[3] = {mode[0], mode[1], mode[2]};
        if (kind == 2)
          SetRoomMonitorModes(id, values, type);
        else
          SetMonitorModes(id, values, type);
      });
  page.SetFiller(
      [](MonitorModeCall& call) { return CallManager(MgrOp::CtrlLibFillMonitorCombo, nullptr, 0, 0, &call) != FALSE; });
  if (!page.Open()) {
    m_ui->NotAvailable(roomForm ? (type == 1 ? "上网监控临时模式" : "软件临时监控模式")
                                : (type == 1 ? "上网临时监控模式" : "软件临时监控模式"));
    return TRUE;
  }
  if (m_ui->EditTempMonitorMode(title, page) && page.AppliedOnce())
    m_ui->RoomMachinesChanged();
  return TRUE;
}
