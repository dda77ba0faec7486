#include "console/admin/AdminDialogSupport.h"

namespace admin_dialogs {

void FillCombo(CComboBox* combo, const std::vector<std::pair<std::string, int>>& entries, int selected) {
  if (!combo)
    return;
  combo->ResetContent();
  for (const auto& [text, data] : entries) {
    const int i = combo->AddString(text);
    combo->SetItemData(i, static_cast<DWORD_PTR>(data));
    if (data == selected)
      combo->SetCurSel(i);
  }
}

}  // namespace admin_dialogs
