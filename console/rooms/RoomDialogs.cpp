#include "console/rooms/RoomDialogs.h"

#include "console/core/FrameHost.h"
#include "console/framework/RookManListView.h"
#include "console/rooms/AutoCreatePCDlg.h"
#include "console/rooms/BadPCInfo.h"
#include "console/rooms/CtrlDiable.h"
#include "console/rooms/CtrlDialogModels.h"
#include "console/rooms/Ctrldlg.h"
#include "console/rooms/DamageTypes.h"
#include "console/rooms/ExportPCInfo.h"
#include "console/rooms/ExportPCInfoDlg.h"
#include "console/rooms/Machine.h"
#include "console/rooms/MachineCreate.h"
#include "console/rooms/MachineProp.h"
#include "console/rooms/MachineViews.h"
#include "console/rooms/PCGroupChg.h"
#include "console/rooms/PCRoomCreate.h"
#include "console/rooms/PCRoomProp.h"
#include "console/rooms/PCStatSetDlg.h"
#include "console/rooms/PermitClassDlg.h"
#include "console/rooms/RoomCombos.h"
#include "console/rooms/RoomDialogHelpers.h"
#include "console/rooms/TempMonitorPage.h"
#include "pellcomm/PellComm.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"

#include <chrono>
#include <thread>

using namespace room_dialogs;

bool ReadDlgNumber(const CWnd& dlg, int id, long long* value) {
  const std::string text = dlg.GetDlgItemText(id);
  if (text.empty() || text.size() > 12)
    return false;
  long long v = 0;
  bool negative = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 0 && c == '-') {
      negative = true;
      continue;
    }
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + (c - '0');
  }
  *value = negative ? -v : v;
  return true;
}

void RegisterRoomDialogTemplates() {
  const DlgItem ok = DlgDefButton(IDOK, "确定").InButtons();
  const DlgItem cancel = DlgButton(IDCANCEL, "取消").InButtons();
  const DlgItem apply = DlgButton(IDC_ROOMS_APPLY, "应用").InButtons();
  RegisterTempMonitorTemplate();

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_MACHINE_CREATE, "新建机器", 240, 200,
      {DlgStatic("只新建一台机器时，机器名前缀即为计算机名；带(*)的项用于批量新建。"), DlgStatic("机器名前缀:"),
       DlgEdit(1004).Limit(15).SameRow(), DlgCheck(1001, "后缀长度固定(*)"), DlgStatic("后缀长度(*):"),
       DlgEdit(1007, ES_NUMBER).SameRow(), DlgStatic("后缀起始编号(*):"), DlgEdit(1005, ES_NUMBER).SameRow(),
       DlgStatic("新建个数(*):"), DlgEdit(1006, ES_NUMBER).SameRow(), DlgStatic("计算机起始编号:"),
       DlgEdit(1008, ES_NUMBER).SameRow(), DlgStatic("描述:"), DlgEdit(1003).Limit(31).SameRow(),
       DlgStatic("所属机房:"), DlgCombo(1015).Disabled().SameRow(), DlgDefButton(IDOK, "新建").InButtons(), cancel}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_MACHINE_PROP, "常规", 220, 150,
                  {DlgStatic("机器名:"), DlgEdit(1157).Limit(15).SameRow(), DlgStatic("描述:"),
                   DlgEdit(1022).Limit(31).SameRow(), DlgStatic("机器编号:"), DlgEdit(1008, ES_NUMBER).SameRow(),
                   DlgStatic("IP地址:"), DlgIpAddress(1085).SameRow(), ok, cancel, apply}));

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_ROOM_CREATE, "新建机房", 230, 170,
      {DlgStatic("机房名:"), DlgEdit(1010).Limit(31).SameRow(), DlgStatic("机房编号:"),
       DlgEdit(1008, ES_NUMBER).SameRow(), DlgStatic("机器数:"), DlgEdit(1157).SameRow(), DlgStatic("描述:"),
       DlgEdit(1012).Limit(31).SameRow(), DlgEdit(1009).Limit(31).Hidden(), DlgCombo(1192).Hidden(),
       DlgCombo(1191).Hidden(), DlgDefButton(1190, "新建").InButtons(), DlgButton(IDCANCEL, "关闭").InButtons()}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_ROOM_PROP, "常规", 230, 180,
                  {DlgStatic("机房名:"), DlgEdit(1010).Limit(31).SameRow(), DlgStatic("机房编号:"),
                   DlgEdit(1008, ES_NUMBER).SameRow(), DlgStatic("机房类别:"), DlgCombo(1192).SameRow(),
                   DlgStatic("关闭时间:"), DlgEdit(1157, ES_NUMBER).SameRow(), DlgStatic("时").SameRow(),
                   DlgEdit(1158, ES_NUMBER).SameRow(), DlgStatic("分").SameRow(), DlgStatic("描述:"),
                   DlgEdit(1012).Limit(31).SameRow(), DlgEdit(1009, ES_NUMBER).Hidden(),
                   DlgEdit(1011).Limit(31).Hidden(), DlgCombo(1191).Hidden(), ok, cancel, apply}));

  AfxRegisterDialogTemplate(DlgTemplate(IDD_GROUP_CHG, "机房设置", 200, 150,
                                        {DlgStatic("选择机器:"), DlgListBox(1014, LBS_NOSEL).Size(180, 70),
                                         DlgStatic("所属机房:"), DlgCombo(1025).SameRow(), ok, cancel}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_AUTO_CREATE, "自动新建机器", 240, 170,
                  {DlgStatic("范围内的机器必须处于开机状态，并与本机在同一网段；开始和结束地址必须在同一网段。"),
                   DlgStatic("开始地址:"), DlgIpAddress(1182).SameRow(), DlgStatic("结束地址:"),
                   DlgIpAddress(1183).SameRow(), DlgStatic("所属机房:"), DlgEdit(1002, ES_READONLY).SameRow(),
                   DlgStatic("使用机器名的后"), DlgEdit(1157, ES_NUMBER).SameRow(), DlgStatic("位作机器编号").SameRow(),
                   DlgDefButton(IDOK, "自动创建").InButtons(), cancel}));

  AfxRegisterDialogTemplate(DlgTemplate(IDD_BAD_PCINFO, "未设置机器信息", 260, 180,
                                        {DlgStatic("", 1224), DlgListBox(1223, LBS_NOSEL).Size(240, 110),
                                         DlgDefButton(IDOK, "确认").InButtons(), cancel}));

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_EXPORT_PCINFO, "生成客户机信息文件", 230, 110,
      {DlgStatic("客户端安装时将根据本文件自动设置计算机名和IP地址，请将生成的文件放到客户端安装程序所在目录。"),
       DlgCheck(1181, "客户端使用动态IP地址"), DlgCheck(1183, "共享服务器硬盘").Hidden(),
       DlgDefButton(IDOK, "开始").InButtons(), DlgButton(IDCANCEL, "关闭").InButtons()}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_CTRL, "管理客户机", 200, 130,
                  {DlgStatic("选择对象:"), DlgListBox(1014, LBS_NOSEL).Size(180, 80), ok, cancel}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_CTRL_DISABLE, "设置机器状态", 200, 150,
                  {DlgStatic("选择对象:"), DlgListBox(1014, LBS_NOSEL).Size(180, 70), DlgStatic("机器状态:"),
                   DlgCombo(1191).SameRow(), DlgStatic("损坏类别:"), DlgCombo(1192).SameRow(), ok, cancel}));

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_PERMIT_CLASS, "使用对象设置", 200, 160,
      {DlgStatic("选择对象:"), DlgListBox(1014, LBS_NOSEL).Size(180, 60), DlgCheck(1068, "仅显示课程班"),
       DlgStatic("班级组:"), DlgCombo(1186).SameRow(), DlgStatic("班级:"), DlgCombo(1187).SameRow(), ok, cancel}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_PCSTAT_SET, "设置机器状态", 200, 140,
                  {DlgStatic("选择机器:", 1248), DlgListBox(1014, LBS_NOSEL).Size(180, 70), DlgCheck(1056, ""),
                   DlgStatic("限时(分钟):", 1312).Hidden(), DlgEdit(1157, ES_NUMBER).Hidden().SameRow(), ok, cancel}));
}

BOOL OpenRoomsEditor(CMachine& machine, CMachineViewUi& ui, UINT nID) {
  CWnd* parent = ui.List();
  switch (nID) {
    case 32852: {
      CMachineCreate dlg(&machine, parent);
      dlg.DoModal();
      return TRUE;
    }
    case 32801: {
      CPCRoomCreate dlg(&machine, parent);
      dlg.DoModal();
      return TRUE;
    }
    case 32804: {
      const WRENPCROOM* room = machine.GetCurrentRoom();
      if (!room)
        return TRUE;
      CPCRoomProp dlg(&machine, *room, parent);
      dlg.DoModal();
      return TRUE;
    }
    case 32851: {
      const std::vector<DWORD> rows = ui.GetSelectedRows();
      const ROOKMACHINE* m = rows.size() == 1 ? machine.FindMachineById(static_cast<int>(rows[0])) : nullptr;
      if (!m)
        return TRUE;
      CMachineProp dlg(&machine, *m, parent);
      dlg.DoModal();
      return TRUE;
    }
    case 32863: {
      std::vector<int> ids;
      CPCGroupChg dlg(&machine, SelectedNames(machine, ui, &ids), parent);
      if (dlg.DoModal() != IDOK || dlg.m_roomId == 0)
        return TRUE;
      ChangeEach(machine, ids, "处理中.", [&dlg](ROOKMACHINE& m) { m.roomId = dlg.m_roomId; });
      return TRUE;
    }
    case 32872: {
      CAutoCreatePC dlg(&machine, machine.GetCurrentRoomId(), machine.GetOwnAddress(), parent);
      dlg.DoModal();
      return TRUE;
    }
    case 32886:
    case 32887: {
      // The class groups and classes are the users area's.
      std::vector<USERCLASS> classes;
      CallManager(MgrOp::UserGetClassRecords, nullptr, 0, 0, &classes);
      std::vector<int> ids;
      std::vector<std::string> names;
      const bool room = nID == 32886;
      if (room) {
        names.push_back(machine.GetRoomName(machine.GetCurrentRoomId()));
        for (const auto& m : machine.GetMachineList())
          if (m->roomId == machine.GetCurrentRoomId())
            ids.push_back(m->id);
      } else {
        names = SelectedNames(machine, ui, &ids);
      }
      CPermitClassDlg dlg(names, classes, parent);
      if (dlg.DoModal() != IDOK || dlg.m_classId < 0)
        return TRUE;
      ChangeEach(machine, ids, room ? "处理中..." : "处理中.",
                 [&dlg](ROOKMACHINE& m) { m.permittedClassId = dlg.m_classId; });
      return TRUE;
    }
    case 32825: {
      CExportPCInfo dlg(&machine, parent);
      dlg.DoModal();
      return TRUE;
    }
    default:
      return FALSE;
  }
}
