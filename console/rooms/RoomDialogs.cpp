#include "console/rooms/RoomDialogs.h"

#include "console/core/FrameHost.h"
#include "console/framework/RookManListView.h"
#include "console/rooms/CtrlDialogModels.h"
#include "console/rooms/DamageTypes.h"
#include "console/rooms/ExportPCInfo.h"
#include "console/rooms/Machine.h"
#include "console/rooms/MachineViews.h"
#include "console/rooms/RoomCombos.h"
#include "console/rooms/TempMonitorPage.h"
#include "pellcomm/PellComm.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"

#include <chrono>
#include <thread>

namespace {

void Say(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

bool ReadNumberOrSay(CDialog& dlg, int id, long long lo, long long hi, long long* value) {
  if (!ReadDlgNumber(dlg, id, value) || *value < lo || *value > hi) {
    Say(RangeText(lo, hi));
    dlg.GotoDlgCtrl(dlg.GetDlgItem(id));
    return false;
  }
  return true;
}

void FillNames(CDialog& dlg, int id, const std::vector<std::string>& names) {
  if (auto* list = static_cast<CListBox*>(dlg.GetDlgItem(id)))
    for (const std::string& n : names)
      list->AddString(n);
}

int ComboData(const CDialog& dlg, int id) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
  return combo && combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : 0;
}

void FillTypeCombo(CDialog& dlg, int id, int roomType) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
  if (!combo)
    return;
  for (int i = 0; i < 2; ++i)
    combo->SetItemData(combo->AddString(RoomTypeText(i)), i + 1);
  combo->SetCurSel(RoomTypeIndex(roomType));
}

// The names of the selected machines of the list, in list order.
std::vector<std::string> SelectedNames(CMachine& machine, CMachineViewUi& ui, std::vector<int>* ids) {
  std::vector<std::string> names;
  for (DWORD id : ui.GetSelectedRows()) {
    if (const ROOKMACHINE* m = machine.FindMachineById(static_cast<int>(id))) {
      names.push_back(GbkFieldToUtf8(m->name));
      if (ids)
        ids->push_back(m->id);
    }
  }
  return names;
}

void RefreshMachineView(CMachine& machine) {
  if (IMachineUi* ui = machine.GetUi())
    ui->RoomMachinesChanged();
}

// Changes a copy of each machine and sends it, under the wait window; machines
// no longer known are skipped, a refusal is reported by the manager.
void ChangeEach(CMachine& machine, const std::vector<int>& ids, const char* waitText,
                const std::function<void(ROOKMACHINE&)>& change) {
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow(waitText);
  for (int id : ids) {
    const ROOKMACHINE* m = machine.FindMachineById(id);
    if (!m)
      continue;
    ROOKMACHINE copy = *m;
    change(copy);
    machine.ModifyMachine(&copy);
  }
  host->HideWaitWindow();
  RefreshMachineView(machine);
}

// Creates the records one by one under the wait window; a refused machine is
// reported by the manager and the batch goes on. The number created.
int CreateBatch(CMachine& machine, std::vector<ROOKMACHINE> records) {
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("正在创建机器...");
  int created = 0;
  for (ROOKMACHINE& m : records) {
    host->ShowWaitWindow("正在创建机器" + GbkFieldToUtf8(m.name));
    if (machine.CreateMachine(&m) == 0)
      ++created;
  }
  RefreshMachineView(machine);
  host->HideWaitWindow();
  return created;
}

}  // namespace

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

// ---- 新建机器 ----

CMachineCreate::CMachineCreate(CMachine* pMachine, CWnd* pParent)
    : CDialog(IDD_MACHINE_CREATE, pParent), m_pMachine(pMachine) {}

BOOL CMachineCreate::OnInitDialog() {
  CDialog::OnInitDialog();
  const MachineCreateInput defaults;
  CheckDlgButton(1001, BST_CHECKED);
  SetDlgItemText(1006, std::to_string(defaults.count));
  SetDlgItemText(1007, std::to_string(defaults.suffixLength));
  SetDlgItemText(1005, std::to_string(defaults.firstSuffix));
  SetDlgItemText(1008, std::to_string(std::min(m_pMachine->GetMaxRoomMachineNumber() + 1, kMachineNumberMax)));
  FillRoomCombo(*m_pMachine, static_cast<CComboBox*>(GetDlgItem(1015)));
  GotoDlgCtrl(GetDlgItem(1004));
  return FALSE;
}

void CMachineCreate::OnOK() {
  MachineCreateInput in;
  in.fixedLength = IsDlgButtonChecked(1001) == BST_CHECKED;
  in.prefix = GetDlgItemText(1004);
  in.description = GetDlgItemText(1003);
  if (!ReadNumberOrSay(*this, 1006, 0, 4294967295LL, &in.count) ||
      !ReadNumberOrSay(*this, 1007, 0, 4294967295LL, &in.suffixLength) ||
      !ReadNumberOrSay(*this, 1005, 0, 4294967295LL, &in.firstSuffix) ||
      !ReadNumberOrSay(*this, 1008, 0, kMachineNumberMax, &in.firstNumber))
    return;
  MachineCreateField focus = MachineCreateField::None;
  const std::string refused = CheckMachineCreate(in, &focus);
  if (!refused.empty()) {
    Say(refused);
    const int id = focus == MachineCreateField::Prefix        ? 1004
                   : focus == MachineCreateField::Description ? 1003
                   : focus == MachineCreateField::Number      ? 1008
                                                              : 0;
    if (id)
      GotoDlgCtrl(GetDlgItem(id));
    return;
  }
  EndDialog(IDOK);
  const int roomId = ComboData(*this, 1015) ? ComboData(*this, 1015) : m_pMachine->GetCurrentRoomId();
  m_created = CreateBatch(*m_pMachine, MachineCreateRecords(in, roomId));
}

// ---- 常规 of a machine ----

CMachineProp::CMachineProp(CMachine* pMachine, const ROOKMACHINE& machine, CWnd* pParent)
    : CDialog(IDD_MACHINE_PROP, pParent), m_pMachine(pMachine), m_machine(machine) {}

BOOL CMachineProp::OnInitDialog() {
  CDialog::OnInitDialog();
  m_filling = true;
  SetWindowText(GbkFieldToUtf8(m_machine.name) + " 的属性");
  SetDlgItemText(1157, GbkFieldToUtf8(m_machine.name));
  SetDlgItemText(1022, GbkFieldToUtf8(m_machine.description));
  SetDlgItemText(1008, std::to_string(m_machine.number));
  if (auto* ip = static_cast<CIPAddressCtrl*>(GetDlgItem(1085)))
    ip->SetAddress(m_machine.ip);
  m_filling = false;
  m_modified = false;
  return TRUE;
}

BOOL CMachineProp::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDC_ROOMS_APPLY) {
    Apply();
    return TRUE;
  }
  if (!m_filling && (id == 1157 || id == 1022 || id == 1008 || id == 1085))
    m_modified = true;
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CMachineProp::Apply() {
  if (!m_modified)
    return TRUE;
  MachinePropInput in;
  in.name = GetDlgItemText(1157);
  in.description = GetDlgItemText(1022);
  if (!ReadNumberOrSay(*this, 1008, 0, 4294967295LL, &in.number))
    return FALSE;
  DWORD ip = 0;
  if (auto* ctl = static_cast<CIPAddressCtrl*>(GetDlgItem(1085)))
    ctl->GetAddress(ip);
  in.ip = ip;
  const std::string refused = CheckMachineProp(in);
  if (!refused.empty()) {
    Say(refused);
    return FALSE;
  }
  const ROOKMACHINE* stored = m_pMachine->FindMachineById(m_machine.id);
  const ROOKMACHINE changed = ApplyMachineProp(stored ? *stored : m_machine, in);
  const int status = m_pMachine->ModifyMachine(&changed);
  if (status == 0x1000009) {
    m_filling = true;
    SetDlgItemText(1157, GbkFieldToUtf8((stored ? *stored : m_machine).name));
    m_filling = false;
  }
  m_modified = false;
  return status == 0;
}

void CMachineProp::OnOK() {
  if (m_modified && !Apply())
    return;
  EndDialog(IDOK);
}

// ---- 新建机房 ----

CPCRoomCreate::CPCRoomCreate(CMachine* pMachine, CWnd* pParent)
    : CDialog(IDD_ROOM_CREATE, pParent), m_pMachine(pMachine) {}

BOOL CPCRoomCreate::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1008, std::to_string(m_pMachine->GetRoomList().empty() ? 1 : m_pMachine->GetMaxRoomNumber() + 1));
  SetDlgItemText(1157, "0");
  if (auto* type = static_cast<CComboBox*>(GetDlgItem(1192))) {
    for (int i = 1; i <= 10; ++i)
      type->SetItemData(type->AddString("类别" + std::to_string(i)), i);
    type->SetCurSel(0);
  }
  FillDoorModeCombo(static_cast<CComboBox*>(GetDlgItem(1191)), 0);
  if (CWnd* create = GetDlgItem(1190))
    create->EnableWindow(FALSE);
  GotoDlgCtrl(GetDlgItem(1010));
  return FALSE;
}

BOOL CPCRoomCreate::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == 1190 || (id == IDOK && GetDlgItem(1190) && GetDlgItem(1190)->IsWindowEnabled())) {
    OnCreate();
    return TRUE;
  }
  if (id == IDOK)
    return TRUE;  // Enter without a name creates nothing and keeps the dialog
  if (id == 1010)
    if (CWnd* create = GetDlgItem(1190))
      create->EnableWindow(!GetDlgItemText(1010).empty());
  return CDialog::OnCommand(wParam, lParam);
}

void CPCRoomCreate::OnCreate() {
  RoomCreateInput in;
  in.name = GetDlgItemText(1010);
  in.description = GetDlgItemText(1012);
  in.doorController = GetDlgItemText(1009);
  if (in.name.empty())
    return;
  if (!ReadNumberOrSay(*this, 1008, 0, kRoomNumberMax, &in.number) ||
      !ReadNumberOrSay(*this, 1157, -2147483647LL, 2147483647LL, &in.machineCount))
    return;
  in.doorMode = ComboData(*this, 1191);
  in.roomType = ComboData(*this, 1192) ? ComboData(*this, 1192) : 1;
  const int siteId = GetFrameHost()->GetCurrentSiteId();
  const std::string refused = CheckRoomCreate(in, m_pMachine->GetMaxSiteMachineNumber(siteId));
  if (!refused.empty()) {
    Say(refused);
    GotoDlgCtrl(GetDlgItem(1010));
    return;
  }
  WRENPCROOM room = RoomCreateRecord(in);
  if (m_pMachine->CreateRoom(&room) != 0) {
    GotoDlgCtrl(GetDlgItem(1010));
    return;
  }
  ++m_created;
  CreateRoomMachines(room, in.machineCount);
  SetDlgItemText(1010, "");
  SetDlgItemText(1012, "");
  if (CWnd* create = GetDlgItem(1190))
    create->EnableWindow(FALSE);
  SetDlgItemText(1008, std::to_string(in.number + 1));
  GotoDlgCtrl(GetDlgItem(1010));
}

void CPCRoomCreate::CreateRoomMachines(const WRENPCROOM& room, long long count) {
  const int siteId = GetFrameHost()->GetCurrentSiteId();
  CreateBatch(*m_pMachine, RoomMachineRecords(siteId, room.id, m_pMachine->GetMaxSiteMachineNumber(siteId), count));
  // The room's console terminal goes to the card-terminal registry, which
  // reports a refusal itself.
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("正在创建管理端...");
  RoomTerminalCall call;
  call.name = RoomTerminalName(siteId, room.number);
  call.roomId = room.id;
  const BOOL reached = CallManager(MgrOp::CardTermCreateRoomTerminal, nullptr, 0, 0, &call);
  host->HideWaitWindow();
  if (!reached)
    if (IMachineUi* ui = m_pMachine->GetUi())
      ui->NotAvailable("新建管理端" + call.name);
}

// ---- 常规 of a room ----

CPCRoomProp::CPCRoomProp(CMachine* pMachine, const WRENPCROOM& room, CWnd* pParent)
    : CDialog(IDD_ROOM_PROP, pParent), m_pMachine(pMachine), m_room(room) {}

void CPCRoomProp::Show(const WRENPCROOM& room) {
  m_filling = true;
  const RoomPropInput in = RoomPropFromRecord(room);
  SetDlgItemText(1010, in.name);
  SetDlgItemText(1012, in.description);
  SetDlgItemText(1008, std::to_string(in.number));
  SetDlgItemText(1157, std::to_string(in.hour));
  SetDlgItemText(1158, std::to_string(in.minute));
  SetDlgItemText(1009, std::to_string(in.posNumber));
  SetDlgItemText(1011, in.doorController);
  m_filling = false;
}

BOOL CPCRoomProp::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(GbkFieldToUtf8(m_room.name) + " 的属性");
  FillTypeCombo(*this, 1192, m_room.roomType);
  FillDoorModeCombo(static_cast<CComboBox*>(GetDlgItem(1191)), m_room.doorMode);
  Show(m_room);
  m_modified = false;
  return TRUE;
}

BOOL CPCRoomProp::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDC_ROOMS_APPLY) {
    Apply();
    return TRUE;
  }
  // Every field marks the page changed, the number and the type combo included.
  if (!m_filling && (id == 1010 || id == 1012 || id == 1008 || id == 1157 || id == 1158 || id == 1192))
    m_modified = true;
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPCRoomProp::Apply() {
  if (!m_modified)
    return TRUE;
  RoomPropInput in = RoomPropFromRecord(m_room);
  in.name = GetDlgItemText(1010);
  in.description = GetDlgItemText(1012);
  in.doorController = GetDlgItemText(1011);
  if (!ReadNumberOrSay(*this, 1008, 0, kRoomNumberMax, &in.number) || !ReadNumberOrSay(*this, 1157, 0, 23, &in.hour) ||
      !ReadNumberOrSay(*this, 1158, 0, 59, &in.minute))
    return FALSE;
  in.roomType = ComboData(*this, 1192) ? ComboData(*this, 1192) : in.roomType;
  in.doorMode = ComboData(*this, 1191);
  const std::string refused = CheckRoomProp(in);
  if (!refused.empty()) {
    Say(refused);
    return FALSE;
  }
  const WRENPCROOM* stored = m_pMachine->FindRoomById(m_room.id);
  WRENPCROOM changed = ApplyRoomProp(stored ? *stored : m_room, in);
  if (m_pMachine->ModifyRoom(&changed) != 0) {
    m_filling = true;
    SetDlgItemText(1010, GbkFieldToUtf8((stored ? *stored : m_room).name));
    SetDlgItemText(1012, GbkFieldToUtf8((stored ? *stored : m_room).description));
    m_filling = false;
    m_modified = false;
    return FALSE;
  }
  m_room = changed;
  m_modified = false;
  return TRUE;
}

void CPCRoomProp::OnOK() {
  if (m_modified && !Apply())
    return;
  EndDialog(IDOK);
}

// ---- 机房设置 ----

CPCGroupChg::CPCGroupChg(CMachine* pMachine, std::vector<std::string> names, CWnd* pParent)
    : CDialog(IDD_GROUP_CHG, pParent), m_pMachine(pMachine), m_names(std::move(names)) {}

BOOL CPCGroupChg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillNames(*this, 1014, m_names);
  if (m_names.empty())
    PostMessage(WM_CLOSE);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(1025));
  FillRoomCombo(*m_pMachine, combo);
  if (combo && combo->GetCount() > 0)
    combo->SetCurSel(0);
  return TRUE;
}

void CPCGroupChg::OnOK() {
  m_roomId = ComboData(*this, 1025);
  EndDialog(IDOK);
}

// ---- 未设置机器信息 ----

CBadPCInfo::CBadPCInfo(std::vector<ROOKMACHINE> machines, bool dynamicIp, std::string prompt, CWnd* pParent)
    : CDialog(IDD_BAD_PCINFO, pParent),
      m_machines(std::move(machines)),
      m_dynamic(dynamicIp),
      m_prompt(std::move(prompt)) {}

BOOL CBadPCInfo::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1224, m_prompt);
  auto* list = static_cast<CListBox*>(GetDlgItem(1223));
  if (!list)
    return TRUE;
  list->AddString("机器名 \t网卡地址\tIP地址");
  for (const ROOKMACHINE& m : m_machines) {
    const std::vector<std::string> row = BadPCRowTexts(m, m_dynamic);
    list->AddString(row[0] + "\t" + row[1] + "\t" + row[2]);
  }
  return TRUE;
}

// ---- 自动新建机器 ----

CAutoCreatePC::CAutoCreatePC(CMachine* pMachine, int roomId, std::uint32_t ownIp, CWnd* pParent)
    : CDialog(IDD_AUTO_CREATE, pParent), m_pMachine(pMachine), m_roomId(roomId), m_ownIp(ownIp) {
  m_lookup = [](std::uint32_t start, std::uint32_t end, CAutoCreateScan::Callback cb, void* user) {
    return NBT_GetMacAddress(start, end, reinterpret_cast<NBTLOOKUPCALLBACK>(cb), user);
  };
}

BOOL CAutoCreatePC::OnInitDialog() {
  CDialog::OnInitDialog();
  std::uint32_t start = 0, end = 0;
  DefaultScanRange(m_ownIp, &start, &end);
  if (auto* s = static_cast<CIPAddressCtrl*>(GetDlgItem(1182)))
    s->SetAddress(start);
  if (auto* e = static_cast<CIPAddressCtrl*>(GetDlgItem(1183)))
    e->SetAddress(end);
  SetDlgItemText(1002, m_pMachine->GetRoomName(m_roomId));
  SetDlgItemText(1157, "3");
  return TRUE;
}

void CAutoCreatePC::OnOK() {
  long long digits = 3;
  if (!ReadNumberOrSay(*this, 1157, 0, 3, &digits))
    return;
  DWORD start = 0, end = 0;
  if (auto* s = static_cast<CIPAddressCtrl*>(GetDlgItem(1182)))
    s->GetAddress(start);
  if (auto* e = static_cast<CIPAddressCtrl*>(GetDlgItem(1183)))
    e->GetAddress(end);
  const std::string refused = CheckScanRange(start, end);
  if (!refused.empty()) {
    Say(refused);
    return;
  }
  // The lookup runs in its own thread; this one keeps the wait window and the
  // dialog alive, and 取消 ends the scan instead of the dialog.
  CAutoCreateScan scan(m_lookup, m_roomId, static_cast<int>(digits));
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("处理中...");
  if (CWnd* button = GetDlgItem(IDOK))
    button->EnableWindow(FALSE);
  m_scan = &scan;
  scan.Start(start, end);
  while (!scan.Done()) {
    host->ShowWaitWindow(scan.ProgressText());
    AfxTestProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  scan.Join();
  m_scan = nullptr;
  if (CWnd* button = GetDlgItem(IDOK))
    button->EnableWindow(TRUE);
  host->HideWaitWindow();
  if (!scan.ErrorText().empty()) {
    Say(scan.ErrorText());
    return;
  }
  const std::vector<ROOKMACHINE> found = scan.Found();
  if (found.empty() || scan.Cancelled())
    return;
  // Nothing becomes a record before the administrator has seen the list.
  CBadPCInfo confirm(found, false, "发现以下机器，按【确认】后将创建这些机器：", this);
  if (confirm.DoModal() != IDOK)
    return;
  m_created += CreateBatch(*m_pMachine, found);
}

void CAutoCreatePC::OnCancel() {
  if (m_scan) {
    m_scan->Cancel();
    return;
  }
  CDialog::OnCancel();
}

// ---- 生成客户机信息文件 ----

CExportPCInfo::CExportPCInfo(CMachine* pMachine, CWnd* pParent)
    : CDialog(IDD_EXPORT_PCINFO, pParent), m_pMachine(pMachine) {}

BOOL CExportPCInfo::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(1181, BST_CHECKED);
  CheckDlgButton(1183, BST_CHECKED);
  m_pMachine->GetMachine();
  return TRUE;
}

void CExportPCInfo::OnOK() {
  const bool dynamicIp = IsDlgButtonChecked(1181) == BST_CHECKED;
  const bool sharedDisk = IsDlgButtonChecked(1183) == BST_CHECKED;
  std::vector<ROOKMACHINE> machines;
  m_pMachine->CopyMachineAddresses(&machines);
  EndDialog(IDOK);
  const std::vector<ROOKMACHINE> incomplete = IncompleteMachines(machines, dynamicIp);
  if (!incomplete.empty()) {
    CBadPCInfo bad(incomplete, dynamicIp, "以下机器信息不完整，这些机器在客户端安装时将不能自动设置，请确认是否继续?",
                   GetParent());
    if (bad.DoModal() != IDOK)
      return;
  }
  std::string path = m_path;
  if (path.empty()) {
    CFileDialog save(FALSE, "wren", "pcinfo", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "客户端信息文件 (*.wren))|*.wren||", GetParent());
    if (save.DoModal() != IDOK)
      return;
    path = save.GetPathName();
  }
  if (!WritePCInfoFile(path, BuildPCInfoFile(machines, dynamicIp, sharedDisk))) {
    AfxMessageBox("保存文件出错!", MB_OK | MB_ICONERROR);
    return;
  }
  m_written = true;
}

// ---- 管理客户机 ----

CCtrldlg::CCtrldlg(std::vector<std::string> names, int code, CWnd* pParent)
    : CDialog(IDD_CTRL, pParent), m_names(std::move(names)), m_code(code) {}

BOOL CCtrldlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(CtrlCaption(m_code));
  FillNames(*this, 1014, m_names);
  if (m_names.empty())
    PostMessage(WM_CLOSE);
  return TRUE;
}

// ---- 设置机器状态 ----

CCtrlDiable::CCtrlDiable(std::vector<std::string> names, CWnd* pParent)
    : CDialog(IDD_CTRL_DISABLE, pParent), m_names(std::move(names)) {}

BOOL CCtrlDiable::OnInitDialog() {
  CDialog::OnInitDialog();
  FillNames(*this, 1014, m_names);
  if (m_names.empty())
    PostMessage(WM_CLOSE);
  if (auto* state = static_cast<CComboBox*>(GetDlgItem(1191))) {
    for (const char* text : {"已损坏", "维修中", "恢复正常使用"})
      state->AddString(text);
    state->SetCurSel(0);
  }
  // The damage types are the system parameters'.
  if (auto* damage = static_cast<CComboBox*>(GetDlgItem(1192))) {
    for (const auto& [id, name] : ListDamageTypes())
      damage->SetItemData(damage->AddString(name), static_cast<DWORD_PTR>(id));
    damage->SetCurSel(damage->GetCount() > 0 ? 0 : -1);
  }
  return TRUE;
}

BOOL CCtrlDiable::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == 1191) {
    auto* state = static_cast<CComboBox*>(GetDlgItem(1191));
    if (CWnd* damage = GetDlgItem(1192))
      damage->EnableWindow(DamageComboEnabled(state ? state->GetCurSel() : 0));
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CCtrlDiable::OnOK() {
  auto* state = static_cast<CComboBox*>(GetDlgItem(1191));
  auto* damage = static_cast<CComboBox*>(GetDlgItem(1192));
  int damageId = 0;
  std::string damageName;
  if (damage && damage->GetCurSel() >= 0) {
    damageId = static_cast<int>(damage->GetItemData(damage->GetCurSel()));
    damageName = damage->GetLBText(damage->GetCurSel());
  }
  const MachineStateChoice c = MachineStateResult(state ? state->GetCurSel() : 0, damageId, damageName);
  m_value = c.value;
  m_damageType = c.damageType;
  m_damageName = c.damageName;
  EndDialog(IDOK);
}

// ---- 设置机器状态 of a logon option ----

CPCStatSetDlg::CPCStatSetDlg(std::vector<std::string> names, BOOL roomForm, int state, UINT nID, CWnd* pParent)
    : CDialog(IDD_PCSTAT_SET, pParent), m_state(state), m_names(std::move(names)), m_room(roomForm), m_nID(nID) {}

BOOL CPCStatSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_room)
    SetDlgItemText(1248, "选择机房:");
  FillNames(*this, 1014, m_names);
  if (m_names.empty())
    PostMessage(WM_CLOSE);
  SetDlgItemText(1056, LogonOptionOf(m_nID).checkText);
  CheckDlgButton(1056, m_state == 2 ? BST_INDETERMINATE : m_state == 1 ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

BOOL CPCStatSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == 1056 && lParam) {
    m_state = NextCheckState(m_state);
    CheckDlgButton(1056, m_state == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPCStatSetDlg::OnOK() {
  if (m_state == 2) {
    EndDialog(IDCANCEL);  // left mixed: nothing to change
    return;
  }
  m_value = LogonOptionValue(LogonOptionOf(m_nID).bit, m_state);
  EndDialog(IDOK);
}

// ---- 使用对象设置 ----

CPermitClassDlg::CPermitClassDlg(std::vector<std::string> names, std::vector<USERCLASS> classes, CWnd* pParent)
    : CDialog(IDD_PERMIT_CLASS, pParent), m_names(std::move(names)), m_classes(std::move(classes)) {}

BOOL CPermitClassDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillNames(*this, 1014, m_names);
  if (m_names.empty())
    PostMessage(WM_CLOSE);
  FillGroups();
  return TRUE;
}

void CPermitClassDlg::FillGroups() {
  if (auto* groups = static_cast<CComboBox*>(GetDlgItem(1186))) {
    groups->ResetContent();
    for (const auto& [text, id] : PermitGroupItems(m_classes, m_kindBits))
      groups->SetItemData(groups->AddString(text), static_cast<DWORD_PTR>(id));
    groups->SetCurSel(0);
  }
  FillClasses();
}

void CPermitClassDlg::FillClasses() {
  auto* classes = static_cast<CComboBox*>(GetDlgItem(1187));
  if (!classes)
    return;
  classes->ResetContent();
  for (const auto& [text, id] : PermitClassItems(m_classes, ComboData(*this, 1186), m_kindBits))
    classes->SetItemData(classes->AddString(text), static_cast<DWORD_PTR>(id));
  classes->SetCurSel(classes->GetCount() > 0 ? 0 : -1);
}

BOOL CPermitClassDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == 1068 && lParam) {
    m_kindBits = IsDlgButtonChecked(1068) == BST_CHECKED ? 2 : 3;
    FillGroups();
  } else if (LOWORD(wParam) == 1186 && HIWORD(wParam) == CBN_SELCHANGE) {
    FillClasses();
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPermitClassDlg::OnOK() {
  auto* classes = static_cast<CComboBox*>(GetDlgItem(1187));
  if (!classes || classes->GetCurSel() < 0) {
    Say("请选择使用班级");
    return;
  }
  m_classId = static_cast<int>(classes->GetItemData(classes->GetCurSel()));
  EndDialog(IDOK);
}

// ---- the commands' editors ----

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
