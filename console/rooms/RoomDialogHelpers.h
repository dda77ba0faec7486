#pragma once
// The small helpers the rooms area's dialogs share: messages, number
// reads, combo fills and the batch changes under the wait window.

#include "console/rooms/AutoCreatePC.h"
#include "console/rooms/RoomEditors.h"
#include "platform/afx/CDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMachine;
class CMachineViewUi;

namespace room_dialogs {

void Say(const std::string& text);

bool ReadNumberOrSay(CDialog& dlg, int id, long long lo, long long hi, long long* value);

void FillNames(CDialog& dlg, int id, const std::vector<std::string>& names);

int ComboData(const CDialog& dlg, int id);

void FillTypeCombo(CDialog& dlg, int id, int roomType);

// The names of the selected machines of the list, in list order.
std::vector<std::string> SelectedNames(CMachine& machine, CMachineViewUi& ui, std::vector<int>* ids);

void RefreshMachineView(CMachine& machine);

// Changes a copy of each machine and sends it, under the wait window; machines
// no longer known are skipped, a refusal is reported by the manager.
void ChangeEach(CMachine& machine, const std::vector<int>& ids, const char* waitText,
                const std::function<void(ROOKMACHINE&)>& change);

// Creates the records one by one under the wait window; a refused machine is
// reported by the manager and the batch goes on. The number created.
int CreateBatch(CMachine& machine, std::vector<ROOKMACHINE> records);

}  // namespace room_dialogs
