#include "console/rooms/PCRoomCreate.h"

#include "console/core/FrameHost.h"
#include "console/core/RoomsCalls.h"
#include "console/framework/RookManListView.h"
#include "console/rooms/CtrlDialogModels.h"
#include "console/rooms/DamageTypes.h"
#include "console/rooms/ExportPCInfo.h"
#include "console/rooms/Machine.h"
#include "console/rooms/MachineViews.h"
#include "console/rooms/RoomCombos.h"
#include "console/rooms/RoomDialogHelpers.h"
#include "console/rooms/RoomDialogs.h"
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
