// The machine commands whose dialogs and requests belong to client control:
// a message to the users (32809 for the room, 32832 for the selected
// machines), formatting a partition (32831, 32881; the room form goes to the
// room's running machines) and the installed software (32893 room, 32894 the
// one selected machine). The rights were checked by OnCommand.
#include "console/rooms/Machine.h"

#include "console/core/FrameHost.h"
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
  const bool message = nID == 32809 || nID == 32832;
  const bool format = nID == 32831 || nID == 32881;
  if (!message && !format)
    return FALSE;
  const bool roomForm = nID == 32809 || nID == 32831;
  TargetChoice choice;
  choice.room = roomForm;
  if (roomForm) {
    const WRENPCROOM* room = FindRoomById(m_currentRoom);
    if (!room)
      return TRUE;
    choice.names.push_back(GbkFieldToUtf8(room->name));
    for (const auto& m : m_MachineList)
      if (m->roomId == m_currentRoom && (m->flags & MACHINE_RUNNING))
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
