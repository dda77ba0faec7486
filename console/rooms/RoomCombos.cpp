#include "console/rooms/RoomCombos.h"

#include "console/framework/KelComboBox.h"
#include "console/rooms/Machine.h"

#include <vector>

namespace {

// Appends the entries and selects the one at index (relative to them); the
// combo's index of it, or -1.
template <class Combo>
int Append(Combo* combo, const std::vector<COMBOITEM>& items, int index) {
  if (!combo)
    return -1;
  int selected = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int at = combo->AddString(items[i].text);
    if (at < 0)
      continue;
    combo->SetItemData(at, items[i].data);
    if (static_cast<int>(i) == index)
      selected = at;
  }
  if (selected >= 0)
    combo->SetCurSel(selected);
  return selected;
}

}  // namespace

int FillRoomCombo(const CMachine& machine, CComboBox* combo) {
  std::vector<COMBOITEM> items;
  const int current = machine.RoomComboItems(&items);
  return Append(combo, items, current);
}

int FillRoomNumberCombo(const CMachine& machine, CKelComboBox* combo, int number) {
  std::vector<COMBOITEM> items;
  const int wanted = machine.RoomNumberComboItems(number, &items);
  if (!combo)
    return 0;
  const int selected = Append(combo, items, wanted);
  if (selected >= 0)
    return selected;
  if (combo->GetCount() > 0)
    combo->SetCurSel(0);
  return 0;
}

int FillDoorModeCombo(CComboBox* combo, int mode) {
  std::vector<COMBOITEM> items;
  const int index = CMachine::DoorModeComboItems(mode, &items);
  return Append(combo, items, index);
}
