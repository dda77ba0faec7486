#include "console/rooms/PCGroupChg.h"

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
