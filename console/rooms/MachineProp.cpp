#include "console/rooms/MachineProp.h"

#include "console/core/FrameHost.h"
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
