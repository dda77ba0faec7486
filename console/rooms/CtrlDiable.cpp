#include "console/rooms/CtrlDiable.h"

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
