#include "console/rooms/MachineCreate.h"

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
