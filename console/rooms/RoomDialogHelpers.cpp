#include "console/rooms/RoomDialogHelpers.h"

#include "console/core/FrameHost.h"
#include "console/framework/RookManListView.h"
#include "console/rooms/CtrlDialogModels.h"
#include "console/rooms/DamageTypes.h"
#include "console/rooms/ExportPCInfo.h"
#include "console/rooms/Machine.h"
#include "console/rooms/MachineViews.h"
#include "console/rooms/RoomCombos.h"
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

namespace room_dialogs {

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

}  // namespace room_dialogs
